# Run by CTest (cmake -P) in a build that compiles sources in batches (unity build: the
# test programs', and with ORV_BATCH_PROGRAM the program's, the generators' and the
# benchmarks' too): each batch is one translation unit, in which a source sees all that
# the sources before it included, so a missing include builds here and breaks a build
# that compiles each source alone (the run command's, scripts/test-sanitize.sh). This
# compiles every source of every batch alone, with its target's flags from
# compile_commands.json, syntax only (no code, no object); the engine compiled again for
# the sanitized help generator is left out, as its sources are the program's. The
# compiles are a Ninja build of their own in <build>/compiles-alone, with the headers
# each read as its dependencies: a second run compiles only the sources whose text,
# headers or flags changed since the last one passed, and ccache (the launcher) keeps
# what a compile found for a later build folder. A source alone costs about what its
# whole batch does (most of it is reading the Qt and test headers): on a cold cache more
# than the whole test build, so the test is made only with ORV_TEST_COMPILES_ALONE
# (tests/CMakeLists.txt); the include check (layering/IncludesTest.cpp) stands in for it
# in the test command.
#
#   -D BUILD_DIR=<the build folder> -D NINJA=<ninja> [-D JOBS=<parallel compiles>]
#   [-D LAUNCHER=<the compiler launcher, ccache: it keeps what a syntax check found>]
cmake_minimum_required(VERSION 3.25)

set(compdb ${BUILD_DIR}/compile_commands.json)
if(NOT EXISTS ${compdb})
  message(FATAL_ERROR "${compdb} is missing: the build must be configured with CMAKE_EXPORT_COMPILE_COMMANDS")
endif()
if(NOT JOBS)
  cmake_host_system_information(RESULT JOBS QUERY NUMBER_OF_LOGICAL_CORES)
endif()
file(READ ${compdb} json)
string(JSON count LENGTH "${json}")
math(EXPR last "${count} - 1")

set(work ${BUILD_DIR}/compiles-alone)
set(edges "")
set(sources 0)
set(batches 0)
foreach(i RANGE ${last})
  string(JSON batch GET "${json}" ${i} file)
  if(NOT batch MATCHES "/CMakeFiles/([^/]+)\\.dir/Unity/unity_[0-9]+_cxx\\.cxx$")
    continue()  # compiled alone by the build itself
  endif()
  set(target ${CMAKE_MATCH_1})
  if(target MATCHES "_sanitized$")
    continue()
  endif()
  string(JSON command GET "${json}" ${i} command)
  string(JSON directory GET "${json}" ${i} directory)
  # The batch's command without its object and its input.
  string(REGEX REPLACE " -o [^ ]+" "" command "${command}")
  string(REGEX REPLACE " -c [^ ]+$" "" command "${command}")
  if(command MATCHES " -c ")
    message(FATAL_ERROR "cannot read the command of ${batch}")
  endif()
  string(REPLACE "$" "$$" command "${command}")
  if(LAUNCHER)
    set(command "${LAUNCHER} ${command}")
  endif()
  math(EXPR batches "${batches} + 1")
  file(STRINGS ${batch} included REGEX "^#include \"")
  foreach(line ${included})
    string(REGEX REPLACE "^#include \"(.*)\"$" "\\1" source "${line}")
    math(EXPR sources "${sources} + 1")
    string(MAKE_C_IDENTIFIER "${target}/${source}" stamp)
    string(APPEND edges "build ${stamp}.ok: alone ${source}\n  dir = ${directory}\n  cmd = ${command}\n")
  endforeach()
endforeach()
if(sources EQUAL 0)
  message(FATAL_ERROR "no source in a batch in ${compdb}: this build compiles each source alone already, or the check reads it wrongly")
endif()

file(CONFIGURE OUTPUT ${work}/build.ninja CONTENT [[
ninja_required_version = 1.10
rule alone
  command = cd $dir && $cmd -fsyntax-only -MD -MF $out.d -MT $out $in && touch $out
  depfile = $out.d
  deps = gcc
  description = alone: $in
@edges@]] @ONLY)

execute_process(COMMAND ${NINJA} -C ${work} -k 0 -j ${JOBS} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "A source above does not compile alone: it reaches through the sources before it in its batch what it does not include itself.")
endif()
message(STATUS "${sources} sources of ${batches} batches compile alone")
