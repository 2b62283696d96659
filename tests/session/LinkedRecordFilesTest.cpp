// Where the data folder meets the rest of the user's system: record files that are
// symbolic links (to a records folder kept elsewhere, or by a slip to notes of the
// user's), what lies at the name of a scratch file, and what a write killed half-way
// left behind. A run here is the program's: start, the kept or named game opened,
// play, close, and the next start.
#include "SessionRecordsFixture.h"

#include "support/HandBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace orv::test {
namespace {

class LinkedRecordFilesTest : public SessionRecordsTest {
 public:
  QString path(const QString& Name) const { return QDir(dir.path()).filePath(Name); }
  QString elsewhere(const QString& Name) const { return QDir(other.path()).filePath(Name); }

  void emptyFolders() {
    for (const QTemporaryDir* d : {&dir, &other}) {
      QDir folder(d->path());
      for (const QFileInfo& f : folder.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (f.isDir() && !f.isSymLink()) QDir(f.filePath()).removeRecursively();
        else QFile::remove(f.filePath());
      }
    }
    store = MemorySettingsStore{};
    store.writeBool(SettingsSection, QStringLiteral("Save_On_Exit"), true);
  }

  // Name in the data folder becomes a link to a file elsewhere that holds Bytes.
  void linkElsewhere(const QString& Name, const QByteArray& Bytes) {
    writeFile(elsewhere(Name), Bytes);
    QFile::remove(path(Name));
    ASSERT_TRUE(QFile::link(elsewhere(Name), path(Name)));
  }
  // The record file the data folder holds now moves elsewhere, a link taking its place.
  void moveElsewhere(const QString& Name) {
    const QByteArray bytes = readFile(path(Name));
    ASSERT_FALSE(bytes.isEmpty()) << Name.toStdString();
    linkElsewhere(Name, bytes);
  }
  bool stillLinked(const QString& Name) const {
    const QFileInfo info(path(Name));
    return info.isSymLink() && info.symLinkTarget() == elsewhere(Name);
  }

  // A saved Klondike game after a few moves, in a file of its own.
  void savedGame(const QString& File) {
    ASSERT_TRUE(deal(108));
    firstMove();
    moves(2);
    ASSERT_TRUE(game->WriteSavedGame(File, false));
  }

  QTemporaryDir other;
};

// Text in 112-byte lines: a log's length, not a log.
QByteArray notesOfLogLength() {
  QByteArray text;
  for (int i = 0; i < 3; ++i) text += QByteArray("Remember to buy milk, call the bank and water the plants. ").leftJustified(111, '.') + '\n';
  return text;
}

// A record file that is a link to a file that does not read as that record (the user's
// notes, by a slip) is left as it is: the file it leads to keeps every byte, the link
// stays, nothing is copied into the data folder, and the player is told as of a record
// file that is no regular file. It used to be copied aside and then replaced through
// the link (the log: cut and appended to, with no copy when its size was a multiple of
// a record; the kept game: replaced after a start on a named game, with no copy at all).
TEST_F(LinkedRecordFilesTest, ALinkToAFileThatIsNotTheRecordIsLeftAsItIsThroughAWholeRun) {
  const QByteArray notes = "My notes: the car is due for service on Friday.\n";
  const struct {
    const char* file;
    QByteArray bytes;
    bool commandLine;  // the run starts on a saved game named on the command line
  } rows[] = {
      {"orvstat.dat", notes, false},  {"orvcust.dat", notes, false},  {"custgame.dat", notes, false},
      {"custstat.dat", notes, false}, {"orvlog.dat", notes, false},   {"orvlog.dat", notesOfLogLength(), false},
      {"asg.lpg", notes, false},      {"asg.lpg", notes, true},       {"orvstat.dat", notes, true},
  };
  for (const auto& row : rows) {
    const QString file = QString::fromLatin1(row.file);
    SCOPED_TRACE(file.toStdString() + (row.commandLine ? " after a start on a named game" : "") + ", " +
                 std::to_string(row.bytes.size()) + " bytes");
    emptyFolders();
    const QString named = elsewhere(QStringLiteral("named.orv"));
    if (row.commandLine) {
      start();
      savedGame(named);
    }
    linkElsewhere(file, row.bytes);

    ui.Messages.clear();
    start();
    const QStringList atStart = records->StartupMessages;
    game->OpenStartupGame(row.commandLine ? named : QString());
    const QString told = (atStart + ui.Messages).join(QLatin1Char('\n'));
    ASSERT_TRUE(deal(108));
    firstMove();
    moves(3);
    ASSERT_TRUE(deal(108));  // the game before is logged and counted as abandoned
    firstMove();
    const TSaveAllReport closed = restart();
    game->OpenStartupGame(QString());

    EXPECT_EQ(readFile(elsewhere(file)), row.bytes);
    EXPECT_TRUE(stillLinked(file));
    for (const QString& f : QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden))
      EXPECT_FALSE(f.startsWith(file + QStringLiteral(".bak"))) << f.toStdString();
    const QString line = file + QStringLiteral(" could not be read whole, and no copy of it could be made");
    if (file == QStringLiteral("asg.lpg") && row.commandLine) {
      // Not read at this start: its turn comes at the close, and at the next start.
      EXPECT_FALSE(closed.KeptGameWritten);
      EXPECT_TRUE(closed.Errors.join(QLatin1Char('\n')).contains(QStringLiteral("asg.lpg")))
          << closed.Errors.join(QLatin1Char('\n')).toStdString();
      EXPECT_TRUE((records->StartupMessages + ui.Messages).join(QLatin1Char('\n')).contains(line))
          << (records->StartupMessages + ui.Messages).join(QLatin1Char('\n')).toStdString();
    } else {
      EXPECT_TRUE(told.contains(line)) << told.toStdString();
      EXPECT_TRUE(told.contains(QStringLiteral("link"))) << told.toStdString();
    }
  }
}

// A link is the user's own arrangement of good records (a records folder kept
// elsewhere): every record file is written in the file the link leads to, and the link
// stays. The kept game is taken by emptying the file its link leads to.
TEST_F(LinkedRecordFilesTest, ALinkToAGoodRecordElsewhereIsWrittenThroughAndStays) {
  emptyFolders();
  start();
  addCustomGame(QStringLiteral("Easy"), 108);
  ASSERT_TRUE(deal(1000));
  firstMove();
  ASSERT_TRUE(deal(108));
  firstMove();
  moves(2);
  ASSERT_TRUE(restart().Ok());
  const QStringList files = {QStringLiteral("orvstat.dat"), QStringLiteral("orvcust.dat"), QStringLiteral("custgame.dat"),
                             QStringLiteral("custstat.dat"), QStringLiteral("orvlog.dat"), QStringLiteral("asg.lpg")};
  for (const QString& f : files) moveElsewhere(f);
  const QByteArray logBefore = readFile(elsewhere(QStringLiteral("orvlog.dat")));
  const int lostBefore = statOnDisk(108).Lost;

  start();
  EXPECT_EQ(records->StartupMessages, QStringList());
  EXPECT_TRUE(game->OpenStartupGame(QString())) << ui.Messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(stillLinked(QStringLiteral("asg.lpg")));
  EXPECT_EQ(readFile(elsewhere(QStringLiteral("asg.lpg"))), QByteArray()) << "taken: no game kept there";
  ASSERT_TRUE(deal(108));
  firstMove();
  ASSERT_TRUE(deal(1000));  // the Klondike deal is lost
  firstMove();
  ASSERT_TRUE(restart().Ok());

  for (const QString& f : files) EXPECT_TRUE(stillLinked(f)) << f.toStdString();
  EXPECT_EQ(records->StartupMessages, QStringList());
  EXPECT_EQ(records->CustomGames.GameCount(), 1);
  EXPECT_GT(statOnDisk(108).Lost, lostBefore) << "the statistics went through the link";
  EXPECT_GT(readFile(elsewhere(QStringLiteral("orvlog.dat"))).size(), logBefore.size());
  EXPECT_TRUE(DecodeSavedGame(readFile(elsewhere(QStringLiteral("asg.lpg"))))) << "the game kept through the link";
  EXPECT_GT(records->CustomGames.StatsCount(), 0);
}

// The start's trim of the log is written in the file a link leads to, and the link
// stays, as for every other record file (the trim used to put a regular file in the
// link's place and leave the linked log as it was).
TEST_F(LinkedRecordFilesTest, TheLogTrimKeepsALinkToAGoodLog) {
  emptyFolders();
  for (int i = 0; i < 5; ++i) {
    LogRecord r;
    r.DealNumber = static_cast<std::uint32_t>(100 + i);
    r.GameNumber = 108;
    r.PlayerName = QStringLiteral("Default");
    ASSERT_TRUE(AppendLogRecord(records->Paths.Log, r));
  }
  moveElsewhere(QStringLiteral("orvlog.dat"));
  store.writeInteger(SettingsSection, QStringLiteral("MaxLog"), 2);
  start();
  EXPECT_TRUE(stillLinked(QStringLiteral("orvlog.dat")));
  const std::vector<LogRecord> kept = log();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept.front().DealNumber, 103u);
  EXPECT_EQ(readFile(elsewhere(QStringLiteral("orvlog.dat"))).size(), 2 * LogRecordSize);
}

// The log's scratch file is made anew: a link found at its name is never followed (it
// used to have the file it leads to emptied, filled with log records and renamed over
// the log), and what the link leads to keeps every byte.
TEST_F(LinkedRecordFilesTest, AScratchFileIsNeverOpenedThroughALinkAtItsName) {
  emptyFolders();
  for (int i = 0; i < 5; ++i) {
    LogRecord r;
    r.DealNumber = static_cast<std::uint32_t>(i);
    ASSERT_TRUE(AppendLogRecord(records->Paths.Log, r));
  }
  const QByteArray precious = "Letters I mean to keep.\n";
  writeFile(elsewhere(QStringLiteral("letters.txt")), precious);
  ASSERT_TRUE(QFile::link(elsewhere(QStringLiteral("letters.txt")), path(QStringLiteral("orvlog.tmp"))));
  store.writeInteger(SettingsSection, QStringLiteral("MaxLog"), 2);
  start();
  EXPECT_EQ(readFile(elsewhere(QStringLiteral("letters.txt"))), precious);
  EXPECT_FALSE(QFileInfo(path(QStringLiteral("orvlog.dat"))).isSymLink());
  EXPECT_EQ(log().size(), 2u);

  // The same for the rewrites made during play.
  ASSERT_TRUE(QFile::link(elsewhere(QStringLiteral("letters.txt")), path(QStringLiteral("orvlog.tmp"))));
  EXPECT_TRUE(DeleteLogRecords(records->Paths.Log, QString(), -1));
  EXPECT_EQ(log().size(), 0u);
  EXPECT_EQ(readFile(elsewhere(QStringLiteral("letters.txt"))), precious);
}

// What a write killed half-way leaves beside the record files goes at the next start:
// the writer's scratch files, and only those. A file a user named alike, a link, a
// folder, a file with a second name, or the scratch name of a file the writer never
// writes stays as it is.
TEST_F(LinkedRecordFilesTest, LeftoversOfAnInterruptedWriteGoAtTheNextStartAndNothingElse) {
  emptyFolders();
  ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Games"))));
  const QStringList leftovers = {
      QStringLiteral("orvstat.dat.orv-scratch-0a1b2c"),  QStringLiteral("orvcust.dat.orv-scratch-zzzzzz"),
      QStringLiteral("custgame.dat.orv-scratch-000000"), QStringLiteral("custstat.dat.orv-scratch-3x7k2q"),
      QStringLiteral("orvlog.dat.orv-scratch-1zz00a"),   QStringLiteral("asg.lpg.orv-scratch-0qqqqq"),
      QStringLiteral("orvlog.tmp"),                      QStringLiteral("Games/LF.lpg.orv-scratch-0abcde")};
  for (const QString& f : leftovers) writeFile(path(f), "half a record");
  const QByteArray victim = "Someone's file.\n";
  writeFile(elsewhere(QStringLiteral("victim")), victim);
  // Names a user gives copies, however much they look like a counter or a date.
  const QStringList kept = {QStringLiteral("orvstat.dat.notes"),
                            QStringLiteral("orvstat.dat.00abc"),
                            QStringLiteral("orvstat.dat.0A1B2"),
                            QStringLiteral("orvstat.dat.bak"),
                            QStringLiteral("orvcust.dat.0a1b"),
                            QStringLiteral("orvcust.dat.9zzzz"),
                            QStringLiteral("custgame.dat.12345"),
                            QStringLiteral("asg.lpg.2026a"),
                            QStringLiteral("orvstat.dat.orv-scratch-0A1B2C"),
                            QStringLiteral("orvstat.dat.orv-scratch-0a1b2"),
                            QStringLiteral("players.dat.orv-scratch-0a1b2c"),
                            QStringLiteral("asg.lpg.orv-scratch-0a1b2c.txt"),
                            QStringLiteral("xorvstat.dat.orv-scratch-0a1b2c")};
  for (const QString& f : kept) writeFile(path(f), "the user's");
  ASSERT_TRUE(QFile::link(elsewhere(QStringLiteral("victim")), path(QStringLiteral("custgame.dat.orv-scratch-0aaaaa"))));
  ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("custstat.dat.orv-scratch-0bbbbb"))));
  writeFile(path(QStringLiteral("orvlog.dat.orv-scratch-0ccccc")), "two names");
  ASSERT_EQ(::link(QFile::encodeName(path(QStringLiteral("orvlog.dat.orv-scratch-0ccccc"))).constData(),
                   QFile::encodeName(elsewhere(QStringLiteral("second-name"))).constData()),
            0);

  start();
  for (const QString& f : leftovers) EXPECT_FALSE(QFileInfo::exists(path(f))) << f.toStdString();
  for (const QString& f : kept) EXPECT_EQ(readFile(path(f)), QByteArray("the user's")) << f.toStdString();
  EXPECT_TRUE(QFileInfo(path(QStringLiteral("custgame.dat.orv-scratch-0aaaaa"))).isSymLink());
  EXPECT_EQ(readFile(elsewhere(QStringLiteral("victim"))), victim);
  EXPECT_TRUE(QFileInfo(path(QStringLiteral("custstat.dat.orv-scratch-0bbbbb"))).isDir());
  EXPECT_EQ(readFile(path(QStringLiteral("orvlog.dat.orv-scratch-0ccccc"))), QByteArray("two names"));
}

// Through a link, the scratch files lie beside the file it leads to: those go too.
TEST_F(LinkedRecordFilesTest, LeftoversBesideTheFileALinkLeadsToGoToo) {
  emptyFolders();
  start();
  ASSERT_TRUE(restart().Ok());
  moveElsewhere(QStringLiteral("orvstat.dat"));
  writeFile(elsewhere(QStringLiteral("orvstat.dat.orv-scratch-07mmmm")), "half a record");
  writeFile(elsewhere(QStringLiteral("orvstat.dat.note1")), "the user's");
  start();
  EXPECT_FALSE(QFileInfo::exists(elsewhere(QStringLiteral("orvstat.dat.orv-scratch-07mmmm"))));
  EXPECT_TRUE(QFileInfo::exists(elsewhere(QStringLiteral("orvstat.dat.note1"))));
  EXPECT_TRUE(stillLinked(QStringLiteral("orvstat.dat")));
}

}  // namespace
}  // namespace orv::test
