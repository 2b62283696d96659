#pragma once

// Little-endian fields written and read by hand at fixed offsets, so the file layout
// tests build their bytes without the code under test; and whole files in and out.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstring>

namespace orv::test {

inline void setI32(QByteArray& b, int at, qint32 v) {
  for (int i = 0; i < 4; ++i) b[at + i] = char((quint32(v) >> (8 * i)) & 0xFF);
}

inline void setF64(QByteArray& b, int at, double v) {
  quint64 bits;
  std::memcpy(&bits, &v, 8);
  for (int i = 0; i < 8; ++i) b[at + i] = char((bits >> (8 * i)) & 0xFF);
}

// A short string: its length byte, then its characters.
inline void setStr(QByteArray& b, int at, const QByteArray& s) {
  b[at] = char(s.size());
  for (int i = 0; i < s.size(); ++i) b[at + 1 + i] = s[i];
}

inline void addI32(QByteArray& b, qint32 v) {
  for (int i = 0; i < 4; ++i) b.append(char((quint32(v) >> (8 * i)) & 0xFF));
}

inline qint32 i32At(const QByteArray& b, qsizetype at) {
  quint32 v = 0;
  for (int i = 0; i < 4; ++i) v |= quint32(quint8(b[at + i])) << (8 * i);
  return qint32(v);
}

// Replaces the file with Bytes; a short write fails the test.
inline void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// The whole file, or nothing when it cannot be read.
inline QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace orv::test
