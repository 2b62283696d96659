// The cell games: FreeCell and its relatives, dealt open, with single-card cells. The
// tableau piles come from the rules row; the cells are made here, and where they are
// automatic-play sources they follow the tableau in the TableauSlots.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

namespace {

//                                 foundations           cells            tableau               DeckTag  in tableau
const TCellLayout FreeCell{331, 5, 75, 4, 1, false, 10, 5, 75, 4, 10, 115, 78, 8, 20, 12, true};
const TCellLayout EightOff{650, 5, 100, 4, 1, true, 10, 5, 78, 8, 10, 115, 78, 8, 20, 16, true, true, true};
const TCellLayout BakersGame{330, 5, 75, 4, 1, false, 10, 5, 75, 4, 10, 115, 78, 8, 20, 12, true, true, true};
const TCellLayout Penguin{565, 5, 100, 4, -1, true, 10, 5, 77, 7, 10, 115, 77, 7, 20, 14, true, true, true};
const TCellLayout Squadron{5, 5, 100, 8, 1, false, 551, 470, 78, 3, 5, 115, 78, 10, 20, 10, true, true, false, true};
const TCellLayout Seahaven{444, 5, 80, 4, 1, false, 10, 5, 75, 4, 10, 115, 75, 10, 20, 10, true};
const TCellLayout BigFreecell{88, 5, 75, 8, 1, false, 88, 110, 75, 8, 10, 215, 78, 10, 17, 18, true};
const TCellLayout Prison{244, 5, 78, 4, -1, false, 88, 115, 78, 8, 10, 230, 78, 10, 18, 18, true, false};
const TCellLayout Castle{444, 5, 80, 4, 1, false, 10, 5, 75, 2, 10, 115, 75, 10, 18, 10, false, false};

}  // namespace

void OpenReserveGames::FreeCell_Setup() {
  TDeck* pack = BuildCellGame(FreeCell);
  LoadPack(pack, 52);
  DealInTurn(pack, 8, 52);
  FinishCellGame<&GameSession::Uni_Timer>();
}

void OpenReserveGames::Eight_Off_Setup() {
  TDeck* pack = BuildCellGame(EightOff);
  LoadPack(pack, 52);
  DealInTurn(pack, 8, 48);
  DealToCells(pack, 4);
  FinishCellGame<&GameSession::Uni_Timer>();
}

void OpenReserveGames::Bakers_Game_Setup() {
  TDeck* pack = BuildCellGame(BakersGame);
  LoadPack(pack, 52);
  DealInTurn(pack, 8, 52);
  FinishCellGame<&GameSession::Uni_Timer>();
}

void OpenReserveGames::Penguin_Setup() {
  TDeck* pack = BuildCellGame(Penguin);
  LoadPack(pack, 52);
  // The first card fixes the base and stays at the bottom of pile 1; the other base
  // cards start the foundations as they come, without moving the deal on.
  int j = 1, f = 1;
  for (int k = 1; k <= 52; ++k) {
    TDeck* pile = Tableau(j);
    DealRandomCard(pile, pack);
    const int rank = pile->TopCard->Rank();
    if (k == 1) {
      FoundationBase = rank;
      SetFoundationBase(FoundationSlots, TableauSlots, rank);
    } else if (rank == FoundationBase) {
      Foundation(f++)->DealFrom(pile, 1, true);
      continue;
    }
    j = j % 7 + 1;
  }
  FinishCellGame<&GameSession::Uni_Timer>();
}

void OpenReserveGames::Squadron_Setup() {
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(5, 470, 105, 470);
  const QString wasteTip = QStringLiteral("Play cards from the Waste to the foundations, tableau or reserves");
  for (TDeck* w : {Waste, WasteFan}) {
    if (!w) continue;
    w->OnDoubleSelect = Handler<&OpenReserveGames::Squadron_DoubleSelect>(this);
    w->TipString = wasteTip;
  }
  BuildCellGame(Squadron);
  for (int i = 1; i <= 10; ++i) Tableau(i)->OnDoubleSelect = Handler<&OpenReserveGames::Squadron_DoubleSelect>(this);
  LoadPack(Waste, 104);
  DealInTurn(Waste, 10, 40);
  DealToCells(Waste, 3);
  for (int i = 0; i < 61; ++i) DealRandomCard(Stock, Waste, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  if (StockDealCount == 3) {
    Board().OnDuringUndo = Handler<&GameSession::FanDuringUndo>(static_cast<GameSession*>(this));
    Board().OnDuringRedo = Handler<&GameSession::FanDuringRedo>(static_cast<GameSession*>(this));
  }
  SetCheckHandler<&GameSession::Uni_Timer>(this);
}

void OpenReserveGames::Seahaven_Towers_Setup() {
  TDeck* pack = BuildCellGame(Seahaven);
  LoadPack(pack, 52);
  DealInTurn(pack, 10, 50);
  DealToCells(pack, 2);
  FinishCellGame<&GameSession::Uni_Timer>();
}

void OpenReserveGames::Big_Freecell_Setup() {
  TDeck* pack = BuildCellGame(BigFreecell);
  LoadPack(pack, 104);
  DealInTurn(pack, 10, 104);
  FinishCellGame<&GameSession::Uni_Timer>();
}

void OpenReserveGames::Prison_Setup() {
  TDeck* pack = BuildCellGame(Prison);
  LoadPack(pack, 52);
  DealRandomCard(Foundation(1), pack);
  FoundationBase = Foundation(1)->TopCard->Rank();
  SetFoundationBase(FoundationSlots, TableauSlots, FoundationBase);
  // The other three base cards are found by a scan, not drawn: the deal's draws stay
  // 1 + 40 + 8.
  int f = 2;
  for (int pos = 1; f <= 4 && pos <= pack->DuzizCount();) {
    if (pack->CardAt(pos)->Rank() == FoundationBase)
      Foundation(f++)->DealFrom(pack, pos, true);
    else
      ++pos;
  }
  DealInTurn(pack, 10, 40);
  DealToCells(pack, 8);
  FinishCellGame<&GameSession::Uni_Timer>();
}

void OpenReserveGames::Castle_Setup() {
  TDeck* pack = BuildCellGame(Castle, true);
  LoadPack(pack, 52);
  DealInTurn(pack, 10, 50);
  DealToCells(pack, 2);
  FinishCellGame<&OpenReserveGames::Castle_Timer>();
}

void OpenReserveGames::Castle_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray tab = SlotGroup(TableauSlots);
  const TDeckArray cells{Reserve(1), Reserve(2)};
  TDeck* F = Foundation(1);
  AutoPlayBaseDuziz(found, 4, tab, 10, nullptr, 1, true);
  AutoPlayBaseDuziz(found, 4, cells, 2, nullptr, 1, true);
  if (!AutoPlayOff) {
    AutoPlayToFoundations(found, 4, tab, 10, nullptr, F->Rule, 1, F->Wait, false);
    AutoPlayToFoundations(found, 4, cells, 2, nullptr, F->Rule, 1, F->Wait, false);
  }
  WinOrStuck(AllFoundationsComplete(found, 4));
}

void OpenReserveGames::Squadron_DoubleSelect(TDeck* Sender) {
  TCard* card = Sender ? Sender->TopCard : nullptr;
  if (!card) return;
  for (int i = 1; i <= 8; ++i)
    if (TDeck* f = Foundation(i); f && f->TopCard && RuleUpInSuit(f->TopCard, card)) {
      MoveDeselected(f, card);
      return;
    }
  for (int i = 1; i <= 3; ++i)
    if (TDeck* c = Reserve(i); c && c->IsEmpty()) {
      MoveDeselected(c, card);
      return;
    }
}

}  // namespace orv
