// Four games without tableau building. Divorce plays a face-up stock onto foundations
// built down by twos from the Kings and the Queens, with four heaps to park cards on;
// Strip plays four piles onto six foundations that take any card and then one rank
// either way; Stalactites and Constitution build up from one rank above their display
// cards, Stalactites with two cells, Constitution from a stock that deals a card to
// each tableau pile.
#include "games/nonbuilding/NonBuildingGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"
#include "session/PileTips.h"

namespace orv {

namespace {

void FoundationTips(TDeck* f) {
  f->TipString = QStringLiteral("Build the Foundation %s");
  f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
}

}  // namespace

// --- Divorce ---

void NonBuildingGames::Divorce_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  Waste = b.AddDeck();
  PlaceAt(Waste, 100, 5);
  // The stock lies face up: its top card is picked up directly.
  Stock = b.AddDeck();
  PlaceAt(Stock, 10, 140);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->SetTag(1);
  Stock->SetShowEmpty(2);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(kit);
  Stock->TipString = QString::fromLatin1(tips::StockToFoundationsAndTableau);
  Stock->EmptyDeckTipString = QStringLiteral("No redeal");
  // Four King piles ending at the Ace, four Queen piles ending at the Two.
  for (int i = 1; i <= 8; ++i) {
    TDeck* f = Foundation(i) = b.AddDeck();
    PlaceAt(f, 75 * i - 70, 10);
    f->SetTag(2);
    f->DeckTag = 8;
    f->SetShowEmpty(1);
    f->SetFlatPile(false);
    f->MaxCardCount = i <= 4 ? 7 : 6;
    f->SetCardVal(i <= 4 ? 13 : 12);
    f->Rule = RuleDownByTwoInSuit;
    f->OnSelect = b.RefuseSelectHandler();
    f->OnAddWithRule = Handler<&NonBuildingGames::Divorce_AcceptFoundation>(this);
    FoundationTips(f);
  }
  // The heaps say twelve piles: a walk over the group stops at the first nil slot.
  for (int i = 1; i <= 4; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    PlaceAt(t, 90 * i + 95, 140);
    t->SetVShift(17);
    t->SetTag(10);
    t->DeckTag = 12;
    t->SetShowEmpty(3);
    t->OnAddWithRule = Handler<&GameSession::AcceptFromStockPile>(kit);
    t->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(kit);
    t->TipString = t->EmptyDeckTipString = QStringLiteral(
        "Play cards from the stock to the Tableau, regardless of rank and suit     No building within the Tableau");
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 52);
  // The Kings and then the Queens lie at fixed places in the fresh pack: no draw is spent.
  DealByPositions(Waste, FoundationSlots, {1, 13, 25, 37});
  DealByPositions(Waste, FoundationSlots, {1, 12, 23, 34}, {5, 6, 7, 8});
  while (Waste->TopCard) DealRandomCard(Stock, Waste, true);
  b.FreeDeck(Waste);
  Waste = nullptr;
  SetCheckHandler<&NonBuildingGames::Divorce_Timer>(this);
}

void NonBuildingGames::Divorce_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  TCard* top = Sender->TopCard;
  Action = Card && top && Card->Suit() == top->Suit() && Card->Rank() == top->Rank() - 2;
}

void NonBuildingGames::Divorce_Timer() {
  CheckTimerOff();
  bool empty = Stock && Stock->IsEmpty();
  for (int i = 1; i <= GroupCount(TableauSlots) && Tableau(i); ++i) empty = empty && Tableau(i)->IsEmpty();
  WinOrStuck(empty);
}

// --- Strip ---

void NonBuildingGames::Strip_Setup() {
  TBoard& b = Board();
  Waste = b.AddDeck();
  PlaceAt(Waste, 100, 5);
  Stock = b.AddDeck();
  PlaceAt(Stock, 10, 5);
  for (int i = 1; i <= 6; ++i) {
    TDeck* f = Foundation(i) = b.AddDeck();
    PlaceAt(f, 75 * i + 242, 5);
    f->SetTag(3);
    f->DeckTag = 6;
    f->SetShowEmpty(1);
    f->SetFlatPile(false);
    f->Rule = RuleUpOrDown;
    f->OnSelect = b.RefuseSelectHandler();
    f->OnAddWithRule = Handler<&NonBuildingGames::Strip_AcceptFoundation>(this);
    FoundationTips(f);
  }
  for (int i = 1; i <= 4; ++i) {
    TDeck* t = Tableau(i) = AddOpenPile(75 * i - 65, 5, 4, tips::TableauToFoundationsNoBuilding,
        tips::TableauToFoundationsNoBuilding);
    t->SetVShift(18);
    t->DeckTag = 4;
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 52);
  for (int k = 1; k <= 52; ++k) DealRandomCard(Tableau((k - 1) % 4 + 1), Waste);
  for (TDeck** d : {&Waste, &Stock}) {
    b.FreeDeck(*d);
    *d = nullptr;
  }
  SetCheckHandler<&NonBuildingGames::Strip_Timer>(this);
}

void NonBuildingGames::Strip_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  TCard* top = Sender->TopCard;
  Action = Card && (!top || RuleUp(top, Card) || RuleDown(top, Card));
}

void NonBuildingGames::Strip_Timer() {
  CheckTimerOff();
  bool empty = true;
  for (int i = 1; i <= 4; ++i) empty = empty && Tableau(i)->IsEmpty();
  WinOrStuck(empty);
}

// --- Stalactites ---

void NonBuildingGames::Stalactites_Setup() {
  TBoard& b = Board();
  Waste = b.AddDeck();
  PlaceAt(Waste, 100, 390);
  Stock = b.AddDeck();
  PlaceAt(Stock, 10, 5);
  AddIndicatorFoundations(4, 305, 75);
  for (int i = 1; i <= 8; ++i) {
    TDeck* t = Tableau(i) = AddOpenPile(75 * i - 70, 210, 4, tips::TableauToFoundationsNoBuilding);
    t->SetVShift(14);
    t->DeckTag = 8;
    t->OnDoubleSelect = Handler<&NonBuildingGames::Stalactites_DoubleSelect>(this);
  }
  for (int i = 9; i <= 10; ++i) {
    TDeck* c = Tableau(i) = AddOpenPile(i == 9 ? 10 : 95, 5, 5, "Play cards from the Reserve to the foundations",
                                        "Fill the Cell (Reserve) with any single card");
    c->SetVShift(14);
    c->SetShowEmpty(3);
    c->OnAddWithRule = Handler<&GameSession::AcceptSingleOnEmpty>(static_cast<GameSession*>(this));
    c->OnDoubleSelect = Handler<&NonBuildingGames::Stalactites_DoubleSelect>(this);
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 52);
  for (int i = 1; i <= 4; ++i) DealRandomCard(Reserve(i), Waste);
  for (int k = 1; k <= 48; ++k) DealRandomCard(Tableau((k - 1) % 8 + 1), Waste);
  SetBasesAboveIndicators(4);
  for (TDeck** d : {&Waste, &Stock}) {
    b.FreeDeck(*d);
    *d = nullptr;
  }
  SetCheckHandler<&NonBuildingGames::Stalactites_Timer>(this);
}

void NonBuildingGames::Stalactites_DoubleSelect(TDeck* Sender) {
  TCard* card = Sender ? Sender->TopCard : nullptr;
  if (!card) return;
  // The twelfth card is the last a double click plays: the display card closes the foundation.
  for (int i = 1; i <= 4; ++i) {
    TDeck* f = Foundation(i);
    const bool starts = f->IsEmpty() && f->CardVal() == card->Rank();
    if (starts || (f->TopCard && RuleUp(f->TopCard, card) && f->DuzizCount() < 12)) {
      MoveDeselected(f, card);
      return;
    }
  }
  // A cell card stays where it is: the other cell would gain nothing.
  if (Sender->Tag() == 5) return;
  for (int i = 9; i <= 10; ++i)
    if (Tableau(i)->IsEmpty()) {
      MoveDeselected(Tableau(i), card);
      return;
    }
}

void NonBuildingGames::Stalactites_Timer() {
  CheckTimerOff();
  PlayIndicatorsHome(4);
  WinOrStuck(AllFoundationsComplete(SlotGroup(FoundationSlots), 4));
}

// --- Constitution ---

bool NonBuildingGames::Constitution_AllFoundationsStarted() {
  for (int j = 1; j <= 8; ++j)
    if (Foundation(j)->IsEmpty()) return false;
  return true;
}

void NonBuildingGames::Constitution_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  Waste = b.AddDeck();
  PlaceAt(Waste, 100, 390);
  AddClickStock(10, 5, Handler<&GameSession::StockDealToEachPile>(kit),
                QStringLiteral("Click on the Stock to deal one card to each tableau pile"));
  AddIndicatorFoundations(8, 132, 76);
  for (int i = 1; i <= 8; ++i) {
    TDeck* t = Tableau(i) = AddOpenPile(76 * i + 56, 210, 4, tips::TableauToFoundationsNoBuilding);
    t->SetVShift(14);
    t->DeckTag = 8;
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  for (int i = 1; i <= 8; ++i) DealRandomCard(Reserve(i), Waste);
  for (int k = 1; k <= 96; ++k) DealRandomCard(Stock, Waste, false);
  SetBasesAboveIndicators(8);
  b.FreeDeck(Waste);
  Waste = nullptr;
  // The stock deals until every foundation is started; each round's cards that start
  // an empty foundation go up at once. The deal routine is called directly, not through
  // a click: a click would mark the game started, count a move, and do nothing at all
  // while another click is in progress. Two packs hold enough cards of every rank, so
  // the stock never runs out first, but an empty stock ends the deal whatever happens.
  // The window takes the board's size only after the deal, so its rounds do not slide.
  const bool animate = b.AnimateMoves;
  b.AnimateMoves = false;
  while (!Constitution_AllFoundationsStarted() && Stock->TopCard) {
    TCard* none = nullptr;
    bool action = false, clickable = false, onClick = false;
    StockDealToEachPile(Stock, none, action, true, clickable, onClick);
    for (int j = 1; j <= 8; ++j) {
      TDeck* f = Foundation(j);
      TCard* display = Reserve(j)->TopCard;
      for (int k = 1; k <= 8 && f->IsEmpty(); ++k)
        if (TCard* top = Tableau(k)->TopCard; top && RuleDown(top, display)) f->MoveCard(top);
    }
  }
  b.AnimateMoves = animate;
  // The deal is neither the player's first action nor a move.
  b.SetGameStarted(0);
  b.MoveCount = 0;
  SetCheckHandler<&GameSession::Simple_Timer>(kit);
}

}  // namespace orv
