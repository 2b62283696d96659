// Two-pack games whose tableau stands in rows, a card blocked by the cards in its
// column below it: Colonel (36 piles showing their top cards beside a stock and waste;
// only a card with nothing directly below it may leave, and what a pile takes depends
// on the rows of both piles) and Kaiser Bill (27 piles fed by a stock that deals to
// each; any top card moves within the tableau, only an unblocked one to a foundation).
#include "games/stock_waste/StockWasteGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

int ColonelPileRow(const TDeck* Pile) { return (Pile->Tag() - 11) / 12 + 1; }

bool IsDownInSuitPair(TCard* Lower, TCard* Upper) { return !Upper || (Lower && RuleDownInSuit(Lower, Upper)); }

namespace {

// Colonel's piles carry Tag 11..46: pile p is Tag p + 10.
bool IsColonelPile(const TDeck* d) { return d && d->Tag() >= 11 && d->Tag() <= 46; }

}  // namespace

// --- 306 Colonel ---

void StockWasteGames::Colonel_Setup() {
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(360, 445, 460, 445);
  // The tableau comes before the foundations, which fixes the piles' numbers.
  CreateTableau(FoundationSlots, 1, 0, 0, 1, 0, TableauSlots, 36, 0, 0);
  PlaceInRows(TableauSlots, 36, 12, 5, 74, 120, 105);
  for (int p = 1; p <= 36; ++p) {
    TDeck* t = Tableau(p);
    t->SetTag(p + 10);
    t->OnAddWithRule = Handler<&StockWasteGames::Colonel_AcceptTableau>(this);
    t->OnSelect = Handler<&StockWasteGames::Colonel_SelectTableau>(this);
    t->OnDoubleSelect = Handler<&StockWasteGames::Colonel_DoubleSelectTableau>(this);
    t->EmptyDeckTipString = QStringLiteral(
        "The card directly above the gap is available to play       Play any card on the empty Tableau");
  }
  CreateFoundations(135, 5, 1, 80, FoundationSlots, 8, 1);
  SpreadAndCentreAll();
  FitAndLoadWaste(104);
  InTurn(Waste, 36, 36);
  RestToStock(Waste);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  SetFoundationBase(FoundationSlots, TableauSlots, 1);
  InstallFanHooks();
  SetCheckHandler<&StockWasteGames::Colonel_Timer>(this);
}

bool StockWasteGames::ColonelAvailable(TDeck* P) {
  if (!P || !P->OnSelect) return false;
  bool action = false, clickable = false, onClick = false;
  TCard* top = P->TopCard;
  P->OnSelect(P, top, action, false, clickable, onClick);
  return action;
}

void StockWasteGames::Colonel_SelectTableau(TDeck* Sender, TCard*&, bool& Action, bool, bool& clickable,
                                            bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = false;
  const int p = Sender->Tag() - 10;
  Action = ColonelPileRow(Sender) == 3 || (p + 12 <= 36 && Tableau(p + 12)->IsEmpty());
}

void StockWasteGames::Colonel_DoubleSelectTableau(TDeck* Sender) {
  // A blocked card stays where it is, by double click as by drag.
  if (ColonelAvailable(Sender)) MoveTopCardToFoundation(Sender);
}

void StockWasteGames::Colonel_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  TDeck* S = ACard ? ACard->HostDeck : nullptr;
  if (!S) return;
  const bool fromWaste = S == Waste || (WasteFan && S == WasteFan);
  const int row = ColonelPileRow(Sender);
  if (TCard* top = Sender->TopCard) {
    if (top->Rank() == 1) return;
    // A blocked pile takes only from the pile directly below it.
    if (!ColonelAvailable(Sender) && S->Tag() != Sender->Tag() + 12) return;
    if (!Sender->Rule || !Sender->Rule(top, ACard)) return;
    Action = fromWaste || (IsColonelPile(S) && (ColonelPileRow(S) == row || ColonelPileRow(S) == row + 1));
    return;
  }
  // A gap in rows 2 and 3 is filled only while the pile above it holds a card.
  if (Sender->Tag() > 22 && Tableau(Sender->Tag() - 10 - 12)->IsEmpty()) return;
  Action = fromWaste || (IsColonelPile(S) && ColonelPileRow(S) >= row);
}

void StockWasteGames::Colonel_Timer() {
  CheckTimerOff();
  const int n = Foundation(1)->DeckTag, t = Tableau(1)->DeckTag;
  TDeck* empty = nullptr;
  for (int i = 1; i <= n && !empty; ++i)
    if (Foundation(i)->IsEmpty()) empty = Foundation(i);
  // Aces start foundations whatever Autoplay says: an unblocked one from the last pile
  // back, else the waste's.
  if (empty) {
    for (int p = t; p >= 1; --p)
      if (TCard* c = Tableau(p)->TopCard; c && c->Rank() == 1 && ColonelAvailable(Tableau(p))) {
        empty->MoveCard(c);
        break;
      }
    TDeck* w = WasteFan && WasteFan->TopCard ? WasteFan : Waste;
    if (empty->IsEmpty() && w->TopCard && w->TopCard->Rank() == 1) empty->MoveCard(w->TopCard);
  }
  if (!AutoPlayOff) {
    auto offer = [&](TDeck* from) {
      TCard* c = from->TopCard;
      if (!c) return;
      for (int i = 1; i <= n; ++i) {
        TDeck* f = Foundation(i);
        if (f->IsEmpty()) continue;
        TCard* card = c;
        bool action = false;
        f->OnAddWithRule(f, card, action, false);
        if (action) {
          MoveDeselected(f, c);
          return;
        }
      }
    };
    for (int p = 1; p <= t; ++p)
      if (ColonelAvailable(Tableau(p))) offer(Tableau(p));
    offer(WasteFan && WasteFan->TopCard ? WasteFan : Waste);
  }
  WinOrStuck(AllFoundationsComplete(SlotGroup(FoundationSlots), n));
}

// --- 378 Kaiser Bill ---

void StockWasteGames::Kaiser_Bill_Setup() {
  TBoard& b = Board();
  auto* session = static_cast<GameSession*>(this);
  Waste = b.AddDeck();  // the pack, freed after the deal
  Waste->SetVLeft(10);
  Waste->SetVTop(105);
  AddDealingStock(5, 5, StockClick::EachPile);
  CreateFoundations(103, 5, 1, 78, FoundationSlots, 8, 1);
  for (int i = 1; i <= 8; ++i) {
    TDeck* f = Foundation(i);
    f->SetTag(7);
    f->Wait = false;
    f->Rule = RuleUpInSuit;
    f->OnAddWithRule = Handler<&StockWasteGames::Kaiser_Bill_AcceptFoundation>(this);
  }
  for (int p = 1; p <= 27; ++p) {
    TDeck* t = Tableau(p) = b.AddDeck();
    t->CanShowCard = true;
    t->SetVShift(9);
    t->SetTag(4);
    t->DeckTag = 27;
    t->SetShowEmpty(4);
    t->FillEmpty = 0;
    t->Rule = RuleDownInSuit;
    t->AcceptCardGroup = true;
    t->OnAddWithRule = Handler<&StockWasteGames::Kaiser_Bill_AcceptTableau>(this);
    t->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(session);
    t->OnDragSelect = Handler<&GameSession::DragSelectByPileRule>(session);
    t->OnDragRule = Handler<&GameSession::DragRuleByPileRule>(session);
    t->TipString = QStringLiteral("Build the Tableau %s");
    t->EmptyDeckTipString = QStringLiteral("No building");
  }
  PlaceInRows(TableauSlots, 27, 9, 25, 78, 119, 164);
  SpreadAndCentreAll();
  FitAndLoadWaste(104);
  InTurn(Waste, 27, 27);
  RestToStock(Waste);
  FreeTemporaryPiles();
  SetCheckHandler<&StockWasteGames::Kaiser_Bill_Timer>(this);
}

bool StockWasteGames::KaiserBillAvailable(int p) {
  if (p >= 19) return true;
  if (!Tableau(p + 9)->IsEmpty()) return false;
  return p >= 10 || Tableau(p + 18)->IsEmpty();
}

void StockWasteGames::Kaiser_Bill_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard || (Sender->MaxCardCount > 0 && Sender->DuzizCount() >= Sender->MaxCardCount)) return;
  if (TDeck* S = ACard->HostDeck; S && S->Tag() == 4)
    for (int p = 1; p <= 27; ++p)
      if (Tableau(p) == S && !KaiserBillAvailable(p)) return;
  Action = Sender->IsEmpty() ? ACard->Rank() == 1 : RuleUpInSuit(Sender->TopCard, ACard);
}

void StockWasteGames::Kaiser_Bill_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  TCard* top = Sender->TopCard;
  if (!top || !ACard) return;
  TDeck* S = ACard->HostDeck;
  if (S && S->Tag() == 4 && IsDownInSuitPair(ACard->CardBelow, ACard)) {
    // Offered the top of a run: the run moves from the card that fits, if any does.
    TCard* c = ACard;
    while (IsDownInSuitPair(c->CardBelow, c) && c->CardBelow->Face() && !IsDownInSuitPair(top, c))
      c = c->CardBelow;
    if (IsDownInSuitPair(top, c)) {
      ACard = c;
      Action = true;
    }
    return;
  }
  Action = IsDownInSuitPair(top, ACard);
}

void StockWasteGames::Kaiser_Bill_Timer() {
  CheckTimerOff();
  const int t = Tableau(1)->DeckTag, n = Foundation(1)->DeckTag;
  // Foundations start by their own acceptance whatever Autoplay says: an Ace moves only
  // once nothing lies below it in its column.
  for (int i = 1; i <= t; ++i)
    for (int j = 1; j <= n; ++j) {
      TDeck* f = Foundation(j);
      TCard* c = Tableau(i)->TopCard;
      if (!c || !f->IsEmpty()) continue;
      TCard* card = c;
      bool action = false;
      f->OnAddWithRule(f, card, action, false);
      if (action) f->MoveCard(c);
    }
  const TDeckArray found = SlotGroup(FoundationSlots);
  if (!AutoPlayOff) AutoPlayUp(found, n, SlotGroup(TableauSlots), t, nullptr, RuleAskPile, 1, false, false);
  WinOrStuck(AllFoundationsComplete(found, n));
}

}  // namespace orv
