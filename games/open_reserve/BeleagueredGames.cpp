// The Beleaguered Castle games: rows of face-up cards spread sideways in two wings
// around a column of four foundations. Empty rows are free piles, so runs move as far
// as they allow. Chessboard leaves the foundations' base to the first card played.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

namespace {

const TCastleLayout BeleagueredCastle{.FoundLeft = 330, .Rows = 8, .OddLeft = 5, .EvenLeft = 505, .GShift = 15};
const TCastleLayout BeleagueredCastleII{.FoundLeft = 250, .Rows = 8, .OddLeft = 5, .EvenLeft = 355, .GShift = 14,
                                        .Reserves = 12};
const TCastleLayout Fortress{.FoundLeft = 280, .Rows = 10, .FirstRowLeft = 5, .OddLeft = 20, .EvenLeft = 410,
                             .GShift = 15};
const TCastleLayout Citadel{.FoundLeft = 320, .Rows = 8, .OddLeft = 5, .EvenLeft = 495, .GShift = 14};
const TCastleLayout StreetsAndAlleys{.FoundLeft = 290, .Rows = 8, .OddLeft = 5, .EvenLeft = 455, .GShift = 14};
const TCastleLayout Chessboard{.FoundLeft = 320, .BaseRank = -1, .Rows = 10, .FirstRowLeft = 5, .OddLeft = 20,
                               .EvenLeft = 410, .GShift = 15};

}  // namespace

TDeck* OpenReserveGames::BuildCastle(const TCastleLayout& L) {
  TBoard& b = Board();
  // The pack waits on a pile that lives only for the deal.
  Waste = b.AddDeck();
  Waste->SetVLeft(100);
  Waste->SetVTop(410);
  Stock = b.AddDeck();
  Stock->SetVLeft(10);
  Stock->SetVTop(410);
  CreateFoundations(L.FoundLeft, 5, 0, 101, FoundationSlots, 4, L.BaseRank);
  for (int i = 1; i <= L.Reserves; ++i) {
    // Eight in a row under the wings, four in a column at the right.
    TDeck* r = Reserve(i) = i <= 8 ? AddReserveCard(5 + 85 * (i - 1), 410) : AddReserveCard(600, 5 + 100 * (i - 9));
    r->EmptyDeckTipString = QStringLiteral("No building");
    r->DeckTag = L.Reserves;
  }
  CreateTableau(FoundationSlots, L.BaseRank, 5, 5, 1, 0, TableauSlots, L.Rows, 0, L.GShift);
  for (int i = 1; i <= L.Rows; ++i) {
    TDeck* row = Tableau(i);
    row->SetVLeft(i % 2 == 0 ? L.EvenLeft : i == 1 ? L.FirstRowLeft : L.OddLeft);
    row->SetVTop(5 + 101 * ((i - 1) / 2));
    row->SetTag(5);
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 52);
  return Waste;
}

void OpenReserveGames::Beleaguered_Castle_Setup() {
  TDeck* pack = BuildCastle(BeleagueredCastle);
  DealByPositions(pack, FoundationSlots, FreshPackAces);
  DealInTurn(pack, 8, 48);
  FinishCellGame<&GameSession::Uni_Timer>();
}

void OpenReserveGames::Beleaguered_Castle_II_Setup() {
  TDeck* pack = BuildCastle(BeleagueredCastleII);
  DealInTurn(pack, 8, 40);
  DealToCells(pack, 12);
  FinishCellGame<&OpenReserveGames::Beleaguered2_Timer>();
}

void OpenReserveGames::Fortress_Setup() {
  TDeck* pack = BuildCastle(Fortress);
  DealInTurn(pack, 10, 52);
  FinishCellGame<&GameSession::Uni_Timer>();
}

void OpenReserveGames::Streets_And_Alleys_Setup() {
  TDeck* pack = BuildCastle(StreetsAndAlleys);
  DealInTurn(pack, 8, 52);
  FinishCellGame<&GameSession::Uni_Timer>();
}

void OpenReserveGames::Citadel_Setup() {
  TDeck* pack = BuildCastle(Citadel);
  // Each card drawn rests on the stock and goes up when a foundation takes it (an Ace
  // starts the next one); else it goes to its row, which a card gone up leaves short.
  // Only the incoming card is tried: the rows wait for automatic play.
  int started = 0;
  for (int k = 1; k <= 52; ++k) {
    DealRandomCard(Stock, pack);
    TCard* c = Stock->TopCard;
    if (c->Rank() == 1) {
      Foundation(++started)->DealFrom(Stock, 1, true);
      continue;
    }
    for (int f = 1; f <= started && Stock->TopCard; ++f)
      if (Foundation(1)->Rule(Foundation(f)->TopCard, c)) Foundation(f)->DealFrom(Stock, 1, true);
    if (Stock->TopCard) Tableau((k - 1) % 8 + 1)->DealFrom(Stock, 1, true);
  }
  FinishCellGame<&GameSession::Uni_Timer>();
}

void OpenReserveGames::Chessboard_Setup() {
  BuildCastle(Chessboard);
  for (int i = 1; i <= 4; ++i) {
    Foundation(i)->OnAddWithRule = Handler<&GameSession::ChosenBaseAccept>(static_cast<GameSession*>(this));
    Foundation(i)->OnBeforeMove = Handler<&GameSession::ChosenBaseBeforeMove>(static_cast<GameSession*>(this));
  }
  // Until a foundation card chooses the base the rows do not build on each other.
  for (int i = 1; i <= 10; ++i) Tableau(i)->DisabledTag = 5;
  DealInTurn(Waste, 10, 52);
  FreePackPiles();
  Board().OnAfterUndo = Handler<&GameSession::ChosenBaseAfterUndo>(static_cast<GameSession*>(this));
  Board().OnAfterRedo = Handler<&GameSession::ChosenBaseAfterRedo>(static_cast<GameSession*>(this));
  // No check handler: the choice of base installs it.
}

void OpenReserveGames::Beleaguered2_Timer() { PlayFromTwoGroups(TableauSlots, 8, ReserveSlots, 12, true, true); }

}  // namespace orv
