#pragma once

// The desktop's session bus is connected to on a worker thread as the start-up begins.
// Qt's accessibility bridge opens that connection, and waits for it, when the first
// widget changes (the splash's labels): by then it is ready, or under way. Without a
// session bus (no desktop session) the attempt to start one, which takes longest, is
// also off the GUI thread's way.

#include <future>

namespace orv {

class SessionBusAhead {
 public:
  SessionBusAhead();   // starts connecting
  ~SessionBusAhead();  // waits for it: the application object outlives the attempt
  SessionBusAhead(const SessionBusAhead&) = delete;
  SessionBusAhead& operator=(const SessionBusAhead&) = delete;

 private:
  std::future<void> connecting_;
};

}  // namespace orv
