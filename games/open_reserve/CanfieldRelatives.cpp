// Canfield's relatives with a standard stock and waste and a base rank fixed at the deal:
// by a random card on the first foundation, or by the four Twos pulled from the pack
// (Storehause, Dealer's Dozen). Chameleon, Storehause, Dealer's Dozen and Rainbow refill
// empty columns from a reserve on the next tick; Steeplechase and The Plot keep a
// reserve without refills; Short Direzuvev and Rectangle have none. The Plot completes
// its first foundation before the other seven may start.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

namespace {

constexpr int DealersDozen = 241;

// Gives Count slots from First on one shared Tag or, when Numbered, Tag + i, so Tag 10 over 6
// piles makes 11 to 16. Empty slots are skipped.
void TagAll(GameSession& s, int First, int Count, int Tag, bool Numbered = false) {
  for (int i = 1; i <= Count; ++i)
    if (TDeck* d = s.SlotAt(First, i)) d->SetTag(Numbered ? Tag + i : Tag);
}

// The Plot's first foundation must be complete before the base rank plays elsewhere.
bool FirstFoundationFull(const TDeck* F) { return F && F->DuzizCount() >= F->MaxCardCount; }

}  // namespace

// The piles must exist by now, since the layout is fitted to them before the pack is loaded. The
// pack lies on the Waste itself, so the setups deal out of that pile, and their counts have to add
// up to Cards or the rest would stay behind on it.
TDeck* OpenReserveGames::FitAndLoad(int Cards, bool Vertically) {
  TBoard& b = Board();
  b.SpreadHorizontally = b.CenterHorizontally = true;
  if (Vertically) b.SpreadVertically = b.CenterVertically = true;
  b.FitLayout();
  LoadPack(Waste, Cards);
  return Waste;
}

// The remainder makes each round begin at pile 2 and end on pile 1: with 6 piles, card 1 goes to
// pile 2, card 5 to pile 6 and card 6 to pile 1. Both callers pass a multiple of Piles, 24 on 6
// and 36 on 12, so the piles come out level.
void OpenReserveGames::DealFromSecondPile(TDeck* Pack, int Piles, int Cards) {
  for (int k = 1; k <= Cards; ++k) DealRandomCard(Tableau(k % Piles + 1), Pack);
}

// --- 90 Chameleon, 91 Storehause, 241 Dealer's Dozen, 147 Rainbow ---

// The reserve-refill relatives differ only in these values.
struct OpenReserveGames::TReserveRefillGame {
  int FoundLeft;
  int BaseFrom;        // 1: a random card on the first foundation; 2: the four Twos by place
  int Piles;
  // Base cards, reserve, one card for each pile and the stock must add up to 52: Chameleon has 1 +
  // 12 + 3 + 36, Storehause 4 + 13 + 4 + 31, Dealer's Dozen 4 + 12 + 4 + 32 and Rainbow 1 + 13 + 4
  // + 34.
  int ReserveCards, StockCards;
  bool ChameleonCheck = false;
};

namespace {

using TReserveRefillGame = OpenReserveGames::TReserveRefillGame;

const TReserveRefillGame Chameleon{.FoundLeft = 208, .BaseFrom = 1, .Piles = 3, .ReserveCards = 12, .StockCards = 36,
                                   .ChameleonCheck = true};
const TReserveRefillGame Storehause{.FoundLeft = 220, .BaseFrom = 2, .Piles = 4, .ReserveCards = 13, .StockCards = 31};
const TReserveRefillGame DealersDozenGame{.FoundLeft = 220, .BaseFrom = 2, .Piles = 4, .ReserveCards = 12,
                                          .StockCards = 32};
const TReserveRefillGame Rainbow{.FoundLeft = 220, .BaseFrom = 1, .Piles = 4, .ReserveCards = 13, .StockCards = 34};

}  // namespace

void OpenReserveGames::Chameleon_Setup() { DealReserveRefillGame(Chameleon); }

void OpenReserveGames::Storehause_Setup() {
  DealReserveRefillGame(BaseGameNumber == DealersDozen ? DealersDozenGame : Storehause);
}

void OpenReserveGames::Rainbow_Setup() { DealReserveRefillGame(Rainbow); }

// Builds the piles first, then empties the pack in a fixed order: base cards, reserve, one card to
// each column, the rest face down to the stock. Changing that order changes which cards land
// where.
void OpenReserveGames::DealReserveRefillGame(const TReserveRefillGame& G) {
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(10, 5, 95, 5);
  CreateFoundations(G.FoundLeft, 5, 1, 79, FoundationSlots, 4, G.BaseFrom);
  TDeck* reserve = Reserve(1) = AddReserve(95, 125, 4);
  reserve->DeckTag = G.Piles == 3 ? 1 : 4;
  // Three columns start 37 further right, about half the step of 79, which centres them under the
  // four foundations.
  CreateTableau(FoundationSlots, G.BaseFrom, G.FoundLeft + (G.Piles == 3 ? 37 : 0), 125, 1, 79, TableauSlots, G.Piles,
                18, 0);
  TagAll(*this, TableauSlots, G.Piles, 4);
  TDeck* pack = FitAndLoad(52, false);
  // The fixed positions hold only while the pack is in the order it was loaded, so this must come
  // before the first draw. The deepest card is taken first because lifting one moves those below
  // it up a place: had position 12 gone first, the card at 51 would be at 50.
  if (G.BaseFrom == 2) {
    // The Twos of Spades, Hearts, Diamonds and Clubs onto foundations 1 to 4.
    for (const auto& [f, position] : {std::pair{4, 51}, {3, 38}, {2, 25}, {1, 12}})
      Foundation(f)->DealFrom(pack, position, true);
  } else {
    // This also records FoundationBase, which Chameleon_Timer reads. The branch with the Twos does
    // not call it; Storehause_Timer takes the rank from the first foundation, which suits both
    // branches.
    DealFoundationBase(pack);
  }
  DealCards(reserve, pack, G.ReserveCards);
  DealEach(pack, TableauSlots, G.Piles);
  DealCards(Stock, pack, G.StockCards, false);
  FinishCanfieldWaste();
  if (G.ChameleonCheck)
    SetCheckHandler<&OpenReserveGames::Chameleon_Timer>(this);
  else
    SetCheckHandler<&OpenReserveGames::Storehause_Timer>(this);
}

void OpenReserveGames::Chameleon_Timer() { DealtBaseCheck(4, 3, FoundationBase); }

// Plays by the first foundation's own rule, so a custom game's foundation rule holds.
void OpenReserveGames::Storehause_Timer() { DealtBaseCheck(4, 4, Foundation(1)->CardVal()); }

// --- 19 Steeplechase ---

void OpenReserveGames::Steeplechase_Setup() {
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(5, 5, 5, 140);
  CreateFoundations(116, 5, 1, 78, FoundationSlots, 8, 13);
  for (int i = 1; i <= 8; ++i) {
    Foundation(i)->SetTag(16);
    Foundation(i)->DisabledTag = 16;
  }
  TDeck* reserve = Reserve(1) = AddReserve(116, 112, 0);
  reserve->SetGShift(15);
  reserve->SetTag(15);
  reserve->CanShowCard = true;
  reserve->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
  reserve->TipString = QStringLiteral("Play cards from the Reserve to the foundations");
  reserve->EmptyDeckTipString = QStringLiteral("No building");
  CreateTableau(FoundationSlots, 13, 116, 220, 1, 78, TableauSlots, 8, 18, 0);
  TagAll(*this, TableauSlots, 8, 4);
  TDeck* pack = FitAndLoad(104, false);
  // Here the reserve is drawn before the base card, so the fourteenth draw fixes the base rank.
  // The deal uses up both packs: 13 + 1 + 8 + 82 = 104.
  DealCards(reserve, pack, 13);
  DealFoundationBase(pack);
  DealEach(pack, TableauSlots, 8);
  DealCards(Stock, pack, 82, false);
  FinishCanfieldWaste(10);
  SetCheckHandler<&OpenReserveGames::Steeplechase_Timer>(this);
}

// Offers the reserve ahead of the columns and the waste, so its card goes first where both could
// supply one. Base cards are played whatever AutoPlayOff says; the later ranks follow only when it
// is not set.
void OpenReserveGames::Steeplechase_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray tab = SlotGroup(TableauSlots);
  const TDeckArray alone{Reserve(1)};
  TDeck* F = Foundation(1);
  AutoPlayBaseDuziz(found, 8, alone, 1, nullptr, FoundationBase, true);
  AutoPlayBaseDuziz(found, 8, tab, 8, Waste, FoundationBase, true);
  if (!AutoPlayOff) {
    AutoPlayToFoundations(found, 8, alone, 1, nullptr, F->Rule, F->CardVal(), F->Wait, false);
    AutoPlayToFoundations(found, 8, tab, 8, Waste, F->Rule, F->CardVal(), F->Wait, false);
  }
  WinOrStuck(AllFoundationsComplete(found, 8));
}

// --- 18 Short Direzuvev, 43 Rectangle ---

void OpenReserveGames::Short_Solitaire_Setup() {
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(5, 5, 100, 5);
  CreateFoundationsAndTableau(235, 5, 1, 80, FoundationSlots, 4, 1, 100, 140, 1, 76, TableauSlots, 6, 18, 0);
  TagAll(*this, TableauSlots, 6, 10, true);
  TDeck* pack = FitAndLoad(52, false);
  // The columns are filled before the base card is drawn, so other cards of the base rank may
  // already lie in them. The counts make 24 + 1 + 27 = 52.
  DealFromSecondPile(pack, 6, 24);
  DealFoundationBase(pack);
  DealCards(Stock, pack, 27, false);
  FinishCanfieldWaste();
  SetCheckHandler<&OpenReserveGames::Short_Timer>(this);
}

void OpenReserveGames::Rectangle_Setup() {
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(5, 5, 5, 130);
  CreateFoundationsAndTableau(0, 0, 1, 0, FoundationSlots, 8, 1, 0, 0, 1, 0, TableauSlots, 12, 4, 2);
  PlaceInRows(FoundationSlots, 8, 4, 260, 170, 80, 110);
  // Piles 1 to 6 form the top row, from 130 to 630. The others run down both sides, odd numbers
  // left and even right, with the division rounding down to the row: piles 7 and 8 stand at 135, 9
  // and 10 at 265, 11 and 12 at 395.
  for (int i = 1; i <= 12; ++i) {
    TDeck* t = Tableau(i);
    if (i <= 6) {
      t->SetVLeft(30 + 100 * i);
      t->SetVTop(5);
    } else {
      t->SetVLeft(i % 2 ? 130 : 630);
      t->SetVTop(135 + 130 * ((i - 7) / 2));
    }
    t->CanShowCard = false;
  }
  TagAll(*this, TableauSlots, 12, 10, true);
  TDeck* pack = FitAndLoad(104, true);
  DealFromSecondPile(pack, 12, 36);
  DealFoundationBase(pack);
  DealCards(Stock, pack, 67, false);
  FinishCanfieldWaste();
  SetCheckHandler<&OpenReserveGames::Rectangle_Timer>(this);
}

void OpenReserveGames::PlainDealtBaseCheck() {
  CheckTimerOff();
  TDeck* F = Foundation(1);
  // The first foundation's DeckTag is read as the number of foundations, 4 in one game and 8 in
  // the other, so it must not be given another meaning in a setup that uses this check.
  const int nf = F->DeckTag, nt = GroupCount(TableauSlots);
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray tab = SlotGroup(TableauSlots);
  AutoPlayBaseDuziz(found, nf, tab, nt, Waste, FoundationBase, true);
  if (!AutoPlayOff) AutoPlayToFoundations(found, nf, tab, nt, Waste, F->Rule, F->CardVal(), F->Wait, false);
  WinOrStuck(AllFoundationsComplete(found, nf));
}

void OpenReserveGames::Short_Timer() { PlainDealtBaseCheck(); }

void OpenReserveGames::Rectangle_Timer() { PlainDealtBaseCheck(); }

// --- 217 The Plot ---

void OpenReserveGames::The_Plot_Setup() {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(10, 5, 100, 5);
  for (int i = 1; i <= 8; ++i) {
    TDeck* f = Foundation(i) = b.AddDeck();
    f->SetVLeft(i % 2 ? 230 : 640);
    f->SetVTop(40 + 110 * ((i - 1) / 2));
    f->SetTag(1);
    f->SetShowEmpty(1);
    // FirstFoundationFull compares the card count with this limit, so it decides when the rest of
    // the game opens.
    f->MaxCardCount = 13;
    f->SetFlatPile(false);
    f->OnSelect = b.RefuseSelectHandler();
    f->OnAddWithRule = Handler<&OpenReserveGames::The_Plot_AcceptFoundation>(this);
    f->DeckTag = 4;
    f->Rule = RuleUp;
    f->AcceptCardGroup = false;
    f->TipString = QStringLiteral("Build the Foundation %s");
    f->EmptyDeckTipString = QStringLiteral("No building");
  }
  TDeck* reserve = Reserve(1) = AddReserve(439, 5, 3);
  // The_Plot_AcceptTableau knows reserve cards by this tag. Another pile tagged 13 would be barred
  // from the columns as well.
  reserve->SetTag(13);
  reserve->DeckTag = 4;
  reserve->TipString = QStringLiteral("Play cards from the Reserve to the foundations");
  reserve->EmptyDeckTipString = QStringLiteral("No building");
  for (int i = 1; i <= 12; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    t->SetVLeft(325 + 76 * ((i - 1) % 4));
    t->SetVTop(150 + 110 * ((i - 1) / 4));
    t->CanShowCard = true;
    t->SetTag(4);
    t->OnAddWithRule = Handler<&OpenReserveGames::The_Plot_AcceptTableau>(this);
    t->OnDoubleSelect = Handler<&GameSession::DoubleClickToFoundation>(static_cast<GameSession*>(this));
    t->DeckTag = 12;
    t->Rule = RuleDown;
    t->SetCardVal(1);
    t->TipString = QStringLiteral("Build the Tableau %s");
    t->EmptyDeckTipString = QStringLiteral("Play %s on the empty Tableau");
  }
  TDeck* pack = FitAndLoad(104, true);
  // The draws make 1 + 13 + 12 + 78 = 104. The base rank is kept in the piles' CardVal and not in
  // FoundationBase, so the accept rules and the check read it from the first foundation.
  DealRandomCard(Foundation(1), pack);
  const int base = Foundation(1)->TopCard->Rank();
  for (int i = 1; i <= 8; ++i) Foundation(i)->SetCardVal(base);
  for (int i = 1; i <= 12; ++i) {
    Tableau(i)->SetCardVal(base);
    Tableau(i)->FillEmpty = base;
  }
  DealCards(reserve, pack, 13);
  DealEach(pack, TableauSlots, 12);
  DealCards(Stock, pack, 78, false);
  FinishCanfieldWaste();
  b.OnAfterUndo = Handler<&OpenReserveGames::PlotOpeningsAfterHistory>(this);
  b.OnAfterRedo = Handler<&OpenReserveGames::PlotOpeningsAfterHistory>(this);
  SetCheckHandler<&OpenReserveGames::Plot_Timer>(this);
}

// Action carries the answer. A started foundation follows RuleUp; an empty one takes a base card,
// and only once the first has its 13 cards. With base 7, a second Seven finds no foundation until
// then. The first foundation needs no such case, as the deal puts a card on it.
void OpenReserveGames::The_Plot_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  const TDeck* F = Foundation(1);
  Action = ACard && ((Sender->TopCard && RuleUp(Sender->TopCard, ACard)) ||
                     (Sender->IsEmpty() && FirstFoundationFull(F) && ACard->Rank() == F->CardVal()));
}

// Reserve cards are refused throughout. Until the first foundation is full, an empty column takes
// base cards alone; afterwards it takes any card that is not from the reserve. Action starts as
// false, so a bare return is a refusal.
void OpenReserveGames::The_Plot_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard || !ACard->HostDeck || ACard->HostDeck->Tag() == 13) return;
  const TDeck* F = Foundation(1);
  const int base = F->CardVal();
  if (!FirstFoundationFull(F)) {
    // With base 7, a Seven is not put on an Eight, nor a Six on a Seven, until the first
    // foundation is full.
    if (Sender->TopCard && (Sender->TopCard->Rank() == base || ACard->Rank() == base)) return;
    if (Sender->IsEmpty()) {
      Action = ACard->Rank() == base;
      return;
    }
  }
  // The test for an empty column must come first, as there is then no top card to hand to
  // RuleDown.
  Action = Sender->IsEmpty() || RuleDown(Sender->TopCard, ACard);
}

// Whether the first foundation is complete decides what the other foundations and the
// empty columns take, and their tips say so. The check sets it after every move; Undo
// and Redo (and with them a reopened game and a restored snapshot) set it from the
// position they come back to, after which no check runs.
void OpenReserveGames::PlotOpenings() {
  const TDeck* F = Foundation(1);
  const bool open = FirstFoundationFull(F);
  for (int i = 2; i <= 8; ++i) {
    if (open) Foundation(i)->TipString = QStringLiteral("Build the Foundation %s");
    Foundation(i)->EmptyDeckTipString =
        open ? QStringLiteral("Play %s on an empty Foundation") : QStringLiteral("No building");
  }
  // While the game is closed, FillEmpty holds the one rank that The_Plot_AcceptTableau lets into
  // an empty column; -1 goes with the open state, where rank no longer matters there.
  for (int i = 1; i <= 12; ++i) Tableau(i)->FillEmpty = open ? -1 : F->CardVal();
}

void OpenReserveGames::PlotOpeningsAfterHistory(TDeck*) { PlotOpenings(); }

void OpenReserveGames::Plot_Timer() {
  CheckTimerOff();
  TDeck* F = Foundation(1);
  const int base = F->CardVal();
  const TDeckArray found = SlotGroup(FoundationSlots);
  // Only base cards ever play by themselves here, whatever the autoplay setting.
  if (FirstFoundationFull(F)) {
    const TDeckArray tab = SlotGroup(TableauSlots);
    AutoPlayBaseDuziz(found, 8, tab, 12, Waste, base, true);
    // Passes the reserve in the waste's place, so its base card can start a foundation too. Both
    // calls wait for a full first foundation, because The_Plot_AcceptFoundation turns base cards
    // away from the empty ones before that.
    AutoPlayBaseDuziz(found, 8, tab, 12, Reserve(1), base, true);
  }
  PlotOpenings();
  WinOrStuck(AllFoundationsComplete(found, 8));
}

}  // namespace orv
