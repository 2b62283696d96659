// Two-pack games with eight foundations from the Ace and eight from the Two, one of each
// per column: Inside Out (the Ace piles built down, the Two piles up, a Two pile merged
// onto its Ace partner when they meet, then up to eight "Re&Arrange" reversals of the
// tableau) and Mount Olympus (both rows up in suit by twos, the tableau down by twos,
// won when the tableau is cleared).
#include "games/stock_waste/StockWasteGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TBoardButton.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/MoveGroupScope.h"

namespace orv {

namespace {

// Mount Olympus's by-two builds never wrap past the King.
bool UpTwoInSuit(const TCard* Top, const TCard* Card) {
  return Top && Card && Top->Suit() == Card->Suit() && Card->Rank() == Top->Rank() + 2;
}

}  // namespace

void StockWasteGames::DealOneToEachTableauPile(TDeck* From, int Piles) {
  for (int i = 1; i <= Piles && From->TopCard; ++i) {
    TCard* c = From->TopCard;
    c->SetFace(true);
    Tableau(i)->MoveCard(c);
  }
}

// --- 184 Inside Out ---

void StockWasteGames::Inside_Out_Setup() {
  TBoard& b = Board();
  auto* session = static_cast<GameSession*>(this);
  TDeck* hold = Waste = b.AddDeck();  // the pack during the deal, a pile during a reversal
  hold->SetVLeft(10);
  hold->SetVTop(204);
  hold->SetTag(5);
  hold->SetShowEmpty(4);
  hold->SetCardVal(1);
  hold->OnAddWithRule = b.RefuseCardHandler();
  hold->OnSelect = b.RefuseSelectHandler();
  TDeck* s = Stock = b.AddDeck();
  s->SetVLeft(10);
  s->SetVTop(5);
  s->SetTag(1);
  s->SetVShift(2);
  s->SetGShift(2);
  s->SetShowEmpty(2);
  s->OnSelect = Handler<&StockWasteGames::Inside_Out_SelectStock>(this);
  s->OnAddWithRule = b.RefuseCardHandler();
  s->TipString = QStringLiteral("Click on the Stock to deal one card to each tableau pile");
  const auto turnUp = Handler<&GameSession::TurnUpTopCardExceptStock>(session);
  CreateTableau(FoundationSlots, 1, 110, 215, 1, 84, TableauSlots, 8, 14, 0);
  for (int i = 1; i <= 8; ++i) {
    Tableau(i)->SetTag(1);
    Tableau(i)->SetVBShift(3);
    Tableau(i)->OnAfterMove = turnUp;
  }
  // Pair i: Ace pile i (built down from the Ace) over Two pile i, both tagged 10 + i.
  CreateFoundations(110, 5, 1, 84, FoundationSlots, 8, 1);
  CreateFoundations(110, 110, 1, 84, ReserveSlots, 8, 2);
  for (int i = 1; i <= 8; ++i) {
    Foundation(i)->Rule = MirrorRule(Foundation(i));
    for (TDeck* d : {Foundation(i), Reserve(i)}) {
      d->SetTag(10 + i);
      d->OnAfterMove = turnUp;
    }
  }
  SetFoundationBase(FoundationSlots, TableauSlots, 1);
  b.OnAfterUndo = Handler<&StockWasteGames::Inside_Out_AfterUndo>(this);
  b.OnAfterRedo = Handler<&StockWasteGames::Inside_Out_AfterRedo>(this);
  b.SetRotation_Counter(1);
  b.Rotation_Number = 9;  // the counter names the pile the next reversal takes
  b.SpreadHorizontally = b.CenterHorizontally = true;
  FitAndLoadWaste(104);
  RestToStock(Waste, 104);
  DealOneToEachTableauPile(Stock, 8);
  CreateRedealButton(QStringLiteral("Re&Arrange"), 10, 360, Handler<&StockWasteGames::Inside_Out_Click>(this));
  RedealButton->Hide();
  SetCheckHandler<&StockWasteGames::InsideOut_Timer>(this);
}

void StockWasteGames::Inside_Out_SelectStock(TDeck* Sender, TCard*&, bool& Action, bool clicked, bool& clickable,
                                             bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = Sender->TopCard != nullptr;
  if (ActionOnClick && clicked) {
    MoveGroupScope group(Board());
    DealOneToEachTableauPile(Sender, 8);
  }
  if (RedealButton) RedealButton->SetVisible(Sender->IsEmpty());
}

void StockWasteGames::Inside_Out_Click(void*) {
  TBoard& b = Board();
  if (!RedealButton) return;
  if (b.Rotation_Counter() >= b.Rotation_Number) {
    RedealButton->SetEnabled(false);
    return;
  }
  CheckTimerOff();
  TDeck* P = Tableau(b.Rotation_Counter());
  const int n = P->DuzizCount();
  RedealButton->SetEnabled(false);
  b.BeginMoveGroup();
  if (n > 0) {
    // The pile goes to the holding pile in one move and comes back card by card, so it
    // lies reversed: its former bottom card on top, face up, the others face down.
    b.AnimateMoves = false;
    Waste->MoveCard(P->CardAt(n));
    b.AnimateMoves = true;
    for (int k = 0; k < n; ++k) {
      P->MoveCard(Waste->TopCard);
      P->TopCard->SetFace(false);
    }
    P->TopCard->SetFace(true);
  }
  b.SetRotation_Counter(b.Rotation_Counter() + 1);
  b.RecordRotation();
  b.EndMoveGroup();
  RedealButton->SetEnabled(b.Rotation_Counter() < b.Rotation_Number);
  CheckTimerOn();
}

void StockWasteGames::InsideOutLooks() {
  TBoard& b = Board();
  for (int i = 1; i <= 8; ++i) {
    // A finished pair's empty Two pile is not drawn.
    TDeck* two = Reserve(i);
    const int look = Foundation(i)->DuzizCount() == 13 ? 4 : 1;
    if (two->ShowEmpty() == look) continue;
    // Only a pile drawn as a foundation scores the cards it takes and loses. An undone
    // merge brings the cards back onto a Two pile that is not drawn, so they come
    // without their points: the pile gains them as it is drawn again (and would give
    // them back should it stop being drawn while it holds cards), and the score
    // follows the cards through Undo, Redo and Restore Snapshot.
    if (two->AutoScore && !two->IsEmpty())
      b.SetScore(b.Score() + (look == 1 ? 1 : -1) * two->DuzizCount() * b.FoundationPoints);
    two->SetShowEmpty(look);
  }
}

void StockWasteGames::Inside_Out_AfterUndo(TDeck*) {
  if (RedealButton) {
    RedealButton->SetVisible(Stock && Stock->IsEmpty());
    RedealButton->SetEnabled(Board().Rotation_Counter() < Board().Rotation_Number);
  }
  InsideOutLooks();
}

void StockWasteGames::Inside_Out_AfterRedo(TDeck* Sender) { Inside_Out_AfterUndo(Sender); }

void StockWasteGames::InsideOutMergeFoundations() {
  for (int i = 1; i <= 8; ++i) {
    TDeck* two = Reserve(i);
    TDeck* ace = Foundation(i);
    if (!two->TopCard || !ace->TopCard || !RuleDownInSuit(ace->TopCard, two->TopCard)) continue;
    // The Two pile joins whole or not at all. Piles that meet in the middle always fit.
    // Rows that passed each other without meeting in suit (as the foundation methods
    // other than in suit let them) can leave a Two pile wrapped past the King onto an
    // Ace under a full Ace pile: there is no room, and both stay as they lie rather than
    // leave part of the Two pile behind.
    if (ace->MaxCardCount > 0 && ace->DuzizCount() + two->DuzizCount() > ace->MaxCardCount) continue;
    // A move that cannot be made (the engine busy) ends the merge; the next tick retries.
    while (TCard* c = two->TopCard)
      if (!ace->MoveCard(c) || c->HostDeck != ace) break;
  }
}

void StockWasteGames::InsideOut_Timer() {
  CheckTimerOff();
  // A Two joins the Ace pile of its suit, else opens a fresh pair; an Ace likewise. These
  // moves and the merges happen whatever Autoplay says.
  auto firstPair = [this](TCard* c, bool two) -> TDeck* {
    for (int j = 1; j <= 8; ++j) {
      TDeck* partner = two ? Foundation(j) : Reserve(j);
      TDeck* own = two ? Reserve(j) : Foundation(j);
      if (own->IsEmpty() && partner->TopCard && partner->TopCard->Suit() == c->Suit() &&
          (!two || own->ShowEmpty() != 4))
        return own;
    }
    for (int j = 1; j <= 8; ++j)
      if (Foundation(j)->IsEmpty() && Reserve(j)->IsEmpty()) return two ? Reserve(j) : Foundation(j);
    return nullptr;
  };
  for (int rank : {2, 1})
    for (int i = 1; i <= 8; ++i)
      if (TCard* c = Tableau(i)->TopCard; c && c->Rank() == rank)
        if (TDeck* to = firstPair(c, rank == 2)) to->MoveCard(c);
  InsideOutMergeFoundations();
  if (!AutoPlayOff) {
    const TDeckArray tab = SlotGroup(TableauSlots);
    AutoPlayToFoundations(SlotGroup(FoundationSlots), 8, tab, 8, nullptr, Foundation(1)->Rule,
                          Foundation(1)->CardVal(), false, false);
    InsideOutMergeFoundations();
    AutoPlayToFoundations(SlotGroup(ReserveSlots), 8, tab, 8, nullptr, Reserve(1)->Rule, Reserve(1)->CardVal(), false,
                          false);
  }
  InsideOutMergeFoundations();
  InsideOutLooks();
  WinOrStuck(AllFoundationsComplete(SlotGroup(FoundationSlots), 8));
}

// --- 189 Mount Olympus ---

void StockWasteGames::Mount_Olympus_Setup() {
  TBoard& b = Board();
  auto* session = static_cast<GameSession*>(this);
  Waste = b.AddDeck();  // the pack, freed after the deal
  Waste->SetVLeft(100);
  Waste->SetVTop(390);
  AddDealingStock(10, 5, StockClick::EachPile);
  Stock->OnSelect = Handler<&StockWasteGames::Mount_Olympus_SelectStock>(this);
  const auto afterMove = Handler<&StockWasteGames::Mount_Olympus_AfterMove>(this);
  for (int row : {FoundationSlots, ReserveSlots}) {
    const bool twos = row == FoundationSlots;
    for (int i = 1; i <= 8; ++i) {
      TDeck* f = SlotAt(row, i) = b.AddDeck();
      f->SetVLeft(56 + 76 * i);
      f->SetVTop(twos ? 107 : 5);
      f->SetCardVal(twos ? 2 : 1);
      f->MaxCardCount = twos ? 6 : 7;
      f->SetShowEmpty(1);
      f->SetFlatPile(false);
      f->DeckTag = 8;
      f->AcceptCardGroup = false;
      f->Rule = RuleUpInSuit;
      f->OnSelect = b.RefuseSelectHandler();
      f->OnAddWithRule = Handler<&StockWasteGames::Mount_Olympus_AcceptFoundation>(this);
      f->OnAfterMove = afterMove;
      f->TipString = twos ? QStringLiteral("Build the Foundation up in suit by twos: 2, 4, 6, 8, 10, Q")
                          : QStringLiteral("Build the Foundation up in suit by twos: A, 3, 5, 7, 9, J, K");
      f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
    }
  }
  for (int i = 1; i <= 9; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    t->SetVLeft(76 * i - 20);
    t->SetVTop(214);
    t->CanShowCard = true;
    t->SetVShift(18);
    t->SetTag(4);
    t->DeckTag = 9;
    t->Rule = RuleDownByTwoInSuit;
    t->AcceptCardGroup = true;
    t->OnAddWithRule = Handler<&StockWasteGames::Mount_Olympus_AcceptTableau>(this);
    t->OnDoubleSelect = Handler<&StockWasteGames::Mount_Olympus_DoubleSelectTableau>(this);
    t->OnAfterMove = afterMove;
    t->OnDragSelect = Handler<&GameSession::DragSelectByPileRule>(session);
    t->OnDragRule = Handler<&GameSession::DragRuleByPileRule>(session);
    t->TipString = QStringLiteral("Build the Tableau down in suit by twos");
    t->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  FitAndLoadWaste(104);
  // Column j holds the Ace and the Two of one suit: Spades, Hearts, Clubs, Diamonds of
  // the second pack, then of the first, by their places in the fresh pack.
  constexpr int column[8] = {1, 2, 4, 3, 5, 6, 8, 7};
  constexpr int acePlace[8] = {13, 25, 37, 49, 61, 73, 85, 97};
  constexpr int twoPlace[8] = {12, 23, 34, 45, 56, 67, 78, 89};
  for (int k = 0; k < 8; ++k) Reserve(column[k])->DealFrom(Waste, acePlace[k], true);
  for (int k = 0; k < 8; ++k) Foundation(column[k])->DealFrom(Waste, twoPlace[k], true);
  InTurn(Waste, 9, 9);
  RestToStock(Waste, 87);
  FreeTemporaryPiles();
  SetCheckHandler<&StockWasteGames::Mount_Olympus_Timer>(this);
}

void StockWasteGames::Mount_Olympus_SelectStock(TDeck* Sender, TCard*&, bool& Action, bool clicked,
                                                bool& clickable, bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = Sender->TopCard != nullptr;
  if (!ActionOnClick || !clicked) return;
  MoveGroupScope group(Board());
  DealOneToEachTableauPile(Sender, Tableau(1)->DeckTag);
}

void StockWasteGames::Mount_Olympus_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = UpTwoInSuit(Sender->TopCard, ACard);
}

void StockWasteGames::Mount_Olympus_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && (Sender->IsEmpty() || UpTwoInSuit(ACard, Sender->TopCard));
}

void StockWasteGames::Mount_Olympus_AfterMove(TDeck* Source, TDeck*, TCard*) {
  if (Source && Source->Tag() == 4 && Source->IsEmpty() && Stock && Stock->TopCard) {
    TCard* c = Stock->TopCard;
    Source->MoveCard(c);
    c->SetFace(true);
  }
}

void StockWasteGames::Mount_Olympus_DoubleSelectTableau(TDeck* Sender) {
  TCard* card = Sender ? Sender->TopCard : nullptr;
  if (!card) return;
  for (int row : {FoundationSlots, ReserveSlots})
    for (int i = 1; i <= 8; ++i)
      if (TDeck* f = SlotAt(row, i); f && UpTwoInSuit(f->TopCard, card)) {
        MoveDeselected(f, card);
        return;
      }
}

void StockWasteGames::Mount_Olympus_Timer() {
  CheckTimerOff();
  if (!AutoPlayOff) {
    const TDeckArray tab = SlotGroup(TableauSlots);
    AutoPlayUp(SlotGroup(ReserveSlots), 8, tab, 9, nullptr, RuleUpByTwoInSuit, 1, false, false);
    AutoPlayUp(SlotGroup(FoundationSlots), 8, tab, 9, nullptr, RuleUpByTwoInSuit, 2, false, false);
  }
  bool cleared = true;
  for (int i = 1; i <= 9; ++i) cleared = cleared && Tableau(i)->IsEmpty();
  WinOrStuck(cleared);
}

}  // namespace orv
