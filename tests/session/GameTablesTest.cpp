/*
 * Checks the built-in game tables against values written out a second time here, so that an edited
 * table cell shows up as a failed test. Several tests walk the numbers from 0 to GameCount - 1 and
 * compare lookups with literals; others probe numbers outside that range and custom games, which
 * start at 1000 and answer through a base game. GameList.inc is also expanded under local macros,
 * which gives setup owners and a setup count by a second route for the shared-setup test to
 * compare. The tests share no changing state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Ansi.h"
#include "session/GameTables.h"

using namespace orv;

namespace {

// Expands "3-7, 10, 14" into the numbers it names.
std::vector<int> ExpandRanges(const std::string& text) {
  std::vector<int> out;
  std::stringstream ss(text);
  std::string item;
  while (std::getline(ss, item, ',')) {
    const auto dash = item.find('-');
    // Without a dash, find gives npos and substr(0, npos) is the whole item, so " 10" yields a = b
    // = 10; stoi skips the leading space. For "3-7" the dash is at 1, giving a = 3 and b = 7.
    const int a = std::stoi(item.substr(0, dash));
    const int b = dash == std::string::npos ? a : std::stoi(item.substr(dash + 1));
    // Both ends are included, so "3-7" adds five numbers. The output keeps the order of the text,
    // and callers that need sorted numbers must write the ranges in ascending order.
    for (int i = a; i <= b; ++i) out.push_back(i);
  }
  return out;
}

// In-memory list of custom games. The game at index i is asked for as number 1000 + i. The
// accessors use at(), so an index outside the list throws and fails the test instead of reading
// past the vector.
class TableCustomGames : public TCustomGameSource {
 public:
  struct Game {
    QString Name;
    // Held without any check, so a test can store a base that names no game, such as 5000 or
    // INT_MIN.
    int Base;
  };
  std::vector<Game> Games;
  int CustomGameCount() const override { return int(Games.size()); }
  QString CustomGameName(int i) const override { return Games.at(std::size_t(i)).Name; }
  int CustomGameBase(int i) const override { return Games.at(std::size_t(i)).Base; }
};

// A consumer that declares one member per setup, as GameSet does: a setup named
// twice by ORV_GAME would be a redeclaration, and an ORV_GAME_REUSE row naming a
// setup no earlier row declared would not compile.
struct SetupMembers {
// Each expansion defines the macros afresh with no #undef in between, so the list itself has to
// undefine them at its end.
#define ORV_GAME(No, Name, Setup, ...) static constexpr int Setup = No;
// Reuse rows expand to nothing, because the setup's first row has already declared the member.
#define ORV_GAME_REUSE(No, Name, Setup, ...)
#include "session/GameList.inc"
};
// Indexed by game number, so reuse rows must produce an entry here too. Each entry reads the
// constant declared by the setup's first row: 109, 117 and 270 all use Klondike_Setup, so their
// entries are 108.
constexpr int SetupOwnerByMember[] = {
#define ORV_GAME(No, Name, Setup, ...) SetupMembers::Setup,
#include "session/GameList.inc"
};
// Expands to 0 +1 +1 and so on, one step for each ORV_GAME row and none for a reuse row, which
// leaves the number of distinct setups.
constexpr int DeclaredSetupCount = 0
#define ORV_GAME(...) +1
#define ORV_GAME_REUSE(...)
#include "session/GameList.inc"
    ;

}  // namespace

TEST(GameTables, NamesFitTheirFieldAndAreUnique) {
  std::set<QString> seen;
  int longest = 0;
  QString longestName;
  for (int n = 0; n < GameCount; ++n) {
    const QString name = GameName(n);
    ASSERT_FALSE(name.isEmpty()) << n;
    EXPECT_TRUE(isAnsiRepresentable(name)) << n;
    // The length limit applies to the converted bytes, not to the QString's character count.
    const QByteArray bytes = toAnsi(name);
    EXPECT_LE(bytes.size(), 29) << name.toStdString();
    EXPECT_EQ(name, name.trimmed()) << n;
    EXPECT_TRUE(seen.insert(name).second) << "duplicate " << name.toStdString();
    // The strict comparison keeps the first of several equally long names, so a later tie does not
    // change longestName.
    if (bytes.size() > longest) {
      longest = int(bytes.size());
      longestName = name;
    }
  }
  EXPECT_EQ(seen.size(), std::size_t(GameCount));
  EXPECT_EQ(longest, 24);
  EXPECT_EQ(longestName, QStringLiteral("Twelve Sleeping Maids II"));
}

// Pins names with apostrophes, full stops or unusual spelling, so that a tidied-up spelling in the
// table fails.
TEST(GameTables, NamesKeepTheirExactSpelling) {
  const std::map<int, const char*> names = {
      {0, "Windmill"},          {2, "King's Secrets"},      {18, "Short Direzuvev"},
      {91, "Storehause"},       {108, "Klondike"},          {174, "Dutchess"},
      {250, "Will o' the Wisp"}, {350, "Q.C."},             {353, "'S'"},
      {359, "Tam O'Shanter"},   {362, "Baker's Game Two Decks"}, {389, "Heap"}};
  for (const auto& [n, name] : names) EXPECT_EQ(GameName(n), QString::fromLatin1(name)) << n;
}

TEST(GameTables, RulesValuesStayInTheirFieldsRanges) {
  // A build code is a direction part (0, 32 or 64) plus a method: 0 to 4 from the loops below, or
  // 9. The three literals are the 9s: 0 + 9, 32 + 9 and 64 + 9.
  std::set<int> buildCodes = {9, 41, 73};
  for (int dir : {0, 32, 64})
    for (int m = 0; m <= 4; ++m) buildCodes.insert(dir + m);
  std::set<int> foundationCodes = buildCodes;
  // Only foundations may also use 128 to 132.
  for (int m = 0; m <= 4; ++m) foundationCodes.insert(128 + m);

  std::set<int> redeals, deals, tableau, empty, group, foundation;
  for (int n = 0; n < GameCount; ++n) {
    SCOPED_TRACE(n);
    const TGameRulesRec& r = GameRulesTable[std::size_t(n)];
    // Only bits 0 and 8 may be set. Game 388, with 0x0100 alone, has editable redeals but is not
    // customisable.
    EXPECT_EQ(r.Editable & ~0x0101, 0);
    for (int flag : {r.DealCountEditable, r.TableauBuildEditable, r.EmptyTableauEditable,
                     r.GroupMoveEditable, r.FoundationBuildEditable})
      EXPECT_TRUE(flag == 0 || flag == 1);
    EXPECT_TRUE(r.Redeals >= RedealCode::Unlimited && r.Redeals <= 8);
    EXPECT_TRUE(r.DealCount == 0 || r.DealCount == 1 || r.DealCount == 3);
    EXPECT_TRUE(buildCodes.count(r.TableauBuild));
    EXPECT_TRUE(r.EmptyTableau >= 0 && r.EmptyTableau <= 2);
    EXPECT_TRUE((r.GroupMove >= 0 && r.GroupMove <= 4) || r.GroupMove == 8 || r.GroupMove == 9);
    EXPECT_TRUE(foundationCodes.count(r.FoundationBuild));
    // The range checks accept values that no game uses, such as 4 redeals; collecting what occurs
    // lets the exact sets below reject those as well. A new game with a so far unused value has to
    // extend its set.
    redeals.insert(r.Redeals);
    deals.insert(r.DealCount);
    tableau.insert(r.TableauBuild);
    empty.insert(r.EmptyTableau);
    group.insert(r.GroupMove);
    foundation.insert(r.FoundationBuild);
  }
  // Exactly the values the table is known to use: a mistyped cell shows up here.
  EXPECT_EQ(redeals, (std::set<int>{-2, -1, 0, 1, 2, 3, 6, 7}));
  EXPECT_EQ(deals, (std::set<int>{0, 1, 3}));
  EXPECT_EQ(tableau, (std::set<int>{0, 2, 3, 32, 33, 34, 35, 36, 64, 66, 67}));
  EXPECT_EQ(empty, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(group, (std::set<int>{0, 1, 2, 3, 4, 8, 9}));
  EXPECT_EQ(foundation, (std::set<int>{0, 1, 2, 3, 32, 34, 35, 67, 128}));
}

TEST(GameTables, RowsMatchTheVariationsDescribedInProse) {
  struct Case {
    int n;
    TGameRulesRec rules;
  };
  // A row holds Editable and Redeals, then five pairs of an editable flag and its value: deal
  // count, tableau build, empty tableau, group move and foundation build. For 108 the pair 1, 3
  // means an editable deal of three cards.
  const Case cases[] = {
      // Klondike: three cards a click, two redeals, everything editable.
      {108, {0x0101, 2, 1, 3, 1, 34, 1, 2, 1, 2, 1, 0}},
      {109, {0x0101, 2, 1, 1, 1, 34, 1, 2, 1, 2, 1, 0}},
      // Saratoga shares Klondike's setup with unlimited redeals.
      {270, {0x0101, -2, 1, 3, 1, 34, 1, 2, 1, 2, 1, 0}},
      {117, {0x0001, -1, 1, 1, 1, 36, 1, 1, 1, 4, 0, 0}},
      // Display: redeals editable, but not customisable.
      {388, {0x0100, 1, 0, 1, 1, 3, 0, 0, 0, 0, 1, 35}},
      {0, {0x0101, -1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {11, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {10, {0x0001, -1, 0, 0, 1, 64, 1, 0, 1, 8, 1, 128}},
      {318, {0x0101, 7, 0, 0, 1, 32, 1, 1, 1, 8, 1, 0}},
      {328, {0x0101, 6, 0, 0, 1, 34, 1, 0, 1, 8, 1, 0}},
      {380, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {389, {0x0101, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const TGameRulesRec* r = GameRules(c.n);
    ASSERT_NE(r, nullptr);
    // Compares raw bytes, which covers all fields at once but relies on the record having no
    // padding, since padding bytes may differ between equal records.
    EXPECT_EQ(std::memcmp(r, &c.rules, sizeof(TGameRulesRec)), 0);
  }
  EXPECT_FALSE(GameRules(388)->IsCustomizable());
  EXPECT_TRUE(GameRules(388)->RedealsEditable());
  EXPECT_TRUE(GameRules(108)->IsCustomizable());
  EXPECT_FALSE(GameRules(5)->RedealsEditable());

  // Variations that share a setup and differ only by their rows.
  for (auto [a, b] : {std::pair{103, 104}, std::pair{105, 107}}) {
    EXPECT_EQ(GameSetupName(a), GameSetupName(b));
    EXPECT_NE(std::memcmp(GameRules(a), GameRules(b), sizeof(TGameRulesRec)), 0);
  }
}

// The expected codes keep the direction part of the tableau code and take the method from the
// group code: 34 is 32 + 2, so group 9 gives 32 + 9 = 41 and group 0 gives 32.
TEST(GameTables, GroupRuleCodeCombinesDirectionAndMethod) {
  struct Case {
    int tableau, group, expected;
  };
  for (const Case& c : {Case{34, 2, 34}, Case{34, 9, 41}, Case{34, 0, 32}, Case{34, 8, 40},
                        Case{67, 3, 67}, Case{3, 3, 3}, Case{0, 9, 9}, Case{64, 9, 73}})
    EXPECT_EQ(GroupRuleCode(c.tableau, c.group), c.expected) << c.tableau << "/" << c.group;
}

TEST(GameTables, AutoPlayOffersAreTheListedGames) {
  // The numbers must ascend, because binary_search below needs sorted input and the table is
  // compared in order. Each literal but the last ends in a comma and a space, since adjacent
  // literals are joined with nothing between them.
  const std::vector<int> expected = ExpandRanges(
      "3-7, 10, 14, 15, 18-21, 23-28, 31-34, 36-40, 42-46, 48, 49, 53-55, 57-62, 64, 66, 68, "
      "75-80, 82, 84, 88-91, 96-109, 111-117, 119-133, 135-140, 142-147, 149-151, 154-159, "
      "165-167, 169, 170, 172, 174, 175, 181, 183, 184, 187, 189, 196-205, 207-209, 212, 214, "
      "215, 221-224, 228, 230, 232, 233, 236-239, 241-243, 245, 249, 250, 253-256, 259-261, "
      "269, 270, 272-275, 278-280, 282-287, 290, 291, 293-295, 297-299, 301-309, 311-315, "
      "317, 318, 320, 321, 323-326, 328, 329, 331-333, 335-337, 342, 344, 345, 347, 348, 350, "
      "351, 354-358, 360-367, 369-371, 374, 377-379, 384, 387");
  // Stops the test on a size mismatch, as std::equal reads as many table elements as expected
  // holds.
  ASSERT_EQ(expected.size(), std::size_t(AutoPlayGameCount));
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), AutoPlayGames.begin()));
  for (int n = 0; n < GameCount; ++n)
    EXPECT_EQ(GameHasAutoPlay(n),
              std::binary_search(expected.begin(), expected.end(), n)) << n;
  // Two fixed answers that do not depend on ExpandRanges.
  EXPECT_TRUE(GameHasAutoPlay(3));
  EXPECT_FALSE(GameHasAutoPlay(0));
}

// The quoted sizes stay as quoted; the other rows hold 0 x 0 until tools/layoutgen
// has measured their finished setups (the games tests check those against the deal).
TEST(GameTables, OnlyQuotedOrMeasuredLayoutSizesAreFilledIn) {
  const std::map<int, TLayoutSize> quoted = {
      {0, {686, 526}},   {3, {576, 322}},   {32, {642, 367}},   {108, {636, 323}},
      {168, {206, 312}}, {180, {659, 233}}, {181, {789, 282}}, {272, {984, 659}},
      {327, {1015, 185}}, {338, {1024, 477}}};
  for (int n = 0; n < GameCount; ++n) {
    SCOPED_TRACE(n);
    const TLayoutSize s = GameLayoutSize(n);
    const auto it = quoted.find(n);
    if (it == quoted.end()) {
      if (s.IsKnown()) {
        EXPECT_TRUE(s.Width >= 71 && s.Width <= 2000) << s.Width;
        EXPECT_TRUE(s.Height >= 96 && s.Height <= 2000) << s.Height;
      } else {
        // An unknown size must be zero in both dimensions, so a row with only one of them filled
        // in fails either here or in the range check above.
        EXPECT_EQ(s.Width, 0);
        EXPECT_EQ(s.Height, 0);
      }
    } else {
      EXPECT_EQ(s.Width, it->second.Width);
      EXPECT_EQ(s.Height, it->second.Height);
      // These bounds are the smallest and largest width and height among the quoted sizes, for
      // example 206 x 312 for game 168 and 1024 x 477 for 338.
      EXPECT_TRUE(s.Width >= 206 && s.Width <= 1024);
      EXPECT_TRUE(s.Height >= 185 && s.Height <= 659);
    }
  }
}

TEST(GameTables, OutOfRangeNumbersNeverReachATable) {
  TableCustomGames custom;
  // With one record, 1000 is a valid custom number and 1001 is the first one past the list.
  custom.Games = {{QStringLiteral("Mine"), 108}};
  // Covers the neighbours of both valid ranges, and the int extremes, where careless offset
  // arithmetic could overflow.
  for (int n : {-1, GameCount, 999, INT_MIN, INT_MAX, FirstCustomGameNumber + 1}) {
    SCOPED_TRACE(n);
    // The casts give both list elements one type, which the range-for needs to deduce its
    // initializer list. A missing source and one that lacks the number must answer alike.
    for (const TCustomGameSource* src : {static_cast<const TCustomGameSource*>(nullptr),
                                         static_cast<const TCustomGameSource*>(&custom)}) {
      EXPECT_EQ(BaseGameNumberOf(n, src), -1);
      EXPECT_TRUE(GameName(n, src).isEmpty());
      EXPECT_FALSE(GameHasAutoPlay(n, src));
    }
    EXPECT_EQ(GameRules(n), nullptr);
    EXPECT_EQ(VariationOf(n), nullptr);
    EXPECT_FALSE(GameLayoutSize(n).IsKnown());
    EXPECT_TRUE(GameSetupName(n).empty());
    EXPECT_TRUE(GamesSharingSetup(n).empty());
    // Unlike the lookups above, dispatch gives no "not found" answer: a bad number becomes the
    // fallback game, and valid numbers come back unchanged.
    EXPECT_EQ(DispatchGameNumber(n), FallbackGameNumber);
    EXPECT_FALSE(IsBuiltInGame(n));
  }
  EXPECT_EQ(GameName(FallbackGameNumber), QStringLiteral("Windmill"));
  for (int n : {0, 1, 244, 389}) EXPECT_EQ(DispatchGameNumber(n), n);
  // 1000 without a custom games list names nothing.
  EXPECT_EQ(BaseGameNumberOf(FirstCustomGameNumber), -1);
  EXPECT_TRUE(GameName(FirstCustomGameNumber).isEmpty());
}

TEST(GameTables, CustomGamesAnswerThroughTheirBase) {
  TableCustomGames custom;
  custom.Games = {{QStringLiteral("My Klondike"), 108},
                  {QStringLiteral("Slow Mill"), 0},
                  {QStringLiteral("Damaged"), 5000},
                  {QStringLiteral("Negative"), INT_MIN}};
  EXPECT_EQ(GameName(1000, &custom), QStringLiteral("My Klondike"));
  EXPECT_EQ(BaseGameNumberOf(1000, &custom), 108);
  // The answer follows the base: 108 is in the auto-play list, while 0, the base of 1001, is not.
  EXPECT_TRUE(GameHasAutoPlay(1000, &custom));
  EXPECT_FALSE(GameHasAutoPlay(1001, &custom));
  // A record whose base names no variation reads as nothing, not as a table index.
  for (int n : {1002, 1003}) {
    EXPECT_EQ(BaseGameNumberOf(n, &custom), -1);
    EXPECT_FALSE(GameHasAutoPlay(n, &custom));
    // The name comes from the custom record itself, so it stays readable when the base is
    // unusable.
    EXPECT_FALSE(GameName(n, &custom).isEmpty());
  }

  EXPECT_TRUE(GameNameExists(QStringLiteral("Klondike")));
  // Matching is exact: letter case and a trailing space both count.
  EXPECT_FALSE(GameNameExists(QStringLiteral("klondike")));
  EXPECT_FALSE(GameNameExists(QStringLiteral("Klondike ")));
  EXPECT_TRUE(GameNameExists(QStringLiteral("Will o' the Wisp")));
  EXPECT_FALSE(GameNameExists(QStringLiteral("My Klondike")));
  // Custom names are searched only when a source is passed.
  EXPECT_TRUE(GameNameExists(QStringLiteral("My Klondike"), &custom));
  EXPECT_FALSE(GameNameExists(QString(), &custom));
}

TEST(GameTables, SharedSetupsAreListedWithAllTheirGames) {
  // Every setup used by more than one variation, with its games.
  const std::map<std::string, std::vector<int>> shared = {
      {"Topsy_Turvy_Queens_Setup", {1, 2}},
      {"Obstacle_Race_Setup", {5, 290}},
      {"Flower_Garden_Setup", {14, 309}},
      {"Carlton_Setup", {23, 297}},
      {"Forty_Thieves_Setup", {27, 371}},
      {"Martha_Setup", {37, 55}},
      {"Emperor_Setup", {38, 39}},
      {"Lucas_Setup", {57, 243}},
      {"Confusion_Setup", {75, 76, 77, 78, 79, 167, 208, 384}},
      {"Storehause_Setup", {91, 241}},
      {"Four_Leaf_Clovers_Setup", {96, 242}},
      {"Russian_Solitaire_Setup", {98, 221}},
      {"Kosynka_Setup", {103, 104}},
      {"Scarf_Setup", {105, 107}},
      {"Klondike_Setup", {108, 109, 117, 270}},
      {"Intrigue_Setup", {110, 375, 376}},
      {"Giant_Setup", {116, 151}},
      {"Terrace_Setup", {132, 284}},
      {"Spanish_Patience_Setup", {136, 137}},
      {"Scorpion_Setup", {180, 222, 225, 300}},
      {"Spider_Setup", {181, 223, 224, 301, 302}},
      {"Osmosis_Setup", {194, 195}},
      {"Four_Seasons_Setup", {196, 198, 199, 387}},
      {"Kingdom_Setup", {219, 220}},
      {"Imperial_Guards_Setup", {228, 229}},
      {"Trusty_Twelve_Setup", {234, 235}},
      {"Big_Forty_Setup", {236, 237}},
      {"Shady_Lanes_Setup", {238, 239}},
      {"Ninny_Setup", {262, 263}},
      {"Arizona_Setup", {286, 287}},
      {"Crescent_Setup", {293, 307}},
      {"Kingsley_Setup", {314, 315}},
      {"Blind_Patience_Setup", {320, 321}},
      {"Big_Freecell_Setup", {361, 362}},
  };
  // Holds views, not copies, so the setup names must stay alive and unchanged until the size is
  // read after the loop.
  std::set<std::string_view> setups;
  for (int n = 0; n < GameCount; ++n) {
    SCOPED_TRACE(n);
    const std::string name(GameSetupName(n));
    setups.insert(GameSetupName(n));
    // Guards the substr below: size() is unsigned, so subtracting 6 from a shorter name would wrap
    // to a huge start position and throw.
    ASSERT_GT(name.size(), 6u);
    EXPECT_EQ(name.substr(name.size() - 6), "_Setup");
    const std::vector<int> group = GamesSharingSetup(n);
    const auto it = shared.find(name);
    if (it == shared.end()) {
      EXPECT_EQ(group, std::vector<int>{n});
    } else {
      EXPECT_EQ(group, it->second);
    }
    // The owner is the first game of the group, and the member-per-setup expansion
    // lands on the same owner.
    EXPECT_EQ(Variations[std::size_t(n)].SetupOwner, group.front());
    EXPECT_EQ(SetupOwnerByMember[n], group.front());
    EXPECT_EQ(Variations[std::size_t(n)].Number, n);
  }
  EXPECT_EQ(int(setups.size()), DeclaredSetupCount);
  // A group of k games declares one setup instead of k, so the groups save 84 - 34 = 50
  // declarations.
  EXPECT_EQ(DeclaredSetupCount, GameCount - 50);  // 34 groups covering 84 games
  EXPECT_EQ(GameSetupName(0), "Windmill_Setup");
  EXPECT_EQ(GameSetupName(244), "Dutch_Windmill_Setup");
  // Game 18 is named "Short Direzuvev", so a setup name cannot be derived from the game name.
  EXPECT_EQ(GameSetupName(18), "Short_Solitaire_Setup");
}

// Only the addresses of a, b and c matter. The count ends at the first null or at the end of the
// array, so full needs no terminator, and entries behind a gap are not counted: none gives 0 and
// piles gives 1.
TEST(GameTables, DeckArrayLengthStopsAtTheFirstEmptySlot) {
  int a = 0, b = 0, c = 0;
  int* three[] = {&a, &b, &c, nullptr, nullptr};
  int* none[] = {nullptr, &a};
  int* full[] = {&a, &b};
  EXPECT_EQ(DeckArrayLength(three), 3);
  EXPECT_EQ(DeckArrayLength(none), 0);
  EXPECT_EQ(DeckArrayLength(full), 2);
  const std::array<int*, 4> piles = {&a, nullptr, &b, &c};
  EXPECT_EQ(DeckArrayLength(piles), 1);
  // An empty span has no slot to look at and must give 0.
  EXPECT_EQ(DeckArrayLength(std::span<int* const>()), 0);
}
