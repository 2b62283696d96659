// Tower of Pisa: the nine cards Two to Ten of one suit on three piles, moved one at a
// time onto any higher card of the suit or into an empty pile, until one pile holds all
// nine in order, Ten at the bottom.
#include "games/pairing_grid/PairingGridGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

namespace {

// Pairs met walking down from the top card while both cards are face up; Ordered counts
// those whose upper card is exactly one rank lower in the suit.
void CountPairs(const TDeck* Pile, int& Pairs, int& Ordered) {
  Pairs = Ordered = 0;
  for (TCard* c = Pile->TopCard; c && c->CardBelow && c->Face() && c->CardBelow->Face(); c = c->CardBelow) {
    ++Pairs;
    if (RuleDownInSuit(c->CardBelow, c)) ++Ordered;
  }
}

}  // namespace

void PairingGridGames::Tower_Of_Pisa_Score() {
  int ordered = 0;
  for (int i = 1; i <= 3; ++i) {
    int pairs = 0, n = 0;
    CountPairs(Tableau(i), pairs, n);
    ordered += n;
  }
  Board1->SetScore(ordered * Board1->FoundationPoints - 9);
}

void PairingGridGames::Tower_Of_Pisa_AfterUndoRedo(TDeck*) { Tower_Of_Pisa_Score(); }

void PairingGridGames::Tower_Of_Pisa_Timer() {
  CheckTimerOff();
  Tower_Of_Pisa_Score();
  for (int i = 1; i <= 3; ++i) {
    TDeck* t = Tableau(i);
    if (t->DuzizCount() != 9) continue;
    int pairs = 0, ordered = 0;
    CountPairs(t, pairs, ordered);
    if (pairs == ordered) {
      GameWon();
      return;
    }
  }
  CheckTimerOn();
}

void PairingGridGames::Tower_Of_Pisa_Setup() {
  TBoard& b = Board();
  Waste = b.AddDeck();
  Waste->SetVLeft(100);
  Waste->SetVTop(5);
  Stock = b.AddDeck();
  Stock->SetVLeft(10);
  Stock->SetVTop(5);
  for (int i = 1; i <= 3; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    t->CanShowCard = true;
    t->SetVLeft(85 * i + 15);
    t->SetVShift(22);
    t->SetVBShift(6);
    t->SetVTop(30);
    t->SetTag(4);
    t->OnAddWithRule = Handler<&GameSession::AcceptFoundation>(static_cast<GameSession*>(this));
    t->DeckTag = 3;
    t->Rule = RuleLowerInSuit;
    t->SetCardVal(1);
    t->FillEmpty = -1;
    t->AcceptCardGroup = false;
    t->TipString = QStringLiteral("Play card of lower rank");
    t->EmptyDeckTipString = QStringLiteral("Play %s on the empty Tableau");
  }
  // The suit is drawn before any card.
  const int suit = RandomCardIndex(ReplayDeal, 4);
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  for (int k = 1; k <= 52; ++k) {
    TCard* c = CardPool[static_cast<size_t>(k)];
    if (c->Rank() < 2 || c->Rank() > 10 || c->Suit() != suit) continue;
    c->Show();
    c->SetFace(true);
    Waste->AddCard(c);
  }
  b.SetScore(-9);
  for (int i = 1; i <= 3; ++i)
    for (int j = 0; j < 3; ++j) DealRandomCard(Tableau(i), Waste, true);
  b.FreeDeck(Waste);
  b.FreeDeck(Stock);
  Waste = Stock = nullptr;
  SetCheckHandler<&PairingGridGames::Tower_Of_Pisa_Timer>(this);
  b.OnAfterUndo = Handler<&PairingGridGames::Tower_Of_Pisa_AfterUndoRedo>(this);
  b.OnAfterRedo = Handler<&PairingGridGames::Tower_Of_Pisa_AfterUndoRedo>(this);
}

}  // namespace orv
