// The Klondike family: staircase deals of face-down cards (Klondike and its direct
// relatives) and the games that play like them from short open deals.
#include "games/stock_waste/StockWasteGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

namespace {

constexpr int Saratoga = 270;

//                                  stock   waste    foundations         tableau            VShift/VBShift
const TStockWasteLayout Klondike{5, 5, 100, 5, 230, 5, 76, 4, 1, 10, 125, 90, 7, 17, 11};
const TStockWasteLayout Kosynka{5, 5, 90, 5, 176, 5, 75, 8, 1, 5, 125, 77, 10, 17, 9, 0, 0, 4,
                                TurnUp::FoundationsAndTableau, 5};
const TStockWasteLayout Scarf{5, 5, 100, 5, 230, 5, 76, 4, 1, 10, 125, 90, 6, 17, 11};
const TStockWasteLayout DoubleKlondike{5, 5, 90, 5, 176, 5, 75, 8, 1, 6, 125, 87, 9, 17, 9, 0, 0, 4,
                                       TurnUp::FoundationsAndTableau, 5, false, true};
const TStockWasteLayout SevenInARow{5, 5, 100, 5, 230, 5, 76, 4, 1, 10, 125, 90, 7, 17, 11, 0, 0, 4,
                                    TurnUp::FoundationsAndTableau, 15, false, true};
const TStockWasteLayout Kingsley{5, 5, 100, 5, 230, 5, 76, 4, 13, 10, 125, 90, 7, 17, 11, 0, 0, 4,
                                 TurnUp::FoundationsAndTableau, 15, false, true};
const TStockWasteLayout Steps{10, 5, 10, 125, 141, 5, 80, 8, 1, 192, 125, 85, 7, 17, 11};
const TStockWasteLayout Whitehead{5, 5, 100, 5, 219, 5, 80, 4, 1, 10, 125, 90, 7, 17, 0, 0, 0, 4, TurnUp::None};
const TStockWasteLayout Westcliff{5, 5, 95, 5, 230, 5, 100, 4, 1, 5, 120, 75, 10, 15, 9, 0, 0, 2,
                                  TurnUp::FoundationsAndTableau, 15, true};
const TStockWasteLayout BlindAlleys{5, 5, 96, 5, 190, 5, 90, 4, 1, 5, 120, 91, 6, 17, 11, 0, 0, 4,
                                    TurnUp::FoundationsAndTableau, 5};
const TStockWasteLayout PasSeul{5, 5, 96, 5, 190, 5, 90, 4, 1, 5, 120, 91, 6, 17, 0, 0, 0, 4, TurnUp::None, 5};
const TStockWasteLayout ThirtySix{10, 5, 100, 5, 220, 5, 85, 4, 1, 100, 150, 75, 6, 17, 0, 0, 0, 4, TurnUp::None, 9};
const TStockWasteLayout EightSages{10, 5, 10, 130, 139, 5, 80, 8, 1, 139, 130, 80, 8, 18, 0, 0, 0, 4, TurnUp::None};
const TStockWasteLayout Maria{5, 5, 90, 5, 185, 5, 75, 8, 1, 5, 130, 88, 9, 18, 0, 0, 0, 2, TurnUp::FoundationsOnly,
                              5};
const TStockWasteLayout Midshipman{5, 5, 92, 5, 179, 5, 75, 8, 1, 8, 125, 87, 9, 17, 11, 0, 0, 4,
                                   TurnUp::FoundationsAndTableau, 5};
// Club and Bureau place their piles themselves.
const TStockWasteLayout Club{5, 365, 93, 365, 5, 5, 86, 8, 1, 0, 0, 0, 11, 0, 0, 10, 6, 4,
                             TurnUp::FoundationsAndTableau, 11, true};
const TStockWasteLayout Bureau{10, 5, 10, 120, 0, 0, 0, 8, 1, 0, 0, 0, 13, 15, 9, 0, 0, 4,
                               TurnUp::FoundationsAndTableau, 15, true};

}  // namespace

void StockWasteGames::Klondike_Setup() {
  BuildStockWaste(Klondike);
  FitAndLoadWaste(52);
  Staircase(Waste, 7, BaseGameNumber == Saratoga);
  RestToStock(Waste, 31);
  FoundationBase = 1;
  FinishStockWaste<&StockWasteGames::Klondike_Timer>(Klondike);
}

void StockWasteGames::Kosynka_Setup() {
  BuildStockWaste(Kosynka);
  FitAndLoadWaste(104);
  Staircase(Waste, 10);
  RestToStock(Waste, 49);
  FinishStockWaste<&GameSession::Uni_Timer>(Kosynka);
}

void StockWasteGames::Scarf_Setup() {
  BuildStockWaste(Scarf);
  FitAndLoadWaste(52);
  Staircase(Waste, 6);
  RestToStock(Waste, 31);
  FoundationBase = 1;
  FinishStockWaste<&StockWasteGames::Scarf_Timer>(Scarf);
}

void StockWasteGames::Double_Klondike_Setup() {
  BuildStockWaste(DoubleKlondike);
  FitAndLoadWaste(104);
  Staircase(Waste, 9);
  RestToStock(Waste, 59);
  FinishStockWaste<&GameSession::Uni_Timer>(DoubleKlondike);
}

void StockWasteGames::Seven_In_A_Row_Setup() {
  BuildStockWaste(SevenInARow);
  FitAndLoadWaste(52);
  for (int i = 1; i <= 7; ++i) DealRandomCard(Tableau(i), Waste, true);
  RestToStock(Waste, 45);
  // No pile may show an Ace: each goes up, and the stock covers the gap.
  for (int i = 1; i <= 7; ++i) {
    TCard* top = Tableau(i)->TopCard;
    if (!top || top->Rank() != 1) continue;
    FirstEmptyFoundation()->MoveCard(top);
    if (TCard* next = Stock->TopCard) {
      next->SetFace(true);
      Tableau(i)->MoveCard(next);
    }
    i = 0;  // scan again from the first pile
  }
  FoundationBase = 1;
  FinishStockWaste<&StockWasteGames::Klondike_Timer>(SevenInARow);
}

void StockWasteGames::Kingsley_Setup() {
  BuildStockWaste(Kingsley);
  FitAndLoadWaste(52);
  Staircase(Waste, 7);
  RestToStock(Waste, 31);
  FoundationBase = 13;
  FinishStockWaste<&StockWasteGames::Kingsley_Timer>(Kingsley);
}

void StockWasteGames::Steps_Setup() {
  BuildStockWaste(Steps);
  FitAndLoadWaste(104);
  Staircase(Waste, 7);
  RestToStock(Waste, 76);
  FinishStockWaste<&GameSession::Uni_Timer>(Steps);
}

void StockWasteGames::Whitehead_Setup() {
  BuildStockWaste(Whitehead);
  FitAndLoadWaste(52);
  Staircase(Waste, 7, true);
  RestToStock(Waste, 32);
  FinishStockWaste<&GameSession::Uni_Timer>(Whitehead);
}

// Westcliff, Blind Alleys and Pas Seul deal open from a pack on the first foundation.
void StockWasteGames::Westcliff_Setup() {
  BuildStockWaste(Westcliff);
  DealFromFoundationPack(10, 3);
  FinishStockWaste<&GameSession::Uni_Timer>(Westcliff);
}

void StockWasteGames::Blind_Alleys_Setup() {
  BuildStockWaste(BlindAlleys);
  DealFromFoundationPack(6, 3);
  FinishStockWaste<&GameSession::Uni_Timer>(BlindAlleys);
}

void StockWasteGames::Pas_Seul_Setup() {
  BuildStockWaste(PasSeul);
  DealFromFoundationPack(6, 1);
  FinishStockWaste<&GameSession::Uni_Timer>(PasSeul);
}

void StockWasteGames::Thirty_Six_Setup() {
  BuildStockWaste(ThirtySix);
  FitAndLoadWaste(52);
  RowsSendingAcesUp(Waste, 6, 6);
  RestToStock(Waste);
  FinishStockWaste<&GameSession::Uni_Timer>(ThirtySix);
}

void StockWasteGames::Eight_Sages_Setup() {
  BuildStockWaste(EightSages);
  // Built from the waste only: a tableau pile refuses cards from the other piles.
  for (int i = 1; i <= 8; ++i) {
    Tableau(i)->DisabledTag = 4;
    Tableau(i)->TipString = QStringLiteral("Build Tableau pile %s from the waste");
    Tableau(i)->EmptyDeckTipString = QStringLiteral("Play any single card from the waste");
  }
  FitAndLoadWaste(104);
  for (int i = 1; i <= 8; ++i) DealRandomCard(Tableau(i), Waste, true);
  RestToStock(Waste, 96);
  FinishStockWaste<&GameSession::Uni_Timer>(EightSages);
}

void StockWasteGames::Maria_Setup() {
  BuildStockWaste(Maria);
  FitAndLoadWaste(104);
  InTurn(Waste, 9, 36, [](int, int) { return true; });
  RestToStock(Waste, 68);
  FinishStockWaste<&GameSession::Uni_Timer>(Maria);
}

void StockWasteGames::Midshipman_Setup() {
  BuildStockWaste(Midshipman);
  FitAndLoadWaste(104);
  InTurn(Waste, 9, 36, [](int k, int) { return k > 18; });
  RestToStock(Waste, 68);
  FinishStockWaste<&GameSession::Uni_Timer>(Midshipman);
}

void StockWasteGames::Club_Setup() {
  BuildStockWaste(Club);
  for (int i = 1; i <= 11; ++i) {
    TDeck* t = Tableau(i);
    const int row = (11 - i) / 4;
    t->SetVLeft(2205 - 200 * i - 800 * row + (i <= 3 ? 200 : 0));
    t->SetVTop(125 + 120 * row);
    // The bottom row feeds the foundations, not the other eight piles.
    if (i <= 3)
      t->SetTag(5);
    else
      t->DisabledTag = 5;
  }
  FitAndLoadWaste(104);
  InTurn(Waste, 11, 33, [](int, int heldBefore) { return heldBefore > 0; });
  RestToStock(Waste, 71);
  FinishStockWaste<&GameSession::Uni_Timer>(Club);
}

void StockWasteGames::Bureau_Setup() {
  BuildStockWaste(Bureau);
  for (int i = 1; i <= 8; ++i) {
    Foundation(i)->SetVLeft(i % 2 ? 615 : 695);
    Foundation(i)->SetVTop(5 + 104 * ((i - 1) / 2));
  }
  for (int i = 1; i <= 13; ++i) {
    TDeck* t = Tableau(i);
    if (i <= 6) {
      t->SetVLeft(120 + 78 * (i - 1));
      t->SetVTop(5);
    } else if (i == 7) {
      t->SetVLeft(510);
      t->SetVTop(289);
    } else {
      t->SetVLeft(42 + 78 * (i - 8));
      t->SetVTop(289);
    }
  }
  FitAndLoadWaste(104);
  InTurn(Waste, 13, 52, [](int, int heldBefore) { return (heldBefore + 1) % 2 == 0; });
  RestToStock(Waste, 52);
  FinishStockWaste<&GameSession::Uni_Timer>(Bureau);
}

}  // namespace orv
