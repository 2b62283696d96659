// Bisley and Elma: for each suit an Ace pile built up and a King pile built down, fed
// from a tableau that builds by the rules row. Bisley starts with the four Aces of
// the pool and lays each King pile onto its Ace pile once the two meet; Elma starts
// both rows from the second pack and plays a stock.
#include "games/nonbuilding/NonBuildingGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"
#include "session/MoveGroupScope.h"

namespace orv {

namespace {

// A dry run of the pile's own acceptance, so an edited foundation rule holds.
bool Takes(TDeck* Pile, TCard* Card) {
  if (!Pile || !Pile->OnAddWithRule || !Card) return false;
  TCard* c = Card;
  bool action = false;
  Pile->OnAddWithRule(Pile, c, action, false);
  return action;
}

}  // namespace

TDeck* NonBuildingGames::BisleyKingPile(const TCard* Card) {
  for (int j = 1; j <= 4; ++j)
    if (const TDeck* ace = Foundation(j); Card && ace && ace->TopCard && ace->TopCard->Suit() == Card->Suit())
      return Reserve(j);
  return nullptr;
}

void NonBuildingGames::Bisley_AcceptKingPile(TDeck* Sender, TCard*& Card, bool& Action, bool clicked) {
  if (Sender->IsEmpty()) {
    // Its own suit only: a King of another suit here would, after an undo of the
    // merge, mix the suits of an Ace pile.
    Action = Card && Card->Rank() == Sender->CardVal() && BisleyKingPile(Card) == Sender;
    return;
  }
  AcceptFoundation(Sender, Card, Action, clicked);
}

void NonBuildingGames::Bisley_Setup() {
  TBoard& b = Board();
  Stock = b.AddDeck();
  PlaceAt(Stock, 580, 5);
  CreateAceAndKingRows(500, 5, 580, 5, 110, true);
  for (int j = 1; j <= 4; ++j) Reserve(j)->OnAddWithRule = Handler<&NonBuildingGames::Bisley_AcceptKingPile>(this);
  CreateTableau(FoundationSlots, 1, 5, 5, 1, 79, TableauSlots, 12, 18, 0);
  // Two rows of six.
  for (int i = 1; i <= 12; ++i) {
    PlaceAt(Tableau(i), 79 * ((i - 1) % 6) + 5, 270 * ((i - 1) / 6) + 5);
    Tableau(i)->SetTag(4);
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  // The pool in its own order: the Aces of Clubs, Diamonds, Hearts and Spades start
  // the Ace row whatever the seed, the rest is the pack.
  b.SetScore(-52);
  for (int i = 1; i <= 52; ++i) {
    TCard* c = CardPool[static_cast<size_t>(i)];
    c->Show();
    c->SetFace(true);
    if (c->Rank() == 1) {
      Foundation((i - 1) / 13 + 1)->AddCard(c);
      b.BringToFront(c);
    } else {
      Stock->AddCard(c);
    }
  }
  for (int k = 1; k <= 48; ++k) DealRandomCard(Tableau((k - 1) % 12 + 1), Stock, true);
  for (int i = 1; i <= 12; ++i)
    if (TCard* c = Tableau(i)->TopCard; c && c->Rank() == 13)
      if (TDeck* king = BisleyKingPile(c); king && king->IsEmpty()) king->MoveCard(c);
  b.FreeDeck(Stock);
  Stock = nullptr;
  SetCheckHandler<&NonBuildingGames::Bisley_Timer>(this);
}

void NonBuildingGames::Bisley_Timer() {
  CheckTimerOff();
  const int n = GroupCount(TableauSlots);
  // Kings go up whatever Autoplay says: nothing but its own King pile takes one.
  auto kingUp = [&](TCard* c) {
    TDeck* king = BisleyKingPile(c);
    if (c->Rank() == 13 && Takes(king, c)) {
      king->MoveCard(c);
      return true;
    }
    return false;
  };
  for (int i = 1; i <= n; ++i)
    if (TCard* c = Tableau(i)->TopCard) kingUp(c);
  if (!AutoPlayOff)
    for (int i = 1; i <= n; ++i) {
      TCard* c = Tableau(i)->TopCard;
      if (!c || kingUp(c)) continue;
      for (int j = 1; j <= 4; ++j) {
        if (Takes(Foundation(j), c)) {
          Foundation(j)->MoveCard(c);
          break;
        }
        if (Reserve(j)->TopCard && Takes(Reserve(j), c)) {
          Reserve(j)->MoveCard(c);
          break;
        }
      }
    }
  // A King pile that continues its Ace pile by the Ace pile's rule is laid onto it.
  for (int j = 1; j <= 4; ++j) {
    TDeck* ace = Foundation(j);
    TDeck* king = Reserve(j);
    if (!king->TopCard || !ace->TopCard || !ace->Rule || !ace->Rule(ace->TopCard, king->TopCard)) continue;
    MoveGroupScope group(Board());
    while (king->TopCard && ace->MoveCard(king->TopCard)) {
    }
  }
  WinOrStuck(AllFoundationsComplete(SlotGroup(FoundationSlots), 4));
}

void NonBuildingGames::Elma_Setup() {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(10, 390, 100, 390);
  CreateAceAndKingRows(10, 5, 350, 5, 85, false);
  for (int j = 1; j <= 4; ++j)
    for (TDeck* f : {Foundation(j), Reserve(j)})
      f->OnSelect = Handler<&GameSession::SelectAboveBottomCard>(static_cast<GameSession*>(this));
  CreateTableau(FoundationSlots, 1, 10, 115, 1, 85, TableauSlots, 8, 15, 0);
  for (int i = 1; i <= 8; ++i) Tableau(i)->SetTag(4);
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  DealSecondPackAcesAndKings(Waste);
  for (int k = 1; k <= 32; ++k) DealRandomCard(Tableau((k - 1) % 8 + 1), Waste, true);
  for (int k = 0; k < 64; ++k) DealRandomCard(Stock, Waste, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  InstallFanHooks();
  SetCheckHandler<&GameSession::Elma_Timer>(this);
}

}  // namespace orv
