/*
 * Turns a won game's figures into the texts and notes of the won-game box. ScanRecordsBefore
 * gathers the best time and ratio to beat, and WinLabelTexts compares the game with them. The
 * comparisons are strict, so equalling a record earns no note.
 */
#include "session/WinLabels.h"

#include <algorithm>
#include <cmath>

#include "session/records/PlayerStats.h"

namespace orv {

TWinRecordsBefore ScanRecordsBefore(const std::vector<const GameStatRecord*>& Records) {
  TWinRecordsBefore r;
  for (const GameStatRecord* rec : Records) {
    if (!rec) continue;
    // Zero means no time yet; taken as a time it would beat every real one.
    if (rec->BestTime != 0 && rec->BestTime < r.BestAll) r.BestAll = rec->BestTime;
    if (rec->Won != 0) r.MaxRatio = std::max(r.MaxRatio, RoundedWinRatio(rec->Won, rec->Lost));
  }
  return r;
}

int RoundedWinRatio(int Won, int Lost) {
  const long long total = static_cast<long long>(Won) + Lost;
  if (total <= 0) return 0;
  const long long num = static_cast<long long>(Won) * 100;
  long long q = num / total;
  const long long twice = 2 * (num % total);
  // Ties go to the even number: 1 win in 8 games (12.5) gives 12, 3 in 8 (37.5) gives 38.
  if (twice > total || (twice == total && q % 2 != 0)) ++q;
  return static_cast<int>(q);
}

// Days is a count of days, and hours do not wrap at 24: 1.5 gives 36:00:00. Zero, negative or
// non-finite input gives 00:00:00.
QString FormatGameTime(double Days) {
  // Milliseconds rounded, then whole seconds, as the clock shows them.
  const long long ms = Days > 0 && std::isfinite(Days) ? std::llround(Days * 86400000.0) : 0;
  const long long s = ms / 1000;
  return QStringLiteral("%1:%2:%3  ")
      .arg(s / 3600, 2, 10, QLatin1Char('0'))
      .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
      .arg(s % 60, 2, 10, QLatin1Char('0'));
}

TWinLabels WinLabelTexts(const TWinFacts& F) {
  TWinLabels L;
  const QString blank = QStringLiteral(" ");
  L.Time = blank + FormatGameTime(F.Time);
  L.YourBest = F.PlayerBestTime == 0 ? NoTimeText : blank + FormatGameTime(F.PlayerBestTime);
  L.BestTime = F.BestAll == 0 || F.BestAll > 99.98 ? NoTimeText : blank + FormatGameTime(F.BestAll);

  bool yourBest = F.PlayerBestTime != 0 && F.Time < F.PlayerBestTime;
  const bool best = F.Time < F.BestAll;

  const int total = F.Won + F.Lost;
  QString wonPart, lostPart;
  if (total != 0) {
    L.Ratio = RoundedWinRatio(F.Won, F.Lost);
    wonPart = QStringLiteral("  (%1%)").arg(L.Ratio);
    // Taken from the rounded ratio so that both shares add up to 100, as 33 and 67 for 1 won and 2
    // lost.
    lostPart = QStringLiteral("  (%1%)").arg(100 - L.Ratio);
  }
  L.Won = blank + QString::number(F.Won) + wonPart;
  L.Lost = blank + QString::number(F.Lost) + lostPart;
  L.Total = blank + QString::number(total);
  L.BestWL = blank + QString::number(F.MaxRatio) + QStringLiteral("%");

  const bool bestRatio = F.MaxRatio < L.Ratio;
  // An overall best time suppresses the personal note, so at most one time note appears.
  if (best) yourBest = false;
  if (yourBest) L.Notes << YourBestTimeNote;
  if (best) L.Notes << BestTimeNote;
  if (bestRatio) L.Notes << BestRatioNote;
  return L;
}

}  // namespace orv
