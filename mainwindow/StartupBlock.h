#pragma once

// The program's entry: one running copy, the "/CLEAR" reset, the splash form while the
// main window and the game selection dialog are made, then the message loop.

#include <QApplication>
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

// The whole start-up block; returns the program's exit code. The application object
// must exist (an OrvApplication, or for "/CLEAR", which needs no display, a
// QCoreApplication) and the program's resources be registered.
int ProgramMain(QCoreApplication& App);

}  // namespace orv
