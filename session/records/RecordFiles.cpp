/*
 * Converts dates to the day numbers that record files store and back, and supplies the messages
 * and file names used when such a file is damaged or cannot be written. Both directions count
 * whole days from one epoch and add the time of day as a fraction that is never negative, so days
 * before the epoch convert back to the same day. An invalid date is stored as 0, which reads back
 * as the epoch itself and not as an invalid date.
 */
#include "session/records/RecordFiles.h"

#include <cmath>

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "platform/AtomicFile.h"
#include "platform/Folders.h"

namespace orv {

QDate RecordEpoch() { return QDate(1899, 12, 30); }

double DateToDays(const QDate& Date) {
  if (!Date.isValid()) return 0;
  return static_cast<double>(RecordEpoch().daysTo(Date));
}

double DateTimeToDays(const QDateTime& When) {
  if (!When.isValid()) return 0;
  const QTime t = When.time();
  const double fraction = (t.msecsSinceStartOfDay()) / 86400000.0;
  return DateToDays(When.date()) + fraction;
}

QDate DaysToDate(double Days) {
  // Far beyond any date a record can mean; also keeps NaN and infinities out.
  if (!std::isfinite(Days) || std::fabs(Days) > 3.0e6) return QDate();
  // Floor rather than truncation keeps days before the epoch right: -0.25 gives day -1, 29
  // December 1899, and DaysToDateTime adds the remaining 0.75 as 18:00.
  return RecordEpoch().addDays(static_cast<qint64>(std::floor(Days)));
}

QDateTime DaysToDateTime(double Days) {
  const QDate d = DaysToDate(Days);
  if (!d.isValid()) return QDateTime();
  const double fraction = Days - std::floor(Days);
  const int ms = static_cast<int>(std::llround(fraction * 86400000.0));
  // A fraction just below 1 can round up to 86,400,000 ms, which no QTime can hold; added to
  // midnight it rolls over into the next day.
  return QDateTime(d, QTime(0, 0)).addMSecs(ms);
}

double TodayAsDays() { return DateToDays(QDate::currentDate()); }

bool IsShowableDateTime(double Days) {
  // 1 January 1 and 1 January 10000 as days since 30 December 1899.
  return std::isfinite(Days) && Days >= -693593.0 && Days < 2958466.0;
}

QString BackupDamagedFile(const QString& Path) { return keepDamagedCopy(Path).copy; }

QString DamagedRecordsMessage(const std::vector<DamagedCopy>& Files) {
  QStringList lines;
  for (const DamagedCopy& f : Files) {
    const QString name = QFileInfo(f.file).fileName();
    // A copy that already existed before this run matches neither branch and adds no line.
    if (f.copy.isEmpty())
      lines << (f.why.isEmpty()
                    ? QStringLiteral("%1 could not be read whole, and no copy of it could be made: it is left as it is.")
                          .arg(name)
                    : QStringLiteral("%1 could not be read whole, and no copy of it could be made (%2): it is left as "
                                     "it is.")
                          .arg(name, f.why));
    else if (f.made)
      lines << QStringLiteral("%1 could not be read whole: what could be read is kept, and the original file was "
                              "saved as %2.")
                   .arg(name, QFileInfo(f.copy).fileName());
  }
  return lines.join(QLatin1Char('\n'));
}

QString CannotWriteText(const QString& Path, const QString& Why) {
  return QStringLiteral("Cannot write %1: %2").arg(shownPath(Path), Why);
}

QString SafeFileNamePart(const QString& Name) {
  QString out;
  out.reserve(Name.size());
  for (const QChar c : Name) {
    const char16_t u = c.unicode();
    const bool refused = u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || c == u'/' || c == u'\\' ||
                         c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>' ||
                         c == u'|' || c.category() == QChar::Other_Format ||
                         c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph;
    out.append(refused ? QChar(u'_') : c);
  }
  // Trimming comes before the test for dots: " .. " is cut to ".." and then becomes "__", while
  // "..a" passes unchanged.
  out = out.trimmed();
  bool dotsOnly = true;
  for (const QChar c : out)
    if (c != u'.') dotsOnly = false;
  if (dotsOnly) out.replace(u'.', u'_');
  return out;
}

}  // namespace orv
