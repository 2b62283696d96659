// Even and Odd, and Boulevard: foundations built up by twos, a column of four started
// with Aces and one started with Twos, nine single-card tableau piles and three small
// reserves. A card played up from a tableau pile is replaced at once from the waste or
// the stock; base cards go to empty foundations by themselves, nothing else does.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/PileTips.h"

namespace orv {

namespace {

// The reserves also stand in the tableau group after its nine piles, so the check
// handler reaches them as tableau piles 10-12.
constexpr int TwoByTwoColumns = 9;
constexpr int TwoByTwoReserves = 3;
constexpr int TwoByTwoPiles = TwoByTwoColumns + TwoByTwoReserves;

struct TByTwoGame {
  int Number;
  int Cards;
  TCardRule Rule;
  int AceMax, TwoMax;        // cards an Ace or a Two foundation holds
  bool FillByBase;           // an empty foundation's FillEmpty is its base rank
  bool StockTagFour;
  int FanGShift;
};

constexpr TByTwoGame ByTwoGames[] = {
    {.Number = 73, .Cards = 52, .Rule = RuleUpByTwo, .AceMax = 7, .TwoMax = 6, .FillByBase = false,
     .StockTagFour = true, .FanGShift = 10},
    {.Number = 74, .Cards = 104, .Rule = RuleUpByTwoInSuit, .AceMax = 13, .TwoMax = 13, .FillByBase = true,
     .StockTagFour = false, .FanGShift = 8},
};

const TByTwoGame& ByTwoGameOf(int Base) { return Base == 74 ? ByTwoGames[1] : ByTwoGames[0]; }

// A base card of Card's rank goes to the first empty foundation of that base; in
// Boulevard not while a foundation of the same column before it shows Card's suit
// (that card belongs on its suit's other foundation later). True when it moved.
bool StartFoundation(GameSession& g, TCard* Card, bool SuitTest) {
  if (!Card) return false;
  for (int j = 1; j <= 8; ++j) {
    TDeck* f = g.Foundation(j);
    if (!f || f->TopCard || f->CardVal() != Card->Rank()) continue;
    if (SuitTest) {
      const int first = j <= 4 ? 1 : 5;
      for (int k = first; k < j; ++k)
        if (TDeck* e = g.Foundation(k); e && e->TopCard && e->TopCard->Suit() == Card->Suit()) return false;
    }
    f->MoveCard(Card);
    return Card->HostDeck == f;
  }
  return false;
}

}  // namespace

void OpenReserveGames::BuildByTwoGame() {
  const TByTwoGame& L = ByTwoGameOf(BaseGameNumber);
  TBoard& b = Board();
  GameSession* kit = this;
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(10, 5, 100, 5);
  Waste->TipString = QStringLiteral("Play cards from the Waste to the foundations");
  if (WasteFan) WasteFan->TipString = Waste->TipString.left(250);
  if (L.StockTagFour) Stock->SetTag(4);
  const TDeckEvent accept = BaseGameNumber == 74 ? Handler<&OpenReserveGames::Boulevard_AcceptFoundation>(this)
                                                 : Handler<&OpenReserveGames::Even_And_Odd_AcceptFoundation>(this);
  for (int i = 1; i <= 8; ++i) {
    TDeck* f = Foundation(i) = b.AddDeck();
    const bool aces = i <= 4;
    f->SetVLeft(aces ? 200 : 575);
    f->SetVTop(aces ? 100 * i - 60 : 100 * i - 460);
    f->SetShowEmpty(1);
    f->SetFlatPile(false);
    f->OnSelect = b.RefuseSelectHandler();
    f->DeckTag = 8;
    f->SetTag(2);
    f->TipString = QStringLiteral("Build the Foundation %s");
    f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
    f->OnAddWithRule = accept;
    f->Rule = L.Rule;
    f->MaxCardCount = aces ? L.AceMax : L.TwoMax;
    f->SetCardVal(aces ? 1 : 2);
    if (L.FillByBase) f->FillEmpty = f->CardVal();
  }
  for (int i = 1; i <= TwoByTwoColumns; ++i) {
    TDeck* t = Tableau(i) =
        AddOpenPile(300 + 85 * ((i - 1) % 3), 140 + 100 * ((i - 1) / 3), 10, tips::TableauToFoundationsNoBuilding,
            tips::TableauToFoundationsNoBuilding);
    t->CanShowCard = false;
    t->DeckTag = TwoByTwoPiles;
  }
  for (int i = 1; i <= TwoByTwoReserves; ++i) {
    TDeck* r = Reserve(i) = AddOpenPile(215 + 85 * i, 5, 20, "Play cards from the Reserve to the foundations");
    r->CanShowCard = false;
    r->SetVShift(4);
    r->DeckTag = TwoByTwoReserves;
    r->SetShowEmpty(4);
    Tableau(TwoByTwoColumns + i) = r;
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, L.Cards);
  DealEach(Waste, TableauSlots, TwoByTwoColumns);
  for (int n = 1; n <= 18; ++n) DealRandomCard(Reserve((n - 1) % 3 + 1), Waste);
  DealCards(Stock, Waste, L.Cards - TwoByTwoColumns - 18, false);
  FinishCanfieldWaste(L.FanGShift);
  for (int i = 1; i <= 8; ++i) Foundation(i)->OnAfterMove = Handler<&GameSession::ReplaceFromWasteOrStock>(kit);
  if (BaseGameNumber == 74)
    SetCheckHandler<&OpenReserveGames::Boulevard_Timer>(this);
  else
    SetCheckHandler<&OpenReserveGames::Even_And_Odd_Timer>(this);
}

void OpenReserveGames::Even_And_Odd_Setup() { BuildByTwoGame(); }

void OpenReserveGames::Boulevard_Setup() { BuildByTwoGame(); }

// Two ranks up in any suit onto a started foundation; the pile's card limit ends the
// Ace foundations at the King and the Two foundations at the Queen.
void OpenReserveGames::Even_And_Odd_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && Sender->TopCard && ACard->Rank() == Sender->TopCard->Rank() + 2;
}

// Two ranks up in suit, wrapping past the King, thirteen cards to a foundation.
void OpenReserveGames::Boulevard_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard || !Sender->TopCard || Sender->DuzizCount() >= 13) return;
  const int top = Sender->TopCard->Rank();
  Action = ACard->Rank() == (top % 13 + 1) % 13 + 1 && ACard->Suit() == Sender->TopCard->Suit();
}

// Base cards only, from each tableau pile and reserve in turn (several a tick), then
// one from the fan and one from the waste.
void OpenReserveGames::ByTwoCheck(bool SuitTest) {
  CheckTimerOff();
  for (int i = 1; i <= TwoByTwoPiles; ++i)
    if (TDeck* p = Tableau(i)) StartFoundation(*this, p->TopCard, SuitTest);
  if (SuitTest) {
    TDeck* w = WasteFan && WasteFan->TopCard ? WasteFan : Waste;
    if (w) StartFoundation(*this, w->TopCard, true);
    WinOrStuck(AllFoundationsComplete(SlotGroup(FoundationSlots), 8));
    return;
  }
  if (WasteFan) StartFoundation(*this, WasteFan->TopCard, false);
  if (Waste) StartFoundation(*this, Waste->TopCard, false);
  int cards = 0;
  for (int i = 1; i <= 8; ++i) cards += Foundation(i)->DuzizCount();
  WinOrStuck(cards == 52);
}

void OpenReserveGames::Even_And_Odd_Timer() { ByTwoCheck(false); }

void OpenReserveGames::Boulevard_Timer() { ByTwoCheck(true); }

}  // namespace orv
