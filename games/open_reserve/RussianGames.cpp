// Russian Direzuvev, Yukon and Martha: tableaux dealt partly face down, whose uncovered
// cards turn up in the move that uncovers them. In Russian Direzuvev and Yukon any
// face-up group moves when its lowest card fits; Martha moves runs and starts with
// the Aces up.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"

namespace orv {

namespace {

constexpr int MarthaPlus = 55;

}  // namespace

TCard* FindKingOfSuits(TCard* Card, const std::set<int>& Suits) {
  for (TCard* c = Card; c; c = c->CardBelow)
    if (c->Rank() == 13 && Suits.count(c->Suit())) return c;
  return nullptr;
}

// --- 98 Russian Direzuvev, 221 Yukon ---

void OpenReserveGames::Russian_Solitaire_Setup() {
  TBoard& b = Board();
  auto* session = static_cast<GameSession*>(this);
  CreateFoundationsAndTableau(5, 5, 1, 78, FoundationSlots, 4, 1, 5, 120, 1, 78, TableauSlots, 7, 17, 0);
  for (int i = 1; i <= 4; ++i) {
    Foundation(i)->SetTag(1);
    Foundation(i)->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(session);
  }
  for (int i = 1; i <= 7; ++i) {
    TDeck* t = Tableau(i);
    t->SetVBShift(11);
    t->SetTag(4);
    if (t->GroupRule == RuleAnyCard)
      t->OnAddWithRule = Handler<&OpenReserveGames::Russian_Solitaire_AcceptTableau>(this);
    t->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(session);
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  TDeck* pack = Foundation(1);
  LoadPack(pack, 52);
  // A triangle of face-down cards each under one face-up card, then four more face up
  // on every pile but the first.
  for (int i = 1; i <= 7; ++i)
    for (int j = 1; j <= i; ++j) DealRandomCard(Tableau(i), pack, j == i);
  for (int i = 2; i <= 7; ++i)
    for (int j = 1; j <= 4; ++j) DealRandomCard(Tableau(i), pack);
  b.SetScore(-52);
  SetCheckHandler<&OpenReserveGames::Russian_Timer>(this);
}

void OpenReserveGames::Russian_Solitaire_AcceptTableau(TDeck* Dest, TCard*& Card, bool& Action, bool clicked) {
  Action = false;
  TCard* C = Card;
  if (!C || !C->HostDeck) return;
  TDeck* S = C->HostDeck;
  if (TCard* top = Dest->TopCard) {
    auto fits = [&](TCard* X) { return Dest->Rule && Dest->Rule(top, X) && !WrapsAtBase(top, X); };
    if (S->Tag() != 4) {
      Action = fits(C);
      return;
    }
    // A click offers the deepest face-up card that fits, with everything on it.
    TCard* X = C;
    while (!fits(X) && X->CardBelow && X->CardBelow->Face()) X = X->CardBelow;
    if (fits(X)) {
      Card = X;
      Action = true;
    }
    return;
  }
  if (Dest->FillEmpty == -1) {
    Action = true;
    return;
  }
  if (Dest->FillEmpty == 0) return;
  // A King at the bottom of its pile gains nothing by moving.
  std::set<int> suits;
  for (TCard* X = C; X && X->Face() && X->CardBelow; X = X->CardBelow)
    if (X->Rank() == Dest->FillEmpty) suits.insert(X->Suit());
  if (suits.empty()) return;
  Action = true;
  Card = FindKingOfSuits(C, suits);
  if (!clicked || suits.size() < 2) return;
  const bool wasOn = CheckTimer().Enabled();
  CheckTimerOff();
  const int suit = Ui().SelectSuit(Dest->FillEmpty, suits);
  Card = suits.count(suit) ? FindKingOfSuits(C, {suit}) : nullptr;
  if (wasOn) CheckTimerOn();
}

// Every card that fits goes up, with no safety restriction.
void OpenReserveGames::Russian_Timer() { PlayFromTwoGroups(TableauSlots, 7, ReserveSlots, 0, true, true); }

// --- 37 Martha, 55 Martha + ---

void OpenReserveGames::Martha_Setup() {
  TBoard& b = Board();
  auto* session = static_cast<GameSession*>(this);
  Stock = b.AddDeck();
  Stock->SetVLeft(580);
  Stock->SetVTop(5);
  CreateFoundationsAndTableau(500, 5, 0, 110, FoundationSlots, 4, 1, 5, 5, 1, 79, TableauSlots, 12, 17, 0);
  for (int i = 1; i <= 4; ++i) {
    Foundation(i)->SetTag(1);
    Foundation(i)->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(session);
  }
  for (int i = 1; i <= 12; ++i) {
    TDeck* t = Tableau(i);
    t->SetVLeft(5 + 79 * ((i - 1) % 6));
    t->SetVTop(5 + 270 * ((i - 1) / 6));
    t->SetVBShift(12);
    t->SetTag(4);
    t->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(session);
    // An empty pile takes one top card, never a run.
    t->FillEmpty = -2;
    t->EmptyDeckTipString = QStringLiteral("Play %s on the empty Tableau");
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LayOutPool(Stock, 1);
  const bool plus = BaseGameNumber == MarthaPlus;
  for (int i = 1; i <= 12; ++i)
    for (int j = 1; j <= 4; ++j) DealRandomCard(Tableau(i), Stock, plus ? j == 4 : j % 2 == 0);
  FreePackPiles();
  SetCheckHandler<&GameSession::Uni_Timer>(this);
}

}  // namespace orv
