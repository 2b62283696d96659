// Kit routines of the games whose whole stock lies face up and is played card by card
// onto foundations built up regardless of suit: their check handlers, the foundation
// rule and the empty after-move handler that makes each drop one undo step.
#include "session/GameSession.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"

namespace orv {

void GameSession::Toad_Timer() {
  CheckTimerOff();
  TDeck* F = Foundation(1);
  if (!F) return;
  const int n = F->DeckTag, m = GroupCount(TableauSlots), base = F->CardVal();
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray tab = SlotGroup(TableauSlots);
  // Base cards from the stock first, then from the pile in the waste's place.
  AutoPlayBaseDuziz(found, n, tab, m, Stock, base, true);
  AutoPlayBaseDuziz(found, n, tab, m, Waste, base, true);
  if (!AutoPlayOff) {
    AutoPlayToFoundations(found, n, tab, m, Waste, F->Rule, base, F->Wait, true);
    AutoPlayToFoundations(found, n, tab, m, Stock, F->Rule, base, F->Wait, false);
  }
  WinOrStuck(AllFoundationsComplete(found, n));
}

void GameSession::Swedish_Timer() {
  CheckTimerOff();
  int cards = 0;
  for (int i = 1; i <= 2; ++i)
    if (const TDeck* f = Foundation(i)) cards += f->DuzizCount();
  WinOrStuck(cards == 104);
}

void GameSession::AcceptUpRegardlessOfSuit(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && RuleUp(Sender->TopCard, ACard);
}

void GameSession::NoActionAfterMoveFoundation(TDeck*, TDeck*, TCard*) {}

}  // namespace orv
