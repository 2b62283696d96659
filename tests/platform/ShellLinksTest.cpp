// Shortcuts as launcher files: what is written reads back exactly, the Exec line
// splits into the program and its one argument string, and look-ups ignore letter case
// of the file name but nothing else; the command a launcher starts.
#include "platform/ShellLinks.h"
#include "platform/InstalledLayout.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace orv;

namespace {

class ShellLinks : public ::testing::Test {
 protected:
  void SetUp() override { setSpecialFolderOverride(SpecialFolder::Desktop, dir.path()); }
  void TearDown() override { setSpecialFolderOverride(SpecialFolder::Desktop, {}); }
  QTemporaryDir dir;
};

// The player's own reading of the argument it is started with.
QString PlayerOf(const QString& Argument) {
  QString name = Argument.mid(2);
  if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
    name = name.mid(1, name.size() - 2);
  return name;
}

}  // namespace

TEST_F(ShellLinks, WhatIsWrittenReadsBackAndTheExecLineStartsTheSamePlayer) {
  const QString target = QStringLiteral("/opt/some games/orv");
  const QString names[] = {QStringLiteral("Ann Smith"), QStringLiteral("Bob \"the\" Builder"), QStringLiteral("100% $win"),
                           QStringLiteral("back\\slash`tick"), QStringLiteral(" lead")};
  for (const QString& player : names) {
    SCOPED_TRACE(player.toStdString());
    const QString args = QStringLiteral("-u\"") + player + QLatin1Char('"');
    const QString linkName = player.trimmed() + QStringLiteral("'s game");
    ASSERT_TRUE(CreateSpecialFolderLinkWithArgs(target, linkName, args, SpecialFolder::Desktop));
    const QString file = FindSpecialFolderLink(linkName, SpecialFolder::Desktop);
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(QFileInfo(file).permissions() & QFile::ExeOwner);
    TShellLink link;
    ASSERT_TRUE(ReadShellLink(file, link));
    EXPECT_EQ(link.Path, target);
    EXPECT_EQ(link.Arguments, args);
    EXPECT_EQ(link.Description, linkName);
    EXPECT_EQ(link.WorkingFolder, QStringLiteral("/opt/some games"));
    // What a launcher runs: the program, then one argument the program reads as the player.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString exec;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
      if (line.startsWith(QStringLiteral("Exec="))) exec = line.mid(5);
    const QStringList argv = SplitExecLine(exec);
    ASSERT_EQ(argv.size(), 2);
    EXPECT_EQ(argv[0], target);
    EXPECT_EQ(PlayerOf(argv[1]), player);
  }
}

TEST_F(ShellLinks, FileNamesCompareWithoutCaseAndBadNamesMakeNoFile) {
  {
    QFile f(dir.filePath(QStringLiteral("X.DESKTOP")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Desktop Entry]\nType=Application\nName=X\nExec=/bin/true\n");
  }
  EXPECT_EQ(FindSpecialFolderLink(QStringLiteral("x"), SpecialFolder::Desktop), dir.filePath(QStringLiteral("X.DESKTOP")));
  EXPECT_TRUE(FindSpecialFolderLink(QStringLiteral("y"), SpecialFolder::Desktop).isEmpty());
  for (const QString& bad : {QStringLiteral("a/b"), QStringLiteral(".hidden"), QString(), QStringLiteral("nul\0x")}) {
    EXPECT_FALSE(IsValidLinkName(bad));
    EXPECT_FALSE(CreateSpecialFolderLink(QStringLiteral("/bin/true"), bad, SpecialFolder::Desktop));
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
  DeleteSpecialFolderLink(QStringLiteral("x"), SpecialFolder::Desktop);
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ShellLinks, ALauncherMadeElsewhereReadsFromItsExecLine) {
  QFile f(dir.filePath(QStringLiteral("hand.desktop")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[Desktop Entry]\nType=Application\nName=Hand made\nExec=\"/opt/orv\" -uBob\n");
  f.close();
  TShellLink link;
  ASSERT_TRUE(ReadShellLink(f.fileName(), link));
  EXPECT_EQ(link.Path, QStringLiteral("/opt/orv"));
  EXPECT_EQ(link.Arguments, QStringLiteral("-uBob"));
  EXPECT_EQ(link.Description, QStringLiteral("Hand made"));
  TShellLink none;
  EXPECT_FALSE(ReadShellLink(dir.filePath(QStringLiteral("missing.desktop")), none));
}

// What a launcher starts: the installed command where the program runs from its
// installed folder and that command is the link to it; the program itself wherever else
// it runs, so a launcher never names a command that starts something else.
TEST(LauncherCommand, TheInstalledLinkWhereItLeadsToTheProgramElseTheProgram) {
  QTemporaryDir tmp;
  const QString root = tmp.path();
  auto makeFile = [](const QString& Path) {
    QDir().mkpath(QFileInfo(Path).absolutePath());
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
  };
  auto makeLink = [](const QString& Target, const QString& Link) {
    QDir().mkpath(QFileInfo(Link).absolutePath());
    ASSERT_TRUE(QFile::link(Target, Link)) << Link.toStdString();
  };
  const QString installed = root + QStringLiteral("/usr/lib/x86_64-linux-gnu/orv/orv");
  makeFile(installed);
  makeLink(QStringLiteral("../lib/x86_64-linux-gnu/orv/orv"), root + QStringLiteral("/usr/bin/orv"));
  const QString copied = root + QStringLiteral("/opt/lib/orv/orv");  // a copy beside a copy
  makeFile(copied);
  makeFile(root + QStringLiteral("/opt/bin/orv"));
  const QString other = root + QStringLiteral("/other/lib/orv/orv");  // the link starts another program
  makeFile(other);
  makeFile(root + QStringLiteral("/other/lib/orv/older"));
  makeLink(QStringLiteral("../lib/orv/older"), root + QStringLiteral("/other/bin/orv"));
  const QString built = root + QStringLiteral("/src/build/bin/orv");
  makeFile(built);

  struct Case {
    const char* what;
    QString program, relative, expected;
  };
  const Case cases[] = {
      {"installed", installed, QStringLiteral("../../../bin/orv"), root + QStringLiteral("/usr/bin/orv")},
      {"a build folder", built, QStringLiteral("../../../bin/orv"), built},
      {"a command that is a copy", copied, QStringLiteral("../../bin/orv"), copied},
      {"a link to another program", other, QStringLiteral("../../bin/orv"), other},
      {"a layout without a command", installed, QString(), installed},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LauncherCommandFor(c.program, c.relative), c.expected) << c.what;
}
