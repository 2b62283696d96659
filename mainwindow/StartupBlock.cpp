#include "mainwindow/StartupBlock.h"

#include "dialogs/DialogCommon.h"
#include "dialogs/GameDlg.h"
#include "dialogs/SplashForm.h"
#include "platform/SettingsStore.h"
#include "platform/SingleInstance.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenus.h"
#include "session/Settings.h"
#include "session/records/RecordFiles.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <memory>

namespace orv {

bool IsClearCommand(const QStringList& Parameters) {
  return !Parameters.isEmpty() && Parameters.first().toUpper() == QStringLiteral("/CLEAR");
}

void RunClearCommand(SettingsStore& Store) {
  try {
    ClearSettings(Store);
    Store.flush();
  } catch (...) {
    // "/CLEAR" reports nothing, whether the reset worked or not.
  }
}

OrvApplication::OrvApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool OrvApplication::notify(QObject* Receiver, QEvent* Event) {
  try {
    return QApplication::notify(Receiver, Event);
  } catch (const std::exception& e) {
    AppException(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    AppException(QStringLiteral("Unknown error."));
  }
  return false;
}

void OrvApplication::AppException(const QString& Text) {
  static bool reporting = false;
  if (!reporting) {
    reporting = true;
    QMessageBox::critical(nullptr, ProgramTitle(), Text);
  }
  QCoreApplication::exit(1);
}

namespace {

// Start-up tracing for the measurements and the process tests: "ORV_STARTUP_TRACE=1"
// prints what happened, in milliseconds since the start-up block began and since the
// epoch (so a caller can count from the moment it started the process).
bool traceOn() { return qEnvironmentVariableIntValue("ORV_STARTUP_TRACE") != 0; }

void trace(const QElapsedTimer& clock, const char* what) {
  std::fprintf(stderr, "orv-trace %s %lld %lld\n", what, static_cast<long long>(clock.elapsed()),
               static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
  std::fflush(stderr);
}

}  // namespace

int ProgramMain(OrvApplication& App) {
  QElapsedTimer clock;
  clock.start();
  if (traceOn()) trace(clock, "start-up-block");
  // One running copy: a later start asks the first to come forward and ends.
  SingleInstance instance;
  if (instance.start() != SingleInstance::Outcome::First) {
    if (traceOn()) trace(clock, "second-instance");
    return 0;
  }
  const QStringList parameters = App.arguments().mid(1);
  if (IsClearCommand(parameters)) {
    std::unique_ptr<SettingsStore> store = openIniSettingsStore();
    RunClearCommand(*store);
    return 0;
  }
  QApplication::setApplicationName(ProgramTitle());
  QApplication::setApplicationDisplayName(QString());

  auto* splash = new TSplashForm;
  splash->show();
  splash->repaint();

  TMainEnvironment env;
  env.Arguments = parameters;
  auto main = std::make_unique<TMain_F>(env);
  QObject::connect(&instance, &SingleInstance::raiseRequested, main.get(), [&main, &clock] {
    if (traceOn()) trace(clock, "raise-requested");
    main->RestoreFromTray();
  });

  if (traceOn()) trace(clock, "main-window-created");
  auto gameDlg = std::make_unique<TGameDlg>(main->GameDialogContext(), main.get());
  main->SetGameDialog(gameDlg.get());

  // The splash stays a little longer, above the window, without holding it up.
  QPointer<TSplashForm> lingering = splash;
  splash->CloseLater();

  if (traceOn()) {
    trace(clock, "created");
    QObject::connect(main.get(), &TMain_F::boardPainted, main.get(), [&clock](bool dealt) {
      trace(clock, dealt ? "dealt-board-painted" : "board-painted");
      if (dealt && qEnvironmentVariableIntValue("ORV_QUIT_AFTER_DEALT_PAINT") != 0)
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    });
  }
  main->show();
  if (lingering) lingering->raise();
  // A way to start with the stored game dealt, for looking at the board and measuring
  // it without a saved game: "ORV_DEAL_AT_START=1".
  if (qEnvironmentVariableIntValue("ORV_DEAL_AT_START") != 0)
    QTimer::singleShot(0, main.get(), [&main] {
      main->DeferredStartup();
      if (!main->GameDealt && main->Menus) main->Menus->Commands().NewGame();
    });
  const int code = App.exec();
  if (!main->ShutdownDone() && code == 0 && !qEnvironmentVariableIsSet("ORV_QUIT_AFTER_DEALT_PAINT"))
    main->FormClose();
  gameDlg.reset();
  main.reset();
  return code;
}

}  // namespace orv
