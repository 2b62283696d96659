# Run after a test program is linked (cmake -P): lists its cases and writes the CTest
# file that runs them. Each process start of a test program costs some CPU (the dynamic
# loader mapping and relocating Qt), more than most cases take, so one CTest test runs
# every case of a test suite in one process; the instances of a parameterised suite (the
# sweeps, cut into ranges so that they run side by side) each get a test of their own.
#
#   -D EXE=<test program> -D PREFIX=<name prefix> -D CTEST_FILE=<output> -D WORKDIR=<dir>
#   -D CASE_HANG_LIMIT=<seconds> -D TEST_HANG_LIMIT=<seconds>
#   [-D WIDE=<regular expression> -D WIDE_PROCESSORS=<n>]
#
# A test whose name (less PREFIX) matches WIDE counts as WIDE_PROCESSORS processors, so
# that CTest runs fewer of them side by side (tests/CMakeLists.txt says which and why).
#
# A test is named PREFIX then the suite (or the case, for an instance of a parameterised
# suite): suites of one name live in several programs. The limits only stop a hang
# (tests/CMakeLists.txt gives them): each case's is kept inside the program
# (support/CaseHangLimit.h), and the whole test's stops one where the program cannot
# notice it (before its first case starts or after its last ends).
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${EXE} --gtest_list_tests
  WORKING_DIRECTORY ${WORKDIR} TIMEOUT 300 OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${result}):\n${listing}")
endif()

# CTest starts the tests of higher COST first, so the long ones do not start last on a
# fresh build folder (after a run it keeps each test's own time and uses that): a range of
# a sweep plays some fifty variations, a suite's cases mostly take milliseconds.
set(sweep_cost 100)

set(script "")
set(written 0)
# (Its match sets CMAKE_MATCH_1: the loop below keeps what it read before calling it.)
macro(flush_group)
  if(group)
    set(processors "")
    if(WIDE)
      string(REGEX MATCH "${WIDE}" wide_match "${group}")
      if(wide_match)
        set(processors " PROCESSORS ${WIDE_PROCESSORS}")
      endif()
    endif()
    math(EXPR written "${written} + 1")
    string(APPEND script
      "add_test([==[${PREFIX}${group}]==] ${EXE} [==[--gtest_filter=${group_filter}]==])\n"
      "set_tests_properties([==[${PREFIX}${group}]==] PROPERTIES WORKING_DIRECTORY ${WORKDIR} TIMEOUT ${TEST_HANG_LIMIT}"
      " COST ${group_cost} SKIP_RETURN_CODE 77${processors}"
      " ENVIRONMENT [==[QT_QPA_PLATFORM=offscreen;ORV_CASE_HANG_LIMIT=${CASE_HANG_LIMIT};ORV_ALL_SKIPPED_EXIT=77]==])\n")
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
    set(listed ${CMAKE_MATCH_1})
    flush_group()
    set(suite ${listed})
    if(NOT suite MATCHES "/")
      set(group ${suite})
      set(group_filter "${suite}.*")
      set(group_cost 0)
    endif()
  elseif(line MATCHES "^  (.+)$" AND suite)
    set(name "${suite}.${CMAKE_MATCH_1}")
    if(suite MATCHES "/")
      set(group ${name})
      set(group_filter ${name})
      set(group_cost ${sweep_cost})
      flush_group()
    else()
      math(EXPR group_cost "${group_cost} + 1")
    endif()
  endif()
endforeach()
flush_group()
# Counted again apart from the groups: a test the listing names and the file would leave
# out fails the build here, not silently at the next run.
set(expected 0)
set(parameterised FALSE)
foreach(line ${lines})
  string(REGEX REPLACE " *#.*" "" line "${line}")
  if(line MATCHES "^[^ ].*\\.$")
    string(FIND "${line}" "/" slash)
    if(slash EQUAL -1)
      set(parameterised FALSE)
      math(EXPR expected "${expected} + 1")
    else()
      set(parameterised TRUE)
    endif()
  elseif(parameterised AND line MATCHES "^  .")
    math(EXPR expected "${expected} + 1")
  endif()
endforeach()
if(NOT written EQUAL expected)
  message(FATAL_ERROR "${EXE}: ${expected} CTest tests listed, ${written} written")
endif()
file(WRITE ${CTEST_FILE} "${script}")
