// King's Way, Fort and Robert: three games that build nothing in the tableau. King's
// Way builds the waste itself from eight piles resting on their Kings; Fort plays to an
// Ace row and a King row from Braid's side piles round a column of 21; Robert builds
// the whole pack on one foundation, a rank up or down in any suit.
#include "games/nonbuilding/NonBuildingGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/PileTips.h"

namespace orv {

// --- 341 King's Way ---

void NonBuildingGames::Kings_Way_Setup() {
  TBoard& b = Board();
  // One redeal, whatever the rules row says.
  b.SetRotation_Counter(1);
  b.Rotation_Number = 2;
  // The waste is the one pile built on: it looks and scores like a foundation, and a
  // double click sends a tableau card to it.
  Waste = b.AddDeck();
  PlaceAt(Waste, 120, 5);
  Waste->OnAddWithRule = Handler<&NonBuildingGames::Kings_Way_AcceptWaste>(this);
  Waste->SetTag(1);
  Waste->SetShowEmpty(1);
  Waste->TipString = QStringLiteral("Build the Waste up or down by alternate color");
  Stock = b.AddDeck();
  PlaceAt(Stock, 5, 5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->OnSelect = Handler<&NonBuildingGames::Kings_Way_SelectStock>(this);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->OnEmptySelect = Handler<&NonBuildingGames::Kings_Way_EmptySelectStock>(this);
  Stock->SetShowEmpty(2);
  Stock->TipString = QString::fromLatin1(tips::StockTurnsToWaste);
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  TDeck* aces = Reserve(1) = b.AddDeck();
  PlaceAt(aces, 5, 150);
  aces->SetVShift(10);
  aces->CanShowCard = true;
  aces->SetTag(5);
  aces->OnAddWithRule = Handler<&NonBuildingGames::Kings_Way_AcceptAce>(this);
  aces->TipString = aces->EmptyDeckTipString = QStringLiteral("Play an Ace from the waste to the Reserve");
  TDeck* hold = Reserve(2) = b.AddDeck();
  PlaceAt(hold, 250, 5);
  hold->CanShowCard = true;
  hold->SetTag(6);
  hold->SetShowEmpty(4);
  hold->OnAddWithRule = b.RefuseCardHandler();
  hold->OnSelect = b.RefuseSelectHandler();
  for (int i = 1; i <= 8; ++i) {
    TDeck* t = Tableau(i) =
        AddOpenPile(120 + 79 * (i - 1), 150, 4,
                    "Play cards from the Tableau to the waste    No building within the Tableau",
                    "Empty Tableau cannot be filled");
    t->SetVShift(20);
    t->DeckTag = 8;
    t->OnSelect = Handler<&NonBuildingGames::Kings_Way_SelectTableau>(this);
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  // The eight Kings by their places in the fresh pack: no draw is spent.
  DealByPositions(Waste, TableauSlots, {1, 13, 25, 37, 49, 61, 73, 85});
  for (int i = 1; i <= 8; ++i) DealRandomCard(Tableau(i), Waste, false);
  for (int n = 1; n <= 32; ++n) DealRandomCard(Tableau((n - 1) % 8 + 1), Waste, true);
  for (int n = 1; n <= 56; ++n) DealRandomCard(Stock, Waste, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  b.SetScore(-104);
  b.OnAfterUndo = Handler<&NonBuildingGames::Kings_Way_AfterUndo>(this);
  b.OnAfterRedo = Handler<&NonBuildingGames::Kings_Way_AfterRedo>(this);
  SetCheckHandler<&NonBuildingGames::KingsWay_Timer>(this);
}

void NonBuildingGames::Kings_Way_SelectStock(TDeck* Sender, TCard*& Card, bool& Action, bool clicked,
                                             bool& clickable, bool& ActionOnClick) {
  if (!TurnStockCardToWaste(Sender, Card, clicked, clickable, Action, ActionOnClick)) return;
  // With no Ace set aside the empty stock shows that nothing would come back.
  if (KingsWayAces()->IsEmpty() && Sender->ShowEmpty() != 2) {
    Sender->SetShowEmpty(2);
    if (Sender->IsEmpty()) Sender->Invalidate();
  }
}

void NonBuildingGames::Kings_Way_AcceptWaste(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  TCard* top = Sender->TopCard;
  Action = Card && top && Card->HostDeck && Card->HostDeck->Tag() == 4 &&
           (RuleUpAlternateColor(top, Card) || RuleDownAlternateColor(top, Card));
}

// An Ace set aside promises a redeal, but only while the one redeal is still to come:
// after it the stock keeps its spent look, which the stuck test trusts.
void NonBuildingGames::Kings_Way_AcceptAce(TDeck*, TCard*& Card, bool& Action, bool clicked) {
  Action = Card && Card->Rank() == 1 && Card->HostDeck && Card->HostDeck->Tag() == 1;
  if (!Action || !clicked || !RedealLeft()) return;
  Stock->SetShowEmpty(3);
  if (Stock->IsEmpty()) Stock->Invalidate();
}

// The Kings never leave the tableau.
void NonBuildingGames::Kings_Way_SelectTableau(TDeck* Sender, TCard*&, bool& Action, bool, bool& clickable,
                                               bool& ActionOnClick) {
  Action = Sender->TopCard && Sender->TopCard->Rank() != 13;
  clickable = true;
  ActionOnClick = false;
}

// The redeal: as many of the waste's bottom cards as there are Aces set aside go back
// to the stock face down, the waste's bottom card on top; the rest of the waste stays.
void NonBuildingGames::Kings_Way_EmptySelectStock(TDeck* Sender) {
  TBoard& b = Board();
  TDeck* aces = KingsWayAces();
  TDeck* hold = KingsWayHolding();
  if (b.Rotation_Counter() >= b.Rotation_Number || aces->IsEmpty()) return;
  b.BeginMoveGroup();
  b.AnimateMoves = false;
  const int back = aces->DuzizCount();
  if (const int n = Waste->DuzizCount(); n > back) hold->MoveCard(Waste->CardAt(n - back));
  for (int k = 0; k < back && Waste->TopCard; ++k) {
    TCard* c = Waste->TopCard;
    c->SetFace(false);
    Sender->MoveCard(c);
  }
  if (TCard* bottom = hold->BottomCard()) Waste->MoveCard(bottom);
  b.AnimateMoves = true;
  CountPass();
  Sender->SetShowEmpty(b.Rotation_Counter() != b.Rotation_Number ? 3 : 2);
  b.RecordRotation();
  b.EndMoveGroup();
}

// The stock promises its one redeal only while it is still to come and an Ace is set
// aside to bring cards back; the look follows the position, however it was reached.
void NonBuildingGames::Kings_Way_ShowRedealLook() {
  const TBoard& b = Board();
  const int look = b.Rotation_Counter() < b.Rotation_Number && !KingsWayAces()->IsEmpty() ? 3 : 2;
  if (Stock->ShowEmpty() == look) return;
  Stock->SetShowEmpty(look);
  if (Stock->IsEmpty()) Stock->Invalidate();
}

void NonBuildingGames::Kings_Way_AfterUndo(TDeck*) { Kings_Way_ShowRedealLook(); }

void NonBuildingGames::Kings_Way_AfterRedo(TDeck* Sender) { Kings_Way_AfterUndo(Sender); }

// No automatic play: the redeal look follows the Aces set aside, buried tableau cards
// turn up, and the game is won once every pile is down to its King.
void NonBuildingGames::KingsWay_Timer() {
  CheckTimerOff();
  Kings_Way_ShowRedealLook();
  bool kingsAlone = true;
  for (int i = 1; i <= 8; ++i) {
    TDeck* t = Tableau(i);
    if (t->TopCard && !t->TopCard->Face()) t->TopCard->SetFace(true);
    if (t->DuzizCount() != 1) kingsAlone = false;
  }
  WinOrStuck(kingsAlone);
}

// --- 334 Fort ---

void NonBuildingGames::Fort_Setup() {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(10, 5, 10, 120);
  for (TDeck* w : {Waste, WasteFan})
    if (w) w->TipString = QStringLiteral("Play cards from the Waste to the foundations");
  for (int i = 1; i <= 12; ++i) {
    TDeck* t = Tableau(i) =
        AddOpenPile(ColumnSidePlaces[i - 1][0], ColumnSidePlaces[i - 1][1], 100 + i,
                    tips::TableauToFoundationsNoBuilding,
                    "Empty Tableau cannot be filled");
    t->DeckTag = 12;
  }
  // The column: its cards cannot be dragged, a double click sends one up. A pile that
  // refuses every selection would never see that double click while a click selects
  // (the default card movement), so a click may select it and it is not draggable.
  AddColumnOfReserves(21, 360, 115, "Play cards from the Reserve to the foundations", "",
                      Handler<&NonBuildingGames::Fort_SelectColumn>(this));
  for (int i = 1; i <= 21; ++i) Reserve(i)->Draggable = false;
  CreateFoundations(120, 5, 1, 75, FoundationSlots, 4, 1);
  CreateFoundations(420, 5, 1, 75, FortKingSlots, 4, 13);
  for (int i = 1; i <= 4; ++i)
    for (TDeck* f : {Foundation(i), SlotAt(FortKingSlots, i)}) {
      f->SetTag(10 + i);
      f->OnAfterMove = Handler<&GameSession::RefillFromBraidOrWaste>(static_cast<GameSession*>(this));
    }
  for (int i = 1; i <= 4; ++i) SlotAt(FortKingSlots, i)->Rule = MirrorRule(Foundation(1));
  b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  // The second pack's Aces and Kings by their places in the fresh pack: no draw.
  DealByPositions(Waste, FoundationSlots, {13, 25, 37, 49});
  DealByPositions(Waste, FortKingSlots, {1, 12, 23, 34});
  for (int i = 1; i <= 21; ++i) DealRandomCard(Reserve(i), Waste, true);
  for (int i = 1; i <= 12; ++i) DealRandomCard(Tableau(i), Waste, true);
  for (int n = 1; n <= 63; ++n) DealRandomCard(Stock, Waste, false);
  InstallFanHooks();
  SetCheckHandler<&NonBuildingGames::Fort_Timer>(this);
}

void NonBuildingGames::Fort_SelectColumn(TDeck* Sender, TCard*&, bool& Action, bool, bool& clickable,
                                         bool& ActionOnClick) {
  Action = Sender->TopCard != nullptr;
  clickable = true;
  ActionOnClick = false;
}

// No automatic play.
void NonBuildingGames::Fort_Timer() {
  CheckTimerOff();
  WinOrStuck(AllFoundationsComplete(SlotGroup(FoundationSlots), 4) &&
             AllFoundationsComplete(SlotGroup(FortKingSlots), 4));
}

// --- 168 Robert ---

void NonBuildingGames::Robert_Setup() {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(20, 170, 120, 170);
  TDeck* f = Foundation(1) = b.AddDeck();
  PlaceAt(f, 70, 50);
  f->SetShowEmpty(1);
  f->OnSelect = b.RefuseSelectHandler();
  f->OnAddWithRule = Handler<&NonBuildingGames::Robert_AcceptFoundation>(this);
  f->OnAfterMove = Handler<&GameSession::IgnoreAfterMove>(static_cast<GameSession*>(this));
  f->DeckTag = 1;
  f->Rule = RuleUpOrDown;
  f->SetCardVal(1);
  f->AcceptCardGroup = false;
  f->TipString = QStringLiteral("Build the Foundation %s");
  f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
  b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 52);
  DealRandomCard(f, Waste, true);
  for (int n = 1; n <= 51; ++n) DealRandomCard(Stock, Waste, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  Waste->DealFrom(Stock, 1, true);
  // Without these a Robert game would never end, won or stuck, and a three-card Robert
  // would lose its fan on undo.
  InstallFanHooks();
  SetCheckHandler<&GameSession::One_Pack_Timer>(this);
}

// A rank up or down in any suit, King and Ace next to each other.
void NonBuildingGames::Robert_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  TCard* top = Sender->TopCard;
  Action = Card && top && (RuleUp(top, Card) || RuleDown(top, Card));
}

}  // namespace orv
