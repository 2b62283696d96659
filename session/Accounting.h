#pragma once

// The bookkeeping of a game that ends: won, or left after its first action. Counts
// go to the active player's statistics (a custom game's to its own record), every
// ended game gets a log record, and a win gathers the figures of the won-game box.

#include "session/WinLabels.h"
#include "session/records/PlayerStats.h"

#include <cstdint>

#include <QDateTime>

namespace orv {

class TSessionRecords;

// The game that ends, as the board holds it at that moment.
struct TEndedGame {
  int Number = -1;
  std::uint32_t Deal = 0;
  bool Counts = false;     // GameCounts set and statistics on (1)
  int BoardScore = -1000;  // -1000: the game keeps no score
  int Moves = 0;
  QDateTime Start;
  QDateTime End;
};

// Days between two moments (the unit the statistics and the log keep times in).
double ElapsedDays(const QDateTime& From, const QDateTime& To);

// The abandoned-game rule: counted lost (with its score) when it counts, and a log
// record with result 0 either way. The statistics file is not written: it already
// holds the loss from the game's first action. Answers the message to show when the
// log could not be appended and the player has not been told yet (else nothing).
QString AccountAbandoned(TSessionRecords& R, const TEndedGame& Game, double Today);

struct TWinAccount {
  TWinFacts Facts;
  TWinLabels Labels;
  // When the log could not be appended and the player has not been told yet: what to
  // tell.
  QString LogFailure;
  // The statistics write of a counted built-in win.
  TStatisticsSaver::Outcome StatisticsWrite = TStatisticsSaver::Outcome::Written;
};

// A won game: the records of every player before it, the win counted (a built-in
// game's statistics written at once, before the score is added), the log record with
// result 1, the won-game box's figures and texts, then the player's best times.
TWinAccount AccountWin(TSessionRecords& R, const TEndedGame& Game, double Today);

}  // namespace orv
