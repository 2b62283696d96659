// The game list's Autoplay column has two halves: the row offers the Autoplay command
// (the menu, the game dialog, the options' "all games" switch and the rules page read
// it, GameTablesTest holds the lookup to the list), and the command must change play:
// in every game that offers it, a position comes where the check handler, with Autoplay
// on, sends a card home that it leaves where it lies with Autoplay off. The positions
// come from play leaning towards the late game or, where that play never gets there (a
// face-up stock the random player does not take from), from a card a foundation takes
// laid on a pile the handler plays from, or a whole suit laid on a tableau pile (the
// games that send complete runs home).
#include "games/GameFixture.h"

#include "session/GameTables.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <string>

namespace orv::test {
namespace {

class AutoPlayOfferTest : public GameTest {
 protected:
  // The play leans towards the late game, where more cards fit the foundations.
  AutoPlayOfferTest() { bias = {.Hint = 50, .Home = 50, .RedealButton = true}; }
  // The check handler run until the board rests, as its timer runs it.
  void settle() {
    for (int i = 0; i < 60 && game->GameDealt && !game->Won; ++i) {
      const std::string before = position();
      tick();
      if (position() == before) return;
    }
  }
  // True where one tick with Autoplay on changes a board that rests with it off.
  bool autoplayActsHere() {
    game->AutoPlayOff = 1;
    settle();
    if (!game->GameDealt || game->Won) return false;
    const std::string before = position();
    game->AutoPlayOff = 0;
    tick();
    const bool acted = position() != before;
    game->AutoPlayOff = 1;
    return acted;
  }
  // A card a foundation takes, laid on a pile the handler may play from, on a fresh deal
  // of each try: true where Autoplay on sends it home and Autoplay off left it there.
  bool autoplaySendsALaidCardHome(int Number) {
    for (std::uint32_t seed : {1u, 2u}) {
      for (int pile = 0; pile < 4; ++pile) {
        if (!deal(Number, seed)) return false;
        game->AutoPlayOff = 1;
        settle();
        TDeck* source[] = {T(1), game->Waste, game->Stock, R(1)};
        TDeck* s = source[pile];
        if (!s || !takesMouse(s)) continue;
        TCard* fit = nullptr;
        for (int i = 1; i <= 104 && !fit; ++i) {
          TCard* c = game->CardPool[static_cast<size_t>(i)];
          if (!c || (c->HostDeck && IsFoundation(*c->HostDeck))) continue;
          for (TDeck* f : board().Decks())
            if (IsFoundation(*f) && f->OnAddWithRule && f->TopCard && accepts(f, c)) {
              fit = c;
              break;
            }
        }
        if (!fit) continue;
        place(s, fit);
        settle();
        if (fit->HostDeck != s) continue;
        game->AutoPlayOff = 0;
        tick();
        if (fit->HostDeck && IsFoundation(*fit->HostDeck)) return true;
      }
    }
    return false;
  }
  // A whole suit laid alone on the first tableau pile from the King down, on a fresh
  // deal (the pile's own cards put off the table): true
  // where Autoplay on sends it home and Autoplay off left it there.
  bool autoplaySendsALaidRunHome(int Number) {
    if (!deal(Number, 1) || !T(1)) return false;
    game->AutoPlayOff = 1;
    settle();
    while (TCard* c = T(1)->TopCard) {
      T(1)->RemoveCard(c);
      c->Hide();
    }
    for (int rank = 13; rank >= 1; --rank) place(T(1), card(rank, Spades));
    settle();
    if (T(1)->DuzizCount() < 13) return false;
    game->AutoPlayOff = 0;
    tick();
    return card(13, Spades)->HostDeck != T(1);
  }
};

// The games that offer the command, yet whose check handler plays the same either way.
struct TIdleOffer {
  int Game;
  const char* Reason;
};
constexpr TIdleOffer IdleOffers[] = {
    {222, "Wasp plays by Scorpion's handler, which makes no automatic move"},
    {250, "Will o' the Wisp plays by Spiderette's handler, which sends complete runs home whether Autoplay is on "
          "or off"},
    {366, "Jubilee plays by Vassal's handler, which plays no card automatically"},
};

TEST_F(AutoPlayOfferTest, EveryGameThatOffersAutoplayPlaysOtherwiseWithItOff) {
  std::string unseen;
  for (int n : AutoPlayGames) {
    bool acted = false;
    for (std::uint32_t seed = 1; seed <= 6 && !acted; ++seed) {
      ASSERT_TRUE(deal(n, seed));
      std::mt19937 rng(seed);
      for (int step = 0; step < 200 && !acted && game->GameDealt && !game->Won; ++step) {
        acted = autoplayActsHere();
        playRandomly(rng, 1);
      }
    }
    if (!acted) acted = autoplaySendsALaidCardHome(n);
    if (!acted) acted = autoplaySendsALaidRunHome(n);
    const auto* idle = std::find_if(std::begin(IdleOffers), std::end(IdleOffers),
                                    [n](const TIdleOffer& r) { return r.Game == n; });
    if (idle != std::end(IdleOffers)) {
      EXPECT_FALSE(acted) << n << ": Autoplay changed play, yet the table says: " << idle->Reason;
      continue;
    }
    if (!acted) unseen += " " + std::to_string(n) + " " + std::string(GameNames[static_cast<size_t>(n)]) + ";";
  }
  EXPECT_EQ(unseen, "") << "games that offer Autoplay, yet play the same with it off wherever they were played";
}

}  // namespace
}  // namespace orv::test
