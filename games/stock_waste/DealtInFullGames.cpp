// Games dealt in full: the whole pack goes onto the table at the start and nothing is
// dealt later, except Demon Fan's restacks, which gather the fans and deal them again
// at random (the history cannot rebuild that, so it is cleared).
#include "games/stock_waste/StockWasteGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/PileTips.h"

namespace orv {

namespace {

constexpr int Barrier = 287;

// The pack and the King step's holding piles, at (580, 5) while the deal lasts.
void AddDealPiles(TBoard& b, std::initializer_list<TDeck**> Piles) {
  for (TDeck** p : Piles) {
    *p = b.AddDeck();
    (*p)->SetVLeft(580);
    (*p)->SetVTop(5);
  }
}

}  // namespace

// --- 245 Lucky Thirteen ---

void StockWasteGames::Lucky_Thirteen_Setup() {
  TBoard& b = Board();
  AddDealPiles(b, {&Stock, &Waste, &SinglePiles[4]});
  CreateFoundationsAndTableau(470, 5, 0, 106, FoundationSlots, 4, 1, 0, 0, 1, 0, TableauSlots, 13, 3, 0);
  // Three rows: five piles, three in the middle, five.
  for (int i = 1; i <= 13; ++i) {
    TDeck* t = Tableau(i);
    const int row = i <= 5 ? 0 : i <= 8 ? 1 : 2;
    const int at = row == 0 ? i - 1 : row == 1 ? i - 5 : i - 9;
    t->SetVLeft(5 + 84 * at);
    t->SetVTop(5 + 150 * row);
    t->CanShowCard = false;
    t->SetTag(4);
  }
  SpreadAndCentreAll();
  b.FitLayout();
  LoadPack(Stock, 52);
  InTurn(Stock, 13, 52);
  FreeTemporaryPiles(true);
  SetCheckHandler<&GameSession::Uni_Timer>(this);
}

// --- 311 Perseverance ---

void StockWasteGames::Perseverance_Setup() {
  TBoard& b = Board();
  AddDealPiles(b, {&Stock, &Waste, &SinglePiles[4]});
  CreateFoundationsAndTableau(570, 5, 0, 106, FoundationSlots, 4, 1, 0, 0, 1, 0, TableauSlots, 12, 16, 0);
  auto* session = static_cast<GameSession*>(this);
  for (int i = 1; i <= 4; ++i) Foundation(i)->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(session);
  for (int i = 1; i <= 12; ++i) Tableau(i)->SetTag(4);
  PlaceInRows(TableauSlots, 12, 6, 5, 95, 5, 270);
  SpreadAndCentreAll();
  b.FitLayout();
  LoadPack(Stock, 52);
  // Aces of Spades, Hearts, Diamonds and Clubs onto foundations 4, 3, 2 and 1.
  FixedStarts(Stock, {{13, 4}, {25, 3}, {37, 2}, {49, 1}});
  for (int k = 1; k <= 48; ++k) {
    TDeck* pile = Tableau((k - 1) % 12 + 1);
    DealRandomCard(pile, Stock);
    KingUnder(pile, Waste, SinglePiles[4]);
  }
  FreeTemporaryPiles(true);
  SetCheckHandler<&GameSession::Uni_Timer>(this);
}

// --- 286 Arizona, 287 Barrier ---

void StockWasteGames::Arizona_Setup() {
  TBoard& b = Board();
  auto* session = static_cast<GameSession*>(this);
  CreateFoundationsAndTableau(5, 4, 1, 77, FoundationSlots, 4, 1, 5, 120, 1, 77, TableauSlots, 6, 18, 0);
  for (int i = 1; i <= 4; ++i) Foundation(i)->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(session);
  for (int i = 1; i <= 6; ++i) {
    TDeck* t = Tableau(i);
    t->SetVBShift(12);
    t->SetTag(4);
    t->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(session);
  }
  // Sixteen single reserve cards that take nothing back.
  for (int i = 1; i <= 16; ++i) {
    TDeck* r = Reserve(i) = b.AddDeck();
    r->SetTag(1);
    r->SetShowEmpty(4);
    r->DeckTag = 16;
    r->OnAddWithRule = b.RefuseCardHandler();
    r->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(session);
    r->TipString = QString::fromLatin1(tips::ReserveToFoundationsAndTableau);
  }
  PlaceInRows(ReserveSlots, 16, 4, 472, 73, 4, 98);
  SpreadAndCentreAll();
  b.FitLayout();
  TDeck* pack = Foundation(1);
  LoadPack(pack, 52);
  // Barrier: down, up, down, up, down, up from the bottom of each pile.
  if (BaseGameNumber == Barrier)
    InTurn(pack, 6, 36, [](int k, int) { return (k - 1) / 6 % 2 == 1; });
  else
    InTurn(pack, 6, 36);
  for (int i = 1; i <= 16; ++i) DealRandomCard(Reserve(i), pack);
  b.SetScore(-52);
  SetCheckHandler<&GameSession::BP_Timer>(this);
}

// --- 328 Demon Fan ---

void StockWasteGames::Demon_Fan_Setup() {
  SetRedealLimit(GameNumber);
  TBoard& b = Board();
  auto* session = static_cast<GameSession*>(this);
  TDeck* s = Stock = b.AddDeck();
  s->SetVLeft(10);
  s->SetVTop(5);
  s->SetVShift(2);
  s->SetGShift(2);
  s->OnAddWithRule = b.RefuseCardHandler();
  s->OnEmptySelect = Handler<&StockWasteGames::Demon_Fan_EmptySelectStock>(this);
  s->SetShowEmpty(b.Rotation_Number == -1 ? 2 : 3);
  s->EmptyDeckTipString = QStringLiteral("Click on the empty Stock to restack cards");
  CreateTableau(FoundationSlots, 1, 0, 0, 1, 0, TableauSlots, 18, 0, 9);
  for (int i = 1; i <= 18; ++i) Tableau(i)->SetTag(1);
  PlaceInRows(TableauSlots, 18, 6, 5, 128, 120, 110);
  CreateFoundations(120, 5, 1, 78, FoundationSlots, 4, 1);
  for (int i = 1; i <= 4; ++i) Foundation(i)->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(session);
  SpreadAndCentreAll();
  b.FitLayout();
  TDeck* pack = Tableau(18);
  LoadPack(pack, 52);
  InTurn(pack, 17, 51, 34);
  // The last card is dealt onto its own pile: one draw, so the seed moves on as ever.
  DealRandomCard(pack, pack);
  for (int i = 1; i <= 18; ++i) Tableau(i)->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(session);
  SetFoundationBase(FoundationSlots, TableauSlots, 1);
  b.OnAfterUndo = Handler<&GameSession::StockLookAfterUndoRedo>(session);
  b.OnAfterRedo = Handler<&GameSession::StockLookAfterUndoRedo>(session);
  SetCheckHandler<&GameSession::Uni_Timer>(this);
}

void StockWasteGames::Demon_Fan_EmptySelectStock(TDeck* Sender) {
  const TBoard& b = Board();
  if (b.Rotation_Number != -2 && b.Rotation_Counter() >= b.Rotation_Number) return;
  RestackFans(Sender, Tableau(1) ? Tableau(1)->DeckTag : 0, true, true);
}

}  // namespace orv
