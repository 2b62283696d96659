#include "support/CaseTimeLimit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace orv::test {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(const timeval& T) { return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_usec) / 1e6; }

// The CPU time of every thread of this process, and of the children it waited for: a
// case's Qt worker threads and the programs it runs work for it. Threads a case leaves
// running count against the cases after it, which is where they cost.
double CpuSeconds() {
  rusage self{}, children{};
  getrusage(RUSAGE_SELF, &self);
  getrusage(RUSAGE_CHILDREN, &children);
  return Seconds(self.ru_utime) + Seconds(self.ru_stime) + Seconds(children.ru_utime) + Seconds(children.ru_stime);
}

struct Limits {
  double Cpu = 0;   // no budget when 0
  double Wall = 0;  // no guard when 0
};

// The case that runs and when it must end, watched by a thread of its own. It is never
// destroyed: the watcher waits on it until the program ends.
struct Watch {
  Watch() { std::thread([this] { Run(); }).detach(); }

  void Run() {
    std::unique_lock<std::mutex> lock(M);
    for (;;) {
      if (Case.empty() || Wall <= 0) {
        Cv.wait(lock);
        continue;
      }
      const Clock::time_point deadline = Deadline;
      if (Clock::now() < deadline) {
        Cv.wait_until(lock, deadline);
        continue;
      }
      std::fflush(stdout);
      std::fprintf(stderr, "\nTIME LIMIT: %s ran longer than its %.0f s, %.2f s of CPU so far (tests/CMakeLists.txt)\n",
                   Case.c_str(), Wall, CpuSeconds() - CpuAtStart);
      std::fflush(stderr);
      std::_Exit(1);
    }
  }

  std::mutex M;
  std::condition_variable Cv;
  std::string Case;
  double Wall = 0;
  double CpuAtStart = 0;
  Clock::time_point Deadline{};
};

class CaseTimeLimit final : public ::testing::EmptyTestEventListener {
 public:
  CaseTimeLimit(Watch& W, std::map<std::string, Limits> Table, Limits Default, double Scale, std::string TimesFile)
      : watch_(W), table_(std::move(Table)), default_(Default), scale_(Scale), times_(std::move(TimesFile)) {}

 private:
  void OnTestStart(const ::testing::TestInfo& Info) override {
    const std::string name = std::string(Info.test_suite_name()) + '.' + Info.name();
    const auto it = table_.find(name);
    limits_ = it == table_.end() ? default_ : it->second;
    limits_.Cpu *= scale_;
    limits_.Wall *= scale_;
    std::lock_guard<std::mutex> lock(watch_.M);
    watch_.Case = name;
    watch_.Wall = limits_.Wall;
    start_ = Clock::now();
    watch_.Deadline = start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limits_.Wall));
    watch_.CpuAtStart = cpuAtStart_ = CpuSeconds();
    watch_.Cv.notify_all();
  }

  // Listeners hear of a case's end in the reverse order of their adding, so the result
  // printer, added first, hears of it after this one: a failure added here is the
  // case's own and printed with it.
  void OnTestEnd(const ::testing::TestInfo& Info) override {
    const double cpu = CpuSeconds() - cpuAtStart_;
    const double wall = std::chrono::duration<double>(Clock::now() - start_).count();
    {
      std::lock_guard<std::mutex> lock(watch_.M);
      watch_.Case.clear();
    }
    const std::string name = std::string(Info.test_suite_name()) + '.' + Info.name();
    // A skipped case took no time worth keeping: the table keeps what it took where it ran.
    if (!times_.empty() && !Info.result()->Skipped()) {
      // One write of one line to a file opened for appending: the tests CTest runs side
      // by side add theirs whole.
      char line[1024];
      const int n = std::snprintf(line, sizeof line, "%s %.3f %.3f\n", name.c_str(), cpu, wall);
      const int fd = ::open(times_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
      if (fd >= 0 && n > 0 && n < static_cast<int>(sizeof line)) {
        [[maybe_unused]] const ssize_t written = ::write(fd, line, static_cast<size_t>(n));
      }
      if (fd >= 0) ::close(fd);
    }
    if (limits_.Cpu > 0 && cpu > limits_.Cpu && !Info.result()->Skipped()) {
      char text[1200];
      std::snprintf(text, sizeof text,
                    "CPU BUDGET: %s used %.3f s of CPU, over its budget of %.3f s (tests/CMakeLists.txt says "
                    "the rule, tests/CaseBudgets.cmake what the case takes alone; %.2f s of wall time)",
                    name.c_str(), cpu, limits_.Cpu, wall);
      ADD_FAILURE() << text;
    }
  }

  Watch& watch_;
  const std::map<std::string, Limits> table_;
  const Limits default_;
  const double scale_;
  const std::string times_;
  Limits limits_;
  Clock::time_point start_{};
  double cpuAtStart_ = 0;
};

double EnvNumber(const char* Name, double Default) {
  const char* value = std::getenv(Name);
  if (!value || !*value) return Default;
  char* end = nullptr;
  const double number = std::strtod(value, &end);
  if (*end || number < 0) {
    std::fprintf(stderr, "%s=%s is not a number of seconds; ignored\n", Name, value);
    return Default;
  }
  return number;
}

}  // namespace

void LimitEachCase() {
  std::map<std::string, Limits> table;
  if (const char* path = std::getenv("ORV_CASE_BUDGETS"); path && *path) {
    std::ifstream in(path);
    if (!in) {
      std::fprintf(stderr, "ORV_CASE_BUDGETS: cannot read %s\n", path);
      std::exit(1);
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::istringstream fields(line);
      std::string name;
      Limits l;
      if (!(fields >> name >> l.Cpu >> l.Wall)) {
        std::fprintf(stderr, "ORV_CASE_BUDGETS: %s:%d is not \"Suite.Case cpu_seconds wall_seconds\"\n", path, number);
        std::exit(1);
      }
      table[name] = l;
    }
  }
  const Limits fallback{0, EnvNumber("ORV_CASE_LIMIT", 0)};
  const char* times = std::getenv("ORV_CASE_TIMES");
  if (table.empty() && fallback.Wall <= 0 && !times) return;
  static Watch* const watch = new Watch;
  ::testing::UnitTest::GetInstance()->listeners().Append(
      new CaseTimeLimit(*watch, std::move(table), fallback, EnvNumber("ORV_CASE_LIMIT_SCALE", 1), times ? times : ""));
}

}  // namespace orv::test
