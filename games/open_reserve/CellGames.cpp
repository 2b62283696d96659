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

// Each row: the foundations (row unless FoundColumn), the cells, the tableau, and the
// tableau's DeckTag, which counts the cells too where they play automatically.
const TCellLayout FreeCell{.FoundLeft = 331, .FoundTop = 5, .FoundStep = 75, .FoundCount = 4, .BaseRank = 1,
                           .CellLeft = 10, .CellTop = 5, .CellStep = 75, .CellCount = 4,
                           .TabLeft = 10, .TabTop = 115, .TabStep = 78, .TabCount = 8, .VShift = 20,
                           .TabDeckTag = 12, .CellsInTableau = true};
// The foundations run down the side, 100 apart. The DeckTag of 16 is the 8 piles and the 8 cells
// together.
const TCellLayout EightOff{.FoundLeft = 650, .FoundTop = 5, .FoundStep = 100, .FoundCount = 4, .BaseRank = 1,
                           .FoundColumn = true,
                           .CellLeft = 10, .CellTop = 5, .CellStep = 78, .CellCount = 8,
                           .TabLeft = 10, .TabTop = 115, .TabStep = 78, .TabCount = 8, .VShift = 20,
                           .TabDeckTag = 16, .CellsInTableau = true, .AllFlags = true};
const TCellLayout BakersGame{.FoundLeft = 330, .FoundTop = 5, .FoundStep = 75, .FoundCount = 4, .BaseRank = 1,
                             .CellLeft = 10, .CellTop = 5, .CellStep = 75, .CellCount = 4,
                             .TabLeft = 10, .TabTop = 115, .TabStep = 78, .TabCount = 8, .VShift = 20,
                             .TabDeckTag = 12, .CellsInTableau = true, .AllFlags = true};
// The base rank is -1, as in Prison, because it is not known until the setup has dealt its first
// card.
const TCellLayout Penguin{.FoundLeft = 565, .FoundTop = 5, .FoundStep = 100, .FoundCount = 4, .BaseRank = -1,
                          .FoundColumn = true,
                          .CellLeft = 10, .CellTop = 5, .CellStep = 77, .CellCount = 7,
                          .TabLeft = 10, .TabTop = 115, .TabStep = 77, .TabCount = 7, .VShift = 20,
                          .TabDeckTag = 14, .CellsInTableau = true, .AllFlags = true};
const TCellLayout Squadron{.FoundLeft = 5, .FoundTop = 5, .FoundStep = 100, .FoundCount = 8, .BaseRank = 1,
                           .CellLeft = 551, .CellTop = 470, .CellStep = 78, .CellCount = 3,
                           .TabLeft = 5, .TabTop = 115, .TabStep = 78, .TabCount = 10, .VShift = 20,
                           .TabDeckTag = 10, .CellsInTableau = true, .SpreadVertically = true};
const TCellLayout Seahaven{.FoundLeft = 444, .FoundTop = 5, .FoundStep = 80, .FoundCount = 4, .BaseRank = 1,
                           .CellLeft = 10, .CellTop = 5, .CellStep = 75, .CellCount = 4,
                           .TabLeft = 10, .TabTop = 115, .TabStep = 75, .TabCount = 10, .VShift = 20,
                           .TabDeckTag = 10, .CellsInTableau = true};
const TCellLayout BigFreecell{.FoundLeft = 88, .FoundTop = 5, .FoundStep = 75, .FoundCount = 8, .BaseRank = 1,
                              .CellLeft = 88, .CellTop = 110, .CellStep = 75, .CellCount = 8,
                              .TabLeft = 10, .TabTop = 215, .TabStep = 78, .TabCount = 10, .VShift = 17,
                              .TabDeckTag = 18, .CellsInTableau = true};
const TCellLayout Prison{.FoundLeft = 244, .FoundTop = 5, .FoundStep = 78, .FoundCount = 4, .BaseRank = -1,
                         .CellLeft = 88, .CellTop = 115, .CellStep = 78, .CellCount = 8,
                         .TabLeft = 10, .TabTop = 230, .TabStep = 78, .TabCount = 10, .VShift = 18,
                         .TabDeckTag = 18, .CellsInTableau = true, .TagFour = false};
// With CellsInTableau false the two cells stay out of the tableau group, which is why Castle_Timer
// offers them in calls of their own and the DeckTag counts the 10 piles alone.
const TCellLayout Castle{.FoundLeft = 444, .FoundTop = 5, .FoundStep = 80, .FoundCount = 4, .BaseRank = 1,
                         .CellLeft = 10, .CellTop = 5, .CellStep = 75, .CellCount = 2,
                         .TabLeft = 10, .TabTop = 115, .TabStep = 75, .TabCount = 10, .VShift = 18,
                         .TabDeckTag = 10, .CellsInTableau = false, .TagFour = false};

}  // namespace

// BuildCellGame returns the pile that the pack is dealt from, so it must run before the pack is
// loaded. 52 cards over 8 piles leave four piles with 7 and four with 6.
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
  // The piles have six cards each by now, and the last four cards fill half of the eight cells.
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
  // Each card is dealt to pile j and looked at there. The three later base cards are lifted off
  // again while j stays, so the other 49 cards make seven piles of 7. The fourth foundation starts
  // empty, since its base card lies at the bottom of pile 1.
  for (int k = 1; k <= 52; ++k) {
    TDeck* pile = Tableau(j);
    DealRandomCard(pile, pack);
    const int rank = pile->TopCard->Rank();
    if (k == 1) {
      FoundationBase = rank;
      SetFoundationBase(FoundationSlots, TableauSlots, rank);
    } else if (rank == FoundationBase) {
      // Position 1 is the top of the pile, which is the card just dealt.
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
  // The Waste holds the pack in this game, so it has to be made before the deal, and the pile
  // returned here is not needed.
  BuildCellGame(Squadron);
  for (int i = 1; i <= 10; ++i) Tableau(i)->OnDoubleSelect = Handler<&OpenReserveGames::Squadron_DoubleSelect>(this);
  LoadPack(Waste, 104);
  DealInTurn(Waste, 10, 40);
  DealToCells(Waste, 3);
  // 40 + 3 + 61 = 104 empties the Waste: four cards on each pile, one in each of the three cells,
  // and the rest face down in the stock.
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
  // Five cards go to each pile, and two of the four cells begin filled.
  DealInTurn(pack, 10, 50);
  DealToCells(pack, 2);
  FinishCellGame<&GameSession::Uni_Timer>();
}

void OpenReserveGames::Big_Freecell_Setup() {
  TDeck* pack = BuildCellGame(BigFreecell);
  LoadPack(pack, 104);
  // 104 cards over 10 piles leave four piles with 11 and six with 10.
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
  // Lifting a card brings the next one into its place, so pos moves on only past a card that
  // stays; stepping on after a hit would miss a base card lying right behind it. The loop stops
  // once foundation 4 has its card.
  for (int pos = 1; f <= 4 && pos <= pack->DuzizCount();) {
    if (pack->CardAt(pos)->Rank() == FoundationBase)
      Foundation(f++)->DealFrom(pack, pos, true);
    else
      ++pos;
  }
  // With the four base cards gone, 48 are left: four for each pile and one for each of the eight
  // cells, so play begins without a free cell.
  DealInTurn(pack, 10, 40);
  DealToCells(pack, 8);
  FinishCellGame<&GameSession::Uni_Timer>();
}

void OpenReserveGames::Castle_Setup() {
  TDeck* pack = BuildCellGame(Castle, true);
  LoadPack(pack, 52);
  DealInTurn(pack, 10, 50);
  // Both cells are filled at the start, above ten piles of five.
  DealToCells(pack, 2);
  FinishCellGame<&OpenReserveGames::Castle_Timer>();
}

// Base cards go first, from the piles and then from the cells, whatever AutoPlayOff says; later
// ranks are played only when it is not set. The rank is a plain 1 because no card of the deal
// changes the base, and nullptr stands where games with a waste pass it.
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

// Tries the foundations and then the cells, and moves the card to the first that fits; if none
// does, it stays. An empty foundation is passed over, so this carries on foundations already begun
// and leaves a card that would open one to the cells. The Waste, its fan and the ten piles share
// it.
void OpenReserveGames::Squadron_DoubleSelect(TDeck* Sender) {
  TCard* card = Sender ? Sender->TopCard : nullptr;
  if (!card) return;
  for (int i = 1; i <= 8; ++i)
    if (TDeck* f = Foundation(i); f && f->TopCard && RuleUpInSuit(f->TopCard, card)) {
      MoveDeselected(f, card);
      return;
    }
  // The three cells are reached as reserves 1 to 3. Each holds a single card, so only an empty one
  // will do.
  for (int i = 1; i <= 3; ++i)
    if (TDeck* c = Reserve(i); c && c->IsEmpty()) {
      MoveDeselected(c, card);
      return;
    }
}

}  // namespace orv
