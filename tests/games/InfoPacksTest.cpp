// The game information table's packs column has two halves: the game dialog lists and
// sorts by it and draws its preview with that many packs, and the game's deal uses that
// many packs. Every variation's deal is held to its row: the most copies of any one card
// on the board after the deal.
#include "games/GameFixture.h"

#include "session/GameInfo.h"
#include "session/GameTables.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <string>

namespace orv::test {
namespace {

// The rows whose packs are not the deal's, and why.
struct TOtherPacks {
  int Game;
  int Dealt;
  const char* Reason;
};
// None today: Vertical's row, which said two packs for its deal of one, names one.
constexpr std::array<TOtherPacks, 0> OtherPacks{};

class InfoPacksTest : public GameTest {};

TEST_F(InfoPacksTest, EveryVariationDealsThePacksItsInformationRowNames) {
  for (int n = 0; n < GameCount; ++n) {
    const std::string name = std::to_string(n) + " " + std::string(GameNames[static_cast<size_t>(n)]);
    const TGameInfoRec* row = GameInfoTable::DefaultRow(n);
    ASSERT_TRUE(row) << name;
    ASSERT_TRUE(deal(n, 5)) << name;
    std::map<std::pair<int, int>, int> copies;
    int most = 0;
    for (const TDeck* d : board().Decks())
      for (const TCard* c = d->TopCard; c; c = c->CardBelow) most = std::max(most, ++copies[{c->Rank(), c->Suit()}]);
    const auto* other = std::find_if(std::begin(OtherPacks), std::end(OtherPacks),
                                     [n](const TOtherPacks& r) { return r.Game == n; });
    if (other != std::end(OtherPacks)) {
      EXPECT_EQ(most, other->Dealt) << name << ": " << other->Reason;
      EXPECT_NE(std::to_string(most), std::string(row->Decks.view())) << name << ": take it off OtherPacks";
      continue;
    }
    EXPECT_EQ(std::to_string(most), std::string(row->Decks.view())) << name;
  }
}

}  // namespace
}  // namespace orv::test
