// The shared routines of the games with a row built up from Aces and a row built down
// from Kings, one pile of each row per suit: a stock that deals four cards to every
// tableau pile, reserves that take one card from anywhere but a foundation, the refill
// of an emptied tableau pile, the double click and the two check handlers. They find
// their piles only through fixed slots, so any family can install them.
#include "session/GameSession.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/MoveGroupScope.h"

namespace orv {

void GameSession::DealFourToEachPile(TDeck* From) {
  const int n = GroupCount(TableauSlots);
  for (int i = 1; i <= n && From->TopCard; ++i)
    for (int k = 0; k < 4 && From->TopCard; ++k) {
      TCard* c = From->TopCard;
      c->SetFace(true);
      Tableau(i)->MoveCard(c);
    }
}

void GameSession::StockDealFourToEachPile(TDeck* Sender, TCard*&, bool& Action, bool clicked, bool& clickable,
                                          bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = true;
  if (clicked && Sender->TopCard) {
    MoveGroupScope group(*Board1);
    DealFourToEachPile(Sender);
  }
  const TBoard& b = *Board1;
  if (b.Rotation_Counter() == b.Rotation_Number && b.Rotation_Number != -2) Sender->SetShowEmpty(2);
}

void GameSession::AcceptOnEmptyNotFromFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = Sender->IsEmpty() && ACard && ACard->HostDeck && ACard->HostDeck->Tag() != UpDownRowTag;
}

void GameSession::RefillTableauFourFromStock(TDeck* Source, TDeck*, TCard*) {
  if (!Source || Source->TopCard || Source->Tag() != UpDownTableauTag || !Stock) return;
  for (int k = 0; k < 4 && Stock->TopCard; ++k) {
    TCard* c = Stock->TopCard;
    c->SetFace(true);
    Source->MoveCard(c);
  }
}

void GameSession::SendToUpDownFoundationOrReserve(TDeck* Sender) {
  TCard* card = Sender ? Sender->TopCard : nullptr;
  if (!card) return;
  // A row's base starts a pile only for a suit that has none in the row yet; and the
  // wrapping rules must not carry an Ace onto a King of the up row, nor a King onto an
  // Ace of the down row.
  auto rowTakes = [&](int First, int Base, int Stop) -> TDeck* {
    const TDeckArray row = SlotGroup(First);
    const TCardRule rule = row[1] ? row[1]->Rule : nullptr;
    for (int i = 1; i <= 4; ++i) {
      TDeck* f = row[i];
      if (!f) continue;
      if (f->IsEmpty() ? card->Rank() == Base && !SuitHasFoundation(row, 4, card)
                       : rule && f->TopCard->Rank() != Stop && rule(f->TopCard, card))
        return f;
    }
    return nullptr;
  };
  TDeck* dest = rowTakes(FoundationSlots, 1, 13);
  if (!dest) dest = rowTakes(ReserveSlots, 13, 1);
  if (!dest && Sender->Tag() == UpDownTableauTag)
    for (int i = 1; i <= 8 && !dest; ++i)
      if (TDeck* r = UpDownReserve(i); r && r->IsEmpty()) dest = r;
  if (dest) MoveDeselected(dest, card);
}

void GameSession::PlayUpDownRows(bool BaseRowByRow, bool SafeOnlyByRow) {
  TDeck* up = Foundation(1);
  TDeck* down = Reserve(1);
  TDeck* reserve = UpDownReserve(1);
  if (!up || !down) return;
  const TDeckArray upRow = SlotGroup(FoundationSlots), downRow = SlotGroup(ReserveSlots);
  const TDeckArray tab = SlotGroup(TableauSlots), res = SlotGroup(UpDownReserveSlots);
  const int t = GroupCount(TableauSlots), r = reserve ? reserve->DeckTag : 0;
  if (BaseRowByRow) {
    AutoPlayBaseDuziz(upRow, up->DeckTag, tab, t, nullptr, up->CardVal(), false);
    AutoPlayBaseDuziz(upRow, up->DeckTag, res, r, nullptr, up->CardVal(), false);
    AutoPlayBaseDuziz(downRow, down->DeckTag, tab, t, nullptr, down->CardVal(), false);
    AutoPlayBaseDuziz(downRow, down->DeckTag, res, r, nullptr, down->CardVal(), false);
  } else {
    AutoPlayBaseDuziz(upRow, up->DeckTag, tab, t, nullptr, up->CardVal(), false);
    AutoPlayBaseDuziz(downRow, down->DeckTag, tab, t, nullptr, down->CardVal(), false);
    AutoPlayBaseDuziz(upRow, up->DeckTag, res, r, nullptr, up->CardVal(), false);
    AutoPlayBaseDuziz(downRow, down->DeckTag, res, r, nullptr, down->CardVal(), false);
  }
  const bool upSafe = up->Wait, downSafe = SafeOnlyByRow ? down->Wait : up->Wait;
  AutoPlayToFoundations(upRow, 4, res, r, nullptr, up->Rule, 1, upSafe, false);
  AutoPlayToFoundations(upRow, 4, tab, t, nullptr, up->Rule, 1, upSafe, false);
  AutoPlayToFoundations(downRow, 4, res, r, nullptr, down->Rule, 13, downSafe, false);
  AutoPlayToFoundations(downRow, 4, tab, t, nullptr, down->Rule, 13, downSafe, false);
}

void GameSession::Tournament_Timer() {
  CheckTimerOff();
  // With Autoplay off nothing moves, not even base cards.
  if (!AutoPlayOff) PlayUpDownRows(false, false);
  WinOrStuck(AllFoundationsComplete(SlotGroup(FoundationSlots), 4) &&
             AllFoundationsComplete(SlotGroup(ReserveSlots), 4));
}

void GameSession::Buffalo_Bill_Timer() {
  CheckTimerOff();
  // Each row plays by its own first pile's Rule, so a custom game's foundation rule
  // holds for automatic play too.
  if (!AutoPlayOff) PlayUpDownRows(true, true);
  WinOrStuck(AllFoundationsComplete(SlotGroup(FoundationSlots), 4) &&
             AllFoundationsComplete(SlotGroup(ReserveSlots), 4));
}

}  // namespace orv
