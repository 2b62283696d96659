#pragma once

// A settings store that remembers the order of its string writes, which the
// in-memory store does not keep; everything else goes to the in-memory store.

#include "platform/SettingsStore.h"

#include <QStringList>

namespace orv::test {

class RecordingStore final : public SettingsStore {
 public:
  std::optional<QString> rawString(const QString& s, const QString& n) const override { return mem.rawString(s, n); }
  void writeString(const QString& s, const QString& n, const QString& v) override {
    writes << s + '/' + n;
    mem.writeString(s, n, v);
  }
  std::optional<QByteArray> readBinary(const QString& s, const QString& n) const override { return mem.readBinary(s, n); }
  void writeBinary(const QString& s, const QString& n, const QByteArray& v) override { mem.writeBinary(s, n, v); }
  bool valueExists(const QString& s, const QString& n) const override { return mem.valueExists(s, n); }
  void deleteValue(const QString& s, const QString& n) override { mem.deleteValue(s, n); }
  bool sectionExists(const QString& s) const override { return mem.sectionExists(s); }
  void eraseSection(const QString& s) override { mem.eraseSection(s); }
  QStringList valueNames(const QString& s) const override { return mem.valueNames(s); }
  bool flush() override { return true; }

  MemorySettingsStore mem;
  QStringList writes;  // "section/name", one a string write
};

}  // namespace orv::test
