// Two-pack games whose foundations start from unusual bases and whose tableau does not
// build: Twelve Sleeping Maids (down from Jacks, tableau piles woken by the Jacks),
// Sixes and Sevens (Sixes down, Sevens up), Forest Glade (up by twos from Aces and from
// Twos, with a "Re&Deal" button) and 'S' (one foundation for each rank, laid out as
// an S, each built up to eight cards).
#include "games/nonbuilding/NonBuildingGames.h"

#include "cardtable/AutoPlay.h"
#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TBoardButton.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"
#include "session/MoveGroupScope.h"
#include "session/PileTips.h"

#include <array>

namespace orv {

namespace {

// Where the thirteen foundations of 'S' lie: the letter drawn from the top right.
constexpr std::array<QPoint, 13> SShape = {QPoint(365, 50),  QPoint(278, 10),  QPoint(191, 10),  QPoint(104, 40),
                                           QPoint(17, 110),  QPoint(104, 180), QPoint(191, 210), QPoint(278, 240),
                                           QPoint(365, 310), QPoint(278, 380), QPoint(191, 410), QPoint(104, 410),
                                           QPoint(17, 370)};

// Counts slots from 1 up to the first null one, so a gap would hide the piles behind it, and a row
// with no first pile gives 0.
int FilledSlots(const GameSession& s, int First) {
  int n = 0;
  while (n < TDeckArray::Capacity && s.SlotAt(First, n + 1)) ++n;
  return n;
}

int CardsIn(const GameSession& s, int First, int Count) {
  int n = 0;
  for (int i = 1; i <= Count; ++i)
    if (const TDeck* d = s.SlotAt(First, i)) n += d->DuzizCount();
  return n;
}

}  // namespace

// --- shared double click ---

bool NonBuildingGames::SendToRow(int First, int Count, TDeck* Sender, TCard* Card) {
  // The receiving pile's own acceptance handler decides, called with that pile as its sender. The
  // handler takes the card pointer by reference, so a copy is handed over and Card stays intact
  // for later piles. A pile that accepts may still fail the move; the search then goes on to the
  // next one.
  for (int i = 1; i <= Count; ++i) {
    TDeck* d = SlotAt(First, i);
    if (!d || d == Sender || !d->OnAddWithRule) continue;
    TCard* c = Card;
    bool action = false;
    d->OnAddWithRule(d, c, action, false);
    if (!action) continue;
    Card->SetSelected(false);
    Board().SelectedDeck = nullptr;
    if (d->MoveCard(Card)) return true;
  }
  return false;
}

// Rows are tried in order and the first success ends the search. In Sixes and Sevens and in Forest
// Glade, ReserveSlots hold the second foundation set, but in 'S' they hold the two waste piles, so
// a stock card there goes to a foundation if one takes it and otherwise to a waste pile.
void NonBuildingGames::SendToFoundationOrTableau(TDeck* Sender) {
  TCard* card = Sender ? Sender->TopCard : nullptr;
  if (!card) return;
  if (SendToRow(FoundationSlots, FilledSlots(*this, FoundationSlots), Sender, card)) return;
  if (SendToRow(ReserveSlots, FilledSlots(*this, ReserveSlots), Sender, card)) return;
  SendToRow(TableauSlots, FilledSlots(*this, TableauSlots), Sender, card);
}

// --- Twelve Sleeping Maids ---

void NonBuildingGames::Twelve_Sleeping_Maids_WakeNextPile() {
  for (int i = 1; i <= 12; ++i) {
    TDeck* t = Tableau(i);
    // The top card stands for the whole pile: face down means asleep, face up means already awake.
    // Empty piles are skipped as well. At most one pile is turned per call, the lowest-numbered
    // sleeper.
    if (!t || !t->TopCard || t->TopCard->Face()) continue;
    for (TCard* c = t->TopCard; c; c = c->CardBelow)
      if (!c->Face()) c->SetFace(true);
    return;
  }
}

void NonBuildingGames::Twelve_Sleeping_Maids_AfterMoveFoundation(TDeck* Source, TDeck* Dest, TCard* Card) {
  if (!Card) return;
  // Seven Jacks wake one pile each and the first foundation's wakes two, which makes 9 of the 12.
  // The remaining three depend on the tag test further down.
  if (Card->Rank() == 11) {
    // The first foundation's Jack wakes two piles.
    Twelve_Sleeping_Maids_WakeNextPile();
    if (Dest == Foundation(1)) Twelve_Sleeping_Maids_WakeNextPile();
    return;
  }
  // Tableau tags run from 11 to 22, so tag 19 gives i = 9. When a card other than a Jack leaves
  // pile 9 while pile 10 sleeps, one pile is woken: the first sleeper, which need not be pile 10.
  // Pile 12 has no neighbour, and a lower tag, such as the reserves' 3, falls outside the range.
  const int i = Source ? Source->Tag() - 10 : 0;
  if (i < 1 || i > 11) return;
  if (TDeck* next = Tableau(i + 1); next && next->TopCard && !next->TopCard->Face())
    Twelve_Sleeping_Maids_WakeNextPile();
}

void NonBuildingGames::Twelve_Sleeping_Maids_SelectTableau(TDeck*, TCard*& Card, bool& Action, bool, bool& clickable,
                                                           bool& ActionOnClick) {
  Action = Card && Card->Face();
  clickable = true;
  ActionOnClick = false;
}

void NonBuildingGames::Maids_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  // Only the Jacks go up by themselves, whatever Autoplay says.
  AutoPlayBaseDuziz(found, 8, SlotGroup(ReserveSlots), 8, Waste, 11, true);
  // The extra source is null because the call for the reserves has already offered the waste.
  AutoPlayBaseDuziz(found, 8, SlotGroup(TableauSlots), 12, nullptr, 11, true);
  // Each emptied reserve pile takes the waste's card (or the stock's), one undo step each.
  for (int i = 1; i <= 8; ++i) {
    TDeck* r = Reserve(i);
    if (!r || !r->IsEmpty()) continue;
    // Sources are tried in the order fan, waste, stock, and chosen afresh for each reserve, since
    // the previous refill may have emptied one. The stock's cards lie face down, so the card is
    // turned up as it moves. If nothing is left, the reserve stays empty.
    TDeck* from = WasteFan && WasteFan->TopCard ? WasteFan : Waste && Waste->TopCard ? Waste : Stock;
    if (from && from->TopCard) TurnUpAndMove(r, from->TopCard);
  }
  WinOrStuck(AllFoundationsComplete(found, 8));
}

void NonBuildingGames::Twelve_Sleeping_Maids_Setup() {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(260, 390, 360, 390);
  CreateFoundations(45, 5, 1, 78, FoundationSlots, 8, 11);
  for (int i = 1; i <= 8; ++i)
    Foundation(i)->OnAfterMove = Handler<&NonBuildingGames::Twelve_Sleeping_Maids_AfterMoveFoundation>(this);
  for (int i = 1; i <= 8; ++i) {
    TDeck* r = Reserve(i) = b.AddDeck();
    PlaceAt(r, i % 2 ? 20 : 620, 115 + 100 * ((i - 1) / 2));
    r->SetVShift(15);
    r->SetTag(3);
    r->DeckTag = 8;
    r->OnAddWithRule = b.RefuseCardHandler();
    r->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
    r->TipString = QString::fromLatin1(tips::TableauToFoundationsNoBuilding);
  }
  // Closed piles: no shifts, so each keeps the flat look of a pile asleep.
  for (int i = 1; i <= 12; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    PlaceAt(t, 114 + 83 * ((i - 1) % 6), 140 + 120 * ((i - 1) / 6));
    // The tag encodes the pile number for Twelve_Sleeping_Maids_AfterMoveFoundation, which
    // subtracts 10 again.
    t->SetTag(10 + i);
    t->DeckTag = 12;
    t->OnSelect = Handler<&NonBuildingGames::Twelve_Sleeping_Maids_SelectTableau>(this);
    t->OnAddWithRule = b.RefuseCardHandler();
    t->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
    t->TipString = QString::fromLatin1(tips::TableauToFoundationsNoBuilding);
  }
  InstallFanHooks();
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  // A round deals 1 + 12 + 1 = 14 cards. Four rounds use 56, giving one card to each of the eight
  // reserves and four face-down cards to each tableau pile, and the 48 for the stock use up the
  // pack.
  for (int k = 1; k <= 4; ++k) {
    DealRandomCard(Reserve(2 * k - 1), Waste, true);
    for (int i = 1; i <= 12; ++i) DealRandomCard(Tableau(i), Waste, false);
    DealRandomCard(Reserve(2 * k), Waste, true);
  }
  for (int j = 1; j <= 48; ++j) DealRandomCard(Stock, Waste, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  SetCheckHandler<&NonBuildingGames::Maids_Timer>(this);
}

// --- Sixes and Sevens ---

void NonBuildingGames::Sixes_And_Sevens_Timer() {
  CheckTimerOff();
  if (!AutoPlayOff)
    for (int row : {FoundationSlots, ReserveSlots}) {
      // The first pile speaks for its row: DeckTag gives the number of piles, and the rule, base
      // and Wait are taken as common to them. No call for base cards is needed, because the setup
      // deals all sixteen.
      TDeck* first = SlotAt(row, 1);
      AutoPlayToFoundations(SlotGroup(row), first->DeckTag, SlotGroup(TableauSlots), GroupCount(TableauSlots), Waste,
                            first->Rule, first->CardVal(), first->Wait, false);
    }
  // Finished piles hold 6 or 7 cards here, so the win is judged by the total: 8 * 6 + 8 * 7 = 104.
  WinOrStuck(CardsIn(*this, FoundationSlots, 8) + CardsIn(*this, ReserveSlots, 8) == 104);
}

void NonBuildingGames::Sixes_And_Sevens_Setup() {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(420, 340, 520, 340);
  for (TDeck* w : {Waste, WasteFan})
    if (w) w->OnDoubleSelect = Handler<&NonBuildingGames::SendToFoundationOrTableau>(this);
  // The Sixes build down in suit to the Ace, the Sevens up to the King.
  CreateFoundations(0, 0, 1, 0, FoundationSlots, 8, 6);
  CreateFoundations(0, 0, 1, 0, ReserveSlots, 8, 7);
  for (int i = 1; i <= 8; ++i) {
    TDeck* six = Foundation(i);
    TDeck* seven = Reserve(i);
    PlaceAt(six, 5 + 80 * ((i - 1) % 4), 10 + 104 * ((i - 1) / 4));
    // Six down to Ace makes 6 cards, Seven up to King makes 7. Only the Sixes get the mirrored
    // rule.
    six->MaxCardCount = 6;
    six->Rule = MirrorRule(six);
    PlaceAt(seven, 5 + 80 * ((i - 1) % 4), 218 + 104 * ((i - 1) / 4));
    seven->MaxCardCount = 7;
  }
  for (int i = 1; i <= 9; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    PlaceAt(t, 390 + 80 * ((i - 1) % 3), 10 + 105 * ((i - 1) / 3));
    t->SetTag(10 + i);
    t->DeckTag = 9;
    t->OnAddWithRule = Handler<&GameSession::AcceptOnEmptyFromLowTag>(static_cast<GameSession*>(this));
    t->OnDoubleSelect = Handler<&NonBuildingGames::SendToFoundationOrTableau>(this);
    t->TipString = QString::fromLatin1(tips::TableauToFoundationsNoBuilding);
    t->EmptyDeckTipString = QStringLiteral("Play %s on the empty Tableau");
  }
  InstallFanHooks();
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  // In a fresh pack these places give the Sixes, then the Sevens, of Spades, Hearts,
  // Diamonds and Clubs, the second pack's before the first's.
  DealByPositions(Waste, FoundationSlots, {8, 20, 32, 44, 56, 68, 80, 92});
  // Positions count what is still in the pack. A Six is 8th in its suit of 13; the second would be
  // 21st but is 20th once the first is gone, hence steps of 12. With the Sixes out, a suit has 12
  // cards, so the Sevens start at 7 and go up by 11. The two calls therefore depend on their order
  // and on a pack nothing has been drawn from.
  DealByPositions(Waste, ReserveSlots, {7, 18, 29, 40, 51, 62, 73, 84});
  for (int i = 1; i <= 9; ++i) DealRandomCard(Tableau(i), Waste, true);
  for (int j = 1; j <= 79; ++j) DealRandomCard(Stock, Waste, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  SetCheckHandler<&NonBuildingGames::Sixes_And_Sevens_Timer>(this);
}

// --- Forest Glade ---

void NonBuildingGames::Forest_Glade_SelectStock(TDeck* Sender, TCard*&, bool& Action, bool clicked, bool& clickable,
                                                bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = false;
  bool empty = false;
  for (int i = 1; i <= 16 && !empty; ++i) empty = Tableau(i) && Tableau(i)->IsEmpty();
  if (!empty) {
    clickable = false;
    return;
  }
  if (!Sender->TopCard) return;
  ActionOnClick = true;
  // Without a click the handler only reports, through ActionOnClick, that a click would deal;
  // cards move only when clicked is set.
  if (!clicked) return;
  // The scope object joins the deal into one undo step. Empty piles are served in slot order,
  // three cards each, until the stock runs dry: with 4 cards left and two empty piles, the first
  // gets 3 and the second 1.
  MoveGroupScope group(Board());
  for (int i = 1; i <= 16 && Sender->TopCard; ++i) {
    TDeck* t = Tableau(i);
    if (!t || !t->IsEmpty()) continue;
    for (int k = 0; k < 3 && Sender->TopCard; ++k) {
      TCard* c = Sender->TopCard;
      c->SetFace(true);
      t->MoveCard(c);
    }
  }
}

// Button and empty mark both follow from RedealLeft, so undo and redo can share this without
// knowing which step was reversed or repeated.
void NonBuildingGames::Forest_Glade_RedealLook() {
  const bool left = RedealLeft();
  if (RedealButton) RedealButton->SetEnabled(left);
  if (Stock) {
    Stock->SetShowEmpty(left ? 3 : 2);
    Stock->Invalidate();
  }
}

void NonBuildingGames::Forest_Glade_AfterUndo(TDeck*) { Forest_Glade_RedealLook(); }
void NonBuildingGames::Forest_Glade_AfterRedo(TDeck*) { Forest_Glade_RedealLook(); }

void NonBuildingGames::Forest_Glade_Click(void*) {
  TBoard& b = Board();
  // Waste is not a play pile in this game but the emptied pack kept from the setup, where a redeal
  // collects the tableau and the stock. The foundations are left as they stand.
  TDeck* pack = Waste;
  if (!pack || !Stock || !RedealLeft()) return;
  // The timer is stopped first so that no check runs on a half-gathered tableau.
  CheckTimerOff();
  b.SetGameStarted(1);
  if (RedealButton) RedealButton->SetEnabled(false);
  // The pass is counted before RedealLeft is asked again below, so the button comes back only if a
  // further redeal remains.
  CountPass();
  b.AnimateMoves = false;
  for (int i = 16; i >= 1; --i)
    while (TCard* c = Tableau(i)->TopCard) {
      pack->MoveCard(c);
      c->SetFace(false);
    }
  while (Stock->TopCard) pack->DealFrom(Stock, 1, false);
  // The inner test covers a pack of fewer than 48 cards. With 40 cards, piles 1 to 13 get three
  // each, pile 14 gets one, 15 and 16 stay empty and the stock gets nothing; with 60 cards, the
  // stock gets 12.
  for (int i = 1; i <= 16; ++i)
    for (int k = 0; k < 3 && pack->TopCard; ++k) DealRandomCard(Tableau(i), pack, true);
  while (pack->TopCard) DealRandomCard(Stock, pack, false);
  b.AnimateMoves = true;
  if (RedealLeft()) {
    if (RedealButton) RedealButton->SetEnabled(true);
  } else {
    Stock->SetShowEmpty(2);
  }
  // The cards came from fresh draws: nothing before can be undone, nor the game saved.
  EndRandomRedeal();
  CheckTimerOn();
}

void NonBuildingGames::Forest_Glade_Timer() {
  CheckTimerOff();
  const TDeckArray aces = SlotGroup(FoundationSlots), twos = SlotGroup(ReserveSlots), tab = SlotGroup(TableauSlots);
  TDeck* a = Foundation(1);
  TDeck* t = Reserve(1);
  // Aces and Twos go up whatever Autoplay says.
  AutoPlayBaseDuziz(aces, a->DeckTag, tab, 16, nullptr, a->CardVal(), true);
  AutoPlayBaseDuziz(twos, t->DeckTag, tab, 16, nullptr, t->CardVal(), true);
  if (!AutoPlayOff) {
    AutoPlayUp(aces, a->DeckTag, tab, 16, Waste, a->Rule, a->CardVal(), a->Wait, false);
    AutoPlayUp(twos, t->DeckTag, tab, 16, Waste, t->Rule, t->CardVal(), t->Wait, false);
  }
  WinOrStuck(CardsIn(*this, FoundationSlots, 8) + CardsIn(*this, ReserveSlots, 8) == 104);
}

void NonBuildingGames::Forest_Glade_Setup() {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  // This pile stays on the board after the deal, unlike the temporary pack in 'S', because
  // Forest_Glade_Click gathers the cards into it.
  TDeck* pack = Waste = b.AddDeck();
  PlaceAt(pack, 840, 413);
  pack->OnAddWithRule = b.RefuseCardHandler();
  pack->OnDoubleSelect = Handler<&NonBuildingGames::SendToFoundationOrTableau>(this);
  pack->SetTag(4);
  pack->SetShowEmpty(4);
  Stock = b.AddDeck();
  PlaceAt(Stock, 45, 413);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->OnSelect = Handler<&NonBuildingGames::Forest_Glade_SelectStock>(this);
  Stock->SetShowEmpty(b.Rotation_Number != -1 ? 3 : 2);
  Stock->TipString = QStringLiteral("Click on the Stock to deal 3 cards to each empty tableau pile");
  CreateTableau(FoundationSlots, 1, 0, 0, 1, 0, TableauSlots, 16, 0, 9);
  for (int i = 1; i <= 16; ++i) {
    // The layout is a row of 2, four rows of 3 and a row of 2. Pile 10 belongs to the middle part:
    // (10 - 3) % 3 = 1 and (10 - 3) / 3 = 2 put it at 380, 311.
    const QPoint at = i <= 2    ? QPoint(280 + 200 * (i - 1), 5)
                      : i <= 14 ? QPoint(180 + 200 * ((i - 3) % 3), 107 + 102 * ((i - 3) / 3))
                                : QPoint(280 + 200 * (i - 15), 515);
    PlaceAt(Tableau(i), at);
    Tableau(i)->SetTag(1);
  }
  // Two rows built up in suit by twos: from the Aces at the left, from the Twos at the right.
  for (int row = 0; row < 2; ++row)
    for (int i = 1; i <= 8; ++i) {
      const bool aces = row == 0;
      TDeck* f = SlotAt(aces ? FoundationSlots : ReserveSlots, i) = b.AddDeck();
      PlaceAt(f, (aces ? 5 : 800) + 75 * ((i - 1) % 2), 5 + 102 * ((i - 1) / 2));
      f->SetTag(aces ? 1 : 2);
      f->SetShowEmpty(1);
      f->MaxCardCount = aces ? 7 : 6;
      f->SetCardVal(aces ? 1 : 2);
      f->FillEmpty = aces ? 1 : 2;
      f->SetFlatPile(false);
      f->OnSelect = b.RefuseSelectHandler();
      f->Wait = false;
      f->Rule = RuleUpByTwoInSuit;
      f->OnAddWithRule = Handler<&GameSession::AcceptFoundation>(static_cast<GameSession*>(this));
      f->AcceptCardGroup = false;
      f->DeckTag = 8;
      f->TipString = aces ? QStringLiteral("Build the Foundation up in suit by twos: A, 3, 5, 7, 9, J, K")
                          : QStringLiteral("Build the Foundation up in suit by twos: 2, 4, 6, 8, 10, Q");
      f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
    }
  b.OnAfterUndo = Handler<&NonBuildingGames::Forest_Glade_AfterUndo>(this);
  b.OnAfterRedo = Handler<&NonBuildingGames::Forest_Glade_AfterRedo>(this);
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(pack, 104);
  for (int i = 1; i <= 16; ++i)
    for (int k = 0; k < 3; ++k) DealRandomCard(Tableau(i), pack, true);
  for (int j = 1; j <= 56; ++j) DealRandomCard(Stock, pack, false);
  pack->SetVShift(2);
  pack->SetGShift(2);
  CreateRedealButton(QStringLiteral("Re&Deal"), 45, 535, Handler<&NonBuildingGames::Forest_Glade_Click>(this));
  RedealButton->SetEnabled(b.Rotation_Number != -1);
  SetCheckHandler<&NonBuildingGames::Forest_Glade_Timer>(this);
}

// --- 'S' ---

void NonBuildingGames::S_AcceptWaste(TDeck*, TCard*& Card, bool& Action, bool) {
  // The setup gives tag 4 to the stock alone, so a waste pile takes stock cards of whatever rank
  // and nothing from the other waste pile.
  Action = Card && Card->HostDeck && Card->HostDeck->Tag() == 4;
}

void NonBuildingGames::S_Timer() {
  CheckTimerOff();
  // A finished foundation holds eight cards and 13 * 8 = 104, so the win needs both packs in full
  // on the foundations.
  WinOrStuck(CardsIn(*this, FoundationSlots, 13) == 104);
}

void NonBuildingGames::S_Setup() {
  TBoard& b = Board();
  TDeck* pack = Waste = b.AddDeck();
  PlaceAt(pack, 105, 160);
  Stock = b.AddDeck();
  PlaceAt(Stock, 540, 160);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->OnDoubleSelect = Handler<&NonBuildingGames::SendToFoundationOrTableau>(this);
  Stock->SetTag(4);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->SetShowEmpty(2);
  Stock->TipString = QStringLiteral("Play cards from the Stock to any of two waste piles or to the foundations");
  Stock->EmptyDeckTipString = QStringLiteral("No redeal");
  for (int k = 1; k <= 13; ++k) {
    TDeck* f = Foundation(k) = b.AddDeck();
    PlaceAt(f, SShape[static_cast<size_t>(k - 1)]);
    f->SetTag(1);
    f->SetShowEmpty(1);
    f->MaxCardCount = 8;
    f->SetFlatPile(false);
    f->OnSelect = b.RefuseSelectHandler();
    f->OnAddWithRule = Handler<&GameSession::AcceptUpAnySuit>(static_cast<GameSession*>(this));
    f->DeckTag = 13;
    f->Rule = RuleUp;
    f->TipString = QStringLiteral("Build the Foundation %s");
    f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
    f->SetCardVal(13);
  }
  for (int i = 1; i <= 2; ++i) {
    TDeck* w = Reserve(i) = b.AddDeck();
    PlaceAt(w, 500 + 86 * (i - 1), 295);
    w->SetTag(2);
    w->SetShowEmpty(3);
    w->SetFlatPile(false);
    w->OnAddWithRule = Handler<&NonBuildingGames::S_AcceptWaste>(this);
    w->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
    w->SetCardVal(12);
    w->DeckTag = 2;
    w->TipString = w->EmptyDeckTipString = QStringLiteral("Play cards from the Waste to the foundations");
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(pack, 104);
  // Draws until each foundation meets its rank; a miss goes back on the pack, face up.
  for (int k = 1; k <= 13; ++k)
    for (;;) {
      // Earlier draws have already left the stock, so its top card is the one just drawn. A miss
      // returns to the pack and can be drawn again. The search ends because two packs hold eight
      // cards of a rank and only one foundation starts from it.
      DealRandomCard(Stock, pack, false);
      TCard* c = Stock->TopCard;
      if (c->Rank() == S_FoundationRank(k)) {
        Foundation(k)->DealFrom(Stock, 1, true);
        break;
      }
      pack->DealFrom(Stock, 1, true);
    }
  for (int j = 1; j <= 91; ++j) DealRandomCard(Stock, pack, true);
  for (int k = 1; k <= 13; ++k) Foundation(k)->SetCardVal(Foundation(k)->TopCard->Rank());
  // The pack is empty by now: 13 cards lie on the foundations and 91 in the stock. Waste is
  // cleared along with it, so later code finds no waste pile instead of a stale pointer.
  b.FreeDeck(pack);
  Waste = nullptr;
  SetCheckHandler<&NonBuildingGames::S_Timer>(this);
}

}  // namespace orv
