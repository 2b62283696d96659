#pragma once

// Every test case gets two limits (CTest sets them from tests/CMakeLists.txt, which says
// how they are chosen; unset, none):
//
// - a budget of CPU time, the measure of a case's own work: the time the program's
//   threads spend while the case runs, and that of the processes it started and waited
//   for. Unlike wall time it hardly grows on a busy machine, so the budget can be tight:
//   a case grown a few times slower fails by it, with its name, its time and its budget;
// - a limit on its wall time, only a guard against a hang: a case that outlives it ends
//   the test program there and then, even while other cases of its suite share it.
//
// The environment:
//   ORV_CASE_BUDGETS      a file of lines "Suite.Case cpu_seconds wall_seconds", the
//                         limits of every case of the program (AddTestGroups.cmake)
//   ORV_CASE_LIMIT        the wall limit of a case the file does not name, in seconds
//   ORV_CASE_LIMIT_SCALE  a factor on all of them (the sanitizers' build is slower)
//   ORV_CASE_TIMES        a file each case that ran (was not skipped) appends
//                         "Suite.Case cpu_seconds wall_seconds" to as it ends
//                         (scripts/case-budgets.sh reads it)
namespace orv::test {

void LimitEachCase();

}  // namespace orv::test
