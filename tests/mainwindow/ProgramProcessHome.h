#pragma once

// The built program run as a process over a scratch home of its own: its home, settings,
// data and temporary folders, and the environment that points it at them.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <initializer_list>

namespace orv::test {

// The longest a step of a started program may take before a test gives up on it: a
// busy machine may run it many times slower than a quiet one.
constexpr int SlowMs = 60000;

class ProgramProcessHome : public ::testing::Test {
 protected:
  // Folders is every folder the run needs made in the scratch home.
  void SetUpHome(std::initializer_list<const char*> Folders = {"home", "config", "data", "tmp"}) {
    program = QCoreApplication::applicationDirPath() + QStringLiteral("/orv");
    if (!QFileInfo::exists(program)) GTEST_SKIP() << "the program is not built next to the tests";
    for (const char* d : Folders) QDir().mkpath(tmp.filePath(QLatin1String(d)));
    env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), tmp.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("ORV_DATA_DIR"), tmp.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("TMPDIR"), tmp.filePath(QStringLiteral("tmp")));
    env.insert(QStringLiteral("ORV_STARTUP_TRACE"), QStringLiteral("1"));
  }
  void SetUp() override { SetUpHome(); }

  QString iniPath() const { return tmp.filePath(QStringLiteral("config/Kestro Duziz/Duziz.ini")); }

  QTemporaryDir tmp;
  QString program;
  QProcessEnvironment env;
};

} // namespace orv::test
