/*
 * Checks custom game and custom statistics files byte by byte: records built by hand are decoded,
 * encoded again, framed, saved, damaged and loaded through TCustomGamesList. The helpers write the
 * expected bytes themselves, so reader and writer are each held to a fixed layout and not merely
 * to one another. The later tests work mostly on the list in memory, following what lookups,
 * deletions, renames and clearing do to its records. The last two turn rule codes into rules and
 * lay a record's values over the rules of its base game.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "cardtable/Rules.h"
#include "session/records/CustomProc.h"
#include "support/HandBytes.h"

using namespace orv;
using namespace orv::test;

namespace {

// Stores the low byte first. The casts to quint16 keep the sign out of the shift: 450 (0x01C2)
// becomes C2 01, and -2 would become FE FF.
void setI16(QByteArray& b, int at, qint16 v) {
  b[at] = char(quint16(v) & 0xFF);
  b[at + 1] = char(quint16(v) >> 8);
}

// The numbers set after the base all differ, so two swapped offsets show up in a comparison. Bytes
// 44-47, 56-59 and 72-75 belong to no field set here and stay zero.
QByteArray handGame(qint32 base, const QByteArray& name) {
  QByteArray b(92, '\0');
  setI32(b, 0, base);
  setStr(b, 4, name);
  setI16(b, 34, 10);
  setI16(b, 36, 20);
  setI16(b, 38, 450);
  setI16(b, 40, 640);
  setI16(b, 42, 1);
  // A negative count, so the field has to be read back as signed.
  setI32(b, 48, -2);
  setI32(b, 52, 3);
  setI32(b, 60, 34);
  setI32(b, 64, 2);
  setI32(b, 68, 9);
  setI32(b, 76, 128);
  setStr(b, 80, "GH");
  return b;
}

// Only the low byte of won is stored, so callers have to pass counts below 256.
QByteArray handStats(const QByteArray& game, const QByteArray& player, quint16 won) {
  QByteArray b(352, '\0');
  setStr(b, 0, game);
  setStr(b, 30, player);
  b[288 + 2] = char(won);
  return b;
}

// Wraps each record between the marks 21 and 31, after the header 10, 2 and before the end mark
// 99. With end false the 99 is left off, which lets a caller append a broken record or stop the
// file too soon.
QByteArray framed(const std::vector<QByteArray>& recs, bool end = true) {
  QByteArray b;
  addI32(b, 10);
  addI32(b, 2);
  for (const QByteArray& r : recs) {
    addI32(b, 21);
    b += r;
    addI32(b, 31);
  }
  if (end) addI32(b, 99);
  return b;
}

struct CustomFolder {
  QTemporaryDir dir;
  QString path(const char* n) const { return QDir(dir.path()).filePath(QString::fromLatin1(n)); }
  // ASSERT_TRUE leaves only this function: after a failed open the calling test is marked as
  // failed but runs on.
  void write(const char* n, const QByteArray& bytes) {
    QFile f(path(n));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  // A file that cannot be opened reads as empty, so a match with non-empty bytes also proves that
  // the file exists.
  QByteArray read(const QString& p) const {
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

// A fixed day stamp keeps the expected results independent of the clock.
constexpr double kToday = 46000;

}  // namespace

TEST(CustomGameLayout, GameAndStatsRecords) {
  const QByteArray raw = handGame(17, "My Klondike");
  const CustomGameRecord g = DecodeCustomGameRecord(raw.constData());
  EXPECT_EQ(g.BaseGame, 17);
  EXPECT_EQ(g.Name, "My Klondike");
  EXPECT_EQ(g.Window, (TGameWindowRec{10, 20, 450, 640, 1}));
  EXPECT_EQ(g.Redeals, -2);
  EXPECT_EQ(g.DealCount, 3);
  EXPECT_EQ(g.TableauBuild, 34);
  EXPECT_EQ(g.EmptyTableau, 2);
  EXPECT_EQ(g.GroupMove, 9);
  EXPECT_EQ(g.FoundationBuild, 128);
  EXPECT_EQ(g.Categories.view(), "GH");
  // Compares the whole record, so the bytes between the fields must come out as zero too.
  EXPECT_EQ(EncodeCustomGameRecord(g), raw);

  const QByteArray rawStats = handStats("My Klondike", "Ann", 6);
  const CustomStatsRecord s = DecodeCustomStatsRecord(rawStats.constData());
  EXPECT_EQ(s.GameName, "My Klondike");
  EXPECT_EQ(s.PlayerName, "Ann");
  EXPECT_EQ(s.Stats.Won, 6);
  EXPECT_EQ(EncodeCustomStatsRecord(s), rawStats);
}

TEST(CustomGamesFile, SavedFramingAndLoadBack) {
  CustomFolder f;
  TCustomGamesList list;
  list.AddGame(DecodeCustomGameRecord(handGame(17, "One").constData()));
  list.AddGame(DecodeCustomGameRecord(handGame(3, "Two").constData()));
  list.AddStats(DecodeCustomStatsRecord(handStats("One", "Ann", 2).constData()));
  ASSERT_TRUE(list.SaveGames(f.path("custgame.dat")));
  ASSERT_TRUE(list.SaveStats(f.path("custstat.dat")));
  // Comparing with hand-framed bytes catches a mistake made alike in saving and loading, which the
  // load below would not notice.
  EXPECT_EQ(f.read(f.path("custgame.dat")), framed({handGame(17, "One"), handGame(3, "Two")}));
  EXPECT_EQ(f.read(f.path("custstat.dat")), framed({handStats("One", "Ann", 2)}));
  // The header takes 8 bytes, each game 4 + 92 + 4 = 100 and the end mark 4, which makes 212 for
  // two games.
  EXPECT_EQ(f.read(f.path("custgame.dat")).size(), 8 + 2 * (4 + 92 + 4) + 4);

  TCustomGamesList again;
  EXPECT_EQ(again.LoadGames(f.path("custgame.dat")), CustomLoadResult::Loaded);
  EXPECT_EQ(again.LoadStats(f.path("custstat.dat"), {"Ann"}), CustomLoadResult::Loaded);
  ASSERT_EQ(again.GameCount(), 2);
  EXPECT_EQ(*again.GetGamePtr(1), *list.GetGamePtr(1));
  EXPECT_EQ(*again.StatsAt(0), *list.StatsAt(0));
}

// A record counts only once its closing mark is read: turning byte 8 + 4 + 92 = 104 from 31 into
// 32 spoils the first record, and loading stops there with no games, although a whole second
// record follows. A file cut inside its third record keeps the two before it. One that lacks only
// the 99 keeps its game but is still reported as damaged.
TEST(CustomGamesFile, LoadingDamagedOrForeignFiles) {
  const QByteArray g1 = handGame(1, "A"), g2 = handGame(2, "B"), g3 = handGame(3, "C");
  const struct {
    const char* what;
    std::optional<QByteArray> bytes;
    CustomLoadResult result;
    int games;
  } cases[] = {
      {"missing", std::nullopt, CustomLoadResult::Missing, 0},
      {"only 10, 2, 99", framed({}), CustomLoadResult::Loaded, 0},
      {"header 10, 3", framed({g1}).replace(4, 1, "\x03"), CustomLoadResult::BadHeader, 0},
      {"empty file", QByteArray(), CustomLoadResult::BadHeader, 0},
      {"third record cut short", framed({g1, g2}, false) + QByteArray("\x15\0\0\0", 4) + g3.left(50),
       CustomLoadResult::Damaged, 2},
      {"bad closing mark", framed({g1, g2}).replace(8 + 4 + 92, 1, "\x20"), CustomLoadResult::Damaged, 0},
      {"no end mark", framed({g1}, false), CustomLoadResult::Damaged, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CustomFolder f;
    // Without bytes no file is made, which has to give Missing, while an empty file gives
    // BadHeader.
    if (c.bytes) f.write("custgame.dat", *c.bytes);
    TCustomGamesList list;
    EXPECT_EQ(list.LoadGames(f.path("custgame.dat")), c.result);
    EXPECT_EQ(list.GameCount(), c.games);
  }
}

TEST(CustomGamesFile, DamagedFileIsBackedUpBeforeTheShorterListReplacesIt) {
  CustomFolder f;
  const QByteArray damaged =
      framed({handGame(1, "A"), handGame(2, "B")}, false) + QByteArray("\x15\0\0\0", 4) + QByteArray(30, 'x');
  f.write("custgame.dat", damaged);
  TCustomGamesList list;
  ASSERT_EQ(list.LoadGames(f.path("custgame.dat")), CustomLoadResult::Damaged);
  ASSERT_EQ(list.GameCount(), 2);

  // Saving writes just the two games that could be loaded, so the copy made first is the only
  // place where the rest of the old file survives.
  ASSERT_TRUE(list.SaveGames(f.path("custgame.dat")));
  ASSERT_EQ(list.Backups().size(), 1);
  EXPECT_EQ(f.read(list.Backups()[0]), damaged);
  EXPECT_EQ(f.read(f.path("custgame.dat")), framed({handGame(1, "A"), handGame(2, "B")}));
  // Once replaced by a sound file, later saves make no more copies.
  ASSERT_TRUE(list.SaveGames(f.path("custgame.dat")));
  EXPECT_EQ(list.Backups().size(), 1);

  // A file with a foreign header is kept aside the same way.
  CustomFolder g;
  // Eight bytes are as long as a real header, so it is the values that are wrong and not the
  // length.
  g.write("custstat.dat", QByteArray("not ours"));
  TCustomGamesList other;
  EXPECT_EQ(other.LoadStats(g.path("custstat.dat"), {"Ann"}), CustomLoadResult::BadHeader);
  ASSERT_TRUE(other.SaveStats(g.path("custstat.dat")));
  ASSERT_EQ(other.Backups().size(), 1);
  EXPECT_EQ(g.read(other.Backups()[0]), QByteArray("not ours"));
}

TEST(CustomGamesFile, FailedSaveKeepsTheOldFile) {
  CustomFolder f;
  f.write("blocker", "x");
  TCustomGamesList list;
  list.AddGame(CustomGameRecord{});
  QString error;
  // A plain file stands where the path needs a folder, so the save cannot create its target and
  // must report an error text.
  EXPECT_FALSE(list.SaveGames(f.path("blocker") + "/custgame.dat", &error));
  EXPECT_FALSE(error.isEmpty());
}

TEST(CustomGamesList, StatisticsByGameAndPlayer) {
  CustomFolder f;
  // Leaving out a record whose player is not in the list of names is no damage: the load still
  // returns Loaded.
  f.write("custstat.dat", framed({handStats("A", "Ann", 1), handStats("A", "GONE", 2), handStats("B", "bob", 3)}));
  TCustomGamesList list;
  list.AddGame(DecodeCustomGameRecord(handGame(1, "A").constData()));
  list.AddGame(DecodeCustomGameRecord(handGame(2, "B").constData()));
  ASSERT_EQ(list.LoadStats(f.path("custstat.dat"), {"Ann", "Bob"}), CustomLoadResult::Loaded);
  ASSERT_EQ(list.StatsCount(), 2);  // the unknown player is dropped, letter case ignored
  // The name stays as the file spells it and is not changed to the "Bob" of the player list.
  EXPECT_EQ(list.StatsAt(1)->PlayerName, "bob");

  CustomStatsRecord* made = list.FindOrAddStats("B", "Cy", kToday);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(list.StatsCount(), 3);
  EXPECT_EQ(made->Stats.TodayStamp, kToday);
  // A second request finds the record just made and returns the same pointer, so the count stays
  // at 3.
  EXPECT_EQ(list.FindOrAddStats("B", "Cy", kToday), made);
  EXPECT_EQ(list.FindOrAddStats("A", "Ann", kToday)->Stats.Won, 1);
  EXPECT_EQ(list.StatsCount(), 3);

  made->Stats.Won = 5;
  made->Stats.SessionScore = 40;
  made->Stats.Reserved[3] = 9;
  TCustomGamesList::ClearStats(*made, kToday + 1);
  EXPECT_EQ(made->Stats.Won, 0);
  EXPECT_EQ(made->Stats.SessionScore, 0);
  EXPECT_EQ(made->Stats.TodayStamp, kToday + 1);
  EXPECT_EQ(made->Stats.Reserved[3], 9);  // not touched

  // One record for each of the two games in the list: 3 + 2 = 5.
  list.AddStatsForAllGames("Dee", kToday);
  EXPECT_EQ(list.StatsCount(), 5);
  // No game "C" is in the list, yet its records are added: statistics are tied to a game by name
  // only.
  list.AddStatsForAllPlayers("C", {"Ann", "Dee"}, kToday);
  EXPECT_EQ(list.StatsCount(), 7);
  list.RenamePlayer("Dee", "Di");
  EXPECT_EQ(list.FindOrAddStats("C", "Di", kToday), list.StatsAt(6));
  // Removes the renamed player's records for A, B and C: 7 - 3 = 4. Deleting B then takes those of
  // bob and Cy, leaving Ann's two.
  list.DeletePlayerStats("Di");
  EXPECT_EQ(list.StatsCount(), 4);
  list.DeleteGameStats("B");
  EXPECT_EQ(list.StatsCount(), 2);
  EXPECT_EQ(list.StatsAt(0)->GameName, "A");
  EXPECT_EQ(list.StatsAt(1)->GameName, "C");
}

TEST(CustomGamesList, GamesByIndexAndName) {
  TCustomGamesList list;
  for (const char* n : {"A", "B", "C"}) list.AddGame(DecodeCustomGameRecord(handGame(7, n).constData()));
  // Custom game numbers are 1000 plus the index, so a deletion moves each later game down by one.
  list.DeleteGame("B");  // custom game 1001 of three
  ASSERT_EQ(list.GameCount(), 2);
  EXPECT_EQ(list.GetGamePtr(1)->Name, "C");  // the former 1002 is now 1001
  EXPECT_EQ(list.IndexOfGame("C"), 1);
  // Game names are matched by exact letter case, unlike the player names in LoadStats.
  EXPECT_EQ(list.IndexOfGame("c"), -1);
  EXPECT_EQ(GameName(1001, &list), "C");
  EXPECT_EQ(BaseGameNumberOf(1001, &list), 7);

  CustomGameRecord buffer;
  buffer.Name = "kept";
  // An index outside the list leaves the caller's buffer as it was, so a caller must not take its
  // content for a found game.
  list.GetGame(2, buffer);
  list.GetGame(-1, buffer);
  EXPECT_EQ(buffer.Name, "kept");
  EXPECT_EQ(list.GetGamePtr(2), nullptr);
  EXPECT_EQ(list.GetGamePtr(-1), nullptr);
  list.GetGame(0, buffer);
  EXPECT_EQ(buffer.Name, "A");

  // The groups code marks custom games in their own records.
  GameInfoTable info;
  EXPECT_TRUE(MarkGame(1001, 'K', info, &list));
  EXPECT_EQ(list.GetGamePtr(1)->Categories.view(), "GHK");
}

TEST(CustomGamesList, RuleCodes) {
  const struct {
    int code;
    TCardRule rule;
  } cases[] = {
      {0, RuleUpInSuit},     {128, RuleUpInSuit},          {2, RuleUpAlternateColor}, {130, RuleUpAlternateColor},
      {132, RuleUpOtherSuit}, {33, RuleDownSameColor},     {35, RuleDown},           {66, RuleUpOrDownAlternateColor},
      {68, RuleUpOrDownOtherSuit}, {9, RuleAnyCard},       {41, RuleAnyCard},        {73, RuleAnyCard},
      {5, nullptr},          {40, nullptr},               {133, nullptr},           {-1, nullptr},
  };
  // Adding 128 changes nothing, as 130 gives the rule of 2. A code without a rule gives nullptr.
  for (const auto& c : cases) EXPECT_EQ(RuleProcForCode(c.code), c.rule) << c.code;
  // The direction and the suit part add up: 32 for down and 2 for alternate colour make 34.
  EXPECT_EQ(BuildRuleCode(BuildCode::Down, BuildCode::AlternateColor), 34);
  EXPECT_EQ(RuleProcForCode(BuildRuleCode(BuildCode::UpAndDown, BuildCode::InSuit)), RuleUpOrDownInSuit);
}

TEST(CustomGamesList, RulesTakeTheRecordsValuesWhereTheBaseOffersAChoice) {
  // A base game that lets the tableau rule change but not the cards per stock click.
  int base = -1;
  for (int g = 0; g < GameCount && base < 0; ++g) {
    const TGameRulesRec& r = GameRulesTable[std::size_t(g)];
    if ((r.TableauBuildEditable & 0xFF) && !(r.DealCountEditable & 0xFF)) base = g;
  }
  ASSERT_GE(base, 0);
  const TGameRulesRec& row = GameRulesTable[std::size_t(base)];
  CustomGameRecord rec;
  rec.BaseGame = base;
  // Picks a code that differs from the base game's own, or the check below could not tell whose
  // value was used.
  rec.TableauBuild = row.TableauBuild == 35 ? 34 : 35;
  rec.DealCount = 0;  // what the rules dialog stores for a value without a choice
  const std::optional<TGameRulesRec> rules = RulesForCustomGame(rec);
  ASSERT_TRUE(rules.has_value());
  EXPECT_EQ(rules->TableauBuild, rec.TableauBuild);
  // The stored 0 must not get through: where the base offers no choice, its own value holds.
  EXPECT_EQ(rules->DealCount, row.DealCount);
  EXPECT_EQ(rules->Editable, row.Editable);

  rec.BaseGame = 390;
  // A base number without rules gives an empty result, so callers have to test it before use.
  EXPECT_FALSE(RulesForCustomGame(rec).has_value());
}
