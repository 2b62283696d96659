#pragma once

// The memory this process holds in RAM now, from /proc (Linux): what a picture kept by
// the program costs is seen here, whatever allocator holds it.

#include <QFile>
#include <QList>
#include <QtGlobal>

#include <unistd.h>

namespace orv::test {

inline qint64 residentBytes() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return -1;
  const QList<QByteArray> fields = statm.readAll().simplified().split(' ');
  if (fields.size() < 2) return -1;
  return fields[1].toLongLong() * qint64(sysconf(_SC_PAGESIZE));
}

}  // namespace orv::test
