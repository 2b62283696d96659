// The Forty Thieves family: tableaux dealt open (a few with face-down rows) in turns
// across the piles, most with a one-card stock and no redeal; Lucas's own check
// handler, Diplomat's foundations that give cards back, and Dieppe's settling deal.
#include "games/stock_waste/StockWasteGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

namespace {

// These four numbers are compared with BaseGameNumber inside setups that serve more than one game.
// Each switches a single difference, such as fixed Aces or the count of face-down cards, while the
// layout table stays shared, so a change to a shared table moves the piles of both games.
constexpr int NumberTen = 39;
constexpr int AliBaba = 237;
constexpr int ThirtyNineSteps = 243;
constexpr int SanJoseHill = 371;

// A setup hands its table over twice, first to BuildStockWaste and then to the call that deals or
// finishes, so both calls must name the same one. The steps are chosen to make the rows end
// together: the eighth foundation lies at 186 + 7 * 75 = 711 and the tenth pile at 8 + 9 * 78 =
// 710.
const TStockWasteLayout FortyThieves{.StockLeft = 5, .StockTop = 5, .WasteLeft = 90, .WasteTop = 5,
                                     .FoundLeft = 186, .FoundTop = 5, .FoundStep = 75, .FoundCount = 8,
                                     .TabLeft = 8, .TabTop = 130, .TabStep = 78, .TabCount = 10,
                                     .VShift = 18, .FanGShift = 5, .Turn = TurnUp::None};
const TStockWasteLayout Josephine{.StockLeft = 5, .StockTop = 5, .WasteLeft = 90, .WasteTop = 5,
                                  .FoundLeft = 176, .FoundTop = 5, .FoundStep = 75, .FoundCount = 8,
                                  .TabLeft = 8, .TabTop = 130, .TabStep = 77, .TabCount = 10,
                                  .VShift = 18, .FanGShift = 5, .Turn = TurnUp::None};
// Emperor, Indian and Alternations deal some cards face down. Their tables set a VBShift and leave
// Turn at its default, where the fully open games here set TurnUp::None. Keep the two settings in
// step with the face-down count passed by the setup.
const TStockWasteLayout Emperor{.StockLeft = 5, .StockTop = 5, .WasteLeft = 90, .WasteTop = 5,
                                .FoundLeft = 176, .FoundTop = 5, .FoundStep = 75, .FoundCount = 8,
                                .TabLeft = 8, .TabTop = 125, .TabStep = 77, .TabCount = 10,
                                .VShift = 17, .VBShift = 11, .FanGShift = 5};
const TStockWasteLayout Indian{.StockLeft = 5, .StockTop = 5, .WasteLeft = 94, .WasteTop = 5,
                               .FoundLeft = 182, .FoundTop = 5, .FoundStep = 74, .FoundCount = 8,
                               .TabLeft = 8, .TabTop = 130, .TabStep = 77, .TabCount = 10,
                               .VShift = 17, .VBShift = 11, .FanGShift = 5, .Vertical = true};
const TStockWasteLayout Streets{.StockLeft = 10, .StockTop = 5, .WasteLeft = 95, .WasteTop = 5,
                                .FoundLeft = 184, .FoundTop = 5, .FoundStep = 74, .FoundCount = 8,
                                .TabLeft = 10, .TabTop = 130, .TabStep = 77, .TabCount = 10,
                                .VShift = 18, .FanGShift = 5, .Turn = TurnUp::None};
const TStockWasteLayout FamousFifty{.StockLeft = 5, .StockTop = 5, .WasteLeft = 90, .WasteTop = 5,
                                    .FoundLeft = 175, .FoundTop = 5, .FoundStep = 75, .FoundCount = 8,
                                    .TabLeft = 5, .TabTop = 120, .TabStep = 77, .TabCount = 10,
                                    .VShift = 17, .FanGShift = 5, .Turn = TurnUp::None};
// Foundations and piles share left edge 120 and step 79, so each of the eight piles lies straight
// below a foundation. The waste goes under the stock to keep that left column free.
const TStockWasteLayout FortyAndEight{.StockLeft = 10, .StockTop = 5, .WasteLeft = 10, .WasteTop = 135,
                                      .FoundLeft = 120, .FoundTop = 5, .FoundStep = 79, .FoundCount = 8,
                                      .TabLeft = 120, .TabTop = 110, .TabStep = 79, .TabCount = 8,
                                      .VShift = 17, .FanGShift = 9, .Turn = TurnUp::None};
// One pack, hence four foundations. They need a wider step than the piles to span the row: the
// last one lies at 212 + 3 * 93 = 491.
const TStockWasteLayout BigForty{.StockLeft = 10, .StockTop = 5, .WasteLeft = 90, .WasteTop = 5,
                                 .FoundLeft = 212, .FoundTop = 5, .FoundStep = 93, .FoundCount = 4,
                                 .TabLeft = 10, .TabTop = 130, .TabStep = 77, .TabCount = 10,
                                 .VShift = 18, .Turn = TurnUp::None};
// Lucas, Granny's Patience, Avenue and Busy Aces place their piles themselves.
const TStockWasteLayout Lucas{.StockLeft = 10, .StockTop = 5, .WasteLeft = 10, .WasteTop = 120,
                              .FoundCount = 8,
                              .TabCount = 13,
                              .VShift = 16, .FanGShift = 11, .Turn = TurnUp::None, .Vertical = true};
const TStockWasteLayout GrannysPatience{.StockLeft = 10, .StockTop = 5, .WasteLeft = 10, .WasteTop = 120,
                                        .FoundCount = 8,
                                        .TabCount = 13,
                                        .VShift = 15, .Turn = TurnUp::None, .Vertical = true};
const TStockWasteLayout Diplomat{.StockLeft = 10, .StockTop = 405, .WasteLeft = 100, .WasteTop = 405,
                                 .FoundLeft = 10, .FoundTop = 4, .FoundStep = 85, .FoundCount = 8,
                                 .TabLeft = 10, .TabTop = 107, .TabStep = 85, .TabCount = 8,
                                 .VShift = 14, .Turn = TurnUp::None};
const TStockWasteLayout LadyPalk{.StockLeft = 5, .StockTop = 5, .WasteLeft = 5, .WasteTop = 130,
                                 .FoundLeft = 154, .FoundTop = 5, .FoundStep = 78, .FoundCount = 8,
                                 .TabLeft = 154, .TabTop = 130, .TabStep = 78, .TabCount = 8,
                                 .VShift = 18, .Turn = TurnUp::None};
// GShift replaces VShift because these piles fan sideways. No foundation or tableau position is
// given, since the setup sets both groups itself.
const TStockWasteLayout Avenue{.StockLeft = 290, .StockTop = 3, .WasteLeft = 378, .WasteTop = 3,
                               .FoundCount = 8,
                               .TabCount = 8,
                               .GShift = 15, .Turn = TurnUp::None, .Vertical = true};
// The one table here that sets BaseRank: 13 is the King, so these foundations start from Kings and
// not from Aces. Six piles at step 108 end at 677, level with the eighth foundation at 676.
const TStockWasteLayout Cornfield{.StockLeft = 10, .StockTop = 5, .WasteLeft = 10, .WasteTop = 130,
                                  .FoundLeft = 137, .FoundTop = 5, .FoundStep = 77, .FoundCount = 8, .BaseRank = 13,
                                  .TabLeft = 137, .TabTop = 130, .TabStep = 108, .TabCount = 6,
                                  .VShift = 17, .Turn = TurnUp::None};
const TStockWasteLayout Overage{.StockLeft = 10, .StockTop = 5, .WasteLeft = 10, .WasteTop = 125,
                                .FoundLeft = 128, .FoundTop = 5, .FoundStep = 76, .FoundCount = 8,
                                .TabLeft = 150, .TabTop = 125, .TabStep = 102, .TabCount = 6,
                                .VShift = 16, .Turn = TurnUp::None};
// Seven piles start 16 to the right of the foundations so that both rows end together, at 192 + 6
// * 85 = 702 and 176 + 7 * 75 = 701.
const TStockWasteLayout Alternations{.StockLeft = 5, .StockTop = 5, .WasteLeft = 90, .WasteTop = 5,
                                     .FoundLeft = 176, .FoundTop = 5, .FoundStep = 75, .FoundCount = 8,
                                     .TabLeft = 192, .TabTop = 130, .TabStep = 85, .TabCount = 7,
                                     .VShift = 18, .VBShift = 11, .FanGShift = 5};
const TStockWasteLayout EightSphinxes{.StockLeft = 10, .StockTop = 5, .WasteLeft = 10, .WasteTop = 130,
                                      .FoundLeft = 147, .FoundTop = 5, .FoundStep = 77, .FoundCount = 8,
                                      .TabLeft = 147, .TabTop = 130, .TabStep = 77, .TabCount = 8,
                                      .VShift = 18, .Turn = TurnUp::None};
const TStockWasteLayout SingleRail{.StockLeft = 10, .StockTop = 5, .WasteLeft = 100, .WasteTop = 5,
                                   .FoundLeft = 210, .FoundTop = 5, .FoundStep = 85, .FoundCount = 4,
                                   .TabLeft = 210, .TabTop = 115, .TabStep = 85, .TabCount = 4,
                                   .VShift = 14, .Turn = TurnUp::None};
const TStockWasteLayout DoubleRail{.StockLeft = 10, .StockTop = 5, .WasteLeft = 10, .WasteTop = 140,
                                   .FoundLeft = 130, .FoundTop = 5, .FoundStep = 77, .FoundCount = 8,
                                   .TabLeft = 115, .TabTop = 120, .TabStep = 77, .TabCount = 5,
                                   .VShift = 14, .Turn = TurnUp::None};
const TStockWasteLayout BusyAces{.StockLeft = 210, .StockTop = 15, .WasteLeft = 315, .WasteTop = 15,
                                 .FoundCount = 8,
                                 .TabCount = 12,
                                 .Turn = TurnUp::None, .Vertical = true};
// Holds the same numbers as Diplomat, but as a separate table, so moving the piles of one game
// leaves the other as it was.
const TStockWasteLayout Dieppe{.StockLeft = 10, .StockTop = 405, .WasteLeft = 100, .WasteTop = 405,
                               .FoundLeft = 10, .FoundTop = 4, .FoundStep = 85, .FoundCount = 8,
                               .TabLeft = 10, .TabTop = 107, .TabStep = 85, .TabCount = 8,
                               .VShift = 14, .Turn = TurnUp::None};

}  // namespace

// The usual order for this family: create the piles, load the whole pack into the waste, take out
// any fixed cards, then deal from what is left. Fixed Aces must leave before the deal, or the
// positions given for them would no longer point at Aces.
void StockWasteGames::Forty_Thieves_Setup() {
  BuildStockWaste(FortyThieves);
  FitAndLoadWaste(104);
  // San Jose Hill starts with its eight Aces up: Spades, Hearts, Clubs, Diamonds twice.
  if (BaseGameNumber == SanJoseHill)
    FixedStarts(Waste, {{13, 1}, {25, 2}, {37, 4}, {49, 3}, {61, 5}, {73, 6}, {85, 8}, {97, 7}});
  // Forty cards over ten piles make four each. The stock gets 104 - 40 = 64, or 56 in San Jose
  // Hill, whose eight Aces have already gone.
  InTurnThenStock(FortyThieves, 40);
}

void StockWasteGames::Josephine_Setup() {
  BuildStockWaste(Josephine);
  FitAndLoadWaste(104);
  InTurnThenStock(Josephine, 40);
}

// Emperor shows three face-down rows under one face-up row, Number Ten two under two.
void StockWasteGames::Emperor_Setup() {
  BuildStockWaste(Emperor);
  FitAndLoadWaste(104);
  // The last argument counts face-down cards from the start of the deal. With ten cards to a row,
  // 30 covers the first three rows and 20 the first two, so the fourth row is face up either way.
  InTurnThenStock(Emperor, 40, BaseGameNumber == NumberTen ? 20 : 30);
}

void StockWasteGames::Indian_Setup() {
  BuildStockWaste(Indian);
  FitAndLoadWaste(104);
  // Three rows of ten, the first face down, which leaves 74 cards for the stock.
  InTurnThenStock(Indian, 30, 10);
}

void StockWasteGames::Streets_Setup() {
  BuildStockWaste(Streets);
  FitAndLoadWaste(104);
  InTurnThenStock(Streets, 40);
}

void StockWasteGames::Famous_Fifty_Setup() {
  BuildStockWaste(FamousFifty);
  FitAndLoadWaste(104);
  // Five cards to each of ten piles, with 54 left for the stock.
  InTurnThenStock(FamousFifty, 50);
}

void StockWasteGames::Forty_And_Eight_Setup() {
  BuildStockWaste(FortyAndEight);
  FitAndLoadWaste(104);
  // The same forty cards as in Forty Thieves, but over eight piles, so each starts with five.
  InTurnThenStock(FortyAndEight, 40);
}

void StockWasteGames::Big_Forty_Setup() {
  BuildStockWaste(BigForty);
  FitAndLoadWaste(52);
  // Ali Baba starts with its Aces up: Diamonds, Clubs, Hearts, Spades.
  if (BaseGameNumber == AliBaba) FixedStarts(Waste, {{13, 4}, {25, 3}, {37, 1}, {49, 2}});
  // Ten piles of four leave 12 cards of the single pack for the stock, or 8 in Ali Baba once its
  // four Aces are up.
  InTurnThenStock(BigForty, 40);
}

// Lucas starts with its eight Aces up in the pack's suit order; Thirty-Nine Steps
// finds them in play.
void StockWasteGames::Lucas_Setup() {
  BuildStockWaste(Lucas);
  // The table gives no places for these groups, so they are set here, after BuildStockWaste has
  // created the piles. Eight foundations in two columns make four rows, 101 apart.
  PlaceInTwoColumns(FoundationSlots, 8, 610, 690, 5, 101);
  PlaceThirteenInTwoRows(278);
  FitAndLoadWaste(104);
  // Each pair is a position in the pack and a foundation number. Positions rise by 12, not 13,
  // because each Ace taken out moves the later cards down one: Aces at 13, 26 and 39 are found at
  // 13, 25 and 37. The pairs therefore have to stay in this order.
  if (BaseGameNumber != ThirtyNineSteps)
    FixedStarts(Waste, {{13, 1}, {25, 2}, {37, 3}, {49, 4}, {61, 5}, {73, 6}, {85, 7}, {97, 8}});
  // Three cards to each of thirteen piles. The stock gets 57 cards in Lucas and 65 in Thirty-Nine
  // Steps, where the Aces are still in the pack. The template argument installs this game's own
  // check handler.
  InTurnThenStock<&StockWasteGames::Lucas_Timer>(Lucas, 39);
}

void StockWasteGames::Grannys_Patience_Setup() {
  BuildStockWaste(GrannysPatience);
  PlaceInTwoColumns(FoundationSlots, 8, 615, 695, 5, 104);
  PlaceThirteenInTwoRows(275);
  FitAndLoadWaste(104);
  // Thirteen piles of four use exactly half of the two packs, so the stock also starts with 52.
  InTurnThenStock(GrannysPatience, 52);
}

// A foundation's top card may be taken back, unless it is an Ace.
void StockWasteGames::Diplomat_Setup() {
  BuildStockWaste(Diplomat);
  // The hook can be set only once BuildStockWaste has made the foundations. Keeping the Ace in
  // place means a foundation that has been started is not emptied by taking cards back.
  for (int i = 1; i <= 8; ++i) Foundation(i)->OnSelect = Handler<&GameSession::SelectTopUnlessAce>(this);
  FitAndLoadWaste(104);
  InTurnThenStock(Diplomat, 40);
}

void StockWasteGames::Lady_Palk_Setup() {
  BuildStockWaste(LadyPalk);
  FitAndLoadWaste(104);
  // Four cards to each of eight piles, leaving 72 for the stock.
  InTurnThenStock(LadyPalk, 32);
}

// Four rows of two piles fanned to the right, with the foundations between them.
void StockWasteGames::Avenue_Setup() {
  BuildStockWaste(Avenue);
  PlaceInTwoColumns(FoundationSlots, 8, 300, 378, 115, 100);
  // The tableau columns at 5 and 495 stand either side of the foundation columns at 300 and 378.
  // Both calls use top 115 and step 100, which keeps the four rows level; change them together.
  PlaceInTwoColumns(TableauSlots, 8, 5, 495, 115, 100);
  FitAndLoadWaste(104);
  InTurnThenStock(Avenue, 32);
}

void StockWasteGames::Cornfield_Setup() {
  BuildStockWaste(Cornfield);
  FitAndLoadWaste(104);
  // Eight cards to each of six piles, leaving 56 for the stock.
  InTurnThenStock(Cornfield, 48);
}

void StockWasteGames::Overage_Setup() {
  BuildStockWaste(Overage);
  FitAndLoadWaste(104);
  // Seven cards to each of six piles, leaving 62 for the stock.
  InTurnThenStock(Overage, 42);
}

// Seven cards to each pile in turn of piles, the first, third, fifth and seventh face up.
void StockWasteGames::Alternations_Setup() {
  BuildStockWaste(Alternations);
  FitAndLoadWaste(104);
  // The test receives a card's place in its pile, counted from the bottom. With seven cards the
  // odd places include the last, so each pile ends with a face-up card; an even pile size would
  // leave the top card face down.
  PileByPile(Waste, 7, 7, [](int j) { return j % 2 == 1; });
  RestToStock(Waste);
  // The alternating faces need their own deal, so the steps after it are written out here: the
  // other 55 cards go to the stock, then the layout is finished with the check handler.
  FinishStockWaste<&GameSession::Uni_Timer>(Alternations);
}

void StockWasteGames::Eight_Sphinxes_Setup() {
  BuildStockWaste(EightSphinxes);
  FitAndLoadWaste(104);
  // A single card to each pile, so 96 of the 104 cards start in the stock.
  InTurnThenStock(EightSphinxes, 8);
}

void StockWasteGames::Single_Rail_Setup() {
  BuildStockWaste(SingleRail);
  FitAndLoadWaste(52);
  // One card to each of four piles, leaving 48 of the single pack for the stock.
  InTurnThenStock(SingleRail, 4);
}

void StockWasteGames::Double_Rail_Setup() {
  BuildStockWaste(DoubleRail);
  FitAndLoadWaste(104);
  InTurnThenStock(DoubleRail, 5);
}

void StockWasteGames::Busy_Aces_Setup() {
  BuildStockWaste(BusyAces);
  PlaceInTwoColumns(FoundationSlots, 8, 590, 670, 5, 110);
  // Two rows of six piles, at tops 165 and 285. The last pile of a row lies at 10 + 5 * 97 = 495,
  // clear of the foundation columns that start at 590.
  PlaceInRows(TableauSlots, 12, 6, 10, 97, 165, 120);
  FitAndLoadWaste(104);
  InTurnThenStock(BusyAces, 12);
}

// The whole pack goes to the stock; three rows are dealt from it, each followed by a
// settle: the check handler plays what it can, whatever the player's Autoplay choice,
// and the gaps it leaves are filled from the stock.
void StockWasteGames::Dieppe_Setup() {
  BuildStockWaste(Dieppe);
  FitAndLoadWaste(104);
  // Nothing has been dealt yet, so this moves all 104 cards. The rows below draw on the stock and
  // would find it empty without this step.
  RestToStock(Waste);
  FinishStockWaste<&GameSession::Uni_Timer>(Dieppe);
  // The player's setting is held here and put back after the last row. An early return added in
  // between would leave Autoplay switched on against the player's choice.
  const int playerAutoPlay = AutoPlayOff;
  AutoPlayOff = 0;
  for (int row = 1; row <= 3; ++row) {
    for (int i = 1; i <= 8; ++i) Tableau(i)->DealFrom(Stock, 1, true);
    // The handler is called directly, a fixed eight times for each row, so settling does not wait
    // for the timer to fire.
    for (int tick = 1; tick <= 8; ++tick) Uni_Timer();
    // Each gap gets one card, and the new cards are not settled until the next row has been dealt.
    // A row and its gaps take at most 8 + 8 cards, so three rounds of these deals use no more than
    // 48 of the 104.
    for (int i = 1; i <= 8; ++i)
      if (Tableau(i)->IsEmpty()) Tableau(i)->DealFrom(Stock, 1, true);
  }
  AutoPlayOff = playerAutoPlay;
  // The handler switched the timer on at each call; New Game starts it.
  CheckTimerOff();
}

// --- check handler ---

// Lucas starts with its Aces up, so only Thirty-Nine Steps looks for base cards.
void StockWasteGames::Lucas_Timer() {
  // The timer is stopped before anything is played or judged, so this pass is not started again by
  // a timer still running.
  CheckTimerOff();
  // The argument asks for base cards to be played as well. In Lucas all eight Aces are on the
  // foundations from the setup, so there would be none to find.
  StandardPlays(BaseGameNumber == ThirtyNineSteps);
  // Judged after the plays, so a card that completes the eighth foundation in this pass counts
  // towards the win at once.
  WinOrStuck(AllFoundationsComplete(SlotGroup(FoundationSlots), 8));
}

}  // namespace orv
