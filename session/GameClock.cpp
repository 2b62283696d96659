/*
 * Each timer tick works out the panel text and the next-move flag, stores both, then notifies the
 * UI, which can read them back through the getters. Played time is not accumulated: it is derived
 * from the board's start time whenever asked for.
 */
#include "session/GameClock.h"

#include "cardtable/TBoard.h"
#include "platform/Clock.h"
#include "session/GameSession.h"
#include "session/PlayCommands.h"

namespace orv {

GameClock::GameClock(GameSession& Session, PlayCommandsUi& Ui, std::function<bool()> Paused)
    : s_(Session), ui_(Ui), paused_(std::move(Paused)), timer_(nullptr, 100) {
  timer_.SetOnTimer([this] { TimeTimerTimer(); });
  Now();  // the reckoning starts here
}

QDateTime GameClock::Now() { return WallNow(); }

qint64 GameClock::GameTimeMs() {
  const TBoard& b = s_.Board();
  if (b.GameStarted() != 1 || !b.StartTime.isValid()) return 0;
  const qint64 ms = b.StartTime.msecsTo(Now());
  // A wall clock set back behind StartTime gives a negative difference, shown as zero.
  return ms > 0 ? ms : 0;
}

// Fractions of a second are dropped and hours do not wrap at 24: 3725999 ms gives 3725 s, hence
// "1:02:05  ".
QString GameClock::FormatGameTime(qint64 Ms) {
  const qint64 secs = Ms / 1000;
  return QStringLiteral("%1:%2:%3  ")
      .arg(secs / 3600)
      .arg((secs / 60) % 60, 2, 10, QLatin1Char('0'))
      .arg(secs % 60, 2, 10, QLatin1Char('0'));
}

void GameClock::TimeTimerTimer() {
  // Disabled until the work is done, so ticks do not overlap.
  timer_.SetEnabled(false);
  // An empty paused_ callback counts as not paused; testing it first avoids
  // std::bad_function_call.
  panel4_ = paused_ && paused_() ? QString::fromLatin1(PausedText) : FormatGameTime(GameTimeMs());
  // A won game offers no next move, though some game would let a card come back.
  showNextMove_ = s_.GameDealt != 0 && !s_.Won && s_.AnyMoveAvailable();
  ui_.ClockChanged();
  timer_.SetEnabled(true);
}

}  // namespace orv
