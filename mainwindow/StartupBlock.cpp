#include "mainwindow/StartupBlock.h"

#include "dialogs/ChartDialogs.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/GameDlg.h"
#include "dialogs/SplashForm.h"
#include "cardtable/PilePainter.h"
#include "platform/Folders.h"
#include "platform/FontConfiguration.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "platform/SingleInstance.h"
#include "platform/SoundPlayer.h"
#include "platform/StartupTrace.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenus.h"
#include "session/Settings.h"
#include "session/records/RecordFiles.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>

#include <time.h>
#include <unistd.h>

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

// Started as the program's code is loaded: how long the process has run where the
// system does not say.
const QElapsedTimer CodeLoaded = [] {
  QElapsedTimer t;
  t.start();
  return t;
}();

// What a running copy that is not busy needs to answer a later start.
constexpr int QuickAnswerMs = 100;

// Notes the moment the main window is first on the screen (mapped and exposed), and
// each other window's first time, by its class ("window-exposed:orv::TdgGraph"): how
// long the first dialog takes to come up.
class FirstExposeTrace : public QObject {
 public:
  FirstExposeTrace(QWindow* Main, QObject* Parent) : QObject(Parent), main_(Main) {}
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() != QEvent::Expose || !Watched->isWindowType()) return false;
    auto* w = static_cast<QWindow*>(Watched);
    if (!w->isExposed() || seen_.contains(w)) return false;
    seen_.insert(w);
    if (w == main_) {
      StartupTrace("window-mapped");
    } else if (const QWidget* widget = QWidget::find(w->winId())) {
      const QByteArray step = "window-exposed:" + QByteArray(widget->metaObject()->className());
      StartupTrace(step.constData());
    }
    return false;
  }

 private:
  QWindow* main_;
  QSet<QWindow*> seen_;
};

// Runs the menu item of each caption from the message loop, the next one after the
// one before has returned (a modal dialog first closes).
void RunMenuCommandsLater(TMain_F& Main, QStringList Captions) {
  if (Captions.isEmpty() || !Main.Menus) return;
  QTimer::singleShot(0, &Main, [&Main, Captions]() mutable {
    const QString caption = Captions.takeFirst().trimmed();
    QAction* item = nullptr;
    for (QAction* a : Main.Menus->AllItems())
      if (QString(a->text()).remove(QLatin1Char('&')) == caption) item = a;
    StartupTrace(qPrintable((item ? QStringLiteral("run ") : QStringLiteral("no-command ")) + caption));
    if (item) item->trigger();
    RunMenuCommandsLater(Main, Captions);
  });
}

// A line on the error output, at once (a start may end right after it).
void SayOnErrorOutput(const QString& Text) {
  std::fprintf(stderr, "%s\n", qPrintable(Text));
  std::fflush(stderr);
}

// A start that cannot go on says why: on the error output, and in a box where there is a
// screen to show one (a start from the desktop menu has no terminal). The box is shown
// and waits for the player; ORV_CLOSE_START_BOX_MS=<ms> closes it after that long and
// writes its text to the error output, for the process tests.
void TellWhyTheStartEnds(const QString& Text) {
  SayOnErrorOutput(Text);
  // "/CLEAR" runs without a display, and so without any box.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  const QString platform = QGuiApplication::platformName();
  const bool testClose = qEnvironmentVariableIsSet("ORV_CLOSE_START_BOX_MS");
  if (!testClose && (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))) return;
  QMessageBox box(QMessageBox::Critical, ProgramTitle(), Text, QMessageBox::Ok);
  if (testClose) {
    QTimer::singleShot(qEnvironmentVariableIntValue("ORV_CLOSE_START_BOX_MS"), &box, [&box] {
      std::fprintf(stderr, "orv-start-box %s\n", qPrintable(box.text().replace(QLatin1Char('\n'), QLatin1Char(' '))));
      std::fflush(stderr);
      box.accept();
    });
  }
  box.exec();
}

// A folder's name as the box shows it: one longer than any the system takes is cut in
// the middle, or it would make the box wider than the screen.
QString ShownFolder(const QString& Folder) {
  const QString native = shownPath(Folder);
  return native.size() <= 240 ? native : native.left(120) + QStringLiteral("...") + native.right(120);
}

// Which of the start's folders Folder is, in words.
QString FolderKind(const QString& Folder, const QString& DataFolder) {
  const QString real = QDir(Folder).canonicalPath();
  const bool data = Folder == DataFolder || (!real.isEmpty() && real == QDir(DataFolder).canonicalPath());
  return data ? QStringLiteral("data folder") : QStringLiteral("settings folder");
}

// What to tell a player whose start ends without a window; empty when it hands over.
QString WhyTheStartEnds(const SingleInstance& Instance, SingleInstance::Outcome Outcome, const QString& DataFolder) {
  const QString folder = Instance.heldFolder();
  const QString kind = FolderKind(folder, DataFolder);
  switch (Outcome) {
    case SingleInstance::Outcome::CannotUse:
      if (Instance.lockInTheWay())
        return QStringLiteral("%1 cannot start: in its %2\n%3\nthe name of its lock file, %4, is taken by something it "
                              "may not remove (%5).\n\nMove that out of the folder and start the program again.")
            .arg(ProgramTitle(), kind, ShownFolder(folder), ShownFolder(SingleInstance::lockFilePath(folder)),
                 Instance.problem());
      return QStringLiteral("%1 cannot start: its %2\n%3\ncannot be used. %4\n\nConnect the drive it is on, or "
                            "remove what stands in its way, and start the program again.")
          .arg(ProgramTitle(), kind, ShownFolder(folder), Instance.problem());
    case SingleInstance::Outcome::OtherNotReached:
      return QStringLiteral("%1 cannot start: another copy of it uses its %2\n%3\n(it holds %4) and does not answer. "
                            "It may be busy, or run on another computer that shares the folder.\n\nClose that copy, "
                            "or end it if it hangs, and start the program again.")
          .arg(ProgramTitle(), kind, ShownFolder(folder), ShownFolder(SingleInstance::lockFilePath(folder)));
    default:
      return QString();
  }
}

// How long this process has run, from its start as the system counts it: the time the
// system took to load the program and its libraries included.
qint64 MsSinceProcessStart() {
  // The start time in /proc/self/stat counts clock ticks from the boot, as the boot
  // clock does (both moved alike inside a time namespace).
  QFile stat(QStringLiteral("/proc/self/stat"));
  timespec now{};
  if (stat.open(QIODevice::ReadOnly) && ::clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
    const QByteArray line = stat.readAll();
    // The fields after the program's name, which may hold spaces and brackets itself;
    // the start time is the 22nd field, the 20th after the name.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    bool ok = false;
    const qint64 ticks = fields.size() > 19 ? fields[19].toLongLong(&ok) : 0;
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    if (ok && perSecond > 0) {
      const qint64 ms = qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000 - ticks * 1000 / perSecond;
      if (ms >= 0) return ms;
    }
  }
  return CodeLoaded.elapsed();
}

}  // namespace

SingleInstance::Outcome StartSingleInstance(SingleInstance& Instance, const QString& DataFolder, int ReachMs,
                                            int AnswerMs, int NoticeMs) {
  // A copy that listens but is still busy starting gets the long wait; the player is
  // told what the start waits for once the program has run NoticeMs, and need not wait
  // it out. That counts from the process's start, since the time before the wait
  // (loading the libraries, reaching the display) is the player's wait too, and on a
  // busy machine the longer part of it. A start that gets to the wait later than that
  // still gives a copy that answers at once its moment, so no box flashes up for it.
  const int noticeIn = int(std::max<qint64>(NoticeMs - MsSinceProcessStart(), QuickAnswerMs));
  std::unique_ptr<QMessageBox> box;
  bool told = false;
  const QMetaObject::Connection notice = QObject::connect(&Instance, &SingleInstance::stillWaiting, [&] {
    StartupTrace("still-waiting");
    told = true;
    const QString folder = ShownFolder(Instance.heldFolder());
    const QString kind = FolderKind(Instance.heldFolder(), DataFolder);
    const int seconds = (std::max(ReachMs, AnswerMs) + 999) / 1000;
    SayOnErrorOutput(QStringLiteral("%1: another copy of it uses its %2 %3 and has not answered yet; this start "
                                    "waits for it up to %4 seconds.")
                         .arg(ProgramTitle(), kind, folder)
                         .arg(seconds));
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    // The box's letters need the font configuration being read off this thread: the
    // box waits for that one rather than reading a second of its own beside it.
    WaitForFontConfiguration();
    box = std::make_unique<QMessageBox>(
        QMessageBox::Information, ProgramTitle(),
        QStringLiteral("Another copy of %1 uses its %2\n%3\nand has not answered yet. It may still be starting on a "
                       "busy computer: this start waits for it up to %4 seconds.\n\nStop Waiting ends this start; "
                       "the other copy goes on.")
            .arg(ProgramTitle(), kind, folder)
            .arg(seconds),
        QMessageBox::NoButton);
    box->addButton(QStringLiteral("Stop Waiting"), QMessageBox::RejectRole);
    box->setWindowModality(Qt::NonModal);
    // The button, Esc and the window's close button all give the wait up.
    QObject::connect(box.get(), &QDialog::finished, &Instance, &SingleInstance::stopWaiting);
    box->show();
  });
  const SingleInstance::Outcome outcome = Instance.start(ReachMs, AnswerMs, noticeIn);
  QObject::disconnect(notice);
  if (box) {
    box->disconnect(&Instance);
    box.reset();
  }
  // The copy waited for ended during the wait, and this start took its place.
  if (told && outcome == SingleInstance::Outcome::First)
    SayOnErrorOutput(QStringLiteral("%1: the other copy that used its %2 %3 has ended; this start goes on.")
                         .arg(ProgramTitle(), FolderKind(Instance.heldFolder(), DataFolder),
                              ShownFolder(Instance.heldFolder())));
  return outcome;
}

int ProgramMain(QCoreApplication& App) {
  StartupTrace("start-up-block");
  // One running copy per data folder and settings file: a later start asks the first
  // to come forward and ends. The records live in the data folder and nowhere else: a
  // data folder that cannot be made ends the start with the reason.
  const QString dataPath = dataFolderPath();
  const QString settingsPath = defaultSettingsPath();
  SingleInstance instance({dataPath, settingsPath.isEmpty() ? QString() : QFileInfo(settingsPath).absolutePath()});
  const SingleInstance::Outcome outcome = StartSingleInstance(instance, dataPath);
  if (outcome != SingleInstance::Outcome::First) {
    StartupTrace("second-instance");
    // The font configuration may still be being read off this thread. The application
    // takes the configuration down as it ends, and the box below needs it: a reading
    // cut across by that end leaves what it had made behind, never freed.
    WaitForFontConfiguration();
    const QString why = WhyTheStartEnds(instance, outcome, dataPath);
    if (!why.isEmpty()) TellWhyTheStartEnds(why);
    if (outcome == SingleInstance::Outcome::StoppedWaiting) {
      SayOnErrorOutput(QStringLiteral("%1: stopped waiting for the copy that uses its %2 %3; this start ends, "
                                      "and that copy goes on.")
                           .arg(ProgramTitle(), FolderKind(instance.heldFolder(), dataPath),
                                ShownFolder(instance.heldFolder())));
    }
    // A second start ends with 0 whether it handed over or not; one that cannot use its
    // folders, with 1.
    return outcome == SingleInstance::Outcome::CannotUse ? 1 : 0;
  }
  StartupTrace("single-instance");
  const QStringList parameters = App.arguments().mid(1);
  if (IsClearCommand(parameters)) {
    std::unique_ptr<SettingsStore> store = openIniSettingsStore();
    RunClearCommand(*store);
    StartupTrace("settings-cleared");
    return 0;
  }
  SoundPlayer::preloadSystemPlayer();
  QApplication::setApplicationName(ProgramTitle());
  QApplication::setApplicationDisplayName(QString());

  // The splash's text is the first: the font configuration read meanwhile is ready.
  // The foundations' letter face is registered now, while no font is loaded yet:
  // registering one empties the font cache, which at its first painting would throw
  // away every font the window had loaded.
  WaitForFontConfiguration();
  StartupTrace("font-configuration");
  FoundationLetterFont();
  StartupTrace("letter-font");
  auto* splash = new TSplashForm;
  StartupTrace("splash-created");
  splash->show();
  splash->repaint();
  StartupTrace("splash-shown");

  TMainEnvironment env;
  env.Arguments = parameters;
  env.DataFolder = dataPath;
  auto main = std::make_unique<TMain_F>(env);
  QObject::connect(&instance, &SingleInstance::raiseRequested, main.get(), [&main] {
    StartupTrace("raise-requested");
    main->RestoreFromTray();
  });

  StartupTrace("main-window-created");
  auto gameDlg = std::make_unique<TGameDlg>(main->GameDialogContext(), main.get());
  main->SetGameDialog(gameDlg.get());
  StartupTrace("game-dialog-created");

  // The splash stays a little longer, above the window, without holding it up.
  QPointer<TSplashForm> lingering = splash;
  splash->CloseLater();
  // Once it goes the start-up is over: the chart dialogs' module opens meanwhile, so
  // the first chart does not wait for it.
  QObject::connect(splash, &QObject::destroyed, [] { PreloadChartDialogs(); });
  StartupTrace("splash-kept");

  if (StartupTraceOn()) {
    StartupTrace("created");
    QObject::connect(main.get(), &TMain_F::boardPainted, main.get(), [](bool dealt) {
      StartupTrace(dealt ? "dealt-board-painted" : "board-painted");
      if (dealt && qEnvironmentVariableIntValue("ORV_QUIT_AFTER_DEALT_PAINT") != 0)
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    });
  }
  main->show();
  StartupTrace("window-shown");
  // The window is mapped and exposed from the message loop, after this.
  if (StartupTraceOn())
    if (QWindow* w = main->windowHandle()) App.installEventFilter(new FirstExposeTrace(w, main.get()));
  if (lingering) lingering->raise();
  // A way to start with the stored game dealt, for looking at the board and measuring
  // it without a saved game: "ORV_DEAL_AT_START=1".
  if (qEnvironmentVariableIntValue("ORV_DEAL_AT_START") != 0)
    QTimer::singleShot(0, main.get(), [&main] {
      main->DeferredStartup();
      if (!main->GameDealt && main->Menus) main->Menus->Commands().NewGame();
    });
  // Menu commands run one after the other once the window is up, named by their
  // captions without the "&" ("ORV_RUN_AT_START=Contents...,Exit"): for the process
  // tests, and for looking at a page or a dialog without a pointer.
  if (const QString commands = qEnvironmentVariable("ORV_RUN_AT_START"); !commands.isEmpty())
    RunMenuCommandsLater(*main, commands.split(QLatin1Char(','), Qt::SkipEmptyParts));
  const int code = App.exec();
  if (!main->ShutdownDone() && code == 0 && !qEnvironmentVariableIsSet("ORV_QUIT_AFTER_DEALT_PAINT"))
    main->FormClose();
  gameDlg.reset();
  main.reset();
  return code;
}

}  // namespace orv
