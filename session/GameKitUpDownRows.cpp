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

void GameSession::RefillPileFromStock(TDeck* Pile, int Cards) {
  if (!Stock) return;
  for (int k = 0; k < Cards && Stock->TopCard; ++k) {
    TCard* c = Stock->TopCard;
    c->SetFace(true);
    Pile->MoveCard(c);
  }
}

void GameSession::RefillTableauFourFromStock(TDeck* Source, TDeck*, TCard*) {
  if (!Source || Source->TopCard || Source->Tag() != UpDownTableauTag) return;
  RefillPileFromStock(Source, 4);
}

TDeck* GameSession::AddGiveAwayFan(int Left, int Top, int Count) {
  TDeck* t = Board1->AddDeck();
  t->SetVLeft(Left);
  t->SetVTop(Top);
  t->SetGShift(9);
  t->CanShowCard = true;
  t->SetTag(UpDownTableauTag);
  t->OnAddWithRule = Board1->RefuseCardHandler();
  t->OnDoubleSelect = Handler<&GameSession::SendToUpDownFoundationOrReserve>(this);
  t->DeckTag = Count;
  t->TipString =
      QStringLiteral("Play cards from the Tableau to the foundations or to the reserves   No building within the Tableau");
  t->EmptyDeckTipString = QStringLiteral("Empty Tableau cannot be filled");
  return t;
}

TDeck* GameSession::AddUpDownReserve(int Left, int Top) {
  TDeck* r = Board1->AddDeck();
  r->SetVLeft(Left);
  r->SetVTop(Top);
  r->SetTag(4);
  r->DeckTag = 8;
  r->OnAddWithRule = Handler<&GameSession::AcceptOnEmptyNotFromFoundation>(this);
  // One card: a run dragged from a tableau that moves runs is not parked here.
  r->AcceptCardGroup = false;
  r->OnAfterMove = Handler<&GameSession::RefillTableauFourFromStock>(this);
  r->OnDoubleSelect = Handler<&GameSession::SendToUpDownFoundationOrReserve>(this);
  r->TipString = QStringLiteral("Play cards from the Reserve to the foundations");
  r->EmptyDeckTipString = QStringLiteral("Fill empty Reserve from the tableau");
  return r;
}

TDeck* GameSession::AddUpDownCell(int Left, int Top) {
  TDeck* r = Board1->AddDeck();
  r->SetVLeft(Left);
  r->SetVTop(Top);
  r->SetTag(1);
  r->SetShowEmpty(3);
  r->OnAddWithRule = Handler<&GameSession::AcceptSingleOnEmpty>(this);
  r->OnDoubleSelect = Handler<&GameSession::SendToUpDownFoundationOrReserve>(this);
  r->DeckTag = 8;
  r->Wait = false;
  r->AcceptCardGroup = false;
  r->EmptyDeckTipString = QStringLiteral("Play any card to the Reserve");
  r->TipString = QStringLiteral("Play cards from the Reserve to the foundations");
  return r;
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

void GameSession::PlayUpDownRows(bool BaseRowByRow, bool SafeOnlyByRow, bool ReservesFirst, TDeck* W) {
  TDeck* up = Foundation(1);
  TDeck* down = Reserve(1);
  TDeck* reserve = UpDownReserve(1);
  if (!up || !down) return;
  const TDeckArray upRow = SlotGroup(FoundationSlots), downRow = SlotGroup(ReserveSlots);
  const TDeckArray tab = SlotGroup(TableauSlots), res = SlotGroup(UpDownReserveSlots);
  const int t = GroupCount(TableauSlots), r = reserve ? reserve->DeckTag : 0;
  if (BaseRowByRow) {
    AutoPlayBaseDuziz(upRow, up->DeckTag, tab, t, W, up->CardVal(), false);
    AutoPlayBaseDuziz(upRow, up->DeckTag, res, r, nullptr, up->CardVal(), false);
    AutoPlayBaseDuziz(downRow, down->DeckTag, tab, t, W, down->CardVal(), false);
    AutoPlayBaseDuziz(downRow, down->DeckTag, res, r, nullptr, down->CardVal(), false);
  } else {
    AutoPlayBaseDuziz(upRow, up->DeckTag, tab, t, W, up->CardVal(), false);
    AutoPlayBaseDuziz(downRow, down->DeckTag, tab, t, W, down->CardVal(), false);
    AutoPlayBaseDuziz(upRow, up->DeckTag, res, r, nullptr, up->CardVal(), false);
    AutoPlayBaseDuziz(downRow, down->DeckTag, res, r, nullptr, down->CardVal(), false);
  }
  const bool upSafe = up->Wait, downSafe = SafeOnlyByRow ? down->Wait : up->Wait;
  // Where both copies of a two-pack card lie open, the source played first gives it.
  auto playRow = [&](const TDeckArray& Row, TCardRule Rule, int Base, bool Safe) {
    if (ReservesFirst) AutoPlayToFoundations(Row, 4, res, r, nullptr, Rule, Base, Safe, false);
    AutoPlayToFoundations(Row, 4, tab, t, W, Rule, Base, Safe, false);
    if (!ReservesFirst) AutoPlayToFoundations(Row, 4, res, r, nullptr, Rule, Base, Safe, false);
  };
  playRow(upRow, up->Rule, 1, upSafe);
  playRow(downRow, down->Rule, 13, downSafe);
}

void GameSession::Tournament_Timer() {
  CheckTimerOff();
  // With Autoplay off nothing moves, not even base cards.
  if (!AutoPlayOff) PlayUpDownRows(false, false, true);
  WinOrStuck(AllFoundationsComplete(SlotGroup(FoundationSlots), 4) &&
             AllFoundationsComplete(SlotGroup(ReserveSlots), 4));
}

void GameSession::Buffalo_Bill_Timer() {
  CheckTimerOff();
  // Each row plays by its own first pile's Rule, so a custom game's foundation rule
  // holds for automatic play too.
  if (!AutoPlayOff) PlayUpDownRows(true, true, true);
  WinOrStuck(AllFoundationsComplete(SlotGroup(FoundationSlots), 4) &&
             AllFoundationsComplete(SlotGroup(ReserveSlots), 4));
}

void GameSession::CreateUpDownRows(int UpLeft, int UpTop, int DownLeft, int DownTop, int Step, bool Horizontal,
                                   TDeckEvent UpAccept, TDeckEvent DownAccept) {
  CreateFoundations(UpLeft, UpTop, Horizontal, Step, FoundationSlots, 4, 1);
  CreateFoundations(DownLeft, DownTop, Horizontal, Step, ReserveSlots, 4, 13);
  for (int i = 1; i <= 4; ++i) {
    Reserve(i)->Rule = MirrorRule(Foundation(i));
    if (UpAccept) Foundation(i)->OnAddWithRule = UpAccept;
    if (DownAccept) Reserve(i)->OnAddWithRule = DownAccept;
  }
}

namespace {

// Suits count by the row's top cards: a custom rule that changes suit on the way up
// does not block the suit the pile started with.
bool RowShowsSuit(const GameSession& s, int First, const TCard* Card) {
  for (int i = 1; i <= 4; ++i)
    if (const TDeck* f = s.SlotAt(First, i); f && f->TopCard && f->TopCard->Suit() == Card->Suit()) return true;
  return false;
}

void AcceptNewSuit(const GameSession& s, int First, TDeck* Sender, TCard* Card, bool& Action) {
  Action = false;
  if (!Card) return;
  if (Sender->IsEmpty())
    Action = Card->Rank() == Sender->CardVal() && !RowShowsSuit(s, First, Card);
  else
    Action = Sender->Rule && Sender->Rule(Sender->TopCard, Card) && Sender->DuzizCount() < 13;
}

}  // namespace

void GameSession::AcceptAceFoundationNewSuit(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  AcceptNewSuit(*this, FoundationSlots, Sender, ACard, Action);
}

void GameSession::AcceptKingFoundationNewSuit(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  AcceptNewSuit(*this, ReserveSlots, Sender, ACard, Action);
}

void GameSession::EndRandomRedeal() {
  Board1->ClearUndo();
  CanSave = false;
  UpdateUndoButtons();
}

}  // namespace orv
