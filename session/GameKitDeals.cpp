// Deal steps and a check frame that games of several families share: cards taken from
// fixed places of the fresh pack, the pool laid out in its own order, Kings sent under
// the cards of their pile, and automatic play from a tableau and a reserve.
#include "session/GameSession.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"

namespace orv {

void GameSession::DealByPositions(TDeck* Pack, int Slots, std::initializer_list<int> Positions) {
  int i = 1;
  for (int position : Positions)
    if (TDeck* d = SlotAt(Slots, i++)) d->DealFrom(Pack, position, true);
}

void GameSession::DealByPositions(TDeck* Pack, int Slots, std::initializer_list<int> Positions,
                                  std::initializer_list<int> Targets) {
  auto target = Targets.begin();
  for (int position : Positions) {
    if (target == Targets.end()) return;
    if (TDeck* d = SlotAt(Slots, *target++)) d->DealFrom(Pack, position, true);
  }
}

void GameSession::LayOutPool(TDeck* Rest, int BaseRank) {
  TBoard& b = *Board1;
  b.SetScore(-52);
  int f = 1;
  for (int i = 1; i <= 52; ++i) {
    TCard* c = CardPool[static_cast<size_t>(i)];
    c->SetFace(true);
    c->Show();
    if (c->Rank() == BaseRank && f <= 4) {
      Foundation(f++)->AddCard(c);
      b.BringToFront(c);
    } else {
      Rest->AddCard(c);
    }
  }
}

void GameSession::KingUnder(TDeck* Pile, TDeck* Hold, TDeck* Park) {
  if (!Pile || !Pile->TopCard || Pile->TopCard->Rank() != 13 || Pile->DuzizCount() < 2) return;
  Hold->DealFrom(Pile, 1, true);
  // The others leave bottom card first and come back the same way, so they keep
  // their order on top of the King.
  while (!Pile->IsEmpty()) Park->DealFrom(Pile, Pile->DuzizCount(), true);
  Pile->DealFrom(Hold, 1, true);
  while (!Park->IsEmpty()) Pile->DealFrom(Park, Park->DuzizCount(), true);
}

void GameSession::PlayFromTwoGroups(int FirstSlots, int FirstCount, int SecondSlots, int SecondCount,
                                    bool BaseCards, bool EveryFittingCard) {
  PlayToFoundations(4, nullptr, FirstSlots, FirstCount, SecondSlots, SecondCount, BaseCards, EveryFittingCard);
}

void GameSession::PlayToFoundations(int Foundations, TDeck* FromWaste, int FirstSlots, int FirstCount,
                                    int SecondSlots, int SecondCount, bool BaseCards, bool EveryFittingCard) {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray first = SlotGroup(FirstSlots);
  const TDeckArray second = SecondCount > 0 ? SlotGroup(SecondSlots) : TDeckArray();
  if (BaseCards) {
    AutoPlayBaseDuziz(found, Foundations, first, FirstCount, FromWaste, 1, true);
    if (SecondCount > 0) AutoPlayBaseDuziz(found, Foundations, second, SecondCount, FromWaste, 1, true);
  }
  // The foundation's own rule decides what goes up, so a custom game's rule holds too.
  if (TDeck* F = Foundation(1); F && !AutoPlayOff) {
    const bool safeOnly = !EveryFittingCard && F->Wait;
    AutoPlayToFoundations(found, Foundations, first, FirstCount, FromWaste, F->Rule, 1, safeOnly, false);
    if (SecondCount > 0)
      AutoPlayToFoundations(found, Foundations, second, SecondCount, FromWaste, F->Rule, 1, safeOnly, false);
  }
  WinOrStuck(AllFoundationsComplete(found, Foundations));
}

void GameSession::Batsford_Timer() {
  CheckTimerOff();
  TDeck* F = Foundation(1);
  const int f = F->DeckTag, r = GroupCount(ReserveSlots), t = GroupCount(TableauSlots);
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray reserve = SlotGroup(ReserveSlots);
  const TDeckArray tab = SlotGroup(TableauSlots);
  AutoPlayBaseDuziz(found, f, reserve, r, Waste, F->CardVal(), true);
  AutoPlayBaseDuziz(found, f, tab, t, Waste, F->CardVal(), true);
  if (!AutoPlayOff) {
    AutoPlayToFoundations(found, f, reserve, r, Waste, F->Rule, F->CardVal(), F->Wait, false);
    AutoPlayToFoundations(found, f, tab, t, Waste, F->Rule, F->CardVal(), F->Wait, false);
  }
  WinOrStuck(AllFoundationsComplete(found, f));
}

void GameSession::ShufflePackOntoStock(int TurnUpPiles) {
  TDeck* pack = Tableau(1);
  LoadPack(pack, 52);
  while (pack->TopCard) DealRandomCard(Stock, pack, false);
  for (int i = 1; i <= TurnUpPiles && Stock->TopCard; ++i) {
    TCard* c = Stock->TopCard;
    c->SetFace(true);
    Tableau(i)->MoveCard(c);
  }
}

void GameSession::BP_Timer() { PlayFromTwoGroups(TableauSlots, 6, ReserveSlots, 16, true, false); }

}  // namespace orv
