#pragma once

// Steered play (cardtable/Steer.h) on a session's table: its board, its stock, its
// redeal button, while a game is dealt.

#include "cardtable/Steer.h"
#include "session/GameSession.h"

namespace orv {

class TSessionSteer : public TSteer {
public:
  explicit TSessionSteer(GameSession& Session) : session_(Session) {}

protected:
  TBoard& board() const override { return session_.Board(); }
  TDeck* stock() const override { return session_.Stock; }
  TBoardButton* redealButton() const override { return session_.RedealButton; }
  bool inPlay() const override { return session_.GameDealt != 0; }

  GameSession& session_;
};

}  // namespace orv
