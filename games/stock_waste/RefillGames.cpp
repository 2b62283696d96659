// Games whose emptied tableau piles are filled again without the player: from the
// fan, the waste or the stock inside the move that empties them (the Confusion group,
// Fortune's Favor, Congress, Red and Black, Deuces), at the next tick (Voracious),
// from the waste or the stock after a sweep of the waste (Q.C.), or from a horseshoe
// of face-down reserves (Twelve Sleeping Maids II).
#include "games/stock_waste/StockWasteGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

namespace {

constexpr int NapoleonsSquare = 76;
constexpr int Quadrangle = 78;
constexpr int Courtyard = 79;
constexpr int Limited = 167;
constexpr int Square = 208;

// Confusion and its relatives share the layout; Square builds from Two, and Limited
// leaves its emptied piles to the player.
const TStockWasteLayout Confusion{.StockLeft = 10, .StockTop = 5, .WasteLeft = 10, .WasteTop = 125,
                                  .FoundCount = 8,
                                  .TabCount = 12,
                                  .VShift = 16, .FanGShift = 8, .Turn = TurnUp::Refill, .Vertical = true};
const TStockWasteLayout FortunesFavor{.StockLeft = 10, .StockTop = 5, .WasteLeft = 100, .WasteTop = 5,
                                      .FoundLeft = 220, .FoundTop = 5, .FoundStep = 80, .FoundCount = 4,
                                      .TabCount = 12,
                                      .Turn = TurnUp::Refill, .Vertical = true};
const TStockWasteLayout Congress{.StockLeft = 5, .StockTop = 5, .WasteLeft = 5, .WasteTop = 150,
                                 .FoundCount = 8,
                                 .TabCount = 8,
                                 .Turn = TurnUp::Refill, .Vertical = true};
const TStockWasteLayout RedAndBlack{.StockLeft = 5, .StockTop = 5, .WasteLeft = 5, .WasteTop = 130,
                                    .FoundLeft = 143, .FoundTop = 5, .FoundStep = 77, .FoundCount = 8,
                                    .TabLeft = 143, .TabTop = 130, .TabStep = 77, .TabCount = 8,
                                    .VShift = 18, .Turn = TurnUp::Refill};
const TStockWasteLayout Deuces{.StockLeft = 5, .StockTop = 5, .WasteLeft = 95, .WasteTop = 5,
                               .FoundLeft = 183, .FoundTop = 5, .FoundStep = 75, .FoundCount = 8, .BaseRank = 2,
                               .TabLeft = 10, .TabTop = 130, .TabStep = 77, .TabCount = 10,
                               .VShift = 16, .FanGShift = 5, .Turn = TurnUp::Refill};
const TStockWasteLayout Voracious{.StockLeft = 10, .StockTop = 5, .WasteLeft = 10, .WasteTop = 150,
                                  .FoundLeft = 120, .FoundTop = 5, .FoundStep = 75, .FoundCount = 8,
                                  .TabCount = 12,
                                  .Turn = TurnUp::None, .Vertical = true};
const TStockWasteLayout QC{.StockLeft = 5, .StockTop = 5, .WasteLeft = 5, .WasteTop = 125,
                           .FoundLeft = 136, .FoundTop = 5, .FoundStep = 76, .FoundCount = 8,
                           .TabLeft = 136, .TabTop = 130, .TabStep = 86, .TabCount = 6,
                           .VShift = 17, .VBShift = 11, .Turn = TurnUp::None};
const TStockWasteLayout TwelveSleepingMaidsII{.StockLeft = 5, .StockTop = 5, .WasteLeft = 5, .WasteTop = 135,
                                              .FoundLeft = 100, .FoundTop = 5, .FoundStep = 78, .FoundCount = 8,
                                              .BaseRank = 13,
                                              .TabLeft = 100, .TabTop = 270, .TabStep = 74, .TabCount = 8,
                                              .VShift = 15, .FanGShift = 7, .Turn = TurnUp::None, .Vertical = true};

// Twelve Sleeping Maids II's reserves: a horseshoe over the tableau, from the lower left.
constexpr QPoint MaidsReserves[12] = {{15, 370},  {15, 250},  {99, 165},  {173, 165}, {247, 165}, {321, 165},
                                      {395, 165}, {469, 165}, {543, 165}, {617, 165}, {701, 250}, {701, 370}};

}  // namespace

void StockWasteGames::Confusion_Setup() {
  TStockWasteLayout L = Confusion;
  if (BaseGameNumber == Square) L.BaseRank = 2;
  if (BaseGameNumber == Limited) L.Turn = TurnUp::None;
  BuildStockWaste(L);
  PlaceInTwoColumns(FoundationSlots, 8, 590, 670, 5, 110);
  PlaceInRows(TableauSlots, 12, 6, 105, 79, 5, 280);
  FitAndLoadWaste(104);
  const int cards = BaseGameNumber == NapoleonsSquare                            ? 48
                    : BaseGameNumber == Courtyard || BaseGameNumber == Square ? 12
                                                                              : 36;
  InTurn(Waste, 12, cards);
  // Quadrangle's foundations start from the rank of the first card dealt.
  if (BaseGameNumber == Quadrangle)
    SetFoundationBase(FoundationSlots, TableauSlots, Tableau(1)->BottomCard()->Rank());
  RestToStock(Waste);
  FinishStockWaste<&GameSession::Uni_Timer>(L);
}

void StockWasteGames::Fortunes_Favor_Setup() {
  BuildStockWaste(FortunesFavor);
  PlaceInRows(TableauSlots, 12, 6, 140, 80, 160, 120);
  DealFromFoundationPack(12, 1);
  FinishStockWaste<&StockWasteGames::Favor_Timer>(FortunesFavor);
}

void StockWasteGames::Congress_Setup() {
  BuildStockWaste(Congress);
  PlaceInTwoColumns(FoundationSlots, 8, 315, 393, 5, 101);
  PlaceInTwoColumns(TableauSlots, 8, 180, 530, 5, 101);
  FitAndLoadWaste(104);
  InTurnThenStock(Congress, 8);
}

void StockWasteGames::Red_And_Black_Setup() {
  BuildStockWaste(RedAndBlack);
  FitAndLoadWaste(104);
  InTurnThenStock(RedAndBlack, 8);
}

// Deuces starts with its eight Twos up: Spades, Hearts, Clubs, Diamonds twice.
void StockWasteGames::Deuces_Setup() {
  BuildStockWaste(Deuces);
  FitAndLoadWaste(104);
  FixedStarts(Waste, {{12, 1}, {24, 2}, {36, 4}, {48, 3}, {60, 5}, {72, 6}, {84, 8}, {96, 7}});
  InTurnThenStock(Deuces, 10);
}

void StockWasteGames::Voracious_Setup() {
  BuildStockWaste(Voracious);
  PlaceInRows(TableauSlots, 12, 6, 140, 87, 160, 120);
  DealFromFoundationPack(12, 1, 104);
  FinishStockWaste<&StockWasteGames::Voracious_Timer>(Voracious);
}

void StockWasteGames::QC_Setup() {
  BuildStockWaste(QC);
  for (int i = 1; i <= 8; ++i) Foundation(i)->OnAfterMove = Handler<&StockWasteGames::QC_AfterMove>(this);
  for (int i = 1; i <= 6; ++i) Tableau(i)->OnAfterMove = Handler<&StockWasteGames::QC_AfterMove>(this);
  Stock->OnSelect = Handler<&StockWasteGames::QC_SelectStock>(this);
  FitAndLoadWaste(104);
  InTurnThenStock(QC, 24);
}

void StockWasteGames::Twelve_Sleeping_Maids_II_Setup() {
  const TStockWasteLayout& L = TwelveSleepingMaidsII;
  BuildStockWaste(L, [this] {
    for (int i = 1; i <= 12; ++i) {
      TDeck* r = Board().AddDeck();
      Reserve(i) = r;
      r->SetVLeft(MaidsReserves[i - 1].x());
      r->SetVTop(MaidsReserves[i - 1].y());
      r->SetShowEmpty(4);
      r->OnSelect = Board().RefuseSelectHandler();
      r->OnAddWithRule = Board().RefuseCardHandler();
      r->DeckTag = 12;
      r->TipString = QStringLiteral("Empty tableau piles are automatically filled from the Reserves");
      r->EmptyDeckTipString = QStringLiteral("No building");
    }
  });
  for (int i = 1; i <= 8; ++i) {
    Foundation(i)->OnAfterMove = Handler<&StockWasteGames::Twelve_Sleeping_Maids_II_AfterMove>(this);
    Foundation(i)->OnSelect = Handler<&GameSession::SelectTopUnlessAce>(this);
    Tableau(i)->OnAfterMove = Handler<&StockWasteGames::Twelve_Sleeping_Maids_II_AfterMove>(this);
  }
  FitAndLoadWaste(104);
  InTurn(Waste, 8, 8);
  for (int k = 1; k <= 48; ++k) DealRandomCard(Reserve((k - 1) % 12 + 1), Waste, false);
  RestToStock(Waste);
  FinishStockWaste<&GameSession::Uni_Timer>(L);
}

// --- check handlers ---

// The standard plays, then every empty pile refilled from the fan, the waste or the
// stock, each refill a step of its own.
void StockWasteGames::Voracious_Timer() {
  CheckTimerOff();
  StandardPlays();
  for (int i = 1; i <= 12; ++i) {
    TDeck* t = Tableau(i);
    if (!t || t->TopCard) continue;
    TDeck* from = WasteFan && WasteFan->TopCard ? WasteFan : Waste->TopCard ? Waste : Stock;
    if (!from->TopCard) break;
    TurnUpAndMove(t, from->TopCard);
  }
  WinOrStuck(AllFoundationsComplete(SlotGroup(FoundationSlots), 8));
}

// Base cards from the tableau first, then the standard plays; the piles refill
// themselves.
void StockWasteGames::Favor_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  AutoPlayBaseDuziz(found, 4, SlotGroup(TableauSlots), 12, nullptr, 1, true);
  StandardPlays();
  WinOrStuck(AllFoundationsComplete(found, 4));
}

// --- Q.C. ---

void StockWasteGames::QC_WasteSweep() {
  // The sweep's own moves fire the foundations' handler, which asks for a sweep again:
  // one pass holds.
  if (qcSweeping_) return;
  qcSweeping_ = true;
  // An empty foundation is never offered a card (its Ace waits for the tick), nor a
  // complete one, on whose King the rule would take an Ace as a fourteenth card.
  const TDeck* F1 = Foundation(1);
  for (int i = 1; i <= 8 && Waste->TopCard; ++i) {
    TDeck* f = Foundation(i);
    if (f->TopCard && !f->IsFullForClick() && F1 && F1->Rule && F1->Rule(f->TopCard, Waste->TopCard))
      f->MoveCard(Waste->TopCard);
  }
  qcSweeping_ = false;
}

void StockWasteGames::QC_SelectStock(TDeck* Sender, TCard*&, bool& Action, bool clicked, bool& clickable,
                                     bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = false;
  if (!clicked) {
    ActionOnClick = Sender->TopCard != nullptr;
    return;
  }
  if (!Sender->TopCard) return;
  ActionOnClick = true;
  TBoard& b = Board();
  b.BeginMoveGroup();
  TCard* c = Sender->TopCard;
  c->SetFace(true);
  Waste->MoveCard(c);
  QC_WasteSweep();
  b.EndMoveGroup();
  if (b.Rotation_Counter() == b.Rotation_Number && b.Rotation_Number != -2) Sender->SetShowEmpty(2);
}

void StockWasteGames::QC_AfterMove(TDeck* Source, TDeck*, TCard*) {
  QC_WasteSweep();
  if (!Source || Source->TopCard || Source == Stock || Source == Waste || Source == WasteFan || Source->Tag() == 20)
    return;
  if (Waste->TopCard)
    Source->MoveCard(Waste->TopCard);
  else if (TCard* c = Stock->TopCard) {
    c->SetFace(true);
    Source->MoveCard(c);
  }
}

// --- Twelve Sleeping Maids II ---

// Only tableau piles show nothing when empty; the first reserve holding a card gives
// its top card, face up.
void StockWasteGames::Twelve_Sleeping_Maids_II_AfterMove(TDeck* Source, TDeck*, TCard*) {
  if (!Source || Source->TopCard || Source->ShowEmpty() != 0) return;
  for (int i = 1; i <= 12; ++i)
    if (TDeck* r = Reserve(i); r && r->TopCard) {
      TCard* c = r->TopCard;
      c->SetFace(true);
      Source->MoveCard(c);
      return;
    }
}

}  // namespace orv
