// Bristol, Cone and Senate: stocks never turned into a waste. A click deals face up onto
// several piles at once: Bristol's onto three open reserves, Cone's onto its tableau
// (the last four cards onto the reserves), Senate's onto eight piles without building.
// Cone and Senate deal only while every building pile holds a card.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/PileTips.h"

namespace orv {

namespace {

const char* const FillFirst = "All empty tableau piles must be filled";

// The pile gets only a position, with no tag, rule or handler. The setups use such piles for
// holding cards during the deal and give them back through FreeDealPiles.
TDeck* AddDealOnlyPile(TBoard& b, int Left, int Top) {
  TDeck* d = b.AddDeck();
  d->SetVLeft(Left);
  d->SetVTop(Top);
  return d;
}

// A slot without a pile is passed over and does not count as empty, so a group with no piles at
// all answers false and does not block a deal.
bool AnyEmpty(const GameSession& g, int First) {
  const int n = g.GroupCount(First);
  for (int i = 1; i <= n; ++i)
    if (const TDeck* d = g.SlotAt(First, i); d && d->IsEmpty()) return true;
  return false;
}

}  // namespace

// One card turned up onto each pile of the group from First while the stock lasts.
void OpenReserveGames::DealStockOnto(int First, int Count) {
  // The stock is tested before each card, so a short last round fills the lowest slots and stops.
  // Bristol's 28 cards make nine full rounds of three and a tenth of one card, which goes to the
  // first reserve.
  for (int i = 1; i <= Count && Stock->TopCard; ++i)
    if (TDeck* d = SlotAt(First, i)) {
      TCard* c = Stock->TopCard;
      c->SetFace(true);
      d->MoveCard(c);
    }
}

// Takes the addresses of the members, not the piles, so that each member is nulled along with its
// pile and no later test of Waste or SinglePiles[4] meets a freed pile. Call it once the deal has
// emptied them.
void OpenReserveGames::FreeDealPiles(std::initializer_list<TDeck**> Piles) {
  for (TDeck** p : Piles) {
    Board().FreeDeck(*p);
    *p = nullptr;
  }
}

// --- 323 Bristol ---

void OpenReserveGames::Bristol_Setup() {
  TBoard& b = Board();
  AddDealingStock(5, 350, Handler<&OpenReserveGames::Bristol_SelectStock>(this),
                  "Click on the Stock to deal one card to each of three waste piles");
  Stock->EmptyDeckTipString.clear();
  SinglePiles[4] = AddDealOnlyPile(b, 350, 5);
  Waste = AddDealOnlyPile(b, 350, 5);
  for (int i = 1; i <= 3; ++i) {
    // The three reserves stand 188 apart, at 96, 284 and 472.
    TDeck* r = Reserve(i) = AddReserve(188 * i - 92, 350, 0);
    r->SetGShift(12);
    r->SetTag(1);
    r->DeckTag = 3;
    r->TipString = QStringLiteral("Play cards from the Waste to the foundations and to the tableau");
    r->EmptyDeckTipString = QStringLiteral("No building");
  }
  CreateFoundationsAndTableau(5, 5, 1, 119, FoundationSlots, 4, 1, 5, 125, 1, 180, TableauSlots, 8, 0, 12);
  for (int i = 1; i <= 8; ++i) {
    TDeck* t = Tableau(i);
    // Two lines of four: the 720 taken off from the fifth pile on brings it back to the left edge.
    // Pile 4 stands at 720 - 0 - 175 = 545, pile 5 at 900 - 720 - 175 = 5 and 110 lower.
    t->SetVLeft(180 * i - 720 * ((i - 1) / 4) - 175);
    t->SetVTop(125 + 110 * ((i - 1) / 4));
    t->SetTag(4);
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  // The pack goes into the Waste, not the Stock, because KingUnder borrows the Stock as an empty
  // holding pile while the columns are dealt.
  LoadPack(Waste, 52);
  // A King dealt over other cards goes beneath them, passing through the empty stock.
  for (int i = 1; i <= 8; ++i)
    for (int k = 1; k <= 3; ++k) {
      DealRandomCard(Tableau(i), Waste);
      KingUnder(Tableau(i), Stock, SinglePiles[4]);
    }
  // The columns took 8 x 3 = 24 cards, so these 28 are the rest of the pack. This has to follow
  // the column loop, which needs the Stock empty, and it leaves the Waste empty to be freed.
  DealCards(Stock, Waste, 28, false);
  FreeDealPiles({&SinglePiles[4], &Waste});
  SetCheckHandler<&OpenReserveGames::Bristol_Timer>(this);
}

// Each of the three cards is a step of its own.
void OpenReserveGames::Bristol_SelectStock(TDeck* Sender, TCard*&, bool& Action, bool clicked, bool& clickable,
                                           bool& ActionOnClick) {
  Action = false;
  clickable = true;
  // The handler also runs without a click, and then only reports whether a click would deal. Cards
  // move only when clicked is set.
  ActionOnClick = Sender && Sender->TopCard;
  if (ActionOnClick && clicked) DealStockOnto(ReserveSlots, 3);
}

// Automatic play goes by the foundations' own rule, so a game with another foundation
// rule is played by that rule.
void OpenReserveGames::Bristol_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray tab = SlotGroup(TableauSlots), reserves = SlotGroup(ReserveSlots);
  // Aces are tried first, from the tableau and then from the reserves, outside the AutoPlayOff
  // test below. That test covers only the general play to the foundations.
  AutoPlayBaseDuziz(found, 4, tab, 8, nullptr, 1, true);
  AutoPlayBaseDuziz(found, 4, reserves, 3, nullptr, 1, true);
  if (TDeck* F = Foundation(1); F && !AutoPlayOff) {
    AutoPlayToFoundations(found, 4, tab, 8, nullptr, F->Rule, 1, true, false);
    AutoPlayToFoundations(found, 4, reserves, 3, nullptr, F->Rule, 1, true, false);
  }
  WinOrStuck(AllFoundationsComplete(found, 4));
}

// --- 326 Cone ---

void OpenReserveGames::Cone_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  Waste = AddDealOnlyPile(b, 100, 390);
  AddDealingStock(5, 5, Handler<&OpenReserveGames::Cone_SelectStock>(this),
                  "Click on the Stock to deal one card to each tableau pile");
  Stock->EmptyDeckTipString.clear();
  CreateFoundations(417, 5, 1, 76, FoundationSlots, 4, 1);
  // Two packs go onto four foundations, so each takes 26 cards: 4 x 26 = 104, the total Cone_Timer
  // waits for.
  for (int i = 1; i <= 4; ++i) {
    Foundation(i)->MaxCardCount = 26;
    Foundation(i)->OnAddWithRule = Handler<&GameSession::AcceptOnFoundationSet1>(kit);
  }
  for (int i = 1; i <= 4; ++i) {
    TDeck* r = Reserve(i) = AddReserve(24 + 76 * i, 5, 0);
    r->DeckTag = 4;
    r->SetFlatPile(false);
    r->SetShowEmpty(3);
    r->EmptyDeckTipString = QStringLiteral("No building");
  }
  CreateTableau(FoundationSlots, 1, 100, 120, 1, 91, TableauSlots, 7, 17, 0);
  for (int i = 1; i <= 7; ++i) {
    Tableau(i)->SetTag(4);
    Tableau(i)->Consecutive = true;
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  // A cone of rows of 7, 5, 3 and 1 cards, each row centred on the one before.
  for (int r = 0; r <= 3; ++r)
    for (int i = r + 1; i <= 7 - r; ++i) DealRandomCard(Tableau(i), Waste);
  // The cone uses 7 + 5 + 3 + 1 = 16 of the 104 cards, which leaves 88. That is twelve rounds of
  // seven for the tableau and the four cards for the reserves that Cone_SelectStock counts on, so
  // a change to the cone's size changes how the stock runs out.
  DealCards(Stock, Waste, 88, false);
  FreeDealPiles({&Waste});
  SetCheckHandler<&OpenReserveGames::Cone_Timer>(this);
}

void OpenReserveGames::Cone_SelectStock(TDeck* Sender, TCard*&, bool& Action, bool clicked, bool& clickable,
                                        bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = Sender && Sender->TopCard;
  if (!ActionOnClick || !clicked) return;
  // The test comes before the choice of target, so an empty tableau pile also holds back the last
  // round, the one that goes to the reserves.
  if (AnyEmpty(*this, TableauSlots)) {
    Ui().Message(QString::fromLatin1(FillFirst));
    return;
  }
  TBoard& b = Board();
  // The group makes the whole round one undo step, unlike Bristol's deal.
  b.BeginMoveGroup();
  // The stock shrinks 88, 81 and so on to 11 and then 4, so a count under five means just the last
  // four cards, one for each reserve.
  if (Sender->DuzizCount() < 5)
    DealStockOnto(ReserveSlots, GroupCount(ReserveSlots));
  else
    DealStockOnto(TableauSlots, GroupCount(TableauSlots));
  b.EndMoveGroup();
}

void OpenReserveGames::Cone_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  TDeck* F = Foundation(1);
  const int n = F->DeckTag;
  // Here the base cards are under the AutoPlayOff test too, so with automatic play off this check
  // moves nothing itself and only looks for the end of the game.
  if (!AutoPlayOff) {
    const TDeckArray tab = SlotGroup(TableauSlots), reserves = SlotGroup(ReserveSlots);
    const int t = GroupCount(TableauSlots), r = GroupCount(ReserveSlots);
    // A second Ace of a suit that heads a foundation stays for the player.
    AutoPlayBaseDuziz(found, n, tab, t, nullptr, F->CardVal(), false);
    AutoPlayBaseDuziz(found, n, reserves, r, nullptr, F->CardVal(), false);
    AutoPlayToFoundations(found, n, tab, t, nullptr, F->Rule, F->CardVal(), F->Wait, false);
    AutoPlayToFoundations(found, n, reserves, r, nullptr, F->Rule, F->CardVal(), F->Wait, false);
  }
  // The win is counted in cards over all four foundations, since each one has to take 26.
  int cards = 0;
  for (int i = 1; i <= 4; ++i) cards += Foundation(i)->DuzizCount();
  WinOrStuck(cards == 104);
}

// --- 354 Senate ---

void OpenReserveGames::Senate_Setup() {
  // The slot groups are used the other way round here: TableauSlots holds the eight open piles
  // that take no building, and ReserveSlots holds the four piles that are built on. The deal and
  // Senate_SelectStock both depend on this.
  TBoard& b = Board();
  Waste = AddDealOnlyPile(b, 115, 450);
  AddDealingStock(10, 365, Handler<&OpenReserveGames::Senate_SelectStock>(this),
                  "Click on the Stock to deal one card to each reserve pile");
  Stock->EmptyDeckTipString.clear();
  CreateFoundations(10, 4, 1, 85, FoundationSlots, 8, 1);
  for (int i = 1; i <= 8; ++i) {
    TDeck* r = Tableau(i) = AddOpenPile(85 * i - 75, 107, 4, tips::ReserveToFoundationsAndTableau);
    r->SetVShift(14);
    r->DeckTag = 8;
  }
  CreateTableau(FoundationSlots, 1, 180, 365, 1, 85, ReserveSlots, 4, 13, 0);
  for (int i = 1; i <= 4; ++i) Reserve(i)->SetTag(4);
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  // The places step by 12, not 13, because each card taken out moves those behind it up by one.
  // The list therefore has to be dealt in this order.
  DealByPositions(Waste, FoundationSlots, {13, 25, 37, 49, 61, 73, 85, 97}, {8, 7, 6, 5, 4, 3, 2, 1});
  DealEach(Waste, TableauSlots, 8);
  DealEach(Waste, ReserveSlots, 4);
  // 104 cards less 8 on the foundations, 8 on the open piles and 4 on the building piles leave 84.
  // Dealt eight at a time, that is ten full rounds and a last one that reaches only the first four
  // piles.
  DealCards(Stock, Waste, 84, false);
  FreeDealPiles({&Waste});
  SetCheckHandler<&GameSession::Batsford_Timer>(static_cast<GameSession*>(this));
}

void OpenReserveGames::Senate_SelectStock(TDeck* Sender, TCard*&, bool& Action, bool clicked, bool& clickable,
                                          bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = false;
  if (!Sender || !Sender->TopCard) return;
  // Without a click the stock is reported as ready even when a building pile is empty. The refusal
  // and its message come only on a real click, which then leaves ActionOnClick false.
  if (!clicked) {
    ActionOnClick = true;
    return;
  }
  // ReserveSlots are the building piles in this game. The eight piles that receive the cards may
  // be empty.
  if (AnyEmpty(*this, ReserveSlots)) {
    Ui().Message(QString::fromLatin1(FillFirst));
    return;
  }
  ActionOnClick = true;
  TBoard& b = Board();
  b.BeginMoveGroup();
  DealStockOnto(TableauSlots, GroupCount(TableauSlots));
  b.EndMoveGroup();
}

}  // namespace orv
