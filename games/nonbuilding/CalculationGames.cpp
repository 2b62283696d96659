// The Calculation family: foundations that build by a fixed interval regardless of
// suit (Calculation, Pythagor, Four Kings, Mathematics), and Khedive, whose eight
// foundations take their base from the first card played.
#include "games/nonbuilding/NonBuildingGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TBoardButton.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/MoveGroupScope.h"
#include "session/PileTips.h"

#include <QStringList>

namespace orv {

// A row of interval foundations: foundation i at Left + Step (i - 1), Top.
struct NonBuildingGames::TIntervalRow {
  int Count, Left, Step, Top, MaxCards;
  int FirstTerm;  // the multiple of the interval the row's tip starts from
};

// Calculation and Pythagor: Count foundations at FoundLeft, four heaps at HeapLeft.
struct NonBuildingGames::TCalculationLayout {
  int Count, FoundLeft, HeapLeft, HeapTop, HeapVShift;
};

namespace {

const NonBuildingGames::TCalculationLayout CalculationLayout{
    .Count = 4, .FoundLeft = 160, .HeapLeft = 160, .HeapTop = 110, .HeapVShift = 18};
const NonBuildingGames::TCalculationLayout PythagorLayout{
    .Count = 8, .FoundLeft = 130, .HeapLeft = 290, .HeapTop = 120, .HeapVShift = 16};

constexpr int IntervalTagBase = 20;
constexpr int MathematicsColumns = 8;

// "Build the Foundation up by twos, regardless of suit: 2, 4, 6, ..., K": the multiples
// of the interval from FirstTerm on, counted modulo 13 (the King is 0).
QString IntervalTip(int Interval, int FirstTerm) {
  static const char* const Words[] = {"", "ones", "twos", "threes", "fours", "fives", "sixes", "sevens", "eights"};
  static const char* const Ranks[] = {"K", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q"};
  QStringList terms;
  for (int k = FirstTerm; k <= 13; ++k) terms << QLatin1String(Ranks[k * Interval % 13]);
  return QStringLiteral("Build the Foundation up by %1, regardless of suit: %2")
      .arg(QLatin1String(Words[Interval]), terms.join(QStringLiteral(", ")));
}

// The top card of F continued by F's interval gives Card, and a King ends every
// interval sequence.
bool IntervalTakes(const TDeck* F, const TCard* Card) {
  const TCard* top = F->TopCard;
  return top && Card && top->Rank() != 13 && (top->Rank() + F->Tag() - IntervalTagBase) % 13 == Card->Rank() % 13;
}

// The interval foundations (as many as the first one's DeckTag) hold Each cards apiece.
bool EveryFoundationHolds(GameSession& s, int Each) {
  const int n = s.Foundation(1) ? s.Foundation(1)->DeckTag : 0;
  int cards = 0;
  for (int i = 1; i <= n; ++i) cards += s.Foundation(i)->DuzizCount();
  return n > 0 && cards == Each * n;
}

}  // namespace

void NonBuildingGames::AddIntervalFoundations(const TIntervalRow& R) {
  for (int i = 1; i <= R.Count; ++i) {
    TDeck* f = Foundation(i) = Board().AddDeck();
    PlaceAt(f, R.Left + R.Step * (i - 1), R.Top);
    f->SetTag(IntervalTagBase + i);
    f->DeckTag = R.Count;
    f->SetShowEmpty(1);
    f->SetFlatPile(false);
    f->MaxCardCount = R.MaxCards;
    f->SetCardVal(1);
    f->AcceptCardGroup = false;
    f->TipString = IntervalTip(i, R.FirstTerm);
  }
}

// --- setups ---

void NonBuildingGames::DealCalculation(const TCalculationLayout& L) {
  TBoard& b = Board();
  AddIntervalFoundations({.Count = L.Count, .Left = L.FoundLeft, .Step = 80, .Top = 5, .MaxCards = 13, .FirstTerm = 1});
  for (int i = 1; i <= L.Count; ++i) {
    TDeck* f = Foundation(i);
    f->OnSelect = b.RefuseSelectHandler();
    f->OnAddWithRule = Handler<&NonBuildingGames::AcceptByInterval>(this);
    f->OnAfterMove = Handler<&NonBuildingGames::IntervalFoundationAfterMove>(this);
  }
  const QString heapTip = QStringLiteral(
      "Play cards from the stock to the Tableau, regardless of rank and suit     No building within the Tableau");
  for (int i = 1; i <= 4; ++i) {
    TDeck* h = Tableau(i) = b.AddDeck();
    PlaceAt(h, L.HeapLeft + 80 * (i - 1), L.HeapTop);
    h->SetVShift(L.HeapVShift);
    h->SetTag(4);
    h->DeckTag = 4;
    h->SetShowEmpty(3);
    h->CanShowCard = true;
    h->OnAddWithRule = Handler<&GameSession::AcceptFromStockPile>(static_cast<GameSession*>(this));
    h->OnAfterMove = Handler<&NonBuildingGames::IntervalFoundationAfterMove>(this);
    h->OnDoubleSelect = Handler<&NonBuildingGames::SendToIntervalFoundation>(this);
    h->TipString = h->EmptyDeckTipString = heapTip;
  }
  Waste = b.AddDeck();
  PlaceAt(Waste, 10, 5);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  Waste->SetTag(1);
  Waste->SetShowEmpty(2);
  Waste->OnAddWithRule = b.RefuseCardHandler();
  Waste->OnDoubleSelect = Handler<&NonBuildingGames::SendToIntervalFoundation>(this);
  Waste->TipString = QString::fromLatin1(tips::StockToFoundationsAndTableau);
  Waste->EmptyDeckTipString = QStringLiteral("No redeal");
  TDeck* pack = Stock = b.AddDeck();
  PlaceAt(pack, 120, 5);
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();

  LoadPack(pack, 13 * L.Count);
  // Each foundation's base is a fixed card of the pack: no draw is spent on it.
  for (int i = 1; i <= L.Count; ++i) Foundation(i)->DealFrom(pack, 13 + 11 * (i - 1), true);
  while (pack->TopCard) DealRandomCard(Waste, pack, true);
  b.FreeDeck(pack);
  Stock = nullptr;
  SetCheckHandler<&NonBuildingGames::Calculation_Timer>(this);
}

void NonBuildingGames::Calculation_Setup() { DealCalculation(CalculationLayout); }

void NonBuildingGames::Pythagor_Setup() { DealCalculation(PythagorLayout); }

void NonBuildingGames::Four_Kings_Setup() {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  AddIntervalFoundations({.Count = 4, .Left = 160, .Step = 80, .Top = 120, .MaxCards = 12, .FirstTerm = 2});
  for (int i = 1; i <= 4; ++i) {
    TDeck* f = Foundation(i);
    f->OnSelect = b.RefuseSelectHandler();
    f->OnAddWithRule = Handler<&NonBuildingGames::AcceptByInterval>(this);
    f->OnAfterMove = Handler<&NonBuildingGames::Four_Kings_AfterMove>(this);
  }
  for (int i = 1; i <= 4; ++i) {
    TDeck* d = Reserve(i) = b.AddDeck();
    PlaceAt(d, 80 * i + 80, 5);
    d->SetTag(4);
    d->DeckTag = 4;
    d->SetShowEmpty(3);
    d->CanShowCard = true;
    d->OnAddWithRule = b.RefuseCardHandler();
    d->OnSelect = b.RefuseSelectHandler();
    d->TipString = d->EmptyDeckTipString = QStringLiteral("No building");
  }
  CreateStockAndWaste(5, 5, 5, 120);
  Waste->TipString = QStringLiteral("Play cards from the Waste to the foundations");
  if (WasteFan) WasteFan->TipString = Waste->TipString;
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();

  LoadPack(Waste, 52);
  // The intervals A-4 onto the display piles, the bases 2, 4, 6, 8 onto the foundations.
  for (int i = 1; i <= 4; ++i) Reserve(i)->DealFrom(Waste, 13 + 11 * (i - 1), true);
  for (int i = 1; i <= 4; ++i) Foundation(i)->DealFrom(Waste, 12 + 9 * (i - 1), true);
  while (Waste->TopCard) DealRandomCard(Stock, Waste, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  InstallFanHooks();
  SetCheckHandler<&NonBuildingGames::Four_Kings_Timer>(this);
}

void NonBuildingGames::Mathematics_Setup() {
  TBoard& b = Board();
  b.SetRotation_Counter(1);
  b.Rotation_Number = MathematicsColumns + 1;
  TDeck* pack = Waste = b.AddDeck();
  PlaceAt(pack, 100, 390);
  Stock = b.AddDeck();
  PlaceAt(Stock, 10, 5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->SetShowEmpty(4);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  AddIntervalFoundations({.Count = 8, .Left = 132, .Step = 76, .Top = 105, .MaxCards = 12, .FirstTerm = 2});
  for (int i = 1; i <= 8; ++i) {
    TDeck* f = Foundation(i);
    f->OnAddWithRule = Handler<&NonBuildingGames::Mathematics_AcceptFoundation>(this);
    f->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
    f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
  }
  for (int i = 1; i <= 8; ++i) {
    TDeck* d = Reserve(i) = b.AddDeck();
    PlaceAt(d, 76 * i + 56, 5);
    d->SetShowEmpty(4);
    d->OnSelect = b.RefuseSelectHandler();
    d->OnAddWithRule = b.RefuseCardHandler();
    d->TipString = d->EmptyDeckTipString = QStringLiteral("No building");
  }
  for (int i = 1; i <= MathematicsColumns; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    PlaceAt(t, 76 * i + 56, 210);
    t->SetVShift(3);
    t->SetTag(4);
    t->DeckTag = MathematicsColumns;
    t->CanShowCard = true;
    t->OnAddWithRule = b.RefuseCardHandler();
    t->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
    t->TipString = QStringLiteral("There is no building on the Tableau");
    t->EmptyDeckTipString = QStringLiteral("Empty Tableau cannot be filled");
  }
  CreateRedealButton(QStringLiteral("Re&Arrange"), 10, 260, Handler<&NonBuildingGames::Mathematics_Click>(this));
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();

  LoadPack(pack, 104);
  // Display pile i shows the interval i: a draw of another rank goes back on top of
  // the pack and a fresh card is drawn, so the draws spent depend on the seed.
  for (int i = 1; i <= 8; ++i) {
    TDeck* d = Reserve(i);
    DealRandomCard(d, pack, true);
    while (d->TopCard->Rank() != i) {
      pack->DealFrom(d, 1, true);
      DealRandomCard(d, pack, true);
    }
  }
  for (int k = 0; k < 96; ++k) DealRandomCard(Stock, pack, false);
  for (int i = 1; i <= 8; ++i) {
    const int base = 2 * Reserve(i)->TopCard->Rank() % 13;
    Foundation(i)->SetCardVal(base);
    Foundation(i)->FillEmpty = base;
  }
  b.FreeDeck(pack);
  Waste = nullptr;
  // Each column takes the stock's bottom card twelve times: the cards in drawing order.
  for (int j = 1; j <= MathematicsColumns; ++j)
    for (int k = 0; k < 12; ++k) Tableau(j)->DealFrom(Stock, Stock->DuzizCount(), true);
  b.OnAfterUndo = Handler<&GameSession::ReArrangeButtonAfterUndo>(static_cast<GameSession*>(this));
  b.OnAfterRedo = Handler<&GameSession::ReArrangeButtonAfterRedo>(static_cast<GameSession*>(this));
  SetCheckHandler<&NonBuildingGames::Mathematics_Timer>(this);
}

void NonBuildingGames::Khedive_Setup() {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(10, 125, 100, 125);
  Waste->TipString = QStringLiteral("Play cards from the Waste to the foundations");
  if (WasteFan) WasteFan->TipString = Waste->TipString;
  CreateFoundations(54, 5, 1, 77, FoundationSlots, 8, -1);
  for (int i = 1; i <= 8; ++i) {
    TDeck* f = Foundation(i);
    f->SetVLeft(77 * (i - 1) + (i <= 4 ? 54 : 147));
    f->OnAddWithRule = Handler<&GameSession::ChosenBaseAccept>(static_cast<GameSession*>(this));
    f->OnBeforeMove = Handler<&GameSession::ChosenBaseBeforeMove>(static_cast<GameSession*>(this));
    f->OnAfterMove = Handler<&GameSession::RefillFromWasteOrStock>(static_cast<GameSession*>(this));
  }
  // A triangle of five rows, one pile at the top, nine at the bottom.
  int n = 0;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c <= 2 * r; ++c) {
      TDeck* t = Tableau(++n) = b.AddDeck();
      PlaceAt(t, 370 + 75 * (c - r), 25 + 100 * r);
      t->SetTag(10);
      t->DeckTag = 25;
      t->OnAddWithRule = b.RefuseCardHandler();
      t->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
      t->TipString = QString::fromLatin1(tips::TableauToFoundationsNoBuilding);
      t->EmptyDeckTipString = QStringLiteral("Empty Tableau cannot be filled");
    }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();

  LoadPack(Waste, 104);
  for (int i = 1; i <= 25; ++i) DealRandomCard(Tableau(i), Waste, true);
  for (int k = 0; k < 79; ++k) DealRandomCard(Stock, Waste, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  InstallFanHooks();
  // No check handler until the first foundation card fixes the base.
  b.OnAfterUndo = Handler<&GameSession::ChosenBaseAfterUndo>(static_cast<GameSession*>(this));
  b.OnAfterRedo = Handler<&GameSession::ChosenBaseAfterRedo>(static_cast<GameSession*>(this));
}

// --- pile handlers ---

void NonBuildingGames::AcceptByInterval(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  Action = IntervalTakes(Sender, Card);
}

void NonBuildingGames::Mathematics_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  Action = Sender->IsEmpty() ? Card && Card->Rank() == Sender->CardVal() : IntervalTakes(Sender, Card);
}

void NonBuildingGames::SendToIntervalFoundation(TDeck* Sender) {
  CheckTimerOff();
  TCard* card = Sender ? Sender->TopCard : nullptr;
  const int n = Foundation(1) ? Foundation(1)->DeckTag : 0;
  for (int i = 1; card && i <= n; ++i)
    if (TDeck* f = Foundation(i); f && IntervalTakes(f, card)) {
      MoveDeselected(f, card);
      break;
    }
  CheckTimerOn();
}

void NonBuildingGames::IntervalFoundationAfterMove(TDeck*, TDeck*, TCard*) {}

void NonBuildingGames::Four_Kings_AfterMove(TDeck*, TDeck*, TCard*) {}

void NonBuildingGames::Mathematics_Click(void*) {
  TBoard& b = Board();
  if (!RedealButton || !Stock) return;
  b.SetGameStarted(1);
  const int c = b.Rotation_Counter();
  if (c == b.Rotation_Number || c < 1 || c > MathematicsColumns) {
    RedealButton->SetEnabled(false);
    return;
  }
  TDeck* column = Tableau(c);
  const int n = column->DuzizCount();
  RedealButton->SetEnabled(false);
  {
    MoveGroupScope group(b);
    // The column goes onto the empty stock in one move and is dealt back from column c
    // on, one card a column, wrapping after the last.
    if (n > 0) {
      b.AnimateMoves = false;
      Stock->MoveCard(column->CardAt(n));
      for (int k = 1; k <= n && Stock->TopCard; ++k)
        Tableau((c + k - 2) % MathematicsColumns + 1)->MoveCard(Stock->TopCard);
    }
    b.SetRotation_Counter(c + 1);
    b.RecordRotation();
  }
  b.AnimateMoves = true;
  RedealButton->SetEnabled(b.Rotation_Counter() < b.Rotation_Number);
}

// --- check handlers ---

void NonBuildingGames::Calculation_Timer() {
  CheckTimerOff();
  WinOrStuck(EveryFoundationHolds(*this, 13));
}

// Four Kings' foundations start on their second card.
void NonBuildingGames::Four_Kings_Timer() {
  CheckTimerOff();
  WinOrStuck(EveryFoundationHolds(*this, 12));
}

void NonBuildingGames::Mathematics_Timer() {
  CheckTimerOff();
  bool empty = true;
  for (int j = 1; j <= MathematicsColumns; ++j) empty = empty && Tableau(j)->IsEmpty();
  WinOrStuck(empty);
}

}  // namespace orv
