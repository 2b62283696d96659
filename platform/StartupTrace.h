#pragma once

// Start-up tracing for the measurements and the process tests: with
// "ORV_STARTUP_TRACE=1" every step of the start-up writes one line to the error output,
// "orv-trace <step> <ms since the first step> <ms since the epoch>", so a caller can
// check the order of the steps and count from the moment it started the process.

namespace orv {

bool StartupTraceOn();
void StartupTrace(const char* Step);

}  // namespace orv
