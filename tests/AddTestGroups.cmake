# Run after a test program is linked (cmake -P): lists its cases and writes the CTest
# file that runs them. Each process start of a test program costs some CPU (the dynamic
# loader mapping and relocating Qt), more than most cases take, so one CTest test runs
# every case of a test suite in one process; the instances of a parameterised suite (the
# sweeps, cut into ranges so that they run side by side) each get a test of their own.
# Every case keeps its own limits inside the process (support/CaseTimeLimit.h): the
# program reads them from BUDGETS_FILE, written here.
#
#   -D EXE=<test program> -D PREFIX=<name prefix> -D CTEST_FILE=<output> -D BUDGETS_FILE=<output>
#   -D WORKDIR=<dir> -D LIMITS=<file>
#
# A test is named PREFIX then the suite (or the case, for an instance of a parameterised
# suite): suites of one name live in several programs.
#
# LIMITS sets ORV_CASE_CPU_ALONE (pairs: "Suite.Case", the CPU seconds it takes alone),
# ORV_CASE_CPU_FACTOR and ORV_CASE_CPU_SLACK (a case's budget from them),
# ORV_CASE_CPU_UNMEASURED (the budget of a case the table does not name),
# ORV_CASE_WALL_FACTOR and ORV_CASE_WALL_DEFAULT (the wall limits) and
# ORV_CASE_LIMIT_SCALE (tests/CMakeLists.txt says how they are chosen).
cmake_minimum_required(VERSION 3.25)
include(${LIMITS})
# Seconds (to a thousandth at most) as whole milliseconds: CMake counts in integers.
function(to_ms seconds out what)
  if(NOT seconds MATCHES "^([0-9]+)(\\.([0-9]+))?$")
    message(FATAL_ERROR "${what} is ${seconds}, not a number of seconds")
  endif()
  set(whole ${CMAKE_MATCH_1})
  string(SUBSTRING "${CMAKE_MATCH_3}000" 0 3 fraction)
  string(REGEX REPLACE "^0+([0-9])" "\\1" fraction "${fraction}")
  math(EXPR ms "${whole} * 1000 + ${fraction}")
  set(${out} ${ms} PARENT_SCOPE)
endfunction()

to_ms(${ORV_CASE_CPU_FACTOR} factor_milli "ORV_CASE_CPU_FACTOR")
to_ms(${ORV_CASE_CPU_SLACK} slack_ms "ORV_CASE_CPU_SLACK")
to_ms(${ORV_CASE_CPU_UNMEASURED} unmeasured_ms "ORV_CASE_CPU_UNMEASURED")
set(pairs ${ORV_CASE_CPU_ALONE})
while(pairs)
  list(POP_FRONT pairs name alone)
  to_ms(${alone} ms "what ${name} takes alone")
  set("alone_${name}" ${ms})
endwhile()

execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${EXE} --gtest_list_tests
  WORKING_DIRECTORY ${WORKDIR} TIMEOUT 300 OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${result}):\n${listing}")
endif()

# The limits of one case: its CPU budget (seconds to a thousandth, ORV_CASE_CPU_FACTOR
# times what it takes alone, rounded up, plus ORV_CASE_CPU_SLACK) and its wall limit
# (whole seconds, ORV_CASE_WALL_FACTOR times the budget, never under
# ORV_CASE_WALL_DEFAULT), unscaled (the program scales them).
function(case_limits name cpu_out wall_out)
  if(DEFINED "alone_${name}")
    math(EXPR budget "(${alone_${name}} * ${factor_milli} + 999) / 1000 + ${slack_ms}")
  else()
    set(budget ${unmeasured_ms})
  endif()
  math(EXPR whole "${budget} / 1000")
  math(EXPR fraction "${budget} % 1000 + 1000")
  string(SUBSTRING ${fraction} 1 3 fraction)
  math(EXPR wall "(${budget} * ${ORV_CASE_WALL_FACTOR} + 999) / 1000")
  if(wall LESS ORV_CASE_WALL_DEFAULT)
    set(wall ${ORV_CASE_WALL_DEFAULT})
  endif()
  set(${cpu_out} ${whole}.${fraction} PARENT_SCOPE)
  set(${wall_out} ${wall} PARENT_SCOPE)
endfunction()

# Each group: its name, its gtest filter, the largest wall limit of its cases and their sum.
set(script "")
set(budgets "")
macro(flush_group)
  if(group)
    # The whole group's limit only stops a hang where the program cannot notice it
    # (before its first case starts or after its last ends).
    math(EXPR total "(${group_sum} + 60) * ${ORV_CASE_LIMIT_SCALE}")
    math(EXPR cap "1800 * ${ORV_CASE_LIMIT_SCALE}")
    if(total GREATER cap)
      set(total ${cap})
    endif()
    string(APPEND script
      "add_test([==[${PREFIX}${group}]==] ${EXE} [==[--gtest_filter=${group_filter}]==])\n"
      "set_tests_properties([==[${PREFIX}${group}]==] PROPERTIES WORKING_DIRECTORY ${WORKDIR} TIMEOUT ${total}"
      " COST ${group_max} SKIP_RETURN_CODE 77"
      " ENVIRONMENT [==[QT_QPA_PLATFORM=offscreen;ORV_CASE_BUDGETS=${BUDGETS_FILE};"
      "ORV_CASE_LIMIT_SCALE=${ORV_CASE_LIMIT_SCALE};ORV_ALL_SKIPPED_EXIT=77]==])\n")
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
    case_limits("${name}" cpu limit)
    string(APPEND budgets "${name} ${cpu} ${limit}\n")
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
file(WRITE ${BUDGETS_FILE} "${budgets}")
file(WRITE ${CTEST_FILE} "${script}")
