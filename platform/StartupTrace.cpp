/*
 * Prints one line per start-up step to the error output, if the environment variable holds a
 * non-zero integer.
 */
#include "platform/StartupTrace.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QtGlobal>

#include <cstdio>

namespace orv {

bool StartupTraceOn() {
  static const bool on = qEnvironmentVariableIntValue("ORV_STARTUP_TRACE") != 0;
  return on;
}

void StartupTrace(const char* Step) {
  if (!StartupTraceOn()) return;
  static QElapsedTimer clock;
  // The first traced step starts the clock, so later ones count from it.
  if (!clock.isValid()) clock.start();
  std::fprintf(stderr, "orv-trace %s %lld %lld\n", Step, static_cast<long long>(clock.elapsed()),
               static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
  std::fflush(stderr);
}

}  // namespace orv
