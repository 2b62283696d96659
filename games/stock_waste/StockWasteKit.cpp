// The assembly every stock-and-waste variation follows, the deal shapes and the frame
// of the family's check handlers.
#include "games/stock_waste/StockWasteGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"

namespace orv {

// BeforeTableau runs once stock, waste and foundations exist but before any tableau pile does, so
// piles a variation adds there come between them. An empty function is skipped.
void StockWasteGames::BuildStockWaste(const TStockWasteLayout& L, const std::function<void()>& BeforeTableau) {
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(L.StockLeft, L.StockTop, L.WasteLeft, L.WasteTop);
  CreateFoundations(L.FoundLeft, L.FoundTop, 1, L.FoundStep, FoundationSlots, L.FoundCount, L.BaseRank);
  if (BeforeTableau) BeforeTableau();
  CreateTableau(FoundationSlots, L.BaseRank, L.TabLeft, L.TabTop, 1, L.TabStep, TableauSlots, L.TabCount, L.VShift,
                L.GShift);
  for (int i = 1; i <= L.TabCount; ++i) {
    TDeck* t = Tableau(i);
    t->SetTag(L.TableauTag);
    if (L.VBShift) t->SetVBShift(L.VBShift);
    if (L.GBShift) t->SetGBShift(L.GBShift);
    if (L.Turn == TurnUp::FoundationsAndTableau) t->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(this);
    if (L.Turn == TurnUp::Refill) t->OnAfterMove = Handler<&GameSession::RefillFromWasteOrStock>(this);
  }
  if (L.Turn == TurnUp::FoundationsAndTableau || L.Turn == TurnUp::FoundationsOnly)
    for (int i = 1; i <= L.FoundCount; ++i) Foundation(i)->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(this);
  if (L.Turn == TurnUp::Refill)
    for (int i = 1; i <= L.FoundCount; ++i)
      Foundation(i)->OnAfterMove = Handler<&GameSession::RefillFromWasteOrStock>(this);
  TBoard& b = Board();
  b.SpreadHorizontally = b.CenterHorizontally = true;
  if (L.Vertical) b.SpreadVertically = b.CenterVertically = true;
}

void StockWasteGames::FinishCommon(const TStockWasteLayout& L) {
  TBoard& b = Board();
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  // The fan may still be missing with StockDealCount at 3, hence the inner test. These hooks use
  // the During slots, so the redeal hooks below, which use the After slots, can be set as well.
  if (StockDealCount == 3) {
    if (WasteFan) WasteFan->SetGShift(L.FanGShift);
    b.OnDuringUndo = Handler<&GameSession::FanDuringUndo>(static_cast<GameSession*>(this));
    b.OnDuringRedo = Handler<&GameSession::FanDuringRedo>(static_cast<GameSession*>(this));
  }
  if (L.RedealHooks) {
    b.OnAfterUndo = Handler<&GameSession::RedealStateAfterUndo>(static_cast<GameSession*>(this));
    b.OnAfterRedo = Handler<&GameSession::RedealStateAfterRedo>(static_cast<GameSession*>(this));
  }
}

TDeck* StockWasteGames::FitAndLoadWaste(int Cards) {
  Board().FitLayout();
  LoadPack(Waste, Cards);
  return Waste;
}

// The first foundation serves as the pack and RestToStock empties it again. PerPile also goes in
// as FaceUpFrom, so only the last card of each pile lies face up. With 7 piles of 4 and 52 cards,
// 28 go to the tableau, 24 to the stock, and the score starts at -52.
void StockWasteGames::DealFromFoundationPack(int Piles, int PerPile, int Cards) {
  Board().FitLayout();
  TDeck* pack = Foundation(1);
  LoadPack(pack, Cards);
  PileByPile(pack, Piles, PerPile, PerPile);
  RestToStock(pack);
  Board().SetScore(-Cards);
}

TDeck* StockWasteGames::FirstEmptyFoundation(int Count) {
  for (int i = 1; i <= Count; ++i)
    if (TDeck* f = Foundation(i); f && f->IsEmpty()) return f;
  return nullptr;
}

// Row r deals one card to each pile from r on, so pile i gets i cards: 7 piles take 28. Pile r
// gets none after its own row, so its top card can be turned up then.
void StockWasteGames::Staircase(TDeck* Pack, int Piles, bool AllFaceUp) {
  for (int row = 1; row <= Piles; ++row) {
    for (int i = row; i <= Piles; ++i) DealRandomCard(Tableau(i), Pack, AllFaceUp);
    if (TCard* top = Tableau(row)->TopCard) top->SetFace(true);
  }
}

// Wraps round the piles: with 7 of them, card 8 goes to pile 1 again. FaceUp gets the card's
// number in the whole deal and the pile's size before this card lands. Piles must not be 0.
void StockWasteGames::InTurn(TDeck* Pack, int Piles, int Cards, bool (*FaceUp)(int k, int heldBefore)) {
  for (int k = 1; k <= Cards; ++k) {
    TDeck* pile = Tableau((k - 1) % Piles + 1);
    DealRandomCard(pile, Pack, FaceUp(k, pile->DuzizCount()));
  }
}

// FaceDown counts over the whole deal, not per pile: with 7 piles and FaceDown 14, the first two
// cards of each pile are face down.
void StockWasteGames::InTurn(TDeck* Pack, int Piles, int Cards, int FaceDown) {
  for (int k = 1; k <= Cards; ++k) DealRandomCard(Tableau((k - 1) % Piles + 1), Pack, k > FaceDown);
}

void StockWasteGames::PileByPile(TDeck* Pack, int Piles, int PerPile, int FaceUpFrom) {
  for (int i = 1; i <= Piles; ++i)
    for (int j = 1; j <= PerPile; ++j) DealRandomCard(Tableau(i), Pack, j >= FaceUpFrom);
}

void StockWasteGames::PileByPile(TDeck* Pack, int Piles, int PerPile, bool (*FaceUp)(int j)) {
  for (int i = 1; i <= Piles; ++i)
    for (int j = 1; j <= PerPile; ++j) DealRandomCard(Tableau(i), Pack, FaceUp(j));
}

void StockWasteGames::FixedStarts(TDeck* Pack, std::initializer_list<std::pair<int, int>> PositionToFoundation) {
  for (const auto& [position, foundation] : PositionToFoundation)
    Foundation(foundation)->DealFrom(Pack, position, true);
}

void StockWasteGames::PlaceInTwoColumns(int First, int Count, int OddLeft, int EvenLeft, int Top, int Step) {
  for (int i = 1; i <= Count; ++i)
    if (TDeck* d = SlotAt(First, i)) {
      d->SetVLeft(i % 2 ? OddLeft : EvenLeft);
      d->SetVTop(Top + Step * ((i - 1) / 2));
    }
}

void StockWasteGames::PlaceInRows(int First, int Count, int PerRow, int Left, int StepX, int Top, int StepY) {
  for (int i = 1; i <= Count; ++i)
    if (TDeck* d = SlotAt(First, i)) {
      d->SetVLeft(Left + StepX * ((i - 1) % PerRow));
      d->SetVTop(Top + StepY * ((i - 1) / PerRow));
    }
}

// Pile 7 sits at 510, right below pile 6, and piles 8 to 13 run from 42 to 432. The second row
// therefore reads 8 to 13 and then 7, evenly 78 apart.
void StockWasteGames::PlaceThirteenInTwoRows(int SecondRowTop) {
  for (int i = 1; i <= 13; ++i) {
    TDeck* t = Tableau(i);
    if (i <= 6) {
      t->SetVLeft(120 + 78 * (i - 1));
      t->SetVTop(5);
    } else if (i == 7) {
      t->SetVLeft(510);
      t->SetVTop(SecondRowTop);
    } else {
      t->SetVLeft(42 + 78 * (i - 8));
      t->SetVTop(SecondRowTop);
    }
  }
}

void StockWasteGames::RestToStock(TDeck* Pack, int Draws) {
  for (int i = 0; i < Draws; ++i) DealRandomCard(Stock, Pack, false);
}

// The count is taken once, before the first draw, so the shrinking pack does not cut the loop
// short.
void StockWasteGames::RestToStock(TDeck* Pack) { RestToStock(Pack, Pack->DuzizCount()); }

void StockWasteGames::NoRedealLook(bool OnlyWithFan) {
  if (OnlyWithFan && !WasteFan) return;
  if (StockPlayedOut() && Stock->ShowEmpty() != 2) Stock->SetShowEmpty(2);
}

// The answer is fixed at the time of the call, so a variation with a fan must have created it by
// then.
void StockWasteGames::CrossPlayedOutStock(bool OnlyWithFan) { CrossWhenPlayedOut = !OnlyWithFan || WasteFan; }

void StockWasteGames::StockWasteCheck(int TableauCount, int BaseCardsRank, int AutoPlayRank, bool LookAfterAutoPlay,
                                      bool LookOnlyWithFan, bool AlwaysSafe) {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray tab = SlotGroup(TableauSlots);
  TDeck* F = Foundation(1);
  AutoPlayBaseDuziz(found, 4, tab, TableauCount, Waste, BaseCardsRank, true);
  // The card the player can take: the fan's top while the fan holds cards. A card
  // the fan covers stays where it is.
  TDeck* from = WasteFan && WasteFan->TopCard ? WasteFan : Waste;
  // AutoPlayOff does not hold this card back, as it is tested only further down. At most one card
  // moves here per check, and none when no foundation is empty.
  if (TCard* top = from->TopCard; top && top->Rank() == FoundationBase)
    if (TDeck* f = FirstEmptyFoundation()) f->MoveCard(top);
  NoRedealLook(LookOnlyWithFan);
  if (!AutoPlayOff)
    AutoPlayToFoundations(found, 4, tab, TableauCount, Waste, F->Rule, AutoPlayRank, AlwaysSafe || F->Wait, false);
  if (LookAfterAutoPlay) NoRedealLook(LookOnlyWithFan);
  // A win returns before CheckTimerOn, so this check does not switch its timer on again.
  if (AllFoundationsComplete(found, 4)) {
    CheckTimerOff();
    GameWon();
    return;
  }
  SetYouAreStuck(CheckStuck());
  CheckTimerOn();
}

void StockWasteGames::Klondike_Timer() {
  StockWasteCheck(7, Foundation(1)->CardVal(), FoundationBase, true, false, false);
}

void StockWasteGames::Scarf_Timer() {
  StockWasteCheck(6, FoundationBase, Foundation(1)->CardVal(), false, false, false);
}

void StockWasteGames::Kingsley_Timer() {
  StockWasteCheck(7, FoundationBase, FoundationBase, true, true, true);
}

// An Ace is lifted only while a foundation is empty, and its place is filled at once, so each pile
// still gains Rows cards. With 4 rows, 5 piles and 3 Aces lifted, the pack gives 23 cards for a
// tableau of 20.
void StockWasteGames::RowsSendingAcesUp(TDeck* Pack, int Rows, int Piles) {
  for (int row = 1; row <= Rows; ++row)
    for (int i = 1; i <= Piles; ++i) {
      TDeck* pile = Tableau(i);
      DealRandomCard(pile, Pack, true);
      TDeck* f = pile->TopCard && pile->TopCard->Rank() == 1 ? FirstEmptyFoundation() : nullptr;
      if (!f) continue;
      f->DealFrom(pile, 1, true);
      DealRandomCard(pile, Pack, true);  // the replacement stays, Ace or not
    }
}

void StockWasteGames::SpreadAndCentreAll() {
  TBoard& b = Board();
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
}

}  // namespace orv
