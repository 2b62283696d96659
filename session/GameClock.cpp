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

QDateTime GameClock::Now() {
  Clock& c = Clock::current();
  // A clock installed later (a test's fake) starts its own reckoning from the wall
  // time of that moment.
  if (anchorClock_ != &c || !anchorTime_.isValid()) {
    anchorClock_ = &c;
    anchorTime_ = QDateTime::currentDateTime();
    anchorMs_ = c.nowMs();
  }
  const std::uint32_t since = c.nowMs() - anchorMs_;  // wraps like the tick counter
  return anchorTime_.addMSecs(static_cast<qint64>(since));
}

qint64 GameClock::GameTimeMs() {
  const TBoard& b = s_.Board();
  if (b.GameStarted() != 1 || !b.StartTime.isValid()) return 0;
  const qint64 ms = b.StartTime.msecsTo(Now());
  return ms > 0 ? ms : 0;
}

QString GameClock::FormatGameTime(qint64 Ms) {
  const qint64 secs = Ms / 1000;
  return QStringLiteral("%1:%2:%3  ")
      .arg(secs / 3600)
      .arg((secs / 60) % 60, 2, 10, QLatin1Char('0'))
      .arg(secs % 60, 2, 10, QLatin1Char('0'));
}

void GameClock::TimeTimerTimer() {
  timer_.SetEnabled(false);
  panel4_ = paused_ && paused_() ? QString::fromLatin1(PausedText) : FormatGameTime(GameTimeMs());
  showNextMove_ = s_.GameDealt != 0 && s_.AnyMoveAvailable();
  ui_.ClockChanged();
  timer_.SetEnabled(true);
}

}  // namespace orv
