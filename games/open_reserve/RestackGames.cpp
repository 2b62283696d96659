// The restacking games: the stock stays empty after the deal, and a click on it
// gathers the tableau and deals it out again. Stacks and Cruel restack in order, four
// to a pile, as often as the player likes; Royal Family redeals at random, once.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/MoveGroupScope.h"

namespace orv {

TDeck* OpenReserveGames::AddEmptyClickStock(int Left, int Top, TDeckEEvent Restack) {
  TBoard& b = Board();
  Stock = b.AddDeck();
  Stock->SetVLeft(Left);
  Stock->SetVTop(Top);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->OnEmptySelect = std::move(Restack);
  Stock->SetShowEmpty(RedealLeft() ? 3 : 2);
  Stock->EmptyDeckTipString = QStringLiteral("Click on the empty Stock to restack cards");
  return Stock;
}

// --- 33 Stacks ---

void OpenReserveGames::Stacks_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  // No limit to the restacks.
  SetUnlimitedRedeals();
  Waste = b.AddDeck();
  Waste->SetVLeft(-100);
  Waste->SetVTop(-410);
  AddEmptyClickStock(10, 5, Handler<&OpenReserveGames::Stacks_EmptySelectStock>(this));
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->SetShowEmpty(3);
  CreateFoundationsAndTableau(298, 5, 1, 78, FoundationSlots, 4, 1, 0, 0, 1, 0, TableauSlots, 13, 0, 0);
  const auto turnUp = Handler<&GameSession::TurnUpTopCard>(kit);
  for (int i = 1; i <= 4; ++i) Foundation(i)->OnAfterMove = turnUp;
  for (int i = 1; i <= 13; ++i) {
    TDeck* t = Tableau(i);
    t->SetVLeft(10 + 87 * ((i - 1) % 7));
    t->SetVTop(120 + 120 * ((i - 1) / 7));
    t->SetTag(4);
    t->OnAfterMove = turnUp;
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 52);
  for (int k = 0; k < 52; ++k) DealRandomCard(Stock, Waste, false);
  // Three face-down cards under a face-up one on each pile.
  b.AnimateMoves = false;
  for (int i = 1; i <= 13; ++i) {
    for (int k = 0; k < 4 && Stock->TopCard; ++k) Tableau(i)->MoveCard(Stock->TopCard);
    Tableau(i)->TopCard->SetFace(true);
  }
  b.AnimateMoves = true;
  b.FreeDeck(Waste);
  Waste = nullptr;
  SetCheckHandler<&OpenReserveGames::Stacks_Timer>(this);
}

// The piles build down in suit, so the foundations play every fitting card: the
// generic frame, with no waste left after the deal.
void OpenReserveGames::Stacks_Timer() { Uni_Timer(); }

void OpenReserveGames::RestackInOrder(TDeck* From) {
  TBoard& b = Board();
  const int n = GroupCount(TableauSlots);
  b.AnimateMoves = false;
  {
    MoveGroupScope group(b);
    for (int i = n; i >= 1; --i)
      while (TCard* c = Tableau(i)->TopCard) From->MoveCard(c);
    // Each move onto a pile runs the pile's own after-move handler: in Stacks it turns
    // the stock's next card up.
    for (int i = 1; i <= n; ++i) {
      for (int k = 0; k < 4 && From->TopCard; ++k) Tableau(i)->MoveCard(From->TopCard);
      if (TCard* top = Tableau(i)->TopCard; top && !top->Face()) top->SetFace(true);
    }
  }
  b.AnimateMoves = true;
}

void OpenReserveGames::Stacks_EmptySelectStock(TDeck* Sender) { RestackInOrder(Sender); }

// --- 111 Cruel ---

void OpenReserveGames::Cruel_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  SetUnlimitedRedeals();
  AddEmptyClickStock(10, 164, Handler<&OpenReserveGames::Cruel_EmptySelectStock>(this));
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->SetShowEmpty(3);
  // The King step's holding piles live only for the deal.
  for (TDeck** temp : {&Waste, &SinglePiles[4]}) {
    *temp = b.AddDeck();
    (*temp)->SetVLeft(580);
    (*temp)->SetVTop(5);
  }
  CreateFoundationsAndTableau(570, 5, 0, 106, FoundationSlots, 4, 1, 0, 0, 1, 0, TableauSlots, 12, 0, 0);
  for (int i = 1; i <= 4; ++i) Foundation(i)->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(kit);
  for (int i = 1; i <= 12; ++i) {
    TDeck* t = Tableau(i);
    t->SetVLeft(80 + 79 * ((i - 1) % 6));
    t->SetVTop(51 + 225 * ((i - 1) / 6));
    t->SetTag(4);
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Stock, 52);
  DealByPositions(Stock, FoundationSlots, FreshPackAces);
  for (int i = 1; i <= 12; ++i)
    for (int k = 0; k < 4; ++k) {
      DealRandomCard(Tableau(i), Stock);
      KingUnder(Tableau(i), Waste, SinglePiles[4]);
    }
  for (TDeck** temp : {&Waste, &SinglePiles[4]}) {
    b.FreeDeck(*temp);
    *temp = nullptr;
  }
  SetCheckHandler<&GameSession::Uni_Timer>(kit);
}

void OpenReserveGames::Cruel_EmptySelectStock(TDeck* Sender) { RestackInOrder(Sender); }

// --- 84 Royal Family ---

void OpenReserveGames::Royal_Family_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  SetRedealLimit(GameNumber);
  AddEmptyClickStock(10, 5, Handler<&OpenReserveGames::Royal_Family_EmptySelectStock>(this));
  CreateFoundationsAndTableau(600, 5, 0, 110, FoundationSlots, 4, 13, 0, 0, 1, 0, TableauSlots, 12, 17, 0);
  for (int i = 1; i <= 12; ++i) {
    TDeck* t = Tableau(i);
    t->SetVLeft(105 + 79 * ((i - 1) % 6));
    t->SetVTop(5 + 270 * ((i - 1) / 6));
    t->SetTag(4);
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  // The pack is the pool laid out in order: the Kings go up, the rest to the stock.
  LayOutPool(Stock, 13);
  for (int i = 1; i <= 12; ++i)
    for (int k = 0; k < 4; ++k) DealRandomCard(Tableau(i), Stock);
  SetCheckHandler<&GameSession::Uni_Timer>(kit);
}

void OpenReserveGames::Royal_Family_EmptySelectStock(TDeck* Sender) {
  TBoard& b = Board();
  if (!RedealLeft()) return;
  b.AnimateMoves = false;
  if (b.Rotation_Number != -2) b.SetRotation_Counter(b.Rotation_Counter() + 1);
  if (!RedealLeft()) Sender->SetShowEmpty(2);
  const int n = GroupCount(TableauSlots);
  for (int i = n; i >= 1; --i)
    while (TCard* c = Tableau(i)->TopCard) Sender->MoveCard(c);
  for (int pass = 0; pass < 4; ++pass)
    for (int i = 1; i <= n && Sender->TopCard; ++i) DealRandomCard(Tableau(i), Sender);
  b.AnimateMoves = true;
  EndRandomRedeal();
}

}  // namespace orv
