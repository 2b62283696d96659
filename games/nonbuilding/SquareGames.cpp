// Foundations that climb in suit and then turn back down, fed from a square or block of
// tableau piles and a one-card stock and waste: British Square, Solid Square, Boomerang
// and Sudden Death. Tableau piles build one up or down in suit; an emptied pile is
// refilled at once from the waste or the stock, inside the move that emptied it.
#include "games/nonbuilding/NonBuildingGames.h"

#include "cardtable/AutoPlay.h"
#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"
#include "session/PileTips.h"

namespace orv {

namespace {

const char* const EmptyFoundationTip = "Play %s on an empty Foundation";

}  // namespace

// --- shared steps ---

TDeck* NonBuildingGames::AddTurningFoundation(int i, int Left, int Top, int Base, int Max, const char* Tip) {
  // The pile gets no OnAddWithRule here, so each setup must install its own. OfferToFoundations
  // and TurningFoundationsTimer pass over a foundation that has none.
  TBoard& b = Board();
  TDeck* f = Foundation(i) = b.AddDeck();
  PlaceAt(f, Left, Top);
  f->SetShowEmpty(1);
  f->SetFlatPile(false);
  f->OnSelect = b.RefuseSelectHandler();
  f->SetCardVal(Base);
  // Max is a whole suit from both packs: 26 for thirteen ranks, 16 for the eight ranks of
  // Boomerang, 12 for the six of Sudden Death. Apart from British Square's, the acceptance
  // handlers read it back to refuse a card on a full pile.
  f->MaxCardCount = Max;
  f->DeckTag = 4;
  f->TipString = QString::fromLatin1(Tip);
  return f;
}

// Count goes into DeckTag and Tag into the pile's own tag. The rule that accepts cards and the
// hook that refills an emptied pile differ by game, so the setups add them afterwards. A null
// EmptyTip leaves the empty-pile tip unset.
TDeck* NonBuildingGames::AddSquarePile(int i, int Count, int Left, int Top, int Tag, const char* EmptyTip) {
  TDeck* t = Tableau(i) = Board().AddDeck();
  PlaceAt(t, Left, Top);
  t->SetTag(Tag);
  t->DeckTag = Count;
  t->Rule = RuleUpOrDownInSuit;
  t->OnDoubleSelect = Handler<&GameSession::DoubleClickToFoundation>(static_cast<GameSession*>(this));
  t->TipString = QStringLiteral("Build the Tableau %s");
  if (EmptyTip) t->EmptyDeckTipString = QString::fromLatin1(EmptyTip);
  return t;
}

// Takes the Aces and the ranks from Low up to King out of the two packs in CardPool, whose cards
// are counted from index 1. Low 7 leaves eight ranks of eight cards, 64 in all; Low 9 leaves six
// ranks, 48 in all. The numbers given to the deal afterwards must add up to that total.
void NonBuildingGames::LoadShortPack(TDeck* Pack, int Low) {
  TBoard& b = Board();
  int n = 0;
  for (int i = 1; i <= 104; ++i) {
    TCard* c = CardPool[static_cast<size_t>(i)];
    // The Ace has rank 1 and would fall below Low, so it is let through by name.
    if (c->Rank() != 1 && c->Rank() < Low) continue;
    c->Show();
    c->SetFace(true);
    Pack->AddCard(c);
    ++n;
  }
  // The score starts at minus the number of cards loaded, -64 for Low 7 and -48 for Low 9.
  b.SetScore(-n);
}

// Waste holds the pack at this point, and Piles plus StockCards must use up what is left in it, or
// undealt cards would stay behind as waste cards. British Square deals 16 + 88 = 104. The tableau
// draws first, face up; the stock gets the rest face down.
void NonBuildingGames::DealSquare(int Piles, int StockCards) {
  for (int i = 1; i <= Piles; ++i) DealRandomCard(Tableau(i), Waste, true);
  for (int j = 1; j <= StockCards; ++j) DealRandomCard(Stock, Waste, false);
  // With the pack dealt out, the pile takes on its look as the real waste.
  Waste->SetVShift(2);
  Waste->SetGShift(2);
}

// The result can be null or a pile without cards, so callers test the pointer and must cope with a
// null TopCard.
TDeck* NonBuildingGames::PlayableWaste() const {
  if (WasteFan && WasteFan->TopCard) return WasteFan;
  return Waste;
}

// Puts the card on the first foundation whose own handler accepts it and reports whether it moved.
// A null card, such as the top of an empty pile, gives false.
bool NonBuildingGames::OfferToFoundations(TCard* Card) {
  if (!Card) return false;
  for (int i = 1; i <= 4; ++i) {
    TDeck* f = Foundation(i);
    if (!f || !f->OnAddWithRule) continue;
    // The handler takes the card by reference and is able to replace it, so it is asked with a
    // copy and the move uses the original.
    TCard* c = Card;
    bool action = true;
    f->OnAddWithRule(f, c, action, false);
    if (!action) continue;
    MoveDeselected(f, Card);
    return true;
  }
  return false;
}

// --- acceptance ---

void NonBuildingGames::British_Square_AcceptTableau(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  // An empty pile refuses every card here; the after-move hook is what fills it.
  Action = false;
  TCard* top = Sender->TopCard;
  if (!Card || !top) return;
  // A lone 6 takes the 5 or the 7 of its suit. Once the pile reads 5, 6 it runs upward, so it
  // takes the 7 and refuses the other 5. CardBelow is read only when the pile holds more than one
  // card.
  const bool single = Sender->DuzizCount() == 1;
  // A second card fixes the direction; a King never takes an Ace, nor an Ace a King.
  if (RuleUpInSuit(top, Card))
    Action = Card->Rank() != 1 && (single || RuleUpInSuit(top->CardBelow, top));
  else if (RuleDownInSuit(top, Card))
    Action = Card->Rank() != 13 && (single || RuleDownInSuit(top->CardBelow, top));
}

void NonBuildingGames::Boomerang_AcceptTableau(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  // Sudden Death uses this rule too, but its pack has no Sevens, so the special pairing of Seven
  // and Ace does not arise there.
  Action = false;
  TCard* top = Sender->TopCard;
  if (!Card || !top) return;
  const auto sevenAndAce = [](const TCard* a, const TCard* b) {
    return a->Suit() == b->Suit() && ((a->Rank() == 7 && b->Rank() == 1) || (a->Rank() == 1 && b->Rank() == 7));
  };
  // A lone card is one with nothing under it: the count alone must never send the rule
  // looking under the bottom card.
  TCard* under = top->CardBelow;
  // Either direction is open to a second card, and the Seven and Ace of a suit also count as
  // neighbours, since the ranks between them are not in the pack.
  if (Sender->DuzizCount() <= 1 || !under) {
    Action = RuleUpOrDownInSuit(top, Card) || (top->Face() && Card->Face() && sevenAndAce(top, Card));
    return;
  }
  // A pile stops growing at 16 cards.
  if (Sender->DuzizCount() > 15) return;
  // The two top cards give the direction. A Seven lying on its Ace counts as upward, so the next
  // card is the 8; a pair that is not upward is taken as downward.
  const bool up = RuleUpInSuit(under, top) || (top->Rank() == 7 && under->Rank() == 1 && top->Suit() == under->Suit());
  Action = up ? RuleUpInSuit(top, Card) : RuleDownInSuit(top, Card);
}

void NonBuildingGames::British_Square_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  // Foundations start empty in this game, so the handler also decides who may open one: an Ace
  // whose suit shows on no other foundation. Looking at the top cards is enough, because each pile
  // stays in one suit.
  Action = false;
  if (!Card) return;
  TCard* top = Sender->TopCard;
  if (!top) {
    if (Card->Rank() != 1) return;
    // One foundation to a suit.
    for (int i = 1; i <= 4; ++i)
      if (TDeck* f = Foundation(i); f && f != Sender && f->TopCard && f->TopCard->Suit() == Card->Suit()) return;
    Action = true;
    return;
  }
  // The count tells which half of the sequence the pile is in. Cards 1 to 13 run Ace to King, the
  // 14th is the second King, and from then on the pile goes down, so 14 cards take a Queen.
  const int n = Sender->DuzizCount();
  if (n < 13)
    Action = RuleUpInSuit(top, Card);
  else if (n > 13)
    Action = RuleDownInSuit(top, Card);
  else
    Action = Card->Face() && Card->CardFace() == top->CardFace();  // the other pack's King
}

// The count is read from the pile Top lies on, so Top must be a foundation's top card; a card
// without a host pile gives false. With 13 cards the King is on top and only its twin of the same
// suit and rank follows.
bool NonBuildingGames::Solid_Square_Follows(TCard* Top, TCard* Card) {
  if (!Top || !Top->HostDeck || !Card) return false;
  const int n = Top->HostDeck->DuzizCount();
  if (n < 13) return RuleUpInSuit(Top, Card);
  if (n > 13) return RuleDownInSuit(Top, Card);
  return RuleSameSuit(Top, Card) && Top->Rank() == Card->Rank();
}

void NonBuildingGames::Solid_Square_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  // An empty foundation accepts nothing, which is harmless to play as the setup deals an Ace to
  // each one.
  Action = Sender->DuzizCount() != Sender->MaxCardCount && Sender->TopCard && Solid_Square_Follows(Sender->TopCard, Card);
}

void NonBuildingGames::Boomerang_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  // Seven up to Ace is 8 cards and King back down to Seven makes 15. The 16th is the second Ace,
  // which is no step down from a Seven and so has its own test. An empty foundation is refused;
  // the check handler lays its Seven.
  TCard* top = Sender->TopCard;
  Action = Card && top && Sender->DuzizCount() < Sender->MaxCardCount &&
           (RuleInSuitTurnAt8(top, Card) || (Sender->DuzizCount() == 15 && Card->Rank() == 1 && RuleSameSuit(top, Card)));
}

void NonBuildingGames::Sudden_Death_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  // The same shape with six ranks: Nine up to Ace is 6 cards, King down to Nine makes 11, and the
  // second Ace is the 12th.
  TCard* top = Sender->TopCard;
  Action = Card && top && Sender->DuzizCount() < Sender->MaxCardCount &&
           (RuleInSuitTurnAt6(top, Card) || (Sender->DuzizCount() == 11 && Card->Rank() == 1 && RuleSameSuit(top, Card)));
}

void NonBuildingGames::Solid_Square_AfterMove(TDeck* Source, TDeck*, TCard*) {
  // Only a pile that has just lost its last card is refilled. The stock and the waste piles are
  // left empty when they run out, as is a pile tagged 20.
  if (!Source || Source->TopCard || Source == Stock || Source == Waste || Source == WasteFan || Source->Tag() == 20)
    return;
  if (WasteFan && WasteFan->TopCard) {
    Source->MoveCard(WasteFan->TopCard);
    return;
  }
  // The waste goes before the stock. If neither has a card, the pile stays empty.
  for (TDeck* from : {Waste, Stock})
    if (from && from->TopCard) {
      TCard* c = from->TopCard;
      // Stock cards are dealt face down, so the card must be turned before it lands in the
      // tableau.
      c->SetFace(true);
      Source->MoveCard(c);
      return;
    }
}

// --- check handlers ---

void NonBuildingGames::British_Square_Timer() {
  CheckTimerOff();
  if (!AutoPlayOff) {
    // Counts the tableau piles up to the first unused slot, never past the array's capacity.
    int n = 0;
    while (n < TDeckArray::Capacity && Tableau(n + 1)) ++n;
    AutoPlayBaseDuziz(SlotGroup(FoundationSlots), 4, SlotGroup(TableauSlots), 16, Waste, 1, false);
    // At most one tableau card, then the waste's (the fan's while it holds cards).
    for (int i = 1; i <= n; ++i)
      if (OfferToFoundations(Tableau(i)->TopCard)) break;
    if (TDeck* w = PlayableWaste()) OfferToFoundations(w->TopCard);
  }
  int cards = 0;
  for (int i = 1; i <= 4; ++i) cards += Foundation(i) ? Foundation(i)->DuzizCount() : 0;
  WinOrStuck(cards == 104);
}

// Runs a check for the three games whose foundations cannot be opened through their handlers. Base
// is the rank that opens a foundation, or 0 when the deal has already done so, and Full is the
// size of a finished foundation.
void NonBuildingGames::TurningFoundationsTimer(int Piles, int Base, int Full) {
  CheckTimerOff();
  // A three-card custom game keeps the waste's playable card on the fan.
  TDeck* waste = PlayableWaste();
  // This step runs even when AutoPlayOff is set, because the acceptance handlers refuse an empty
  // foundation and a base card has to get there by this way.
  if (Base) AutoPlayBaseDuziz(SlotGroup(FoundationSlots), 4, SlotGroup(TableauSlots), Piles, waste, Base, false);
  if (!AutoPlayOff)
    for (int k = 1; k <= 4; ++k) {
      TDeck* f = Foundation(k);
      if (!f || !f->TopCard || !f->OnAddWithRule) continue;
      const auto offer = [&](TCard* c) {
        if (!c) return;
        TCard* asked = c;
        bool action = false;
        f->OnAddWithRule(f, asked, action, false);
        if (action) MoveDeselected(f, c);
      };
      // Each pile is offered once per foundation, in order, so several cards can go up in one
      // check. On an 8, the 9 from pile 2 and then the 10 from pile 5 both go; with those places
      // swapped, the 10 has to wait for a later check.
      for (int i = 1; i <= Piles; ++i)
        if (TDeck* t = Tableau(i)) offer(t->TopCard);
      // The waste is looked up again because a move in the loop above may have refilled a tableau
      // pile from it.
      if (TDeck* w = PlayableWaste()) offer(w->TopCard);
    }
  bool won = true;
  for (int k = 1; k <= 4 && won; ++k) won = Foundation(k) && Foundation(k)->DuzizCount() == Full;
  WinOrStuck(won);
}

// Solid Square passes 0 as its Aces are dealt at the start.
void NonBuildingGames::Solid_Square_Timer() { TurningFoundationsTimer(16, 0, 26); }
void NonBuildingGames::Boomerang_Timer() { TurningFoundationsTimer(12, 7, 16); }
void NonBuildingGames::Sudden_Death_Timer() { TurningFoundationsTimer(10, 9, 12); }

// --- setups ---

void NonBuildingGames::British_Square_Setup() {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(10, 5, 10, 130);
  for (int i = 1; i <= 4; ++i) {
    TDeck* f = AddTurningFoundation(
        i, 635, 5 + 115 * (i - 1), 1, 26,
        "Build the Foundation up and then down in suit: A,2,3,4,5,6,7,8,9,10,J,Q,K,K,Q,J,10,9,8,7,6,5,4,3,2,A");
    f->FillEmpty = 1;
    f->Wait = false;
    f->OnAddWithRule = Handler<&NonBuildingGames::British_Square_AcceptFoundation>(this);
    f->OnAfterMove = Handler<&GameSession::RefillFromWasteOrStock>(static_cast<GameSession*>(this));
    f->EmptyDeckTipString = QString::fromLatin1(EmptyFoundationTip);
  }
  for (int i = 1; i <= 16; ++i) {
    // Piles fill a four by four block row by row: pile 6 has column 1 and row 1, which puts it at
    // 245, 120.
    TDeck* t = AddSquarePile(i, 16, 125 + 120 * ((i - 1) % 4), 5 + 115 * ((i - 1) / 4), 4, nullptr);
    t->SetGShift(3);
    t->CanShowCard = false;
    t->OnAddWithRule = Handler<&NonBuildingGames::British_Square_AcceptTableau>(this);
    t->OnAfterMove = Handler<&GameSession::RefillFromWasteOrStock>(static_cast<GameSession*>(this));
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  DealSquare(16, 88);
  InstallFanHooks();
  SetCheckHandler<&NonBuildingGames::British_Square_Timer>(this);
}

void NonBuildingGames::Solid_Square_Setup() {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(10, 135, 10, 260);
  for (int i = 1; i <= 4; ++i) {
    // The foundations stand at the corners of the block: odd numbers left, even numbers right, the
    // first two above and the last two below.
    TDeck* f = AddTurningFoundation(i, i % 2 ? 135 : 598, i <= 2 ? 5 : 392, 1, 26,
                                    "Build the Foundation up in suit from Ace to King, then down in suit from King To Ace");
    f->OnAddWithRule = Handler<&NonBuildingGames::Solid_Square_AcceptFoundation>(this);
    f->OnAfterMove = Handler<&NonBuildingGames::Solid_Square_AfterMove>(this);
  }
  for (int i = 1; i <= 16; ++i) {
    TDeck* t = AddSquarePile(i, 16, 230 + 92 * ((i - 1) % 4), 19 + 119 * ((i - 1) / 4), 10,
                             "Empty Tableau cannot be filled");
    t->OnAddWithRule = Handler<&GameSession::AcceptUpOrDownInSuitOnCard>(static_cast<GameSession*>(this));
    t->OnAfterMove = Handler<&NonBuildingGames::Solid_Square_AfterMove>(this);
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  // The Aces are picked by their places in the freshly loaded pack, so this must happen before
  // DealSquare draws from it. They leave 100 cards, dealt as 16 + 84.
  LoadPack(Waste, 104);
  // The second pack's Aces of Spades, Hearts, Diamonds and Clubs start the foundations.
  DealByPositions(Waste, FoundationSlots, {13, 25, 37, 49});
  DealSquare(16, 84);
  InstallFanHooks();
  SetCheckHandler<&NonBuildingGames::Solid_Square_Timer>(this);
}

void NonBuildingGames::Boomerang_Setup() {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(10, 5, 100, 5);
  for (int i = 1; i <= 4; ++i) {
    TDeck* f = AddTurningFoundation(
        i, 235 + 87 * (i - 1), 5, 7, 16,
        "Build the Foundation in suit in the following sequence: 7, 8, 9, 10, J, Q, K, A, K, Q, J, 10, 9, 8, 7, A");
    f->FillEmpty = 7;
    f->OnAddWithRule = Handler<&NonBuildingGames::Boomerang_AcceptFoundation>(this);
    f->OnAfterMove = Handler<&GameSession::RefillEmptyFromStockOrWaste>(static_cast<GameSession*>(this));
    f->EmptyDeckTipString = QString::fromLatin1(EmptyFoundationTip);
  }
  for (int i = 1; i <= 12; ++i) {
    TDeck* t = AddSquarePile(i, 12, 235 + 87 * ((i - 1) % 4), 130 + 108 * ((i - 1) / 4), 10,
                             "Play %s on the empty Tableau");
    t->OnAddWithRule = Handler<&NonBuildingGames::Boomerang_AcceptTableau>(this);
    t->OnAfterMove = Handler<&GameSession::RefillEmptyFromStockOrWaste>(static_cast<GameSession*>(this));
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  // The 64 cards of this pack go out as 12 to the tableau and 52 to the stock.
  LoadShortPack(Waste, 7);
  DealSquare(12, 52);
  InstallFanHooks();
  SetCheckHandler<&NonBuildingGames::Boomerang_Timer>(this);
}

void NonBuildingGames::Sudden_Death_Setup() {
  TBoard& b = Board();
  // Stock and waste are built by hand here, with no redeal limit and no fan hooks: the stock is
  // gone through once. Waste must exist before the pack is loaded into it.
  Waste = b.AddDeck();
  PlaceAt(Waste, 100, 5);
  Waste->SetTag(1);
  Waste->SetShowEmpty(4);
  Waste->OnAddWithRule = b.RefuseCardHandler();
  Waste->OnDoubleSelect = Handler<&GameSession::DoubleClickToFoundation>(static_cast<GameSession*>(this));
  Waste->TipString = QStringLiteral("Play cards from the Waste to the foundations and to the tableau");
  Stock = b.AddDeck();
  PlaceAt(Stock, 10, 5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->OnSelect = Handler<&GameSession::StockToWasteSelect>(static_cast<GameSession*>(this));
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->SetShowEmpty(2);
  Stock->TipString = QString::fromLatin1(tips::StockTurnsToWaste);
  Stock->EmptyDeckTipString = QStringLiteral("No redeal");
  for (int i = 1; i <= 4; ++i) {
    TDeck* f = AddTurningFoundation(
        i, 243 + 87 * (i - 1), 5, 9, 12,
        "Build the Foundation in suit in the following sequence: 9, 10, J, Q, K, A, K, Q, J, 10, 9, A");
    f->OnAddWithRule = Handler<&NonBuildingGames::Sudden_Death_AcceptFoundation>(this);
    f->OnAfterMove = Handler<&GameSession::RefillEmptyFromStockOrWaste>(static_cast<GameSession*>(this));
    f->EmptyDeckTipString = QString::fromLatin1(EmptyFoundationTip);
  }
  for (int i = 1; i <= 10; ++i) {
    // Two rows of five: pile 7 has column 1 and row 1, which puts it at 287, 238.
    TDeck* t = AddSquarePile(i, 10, 200 + 87 * ((i - 1) % 5), 130 + 108 * ((i - 1) / 5), 10,
                             "Empty Tableau cannot be filled");
    t->OnAddWithRule = Handler<&NonBuildingGames::Boomerang_AcceptTableau>(this);
    t->OnAfterMove = Handler<&GameSession::RefillEmptyFromStockOrWaste>(static_cast<GameSession*>(this));
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  // Low 9 gives 48 cards, 10 for the tableau and 38 for the stock.
  LoadShortPack(Waste, 9);
  DealSquare(10, 38);
  SetCheckHandler<&NonBuildingGames::Sudden_Death_Timer>(this);
}

}  // namespace orv
