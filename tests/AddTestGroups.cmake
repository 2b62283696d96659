# Run after a test program is linked (cmake -P): lists its cases and writes the CTest
# file that runs them. Each process start of a test program costs about a fifth of a
# CPU-second (the dynamic loader mapping and relocating Qt), more than most cases take,
# so one CTest test runs every case of a test suite in one process; the instances of a
# parameterised suite (the sweeps, cut into ranges so that they run side by side) each
# get a test of their own. Every case keeps its own time limit inside the process
# (test_main.cpp stops the program when a case outlives it).
#
#   -D EXE=<test program> -D PREFIX=<name prefix> -D CTEST_FILE=<output> -D WORKDIR=<dir> -D LIMITS=<file>
#
# A test is named PREFIX then the suite (or the case, for an instance of a parameterised
# suite): suites of one name live in several programs.
#
# LIMITS sets ORV_CASE_LIMITS (pairs: a regular expression matched against
# "Suite.Case", the case's limit in seconds; the first match counts),
# ORV_CASE_LIMIT_DEFAULT and ORV_CASE_LIMIT_SCALE (tests/CMakeLists.txt says how they
# are chosen).
cmake_minimum_required(VERSION 3.25)
include(${LIMITS})

execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${EXE} --gtest_list_tests
  WORKING_DIRECTORY ${WORKDIR} TIMEOUT 300 OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${result}):\n${listing}")
endif()

# The limit of one case.
function(case_limit name out)
  set(limit ${ORV_CASE_LIMIT_DEFAULT})
  set(pairs ${ORV_CASE_LIMITS})
  while(pairs)
    list(POP_FRONT pairs regex seconds)
    if(name MATCHES "${regex}")
      set(limit ${seconds})
      break()
    endif()
  endwhile()
  math(EXPR limit "${limit} * ${ORV_CASE_LIMIT_SCALE}")
  set(${out} ${limit} PARENT_SCOPE)
endfunction()

# Each group: its name, its gtest filter, the largest limit of its cases and their sum.
set(script "")
macro(flush_group)
  if(group)
    # The whole group's limit only stops a hang where the program cannot notice it
    # (before its first case starts or after its last ends).
    math(EXPR total "${group_sum} + 60")
    math(EXPR cap "900 * ${ORV_CASE_LIMIT_SCALE}")
    if(total GREATER cap)
      set(total ${cap})
    endif()
    string(APPEND script
      "add_test([==[${PREFIX}${group}]==] ${EXE} [==[--gtest_filter=${group_filter}]==])\n"
      "set_tests_properties([==[${PREFIX}${group}]==] PROPERTIES WORKING_DIRECTORY ${WORKDIR} TIMEOUT ${total}"
      " COST ${group_max} SKIP_RETURN_CODE 77"
      " ENVIRONMENT [==[QT_QPA_PLATFORM=offscreen;ORV_CASE_LIMIT=${group_max};ORV_ALL_SKIPPED_EXIT=77]==])\n")
  endif()
  set(group "")
endmacro()

set(group "")
set(suite "")
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line ${lines})
  string(REGEX REPLACE " *#.*" "" line "${line}")
  if(line MATCHES "^([^ ].*)\\.$")
    flush_group()
    set(suite ${CMAKE_MATCH_1})
    if(NOT suite MATCHES "/")
      set(group ${suite})
      set(group_filter "${suite}.*")
      set(group_max 0)
      set(group_sum 0)
    endif()
  elseif(line MATCHES "^  (.+)$" AND suite)
    set(name "${suite}.${CMAKE_MATCH_1}")
    case_limit("${name}" limit)
    if(suite MATCHES "/")
      set(group ${name})
      set(group_filter ${name})
      set(group_max ${limit})
      set(group_sum ${limit})
      flush_group()
    else()
      if(limit GREATER group_max)
        set(group_max ${limit})
      endif()
      math(EXPR group_sum "${group_sum} + ${limit}")
    endif()
  endif()
endforeach()
flush_group()
file(WRITE ${CTEST_FILE} "${script}")
