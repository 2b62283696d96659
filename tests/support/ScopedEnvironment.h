/*
 * Each change first records the variable's earlier state, and the destructor replays those records
 * to undo it.
 */
#pragma once

// Environment variables changed for a scope and put back as they were at its end.

#include <QByteArray>
#include <QtGlobal>

#include <optional>
#include <utility>
#include <vector>

namespace orv::test {

class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment() {
    // Newest first: when 1 is changed to 2 and then 3, the records hold 1, 2, and 1 must land
    // last.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        qputenv(it->first, *it->second);
      else
        qunsetenv(it->first);
    }
  }

  void set(const char* Name, const QByteArray& Value) {
    keep(Name);
    qputenv(Name, Value);
  }
  void unset(const char* Name) {
    keep(Name);
    qunsetenv(Name);
  }

 private:
  void keep(const char* Name) {
    saved_.emplace_back(Name, qEnvironmentVariableIsSet(Name) ? std::optional<QByteArray>(qgetenv(Name))
                                                             : std::nullopt);
  }

  // Keeps the name pointers, not copies, so the names must outlive this object; nullopt means the
  // variable was unset, not empty.
  std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

}  // namespace orv::test
