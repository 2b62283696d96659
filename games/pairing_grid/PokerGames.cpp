// Poker Direzuvev: cards from a face-up stock placed one by one into a 5 x 5 grid;
// every complete row and column scores as a poker hand. With the grid full the hands
// are summed up: 70 points or more win, anything less is lost at once.
#include "games/pairing_grid/PairingGridGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"

#include <algorithm>

namespace orv {

namespace {

constexpr int PokerCells = 25;
// With the grid full 27 cards are left in the stock.
constexpr int StockWhenFull = 52 - PokerCells;
constexpr int PokerWinningScore = 70;
constexpr int FlashMs = 400;
constexpr int EndWaitMs = 100;

}  // namespace

// Indexed by the class that Poker_Solitaire_EvaluateHand reports. That method yields 1 to 9 for a
// scoring hand and 11 for none, so slots 0 and 10 stay blank.
const char* const PairingGridGames::PokerHandNames[PokerClasses + 1] = {
    "", "One Pair", "Two Pairs", "Three of a Kind", "Straight", "Flush", "Full House", "Four of a Kind",
    "Straight Flush", "Royal Flush", "", ""};
// Runs parallel to PokerHandNames, so both tables must keep the same order. Points do not rise
// with the class: a Straight (4) pays 12, a Flush (5) just 5. A zero entry makes ScorePokerLine
// skip the line.
const int PairingGridGames::PokerHandPoints[PokerClasses + 1] = {0, 1, 3, 6, 12, 5, 10, 16, 30, 30, 0, 0};

// Returns the points and puts the class in Class. All five pointers must be non-null, which
// PokerLine ensures. Hands with equal ranks are settled by their groups; the straight and flush
// tests run just when all ranks differ.
int PairingGridGames::Poker_Solitaire_EvaluateHand(const std::array<const TCard*, 5>& Cards, int& Class) {
  int rank[5], suit[5];
  for (int i = 0; i < 5; ++i) {
    rank[i] = Cards[static_cast<size_t>(i)]->Rank();
    suit[i] = Cards[static_cast<size_t>(i)]->Suit();
  }
  // Groups of equal rank: a pair counts 1, three of a kind 2, four of a kind 3.
  int groups[2] = {0, 0}, found = 0;
  // The last card cannot open a group, and five cards hold at most two. Ranks 7 7 K 7 K give
  // groups {2, 1}: two more sevens, then one more King, which makes a Full House.
  for (int i = 0; i < 4 && found < 2; ++i) {
    bool seen = false;
    for (int j = 0; j < i; ++j) seen = seen || rank[j] == rank[i];
    if (seen) continue;
    int more = 0;
    for (int k = i + 1; k < 5; ++k) more += rank[k] == rank[i];
    if (more > 0) groups[found++] = more;
  }
  Class = 11;
  const int c1 = groups[0], c2 = groups[1];
  if (found > 0) {
    // Groups are stored in the order their first card appears, so mixed sizes must be tested both
    // ways round.
    if (c1 == 3 || c2 == 3)
      Class = 7;
    else if ((c1 == 2 && c2 == 1) || (c1 == 1 && c2 == 2))
      Class = 6;
    else if (c1 == 2)
      Class = 3;
    else if (c2 == 1)
      Class = 2;
    else
      Class = 1;
  } else {
    // Aces rank high; Ace-Two-Three-Four-Five counts as a straight too.
    int sorted[5];
    for (int i = 0; i < 5; ++i) sorted[i] = rank[i] == 1 ? 14 : rank[i];
    std::sort(sorted, sorted + 5);
    bool firstFour = true;
    for (int i = 1; i < 4; ++i) firstFour = firstFour && sorted[i] == sorted[i - 1] + 1;
    // With the Ace as 14, Ace to Five sorts to 2 3 4 5 14, and 14 is 5 + 9. No other run of four
    // can meet the + 9 test, since 14 is the highest value.
    if (firstFour && (sorted[4] == sorted[3] + 1 || sorted[4] == sorted[3] + 9)) Class = 4;
    const bool flush = std::all_of(suit, suit + 5, [&](int s) { return s == suit[0]; });
    // A suited run starting at 10 ends with the Ace and is the Royal Flush. Ace to Five sorts with
    // 2 in front, so in one suit it stays a Straight Flush.
    if (flush) Class = Class == 4 ? (sorted[0] == 10 ? 9 : 8) : 5;
  }
  return PokerHandPoints[Class];
}

// First is a cell number counted from 1; Step is 1 along a row and 5 down a column. On false Cards
// may be partly filled and must not be used.
bool PairingGridGames::PokerLine(int First, int Step, std::array<const TCard*, 5>& Cards) const {
  for (int k = 0; k < 5; ++k) {
    const TDeck* d = Cell(First + Step * k);
    if (!d || !d->TopCard) return false;
    Cards[static_cast<size_t>(k)] = d->TopCard;
  }
  return true;
}

// Adds to the running score and hand counts, so calling it twice for the same full line counts
// that line twice. RescorePoker therefore clears both totals first.
void PairingGridGames::ScorePokerLine(int First, int Step, bool Flash) {
  std::array<const TCard*, 5> cards{};
  if (!PokerLine(First, Step, cards)) return;
  int cls = 11;
  const int points = Poker_Solitaire_EvaluateHand(cards, cls);
  if (points <= 0) return;
  Board().SetScore(Board().Score() + points);
  ++PokerHandCounts[static_cast<size_t>(cls)];
  if (!Flash) return;
  for (const TCard* c : cards) const_cast<TCard*>(c)->SelectGroup(true);
  Ui().Pause(FlashMs);
  for (const TCard* c : cards) const_cast<TCard*>(c)->SelectGroup(false);
}

void PairingGridGames::Poker_Solitaire_AfterMoveGrid(TDeck*, TDeck* Dest, TCard*) {
  if (!Dest) return;
  // Setup tags the cells 101 to 125. Tag 113 gives at 12, row 2 and column 2, so the lines checked
  // are cells 11 to 15 and 3, 8, 13, 18, 23. No other line can have been completed by this card.
  const int at = Dest->Tag() - 101, row = at / 5, col = at % 5;
  ScorePokerLine(5 * row + 1, 1, true);
  ScorePokerLine(col + 1, 5, true);
}

// Rebuilds both totals from the cards lying in the grid, so they match it after a step in either
// direction. Nothing flashes here.
void PairingGridGames::RescorePoker() {
  Board().SetScore(0);
  PokerHandCounts.fill(0);
  for (int j = 0; j < 5; ++j) {
    ScorePokerLine(5 * j + 1, 1, false);
    ScorePokerLine(j + 1, 5, false);
  }
}

void PairingGridGames::Poker_Solitaire_AfterUndoRedo(TDeck*) {
  if (Stock) {
    // Poker_Timer blocks the stock when the grid is full. Undoing the last card must lift that
    // block, or play could not go on; redoing it sets the block again.
    if (Stock->DuzizCount() == StockWhenFull)
      Stock->OnSelect = Board().RefuseSelectHandler();
    else
      Stock->OnSelect.Clear();
  }
  RescorePoker();
}

QString PairingGridGames::PokerResultText(bool Won) const {
  QString text;
  for (int cls = 9; cls >= 1; --cls) {
    const int n = PokerHandCounts[static_cast<size_t>(cls)];
    if (n == 0) continue;
    text += QStringLiteral("%1 %2 x %3 = %4 points\r\n")
                .arg(n)
                .arg(QLatin1String(PokerHandNames[cls]))
                .arg(PokerHandPoints[cls])
                .arg(n * PokerHandPoints[cls]);
  }
  text += QStringLiteral("Your Total Score: %1 points\r\n%2\r\nMinimal score to win: 70 points")
              .arg(Board().Score())
              .arg(Won ? QStringLiteral("Game Won") : QStringLiteral("Game lost"));
  return text;
}

// Stays off while it works and starts again just when the grid is not yet full, so one finished
// game is settled once.
void PairingGridGames::Poker_Timer() {
  CheckTimerOff();
  if (!Stock || Stock->DuzizCount() != StockWhenFull) {
    CheckTimerOn();
    return;
  }
  Ui().Pause(EndWaitMs);
  Stock->OnSelect = Board().RefuseSelectHandler();
  TBoard& b = Board();
  const bool won = b.Score() >= PokerWinningScore;
  // The text first: a win's bookkeeping empties the board.
  const QString text = PokerResultText(won);
  if (won) {
    GameWon();
    Ui().Message(text);
    return;
  }
  Ui().Message(text);
  // A demo game ends through its hook and leaves before the accounting and the clearing of the
  // board.
  if (InDemoMode()) {
    if (DemoLostHook) DemoLostHook();
    return;
  }
  // Lost at once: counted and logged as a game left, the board emptied.
  AccountAbandonedGame(BoardGameNumber(), BoardDealNumber);
  b.MoveCount = 0;
  b.SetScore(-1000);
  PickDealLooks();
  ClearBoard();
  ApplyGameSettings(GameNumber);
}

void PairingGridGames::Poker_Solitaire_Setup() {
  TBoard& b = Board();
  // Waste serves here as the pack the deal draws from. It is freed and set to null once all 52
  // cards are in the stock.
  TDeck* pack = Waste = b.AddDeck();
  pack->SetVLeft(100);
  pack->SetVTop(5);
  Stock = b.AddDeck();
  Stock->SetVLeft(10);
  Stock->SetVTop(5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->SetTag(2);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->SetShowEmpty(2);
  Stock->TipString = QStringLiteral("Play cards from the Stock to the tableau");
  Stock->EmptyDeckTipString = QStringLiteral("No building");
  for (int i = 1; i <= PokerCells; ++i) {
    TDeck* d = Tableau(i) = b.AddDeck();
    // Cell 8 is column 2 of row 1, both counted from 0, and so lies at left 260, top 105.
    d->SetVLeft(75 * ((i - 1) % 5) + 110);
    d->SetVTop(100 * ((i - 1) / 5) + 5);
    // Poker_Solitaire_AfterMoveGrid works out row and column from this tag, so the numbering must
    // stay in step with the cell index.
    d->SetTag(100 + i);
    d->SetShowEmpty(1);
    d->OnAddWithRule = Handler<&GameSession::AcceptSingleOnEmpty>(static_cast<GameSession*>(this));
    d->OnAfterMove = Handler<&PairingGridGames::Poker_Solitaire_AfterMoveGrid>(this);
    d->OnSelect = b.RefuseSelectHandler();
    d->DeckTag = PokerCells;
    d->AutoScore = false;
    d->EmptyDeckTipString = QStringLiteral("Fill empty tableau by any single card");
    d->TipString = QStringLiteral("No building");
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  for (int k = 1; k <= 52; ++k) {
    TCard* c = CardPool[static_cast<size_t>(k)];
    c->Show();
    pack->AddCard(c);
    c->SetFace(true);
  }
  b.SetScore(0);
  PokerHandCounts.fill(0);
  for (int i = 0; i < 52; ++i) DealRandomCard(Stock, pack, true);
  b.FreeDeck(pack);
  Waste = nullptr;
  b.OnAfterUndo = Handler<&PairingGridGames::Poker_Solitaire_AfterUndoRedo>(this);
  b.OnAfterRedo = Handler<&PairingGridGames::Poker_Solitaire_AfterUndoRedo>(this);
  SetCheckHandler<&PairingGridGames::Poker_Timer>(this);
}

}  // namespace orv
