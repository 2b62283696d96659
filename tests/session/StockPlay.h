#pragma once

// What a player does with a stock, for the sweeps over every variation: a click on the
// stock while it holds cards, else on the board's redeal button while it is lit, else
// on the empty stock; and whether the click changed anything.

#include "cardtable/TBoard.h"
#include "cardtable/TBoardButton.h"
#include "cardtable/TDeck.h"
#include "session/GameSession.h"
#include "support/BoardPosition.h"

#include <string>

namespace orv::test {

enum class StockClick { Dealt, Redealt, Nothing };

// The cards and the pass counter: what a click on a stock or a redeal button can change.
inline std::string StockPlayState(const GameSession& s) {
  return BoardPosition(s.Board()) + "pass " + std::to_string(s.Board().Rotation_Counter());
}

inline StockClick ClickStockOnce(GameSession& s) {
  const std::string before = StockPlayState(s);
  bool dealing = false;
  if (s.Stock && s.Stock->Visible() && s.Stock->TopCard) {
    dealing = true;
    s.Stock->Click();
  } else if (s.RedealButton && s.RedealButton->Visible() && s.RedealButton->Enabled()) {
    s.RedealButton->Click();
  } else if (s.Stock && s.Stock->Visible()) {
    s.Stock->Click();
  } else {
    return StockClick::Nothing;
  }
  if (StockPlayState(s) == before) return StockClick::Nothing;
  return dealing ? StockClick::Dealt : StockClick::Redealt;
}

}  // namespace orv::test
