// Adela and Herring-Bone: three rows of eight foundations over a tableau built up in
// suit. The middle row takes a Jack and builds down in suit to the Ace; the top row
// takes one King and the bottom row one Queen, each only in a column whose middle pile
// was started by a Jack of its suit. An emptied tableau pile is refilled at once.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

namespace {

constexpr int CourtRowFirstTag = 11;
constexpr int MiddleRowFirst = 9;  // the middle row's first place in the foundation group

struct TCourtRow {
  int Base, MaxCards;
  bool Builds;  // the middle row builds down in suit on its Jack
};

constexpr TCourtRow CourtRows[3] = {{.Base = 13, .MaxCards = 1, .Builds = false},
                                    {.Base = 11, .MaxCards = 11, .Builds = true},
                                    {.Base = 12, .MaxCards = 1, .Builds = false}};

struct TCourtGame {
  int Number;
  int TabLeft, TabStep, Columns;
  int FoundLeft, FoundStep;
};

constexpr TCourtGame CourtGames[] = {
    {.Number = 382, .TabLeft = 71, .TabStep = 78, .Columns = 9, .FoundLeft = 110, .FoundStep = 78},
    {.Number = 383, .TabLeft = 204, .TabStep = 76, .Columns = 6, .FoundLeft = 128, .FoundStep = 76},
};

}  // namespace

void OpenReserveGames::BuildCourtRows(int Left, int Step) {
  TBoard& b = Board();
  GameSession* kit = this;
  for (int i = 1; i <= 24; ++i) {
    const TCourtRow& row = CourtRows[(i - 1) / 8];
    TDeck* f = Foundation(i) = b.AddDeck();
    f->SetVLeft(Left + Step * ((i - 1) % 8));
    f->SetVTop(5 + 99 * ((i - 1) / 8));
    f->SetTag(CourtRowFirstTag - 1 + i);
    f->SetShowEmpty(1);
    f->SetFlatPile(false);
    f->DeckTag = 24;
    f->Wait = false;
    f->Rule = RuleDownInSuit;
    f->OnSelect = b.RefuseSelectHandler();
    f->OnAfterMove = Handler<&GameSession::RefillFromWasteOrStock>(kit);
    f->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(kit);
    f->AcceptCardGroup = false;
    f->SetCardVal(row.Base);
    f->FillEmpty = row.Base;
    f->MaxCardCount = row.MaxCards;
    f->OnAddWithRule = row.Builds ? Handler<&GameSession::ChosenBaseAccept>(kit)
                                  : Handler<&OpenReserveGames::AcceptBaseOfStartedSuit>(this);
    f->TipString = row.Builds ? QStringLiteral("Build the Foundation %s")
                              : QStringLiteral("There is no building on this pile");
    f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
  }
}

void OpenReserveGames::BuildCourtGame() {
  const bool adela = BaseGameNumber == 382;
  const TCourtGame& L = CourtGames[adela ? 0 : 1];
  TBoard& b = Board();
  GameSession* kit = this;
  if (adela) {
    Waste = b.AddDeck();
    Waste->SetVLeft(10);
    Waste->SetVTop(204);
    Waste->SetTag(5);
    AddDealingStock(10, 5, Handler<&GameSession::StockDealToEachPile>(kit),
                    "Click on the Stock to deal one card to each reserve pile");
    Stock->SetTag(1);
    Stock->EmptyDeckTipString.clear();
  } else {
    SetRedealLimit(GameNumber);
    CreateStockAndWaste(5, 5, 5, 130);
  }
  CreateTableau(FoundationSlots, 11, L.TabLeft, 310, 1, L.TabStep, TableauSlots, L.Columns, 13, 0);
  for (int i = 1; i <= L.Columns; ++i) Tableau(i)->OnAfterMove = Handler<&GameSession::RefillFromWasteOrStock>(kit);
  BuildCourtRows(L.FoundLeft, L.FoundStep);
  if (!adela)
    for (int i = 1; i <= 8; ++i) Reserve(i) = Foundation(MiddleRowFirst - 1 + i);
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  DealCards(Stock, Waste, 104, false);
  for (int i = 1; i <= L.Columns; ++i) Tableau(i)->DealFrom(Stock, 1, true);
  b.SetScore(-104);
  if (adela) {
    b.FreeDeck(Waste);
    Waste = nullptr;
    SetCheckHandler<&OpenReserveGames::Adela_Timer>(this);
  } else {
    FinishCanfieldWaste();
    SetCheckHandler<&OpenReserveGames::Herring_Bone_Timer>(this);
  }
}

void OpenReserveGames::Adela_Setup() { BuildCourtGame(); }

void OpenReserveGames::Herring_Bone_Setup() { BuildCourtGame(); }

// A King or a Queen alone on its pile, once the column's middle pile shows a Jack of
// the card's suit.
void OpenReserveGames::AcceptBaseOfStartedSuit(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard || Sender->TopCard || ACard->Rank() != Sender->CardVal()) return;
  const TDeck* middle = Foundation(MiddleRowFirst + (Sender->Tag() - CourtRowFirstTag) % 8);
  Action = middle && middle->TopCard && middle->TopCard->Suit() == ACard->Suit();
}

bool OpenReserveGames::CourtRowsFull() {
  TDeck* F = Foundation(1);
  int cards = 0;
  for (int i = 1; F && i <= F->DeckTag; ++i) cards += Foundation(i)->DuzizCount();
  return cards == 104;
}

void OpenReserveGames::Adela_Timer() {
  CheckTimerOff();
  WinOrStuck(CourtRowsFull());
}

// Jacks go to empty middle piles by themselves; nothing else does.
void OpenReserveGames::Herring_Bone_Timer() {
  CheckTimerOff();
  if (TDeck* m = Reserve(1))
    AutoPlayBaseDuziz(SlotGroup(ReserveSlots), 8, SlotGroup(TableauSlots), GroupCount(TableauSlots), Waste,
                      m->CardVal(), true);
  WinOrStuck(CourtRowsFull());
}

}  // namespace orv
