#include "support/CaseTimeLimit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace orv::test {
namespace {

using Clock = std::chrono::steady_clock;

// The case that runs and when it must end, watched by a thread of its own. It is never
// destroyed: the watcher waits on it until the program ends.
struct Watch {
  explicit Watch(std::chrono::seconds Limit) : Limit(Limit) {
    std::thread([this] { Run(); }).detach();
  }

  void Run() {
    std::unique_lock<std::mutex> lock(M);
    for (;;) {
      if (Case.empty()) {
        Cv.wait(lock);
        continue;
      }
      const Clock::time_point deadline = Deadline;
      if (Clock::now() < deadline) {
        Cv.wait_until(lock, deadline);
        continue;
      }
      std::fflush(stdout);
      std::fprintf(stderr, "\nTIME LIMIT: %s ran longer than its %lld s (tests/CMakeLists.txt)\n", Case.c_str(),
                   static_cast<long long>(Limit.count()));
      std::fflush(stderr);
      std::_Exit(1);
    }
  }

  const std::chrono::seconds Limit;
  std::mutex M;
  std::condition_variable Cv;
  std::string Case;
  Clock::time_point Deadline{};
};

class CaseTimeLimit final : public ::testing::EmptyTestEventListener {
 public:
  explicit CaseTimeLimit(Watch& W) : w_(W) {}

 private:
  void OnTestStart(const ::testing::TestInfo& Info) override {
    std::lock_guard<std::mutex> lock(w_.M);
    w_.Case = std::string(Info.test_suite_name()) + '.' + Info.name();
    w_.Deadline = Clock::now() + w_.Limit;
    w_.Cv.notify_all();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    std::lock_guard<std::mutex> lock(w_.M);
    w_.Case.clear();
  }

  Watch& w_;
};

}  // namespace

void LimitEachCase() {
  const char* value = std::getenv("ORV_CASE_LIMIT");
  const long seconds = value ? std::strtol(value, nullptr, 10) : 0;
  if (seconds <= 0) return;
  static Watch* const watch = new Watch(std::chrono::seconds(seconds));
  ::testing::UnitTest::GetInstance()->listeners().Append(new CaseTimeLimit(*watch));
}

}  // namespace orv::test
