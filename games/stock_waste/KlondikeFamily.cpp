// The Klondike family: staircase deals of face-down cards (Klondike and its direct
// relatives) and the games that play like them from short open deals.
#include "games/stock_waste/StockWasteGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

namespace {

// Compared with BaseGameNumber in Klondike_Setup. Saratoga shares that whole setup, and the
// comparison changes one thing, the face of the dealt staircase.
constexpr int Saratoga = 270;

// Each layout here has to agree with its setup. FoundCount follows the pack, four foundations for
// 52 cards and eight for 104, since a foundation takes 13 cards. TabCount must equal the number of
// piles the setup deals to, 7 here and 7 in Klondike_Setup's Staircase call.
const TStockWasteLayout Klondike{.StockLeft = 5, .StockTop = 5, .WasteLeft = 100, .WasteTop = 5,
                                 .FoundLeft = 230, .FoundTop = 5, .FoundStep = 76, .FoundCount = 4,
                                 .TabLeft = 10, .TabTop = 125, .TabStep = 90, .TabCount = 7,
                                 .VShift = 17, .VBShift = 11};
const TStockWasteLayout Kosynka{.StockLeft = 5, .StockTop = 5, .WasteLeft = 90, .WasteTop = 5,
                                .FoundLeft = 176, .FoundTop = 5, .FoundStep = 75, .FoundCount = 8,
                                .TabLeft = 5, .TabTop = 125, .TabStep = 77, .TabCount = 10,
                                .VShift = 17, .VBShift = 9, .FanGShift = 5};
const TStockWasteLayout Scarf{.StockLeft = 5, .StockTop = 5, .WasteLeft = 100, .WasteTop = 5,
                              .FoundLeft = 230, .FoundTop = 5, .FoundStep = 76, .FoundCount = 4,
                              .TabLeft = 10, .TabTop = 125, .TabStep = 90, .TabCount = 6,
                              .VShift = 17, .VBShift = 11};
const TStockWasteLayout DoubleKlondike{.StockLeft = 5, .StockTop = 5, .WasteLeft = 90, .WasteTop = 5,
                                       .FoundLeft = 176, .FoundTop = 5, .FoundStep = 75, .FoundCount = 8,
                                       .TabLeft = 6, .TabTop = 125, .TabStep = 87, .TabCount = 9,
                                       .VShift = 17, .VBShift = 9, .FanGShift = 5,
                                       .RedealHooks = true};
const TStockWasteLayout SevenInARow{.StockLeft = 5, .StockTop = 5, .WasteLeft = 100, .WasteTop = 5,
                                    .FoundLeft = 230, .FoundTop = 5, .FoundStep = 76, .FoundCount = 4,
                                    .TabLeft = 10, .TabTop = 125, .TabStep = 90, .TabCount = 7,
                                    .VShift = 17, .VBShift = 11,
                                    .RedealHooks = true};
// BaseRank 13 goes with FoundationBase = 13 in Kingsley_Setup; change both together, or the piles
// and the session would disagree about the opening card.
const TStockWasteLayout Kingsley{.StockLeft = 5, .StockTop = 5, .WasteLeft = 100, .WasteTop = 5,
                                 .FoundLeft = 230, .FoundTop = 5, .FoundStep = 76, .FoundCount = 4, .BaseRank = 13,
                                 .TabLeft = 10, .TabTop = 125, .TabStep = 90, .TabCount = 7,
                                 .VShift = 17, .VBShift = 11,
                                 .RedealHooks = true};
// The waste lies under the stock at the same left edge and at the tableau's height, so the tableau
// begins further right, at 192, to leave the waste room.
const TStockWasteLayout Steps{.StockLeft = 10, .StockTop = 5, .WasteLeft = 10, .WasteTop = 125,
                              .FoundLeft = 141, .FoundTop = 5, .FoundStep = 80, .FoundCount = 8,
                              .TabLeft = 192, .TabTop = 125, .TabStep = 85, .TabCount = 7,
                              .VShift = 17, .VBShift = 11};
// Nothing is dealt face down in this game, so there is no VBShift, and no card ever needs turning
// up.
const TStockWasteLayout Whitehead{.StockLeft = 5, .StockTop = 5, .WasteLeft = 100, .WasteTop = 5,
                                  .FoundLeft = 219, .FoundTop = 5, .FoundStep = 80, .FoundCount = 4,
                                  .TabLeft = 10, .TabTop = 125, .TabStep = 90, .TabCount = 7,
                                  .VShift = 17,
                                  .Turn = TurnUp::None};
const TStockWasteLayout Westcliff{.StockLeft = 5, .StockTop = 5, .WasteLeft = 95, .WasteTop = 5,
                                  .FoundLeft = 230, .FoundTop = 5, .FoundStep = 100, .FoundCount = 4,
                                  .TabLeft = 5, .TabTop = 120, .TabStep = 75, .TabCount = 10, .TableauTag = 2,
                                  .VShift = 15, .VBShift = 9,
                                  .Vertical = true};
const TStockWasteLayout BlindAlleys{.StockLeft = 5, .StockTop = 5, .WasteLeft = 96, .WasteTop = 5,
                                    .FoundLeft = 190, .FoundTop = 5, .FoundStep = 90, .FoundCount = 4,
                                    .TabLeft = 5, .TabTop = 120, .TabStep = 91, .TabCount = 6,
                                    .VShift = 17, .VBShift = 11, .FanGShift = 5};
const TStockWasteLayout PasSeul{.StockLeft = 5, .StockTop = 5, .WasteLeft = 96, .WasteTop = 5,
                                .FoundLeft = 190, .FoundTop = 5, .FoundStep = 90, .FoundCount = 4,
                                .TabLeft = 5, .TabTop = 120, .TabStep = 91, .TabCount = 6,
                                .VShift = 17, .FanGShift = 5,
                                .Turn = TurnUp::None};
const TStockWasteLayout ThirtySix{.StockLeft = 10, .StockTop = 5, .WasteLeft = 100, .WasteTop = 5,
                                  .FoundLeft = 220, .FoundTop = 5, .FoundStep = 85, .FoundCount = 4,
                                  .TabLeft = 100, .TabTop = 150, .TabStep = 75, .TabCount = 6,
                                  .VShift = 17, .FanGShift = 9,
                                  .Turn = TurnUp::None};
const TStockWasteLayout EightSages{.StockLeft = 10, .StockTop = 5, .WasteLeft = 10, .WasteTop = 130,
                                   .FoundLeft = 139, .FoundTop = 5, .FoundStep = 80, .FoundCount = 8,
                                   .TabLeft = 139, .TabTop = 130, .TabStep = 80, .TabCount = 8,
                                   .VShift = 18,
                                   .Turn = TurnUp::None};
const TStockWasteLayout Maria{.StockLeft = 5, .StockTop = 5, .WasteLeft = 90, .WasteTop = 5,
                              .FoundLeft = 185, .FoundTop = 5, .FoundStep = 75, .FoundCount = 8,
                              .TabLeft = 5, .TabTop = 130, .TabStep = 88, .TabCount = 9, .TableauTag = 2,
                              .VShift = 18, .FanGShift = 5,
                              .Turn = TurnUp::FoundationsOnly};
const TStockWasteLayout Midshipman{.StockLeft = 5, .StockTop = 5, .WasteLeft = 92, .WasteTop = 5,
                                   .FoundLeft = 179, .FoundTop = 5, .FoundStep = 75, .FoundCount = 8,
                                   .TabLeft = 8, .TabTop = 125, .TabStep = 87, .TabCount = 9,
                                   .VShift = 17, .VBShift = 11, .FanGShift = 5};
// Club and Bureau place their piles themselves.
const TStockWasteLayout Club{.StockLeft = 5, .StockTop = 365, .WasteLeft = 93, .WasteTop = 365,
                             .FoundLeft = 5, .FoundTop = 5, .FoundStep = 86, .FoundCount = 8,
                             .TabCount = 11,
                             .GShift = 10, .GBShift = 6, .FanGShift = 11,
                             .Vertical = true};
// Unlike Club, this layout gives no position for the foundations either. Bureau_Setup places both
// groups after BuildStockWaste has made the piles.
const TStockWasteLayout Bureau{.StockLeft = 10, .StockTop = 5, .WasteLeft = 10, .WasteTop = 120,
                               .FoundCount = 8,
                               .TabCount = 13,
                               .VShift = 15, .VBShift = 9,
                               .Vertical = true};

}  // namespace

// The order of steps is the pattern for this family: the piles must exist before the pack is
// loaded onto the waste, the tableau is dealt from the waste, and what remains goes to the stock.
// The finishing call gets the same layout as the building call.
void StockWasteGames::Klondike_Setup() {
  BuildStockWaste(Klondike);
  FitAndLoadWaste(52);
  // True deals the staircase face up, which is how Saratoga differs. Seven piles take 1 + 2 + ...
  // + 7 = 28 cards.
  Staircase(Waste, 7, BaseGameNumber == Saratoga);
  RestToStock(Waste, 31);
  FoundationBase = 1;
  CrossPlayedOutStock(false);
  FinishStockWaste<&StockWasteGames::Klondike_Timer>(Klondike);
}

void StockWasteGames::Kosynka_Setup() {
  BuildStockWaste(Kosynka);
  FitAndLoadWaste(104);
  Staircase(Waste, 10);
  // The staircase of ten takes 55 cards, and 104 - 55 = 49. Changing the number of piles changes
  // this count too.
  RestToStock(Waste, 49);
  FinishStockWaste<&GameSession::Uni_Timer>(Kosynka);
}

void StockWasteGames::Scarf_Setup() {
  BuildStockWaste(Scarf);
  FitAndLoadWaste(52);
  Staircase(Waste, 6);
  // Six piles take 21 cards, which leaves 52 - 21 = 31.
  RestToStock(Waste, 31);
  FoundationBase = 1;
  CrossPlayedOutStock(false);
  // Scarf has its own check, while the setups in this family that leave FoundationBase alone
  // finish with the shared Uni_Timer.
  FinishStockWaste<&StockWasteGames::Scarf_Timer>(Scarf);
}

void StockWasteGames::Double_Klondike_Setup() {
  BuildStockWaste(DoubleKlondike);
  FitAndLoadWaste(104);
  Staircase(Waste, 9);
  // Nine piles take 45 of the 104 cards, so 59 remain.
  RestToStock(Waste, 59);
  FinishStockWaste<&GameSession::Uni_Timer>(DoubleKlondike);
}

void StockWasteGames::Seven_In_A_Row_Setup() {
  BuildStockWaste(SevenInARow);
  FitAndLoadWaste(52);
  for (int i = 1; i <= 7; ++i) DealRandomCard(Tableau(i), Waste, true);
  // This has to come before the Ace loop, which draws its covering cards from the stock. Seven
  // dealt cards leave 52 - 7 = 45.
  RestToStock(Waste, 45);
  // No pile may show an Ace: each goes up, and the stock covers the gap.
  for (int i = 1; i <= 7; ++i) {
    // The top is read afresh on each pass because an earlier pass may have replaced it. An empty
    // pile is skipped.
    TCard* top = Tableau(i)->TopCard;
    if (!top || top->Rank() != 1) continue;
    // An empty foundation is always left for the Ace: one pack has four Aces and the layout has
    // four foundations. Moving the Ace first clears the pile for the card that covers it.
    FirstEmptyFoundation()->MoveCard(top);
    if (TCard* next = Stock->TopCard) {
      // The card is turned up before it moves, so it lies open like the rest of the row and the
      // next scan sees its rank on top.
      next->SetFace(true);
      Tableau(i)->MoveCard(next);
    }
    // The loop's ++i turns 0 into 1. The covering card may itself be an Ace, so its pile must be
    // checked again. Each restart has used up one Ace, so one pack allows at most four restarts.
    i = 0;  // scan again from the first pile
  }
  FoundationBase = 1;
  CrossPlayedOutStock(false);
  FinishStockWaste<&StockWasteGames::Klondike_Timer>(SevenInARow);
}

void StockWasteGames::Kingsley_Setup() {
  BuildStockWaste(Kingsley);
  FitAndLoadWaste(52);
  Staircase(Waste, 7);
  RestToStock(Waste, 31);
  FoundationBase = 13;
  // Kingsley is the one setup here that passes true; Klondike, Scarf and Seven in a Row, whose
  // foundations start from the Ace, pass false.
  CrossPlayedOutStock(true);
  FinishStockWaste<&StockWasteGames::Kingsley_Timer>(Kingsley);
}

void StockWasteGames::Steps_Setup() {
  BuildStockWaste(Steps);
  FitAndLoadWaste(104);
  Staircase(Waste, 7);
  // Two packs less the 28 cards of a seven-pile staircase: 104 - 28 = 76.
  RestToStock(Waste, 76);
  FinishStockWaste<&GameSession::Uni_Timer>(Steps);
}

void StockWasteGames::Whitehead_Setup() {
  BuildStockWaste(Whitehead);
  FitAndLoadWaste(52);
  // The same 28-card staircase as Klondike, but with every card face up.
  Staircase(Waste, 7, true);
  RestToStock(Waste, 32);
  FinishStockWaste<&GameSession::Uni_Timer>(Whitehead);
}

// Westcliff, Blind Alleys and Pas Seul deal open from a pack on the first foundation.
void StockWasteGames::Westcliff_Setup() {
  BuildStockWaste(Westcliff);
  // Ten piles of three use 30 cards. There is no FitAndLoadWaste or RestToStock here, because the
  // helper works from its own pack; adding either would disturb that deal.
  DealFromFoundationPack(10, 3);
  FinishStockWaste<&GameSession::Uni_Timer>(Westcliff);
}

void StockWasteGames::Blind_Alleys_Setup() {
  BuildStockWaste(BlindAlleys);
  // Six piles of three, 18 cards in all.
  DealFromFoundationPack(6, 3);
  FinishStockWaste<&GameSession::Uni_Timer>(BlindAlleys);
}

void StockWasteGames::Pas_Seul_Setup() {
  BuildStockWaste(PasSeul);
  // One card to each of six piles, so nothing is covered and the layout needs no offset for
  // face-down cards.
  DealFromFoundationPack(6, 1);
  FinishStockWaste<&GameSession::Uni_Timer>(PasSeul);
}

void StockWasteGames::Thirty_Six_Setup() {
  BuildStockWaste(ThirtySix);
  FitAndLoadWaste(52);
  // Six piles by six rows gives the 36 cards. Aces are dealt with inside this helper, so no loop
  // like the one in Seven_In_A_Row_Setup follows.
  RowsSendingAcesUp(Waste, 6, 6);
  RestToStock(Waste);
  FinishStockWaste<&GameSession::Uni_Timer>(ThirtySix);
}

void StockWasteGames::Eight_Sages_Setup() {
  BuildStockWaste(EightSages);
  // Built from the waste only: a tableau pile refuses cards from the other piles.
  for (int i = 1; i <= 8; ++i) {
    // DisabledTag names the tag of the source piles whose cards are refused. The 4 must match the
    // tag the tableau piles themselves carry, or they would start accepting each other's cards.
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
  // The last argument decides, card by card, whether it is dealt face up; here all are. The 36
  // cards make four for each of nine piles.
  InTurn(Waste, 9, 36, [](int, int) { return true; });
  RestToStock(Waste, 68);
  FinishStockWaste<&GameSession::Uni_Timer>(Maria);
}

void StockWasteGames::Midshipman_Setup() {
  BuildStockWaste(Midshipman);
  FitAndLoadWaste(104);
  // Here k counts the cards dealt across all piles. The first 18 make two face-down rounds over
  // nine piles, and cards 19 to 36 make two face-up rounds on top of them.
  InTurn(Waste, 9, 36, [](int k, int) { return k > 18; });
  RestToStock(Waste, 68);
  FinishStockWaste<&GameSession::Uni_Timer>(Midshipman);
}

void StockWasteGames::Club_Setup() {
  BuildStockWaste(Club);
  for (int i = 1; i <= 11; ++i) {
    TDeck* t = Tableau(i);
    // Piles are numbered from the bottom right. Integer division puts 8 to 11 in row 0, 4 to 7 in
    // row 1 and 1 to 3 in row 2.
    const int row = (11 - i) / 4;
    // Within a row the left edge falls by 200 as i rises: pile 8 is at 605 and pile 11 at 5. The
    // extra 200 moves the three-pile bottom row to 205, 405 and 605, clear of the stock and waste,
    // which stand at its left at the same height, 125 + 240 = 365.
    t->SetVLeft(2205 - 200 * i - 800 * row + (i <= 3 ? 200 : 0));
    t->SetVTop(125 + 120 * row);
    // The bottom row feeds the foundations, not the other eight piles.
    if (i <= 3)
      t->SetTag(5);
    else
      t->DisabledTag = 5;
  }
  FitAndLoadWaste(104);
  // The choice depends on how many cards the pile already holds: the first card goes face down,
  // the second and third face up. Eleven piles of three make 33, leaving 71 for the stock.
  InTurn(Waste, 11, 33, [](int, int heldBefore) { return heldBefore > 0; });
  RestToStock(Waste, 71);
  FinishStockWaste<&GameSession::Uni_Timer>(Club);
}

void StockWasteGames::Bureau_Setup() {
  BuildStockWaste(Bureau);
  PlaceInTwoColumns(FoundationSlots, 8, 615, 695, 5, 104);
  PlaceThirteenInTwoRows(289);
  FitAndLoadWaste(104);
  // Faces alternate within each pile. With 0 or 2 cards already there the next is face down, with
  // 1 or 3 it is face up, so each of the 13 four-card piles ends with an open card.
  InTurn(Waste, 13, 52, [](int, int heldBefore) { return (heldBefore + 1) % 2 == 0; });
  RestToStock(Waste, 52);
  FinishStockWaste<&GameSession::Uni_Timer>(Bureau);
}

}  // namespace orv
