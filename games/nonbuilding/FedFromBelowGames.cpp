// Games whose foundations take cards from the pile directly below them: Direzuvev
// Piquet and Amazons deal a short pack a row at a time and gather the piles again
// when the stock is out; Little Spider keeps the rule for its lower row while the
// stock lasts; Rittenhouse deals everything at once, with a central pile that feeds
// every foundation.
#include "games/nonbuilding/NonBuildingGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"
#include "session/MoveGroupScope.h"

namespace orv {

// The short-pack games: the pack's ranks, the foundations' base and rule, their size.
struct NonBuildingGames::TShortPackRow {
  int LowRank, HighRank;  // the pack: these ranks, plus the Aces when WithAces
  bool WithAces;
  int Base;               // the card sent up when dealt
  int Full;
  TCardRule Rule;
  bool BuilderPiles;      // Piquet's builder piles stay under its foundations for their ids
};

namespace {

const NonBuildingGames::TShortPackRow PiquetRow{.LowRank = 7, .HighRank = 13, .WithAces = true, .Base = 1,
                                                .Full = 8, .Rule = RuleDownInSuit, .BuilderPiles = true};
const NonBuildingGames::TShortPackRow AmazonsRow{.LowRank = 7, .HighRank = 12, .WithAces = false, .Base = 7,
                                                 .Full = 6, .Rule = RuleUpInSuit, .BuilderPiles = false};

bool Offer(TDeck* Pile, TCard* Card) {
  if (!Pile || !Pile->OnAddWithRule || !Card) return false;
  TCard* c = Card;
  bool action = false;
  Pile->OnAddWithRule(Pile, c, action, false);
  return action;
}

bool Black(const TCard* c) { return c->Suit() == 1 || c->Suit() == 4; }

const char* const LowerRowTip =
    "Play cards from the Tableau pile to the foundation directly above it    No building within the Tableau";
const char* const UpperRowTip = "Play cards from the Tableau pile to any foundation    No building within the Tableau";

}  // namespace

// --- Direzuvev Piquet and Amazons ---

void NonBuildingGames::ShortPackSetup(const TShortPackRow& R) {
  TBoard& b = Board();
  shortPack_ = &R;
  Stock = b.AddDeck();
  PlaceAt(Stock, 10, 45);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->SetShowEmpty(b.Rotation_Number == -1 && R.BuilderPiles ? 2 : 3);
  Stock->OnSelect = Handler<&NonBuildingGames::Solitaire_Piquet_SelectStock>(this);
  Stock->OnEmptySelect = Handler<&NonBuildingGames::Solitaire_Piquet_EmptySelectStock>(this);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->TipString = QStringLiteral("Click on the Stock to deal one card to each tableau pile");
  if (R.BuilderPiles) {
    CreateFoundations(160, 5, 1, 78, FoundationSlots, 4, 1);
    // They only hold their pile numbers: nothing is ever put on them.
    for (int i = 1; i <= 4; ++i) Foundation(i)->OnAddWithRule = b.RefuseCardHandler();
  }
  for (int i = 1; i <= 4; ++i) {
    TDeck* f = Foundation(i) = b.AddDeck();
    PlaceAt(f, 160 + 78 * (i - 1), 5);
    f->SetTag(i);
    f->SetShowEmpty(1);
    f->SetFlatPile(false);
    f->MaxCardCount = R.Full;
    f->OnSelect = b.RefuseSelectHandler();
    f->OnAddWithRule = Handler<&NonBuildingGames::Solitaire_Piquet_AcceptFoundation>(this);
    f->OnAfterMove = Handler<&NonBuildingGames::Solitaire_Piquet_AfterMove>(this);
    f->SetCardVal(R.Base);
    f->DeckTag = 4;
    f->Rule = R.Rule;
    f->TipString = QStringLiteral("Build the Foundation %s");
    f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
  }
  for (int i = 1; i <= 4; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    PlaceAt(t, 160 + 78 * (i - 1), 110);
    t->SetVShift(18);
    t->CanShowCard = true;
    t->SetTag(i + 10);
    t->SetShowEmpty(4);
    t->OnAddWithRule = b.RefuseCardHandler();
    t->OnAfterMove = Handler<&NonBuildingGames::Solitaire_Piquet_AfterMove>(this);
    t->OnDoubleSelect = Handler<&GameSession::DoubleClickToFoundation>(static_cast<GameSession*>(this));
    t->DeckTag = 4;
    t->TipString = QStringLiteral("Move card from the Tableau to foundation directly above it");
    t->EmptyDeckTipString = QStringLiteral("No building");
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  // The short pack, built on the first pile from the pool in its order.
  int n = 0;
  for (int i = 1; i <= 52; ++i) {
    TCard* c = CardPool[static_cast<size_t>(i)];
    if (!(c->Rank() >= R.LowRank && c->Rank() <= R.HighRank) && !(R.WithAces && c->Rank() == 1)) continue;
    c->Show();
    c->SetFace(false);
    Tableau(1)->AddCard(c);
    ++n;
  }
  b.SetScore(-n);
  for (int k = 0; k < n; ++k) DealRandomCard(Stock, Tableau(1), false);
  // The first row is part of the deal: no move is counted and the game is not started.
  DealShortPackRow(true);
  SetCheckHandler<&NonBuildingGames::Piquet_Timer>(this);
}

void NonBuildingGames::Solitaire_Piquet_Setup() {
  SetRedealLimit(GameNumber);
  ShortPackSetup(PiquetRow);
  RedealMarkFromBudget = true;
}

void NonBuildingGames::Amazons_Setup() {
  SetUnlimitedRedeals();
  ShortPackSetup(AmazonsRow);
}

void NonBuildingGames::DealShortPackRow(bool BaseCards) {
  const TShortPackRow& R = *shortPack_;
  for (int i = 1; i <= 4 && Stock->TopCard; ++i) {
    if (Foundation(i)->DuzizCount() >= R.Full) continue;
    TCard* c = Stock->TopCard;
    c->SetFace(true);
    Tableau(i)->MoveCard(c);
    if (!BaseCards || c->Rank() != R.Base) continue;
    for (int j = 1; j <= 4; ++j)
      if (Foundation(j)->IsEmpty()) {
        Foundation(j)->MoveCard(c);
        if (!c->Face()) c->SetFace(true);
        break;
      }
  }
}

void NonBuildingGames::Solitaire_Piquet_SelectStock(TDeck* Sender, TCard*&, bool& Action, bool clicked,
                                                    bool& clickable, bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = Sender->TopCard != nullptr;
  if (!clicked || !ActionOnClick || !shortPack_) return;
  {
    MoveGroupScope group(Board());
    DealShortPackRow(true);
  }
  const TBoard& b = Board();
  if (b.Rotation_Counter() >= 0 && b.Rotation_Counter() == b.Rotation_Number && Sender->ShowEmpty() == 3)
    Sender->SetShowEmpty(2);
}

void NonBuildingGames::Solitaire_Piquet_EmptySelectStock(TDeck* Sender) {
  TBoard& b = Board();
  if (!shortPack_) return;
  // No redeal at all (a custom game's "None") or none left: the empty stock does nothing.
  if (shortPack_->BuilderPiles && (b.Rotation_Number == -1 ||
                                   (b.Rotation_Counter() >= 0 && b.Rotation_Counter() >= b.Rotation_Number)))
    return;
  b.AnimateMoves = false;
  b.BeginMoveGroup();
  for (int i = 4; i >= 1; --i)
    while (TCard* c = Tableau(i)->TopCard) {
      c->SetFace(false);
      Sender->MoveCard(c);
    }
  DealShortPackRow(false);
  b.AnimateMoves = true;
  if (shortPack_->BuilderPiles) CountPass();
  b.RecordRotation();
  b.EndMoveGroup();
  if (shortPack_->BuilderPiles && !RedealLeft()) Sender->SetShowEmpty(2);
}

void NonBuildingGames::Solitaire_Piquet_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  const TDeck* f1 = Foundation(1);
  Action = Card && Card->HostDeck && f1 && f1->Rule && f1->Rule(Sender->TopCard, Card) &&
           Card->HostDeck->Tag() == Sender->Tag() + 10;
}

void NonBuildingGames::Solitaire_Piquet_AfterMove(TDeck*, TDeck*, TCard*) {}

void NonBuildingGames::Piquet_Timer() {
  CheckTimerOff();
  bool full = shortPack_ != nullptr;
  for (int i = 1; i <= 4 && full; ++i) full = Foundation(i)->DuzizCount() == shortPack_->Full;
  WinOrStuck(full);
}

// --- Little Spider ---

void NonBuildingGames::Little_Spider_Setup() {
  TBoard& b = Board();
  Stock = b.AddDeck();
  PlaceAt(Stock, 20, 140);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->SetShowEmpty(2);
  Stock->OnSelect = Handler<&GameSession::StockDealToEachPile>(static_cast<GameSession*>(this));
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->TipString = QStringLiteral("Click on the Stock to deal one card to each tableau pile");
  Waste = b.AddDeck();
  PlaceAt(Waste, 120, 5);
  CreateFoundations(150, 140, 1, 84, FoundationSlots, 4, -1);
  // An Ace pair and a King pair, each of one colour.
  for (int i = 1; i <= 4; ++i) {
    TDeck* f = Foundation(i);
    const bool ace = i <= 2;
    f->SetTag(ace ? 1 : 2);
    f->SetCardVal(ace ? 1 : 13);
    f->FillEmpty = ace ? 1 : 13;
    if (!ace) f->Rule = MirrorRule(Foundation(1));
    f->OnAddWithRule = Handler<&NonBuildingGames::Little_Spider_AcceptFoundation>(this);
  }
  for (int i = 1; i <= 8; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    PlaceAt(t, 150 + 84 * ((i - 1) % 4), 15 + 250 * ((i - 1) / 4));
    t->SetTag(i);
    t->OnAddWithRule = Handler<&NonBuildingGames::Little_Spider_AcceptTableau>(this);
    t->OnDoubleSelect = Handler<&GameSession::DoubleClickToFoundation>(static_cast<GameSession*>(this));
    t->DeckTag = 8;
    t->Rule = RuleDown;
    t->AcceptCardGroup = false;
    t->FillEmpty = 0;
    t->TipString = QString::fromLatin1(i <= 4 ? UpperRowTip : LowerRowTip);
    t->EmptyDeckTipString = QStringLiteral("No building");
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 52);
  for (int i = 1; i <= 8; ++i) DealRandomCard(Tableau(i), Waste, true);
  for (int k = 0; k < 44; ++k) DealRandomCard(Stock, Waste, false);
  b.FreeDeck(Waste);
  Waste = nullptr;
  // The tips follow the stock; the check that sets them does not run after undo and redo.
  b.OnAfterUndo = b.OnAfterRedo = Handler<&NonBuildingGames::Little_Spider_Tips>(this);
  SetCheckHandler<&NonBuildingGames::Little_Spider_Timer>(this);
}

void NonBuildingGames::Little_Spider_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  Action = false;
  if (!Card) return;
  int i = 1;
  while (i < 4 && Foundation(i) != Sender) ++i;
  const bool acePair = i <= 2;
  TDeck* partner = Foundation(acePair ? 3 - i : 7 - i);
  // A pair's colour: its second pile's top card, or its first's when the second is empty.
  auto pairColour = [this](int first) -> const TCard* {
    if (TCard* c = Foundation(first + 1)->TopCard) return c;
    return Foundation(first)->TopCard;
  };
  if (Sender->IsEmpty()) {
    if (Card->Rank() != Sender->CardVal()) return;
    if (const TCard* p = partner->TopCard) {
      Action = Black(p) == Black(Card);
      return;
    }
    const TCard* other = pairColour(acePair ? 3 : 1);
    Action = !other || Black(other) != Black(Card);
    return;
  }
  // While the stock lasts the lower row feeds only the foundation right above it.
  const TDeck* from = Card->HostDeck;
  const bool lowerRow = from && from->DeckTag == 8 && from->Tag() >= 5 && from->Tag() <= 8;
  if (Stock && Stock->TopCard && lowerRow && from->Tag() != i + 4) return;
  Action = Sender->Rule && Sender->Rule(Sender->TopCard, Card);
}

void NonBuildingGames::Little_Spider_AcceptTableau(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  Action = Card && !(Stock && Stock->TopCard) && Sender->TopCard &&
           (RuleUp(Sender->TopCard, Card) || RuleDown(Sender->TopCard, Card));
}

void NonBuildingGames::Little_Spider_Timer() {
  CheckTimerOff();
  Little_Spider_Tips(nullptr);
  WinOrStuck(AllFoundationsComplete(SlotGroup(FoundationSlots), 4));
}

void NonBuildingGames::Little_Spider_Tips(TDeck*) {
  const bool open = Stock && Stock->IsEmpty();
  for (int i = 1; i <= 8; ++i)
    Tableau(i)->TipString =
        open ? QStringLiteral(
                   "Play cards from the Tableau pile to any foundation      Build Tableau up or down regardless of suit")
             : QString::fromLatin1(i <= 4 ? UpperRowTip : LowerRowTip);
}

// --- Rittenhouse ---

void NonBuildingGames::Rittenhouse_Setup() {
  TBoard& b = Board();
  Stock = b.AddDeck();
  PlaceAt(Stock, 317, 5);
  Stock->SetShowEmpty(4);
  for (int row = 0; row < 2; ++row)
    for (int i = 1; i <= 4; ++i) {
      const bool up = row == 0;
      TDeck* f = (up ? Foundation(i) : Reserve(i)) = b.AddDeck();
      PlaceAt(f, (up ? 5 : 395) + 78 * (i - 1), 5);
      f->SetShowEmpty(1);
      f->MaxCardCount = 13;
      f->SetFlatPile(false);
      f->OnSelect = b.RefuseSelectHandler();
      f->OnAddWithRule = Handler<&NonBuildingGames::Rittenhouse_AcceptFoundation>(this);
      f->SetTag((up ? 10 : 14) + i);
      f->DeckTag = 4;
      f->Rule = up ? RuleUp : RuleDown;
      f->SetCardVal(up ? 1 : 13);
      f->Wait = false;
      f->AcceptCardGroup = false;
      if (up)
        f->TipString = QStringLiteral(
            "Build the Foundation up regardless of suit from the pile directly below it or from the central pile");
      f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
    }
  for (int i = 1; i <= 9; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    PlaceAt(t, 5 + 78 * (i - 1), 125);
    t->CanShowCard = true;
    t->SetVShift(18);
    // Each side pile carries the Tag of the foundation above it; the central pile 19.
    t->SetTag(i <= 4 ? 10 + i : i == 5 ? 19 : 9 + i);
    t->OnAddWithRule = Handler<&NonBuildingGames::Rittenhouse_AcceptTableau>(this);
    t->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
    t->DeckTag = 9;
    t->Rule = RuleUpOrDown;
    t->TipString = QStringLiteral("Build the Tableau %s");
    t->EmptyDeckTipString = QStringLiteral("Play %s on the empty Tableau");
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Tableau(1), 104);
  DealSecondPackAcesAndKings(Tableau(1));
  for (int k = 0; k < 96; ++k) DealRandomCard(Stock, Tableau(1), false);
  // The deal plays to the foundations as it goes: after a card goes up, the next one
  // lands on the same pile.
  // Cards are placed without a slide or a record, as every deal step is.
  for (int pass = 0; pass < 11; ++pass)
    for (int i = 1; i <= 9 && Stock->TopCard; ++i)
      while (Stock->TopCard) {
        Tableau(i)->DealFrom(Stock, 1, true);
        TCard* c = Tableau(i)->TopCard;
        TDeck* up = nullptr;
        for (int j = 1; j <= 4 && !up; ++j) {
          if (Offer(Foundation(j), c)) up = Foundation(j);
          else if (Offer(Reserve(j), c)) up = Reserve(j);
        }
        if (!up) break;
        up->DealFrom(Tableau(i), 1, true);
      }
  b.FreeDeck(Stock);
  Stock = nullptr;
  Rittenhouse_AvoidEmptySidePiles(nullptr);
  // Undo, Redo and a reopened game leave the check off until the next move: the piles a
  // click move passes over follow the position there too.
  b.OnAfterUndo = Handler<&NonBuildingGames::Rittenhouse_AvoidEmptySidePiles>(this);
  b.OnAfterRedo = Handler<&NonBuildingGames::Rittenhouse_AvoidEmptySidePiles>(this);
  SetCheckHandler<&NonBuildingGames::Rittenhouse_Timer>(this);
}

// A click move sends a card to an empty side pile only where no other pile takes it.
void NonBuildingGames::Rittenhouse_AvoidEmptySidePiles(TDeck*) {
  for (int i = 1; i <= 9; ++i)
    if (i != 5) Tableau(i)->AvoidInClickMove = Tableau(i)->IsEmpty();
}

void NonBuildingGames::Rittenhouse_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  const TDeck* from = Card ? Card->HostDeck : nullptr;
  Action = from && (from->Tag() == Sender->Tag() || from->Tag() == 19) && from->DeckTag == 9 && Sender->Rule &&
           Sender->Rule(Sender->TopCard, Card) && Sender->DuzizCount() < Sender->MaxCardCount;
}

void NonBuildingGames::Rittenhouse_AcceptTableau(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  if (!Card) {
    Action = false;
    return;
  }
  const TCard* top = Sender->TopCard;
  if (!top) {
    Action = true;
    return;
  }
  // Up or down regardless of suit, but never round the corner between King and Ace.
  const int a = top->Rank(), c = Card->Rank();
  Action = RuleUpOrDown(const_cast<TCard*>(top), Card) && !(a == 13 && c == 1) && !(a == 1 && c == 13);
}

void NonBuildingGames::Rittenhouse_Timer() {
  CheckTimerOff();
  if (!AutoPlayOff)
    for (int first : {FoundationSlots, ReserveSlots})
      for (int i = 1; i <= 9; ++i)
        for (int j = 1; j <= 4; ++j)
          if (TCard* c = Tableau(i)->TopCard; c && Offer(SlotAt(first, j), c)) SlotAt(first, j)->MoveCard(c);
  Rittenhouse_AvoidEmptySidePiles(nullptr);
  WinOrStuck(AllFoundationsComplete(SlotGroup(FoundationSlots), 4) &&
             AllFoundationsComplete(SlotGroup(ReserveSlots), 4));
}

}  // namespace orv
