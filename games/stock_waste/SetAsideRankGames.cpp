// Two-pack games that set one rank aside in piles of its own: Kings and Aces (the Kings
// start piles built down, played off onto the foundations once stock and waste are
// used up), Queens and Jacks (its mirror: Queens start the piles, the foundations run
// King, Ace .. Jack) and Floradora (the Kings gather in one pile, the foundations end
// at the Queen).
#include "games/stock_waste/StockWasteGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

void StockWasteGames::LayOutPoolByRank(int FoundationRank, int SetAsideRank) {
  TBoard& b = Board();
  b.SetScore(-104);
  for (int i = 1; i <= 104; ++i) {
    TCard* c = CardPool[static_cast<size_t>(i)];
    c->Show();
    c->SetFace(true);
    // Pool order: the k-th run of thirteen is one suit of one pack.
    TDeck* to = c->Rank() == FoundationRank ? Foundation((i - 1) / 13 + 1)
                : c->Rank() == SetAsideRank ? Reserve((i - 1) / 13 + 1)
                                            : nullptr;
    if (!to) {
      Waste->AddCard(c);
      continue;
    }
    to->AddCard(c);
    b.BringToFront(c);
  }
  RestToStock(Waste);
}

void StockWasteGames::FinishSetAsideWaste(int FanGShift) {
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  if (WasteFan) WasteFan->SetGShift(FanGShift);
  InstallFanHooks();
}

bool StockWasteGames::StockAndWasteUsedUp() const {
  return Stock && Waste && Stock->IsEmpty() && Waste->IsEmpty() && (!WasteFan || WasteFan->IsEmpty());
}

// --- 316 Kings and Aces ---

void StockWasteGames::Kings_And_Aces_Setup() {
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(210, 160, 315, 160);
  // The King piles are the game's tableau, built from the rules row.
  CreateFoundations(0, 0, 1, 0, FoundationSlots, 8, 1);
  CreateTableau(FoundationSlots, 1, 0, 0, 1, 0, ReserveSlots, 8, 0, 0);
  PlaceInTwoColumns(FoundationSlots, 8, 450, 530, 5, 105);
  PlaceInTwoColumns(ReserveSlots, 8, 5, 85, 5, 105);
  auto* session = static_cast<GameSession*>(this);
  for (int i = 1; i <= 8; ++i) {
    Foundation(i)->OnSelect = Handler<&GameSession::FoundationSelectNoAce>(session);
    Reserve(i)->SetTag(2);
  }
  SpreadAndCentreAll();
  Board().FitLayout();
  LayOutPoolByRank(1, 13);
  FinishSetAsideWaste(5);
  SetCheckHandler<&StockWasteGames::Kings_And_Aces_Timer>(this);
}

void StockWasteGames::Kings_And_Aces_Timer() {
  CheckTimerOff();
  // The King piles play off one card a tick once stock and waste are used up, whatever
  // Autoplay says; nothing else plays by itself.
  if (StockAndWasteUsedUp()) {
    const TCardRule rule = Foundation(1)->Rule;
    for (int i = 1; i <= 8; ++i)
      for (int j = 1; j <= 8; ++j) {
        TCard* top = Foundation(i)->TopCard;
        TCard* c = Reserve(j)->TopCard;
        if (top && c && rule && rule(top, c) && Foundation(i)->MoveCard(c)) {
          CheckTimerOn();
          return;
        }
      }
  }
  WinOrStuck(AllFoundationsComplete(SlotGroup(FoundationSlots), 8));
}

// --- 352 Queens and Jacks ---

void StockWasteGames::Queens_And_Jacks_Setup() {
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(5, 160, 105, 160);
  Waste->SetTag(4);
  CreateFoundations(0, 0, 1, 0, FoundationSlots, 8, 13);
  PlaceInRows(FoundationSlots, 8, 4, 220, 86, 5, 110);
  auto* session = static_cast<GameSession*>(this);
  for (int i = 1; i <= 8; ++i) {
    TDeck* f = Foundation(i);
    f->MaxCardCount = 12;  // King, Ace .. Jack
    f->Rule = RuleUpInSuit;
    f->OnSelect = Handler<&GameSession::FoundationSelectNoAce>(session);
    f->OnAddWithRule = Handler<&StockWasteGames::Queens_And_Jacks_AcceptFoundation>(this);
  }
  TBoard& b = Board();
  for (int i = 1; i <= 8; ++i) {
    TDeck* q = Reserve(i) = b.AddDeck();
    q->SetTag(2);
    q->SetShowEmpty(0);
    q->SetFlatPile(false);
    q->SetCardVal(12);
    q->DeckTag = 8;
    q->Rule = RuleDownInSuit;
    q->OnAddWithRule = Handler<&StockWasteGames::Queens_And_Jacks_AcceptQueenPile>(this);
    q->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(session);
    q->OnSelect = Handler<&StockWasteGames::Queens_And_Jacks_SelectQueenPile>(this);
    q->TipString = QStringLiteral("Build the Tableau %s");
  }
  PlaceInRows(ReserveSlots, 8, 4, 220, 86, 245, 110);
  SpreadAndCentreAll();
  b.FitLayout();
  LayOutPoolByRank(0, 12);
  FinishSetAsideWaste(9);
  SetCheckHandler<&StockWasteGames::Queens_And_Jacks_Timer>(this);
}

void StockWasteGames::Queens_And_Jacks_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && Sender->TopCard && RuleUpInSuit(Sender->TopCard, ACard) && Sender->DuzizCount() < 13 &&
           !(ACard->HostDeck && ACard->HostDeck->Tag() == 1);
}

void StockWasteGames::Queens_And_Jacks_AcceptQueenPile(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && Sender->TopCard && RuleDownInSuit(Sender->TopCard, ACard) && Sender->DuzizCount() < 13 &&
           !(ACard->HostDeck && ACard->HostDeck->Tag() == 2);
}

void StockWasteGames::Queens_And_Jacks_SelectQueenPile(TDeck* Sender, TCard*&, bool& Action, bool,
                                                        bool& clickable, bool& ActionOnClick) {
  clickable = true;
  ActionOnClick = false;
  Action = Sender && Sender->TopCard && Sender->TopCard->Rank() != 12;
}

void StockWasteGames::Queens_And_Jacks_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  // Kings start the foundations by themselves only: the player cannot put one there.
  AutoPlayBaseDuziz(found, 8, SlotGroup(ReserveSlots), 8, Waste, 13, true);
  if (StockAndWasteUsedUp())
    for (int i = 1; i <= 8; ++i)
      for (int j = 1; j <= 8; ++j) {
        TDeck* f = Foundation(i);
        TCard* c = Reserve(j)->TopCard;
        if (c && f->TopCard && RuleUpInSuit(f->TopCard, c) && f->DuzizCount() < f->MaxCardCount && f->MoveCard(c)) {
          CheckTimerOn();
          return;
        }
      }
  int cards = 0;
  for (int i = 1; i <= 8; ++i) cards += Foundation(i)->DuzizCount();
  WinOrStuck(cards == 96);
}

// --- 200 Floradora ---

void StockWasteGames::Floradora_Setup() {
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(5, 5, 91, 5);
  TBoard& b = Board();
  TDeck* k = SinglePiles[3] = Reserve(1) = b.AddDeck();
  k->SetVLeft(5);
  k->SetVTop(130);
  k->SetVShift(17);
  k->SetGShift(0);
  k->SetTag(11);
  k->SetShowEmpty(4);
  k->OnAddWithRule = b.RefuseCardHandler();
  k->OnSelect = b.RefuseSelectHandler();
  k->TipString = k->EmptyDeckTipString = QStringLiteral("No building");
  CreateFoundationsAndTableau(176, 5, 1, 75, FoundationSlots, 8, 1, 176, 130, 1, 86, TableauSlots, 6, 17, 0);
  auto* session = static_cast<GameSession*>(this);
  for (int i = 1; i <= 8; ++i) {
    Foundation(i)->MaxCardCount = 12;  // Ace .. Queen
    Foundation(i)->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(session);
  }
  for (int i = 1; i <= 6; ++i) {
    Tableau(i)->SetVBShift(11);
    Tableau(i)->SetTag(4);
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  FitAndLoadWaste(104);
  // Six cards to each pile, none a King: a King dealt goes to the King pile and the
  // pile takes another card in its place.
  for (int n = 1; n <= 36; ++n) {
    TDeck* t = Tableau((n - 1) % 6 + 1);
    DealRandomCard(t, Waste, true);
    while (t->TopCard && t->TopCard->Rank() == 13) {
      k->DealFrom(t, 1, true);
      DealRandomCard(t, Waste, true);
    }
  }
  RestToStock(Waste);
  FinishSetAsideWaste(5);
  SetCheckHandler<&StockWasteGames::Floradora_Timer>(this);
}

void StockWasteGames::Floradora_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots), tab = SlotGroup(TableauSlots);
  AutoPlayBaseDuziz(found, 8, tab, 6, Waste, 1, true);
  TDeck* from = WasteFan && WasteFan->TopCard ? WasteFan : Waste;
  if (TDeck* kings = SinglePiles[3]; kings && from->TopCard && from->TopCard->Rank() == 13)
    kings->MoveCard(from->TopCard);
  if (!AutoPlayOff) AutoPlayToFoundations(found, 8, tab, 6, Waste, Foundation(1)->Rule, 1, false, false);
  int cards = 0;
  for (int i = 1; i <= 8; ++i) cards += Foundation(i)->DuzizCount();
  WinOrStuck(cards == 96);
}

}  // namespace orv
