// The Pyramid games: 28 single-card piles in seven rows, each playable once the piles
// overlapping it are empty. Pyramid, Triangle and Giza discard pairs totalling 13 and
// single Kings; Pyramid Golf builds the waste a rank up or down.
#include "games/pairing_grid/PairingGridGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"
#include "session/PileTips.h"

namespace orv {

namespace {

const char* const PairingTip = "Discard pairs of cards that total 13     Discard Kings singly";

// The row of pyramid pile n (1..28): row r holds piles r(r-1)/2 + 1 .. r(r+1)/2.
int PyramidRow(int n) {
  // Pile 8 passes the row ends 1, 3 and 6 and stops at 10, which gives row 4.
  int r = 1;
  while (r * (r + 1) / 2 < n) ++r;
  return r;
}

// Triangle numbers its rows from the widest (7 piles) down to the single pile 28.
int TriangleRowLength(int n) {
  // Pile 9 lies beyond the first row (1 to 7) and inside the second (8 to 13), so the answer is 6.
  // Numbers above 28 give 0.
  int first = 1;
  for (int w = 7; w >= 1; --w) {
    if (n < first + w) return w;
    first += w;
  }
  return 0;
}

// A King cannot pass, as its partner would need rank 0; KingSelect handles Kings instead. A
// missing card on either side gives false, so callers may pass an empty pile's top.
bool Pair(const TCard* a, const TCard* b) { return a && b && a->Rank() + b->Rank() == 13; }

// Restores the check timer's state on leaving: these handlers also run as dry runs
// from the move test of the game clock, which must find the timer as it left it.
class TimerHold {
 public:
  explicit TimerHold(TTimer& t) : t_(t), wasOn_(t.Enabled()) { t_.SetEnabled(false); }
  ~TimerHold() { t_.SetEnabled(wasOn_); }
  // A copy would put the timer state back a second time, at the end of its own life.
  TimerHold(const TimerHold&) = delete;
  TimerHold& operator=(const TimerHold&) = delete;

 private:
  TTimer& t_;
  bool wasOn_;
};

}  // namespace

// --- free tests ---

bool PairingGridGames::PyramidCardIsFree(const TDeck* Pile) const {
  // Tells just whether the pile is uncovered, not whether it holds a card. Tags 122 to 128 are the
  // bottom row, which nothing overlaps. Tags up to 100 lie outside the layout and give false, so
  // callers test for tag 5 first.
  if (!Pile) return false;
  const int tag = Pile->Tag();
  if (tag > 121) return true;
  if (tag <= 100) return false;
  // Pile 5 has tag 105 and stands in row 3, so piles 8 and 9 of row 4 cover it. Both must be
  // empty.
  const int n = tag - 100, r = PyramidRow(n);
  const TDeck* a = Layout(n + r);
  const TDeck* b = Layout(n + r + 1);
  return (!a || a->IsEmpty()) && (!b || b->IsEmpty());
}

bool PairingGridGames::Triangle_CardIsFree(const TDeck* Pile) const {
  if (!Pile) return false;
  const int tag = Pile->Tag();
  // Tag 128 is the single pile in the last row, which has nothing over it.
  if (tag > 127) return true;
  if (tag <= 100) return false;
  const int n = tag - 100, w = TriangleRowLength(n);
  auto empty = [&](int k) {
    const TDeck* d = Layout(k);
    return !d || d->IsEmpty();
  };
  // A row is numbered from right to left, and the next, shorter row lies over the gaps between its
  // piles. Pile 9, in the row of six, is covered by 15 and 14. The end piles have one cover each:
  // 8 has just 14 and 13 just 18, which is why the neighbour must be in the same row.
  if (n < 28 && TriangleRowLength(n + 1) == w && !empty(n + w)) return false;
  if (n > 1 && TriangleRowLength(n - 1) == w && !empty(n + w - 1)) return false;
  return true;
}

// --- pairs ---

void PairingGridGames::PyramidAcceptPairThirteen(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  // Sender is the pile that would receive ACard. Piles tagged 5, such as the waste, skip the cover
  // test, because PyramidCardIsFree would refuse their tag.
  Action = (Sender->Tag() == 5 || PyramidCardIsFree(Sender)) && Pair(Sender->TopCard, ACard);
}

void PairingGridGames::Triangle_AcceptPairThirteen(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = (Sender->Tag() == 5 || Triangle_CardIsFree(Sender)) && Pair(Sender->TopCard, ACard);
}

// Second half of a pairing: the accept handler let the card onto its partner, and this handler
// then clears the two from the pile. It takes the lower card of the pair, CardBelow, as the one to
// move.
void PairingGridGames::PyramidDiscardPairThirteen(TDeck* Source, TDeck* Dest, TCard* ACard) {
  CheckTimerOff();
  // A card turned from the stock never pairs with the card it covers.
  const bool turned = Source && Source == Stock && Dest == Waste;
  // A pyramid 6 played onto a waste 7 sends the pair to the discard pile. The same 6 turned from
  // the stock just covers the 7.
  if (!turned && ACard && Pair(ACard->CardBelow, ACard) && Discard()) Discard()->MoveCard(ACard->CardBelow);
  // The timer is started just when a check handler is installed, which the setups do as their last
  // step.
  if (CheckTimer().HasOnTimer()) CheckTimerOn();
}

bool PairingGridGames::PairingSender(const TDeck* Sender, FreeTest Free) const {
  // A double click reaches a pile without its select being asked (in drag-only play),
  // so a covered card must be refused here.
  return Sender && Sender->TopCard && (Sender->Tag() == 5 || (this->*Free)(Sender));
}

// Makes at most one pair, with the first match in the board's pile order. The Free test passed in
// decides which layout's covering rule applies, so Pyramid, Giza and Triangle share the search.
void PairingGridGames::PairWithFirstFree(TDeck* Sender, FreeTest Free) {
  if (!PairingSender(Sender, Free)) return;
  TCard* card = Sender->TopCard;
  // The test for tags above 4 leaves out the discard pile and the stock of Triangle, both tagged
  // 4. Tag 5 piles need no cover test; layout piles must pass Free.
  for (TDeck* p : Board().Decks())
    if (p != Sender && p->TopCard && p->TopCard->Face() && p->Tag() > 4 && (p->Tag() == 5 || (this->*Free)(p)) &&
        Pair(p->TopCard, card)) {
      // The move puts the card on its partner, and the target's OnAfterMove then discards them.
      // The search must end here because the piles have changed.
      MoveDeselected(p, card);
      return;
    }
}

void PairingGridGames::PyramidPairThirteenDoubleSelect(TDeck* Sender) {
  PairWithFirstFree(Sender, &PairingGridGames::PyramidCardIsFree);
}

void PairingGridGames::Triangle_DoubleSelect(TDeck* Sender) {
  PairWithFirstFree(Sender, &PairingGridGames::Triangle_CardIsFree);
}

// --- Kings and taking cards ---

void PairingGridGames::KingSelect(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& ActionOnClick) {
  // Callers set Action and ActionOnClick beforehand, since any other rank returns with both
  // untouched. Without a click a King just reports that a click would act. With a click, Action
  // turns false because the King is moved here and must not be picked up as well.
  TCard* king = ACard ? ACard : Sender->TopCard;
  if (!king || king->Rank() != 13) return;
  ActionOnClick = true;
  if (!clicked) return;
  Action = false;
  if (Discard()) MoveDeselected(Discard(), king);
}

// Refuses a covered card first, so a King goes to the discard pile just when its pile is free.
void PairingGridGames::PyramidFreeKingSelect(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked,
                                             bool& clickable, bool& ActionOnClick) {
  TimerHold hold(CheckTimer());
  clickable = true;
  ActionOnClick = false;
  Action = PyramidCardIsFree(Sender);
  if (Action) KingSelect(Sender, ACard, Action, clicked, ActionOnClick);
}

void PairingGridGames::Triangle_SelectCard(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked,
                                           bool& clickable, bool& ActionOnClick) {
  clickable = true;
  ActionOnClick = false;
  Action = Triangle_CardIsFree(Sender);
  if (Action) KingSelect(Sender, ACard, Action, clicked, ActionOnClick);
}

// Serves piles outside the layout, the wastes and the Giza columns. They have no covering piles,
// so any card may be taken.
void PairingGridGames::PyramidKingDiscardSelect(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked,
                                                bool& clickable, bool& ActionOnClick) {
  TimerHold hold(CheckTimer());
  Action = true;
  clickable = true;
  ActionOnClick = false;
  KingSelect(Sender, ACard, Action, clicked, ActionOnClick);
}

// Golf gives Kings no special treatment, so uncovering the pile is all that is needed.
void PairingGridGames::Pyramid_Golf_SelectCard(TDeck* Sender, TCard*&, bool& Action, bool, bool& clickable,
                                               bool& ActionOnClick) {
  Action = PyramidCardIsFree(Sender);
  clickable = true;
  ActionOnClick = false;
}

// --- stocks ---

void PairingGridGames::Pyramid_SelectStock(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked,
                                           bool& clickable, bool& ActionOnClick) {
  TimerHold hold(CheckTimer());
  clickable = true;
  // Both answers start as false, so an empty stock is refused here; its redeal runs through
  // OnEmptySelect instead.
  Action = ActionOnClick = false;
  if (!Sender->TopCard || !Waste) return;
  // A call without a click must move nothing; it just reports that a click would act.
  if (!clicked) {
    Action = ActionOnClick = true;
    return;
  }
  TBoard& b = Board();
  // With unlimited passes the counter never runs out: keep the redeal look.
  if (b.Rotation_Counter() == b.Rotation_Number && b.Rotation_Number != -2 && Sender->ShowEmpty() == 3)
    Sender->SetShowEmpty(2);
  // A card passed in counts just if it lies in this stock; otherwise the top card is used.
  TCard* card = ACard && ACard->HostDeck == Sender ? ACard : Sender->TopCard;
  // A King goes straight to the discard pile without passing over the waste. For any other card
  // Action stays false, since the move is made here and nothing is left to select.
  if (card->Rank() == 13 && Discard()) {
    ActionOnClick = true;
    Discard()->MoveCard(card);
  } else {
    Waste->MoveCard(card);
  }
}

// Does nothing once the allowed passes are used up; a limit of -2 means there is none. The limit
// is tested again after CountPass, because this redeal may have been the last, and then the empty
// stock changes its look.
void PairingGridGames::StockRedealFaceUp(TDeck* Sender) {
  TBoard& b = Board();
  if (b.Rotation_Counter() == b.Rotation_Number && b.Rotation_Number != -2) return;
  if (!Waste) return;
  CountPass();
  Sender->MovePile(Waste, false);
  if (b.Rotation_Counter() == b.Rotation_Number && b.Rotation_Number != -2) Sender->SetShowEmpty(2);
}

void PairingGridGames::Triangle_SelectStock(TDeck* Sender, TCard*&, bool& Action, bool clicked, bool& clickable,
                                            bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = Sender->TopCard != nullptr;
  if (!clicked || !Sender->TopCard) return;
  TBoard& b = Board();
  b.BeginMoveGroup();
  // Deals one card to each waste pile inside one move group. The test on the top card stops the
  // loop early if the stock runs out after the first.
  for (int i = 0; i < 2 && Sender->TopCard; ++i) {
    TDeck* w = PileSlots[static_cast<size_t>(FoundationSlots + i)];
    TCard* c = Sender->TopCard;
    c->SetFace(true);
    // A dealt card covers, it does not pair.
    const TDeckNEvent own = w->OnAfterMove;
    // Waste is null in Triangle, so PyramidDiscardPairThirteen could not recognise a card turned
    // from the stock and would discard a 6 dealt onto a 7. The pile's handler is therefore put
    // aside for this one move and then put back.
    w->OnAfterMove.Clear();
    w->MoveCard(c);
    w->OnAfterMove = own;
  }
  b.EndMoveGroup();
}

// --- Pyramid Golf ---

void PairingGridGames::Pyramid_Golf_AcceptWaste(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  TCard* top = Sender->TopCard;
  // An empty waste or a missing card is refused; otherwise the card must follow the top card by
  // one of the two rank rules.
  Action = top && ACard && (RuleUp(top, ACard) || RuleDown(top, ACard));
}

// Asks the waste's own rule, so a double click and a normal move obey the same test. The rule
// takes its card by reference, hence the separate copy of the pointer.
void PairingGridGames::Pyramid_Golf_DoubleSelect(TDeck* Sender) {
  if (!PairingSender(Sender, &PairingGridGames::PyramidCardIsFree) || !Waste || !Waste->OnAddWithRule) return;
  TCard* card = Sender->TopCard;
  TCard* c = card;
  bool action = true;
  Waste->OnAddWithRule(Waste, c, action, false);
  if (action) MoveDeselected(Waste, card);
}

// --- check handlers ---

void PairingGridGames::Pyramid_Timer() {
  CheckTimerOff();
  // Shared by Pyramid, Triangle and Giza. Clearing the layout is not enough: the cards from the
  // stock, wastes or columns must be discarded too.
  WinOrStuck(Discard() && Discard()->DuzizCount() == 52);
}

// Nothing is discarded in Golf, so a win means that the 28 layout cards and the 24 from the stock
// have all reached the waste.
void PairingGridGames::Pyramid_Golf_Timer() {
  CheckTimerOff();
  WinOrStuck(Waste && Waste->DuzizCount() == 52);
}

// --- setups ---

void PairingGridGames::AddLayoutPiles(Shape S) {
  const bool golf = S == Shape::Golf;
  for (int n = 1; n <= 28; ++n) {
    TDeck* d = Board().AddDeck();
    PileSlots[static_cast<size_t>(TableauSlots + n - 1)] = d;
    // The place within the row counts from 1: pile 8 is in row 4, where k is 2.
    const int r = PyramidRow(n), k = n - r * (r - 1) / 2;
    if (S == Shape::Triangle) {
      // Finds the row and its first pile, rows being 7, 6, 5 and so on wide. Pile 9 ends with row
      // 2 and first 8, which puts it at left 510, top 55. Later piles of a row lie further left,
      // and Triangle_CardIsFree relies on that numbering.
      int row = 1, first = 1;
      while (n >= first + (8 - row)) first += 8 - row++;
      d->SetVLeft(630 - 40 * (row - 1) - 80 * (n - first));
      d->SetVTop(5 + 50 * (row - 1));
    } else {
      // Each row starts 40 further left than the one above, so a pile sits between the two that
      // cover it. Pile 8 lies at left 310, and its top is 160 in Pyramid, 130 in Giza and 125 in
      // Golf.
      d->SetVLeft(350 - 40 * (r - 1) + 80 * (k - 1));
      d->SetVTop(S == Shape::Pyramid ? 10 + 50 * (r - 1) : (S == Shape::Giza ? 10 : 5) + 40 * (r - 1));
    }
    // The free tests read the pile number back from this tag.
    d->SetTag(100 + n);
    d->SetShowEmpty(4);
    d->CanShowCard = true;
    d->TipString = golf ? QStringLiteral("Play cards from the Tableau to the waste    No building within the Tableau")
                        : QString::fromLatin1(PairingTip);
    if (golf) {
      // Golf layout piles give cards away but accept none, so they need no handler after a move.
      d->OnSelect = Handler<&PairingGridGames::Pyramid_Golf_SelectCard>(this);
      d->OnAddWithRule = Board().RefuseCardHandler();
      d->OnDoubleSelect = Handler<&PairingGridGames::Pyramid_Golf_DoubleSelect>(this);
    } else if (S == Shape::Triangle) {
      d->OnSelect = Handler<&PairingGridGames::Triangle_SelectCard>(this);
      d->OnAddWithRule = Handler<&PairingGridGames::Triangle_AcceptPairThirteen>(this);
      d->OnAfterMove = Handler<&PairingGridGames::PyramidDiscardPairThirteen>(this);
      d->OnDoubleSelect = Handler<&PairingGridGames::Triangle_DoubleSelect>(this);
    } else {
      d->OnSelect = Handler<&PairingGridGames::PyramidFreeKingSelect>(this);
      d->OnAddWithRule = Handler<&PairingGridGames::PyramidAcceptPairThirteen>(this);
      d->OnAfterMove = Handler<&PairingGridGames::PyramidDiscardPairThirteen>(this);
      d->OnDoubleSelect = Handler<&PairingGridGames::PyramidPairThirteenDoubleSelect>(this);
    }
  }
}

// Tag 4 keeps this pile out of the pair search. The player can neither take from it nor add to it;
// the pair and King handlers move cards here themselves.
TDeck* PairingGridGames::AddDiscard(int Left, int Top) {
  TDeck* d = PileSlots[DiscardSlot] = Board().AddDeck();
  d->SetVLeft(Left);
  d->SetVTop(Top);
  d->SetTag(4);
  d->SetShowEmpty(1);
  d->OnSelect = Board().RefuseSelectHandler();
  d->OnAddWithRule = Board().RefuseCardHandler();
  d->TipString = d->EmptyDeckTipString = QStringLiteral("Pile for discarded cards");
  return d;
}

// Run this after the last pile is added, so that the fitting covers the whole layout. Waste must
// exist by then, because it holds the pack during the deal.
void PairingGridGames::FitAndLoad() {
  TBoard& b = Board();
  b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 52);
}

void PairingGridGames::DealLayout() {
  for (int n = 1; n <= 28; ++n) DealRandomCard(Layout(n), Waste, true);
}

// These are the 24 cards left after 28 went to the layout, so DealLayout has to run first.
void PairingGridGames::DealRestToStock(bool FaceUp) {
  for (int i = 0; i < 24; ++i) DealRandomCard(Stock, Waste, FaceUp);
}

void PairingGridGames::AddWasteAndStock() {
  TBoard& b = Board();
  Waste = b.AddDeck();
  Waste->SetVLeft(10);
  Waste->SetVTop(120);
  Stock = b.AddDeck();
  Stock->SetVLeft(10);
  Stock->SetVTop(5);
}

void PairingGridGames::Pyramid_Setup() {
  TBoard& b = Board();
  // Pyramid is the one setup here that sets a redeal limit, which Pyramid_SelectStock and
  // StockRedealFaceUp then test.
  SetRedealLimit(GameNumber);
  AddWasteAndStock();
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  Waste->SetTag(5);
  Waste->OnAddWithRule = Handler<&PairingGridGames::PyramidAcceptPairThirteen>(this);
  Waste->OnSelect = Handler<&PairingGridGames::PyramidKingDiscardSelect>(this);
  Waste->OnDoubleSelect = Handler<&PairingGridGames::PyramidPairThirteenDoubleSelect>(this);
  Waste->SetShowEmpty(4);
  Waste->TipString = QString::fromLatin1(PairingTip);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  // With tag 5 the face-up top card of the stock can be paired as well, on the same terms as the
  // waste.
  Stock->SetTag(5);
  Stock->OnSelect = Handler<&PairingGridGames::Pyramid_SelectStock>(this);
  Stock->AlwaysClickable = true;
  Stock->OnDragSelect = b.RefuseDragSelectHandler();
  Stock->OnEmptySelect = Handler<&PairingGridGames::StockRedealFaceUp>(this);
  Stock->OnAddWithRule = Handler<&PairingGridGames::PyramidAcceptPairThirteen>(this);
  Stock->SetShowEmpty(3);
  Stock->TipString = QString::fromLatin1(tips::StockTurnsToWaste);
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  AddLayoutPiles(Shape::Pyramid);
  AddDiscard(590, 5);
  FitAndLoad();
  DealLayout();
  DealRestToStock(true);
  // Leaves 23 cards in the stock and one on the waste.
  Waste->DealFrom(Stock, 1, true);
  // Only now: the deal itself never discards.
  Stock->OnAfterMove = Handler<&PairingGridGames::PyramidDiscardPairThirteen>(this);
  Waste->OnAfterMove = Handler<&PairingGridGames::PyramidDiscardPairThirteen>(this);
  SetCheckHandler<&PairingGridGames::Pyramid_Timer>(this);
}

void PairingGridGames::Triangle_Setup() {
  TBoard& b = Board();
  AddWasteAndStock();
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  // Tag 4 bars the face-down stock from pairing, unlike the stock of Pyramid. Its cards come into
  // play through Triangle_SelectStock.
  Stock->SetTag(4);
  Stock->OnSelect = Handler<&PairingGridGames::Triangle_SelectStock>(this);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->SetShowEmpty(2);
  Stock->TipString = QStringLiteral("Click on the Stock to deal one card to each of two waste piles");
  Stock->EmptyDeckTipString = QStringLiteral("No redeal");
  AddLayoutPiles(Shape::Triangle);
  for (int i = 1; i <= 2; ++i) {
    // The two wastes live in the foundation slots, where Triangle_SelectStock looks them up. The
    // Waste member just holds the pack until the deal is done.
    TDeck* w = PileSlots[static_cast<size_t>(FoundationSlots + i - 1)] = b.AddDeck();
    w->SetVLeft(80 * i - 70);
    w->SetVTop(120);
    w->SetVShift(15);
    w->SetTag(5);
    w->OnAddWithRule = Handler<&PairingGridGames::Triangle_AcceptPairThirteen>(this);
    w->OnSelect = Handler<&PairingGridGames::PyramidKingDiscardSelect>(this);
    w->OnDoubleSelect = Handler<&PairingGridGames::Triangle_DoubleSelect>(this);
    w->OnAfterMove = Handler<&PairingGridGames::PyramidDiscardPairThirteen>(this);
    w->SetShowEmpty(4);
    w->DeckTag = 2;
    w->TipString = QString::fromLatin1(PairingTip);
  }
  AddDiscard(620, 255);
  FitAndLoad();
  DealLayout();
  DealRestToStock(false);
  Stock->OnAfterMove = Handler<&PairingGridGames::PyramidDiscardPairThirteen>(this);
  // Clearing the pointer matters, since shared handlers compare against Waste or test it for null.
  b.FreeDeck(Waste);
  Waste = nullptr;
  SetCheckHandler<&PairingGridGames::Pyramid_Timer>(this);
}

void PairingGridGames::Giza_Setup() {
  TBoard& b = Board();
  AddWasteAndStock();
  AddLayoutPiles(Shape::Giza);
  for (int i = 1; i <= 8; ++i) {
    TDeck* s = PileSlots[static_cast<size_t>(FoundationSlots + i - 1)] = b.AddDeck();
    s->SetVLeft(92 * i - 62);
    s->SetVTop(385);
    s->SetVShift(18);
    s->SetTag(5);
    s->SetShowEmpty(4);
    s->CanShowCard = true;
    s->OnAddWithRule = Handler<&PairingGridGames::PyramidAcceptPairThirteen>(this);
    s->OnSelect = Handler<&PairingGridGames::PyramidKingDiscardSelect>(this);
    s->OnDoubleSelect = Handler<&PairingGridGames::PyramidPairThirteenDoubleSelect>(this);
    s->TipString = QString::fromLatin1(PairingTip);
    s->EmptyDeckTipString = QStringLiteral("Empty Tableau cannot be filled");
  }
  AddDiscard(590, 5);
  FitAndLoad();
  DealLayout();
  // Eight columns of three take the 24 cards that other games put in the stock, so nothing remains
  // to be turned.
  for (int i = 1; i <= 8; ++i) {
    TDeck* s = PileSlots[static_cast<size_t>(FoundationSlots + i - 1)];
    for (int j = 0; j < 3; ++j) DealRandomCard(s, Waste, true);
  }
  // Attached after the deal, so that a 6 dealt onto a 7 stays in its column.
  for (int i = 1; i <= 8; ++i)
    PileSlots[static_cast<size_t>(FoundationSlots + i - 1)]->OnAfterMove =
        Handler<&PairingGridGames::PyramidDiscardPairThirteen>(this);
  // Both piles are empty and have no part in play. With the pointers null, no move can pass for a
  // card turned from the stock to the waste.
  b.FreeDeck(Waste);
  b.FreeDeck(Stock);
  Waste = Stock = nullptr;
  SetCheckHandler<&PairingGridGames::Pyramid_Timer>(this);
}

void PairingGridGames::Pyramid_Golf_Setup() {
  TBoard& b = Board();
  Waste = b.AddDeck();
  Waste->SetVLeft(110);
  Waste->SetVTop(360);
  Waste->SetTag(5);
  Waste->MaxCardCount = 52;
  Waste->OnAddWithRule = Handler<&PairingGridGames::Pyramid_Golf_AcceptWaste>(this);
  Waste->OnSelect = b.RefuseSelectHandler();
  Waste->SetShowEmpty(1);
  Stock = b.AddDeck();
  Stock->SetVLeft(10);
  Stock->SetVTop(360);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->SetTag(5);
  // The handler belongs to the base class GameSession, hence the cast of the object it is bound
  // to.
  Stock->OnSelect = Handler<&GameSession::StockToWasteSelect>(static_cast<GameSession*>(this));
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->OnEmptySelect = Handler<&PairingGridGames::StockRedealFaceUp>(this);
  Stock->SetShowEmpty(2);
  Stock->TipString = QString::fromLatin1(tips::StockTurnsToWaste);
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  AddLayoutPiles(Shape::Golf);
  FitAndLoad();
  DealLayout();
  DealRestToStock(false);
  Waste->DealFrom(Stock, 1, true);
  // The spacing is changed after the deal, once the pack has left the waste, so that cards played
  // there lie side by side.
  Waste->SetVShift(0);
  Waste->SetGShift(7);
  // The pack lay on the scoring waste: only the card turned up there counts.
  b.SetScore(-47);
  SetCheckHandler<&PairingGridGames::Pyramid_Golf_Timer>(this);
}

}  // namespace orv
