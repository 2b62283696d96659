// Friday the Thirteenth, Display and Heap: a row of thirteen foundations, one to a rank,
// each built up to a fixed height (by colour in Heap, regardless of suit in the others).
// Friday the Thirteenth and Display open their foundations from left to right; Display
// plays its first pass through three waste piles and its second through a standard
// stock and waste; Heap deals its cards to 23 open piles and may redeal them at random.
#include "games/nonbuilding/NonBuildingGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/MoveGroupScope.h"
#include "session/PileTips.h"

namespace orv {

namespace {
constexpr const char* WasteTip = "Play cards from the Waste to the foundations";
constexpr const char* FirstPassStockTip =
    "Play cards from the Stock to any of three waste piles or foundation piles";
// Where Display's and Heap's pack pile waits off the table once the deal is done.
constexpr int PackOffTable = -500;
}  // namespace

// --- the shared row ---

void NonBuildingGames::AddThirteenFoundations(int Top, int Height, TCardRule Rule, TDeckEvent Accept) {
  CreateFoundations(10, Top, 1, 73, FoundationSlots, 13, -1);
  for (int i = 1; i <= 13; ++i) {
    TDeck* f = Foundation(i);
    f->SetVShift(3);
    f->MaxCardCount = Height;
    f->OnAddWithRule = Accept;
    f->SetTag(10 + i);
    f->Rule = Rule;
    f->Wait = true;
  }
}

void NonBuildingGames::SetThirteenBases(int Offset, int Step) {
  for (int i = 1; i <= 13; ++i) {
    const int rank = ((Step * i + Offset) % 13 + 13) % 13 + 1;
    Foundation(i)->SetCardVal(rank);
    Foundation(i)->FillEmpty = rank;
  }
}

int NonBuildingGames::ThirteenFoundationCards() const {
  int n = 0;
  for (int i = 1; i <= 13; ++i)
    if (const TDeck* f = SlotAt(FoundationSlots, i)) n += f->DuzizCount();
  return n;
}

// No automatic play: the player carries every card home.
void NonBuildingGames::Friday13_Timer() {
  CheckTimerOff();
  WinOrStuck(ThirteenFoundationCards() == 52);
}

void NonBuildingGames::Display_Timer() {
  CheckTimerOff();
  WinOrStuck(ThirteenFoundationCards() == 104);
}

// --- 310 Friday the Thirteenth ---

void NonBuildingGames::Friday_The_Thirteenth_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(10, 5, 110, 5);
  for (TDeck* w : {Waste, WasteFan})
    if (w) w->TipString = QString::fromLatin1(WasteTip);
  AddThirteenFoundations(145, 4, RuleUp, Handler<&GameSession::AcceptFoundationInTurn>(kit));
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  InstallFanHooks();
  LoadPack(Waste, 52);
  // The Jack of Spades, Queen of Hearts, King of Clubs and Ace of Diamonds by their
  // places in the fresh pack: no draw is spent.
  DealByPositions(Waste, FoundationSlots, {3, 14, 38, 37});
  SetThirteenBases(9);
  for (int k = 0; k < 48; ++k) DealRandomCard(Stock, Waste, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  SetCheckHandler<&NonBuildingGames::Friday13_Timer>(this);
}

// --- 388 Display ---

void NonBuildingGames::Display_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  SetRedealLimit(GameNumber);
  // The open stock of the first pass; it turns into the waste of the second.
  TDeck* open = Waste = b.AddDeck();
  open->SetVShift(2);
  open->SetGShift(2);
  open->OnAddWithRule = b.RefuseCardHandler();
  // The pack while dealing, off the table; the stock of the second pass.
  Stock = b.AddDeck();
  Stock->SetVLeft(-105);
  Stock->SetVTop(5);
  Stock->TipString = QString::fromLatin1(tips::StockTurnsToWaste);
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  AddThirteenFoundations(145, 8, RuleUp, Handler<&GameSession::AcceptFoundationInTurn>(kit));
  for (int i = 1; i <= 3; ++i) {
    TDeck* w = Reserve(i) = b.AddDeck();
    w->SetVLeft(118 + 110 * i);
    w->SetShowEmpty(3);
    w->DeckTag = 3;
    w->SetVShift(2);
    w->SetGShift(2);
    w->AvoidInClickMove = true;
    w->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(kit);
    w->TipString = QString::fromLatin1(WasteTip);
    w->EmptyDeckTipString = QStringLiteral("Build the Waste from the stock");
  }
  DisplayPassLayout(1);
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  b.OnAfterUndo = Handler<&NonBuildingGames::ThreeWasteLayoutAfterUndo>(this);
  b.OnAfterRedo = Handler<&NonBuildingGames::ThreeWasteLayoutAfterRedo>(this);
  LoadPack(Stock, 104);
  // The first card sets the bases: its rank, then one lower on each pile to the right.
  DealRandomCard(Foundation(1), Stock, true);
  SetThirteenBases(Foundation(1)->TopCard->Rank() + 13, -1);
  for (int k = 0; k < 103; ++k) DealRandomCard(open, Stock, true);
  DisplayPackPileAway();
  SetCheckHandler<&NonBuildingGames::Display_Timer>(this);
}

void NonBuildingGames::DisplayPassLayout(int Pass, bool Gather) {
  TBoard& b = Board();
  GameSession* kit = this;
  TDeck* open = Waste;
  const int n = Reserve(1)->DeckTag;
  if (Pass == 1) {
    open->SetVLeft(5);
    open->SetVTop(5);
    open->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(kit);
    open->SetTag(8);
    open->SetShowEmpty(3);
    open->TipString = QString::fromLatin1(FirstPassStockTip);
    open->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
    open->OnEmptySelect = Handler<&NonBuildingGames::Display_EmptySelectStock>(this);
    for (int i = 1; i <= n; ++i) {
      Reserve(i)->SetVTop(5);
      Reserve(i)->OnAddWithRule = Handler<&GameSession::AcceptFromStockOnly>(kit);
    }
    open->Invalidate();
    return;
  }
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->SetVLeft(5);
  Stock->SetVTop(5);
  Stock->SetTag(8);
  Stock->OnEmptySelect = Handler<&GameSession::StockRedealSimple>(kit);
  Stock->OnSelect = Handler<&GameSession::StockTurnOneLastRedeal>(kit);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  open->SetVLeft(105);
  open->SetVTop(5);
  open->SetShowEmpty(4);
  open->OnEmptySelect.Clear();
  open->TipString = QString::fromLatin1(WasteTip);
  open->Invalidate();
  for (int i = n; i >= 1; --i) {
    TDeck* w = Reserve(i);
    if (Gather)
      while (TCard* c = w->TopCard) {
        c->SetFace(false);
        Stock->MoveCard(c);
      }
    w->SetVTop(-300);
    w->OnAddWithRule = b.RefuseCardHandler();
  }
}

// A click on the empty open stock: the three waste piles, face down, become the stock
// of the second pass; one undo step, which brings the first pass back.
void NonBuildingGames::Display_EmptySelectStock(TDeck*) {
  TBoard& b = Board();
  if (b.Rotation_Number != -2 && b.Rotation_Counter() >= b.Rotation_Number) return;
  MoveGroupScope group(b);
  b.AnimateMoves = false;
  DisplayPassLayout(2, true);
  b.AnimateMoves = true;
  CountPass();
  PackPileLook();
  b.RecordRotation();
}

// The pack pile as the deal leaves it: off the table, taking no card and no click, with
// none of the second pass's card steps or tag. The switch to the second pass undone
// brings it back to this, so the first pass is wired as dealt.
void NonBuildingGames::DisplayPackPileAway() {
  Stock->SetVLeft(PackOffTable);
  Stock->SetVTop(5);
  Stock->SetVShift(0);
  Stock->SetGShift(0);
  Stock->SetTag(0);
  Stock->OnAddWithRule.Clear();
  Stock->OnEmptySelect.Clear();
  Stock->OnSelect = Board().RefuseSelectHandler();
}

void NonBuildingGames::ThreeWasteLayoutAfterUndo(TDeck*) {
  if (!Stock) return;
  // Heap has neither waste piles nor a first pass: only the look of its pack pile.
  if (Reserve(1) && Board().Rotation_Counter() == 1 && Stock->VLeft() > 0) {
    DisplayPackPileAway();
    DisplayPassLayout(1);
    Board().Relayout();
  }
  PackPileLook();
}

void NonBuildingGames::ThreeWasteLayoutAfterRedo(TDeck*) {
  if (!Stock) return;
  if (Reserve(1) && Board().Rotation_Counter() == 2 && Stock->VLeft() < 0) {
    DisplayPassLayout(2);
    Board().Relayout();
  }
  PackPileLook();
}

// The pack pile shows a redeal mark only while it is the stock the player clicks
// (Display's second pass). Off the table it is never clicked: it keeps the plain look
// it was dealt with, or a ring there would promise a redeal that no click makes.
void NonBuildingGames::PackPileLook() {
  if (Stock->VLeft() > 0) {
    RefreshRedealLook();
  } else {
    Stock->SetShowEmpty(0);
    Stock->Invalidate();
  }
}

// --- 389 Heap ---

void NonBuildingGames::Heap_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  SetRedealLimit(GameNumber);
  // The stock pile the player clicks to redeal; it never holds a card.
  TDeck* pile = Waste = b.AddDeck();
  pile->SetVLeft(10);
  pile->SetVTop(140);
  pile->SetVShift(2);
  pile->SetGShift(2);
  pile->OnAddWithRule = b.RefuseCardHandler();
  pile->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(kit);
  pile->SetTag(8);
  pile->SetShowEmpty(b.Rotation_Number != -1 ? 3 : 2);
  pile->TipString = QString::fromLatin1(FirstPassStockTip);
  pile->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  pile->OnEmptySelect = Handler<&NonBuildingGames::Heap_EmptySelectStock>(this);
  // The pack, off the table.
  Stock = b.AddDeck();
  Stock->SetVLeft(-105);
  Stock->SetVTop(5);
  Stock->TipString = QString::fromLatin1(tips::StockTurnsToWaste);
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  AddThirteenFoundations(5, 8, RuleUpSameColor, Handler<&GameSession::AcceptTableau>(kit));
  Foundation(13)->Rule = RuleUpAlternateColor;
  for (int i = 1; i <= 23; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    t->SetVLeft(10 + 115 * (i % 8));
    t->SetVTop(150 + 120 * (i / 8));
    t->SetGShift(9);
    t->SetVShift(0);
    t->SetTag(1);
    t->DeckTag = 23;
    t->OnAddWithRule = b.RefuseCardHandler();
    t->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(kit);
    t->TipString = t->EmptyDeckTipString = QString::fromLatin1(tips::TableauToFoundationsNoBuilding);
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  b.OnAfterUndo = Handler<&NonBuildingGames::ThreeWasteLayoutAfterUndo>(this);
  b.OnAfterRedo = Handler<&NonBuildingGames::ThreeWasteLayoutAfterRedo>(this);
  LoadPack(Stock, 104);
  // Seven of Spades to Six of Spades, all of the second pack, by their places in the
  // fresh pack: no draw is spent.
  DealByPositions(Stock, FoundationSlots, {7, 18, 42, 28, 3, 13, 35, 34, 10, 19, 39, 28, 6});
  SetThirteenBases(5);
  for (int k = 0; k < 91; ++k) DealRandomCard(Tableau(k % 23 + 1), Stock, true);
  Stock->SetVLeft(PackOffTable);
  SetCheckHandler<&NonBuildingGames::Display_Timer>(this);
}

// The tableau gathered and dealt again at random, four cards a pile while they last. The
// new order cannot be replayed from the seed, so nothing before it can be undone and the
// game can no longer be saved.
void NonBuildingGames::Heap_EmptySelectStock(TDeck* Sender) {
  TBoard& b = Board();
  if (b.Rotation_Number != -2 && b.Rotation_Counter() >= b.Rotation_Number) return;
  const int n = Tableau(1)->DeckTag;
  for (int i = n; i >= 1; --i)
    while (Tableau(i)->TopCard) Stock->DealFrom(Tableau(i), 1, true);
  for (int i = 1; i <= n && Stock->TopCard; ++i)
    for (int k = 0; k < 4 && Stock->TopCard; ++k) DealRandomCard(Tableau(i), Stock, true);
  EndRandomRedeal();
  CountPass();
  if (!RedealLeft()) Sender->SetShowEmpty(2);
  Sender->Invalidate();
}

}  // namespace orv
