#pragma once

// The font configuration (the system's font configuration files and font caches) is
// read on a worker thread from the first moment of main, while the application object
// and its connection to the display are made; the first text drawn (the splash's) then
// finds it ready instead of reading it itself.

namespace orv {

// Starts reading it, once.
void StartReadingFontConfiguration();
// Waits until it is read (nothing when it was never started).
void WaitForFontConfiguration();

}  // namespace orv
