// Shared steps of the open games dealt into fans, columns and reserve piles: small deal
// shapes, piles made for a layout table and the check frame of the Canfield relatives.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"

namespace orv {

void OpenReserveGames::DealEach(TDeck* Pack, int First, int Count, bool FaceUp) {
  for (int i = 1; i <= Count; ++i) DealRandomCard(SlotAt(First, i), Pack, FaceUp);
}

void OpenReserveGames::DealCards(TDeck* Pile, TDeck* Pack, int N, bool FaceUp) {
  for (int i = 0; i < N; ++i) DealRandomCard(Pile, Pack, FaceUp);
}

void OpenReserveGames::PlaceInRows(int First, int Count, int PerRow, int Left, int Top, int StepX, int StepY) {
  for (int i = 1; i <= Count; ++i)
    if (TDeck* d = SlotAt(First, i)) {
      d->SetVLeft(Left + StepX * ((i - 1) % PerRow));
      d->SetVTop(Top + StepY * ((i - 1) / PerRow));
    }
}

void OpenReserveGames::DealtBaseCheck(int Foundations, int Columns, int Base) {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray tab = SlotGroup(TableauSlots);
  TDeck* reserve = Reserve(1);
  TDeck* F = Foundation(1);
  for (TDeck* w : {Waste, reserve}) AutoPlayBaseDuziz(found, Foundations, tab, Columns, w, Base, true);
  if (!AutoPlayOff)
    for (TDeck* w : {Waste, reserve})
      AutoPlayToFoundations(found, Foundations, tab, Columns, w, F->Rule, F->CardVal(), F->Wait, false);
  // Each refill is a move of its own, so Undo takes them back one by one.
  for (int i = 1; i <= Columns; ++i)
    if (TDeck* t = Tableau(i); t && t->IsEmpty() && reserve && reserve->TopCard) t->MoveCard(reserve->TopCard);
  WinOrStuck(AllFoundationsComplete(found, Foundations));
}

}  // namespace orv
