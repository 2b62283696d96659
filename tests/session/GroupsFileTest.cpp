/*
 * Checks how the player's game groups are read from orvcust.dat, converted from the older
 * custom.dat and its settings, or set to two defaults, and how they are written back. The helpers
 * build files byte by byte, so the layout is stated here apart from the encoder. A load fills two
 * places: the returned groups with their recent games, and the category letters on the games in
 * the info table and the custom games. A group's letter is character 70 plus its id, so id 1 is
 * 'G' and id 2 is 'H'. Custom games are numbered from 1000.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/SettingsStore.h"
#include "session/records/Groups.h"
#include "support/HandBytes.h"

using namespace orv;
using namespace orv::test;

namespace {

// Custom games as the groups code sees them: only their category codes.
class FakeCustomCodes : public TCustomCategorySource {
 public:
  explicit FakeCustomCodes(int n) : Codes(std::size_t(n)) {}
  int CustomGameCount() const override { return int(Codes.size()); }
  // An index outside the list gives nullptr. The pointer leads into Codes itself, so a mark made
  // through it shows up there, and Codes must not be resized while the pointer is in use.
  TShortString8* CustomGameCategories(int i) override {
    return i >= 0 && i < CustomGameCount() ? &Codes[std::size_t(i)] : nullptr;
  }
  std::vector<TShortString8> Codes;
};

// One length byte, the text, then zeros up to 256 bytes. The length has to fit its byte, so s may
// hold at most 255 bytes.
QByteArray name256(const QByteArray& s) {
  QByteArray b(256, '\0');
  b[0] = char(s.size());
  b.replace(1, s.size(), s);
  return b;
}
// A group block made by hand: 20 filler, name, id, 20 filler, n, 20 filler, entries.
QByteArray block(const QByteArray& name, qint32 id, const std::vector<std::pair<int, int>>& entries) {
  // Counted from the block's start, the id lies at 276, the entry count at 300 and the entries
  // from 324 on, 24 bytes each.
  QByteArray b(20, '\0');
  b += name256(name);
  addI32(b, id);
  b += QByteArray(20, '\0');
  addI32(b, qint32(entries.size()));
  b += QByteArray(20, '\0');
  // In an ordinary group the first number is the game. In the recent games it is the position and
  // the second is the game, so {0, 30} puts game 30 first.
  for (auto [a, c] : entries) {
    addI32(b, a);
    addI32(b, c);
    b += QByteArray(16, '\0');
  }
  return b;
}
// The count comes from the names alone, so a test can pass fewer blocks than names to make a file
// that ends early.
QByteArray groupsFile(const std::vector<QByteArray>& names, const std::vector<QByteArray>& blocks) {
  QByteArray b;
  addI32(b, qint32(names.size()));
  for (const QByteArray& n : names) b += name256(n);
  for (const QByteArray& k : blocks) b += k;
  return b;
}

// In ascending order, as GamesInCategory returns them.
const std::vector<int> kDefaultFavourites = {1, 2, 4, 5, 16, 18, 32, 108};

struct GroupsFolder {
  QTemporaryDir dir;
  MemorySettingsStore store;
  GameInfoTable info;
  // Three custom games, so 1000 to 1002 exist and 1003 is the first number that names none.
  FakeCustomCodes custom{3};
  QString path(const char* n) const { return QDir(dir.path()).filePath(QString::fromLatin1(n)); }
  TGroupsLoad load() { return LoadGameGroups(dir.path(), store, info, &custom); }
};

}  // namespace

TEST(GroupsFile, FirstRunGivesTheTwoDefaultGroups) {
  GroupsFolder f;
  const TGroupsLoad got = f.load();
  EXPECT_EQ(got.Source, GroupsSource::Defaults);
  EXPECT_EQ(got.Groups.GroupList, DefaultGameGroups().GroupList);
  EXPECT_EQ(got.Groups.GroupList[0].Name, "Favorite Games");
  EXPECT_EQ(got.Groups.GroupList[1].Name, "Recently Played Games");
  EXPECT_TRUE(got.Groups.RecentGames.empty());
  EXPECT_EQ(f.info.GamesInCategory('G'), kDefaultFavourites);
  EXPECT_TRUE(f.info.GamesInCategory('H').empty());
}

TEST(GroupsFile, WrittenLayoutAndReadBack) {
  GroupsFolder f;
  TGameGroups groups = DefaultGameGroups();
  // Id 5 in third place shows that the id is stored, not worked out from the position; its letter
  // is 'K'.
  groups.GroupList.push_back({"Evening", 5});  // a user group after the recent games
  f.info.AddCategory(3, 'G');
  f.info.AddCategory(200, 'K');
  f.info.AddCategory(7, 'K');
  for (int g : {12, 1001, 40}) AddToRecentGames(groups, g, f.info, &f.custom);  // 40 is the most recent
  ASSERT_TRUE(SaveGameGroups(f.path("orvcust.dat"), groups, f.info));

  QFile file(f.path("orvcust.dat"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray b = file.readAll();
  EXPECT_EQ(i32At(b, 0), 3);
  // The literal is split because F and a are hex digits and would otherwise be taken into the \x
  // escape. The length byte 14 and the 14 letters make 15 bytes.
  EXPECT_EQ(b.mid(4, 15), QByteArray("\x0e" "Favorite Games"));
  EXPECT_EQ(b.mid(4 + 2 * 256, 8), QByteArray("\x07" "Evening"));
  // The blocks start after the count and three names, at 4 + 768 = 772.
  const qsizetype b1 = 4 + 3 * 256;
  EXPECT_EQ(b.mid(b1 + 20, 15), QByteArray("\x0e" "Favorite Games"));
  EXPECT_EQ(i32At(b, b1 + 276), 1);
  EXPECT_EQ(i32At(b, b1 + 300), 1);  // only game 3 carries 'G' in this table
  EXPECT_EQ(i32At(b, b1 + 324), 3);
  EXPECT_EQ(i32At(b, b1 + 328), 1);
  // The first block has one entry, so the second starts at 772 + 324 + 24 = 1120.
  const qsizetype b2 = b1 + 324 + 24;
  EXPECT_EQ(i32At(b, b2 + 276), 2);
  ASSERT_EQ(i32At(b, b2 + 300), 3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(i32At(b, b2 + 324 + 24 * k), k);
  // The game is the second number of each 24-byte entry, hence 4, 28 and 52 past the start of the
  // entries.
  EXPECT_EQ(i32At(b, b2 + 324 + 4), 40);
  EXPECT_EQ(i32At(b, b2 + 324 + 28), 1001);  // custom games by number
  EXPECT_EQ(i32At(b, b2 + 324 + 52), 12);
  const qsizetype b3 = b2 + 324 + 3 * 24;
  EXPECT_EQ(i32At(b, b3 + 276), 5);
  EXPECT_EQ(i32At(b, b3 + 300), 2);
  // The third block starts at 1120 + 324 + 72 = 1516, and its two entries end the file at 1888,
  // with nothing after them.
  EXPECT_EQ(b.size(), b3 + 324 + 2 * 24);

  GroupsFolder g;  // a fresh start with the same custom games
  writeFile(g.path("orvcust.dat"), b);
  const TGroupsLoad got = g.load();
  EXPECT_FALSE(got.Damaged);
  EXPECT_EQ(got.Groups.GroupList, groups.GroupList);
  EXPECT_EQ(got.Groups.RecentGames, (std::vector<int>{40, 1001, 12}));
  EXPECT_EQ(g.info.GamesInCategory('K'), (std::vector<int>{7, 200}));
  // The default favourites are not added when a file was read; game 3 alone comes back.
  EXPECT_EQ(g.info.GamesInCategory('G'), std::vector<int>{3});
  // The info table holds the built-in games; 1001 gets its 'H' in the custom game with index 1
  // instead.
  EXPECT_EQ(g.info.GamesInCategory('H'), (std::vector<int>{12, 40}));
  EXPECT_TRUE(g.custom.Codes[1].contains('H'));
}

TEST(GroupsFile, StoredIdsAreUsed) {
  GroupsFolder f;
  writeFile(f.path("orvcust.dat"),
            groupsFile({"Favorite Games", "Recently Played Games", "Mine"},
                       {block("", 1, {{9, 1}}), block("", 2, {}), block("", 7, {{21, 1}})}));
  const TGroupsLoad got = f.load();
  EXPECT_FALSE(got.Damaged);
  EXPECT_EQ(got.Groups.GroupList[2].Id, 7);
  // Id 7 gives character 77. The third place in the list would have given id 3 and character 73,
  // which must stay unused.
  EXPECT_TRUE(f.info.InCategory(21, char(77)));
  EXPECT_FALSE(f.info.InCategory(21, char(73)));

  // A stored id taken from an early block never leaves two groups one character,
  // even when damage stops the reading before a later group's own block.
  GroupsFolder g;
  writeFile(g.path("orvcust.dat"), groupsFile({"Favorite Games", "Recently Played Games", "Mine"},
                                              {block("", 3, {{9, 1}}), block("", 2, {{0, 999}})}));
  const TGroupsLoad damaged = g.load();
  EXPECT_TRUE(damaged.Damaged);
  ASSERT_EQ(damaged.Groups.GroupCount(), 3);
  EXPECT_EQ(damaged.Groups.GroupList[0].Id, 3);
  EXPECT_EQ(damaged.Groups.GroupList[1].Id, 2);
  // The block of "Mine" is never reached, and the id of its place, 3, now belongs to the first
  // group, so it gets the free id 1.
  EXPECT_EQ(damaged.Groups.GroupList[2].Id, 1);
}

TEST(GroupsFile, BadEntriesEndTheReadingButKeepWhatCameBefore) {
  {
    SCOPED_TRACE("a game number of 400 in a user group");
    GroupsFolder f;
    writeFile(f.path("orvcust.dat"),
              groupsFile({"Favorite Games", "Recently Played Games", "Mine", "Later"},
                         {block("", 1, {{9, 1}}), block("", 2, {{0, 30}}), block("", 3, {{11, 1}, {400, 1}, {12, 1}}),
                          block("", 4, {{13, 1}})}));
    const TGroupsLoad got = f.load();
    EXPECT_TRUE(got.Damaged);
    EXPECT_EQ(got.Groups.GroupCount(), 4);
    EXPECT_EQ(got.Groups.RecentGames, std::vector<int>{30});
    // Game 11 came before the bad 400 and keeps its mark; 12 after it, and the whole block of
    // "Later", are not read.
    EXPECT_EQ(f.info.GamesInCategory('I'), std::vector<int>{11});
    EXPECT_TRUE(f.info.GamesInCategory('J').empty());
    EXPECT_TRUE(f.info.InCategory(9, 'G'));
  }
  {
    SCOPED_TRACE("a custom game that no longer exists among the recent games");
    GroupsFolder f;
    writeFile(f.path("orvcust.dat"),
              groupsFile({"Favorite Games", "Recently Played Games"},
                         {block("", 1, {}), block("", 2, {{0, 1002}, {1, 1003}, {2, 50}})}));
    const TGroupsLoad got = f.load();
    EXPECT_TRUE(got.Damaged);
    // 1002 is the last of the three custom games and is kept. 1003 ends the reading, so the valid
    // game 50 behind it is lost too.
    EXPECT_EQ(got.Groups.RecentGames, std::vector<int>{1002});
    EXPECT_TRUE(f.custom.Codes[2].contains('H'));
    EXPECT_FALSE(f.info.InCategory(50, 'H'));
  }
  {
    SCOPED_TRACE("negative game numbers and duplicate ids");
    GroupsFolder f;
    writeFile(f.path("orvcust.dat"),
              groupsFile({"Favorite Games", "Recently Played Games", "Dup"},
                         {block("", 1, {{9, 1}}), block("", 2, {{0, -4}}), block("", 1, {{10, 1}})}));
    const TGroupsLoad got = f.load();
    EXPECT_TRUE(got.Damaged);
    EXPECT_TRUE(got.Groups.RecentGames.empty());
    EXPECT_FALSE(f.info.InCategory(10, 'G'));
  }
}

// When the count or the names cannot be used, no group is taken from the file and the default
// favourites are marked. A count of 0 gives the same groups but is not reported as damage. The
// byte strings carry explicit lengths because their zeros would end a C string.
TEST(GroupsFile, BadCountsFallBackToTheDefaultGroups) {
  const struct {
    const char* what;
    QByteArray bytes;
    bool damaged;
  } cases[] = {
      {"count 0", QByteArray(4, '\0'), false},
      {"negative count", groupsFile({}, {}).replace(0, 4, QByteArray("\xff\xff\xff\xff", 4)), true},
      {"huge count", groupsFile({}, {}).replace(0, 4, QByteArray("\x00\x00\x00\x40", 4)), true},
      {"names cut short", groupsFile({"A", "B"}, {}).left(4 + 256 + 10), true},
      {"too short for a count", QByteArray("\x02\x00", 2), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GroupsFolder f;
    writeFile(f.path("orvcust.dat"), c.bytes);
    const TGroupsLoad got = f.load();
    EXPECT_EQ(got.Damaged, c.damaged);
    EXPECT_EQ(got.Groups.GroupList, DefaultGameGroups().GroupList);
    EXPECT_EQ(f.info.GamesInCategory('G'), kDefaultFavourites);
    // Written back with the two groups.
    EXPECT_EQ(i32At(EncodeGameGroups(got.Groups, f.info), 0), 2);
  }
}

TEST(GroupsFile, OlderCustomDatIsConvertedOrGivesTheDefaults) {
  {
    SCOPED_TRACE("converted");
    GroupsFolder f;
    // The older file has neither count nor names; both come from the settings, the names as C1, C2
    // and so on, matched to the blocks in order.
    f.store.writeInteger("Players", "Customs", 3);
    f.store.writeString("Players", "C1", "Favorite Games");
    f.store.writeString("Players", "C2", "Recently Played Games");
    f.store.writeString("Players", "C3", "Cards");
    std::vector<std::pair<int, int>> recent;
    for (int k = 0; k < 17; ++k) recent.emplace_back(k, 100 + k);
    writeFile(f.path("custom.dat"),
              block("", 1, {{8, 5}}) + block("", 2, recent) + block("", 3, {{19, 0}, {389, 0}}));
    const TGroupsLoad got = f.load();
    EXPECT_EQ(got.Source, GroupsSource::Converted);
    EXPECT_FALSE(got.Damaged);
    ASSERT_EQ(got.Groups.GroupCount(), 3);
    EXPECT_EQ(got.Groups.GroupList[2], (TGameGroup{"Cards", 3}));
    // Of the 17 games, 100 to 116, the first 15 are kept, and the surplus does not count as
    // damage.
    EXPECT_EQ(got.Groups.RecentGames.size(), 15u);
    EXPECT_EQ(got.Groups.RecentGames.front(), 100);
    EXPECT_EQ(f.info.GamesInCategory('G'), std::vector<int>{8});
    // The second number of an ordinary entry does not matter here: 0 marks a game just as 5 does.
    // 389 is the highest built-in game number.
    EXPECT_EQ(f.info.GamesInCategory('I'), (std::vector<int>{19, 389}));
    EXPECT_EQ(f.info.GamesInCategory('H').size(), 15u);
    EXPECT_FALSE(f.info.InCategory(0, 'H'));  // positions are not games
  }
  {
    SCOPED_TRACE("names never set up");
    GroupsFolder f;
    f.store.writeInteger("Players", "Customs", 1);
    writeFile(f.path("custom.dat"), block("", 1, {{8, 1}}));
    const TGroupsLoad got = f.load();
    EXPECT_EQ(got.Groups.GroupList, DefaultGameGroups().GroupList);
    // Without stored names the default groups are used, and the file's game 8 joins the default
    // favourites instead of replacing them.
    EXPECT_EQ(f.info.GamesInCategory('G'), (std::vector<int>{1, 2, 4, 5, 8, 16, 18, 32, 108}));
  }
  for (const char* what : {"missing file", "bad entry"}) {
    SCOPED_TRACE(what);
    GroupsFolder f;
    f.store.writeInteger("Players", "Customs", 2);
    f.store.writeString("Players", "C1", "Favorite Games");
    f.store.writeString("Players", "C2", "Recently Played Games");
    if (QString(what) == "bad entry") writeFile(f.path("custom.dat"), block("", 1, {{7, 1}, {390, 1}}) + block("", 2, {}));
    const TGroupsLoad got = f.load();
    // Conversion is all or nothing, unlike the reading of orvcust.dat: 390 is out of range, so the
    // valid game 7 before it is dropped as well.
    EXPECT_TRUE(got.Damaged);
    EXPECT_EQ(got.Groups.GroupList, DefaultGameGroups().GroupList);
    EXPECT_EQ(f.info.GamesInCategory('G'), kDefaultFavourites);  // game 7 was not marked
  }
}

TEST(GroupsRecentGames, AtMostFifteenMostRecentFirst) {
  GameInfoTable info;
  FakeCustomCodes custom(2);
  TGameGroups groups = DefaultGameGroups();
  for (int g = 100; g < 115; ++g) AddToRecentGames(groups, g, info, &custom);
  ASSERT_EQ(groups.RecentGames.size(), 15u);
  AddToRecentGames(groups, 105, info, &custom);  // already there: moves to the front
  EXPECT_EQ(groups.RecentGames.front(), 105);
  EXPECT_EQ(groups.RecentGames.size(), 15u);
  AddToRecentGames(groups, 1001, info, &custom);  // a 16th game drops the oldest
  EXPECT_EQ(groups.RecentGames.front(), 1001);
  // Before this call the list ran from 105 and 114 down to 100. Adding 1001 pushes out 100, which
  // must lose its 'H' along with its place.
  EXPECT_EQ(groups.RecentGames.back(), 101);
  EXPECT_FALSE(info.InCategory(100, 'H'));
  EXPECT_TRUE(info.InCategory(101, 'H'));
  EXPECT_TRUE(custom.Codes[1].contains('H'));
  // With two custom games the numbers end at 1001, so 1005 leaves the list as it was.
  AddToRecentGames(groups, 1005, info, &custom);  // names no game
  EXPECT_EQ(groups.RecentGames.front(), 1001);

  groups.RecentGames = {1002, 7, 1001, 1003};
  RenumberRecentGamesAfterDelete(groups, 1001);
  // The deleted game leaves the list and higher custom numbers move down by one: 1002 becomes 1001
  // and 1003 becomes 1002. The built-in 7 keeps its number.
  EXPECT_EQ(groups.RecentGames, (std::vector<int>{1001, 7, 1002}));

  ClearRecentGames(groups, info, &custom);
  EXPECT_TRUE(groups.RecentGames.empty());
  EXPECT_FALSE(info.InCategory(7, 'H'));
}

TEST(GroupsRecentGames, MarkingStopsAtEightCharacters) {
  GameInfoTable info;
  FakeCustomCodes custom(1);
  for (char c : std::string("ABCDEFGH")) custom.Codes[0].append(c);
  // A letter already present succeeds even in a full code; a ninth letter is refused. The other
  // refusals below are for numbers that name no game.
  EXPECT_TRUE(MarkGame(1000, 'G', info, &custom));  // already there
  EXPECT_FALSE(MarkGame(1000, 'K', info, &custom));
  EXPECT_FALSE(MarkGame(1001, 'K', info, &custom));
  EXPECT_FALSE(MarkGame(390, 'K', info, &custom));
  EXPECT_FALSE(MarkGame(-1, 'K', info, &custom));
}
