#pragma once

// What a player does with a stock, for the sweeps over every variation: a click on the
// stock while it holds cards, else on the board's button while it is lit, else on the
// empty stock; and whether the click did anything.

#include "cardtable/TBoard.h"
#include "cardtable/TBoardButton.h"
#include "cardtable/TDeck.h"
#include "session/GameSession.h"
#include "support/BoardPosition.h"

#include <QLatin1String>

#include <cstddef>
#include <string>

namespace orv::test {

enum class StockClick { Dealt, Redealt, Nothing };

// The cards and the pass counter: what a click on a stock or a redeal button can change.
inline std::string StockPlayState(const GameSession& s) {
  return BoardPosition(s.Board()) + "pass " + std::to_string(s.Board().Rotation_Counter());
}

// The board's button redeals the stock ("Re&Deal"), rather than rearranging the
// tableau in its own way.
inline bool RedealsByButton(const GameSession& s) {
  return s.RedealButton && s.RedealButton->Caption == QLatin1String("Re&Deal");
}

// One click: on the stock while it holds cards; else on the board's button while it is
// lit (any button, or only one that redeals the stock); else on the empty stock. A
// click that moved no card but wrote history (a restack that lays every card back where
// it lay) did something too.
inline StockClick ClickStockOnce(GameSession& s, bool AnyButton) {
  const std::string before = StockPlayState(s);
  const TBoard& b = s.Board();
  const int index = b.UndoIndex;
  const std::size_t records = b.UndoList.size();
  bool dealing = false;
  if (s.Stock && s.Stock->Visible() && s.Stock->TopCard) {
    dealing = true;
    s.Stock->Click();
  } else if (s.RedealButton && s.RedealButton->Visible() && s.RedealButton->Enabled() &&
             (AnyButton || RedealsByButton(s))) {
    s.RedealButton->Click();
  } else if (s.Stock && s.Stock->Visible()) {
    s.Stock->Click();
  } else {
    return StockClick::Nothing;
  }
  if (StockPlayState(s) == before && b.UndoIndex == index && b.UndoList.size() == records) return StockClick::Nothing;
  return dealing ? StockClick::Dealt : StockClick::Redealt;
}

}  // namespace orv::test
