// Stuck and win tests. They find moves without knowing a variation's rules by asking
// the piles' own handlers in dry runs (clicked false), which change nothing.
#include "session/GameSession.h"

#include "cardtable/DragController.h"
#include "cardtable/EngineContext.h"
#include "cardtable/Steer.h"
#include "cardtable/TBoard.h"
#include "cardtable/TBoardButton.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"

namespace orv {

namespace {

struct SelectAnswer {
  bool Action = false;
  bool clickable = false;
  bool ActionOnClick = false;
};

// A dry run of a pile's OnSelect on its top card. The handler gets a copy of the top
// card reference, so a handler that swaps the card cannot touch the pile.
SelectAnswer DrySelect(TDeck* P, bool clickable) {
  SelectAnswer a;
  a.clickable = clickable;
  TCard* card = P->TopCard;
  P->OnSelect(P, card, a.Action, false, a.clickable, a.ActionOnClick);
  return a;
}

bool DryAdd(TDeck* Q, TCard* Card) {
  TCard* c = Card;
  bool action = false;
  Q->OnAddWithRule(Q, c, action, false);
  return action;
}

std::vector<TDeck*> LivePiles(const TBoard& b) {
  std::vector<TDeck*> out;
  for (TDeck* d : b.Decks())
    if (d->Visible() && d->Enabled()) out.push_back(d);
  return out;
}

}  // namespace

bool GameSession::ClickDealsOrRedeals(TDeck* P) { return orv::ClickDealsOrRedeals(P, Stock); }

TDeck* GameSession::DealingPile() { return orv::DealingPile(*Board1, Stock); }

bool GameSession::CheckStuck() {
  if (!Settings.ShowStuckMessage) return false;
  const TBoard& b = *Board1;
  // A redeal still to come counts only where a click can ask for it: a spent stock
  // without the redeal look has none to give, whatever the counter says. The click may
  // be on a pile other than the standard stock, where a game passes through its cards
  // from a pile of its own.
  TDeck* dealing = DealingPile();
  const int rc = b.Rotation_Counter();
  if (rc >= 1 && rc != b.Rotation_Number && (!Stock || dealing)) return false;
  if (RedealButton && RedealButton->Enabled()) return false;
  if (dealing) return false;
  const std::vector<TDeck*> piles = LivePiles(b);
  for (TDeck* P : piles) {
    const bool refuses = TBoard::IsRefuseSelect(P->OnSelect);
    if (P->TopCard && P->OnSelect && DrySelect(P, false).ActionOnClick) return false;
    if (!P->TopCard || refuses) continue;
    for (TDeck* Q : piles) {
      if (Q == P || !Q->OnAddWithRule) continue;
      if (P->OnSelect && !DrySelect(P, false).Action) continue;
      bool action = DryAdd(Q, P->TopCard);
      if (Q->IsFullForClick()) action = false;
      if (action) return false;
    }
  }
  // Where the player drags cards, a top card the drop rule lets onto a pile is a move
  // even when the click rule refuses it (a game whose click moves take a card of another
  // suit only at the base of its run, while a drag takes the top card alone).
  if (EngineContext::current().DragToMove) {
    const DragController drags(*Board1);
    for (TDeck* P : piles)
      if (TCard* top = P->TopCard)
        for (TDeck* Q : piles)
          if (Q != P && drags.couldDrag(*top, *Q)) return false;
  }
  return true;
}

bool GameSession::AnyMoveAvailable() {
  const std::vector<TDeck*> piles = LivePiles(*Board1);
  for (TDeck* P : piles) {
    if (!P->TopCard) continue;
    // The stock's own click deals: that is no move the hint shows. Its top card, where
    // the game lets it be taken (a face-up stock played from), moves as any pile's card
    // does, and the hint's list offers it: so the hint is offered for it.
    if (P != Stock && P->OnSelect && DrySelect(P, false).ActionOnClick) return true;
    if (TBoard::IsRefuseSelect(P->OnSelect)) continue;
    for (TDeck* Q : piles) {
      if (Q == P || !Q->OnAddWithRule) continue;
      if (P->OnSelect) {
        const SelectAnswer a = DrySelect(P, false);
        if (!a.Action || !a.clickable) continue;
      }
      bool action = DryAdd(Q, P->TopCard);
      if (Q->IsFullForMove()) action = false;
      if (action) return true;
    }
  }
  return false;
}

bool GameSession::AllFoundationsComplete(const TDeckArray& Piles, int N) {
  int count = 0;
  for (int i = 1; i <= N && i <= TDeckArray::Capacity; ++i) {
    const TDeck* d = Piles[i];
    if (d && d->TopCard && d->DuzizCount() == 13) ++count;
  }
  return count == N;
}

void GameSession::CheckStuckTimer() {
  CheckTimerOff();
  SetYouAreStuck(CheckStuck());
  CheckTimerOn();
}

}  // namespace orv
