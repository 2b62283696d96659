# Run by CTest (cmake -P): the run command (scripts/run.sh) builds only some targets, and a
# player who then installs that build folder (`cmake --install build`) needs every file
# the install rules take from it. So each file the top-level install rules take from the
# build folder is either made by a step those targets depend on, or already there once
# the build is configured (a file copied or written by the configure itself).
#
#   -D BUILD_DIR=<a Ninja build folder> -D RUN_SCRIPT=<scripts/run.sh> -D NINJA=<ninja>
cmake_minimum_required(VERSION 3.25)

file(STRINGS ${RUN_SCRIPT} run_lines REGEX "^TARGETS=\"")
list(LENGTH run_lines n)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "${RUN_SCRIPT}: expected one line TARGETS=\"...\", found ${n}")
endif()
string(REGEX REPLACE "^TARGETS=\"([^\"]*)\".*" "\\1" targets "${run_lines}")
separate_arguments(targets UNIX_COMMAND "${targets}")

# What building the targets makes: every input of the steps below them, and the files the
# targets name directly (a target's own name is a phony alias of its files).
execute_process(COMMAND ${NINJA} -C ${BUILD_DIR} -t inputs ${targets}
  OUTPUT_VARIABLE inputs RESULT_VARIABLE result ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ninja -t inputs ${targets}: ${error}")
endif()
string(REPLACE "\n" ";" built "${inputs}")
foreach(t ${targets})
  execute_process(COMMAND ${NINJA} -C ${BUILD_DIR} -t query ${t} OUTPUT_VARIABLE query RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${RUN_SCRIPT} names ${t}, which the build does not have")
  endif()
  string(REPLACE "\n" ";" query_lines "${query}")
  set(in_inputs OFF)
  foreach(line ${query_lines})
    if(line MATCHES "^  input:")
      set(in_inputs ON)
    elseif(line MATCHES "^  outputs:")
      set(in_inputs OFF)
    elseif(in_inputs AND line MATCHES "^    (\\|\\|? )?(.+)$")
      list(APPEND built "${CMAKE_MATCH_2}")
    endif()
  endforeach()
endforeach()

file(READ ${BUILD_DIR}/cmake_install.cmake rules)
string(REGEX MATCHALL "\"${BUILD_DIR}/[^\"$]+\"" taken "${rules}")
set(missing "")
set(checked 0)
foreach(quoted ${taken})
  string(REGEX REPLACE "^\"${BUILD_DIR}/(.*)\"$" "\\1" file "${quoted}")
  if(file MATCHES "cmake_install\\.cmake$")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  execute_process(COMMAND ${NINJA} -C ${BUILD_DIR} -t query ${file} OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE known)
  if(known EQUAL 0)
    # A file a build step makes.
    if(NOT file IN_LIST built)
      list(APPEND missing ${file})
    endif()
  elseif(IS_DIRECTORY ${BUILD_DIR}/${file})
    # A folder a generator fills: one of that generator's declared files lies beside it.
    get_filename_component(parent ${file} DIRECTORY)
    set(made OFF)
    foreach(b ${built})
      if(b MATCHES "^${parent}/[^/]+$")
        set(made ON)
        break()
      endif()
    endforeach()
    if(NOT made)
      list(APPEND missing ${file}/)
    endif()
  endif()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no file of ${BUILD_DIR} found in its install rules: the check reads them wrongly")
endif()
if(missing)
  list(JOIN missing "\n  " missing)
  list(JOIN targets " " targets)
  message(FATAL_ERROR "${RUN_SCRIPT} builds ${targets}, and `cmake --install` then misses:\n  ${missing}")
endif()
message(STATUS "${checked} files of the build folder installed; the run command's targets make them all")
