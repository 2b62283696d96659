// Damaged record files in a scratch data folder: after a start and a close, either the
// good data is still in the file or the original lies beside it as a ".bak", and the
// player is told once.
#include "SessionRecordsFixture.h"

#include "support/HandBytes.h"

#include <QDir>

#include <functional>

namespace orv::test {
namespace {

class DamagedRecordsTest : public SessionRecordsTest {
 public:
  QString path(const QString& Name) const { return QDir(dir.path()).filePath(Name); }
  QByteArray bytes(const QString& Name) const { return readFile(path(Name)); }
  void put(const QString& Name, const QByteArray& Bytes) { writeFile(path(Name), Bytes); }

  // Two players, a custom game with statistics of both, two games played (a log
  // record, two recently played games), all written by a close.
  void goodRecords() {
    for (const QString& f : QDir(dir.path()).entryList(QDir::Files)) QFile::remove(path(f));
    store = MemorySettingsStore{};
    start();
    records->Players.Players.push_back(NewPlayerStats(QStringLiteral("Ann"), TodayAsDays()));
    records->Players.Players[1].Records[108].Won = 5;
    addCustomGame(QStringLiteral("Easy"), 108);
    records->CustomGames.FindOrAddStats(QStringLiteral("Easy"), QStringLiteral("Ann"), TodayAsDays())->Stats.Won = 3;
    ASSERT_TRUE(deal(108));
    firstMove();
    ASSERT_TRUE(deal(32));
    ASSERT_TRUE(restart().Ok());
    ASSERT_TRUE(records->StartupMessages.isEmpty());
  }

  QString damageMessage() const {
    for (const QString& m : records->StartupMessages)
      if (m.contains(QStringLiteral("could not be read whole"))) return m;
    return QString();
  }
};

TEST_F(DamagedRecordsTest, EveryDamagedRecordFileIsKeptAsideOnceBeforeItIsRewritten) {
  const struct {
    const char* what;
    const char* file;
    std::function<QByteArray(QByteArray)> damage;
    const char* alsoKept;  // a second file the damage costs records of
  } rows[] = {
      {"player count 0", "orvstat.dat", [](QByteArray b) { setI32(b, 4, 0); return b; }, nullptr},
      {"player count -1", "orvstat.dat", [](QByteArray b) { setI32(b, 4, -1); return b; }, nullptr},
      {"fewer players than blocks", "orvstat.dat", [](QByteArray b) { setI32(b, 4, 1); return b; }, nullptr},
      {"cut inside a player block", "orvstat.dat", [](QByteArray b) { return b.left(b.size() - 1000); }, nullptr},
      {"wrong statistics header", "orvstat.dat", [](QByteArray b) { b[3] = '9'; return b; }, "custstat.dat"},
      {"groups cut in half", "orvcust.dat", [](QByteArray b) { return b.left(b.size() / 2); }, nullptr},
      {"groups count 9999", "orvcust.dat", [](QByteArray b) { setI32(b, 0, 9999); return b; }, nullptr},
      {"custom games cut in half", "custgame.dat", [](QByteArray b) { return b.left(b.size() / 2); }, nullptr},
      {"custom statistics cut in half", "custstat.dat", [](QByteArray b) { return b.left(b.size() / 2); }, nullptr},
      {"log with part of a record", "orvlog.dat", [](QByteArray b) { return b + QByteArray(50, 'x'); }, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    goodRecords();
    const QString file = QString::fromLatin1(row.file);
    const QByteArray good = bytes(file);
    ASSERT_FALSE(good.isEmpty());
    const QByteArray damaged = row.damage(good);
    const QByteArray other = row.alsoKept ? bytes(QString::fromLatin1(row.alsoKept)) : QByteArray();
    put(file, damaged);

    start();
    const QString told = damageMessage();
    EXPECT_TRUE(told.contains(file + QStringLiteral(".bak"))) << told.toStdString();
    EXPECT_EQ(bytes(file + QStringLiteral(".bak")), damaged);
    if (row.alsoKept) {
      const QString second = QString::fromLatin1(row.alsoKept);
      EXPECT_TRUE(told.contains(second + QStringLiteral(".bak"))) << told.toStdString();
      EXPECT_EQ(bytes(second + QStringLiteral(".bak")), other);
    }
    // Closed and started again: the file was replaced by a sound one (or, the log,
    // is the same damaged file), and nothing more is copied or told.
    ASSERT_TRUE(restart().Ok());
    EXPECT_TRUE(damageMessage().isEmpty()) << damageMessage().toStdString();
    ASSERT_TRUE(restart().Ok());
    EXPECT_FALSE(QFile::exists(path(file + QStringLiteral(".bak2"))));
    EXPECT_EQ(bytes(file + QStringLiteral(".bak")), damaged);
  }
}

TEST_F(DamagedRecordsTest, AFileThatCannotBeCopiedAsideIsNotReplaced) {
  goodRecords();
  QByteArray groups = bytes(QStringLiteral("orvcust.dat"));
  setI32(groups, 0, 9999);
  put(QStringLiteral("orvcust.dat"), groups);
  // Copies 2 to 999 taken: no copy can be made.
  put(QStringLiteral("orvcust.dat.bak"), "older");
  for (int n = 2; n <= 999; ++n) put(QStringLiteral("orvcust.dat.bak%1").arg(n), "older");
  start();
  EXPECT_TRUE(damageMessage().contains(QStringLiteral("no copy of it could be made"))) << damageMessage().toStdString();
  EXPECT_FALSE(restart().GroupsWritten);
  EXPECT_EQ(bytes(QStringLiteral("orvcust.dat")), groups);
}

TEST_F(DamagedRecordsTest, ADamagedSettingsFileIsToldWithTheOtherRecords) {
  const QString ini = path(QStringLiteral("Duziz.ini"));
  put(QStringLiteral("Duziz.ini"), "[Duziz]\nTip=7\nBroken\n");
  std::unique_ptr<SettingsStore> iniStore = openIniSettingsStore(ini);
  TSessionRecords r(TRecordPaths::InFolder(dir.path()));
  r.LoadAll(*iniStore, env(), TodayAsDays());
  EXPECT_EQ(r.S.Tip, 7);
  ASSERT_EQ(r.StartupMessages.size(), 1);
  EXPECT_TRUE(r.StartupMessages[0].startsWith(QStringLiteral("Duziz.ini could not be read whole")));
  EXPECT_TRUE(r.StartupMessages[0].contains(QStringLiteral("Duziz.ini.bak")));
  EXPECT_TRUE(r.SaveAll(*iniStore).Ok());
}

}  // namespace
}  // namespace orv::test
