/*
 * Turns the limit given in the environment into a listener that holds a HangGuard from the start
 * of each case to its end. The call must come before the tests run, since a listener hears only of
 * cases that start after it is added. GoogleTest owns the listener from then on and deletes it.
 */
#include "support/CaseHangLimit.h"

#include "support/HangGuard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace orv::test {
namespace {

// One guard for the case that runs, made as it starts and ended with it.
class CaseHangLimit final : public ::testing::EmptyTestEventListener {
 public:
  explicit CaseHangLimit(std::chrono::seconds Limit) : limit_(Limit) {}

 private:
  void OnTestStart(const ::testing::TestInfo& Info) override {
    guard_ = std::make_unique<HangGuard>(std::string(Info.test_suite_name()) + '.' + Info.name() +
                                             " (the limit of every case, tests/CMakeLists.txt)",
                                         limit_);
  }
  void OnTestEnd(const ::testing::TestInfo&) override { guard_.reset(); }

  const std::chrono::seconds limit_;
  std::unique_ptr<HangGuard> guard_;
};

}  // namespace

void GuardEachCaseAgainstHangs() {
  const char* value = std::getenv("ORV_CASE_HANG_LIMIT");
  if (!value || !*value) return;
  char* end = nullptr;
  const double seconds = std::strtod(value, &end);
  // Trailing text such as "30s" is refused, and the negated comparison catches NaN as well as zero
  // and negatives. Fractions are accepted and rounded up, so 0.2 gives one second and not none.
  if (*end || !(seconds > 0)) {
    std::fprintf(stderr, "ORV_CASE_HANG_LIMIT=%s is not a number of seconds\n", value);
    std::exit(1);
  }
  ::testing::UnitTest::GetInstance()->listeners().Append(
      new CaseHangLimit(std::chrono::seconds(static_cast<long long>(std::ceil(seconds)))));
}

}  // namespace orv::test
