// Baker's Dozen and the open column games: every card dealt face up into columns,
// without cells or reserve. Baker's Dozen and Good Measure send Kings under the other
// cards of their column as they are dealt; Zigzag Course builds up from Aces and down
// from Kings at once.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include <algorithm>

namespace orv {

namespace {

// Thirteen columns: seven on the first line, six more spaced wider below.
const TColumnLayout BakersDozen{.FoundLeft = 570, .FoundStep = 106, .FoundColumn = true, .Columns = 13,
                                .ColLeft = 5, .ColTop = 5, .ColStepX = 79, .ColStepY = 270, .PerLine = 7,
                                .SecondLineStepX = 95};
const TColumnLayout SpanishPatience{.FoundLeft = 570, .FoundStep = 106, .FoundColumn = true, .Columns = 13,
                                    .ColLeft = 5, .ColTop = 5, .ColStepX = 79, .ColStepY = 270, .PerLine = 7,
                                    .SecondLineStepX = 95, .AllFlags = false};
const TColumnLayout GoodMeasure{.FoundStep = 101, .Columns = 10, .ColTop = 120, .ColStepX = 76, .AllFlags = false};
const TColumnLayout Canister{.FoundStep = 101, .Columns = 8, .ColTop = 120, .ColStepX = 76, .AllFlags = false};
const TColumnLayout Somerset{.FoundStep = 77, .Columns = 10, .ColTop = 110, .ColStepX = 77, .VShift = 18,
                             .AllFlags = false, .AceStaysUp = true};
const TColumnLayout Star{.FoundLeft = 500, .FoundStep = 110, .FoundColumn = true, .Columns = 12, .ColTop = 5,
                         .ColStepX = 79, .ColStepY = 270, .PerLine = 6};

}  // namespace

void OpenReserveGames::BuildColumns(const TColumnLayout& L, int TempPiles) {
  TBoard& b = Board();
  // The pack and the King step's holding piles live only for the deal.
  TDeck** temp[] = {&Stock, &Waste, &SinglePiles[4]};
  for (int i = 0; i < TempPiles; ++i) {
    TDeck* d = *temp[i] = b.AddDeck();
    d->SetVLeft(580);
    d->SetVTop(5);
  }
  CreateFoundationsAndTableau(L.FoundLeft, L.FoundTop, !L.FoundColumn, L.FoundStep, FoundationSlots, 4, 1, L.ColLeft,
                              L.ColTop, 1, L.ColStepX, TableauSlots, L.Columns, L.VShift, 0);
  auto* session = static_cast<GameSession*>(this);
  for (int i = 1; i <= 4; ++i) {
    TDeck* f = Foundation(i);
    f->SetTag(1);
    // Where foundation cards may not come back, a move up is one undo step.
    if (L.AceStaysUp)
      f->OnSelect = Handler<&GameSession::FoundationSelectNoAce>(session);
    else
      f->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(session);
  }
  for (int i = 1; i <= L.Columns; ++i) {
    TDeck* t = Tableau(i);
    t->SetTag(4);
    if (!L.PerLine) continue;
    const int line = (i - 1) / L.PerLine, at = (i - 1) % L.PerLine;
    const int step = line > 0 && L.SecondLineStepX ? L.SecondLineStepX : L.ColStepX;
    t->SetVLeft(L.ColLeft + step * at);
    t->SetVTop(L.ColTop + L.ColStepY * line);
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  if (L.AllFlags) b.SpreadVertically = b.CenterVertically = true;
  b.FitLayout();
}

void OpenReserveGames::FreeColumnPiles() {
  FreePackPiles();
  if (SinglePiles[4]) Board().FreeDeck(SinglePiles[4]);
  SinglePiles[4] = nullptr;
}

void OpenReserveGames::Bakers_Dozen_Setup() {
  BuildColumns(BakersDozen, 3);
  LoadPack(Stock, 52);
  for (int i = 1; i <= 13; ++i)
    for (int j = 1; j <= 4; ++j) {
      DealRandomCard(Tableau(i), Stock);
      KingUnder(Tableau(i), Waste, SinglePiles[4]);
    }
  FinishColumns<&GameSession::Uni_Timer>();
}

void OpenReserveGames::Good_Measure_Setup() {
  BuildColumns(GoodMeasure, 3);
  LoadPack(Stock, 52);
  // The first two Aces dealt go up, each replaced by a further card, so every column
  // still gets five.
  int acesUp = 0;
  for (int i = 1; i <= 10; ++i) {
    TDeck* column = Tableau(i);
    for (int j = 1; j <= 5; ++j) {
      DealRandomCard(column, Stock);
      while (acesUp < 2 && column->TopCard->Rank() == 1) {
        Foundation(++acesUp)->DealFrom(column, 1, true);
        DealRandomCard(column, Stock);
      }
      KingUnder(column, Waste, SinglePiles[4]);
    }
  }
  FinishColumns<&GameSession::Uni_Timer>();
}

void OpenReserveGames::Spanish_Patience_Setup() {
  BuildColumns(SpanishPatience, 3);
  LoadPack(Stock, 52);
  for (int i = 1; i <= 13; ++i)
    for (int j = 1; j <= 4; ++j) DealRandomCard(Tableau(i), Stock);
  FinishColumns<&GameSession::Uni_Timer>();
}

void OpenReserveGames::Canister_Setup() {
  BuildColumns(Canister, 3);
  LoadPack(Stock, 52);
  DealInTurn(Stock, 8, 52);
  FinishColumns<&GameSession::Uni_Timer>();
}

void OpenReserveGames::Somerset_Setup() {
  TBoard& b = Board();
  Waste = b.AddDeck();
  Waste->SetVLeft(120);
  Waste->SetVTop(5);
  BuildColumns(Somerset, 0);
  LoadPack(Waste, 52);
  for (int i = 1; i <= 10; ++i)
    for (int j = 1; j <= std::min(11 - i, 8); ++j) DealRandomCard(Tableau(i), Waste);
  FinishColumns<&GameSession::Uni_Timer>();
}

void OpenReserveGames::Star_Setup() {
  BuildColumns(Star, 1);
  LayOutPool(Stock, 1);
  for (int i = 1; i <= 12; ++i)
    for (int j = 1; j <= 4; ++j) DealRandomCard(Tableau(i), Stock);
  FinishColumns<&GameSession::Uni_Timer>();
}

void OpenReserveGames::Zigzag_Course_Setup() {
  TBoard& b = Board();
  Stock = b.AddDeck();
  Stock->SetVLeft(580);
  Stock->SetVTop(5);
  CreateFoundationsAndTableau(5, 5, 1, 80, FoundationSlots, 4, 1, 5, 115, 1, 255, TableauSlots, 12, 0, 10);
  // The down foundations, from the Kings, mirror the up ones.
  CreateFoundations(345, 5, 1, 80, ReserveSlots, 4, 13);
  for (int i = 1; i <= 4; ++i) Reserve(i)->Rule = MirrorRule(Foundation(1));
  for (int i = 1; i <= 12; ++i) {
    TDeck* row = Tableau(i);
    row->SetTag(4);
    row->SetVLeft(5 + 255 * ((i - 1) % 3));
    row->SetVTop(115 + 100 * ((i - 1) / 3));
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Stock, 104);
  // The second pack's Aces, then its Kings, by their places in the fresh pack.
  DealByPositions(Stock, FoundationSlots, FreshPackAces);
  DealByPositions(Stock, ReserveSlots, {1, 12, 23, 34});
  DealInTurn(Stock, 12, 96);
  FinishColumns<&GameSession::Elma_Timer>();
}

}  // namespace orv
