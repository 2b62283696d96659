// Louisa and Casket: two-pack games with their own foundation orders and pile shapes.
// Louisa plays a face-up stock onto four holding piles that are gathered back twice,
// the last pass on one pile, to two foundation sets built in suit in zigzag orders.
// Casket refills its Lid from the Jewels, builds its casket piles down in suit and
// turns one stock card at a time, only once the waste card has been played.
#include "games/nonbuilding/NonBuildingGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/PileTips.h"

#include <QPoint>

namespace orv {

namespace {

// Each order alternates between the ends of the suit and meets at the Seven.
constexpr int AceFirstOrder[13] = {1, 13, 2, 12, 3, 11, 4, 10, 5, 9, 6, 8, 7};
constexpr int KingFirstOrder[13] = {13, 1, 12, 2, 11, 3, 10, 4, 9, 5, 8, 6, 7};

constexpr int LouisaPileLeft = 306;
constexpr int LouisaPileShift = 16;
constexpr int LouisaOnePileLeft = 423;
constexpr int LouisaOnePileShift = 3;

// The Lid's arc, then the casket's sides and bottom.
constexpr QPoint CasketPlaces[13] = {{200, 45},  {280, 25},  {360, 5},   {440, 25},  {520, 45},
                                     {240, 150}, {480, 150}, {240, 255}, {480, 255}, {240, 360},
                                     {320, 360}, {400, 360}, {480, 360}};
constexpr int LidLastTag = 15;

}  // namespace

// --- Louisa ---

void NonBuildingGames::Louisa_Setup() {
  TBoard& b = Board();
  auto* session = static_cast<GameSession*>(this);
  // Two passes after the first: the counter starts at 1.
  b.SetRotation_Counter(1);
  b.Rotation_Number = 3;
  Stock = b.AddDeck();
  PlaceAt(Stock, 10, 5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->OnEmptySelect = Handler<&NonBuildingGames::Louisa_EmptySelectStock>(this);
  Stock->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(session);
  Stock->SetTag(1);
  Stock->SetShowEmpty(3);
  Stock->TipString = QString::fromLatin1(tips::StockToFoundationsAndTableau);
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  Waste = b.AddDeck();
  PlaceAt(Waste, 120, 5);
  for (int set = 0; set <= 1; ++set)
    for (int i = 1; i <= 4; ++i) {
      const bool king = set == 1;
      TDeck* f = (king ? Reserve(i) : Foundation(i)) = b.AddDeck();
      PlaceAt(f, (king ? 462 : 150) + 78 * (i - 1), 5);
      f->SetTag(1);
      f->SetShowEmpty(1);
      f->SetFlatPile(false);
      f->MaxCardCount = 13;
      f->OnSelect = b.RefuseSelectHandler();
      f->OnAddWithRule = king ? Handler<&NonBuildingGames::Louisa_AcceptFoundationKing>(this)
                              : Handler<&NonBuildingGames::Louisa_AcceptFoundationAce>(this);
      f->SetCardVal(king ? 13 : 1);
      f->FillEmpty = king ? 13 : 1;
      f->DeckTag = 4;
      f->TipString = king ? QStringLiteral(
                                "Build the Foundation in suit in the following order: K,A,Q,2,J,3,10,4,9,5,8,6,7")
                          : QStringLiteral(
                                "Build the Foundation in suit in the following order: A,K,2,Q,3,J,4,10,5,9,6,8,7");
      f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
    }
  for (int i = 1; i <= 4; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    PlaceAt(t, LouisaPileLeft + 78 * (i - 1), 110);
    t->SetVShift(LouisaPileShift);
    t->CanShowCard = true;
    t->SetTag(4);
    t->SetShowEmpty(3);
    t->OnAddWithRule = Handler<&GameSession::AcceptFromStockPile>(session);
    t->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(session);
    t->TipString = t->EmptyDeckTipString = QStringLiteral(
        "Play cards from the stock to the Tableau, regardless of rank and suit     No building within the Tableau");
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.OnAfterUndo = Handler<&GameSession::RedealStateAfterUndo>(session);
  b.OnAfterRedo = Handler<&NonBuildingGames::Louisa_AfterRedo>(this);
  b.OnDuringUndo = Handler<&NonBuildingGames::Louisa_DuringUndo>(this);
  b.OnDuringRedo = Handler<&NonBuildingGames::Louisa_DuringRedo>(this);
  b.FitLayout();
  LoadPack(Waste, 104);
  for (int k = 0; k < 104; ++k) DealRandomCard(Stock, Waste, true);
  b.FreeDeck(Waste);
  Waste = nullptr;
  SetCheckHandler<&NonBuildingGames::Louisa_Timer>(this);
}

bool NonBuildingGames::Louisa_Follows(int First, const TCard* Top, const TCard* Card) {
  if (!Top || !Card || Top->Suit() != Card->Suit()) return false;
  const int* order = First == 13 ? KingFirstOrder : AceFirstOrder;
  for (int k = 0; k < 12; ++k)
    if (order[k] == Top->Rank()) return order[k + 1] == Card->Rank();
  return false;
}

void NonBuildingGames::Louisa_AcceptFoundationAce(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  Action = false;
  if (!Card || Sender->IsFullForMove()) return;
  if (Sender->TopCard)
    Action = Louisa_Follows(1, Sender->TopCard, Card);
  else
    Action = Card->Rank() == 1 && !SuitHasFoundation(SlotGroup(FoundationSlots), 4, Card);
}

void NonBuildingGames::Louisa_AcceptFoundationKing(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  Action = false;
  if (!Card || Sender->IsFullForMove()) return;
  if (Sender->TopCard)
    Action = Louisa_Follows(13, Sender->TopCard, Card);
  else
    Action = Card->Rank() == 13 && !SuitHasFoundation(SlotGroup(ReserveSlots), 4, Card);
}

void NonBuildingGames::LouisaOnePile(bool One) {
  TDeck* first = Tableau(1);
  first->SetVLeft(One ? LouisaOnePileLeft : LouisaPileLeft);
  first->SetVShift(One ? LouisaOnePileShift : LouisaPileShift);
  first->Show();
  first->Invalidate();
  for (int i = 2; i <= 4; ++i) Tableau(i)->SetVisible(!One);
}

void NonBuildingGames::Louisa_EmptySelectStock(TDeck* Sender) {
  if (Sender != Stock || !RedealLeft()) return;
  // Gathered as Jubilee gathers its heaps: the piles from the last to the first, each
  // from its top card, face up onto the stock, one undo step with its rotation.
  Jubilee_EmptySelectStock(Sender);
  if (!RedealLeft()) LouisaOnePile(true);
}

// Undoing the last redeal: the rotation is taken back before its cards, so the counter
// already stands one below the number.
void NonBuildingGames::Louisa_DuringUndo(TDeck*, TDeck*, TCard*) {
  const TBoard& b = Board();
  if (b.Rotation_Number == b.Rotation_Counter() + 1 && !Tableau(2)->Visible()) LouisaOnePile(false);
}

// Redoing the last redeal: its cards go back onto the stock before its rotation. Only
// such a card hides the piles; any other move of the second pass leaves them be.
void NonBuildingGames::Louisa_DuringRedo(TDeck*, TDeck* Dest, TCard*) {
  const TBoard& b = Board();
  if (b.Rotation_Number != b.Rotation_Counter() + 1 || !Stock || Dest != Stock || !Stock->IsEmpty()) return;
  if (!Tableau(2)->Visible()) return;
  Tableau(1)->Invalidate();
  for (int i = 2; i <= 4; ++i) Tableau(i)->Hide();
}

void NonBuildingGames::Louisa_AfterRedo(TDeck*) {
  RefreshRedealLook();
  if (!Tableau(2)->Visible() && Tableau(1)->IsEmpty()) LouisaOnePile(true);
}

void NonBuildingGames::Louisa_Timer() {
  CheckTimerOff();
  WinOrStuck(AllFoundationsComplete(SlotGroup(FoundationSlots), 4) &&
             AllFoundationsComplete(SlotGroup(ReserveSlots), 4));
}

// --- Casket ---

void NonBuildingGames::Casket_Setup() {
  TBoard& b = Board();
  auto* session = static_cast<GameSession*>(this);
  // The waste holds the pack during the deal.
  Waste = b.AddDeck();
  PlaceAt(Waste, 120, 345);
  Waste->OnAddWithRule = b.RefuseCardHandler();
  Waste->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(session);
  Waste->SetTag(1);
  Waste->SetShowEmpty(4);
  Waste->TipString = QStringLiteral("Play the card to the wastes, the foundation or the tableau");
  Waste->EmptyDeckTipString = QStringLiteral("Click on the Stock to turn over a card");
  Stock = b.AddDeck();
  PlaceAt(Stock, 10, 345);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->OnSelect = Handler<&NonBuildingGames::Casket_SelectStock>(this);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->SetShowEmpty(2);
  Stock->TipString = QStringLiteral("Click on the Stock to turn over a card");
  // The Jewels sit in the fan's slot but are no fan: nothing aligns them to the waste.
  TDeck* jewels = WasteFan = b.AddDeck();
  PlaceAt(jewels, 360, 220);
  jewels->SetVShift(2);
  jewels->SetGShift(2);
  jewels->OnAddWithRule = b.RefuseCardHandler();
  jewels->OnSelect = b.RefuseSelectHandler();
  jewels->SetTag(2);
  jewels->SetShowEmpty(4);
  jewels->TipString = QStringLiteral("Empty piles in the \"lid\" are filled by cards from from the \"Jewels\"");
  jewels->EmptyDeckTipString = QStringLiteral("No building");
  for (int i = 1; i <= 8; ++i) {
    TDeck* f = Foundation(i) = b.AddDeck();
    PlaceAt(f, i % 2 ? 620 : 700, 5 + 115 * ((i - 1) / 2));
    f->SetTag(1);
    f->SetShowEmpty(1);
    f->SetFlatPile(false);
    f->MaxCardCount = 13;
    f->OnSelect = b.RefuseSelectHandler();
    f->OnAddWithRule = Handler<&GameSession::AcceptUpInSuitBelowThirteen>(session);
    f->OnAfterMove = Handler<&NonBuildingGames::Casket_AfterMove>(this);
    f->SetCardVal(1);
    f->FillEmpty = 1;
    f->DeckTag = 4;
    f->Wait = false;
    f->Rule = RuleUpInSuit;
    f->TipString = QStringLiteral("Build the Foundation %s");
    f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
  }
  for (int i = 1; i <= 13; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    PlaceAt(t, CasketPlaces[i - 1]);
    t->CanShowCard = true;
    t->SetTag(i + 10);
    t->SetShowEmpty(0);
    t->OnAddWithRule = Handler<&NonBuildingGames::Casket_AcceptTableau>(this);
    t->OnAfterMove = Handler<&NonBuildingGames::Casket_AfterMove>(this);
    t->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(session);
    t->DeckTag = 4;
    if (i <= 5) {
      t->TipString = QStringLiteral("Play Card from the \"Lid\" to the foundations or the tableau");
      t->EmptyDeckTipString = QStringLiteral("Fill empty pile with a card from the wastes or from the stock");
    } else {
      t->Rule = RuleDownInSuit;
      t->TipString = QStringLiteral("Build the Tableau %s");
      t->EmptyDeckTipString = QStringLiteral("Fill empty Tableau pile with a card from the wastes or from the stock");
    }
  }
  static constexpr QPoint WastePlaces[3] = {{10, 80}, {100, 80}, {55, 200}};
  for (int i = 1; i <= 3; ++i) {
    TDeck* w = Reserve(i) = b.AddDeck();
    PlaceAt(w, WastePlaces[i - 1]);
    w->CanShowCard = true;
    w->SetTag(3);
    w->SetShowEmpty(3);
    w->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(session);
    w->DeckTag = 3;
    w->OnAddWithRule = Handler<&GameSession::AcceptFromStockPile>(session);
    w->TipString = w->EmptyDeckTipString = QStringLiteral("Build the Waste from the stock");
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  for (int i = 1; i <= 13; ++i) DealRandomCard(Tableau(i), Waste, true);
  for (int k = 1; k <= 13; ++k) DealRandomCard(jewels, Waste, k == 13);
  for (int k = 0; k < 78; ++k) DealRandomCard(Stock, Waste, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  SetCheckHandler<&NonBuildingGames::Casket_Timer>(this);
}

// A stock card is turned only once the waste card has been played; a click that would
// turn nothing is not offered, so the stuck test does not count it as a move.
void NonBuildingGames::Casket_SelectStock(TDeck* Sender, TCard*&, bool& Action, bool clicked, bool& clickable,
                                          bool& ActionOnClick) {
  Action = false;
  const bool turns = Sender->TopCard && Waste && Waste->IsEmpty();
  clickable = turns;
  ActionOnClick = turns;
  if (clicked && turns) TurnUpAndMove(Waste, Sender->TopCard);
}

void NonBuildingGames::Casket_AcceptTableau(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  Action = false;
  if (!Card) return;
  const TDeck* from = Card->HostDeck;
  const bool fromWastes = from && (from->Tag() == 1 || from->Tag() == 3);
  if (Sender->Tag() <= LidLastTag) {
    Action = Sender->IsEmpty() && fromWastes;
    return;
  }
  // Down in suit, but the rule's wrap would lay a King on an Ace.
  if (TCard* top = Sender->TopCard)
    Action = top->Rank() != 1 && RuleDownInSuit(top, Card);
  else
    Action = fromWastes;
}

// An emptied Lid pile takes the Jewels' top card inside the move that emptied it.
void NonBuildingGames::Casket_AfterMove(TDeck* Source, TDeck*, TCard*) {
  TDeck* jewels = Jewels();
  if (!Source || !Source->IsEmpty() || !jewels || !jewels->TopCard) return;
  if (Source->Tag() < 11 || Source->Tag() > LidLastTag) return;
  Source->MoveCard(jewels->TopCard);
  if (TCard* next = jewels->TopCard) next->SetFace(true);
}

void NonBuildingGames::Casket_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray tab = SlotGroup(TableauSlots);
  const TDeckArray wastes{Reserve(1), Reserve(2), Reserve(3)};
  AutoPlayBaseDuziz(found, 8, tab, 13, Waste, 1, true);
  AutoPlayBaseDuziz(found, 8, wastes, 3, Waste, 1, true);
  if (!AutoPlayOff) {
    AutoPlayUp(found, 8, tab, 13, Waste, RuleUpInSuit, 1, false, false);
    AutoPlayUp(found, 8, wastes, 3, Waste, RuleUpInSuit, 1, false, false);
  }
  WinOrStuck(AllFoundationsComplete(found, 8));
}

}  // namespace orv
