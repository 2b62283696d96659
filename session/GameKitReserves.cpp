// Kit routines for reserves laid out as columns or overlapping fans, foundations whose
// base card stays, two-way building on a card, and fixed cards pulled from the pack
// before a deal. Several families install them.
#include "session/GameSession.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

// --- an Ace row and a King row ---

void GameSession::CreateAceAndKingRows(int AceLeft, int AceTop, int KingLeft, int KingTop, int Step, bool Column) {
  CreateFoundations(AceLeft, AceTop, !Column, Step, FoundationSlots, 4, 1);
  CreateFoundations(KingLeft, KingTop, !Column, Step, ReserveSlots, 4, 13);
  for (int i = 1; i <= 4; ++i) Reserve(i)->Rule = MirrorRule(Foundation(1));
}

void GameSession::DealSecondPackAcesAndKings(TDeck* Pack) {
  // In a fresh pack of 104 these places give the second pack's Aces, then its Kings, of
  // Spades, Hearts, Diamonds and Clubs, each counted in the pack left by the one before.
  DealByPositions(Pack, FoundationSlots, {13, 25, 37, 49});
  DealByPositions(Pack, ReserveSlots, {1, 12, 23, 34});
}

// --- selects and acceptance ---

void GameSession::SelectAboveBottomCard(TDeck* Sender, TCard*&, bool& Action, bool, bool& clickable,
                                        bool& ActionOnClick) {
  clickable = true;
  ActionOnClick = false;
  Action = Sender && Sender->DuzizCount() > 1;
}

// Alternative's fans take a loose group this way too; the square games' piles lift
// single cards, so there the top card alone is asked.
void GameSession::AcceptUpOrDownInSuitOnCard(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = OfferCardOrLooseGroup(Sender, ACard, [Sender](TCard* c) {
    return Sender->TopCard && (RuleUpInSuit(Sender->TopCard, c) || RuleDownInSuit(Sender->TopCard, c));
  });
}

void GameSession::Alternative_AcceptDownPile(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && RuleDownInSuit(Sender->TopCard, ACard) && Sender->DuzizCount() < 13;
}

// --- a reserve column that empties from its end ---

int GameSession::ReserveColumnGap() const {
  const TDeck* first = SlotAt(ReserveSlots, 1);
  const int n = first ? first->DeckTag : 0;
  for (int k = 1; k <= n; ++k)
    if (const TDeck* p = SlotAt(ReserveSlots, k); !p || p->IsEmpty()) return k;
  return n + 1;
}

void GameSession::RefillFromBraidOrWaste(TDeck* Source, TDeck*, TCard*) {
  if (!Source || !Source->IsEmpty()) return;
  const int tag = Source->Tag();
  if (tag >= 101 && tag <= 104) {
    const int gap = ReserveColumnGap();
    if (gap >= 2)
      if (TDeck* end = SlotAt(ReserveSlots, gap - 1); end && end->TopCard) Source->MoveCard(end->TopCard);
    return;
  }
  if (tag < 105 || tag > 112) return;
  for (TDeck* from : {WasteFan, Waste, Stock})
    if (from && from->TopCard) {
      TurnUpAndMove(Source, from->TopCard);
      return;
    }
}

// --- sixteen overlapping reserve piles ---

int GameSession::HighestReserve(int First) const {
  for (int h = 16; h >= 1; --h)
    if (const TDeck* p = SlotAt(First, h); p && p->TopCard) return h;
  return 0;
}

bool GameSession::ReservePlayable(int Pile, int Highest) {
  if (Highest < 1 || Pile < 1) return false;
  return Pile == Highest || (Highest % 3 == 0 && Pile == Highest - 1);
}

void GameSession::SelectHighestOf(int First, TDeck* Sender, bool& Action, bool& clickable,
                                  bool& ActionOnClick) const {
  clickable = true;
  ActionOnClick = false;
  Action = Sender && ReservePlayable(Sender->Tag() - 10, HighestReserve(First));
}

void GameSession::SelectHighestReserve(TDeck* Sender, TCard*&, bool& Action, bool, bool& clickable,
                                       bool& ActionOnClick) {
  SelectHighestOf(ReserveSlots, Sender, Action, clickable, ActionOnClick);
}

}  // namespace orv
