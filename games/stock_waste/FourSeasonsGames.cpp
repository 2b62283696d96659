// The Four Seasons family: one-pack games whose foundations start from the rank of the
// first card dealt (Little Windmill: from the Ace of Clubs) and build up in suit around
// the corner from King to Ace. Four lay five single-card piles in a cross with the
// foundations at the corners; Simplicity has twelve piles in two rows.
#include "games/stock_waste/StockWasteGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

namespace {

constexpr int LittleWindmill = 198;
constexpr int Florentine = 199;
constexpr int Czarina = 387;

// The cross on a 3 x 3 grid, cells counted row by row from 1: the corners hold the
// foundations, the other five cells the tableau (the third in the centre).
constexpr int FoundationCells[4] = {1, 3, 7, 9};
constexpr int TableauCells[5] = {2, 4, 5, 6, 8};

void PlaceInCell(TDeck* d, int k) {
  d->SetVLeft(200 + 80 * ((k - 1) % 3));
  d->SetVTop(30 + 110 * ((k - 1) / 3));
}

}  // namespace

void StockWasteGames::Four_Seasons_Setup() {
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(10, 140, 100, 140);
  CreateFoundationsAndTableau(0, 0, 1, 0, FoundationSlots, 4, 1, 0, 0, 1, 0, TableauSlots, 5, 0, 0);
  for (int i = 1; i <= 4; ++i) PlaceInCell(Foundation(i), FoundationCells[i - 1]);
  for (int i = 1; i <= 5; ++i) {
    TDeck* t = Tableau(i);
    PlaceInCell(t, TableauCells[i - 1]);
    t->SetTag(4);
    t->OnAddWithRule = Handler<&StockWasteGames::Four_Seasons_AcceptTableau>(this);
  }
  if (BaseGameNumber == Florentine) {
    Tableau(3)->SetTag(5);
    Tableau(3)->TipString = QStringLiteral("Play card from the Tableau to the foundations");
  }
  if (BaseGameNumber == Czarina) {
    const auto refill = Handler<&GameSession::RefillEmptyFromStockOrWaste>(static_cast<GameSession*>(this));
    for (int i = 1; i <= 4; ++i) Foundation(i)->OnAfterMove = refill;
    for (int i = 1; i <= 5; ++i) Tableau(i)->OnAfterMove = refill;
  }
  SpreadAndCentreAll();
  FitAndLoadWaste(52);
  // Little Windmill starts from the pack's bottom card, the Ace of Clubs, spending no draw.
  if (BaseGameNumber == LittleWindmill)
    Foundation(1)->DealFrom(Waste, 52, true);
  else
    DealRandomCard(Foundation(1), Waste, true);
  FoundationBase = Foundation(1)->TopCard->Rank();
  InTurn(Waste, 5, 5);
  RestToStock(Waste);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  SetFoundationBase(FoundationSlots, TableauSlots, FoundationBase);
  if (WasteFan) WasteFan->SetGShift(5);
  InstallFanHooks();
  SetCheckHandler<&StockWasteGames::Four_Seasons_Timer>(this);
}

void StockWasteGames::Simplicity_Setup() {
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(265, 330, 355, 330);
  CreateFoundationsAndTableau(0, 0, 1, 0, FoundationSlots, 4, 1, 0, 0, 1, 0, TableauSlots, 12, 0, 0);
  PlaceInTwoColumns(FoundationSlots, 4, 5, 605, 5, 300);
  PlaceInRows(TableauSlots, 12, 6, 105, 80, 100, 110);
  for (int i = 1; i <= 12; ++i) Tableau(i)->SetTag(4);
  SpreadAndCentreAll();
  FitAndLoadWaste(52);
  DealRandomCard(Foundation(1), Waste, true);
  FoundationBase = Foundation(1)->TopCard->Rank();
  InTurn(Waste, 12, 12);
  RestToStock(Waste);
  SetFoundationBase(FoundationSlots, TableauSlots, FoundationBase);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  // A custom game may turn three cards: the fan then needs its undo hooks.
  InstallFanHooks();
  SetCheckHandler<&StockWasteGames::Four_Seasons_Timer>(this);
}

void StockWasteGames::Four_Seasons_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard) return;
  // Florentine's centre holds one card, which goes only to a foundation.
  if (Sender->Tag() == 5 && Sender->TopCard) return;
  if (Sender->Tag() == 4 && ACard->HostDeck && ACard->HostDeck->Tag() == 5) return;
  Action = Sender->IsEmpty() || (Sender->Rule && Sender->Rule(Sender->TopCard, ACard));
}

void StockWasteGames::Four_Seasons_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots), tab = SlotGroup(TableauSlots);
  const int t = GroupCount(TableauSlots);
  AutoPlayBaseDuziz(found, 4, tab, t, Waste, FoundationBase, true);
  // Every card that fits goes up, safe or not.
  if (!AutoPlayOff) AutoPlayToFoundations(found, 4, tab, t, Waste, Foundation(1)->Rule, FoundationBase, false, false);
  WinOrStuck(AllFoundationsComplete(found, 4));
}

}  // namespace orv
