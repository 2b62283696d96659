// Dutchess and Selective Canfield: one pack whose foundation base is chosen by the
// player's first foundation card. Until then the waste, the fan, the tableau (Dutchess)
// and the reserve (Selective Canfield) are locked and no check handler runs. Dutchess
// starts from one of four reserves of three cards; Selective Canfield from one of five
// cards dealt in a row, the row closing up behind the card chosen.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"
#include "session/PileTips.h"

namespace orv {

namespace {

constexpr int SelectiveCanfield = 256;

const char* const DutchessWasteTip = "Play cards from the Waste to the foundations and to the tableau";

}  // namespace

bool FitsDownAltColor(TCard* Lower, TCard* Upper) {
  if (!Upper) return true;
  return Lower && RuleAlternateColor(Lower, Upper) && RuleDown(Lower, Upper);
}

// --- 174 Dutchess ---

void OpenReserveGames::Dutchess_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(10, 5, 100, 5);
  for (TDeck* w : {Waste, WasteFan})
    if (w) w->OnSelect = Handler<&OpenReserveGames::SelectAfterBaseChosen>(this);
  CreateFoundations(250, 5, 1, 79, FoundationSlots, 4, -1);
  for (int i = 1; i <= 4; ++i) Foundation(i)->OnAfterMove = Handler<&OpenReserveGames::BaseChosenAfterMove>(this);
  for (int i = 1; i <= 4; ++i) {
    // A square of two by two.
    TDeck* r = Reserve(i) = AddReserve(5 + 115 * ((i - 1) % 2), 125 + 101 * ((i - 1) / 2), 0);
    r->SetGShift(14);
    r->SetTag(5);
    r->DeckTag = 4;
    r->TipString = QString::fromLatin1(DutchessWasteTip);
    r->EmptyDeckTipString = QStringLiteral("No building");
  }
  CreateTableau(FoundationSlots, -1, 250, 115, 1, 79, TableauSlots, 4, 18, 0);
  for (int i = 1; i <= 4; ++i) {
    // Reserve cards are refused until the first tick after the base is chosen.
    Tableau(i)->DisabledTag = 5;
    Tableau(i)->OnSelect = Handler<&OpenReserveGames::SelectAfterBaseChosen>(this);
  }
  TDeck* pack = FitAndLoad(52, true);
  for (int i = 1; i <= 4; ++i) DealCards(Reserve(i), pack, 3);
  DealEach(pack, TableauSlots, 4);
  DealCards(Stock, pack, 36, false);
  FinishCanfieldWaste();
  b.OnAfterUndo = Handler<&GameSession::ChosenBaseAfterUndo>(kit);
  b.OnAfterRedo = Handler<&OpenReserveGames::BaseChosenAfterRedo>(this);
  // No check handler: the base card installs it.
}

// --- 256 Selective Canfield ---

void OpenReserveGames::Selective_Canfield_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  // Unlimited redeals: the counter and the budget both say so, or the three-card
  // redeal would refuse every pass while the stock shows the redeal mark.
  SetUnlimitedRedeals();
  StockDealCount = 3;
  Waste = b.AddDeck();
  Waste->SetVLeft(100);
  Waste->SetVTop(5);
  Waste->OnSelect = Handler<&GameSession::WasteSelectDealThree>(kit);
  WasteFan = b.AddDeck();
  WasteFan->SetDeckToAlign(Waste);
  WasteFan->SetVLeft(100);
  WasteFan->SetVTop(5);
  WasteFan->SetGShift(15);
  WasteFan->OnSelect = Handler<&OpenReserveGames::SelectAfterBaseChosen>(this);
  for (TDeck* w : {Waste, WasteFan}) {
    w->SetTag(1);
    w->SetShowEmpty(4);
    w->OnAddWithRule = b.RefuseCardHandler();
    w->OnDoubleSelect = Handler<&GameSession::DoubleClickToFoundation>(kit);
    w->TipString = QString::fromLatin1(DutchessWasteTip);
  }
  Stock = b.AddDeck();
  Stock->SetVLeft(5);
  Stock->SetVTop(5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->SetShowEmpty(3);
  Stock->OnSelect = Handler<&GameSession::StockDealThree>(kit);
  Stock->SetTag(2);
  Stock->OnEmptySelect = Handler<&GameSession::StockRedealThree>(kit);
  RedealMarkFromBudget = true;
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->TipString = QStringLiteral("Click on the Stock to deal three cards at a time to the waste pile");
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);

  CreateFoundations(250, 5, 1, 79, FoundationSlots, 4, -1);
  for (int i = 1; i <= 4; ++i) {
    TDeck* f = Foundation(i);
    f->Rule = RuleUpInSuit;
    f->Wait = false;
    f->OnAddWithRule = Handler<&OpenReserveGames::Selective_Canfield_AcceptFoundation>(this);
    f->OnAfterMove = Handler<&OpenReserveGames::BaseChosenAfterMove>(this);
  }
  TDeck* reserve = Reserve(1) = AddReserve(5, 125, 5);
  reserve->SetTag(5);
  reserve->DeckTag = 1;
  reserve->OnSelect = Handler<&OpenReserveGames::SelectAfterBaseChosen>(this);

  for (int i = 1; i <= 5; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    t->SetVLeft(250 + 79 * (i - 1));
    t->SetVTop(125);
    t->SetVShift(18);
    t->CanShowCard = true;
    t->SetTag(4);
    t->DeckTag = 4;  // the fifth pile only holds the fifth card until the base is chosen
    t->Rule = RuleDownAlternateColor;
    t->TipString = QStringLiteral("Build the Tableau %s");
    t->EmptyDeckTipString = QStringLiteral("Play any card or group of cards on the empty Tableau");
    if (i == 5) {
      t->SetShowEmpty(4);
      t->OnAddWithRule = b.RefuseCardHandler();
      continue;
    }
    t->SetShowEmpty(0);
    t->OnAddWithRule = Handler<&OpenReserveGames::Selective_Canfield_AcceptTableau>(this);
    t->OnAfterMove = Handler<&OpenReserveGames::Selective_Canfield_AfterMove>(this);
    t->OnDoubleSelect = Handler<&GameSession::DoubleClickToFoundation>(kit);
    t->OnDragSelect = Handler<&GameSession::DragSelectDownAlternate>(kit);
    t->OnDragRule = Handler<&GameSession::DragRuleDownAlternate>(kit);
  }
  TDeck* pack = FitAndLoad(52, false);
  DealCards(reserve, pack, 13, false);
  reserve->TopCard->SetFace(true);
  DealEach(pack, TableauSlots, 5);
  DealCards(Stock, pack, 34, false);
  FinishCanfieldWaste();
  b.OnAfterUndo = Handler<&GameSession::ChosenBaseAfterUndo>(kit);
  b.OnAfterRedo = Handler<&OpenReserveGames::BaseChosenAfterRedo>(this);
}

// --- the chosen base ---

void OpenReserveGames::SelectAfterBaseChosen(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked,
                                             bool& clickable, bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = false;
  Action = Foundation(1)->CardVal() > 0;
  // The waste's card stays under the fan while the fan shows cards, lock or no lock.
  if (Action && Sender == Waste) WasteSelectDealThree(Sender, ACard, Action, clicked, clickable, ActionOnClick);
}

void OpenReserveGames::BaseChosenAfterMove(TDeck*, TDeck* Dest, TCard* Card) {
  if (Dest->CardVal() == -1 && Card) {
    KeepOpenBase();
    SetFoundationBase(FoundationSlots, TableauSlots, Card->Rank());
    for (int i = 1; i <= GroupCount(FoundationSlots); ++i) Foundation(i)->Invalidate();
    if (BaseGameNumber == SelectiveCanfield) {
      // The row closes up behind the card taken; a pile with no card to give moves nothing.
      for (int i = 1; i <= 4; ++i)
        if (Tableau(i)->IsEmpty() && Tableau(i + 1)->TopCard) Tableau(i)->MoveCard(Tableau(i + 1)->TopCard);
      SetCheckHandler<&OpenReserveGames::Selective_Canfield_Timer>(this);
    } else {
      SetCheckHandler<&OpenReserveGames::Dutchess_Timer>(this);
    }
  }
  if (TCard* top = Reserve(1)->TopCard; top && !top->Face()) top->SetFace(true);
}

void OpenReserveGames::BaseChosenAfterRedo(TDeck*) {
  const int n = GroupCount(FoundationSlots);
  const TCard* only = OnlyFoundationCard();
  if (!only) return;
  KeepOpenBase();
  SetFoundationBase(FoundationSlots, TableauSlots, only->Rank());
  for (int i = 1; i <= n; ++i) Foundation(i)->Invalidate();
  if (BaseGameNumber == SelectiveCanfield) {
    SetCheckHandler<&OpenReserveGames::Selective_Canfield_Timer>(this);
  } else {
    SetCheckHandler<&OpenReserveGames::Dutchess_Timer>(this);
    // In play the check that follows the base card unlocks the tableau for reserve
    // cards; no check follows Redo (nor the replay of a saved game or a snapshot), and
    // the position it brings back must be as open as the one played.
    UnlockTableauForReserve();
  }
}

void OpenReserveGames::UnlockTableauForReserve() {
  for (int i = 1; i <= GroupCount(TableauSlots); ++i) Tableau(i)->DisabledTag = 0;
}

// --- Selective Canfield's rules ---

void OpenReserveGames::Selective_Canfield_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && (Sender->CardVal() == -1 || RuleUpInSuit(Sender->TopCard, ACard));
}

void OpenReserveGames::Selective_Canfield_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard || Foundation(1)->CardVal() <= 0) return;
  const TDeck* source = ACard->HostDeck;
  if (Sender->IsEmpty()) {
    // A waste card waits while the reserve can fill the gap.
    Action = !(source && source->Tag() == 1 && Reserve(1)->TopCard);
    return;
  }
  TCard* T = Sender->TopCard;
  if (source && source->Tag() == 4 && FitsDownAltColor(ACard->CardBelow, ACard)) {
    // Down a correct run to the card that fits, so a click anywhere moves what fits.
    TCard* X = ACard;
    while (FitsDownAltColor(X->CardBelow, X) && !FitsDownAltColor(T, X)) X = X->CardBelow;
    if (FitsDownAltColor(T, X)) {
      ACard = X;
      Action = true;
    }
    return;
  }
  Action = FitsDownAltColor(T, ACard);
}

void OpenReserveGames::Selective_Canfield_AfterMove(TDeck*, TDeck*, TCard*) {
  if (TCard* top = Reserve(1)->TopCard; top && !top->Face()) top->SetFace(true);
}

// --- check handlers ---

void OpenReserveGames::Dutchess_Timer() {
  CheckTimerOff();
  TDeck* F = Foundation(1);
  const int n = F->DeckTag, m = GroupCount(TableauSlots), base = F->CardVal();
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray tab = SlotGroup(TableauSlots);
  const TDeckArray reserves = SlotGroup(ReserveSlots);
  AutoPlayBaseDuziz(found, n, tab, m, Waste, base, true);
  AutoPlayBaseDuziz(found, n, reserves, m, Waste, base, true);
  if (!AutoPlayOff) {
    AutoPlayToFoundations(found, n, reserves, m, Waste, F->Rule, base, F->Wait, false);
    AutoPlayToFoundations(found, n, tab, m, Waste, F->Rule, base, F->Wait, false);
  }
  // From the first tick after the base is chosen the tableau takes reserve cards.
  UnlockTableauForReserve();
  WinOrStuck(AllFoundationsComplete(found, n));
}

void OpenReserveGames::Selective_Canfield_Timer() {
  CheckTimerOff();
  TDeck* F = Foundation(1);
  const int base = F->CardVal();
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray tab = SlotGroup(TableauSlots);
  TDeck* reserve = Reserve(1);
  for (TDeck* w : {Waste, reserve}) AutoPlayBaseDuziz(found, 4, tab, 4, w, base, true);
  if (!AutoPlayOff)
    for (TDeck* w : {Waste, reserve}) AutoPlayUp(found, 4, tab, 4, w, RuleUpInSuit, base, F->Wait, false);
  // Each refill from the reserve is an undo step of its own.
  TBoard& b = Board();
  for (int i = 1; i <= 4; ++i)
    if (Tableau(i)->IsEmpty() && reserve->TopCard) {
      b.BeginMoveGroup();
      Tableau(i)->MoveCard(reserve->TopCard);
      if (TCard* top = reserve->TopCard; top && !top->Face()) top->SetFace(true);
      b.EndMoveGroup();
    }
  WinOrStuck(AllFoundationsComplete(found, 4));
}

}  // namespace orv
