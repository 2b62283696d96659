// Two-pack games that spread the stock over several waste piles: New York, whose open
// stock of face-up cards feeds three waste piles, and The Spark, whose stock turns three
// cards at a time onto two waste piles in turn.
#include "games/stock_waste/StockWasteGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/MoveGroupScope.h"

namespace orv {

// --- 345 New York ---

void StockWasteGames::New_York_Setup() {
  TBoard& b = Board();
  auto* session = static_cast<GameSession*>(this);
  TDeck* open = Waste = b.AddDeck();
  open->SetVLeft(5);
  open->SetVTop(5);
  open->SetTag(8);
  open->SetVShift(2);
  open->SetGShift(2);
  open->SetShowEmpty(2);
  open->OnAddWithRule = b.RefuseCardHandler();
  open->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(session);
  open->TipString =
      QStringLiteral("Play cards from the Stock to any of three waste piles, tableau or foundation piles");
  open->EmptyDeckTipString = QStringLiteral("No redeal");
  Stock = b.AddDeck();  // the pack, off the table and freed after the deal
  Stock->SetVLeft(-105);
  Stock->SetVTop(5);
  CreateFoundationsAndTableau(163, 5, 1, 78, FoundationSlots, 8, -1, 163, 130, 1, 78, TableauSlots, 8, 18, 0);
  for (int i = 1; i <= 8; ++i) {
    Foundation(i)->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(session);
    Tableau(i)->SetTag(4);
  }
  for (int i = 1; i <= 3; ++i) {
    TDeck* w = Reserve(i) = b.AddDeck();
    w->SetVLeft(5);
    w->SetVTop(130 + 115 * (i - 1));
    w->SetShowEmpty(3);
    w->DeckTag = 3;
    w->SetVShift(2);
    w->SetGShift(2);
    w->OnAddWithRule = Handler<&GameSession::AcceptFromStockOnly>(session);
    w->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(session);
    w->TipString = QStringLiteral("Play cards from the Waste to the foundations and to the tableau");
    w->EmptyDeckTipString = QStringLiteral("Build the Waste from the stock");
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Stock, 104);
  InTurn(Stock, 8, 8);
  DealRandomCard(Foundation(1), Stock, true);
  FoundationBase = Foundation(1)->TopCard->Rank();
  SetFoundationBase(FoundationSlots, TableauSlots, FoundationBase);
  for (int k = 0; k < 95; ++k) DealRandomCard(open, Stock, true);
  b.FreeDeck(Stock);
  Stock = nullptr;
  SetCheckHandler<&StockWasteGames::New_York_Timer>(this);
}

void StockWasteGames::New_York_Timer() {
  CheckTimerOff();
  TDeck* F = Foundation(1);
  const int B = F->CardVal();
  const TDeckArray found = SlotGroup(FoundationSlots), tab = SlotGroup(TableauSlots);
  // Base cards go up by themselves from the open stock and the first waste pile only;
  // on the other two they wait for the player.
  AutoPlayBaseDuziz(found, 8, tab, 8, Waste, B, true);
  AutoPlayBaseDuziz(found, 8, tab, 8, Reserve(1), B, true);
  // Automatic play follows the foundations' own rule, which a custom game may change.
  if (!AutoPlayOff) {
    AutoPlayToFoundations(found, 8, tab, 8, Waste, F->Rule, B, F->Wait, false);
    AutoPlayToFoundations(found, 8, SlotGroup(ReserveSlots), 3, nullptr, F->Rule, B, F->Wait, false);
  }
  WinOrStuck(AllFoundationsComplete(found, 8));
}

// --- 356 The Spark ---

void StockWasteGames::The_Spark_Setup() {
  TBoard& b = Board();
  auto* session = static_cast<GameSession*>(this);
  TDeck*& second = SinglePiles[4];
  for (TDeck** w : {&Waste, &second}) {
    TDeck* d = *w = b.AddDeck();
    d->SetVLeft(105);
    d->SetVTop(w == &Waste ? 260 : 360);
    d->SetTag(1);
    d->SetShowEmpty(4);
    d->CanShowCard = true;
    d->OnAddWithRule = b.RefuseCardHandler();
    d->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(session);
    d->TipString = QStringLiteral("Play cards from the Waste to the foundations and to the tableau");
  }
  second->SetGShift(9);
  TDeck* s = Stock = b.AddDeck();
  s->SetVLeft(10);
  s->SetVTop(310);
  s->SetVShift(2);
  s->SetGShift(2);
  s->SetShowEmpty(2);
  s->OnSelect = Handler<&StockWasteGames::The_Spark_SelectStock>(this);
  s->OnAddWithRule = b.RefuseCardHandler();
  s->TipString = QStringLiteral(
      "Click on the Stock to deal three cards from the Stock and to place them alternately to two waste piles");
  s->EmptyDeckTipString = QStringLiteral("No redeal");
  CreateFoundationsAndTableau(0, 0, 1, 0, FoundationSlots, 8, 13, 0, 0, 1, 0, TableauSlots, 12, 0, 0);
  PlaceInTwoColumns(FoundationSlots, 8, 600, 680, 8, 115);
  PlaceInRows(TableauSlots, 12, 6, 10, 95, 8, 115);
  for (int i = 1; i <= 12; ++i) Tableau(i)->SetTag(4);
  SpreadAndCentreAll();
  FitAndLoadWaste(104);
  InTurn(Waste, 12, 12);
  RestToStock(Waste);
  Waste->SetGShift(9);
  SetCheckHandler<&StockWasteGames::Spark_Timer>(this);
}

void StockWasteGames::The_Spark_SelectStock(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked,
                                            bool& clickable, bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = false;
  if (Sender->IsEmpty()) return;
  if (!clicked) {
    ActionOnClick = ACard != nullptr;
    return;
  }
  // The target follows from the stock's size, so undo and redo keep the turns.
  TDeck* target = (Sender->DuzizCount() / 3) % 2 ? SinglePiles[4] : Waste;
  if (!ACard || !target) return;
  MoveGroupScope group(Board());
  for (int k = 0; k < 3 && Sender->TopCard; ++k) {
    TCard* c = Sender->TopCard;
    c->SetFace(true);
    target->MoveCard(c);
  }
  ActionOnClick = true;
}

void StockWasteGames::Spark_Timer() {
  CheckTimerOff();
  TDeck* F = Foundation(1);
  const int n = F->DeckTag, t = GroupCount(TableauSlots), B = F->CardVal();
  const TDeckArray found = SlotGroup(FoundationSlots), tab = SlotGroup(TableauSlots);
  for (TDeck* w : {Waste, SinglePiles[4]}) AutoPlayBaseDuziz(found, n, tab, t, w, B, true);
  if (!AutoPlayOff)
    for (TDeck* w : {Waste, SinglePiles[4]}) AutoPlayToFoundations(found, n, tab, t, w, F->Rule, B, F->Wait, false);
  WinOrStuck(AllFoundationsComplete(found, n));
}

}  // namespace orv
