// The Spider family: the tableau is built down into runs, and a complete run, King to
// Ace, leaves as a whole for a foundation. The stock deals a card to every tableau
// pile (or everything is dealt at the start, in Mrs Mop). The score counts the pairs
// already in sequence and is worked out again at every tick and after undo and redo.
#include "games/stock_waste/StockWasteGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/MoveGroupScope.h"

namespace orv {

namespace {

constexpr int OpenSpider = 223;
constexpr int BlackWidow = 224;
constexpr int SpiderTwoSuit = 301;
constexpr int SpiderOneSuit = 302;
constexpr int WillOTheWisp = 250;
constexpr int MrsMop = 292;
constexpr int SimpleSimon = 226;

const QString EmptyTableauTip = QStringLiteral("Play any card or group of cards on the empty Tableau");
const QString InSuitTip = QStringLiteral(
    "Build the Tableau down regardless of suit    Groups in sequence down in suit may be moved as a unit");
const QString SameColorTip = QStringLiteral(
    "Build the Tableau down regardless of suit    Groups in sequence down by the same color may be moved as a unit");
const QString AnySuitTip = QStringLiteral(
    "Build the Tableau down regardless of suit    Groups in sequence down regardless of suit may be moved as a unit");

// How a card continues the run beneath it, by game.
TCardRule RunRule(int Base) {
  switch (Base) {
    case BlackWidow:
    case SpiderOneSuit: return RuleDown;
    case SpiderTwoSuit: return RuleDownSameColor;
    default: return RuleDownInSuit;
  }
}

// The run rule as a pair test: nothing on top is always in sequence, and nothing
// continues an Ace (a King never goes on round the corner).
bool SpiderPairInSequence(TCardRule Rule, TCard* Lower, TCard* Upper) {
  if (!Upper) return true;
  return Lower && Rule(Lower, Upper) && Lower->Rank() != 1;
}

bool ContinuesBeneath(TCardRule Rule, TCard* C) {
  return C && C->CardBelow && SpiderPairInSequence(Rule, C->CardBelow, C);
}

// Thirteen cards, face up, the Ace on top and every card one below the card beneath
// it by Rule: a run that shares its pile with any other card is not complete.
bool HoldsCompleteRun(const TDeck* P, TCardRule Rule) {
  if (!P || P->DuzizCount() != 13 || !P->TopCard || P->TopCard->Rank() != 1) return false;
  for (TCard* c = P->TopCard; c->CardBelow; c = c->CardBelow)
    if (!Rule(c->CardBelow, c)) return false;
  return P->TopCard->Face();
}

}  // namespace

// Pairs of adjacent face-up cards, the upper one continuing the lower one by Rule (by
// the pile's own rule when Rule is nullptr), over tableau piles 1..Count; pairs below a
// break in sequence count too.
int StockWasteGames::PairsInSequence(int Count, TCardRule Rule) {
  int pairs = 0;
  for (int i = 1; i <= Count; ++i) {
    TDeck* t = Tableau(i);
    const TCardRule rule = Rule ? Rule : t ? t->Rule : nullptr;
    if (!rule) continue;
    for (TCard* c = t->TopCard; c && c->CardBelow && c->Face() && c->CardBelow->Face(); c = c->CardBelow)
      if (rule(c->CardBelow, c)) ++pairs;
  }
  return pairs;
}

// --- setups ---

TDeck* StockWasteGames::SpiderPile(int VLeft, int VTop) {
  TDeck* d = Board().AddDeck();
  d->SetVLeft(VLeft);
  d->SetVTop(VTop);
  return d;
}

void StockWasteGames::SpiderPackAndStock(int StockLeft, bool Handlers) {
  TBoard& b = Board();
  Waste = SpiderPile(100, 5);
  Stock = SpiderPile(StockLeft, 5);
  if (!Handlers) return;
  Waste->SetTag(1);
  Waste->SetShowEmpty(4);
  Waste->OnAddWithRule = b.RefuseCardHandler();
  Waste->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(this);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->SetShowEmpty(2);
  Stock->OnSelect = Handler<&StockWasteGames::StockDealIfNoEmptyPile>(this);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->TipString = QStringLiteral("Click on the Stock to deal one card to each tableau pile");
  Stock->EmptyDeckTipString = QStringLiteral("No redeal");
}

TDeck* StockWasteGames::SpiderFoundation(int Slot, int VLeft, int MaxCards, int Count) {
  TDeck* f = Foundation(Slot) = SpiderPile(VLeft, 5);
  f->SetShowEmpty(1);
  f->SetFlatPile(false);
  f->AutoScore = false;
  f->MaxCardCount = MaxCards;
  f->DeckTag = Count;
  f->SetCardVal(-1);
  f->Wait = false;
  f->OnSelect = Board().RefuseSelectHandler();
  return f;
}

void StockWasteGames::SpiderTableau(int Count, int Left, int Step, bool TurnsUp) {
  const int base = BaseGameNumber;
  for (int i = 1; i <= Count; ++i) {
    TDeck* t = Tableau(i) = SpiderPile(Left + Step * (i - 1), 120);
    t->CanShowCard = true;
    t->SetVShift(18);
    t->SetVBShift(6);
    t->SetTag(4);
    t->DeckTag = Count;
    t->SetCardVal(1);
    t->OnAddWithRule = Handler<&StockWasteGames::AcceptRunOnTableau>(this);
    if (TurnsUp) {
      t->OnDoubleSelect = Handler<&StockWasteGames::SendSuitRunToFoundation>(this);
      t->OnAfterMove = Handler<&GameSession::TurnUpTopCardExceptStock>(this);
    }
    const TCardRule run = RunRule(base);
    if (run == RuleDown)
      t->OnDragSelect = Handler<&GameSession::DragSelectDown>(this);
    else if (run == RuleDownSameColor)
      t->OnDragSelect = Handler<&GameSession::DragSelectDownSameColor>(this);
    else
      t->OnDragSelect = Handler<&GameSession::DragSelectDownInSuit>(this);
    t->OnDragRule = Handler<&GameSession::DragRuleDown>(this);
    t->TipString = base == SpiderTwoSuit                          ? SameColorTip
                   : base == SpiderOneSuit || base == BlackWidow ? AnySuitTip
                                                                  : InSuitTip;
    t->EmptyDeckTipString = EmptyTableauTip;
  }
  TBoard& b = Board();
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
}

void StockWasteGames::Spider_Setup() {
  const int base = BaseGameNumber;
  SpiderPackAndStock(10, true);
  for (int i = 1; i <= 8; ++i) {
    TDeck* f = SpiderFoundation(i, 87 + 77 * i, 13, 8);
    f->OnDragRule = Handler<&GameSession::DragRuleFullSequenceToEmpty>(this);
    f->TipString = QStringLiteral("No building");
    if (base == SpiderTwoSuit) {
      f->OnAddWithRule = Handler<&StockWasteGames::Spider_Two_Suit_AcceptFoundation>(this);
      f->EmptyDeckTipString = QStringLiteral(
          "Move a sequence of cards built down by the same color from Kings to Ace to an empty Foundation");
    } else if (base == SpiderOneSuit) {
      f->OnAddWithRule = Handler<&StockWasteGames::Spider_One_Suit_AcceptFoundation>(this);
      f->EmptyDeckTipString = QStringLiteral(
          "Move a sequence of cards built down regardless of suit from Kings to Ace to an empty Foundation");
    } else {
      f->OnAddWithRule = Handler<&StockWasteGames::AcceptSuitRunOnFoundation>(this);
      f->EmptyDeckTipString = QStringLiteral(
          "Move a sequence of cards built down in suit from Kings to Ace to an empty Foundation");
    }
  }
  SpiderTableau(10, 10, 77, true);
  LoadPack(Waste, 104);
  // Piles 1-4 take six cards, the others five; only the tops are face up (all of them
  // in Open Spider).
  InTurn(Waste, 10, 54, base == OpenSpider ? 0 : 54);
  for (int i = 1; i <= 10; ++i) Tableau(i)->TopCard->SetFace(true);
  RestToStock(Waste, 50);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  TBoard& b = Board();
  if (base == SpiderTwoSuit) {
    SetCheckHandler<&StockWasteGames::Spider2S_Timer>(this);
    b.OnAfterUndo = Handler<&StockWasteGames::Spider_Two_Suit_AfterUndo>(this);
    b.OnAfterRedo = Handler<&StockWasteGames::Spider_Two_Suit_AfterRedo>(this);
  } else if (base == SpiderOneSuit) {
    SetCheckHandler<&StockWasteGames::Spider1S_Timer>(this);
    b.OnAfterUndo = Handler<&StockWasteGames::Spider_One_Suit_AfterUndo>(this);
    b.OnAfterRedo = Handler<&StockWasteGames::Spider_One_Suit_AfterRedo>(this);
  } else {
    SetCheckHandler<&StockWasteGames::Spider_Timer>(this);
    b.OnAfterUndo = Handler<&StockWasteGames::Spider_AfterUndo>(this);
    b.OnAfterRedo = Handler<&StockWasteGames::Spider_AfterRedo>(this);
  }
}

// Spiderette, Will o' the Wisp and Mrs Mop: one foundation for every run.
void StockWasteGames::OneFoundationSpider(bool MrsMopPiles) {
  SpiderPackAndStock(MrsMopPiles ? 5 : 10, !MrsMopPiles);
  TDeck* f = MrsMopPiles ? SpiderFoundation(1, 904, 104, 1) : SpiderFoundation(1, 520, 52, 4);
  f->OnAddWithRule = Handler<&StockWasteGames::AcceptSuitRunOnFoundation>(this);
  // A drop moves the card dragged and the cards on it: the run is taken by its King.
  // Left to the click's question, a drop of the Ace would send the Ace up alone.
  f->OnDragRule = Handler<&GameSession::DragRuleFullSequenceToEmpty>(this);
  f->TipString = f->EmptyDeckTipString = QStringLiteral("Pile for discarded cards");
  if (MrsMopPiles)
    SpiderTableau(13, 5, 75, false);
  else
    SpiderTableau(7, 10, 85, true);
  LoadPack(Waste, MrsMopPiles ? 104 : 52);
}

void StockWasteGames::FinishOneFoundationSpider() {
  if (Waste) {
    Waste->SetVShift(2);
    Waste->SetGShift(2);
  }
  TBoard& b = Board();
  b.OnAfterUndo = Handler<&StockWasteGames::RescoreSpideretteAfterUndo>(this);
  b.OnAfterRedo = Handler<&StockWasteGames::RescoreSpideretteAfterRedo>(this);
  SetCheckHandler<&StockWasteGames::Spiderette_Timer>(this);
}

void StockWasteGames::Spiderette_Setup() {
  OneFoundationSpider(false);
  Staircase(Waste, 7);
  RestToStock(Waste, 24);
  FinishOneFoundationSpider();
}

void StockWasteGames::Will_O_The_Wisp_Setup() {
  OneFoundationSpider(false);
  InTurn(Waste, 7, 21, 14);
  RestToStock(Waste, 31);
  FinishOneFoundationSpider();
}

void StockWasteGames::Mrs_Mop_Setup() {
  OneFoundationSpider(true);
  InTurn(Waste, 13, 104);
  // Everything is dealt: the game plays without a waste or a stock.
  Board().FreeDeck(Waste);
  Board().FreeDeck(Stock);
  Waste = Stock = nullptr;
  FinishOneFoundationSpider();
}

// --- the stock ---

void StockWasteGames::StockDealIfNoEmptyPile(TDeck* Sender, TCard*&, bool& Action, bool clicked, bool& clickable,
                                             bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = Sender->TopCard != nullptr;
  // A dry run counts the deal as a move even while a pile is empty.
  if (!clicked || !ActionOnClick) return;
  const int n = GroupCount(TableauSlots);
  for (int i = 1; i <= n; ++i)
    if (Tableau(i)->IsEmpty()) {
      ActionOnClick = false;
      Ui().Message(QStringLiteral("All empty tableau piles must be filled"));
      return;
    }
  MoveGroupScope group(Board());
  for (int i = 1; i <= n && Sender->TopCard; ++i) {
    TCard* c = Sender->TopCard;
    c->SetFace(true);
    Tableau(i)->MoveCard(c);
  }
}

// --- click moves ---

void StockWasteGames::AcceptRunOnTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  Action = false;
  if (!ACard) return;
  const int base = BaseGameNumber;
  const TCardRule run = RunRule(base);
  TDeck* source = ACard->HostDeck;
  const bool fromTableau = source && source->Tag() == 4;
  if (Sender->IsEmpty()) {
    Action = true;
    if (!clicked || !fromTableau || !ContinuesBeneath(run, ACard)) return;
    switch (Ui().AskEmptyColumn()) {
      case EmptyColAnswer::MoveColumn:
        while (ContinuesBeneath(run, ACard)) ACard = ACard->CardBelow;
        break;
      case EmptyColAnswer::MoveSingleCard: break;
      default: ACard = nullptr; break;
    }
    return;
  }
  TCard* T = Sender->TopCard;
  // A card one rank below T of another suit fits too, where the game allows it at
  // this step: on the way down a run, at its base, or as a single card.
  auto fits = [&](TCard* c, bool AnySuit) {
    return SpiderPairInSequence(run, T, c) || (AnySuit && RuleDown(T, c) && T->Rank() != 1);
  };
  if (fromTableau && ContinuesBeneath(run, ACard)) {
    const bool alongTheRun = base != WillOTheWisp && base != SimpleSimon;
    const bool atTheBase = base != WillOTheWisp;
    for (TCard* c = ACard; c; c = c->CardBelow) {
      const bool isBase = !ContinuesBeneath(run, c);
      if (fits(c, isBase ? atTheBase : alongTheRun)) {
        ACard = c;
        Action = true;
        return;
      }
      if (isBase) return;
    }
    return;
  }
  Action = fits(ACard, true);
}

// A complete run goes up from its pile as one move, carried by its King.
void StockWasteGames::AcceptCompleteRun(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, TCardRule Rule) {
  Action = false;
  if (!ACard || !Sender->IsEmpty() || ACard->Rank() != 1) return;
  TDeck* P = ACard->HostDeck;
  if (!P || P->Tag() != 4 || P->TopCard != ACard || !HoldsCompleteRun(P, Rule)) return;
  Action = true;
  if (!clicked) return;
  Sender->MoveCard(P->BottomCard());
  ACard = nullptr;
}

void StockWasteGames::AcceptSuitRunOnFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  AcceptCompleteRun(Sender, ACard, Action, clicked, RuleDownInSuit);
}
void StockWasteGames::Spider_Two_Suit_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  AcceptCompleteRun(Sender, ACard, Action, clicked, RuleDownSameColor);
}
void StockWasteGames::Spider_One_Suit_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  AcceptCompleteRun(Sender, ACard, Action, clicked, RuleDown);
}

// A double click sends a run in suit up (in every member, whatever its complete-run rule).
void StockWasteGames::SendSuitRunToFoundation(TDeck* Sender) {
  if (!HoldsCompleteRun(Sender, RuleDownInSuit)) return;
  TDeck* empty = FirstEmptyFoundation(8);
  if (!empty) return;
  Sender->TopCard->SetSelected(false);
  Board().SelectedDeck = nullptr;
  empty->MoveCard(Sender->BottomCard());
}

// --- check handlers and scores ---

void StockWasteGames::SpiderCheck(TCardRule CompleteRule, bool (StockWasteGames::*Score)()) {
  CheckTimerOff();
  if (!AutoPlayOff)
    for (int i = 1; i <= 10; ++i)
      if (HoldsCompleteRun(Tableau(i), CompleteRule))
        if (TDeck* f = FirstEmptyFoundation(8)) f->MoveCard(Tableau(i)->BottomCard());
  (this->*Score)();
  WinOrStuck(AllFoundationsComplete(SlotGroup(FoundationSlots), Foundation(1)->DeckTag));
}

void StockWasteGames::Spider_Timer() { SpiderCheck(RuleDownInSuit, &StockWasteGames::Spider_Score); }
void StockWasteGames::Spider2S_Timer() { SpiderCheck(RuleDownSameColor, &StockWasteGames::Spider2S_Score); }
void StockWasteGames::Spider1S_Timer() { SpiderCheck(RuleDown, &StockWasteGames::Spider1S_Score); }

void StockWasteGames::Spiderette_Timer() {
  CheckTimerOff();
  const int n = GroupCount(TableauSlots);
  TDeck* f = Foundation(1);
  for (int i = 1; i <= n; ++i)
    if (HoldsCompleteRun(Tableau(i), RuleDownInSuit)) f->MoveCard(Tableau(i)->BottomCard());
  Spiderette_Score();
  if (f->DuzizCount() == (BaseGameNumber == MrsMop ? 104 : 52)) {
    GameWon();
    return;
  }
  CheckTimerOn();
}

bool StockWasteGames::SpiderScore(TCardRule Rule) {
  int started = 0;
  for (int i = 1; i <= 8; ++i)
    if (Foundation(i) && !Foundation(i)->IsEmpty()) ++started;
  TBoard& b = Board();
  b.SetScore((PairsInSequence(10, Rule) + 13 * started) * b.FoundationPoints - 104);
  return false;
}

bool StockWasteGames::Spider_Score() { return SpiderScore(RuleDownInSuit); }
bool StockWasteGames::Spider2S_Score() { return SpiderScore(RuleDownSameColor); }
bool StockWasteGames::Spider1S_Score() { return SpiderScore(RuleDown); }

bool StockWasteGames::Spiderette_Score() {
  TBoard& b = Board();
  const int pairs = PairsInSequence(GroupCount(TableauSlots), RuleDownInSuit);
  b.SetScore((pairs + Foundation(1)->DuzizCount()) * b.FoundationPoints - (BaseGameNumber == MrsMop ? 104 : 52));
  return false;
}

void StockWasteGames::Spider_AfterUndo(TDeck*) { Spider_Score(); }
void StockWasteGames::Spider_AfterRedo(TDeck*) { Spider_Score(); }
void StockWasteGames::Spider_Two_Suit_AfterUndo(TDeck*) { Spider2S_Score(); }
void StockWasteGames::Spider_Two_Suit_AfterRedo(TDeck*) { Spider2S_Score(); }
void StockWasteGames::Spider_One_Suit_AfterUndo(TDeck*) { Spider1S_Score(); }
void StockWasteGames::Spider_One_Suit_AfterRedo(TDeck*) { Spider1S_Score(); }
void StockWasteGames::RescoreSpideretteAfterUndo(TDeck*) { Spiderette_Score(); }
void StockWasteGames::RescoreSpideretteAfterRedo(TDeck*) { Spiderette_Score(); }

}  // namespace orv
