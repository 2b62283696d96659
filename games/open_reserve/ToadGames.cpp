// Toad, Depot, Double Toad and Swedish Patience: two packs, the rest of the pack face up
// in a stock that is played card by card and never turned over. A stock card goes to a
// foundation or onto any tableau pile; tableau and reserve cards go only to the
// foundations, which are built up regardless of suit. Swedish Patience has two
// foundations that each take a whole pack and moves nothing by itself.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"
#include "session/PileTips.h"

namespace orv {

namespace {

constexpr int Depot = 143;

const char* const ReserveTip = "Play cards from the Reserve to the foundations";
const char* const ToadTableauTip =
    "Play cards from the stock to the Tableau, regardless of rank and suit     No building within the Tableau";

}  // namespace

// --- the shared piles ---

TDeck* OpenReserveGames::AddFaceUpStock(int Left, int Top) {
  TDeck* s = Board().AddDeck();
  s->SetVLeft(Left);
  s->SetVTop(Top);
  s->SetTag(1);
  s->SetVShift(2);
  s->SetGShift(2);
  s->SetShowEmpty(2);
  s->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
  s->OnAddWithRule = Board().RefuseCardHandler();
  s->TipString = QString::fromLatin1(tips::StockToFoundationsAndTableau);
  return s;
}

void OpenReserveGames::AddStockOnlyTableau(int Count, int Left, int Step, int VShift, int DeckTag) {
  for (int i = 1; i <= Count; ++i) {
    TDeck* t = Tableau(i) = AddOpenPile(Left + Step * i, 130, 4, ToadTableauTip, ToadTableauTip);
    t->SetVShift(VShift);
    t->SetShowEmpty(3);
    t->DeckTag = DeckTag;
    t->OnAddWithRule = Handler<&GameSession::AcceptFromStockPile>(static_cast<GameSession*>(this));
  }
}

void OpenReserveGames::AddToadPiles(int TabLeft) {
  Stock = AddFaceUpStock(10, 5);
  Stock->EmptyDeckTipString = QStringLiteral("No redeal");
  AddStockOnlyTableau(5, TabLeft, 76, 16, 5);
  CreateFoundations(110, 5, 1, 76, FoundationSlots, 8, 1);
  for (int i = 1; i <= 8; ++i) Foundation(i)->SetTag(10 + i);
}

// --- 142 Toad, 143 Depot ---

void OpenReserveGames::Toad_Setup() { DealToadGame(); }
void OpenReserveGames::Depot_Setup() { DealToadGame(); }

void OpenReserveGames::DealToadGame() {
  const bool depot = BaseGameNumber == Depot;
  // The reserve holds the pack during the deal (Toad's lies at the top meanwhile).
  TDeck* reserve = Waste = AddOpenPile(10, depot ? 130 : 0, 5, ReserveTip);
  reserve->CanShowCard = false;
  reserve->SetShowEmpty(4);
  AddToadPiles(depot ? 146 : 144);
  FitAndLoad(104, false);
  DealCards(Stock, reserve, 104);
  reserve->SetVTop(130);
  reserve->SetVShift(16);
  if (depot) {
    for (int i = 0; i < 18; ++i) reserve->DealFrom(Stock, 0, true);
    // The nineteenth card from the stock's top is the base of every foundation.
    Foundation(1)->DealFrom(Stock, 0, true);
    const int base = Foundation(1)->TopCard->Rank();
    for (int i = 1; i <= 8; ++i) {
      Foundation(i)->SetCardVal(base);
      Foundation(i)->FillEmpty = base;
    }
  } else {
    // Only the first Ace among the thirteen reserve cards goes up.
    bool aceUp = false;
    for (int i = 0; i < 13; ++i) {
      reserve->DealFrom(Stock, 0, true);
      if (!aceUp && reserve->TopCard->Rank() == 1) {
        Foundation(1)->DealFrom(reserve, 0, true);
        aceUp = true;
      }
    }
  }
  SetCheckHandler<&GameSession::Toad_Timer>(this);
}

// --- 144 Double Toad ---

void OpenReserveGames::Double_Toad_Setup() {
  for (int i = 1; i <= 2; ++i) {
    TDeck* r = Reserve(i) = AddOpenPile(633 * i - 623, 130, 5, ReserveTip);
    r->CanShowCard = false;
    r->SetVShift(16);
    r->SetShowEmpty(4);
    r->DeckTag = 2;
  }
  AddToadPiles(111);
  TBoard& b = Board();
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Reserve(1), 104);
  DealCards(Stock, Reserve(1), 104);
  for (int i = 0; i < 13; ++i)
    for (int r = 1; r <= 2; ++r) Reserve(r)->DealFrom(Stock, 0, true);
  SetCheckHandler<&OpenReserveGames::Double_Toad_Timer>(this);
}

void OpenReserveGames::Double_Toad_Timer() {
  CheckTimerOff();
  TDeck* F = Foundation(1);
  const int n = F->DeckTag, m = GroupCount(TableauSlots), base = F->CardVal();
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray reserves = SlotGroup(ReserveSlots);
  const TDeckArray tab = SlotGroup(TableauSlots);
  const int nr = GroupCount(ReserveSlots);
  AutoPlayBaseDuziz(found, n, reserves, nr, Stock, base, true);
  AutoPlayBaseDuziz(found, n, tab, m, Stock, base, true);
  if (!AutoPlayOff) {
    AutoPlayUp(found, n, reserves, nr, Stock, F->Rule, base, F->Wait, false);
    AutoPlayUp(found, n, tab, m, Stock, F->Rule, base, F->Wait, false);
  }
  WinOrStuck(AllFoundationsComplete(found, n));
}

// --- 153 Swedish Patience ---

void OpenReserveGames::Swedish_Patience_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  // The stock is kept in the waste's place; the pack lies on a pile of its own.
  Waste = AddFaceUpStock(10, 5);
  TDeck* pack = Stock = b.AddDeck();
  pack->SetVLeft(120);
  pack->SetVTop(5);
  for (int i = 1; i <= 2; ++i) {
    TDeck* f = Foundation(i) = b.AddDeck();
    f->SetVLeft(105 + 160 * i);
    f->SetVTop(5);
    f->SetTag(1);
    f->SetShowEmpty(1);
    f->OnSelect = b.RefuseSelectHandler();
    f->OnAddWithRule = Handler<&GameSession::AcceptUpRegardlessOfSuit>(kit);
    f->OnAfterMove = Handler<&GameSession::NoActionAfterMoveFoundation>(kit);
    f->AcceptCardGroup = false;
    f->Rule = RuleUp;
    f->TipString = QStringLiteral("Build the Foundation %s");
    f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
  }
  for (int i = 1; i <= 10; ++i) {
    TDeck* t = Tableau(i) = AddOpenPile(76 * i - 71, 130, 4, ToadTableauTip, ToadTableauTip);
    t->SetVShift(17);
    t->SetShowEmpty(3);
    t->OnAddWithRule = Handler<&GameSession::AcceptFromStockPile>(kit);
    t->OnAfterMove = Handler<&GameSession::NoActionAfterMoveFoundation>(kit);
  }
  TDeck* reserve = Reserve(1) = AddOpenPile(345, 5, 4, ReserveTip);
  reserve->SetVShift(2);
  reserve->SetGShift(2);
  reserve->SetShowEmpty(4);
  reserve->OnAfterMove = Handler<&GameSession::NoActionAfterMoveFoundation>(kit);
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(pack, 104);
  DealCards(reserve, pack, 20);
  DealEach(pack, FoundationSlots, 2);
  DealCards(Waste, pack, 82);
  b.FreeDeck(pack);
  Stock = nullptr;
  SetCheckHandler<&GameSession::Swedish_Timer>(this);
}

}  // namespace orv
