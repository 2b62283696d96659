// Handlers of the games whose stock deals straight onto the tableau, shared with games
// of other families: the Re&Deal button that gathers the four piles and deals them
// again, the random restack of fans, open piles that only give cards, foundations
// started one rank above an indicator card, a tableau card sent to the first other
// pile that takes it, a pile that takes anything while empty, and the check handler of
// the games with eight foundations and one extra pile.
#include "session/GameSession.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TBoardButton.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"
#include "session/PileTips.h"

namespace orv {

void GameSession::Pharaoh_Click(void*) {
  if (!Stock) return;
  TBoard& b = *Board1;
  CheckTimerOff();
  if (RedealButton) RedealButton->SetEnabled(false);
  // The last redeal crosses the stock now, as the look set again after Redo has it.
  CountPassOn(Stock);
  b.BeginMoveGroup();
  b.AnimateMoves = false;
  // Pile 4 goes back first, so pile 1's bottom card ends on top of the stock.
  for (int i = 4; i >= 1; --i)
    if (TDeck* t = Tableau(i))
      while (TCard* c = t->TopCard) {
        c->SetFace(false);
        Stock->MoveCard(c);
      }
  for (int i = 1; i <= 4 && Stock->TopCard; ++i)
    if (TDeck* t = Tableau(i)) {
      TCard* c = Stock->TopCard;
      c->SetFace(true);
      t->MoveCard(c);
    }
  b.AnimateMoves = true;
  b.RecordRotation();
  b.EndMoveGroup();
  CheckTimerOn();
}

void GameSession::RestackFans(TDeck* Sender, int Fans, bool SplitLastThree, bool FaceDownUnderTop) {
  TBoard& b = *Board1;
  b.AnimateMoves = false;
  CountPassOn(Sender);
  // The fans' own after-move handlers would act on the stock while it deals.
  std::vector<TDeckNEvent> afterMove;
  for (int k = 1; k <= Fans; ++k) {
    afterMove.push_back(Tableau(k) ? Tableau(k)->OnAfterMove : TDeckNEvent());
    if (Tableau(k)) Tableau(k)->OnAfterMove.Clear();
  }
  for (int k = Fans; k >= 1; --k)
    while (TCard* c = Tableau(k) ? Tableau(k)->TopCard : nullptr) Sender->DealFrom(Tableau(k), 1, c->Face());
  for (int k = 1; k <= Fans && Sender->TopCard; ++k) {
    TDeck* fan = Tableau(k);
    const int n = SplitLastThree && Sender->DuzizCount() == 3 ? 2 : 3;
    // Face down under the top card: the fan's third card, the second of a split pair and
    // the stock's last card lie open.
    for (int j = 1; j <= n && Sender->TopCard; ++j)
      DealRandomCard(fan, Sender, !FaceDownUnderTop || j == n || Sender->DuzizCount() == 1);
  }
  for (int k = 1; k <= Fans; ++k)
    if (Tableau(k)) Tableau(k)->OnAfterMove = afterMove[static_cast<size_t>(k - 1)];
  b.AnimateMoves = true;
  b.ClearUndo();
  CanSave = false;
  UpdateUndoButtons();
  Sender->Invalidate();
}

TDeck* GameSession::AddClickStock(int Left, int Top, TDeckSelectEvent Select, const QString& Tip, int ShowEmpty) {
  TBoard& b = *Board1;
  TDeck* s = Stock = b.AddDeck();
  s->SetVLeft(Left);
  s->SetVTop(Top);
  s->SetVShift(2);
  s->SetGShift(2);
  s->OnSelect = std::move(Select);
  s->OnAddWithRule = b.RefuseCardHandler();
  s->SetShowEmpty(ShowEmpty);
  s->TipString = Tip;
  s->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  return s;
}

void GameSession::AddColumnOfReserves(int Count, int Left, int Top, const char* Tip, const char* EmptyTip,
                                      TDeckSelectEvent Select) {
  for (int i = 1; i <= Count; ++i) {
    TDeck* p = Reserve(i) = AddOpenPile(Left + (i % 2 ? 0 : 45), Top + 15 * i, 10 + i, Tip, EmptyTip);
    p->SetShowEmpty(4);
    p->DeckTag = Count;
    p->OnSelect = Select;
  }
}

void GameSession::PlaceAt(TDeck* d, int Left, int Top) {
  d->SetVLeft(Left);
  d->SetVTop(Top);
}

TDeck* GameSession::AddOpenPile(int Left, int Top, int Tag, const char* Tip, const char* EmptyTip) {
  TDeck* d = Board1->AddDeck();
  d->SetVLeft(Left);
  d->SetVTop(Top);
  d->SetTag(Tag);
  d->CanShowCard = true;
  d->OnAddWithRule = Board1->RefuseCardHandler();
  d->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(this);
  d->TipString = QString::fromLatin1(Tip);
  d->EmptyDeckTipString = QString::fromLatin1(EmptyTip);
  return d;
}

void GameSession::AcceptAboveIndicatorFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard || Sender->DuzizCount() >= 13) return;
  int i = 0;
  for (int k = 1; k <= 8 && !i; ++k)
    if (Foundation(k) == Sender) i = k;
  if (!i) return;
  // An empty foundation starts one rank above its indicator, in any suit.
  TDeck* indicator = Reserve(i);
  if (Sender->IsEmpty() && indicator && indicator->TopCard && RuleDown(ACard, indicator->TopCard)) {
    Action = true;
    return;
  }
  Action = Sender->TopCard && RuleUp(Sender->TopCard, ACard);
}

void GameSession::Simple_Timer() {
  CheckTimerOff();
  // A foundation starts by itself only when one tableau card can start it; with two
  // (two packs hold duplicates) the player chooses.
  for (int i = 1; i <= 8; ++i) {
    TDeck* f = Foundation(i);
    TDeck* indicator = Reserve(i);
    if (!f || !f->IsEmpty() || !indicator || !indicator->TopCard) continue;
    TDeck* only = nullptr;
    int count = 0;
    for (int k = 1; k <= 8; ++k)
      if (TDeck* t = Tableau(k); t && t->TopCard && RuleDown(t->TopCard, indicator->TopCard)) {
        only = t;
        ++count;
      }
    if (count == 1) f->MoveCard(only->TopCard);
  }
  PlayIndicatorsHome(8);
  WinOrStuck(AllFoundationsComplete(SlotGroup(FoundationSlots), 8));
}

void GameSession::PlayIndicatorsHome(int Count) {
  for (int i = 1; i <= Count; ++i) {
    TDeck* f = Foundation(i);
    TDeck* indicator = Reserve(i);
    if (f && f->TopCard && indicator && indicator->TopCard && RuleUp(f->TopCard, indicator->TopCard))
      f->MoveCard(indicator->TopCard);
  }
}

void GameSession::AddIndicatorFoundations(int Count, int Left, int Step, const char* EmptyIndicatorTip) {
  TBoard& b = *Board1;
  CreateFoundations(Left, 105, 1, Step, FoundationSlots, Count, 1);
  for (int i = 1; i <= Count; ++i) {
    TDeck* f = Foundation(i);
    f->OnAddWithRule = Handler<&GameSession::AcceptAboveIndicatorFoundation>(this);
    f->Rule = RuleUp;
  }
  for (int i = 1; i <= Count; ++i) {
    TDeck* r = Reserve(i) = b.AddDeck();
    r->SetVLeft(Left + Step * (i - 1));
    r->SetVTop(5);
    r->SetShowEmpty(4);
    r->OnSelect = b.RefuseSelectHandler();
    r->OnAddWithRule = b.RefuseCardHandler();
    r->TipString = QStringLiteral("No building");
    r->EmptyDeckTipString = QString::fromLatin1(EmptyIndicatorTip);
  }
}

void GameSession::SetBasesAboveIndicators(int Count) {
  for (int i = 1; i <= Count; ++i)
    if (TDeck* r = Reserve(i); r && r->TopCard) Foundation(i)->SetCardVal(r->TopCard->Rank() % 13 + 1);
}

// The same offer as the double click of the discard games: one routine under both names.
void GameSession::SendToTableauPile(TDeck* Sender) { SendToAcceptingPile(Sender); }

void GameSession::AcceptAnyOnEmpty(TDeck* Sender, TCard*&, bool& Action, bool) { Action = Sender->IsEmpty(); }

void GameSession::Stairs_Timer() {
  PlayToFoundations(8, Waste, TableauSlots, 8, ReserveSlots, 1, true, false);
}

}  // namespace orv
