#pragma once

// Ends the test program with a message when the guarded scope does not finish in time,
// so a step that would loop for ever fails its test at once instead of holding the run
// until CTest's own timeout.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace orv::test {

class HangGuard {
 public:
  HangGuard(std::string What, std::chrono::seconds Limit) : what_(std::move(What)) {
    watcher_ = std::thread([this, Limit] {
      std::unique_lock<std::mutex> lock(m_);
      if (!cv_.wait_for(lock, Limit, [this] { return done_; })) {
        std::fprintf(stderr, "HANG: %s did not finish within %lld s\n", what_.c_str(),
                     static_cast<long long>(Limit.count()));
        std::fflush(stderr);
        std::_Exit(1);
      }
    });
  }
  ~HangGuard() {
    {
      std::lock_guard<std::mutex> lock(m_);
      done_ = true;
    }
    cv_.notify_all();
    watcher_.join();
  }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

 private:
  std::string what_;
  std::mutex m_;
  std::condition_variable cv_;
  bool done_ = false;
  std::thread watcher_;
};

}  // namespace orv::test
