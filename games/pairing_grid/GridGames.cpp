// Monte Carlo and Marriages: a square grid of single cards; pairs of equal rank that
// touch in a row, a column or a diagonal go to the discard pile, and "Re&Arrange"
// closes the gaps and fills the grid again from the stock.
#include "games/pairing_grid/PairingGridGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TBoardButton.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"
#include "session/PileTips.h"

#include <cstdlib>

namespace orv {

// A grid of Cells cards, Width to a row; Tag = 101 + Stride x row + column, so cells
// touch when their Tags differ by 1, Stride - 1, Stride or Stride + 1.
struct PairingGridGames::TGridGame {
  // Cells and StockCards add up to the whole pack of 52, 25 + 27 in one game and 16 + 36 in the
  // other, so DealGrid ends with its pack pile empty. Stride must stay well above Width, or the
  // end of one row would count as touching the start of the next.
  int Cells, Width, Stride, StockCards;
  int StepX, StepY;
  int DiscardLeft, DiscardTop;
  bool StuckAfterRearrange;  // Marriages
};

namespace {

// The Tags run from 101 to 145. The last cell of the top row has 105 and the first of the second
// row 111; they differ by 6, which is none of 1, 9, 10 or 11, so rows do not wrap around.
const PairingGridGames::TGridGame MonteCarlo{.Cells = 25, .Width = 5, .Stride = 10, .StockCards = 27, .StepX = 75,
                                             .StepY = 100, .DiscardLeft = 500, .DiscardTop = 205,
                                             .StuckAfterRearrange = false};
// The Tags run from 101 to 128. Here the row ends 104 and 109 differ by 5, outside 1, 7, 8 and 9.
const PairingGridGames::TGridGame Marriages{.Cells = 16, .Width = 4, .Stride = 8, .StockCards = 36, .StepX = 77,
                                            .StepY = 102, .DiscardLeft = 440, .DiscardTop = 158,
                                            .StuckAfterRearrange = true};

}  // namespace

// DealGrid writes the cell count into the DeckTag of every cell, so reading it from cell 1 serves
// both games. Before a grid exists the result is 0 and the loops built on it do nothing.
int PairingGridGames::GridCells() const { return Cell(1) ? Cell(1)->DeckTag : 0; }

// The pair test behind both accept handlers. A card offered to its own cell gives a distance of 0
// and is refused, and so is one from the stock or the discard pile, whose Tags 2 and 3 lie at
// least 98 below any cell.
void PairingGridGames::GridAccept(TDeck* Sender, TCard* ACard, bool& Action, int Stride) const {
  Action = false;
  // An empty cell refuses every card, so gaps are closed by RearrangeGrid and not by hand. The
  // host pile is needed because the card's position is read from its Tag.
  if (!ACard || !ACard->Face() || !ACard->HostDeck || !Sender->TopCard) return;
  if (Sender->TopCard->Rank() != ACard->Rank()) return;
  const int d = std::abs(Sender->Tag() - ACard->HostDeck->Tag());
  // With Stride 10, cell 112 touches 111 and 113 at distance 1, 101 to 103 at 11 to 9, and 121 to
  // 123 at 9 to 11.
  Action = d == 1 || (d >= Stride - 1 && d <= Stride + 1);
}

void PairingGridGames::Monte_Carlo_AcceptGrid(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  GridAccept(Sender, ACard, Action, MonteCarlo.Stride);
}

void PairingGridGames::Marriages_AcceptGrid(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  GridAccept(Sender, ACard, Action, Marriages.Stride);
}

// Runs after a move onto a cell, when the moved card lies on its partner. The discard move is made
// with the lower card. A card moved into an empty cell by RearrangeGrid has nothing below it, so
// closing gaps and filling up never discards.
void PairingGridGames::GridDiscardSameRankPair(TDeck* Source, TDeck* Dest, TCard* ACard) {
  TDeck* discard = Foundation(1);
  if (Source == Stock || Dest == discard || !discard || !ACard) return;
  if (ACard->CardBelow && ACard->CardBelow->Rank() == ACard->Rank()) discard->MoveCard(ACard->CardBelow);
}

// Offers the card to the other cells in board order and plays it to the first that accepts; with
// two possible partners the player does not choose. Tags up to 100 belong to the stock and the
// discard pile and are passed over. The move itself then leads to the discard through the cell's
// after-move handler.
void PairingGridGames::GridPairDoubleSelect(TDeck* Sender) {
  TCard* card = Sender ? Sender->TopCard : nullptr;
  if (!card) return;
  for (TDeck* d : Board().Decks()) {
    if (d == Sender || !d->TopCard || d->Tag() <= 100 || !d->OnAddWithRule) continue;
    // The handler takes the card pointer by reference, so it gets a copy and the card to be moved
    // stays the one that was double-clicked.
    TCard* c = card;
    bool action = false;
    d->OnAddWithRule(d, c, action, false);
    if (action) {
      MoveDeselected(d, card);
      return;
    }
  }
}

// The stock gives up no card by selection: Action and ActionOnClick stay false whatever the grid
// looks like. Only clickable varies, being true while at least one cell is empty.
void PairingGridGames::GridSelectStock(TDeck*, TCard*&, bool& Action, bool, bool& clickable, bool& ActionOnClick) {
  Action = ActionOnClick = false;
  clickable = false;
  for (int i = 1; i <= GridCells(); ++i)
    if (Cell(i)->IsEmpty()) clickable = true;
}

// The button is of use while the stock has a card or while an occupied cell follows an empty one.
// With the stock used up, cards in cells 1 to 3 and 5 enable it because of the gap at 4; cards in
// cells 1 to 4 alone leave it disabled.
void PairingGridGames::UpdateCompactButton() {
  if (!RedealButton) return;
  bool gap = false, enable = Stock && Stock->TopCard;
  for (int i = 1; i <= GridCells() && !enable; ++i) {
    if (Cell(i)->IsEmpty())
      gap = true;
    else if (gap)
      enable = true;
  }
  RedealButton->SetEnabled(enable);
}

// Works in two passes, first closing the gaps and then filling from the stock. The move group is
// opened by the first real move and ended only if it was opened, so a click that changes nothing
// leaves no empty group behind.
void PairingGridGames::RearrangeGrid() {
  TBoard& b = Board();
  b.SetGameStarted(1);
  const int n = GridCells();
  bool opened = false;
  auto move = [&](TDeck* to, TCard* c) {
    if (!opened) {
      b.BeginMoveGroup();
      opened = true;
    }
    to->MoveCard(c);
  };
  // Close the gaps: the cards keep their order.
  for (int i = 1; i < n; ++i) {
    // Each gap takes the nearest card after it, which opens a new gap further on for a later turn
    // of the loop. Cards A, B and C in cells 1, 3 and 5 end in 1, 2 and 3: cell 2 takes B, then
    // cell 3, now empty, takes C.
    if (!Cell(i)->IsEmpty()) continue;
    for (int j = i + 1; j <= n; ++j)
      if (Cell(j)->TopCard) {
        move(Cell(i), Cell(j)->TopCard);
        break;
      }
  }
  // Fill the free cells at the end from the stock.
  for (int i = 1; i <= n && Stock && Stock->TopCard; ++i) {
    // The first pass has pushed all the gaps to the end, so the new cards follow the old ones. If
    // the stock runs out first, the remaining cells stay empty.
    if (!Cell(i)->IsEmpty()) continue;
    if (!opened) {
      b.BeginMoveGroup();
      opened = true;
    }
    TCard* c = Stock->TopCard;
    c->SetFace(true);
    Cell(i)->MoveCard(c);
  }
  if (opened) b.EndMoveGroup();
  UpdateCompactButton();
}

void PairingGridGames::Monte_Carlo_Click(void*) { RearrangeGrid(); }

// Marriages looks for a stuck position at once after the click, while Monte Carlo leaves that to
// the check handler.
void PairingGridGames::Marriages_Click(void*) {
  RearrangeGrid();
  SetYouAreStuck(CheckStuck());
}

// Undo and redo can open or close gaps and give the stock cards back, so both the button and the
// stuck state are worked out afresh.
void PairingGridGames::CompactButtonAfterUndoRedo(TDeck*) {
  UpdateCompactButton();
  SetYouAreStuck(CheckStuck());
}

// The check handler of both grid games. The timer is off while it works and is started again only
// if the game goes on; after a win it stays off.
void PairingGridGames::Monte_Carlo_Timer() {
  CheckTimerOff();
  if (Foundation(1) && Foundation(1)->DuzizCount() == 52) {
    GameWon();
    return;
  }
  UpdateCompactButton();
  SetYouAreStuck(CheckStuck());
  CheckTimerOn();
}

// The piles are laid out first, then the pack is loaded and dealt, and the pairing handler is
// attached last. Waste serves only to hold the pack during the deal and is gone afterwards.
void PairingGridGames::DealGrid(const TGridGame& G) {
  TBoard& b = Board();
  Waste = b.AddDeck();
  Waste->SetVLeft(100);
  Waste->SetVTop(5);
  Stock = b.AddDeck();
  Stock->SetVLeft(10);
  Stock->SetVTop(5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->SetTag(2);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->OnSelect = Handler<&PairingGridGames::GridSelectStock>(this);
  Stock->SetShowEmpty(2);
  Stock->TipString = QStringLiteral("Click on the button to rearrange cards");
  TDeck* discard = Foundation(1) = b.AddDeck();
  discard->SetVLeft(G.DiscardLeft);
  discard->SetVTop(G.DiscardTop);
  discard->SetTag(3);
  discard->SetShowEmpty(1);
  discard->OnSelect = b.RefuseSelectHandler();
  discard->OnAddWithRule = b.RefuseCardHandler();
  discard->TipString = discard->EmptyDeckTipString = QStringLiteral("Pile for discarded cards");
  // The two rows are told apart by their Stride, 10 against 8. The flag picks the accept handler
  // and the button handler, so a further grid game with another Stride would get those of
  // Marriages.
  const bool monteCarlo = G.Stride == MonteCarlo.Stride;
  for (int i = 1; i <= G.Cells; ++i) {
    TDeck* d = Tableau(i) = b.AddDeck();
    const int row = (i - 1) / G.Width, col = (i - 1) % G.Width;
    d->SetVLeft(G.StepX * col + 110);
    d->SetVTop(G.StepY * row + 5);
    d->SetTag(101 + G.Stride * row + col);
    d->SetShowEmpty(0);
    if (monteCarlo)
      d->OnAddWithRule = Handler<&PairingGridGames::Monte_Carlo_AcceptGrid>(this);
    else
      d->OnAddWithRule = Handler<&PairingGridGames::Marriages_AcceptGrid>(this);
    d->OnDoubleSelect = Handler<&PairingGridGames::GridPairDoubleSelect>(this);
    d->DeckTag = G.Cells;
    d->TipString = QStringLiteral("Discard pairs of cards of the same rank adjacent in a row, a diagonal, or a column");
    d->EmptyDeckTipString = QStringLiteral("No building");
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 52);
  for (int i = 1; i <= G.Cells; ++i) DealRandomCard(Tableau(i), Waste, true);
  for (int i = 0; i < G.StockCards; ++i) DealRandomCard(Stock, Waste, false);
  b.FreeDeck(Waste);
  Waste = nullptr;
  // Attached after the deal, so that dealing does not run the pairing routine.
  for (int i = 1; i <= G.Cells; ++i) Tableau(i)->OnAfterMove = Handler<&PairingGridGames::GridDiscardSameRankPair>(this);
  if (monteCarlo)
    CreateRedealButton(QStringLiteral("Re&Arrange"), 10, 120, Handler<&PairingGridGames::Monte_Carlo_Click>(this));
  else
    CreateRedealButton(QStringLiteral("Re&Arrange"), 10, 120, Handler<&PairingGridGames::Marriages_Click>(this));
  RedealButton->SetTag(100);
  SetCheckHandler<&PairingGridGames::Monte_Carlo_Timer>(this);
  b.OnAfterUndo = Handler<&PairingGridGames::CompactButtonAfterUndoRedo>(this);
  b.OnAfterRedo = Handler<&PairingGridGames::CompactButtonAfterUndoRedo>(this);
}

void PairingGridGames::Monte_Carlo_Setup() { DealGrid(MonteCarlo); }
void PairingGridGames::Marriages_Setup() { DealGrid(Marriages); }

// --- Golf and Black Hole: open piles played onto one central pile, a rank up or down ---

namespace {

// Black Hole's seventeen piles around the hole.
constexpr int BlackHoleLeft[17] = {20, 140, 260, 380, 500, 20, 140, 380, 500, 20, 140, 380, 500, 20, 180, 340, 500};
// Entry by entry these go with the lefts above. The top row has five piles and the other three
// have four; the rows at 110 and 220 leave out the place at 260, which makes room for the central
// pile.
constexpr int BlackHoleTop[17] = {5, 5, 5, 5, 5, 110, 110, 110, 110, 220, 220, 220, 220, 330, 330, 330, 330};

}  // namespace

// The central pile is kept in Waste, where Golf_Timer counts it. Its cards cannot be selected, so
// a card played there stays except for an undo.
TDeck* PairingGridGames::AddCentralPile(int Left, int Top) {
  TBoard& b = Board();
  Waste = b.AddDeck();
  Waste->SetVLeft(Left);
  Waste->SetVTop(Top);
  Waste->OnSelect = b.RefuseSelectHandler();
  Waste->OnAddWithRule = Handler<&GameSession::AcceptFromStockOrNextRank>(static_cast<GameSession*>(this));
  Waste->SetTag(1);
  Waste->SetShowEmpty(1);
  Waste->MaxCardCount = 52;
  return Waste;
}

// Open piles only lose cards: drops are refused, and a double click sends the top card on.
TDeck* PairingGridGames::AddOpenPile(int i, int Left, int Top) {
  TBoard& b = Board();
  TDeck* d = Tableau(i) = b.AddDeck();
  d->CanShowCard = true;
  d->SetVLeft(Left);
  d->SetVTop(Top);
  d->SetTag(4);
  d->OnAddWithRule = b.RefuseCardHandler();
  d->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
  d->TipString = QStringLiteral("There is no building on the Tableau");
  return d;
}

void PairingGridGames::Golf_Setup() {
  TBoard& b = Board();
  AddCentralPile(357, 5)->TipString = QStringLiteral("Build the Waste up or down regardless of suit");
  Stock = b.AddDeck();
  Stock->SetVLeft(10);
  Stock->SetVTop(5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->OnSelect = Handler<&GameSession::StockToWasteSelect>(static_cast<GameSession*>(this));
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->SetShowEmpty(2);
  Stock->TipString = QString::fromLatin1(tips::StockTurnsToWaste);
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  for (int i = 1; i <= 7; ++i) AddOpenPile(i, 79 * i + 41, 150)->SetVShift(18);
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 52);
  // Seven piles of five take 35 cards and the stock 17, which empties the waste. It then starts
  // play with a card from the stock.
  for (int i = 1; i <= 35; ++i) DealRandomCard(Tableau((i - 1) % 7 + 1), Waste, true);
  for (int i = 0; i < 17; ++i) DealRandomCard(Stock, Waste, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  Waste->DealFrom(Stock, 1, true);
  b.SetScore(-47);
  SetCheckHandler<&PairingGridGames::Golf_Timer>(this);
}

void PairingGridGames::Black_Hole_Setup() {
  TBoard& b = Board();
  AddCentralPile(272, 165);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  Waste->Rule = RuleUpOrDown;
  Waste->TipString = QStringLiteral("Build the Foundation %s");
  Waste->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
  // The Stock is only the dealing pile here; it is freed and cleared at the end of the setup, as
  // Black Hole is played without one.
  TDeck* pack = Stock = b.AddDeck();
  Stock->SetVLeft(10);
  Stock->SetVTop(5);
  for (int i = 1; i <= 17; ++i) {
    TDeck* d = AddOpenPile(i, BlackHoleLeft[i - 1], BlackHoleTop[i - 1]);
    d->SetGShift(12);
    d->EmptyDeckTipString = QStringLiteral("Empty Tableau cannot be filled");
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(pack, 52);
  // The Ace of Spades, by its place in the fresh pack: no draw.
  Waste->DealFrom(pack, 13, true);
  // With the Ace already in the centre, 51 cards remain, exactly three for each of the 17 piles.
  for (int i = 1; i <= 51; ++i) DealRandomCard(Tableau((i - 1) % 17 + 1), pack, true);
  b.FreeDeck(pack);
  Stock = nullptr;
  SetCheckHandler<&PairingGridGames::Golf_Timer>(this);
}

// Both games are won when the central pile holds the whole pack. The card it started with, Golf's
// first waste card or Black Hole's Ace, is part of the 52.
void PairingGridGames::Golf_Timer() {
  CheckTimerOff();
  WinOrStuck(Waste && Waste->DuzizCount() == 52);
}

}  // namespace orv
