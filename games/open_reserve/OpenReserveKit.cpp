// The shared steps of the open-reserve families: the cell games' assembly around a
// temporary pack, their deal shapes, the reserve piles (Canfield's pile and the
// one-card piles of the open games), and the Canfield games' deal and check frame.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"
#include "session/PileTips.h"

namespace orv {

// --- cell games ---

TDeck* OpenReserveGames::AddCell(int Left, int Top) {
  TDeck* c = Board().AddDeck();
  c->SetVLeft(Left);
  c->SetVTop(Top);
  c->MaxCardCount = 1;
  c->IsFreeCell = true;
  c->SetShowEmpty(3);
  c->OnAddWithRule = Handler<&GameSession::AcceptSingleOnEmpty>(static_cast<GameSession*>(this));
  c->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
  c->TipString = QStringLiteral("Each Cell (Reserve) may contain only one card");
  c->EmptyDeckTipString = QStringLiteral("Fill the Cell (Reserve) with any single card");
  return c;
}

TDeck* OpenReserveGames::BuildCellGame(const TCellLayout& L, bool CastleOrder) {
  TBoard& b = Board();
  // Squadron keeps a real stock and waste; the others deal from a pack pile that
  // exists only during the deal (created first, so the pile numbers match).
  if (!Waste) {
    Waste = b.AddDeck();
    Waste->SetVLeft(100);
    Waste->SetVTop(410);
    Stock = b.AddDeck();
    Stock->SetVLeft(10);
    Stock->SetVTop(410);
  }
  auto cells = [&] {
    for (int i = 1; i <= L.CellCount; ++i) Reserve(i) = AddCell(L.CellLeft + L.CellStep * (i - 1), L.CellTop);
  };
  if (CastleOrder) {
    CreateFoundationsAndTableau(L.FoundLeft, L.FoundTop, !L.FoundColumn, L.FoundStep, FoundationSlots, L.FoundCount,
                                L.BaseRank, L.TabLeft, L.TabTop, 1, L.TabStep, TableauSlots, L.TabCount, L.VShift, 0);
    cells();
  } else {
    CreateFoundations(L.FoundLeft, L.FoundTop, !L.FoundColumn, L.FoundStep, FoundationSlots, L.FoundCount,
                      L.BaseRank);
    cells();
    CreateTableau(FoundationSlots, L.BaseRank, L.TabLeft, L.TabTop, 1, L.TabStep, TableauSlots, L.TabCount, L.VShift,
                  0);
  }
  for (int i = 1; i <= L.TabCount; ++i) {
    TDeck* t = Tableau(i);
    if (L.TagFour) t->SetTag(4);
    if (!CastleOrder)
      t->OnDoubleSelect = Handler<&GameSession::SendToFoundationOrCell>(static_cast<GameSession*>(this));
    t->DeckTag = L.TabDeckTag;
  }
  if (L.CellsInTableau)
    for (int i = 1; i <= L.CellCount; ++i) Tableau(L.TabCount + i) = Reserve(i);
  b.SpreadHorizontally = b.CenterHorizontally = true;
  if (L.AllFlags) b.SpreadVertically = b.CenterVertically = true;
  if (L.SpreadVertically) b.SpreadVertically = true;
  b.FitLayout();
  return Waste;
}

void OpenReserveGames::DealInTurn(TDeck* Pack, int Piles, int Cards) {
  for (int k = 1; k <= Cards; ++k) DealRandomCard(Tableau((k - 1) % Piles + 1), Pack);
}

void OpenReserveGames::DealToCells(TDeck* Pack, int Cells) {
  for (int i = 1; i <= Cells; ++i) DealRandomCard(Reserve(i), Pack);
}

void OpenReserveGames::FreePackPiles() {
  TBoard& b = Board();
  if (Waste) b.FreeDeck(Waste);
  if (Stock) b.FreeDeck(Stock);
  Waste = nullptr;
  Stock = nullptr;
}

// --- Canfield games ---

TDeck* OpenReserveGames::AddReserve(int Left, int Top, int VShift) {
  TDeck* r = Board().AddDeck();
  r->SetVLeft(Left);
  r->SetVTop(Top);
  r->SetVShift(VShift);
  r->SetShowEmpty(4);
  r->OnAddWithRule = Board().RefuseCardHandler();
  r->OnDoubleSelect = Handler<&GameSession::DoubleClickToFoundation>(static_cast<GameSession*>(this));
  r->TipString = QString::fromLatin1(tips::ReserveToFoundationsAndTableau);
  return r;
}

TDeck* OpenReserveGames::AddReserveCard(int Left, int Top) {
  TDeck* r = AddReserve(Left, Top, 0);
  r->SetTag(1);
  r->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
  return r;
}

void OpenReserveGames::DealCanfield(TDeck* Reserve, int ReserveCards, bool ReserveFaceUp, int FoundFirst,
                                    int TabFirst, int Columns, int StockDraws) {
  for (int i = 0; i < ReserveCards; ++i) DealRandomCard(Reserve, Waste, ReserveFaceUp);
  if (Reserve->TopCard) Reserve->TopCard->SetFace(true);
  for (int i = 1; i <= Columns; ++i) DealRandomCard(SlotAt(TabFirst, i), Waste);
  TDeck* f1 = SlotAt(FoundFirst, 1);
  DealRandomCard(f1, Waste);
  FoundationBase = f1->TopCard->Rank();
  // Draws past the last card find the pack empty and only move the seed on.
  for (int i = 0; i < StockDraws; ++i) DealRandomCard(Stock, Waste, false);
}

void OpenReserveGames::FitAndLoadPack(int Cards) {
  TBoard& b = Board();
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, Cards);
}

void OpenReserveGames::FinishCanfieldWaste(int FanGShift) {
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  if (StockDealCount != 3) return;
  if (FanGShift && WasteFan) WasteFan->SetGShift(FanGShift);
  Board().OnDuringUndo = Handler<&GameSession::FanDuringUndo>(static_cast<GameSession*>(this));
  Board().OnDuringRedo = Handler<&GameSession::FanDuringRedo>(static_cast<GameSession*>(this));
}

// The check frame of the Canfield games other than Canfield itself.
void OpenReserveGames::CanfieldCheck(int Foundations, int Columns, int Base, bool ReserveAlone, bool Refill) {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray tab = SlotGroup(TableauSlots);
  TDeck* reserve = Reserve(1);
  TDeck* F = Foundation(1);
  const TDeckArray alone{reserve};
  // The reserve plays either alone (no waste beside it) or in the waste's place
  // beside the columns.
  auto base = [&](TDeck* w) { AutoPlayBaseDuziz(found, Foundations, tab, Columns, w, Base, true); };
  auto play = [&](TDeck* w) {
    AutoPlayToFoundations(found, Foundations, tab, Columns, w, F->Rule, Base, F->Wait, false);
  };
  base(Waste);
  if (ReserveAlone)
    AutoPlayBaseDuziz(found, Foundations, alone, 1, nullptr, Base, true);
  else
    base(reserve);
  if (!AutoPlayOff) {
    play(Waste);
    if (ReserveAlone)
      AutoPlayToFoundations(found, Foundations, alone, 1, nullptr, F->Rule, Base, F->Wait, false);
    else
      play(reserve);
  }
  if (Refill)
    for (int i = 1; i <= Columns; ++i)
      if (TDeck* t = Tableau(i); t && t->IsEmpty() && reserve->TopCard) t->MoveCard(reserve->TopCard);
  WinOrStuck(AllFoundationsComplete(found, Foundations));
}

}  // namespace orv
