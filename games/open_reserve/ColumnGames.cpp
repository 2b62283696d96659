// Braid, Binding and Guards Collar: a long column of overlapping single-card piles that
// empties from its end, beside side piles it refills (Braid's inner piles, Guards
// Collar's tableau) and foundations whose base rank the first dealt card fixes.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/PileTips.h"

namespace orv {

void OpenReserveGames::AddReserveColumn(int Count, int Left, int Top, const char* Tip) {
  AddColumnOfReserves(Count, Left, Top, Tip, "No building", Handler<&OpenReserveGames::SelectReserveColumnEnd>(this));
}

// Call this after the foundations and the tableau exist and while Pack still has a card, since the
// drawn card is read straight back from the first foundation. Its rank goes into FoundationBase
// for the checks and to both groups of piles, replacing whatever base they were created with.
void OpenReserveGames::DealFoundationBase(TDeck* Pack) {
  DealRandomCard(Foundation(1), Pack);
  FoundationBase = Foundation(1)->TopCard->Rank();
  SetFoundationBase(FoundationSlots, TableauSlots, FoundationBase);
}

void OpenReserveGames::SelectReserveColumnEnd(TDeck* Sender, TCard*&, bool& Action, bool, bool& clickable,
                                              bool& ActionOnClick) {
  clickable = true;
  ActionOnClick = false;
  // Only the pile just before the gap may give up its card. The tag test matches piles tagged 10 +
  // i: with the gap at 18 the column ends at pile 17, whose tag would be 27, or 18 + 9.
  Action = Sender && Sender->Tag() == ReserveColumnGap() + 9;
}

// --- 47 Braid ---

void OpenReserveGames::Braid_Setup() {
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(10, 5, 10, 120);
  for (TDeck* w : {Waste, WasteFan})
    if (w) w->TipString = QStringLiteral("Play cards from the Waste to the foundations");
  // The first four piles and the other eight carry different tips because an empty space is filled
  // from the reserve in one case and from the waste or stock in the other.
  for (int i = 1; i <= 12; ++i) {
    TDeck* s = Tableau(i) = AddOpenPile(
        ColumnSidePlaces[i - 1][0], ColumnSidePlaces[i - 1][1], 100 + i,
        i <= 4 ? "Play cards from the Tableau to the foundations    Empty spaces are filled from the reserve"
               : "Play cards from the Tableau to the foundations    Empty spaces are filled from the "
                 "waste/stock");
    s->DeckTag = 12;
  }
  AddReserveColumn(20, 360, 115, "Play cards from the Reserve to the foundations");
  CreateFoundations(120, 5, 1, 75, FoundationSlots, 8, 1);
  for (int i = 1; i <= 8; ++i) {
    Foundation(i)->SetTag(10 + i);
    Foundation(i)->OnAfterMove = Handler<&GameSession::RefillFromBraidOrWaste>(static_cast<GameSession*>(this));
  }
  Board().CenterVertically = Board().CenterHorizontally = true;
  Board().FitLayout();
  LoadPack(Waste, 104);
  // The deal uses up both packs: 20 + 12 + 1 + 71 = 104.
  DealEach(Waste, ReserveSlots, 20);
  DealEach(Waste, TableauSlots, 12);
  // The other foundations take the base rank; the side piles keep theirs (nothing builds).
  DealRandomCard(Foundation(1), Waste);
  FoundationBase = Foundation(1)->TopCard->Rank();
  for (int i = 1; i <= 8; ++i) {
    Foundation(i)->SetCardVal(FoundationBase);
    Foundation(i)->FillEmpty = FoundationBase;
  }
  DealCards(Stock, Waste, 71, false);
  FinishCanfieldWaste();
  SetCheckHandler<&OpenReserveGames::Braid_Timer>(this);
}

// Nothing but base cards plays by itself here, and AutoPlayOff is not asked. The column's end goes
// through a second call in the waste's place; a gap below 2 means that there is no card before it
// to offer.
void OpenReserveGames::Braid_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray sides = SlotGroup(TableauSlots);
  AutoPlayBaseDuziz(found, 8, sides, 12, Waste, FoundationBase, true);
  if (const int gap = ReserveColumnGap(); gap >= 2)
    AutoPlayBaseDuziz(found, 8, sides, 12, Reserve(gap - 1), FoundationBase, true);
  WinOrStuck(AllFoundationsComplete(found, 8));
}

// --- 31 Binding ---

void OpenReserveGames::Binding_Setup() {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  // The reserve is the waste slot: it holds the pack during the deal, then ten cards.
  Waste = AddOpenPile(150, 130, 5, "Play cards from the Reserve to the foundations", "");
  Waste->SetShowEmpty(4);
  Waste->CanShowCard = false;
  Waste->EmptyDeckTipString.clear();
  Stock = b.AddDeck();
  Stock->SetVLeft(10);
  Stock->SetVTop(5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->OnSelect = Handler<&OpenReserveGames::Binding_SelectStock>(this);
  Stock->OnEmptySelect = Handler<&OpenReserveGames::Binding_EmptySelectStock>(this);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  // A Rotation_Number of -1 allows no redeal, so the empty stock starts with the look 2 that it
  // otherwise gets when the last redeal is used up. The value -2 means no limit.
  Stock->SetShowEmpty(b.Rotation_Number == -1 ? 2 : 3);
  Stock->TipString = QStringLiteral("Click on the Stock to deal one card to each tableau pile");
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  for (int i = 1; i <= 5; ++i) {
    TDeck* t = Tableau(i) =
        AddOpenPile(186 + 76 * i, 130, 10 + i,
                    tips::TableauToFoundationsNoBuilding, "");
    t->EmptyDeckTipString.clear();
    t->SetVShift(18);
    t->DeckTag = 5;
  }
  AddReserveColumn(20, 10, 115, "Play cards from the Reserve to the foundations");
  for (int i = 1; i <= 20; ++i) Reserve(i)->EmptyDeckTipString.clear();
  CreateFoundations(110, 5, 1, 76, FoundationSlots, 8, 1);
  for (int i = 1; i <= 8; ++i) {
    Foundation(i)->SetTag(10 + i);
    Foundation(i)->OnAfterMove = Handler<&OpenReserveGames::RefillFromReserve>(this);
  }
  b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  DealEach(Waste, ReserveSlots, 20);
  DealFoundationBase(Waste);
  DealEach(Waste, TableauSlots, 5);
  // 20 + 1 + 5 + 78 = 104 empties the pack pile, which can then become the reserve. Ten cards come
  // back to it from the stock, leaving 68 there; they arrive face down, so the last one is turned
  // up afterwards.
  DealCards(Stock, Waste, 78, false);
  Waste->SetVShift(6);
  b.AnimateMoves = false;
  for (int i = 0; i < 10; ++i) Waste->MoveCard(Stock->TopCard);
  Waste->TopCard->SetFace(true);
  b.AnimateMoves = true;
  b.OnAfterUndo = Handler<&GameSession::RedealStateAfterUndo>(static_cast<GameSession*>(this));
  b.OnAfterRedo = Handler<&GameSession::RedealStateAfterRedo>(static_cast<GameSession*>(this));
  SetCheckHandler<&OpenReserveGames::Binding_Timer>(this);
}

// Stock cards cannot be picked up, hence Action is false; a click deals one to each pile as a
// single move group. The deal stops early when the stock runs out: 68 cards give 13 full rounds,
// and then three cards for piles 1 to 3.
void OpenReserveGames::Binding_SelectStock(TDeck* Sender, TCard*&, bool& Action, bool clicked, bool& clickable,
                                           bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = Sender->TopCard != nullptr;
  TBoard& b = Board();
  if (clicked && Sender->TopCard) {
    b.BeginMoveGroup();
    for (int i = 1; i <= 5 && Sender->TopCard; ++i) TurnUpAndMove(Tableau(i), Sender->TopCard);
    b.EndMoveGroup();
  }
  if (b.Rotation_Number != -2 && b.Rotation_Counter() == b.Rotation_Number) Sender->SetShowEmpty(2);
}

void OpenReserveGames::Binding_EmptySelectStock(TDeck* Sender) {
  TBoard& b = Board();
  // With a Rotation_Number of 2, the third redeal is refused because the counter has reached 2.
  if (b.Rotation_Number != -2 && b.Rotation_Counter() >= b.Rotation_Number) return;
  b.BeginMoveGroup();
  b.AnimateMoves = false;
  // Pile 5 first, so pile 1's cards lie on top and come back first.
  for (int i = 5; i >= 1; --i)
    while (TCard* c = Tableau(i)->TopCard) {
      c->SetFace(false);
      Sender->MoveCard(c);
    }
  for (int i = 1; i <= 5 && Sender->TopCard; ++i) TurnUpAndMove(Tableau(i), Sender->TopCard);
  b.AnimateMoves = true;
  // The pass is counted and recorded before the group closes, so it belongs to the same step as
  // the card moves.
  CountPass();
  b.RecordRotation();
  b.EndMoveGroup();
  // A last redeal that leaves the stock empty must show at once that none is left.
  RefreshRedealLook();
}

// Also serves Guards Collar, so the counts are read from the piles: 8 foundations and 5 columns in
// Binding, 4 and 4 there. The Waste passed here is Binding's reserve of ten but Guards Collar's
// ordinary waste.
void OpenReserveGames::Binding_Timer() {
  CheckTimerOff();
  TDeck* F = Foundation(1);
  const int nf = F->DeckTag, nt = GroupCount(TableauSlots);
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray tab = SlotGroup(TableauSlots);
  AutoPlayBaseDuziz(found, nf, tab, nt, Waste, FoundationBase, true);
  // The gap is read after the first pass, because a base card leaving a column can set off a
  // refill that shortens the reserve column.
  if (const int gap = ReserveColumnGap(); gap >= 2) {
    TDeck* end = Reserve(gap - 1);
    AutoPlayBaseDuziz(found, nf, tab, nt, end, FoundationBase, true);
    if (!AutoPlayOff) AutoPlayToFoundations(found, nf, tab, nt, end, F->Rule, F->CardVal(), F->Wait, false);
  }
  if (!AutoPlayOff) AutoPlayToFoundations(found, nf, tab, nt, Waste, F->Rule, F->CardVal(), F->Wait, false);
  WinOrStuck(AllFoundationsComplete(found, nf));
}

// --- 157 Guards Collar ---

void OpenReserveGames::Guards_Collar_Setup() {
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(5, 5, 90, 5);
  CreateTableau(FoundationSlots, -1, 210, 120, 1, 80, TableauSlots, 4, 18, 0);
  const auto refill = Handler<&OpenReserveGames::Guards_Collar_AfterMove>(this);
  for (int i = 1; i <= 4; ++i) {
    // Guards_Collar_AfterMove knows the columns by tag 4. The foundations get 11 to 14, so a move
    // away from one of them never causes a refill.
    Tableau(i)->SetTag(4);
    Tableau(i)->OnAfterMove = refill;
  }
  AddReserveColumn(13, 10, 105, tips::ReserveToFoundationsAndTableau);
  for (int i = 1; i <= 13; ++i) Reserve(i)->EmptyDeckTipString.clear();
  CreateFoundations(210, 5, 1, 80, FoundationSlots, 4, -1);
  for (int i = 1; i <= 4; ++i) {
    Foundation(i)->SetTag(10 + i);
    Foundation(i)->OnAfterMove = refill;
  }
  Board().CenterVertically = Board().CenterHorizontally = true;
  Board().FitLayout();
  LoadPack(Waste, 52);
  DealEach(Waste, ReserveSlots, 13);
  DealFoundationBase(Waste);
  DealEach(Waste, TableauSlots, 4);
  // The single pack is used up: 13 + 1 + 4 + 34 = 52.
  DealCards(Stock, Waste, 34, false);
  FinishCanfieldWaste();
  SetCheckHandler<&OpenReserveGames::Binding_Timer>(this);
}

// Runs after a move, with Source as the pile the card left, and acts only if that was a column and
// is now empty. The search goes down from 13 to find the end of the reserve column: with nine
// cards left it passes 13 to 10 and takes the card of pile 9. Once the reserve is used up, the
// column stays empty.
void OpenReserveGames::Guards_Collar_AfterMove(TDeck* Source, TDeck*, TCard*) {
  if (!Source || Source->Tag() != 4 || !Source->IsEmpty()) return;
  for (int i = 13; i >= 1; --i)
    if (TDeck* p = Reserve(i); p && p->TopCard) {
      Source->MoveCard(p->TopCard);
      return;
    }
}

}  // namespace orv
