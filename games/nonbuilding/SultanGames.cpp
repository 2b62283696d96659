// Sultan, Four Packs and Banner: two packs turned from a stock onto a waste, with an
// unusual goal each. Sultan builds a square of King foundations round a centre that
// takes nothing; Four Packs builds no foundation at all, only four whole suits twice
// over on the tableau; Banner builds one central run at a time from the rank above an
// indicator card, which closes it and sends it to a row of eight.
#include "games/nonbuilding/NonBuildingGames.h"

#include "cardtable/AutoPlay.h"
#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"
#include "session/MoveGroupScope.h"
#include "session/PileTips.h"

namespace orv {

namespace {

// The foundation look Sultan's square and Banner's centre share; a foundation that
// builds also gets the tips.
void MakeFoundationLook(TBoard& b, TDeck* f, bool Builds) {
  f->SetShowEmpty(1);
  f->SetFlatPile(false);
  f->OnSelect = b.RefuseSelectHandler();
  if (!Builds) return;
  f->TipString = QStringLiteral("Build the Foundation %s");
  f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
}

}  // namespace

// --- Sultan ---

void NonBuildingGames::Sultan_Setup() {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(200, 370, 300, 370);
  InstallFanHooks();
  // Eight foundations round the centre of a 3 x 3 square; the ninth is the centre.
  for (int i = 1; i <= 9; ++i) {
    const int cell = i <= 4 ? i : i <= 8 ? i + 1 : 5;
    TDeck* f = Foundation(i) = b.AddDeck();
    PlaceAt(f, 87 * ((cell - 1) % 3) + 172, 110 * ((cell - 1) / 3) + 30);
    f->DeckTag = 9;
    MakeFoundationLook(b, f, i != 9);
    if (i == 9) {
      f->OnAddWithRule = b.RefuseCardHandler();
      continue;
    }
    f->OnAddWithRule = Handler<&GameSession::AcceptUpInSuitBelowThirteen>(static_cast<GameSession*>(this));
    f->Rule = RuleUpInSuit;
    // The Ace of Hearts pile ends at the Queen a card short of the others.
    f->MaxCardCount = i == 7 ? 12 : 13;
  }
  for (int j = 1; j <= 8; ++j) {
    TDeck* t = Tableau(j) = b.AddDeck();
    PlaceAt(t, j % 2 ? 10 : 510, 110 * ((j - 1) / 2) + 10);
    t->CanShowCard = true;
    t->SetTag(4);
    t->DeckTag = 8;
    t->OnAddWithRule = Handler<&GameSession::AcceptSingleOnEmpty>(static_cast<GameSession*>(this));
    t->OnDoubleSelect = Handler<&GameSession::DoubleClickToFoundation>(static_cast<GameSession*>(this));
    t->TipString = QString::fromLatin1(tips::TableauToFoundationsNoBuilding);
    t->EmptyDeckTipString = QStringLiteral("Play %s on the empty Tableau");
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  // The eight Kings and the second Ace of Hearts lie at fixed places in the fresh pack.
  DealByPositions(Waste, FoundationSlots, {1, 13, 25, 37, 49, 61, 73, 85, 24}, {1, 2, 5, 8, 3, 9, 4, 6, 7});
  for (int j = 1; j <= 8; ++j) DealRandomCard(Tableau(j), Waste, true);
  for (int k = 0; k < 87; ++k) DealRandomCard(Stock, Waste, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  SetCheckHandler<&NonBuildingGames::Sultan_Timer>(this);
}

void NonBuildingGames::Sultan_Timer() {
  CheckTimerOff();
  // Safe cards only, and never to the centre: it is not among the piles offered.
  if (!AutoPlayOff)
    if (TDeck* f = Foundation(1))
      AutoPlayToFoundations(SlotGroup(FoundationSlots), 8, SlotGroup(TableauSlots), 8, Waste, f->Rule, 13, f->Wait,
                            false);
  int cards = 0;
  for (int i = 1; i <= 9; ++i)
    if (TDeck* f = Foundation(i)) cards += f->DuzizCount();
  WinOrStuck(cards == 104);
}

// --- Four Packs ---

void NonBuildingGames::Four_Packs_Setup() {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(10, 5, 120, 5);
  InstallFanHooks();
  for (TDeck* w : {Waste, WasteFan})
    if (w) {
      w->OnDoubleSelect = Handler<&NonBuildingGames::Four_Packs_DoubleSelect>(this);
      w->TipString = QStringLiteral("Play cards from the Waste to the tableau");
    }
  for (int i = 1; i <= 10; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    PlaceAt(t, 75 * i - 65, 130);
    t->CanShowCard = true;
    t->SetVShift(13);
    t->SetTag(4);
    t->DeckTag = 10;
    t->Rule = RuleUpInSuit;
    t->OnAddWithRule = Handler<&NonBuildingGames::Four_Packs_AcceptTableau>(this);
    t->OnDoubleSelect = Handler<&NonBuildingGames::Four_Packs_DoubleSelect>(this);
    t->OnDragSelect = Handler<&GameSession::DragSelectWholePileUpInSuit>(static_cast<GameSession*>(this));
    t->OnDragRule = Handler<&GameSession::DragRuleByPileRule>(static_cast<GameSession*>(this));
    t->TipString = QStringLiteral(
        "Build the Tableau piles up in suit to create four 26 card sequences: A,2,3,...,Q,K,A,2,3,...,Q,K");
    t->EmptyDeckTipString = QStringLiteral("Play %s on the empty Tableau");
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  for (int i = 1; i <= 10; ++i) DealRandomCard(Tableau(i), Waste, true);
  for (int k = 0; k < 94; ++k) DealRandomCard(Stock, Waste, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  // A whole pile dropped here is one undo step, not one per card.
  for (int i = 1; i <= 10; ++i)
    Tableau(i)->OnAfterMove = Handler<&GameSession::IgnoreAfterMove>(static_cast<GameSession*>(this));
  SetCheckHandler<&NonBuildingGames::Four_Packs_Timer>(this);
}

// A waste card goes onto an empty pile or continues a top in suit; a card of another
// pile stands for that whole pile, which only continues a top.
void NonBuildingGames::Four_Packs_AcceptTableau(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  Action = false;
  TDeck* from = Card ? Card->HostDeck : nullptr;
  if (!from) return;
  if (from->Tag() == 1) {
    Action = Sender->IsEmpty() || RuleUpInSuit(Sender->TopCard, Card);
    return;
  }
  Card = from->BottomCard();
  Action = Sender->TopCard && RuleUpInSuit(Sender->TopCard, Card);
}

void NonBuildingGames::Four_Packs_DoubleSelect(TDeck* Sender) {
  TCard* card = Sender ? Sender->TopCard : nullptr;
  if (!card) return;
  card->SetSelected(false);
  Board().SelectedDeck = nullptr;
  const bool fromWaste = Sender->Tag() == 1;
  TCard* moving = fromWaste ? card : Sender->BottomCard();
  for (int i = 1; i <= 10; ++i) {
    TDeck* t = Tableau(i);
    if (!t || t == Sender) continue;
    if (t->TopCard ? RuleUpInSuit(t->TopCard, moving) : fromWaste) {
      t->MoveCard(moving);
      return;
    }
  }
}

void NonBuildingGames::Four_Packs_Timer() {
  CheckTimerOff();
  int packs = 0;
  for (int i = 1; i <= 10; ++i)
    if (TDeck* t = Tableau(i); t && t->DuzizCount() == 26 && t->TopCard->Rank() == 13) ++packs;
  const bool won = packs == 4;
  if (won) Board().SetScore(416);
  WinOrStuck(won);
}

// --- Banner ---

void NonBuildingGames::Banner_Setup() {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(10, 5, 110, 5);
  for (TDeck* w : {Waste, WasteFan})
    if (w) w->OnDoubleSelect = Handler<&NonBuildingGames::Banner_DoubleSelect>(this);
  TDeck* centre = Foundation(1) = b.AddDeck();
  PlaceAt(centre, 324, 30);
  centre->DeckTag = 1;
  MakeFoundationLook(b, centre, true);
  centre->Rule = RuleUp;
  centre->OnAddWithRule = Handler<&NonBuildingGames::Banner_AcceptFoundation>(this);
  for (int i = 1; i <= 8; ++i) {
    TDeck* r = Reserve(i) = b.AddDeck();
    PlaceAt(r, 73 * i - 63, 340);
    r->SetShowEmpty(4);
    r->OnSelect = b.RefuseSelectHandler();
    // Empty they have no top card to build on, full they hold 13: they take nothing by hand.
    r->OnAddWithRule = Handler<&GameSession::AcceptUpInSuitBelowThirteen>(static_cast<GameSession*>(this));
  }
  for (int i = 1; i <= 8; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    PlaceAt(t, 77 * i + 90 * ((i - 1) / 4) - 67, 130);
    t->CanShowCard = true;
    t->SetVShift(18);
    t->SetTag(4);
    t->DeckTag = 8;
    t->OnAddWithRule = Handler<&GameSession::AcceptSingleOnEmpty>(static_cast<GameSession*>(this));
    t->OnDoubleSelect = Handler<&NonBuildingGames::Banner_DoubleSelect>(this);
    t->TipString = QString::fromLatin1(tips::TableauToFoundationsNoBuilding);
    t->EmptyDeckTipString = QStringLiteral("Play %s on the empty Tableau");
  }
  TDeck* indicator = BannerIndicator() = b.AddDeck();
  PlaceAt(indicator, 324, 170);
  indicator->SetVShift(4);
  indicator->SetShowEmpty(0);
  indicator->OnAddWithRule = b.RefuseCardHandler();
  indicator->OnSelect = b.RefuseSelectHandler();
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  InstallFanHooks();
  b.OnDuringRedo = Handler<&NonBuildingGames::Banner_DuringRedo>(this);
  b.OnAfterUndo = Handler<&NonBuildingGames::Banner_AfterUndoRedo>(this);
  b.OnAfterRedo = Handler<&NonBuildingGames::Banner_AfterUndoRedo>(this);
  LoadPack(Waste, 104);
  for (int i = 1; i <= 8; ++i) DealRandomCard(Tableau(i), Waste, true);
  for (int i = 1; i <= 8; ++i) DealRandomCard(indicator, Waste, true);
  for (int k = 0; k < 88; ++k) DealRandomCard(Stock, Waste, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  centre->SetCardVal(RankAbove(indicator->TopCard->Rank()));
  SetCheckHandler<&NonBuildingGames::Banner_Timer>(this);
}

// The player continues the run but neither starts it nor plays the indicator's rank:
// the check handler does both.
void NonBuildingGames::Banner_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  const TDeck* indicator = BannerIndicator();
  Action = Card && RuleUp(Sender->TopCard, Card) && indicator && indicator->TopCard &&
           Card->Rank() != indicator->TopCard->Rank();
}

void NonBuildingGames::Banner_DoubleSelect(TDeck* Sender) {
  TCard* card = Sender ? Sender->TopCard : nullptr;
  TDeck* centre = Foundation(1);
  if (!card || !centre) return;
  TCard* offered = card;
  bool action = false;
  Banner_AcceptFoundation(centre, offered, action, false);
  if (action)
    MoveDeselected(centre, card);
  else
    MoveTopCardToFirstEmptyPile(TableauSlots, Sender);
}

void NonBuildingGames::Banner_Timer() {
  CheckTimerOff();
  TBoard& b = Board();
  TDeck* centre = Foundation(1);
  TDeck* indicator = BannerIndicator();
  if (centre->IsEmpty() && indicator->TopCard)
    AutoPlayBaseDuziz(SlotGroup(FoundationSlots), 1, SlotGroup(TableauSlots), 8, Waste,
                      RankAbove(indicator->TopCard->Rank()), true);
  // Each completed run uses up one of the eight indicator cards, so an empty row
  // foundation is there for it.
  TDeck* row = nullptr;
  for (int i = 1; i <= 8 && !row; ++i)
    if (Reserve(i)->IsEmpty()) row = Reserve(i);
  if (row && centre->TopCard && indicator->TopCard && centre->TopCard->Rank() % 13 == indicator->TopCard->Rank() - 1) {
    // The indicator card closes the run, and the thirteen cards go to the row foundation
    // top first, so the base card ends on top there: one undo step.
    {
      MoveGroupScope group(b);
      centre->MoveCard(indicator->TopCard);
      row->SetShowEmpty(1);
      if (indicator->TopCard) centre->SetCardVal(RankAbove(indicator->TopCard->Rank()));
      const bool animate = b.AnimateMoves;
      b.AnimateMoves = false;
      while (TCard* c = centre->TopCard) row->MoveCard(c);
      b.AnimateMoves = animate;
    }
    CheckTimerOn();
    return;
  }
  WinOrStuck(AllFoundationsComplete(SlotGroup(ReserveSlots), 8));
}

// The base shown on the centre follows the indicator through undo and redo, and a row
// foundation emptied by an undo takes back its plain look.
void NonBuildingGames::Banner_AfterUndoRedo(TDeck*) {
  TDeck* centre = Foundation(1);
  TDeck* indicator = BannerIndicator();
  if (centre && indicator && indicator->TopCard) centre->SetCardVal(RankAbove(indicator->TopCard->Rank()));
  for (int i = 1; i <= 8; ++i)
    if (TDeck* r = Reserve(i); r && r->IsEmpty()) r->SetShowEmpty(4);
}

// A run redone (or replayed from a saved game) onto a row foundation finds it with the
// foundation look, so its cards count as they did when the run was completed.
void NonBuildingGames::Banner_DuringRedo(TDeck* Source, TDeck* Dest, TCard* Card) {
  if (StockDealCount == 3) FanDuringRedo(Source, Dest, Card);
  for (int i = 1; i <= 8; ++i)
    if (Dest && Dest == Reserve(i) && Dest->ShowEmpty() != 1) Dest->SetShowEmpty(1);
}

}  // namespace orv
