// Guard of Honour and its relatives: two packs, eight foundations, a reserve played only
// to the foundations, a tableau built down in alternate colours and a one-card stock.
// In Guard of Honour, Terrace and Queen of Italy the base is open until the player's
// first foundation card fixes it for all eight; until then the stock and the reserve
// are dead and nothing plays by itself. Blondes and Brunettes and Falling Star deal the
// base card themselves. All but Guard of Honour refill an emptied tableau pile at once
// from the waste or the stock.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"

namespace orv {

namespace {

constexpr int GuardOfHonour = 131;

struct TGuardLayout {
  int Game = 0;
  int StockLeft = 5, StockTop = 5, WasteLeft = 0, WasteTop = 5;
  int FoundLeft = 0, FoundTop = 5;
  int ResLeft = 5, ResTop = 150, ResTag = 20, ResCards = 0;
  bool ResAcross = false;  // the reserve spreads to the right, not downwards
  int TabLeft = 0, TabTop = 150, TabCount = 9, TabCards = 0;
  int TabDisabledTag = 20;  // the reserve's Tag where the tableau refuses its cards
  bool BaseOpen = false;    // the first foundation card chooses the base
  bool Refill = true;       // an emptied tableau pile is refilled at once
  bool AllFlags = false;    // also spread and centre vertically
  int FanGShift = 5;
};

constexpr TGuardLayout GuardLayouts[] = {
    {.Game = GuardOfHonour, .WasteLeft = 92, .FoundLeft = 181, .ResTag = 15, .ResCards = 13, .TabLeft = 106,
     .TabCards = 3, .TabDisabledTag = 15, .BaseOpen = true, .Refill = false},
    {.Game = 132, .WasteLeft = 93, .FoundLeft = 181, .ResCards = 11, .TabLeft = 106, .TabCards = 3, .BaseOpen = true},
    {.Game = 284, .WasteLeft = 93, .FoundLeft = 181, .ResCards = 11, .TabLeft = 106, .TabCards = 4, .BaseOpen = true},
    {.Game = 133, .WasteLeft = 94, .FoundLeft = 182, .ResCards = 10, .TabLeft = 107, .TabCards = 9,
     .TabDisabledTag = 0},
    {.Game = 283, .StockLeft = 10, .WasteLeft = 10, .WasteTop = 125, .FoundLeft = 117, .FoundTop = 110,
     .ResLeft = 117, .ResTop = 5, .ResCards = 11, .ResAcross = true, .TabLeft = 117, .TabTop = 220, .TabCount = 8,
     .TabCards = 8, .AllFlags = true, .FanGShift = 9},
};

const TGuardLayout& GuardLayoutOf(int Game) {
  for (const TGuardLayout& L : GuardLayouts)
    if (L.Game == Game) return L;
  return GuardLayouts[0];
}

}  // namespace

void OpenReserveGames::Guard_Of_Honour_Setup() { DealGuardGame(); }
void OpenReserveGames::Terrace_Setup() { DealGuardGame(); }
void OpenReserveGames::Blondes_And_Brunettes_Setup() { DealGuardGame(); }
void OpenReserveGames::Falling_Star_Setup() { DealGuardGame(); }

void OpenReserveGames::DealGuardGame() {
  const TGuardLayout& L = GuardLayoutOf(BaseGameNumber);
  const bool guard = L.Game == GuardOfHonour;
  TBoard& b = Board();
  GameSession* kit = this;
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(L.StockLeft, L.StockTop, L.WasteLeft, L.WasteTop);
  if (L.BaseOpen) Stock->OnSelect = b.RefuseSelectHandler();

  CreateFoundations(L.FoundLeft, L.FoundTop, 1, 75, FoundationSlots, 8, -1);
  for (int i = 1; i <= 8; ++i) {
    TDeck* f = Foundation(i);
    f->SetTag(16);
    if (!L.BaseOpen) {
      f->OnAfterMove = Handler<&GameSession::RefillFromWasteOrStock>(kit);
      continue;
    }
    f->OnAddWithRule = Handler<&OpenReserveGames::AcceptFoundationBaseOpen>(this);
    f->OnBeforeMove = Handler<&OpenReserveGames::NoActionBeforeMove>(this);
    f->OnAfterMove = guard ? Handler<&OpenReserveGames::Guard_Of_Honour_AfterMoveFoundation>(this)
                           : Handler<&OpenReserveGames::Terrace_AfterMoveFoundation>(this);
  }

  TDeck* reserve = Reserve(1) = AddReserve(L.ResLeft, L.ResTop, L.ResAcross ? 0 : 17);
  if (L.ResAcross) reserve->SetGShift(17);
  reserve->CanShowCard = true;
  reserve->DeckTag = 9;
  reserve->SetTag(L.ResTag);
  reserve->TipString = QStringLiteral("Play cards from the Reserve to the foundations");
  reserve->EmptyDeckTipString = QStringLiteral("No building");
  if (L.BaseOpen) reserve->OnSelect = b.RefuseSelectHandler();
  if (guard) reserve->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(kit);

  CreateTableau(FoundationSlots, -1, L.TabLeft, L.TabTop, 1, 75, TableauSlots, L.TabCount, 18, 0);
  for (int i = 1; i <= L.TabCount; ++i) {
    TDeck* t = Tableau(i);
    t->SetTag(4);
    t->DisabledTag = L.TabDisabledTag;
    if (L.Refill) t->OnAfterMove = Handler<&GameSession::RefillFromWasteOrStock>(kit);
  }

  TDeck* pack = FitAndLoad(104, L.AllFlags);
  DealCards(reserve, pack, L.ResCards);
  DealEach(pack, TableauSlots, L.TabCards);
  if (!L.BaseOpen) DealFoundationBase(pack);
  DealCards(Stock, pack, pack->DuzizCount(), false);
  FinishCanfieldWaste(L.FanGShift);
  if (L.BaseOpen) {
    b.OnAfterUndo = Handler<&OpenReserveGames::BaseOpenAfterUndo>(this);
    b.OnAfterRedo = Handler<&OpenReserveGames::BaseOpenAfterRedo>(this);
  } else {
    SetCheckHandler<&OpenReserveGames::Guard_Timer>(this);
  }
}

// --- the open base ---

void OpenReserveGames::AcceptFoundationBaseOpen(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  // Once fixed, an empty foundation takes nothing from the player: the rule needs a card
  // to build on, and base cards go up by the check handler.
  Action = ACard && (Sender->CardVal() == -1 || (Sender->Rule && Sender->Rule(Sender->TopCard, ACard)));
}

void OpenReserveGames::NoActionBeforeMove(TCard*, TDeck*, bool&) {}

void OpenReserveGames::UnlockGuardStock() {
  if (StockDealCount == 3)
    Stock->OnSelect = Handler<&GameSession::StockDealThree>(static_cast<GameSession*>(this));
  else if (BaseGameNumber == GuardOfHonour)
    Stock->OnSelect = Handler<&GameSession::StockTurnOneLastRedeal>(static_cast<GameSession*>(this));
  else
    Stock->OnSelect = Handler<&GameSession::StockToWasteSelect>(static_cast<GameSession*>(this));
}

void OpenReserveGames::FixGuardBase(TCard* Card) {
  const int rank = Card->Rank();
  const int n = GroupCount(FoundationSlots);
  for (int i = 1; i <= n; ++i) {
    Foundation(i)->SetCardVal(rank);
    Foundation(i)->Invalidate();
  }
  const int m = GroupCount(TableauSlots);
  for (int i = 1; i <= m && Stock->TopCard; ++i)
    if (Tableau(i)->IsEmpty()) TurnUpAndMove(Tableau(i), Stock->TopCard);
  Reserve(1)->OnSelect.Clear();
  UnlockGuardStock();
  SetCheckHandler<&OpenReserveGames::Guard_Timer>(this);
}

void OpenReserveGames::Guard_Of_Honour_AfterMoveFoundation(TDeck*, TDeck* Dest, TCard* Card) {
  if (Dest->CardVal() == -1 && Card) FixGuardBase(Card);
}

void OpenReserveGames::Terrace_AfterMoveFoundation(TDeck* Source, TDeck* Dest, TCard* Card) {
  if (Dest->CardVal() == -1) {
    if (Card) FixGuardBase(Card);
    return;
  }
  RefillFromWasteOrStock(Source, Dest, Card);
}

void OpenReserveGames::BaseOpenAfterUndo(TDeck*) {
  if (BaseGameNumber == GuardOfHonour) RefreshRedealLook();
  const int n = GroupCount(FoundationSlots);
  for (int i = 1; i <= n; ++i)
    if (!Foundation(i)->IsEmpty()) return;
  for (int i = 1; i <= n; ++i) {
    Foundation(i)->SetCardVal(-1);
    Foundation(i)->Invalidate();
  }
  Reserve(1)->OnSelect = Board().RefuseSelectHandler();
  Stock->OnSelect = Board().RefuseSelectHandler();
  CheckTimer().ClearOnTimer();
}

void OpenReserveGames::BaseOpenAfterRedo(TDeck*) {
  if (BaseGameNumber == GuardOfHonour) RefreshRedealLook();
  const int n = GroupCount(FoundationSlots);
  int cards = 0;
  TCard* only = nullptr;
  for (int i = 1; i <= n; ++i) {
    cards += Foundation(i)->DuzizCount();
    if (Foundation(i)->TopCard) only = Foundation(i)->TopCard;
  }
  if (cards != 1) return;
  // The stock cards that went to the tableau with the first foundation card come back
  // with the redone step itself: dealing here would leave the recorded game.
  for (int i = 1; i <= n; ++i) {
    Foundation(i)->SetCardVal(only->Rank());
    Foundation(i)->Invalidate();
  }
  Reserve(1)->OnSelect.Clear();
  UnlockGuardStock();
  SetCheckHandler<&OpenReserveGames::Guard_Timer>(this);
}

// --- check handler ---

void OpenReserveGames::Guard_Timer() {
  CheckTimerOff();
  TDeck* F = Foundation(1);
  const int n = F->DeckTag, m = GroupCount(TableauSlots), base = F->CardVal();
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray tab = SlotGroup(TableauSlots);
  const TDeckArray reserve{Reserve(1)};
  // Base cards go up whatever the autoplay setting: the player cannot start a foundation.
  AutoPlayBaseDuziz(found, n, reserve, 1, Waste, base, true);
  AutoPlayBaseDuziz(found, n, tab, m, Waste, base, true);
  if (!AutoPlayOff) {
    AutoPlayToFoundations(found, n, reserve, 1, nullptr, F->Rule, base, false, false);
    AutoPlayToFoundations(found, n, tab, m, Waste, F->Rule, base, false, false);
  }
  WinOrStuck(AllFoundationsComplete(found, n));
}

}  // namespace orv
