// Concentration: the pack face down in 52 places; two cards turned at a time, a pair of
// equal rank leaves the board, two unequal ones are turned back. Nothing can be undone or
// saved: every turn clears the history.
#include "games/pairing_grid/PairingGridGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include <cstdlib>

namespace orv {

namespace {

// Serves both as the number of places and as the size of the pack, so the game is over when the
// discard pile holds this many cards.
constexpr int Places = 52;
constexpr int PairWaitMs = 400;
constexpr int MissWaitMs = 600;
constexpr int ResultWaitMs = 100;

}  // namespace

QString PairingGridGames::ConcentrationResult(int Score) {
  // The sign goes in front of the dollar: a score of -7 reads "-$7", and 7 reads "$7".
  return QStringLiteral("Your Score: %1$%2").arg(Score < 0 ? QStringLiteral("-") : QString()).arg(std::abs(Score));
}

// Called after each flip or move on its own, so no step of a turn is left in the history to take
// back.
void PairingGridGames::ForgetTurn() {
  Board1->ClearUndo();
  CanSave = false;
  UpdateUndoButtons();
}

// Plays a whole turn inside the click handler. Action stays false because no card is ever picked
// up; the faces themselves record how far the turn has got.
void PairingGridGames::Concentration_SelectCard(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked,
                                                bool& clickable, bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = false;
  // A card already face up is ignored, so clicking the same card twice cannot pair it with itself.
  if (!clicked || !ACard || ACard->Face()) return;
  std::vector<TDeck*> open;
  for (int i = 1; i <= Places; ++i)
    if (TDeck* p = Tableau(i); p && p->TopCard && p->TopCard->Face()) open.push_back(p);
  // With two cards open the turn is still being settled, and a third card must not join it.
  if (open.size() >= 2) return;
  ActionOnClick = true;
  ACard->SetFace(true);
  ForgetTurn();
  // The scan ran before the flip, so Sender is not yet in the list; adding it here makes open[1]
  // the card just clicked.
  open.push_back(Sender);
  if (open.size() < 2) return;
  TCard* first = open[0]->TopCard;
  TCard* second = open[1]->TopCard;
  if (first->Rank() == second->Rank()) {
    Ui().Pause(PairWaitMs);
    Waste->MoveCard(first);
    ForgetTurn();
    Waste->MoveCard(second);
    ForgetTurn();
    Board1->SetScore(Board1->Score() + Board1->FoundationPoints);
  } else {
    Ui().Pause(MissWaitMs);
    first->SetFace(false);
    second->SetFace(false);
    ForgetTurn();
    Board1->SetScore(Board1->Score() - 1);
  }
}

void PairingGridGames::Concentration_Timer() {
  CheckTimerOff();
  // The check rearms itself until the last pair has gone. There is no stuck test, since any
  // unequal pair can be turned again.
  if (Waste->DuzizCount() != Places) {
    CheckTimerOn();
    return;
  }
  Ui().Pause(ResultWaitMs);
  Ui().Message(ConcentrationResult(Board1->Score()));
  GameWon();
}

void PairingGridGames::Concentration_Setup() {
  TBoard& b = Board();
  Waste = b.AddDeck();
  Waste->SetVLeft(100);
  Waste->SetVTop(-455);
  Waste->SetTag(1);
  Waste->SetShowEmpty(4);
  Waste->OnSelect = b.RefuseSelectHandler();
  for (int i = 1; i <= Places; ++i) {
    TDeck* p = Tableau(i) = b.AddDeck();
    p->CanShowCard = true;
    p->SetVLeft(71 * ((i - 1) % 11) + 3);
    p->SetVTop(96 * ((i - 1) / 11) + 3);
    p->SetTag(i);
    p->SetShowEmpty(4);
    p->OnSelect = Handler<&PairingGridGames::Concentration_SelectCard>(this);
    p->OnDragSelect = b.RefuseDragSelectHandler();
    p->AlwaysClickable = true;
    p->TipString = QStringLiteral("Turn cards (two at a time) by clicking on them to find pairs of the same rank");
    p->EmptyDeckTipString = QStringLiteral("No building");
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  // The discard pile doubles as the source of the deal. Dealing all 52 leaves it empty, so its
  // count later measures only matched cards.
  LoadPack(Waste, Places);
  for (int i = 1; i <= Places; ++i) DealRandomCard(Tableau(i), Waste, false);
  SetCheckHandler<&PairingGridGames::Concentration_Timer>(this);
}

}  // namespace orv
