// Record files under careless and hostile conditions, over a whole run (start, play,
// close): something that is not a regular file where a record file belongs, and a data
// folder whose disk is full at the close.
#include "SessionRecordsFixture.h"

#include "support/ChildProcess.h"
#include "support/NonRegularFiles.h"

#include <QDir>
#include <QDirIterator>

#include <sys/stat.h>

namespace orv::test {
namespace {

class HostileRecordFilesTest : public SessionRecordsTest {
 public:
  QString path(const QString& Name) const { return QDir(dir.path()).filePath(Name); }

  void emptyFolder() {
    QDir d(dir.path());
    for (const QFileInfo& f : d.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
      if (f.isDir() && !f.isSymLink()) QDir(f.filePath()).removeRecursively();
      else QFile::remove(f.filePath());
    }
  }

  // Every regular file the run left in the data folder, with a mode other than the
  // umask's or owner-only.
  QStringList filesWithOtherModes() const {
    QStringList out;
    QDirIterator it(dir.path(), QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString f = it.next();
      struct stat st;
      if (::lstat(QFile::encodeName(f).constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      const mode_t mode = st.st_mode & 07777;
      if (mode != UmaskMode() && mode != 0600) out << QStringLiteral("%1 %2").arg(f).arg(mode, 0, 8);
    }
    return out;
  }
};

// Each record file of the data folder in turn is a FIFO, a socket, a link to a device,
// a folder or a link that leads nowhere. The run must not wait on it, read it, copy it
// (a copy of a device took the device's mode) or put anything in its place, and the
// player is told at the start of each file that is read then.
TEST_F(HostileRecordFilesTest, ARecordFileThatIsNoRegularFileIsLeftAloneThroughAWholeRun) {
  const struct {
    const char* file;
    bool told;  // read at every start, so the start tells of it
  } files[] = {
      {"orvstat.dat", true}, {"orvcust.dat", true}, {"custgame.dat", true}, {"custstat.dat", true},
      {"orvlog.dat", true},  {"asg.lpg", true},     {"players.dat", false}, {"custom.dat", false},
  };
  // The device a link points at lies outside the data folder.
  const QString devices = dir.path() + QStringLiteral("-dev");
  for (const auto& f : files) {
    for (const NonRegularKind& k : NonRegularKinds()) {
      SCOPED_TRACE(std::string(f.file) + " is " + k.Name);
      emptyFolder();
      store = MemorySettingsStore{};
      store.writeBool(SettingsSection, QStringLiteral("Save_On_Exit"), true);
      // The older files are read only when the settings name what they hold.
      store.writeInteger(QStringLiteral("Players"), QStringLiteral("Players"), 1);
      store.writeInteger(QStringLiteral("Players"), QStringLiteral("Customs"), 1);
      store.writeString(QStringLiteral("Players"), QStringLiteral("C1"), QStringLiteral("Mine"));
      const QString at = path(QString::fromLatin1(f.file));
      ASSERT_TRUE(MakeNonRegular(k.Kind, at, devices));
      const std::string was = Describe(at);
      FifoUnblocker unblocker({at});

      ui.Messages.clear();
      start();
      const QStringList atStart = records->StartupMessages;
      game->OpenStartupGame(QString());
      const QStringList told = atStart + ui.Messages;
      ASSERT_TRUE(deal(108));
      firstMove();
      moves(3);
      restart();

      EXPECT_EQ(Describe(at), was);
      EXPECT_FALSE(QFileInfo::exists(at + QStringLiteral(".bak")) || QFileInfo(at + QStringLiteral(".bak")).isSymLink());
      EXPECT_FALSE(unblocker.Unblocked()) << "a reader waited on the FIFO";
      if (f.told) {
        const QString line = QString::fromLatin1(f.file) + QStringLiteral(" could not be read whole, and no copy of it "
                                                                          "could be made");
        EXPECT_TRUE(told.join(QLatin1Char('\n')).contains(line)) << told.join(QLatin1Char('\n')).toStdString();
      }
      EXPECT_EQ(filesWithOtherModes(), QStringList());
    }
  }
  QDir(devices).removeRecursively();
}

// The data folder on a full disk at the close: every file that could not be written is
// named, with the system's reason (it used to be "Unknown error" alone), and what was
// on the disk before stays as it was. The disk is a small tmpfs mounted over the data
// folder in a child process of its own (no root needed).
TEST_F(HostileRecordFilesTest, AFullDiskAtTheCloseNamesEveryFileAndTheReasonAndDamagesNothing) {
  const QStringList recordFiles = {QStringLiteral("orvstat.dat"), QStringLiteral("orvcust.dat"),
                                   QStringLiteral("custgame.dat"), QStringLiteral("custstat.dat")};
  const ChildOutcome child = RunInChild(
      [&](std::string& Why) { return MountSmallFilesystem(dir.path(), 1024 * 1024, Why); },
      [&]() -> std::string {
        store.writeBool(SettingsSection, QStringLiteral("Save_On_Exit"), true);
        start();
        addCustomGame(QStringLiteral("Easy"), 108);
        if (!deal(108)) return "no deal";
        game->Stock->Click();
        moves(3);
        restart();  // good records on the disk, and a kept game
        game->OpenStartupGame(QString());
        std::map<QString, QByteArray> before;
        for (const QString& f : recordFiles) {
          QFile in(path(f));
          if (!in.open(QIODevice::ReadOnly)) return "no " + f.toStdString() + " after the first close";
          before[f] = in.readAll();
        }
        moves(2);
        // Every byte of the disk taken.
        QFile filler(path(QStringLiteral("filler")));
        filler.open(QIODevice::WriteOnly);
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        std::unique_ptr<SettingsStore> ini = openIniSettingsStore(path(QStringLiteral("Duziz.ini")));
        const TSaveAllReport closed = game->CloseForExit(*ini);
        QString out = closed.Errors.join(QLatin1Char('\n')) + QStringLiteral("\n--\n");
        for (const QString& f : recordFiles) {
          QFile in(path(f));
          if (!in.open(QIODevice::ReadOnly) || in.readAll() != before[f]) out += f + QStringLiteral(" changed\n");
        }
        return out.toStdString();
      });
  if (!child.Ran) GTEST_SKIP() << "no small filesystem could be made here: " << child.Text;
  const QString out = QString::fromStdString(child.Text);
  const QString errors = out.section(QStringLiteral("\n--\n"), 0, 0);
  for (const QString& f : recordFiles + QStringList{QStringLiteral("asg.lpg"), QStringLiteral("Duziz.ini")})
    EXPECT_TRUE(errors.contains(QStringLiteral("Cannot write %1: No space left on device").arg(QDir::toNativeSeparators(path(f)))))
        << f.toStdString() << " in:\n"
        << out.toStdString();
  EXPECT_FALSE(errors.contains(QStringLiteral("Unknown error"))) << out.toStdString();
  EXPECT_EQ(out.section(QStringLiteral("\n--\n"), 1), QString()) << out.toStdString();
}

}  // namespace
}  // namespace orv::test
