// Maze: the pack in 54 cells forming one ring, read row after row with the last cell
// followed by the first. The Aces leave six gaps with the two cells left empty; each
// gap is filled with the card after its left neighbour or before its right one, and a
// King may be followed by a Two of another suit.
#include "games/pairing_grid/PairingGridGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

namespace {

constexpr int Cells = PairingGridGames::MazeCells;

// The place before and after i along the ring.
int RingBefore(int i) { return i == 1 ? Cells : i - 1; }
int RingAfter(int i) { return i == Cells ? 1 : i + 1; }

// A King of one suit followed by a Two of another joins two suits' runs.
bool KingThenTwo(const TCard* King, const TCard* Two) {
  return King->Rank() == 13 && Two->Rank() == 2 && King->Suit() != Two->Suit();
}

}  // namespace

void PairingGridGames::Maze_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  // The pack waits off the board, and the Aces go back there out of play.
  Waste = b.AddDeck();
  Waste->SetVLeft(100);
  Waste->SetVTop(-405);
  Waste->SetTag(1);
  Waste->SetShowEmpty(4);
  Waste->OnSelect = b.RefuseSelectHandler();
  const QString tip = QStringLiteral(
      "Fill each gap with the card next-higher in suit to the card at the left of the gap, or one lower to the "
      "card at the right");
  for (int i = 1; i <= Cells; ++i) {
    TDeck* c = Tableau(i) = b.AddDeck();
    c->CanShowCard = true;
    c->SetVLeft(71 * ((i - 1) % 9) + 3);
    c->SetVTop(96 * ((i - 1) / 9) + 3);
    c->SetTag(i);
    c->DeckTag = Cells;
    c->OnAddWithRule = Handler<&PairingGridGames::Maze_AcceptGap>(this);
    c->OnDoubleSelect = Handler<&GameSession::SendToAcceptingPile>(kit);
    c->AutoScore = false;
    c->TipString = c->EmptyDeckTipString = tip;
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 52);
  // Cells 9 and 18 start empty.
  for (int i = 1; i <= Cells; ++i)
    if (i != 9 && i != 18) DealRandomCard(Tableau(i), Waste, true);
  for (int i = 1; i <= Cells; ++i)
    if (TCard* c = Tableau(i)->TopCard; c && c->Rank() == 1) Waste->MoveCard(c);
  b.SetScore(-52);
  // Only now: the deal itself rescores nothing.
  for (int i = 1; i <= Cells; ++i) Tableau(i)->OnAfterMove = Handler<&PairingGridGames::Maze_AfterMove>(this);
  Maze_Score();
  b.OnAfterUndo = Handler<&PairingGridGames::Maze_AfterUndo>(this);
  b.OnAfterRedo = Handler<&PairingGridGames::Maze_AfterRedo>(this);
  SetCheckHandler<&PairingGridGames::Maze_Timer>(this);
}

// An empty neighbour satisfies no rule: a gap next to a gap takes only what its other
// side asks for.
void PairingGridGames::Maze_AcceptGap(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  const int i = Sender->Tag();
  if (!ACard || !Sender->IsEmpty() || i < 1 || i > Cells) return;
  TCard* left = Tableau(RingBefore(i))->TopCard;
  TCard* right = Tableau(RingAfter(i))->TopCard;
  Action = (left && RuleUpInSuit(left, ACard)) || (right && RuleDownInSuit(right, ACard)) ||
           (left && KingThenTwo(left, ACard));
}

bool PairingGridGames::Maze_Score() {
  int count = 0;
  for (int i = 1; i <= Cells; ++i) {
    TCard* c = Tableau(i)->TopCard;
    if (!c) continue;
    // The nearest occupied cells either way; gaps are looked past.
    int l = RingBefore(i), r = RingAfter(i);
    while (l != i && Tableau(l)->IsEmpty()) l = RingBefore(l);
    while (r != i && Tableau(r)->IsEmpty()) r = RingAfter(r);
    if (l == i) continue;
    TCard* L = Tableau(l)->TopCard;
    TCard* R = Tableau(r)->TopCard;
    if ((RuleUpInSuit(L, c) || KingThenTwo(L, c)) && RuleDownInSuit(R, c))
      ++count;
    else if (KingThenTwo(c, R) && RuleUpInSuit(L, c))
      ++count;
  }
  TBoard& b = Board();
  b.SetScore(count * b.FoundationPoints - 52);
  return count == 48;
}

void PairingGridGames::Maze_AfterMove(TDeck*, TDeck*, TCard*) { Maze_Score(); }
void PairingGridGames::Maze_AfterUndo(TDeck*) { Maze_Score(); }
void PairingGridGames::Maze_AfterRedo(TDeck*) { Maze_Score(); }

// The finished ring stays in view a moment before the win.
void PairingGridGames::Maze_Timer() {
  CheckTimerOff();
  const bool complete = Maze_Score();
  if (complete) Ui().Pause(MazeWinWaitMs);
  WinOrStuck(complete);
}

}  // namespace orv
