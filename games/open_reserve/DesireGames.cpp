// Desire, Doubt, Stairs and Peppy: reserves lying face down under a playable top card
// (Desire, Doubt, Stairs) or open (Peppy) beside a tableau. Desire and Doubt fill an
// empty tableau pile from the reserve by themselves; Peppy's stock deals to four piles
// and its Re&Deal button gathers and deals them again.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TBoardButton.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/PileTips.h"

namespace orv {

namespace {

// Where a face-down reserve game lays its piles and how it deals.
struct TDownReserveGame {
  int Number;
  int StockLeft, StockTop, WasteLeft, WasteTop;
  int FoundLeft, FoundStep, Foundations;
  int FoundTag;            // 0: the builder's Tag 1
  int ResLeft, ResTop, ResTag, ResGShift, ResVShift;
  int TabLeft, TabTop, TabStep, Columns, TabVShift;
  int Cards;               // 52 or 104
  int ReserveCards;
  int TableauCards;        // dealt in turn over the columns, before the reserve when TableauFirst
  bool TableauFirst;
  bool AllFlags;           // else spread and centre horizontally only
  int FanGShift;
};

constexpr TDownReserveGame DownReserveGames[] = {
    {.Number = 44, .StockLeft = 10, .StockTop = 5, .WasteLeft = 10, .WasteTop = 125, .FoundLeft = 159,
     .FoundStep = 78, .Foundations = 8, .FoundTag = 0, .ResLeft = 194, .ResTop = 122, .ResTag = 15, .ResGShift = 6,
     .ResVShift = 0, .TabLeft = 0, .TabTop = 0, .TabStep = 0, .Columns = 14, .TabVShift = 0, .Cards = 104,
     .ReserveCards = 12, .TableauCards = 14, .TableauFirst = false, .AllFlags = true, .FanGShift = 0},
    {.Number = 45, .StockLeft = 10, .StockTop = 5, .WasteLeft = 100, .WasteTop = 5, .FoundLeft = 210,
     .FoundStep = 80, .Foundations = 4, .FoundTag = 0, .ResLeft = 210, .ResTop = 122, .ResTag = 15, .ResGShift = 6,
     .ResVShift = 0, .TabLeft = 210, .TabTop = 240, .TabStep = 80, .Columns = 5, .TabVShift = 0, .Cards = 52,
     .ReserveCards = 15, .TableauCards = 5, .TableauFirst = false, .AllFlags = true, .FanGShift = 0},
    {.Number = 48, .StockLeft = 10, .StockTop = 5, .WasteLeft = 92, .WasteTop = 5, .FoundLeft = 179,
     .FoundStep = 75, .Foundations = 8, .FoundTag = 20, .ResLeft = 330, .ResTop = 115, .ResTag = 10, .ResGShift = 0,
     .ResVShift = 5, .TabLeft = 0, .TabTop = 0, .TabStep = 0, .Columns = 8, .TabVShift = 15, .Cards = 104,
     .ReserveCards = 29, .TableauCards = 32, .TableauFirst = true, .AllFlags = false, .FanGShift = 5},
};

const TDownReserveGame& DownReserveGameOf(int Base) {
  for (const TDownReserveGame& g : DownReserveGames)
    if (g.Number == Base) return g;
  return DownReserveGames[0];
}

// Desire's fourteen columns stand in two rows of seven; Stairs' eight in two blocks of
// four with the reserve between them.
void PlaceColumn(TDeck* t, int Base, int i) {
  if (Base == 44) {
    t->SetVLeft(194 + 80 * ((i - 1) % 7));
    t->SetVTop(240 + 110 * ((i - 1) / 7));
  } else if (Base == 48) {
    t->SetVLeft(75 * i + 115 * ((i - 1) / 4) - 65);
    t->SetVTop(115);
  }
}

}  // namespace

void OpenReserveGames::BuildDownReserveGame() {
  const TDownReserveGame& L = DownReserveGameOf(BaseGameNumber);
  TBoard& b = Board();
  GameSession* kit = this;
  const auto turnUp = Handler<&GameSession::TurnUpTopCard>(kit);
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(L.StockLeft, L.StockTop, L.WasteLeft, L.WasteTop);
  CreateFoundations(L.FoundLeft, 5, 1, L.FoundStep, FoundationSlots, L.Foundations, 1);
  if (BaseGameNumber == 45) ReplaceDoubtFoundations();
  for (int i = 1; i <= L.Foundations; ++i) {
    if (L.FoundTag) Foundation(i)->SetTag(L.FoundTag);
    Foundation(i)->OnAfterMove = turnUp;
  }
  TDeck* r = Reserve(1) = AddOpenPile(L.ResLeft, L.ResTop, L.ResTag, tips::ReserveToFoundationsAndTableau);
  r->CanShowCard = false;
  r->SetShowEmpty(4);
  r->SetGShift(L.ResGShift);
  r->SetVShift(L.ResVShift);
  CreateTableau(FoundationSlots, 1, L.TabLeft, L.TabTop, 1, L.TabStep, TableauSlots, L.Columns, L.TabVShift, 0);
  for (int i = 1; i <= L.Columns; ++i) {
    TDeck* t = Tableau(i);
    PlaceColumn(t, BaseGameNumber, i);
    t->SetTag(4);
    t->OnAfterMove = turnUp;
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  if (L.AllFlags) b.SpreadVertically = b.CenterVertically = true;
  b.FitLayout();
  LoadPack(Waste, L.Cards);
  if (L.TableauFirst) DealInTurn(Waste, L.Columns, L.TableauCards);
  DealCards(r, Waste, L.ReserveCards, false);
  r->TopCard->SetFace(true);
  if (!L.TableauFirst) DealInTurn(Waste, L.Columns, L.TableauCards);
  DealCards(Stock, Waste, L.Cards - L.ReserveCards - L.TableauCards, false);
  FinishCanfieldWaste(L.FanGShift);
  if (BaseGameNumber == 44) SetCheckHandler<&OpenReserveGames::Desire_Timer>(this);
  if (BaseGameNumber == 45) SetCheckHandler<&OpenReserveGames::Doubt_Timer>(this);
  if (BaseGameNumber == 48) SetCheckHandler<&GameSession::Stairs_Timer>(kit);
}

// Doubt's own foundations take the builder's places and slots; the builder's piles stay
// for their pile numbers, hidden and refusing every card, so a double-clicked Ace cannot
// land on one of them outside the foundation group.
void OpenReserveGames::ReplaceDoubtFoundations() {
  TBoard& b = Board();
  for (int i = 1; i <= 4; ++i) {
    TDeck* old = Foundation(i);
    old->Hide();
    old->OnAddWithRule = b.RefuseCardHandler();
  }
  CreateFoundations(210, 5, 1, 80, FoundationSlots, 4, 1);
  for (int i = 1; i <= 4; ++i) {
    TDeck* f = Foundation(i);
    f->Rule = RuleUpInSuit;
    f->OnAddWithRule = Handler<&GameSession::AcceptUpInSuitBelowThirteen>(static_cast<GameSession*>(this));
  }
}

void OpenReserveGames::Desire_Setup() { BuildDownReserveGame(); }

void OpenReserveGames::Doubt_Setup() { BuildDownReserveGame(); }

void OpenReserveGames::Stairs_Setup() { BuildDownReserveGame(); }

// The reserve's top card goes to the first empty column (the columns acting as
// foundations whose base is that card); then base cards and automatic play from the
// columns with the waste and from the reserve alone.
void OpenReserveGames::DownReserveCheck(int Foundations, int Columns, int Base, bool SafeOnly) {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray tab = SlotGroup(TableauSlots);
  TDeck* r = Reserve(1);
  const TDeckArray reserve{r};
  if (r && r->TopCard) AutoPlayBaseDuziz(tab, Columns, reserve, 1, nullptr, r->TopCard->Rank(), true);
  AutoPlayBaseDuziz(found, Foundations, tab, Columns, Waste, Base, true);
  AutoPlayBaseDuziz(found, Foundations, reserve, 1, nullptr, Base, true);
  if (TDeck* F = Foundation(1); F && !AutoPlayOff) {
    AutoPlayToFoundations(found, Foundations, tab, Columns, Waste, F->Rule, Base, SafeOnly, false);
    AutoPlayToFoundations(found, Foundations, reserve, 1, nullptr, F->Rule, Base, SafeOnly, false);
  }
  WinOrStuck(AllFoundationsComplete(found, Foundations));
}

void OpenReserveGames::Desire_Timer() { DownReserveCheck(8, 14, 1, Foundation(1)->Wait); }

void OpenReserveGames::Doubt_Timer() {
  DownReserveCheck(4, GroupCount(TableauSlots), Foundation(1)->CardVal(), false);
}

// --- 50 Peppy ---

void OpenReserveGames::Peppy_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  SetRedealLimit(GameNumber);
  Waste = b.AddDeck();
  Waste->SetVLeft(100);
  Waste->SetVTop(5);
  AddDealingStock(10, 45, Handler<&GameSession::StockDealToFourPiles>(kit),
                  "Click on the Stock to deal one card to each tableau pile");
  Stock->SetShowEmpty(b.Rotation_Number == -1 ? 2 : 3);
  Stock->EmptyDeckTipString = QStringLiteral("Click on the button to redeal");
  CreateFoundations(120, 5, 1, 76, FoundationSlots, 8, 1);
  for (int i = 1; i <= 4; ++i) {
    TDeck* t = Tableau(i) = AddOpenPile(230 + 78 * i, 130, 4,
                                        "Play cards from the Tableau to the foundations    No building within the "
                                        "Tableau");
    t->SetVShift(16);
  }
  for (int i = 1; i <= 2; ++i) {
    TDeck* r = Reserve(i) = AddOpenPile(i == 1 ? 120 : 210, 130, 4, "Play cards from the Reserve to the foundations");
    r->SetShowEmpty(4);
    r->SetVShift(i == 1 ? 16 : 4);
    r->CanShowCard = i == 1;
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  DealCards(Reserve(1), Waste, 17);
  DealCards(Reserve(2), Waste, 10);
  DealRandomCard(Foundation(1), Waste);
  FoundationBase = Foundation(1)->TopCard->Rank();
  for (int i = 1; i <= 8; ++i) {
    Foundation(i)->SetCardVal(FoundationBase);
    Foundation(i)->FillEmpty = FoundationBase;
  }
  DealEach(Waste, TableauSlots, 4);
  DealCards(Stock, Waste, 72, false);
  b.FreeDeck(Waste);
  Waste = nullptr;
  CreateRedealButton(QStringLiteral("Re&Deal"), 12, 10, Handler<&GameSession::Pharaoh_Click>(kit));
  RedealButton->SetEnabled(false);
  b.OnAfterUndo = Handler<&GameSession::RedealStateAfterUndo>(kit);
  b.OnAfterRedo = Handler<&GameSession::RedealStateAfterRedo>(kit);
  SetCheckHandler<&OpenReserveGames::Peppy_Timer>(this);
}

// Only base-rank cards go up by themselves: from the four piles, then the reserves.
void OpenReserveGames::Peppy_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  AutoPlayBaseDuziz(found, 8, SlotGroup(TableauSlots), 4, nullptr, FoundationBase, true);
  AutoPlayBaseDuziz(found, 8, SlotGroup(ReserveSlots), 2, nullptr, FoundationBase, true);
  WinOrStuck(AllFoundationsComplete(found, 8));
}

}  // namespace orv
