// The Scorpion family: no foundations, the whole pack on the tableau, won once the
// tableau is sorted into four runs King to Ace in suit. Any face-up group moves in
// Scorpion and its relatives; Simple Simon moves runs in suit as Spider does; Curds
// and Whey builds down in suit or on the same rank. The score counts the pairs in
// sequence and is worked out at every tick and after every undo and redo.
#include "games/stock_waste/StockWasteGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

namespace {

constexpr int OpenScorpion = 225;
constexpr int BobsScorpion = 300;
// 48 pairs of 5 points less the pack: four runs King to Ace.
constexpr int SortedScore = 188;

// Which cards of Scorpion's deal lie face down: pile i, card j counted from the bottom.
bool ScorpionFaceDown(int Base, int i, int j) {
  if (Base == BobsScorpion) return i >= 3 && i <= 5 && j >= 3 && j <= 5;
  if (Base == OpenScorpion) return false;
  return i <= 4 && j <= 3;
}

bool CurdsAndWheySuitPair(TCard* Lower, TCard* Upper) {
  if (!Upper) return true;
  return Lower && RuleDownInSuit(Lower, Upper) && Lower->Rank() != 1;
}

bool CurdsAndWheyRankPair(TCard* Lower, TCard* Upper) {
  if (!Upper) return true;
  return Lower && RuleSameRank(Lower, Upper);
}

bool CurdsFits(TCard* T, TCard* C) { return CurdsAndWheySuitPair(T, C) || CurdsAndWheyRankPair(T, C); }

bool ContinuesBy(bool (*Pair)(TCard*, TCard*), TCard* C) { return C && C->CardBelow && Pair(C->CardBelow, C); }

}  // namespace

TCard* ScorpionKingOfSuits(TCard* Card, const std::set<int>& Suits) {
  for (TCard* c = Card; c; c = c->CardBelow)
    if (c->Rank() == 13 && Suits.count(c->Suit())) return c;
  return nullptr;
}

// --- setups ---

void StockWasteGames::Scorpion_Setup() {
  TBoard& b = Board();
  Stock = b.AddDeck();
  Stock->SetVLeft(10);
  Stock->SetVTop(5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->SetShowEmpty(2);
  Stock->SetTag(5);
  Stock->OnSelect = Handler<&GameSession::StockDealToFivePiles>(this);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->TipString = QStringLiteral("Click on the Stock to deal cards to tableau ");
  Stock->EmptyDeckTipString = QStringLiteral("No redeal");
  CreateTableau(FoundationSlots, 1, 105, 5, 1, 78, TableauSlots, 7, 16, 0);
  for (int i = 1; i <= 7; ++i) {
    TDeck* t = Tableau(i);
    t->SetVBShift(11);
    t->AutoScore = false;
    t->SetCardVal(1);
    t->SetTag(4);
    t->OnDoubleSelect.Clear();
    // Any face-up group moves in every built-in member; a custom game with another
    // group rule keeps the builder's handler.
    if (t->GroupRule == RuleAnyCard) t->OnAddWithRule = Handler<&StockWasteGames::Scorpion_AcceptTableau>(this);
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  // The pack is loaded here, face down on the stock, and dealt pile by pile.
  for (int i = 1; i <= 52; ++i) {
    TCard* c = CardPool[static_cast<size_t>(i)];
    c->Show();
    Stock->AddCard(c);
    c->SetFace(false);
  }
  for (int i = 1; i <= 7; ++i) {
    for (int j = 1; j <= 7; ++j) DealRandomCard(Tableau(i), Stock, !ScorpionFaceDown(BaseGameNumber, i, j));
    Tableau(i)->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(this);
  }
  b.SetScore(-52);
  FinishScorpion();
}

void StockWasteGames::ScorpionPackPiles(int Count, int Left, int Step) {
  TBoard& b = Board();
  Stock = b.AddDeck();
  Stock->SetVLeft(10);
  Stock->SetVTop(5);
  for (int i = 1; i <= Count; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    t->SetVLeft(Left + Step * (i - 1));
    t->SetVTop(5);
    t->SetVShift(16);
    t->SetVBShift(11);
    t->CanShowCard = true;
    t->DeckTag = Count;
    t->AutoScore = false;
    t->SetTag(4);
    t->Rule = RuleDownInSuit;
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Stock, 52);
}

void StockWasteGames::FinishScorpion() {
  TBoard& b = Board();
  b.OnAfterUndo = Handler<&StockWasteGames::RescoreScorpionAfterUndo>(this);
  b.OnAfterRedo = Handler<&StockWasteGames::RescoreScorpionAfterRedo>(this);
  SetCheckHandler<&StockWasteGames::Scorpion_Timer>(this);
  CheckTimerOn();
}

void StockWasteGames::FreePackPile() {
  Board().FreeDeck(Stock);
  Stock = nullptr;
}

void StockWasteGames::Simple_Simon_Setup() {
  ScorpionPackPiles(10, 5, 75);
  for (int i = 1; i <= 10; ++i) {
    TDeck* t = Tableau(i);
    t->SetCardVal(1);
    t->FillEmpty = -1;
    t->OnAddWithRule = Handler<&StockWasteGames::AcceptRunOnTableau>(this);
    t->OnDragSelect = Handler<&GameSession::DragSelectDownInSuit>(this);
    t->OnDragRule = Handler<&GameSession::DragRuleDown>(this);
    t->TipString = QStringLiteral(
        "Build the Tableau down regardless of suit    Groups in sequence down in suit may be moved as a unit");
    t->EmptyDeckTipString = QStringLiteral("Play any card or group of cards on the empty Tableau");
    for (int j = 0; j < std::min(8, 11 - i); ++j) DealRandomCard(t, Stock, true);
  }
  FreePackPile();
  FinishScorpion();
}

void StockWasteGames::Curds_And_Whey_Setup() {
  ScorpionPackPiles(13, 5, 77);
  for (int i = 1; i <= 13; ++i) {
    TDeck* t = Tableau(i);
    // The foundation look shows the King that fills an empty pile; the piles are the
    // tableau all the same, built on and taken from.
    t->SetShowEmpty(1);
    t->Role = TDeck::TRole::Tableau;
    t->SetCardVal(13);
    t->FillEmpty = 13;
    t->OnAddWithRule = Handler<&StockWasteGames::Curds_And_Whey_AcceptTableau>(this);
    t->OnDragSelect = Handler<&GameSession::DragSelectDownInSuitOrSameRank>(this);
    t->OnDragRule = Handler<&GameSession::DragRuleDownInSuitOrSameRank>(this);
    t->TipString = QStringLiteral("Build down in suit or in the same rank");
    t->EmptyDeckTipString = QStringLiteral("Fill the empty Tableau pile by %s or group of cards headed by %s");
    for (int j = 0; j < 4; ++j) DealRandomCard(t, Stock, true);
  }
  FreePackPile();
  FinishScorpion();
}

// --- click moves ---

void StockWasteGames::Scorpion_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  Action = false;
  if (!ACard) return;
  // The question below must not meet a tick; the engine turns the timer on after the move.
  if (clicked) CheckTimerOff();
  const TCardRule rule = Sender->Rule;
  if (TCard* T = Sender->TopCard) {
    if (!rule || T->Rank() == 1) return;
    TCard* c = ACard;
    // From a tableau pile the card the destination takes moves with every card on it,
    // in sequence or not.
    if (ACard->HostDeck && ACard->HostDeck->Tag() == 4)
      while (!rule(T, c) && c->CardBelow && c->CardBelow->Face()) c = c->CardBelow;
    if (rule(T, c)) {
      ACard = c;
      Action = true;
    }
    return;
  }
  if (Sender->FillEmpty == 0) return;
  Action = true;
  if (Sender->FillEmpty == -1) return;
  // Only a group headed by a King, never one lying at the bottom of its pile.
  std::set<int> suits;
  for (TCard* c = ACard; c && c->Face(); c = c->CardBelow)
    if (c->Rank() == 13 && c->CardBelow) suits.insert(c->Suit());
  if (suits.empty()) {
    Action = false;
    return;
  }
  ACard = ScorpionKingOfSuits(ACard, suits);
  if (!clicked || suits.size() < 2) return;
  const int suit = Ui().SelectSuit(13, suits);
  ACard = suit && suits.count(suit) ? ScorpionKingOfSuits(ACard, {suit}) : nullptr;
}

void StockWasteGames::Curds_And_Whey_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  Action = false;
  if (!ACard) return;
  if (clicked) CheckTimerOff();
  if (Sender->IsEmpty()) {
    for (auto pair : {CurdsAndWheySuitPair, CurdsAndWheyRankPair})
      if (ContinuesBy(pair, ACard)) {
        while (ContinuesBy(pair, ACard)) ACard = ACard->CardBelow;
        break;
      }
    Action = ACard->Rank() == 13;
    return;
  }
  TCard* T = Sender->TopCard;
  for (auto pair : {CurdsAndWheySuitPair, CurdsAndWheyRankPair})
    if (ContinuesBy(pair, ACard)) {
      TCard* c = ACard;
      while (!CurdsFits(T, c) && ContinuesBy(pair, c)) c = c->CardBelow;
      if (CurdsFits(T, c)) {
        ACard = c;
        Action = true;
      }
      return;
    }
  Action = CurdsFits(T, ACard);
}

// --- the score and the win ---

bool StockWasteGames::Scorpion_Score() {
  const int n = GroupCount(TableauSlots);
  int sortedSuits = 0;
  for (int i = 1; i <= n; ++i)
    if (TDeck* t = Tableau(i); t && t->DuzizCount() == 13 && t->BottomCard()->Rank() == 13) ++sortedSuits;
  TBoard& b = Board();
  // The pair test is the pile's own rule.
  b.SetScore(PairsInSequence(n, nullptr) * b.FoundationPoints - 52);
  // The pairs count by the wrapping rule, so a suit sorted round the Ace (Five to Ace,
  // King to Six) also scores in full: the game is won only with the Kings at the bottom.
  if (b.Score() == SortedScore && sortedSuits == 4) {
    CheckTimerOff();
    GameWon();
    return true;
  }
  SetYouAreStuck(CheckStuck());
  return false;
}

void StockWasteGames::Scorpion_Timer() {
  CheckTimerOff();
  if (!Scorpion_Score()) CheckTimerOn();
}

void StockWasteGames::RescoreScorpionAfterUndo(TDeck*) { Scorpion_Score(); }
void StockWasteGames::RescoreScorpionAfterRedo(TDeck*) { Scorpion_Score(); }

}  // namespace orv
