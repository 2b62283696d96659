#pragma once

// The texts of the won-game box, made from the figures the accounting gathers around a
// win, so that the session computes them without the box.

#include <vector>

#include <QString>
#include <QStringList>

namespace orv {

struct GameStatRecord;

// What the labels are made from. Times are in days, as the statistics keep them.
struct TWinFacts {
  double Time = 0;            // played time of the game just won
  double PlayerBestTime = 0;  // the player's best time of this game before it; 0 none
  double BestAll = 99.99;     // the best time of all players before it; 99.99 none
  int Won = 0;                // the player's all-time counts, this win included when it counted
  int Lost = 0;
  int MaxRatio = 0;           // the highest rounded ratio of any player with a win, before it
};

// The best time and the best ratio of all players before a win: every record (one per
// player) with a best time or a win takes part.
struct TWinRecordsBefore {
  double BestAll = 99.99;
  int MaxRatio = 0;
};
TWinRecordsBefore ScanRecordsBefore(const std::vector<const GameStatRecord*>& Records);

// Wins x 100 / games, rounded to the nearest integer with halves to the even
// neighbour; 0 without games.
int RoundedWinRatio(int Won, int Lost);

// "hh:nn:ss  " (two trailing blanks). Games longer than a day keep counting hours
// rather than starting again at 00.
QString FormatGameTime(double Days);

inline const QString NoTimeText = QStringLiteral(" ##:##:##");
inline const QString YourBestTimeNote = QStringLiteral("Your Best Time");
inline const QString BestTimeNote = QStringLiteral("Best Time");
inline const QString BestRatioNote = QStringLiteral("Best W/L Ratio");

struct TWinLabels {
  QString Time;        // TimeLabel2
  QString YourBest;    // TimeLabel4
  QString BestTime;    // TimeLabel6
  QString Won;         // WonLabel
  QString Lost;        // LostLabel
  QString Total;       // TotalLabel
  QString BestWL;      // BestWLLabel
  QStringList Notes;   // lbBest1.., in order
  int Ratio = 0;
};
TWinLabels WinLabelTexts(const TWinFacts& Facts);

}  // namespace orv
