// Difficult Sequence: four foundations built up and six tableau piles built down, each
// in a fixed cycle of suits; the check handler lays the Aces. New Manner and Barricade:
// two packs, tableau piles of three cards that are refilled from a stock played card by
// card, its top card always face up; only the Aces go up by themselves.
#include "games/nonbuilding/NonBuildingGames.h"

#include "cardtable/AutoPlay.h"
#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

namespace {

// Upper lies correctly on Lower in the tableau's cycle (Hearts, Clubs, Diamonds,
// Spades). Nothing lies on an Ace, the tableau's base: the drag pair builds nothing
// there either, so a click cannot do what a drag refuses.
bool Difficult_Sequence_InOrder(TCard* Lower, TCard* Upper) {
  if (!Lower || !RuleDownSuitCycle(Lower, Upper)) return false;
  const TDeck* pile = Lower->HostDeck;
  return !pile || Lower->Rank() != pile->CardVal();
}

// The card below X is face up and X lies correctly on it.
bool RestsInOrder(TCard* X) {
  return X->CardBelow && X->CardBelow->Face() && Difficult_Sequence_InOrder(X->CardBelow, X);
}

constexpr int TableauTag = 4;
constexpr int StockTag = 2;

}  // namespace

// --- 49 Difficult Sequence ---

void NonBuildingGames::Difficult_Sequence_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(10, 5, 100, 5);
  CreateFoundations(235, 5, 1, 80, FoundationSlots, 4, 1);
  for (int i = 1; i <= 4; ++i) {
    TDeck* f = Foundation(i);
    f->Rule = RuleUpSuitCycle;
    // Foundations of Tag 1 never open to the player: the check handler lays the Aces.
    f->OnAddWithRule = Handler<&GameSession::AcceptFoundationInTurn>(kit);
  }
  for (int i = 1; i <= 6; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    PlaceAt(t, 80 * i - 4, 140);
    t->SetVShift(18);
    t->SetTag(TableauTag);
    t->SetCardVal(1);
    t->DeckTag = 6;
    t->Rule = RuleDownSuitCycle;
    t->OnAddWithRule = Handler<&NonBuildingGames::Difficult_Sequence_AcceptTableau>(this);
    t->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(kit);
    t->OnDragSelect = Handler<&GameSession::DragSelectDownSuitCycle>(kit);
    t->OnDragRule = Handler<&GameSession::DragRuleDownSuitCycle>(kit);
    t->TipString = QStringLiteral("Build the Tableau %s");
    t->EmptyDeckTipString = QStringLiteral("Play any card or group of cards on the empty Tableau");
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 52);
  for (int i = 1; i <= 6; ++i) DealRandomCard(Tableau(i), Waste);
  for (int k = 0; k < 46; ++k) DealRandomCard(Stock, Waste, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  InstallFanHooks();
  // The shared check handler: Aces always, then one safe card unless Autoplay is off.
  SetCheckHandler<&GameSession::Uni_Timer>(kit);
}

void NonBuildingGames::Difficult_Sequence_AcceptTableau(TDeck* Sender, TCard*& Card, bool& Action, bool clicked) {
  Action = false;
  if (!Card) return;
  const TDeck* from = Card->HostDeck;
  const bool inRun = from && from->Tag() == TableauTag && Difficult_Sequence_InOrder(Card->CardBelow, Card);
  if (TCard* top = Sender->TopCard) {
    // From a run, the part from the card that fits moves.
    TCard* x = Card;
    if (inRun)
      while (!Difficult_Sequence_InOrder(top, x) && RestsInOrder(x)) x = x->CardBelow;
    if (!Difficult_Sequence_InOrder(top, x)) return;
    Card = x;
    Action = true;
    return;
  }
  Action = true;
  if (!clicked || !inRun) return;
  switch (Ui().AskEmptyColumn()) {
    case EmptyColAnswer::MoveColumn:
      while (RestsInOrder(Card)) Card = Card->CardBelow;
      break;
    case EmptyColAnswer::MoveSingleCard: break;
    default: Card = nullptr; break;
  }
}

// --- 51 New Manner, 52 Barricade ---

struct NonBuildingGames::TRefillStockRow {
  int Piles;    // tableau piles of three cards, in rows of six
  int RowTop;   // the first row's VTop
  int RowStep;  // from one row to the next
};

void NonBuildingGames::New_Manner_Setup() { RefillStockGame({.Piles = 18, .RowTop = 120, .RowStep = 124}); }
void NonBuildingGames::Barricade_Setup() { RefillStockGame({.Piles = 12, .RowTop = 140, .RowStep = 180}); }

void NonBuildingGames::RefillStockGame(const TRefillStockRow& R) {
  TBoard& b = Board();
  GameSession* kit = this;
  // The pack lies on the waste until it is dealt.
  Waste = b.AddDeck();
  PlaceAt(Waste, 100, 5);
  TDeck* s = Stock = b.AddDeck();
  PlaceAt(s, 10, 5);
  s->SetVShift(2);
  s->SetGShift(2);
  s->SetTag(StockTag);
  s->SetShowEmpty(2);
  s->OnAddWithRule = b.RefuseCardHandler();
  s->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(kit);
  s->TipString = QStringLiteral("Empty tableau piles are automatically filled from the Stock");
  s->EmptyDeckTipString = QStringLiteral("No building");
  CreateFoundationsAndTableau(120, 5, 1, 76, FoundationSlots, 8, 1, 120, R.RowTop, 1, 107, TableauSlots, R.Piles, 4,
                              0);
  for (int i = 1; i <= 8; ++i) {
    Foundation(i)->SetTag(3);
    Foundation(i)->OnAfterMove = Handler<&NonBuildingGames::RefillTag4FromStock>(this);
  }
  for (int i = 1; i <= R.Piles; ++i) {
    TDeck* t = Tableau(i);
    t->CanShowCard = false;
    t->SetTag(TableauTag);
    t->OnAfterMove = Handler<&NonBuildingGames::RefillTag4FromStock>(this);
    PlaceAt(t, 107 * ((i - 1) % 6) + 120, R.RowStep * ((i - 1) / 6) + R.RowTop);
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  for (int k = 0; k < 3 * R.Piles; ++k) DealRandomCard(Tableau(k % R.Piles + 1), Waste);
  while (Waste->TopCard) DealRandomCard(Stock, Waste, false);
  Stock->TopCard->SetFace(true);
  b.FreeDeck(Waste);
  Waste = nullptr;
  SetCheckHandler<&NonBuildingGames::New_Manner_Timer>(this);
}

// A stock card played anywhere uncovers the next, which turns up; a tableau pile left
// empty takes the stock's top card at once. Both join the move's undo step.
void NonBuildingGames::RefillTag4FromStock(TDeck* Source, TDeck*, TCard*) {
  if (!Source) return;
  if (Source->Tag() == StockTag) {
    if (TCard* next = Source->TopCard) next->SetFace(true);
  } else if (Source->Tag() == TableauTag && Source->IsEmpty()) {
    RefillPileFromStock(Source, 1);
  }
}

// Only the Aces go up by themselves, from the tableau and the stock's top, whatever
// Autoplay says.
void NonBuildingGames::New_Manner_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  const int n = GroupCount(FoundationSlots);
  AutoPlayBaseDuziz(found, n, SlotGroup(TableauSlots), GroupCount(TableauSlots), Stock, 1, true);
  WinOrStuck(AllFoundationsComplete(found, n));
}

}  // namespace orv
