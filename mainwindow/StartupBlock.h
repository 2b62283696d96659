#pragma once

// The program's entry: one running copy, the "/CLEAR" reset, the splash form while the
// main window and the game selection dialog are made, then the message loop.

#include "platform/SingleInstance.h"

#include <QApplication>
#include <QString>
#include <QStringList>

namespace orv {

class SettingsStore;

// The first parameter, in any letter case, is "/CLEAR".
bool IsClearCommand(const QStringList& Parameters);

// "/CLEAR": the stored settings are reset (the run counter stays). Shows nothing and
// never fails loudly.
void RunClearCommand(SettingsStore& Store);

// An exception that escapes an event handler shows its message and ends the program.
class OrvApplication : public QApplication {
  Q_OBJECT
 public:
  OrvApplication(int& argc, char** argv);
  bool notify(QObject* Receiver, QEvent* Event) override;
  // Shows the message of an unhandled exception and ends the program (exit code 1).
  static void AppException(const QString& Text);
};

// Decides, as the start-up block does, whether this start is the running copy
// (SingleInstance::start with its times). While it waits for a running copy that has
// not answered by the time the process has run NoticeMs, it says so on the error output
// and, with a screen, in a small box naming the folder, whose button gives the wait up
// (StoppedWaiting); the box goes as the wait ends.
SingleInstance::Outcome StartSingleInstance(SingleInstance& Instance, const QString& DataFolder, int ReachMs = 3000,
                                            int AnswerMs = 20000, int NoticeMs = 2000);

// The whole start-up block; returns the program's exit code. The application object
// must exist (an OrvApplication, or for "/CLEAR", which needs no display, a
// QCoreApplication) and the program's resources be registered.
int ProgramMain(QCoreApplication& App);

}  // namespace orv
