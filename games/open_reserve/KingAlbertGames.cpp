// King Albert and the games with one-card reserve piles: an open tableau, and beside it
// piles of one face-up card each that play to the foundations and the tableau and
// take nothing back. Their check handlers play from the tableau and the reserve alike.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include <algorithm>

namespace orv {

namespace {

constexpr int ObstacleRaceII = 290;

const TReserveGameLayout KingAlbert{.TabCount = 9, .Reserves = 7, .AceStaysUp = true};
const TReserveGameLayout Raglan{.PackLeft = 120, .TabCount = 9, .Reserves = 6, .AceStaysUp = true};
const TReserveGameLayout WhiteScarf{.PackLeft = 120, .TabCount = 9, .Reserves = 7, .AllFlags = false,
                                    .AceStaysUp = true};
const TReserveGameLayout Brigade{.PackLeft = 100, .TabTop = 120, .TabCount = 7,
                                 .Reserves = 13, .ResLeft = 555, .ResTop = 5, .ResStepX = 73, .ResColumns = 3,
                                 .NoBuildingTip = true};
const TReserveGameLayout ObstacleRace{.TabTop = 120, .TabCount = 6, .VShift = 18, .VBShift = 12,
                                      .Reserves = 16, .ResLeft = 480, .ResTop = 5, .ResStepX = 73, .ResColumns = 4,
                                      .AllFlags = false, .TurnUp = true};

// Cards per pile and faces of the pile-by-pile deals.
int Staircase9(int i) { return 10 - i; }
int Staircase7(int i) { return std::min(10 - i, 7); }
int Five(int) { return 5; }
int Six(int) { return 6; }
bool EvenCardsUp(int j) { return j % 2 == 0; }

}  // namespace

TDeck* OpenReserveGames::BuildReserveGame(const TReserveGameLayout& L) {
  TBoard& b = Board();
  if (L.PackLeft) {
    Waste = b.AddDeck();
    Waste->SetVLeft(L.PackLeft);
    Waste->SetVTop(L.PackTop);
  }
  CreateFoundationsAndTableau(L.FoundLeft, 5, 1, L.FoundStep, FoundationSlots, 4, 1, L.TabLeft, L.TabTop, 1, 78,
                              TableauSlots, L.TabCount, L.VShift, 0);
  auto* session = static_cast<GameSession*>(this);
  for (int i = 1; i <= 4; ++i) {
    if (L.AceStaysUp) Foundation(i)->OnSelect = Handler<&GameSession::FoundationSelectNoAce>(session);
    if (L.TurnUp) Foundation(i)->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(session);
  }
  for (int i = 1; i <= L.TabCount; ++i) {
    TDeck* t = Tableau(i);
    t->SetTag(4);
    if (L.VBShift) t->SetVBShift(L.VBShift);
    if (L.TurnUp) t->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(session);
  }
  for (int i = 1; i <= L.Reserves; ++i) {
    const int col = L.ResColumns ? (i - 1) % L.ResColumns : i - 1;
    const int line = L.ResColumns ? (i - 1) / L.ResColumns : 0;
    TDeck* r = Reserve(i) = AddReserveCard(L.ResLeft + L.ResStepX * col, L.ResTop + L.ResStepY * line);
    if (L.NoBuildingTip) r->EmptyDeckTipString = QStringLiteral("No building");
    r->DeckTag = L.Reserves;
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  if (L.AllFlags) b.SpreadVertically = b.CenterVertically = true;
  b.FitLayout();
  TDeck* pack = Waste ? Waste : Foundation(1);
  LoadPack(pack, 52);
  return pack;
}

void OpenReserveGames::FinishReservePack() {
  // A pack dealt off a foundation took its foundation points with it.
  if (!Waste) Board().SetScore(-52);
  FreePackPiles();
}

void OpenReserveGames::DealPileByPile(TDeck* Pack, int Piles, int (*Cards)(int i), bool (*FaceUp)(int j)) {
  for (int i = 1; i <= Piles; ++i)
    for (int j = 1; j <= Cards(i); ++j) DealRandomCard(Tableau(i), Pack, !FaceUp || FaceUp(j));
}

// --- 6 King Albert, 100 Raglan, 106 White Scarf, 59 Brigade ---

void OpenReserveGames::King_Albert_Setup() {
  TDeck* pack = BuildReserveGame(KingAlbert);
  DealPileByPile(pack, 9, Staircase9);
  DealToCells(pack, 7);
  FinishReserveGame<&OpenReserveGames::KA_Timer>();
}

void OpenReserveGames::Raglan_Setup() {
  TDeck* pack = BuildReserveGame(Raglan);
  DealByPositions(pack, FoundationSlots, FreshPackAces);
  DealPileByPile(pack, 9, Staircase7);
  DealToCells(pack, 6);
  FinishReserveGame<&OpenReserveGames::KA_Timer>();
}

void OpenReserveGames::White_Scarf_Setup() {
  TDeck* pack = BuildReserveGame(WhiteScarf);
  DealPileByPile(pack, 9, Staircase9);
  DealToCells(pack, 7);
  FinishReserveGame<&OpenReserveGames::KA_Timer>();
}

void OpenReserveGames::Brigade_Setup() {
  TDeck* pack = BuildReserveGame(Brigade);
  DealByPositions(pack, FoundationSlots, FreshPackAces);
  DealPileByPile(pack, 7, Five);
  DealToCells(pack, 13);
  FinishReserveGame<&OpenReserveGames::Brigade_Timer>();
}

// Raglan's seventh reserve slot stays empty and is passed over.
void OpenReserveGames::KA_Timer() { PlayFromTwoGroups(TableauSlots, 9, ReserveSlots, 7, true, false); }

// The Aces start on the foundations, so there is no base card to play.
void OpenReserveGames::Brigade_Timer() { PlayFromTwoGroups(TableauSlots, 7, ReserveSlots, 13, false, false); }

// --- 5 Obstacle Race, 290 Obstacle Race II ---

void OpenReserveGames::Obstacle_Race_Setup() {
  TDeck* pack = BuildReserveGame(ObstacleRace);
  if (BaseGameNumber == ObstacleRaceII)
    for (int i = 1; i <= 6; ++i) {
      // An empty pile takes one top card, never a run.
      Tableau(i)->FillEmpty = -2;
      Tableau(i)->EmptyDeckTipString = QStringLiteral("Play %s on the empty Tableau");
    }
  DealPileByPile(pack, 6, Six, EvenCardsUp);
  DealToCells(pack, 16);
  FinishReserveGame<&GameSession::BP_Timer>();
}

// --- 14 Flower Garden, 309 Bouquet ---

void OpenReserveGames::Flower_Garden_Setup() {
  TBoard& b = Board();
  // The six beds are the tableau of the rules row, kept in the reserve slots; the
  // sixteen overlapping reserve cards take the tableau slots.
  CreateFoundationsAndTableau(170, 5, 1, 80, FoundationSlots, 4, 1, 5, 120, 1, 259, ReserveSlots, 6, 0, 11);
  for (int i = 1; i <= 16; ++i) {
    TDeck* r = Tableau(i) = AddReserveCard(5 + 39 * (i - 1), 370);
    r->SetTag(10 + i);
    r->DeckTag = 16;
    r->CanShowCard = true;
    r->OnAfterDragCancelled = Handler<&OpenReserveGames::Flower_Garden_AfterUndo>(this);
  }
  for (int i = 1; i <= 6; ++i) {
    TDeck* bed = Reserve(i);
    bed->SetTag(4);
    bed->SetVLeft(5 + 259 * ((i - 1) % 3));
    bed->SetVTop(120 + 120 * ((i - 1) / 3));
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  TDeck* pack = Foundation(1);
  LoadPack(pack, 52);
  for (int i = 1; i <= 16; ++i) DealRandomCard(Tableau(i), pack);
  for (int k = 1; k <= 36; ++k) DealRandomCard(Reserve((k - 1) % 6 + 1), pack);
  b.OnAfterUndo = Handler<&OpenReserveGames::Flower_Garden_AfterUndo>(this);
  FinishReserveGame<&OpenReserveGames::Stalls_Timer>();
}

void OpenReserveGames::Flower_Garden_AfterUndo(TDeck*) {
  // In the overlapping row each card is drawn over its left neighbour.
  for (int i = 1; i <= 16; ++i)
    if (TDeck* r = Tableau(i); r && r->TopCard) Board().BringToFront(r->TopCard);
}

void OpenReserveGames::Stalls_Timer() { PlayFromTwoGroups(TableauSlots, 16, ReserveSlots, 6, true, false); }

}  // namespace orv
