// The program as a player gets it: installed by "cmake --install" under a prefix in a
// scratch root, with its menu entry, theme icons and metainfo, started through the
// installed command on a saved game with a home of its own.

#include "platform/SettingsStore.h"
#include "session/records/PlayerStats.h"
#include "session/records/RecordFiles.h"

#include "tests/mainwindow/DealtSavedGame.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <filesystem>

namespace orv::test {
namespace {

#if defined(ORV_BUILD_DIR) && defined(ORV_CMAKE_COMMAND)

QString runTool(const QString& Program, const QStringList& Args, int& Code,
                const QProcessEnvironment& Env = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  p.setProcessEnvironment(Env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(Program, Args);
  if (!p.waitForFinished(600000)) {  // an install on a busy machine
    p.kill();
    p.waitForFinished();
    Code = -1;
  } else {
    Code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }
  return QString::fromLocal8Bit(p.readAll());
}

// Every file and link under Root, relative to it.
QStringList filesUnder(const QString& Root) {
  QStringList files;
  QDirIterator it(Root, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) files << QDir(Root).relativeFilePath(it.next());
  files.sort();
  return files;
}

class InstalledProgram : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch = new QTemporaryDir;
    root = scratch->filePath(QStringLiteral("root"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DESTDIR"), root);
    int code = 0;
    installLog = runTool(QStringLiteral(ORV_CMAKE_COMMAND),
                         {QStringLiteral("--install"), QStringLiteral(ORV_BUILD_DIR), QStringLiteral("--prefix"),
                          QStringLiteral("/usr")},
                         code, env);
    installed = code == 0;
  }
  static void TearDownTestSuite() {
    delete scratch;
    scratch = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(installed) << installLog.toStdString(); }

  static QString usr(const QString& Rel) { return root + QStringLiteral("/usr/") + Rel; }
  static QString programDir() { return usr(QStringLiteral(ORV_INSTALL_PROGRAM_DIR)); }
  static QString desktopFile() {
    return usr(QStringLiteral("share/applications/%1.desktop").arg(QStringLiteral(ORV_ICON_NAME)));
  }
  static QString metainfoFile() {
    return usr(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(QStringLiteral(ORV_ICON_NAME)));
  }

  static inline QTemporaryDir* scratch = nullptr;
  static inline QString root;
  static inline QString installLog;
  static inline bool installed = false;
};

TEST_F(InstalledProgram, TheCommandLeadsToTheProgramBesideItsModulesAndFiles) {
  const QFileInfo command(usr(QStringLiteral(ORV_INSTALL_COMMAND)));
  ASSERT_TRUE(command.isSymLink()) << command.filePath().toStdString();
  // As written in the link: relative, so it holds wherever the tree is unpacked.
  const std::filesystem::path written = std::filesystem::read_symlink(command.filePath().toStdString());
  EXPECT_TRUE(written.is_relative()) << written;
  EXPECT_EQ(command.canonicalFilePath(), QFileInfo(programDir() + QStringLiteral("/orv")).canonicalFilePath());
  EXPECT_TRUE(command.isExecutable());
  for (const char* f : {"orv", "liborv_audio.so", "liborv_charts.so", "sdeck.rcc", "orvtips.dat"})
    EXPECT_TRUE(QFileInfo(programDir() + QLatin1Char('/') + QLatin1String(f)).isFile()) << f;
  // Nothing of the build is left behind in the installed program: no path into it.
  QFile program(programDir() + QStringLiteral("/orv"));
  ASSERT_TRUE(program.open(QIODevice::ReadOnly));
  EXPECT_FALSE(program.readAll().contains(QByteArray(ORV_BUILD_DIR) + "/bin"));
}

TEST_F(InstalledProgram, TheMenuEntryIconsAndMetainfoAreThereAndValid) {
  QSettings entry(desktopFile(), QSettings::IniFormat);
  entry.beginGroup(QStringLiteral("Desktop Entry"));
  ASSERT_TRUE(QFileInfo::exists(desktopFile()));
  for (const char* key : {"Name", "GenericName", "Comment"})
    EXPECT_FALSE(entry.value(QLatin1String(key)).toString().isEmpty()) << key;
  // The command as the menu starts it: found on the path, not by a build's folder.
  EXPECT_EQ(entry.value(QStringLiteral("Exec")).toString().section(QLatin1Char(' '), 0, 0),
            QFileInfo(QStringLiteral(ORV_INSTALL_COMMAND)).fileName());
  QFile raw(desktopFile());
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  EXPECT_TRUE(raw.readAll().contains("\nCategories=Game;CardGame;\n"));
  const QString icon = entry.value(QStringLiteral("Icon")).toString();
  EXPECT_EQ(icon, QStringLiteral(ORV_ICON_NAME));
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString file = usr(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(icon));
    const QImage image(file);
    ASSERT_FALSE(image.isNull()) << file.toStdString();
    EXPECT_EQ(image.size(), QSize(size, size)) << file.toStdString();
    // Drawn, not blank: the corners are clear and the middle holds a card.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size;
    EXPECT_GT(qAlpha(image.pixel(size / 2, size / 2)), 0) << size;
  }
  ASSERT_TRUE(QFileInfo::exists(metainfoFile()));

  int code = 0;
  const QString desktopValidate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
  if (!desktopValidate.isEmpty()) {
    const QString out = runTool(desktopValidate, {desktopFile()}, code);
    EXPECT_EQ(code, 0) << out.toStdString();
    EXPECT_TRUE(out.trimmed().isEmpty()) << out.toStdString();
  }
  const QString appstream = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
  if (!appstream.isEmpty()) {
    const QString out = runTool(appstream, {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfoFile()}, code);
    EXPECT_EQ(code, 0) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("E: "))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("W: "))) << out.toStdString();
  }
  if (desktopValidate.isEmpty() || appstream.isEmpty())
    GTEST_SKIP() << "desktop-file-validate or appstreamcli missing (scripts/deps.sh installs them)";
}

// The manual page gives every parameter the command line takes, in its synopsis and
// among the options: a saved game, the settings reset, and the player to start with,
// which the players' desktop shortcuts pass.
TEST_F(InstalledProgram, TheManualPageGivesEveryParameter) {
  const QString page = usr(QStringLiteral("share/man/man6/orv.6.gz"));
  ASSERT_TRUE(QFileInfo::exists(page)) << page.toStdString();
  QProcess gzip;
  gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), page});
  ASSERT_TRUE(gzip.waitForFinished(60000)) << "gzip did not end";
  ASSERT_EQ(gzip.exitCode(), 0);
  const QString text = QString::fromUtf8(gzip.readAllStandardOutput());
  auto section = [&text](const char* name) {
    const qsizetype from = text.indexOf(QStringLiteral(".SH ") + QLatin1String(name));
    if (from < 0) return QString();
    const qsizetype to = text.indexOf(QStringLiteral("\n.SH "), from + 1);
    return text.mid(from, to < 0 ? -1 : to - from);
  };
  const QString synopsis = section("SYNOPSIS"), options = section("OPTIONS");
  const struct {
    const char* what;
    const char* written;  // as the page's source writes it
  } parameters[] = {{"a saved game", "file.orv"}, {"the settings reset", "/CLEAR"}, {"the player", "\\-u"}};
  for (const auto& p : parameters) {
    SCOPED_TRACE(p.what);
    EXPECT_TRUE(synopsis.contains(QLatin1String(p.written))) << synopsis.toStdString();
    EXPECT_TRUE(options.contains(QLatin1String(p.written))) << options.toStdString();
  }
}

// Started by its command, the installed program opens a saved game named on the command
// line, maps both its modules from its own folder, and writes the player's records in
// the home folder alone.
TEST_F(InstalledProgram, ItOpensASavedGameAndLoadsItsModules) {
  QTemporaryDir home;
  for (const char* d : {"config", "data", "tmp"}) QDir(home.path()).mkpath(QLatin1String(d));
  const QString records = home.filePath(QStringLiteral("data/ORV Derazaduv Uzozezuzod"));
  QDir().mkpath(records);
  {
    auto s = openIniSettingsStore(home.filePath(QStringLiteral("config/Kestro Duziz/Duziz.ini")));
    for (const char* key : {"Confirm_On_Exit", "TipShowAtStartup"})
      s->writeString(QStringLiteral("Duziz"), QLatin1String(key), QStringLiteral("0"));
    ASSERT_TRUE(s->flush());
  }
  TPlayerList players;
  players.Players.push_back(NewPlayerStats(QStringLiteral("Default"), TodayAsDays()));
  ASSERT_TRUE(SaveStatistics(records + QStringLiteral("/orvstat.dat"), players));
  const QString saved = home.filePath(QStringLiteral("klondike.orv"));
  ASSERT_TRUE(WriteDealtKlondike(saved));
  const QStringList before = filesUnder(root);

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("HOME"), home.path());
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
  env.insert(QStringLiteral("TMPDIR"), home.filePath(QStringLiteral("tmp")));
  env.insert(QStringLiteral("ORV_STARTUP_TRACE"), QStringLiteral("1"));
  env.remove(QStringLiteral("ORV_DATA_DIR"));
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(usr(QStringLiteral(ORV_INSTALL_COMMAND)), {saved});
  ASSERT_TRUE(p.waitForStarted(60000));

  // Both modules mapped from the installed folder: the audio one is opened at the start,
  // the charts' once the splash has gone.
  const QString maps = QStringLiteral("/proc/%1/maps").arg(p.processId());
  const QString audio = QFileInfo(programDir() + QStringLiteral("/liborv_audio.so")).canonicalFilePath();
  const QString charts = QFileInfo(programDir() + QStringLiteral("/liborv_charts.so")).canonicalFilePath();
  QByteArray trace, mapped;
  QDeadlineTimer deadline(120000);  // what a start does, on a busy machine
  auto done = [&] {
    return trace.contains("orv-trace saved-game-opened") && trace.contains("orv-trace charts-") &&
           mapped.contains(audio.toUtf8()) && mapped.contains(charts.toUtf8());
  };
  while (!done() && !deadline.hasExpired() && p.state() == QProcess::Running) {
    p.waitForReadyRead(100);
    trace += p.readAllStandardError();
    QFile f(maps);
    if (f.open(QIODevice::ReadOnly)) mapped = f.readAll();
  }
  p.kill();
  p.waitForFinished(5000);
  trace += p.readAllStandardError();

  EXPECT_TRUE(trace.contains("orv-trace saved-game-opened")) << trace.constData();
  EXPECT_TRUE(trace.contains("orv-trace charts-loaded")) << trace.constData();
  EXPECT_TRUE(mapped.contains(audio.toUtf8())) << audio.toStdString();
  EXPECT_TRUE(mapped.contains(charts.toUtf8())) << charts.toStdString();
  EXPECT_FALSE(mapped.contains(QByteArray(ORV_BUILD_DIR) + "/bin/")) << "nothing of the build folder is mapped";
  EXPECT_EQ(filesUnder(root), before) << "the installed folders stay as installed";
  EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("data/ORV Derazaduv Uzozezuzod/orvstat.dat"))));
}

#endif

}  // namespace
}  // namespace orv::test
