// The smaller shared handlers: double clicks that send a card somewhere, select and
// acceptance rules, the check handlers several families install, and foundations whose
// base rank the first card played chooses.
#include "session/GameSession.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"

namespace orv {

namespace {

int Rank(const TCard* c) { return c ? c->Rank() : 0; }

// The number of piles of a slot group before its first empty slot.
int Length(const GameSession& s, int First) {
  int n = 0;
  while (n < TDeckArray::Capacity && s.SlotAt(First, n + 1)) ++n;
  return n;
}

}  // namespace

void GameSession::WinOrStuck(bool Complete) {
  if (Complete) {
    CheckTimerOff();
    GameWon();
    return;
  }
  SetYouAreStuck(CheckStuck());
  CheckTimerOn();
}

void GameSession::MoveDeselected(TDeck* Dest, TCard* Card) {
  Card->SetSelected(false);
  Board1->SelectedDeck = nullptr;
  Dest->MoveCard(Card);
}

// --- double clicks ---

void GameSession::SendToFoundationOrCell(TDeck* Sender) {
  TCard* card = Sender ? Sender->TopCard : nullptr;
  TDeck* f1 = Foundation(1);
  if (!card) return;
  const int nf = Length(*this, FoundationSlots);
  // An empty foundation takes its base card, as it would by a drag.
  for (int i = 1; i <= nf && f1 && f1->Rule; ++i)
    if (TDeck* f = Foundation(i); f->TopCard ? f1->Rule(f->TopCard, card) : card->Rank() == f->CardVal()) {
      MoveDeselected(f, card);
      return;
    }
  const int nr = Length(*this, ReserveSlots);
  for (int i = 1; i <= nr; ++i)
    if (Reserve(i)->IsEmpty()) {
      MoveDeselected(Reserve(i), card);
      return;
    }
}

void GameSession::SendToAcceptingPile(TDeck* Sender) {
  TCard* card = Sender ? Sender->TopCard : nullptr;
  if (!card) return;
  // Every tableau pile there is: a game that makes its piles itself may leave the
  // first one's DeckTag at 0.
  const int n = Length(*this, TableauSlots);
  for (int i = 1; i <= n; ++i) {
    TDeck* t = Tableau(i);
    if (!t || t == Sender || !t->OnAddWithRule) continue;
    TCard* c = card;
    bool action = false;
    t->OnAddWithRule(t, c, action, false);
    if (action) {
      MoveDeselected(t, card);
      return;
    }
  }
}

void GameSession::PairThirteenDoubleSelect(TDeck* Sender) {
  TCard* card = Sender ? Sender->TopCard : nullptr;
  if (!card) return;
  for (TDeck* d : Board1->Decks())
    if (d != Sender && d->TopCard && d->Tag() != 5 && d->TopCard->Rank() + card->Rank() == 13) {
      d->MoveCard(card);
      return;
    }
}

// --- selects ---

void GameSession::FoundationSelectNoAce(TDeck*, TCard*& ACard, bool& Action, bool, bool& clickable,
                                        bool& ActionOnClick) {
  clickable = true;
  ActionOnClick = false;
  Action = ACard && ACard->Rank() != 1;
}

void GameSession::DiscardKingSelect(TDeck*, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                                    bool& ActionOnClick) {
  Action = true;
  clickable = true;
  ActionOnClick = false;
  if (Rank(ACard) != 13) return;
  ActionOnClick = true;
  if (!clicked) return;
  Action = false;
  if (TDeck* discard = Foundation(1)) discard->MoveCard(ACard);
}

void GameSession::SelectTopUnlessAce(TDeck* Sender, TCard*&, bool& Action, bool, bool& clickable,
                                     bool& ActionOnClick) {
  clickable = true;
  ActionOnClick = false;
  Action = !(Sender && Sender->TopCard && Sender->TopCard->Rank() == 1);
}

void GameSession::StockToWasteSelect(TDeck* Sender, TCard*& Card, bool& Action, bool clicked, bool& clickable,
                                     bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = false;
  if (!Sender || !Sender->TopCard || !Waste || !Card) return;
  ActionOnClick = true;
  if (clicked) TurnUpAndMove(Waste, Card);
}

// --- acceptance rules ---

void GameSession::DiscardAcceptKing(TDeck*, TCard*& ACard, bool& Action, bool) { Action = Rank(ACard) == 13; }

void GameSession::AcceptPairThirteen(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = Sender->TopCard && ACard && Sender->TopCard->Rank() + ACard->Rank() == 13;
}

void GameSession::AcceptSameRank(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = Sender->TopCard && ACard && ACard->HostDeck != Sender && ACard->Rank() == Sender->TopCard->Rank();
}

// A pile put away (Louisa's holding piles after its last redeal) takes nothing: a card
// there would lie where neither the player's eye nor the stuck test looks.
void GameSession::AcceptFromStockPile(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = Sender->Visible() && ACard && ACard->HostDeck && ACard->HostDeck->Tag() == 1;
}

void GameSession::AcceptFromStockOnly(TDeck*, TCard*& ACard, bool& Action, bool) {
  Action = ACard && ACard->HostDeck && ACard->HostDeck->Tag() == 8;
}

void GameSession::AcceptFromStockOrNextRank(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && ((ACard->HostDeck && ACard->HostDeck->Tag() == 1) || RuleUp(Sender->TopCard, ACard) ||
                     RuleDown(Sender->TopCard, ACard));
}

void GameSession::AcceptUpAnySuit(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && RuleUp(Sender->TopCard, ACard);
}

void GameSession::AcceptUpNotOnKing(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && RuleUp(Sender->TopCard, ACard) && Sender->TopCard->Rank() != 13;
}

void GameSession::AcceptUpInSuitBelowThirteen(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && RuleUpInSuit(Sender->TopCard, ACard) && Sender->DuzizCount() < 13;
}

void GameSession::AcceptSingleOnEmpty(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = Sender->IsEmpty() && ACard && ACard->HostDeck && ACard->HostDeck->TopCard == ACard;
}

void GameSession::AcceptOnFoundationSet(int First, TDeck* Sender, TCard* Card, bool& Action) {
  Action = false;
  if (!Card || (Sender->MaxCardCount > 0 && Sender->DuzizCount() >= Sender->MaxCardCount)) return;
  if (Sender->IsEmpty()) {
    const TDeckArray row{SlotAt(First, 1), SlotAt(First, 2), SlotAt(First, 3), SlotAt(First, 4)};
    Action = Card->Rank() == Sender->CardVal() && !SuitHasFoundation(row, 4, Card);
    return;
  }
  Action = Sender->Rule && Sender->Rule(Sender->TopCard, Card);
}

void GameSession::AcceptOnFoundationSet1(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  AcceptOnFoundationSet(FoundationSlots, Sender, ACard, Action);
}

void GameSession::AcceptOnFoundationSet2(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  AcceptOnFoundationSet(ReserveSlots, Sender, ACard, Action);
}

// The foundation before foundation i (Tag 10 + i) sits in PileSlots at Tag + 349, so an
// empty foundation opens with its own rank only once that one has a card. The first
// foundation (Tag 11) has none before it and never opens: the deal starts it.
void GameSession::AcceptFoundationInTurn(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard || (Sender->MaxCardCount > 0 && Sender->DuzizCount() >= Sender->MaxCardCount)) return;
  if (Sender->TopCard) {
    Action = Sender->Rule && Sender->Rule(Sender->TopCard, ACard);
    return;
  }
  const int before = Sender->Tag() + 349;
  if (Sender->Tag() <= 11 || before >= static_cast<int>(PileSlots.size())) return;
  const TDeck* previous = PileSlots[static_cast<size_t>(before)];
  Action = previous && previous->TopCard && ACard->Rank() == Sender->CardVal();
}

// --- check handlers ---

void GameSession::Pharaoh_Timer() {
  CheckTimerOff();
  WinOrStuck(AllFoundationsComplete(SlotGroup(FoundationSlots), 4));
}

void GameSession::One_Pack_Timer() {
  CheckTimerOff();
  WinOrStuck(Foundation(1) && Foundation(1)->DuzizCount() == 52);
}

void GameSession::Osmosis_Timer() {
  CheckTimerOff();
  WinOrStuck(AllFoundationsComplete(SlotGroup(FoundationSlots), Length(*this, FoundationSlots)));
}

void GameSession::ElmaPlays() {
  if (AutoPlayOff) return;
  const TDeckArray up = SlotGroup(FoundationSlots), down = SlotGroup(ReserveSlots), tab = SlotGroup(TableauSlots);
  const int t = GroupCount(TableauSlots);
  if (TDeck* f = Foundation(1)) AutoPlayToFoundations(up, 4, tab, t, Waste, f->Rule, 1, f->Wait, false);
  if (TDeck* r = Reserve(1)) AutoPlayToFoundations(down, 4, tab, t, Waste, r->Rule, 13, r->Wait, false);
}

void GameSession::Elma_Timer() {
  CheckTimerOff();
  ElmaPlays();
  WinOrStuck(AllFoundationsComplete(SlotGroup(FoundationSlots), 4) &&
             AllFoundationsComplete(SlotGroup(ReserveSlots), 4));
}

// --- chosen base ---

void GameSession::ChosenBaseBeforeMove(TCard* Card, TDeck* Dest, bool& Action) {
  Action = false;
  if (!Card || !Dest || Dest->CardVal() != -1) return;
  ChooseBase(Card->Rank());
  Action = true;
}

void GameSession::KeepOpenBase() {
  // What the open base looked like, for an undo back to empty foundations to bring
  // back: the setup's bases, empty-pile rules and building locks, whatever they were.
  if (!openBase_.empty()) return;
  for (int group : {FoundationSlots, TableauSlots, ReserveSlots})
    for (int i = 1; i <= Length(*this, group); ++i) {
      TDeck* d = SlotAt(group, i);
      openBase_.push_back({d, d->CardVal(), d->FillEmpty, d->DisabledTag});
    }
}

void GameSession::ChooseBase(int Rank) {
  KeepOpenBase();
  SetFoundationBase(FoundationSlots, TableauSlots, Rank);
  for (int i = 1; i <= GroupCount(FoundationSlots); ++i)
    if (TDeck* f = Foundation(i)) f->Invalidate();
  for (int i = 1; i <= GroupCount(TableauSlots); ++i)
    if (TDeck* t = Tableau(i)) t->DisabledTag = 0;
  for (int i = 1; i <= GroupCount(ReserveSlots); ++i)
    if (TDeck* r = Reserve(i)) r->DisabledTag = 0;
  SetCheckHandler<&GameSession::Uni_Timer>(this);
}

void GameSession::ChosenBaseAccept(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard) return;
  if (Sender->CardVal() == -1) {
    Action = true;
    return;
  }
  Action = (Sender->IsEmpty() && ACard->Rank() == Sender->CardVal()) ||
           (Sender->Rule && Sender->Rule(Sender->TopCard, ACard));
}

void GameSession::ChosenBaseAfterUndo(TDeck*) {
  const int n = GroupCount(FoundationSlots);
  for (int i = 1; i <= n; ++i)
    if (Foundation(i) && !Foundation(i)->IsEmpty()) return;
  if (!openBase_.empty()) {
    for (const TOpenBasePile& p : openBase_) {
      p.Pile->SetCardVal(p.CardVal);
      p.Pile->FillEmpty = p.FillEmpty;
      p.Pile->DisabledTag = p.DisabledTag;
      p.Pile->Invalidate();
    }
    CheckTimer().ClearOnTimer();
    return;
  }
  for (int i = 1; i <= n; ++i) {
    TDeck* f = Foundation(i);
    f->SetCardVal(-1);
    f->FillEmpty = -1;
    f->Invalidate();
  }
  for (int i = 1; i <= GroupCount(TableauSlots); ++i)
    if (TDeck* t = Tableau(i)) t->DisabledTag = 5;
  CheckTimer().ClearOnTimer();
}

TCard* GameSession::OnlyFoundationCard() const {
  int cards = 0;
  TCard* only = nullptr;
  for (int i = 1; i <= GroupCount(FoundationSlots); ++i)
    if (const TDeck* f = SlotAt(FoundationSlots, i)) {
      cards += f->DuzizCount();
      if (f->TopCard) only = f->TopCard;
    }
  return cards == 1 ? only : nullptr;
}

void GameSession::ChosenBaseAfterRedo(TDeck*) {
  // The same choice as the move made it in play: a replayed game must find the rows'
  // base as the live game had it.
  if (const TCard* only = OnlyFoundationCard()) ChooseBase(only->Rank());
}

}  // namespace orv
