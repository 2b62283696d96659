#include "platform/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

#include <future>

namespace orv {

namespace {

std::future<void>& reading() {
  static std::future<void> f;
  return f;
}

}  // namespace

void StartReadingFontConfiguration() {
  std::future<void>& f = reading();
  if (f.valid()) return;
  // The library keeps the first configuration made, from whichever thread: the font
  // database's own start later takes this one.
  f = std::async(std::launch::async, [] { FcInit(); });
}

void WaitForFontConfiguration() {
  std::future<void>& f = reading();
  if (f.valid()) f.wait();
}

}  // namespace orv
