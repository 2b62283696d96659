#pragma once

// The desktop session as the program receives it: the request to save comes through the
// platform's session manager (what the X session manager's "save yourself" reaches), the
// end through the window system's termination (what its "die" reaches). Neither calls
// the window's own routines: whatever the window wired to them is what runs.

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QObject>
#include <QSessionManager>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qsessionmanager_p.h>
#include <qpa/qplatformsessionmanager.h>
#include <qpa/qwindowsysteminterface.h>

namespace orv::test {

// The session manager asks the program to save what it must (commitDataRequest); the
// session may still be called off after it.
inline void AskTheSessionToSave() {
  QSessionManager* manager = QGuiApplicationPrivate::instance()->session_manager;
  Q_ASSERT(manager);
  static_cast<QSessionManagerPrivate*>(QObjectPrivate::get(manager))->platformSessionManager->appCommitData();
}

// How the application's loop came out of the session's end.
enum class SessionEndOutcome {
  LoopEnded,  // the Quit ended the application's loop, as it ends the program
  LoopWentOn  // the loop was still running after the Quit; the test ended it
};

// The desktop session ends: its request to save, then the window system's termination,
// delivered from inside the application's loop as the session manager's message is (a
// Quit outside the loop would end the next modal loop before it starts). The loop must
// end by the Quit alone: a Quit held back leaves the program running with no window, so
// the outcome says whether it did.
inline SessionEndOutcome EndTheDesktopSession() {
  AskTheSessionToSave();
  bool wentOn = false;
  QTimer::singleShot(0, qApp, [&wentOn] {
    QWindowSystemInterface::handleApplicationTermination<QWindowSystemInterface::SynchronousDelivery>();
    // A loop told to end refuses to start another one (it returns at once); a loop that
    // goes on runs the probe, which ends itself. No time is waited either way.
    QEventLoop probe;
    QMetaObject::invokeMethod(&probe, [&probe] { probe.exit(1); }, Qt::QueuedConnection);
    if (probe.exec() == 1) {
      wentOn = true;
      QCoreApplication::exit(0);
    }
  });
  QCoreApplication::exec();
  return wentOn ? SessionEndOutcome::LoopWentOn : SessionEndOutcome::LoopEnded;
}

}  // namespace orv::test
