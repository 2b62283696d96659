#pragma once

// The game clock: status panel 4 every 100 ms, and Show Next Move offered while some
// legal move exists. Time is read through orv::Clock, so a pause (and its length) can
// be driven by a fake clock; the moment of a pause's start and end come from here too.

#include "platform/Timer.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace orv {

class Clock;
class GameSession;
class PlayCommandsUi;

class GameClock {
 public:
  GameClock(GameSession& Session, PlayCommandsUi& Ui, std::function<bool()> Paused);

  // Now as the game measures it (WallNow).
  QDateTime Now();
  // Played time of the running game (0 before its first action).
  qint64 GameTimeMs();
  // "h:nn:ss  " (hours without a leading zero, two trailing blanks).
  static QString FormatGameTime(qint64 Ms);
  static constexpr const char* PausedText = "Paused ";

  // TimeTimer (100 ms): refreshes the texts below and tells the window.
  TTimer& TimeTimer() { return timer_; }
  void TimeTimerTimer();
  // What the last tick found.
  QString Panel4Text() const { return panel4_; }
  bool ShowNextMoveEnabled() const { return showNextMove_; }

 private:
  GameSession& s_;
  PlayCommandsUi& ui_;
  std::function<bool()> paused_;
  TTimer timer_;
  QString panel4_ = QStringLiteral("0:00:00  ");
  bool showNextMove_ = false;
};

}  // namespace orv
