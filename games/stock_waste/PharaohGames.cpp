// Pharaoh, Snowball and Ants: four foundations over four tableau piles, a stock at the
// left that deals one card to each pile, foundations started before the shuffle or at
// random; and Simple, whose eight foundations start one rank above indicator cards.
// None of their check handlers plays to the foundations by the player's rule.
#include "games/stock_waste/StockWasteGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TBoardButton.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"
#include "session/PileTips.h"

namespace orv {

namespace {

int Column(int i) { return 140 + 80 * (i - 1); }

}  // namespace

// --- the shared steps ---

void StockWasteGames::DealFourPiles(TDeck* Pack) {
  RestToStock(Pack, 48);
  // The setup records nothing, so these moves are no undo steps.
  for (int i = 1; i <= 4 && Stock->TopCard; ++i) {
    TCard* c = Stock->TopCard;
    c->SetFace(true);
    Tableau(i)->MoveCard(c);
  }
}

// --- 13 Pharaoh ---

void StockWasteGames::Pharaoh_Setup() {
  TBoard& b = Board();
  // Three passes through the stock, whatever the rules row says.
  b.SetRotation_Counter(1);
  b.Rotation_Number = 3;
  auto* session = static_cast<GameSession*>(this);
  AddDealingStock(10, 45, StockClick::FourPiles);
  Stock->SetShowEmpty(3);
  Stock->EmptyDeckTipString = QStringLiteral("Click on the button to redeal");
  for (int i = 1; i <= 4; ++i) {
    TDeck* f = Foundation(i) = b.AddDeck();
    f->SetVLeft(Column(i));
    f->SetVTop(5);
    f->SetTag(i <= 2 ? 1 : 2);
    f->SetShowEmpty(1);
    f->MaxCardCount = 13;
    f->SetFlatPile(false);
    f->DeckTag = 4;
    f->OnSelect = b.RefuseSelectHandler();
    f->OnAddWithRule = Handler<&StockWasteGames::Pharaoh_AcceptFoundation>(this);
    f->OnAfterMove = Handler<&StockWasteGames::NoActionAfterMove>(this);
    // The rule names the tip; the accept handler decides.
    f->Rule = i <= 2 ? RuleUpAlternateColor : RuleDownAlternateColor;
    f->TipString = QStringLiteral("Build the Foundation %s");
  }
  for (int i = 1; i <= 4; ++i) {
    Tableau(i) = AddOpenPile(Column(i), 140, 4, "There is no building on the Tableau",
                             "There is no building on the Tableau");
    Tableau(i)->SetVShift(18);
  }
  Tableau(1)->DeckTag = 4;
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Tableau(1), 52);
  // King of Spades, King of Clubs, Ace of Diamonds, Ace of Hearts.
  FixedStarts(Tableau(1), {{1, 4}, {39, 3}, {38, 2}, {25, 1}});
  DealFourPiles(Tableau(1));
  CreateRedealButton(QStringLiteral("Re&Deal"), 12, 10, Handler<&GameSession::Pharaoh_Click>(session))
      ->SetEnabled(false);
  SetCheckHandler<&GameSession::Pharaoh_Timer>(this);
  b.OnAfterUndo = Handler<&GameSession::RedealStateAfterUndo>(session);
  b.OnAfterRedo = Handler<&GameSession::RedealStateAfterRedo>(session);
}

void StockWasteGames::Pharaoh_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  CheckTimerOff();
  Action = false;
  TCard* T = Sender->TopCard;
  if (ACard && T && RuleAlternateColor(ACard, T)) {
    // The Ace and the King end a foundation: the rank rules would wrap past them.
    if (Sender->Tag() == 2)
      Action = T->Rank() != 1 && RuleDown(T, ACard);
    else if (Sender->Tag() == 1)
      Action = T->Rank() != 13 && RuleUp(T, ACard);
  }
  CheckTimerOn();
}

void StockWasteGames::NoActionAfterMove(TDeck*, TDeck*, TCard*) {}

// --- 179 Snowball ---

void StockWasteGames::Snowball_Setup() {
  TBoard& b = Board();
  AddDealingStock(10, 45, StockClick::FourPiles);
  CreateFoundationsAndTableau(140, 5, 1, 80, FoundationSlots, 4, 1, 140, 140, 1, 80, TableauSlots, 4, 18, 0);
  for (int i = 1; i <= 4; ++i) {
    Foundation(i)->SetTag(i <= 2 ? 1 : 2);
    Tableau(i)->SetTag(4);
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Tableau(1), 52);
  // Aces of Hearts, Spades, Diamonds and Clubs, each to its foundation.
  FixedStarts(Tableau(1), {{26, 4}, {13, 3}, {37, 2}, {49, 1}});
  DealFourPiles(Tableau(1));
  for (int i = 1; i <= 4; ++i) Foundation(i)->OnAfterMove = Handler<&StockWasteGames::NoActionAfterMove>(this);
  SetCheckHandler<&GameSession::Pharaoh_Timer>(this);
}

// --- 95 Ants ---

void StockWasteGames::Ants_Setup() {
  TBoard& b = Board();
  AddDealingStock(10, 45, StockClick::FourPiles);
  CreateFoundations(140, 5, 1, 80, FoundationSlots, 4, 11);
  for (int i = 1; i <= 4; ++i) {
    TDeck* f = Foundation(i);
    f->SetTag(2);
    f->MaxCardCount = -1;
    f->OnAfterMove = Handler<&StockWasteGames::Ants_AfterMove>(this);
  }
  for (int i = 1; i <= 4; ++i) {
    Tableau(i) = AddOpenPile(Column(i), 140, 4, tips::TableauToFoundationsNoBuilding,
        tips::TableauToFoundationsNoBuilding);
    Tableau(i)->SetVShift(18);
  }
  Tableau(1)->DeckTag = 4;
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Tableau(1), 52);
  for (int i = 1; i <= 4; ++i) DealRandomCard(Foundation(i), Tableau(1));
  DealFourPiles(Tableau(1));
  SetCheckHandler<&StockWasteGames::Ants_Timer>(this);
}

void StockWasteGames::Ants_AfterMove(TDeck*, TDeck*, TCard*) {}

void StockWasteGames::Ants_Timer() {
  CheckTimerOff();
  int onFoundations = 0;
  for (int i = 1; i <= 4; ++i)
    if (TDeck* f = Foundation(i)) onFoundations += f->DuzizCount();
  WinOrStuck(onFoundations == 52);
}

// --- 22 Simple ---

void StockWasteGames::Simple_Setup() {
  TBoard& b = Board();
  Waste = b.AddDeck();
  Waste->SetVLeft(100);
  Waste->SetVTop(390);
  AddDealingStock(10, 5, StockClick::EachPile);
  auto column = [](int i) { return 132 + 76 * (i - 1); };
  AddIndicatorFoundations(8, column(1), 76, "");
  for (int i = 1; i <= 8; ++i) {
    TDeck* t = Tableau(i) = AddOpenPile(column(i), 210, 4, tips::TableauToFoundationsNoBuilding,
        tips::TableauToFoundationsNoBuilding);
    t->SetVShift(14);
    t->DeckTag = 8;
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  for (int i = 1; i <= 8; ++i) DealRandomCard(Reserve(i), Waste);
  for (int i = 1; i <= 8; ++i) DealRandomCard(Tableau(i), Waste);
  RestToStock(Waste, 88);
  // Each foundation starts one rank above its indicator, an Ace above a King.
  SetBasesAboveIndicators(8);
  FreeTemporaryPiles();
  SetCheckHandler<&GameSession::Simple_Timer>(this);
}

}  // namespace orv
