// Topsy-Turvy Queens, King's Secrets and Locked Duziz: the eight foundations stay off
// the board until their base card goes up by itself, and above the tableau seven
// face-down locked cards wait for the foundation of their column to be completed.
// A release cannot be taken back: the history is cleared and saving stops.
#include "games/stock_waste/StockWasteGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

namespace {

// The three groups of piles, in the order they are made: locked cards, foundations,
// tableau.
constexpr int LockedSlots = 121;
constexpr int HiddenFoundationSlots = 1;
constexpr int LockedTableauSlots = 61;
constexpr int LockedTag = 3;
constexpr int KingsSecrets = 2;
constexpr int LockedDuziz = 152;
const char* const ReleasedTip = "Play \"released\" card up in suit on another foundation";

}  // namespace

TDeck* StockWasteGames::LockedPile(int j) const { return SlotAt(LockedSlots, j); }
TDeck* StockWasteGames::HiddenFoundation(int j) const { return SlotAt(HiddenFoundationSlots, j); }

void StockWasteGames::Topsy_Turvy_Queens_Setup() { LockedCardsSetup(13); }
void StockWasteGames::Locked_Duziz_Setup() { LockedCardsSetup(1); }

void StockWasteGames::LockedCardsSetup(int BaseRank) {
  const bool locked = BaseGameNumber == LockedDuziz;
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(5, 5, 100, 5);
  for (int j = 1; j <= 7; ++j) {
    TDeck* l = SlotAt(LockedSlots, j) = b.AddDeck();
    l->SetVLeft(77 * j - 72);
    l->SetVTop(126);
    l->SetTag(LockedTag);
    l->OnAddWithRule = b.RefuseCardHandler();
    l->OnSelect = Handler<&StockWasteGames::SelectFaceUpTopOnly>(this);
    l->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(this);
  }
  CreateFoundationsAndTableau(8, 131, 1, 77, HiddenFoundationSlots, 8, BaseRank, 5, 230, 1, 77, LockedTableauSlots, 8,
                              locked ? 17 : 18, 0);
  for (int j = 1; j <= 8; ++j) {
    TDeck* f = HiddenFoundation(j);
    f->SetTag(1);
    f->Hide();
    f->SetFlatPile(true);
    if (locked) {
      f->OnAfterMove = Handler<&StockWasteGames::Locked_Duziz_AfterMoveFoundation>(this);
      f->TipString = QStringLiteral("Build the Foundation %s from Ace to King to unlock the \"inprisoned\" card");
    } else {
      f->OnAfterMove = Handler<&StockWasteGames::Topsy_Turvy_Queens_AfterMoveFoundation>(this);
      f->TipString = QStringLiteral("Build the Foundation %s from King to Queen to unlock the \"inprisoned\" card");
    }
    TDeck* t = SlotAt(LockedTableauSlots, j);
    t->SetTag(2);
    // A released card may go only to a foundation here.
    if (!locked) t->DisabledTag = LockedTag;
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  for (int j = 1; j <= 7; ++j) DealRandomCard(LockedPile(j), Waste, false);
  const int rows = BaseGameNumber == KingsSecrets || locked ? 5 : 4;
  for (int k = 1; k <= 8 * rows; ++k) DealRandomCard(SlotAt(LockedTableauSlots, (k - 1) % 8 + 1), Waste, true);
  RestToStock(Waste);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  InstallFanHooks();
  b.OnDuringRedo = Handler<&StockWasteGames::LockedCards_DuringRedo>(this);
  b.OnAfterUndo = Handler<&StockWasteGames::ShowStartedFoundations>(this);
  b.OnAfterRedo = Handler<&StockWasteGames::ShowStartedFoundations>(this);
  if (locked)
    SetCheckHandler<&StockWasteGames::Locked_Timer>(this);
  else
    SetCheckHandler<&StockWasteGames::Check_Kings_TTimer>(this);
}

// The base card goes onto the first foundation that holds no card, which is shown.
bool StockWasteGames::BaseCardUp(TCard* Card) {
  for (int i = 1; i <= 8; ++i)
    if (TDeck* f = HiddenFoundation(i); f->IsEmpty()) {
      f->Show();
      f->MoveCard(Card);
      return true;
    }
  return false;
}

bool StockWasteGames::IsHiddenFoundation(const TDeck* Pile) const {
  for (int i = 1; i <= 8; ++i)
    if (HiddenFoundation(i) == Pile) return true;
  return false;
}

// The column's foundation is complete: its locked card is turned up and may be played.
void StockWasteGames::ReleaseLockedCard(int j, bool WithTip) {
  TDeck* l = LockedPile(j);
  TCard* c = l->TopCard;
  c->SetFace(true);
  if (WithTip) l->TipString = QString::fromLatin1(ReleasedTip);
  l->SetEnabled(true);
  HiddenFoundation(j)->SetEnabled(false);
  TBoard& b = Board();
  b.ClearUndo();
  CanSave = false;
  UpdateUndoButtons();
  b.BringToFront(c);
}

// Base cards go up whatever Autoplay says (a hidden foundation takes nothing from the
// player): one a tick from the tableau or the locked cards, then the waste's.
void StockWasteGames::LockedCardsCheck(bool Kings) {
  CheckTimerOff();
  const int base = Kings ? 13 : 1;
  auto isBase = [base](TCard* c) { return c && c->Face() && c->Rank() == base; };
  for (int j = 1; j <= 8; ++j) {
    TDeck* t = SlotAt(LockedTableauSlots, j);
    TDeck* l = j <= 7 ? LockedPile(j) : nullptr;
    TCard* up = isBase(t->TopCard) ? t->TopCard : l && isBase(l->TopCard) ? l->TopCard : nullptr;
    // The released card's tip goes with the card (the foundation's after-move
    // handler): a base card from the column's tableau leaves it waiting there.
    if (up && BaseCardUp(up)) {
      CheckTimerOn();
      break;
    }
    if (l && l->TopCard && !l->TopCard->Face() && HiddenFoundation(j)->DuzizCount() == 13) ReleaseLockedCard(j, Kings);
  }
  if (Kings) {
    if (isBase(Waste->TopCard)) BaseCardUp(Waste->TopCard);
    if (WasteFan && isBase(WasteFan->TopCard)) BaseCardUp(WasteFan->TopCard);
  } else if (WasteFan && isBase(WasteFan->TopCard)) {
    BaseCardUp(WasteFan->TopCard);
  } else if (isBase(Waste->TopCard)) {
    BaseCardUp(Waste->TopCard);
  }
  WinOrStuck(AllFoundationsComplete(SlotGroup(HiddenFoundationSlots), 8));
}

void StockWasteGames::Check_Kings_TTimer() { LockedCardsCheck(true); }
void StockWasteGames::Locked_Timer() { LockedCardsCheck(false); }

// After undo and redo a foundation is shown exactly while it holds cards. A locked pile
// that holds its card again (a released card taken back from a foundation) is shown too,
// with the released card's tip where the game gives one.
void StockWasteGames::ShowStartedFoundations(TDeck*) {
  for (int i = 1; i <= 8; ++i) {
    TDeck* f = HiddenFoundation(i);
    if (!f) continue;
    if (f->IsEmpty()) {
      f->Hide();
      f->Invalidate();
    } else {
      f->Show();
    }
  }
  const bool tips = BaseGameNumber != LockedDuziz;
  for (int j = 1; j <= 7; ++j) {
    TDeck* l = LockedPile(j);
    if (!l || !l->TopCard) continue;
    if (!l->Visible()) l->Show();
    if (tips && l->TopCard->Face()) l->TipString = QString::fromLatin1(ReleasedTip);
  }
}

// A redone move of a released card onto a foundation empties its locked pile for good,
// as the move did in play.
void StockWasteGames::LockedCards_DuringRedo(TDeck* Source, TDeck* Dest, TCard* Card) {
  FanDuringRedo(Source, Dest, Card);
  if (IsHiddenFoundation(Dest)) Topsy_Turvy_Queens_AfterMoveFoundation(Source, Dest, Card);
}

void StockWasteGames::SelectFaceUpTopOnly(TDeck* Sender, TCard*&, bool& Action, bool, bool& clickable,
                                          bool& ActionOnClick) {
  ActionOnClick = false;
  clickable = true;
  Action = Sender->TopCard && Sender->TopCard->Face();
}

// A locked pile whose card went to a foundation is empty for good: it leaves the board,
// and its tip with it.
void StockWasteGames::Topsy_Turvy_Queens_AfterMoveFoundation(TDeck* Source, TDeck*, TCard*) {
  if (!Source || Source->Tag() != LockedTag) return;
  Source->Hide();
  Source->TipString.clear();
}

void StockWasteGames::Locked_Duziz_AfterMoveFoundation(TDeck* Source, TDeck* Dest, TCard* Card) {
  Topsy_Turvy_Queens_AfterMoveFoundation(Source, Dest, Card);
}

}  // namespace orv
