// Kit routines of the games whose piles hold single cards or short rows: the stock
// that deals to five piles, and fills of empty piles.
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
  // The last two cards (or one) go below, to piles 6 and 7.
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

namespace orv {

void GameSession::AcceptOnEmptyFromLowTag(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  // The stock, the waste and its fan carry Tags below 10; tableau piles start at 11.
  Action = Sender->IsEmpty() && ACard && ACard->HostDeck && ACard->HostDeck->Tag() < 10;
}

void GameSession::MoveTopCardToFirstEmptyPile(int Piles, TDeck* Sender) {
  TCard* card = Sender ? Sender->TopCard : nullptr;
  TDeck* first = SlotAt(Piles, 1);
  if (!card || !first) return;
  const int n = first->DeckTag;
  for (int i = 1; i <= n; ++i)
    if (TDeck* d = SlotAt(Piles, i); d && d->IsEmpty()) {
      MoveDeselected(d, card);
      return;
    }
}

}  // namespace orv
