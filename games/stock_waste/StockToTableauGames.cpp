// Games whose stock deals straight onto the tableau: a click puts one card on every
// pile (or turns one onto the first pile); there is no waste. The pack lies on a pile
// of its own while it is dealt, and that pile is freed afterwards.
#include "games/stock_waste/StockWasteGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

namespace {

// Each of these numbers is compared with BaseGameNumber inside a setup that serves two games, to
// pick the layout, the size of the deal or the reserve's rule.
constexpr int MilliganHarp = 297;
constexpr int YeastDough = 151;
constexpr int GiantII = 229;

// A field that a layout doesn't name keeps the default from TStockTableauLayout, so changing a
// default there moves the piles of several games at once. Named fields have to follow the order of
// their declaration.
const TStockTableauLayout Carlton{.FoundLeft = 112, .FoundStep = 76, .TabLeft = 112, .TabStep = 76};
const TStockTableauLayout MilliganHarpRow{.FoundLeft = 112, .FoundStep = 76, .TabLeft = 112, .TabStep = 76,
                                          .VBShift = 8, .TurnUp = true};
const TStockTableauLayout Masquerade{.PackTop = 5, .FoundLeft = 138, .FoundStep = 78, .TabLeft = 138, .TabTop = 130,
                                     .TabStep = 78, .VShift = 18, .AceStaysUp = true};
const TStockTableauLayout Giant{.FoundLeft = 120, .FoundStep = 75, .TabLeft = 120, .TabStep = 75};
const TStockTableauLayout Agnes{.PackTop = 5, .StockLeft = 5, .FoundLeft = 224, .FoundStep = 78, .FoundCount = 4,
                                .TabTop = 125, .TabStep = 90, .TabCount = 7, .VBShift = 11,
                                .Click = StockClick::SevenPiles, .StockTagTwo = true};
// PackOnFoundation makes FitAndLoadPack load the cards onto the first foundation instead of Waste,
// and FinishStockTableauPack then sets the score by hand.
const TStockTableauLayout EastHaven{.PackTop = 5, .StockLeft = 5, .FoundLeft = 238, .FoundStep = 90,
                                   .FoundCount = 4, .TabLeft = 5, .TabTop = 120, .TabStep = 84, .TabCount = 7,
                                   .VBShift = 11, .Click = StockClick::SevenPiles, .StockTagTwo = true,
                                   .TurnUp = true, .PackOnFoundation = true};
// Blockade places its piles itself: foundations in two columns, the tableau in two rows.
const TStockTableauLayout Blockade{.PackTop = 5, .TabCount = 12, .Click = StockClick::EachPileQuiet,
                                   .AllFlags = true, .RefillEmptied = true};
// Shared by both games that Imperial_Guards_Setup serves; ExtraPile gives them the reserve whose
// rule is chosen there.
const TStockTableauLayout ImperialGuards{.FoundLeft = 120, .FoundStep = 75, .TabLeft = 120, .TabStep = 75,
                                        .ExtraPile = true};
// BaseRank goes to both the foundations and the tableau, so the two always agree on the base card.
const TStockTableauLayout Jamestown{.FoundLeft = 107, .FoundStep = 76, .BaseRank = 13, .TabStep = 90, .VBShift = 7,
                                   .TurnUp = true};
const TStockTableauLayout Downhill{.FoundLeft = 112, .FoundStep = 83, .TabStep = 76, .TabCount = 10, .VBShift = 8,
                                  .TurnUp = true};
const TStockTableauLayout Victoria{.FoundLeft = 112, .FoundStep = 78, .TabStep = 81, .TabCount = 9, .VBShift = 8};
const TStockTableauLayout SixBySix{.FoundLeft = 120, .FoundStep = 85, .FoundCount = 4, .TabLeft = 120,
                                   .TabStep = 75, .TabCount = 6, .Click = StockClick::FirstPile};
const TStockTableauLayout Snake{.PackLeft = 5, .PackTop = 130, .StockLeft = 5, .FoundLeft = 109, .FoundStep = 82,
                                .TabLeft = 5, .TabTop = 125, .TabStep = 97, .VShift = 18,
                                .Click = StockClick::FirstPile, .AceStaysUp = true};

}  // namespace

// Tells whether Upper may lie directly on Lower: a black 7 on a red 8 passes, a red 7 on a red 8
// does not. A null Upper passes before Lower is looked at, and an Ace as Lower is refused, so no
// King can follow it.
bool IsDownAlternatePairNoAce(TCard* Lower, TCard* Upper) {
  if (!Upper) return true;
  return Lower && RuleAlternateColor(Lower, Upper) && RuleDown(Lower, Upper) && Lower->Rank() != 1;
}

// --- the shared steps ---

TDeck* StockWasteGames::AddDealingStock(int Left, int Top, StockClick Click) {
  auto* session = static_cast<GameSession*>(this);
  const QString eachPile = QStringLiteral("Click on the Stock to deal one card to each tableau pile");
  // Every listed click returns from inside the switch. BuildStockTableau ignores the returned pile
  // and goes on with the Stock member, so Stock has to be set by the time this returns.
  switch (Click) {
    case StockClick::EachPile:
      return AddClickStock(Left, Top, Handler<&GameSession::StockDealToEachPile>(session), eachPile);
    case StockClick::EachPileQuiet:
      return AddClickStock(Left, Top, Handler<&GameSession::StockDealToEachPileQuiet>(session), eachPile);
    case StockClick::FourPiles:
      return AddClickStock(Left, Top, Handler<&GameSession::StockDealToFourPiles>(session), eachPile);
    case StockClick::SevenPiles:
      return AddClickStock(Left, Top, Handler<&StockWasteGames::StockDealToSevenPiles>(this), eachPile);
    case StockClick::FirstPile:
      return AddClickStock(Left, Top, Handler<&StockWasteGames::StockTurnToFirstTableau>(this),
                           QStringLiteral("Click on the Stock to turn up one card to the first tableau pile"));
    case StockClick::Nothing:
      return AddClickStock(Left, Top, Board().RefuseSelectHandler(),
                           QStringLiteral("Empty tableau piles are automatically filled from the Stock"));
  }
  return nullptr;
}

// Creates the piles in a fixed order: pack, stock, foundations, reserve if wanted, tableau. The
// layout is not fitted yet, which lets a setup such as Blockade or Snake still adjust piles before
// it calls FitAndLoadPack.
void StockWasteGames::BuildStockTableau(const TStockTableauLayout& L) {
  TBoard& b = Board();
  // The pack pile takes the first pile number even where the pack lies elsewhere.
  Waste = b.AddDeck();
  Waste->SetVLeft(L.PackLeft);
  Waste->SetVTop(L.PackTop);
  AddDealingStock(L.StockLeft, L.StockTop, L.Click);
  if (L.StockTagTwo) Stock->SetTag(2);
  CreateFoundations(L.FoundLeft, L.FoundTop, 1, L.FoundStep, FoundationSlots, L.FoundCount, L.BaseRank);
  if (L.ExtraPile) {
    TDeck* x = Reserve(1) = b.AddDeck();
    x->SetVLeft(10);
    x->SetVTop(150);
    x->SetVShift(17);
    x->SetTag(115);
    x->SetShowEmpty(3);
    x->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
    x->TipString = QStringLiteral("Play top card from the Reserve to the tableau or to the foundations");
  }
  CreateTableau(FoundationSlots, L.BaseRank, L.TabLeft, L.TabTop, 1, L.TabStep, TableauSlots, L.TabCount, L.VShift,
                0);
  auto* session = static_cast<GameSession*>(this);
  // Stays empty when neither flag is set, and the tests below then leave the piles' own handler
  // alone. If a layout set both flags, the refill handler would replace the turning up.
  TDeckNEvent afterMove;
  if (L.TurnUp) afterMove = Handler<&GameSession::TurnUpTopCardExceptStock>(session);
  if (L.RefillEmptied) afterMove = Handler<&GameSession::RefillFromWasteOrStock>(session);
  for (int i = 1; i <= L.FoundCount; ++i) {
    if (afterMove) Foundation(i)->OnAfterMove = afterMove;
    if (L.AceStaysUp) Foundation(i)->OnSelect = Handler<&GameSession::FoundationSelectNoAce>(session);
  }
  for (int i = 1; i <= L.TabCount; ++i) {
    TDeck* t = Tableau(i);
    // Imperial_Guards_AcceptReserve recognises a tableau pile by this tag when it decides whether
    // to ask about moving a column.
    t->SetTag(4);
    if (L.VBShift) t->SetVBShift(L.VBShift);
    if (afterMove) t->OnAfterMove = afterMove;
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  if (L.AllFlags) b.SpreadVertically = b.CenterVertically = true;
}

// Returns the pile that really holds the pack. Setups must deal from it and not from Waste, which
// stays empty when the pack lies on a foundation. Piles have to be in their final places before
// this call, because it fits the layout first.
TDeck* StockWasteGames::FitAndLoadPack(const TStockTableauLayout& L, int Cards) {
  Board().FitLayout();
  TDeck* pack = L.PackOnFoundation ? Foundation(1) : Waste;
  LoadPack(pack, Cards);
  return pack;
}

// Runs once the pack has been dealt out. With the pack on a foundation, the score is set outright,
// so whatever loading and dealing there did to it no longer counts.
void StockWasteGames::FinishStockTableauPack(const TStockTableauLayout& L) {
  FreeTemporaryPiles();
  if (L.PackOnFoundation) Board().SetScore(-52);
}

// Clears each member after freeing its pile, so a second call finds nothing to do. SinglePiles[4]
// is freed too, and The Spark keeps its second waste pile there, so that game can't use this after
// its setup.
void StockWasteGames::FreeTemporaryPiles(bool AlsoStock) {
  TBoard& b = Board();
  // The stock's entry is a null pointer unless AlsoStock is set, hence the double test on d and
  // *d.
  for (TDeck** d : {&Waste, &SinglePiles[4], AlsoStock ? &Stock : nullptr})
    if (d && *d) {
      b.FreeDeck(*d);
      *d = nullptr;
    }
}

// --- the stock clicks ---

void StockWasteGames::StockDealToSevenPiles(TDeck* Sender, TCard*&, bool& Action, bool clicked, bool& clickable,
                                            bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = Sender->TopCard != nullptr;
  // Without a click this only reports whether a deal is possible and moves nothing. Unlike
  // StockDealIfNoEmptyPile, an empty tableau pile does not stop the deal.
  if (!ActionOnClick || !clicked) return;
  TBoard& b = Board();
  // Opens a move group only if none is open, and closes only the one it opened, so a deal made
  // inside a larger group stays part of it.
  const bool open = !b.MoveGroupOpen;
  if (open) b.BeginMoveGroup();
  // The last deal may be short: Agnes starts with 23 cards in stock, so after three full deals a
  // fourth reaches piles 1 and 2 only. TopCard is read anew each round because the move has just
  // taken the previous one away.
  for (int i = 1; i <= 7 && Sender->TopCard; ++i)
    if (TDeck* t = Tableau(i)) {
      TCard* c = Sender->TopCard;
      c->SetFace(true);
      t->MoveCard(c);
    }
  if (open) b.EndMoveGroup();
}

void StockWasteGames::StockTurnToFirstTableau(TDeck* Sender, TCard*&, bool& Action, bool clicked, bool& clickable,
                                              bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = Sender->TopCard != nullptr;
  if (ActionOnClick && clicked) TurnUpAndMove(Tableau(1), Sender->TopCard);
}

// Any card may go to the empty reserve. The player is asked only on a real click, and only if the
// card continues a run on a tableau pile; the answer is passed back by changing ACard.
void StockWasteGames::Imperial_Guards_AcceptReserve(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  Action = false;
  if (!ACard || !Sender->IsEmpty()) return;
  Action = true;
  TCard* below = ACard->CardBelow;
  if (!clicked || !ACard->HostDeck || ACard->HostDeck->Tag() != 4 || !below ||
      !IsDownAlternatePairNoAce(below, ACard))
    return;
  switch (Ui().AskEmptyColumn()) {
    case EmptyColAnswer::MoveColumn: {
      // The run down to its deepest card, or the pile's bottom card.
      TCard* X = below;
      // Walks down while the next card is face up and in sequence. With a red 9, black 8 and red 7
      // on a face-down card, clicking the 7 starts at the 8 and ends at the 9, which then carries
      // the run.
      if (X != ACard->HostDeck->BottomCard())
        while (X->CardBelow && X->CardBelow->Face() && IsDownAlternatePairNoAce(X->CardBelow, X)) X = X->CardBelow;
      ACard = X;
      break;
    }
    case EmptyColAnswer::MoveSingleCard: break;
    // Any other answer cancels: Action stays true, but the null card leaves nothing to move.
    default: ACard = nullptr; break;
  }
}

// --- the setups ---

void StockWasteGames::Carlton_Setup() {
  const bool harp = BaseGameNumber == MilliganHarp;
  const TStockTableauLayout& L = harp ? MilliganHarpRow : Carlton;
  BuildStockTableau(L);
  TDeck* pack = FitAndLoadPack(L, 104);
  // Eight steps take 1 + 2 + ... + 8 = 36 cards, which leaves the 68 for the stock. The count
  // below must change with the deal.
  Staircase(pack, 8, !harp);
  RestToStock(pack, 68);
  FinishStockTableau<&GameSession::Uni_Timer>(L);
}

void StockWasteGames::Masquerade_Setup() {
  BuildStockTableau(Masquerade);
  TDeck* pack = FitAndLoadPack(Masquerade, 104);
  for (int i = 1; i <= 8; ++i) DealRandomCard(Tableau(i), pack);
  RestToStock(pack, 96);
  FinishStockTableau<&GameSession::Uni_Timer>(Masquerade);
}

// Complicated differs from Masquerade only by its rules row.
void StockWasteGames::Complicated_Setup() { Masquerade_Setup(); }

void StockWasteGames::Giant_Setup() {
  BuildStockTableau(Giant);
  TDeck* pack = FitAndLoadPack(Giant, 104);
  // Three rows of eight for Yeast Dough and one row otherwise, leaving 80 or 96 cards.
  const int dealt = BaseGameNumber == YeastDough ? 24 : 8;
  InTurn(pack, 8, dealt);
  RestToStock(pack, 104 - dealt);
  FinishStockTableau<&GameSession::Uni_Timer>(Giant);
}

void StockWasteGames::Agnes_Setup() {
  BuildStockTableau(Agnes);
  TDeck* pack = FitAndLoadPack(Agnes, 52);
  Staircase(pack, 7, true);
  // The card on the first foundation sets the base of every foundation and pile.
  DealRandomCard(Foundation(1), pack);
  // The rank can be read only after the card is dealt, and it replaces the base that
  // BuildStockTableau gave the piles. The staircase's 28 cards and this one leave 23.
  FoundationBase = Foundation(1)->TopCard->Rank();
  SetFoundationBase(FoundationSlots, TableauSlots, FoundationBase);
  RestToStock(pack, 23);
  FinishStockTableau<&GameSession::Uni_Timer>(Agnes);
}

void StockWasteGames::EastHaven_Setup() {
  BuildStockTableau(EastHaven);
  TDeck* pack = FitAndLoadPack(EastHaven, 52);
  PileByPile(pack, 7, 3, 3);
  RestToStock(pack, 31);
  FinishStockTableau<&GameSession::Uni_Timer>(EastHaven);
}

void StockWasteGames::Blockade_Setup() {
  BuildStockTableau(Blockade);
  // Both placements must come before FitAndLoadPack, which fits the layout to where the piles
  // stand.
  PlaceInTwoColumns(FoundationSlots, 8, 590, 670, 5, 110);
  PlaceInRows(TableauSlots, 12, 6, 105, 79, 5, 270);
  TDeck* pack = FitAndLoadPack(Blockade, 104);
  for (int i = 1; i <= 12; ++i) DealRandomCard(Tableau(i), pack);
  RestToStock(pack, 92);
  FinishStockTableau<&GameSession::Uni_Timer>(Blockade);
}

void StockWasteGames::Imperial_Guards_Setup() {
  BuildStockTableau(ImperialGuards);
  // Replaces the text set when the stock was created, so it has to follow BuildStockTableau.
  Stock->EmptyDeckTipString = QStringLiteral("Click on the button to redeal");
  TDeck* extra = Reserve(1);
  // Giant II takes single cards only and never asks; the other game can take a whole run through
  // the question in Imperial_Guards_AcceptReserve.
  if (BaseGameNumber == GiantII) {
    extra->OnAddWithRule = Handler<&GameSession::AcceptAnyOnEmpty>(static_cast<GameSession*>(this));
    extra->AcceptCardGroup = false;
    extra->EmptyDeckTipString = QStringLiteral("Play %s on the empty Tableau");
  } else {
    extra->OnAddWithRule = Handler<&StockWasteGames::Imperial_Guards_AcceptReserve>(this);
    extra->EmptyDeckTipString = QStringLiteral("Play any card or group of cards on the empty Tableau");
  }
  TDeck* pack = FitAndLoadPack(ImperialGuards, 104);
  InTurn(pack, 8, 8);
  RestToStock(pack, 96);
  FinishStockTableau<&GameSession::Stairs_Timer>(ImperialGuards);
}

void StockWasteGames::Jamestown_Setup() {
  BuildStockTableau(Jamestown);
  TDeck* pack = FitAndLoadPack(Jamestown, 104);
  // Seven rows of eight: the first 48 cards go face down and the last eight face up.
  InTurn(pack, 8, 56, 48);
  RestToStock(pack, 48);
  FinishStockTableau<&GameSession::Uni_Timer>(Jamestown);
}

void StockWasteGames::Downhill_Setup() {
  BuildStockTableau(Downhill);
  TDeck* pack = FitAndLoadPack(Downhill, 104);
  // Ten steps use 55 cards, leaving 49.
  Staircase(pack, 10);
  RestToStock(pack, 49);
  FinishStockTableau<&GameSession::Uni_Timer>(Downhill);
}

void StockWasteGames::Victoria_Setup() {
  BuildStockTableau(Victoria);
  TDeck* pack = FitAndLoadPack(Victoria, 104);
  // Nine steps use 45 cards, leaving 59.
  Staircase(pack, 9, true);
  RestToStock(pack, 59);
  FinishStockTableau<&GameSession::Uni_Timer>(Victoria);
}

void StockWasteGames::Six_By_Six_Setup() {
  BuildStockTableau(SixBySix);
  TDeck* pack = FitAndLoadPack(SixBySix, 52);
  RowsSendingAcesUp(pack, 6, 6);
  // No count is given here, unlike in the other setups of this group.
  RestToStock(pack);
  FinishStockTableau<&GameSession::Uni_Timer>(SixBySix);
}

void StockWasteGames::Snake_Setup() {
  BuildStockTableau(Snake);
  // Every stock click adds to the first pile, which could grow from 8 cards to 48, so its cards
  // lie closer together than the 18 the layout gives the other piles.
  Tableau(1)->SetVShift(7);
  TDeck* pack = FitAndLoadPack(Snake, 104);
  InTurn(pack, 8, 64);
  RestToStock(pack, 40);
  FinishStockTableau<&GameSession::Uni_Timer>(Snake);
}

}  // namespace orv
