#pragma once

// Every test case gets a limit on its wall time: ORV_CASE_LIMIT seconds (CTest sets it
// per suite, tests/CMakeLists.txt says how; unset, no limit). A case that outlives it
// ends the test program with its name and the limit, so a case grown several times
// slower fails there and then, even while other cases of its suite share the process.
namespace orv::test {

void LimitEachCase();

}  // namespace orv::test
