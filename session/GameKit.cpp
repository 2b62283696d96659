// The shared game kit: stock and waste handlers (one card, three into a fan), deals
// onto the tableau, turning up and refilling, double clicks to the foundations and the
// generic check handler.
#include "session/GameSession.h"

#include "cardtable/TBoard.h"
#include "cardtable/TBoardButton.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"
#include "session/MoveGroupScope.h"

namespace orv {

namespace {

void TurnAndMove(TDeck* Dest, TCard* Card) {
  Card->SetFace(true);
  Dest->MoveCard(Card);
}

}  // namespace

void GameSession::TurnUpAndMove(TDeck* Dest, TCard* Card) {
  if (!Dest || !Card) return;
  MoveGroupScope group(*Board1);
  TurnAndMove(Dest, Card);
}

bool GameSession::RedealLeft() const {
  const TBoard& b = *Board1;
  return b.Rotation_Number == -2 || b.Rotation_Counter() != b.Rotation_Number;
}

void GameSession::RefreshRedealLook() {
  if (!Stock) return;
  Stock->SetShowEmpty(RedealLeft() && !(CrossWhenPlayedOut && StockPlayedOut()) ? 3 : 2);
  Stock->Invalidate();
}

bool GameSession::StockPlayedOut() const {
  return Stock && Stock->IsEmpty() && Waste && Waste->IsEmpty() && (!WasteFan || WasteFan->IsEmpty());
}

void GameSession::CountPass() {
  TBoard& b = *Board1;
  if (b.Rotation_Counter() >= 0) b.SetRotation_Counter(b.Rotation_Counter() + 1);
}

void GameSession::CountPassOn(TDeck* Pile) {
  CountPass();
  if (!RedealLeft()) Pile->SetShowEmpty(2);
}

void GameSession::RestoreRedealMark() {
  if (RedealMarkFromBudget) RefreshRedealLook();
}

void GameSession::PlaceFanOnWaste() {
  if (WasteFan) WasteFan->AlignToDeck();
}

void GameSession::ReturnFanToWaste() {
  if (WasteFan && Waste && WasteFan->TopCard) Waste->MoveCard(WasteFan->BottomCard());
}

// --- three cards into the fan ---

void GameSession::StockDealThree(TDeck* Sender, TCard*&, bool& Action, bool clicked, bool& clickable,
                                 bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = false;
  if (!Sender->TopCard) return;
  ActionOnClick = true;
  if (!clicked || !WasteFan) return;
  TBoard& b = *Board1;
  b.AnimateMoves = false;
  {
    MoveGroupScope group(b);
    ReturnFanToWaste();
    PlaceFanOnWaste();
    for (int i = 0; i < 3 && Sender->TopCard; ++i) TurnAndMove(WasteFan, Sender->TopCard);
  }
  b.AnimateMoves = true;
  if (b.Rotation_Counter() >= 0 && b.Rotation_Counter() == b.Rotation_Number && Sender->ShowEmpty() == 3)
    Sender->SetShowEmpty(2);
}

void GameSession::WasteSelectDealThree(TDeck*, TCard*&, bool& Action, bool, bool& clickable,
                                       bool& ActionOnClick) {
  clickable = true;
  ActionOnClick = false;
  Action = !WasteFan || WasteFan->IsEmpty();
}

void GameSession::StockRedealThree(TDeck* Sender) {
  TBoard& b = *Board1;
  const int rn = b.Rotation_Number, rc = b.Rotation_Counter();
  if (rn == -1 || (rc >= rn && rc >= 0) || !Waste) return;
  // One undo step that puts the fan back where it was: the fan's cards go to the
  // waste and the waste turns over onto the stock card by card, closed by the
  // rotation record that takes the pass back with them. (A pile transfer cannot hold
  // the fan's cards, so undoing it would leave them on the waste.)
  b.AnimateMoves = false;
  {
    MoveGroupScope group(b);
    ReturnFanToWaste();
    PlaceFanOnWaste();
    while (TCard* c = Waste->TopCard) {
      c->SetFace(false);
      Sender->MoveCard(c);
    }
    CountPass();
    if (b.Recording) b.RecordRotation();
  }
  b.AnimateMoves = true;
  // The last pass starts here, as a redone redeal shows it; a redeal of an empty waste
  // leaves the stock empty and must not keep the ring of a redeal to come.
  if (!RedealLeft()) Sender->SetShowEmpty(2);
}

// Source is the pile the card leaves now, Dest the pile it goes back to. The fan lay on
// the waste's top card when play filled it: cards going back into the fan from the
// waste (a deal's return of the old fan taken back) find it on the card that will be
// the waste's top once they have left, and cards from anywhere else on the waste's top.
void GameSession::FanDuringUndo(TDeck* Source, TDeck* Dest, TCard* ACard) {
  if (!WasteFan || !Waste || Dest != WasteFan) return;
  QPoint at = Waste->Pos();
  if (Source == Waste) {
    if (ACard && ACard->HostDeck == Waste && ACard->CardBelow) at = ACard->CardBelow->Pos();
  } else if (Waste->TopCard) {
    at = Waste->TopCard->Pos();
  }
  Waste->Invalidate();
  if (WasteFan->Pos() != at) {
    WasteFan->SetPos(at.x(), at.y());
    WasteFan->Invalidate();
  }
}

void GameSession::InstallFanHooks() {
  if (StockDealCount != 3) return;
  Board1->OnDuringUndo = Handler<&GameSession::FanDuringUndo>(this);
  Board1->OnDuringRedo = Handler<&GameSession::FanDuringRedo>(this);
}

void GameSession::FanDuringRedo(TDeck*, TDeck*, TCard*) {
  if (!WasteFan) return;
  const QPoint before = WasteFan->Pos();
  PlaceFanOnWaste();
  if (WasteFan->Pos() != before) WasteFan->Invalidate();
}

// --- one card at a time ---

bool GameSession::TurnStockCardToWaste(TDeck* Sender, TCard*& ACard, bool clicked, bool& clickable, bool& Action,
                                       bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = Sender->TopCard != nullptr && Waste != nullptr;
  if (!ActionOnClick || !clicked) return false;
  TCard* card = ACard && ACard->HostDeck == Sender ? ACard : Sender->TopCard;
  MoveGroupScope group(*Board1);
  TurnAndMove(Waste, card);
  return true;
}

void GameSession::StockTurnOne(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                               bool& ActionOnClick) {
  TurnStockCardToWaste(Sender, ACard, clicked, clickable, Action, ActionOnClick);
}

void GameSession::StockRedealOne(TDeck* Sender) {
  TBoard& b = *Board1;
  if (b.Rotation_Counter() == b.Rotation_Number && b.Rotation_Number != -2) return;
  if (!Waste) return;
  CountPass();
  Sender->MovePile(Waste, true);
  if (b.Rotation_Counter() == b.Rotation_Number && b.Rotation_Number != -2) Sender->SetShowEmpty(2);
}

void GameSession::StockTurnOneLastRedeal(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked,
                                         bool& clickable, bool& ActionOnClick) {
  if (!TurnStockCardToWaste(Sender, ACard, clicked, clickable, Action, ActionOnClick)) return;
  const TBoard& b = *Board1;
  if (b.Rotation_Number != -2 && b.Rotation_Counter() == b.Rotation_Number) Sender->SetShowEmpty(2);
}

void GameSession::StockRedealSimple(TDeck* Sender) {
  if (!Waste || !RedealLeft()) return;
  Sender->MovePile(Waste, true);
  CountPassOn(Sender);
}

void GameSession::StockTurnOneQuiet(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                                    bool& ActionOnClick) {
  // A dry run (the stuck test, the hint) must leave the check timer as it found it.
  const bool wasOn = CheckTimer().Enabled();
  CheckTimerOff();
  TDeckNEvent saved;
  if (Waste) {
    saved = Waste->OnAfterMove;
    Waste->OnAfterMove.Clear();
  }
  TurnStockCardToWaste(Sender, ACard, clicked, clickable, Action, ActionOnClick);
  if (Waste) Waste->OnAfterMove = saved;
  if (clicked || wasOn) CheckTimerOn();
}

void GameSession::StockDealToEachPile(TDeck* Sender, TCard*&, bool& Action, bool clicked, bool& clickable,
                                      bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = Sender->TopCard != nullptr;
  if (!ActionOnClick || !clicked) return;
  MoveGroupScope group(*Board1);
  const int n = GroupCount(TableauSlots);
  for (int i = 1; i <= n && Sender->TopCard; ++i)
    if (TDeck* t = Tableau(i)) TurnAndMove(t, Sender->TopCard);
}

void GameSession::StockDealToEachPileQuiet(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked,
                                           bool& clickable, bool& ActionOnClick) {
  const bool wasOn = CheckTimer().Enabled();
  CheckTimerOff();
  const int n = GroupCount(TableauSlots);
  TDeckNEvent saved = Tableau(1) ? Tableau(1)->OnAfterMove : TDeckNEvent();
  for (int i = 1; i <= n; ++i)
    if (TDeck* t = Tableau(i)) t->OnAfterMove.Clear();
  StockDealToEachPile(Sender, ACard, Action, clicked, clickable, ActionOnClick);
  const TBoard& b = *Board1;
  if (clicked && b.Rotation_Counter() >= 0 && b.Rotation_Counter() == b.Rotation_Number &&
      Sender->ShowEmpty() == 3)
    Sender->SetShowEmpty(2);
  for (int i = 1; i <= n; ++i)
    if (TDeck* t = Tableau(i)) t->OnAfterMove = saved;
  if (clicked || wasOn) CheckTimerOn();
}

void GameSession::StockDealToFourPiles(TDeck* Sender, TCard*&, bool& Action, bool clicked, bool& clickable,
                                       bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = Sender->TopCard != nullptr;
  if (!clicked) return;  // a dry run only reports
  if (ActionOnClick) {
    MoveGroupScope group(*Board1);
    for (int i = 1; i <= 4 && Sender->TopCard; ++i)
      if (TDeck* t = Tableau(i)) TurnAndMove(t, Sender->TopCard);
  }
  const TBoard& b = *Board1;
  if (Sender->TopCard || b.Rotation_Counter() < 1) return;
  if (b.Rotation_Counter() == b.Rotation_Number && b.Rotation_Number != -2) {
    if (RedealButton) RedealButton->SetEnabled(false);
    Sender->SetShowEmpty(2);
    Sender->Invalidate();
  } else if (RedealButton) {
    RedealButton->SetEnabled(true);
  }
}

void GameSession::RedealStateAfterUndo(TDeck*) {
  if (RedealButton) RedealButton->SetEnabled(Stock && Stock->IsEmpty() && RedealLeft());
  RefreshRedealLook();
}

void GameSession::RedealStateAfterRedo(TDeck* Sender) { RedealStateAfterUndo(Sender); }

void GameSession::StockLookAfterUndoRedo(TDeck*) { RefreshRedealLook(); }

TBoardButton* GameSession::CreateRedealButton(const QString& Caption, int VLeft, int VTop, TNotifyEvent OnClick) {
  TBoard& b = *Board1;
  if (RedealButton) b.FreeButton(RedealButton);
  RedealButton = b.CreateButton();
  RedealButton->Board = &b;
  RedealButton->Caption = Caption;
  RedealButton->SetTag(TBoardButton::RelayoutTag);
  RedealButton->SetBounds(0, 0, 75, 25);
  RedealButton->SetVLeft(VLeft);
  RedealButton->SetVTop(VTop);
  RedealButton->SetEnabled(true);
  RedealButton->OnClick = std::move(OnClick);
  return RedealButton;
}

// A turn is left while the counter has not reached the number of turns.
void GameSession::ReArrangeButtonAfterUndo(TDeck*) {
  if (RedealButton) RedealButton->SetEnabled(Board1->Rotation_Counter() < Board1->Rotation_Number);
}

void GameSession::ReArrangeButtonAfterRedo(TDeck* Sender) { ReArrangeButtonAfterUndo(Sender); }

// --- after a move ---

void GameSession::TurnUpTopCard(TDeck* Source, TDeck*, TCard*) {
  if (Source && Source->TopCard && !Source->TopCard->Face()) Source->TopCard->SetFace(true);
}

void GameSession::IgnoreAfterMove(TDeck*, TDeck*, TCard*) {}

void GameSession::TurnUpTopCardExceptStock(TDeck* Source, TDeck* Dest, TCard* ACard) {
  if (Source != Stock) TurnUpTopCard(Source, Dest, ACard);
}

void GameSession::RefillFromWasteOrStock(TDeck* Source, TDeck*, TCard*) {
  if (!Source || Source->TopCard || Source == Stock || Source == Waste || Source == WasteFan || Source->Tag() == 20)
    return;
  if (WasteFan && WasteFan->TopCard)
    Source->MoveCard(WasteFan->TopCard);
  else if (Waste && Waste->TopCard)
    Source->MoveCard(Waste->TopCard);
  else if (Stock && Stock->TopCard)
    TurnAndMove(Source, Stock->TopCard);
}

void GameSession::ReplaceFromWasteOrStock(TDeck* Source, TDeck*, TCard*) {
  if (!Source || Source == Stock || Source == Waste || Source == WasteFan || Source->Tag() == 20) return;
  if (WasteFan && WasteFan->TopCard)
    Source->MoveCard(WasteFan->TopCard);
  else if (Waste && Waste->TopCard)
    Source->MoveCard(Waste->TopCard);
  else if (Stock && Stock->TopCard)
    TurnAndMove(Source, Stock->TopCard);
}

void GameSession::RefillEmptyFromStockOrWaste(TDeck* Source, TDeck*, TCard*) {
  if (!Source || Source->TopCard || Source == Stock || Source == Waste || Source == WasteFan || Source->Tag() == 20)
    return;
  // The stock first; the fan's top card keeps its face as it lies.
  if (Stock && Stock->TopCard)
    TurnAndMove(Source, Stock->TopCard);
  else if (WasteFan && WasteFan->TopCard)
    Source->MoveCard(WasteFan->TopCard);
  else if (Waste && Waste->TopCard)
    TurnAndMove(Source, Waste->TopCard);
}

void GameSession::MoveAcesToFoundations(TDeck* Source, TDeck*, TCard*) {
  const bool wasOn = CheckTimer().Enabled();
  CheckTimerOff();
  while (Source && Source->TopCard && Source->TopCard->Rank() == 1) {
    TDeck* empty = nullptr;
    for (int i = 1; i <= 4 && !empty; ++i)
      if (Foundation(i) && Foundation(i)->IsEmpty()) empty = Foundation(i);
    if (!empty) break;
    empty->MoveCard(Source->TopCard);
  }
  if (wasOn || CheckTimer().HasOnTimer()) CheckTimerOn();
}

// --- double clicks ---

void GameSession::MoveTopCardToFoundation(TDeck* Sender) {
  TCard* card = Sender ? Sender->TopCard : nullptr;
  if (!card) return;
  TBoard& b = *Board1;
  for (TDeck* Q : b.Decks()) {
    // A hidden or disabled pile takes nothing, as the move finder knows.
    if (!WearsFoundationLook(*Q) || !Q->OnAddWithRule || !Q->Visible() || !Q->Enabled()) continue;
    TCard* c = card;
    bool action = true;
    Q->OnAddWithRule(Q, c, action, false);
    if (!action) continue;
    if (Q->OnBeforeMove) {
      bool ignored = true;
      Q->OnBeforeMove(card, Q, ignored);
    }
    card->SetSelected(false);
    b.SelectedDeck = nullptr;
    if (Q->MoveCard(card)) return;
  }
}

void GameSession::DoubleClickToFoundation(TDeck* Sender) {
  TCard* card = Sender ? Sender->TopCard : nullptr;
  if (!card) return;
  for (int i = 1; i <= TDeckArray::Capacity; ++i) {
    TDeck* f = Foundation(i);
    if (!f) break;
    if (!f->OnAddWithRule) continue;
    TCard* c = card;
    bool action = true;
    f->OnAddWithRule(f, c, action, false);
    if (!action) continue;
    card->SetSelected(false);
    Board1->SelectedDeck = nullptr;
    f->MoveCard(card);
    return;
  }
}

// --- the generic check handler ---

void GameSession::StandardPlays(bool BaseCards) {
  TDeck* F = Foundation(1);
  if (!F) return;
  const int n = F->DeckTag;
  const int t = GroupCount(TableauSlots);
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray tab = SlotGroup(TableauSlots);
  if (BaseCards) AutoPlayBaseDuziz(found, n, tab, t, Waste, F->CardVal(), true);
  if (!AutoPlayOff) AutoPlayToFoundations(found, n, tab, t, Waste, F->Rule, F->CardVal(), F->Wait, false);
}

void GameSession::Uni_Timer() {
  CheckTimerOff();
  StandardPlays();
  TDeck* F = Foundation(1);
  WinOrStuck(AllFoundationsComplete(SlotGroup(FoundationSlots), F ? F->DeckTag : 0));
}

}  // namespace orv
