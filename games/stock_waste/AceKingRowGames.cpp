// Two-pack games with a row of four piles built up from the Aces and a row of four
// built down from the Kings: Sheaf, Hayfield, Box Kite, Fifteen in a Row, Nationale and
// Louis. They differ in how the rows start (the second pack's Aces and Kings, or empty),
// how the tableau lies and how it is fed.
#include "games/stock_waste/StockWasteGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/PileTips.h"

namespace orv {

struct TAceKingRowsLayout {
  // The rows: columns (one pile under the other) or lines, RowStep apart.
  int AceLeft = 0, AceTop = 0, KingLeft = 0, KingTop = 0, RowStep = 0;
  bool Columns = false;
  int TabCount = 12, VShift = 0, VBShift = 0;
  // The kite of Box Kite and Louis: pile i tagged 10 + i, runs may pass the base rank.
  bool Kite = false;
};

namespace {

const TAceKingRowsLayout Sheaf{.AceLeft = 315, .AceTop = 5, .KingLeft = 393, .KingTop = 5, .RowStep = 101,
                               .Columns = true, .TabCount = 8};
const TAceKingRowsLayout Hayfield{.AceLeft = 595, .AceTop = 5, .KingLeft = 675, .KingTop = 5, .RowStep = 110,
                                  .Columns = true, .TabCount = 13, .VShift = 15, .VBShift = 9};
const TAceKingRowsLayout Kite{.AceLeft = 120, .AceTop = 135, .KingLeft = 120, .KingTop = 245, .RowStep = 90,
                              .TabCount = 12, .Kite = true};
const TAceKingRowsLayout FifteenInARow{.AceLeft = 625, .AceTop = 5, .KingLeft = 702, .KingTop = 5, .RowStep = 110,
                                       .Columns = true, .TabCount = 15, .VShift = 15, .VBShift = 9};
const TAceKingRowsLayout Nationale{.AceLeft = 515, .AceTop = 5, .KingLeft = 598, .KingTop = 5, .RowStep = 110,
                                   .Columns = true, .TabCount = 12, .VShift = 18};

// Louis's tableau clockwise around the kite, from the left end of the top row.
constexpr int LouisPileOrder[13] = {0, 5, 6, 7, 8, 2, 4, 12, 11, 10, 9, 3, 1};

}  // namespace

void StockWasteGames::BuildAceKingRows(const TAceKingRowsLayout& L) {
  CreateAceAndKingRows(L.AceLeft, L.AceTop, L.KingLeft, L.KingTop, L.RowStep, L.Columns);
  CreateTableau(FoundationSlots, 1, 0, 0, 1, 0, TableauSlots, L.TabCount, L.VShift, 0);
  for (int i = 1; i <= L.TabCount; ++i) {
    TDeck* t = Tableau(i);
    t->SetTag(L.Kite ? 10 + i : 4);
    t->Consecutive = L.Kite;
    if (L.VBShift) t->SetVBShift(L.VBShift);
  }
  if (L.Kite) {
    PlaceInTwoColumns(TableauSlots, 4, 10, 500, 135, 110);
    PlaceInRows(TableauSlots + 4, 4, 4, 120, 90, 10, 0);
    PlaceInRows(TableauSlots + 8, 4, 4, 120, 90, 370, 0);
  }
  SpreadAndCentreAll();
}

// --- setups ---

void StockWasteGames::Sheaf_Setup() {
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(5, 5, 5, 150);
  BuildAceKingRows(Sheaf);
  PlaceInTwoColumns(TableauSlots, 8, 180, 530, 5, 101);
  const auto refill = Handler<&GameSession::RefillFromWasteOrStock>(static_cast<GameSession*>(this));
  for (int i = 1; i <= 8; ++i) Tableau(i)->OnAfterMove = refill;
  for (int i = 1; i <= 4; ++i) Foundation(i)->OnAfterMove = Reserve(i)->OnAfterMove = refill;
  FitAndLoadWaste(104);
  DealSecondPackAcesAndKings(Waste);
  InTurn(Waste, 8, 8);
  RestToStock(Waste);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  InstallFanHooks();
  SetCheckHandler<&GameSession::Elma_Timer>(this);
}

void StockWasteGames::Hayfield_Setup() {
  TBoard& b = Board();
  Waste = b.AddDeck();  // the pack, freed after the deal
  Waste->SetVLeft(100);
  Waste->SetVTop(5);
  AddDealingStock(10, 5, StockClick::EachPileQuiet);
  BuildAceKingRows(Hayfield);
  auto* session = static_cast<GameSession*>(this);
  for (int i = 1; i <= 4; ++i) {
    Foundation(i)->OnAddWithRule = Handler<&GameSession::AcceptOnFoundationSet1>(session);
    Reserve(i)->OnAddWithRule = Handler<&GameSession::AcceptOnFoundationSet2>(session);
  }
  PlaceThirteenInTwoRows(289);
  FitAndLoadWaste(104);
  InTurn(Waste, 13, 13);
  RestToStock(Waste);
  FreeTemporaryPiles();
  SetCheckHandler<&StockWasteGames::Hayfield_Timer>(this);
}

void StockWasteGames::Box_Kite_Setup() {
  TBoard& b = Board();
  Waste = b.AddDeck();  // never placed and never used
  Waste->Hide();
  Stock = b.AddDeck();  // the cards pass through it during the deal
  Stock->SetVLeft(10);
  Stock->SetVTop(10);
  BuildAceKingRows(Kite);
  // A row's top card may go back only to the other row: the tableau refuses the rows'
  // tag, and a row gives its top card unless that is its base.
  auto* session = static_cast<GameSession*>(this);
  for (int i = 1; i <= 4; ++i) {
    Foundation(i)->SetTag(4);
    Reserve(i)->SetTag(4);
    Foundation(i)->OnSelect = Handler<&GameSession::SelectTopUnlessAce>(session);
    Reserve(i)->OnSelect = Handler<&StockWasteGames::Box_Kite_SelectDownFoundation>(this);
  }
  for (int i = 1; i <= 12; ++i) Tableau(i)->DisabledTag = 4;
  b.FitLayout();
  TDeck* pack = Tableau(1);
  LoadPack(pack, 104);
  DealSecondPackAcesAndKings(pack);
  RestToStock(pack, 96);
  InTurn(Stock, 12, 96);
  b.FreeDeck(Stock);
  Stock = nullptr;
  SetFoundationBase(FoundationSlots, TableauSlots, 1);
  SetCheckHandler<&StockWasteGames::BoxKite_Timer>(this);
}

void StockWasteGames::Fifteen_In_A_Row_Setup() {
  TBoard& b = Board();
  Waste = b.AddDeck();  // the pack piles, freed after the deal
  Stock = b.AddDeck();
  Waste->SetVLeft(100);
  Waste->SetVTop(5);
  Stock->SetVLeft(10);
  Stock->SetVTop(5);
  BuildAceKingRows(FifteenInARow);
  auto* session = static_cast<GameSession*>(this);
  for (int i = 1; i <= 4; ++i) {
    Foundation(i)->OnAddWithRule = Handler<&GameSession::AcceptAceFoundationNewSuit>(session);
    Reserve(i)->OnAddWithRule = Handler<&GameSession::AcceptKingFoundationNewSuit>(session);
  }
  PlaceInRows(TableauSlots, 8, 8, 5, 76, 5, 0);
  PlaceInRows(TableauSlots + 8, 7, 7, 42, 76, 270, 0);
  FitAndLoadWaste(104);
  InTurn(Waste, 15, 104);
  FreeTemporaryPiles(true);
  SetCheckHandler<&StockWasteGames::Fifteen_In_A_Row_Timer>(this);
}

void StockWasteGames::Nationale_Setup() {
  TBoard& b = Board();
  Waste = b.AddDeck();  // the pack piles, off the table and freed after the deal
  Stock = b.AddDeck();
  for (TDeck* pack : {Waste, Stock}) {
    pack->SetVLeft(-110);
    pack->SetVTop(5);
  }
  BuildAceKingRows(Nationale);
  PlaceInRows(TableauSlots, 12, 6, 5, 83, 5, 270);
  FitAndLoadWaste(104);
  DealSecondPackAcesAndKings(Waste);
  // Cards that fit the rows go up as they are dealt, whatever Autoplay says; the check
  // timer itself waits for the deal to end.
  const int autoPlayOff = AutoPlayOff;
  AutoPlayOff = 0;
  for (int i = 1; i <= 12; ++i)
    for (int j = 1; j <= 8; ++j) {
      DealRandomCard(Tableau(i), Waste, true);
      PlayAceKingRows(true, true, false);
    }
  AutoPlayOff = autoPlayOff;
  FreeTemporaryPiles(true);
  SetCheckHandler<&StockWasteGames::Nationale_Timer>(this);
}

void StockWasteGames::Louis_Setup() {
  TBoard& b = Board();
  Waste = b.AddDeck();  // never placed and never used
  Waste->Hide();
  // The budget comes from the rules row (two redeals), so a custom game's count holds.
  SetRedealLimit(GameNumber);
  TDeck* s = Stock = b.AddDeck();
  s->SetVLeft(10);
  s->SetVTop(10);
  s->SetVShift(2);
  s->SetGShift(2);
  s->OnEmptySelect = Handler<&StockWasteGames::Louis_EmptySelectStock>(this);
  s->OnAddWithRule = b.RefuseCardHandler();
  s->TipString = QStringLiteral("Click on the Stock to deal one card to each tableau pile");
  s->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  RefreshRedealLook();
  BuildAceKingRows(Kite);
  for (int i = 1; i <= 12; ++i) Tableau(i)->OnAddWithRule = Handler<&StockWasteGames::Louis_AcceptTableau>(this);
  auto* session = static_cast<GameSession*>(this);
  b.OnAfterUndo = Handler<&GameSession::RedealStateAfterUndo>(session);
  b.OnAfterRedo = Handler<&GameSession::RedealStateAfterRedo>(session);
  b.FitLayout();
  TDeck* pack = Tableau(1);
  LoadPack(pack, 104);
  DealSecondPackAcesAndKings(pack);
  RestToStock(pack, 96);
  const int autoPlayOff = AutoPlayOff;
  AutoPlayOff = 0;
  b.AnimateMoves = false;
  DealAroundTheKite([this] { ElmaPlays(); });
  b.AnimateMoves = true;
  AutoPlayOff = autoPlayOff;
  SetCheckHandler<&GameSession::Elma_Timer>(this);
}

// --- handlers ---

void StockWasteGames::Box_Kite_SelectDownFoundation(TDeck* Sender, TCard*&, bool& Action, bool, bool& clickable,
                                                    bool& ActionOnClick) {
  clickable = true;
  ActionOnClick = false;
  Action = !(Sender && Sender->TopCard && Sender->TopCard->Rank() == 13);
}

void StockWasteGames::Louis_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard) return;
  if (Sender->IsEmpty()) {
    Action = true;
    return;
  }
  // The wrapping rule would put a King on an Ace and an Ace on a King.
  auto end = [](const TCard* c) { return c->Rank() == 1 || c->Rank() == 13; };
  if (end(Sender->TopCard) && end(ACard)) return;
  Action = Sender->Rule && Sender->Rule(Sender->TopCard, ACard);
}

void StockWasteGames::DealAroundTheKite(const std::function<void()>& PlayUp) {
  for (int k = 1; Stock->TopCard; k = k % 12 + 1) {
    TCard* c = Stock->TopCard;
    c->SetFace(true);
    Tableau(LouisPileOrder[k])->MoveCard(c);
    if (PlayUp) PlayUp();
  }
}

void StockWasteGames::Louis_EmptySelectStock(TDeck* Sender) {
  TBoard& b = Board();
  if (!RedealLeft() || Sender != Stock) return;
  // One undo step: the kite gathered from its last pile back to its first, top card
  // first, then dealt again in the same order; nothing is drawn at random.
  b.BeginMoveGroup();
  b.AnimateMoves = false;
  for (int k = 12; k >= 1; --k)
    while (TCard* c = Tableau(LouisPileOrder[k])->TopCard) {
      c->SetFace(false);
      Sender->MoveCard(c);
    }
  DealAroundTheKite();
  b.AnimateMoves = true;
  b.RecordRotation();
  b.EndMoveGroup();
  CountPass();
  if (!RedealLeft()) Sender->SetShowEmpty(2);
  Sender->Invalidate();
}

// --- check handlers ---

void StockWasteGames::PlayAceKingRows(bool BaseCards, bool AutoPlays, bool ByRowRule) {
  TDeck* up = Foundation(1);
  TDeck* down = Reserve(1);
  const TDeckArray upRow = SlotGroup(FoundationSlots), downRow = SlotGroup(ReserveSlots);
  const TDeckArray tab = SlotGroup(TableauSlots);
  const int t = GroupCount(TableauSlots);
  if (BaseCards) {
    AutoPlayBaseDuziz(upRow, 4, tab, t, nullptr, up->CardVal(), false);
    AutoPlayBaseDuziz(downRow, 4, tab, t, nullptr, down->CardVal(), false);
  }
  if (!AutoPlays) return;
  const auto playUp = ByRowRule ? &AutoPlayToFoundations : &AutoPlayUp;
  const auto playDown = ByRowRule ? &AutoPlayToFoundations : &AutoPlayDown;
  playUp(upRow, 4, tab, t, nullptr, up->Rule, up->CardVal(), up->Wait, false);
  playDown(downRow, 4, tab, t, nullptr, down->Rule, down->CardVal(), down->Wait, false);
}

void StockWasteGames::AceKingRowsCheck(bool BaseCards, bool AutoPlays, bool ByRowRule) {
  CheckTimerOff();
  PlayAceKingRows(BaseCards, AutoPlays, ByRowRule);
  WinOrStuck(AllFoundationsComplete(SlotGroup(FoundationSlots), 4) &&
             AllFoundationsComplete(SlotGroup(ReserveSlots), 4));
}

// With Autoplay off nothing moves by itself, not even a row's base card.
void StockWasteGames::Hayfield_Timer() { AceKingRowsCheck(!AutoPlayOff, !AutoPlayOff, false); }

void StockWasteGames::Fifteen_In_A_Row_Timer() { AceKingRowsCheck(!AutoPlayOff, !AutoPlayOff, true); }

void StockWasteGames::Nationale_Timer() { AceKingRowsCheck(true, !AutoPlayOff, false); }

void StockWasteGames::BoxKite_Timer() { AceKingRowsCheck(false, !AutoPlayOff, true); }

}  // namespace orv
