#pragma once

// A scratch home for a real main window in tests: its settings file and its data and
// program folders, and the window environment that points at them.

#include "platform/SettingsStore.h"
#include "mainwindow/MainForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QRect>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <map>

namespace orv::test {

class MainWindowHome {
 public:
  MainWindowHome() {
    QDir().mkpath(dataDir());
    QDir().mkpath(programDir());
  }

  QString dataDir() const { return tmp.filePath(QStringLiteral("data")); }
  QString programDir() const { return tmp.filePath(QStringLiteral("program")); }
  QString iniPath() const { return tmp.filePath(QStringLiteral("settings.ini")); }

  // Stored settings (section "Duziz") before the window starts.
  void store(const std::map<QString, QString>& values) const {
    auto s = openIniSettingsStore(iniPath());
    for (const auto& [name, value] : values) s->writeString(QStringLiteral("Duziz"), name, value);
    s->flush();
  }

  // The window's environment over this home, on a screen of a fixed size unless the
  // test supplies its own.
  TMainEnvironment environment(std::function<QRect()> Screen = [] { return QRect(0, 0, 1280, 1000); }) const {
    TMainEnvironment env;
    env.SettingsPath = iniPath();
    env.DataFolder = dataDir();
    env.ProgramFolder = programDir();
    env.DocumentsFolder = tmp.path();
    env.AvailableScreen = std::move(Screen);
    return env;
  }

  QTemporaryDir tmp;
};

}  // namespace orv::test
