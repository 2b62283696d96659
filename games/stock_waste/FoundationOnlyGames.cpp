// Stock-and-waste games in which nothing is built on a tableau: Precedence opens its
// foundations one after the other, German Patience starts each with a dealt card,
// Kingdom and Horizon play from a row of single cards that refill themselves.
#include "games/stock_waste/StockWasteGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/PileTips.h"

namespace orv {

namespace {

constexpr int Horizon = 220;

// The foundations' base rank is given after the deal (Precedence) or by the dealt
// card (German Patience).
const TStockWasteLayout Precedence{.StockLeft = 10, .StockTop = 5, .WasteLeft = 110, .WasteTop = 5,
                                   .FoundLeft = 10, .FoundTop = 145, .FoundStep = 73, .FoundCount = 8,
                                   .BaseRank = -1,
                                   .Turn = TurnUp::None};
const TStockWasteLayout GermanPatience{.StockLeft = 222, .StockTop = 5, .WasteLeft = 317, .WasteTop = 5,
                                       .FoundLeft = 5, .FoundTop = 135, .FoundStep = 76, .FoundCount = 8,
                                       .BaseRank = -1,
                                       .Turn = TurnUp::None};
// The setup makes Kingdom's row of single cards itself.
const TStockWasteLayout Kingdom{.StockLeft = 10, .StockTop = 5, .WasteLeft = 10, .WasteTop = 140,
                                .FoundLeft = 111, .FoundTop = 5, .FoundStep = 76, .FoundCount = 8,
                                .FanGShift = 7, .Turn = TurnUp::Refill};

}  // namespace

void StockWasteGames::WasteToFoundationsTip() {
  Waste->TipString = QStringLiteral("Play cards from the Waste to the foundations");
  if (WasteFan) WasteFan->TipString = Waste->TipString.left(250);
}

// Foundation i (tag 10 + i) opens with rank 14 - i once the one before it has a card;
// the deal starts the first with the King of Spades on top of the pack.
void StockWasteGames::Precedence_Setup() {
  BuildStockWaste(Precedence);
  for (int i = 1; i <= 8; ++i) {
    TDeck* f = Foundation(i);
    f->SetVShift(3);
    f->OnAddWithRule = Handler<&GameSession::AcceptFoundationInTurn>(this);
    f->SetTag(10 + i);
    f->Wait = true;
  }
  WasteToFoundationsTip();
  FitAndLoadWaste(104);
  FixedStarts(Waste, {{1, 1}});
  for (int i = 1; i <= 8; ++i) Foundation(i)->SetCardVal(14 - i);
  RestToStock(Waste);
  FinishStockWaste<&GameSession::Osmosis_Timer>(Precedence);
}

void StockWasteGames::German_Patience_Setup() {
  BuildStockWaste(GermanPatience);
  for (int i = 1; i <= 8; ++i) Foundation(i)->SetVShift(15);
  WasteToFoundationsTip();
  FitAndLoadWaste(104);
  for (int i = 1; i <= 8; ++i) DealRandomCard(Foundation(i), Waste, true);
  RestToStock(Waste);
  FinishStockWaste<&GameSession::Osmosis_Timer>(GermanPatience);
}

// A row of single cards that take nothing and refill from the fan, the waste or the
// stock when their card goes up. Horizon builds down from Kings.
void StockWasteGames::Kingdom_Setup() {
  FoundationBase = BaseGameNumber == Horizon ? 13 : 1;
  TStockWasteLayout L = Kingdom;
  L.BaseRank = FoundationBase;
  BuildStockWaste(L);
  TBoard& b = Board();
  for (int i = 1; i <= 8; ++i) {
    TDeck* t = b.AddDeck();
    Tableau(i) = t;
    t->SetVLeft(35 + 76 * i);
    t->SetVTop(140);
    t->CanShowCard = true;
    t->SetVShift(18);
    t->SetTag(4);
    t->OnAddWithRule = b.RefuseCardHandler();
    t->OnAfterMove = Handler<&GameSession::RefillFromWasteOrStock>(this);
    t->OnDoubleSelect = Handler<&GameSession::DoubleClickToFoundation>(this);
    t->DeckTag = 8;
    t->SetCardVal(FoundationBase);
    t->TipString = QString::fromLatin1(tips::TableauToFoundationsNoBuilding);
    t->EmptyDeckTipString = QStringLiteral("No building");
  }
  SetFoundationBase(FoundationSlots, TableauSlots, FoundationBase);
  WasteToFoundationsTip();
  FitAndLoadWaste(104);
  InTurn(Waste, 8, 8);
  RestToStock(Waste);
  FinishStockWaste<&StockWasteGames::Kingdom_Timer>(L);
}

// Base cards only: these games offer no Autoplay.
void StockWasteGames::Kingdom_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  TDeck* F = Foundation(1);
  if (F)
    AutoPlayBaseDuziz(found, F->DeckTag, SlotGroup(TableauSlots), GroupCount(TableauSlots), Waste, F->CardVal(),
                      true);
  WinOrStuck(AllFoundationsComplete(found, 8));
}

}  // namespace orv
