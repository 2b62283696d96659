/*
 * Drops pool cards on the table from a timer that Begin starts and End stops, inside the area last
 * given to SetArea.
 */
#include "session/WinAnimation.h"

#include "cardtable/Random.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "session/GameSession.h"

namespace orv {

TWinAnimation::TWinAnimation(GameSession& Session) : s_(Session), timer_(nullptr, Interval) {
  timer_.SetEnabled(false);
  timer_.SetOnTimer([this] { Game_over_Timer(); });
}

void TWinAnimation::Begin(int ClientWidth, int ClientHeight) {
  SetArea(ClientWidth, ClientHeight);
  running_ = true;
  timer_.SetEnabled(true);
}

void TWinAnimation::SetArea(int ClientWidth, int ClientHeight) {
  width_ = ClientWidth > 0 ? ClientWidth : 0;
  height_ = ClientHeight > 0 ? ClientHeight : 0;
}

void TWinAnimation::End() {
  timer_.SetEnabled(false);
  running_ = false;
  s_.ClearBoard();
}

bool TWinAnimation::Game_over_Timer() {
  // All three numbers are drawn before the card is tested, so a step that places nothing still
  // uses up its share of the random sequence.
  const int y = Random(height_);
  const int k = Random(104) + 1;
  const int x = Random(width_);
  TCard* c = s_.CardPool[static_cast<size_t>(k)];
  if (!c || c->Visible()) return false;
  c->SetFace(true);
  c->SetPos(x, y);
  s_.Board().BringToFront(c);
  c->Show();
  // Only placed cards count, so steps that hit a visible card delay the clearing.
  if (++WinAnimationCount >= CardsBeforeClearing) {
    s_.ClearBoard();
    WinAnimationCount = 0;
  }
  return true;
}

}  // namespace orv
