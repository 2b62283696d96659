/*
 * Checks the built-in table of game data: the difficulty, deck, category and similar-group codes
 * of each row, and the lookups built on them. Categories and similar groups are strings of
 * one-character codes, so finding the games of a category or the games like another one means
 * matching characters across rows. The tests pin exact counts and lists, so a changed row shows up
 * as a changed total or list here. Each test builds its own table, because a table can be edited,
 * and one test checks that such edits stay out of the constants and of other tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <vector>

#include "session/GameInfo.h"

using namespace orv;

namespace {

// Stands in for the player's custom games as name and base pairs. The index into the list is the
// game number less 1000.
class FakeCustomGames : public TCustomGameSource {
 public:
  std::vector<std::pair<QString, int>> Games;
  int CustomGameCount() const override { return int(Games.size()); }
  QString CustomGameName(int i) const override { return Games.at(std::size_t(i)).first; }
  // The checked at() throws on a bad index, so a lookup that asks past the count fails the test
  // instead of reading stray memory.
  int CustomGameBase(int i) const override { return Games.at(std::size_t(i)).second; }
};

// Takes its own copy, for comparisons where the order of the groups does not matter.
std::vector<int> Sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace

TEST(GameInfo, EveryGameHasAWellFormedRow) {
  const GameInfoTable table;
  const std::set<char> categoryCodes = {'0', '1', '2', '3', '4', '5', '6', '7',
                                        '8', '9', ':', ';', '<', '=', '>'};
  std::map<std::string, int> difficulties, decks;
  int emptyCategories = 0, withoutSimilar = 0;
  for (int n = 0; n < GameCount; ++n) {
    SCOPED_TRACE(n);
    const TGameInfoRec* row = table.Row(n);
    ASSERT_NE(row, nullptr);
    // A table nobody has edited must equal the constants it was filled from.
    EXPECT_EQ(*row, *GameInfoTable::DefaultRow(n));
    EXPECT_FALSE(DifficultyText(*row).isEmpty());
    ++difficulties[std::string(row->Difficulty.view())];
    ++decks[std::string(row->Decks.view())];
    EXPECT_LE(row->Categories.size(), TShortString8::Capacity);
    // A code may stand only once in a row; insert reports false for the second one.
    std::set<char> seen;
    for (char c : row->Categories.view()) {
      EXPECT_TRUE(categoryCodes.count(c)) << int(c);
      EXPECT_TRUE(seen.insert(c).second) << "code twice: " << c;
    }
    emptyCategories += row->Categories.empty() ? 1 : 0;
    withoutSimilar += row->SimilarCodes.empty() ? 1 : 0;
    EXPECT_LE(row->SimilarCodes.size(), 3);
  }
  // Each game adds one to each map, so both sets of counts must total the number of games: 144 +
  // 149 + 97 = 390 and 179 + 211 = 390.
  EXPECT_EQ(difficulties, (std::map<std::string, int>{{"L1", 144}, {"L2", 149}, {"L3", 97}}));
  // Two packs for the games listed so, but for Vertical (83), which deals one.
  EXPECT_EQ(decks, (std::map<std::string, int>{{"1", 179}, {"2", 211}}));
  // An empty string is legal in both columns: such a game is in no category, or has no similar
  // games.
  EXPECT_EQ(emptyCategories, 53);
  EXPECT_EQ(withoutSimilar, 58);

  struct Spot {
    int n;
    const char* difficulty;
    const char* decks;
  };
  for (const Spot& s : {Spot{0, "Easy", "2"}, Spot{1, "Average", "2"}, Spot{3, "Average", "1"},
                        Spot{4, "Difficult", "2"}, Spot{108, "Difficult", "1"},
                        Spot{244, "Easy", "2"}, Spot{389, "Average", "2"}, Spot{82, "Average", "2"},
                        Spot{83, "Easy", "1"}}) {
    EXPECT_EQ(DifficultyText(*table.Row(s.n)), QString::fromLatin1(s.difficulty)) << s.n;
    EXPECT_EQ(table.Row(s.n)->Decks.view(), s.decks) << s.n;
  }
}

TEST(GameInfo, CategoriesListTheirGames) {
  const GameInfoTable table;
  EXPECT_EQ(table.GamesInCategory(CategoryCode::FreeCellType),
            (std::vector<int>{28, 32, 61, 141, 145, 347, 360, 361, 362, 365}));
  EXPECT_EQ(table.GamesInCategory(CategoryCode::CanfieldType),
            (std::vector<int>{3, 90, 91, 147, 174, 230, 241, 253, 254, 255, 256, 335}));
  EXPECT_EQ(table.GamesInCategory(CategoryCode::CastleType),
            (std::vector<int>{28, 121, 122, 123, 124, 125, 126, 127, 128, 129, 146, 158, 159, 360}));
  EXPECT_EQ(table.GamesInCategory(CategoryCode::NewGames),
            (std::vector<int>{385, 386, 387, 388, 389}));
  EXPECT_EQ(table.GamesInCategory(CategoryCode::NonBuilders),
            (std::vector<int>{63, 87, 178, 190, 251, 252, 264, 265, 266, 267, 289, 338, 343, 380}));
  // No row carries the codes of the two lists that are not stored in rows.
  EXPECT_TRUE(table.GamesInCategory(CategoryCode::ModifiedGames).empty());
  EXPECT_EQ(table.GamesInCategory(CategoryCode::AllGames).size(), 28u);
  // One game can sit in several categories: 28 is in both the FreeCell and the Castle list above.
  EXPECT_TRUE(table.InCategory(28, CategoryCode::FreeCellType));
  EXPECT_TRUE(table.InCategory(28, CategoryCode::CastleType));
  EXPECT_TRUE(table.InCategory(28, CategoryCode::OriginalGames));

  EXPECT_EQ(FixedGameCategories.front().Code, CategoryCode::AllGames);
  EXPECT_STREQ(FixedGameCategories[14].Text, "Modified Games");
  EXPECT_STREQ(FixedGameCategories.back().Text, "New Games");
  // Two categories sharing a code would collapse in the set and leave it smaller than the count.
  std::set<char> codes;
  for (const TGameCategory& c : FixedGameCategories) codes.insert(c.Code);
  EXPECT_EQ(codes.size(), std::size_t(FixedCategoryCount));
}

TEST(GameInfo, SimilarGroupsAreConsistent) {
  const GameInfoTable table;
  // Inverts the rows into group code -> games. A group with a single member would relate its game
  // to nothing, hence at least two.
  std::map<char, std::vector<int>> members;
  for (int n = 0; n < GameCount; ++n)
    for (char c : table.Row(n)->SimilarCodes.view()) members[c].push_back(n);
  EXPECT_EQ(members.size(), std::size_t(SimilarGroupCount));
  for (const auto& [code, games] : members) EXPECT_GE(games.size(), 2u) << code;

  // Pairs of games that share more than one group.
  std::set<std::pair<int, int>> twice;
  for (int n = 0; n < GameCount; ++n) {
    SCOPED_TRACE(n);
    const std::vector<int> similar = table.SimilarGames(n);
    // A game comes back once for each group it shares with n, so a count above one marks a pair
    // with several common groups.
    std::map<int, int> count;
    for (int s : similar) {
      EXPECT_TRUE(IsBuiltInGame(s));
      EXPECT_NE(s, n);
      ++count[s];
      const std::vector<int> back = table.SimilarGames(s);
      EXPECT_NE(std::find(back.begin(), back.end(), n), back.end()) << "not symmetric with " << s;
    }
    // The smaller number goes first, so a pair met from both of its games is stored once.
    for (const auto& [s, k] : count)
      if (k > 1) twice.insert({std::min(n, s), std::max(n, s)});
  }
  EXPECT_EQ(twice, (std::set<std::pair<int, int>>{{11, 288}, {158, 159}, {291, 356}}));

  EXPECT_EQ(table.SimilarGames(0), std::vector<int>{244});
  EXPECT_EQ(table.SimilarGames(244), std::vector<int>{0});
  // Group by group, each in game-number order; 288 comes once per shared group.
  EXPECT_EQ(table.SimilarGames(11),
            (std::vector<int>{86, 95, 96, 168, 242, 288, 322, 341, 385, 67, 276, 288}));
  EXPECT_EQ(Sorted(table.SimilarGames(27)),
            (std::vector<int>{36, 38, 39, 40, 58, 75, 76, 99, 130, 149, 151, 200, 201, 202, 233,
                              236, 237, 243, 260, 313, 318, 320, 321, 369, 371}));
  EXPECT_TRUE(table.SimilarGames(4).empty());
  // 999 is the last number below the custom games, which start at 1000.
  for (int n : {-1, GameCount, 999, INT_MIN, INT_MAX}) EXPECT_TRUE(table.SimilarGames(n).empty());
}

// A custom game joins the groups of its base. With 1000 based on 0 and 1001 on 244, and 0 and 244
// similar, game 1000 lists its base 0, then 244, then the other custom game 1001, but not itself.
TEST(GameInfo, CustomGamesBorrowTheirBasesSimilarGames) {
  const GameInfoTable table;
  FakeCustomGames custom;
  custom.Games = {{"Mine", 0}, {"Other", 244}, {"Plain", 4}, {"Damaged", 5000}};
  EXPECT_EQ(table.SimilarGames(1000, &custom), (std::vector<int>{0, 244, 1001}));
  EXPECT_EQ(table.SimilarGames(1001, &custom), (std::vector<int>{0, 244, 1000}));
  EXPECT_EQ(table.SimilarGames(0, &custom), (std::vector<int>{244, 1000, 1001}));
  // Nothing is listed for a base without similar games (4), a base that is no game (5000), a
  // number past the last custom game (1004), or a custom number given without a source.
  EXPECT_TRUE(table.SimilarGames(1002, &custom).empty());
  EXPECT_TRUE(table.SimilarGames(1003, &custom).empty());
  EXPECT_TRUE(table.SimilarGames(1004, &custom).empty());
  EXPECT_TRUE(table.SimilarGames(1000).empty());
}

TEST(GameInfo, CategoryStringsChangeWithinTheirLimit) {
  GameInfoTable table;
  const char favourite = *GroupCategoryCode(FavoritesGroupId);
  const char recent = *GroupCategoryCode(RecentGroupId);
  EXPECT_EQ(favourite, 'G');
  EXPECT_EQ(recent, 'H');

  EXPECT_TRUE(table.AddCategory(108, favourite));
  EXPECT_TRUE(table.AddCategory(108, favourite));  // already there: unchanged
  EXPECT_EQ(table.Row(108)->Categories.view(), "58G");
  EXPECT_TRUE(table.InCategory(108, favourite));
  EXPECT_EQ(GameInfoTable::DefaultRow(108)->Categories.view(), "58");  // constants untouched
  EXPECT_EQ(GameInfoTable().Row(108)->Categories.view(), "58");        // tables independent

  // Fill game 4 ("7") up to eight characters; the ninth is refused.
  for (char c : std::string("IJKLMNO")) EXPECT_TRUE(table.AddCategory(4, c));
  EXPECT_EQ(table.Row(4)->Categories.size(), 8);
  EXPECT_FALSE(table.AddCategory(4, favourite));
  EXPECT_FALSE(table.InCategory(4, favourite));
  EXPECT_EQ(table.Row(4)->Categories.view(), "7IJKLMNO");

  // Removal closes the gap and keeps the order of the rest. The freed place then lets in the code
  // refused above, at the end.
  EXPECT_TRUE(table.RemoveCategory(4, 'K'));
  EXPECT_EQ(table.Row(4)->Categories.view(), "7IJLMNO");
  // Removing a code that is not there returns false, whereas adding one already there returns
  // true.
  EXPECT_FALSE(table.RemoveCategory(4, 'K'));
  EXPECT_TRUE(table.AddCategory(4, favourite));
  EXPECT_EQ(table.Row(4)->Categories.view(), "7IJLMNOG");

  for (int n : {-1, GameCount, INT_MIN}) {
    EXPECT_EQ(table.Row(n), nullptr);
    EXPECT_EQ(GameInfoTable::DefaultRow(n), nullptr);
    EXPECT_FALSE(table.AddCategory(n, favourite));
    EXPECT_FALSE(table.RemoveCategory(n, favourite));
    EXPECT_FALSE(table.InCategory(n, favourite));
  }
}

// A group's code is the character 70 above its id: 3 gives 73, 'I', and 185 gives 255, the last
// value a byte holds. Ids below 1 or above 185 have no code.
TEST(GameInfo, GroupCodesStayAboveTheFixedCodes) {
  EXPECT_FALSE(GroupCategoryCode(0).has_value());
  EXPECT_FALSE(GroupCategoryCode(-1).has_value());
  // Adding the offset to this id before checking its range would overflow an int.
  EXPECT_FALSE(GroupCategoryCode(INT_MAX).has_value());
  EXPECT_FALSE(GroupCategoryCode(186).has_value());
  // Where char is signed this code reads as -1, so it is compared as an unsigned byte.
  EXPECT_EQ(static_cast<unsigned char>(*GroupCategoryCode(185)), 255);
  EXPECT_EQ(*GroupCategoryCode(3), 'I');
}
