#pragma once

// The cards that rain on the table while the won-game box is open: every 200 ms one
// pool card, chosen at random, lands face up at a random place; after 90 cards the
// table is cleared and the rain starts again. A model the window paints: it moves the
// pool cards of the session, and says while the box is open, so the window paints the
// "WINBMP" picture behind them.

#include "platform/Timer.h"

namespace orv {

class GameSession;

class TWinAnimation {
 public:
  explicit TWinAnimation(GameSession& Session);

  static constexpr int Interval = 200;
  static constexpr int CardsBeforeClearing = 90;
  static constexpr const char* PictureName = "WINBMP";

  // The won-game box opens: the timer runs over an area of the scroll box's client size.
  void Begin(int ClientWidth, int ClientHeight);
  void SetArea(int ClientWidth, int ClientHeight);
  // The box closed: the timer stops and the table is emptied.
  void End();
  bool Running() const { return running_; }

  // One step (Game_over_Timer): y, card and x are drawn in that order from the
  // program's random generator; a card already shown is left alone. True when a card
  // was placed.
  bool Game_over_Timer();
  TTimer& WinTimer() { return timer_; }
  // Cards shown since the table was last cleared; not reset when a box opens.
  int WinAnimationCount = 0;

 private:
  GameSession& s_;
  TTimer timer_;
  bool running_ = false;
  int width_ = 0, height_ = 0;
};

}  // namespace orv
