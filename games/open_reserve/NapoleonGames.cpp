// Napoleon Leaves Moscow and Napoleon Takes Moscow: eight foundations up from the Aces,
// two blocks of four columns built down in suit, and between them sixteen reserve cards
// laid over each other, of which only the lowest exposed ones play.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/PileTips.h"

namespace orv {

namespace {

// The reserve piles in three columns, each row lower than the last; the second and
// third of a row stand side by side.
constexpr int ReservePlaces[16][2] = {{347, 115}, {309, 135}, {385, 135}, {347, 155}, {309, 175}, {385, 175},
                                      {347, 195}, {309, 215}, {385, 215}, {347, 235}, {309, 255}, {385, 255},
                                      {347, 275}, {309, 295}, {385, 295}, {347, 315}};

}  // namespace

void OpenReserveGames::BuildNapoleon(int TableauCards) {
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(10, 390, 100, 390);
  CreateFoundations(10, 5, 1, 85, FoundationSlots, 8, 1);
  for (int i = 1; i <= 8; ++i) {
    Foundation(i)->SetTag(20);
    Foundation(i)->OnSelect = Handler<&GameSession::FoundationSelectNoAce>(static_cast<GameSession*>(this));
  }
  for (int i = 1; i <= 16; ++i) {
    TDeck* r = Reserve(i) = AddOpenPile(ReservePlaces[i - 1][0], ReservePlaces[i - 1][1], 10 + i,
                                        tips::ReserveToFoundationsAndTableau, "");
    r->SetShowEmpty(4);
    r->OnSelect = Handler<&GameSession::SelectHighestReserve>(static_cast<GameSession*>(this));
  }
  CreateTableau(FoundationSlots, 1, 0, 0, 1, 0, TableauSlots, 8, 15, 0);
  for (int i = 1; i <= 8; ++i) {
    Tableau(i)->SetVLeft(75 * i + 148 * ((i - 1) / 4) - 65);
    Tableau(i)->SetVTop(115);
    Tableau(i)->SetTag(4);
  }
  Board().CenterHorizontally = true;
  Board().FitLayout();
  LoadPack(Waste, 104);
  DealInTurn(Waste, 8, TableauCards);
  DealEach(Waste, ReserveSlots, 16);
  DealCards(Stock, Waste, 104 - TableauCards - 16, false);
  FinishCanfieldWaste();
  SetCheckHandler<&OpenReserveGames::Napoleon_Timer>(this);
}

void OpenReserveGames::Napoleon_Leaves_Moscow_Setup() { BuildNapoleon(40); }

void OpenReserveGames::Napoleon_Takes_Moscow_Setup() { BuildNapoleon(32); }

void OpenReserveGames::Napoleon_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray tab = SlotGroup(TableauSlots);
  const int h = HighestReserve();
  std::vector<TDeck*> open;
  if (h >= 1) open.push_back(Reserve(h));
  if (ReservePlayable(h - 1, h)) open.push_back(Reserve(h - 1));
  AutoPlayBaseDuziz(found, 8, tab, 8, Waste, 1, true);
  for (TDeck* r : open) AutoPlayBaseDuziz(found, 8, tab, 8, r, 1, true);
  if (!AutoPlayOff) {
    TDeck* F = Foundation(1);
    AutoPlayToFoundations(found, 8, tab, 8, Waste, F->Rule, 1, F->Wait, false);
    for (TDeck* r : open) AutoPlayToFoundations(found, 8, tab, 8, r, F->Rule, 1, F->Wait, false);
  }
  WinOrStuck(AllFoundationsComplete(found, 8));
}

}  // namespace orv
