// Two-pack games with two foundation sets, one built up in suit and one down, beside a
// grid of small piles that do not build on each other (Caprice's excepted) and are fed
// from the waste or the stock: Grandfather, Twenty, Colorado, Caprice and Grandmother.
#include "games/nonbuilding/NonBuildingGames.h"

#include "cardtable/AutoPlay.h"
#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"
#include "session/PileTips.h"

namespace orv {

namespace {

const char* const DealToEachTip = "Click on the Stock to deal one card to each tableau pile";

}  // namespace

// --- shared steps ---

void NonBuildingGames::AddTwoFoundationSets(int UpLeft, bool OneSuitPerSet, bool Refill) {
  CreateFoundations(UpLeft, 5, 0, 110, FoundationSlots, 4, 1);
  CreateFoundations(673, 5, 0, 110, ReserveSlots, 4, 13);
  for (int i = 1; i <= 4; ++i) {
    TDeck* up = Foundation(i);
    TDeck* down = Reserve(i);
    // Deriving the down rule from the up rule keeps the two sets opposite. PlayToTwoSets later
    // reads the rule, the base and Wait from pile 1 of a set on behalf of all four, so the piles
    // of one set have to stay alike.
    down->Rule = MirrorRule(up);
    for (TDeck* f : {up, down}) {
      f->Wait = false;
      if (Refill) f->OnAfterMove = Handler<&GameSession::RefillFromWasteOrStock>(static_cast<GameSession*>(this));
    }
    if (OneSuitPerSet) {
      up->OnAddWithRule = Handler<&GameSession::AcceptOnFoundationSet1>(static_cast<GameSession*>(this));
      down->OnAddWithRule = Handler<&GameSession::AcceptOnFoundationSet2>(static_cast<GameSession*>(this));
    }
  }
}

// A negative Left or Top selects the five-column grid for that coordinate. Pile 7, for instance,
// has column (7 - 1) % 5 = 1 and row (7 - 1) / 5 = 1, which puts it at 215, 115. No acceptance
// rule is set here, so the caller has to install OnAddWithRule on the returned pile.
TDeck* NonBuildingGames::AddGridPile(int i, int Count, int Left, int Top) {
  TDeck* t = Tableau(i) = Board().AddDeck();
  // Grandfather's grid: four rows of five; the piles fan two cards out sideways.
  PlaceAt(t, Left >= 0 ? Left : 125 + 90 * ((i - 1) % 5), Top >= 0 ? Top : 5 + 110 * ((i - 1) / 5));
  t->SetGShift(10);
  // Tag 4 marks a card's origin as the grid: AcceptUnderTwoNotFromTag4 reads it through HostDeck
  // to refuse moves between grid piles.
  t->SetTag(4);
  t->CanShowCard = true;
  t->DeckTag = Count;
  t->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
  return t;
}

// Waste serves here only as the holder of the undealt pack. The setup loads 104 cards into it and
// deals from it, and FinishGridDeal then frees it, so games that start this way have a null Waste
// during play.
void NonBuildingGames::AddPackAndStock(int Left, int Top) {
  TBoard& b = Board();
  Waste = b.AddDeck();
  PlaceAt(Waste, Left, Top);
  Stock = b.AddDeck();
  PlaceAt(Stock, 10, 5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->SetShowEmpty(2);
}

// StockCards must be exactly what the earlier deals left in the pack, because the pile is freed
// straight after. Twenty: 104 - 8 - 20 = 76. Colorado: 104 - 20 = 84. Caprice: 104 - 8 - 12 = 84.
// Grandmother: 104 - 22 - 1 = 81.
void NonBuildingGames::FinishGridDeal(int StockCards, bool StockFaceUp) {
  for (int j = 1; j <= StockCards; ++j) DealRandomCard(Stock, Waste, StockFaceUp);
  Board().FreeDeck(Waste);
  Waste = nullptr;
}

// Extra is one more source pile beside the grid: the waste in Grandfather, the stock in Colorado
// and Caprice. Base cards are tried before building cards, so a pile started in this pass can
// already be built on by the calls that follow.
void NonBuildingGames::PlayToTwoSets(TDeck* Extra) {
  if (AutoPlayOff) return;
  const TDeckArray up = SlotGroup(FoundationSlots), down = SlotGroup(ReserveSlots), tab = SlotGroup(TableauSlots);
  const int n = GroupCount(TableauSlots);
  TDeck* u = Foundation(1);
  TDeck* d = Reserve(1);
  AutoPlayBaseDuziz(up, 4, tab, n, Extra, u->CardVal(), false);
  AutoPlayBaseDuziz(down, 4, tab, n, Extra, d->CardVal(), false);
  AutoPlayToFoundations(up, 4, tab, n, Extra, u->Rule, u->CardVal(), u->Wait, false);
  AutoPlayToFoundations(down, 4, tab, n, Extra, d->Rule, d->CardVal(), d->Wait, false);
}

bool NonBuildingGames::TwoSetsComplete() {
  return AllFoundationsComplete(SlotGroup(FoundationSlots), 4) && AllFoundationsComplete(SlotGroup(ReserveSlots), 4);
}

// Piles are filled in slot order, and the stock is tested again before each one because the
// previous fill may have taken its last card. With piles 3, 9 and 14 empty and two cards left, 3
// and 9 are filled and 14 stays empty. The card has to be turned up because Twenty's stock is
// dealt face down.
void NonBuildingGames::FillEmptyGridFromStock() {
  const int n = GroupCount(TableauSlots);
  for (int i = 1; i <= n && Stock && Stock->TopCard; ++i)
    if (TDeck* t = Tableau(i); t && t->IsEmpty()) TurnUpAndMove(t, Stock->TopCard);
}

// --- handlers ---

void NonBuildingGames::AcceptUnderTwoNotFromTag4(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  // Sender is the pile that would receive the card, while Card->HostDeck is where it lies now.
  // Rank and suit play no part: a pile holding 0 or 1 cards takes one more unless it comes from a
  // tag 4 pile, and a null card is refused.
  Action = Card && Sender->DuzizCount() < 2 && !(Card->HostDeck && Card->HostDeck->Tag() == 4);
}

void NonBuildingGames::Twenty_SelectStock(TDeck* Sender, TCard*& Card, bool& Action, bool clicked, bool& clickable,
                                          bool& ActionOnClick) {
  // One card onto every pile, empty or not, as one undo step.
  StockDealToEachPile(Sender, Card, Action, clicked, clickable, ActionOnClick);
}

// An undo can change the stock or the pass count, so the mark is worked out again from the present
// state instead of being remembered. Mark 2 is for a stock with nothing more to give, 3 for the
// other case; the pile is redrawn only when the mark changes.
void NonBuildingGames::Grandfather_AfterUndo(TDeck*) {
  const TBoard& b = Board();
  if (!Stock) return;
  const bool spent = b.Rotation_Counter() == b.Rotation_Number || StockPlayedOut();
  const int look = spent ? 2 : 3;
  if (Stock->ShowEmpty() != look) {
    Stock->SetShowEmpty(look);
    Stock->Invalidate();
  }
}

void NonBuildingGames::Grandfather_Timer() {
  CheckTimerOff();
  if (StockPlayedOut() && Stock->ShowEmpty() == 3) Stock->SetShowEmpty(2);
  PlayToTwoSets(Waste);
  WinOrStuck(TwoSetsComplete());
}

// Twenty makes no automatic foundation plays. Its foundations are set up without the refill
// handler, so this check is what gives emptied piles a stock card.
void NonBuildingGames::Twenty_Timer() {
  CheckTimerOff();
  FillEmptyGridFromStock();
  WinOrStuck(TwoSetsComplete());
}

// Foundation plays run before the refill, so a grid pile they empty gets a stock card in the same
// check. Caprice uses this timer too, with Wait set to true on its foundations, which
// PlayToTwoSets passes on.
void NonBuildingGames::Colorado_Timer() {
  CheckTimerOff();
  PlayToTwoSets(Stock);
  FillEmptyGridFromStock();
  WinOrStuck(TwoSetsComplete());
}

// --- setups ---

void NonBuildingGames::Grandfather_Setup() {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(10, 5, 10, 150);
  // A played-out stock has nothing for a redeal to gather: the check crosses it, and
  // the mark set again after Redo, a reopened game or a restored snapshot follows suit.
  CrossWhenPlayedOut = true;
  AddTwoFoundationSets(595, true, true);
  for (int i = 1; i <= 20; ++i) {
    TDeck* t = AddGridPile(i, 20);
    t->OnAddWithRule = Handler<&NonBuildingGames::AcceptUnderTwoNotFromTag4>(this);
    t->OnAfterMove = Handler<&GameSession::RefillFromWasteOrStock>(static_cast<GameSession*>(this));
    t->TipString = QStringLiteral(
        "Each Tableau can contain up to 2 cards    Play any cards from the waste only    No building within the "
        "Tableau");
    t->EmptyDeckTipString = QStringLiteral("Play %s on the empty Tableau");
  }
  b.OnAfterUndo = Handler<&NonBuildingGames::Grandfather_AfterUndo>(this);
  InstallFanHooks();
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  for (int i = 1; i <= 20; ++i) DealRandomCard(Tableau(i), Waste, true);
  for (int j = 1; j <= 84; ++j) DealRandomCard(Stock, Waste, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  SetCheckHandler<&NonBuildingGames::Grandfather_Timer>(this);
}

void NonBuildingGames::Twenty_Setup() {
  TBoard& b = Board();
  AddPackAndStock(10, 125);
  Stock->OnSelect = Handler<&NonBuildingGames::Twenty_SelectStock>(this);
  Stock->TipString = QString::fromLatin1(DealToEachTip);
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  AddTwoFoundationSets(595, false, false);
  for (int i = 1; i <= 20; ++i) {
    TDeck* t = AddGridPile(i, 20);
    t->OnAddWithRule = Handler<&GameSession::AcceptAnyOnEmpty>(static_cast<GameSession*>(this));
    t->TipString = t->EmptyDeckTipString =
        QString::fromLatin1(tips::TableauToFoundationsNoBuilding);
  }
  SetFoundationBase(FoundationSlots, TableauSlots, 1);
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  // This call comes before the random draws so that the eight base cards are still in the pack to
  // be picked out. It leaves 96 cards, which split into 20 for the grid and 76 for the stock.
  DealSecondPackAcesAndKings(Waste);
  for (int i = 1; i <= 20; ++i) DealRandomCard(Tableau(i), Waste, true);
  FinishGridDeal(76, false);
  SetCheckHandler<&NonBuildingGames::Twenty_Timer>(this);
}

void NonBuildingGames::Colorado_Setup() {
  TBoard& b = Board();
  AddPackAndStock(10, 125);
  Stock->SetTag(1);
  Stock->TipString = QString::fromLatin1(tips::StockToFoundationsAndTableau);
  Stock->EmptyDeckTipString = QStringLiteral("No redeal");
  AddTwoFoundationSets(595, true, true);
  for (int i = 1; i <= 20; ++i) {
    TDeck* t = AddGridPile(i, 20);
    t->OnAddWithRule = Handler<&GameSession::AcceptFromStockPile>(static_cast<GameSession*>(this));
    t->TipString = t->EmptyDeckTipString =
        QStringLiteral("Play any cards from the stock only    No building within the Tableau");
  }
  SetFoundationBase(FoundationSlots, TableauSlots, 1);
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  for (int i = 1; i <= 20; ++i) DealRandomCard(Tableau(i), Waste, true);
  FinishGridDeal(84, true);
  SetCheckHandler<&NonBuildingGames::Colorado_Timer>(this);
}

void NonBuildingGames::Caprice_Setup() {
  TBoard& b = Board();
  AddPackAndStock(100, 5);
  Stock->OnSelect = Handler<&GameSession::StockDealToEachPileQuiet>(static_cast<GameSession*>(this));
  Stock->TipString = QString::fromLatin1(DealToEachTip);
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  // AddTwoFoundationSets writes Wait = false on all eight piles, so the loop that sets it to true
  // has to stay below this call.
  AddTwoFoundationSets(590, false, true);
  CreateTableau(FoundationSlots, 1, 0, 0, 1, 0, TableauSlots, 12, 18, 0);
  for (int i = 1; i <= 12; ++i) {
    TDeck* t = Tableau(i);
    PlaceAt(t, 105 + 79 * ((i - 1) % 6), 5 + 270 * ((i - 1) / 6));
    t->SetTag(4);
    t->OnAfterMove = Handler<&GameSession::RefillFromWasteOrStock>(static_cast<GameSession*>(this));
  }
  // Caprice plays only safe cards by itself, whatever its tableau's rule would allow.
  for (int i = 1; i <= 4; ++i) Foundation(i)->Wait = Reserve(i)->Wait = true;
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  DealSecondPackAcesAndKings(Waste);
  for (int i = 1; i <= 12; ++i) DealRandomCard(Tableau(i), Waste, true);
  FinishGridDeal(84, false);
  SetCheckHandler<&NonBuildingGames::Colorado_Timer>(this);
}

// --- Grandmother ---

void NonBuildingGames::GrandmotherAccept(int Set, TDeck* Sender, TCard* Card, bool& Action, TCardRule Rule) {
  // A pile at its MaxCardCount refuses the card, and a limit of 0 or less counts as no limit. A
  // pile that has cards leaves the choice to Rule; an empty one wants the set's base rank, which
  // is read from slot 1.
  Action = false;
  if (!Card || (Sender->MaxCardCount > 0 && Sender->DuzizCount() >= Sender->MaxCardCount)) return;
  if (Sender->TopCard) {
    Action = Rule(Sender->TopCard, Card);
    return;
  }
  const TDeckArray set{SlotAt(Set, 1), SlotAt(Set, 2), SlotAt(Set, 3), SlotAt(Set, 4)};
  // With two packs there are two copies of a base card. If the base is 7 and a Seven of Hearts has
  // already started a pile, the second Seven of Hearts is refused, which keeps one pile for each
  // suit in the set.
  Action = Card->Rank() == SlotAt(Set, 1)->CardVal() && !SuitHasFoundation(set, 4, Card);
}

void NonBuildingGames::Grandmother_AcceptFoundationUp(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  // The slots are swapped compared with the other games here: ReserveSlots hold the up set and
  // FoundationSlots the down set.
  GrandmotherAccept(ReserveSlots, Sender, Card, Action, RuleUpInSuit);
}

void NonBuildingGames::Grandmother_AcceptFoundationDown(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  GrandmotherAccept(FoundationSlots, Sender, Card, Action, RuleDownInSuit);
}

void NonBuildingGames::Grandmother_AfterMove(TDeck* Source, TDeck*, TCard*) {
  // An emptied tableau pile takes the stock's top card; an emptied reserve stays empty.
  if (!Source || !Source->IsEmpty() || Source == Stock || Source->Tag() == 5 || !Stock || !Stock->TopCard) return;
  // The stock was dealt face up, so the card needs no turning. The source of this move is Stock,
  // which the test above excludes, so a further call of this handler for it would stop there.
  Source->MoveCard(Stock->TopCard);
}

void NonBuildingGames::Grandmother_Timer() {
  CheckTimerOff();
  if (!AutoPlayOff) {
    const TDeckArray down = SlotGroup(FoundationSlots), up = SlotGroup(ReserveSlots);
    const TDeckArray tab = SlotGroup(TableauSlots), res = SlotGroup(GrandmotherReserveSlots);
    TDeck* d = Foundation(1);
    TDeck* u = Reserve(1);
    const int n = GroupCount(TableauSlots);
    AutoPlayBaseDuziz(down, 4, tab, n, Stock, d->CardVal(), false);
    AutoPlayBaseDuziz(down, 4, res, 4, Stock, d->CardVal(), false);
    AutoPlayBaseDuziz(up, 4, tab, n, Stock, u->CardVal(), false);
    AutoPlayBaseDuziz(up, 4, res, 4, Stock, u->CardVal(), false);
    AutoPlayDown(down, 4, tab, n, Stock, d->Rule, d->CardVal(), d->Wait, false);
    AutoPlayDown(down, 4, res, 4, Stock, d->Rule, d->CardVal(), d->Wait, false);
    AutoPlayUp(up, 4, tab, n, Stock, u->Rule, u->CardVal(), u->Wait, false);
    AutoPlayUp(up, 4, res, 4, Stock, u->Rule, u->CardVal(), u->Wait, false);
  }
  WinOrStuck(TwoSetsComplete());
}

void NonBuildingGames::Grandmother_Setup() {
  TBoard& b = Board();
  AddPackAndStock(10, 125);
  Stock->TipString = QStringLiteral("Play cards from the Stock to the tableau, foundations or reserves");
  Stock->EmptyDeckTipString = QStringLiteral("No redeal");
  // The down set, then the up set: rows of four whose base comes from the dealt card.
  for (int set = 0; set < 2; ++set)
    for (int i = 1; i <= 4; ++i) {
      const bool down = set == 0;
      TDeck* f = SlotAt(down ? FoundationSlots : ReserveSlots, i) = b.AddDeck();
      PlaceAt(f, (down ? 27 : 380) + 78 * i, 5);
      f->SetShowEmpty(1);
      f->SetFlatPile(false);
      f->MaxCardCount = 13;
      f->OnSelect = b.RefuseSelectHandler();
      f->OnAddWithRule = down ? Handler<&NonBuildingGames::Grandmother_AcceptFoundationDown>(this)
                              : Handler<&NonBuildingGames::Grandmother_AcceptFoundationUp>(this);
      f->OnAfterMove = Handler<&NonBuildingGames::Grandmother_AfterMove>(this);
      f->DeckTag = 4;
      f->Rule = down ? RuleDownInSuit : RuleUpInSuit;
      f->SetCardVal(down ? 1 : 13);
      f->Wait = false;
      if (down) f->AcceptCardGroup = false;
      f->TipString = QStringLiteral("Build the Foundation %s");
      f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
    }
  for (int i = 1; i <= 4; ++i) {
    TDeck* r = SlotAt(GrandmotherReserveSlots, i) = b.AddDeck();
    PlaceAt(r, 189 + 84 * i, 416);
    r->SetShowEmpty(3);
    r->OnAddWithRule = Handler<&GameSession::AcceptSingleOnEmpty>(static_cast<GameSession*>(this));
    r->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
    r->OnAfterMove = Handler<&NonBuildingGames::Grandmother_AfterMove>(this);
    // Tag 5 has two effects: Grandmother_AfterMove leaves an emptied reserve alone, and
    // AcceptUnderTwoNotFromTag4 lets a reserve's card into the grid.
    r->SetTag(5);
    r->DeckTag = 4;
    r->TipString = r->EmptyDeckTipString =
        QStringLiteral("No building       Play cards from the Waste to the foundations and to the tableau");
  }
  for (int i = 1; i <= 22; ++i) {
    TDeck* t = i <= 16 ? AddGridPile(i, 22, 105 + 84 * ((i - 1) % 8), i <= 8 ? 110 : 210)
                       : AddGridPile(i, 22, 155 + 98 * (i - 17), 310);
    t->OnAddWithRule = Handler<&NonBuildingGames::AcceptUnderTwoNotFromTag4>(this);
    t->OnAfterMove = Handler<&NonBuildingGames::Grandmother_AfterMove>(this);
    t->TipString = QStringLiteral("Each Tableau can contain up to 2 cards      No building within the Tableau");
    t->EmptyDeckTipString = QStringLiteral("Play %s on the empty Tableau");
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  for (int i = 1; i <= 22; ++i) DealRandomCard(Tableau(i), Waste, true);
  DealRandomCard(Foundation(1), Waste, true);
  // The dealt card's rank starts the down set; the up set starts one rank above it.
  const int r = Foundation(1)->TopCard->Rank();
  for (int i = 1; i <= 4; ++i) {
    Foundation(i)->SetCardVal(r);
    // The modulo wraps the King round to the Ace: a dealt 7 gives base 8, and a dealt King gives
    // 13 % 13 + 1 = 1.
    Reserve(i)->SetCardVal(r % 13 + 1);
  }
  FinishGridDeal(81, true);
  SetCheckHandler<&NonBuildingGames::Grandmother_Timer>(this);
}

}  // namespace orv
