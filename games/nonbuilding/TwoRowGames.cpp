// Two rows of foundations, each with its own base and direction, and no building
// anywhere else: Two Rings (Sevens up and Sixes down, two rings of eight), Matrimony
// (Queens up and Jacks down, with sixteen passes that each lift one tableau pile) and
// Royal Rendezvous (Aces up, and eight piles by twos fed from sixteen reserves).
#include "games/nonbuilding/NonBuildingGames.h"

#include "cardtable/AutoPlay.h"
#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/MoveGroupScope.h"
#include "session/PileTips.h"

namespace orv {

namespace {

// One foundation of a row: it takes cards only through its own acceptance.
struct TRowFoundation {
  int Left = 0;
  int Top = 0;
  int Base = 1;   // the rank an empty pile shows
  int Max = 13;
  int Count = 4;  // piles in the row
  int Tag = 0;
  TCardRule Rule = nullptr;
  bool RefuseSelect = true;  // its cards never leave it
  const char* Tip = "Build the Foundation %s";
  const char* EmptyTip = "Play %s on an empty Foundation";
};

TDeck* AddRowFoundation(TBoard& b, const TRowFoundation& R, TDeckEvent Accept) {
  TDeck* f = b.AddDeck();
  f->SetVLeft(R.Left);
  f->SetVTop(R.Top);
  f->SetTag(R.Tag);
  f->SetShowEmpty(1);
  f->SetFlatPile(false);
  f->MaxCardCount = R.Max;
  f->SetCardVal(R.Base);
  f->DeckTag = R.Count;
  f->Wait = false;
  f->Rule = R.Rule;
  if (R.RefuseSelect) f->OnSelect = b.RefuseSelectHandler();
  f->OnAddWithRule = std::move(Accept);
  f->TipString = QString::fromLatin1(R.Tip);
  if (R.EmptyTip) f->EmptyDeckTipString = QString::fromLatin1(R.EmptyTip);
  return f;
}

// A tableau pile that only gives its top card away.
TDeck* AddGivingPile(TBoard& b, int Left, int Top, int Tag, int Count, const char* Tip, const char* EmptyTip) {
  TDeck* t = b.AddDeck();
  t->SetVLeft(Left);
  t->SetVTop(Top);
  t->SetTag(Tag);
  t->DeckTag = Count;
  t->OnAddWithRule = b.RefuseCardHandler();
  t->TipString = QString::fromLatin1(Tip);
  t->EmptyDeckTipString = QString::fromLatin1(EmptyTip);
  return t;
}

// The cards on the row at First: as many piles as its first pile's DeckTag counts,
// up to the first empty slot.
int RowCards(const GameSession& s, int First) {
  int n = 0;
  const TDeck* first = s.SlotAt(First, 1);
  for (int i = 1; first && i <= first->DeckTag; ++i) {
    const TDeck* d = s.SlotAt(First, i);
    if (!d) break;
    n += d->DuzizCount();
  }
  return n;
}

}  // namespace

// --- shared by the three ---

void NonBuildingGames::SendToEitherFoundationRow(TDeck* Sender) {
  TCard* card = Sender ? Sender->TopCard : nullptr;
  if (!card) return;
  if (SendToRow(ReserveSlots, GroupCount(ReserveSlots), Sender, card)) return;
  SendToRow(FoundationSlots, GroupCount(FoundationSlots), Sender, card);
}

// The stock of Two Rings and Matrimony at Left, Top: one card to each tableau pile per
// click, Redeal on a click on the empty stock.
void NonBuildingGames::AddTableauDealingStock(int Left, int Top, TDeckEEvent Redeal) {
  AddClickStock(Left, Top, Handler<&NonBuildingGames::Two_Rings_SelectStock>(this),
                QStringLiteral("Click on the Stock to deal one card to each tableau pile"), 3)
      ->OnEmptySelect = std::move(Redeal);
}

void NonBuildingGames::Two_Rings_SelectStock(TDeck* Sender, TCard*& Card, bool& Action, bool clicked,
                                             bool& clickable, bool& ActionOnClick) {
  StockDealToEachPile(Sender, Card, Action, clicked, clickable, ActionOnClick);
  if (!RedealLeft()) {
    Sender->SetShowEmpty(2);
    Sender->Invalidate();
  }
}

// --- Two Rings ---

void NonBuildingGames::Two_Rings_AcceptFoundationUp(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  // A King ends the pile: the rule alone would put an Ace on it.
  Action = Card && RuleUpInSuit(Sender->TopCard, Card) && Sender->DuzizCount() < Foundation(1)->MaxCardCount;
}

void NonBuildingGames::Two_Rings_AcceptFoundationDown(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  Action = Card && RuleDownInSuit(Sender->TopCard, Card) && Sender->DuzizCount() < Reserve(1)->MaxCardCount;
}

// The tableau goes back whole, pile 1 first, face down, and is dealt again one card
// a pile; what is left stays in the stock for the clicks.
void NonBuildingGames::Two_Rings_EmptySelectStock(TDeck* Sender) {
  TBoard& b = Board();
  if (b.Rotation_Number != -2 && b.Rotation_Counter() >= b.Rotation_Number) return;
  MoveGroupScope group(b);
  b.AnimateMoves = false;
  const int n = GroupCount(TableauSlots);
  for (int i = 1; i <= n; ++i)
    if (TDeck* t = Tableau(i); t && t->TopCard) Sender->MoveCard(t->BottomCard());
  for (TCard* c = Sender->TopCard; c; c = c->CardBelow)
    if (c->Face()) c->SetFace(false);
  TCard* top = Sender->TopCard;
  bool action = false, clickable = false, onClick = false;
  StockDealToEachPile(Sender, top, action, true, clickable, onClick);
  b.AnimateMoves = true;
  CountPass();
  RefreshRedealLook();
  b.RecordRotation();
}

void NonBuildingGames::Two_Rings_Setup() {
  // The corners of an octagon: each ring is eight piles around it.
  static constexpr int RingX[8] = {5, 30, 115, 200, 225, 200, 115, 30};
  static constexpr int RingY[8] = {149, 47, 25, 47, 149, 251, 273, 251};
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  Waste = b.AddDeck();
  PlaceAt(Waste, 5, 120);
  AddTableauDealingStock(5, 5, Handler<&NonBuildingGames::Two_Rings_EmptySelectStock>(this));
  for (int i = 1; i <= 8; ++i)
    Foundation(i) = AddRowFoundation(b,
                                     {.Left = RingX[i - 1] + 100,
                                      .Top = RingY[i - 1] - 20,
                                      .Base = 7,
                                      .Max = 7,
                                      .Count = 8,
                                      .Tag = 1,
                                      .Rule = RuleUpInSuit},
                                     Handler<&NonBuildingGames::Two_Rings_AcceptFoundationUp>(this));
  for (int i = 1; i <= 8; ++i)
    Reserve(i) = AddRowFoundation(b,
                                  {.Left = RingX[i - 1] + 410,
                                   .Top = RingY[i - 1] - 20,
                                   .Base = 6,
                                   .Max = 6,
                                   .Count = 8,
                                   .Tag = 1,
                                   .Rule = RuleDownInSuit},
                                  Handler<&NonBuildingGames::Two_Rings_AcceptFoundationDown>(this));
  for (int i = 1; i <= 8; ++i) {
    TDeck* t = Tableau(i) = AddGivingPile(b, 105 + 76 * (i - 1), 360, 10, 8, "There is no building on the Tableau",
                                          "Empty Tableau cannot be filled");
    t->SetVShift(4);
    t->OnDoubleSelect = Handler<&NonBuildingGames::SendToEitherFoundationRow>(this);
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  b.OnAfterUndo = Handler<&GameSession::RedealStateAfterUndo>(static_cast<GameSession*>(this));
  b.OnAfterRedo = Handler<&GameSession::RedealStateAfterRedo>(static_cast<GameSession*>(this));
  LoadPack(Waste, 104);
  // In a fresh pack these places give the Sixes, then the Sevens, of Spades, Hearts,
  // Diamonds and Clubs, the second pack's before the first's.
  DealByPositions(Waste, ReserveSlots, {8, 20, 32, 44, 56, 68, 80, 92});
  DealByPositions(Waste, FoundationSlots, {7, 18, 29, 40, 51, 62, 73, 84});
  for (int i = 1; i <= 8; ++i) DealRandomCard(Tableau(i), Waste, true);
  for (int k = 1; k <= 80; ++k) DealRandomCard(Stock, Waste, false);
  b.FreeDeck(Waste);
  Waste = nullptr;
  // Sevens up and Sixes down from the tableau, won with both packs on the rings: the
  // check handler Sixes and Sevens plays by.
  SetCheckHandler<&NonBuildingGames::Sixes_And_Sevens_Timer>(this);
}

// --- Matrimony ---

// Pass p (counting down from 16) lifts pile p whole and deals it out again from pile
// p on, wrapping round from the last pile to the first; a pile of one card or none
// only spends the pass.
void NonBuildingGames::Matrimony_EmptySelectStock(TDeck* Sender) {
  TBoard& b = Board();
  if (b.Rotation_Counter() >= b.Rotation_Number) return;
  const int lifted = b.Rotation_Number - b.Rotation_Counter();
  if (lifted == 1) Sender->SetShowEmpty(2);
  const int n = GroupCount(TableauSlots);
  MoveGroupScope group(b);
  if (TDeck* pile = Tableau(lifted); pile && pile->DuzizCount() > 1) {
    b.AnimateMoves = false;
    Sender->MoveCard(pile->BottomCard());
    b.AnimateMoves = true;
    for (int k = 0; Sender->TopCard; ++k)
      if (TDeck* t = Tableau((lifted - 1 + k) % n + 1)) t->MoveCard(Sender->TopCard);
  }
  CountPass();
  b.RecordRotation();
}

void NonBuildingGames::Matrimony_Timer() {
  CheckTimerOff();
  const TDeckArray down = SlotGroup(ReserveSlots);
  const TDeckArray up = SlotGroup(FoundationSlots);
  const TDeckArray tab = SlotGroup(TableauSlots);
  const int nt = GroupCount(TableauSlots);
  // Even the Jacks and Queens wait for Autoplay.
  if (!AutoPlayOff) {
    AutoPlayBaseDuziz(down, 4, tab, nt, nullptr, 11, false);
    AutoPlayBaseDuziz(up, 4, tab, nt, nullptr, 12, false);
    AutoPlayDown(down, 4, tab, nt, nullptr, RuleDownInSuit, 11, false, false);
    AutoPlayUp(up, 4, tab, nt, nullptr, RuleUpInSuit, 12, false, false);
  }
  WinOrStuck(AllFoundationsComplete(up, 4) && AllFoundationsComplete(down, 4));
}

void NonBuildingGames::Matrimony_Setup() {
  TBoard& b = Board();
  b.SetRotation_Counter(1);
  b.Rotation_Number = 17;
  Waste = b.AddDeck();
  PlaceAt(Waste, 120, 5);
  AddTableauDealingStock(10, 5, Handler<&NonBuildingGames::Matrimony_EmptySelectStock>(this));
  for (int i = 1; i <= 16; ++i) {
    TDeck* t = Tableau(i) = AddGivingPile(b, 10 + 91 * ((i - 1) % 8), 220 + 110 * ((i - 1) / 8), 5, 16,
                                          "There is no building on the Tableau", "Empty Tableau cannot be filled");
    t->CanShowCard = false;
    t->SetGShift(0);
    t->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
  }
  // Jacks down, then Queens up; a row starts a suit once.
  for (int i = 1; i <= 4; ++i)
    Reserve(i) = AddRowFoundation(
        b, {.Left = 210 + 78 * (i - 1), .Top = 5, .Base = 11, .Tag = 66, .Rule = RuleDownInSuit, .RefuseSelect = false},
        Handler<&GameSession::AcceptOnFoundationSet2>(static_cast<GameSession*>(this)));
  for (int i = 1; i <= 4; ++i)
    Foundation(i) = AddRowFoundation(
        b, {.Left = 210 + 78 * (i - 1), .Top = 110, .Base = 12, .Tag = 66, .Rule = RuleUpInSuit, .RefuseSelect = false},
        Handler<&GameSession::AcceptOnFoundationSet1>(static_cast<GameSession*>(this)));
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  b.OnAfterUndo = Handler<&GameSession::RedealStateAfterUndo>(static_cast<GameSession*>(this));
  b.OnAfterRedo = Handler<&GameSession::RedealStateAfterRedo>(static_cast<GameSession*>(this));
  LoadPack(Waste, 104);
  for (int k = 1; k <= 104; ++k) DealRandomCard(Stock, Waste, false);
  for (int i = 1; i <= 16; ++i) DealRandomCard(Tableau(i), Stock, true);
  b.FreeDeck(Waste);
  Waste = nullptr;
  SetCheckHandler<&NonBuildingGames::Matrimony_Timer>(this);
}

// --- Royal Rendezvous ---

void NonBuildingGames::Royal_Rendezvous_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  Action = Card && RuleUpInSuit(Sender->TopCard, Card);
  if (!Action || Card->Rank() != 13) return;
  // The King comes last, once its twin tops the odd pile of its suit.
  Action = false;
  for (int i = 3; i <= 6 && !Action; ++i)
    if (TDeck* odd = Reserve(i)) Action = odd->TopCard && odd->TopCard->CardFace() == Card->CardFace();
}

void NonBuildingGames::Royal_Rendezvous_AcceptByTwos(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  Action = Card && RuleUpByTwoInSuit(Sender->TopCard, Card);
}

void NonBuildingGames::Royal_Rendezvous_Timer() {
  CheckTimerOff();
  WinOrStuck(RowCards(*this, FoundationSlots) + RowCards(*this, ReserveSlots) == 104);
}

void NonBuildingGames::Royal_Rendezvous_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  Waste = b.AddDeck();
  PlaceAt(Waste, 105, 5);
  Waste->SetTag(1);
  Waste->SetShowEmpty(4);
  Waste->OnAddWithRule = b.RefuseCardHandler();
  Waste->OnDoubleSelect = Handler<&NonBuildingGames::SendToEitherFoundationRow>(this);
  Waste->TipString = QStringLiteral("Empty reserve piles are automatically filled from the Waste or stock");
  Stock = b.AddDeck();
  PlaceAt(Stock, 10, 5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->OnSelect = Handler<&GameSession::StockToWasteSelect>(kit);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->SetShowEmpty(2);
  Stock->TipString = QString::fromLatin1(tips::StockTurnsToWaste);
  for (int i = 1; i <= 4; ++i)
    Foundation(i) = AddRowFoundation(b,
                                     {.Left = 235 + 76 * (i - 1),
                                      .Top = 5,
                                      .Rule = RuleUpInSuit,
                                      .Tip = "Build The foundation up in suit to Queen"},
                                     Handler<&NonBuildingGames::Royal_Rendezvous_AcceptFoundation>(this));
  // By twos: the outer piles from the Twos, the inner four from the Aces.
  for (int i = 1; i <= 8; ++i) {
    const bool odd = i >= 3 && i <= 6;
    Reserve(i) = AddRowFoundation(
        b,
        {.Left = 82 + 76 * (i - 1),
         .Top = 125,
         .Base = odd ? 1 : 2,
         .Max = odd ? 7 : 6,
         .Count = 8,
         .Tip = odd ? "Build the Foundation up in suit by twos: A, 3, 5, 7, 9, J, K"
                    : "Build the Foundation up in suit by twos: 2, 4, 6, 8, 10, Q",
         .EmptyTip = nullptr},
        Handler<&NonBuildingGames::Royal_Rendezvous_AcceptByTwos>(this));
  }
  // Twenty reserves are counted where sixteen are made: every walk over them stops at
  // the first empty slot.
  for (int i = 1; i <= 16; ++i) {
    TDeck* t = Tableau(i) = AddGivingPile(b, 82 + 76 * ((i - 1) % 8), 240 + 100 * ((i - 1) / 8), 4, 20,
                                          "Play cards from the Reserve to the foundations", "No building");
    t->OnDoubleSelect = Handler<&NonBuildingGames::SendToEitherFoundationRow>(this);
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  // In a fresh pack these places give the second pack's Aces of Spades, Hearts, Diamonds
  // and Clubs; then its Twos of Spades and Hearts, the first pack's four Aces, and the
  // second pack's Twos of Diamonds and Clubs.
  DealByPositions(Waste, FoundationSlots, {13, 25, 37, 49});
  DealByPositions(Waste, ReserveSlots, {12, 23, 59, 71, 83, 95, 34, 45});
  for (int i = 1; i <= 16; ++i) DealRandomCard(Tableau(i), Waste, true);
  for (int k = 1; k <= 76; ++k) DealRandomCard(Stock, Waste, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  // An emptied reserve takes the waste's card, else the stock's, in the move that
  // emptied it.
  for (int i = 1; i <= 16; ++i) Tableau(i)->OnAfterMove = Handler<&GameSession::RefillFromWasteOrStock>(kit);
  for (int i = 1; i <= 4; ++i) Foundation(i)->OnAfterMove = Handler<&GameSession::RefillFromWasteOrStock>(kit);
  for (int i = 1; i <= 8; ++i) Reserve(i)->OnAfterMove = Handler<&GameSession::RefillFromWasteOrStock>(kit);
  SetCheckHandler<&NonBuildingGames::Royal_Rendezvous_Timer>(this);
}

}  // namespace orv
