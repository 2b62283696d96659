#pragma once

// A guard against a hang, and nothing more: a case that runs longer than the limit ends
// the test program there and then with its name, even while other cases of its suite
// share the process. No case fails for being slow: the limit is far above what any case
// takes on a busy machine (tests/CMakeLists.txt gives it), and a slowdown is judged by
// the benchmarks (scripts/bench-compare.sh).
//
// The environment (CTest sets it; unset, no limit):
//   ORV_CASE_HANG_LIMIT  the wall limit of each case, in seconds
namespace orv::test {

void GuardEachCaseAgainstHangs();

}  // namespace orv::test
