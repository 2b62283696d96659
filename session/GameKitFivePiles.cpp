// The stock that deals onto the first five tableau piles, its last two cards onto
// piles 6 and 7: Five Piles, and the Scorpion games' three cards onto piles 1 to 3.
#include "session/GameSession.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/MoveGroupScope.h"

namespace orv {

void GameSession::StockDealToFivePiles(TDeck* Sender, TCard*&, bool& Action, bool clicked, bool& clickable,
                                       bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = Sender && Sender->TopCard;
  if (!ActionOnClick || !clicked) return;
  MoveGroupScope group(*Board1);
  const bool lastTwo = Sender->DuzizCount() <= 2;
  const int first = lastTwo ? 6 : 1, last = lastTwo ? 7 : 5;
  for (int i = first; i <= last && Sender->TopCard; ++i) {
    TDeck* t = Tableau(i);
    if (!t) break;
    TCard* c = Sender->TopCard;
    c->SetFace(true);
    t->MoveCard(c);
  }
}

}  // namespace orv
