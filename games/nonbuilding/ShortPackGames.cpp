// Three games whose foundations keep orders of their own: Persian Patience (a pack of
// Aces and Sevens to Kings, foundations Ace, Seven .. King, a tableau built down in
// alternate colours with runs carried through empty piles, two redeals that deal the
// tableau again in order), Reverse Order (thirteen piles based King down to Ace, each
// built down to its own height) and Striptease (the Queens stay at the bottom of the
// tableau; Kings lie next to both Jacks and Aces on the foundations).
#include "games/nonbuilding/NonBuildingGames.h"

#include "cardtable/AutoPlay.h"
#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/MoveGroupScope.h"
#include "session/PileTips.h"

namespace orv {

namespace {

constexpr int PersianPiles = 8;
// Ace, Seven .. King: a foundation is complete with eight cards. A ninth would be the
// suit's other Ace by the wrap of up-in-suit, and the game could no longer be won.
constexpr int PersianFoundationCards = 8;
constexpr int PersianPack = 64;
constexpr int ReverseOrderPiles = 13;
constexpr int StripteasePiles = 4;

int CardsOn(GameSession& S, int First, int Count) {
  int n = 0;
  for (int i = 1; i <= Count; ++i)
    if (const TDeck* d = S.SlotAt(First, i)) n += d->DuzizCount();
  return n;
}

}  // namespace

// --- Persian Patience ---

bool NonBuildingGames::IsDownAlternatePair(TCard* Lower, TCard* Upper) {
  if (!Upper) return true;
  return Lower && RuleAlternateColor(Lower, Upper) && RuleDown(Lower, Upper);
}

std::vector<TDeck*> NonBuildingGames::PersianPatienceFreePiles(const TDeck* Dest) {
  std::vector<TDeck*> free;
  for (int i = 1; i <= PersianPiles; ++i)
    if (TDeck* t = Tableau(i); t && t != Dest && t->IsEmpty()) free.push_back(t);
  return free;
}

void NonBuildingGames::Persian_Patience_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  TCard* top = Sender->TopCard;
  Action = false;
  // An empty foundation takes its Ace from the check handler only.
  if (!Card || !top || Sender->DuzizCount() >= PersianFoundationCards) return;
  Action = RuleUpInSuit(top, Card) || (top->Rank() == 1 && Card->Rank() == 7 && RuleSameSuit(top, Card));
}

void NonBuildingGames::Persian_Patience_AcceptTableau(TDeck* Sender, TCard*& Card, bool& Action, bool clicked) {
  Action = false;
  TCard* C = Card;
  if (!C || !C->HostDeck) return;
  const std::vector<TDeck*> free = PersianPatienceFreePiles(Sender);
  const int n = static_cast<int>(free.size());
  auto inSequence = [](TCard* X) { return X->CardBelow && IsDownAlternatePair(X->CardBelow, X); };
  if (TCard* top = Sender->TopCard) {
    auto fits = [top](TCard* X) { return IsDownAlternatePair(top, X); };
    if (n == 0 || fits(C)) {
      Action = fits(C);
      return;
    }
    // The run beneath the card, down to the card that fits, goes through the free piles.
    TCard* X = C;
    int k = 0;
    while (inSequence(X) && !fits(X)) {
      X = X->CardBelow;
      ++k;
    }
    if (!fits(X) || k > n) return;
    Action = true;
    if (!clicked)
      Card = X;
    else
      PlayThroughFreePiles(Sender, X, free, k, Card);
    return;
  }
  // An empty pile takes any card; a run may come along when the player asks for it.
  Action = true;
  if (!clicked || n == 0 || !inSequence(C)) return;
  switch (Ui().AskEmptyColumn()) {
    case EmptyColAnswer::MoveColumn: {
      TCard* X = C;
      int k = 0;
      while (inSequence(X) && k < n) {
        X = X->CardBelow;
        ++k;
      }
      PlayThroughFreePiles(Sender, X, free, k, Card);
      break;
    }
    case EmptyColAnswer::MoveSingleCard: break;
    default: Card = nullptr; break;
  }
}

// The redeal gathers the tableau from the last pile to the first and deals it again,
// a card a pile in turn: nothing is drawn, and the whole redeal is one undo step.
void NonBuildingGames::Persian_Patience_EmptySelectStock(TDeck* Sender) {
  TBoard& b = Board();
  if (b.Rotation_Counter() >= b.Rotation_Number) return;
  CheckTimerOff();
  CountPass();
  RefreshRedealLook();
  b.AnimateMoves = false;
  b.BeginMoveGroup();
  for (int i = PersianPiles; i >= 1; --i)
    while (TCard* c = Tableau(i)->TopCard) Sender->MoveCard(c);
  for (int round = 1; round <= PersianPiles; ++round)
    for (int i = 1; i <= PersianPiles && Sender->TopCard; ++i) Tableau(i)->MoveCard(Sender->TopCard);
  b.AnimateMoves = true;
  b.RecordRotation();
  b.EndMoveGroup();
  CheckTimerOn();
}

void NonBuildingGames::Persian_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray tab = SlotGroup(TableauSlots);
  AutoPlayBaseDuziz(found, PersianPiles, tab, PersianPiles, nullptr, 1, true);
  if (!AutoPlayOff) {
    // A Seven onto its Ace first, alone in its tick: safe play by rank would never
    // send it, as it is the seventh rank up.
    for (int i = 1; i <= PersianPiles; ++i) {
      TDeck* f = Foundation(i);
      if (!f->TopCard || f->TopCard->Rank() != 1) continue;
      for (int j = 1; j <= PersianPiles; ++j) {
        TCard* c = Tableau(j)->TopCard;
        if (!c || c->Rank() != 7 || c->Suit() != f->TopCard->Suit()) continue;
        TBoard& b = Board();
        if (b.SelectedDeck && b.SelectedDeck->TopCard) b.SelectedDeck->TopCard->SetSelected(false);
        b.SelectedDeck = nullptr;
        f->MoveCard(c);
        CheckTimerOn();
        return;
      }
    }
    AutoPlayUp(found, PersianPiles, tab, PersianPiles, nullptr, RuleUpInSuit, 1, true, false);
  }
  WinOrStuck(CardsOn(*this, FoundationSlots, PersianPiles) == PersianPack);
}

void NonBuildingGames::Persian_Patience_Setup() {
  TBoard& b = Board();
  b.SetRotation_Counter(1);
  b.Rotation_Number = 3;
  Waste = b.AddDeck();
  PlaceAt(Waste, 100, 410);
  Stock = b.AddDeck();
  PlaceAt(Stock, 5, 5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->OnEmptySelect = Handler<&NonBuildingGames::Persian_Patience_EmptySelectStock>(this);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->SetShowEmpty(3);
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  for (int i = 1; i <= PersianPiles; ++i) {
    TDeck* f = Foundation(i) = b.AddDeck();
    PlaceAt(f, 24 + 76 * i, 5);
    f->SetShowEmpty(1);
    f->SetFlatPile(false);
    f->MaxCardCount = PersianFoundationCards;
    f->OnSelect = b.RefuseSelectHandler();
    f->OnAddWithRule = Handler<&NonBuildingGames::Persian_Patience_AcceptFoundation>(this);
    f->DeckTag = PersianPiles;
    f->Rule = RuleUpInSuit;
    f->SetCardVal(1);
    f->Wait = true;
    f->TipString = QStringLiteral("Build the Foundation %s");
    f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
  }
  for (int i = 1; i <= PersianPiles; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    PlaceAt(t, 24 + 76 * i, 110);
    t->CanShowCard = true;
    t->SetVShift(14);
    t->SetTag(4);
    t->OnAddWithRule = Handler<&NonBuildingGames::Persian_Patience_AcceptTableau>(this);
    t->OnDoubleSelect = Handler<&GameSession::DoubleClickToFoundation>(static_cast<GameSession*>(this));
    t->DeckTag = PersianPiles;
    t->Rule = RuleDownAlternateColor;
    t->OnDragSelect = Handler<&GameSession::DragSelectByFreeCells>(static_cast<GameSession*>(this));
    t->OnDragRule = Handler<&GameSession::DragRuleByFreeCells>(static_cast<GameSession*>(this));
    t->TipString = QStringLiteral("Build the Tableau %s");
    t->EmptyDeckTipString = QStringLiteral("Play %s on the empty Tableau");
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  b.OnAfterUndo = Handler<&GameSession::RedealStateAfterUndo>(static_cast<GameSession*>(this));
  b.OnAfterRedo = Handler<&GameSession::RedealStateAfterRedo>(static_cast<GameSession*>(this));
  LoadShortPack(Waste, 7);
  for (int k = 0; k < PersianPack; ++k)
    DealRandomCard(Tableau(k % PersianPiles + 1), Waste, true);
  b.FreeDeck(Waste);
  Waste = nullptr;
  SetCheckHandler<&NonBuildingGames::Persian_Timer>(this);
}

// --- Reverse Order ---

void NonBuildingGames::Reverse_Order_Timer() {
  CheckTimerOff();
  WinOrStuck(CardsOn(*this, FoundationSlots, ReverseOrderPiles) == 104);
}

void NonBuildingGames::Reverse_Order_Setup() {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(205, 320, 305, 320);
  for (TDeck* w : {Waste, WasteFan})
    if (w) w->TipString = QStringLiteral("Play cards from the Waste to the foundations");
  for (int i = 1; i <= ReverseOrderPiles; ++i) {
    TDeck* f = Foundation(i) = b.AddDeck();
    // Six piles of odd heights (13 .. 3) above seven of even heights (14 .. 2).
    if (i <= 6)
      PlaceAt(f, 96 * i - 76, 15);
    else
      PlaceAt(f, 80 * i - 540, 170);
    f->MaxCardCount = i <= 6 ? 15 - 2 * i : 28 - 2 * i;
    f->SetShowEmpty(1);
    f->SetVShift(3);
    f->OnSelect = b.RefuseSelectHandler();
    f->OnAddWithRule = Handler<&GameSession::AcceptFoundationInTurn>(static_cast<GameSession*>(this));
    f->DeckTag = ReverseOrderPiles;
    f->SetTag(10 + i);
    f->Rule = RuleDown;
    f->Wait = true;
    f->AcceptCardGroup = false;
    f->TipString = QStringLiteral("Build the Foundation %s");
    f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  // King, Queen .. Ace by their places in the fresh packs: no draw is spent.
  DealByPositions(Waste, FoundationSlots, {1, 14, 27, 40, 53, 66, 79, 92, 8, 20, 32, 44, 56});
  for (int i = 1; i <= ReverseOrderPiles; ++i) Foundation(i)->SetCardVal(14 - i);
  for (int k = 0; k < 91; ++k) DealRandomCard(Stock, Waste, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  InstallFanHooks();
  SetCheckHandler<&NonBuildingGames::Reverse_Order_Timer>(this);
}

// --- Striptease ---

void NonBuildingGames::Striptease_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  Action = false;
  if (!Card) return;
  TCard* top = Sender->TopCard;
  if (!top) {
    Action = true;
    return;
  }
  // The Queens never come here, so a King sits between the Jack and the Ace.
  const bool acrossQueen = top->Face() && Card->Face() &&
                           ((top->Rank() == 13 && Card->Rank() == 11) || (top->Rank() == 11 && Card->Rank() == 13));
  Action = RuleUp(top, Card) || RuleDown(top, Card) || acrossQueen;
}

void NonBuildingGames::Striptease_SelectCard(TDeck* Sender, TCard*& Card, bool& Action, bool, bool& clickable,
                                             bool& ActionOnClick) {
  const TCard* c = Card ? Card : Sender->TopCard;
  Action = c && c->Face() && c->Rank() != 12;
  clickable = true;
  ActionOnClick = false;
}

void NonBuildingGames::Striptease_Timer() {
  CheckTimerOff();
  bool allHidden = true;
  for (int i = 1; i <= StripteasePiles && allHidden; ++i)
    allHidden = Tableau(i)->TopCard && !Tableau(i)->TopCard->Face();
  if (allHidden) {
    MoveGroupScope group(Board());
    for (int i = 1; i <= StripteasePiles; ++i) Tableau(i)->TopCard->SetFace(true);
  }
  WinOrStuck(CardsOn(*this, TableauSlots, StripteasePiles) == 4);
}

void NonBuildingGames::Striptease_Setup() {
  static constexpr int FoundationLeft[StripteasePiles] = {5, 80, 475, 550};
  TBoard& b = Board();
  Waste = b.AddDeck();
  PlaceAt(Waste, 100, 5);
  Stock = b.AddDeck();
  PlaceAt(Stock, 10, 5);
  for (int i = 1; i <= StripteasePiles; ++i) {
    TDeck* f = Foundation(i) = b.AddDeck();
    PlaceAt(f, FoundationLeft[i - 1], 36);
    f->SetTag(3);
    f->DeckTag = StripteasePiles;
    f->SetShowEmpty(1);
    f->SetFlatPile(false);
    f->OnSelect = b.RefuseSelectHandler();
    f->OnAddWithRule = Handler<&NonBuildingGames::Striptease_AcceptFoundation>(this);
    f->Rule = RuleUpOrDown;
    f->TipString = QStringLiteral(
        "Build the Foundation up or down regardless of suit      Kings are consequtive with both Jacks and Aces");
    f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
  }
  for (int i = 1; i <= StripteasePiles; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    PlaceAt(t, 90 + 75 * i, 5);
    t->SetVShift(20);
    t->SetVBShift(11);
    t->CanShowCard = true;
    t->SetTag(4);
    t->DeckTag = StripteasePiles;
    t->OnAddWithRule = b.RefuseCardHandler();
    t->OnSelect = Handler<&NonBuildingGames::Striptease_SelectCard>(this);
    t->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
    t->TipString = t->EmptyDeckTipString =
        QString::fromLatin1(tips::TableauToFoundationsNoBuilding);
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 52);
  // The four Queens by their places in the fresh pack: no draw is spent.
  DealByPositions(Waste, TableauSlots, {2, 40, 14, 26}, {4, 3, 2, 1});
  // The card lying on each Queen is dealt face down.
  for (int k = 0; k < 48; ++k) {
    TDeck* t = Tableau(k % StripteasePiles + 1);
    DealRandomCard(t, Waste, t->DuzizCount() != 1);
  }
  b.FreeDeck(Waste);
  b.FreeDeck(Stock);
  Waste = Stock = nullptr;
  SetCheckHandler<&NonBuildingGames::Striptease_Timer>(this);
}

}  // namespace orv
