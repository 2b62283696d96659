// A game won while a command's question or dialog is open over it: its check runs on
// under what the command asks, and may find it won. The won box then answers for what
// comes next (its replay, its new deal, or an empty board), and the command ends
// without dealing over that answer, whichever question or dialog it was; the question
// itself goes with the game it asked about. The commands that choose another game in a
// dialog hold the check from the dialog through their question, so nothing is won under
// them. After a win the caption names the game without a deal. The program closed
// under any of those questions ends the command too: what the close wrote stays as a
// plain close writes it.

#include "BoardSetups.h"
#include "DesktopSession.h"
#include "MainWindowHome.h"
#include "OrvResources.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "dialogs/ConfirmDlg.h"
#include "dialogs/CustomRulesDlg.h"
#include "dialogs/DealNumberDlg.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/LogDlg.h"
#include "dialogs/ResWarnDlg.h"
#include "dialogs/StatFormDlg.h"
#include "dialogs/WonDlg.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenus.h"
#include "platform/Clock.h"
#include "platform/Timer.h"
#include "session/Demo.h"
#include "session/GameTables.h"
#include "session/PlayCommands.h"
#include "session/SavedGames.h"
#include "session/records/LogProc.h"
#include "session/records/RecordFiles.h"
#include "session/records/WindowRec.h"
#include "tests/support/GameNumbers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace orv::test {
namespace {

constexpr int LargeLayout = 272;  // needs a screen of 1024 x 768 without small cards
constexpr int LargeOnePack = 310;  // so does it, and its one pack home wins it
constexpr std::uint32_t Typed = 4242u;
constexpr std::uint32_t Logged = 20261212u;
constexpr int BoxReplay = GameSession::ModalResultReplay, BoxNewGame = GameSession::ModalResultNewGame,
              BoxCancel = GameSession::ModalResultNothing;

// A window whose dialogs the test answers: Yes, OK, the typed deal, the chosen file, the
// log's first record, a new custom game. Under the dialog the test names, the check finds
// the game won first; the won box answers as the test says.
class QuestionsMain : public TMain_F {
 public:
  explicit QuestionsMain(TMainEnvironment Env)
      : GameSession(static_cast<GameUiPort&>(*this)), TMain_F(std::move(Env)) {}

  int ExecModal(QDialog& Dialog) override {
    if (qobject_cast<TWinDlg*>(&Dialog)) {
      ++Boxes;
      CaptionUnderBox = windowTitle();
      return BoxAnswer;
    }
    const QString name = QString::fromLatin1(Dialog.metaObject()->className());
    Asked << name;
    if (CheckTimer().Enabled()) CheckRanUnder << name;
    if (name == WinUnder) {
      WinUnder.clear();
      if (Win) Win();
    }
    if (Exec) return Exec(Dialog);
    return answer(Dialog);
  }
  int answer(QDialog& Dialog) {
    if (auto* form = qobject_cast<TShuffle_Form*>(&Dialog)) {
      form->Shuffle_CB->setEditText(QString::number(Typed));
      form->Button1Click();
      return form->result();
    }
    if (auto* files = qobject_cast<QFileDialog*>(&Dialog)) {
      files->selectFile(OpenFile);
      return QDialog::Accepted;
    }
    if (auto* warn = qobject_cast<TRWarnFrm*>(&Dialog)) {
      // The player makes the screen large enough while the warning is open.
      if (GrowScreen) GrowScreen();
      (void)warn;
      return ModalResult::Ok;
    }
    if (auto* stats = qobject_cast<TStatForm*>(&Dialog)) {
      stats->LogBtnClick();
      return stats->result();
    }
    if (auto* log = qobject_cast<TDLog*>(&Dialog)) {
      log->SelectRow(0);
      log->bnReplayClick();
      return log->result();
    }
    if (auto* form = qobject_cast<TCustomRulesForm*>(&Dialog)) {
      form->edSolName->setText(QStringLiteral("Easy Klondike"));
      return form->BtnOKClick() ? ModalResult::Ok : ModalResult::Cancel;
    }
    if (qobject_cast<QMessageBox*>(&Dialog)) return QMessageBox::Yes;  // Modify Rules' question
    return ModalResult::Ok;  // Yes to the questions and the demonstration's warning
  }
  bool LoadSavedGame(const QString& FileName) override {
    Opened << FileName;
    return true;
  }
  void AfterDeal() override {
    ++Deals;
    TMain_F::AfterDeal();
  }

  QStringList Asked, CheckRanUnder, Opened;
  QString WinUnder;            // the dialog under which the check finds the game won
  std::function<void()> Win;   // the check at work
  std::function<int(QDialog&)> Exec;  // in place of the test's answers
  std::function<void()> GrowScreen;
  int BoxAnswer = BoxCancel;
  int Boxes = 0;
  int Deals = 0;
  QString CaptionUnderBox;
  QString OpenFile;
};

class QuestionsOverAWinTest : public ::testing::Test, protected MainWindowHome {
 protected:
  static void SetUpTestSuite() { orvInitResources(); }
  QuestionsOverAWinTest() {
    store({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")},
           {QStringLiteral("RunMaximized"), QStringLiteral("0")}});
  }
  QuestionsMain& start() {
    screen = QRect(0, 0, 1280, 1000);
    TMainEnvironment env = environment([this] { return screen; });
    // A desktop with a tray: the window goes there when it is minimised with the
    // setting "Tray" on (off unless a test stores it).
    env.TrayAvailable = [] { return true; };
    win = std::make_unique<QuestionsMain>(std::move(env));
    win->resize(800, 600);
    win->OpenFile = tmp.filePath(QStringLiteral("kept.orv"));
    QFile f(win->OpenFile);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    win->Win = [this] { winByTheCheck(); };
    win->GrowScreen = [this] { screen = QRect(0, 0, 1280, 1000); };
    return *win;
  }
  // The game dealt and started by a click on the stock; its deal.
  std::uint32_t dealAndStart(int Game = Klondike) {
    win->GameNumber = Game;
    EXPECT_TRUE(win->Menus->Commands().NewGame());
    win->Stock->Click();
    EXPECT_EQ(win->Board().GameStarted(), 1);
    return win->BoardDealNumber;
  }
  // Every card home; the check, while it runs, finds the game won.
  void winByTheCheck() {
    QuestionsMain& w = *win;
    LayEveryCardHome(w);
    for (int i = 0; i < 10 && !w.Won && w.CheckTimer().Enabled(); ++i) w.CheckTimer().Fire();
  }
  // What the won box's answer and the command left to the timers has run.
  void settle() {
    QuestionsMain& w = *win;
    PlayCommands& c = w.Menus->Commands();
    (void)QTest::qWaitFor([&] { return w.WonBoxResult == 0 && !c.RedealTimer().Enabled(); }, 60000);
  }
  std::vector<LogRecord> log() const {
    return ReadLogRecords(win->Paths().Log).value_or(std::vector<LogRecord>{});
  }

  ScopedEngineContext ctx;
  FakeClock clock;  // the celebration's pauses take no time
  ScopedClock useClock{clock};
  QRect screen{0, 0, 1280, 1000};
  std::unique_ptr<QuestionsMain> win;
};

// One command over a started game, asking what the row says (on the screen given).
struct Row {
  const char* Name;
  const char* WonUnder;  // the class name of the question or dialog
  std::function<void(QuestionsMain&, QRect& Screen)> Command;
  int Game = Klondike;  // the game on the board
};

void recentGame(QuestionsMain& w, int Number) {
  w.Groups.RecentGames = {Number, Klondike};
  w.Menus->RecentlyPlayedGamesClick();
  w.Menus->MRUItemClick(w.Menus->Items[0]);
}

// Every question and dialog of a command under which the check runs, over a started
// game.
std::vector<Row> questionsOverTheGame() {
  return {
      {"New Game's question", "orv::TenhMessageBox",
       [](QuestionsMain& w, QRect&) { w.Menus->Deal_MI->trigger(); }},
      {"a recently played game's question", "orv::TenhMessageBox",
       [](QuestionsMain& w, QRect&) { recentGame(w, FreeCell); }},
      {"the screen's warning before a recently played game", "orv::TRWarnFrm",
       [](QuestionsMain& w, QRect& Screen) {
         Screen = QRect(0, 0, 800, 600);
         recentGame(w, LargeLayout);
       }},
      {"Restart Game's question", "orv::TenhMessageBox",
       [](QuestionsMain& w, QRect&) { w.Menus->Replay1->trigger(); }},
      {"Select Shuffle's deal number", "orv::TShuffle_Form",
       [](QuestionsMain& w, QRect&) { w.Menus->SelectShuffle1->trigger(); }},
      {"Select Shuffle's question", "orv::TenhMessageBox",
       [](QuestionsMain& w, QRect&) { w.Menus->SelectShuffle1->trigger(); }},
      {"Run Demo's warning", "orv::TDemoWarn",
       [](QuestionsMain& w, QRect&) { w.Menus->RunDemo1->trigger(); }},
      {"Open Game's file", "QFileDialog",
       [](QuestionsMain& w, QRect&) { w.Menus->OpenGame1->trigger(); }},
      // Asked by the New Game the redeal timer starts, the screen grown too small for the
      // game since the command.
      {"the screen's warning before Select Shuffle's deal", "orv::TRWarnFrm",
       [](QuestionsMain& w, QRect& Screen) {
         w.Menus->SelectShuffle1->trigger();
         Screen = QRect(0, 0, 800, 600);
         (void)QTest::qWaitFor([&] { return !w.Menus->Commands().RedealTimer().Enabled(); }, 60000);
       },
       LargeOnePack},
  };
}

// The one rule, for every question and dialog under which the check runs: the game won
// there is counted and logged once, the won box's answer is carried out, and the command
// then deals nothing over it: after Cancel the board stays empty, after Replay the won
// deal is on the board again, after New Game one fresh deal of the game won. Restart
// Game dealt a fresh deal over Cancel and in place of the replay; Select Shuffle dealt
// the typed deal; Run Demo demonstrated a fresh deal; Open Game opened the file chosen.
TEST_F(QuestionsOverAWinTest, TheWonBoxAnswersForAGameWonUnderAnyQuestionOfACommand) {

  for (const Row& r : questionsOverTheGame()) {
    for (const int answer : {BoxCancel, BoxReplay, BoxNewGame}) {
      SCOPED_TRACE(::testing::Message() << r.Name << ", the won box answering " << answer);
      QuestionsMain& w = start();
      const std::uint32_t won = dealAndStart(r.Game);
      const size_t logged = log().size();
      const int deals = w.Deals;
      w.BoxAnswer = answer;
      w.WinUnder = QString::fromLatin1(r.WonUnder);
      w.Menus->GameClick();
      r.Command(w, screen);
      ASSERT_EQ(w.Boxes, 1) << "not won under " << r.WonUnder << "; asked " << w.Asked.join(u',').toStdString();
      settle();
      EXPECT_FALSE(w.Menus->Commands().Demo().DemoMode);
      EXPECT_TRUE(w.Opened.isEmpty());
      EXPECT_EQ(w.GameNumber, r.Game);
      EXPECT_EQ(w.PreviousGameNumber, -1);
      EXPECT_EQ(w.ReplayDeal, 0);
      // The win, logged once under its own game and deal; nothing was left since.
      const std::vector<LogRecord> l = log();
      ASSERT_EQ(l.size(), logged + 1);
      EXPECT_EQ(l.back().GameNumber, r.Game);
      EXPECT_EQ(l.back().DealNumber, won);
      EXPECT_EQ(l.back().Result, 1);
      switch (answer) {
        case BoxCancel:
          EXPECT_EQ(w.Deals, deals);
          EXPECT_EQ(w.GameDealt, 0);
          break;
        case BoxReplay:
          EXPECT_EQ(w.Deals, deals + 1);
          ASSERT_EQ(w.GameDealt, 1);
          EXPECT_EQ(w.BoardDealNumber, won);
          EXPECT_EQ(w.GameCounts, 0);
          break;
        case BoxNewGame:
          EXPECT_EQ(w.Deals, deals + 1);
          ASSERT_EQ(w.GameDealt, 1);
          EXPECT_NE(w.BoardDealNumber, won);
          EXPECT_NE(w.BoardDealNumber, Typed);
          EXPECT_EQ(w.GameCounts, 1);
          break;
      }
      win.reset();
    }
  }
}

// The commands that choose another game in a dialog (a logged deal from the log or from
// the statistics, a new custom game from Modify Rules) hold the check from the dialog
// through their question: nothing is won under them, and the choice is dealt.
TEST_F(QuestionsOverAWinTest, TheDialogsThatChooseAnotherGameHoldTheCheckThroughTheirQuestion) {
  struct Held {
    const char* Name;
    QAction* TMainMenus::*Command;
    QStringList Asked;
    int Game;
  };
  const Held rows[] = {
      {"a logged deal from the log", &TMainMenus::miLog,
       {QStringLiteral("orv::TDLog"), QStringLiteral("orv::TenhMessageBox")}, FreeCell},
      {"a logged deal from the statistics", &TMainMenus::Statistics1,
       {QStringLiteral("orv::TStatForm"), QStringLiteral("orv::TDLog"), QStringLiteral("orv::TenhMessageBox")},
       FreeCell},
      {"a new custom game from Modify Rules", &TMainMenus::miCustomizeRules,
       {QStringLiteral("orv::TCustomRulesForm"), QStringLiteral("QMessageBox")}, FirstCustomGameNumber},
  };
  for (const Held& r : rows) {
    SCOPED_TRACE(r.Name);
    QuestionsMain& w = start();
    dealAndStart();
    ASSERT_TRUE(w.CheckTimer().Enabled());
    LogRecord logged;
    logged.PlayerName = w.Recs().ActivePlayerName();
    logged.GameNumber = FreeCell;
    logged.DealNumber = Logged;
    ASSERT_TRUE(AppendLogRecord(w.Paths().Log, logged));
    w.WinUnder = r.Asked.back();  // the question, where the check would have it won
    w.Menus->GameClick();
    (w.Menus->*r.Command)->trigger();
    EXPECT_EQ(w.Asked, r.Asked);
    EXPECT_TRUE(w.CheckRanUnder.isEmpty()) << w.CheckRanUnder.join(u',').toStdString();
    EXPECT_EQ(w.Boxes, 0);
    ASSERT_EQ(w.GameDealt, 1);
    EXPECT_EQ(w.GameNumber, r.Game);
    if (r.Game == FreeCell) {
      EXPECT_EQ(w.BoardDealNumber, Logged);
    }
    win.reset();
  }
}

// Runs the events a pass at a time, as a dialog's own loop does, until Done holds (false
// when it never does): a pass fires the timers that were due when it began, so a timer
// started in one waits for a later pass.
bool runPassesUntil(const std::function<bool()>& Done) {
  const QDeadlineTimer hang(60000);
  QTimer wake;  // a pass waits for an event: this one comes when nothing else does
  wake.start(1000);
  while (!Done() && !hang.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return Done();
}

// The question a command asked over the game goes with it: the won box stands in its
// place, and the deal the box answers comes over the board alone, not under a question
// about a game that has ended (the question stayed open over the fresh deal, and Yes
// then did nothing). The box's New Game is handed to the timers, which the question's
// loop may run before it returns to the command, as it does on a busy machine: the
// command then goes on over a deal on its way, or already dealt, and leaves it be. A
// recently played game's command stopped the redeal timer once its New Game had
// returned, and so did the redeal timer's own handler once its New Game had: the timer
// the box's answer had just started, and nothing was dealt.
TEST_F(QuestionsOverAWinTest, AQuestionOverAGameThatIsWonClosesWithTheWin) {
  enum class Back { AtOnce, AfterTheAnswer, AfterTheDeal };
  for (const Row& r : questionsOverTheGame())
    for (const Back back : {Back::AtOnce, Back::AfterTheAnswer, Back::AfterTheDeal}) {
      SCOPED_TRACE(::testing::Message() << r.Name << ", the question's loop returning "
                                        << (back == Back::AtOnce           ? "at once"
                                            : back == Back::AfterTheAnswer ? "once the box's answer is handed on"
                                                                           : "once the box's deal has come"));
      QuestionsMain& w = start();
      const std::uint32_t won = dealAndStart(r.Game);
      const int deals = w.Deals;
      w.BoxAnswer = BoxNewGame;
      const QString asking = QString::fromLatin1(r.WonUnder);
      bool asked = false, dealtUnder = false, closedUnanswered = false, cameBack = true;
      // The row's dialog is shown for real; the check finds the game won while it is up.
      // Left open, it is watched until the box's deal has come under it, then answered.
      // What the watch reads lives here: it may still be queued when the dialog is gone.
      QPointer<QDialog> open;
      const QDeadlineTimer hang(60000);
      std::function<void()> watch = [&] {
        if (!open || !open->isVisible()) return;
        if ((w.GameDealt && w.Boxes > 0) || hang.hasExpired()) {
          dealtUnder = w.GameDealt != 0;
          open->done(ModalResult::Ok);
          return;
        }
        QTimer::singleShot(1, &w, watch);
      };
      w.Exec = [&](QDialog& Dialog) {
        // A later one (the screen's warning before the box's deal) is answered as ever.
        if (asked || QString::fromLatin1(Dialog.metaObject()->className()) != asking) return w.answer(Dialog);
        asked = true;
        open = &Dialog;
        QTimer::singleShot(0, &w, [this] { winByTheCheck(); });
        QTimer::singleShot(1, &w, watch);
        const int result = w.TMain_F::ExecModal(Dialog);
        closedUnanswered = !dealtUnder && result == ModalResult::Cancel;
        if (back == Back::AfterTheAnswer)
          cameBack = runPassesUntil([&] { return w.Boxes > 0 && w.WonBoxResult == 0; });
        else if (back == Back::AfterTheDeal)
          cameBack = runPassesUntil([&] { return w.GameDealt != 0; });
        return result;
      };
      r.Command(w, screen);
      ASSERT_EQ(w.Boxes, 1);
      ASSERT_TRUE(cameBack) << "the box's answer never came under the question";
      ASSERT_TRUE(QTest::qWaitFor([&] { return w.GameDealt != 0; }, 60000)) << "the box's New Game dealt nothing";
      settle();
      EXPECT_FALSE(dealtUnder) << "the fresh deal came under the question";
      EXPECT_TRUE(closedUnanswered) << "closed as anything but unanswered";
      EXPECT_EQ(w.Deals, deals + 1);
      EXPECT_EQ(w.GameNumber, r.Game);
      EXPECT_NE(w.BoardDealNumber, won);
      EXPECT_FALSE(w.Menus->Commands().Demo().DemoMode);
      win.reset();
    }
}

// The data files and the settings as they stand.
std::map<QString, QByteArray> filesIn(const QStringList& Paths) {
  std::map<QString, QByteArray> files;
  auto take = [&files](const QString& Path) {
    QFile f(Path);
    if (f.open(QIODevice::ReadOnly)) files[Path] = f.readAll();
  };
  for (const QString& p : Paths) {
    take(p);
    for (QDirIterator it(p, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) take(it.next());
  }
  return files;
}

// The program closed while a command's question is open. With a modal question up the
// toolkit holds the window's frame and its menus: the frame's close from the window
// manager closes nothing and writes nothing, the question stays open and is answered No.
// The ways out are the application's and the tray's: the end of the desktop session (its
// request to save, then the window system's termination), a termination without that
// request (the window then closes as by Exit, asking the exit question, Yes), and the
// tray menu's Exit once the window manager has minimised the window into the tray (the
// exit question, Yes). The question goes with the close, and the command ends with it:
// nothing is dealt, counted, logged or kept after the close, so the log, the statistics,
// the settings and the game kept on disk stay as the close wrote them, which is what a
// plain close writes (the game on the board logged lost, or kept when it is saved on
// exit); a question the close left open would be answered Yes by the player. The window
// the window manager moved under the question is never written as a game's the command
// chose and has not dealt. The session's request alone, called off by another program,
// closes nothing: the question stays open over the game it asks about, with that game
// kept on disk or its loss left in the statistics but nothing logged; the player answers
// No, and a later termination is the close that writes everything once. The request used
// to run the whole close, question and all, and the quit after it wrote nothing; the
// tray's Exit under the question did nothing, dropped as a command started while another
// runs.
TEST_F(QuestionsOverAWinTest, AProgramClosedUnderAnyQuestionOfACommandDealsAndCountsNothingAfter) {
  enum class Close { SessionEnd, SessionEndCalledOff, Quit, TrayExit, FrameClose };
  const QRect moved(41, 37, 861, 613);  // where the window manager puts the window
  for (const Row& r : questionsOverTheGame())
    for (const Close how :
         {Close::SessionEnd, Close::SessionEndCalledOff, Close::Quit, Close::TrayExit, Close::FrameClose})
      for (const bool saveOnExit : {false, true}) {
        SCOPED_TRACE(::testing::Message() << r.Name
                                          << (how == Close::Quit                  ? ", a termination"
                                              : how == Close::TrayExit            ? ", the tray's Exit"
                                              : how == Close::FrameClose          ? ", the frame's close"
                                              : how == Close::SessionEnd          ? ", the session's end"
                                                                                  : ", the session's end called off")
                                          << (saveOnExit ? ", saved on exit" : ""));
        store({{QStringLiteral("Save_On_Exit"), QLatin1String(saveOnExit ? "1" : "0")},
               {QStringLiteral("Confirm_On_Exit"), QStringLiteral("1")},
               {QStringLiteral("Tray"), QLatin1String(how == Close::TrayExit ? "1" : "0")}});
        const QString kept = dataDir() + QStringLiteral("/asg.lpg");
        QFile::remove(kept);
        QuestionsMain& w = start();
        const std::uint32_t deal = dealAndStart(r.Game);
        screen = QRect(0, 0, 1280, 1000);
        w.show();
        w.DeferredStartup();  // the rest of the start-up, done before the command
        const LogFiles logFile = w.Paths().Log;
        const size_t logged = log().size();
        const int deals = w.Deals;
        const QString asking = QString::fromLatin1(r.WonUnder);
        std::map<QString, QByteArray> written;
        bool closedUnder = false, leftOpen = false;
        // The windows a row before this one wrote.
        const TGameWindowOptions windowsBefore = LoadGameWindowOptions(*openIniSettingsStore(iniPath()));
        w.Exec = [&](QDialog& Dialog) {
          if (closedUnder || QString::fromLatin1(Dialog.metaObject()->className()) != asking)
            return w.answer(Dialog);  // Yes to the exit question
          closedUnder = true;
          QPointer<QDialog> open = &Dialog;
          QTimer::singleShot(0, &w, [&, open] {
            // The player has made the screen large enough meanwhile; the screen's warning
            // has not looked yet.
            screen = QRect(0, 0, 1280, 1000);
            // The session manager's request to save.
            if (how == Close::SessionEnd || how == Close::SessionEndCalledOff) AskTheSessionToSave();
            if (how == Close::SessionEndCalledOff) {
              EXPECT_FALSE(w.ShutdownDone());
              ASSERT_TRUE(open && open->isVisible()) << "the question went with the request";
              EXPECT_EQ(log().size(), logged);
              EXPECT_EQ(QFile::exists(kept), saveOnExit);
              // The game kept is the board's, its own deal, not the one the command chose.
              if (QFile f(kept); saveOnExit && f.open(QIODevice::ReadOnly)) {
                const std::optional<TSavedGame> game = DecodeSavedGame(f.readAll());
                ASSERT_TRUE(game);
                EXPECT_EQ(game->Header.GameNumber, r.Game);
                EXPECT_EQ(game->Header.DealNumber, deal);
              }
              // Written under the game on the board, not a game the command chose.
              EXPECT_EQ(openIniSettingsStore(iniPath())->readInteger(QStringLiteral("Duziz"), QStringLiteral("Game"), 0),
                        r.Game);
              // No (the screen is too small again for the warning's game), and the
              // command ends with the game on the board; the program goes after it.
              screen = QRect(0, 0, 800, 600);
              open->done(ModalResult::Cancel);
              return;
            }
            // The player moves the window under the question.
            QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
                w.windowHandle(), moved);
            ASSERT_EQ(w.geometry(), moved);
            if (how == Close::FrameClose) {
              const std::map<QString, QByteArray> before = filesIn({dataDir(), iniPath()});
              QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(w.windowHandle());
              // Held while the question is open, as the frame's menus are: the question
              // stays, nothing is written; the player answers No and the program goes
              // after the command.
              EXPECT_FALSE(w.ShutdownDone());
              ASSERT_TRUE(open && open->isVisible()) << "the question went";
              EXPECT_TRUE(filesIn({dataDir(), iniPath()}) == before) << "written under the question";
              screen = QRect(0, 0, 800, 600);
              open->done(ModalResult::Cancel);
              return;
            }
            if (how == Close::TrayExit) {
              QWindowSystemInterface::handleWindowStateChanged<QWindowSystemInterface::SynchronousDelivery>(
                  w.windowHandle(), Qt::WindowMinimized);
              ASSERT_TRUE(QTest::qWaitFor([&] { return w.InTray(); }, 60000)) << "not in the tray";
              QAction* exit = nullptr;
              for (const QSystemTrayIcon* tray : w.findChildren<QSystemTrayIcon*>())
                if (tray->isVisible() && tray->contextMenu())
                  for (QAction* a : tray->contextMenu()->actions())
                    if (a->text() == QStringLiteral("E&xit")) exit = a;
              ASSERT_TRUE(exit) << "no Exit in the tray's menu";
              exit->trigger();
            } else {
              QWindowSystemInterface::handleApplicationTermination<QWindowSystemInterface::SynchronousDelivery>();
            }
            EXPECT_TRUE(w.ShutdownDone());
            // The command goes on, if at all, once this has returned.
            written = filesIn({dataDir(), iniPath()});
            if (open && open->isVisible()) {
              leftOpen = true;
              open->done(ModalResult::Ok);
            }
          });
          return w.TMain_F::ExecModal(Dialog);
        };
        // The command runs in the application's own loop, which the close ends (or the
        // test, once what the command left to the timers has run).
        QTimer hang;
        hang.setSingleShot(true);
        QObject::connect(&hang, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        hang.start(120000);
        QTimer::singleShot(0, &w, [&] {
          r.Command(w, screen);
          (void)QTest::qWaitFor([&] { return !w.Menus->Commands().RedealTimer().Enabled(); }, 60000);
          if (!w.ShutdownDone()) {
            // A termination without the session's request: the exit question, Yes.
            QWindowSystemInterface::handleApplicationTermination<QWindowSystemInterface::SynchronousDelivery>();
            written = filesIn({dataDir(), iniPath()});
          }
          QCoreApplication::exit(0);
        });
        ASSERT_EQ(QCoreApplication::exec(), 0) << "the program did not quit";
        hang.stop();
        ASSERT_TRUE(closedUnder) << "not asked; asked " << w.Asked.join(u',').toStdString();
        ASSERT_TRUE(w.ShutdownDone());
        EXPECT_FALSE(leftOpen) << "the question outlived the close";
        EXPECT_EQ(w.Deals, deals);
        EXPECT_EQ(w.BoardDealNumber, deal);
        EXPECT_FALSE(w.Menus->Commands().Demo().DemoMode);
        EXPECT_TRUE(w.Opened.isEmpty());
        win.reset();
        EXPECT_TRUE(filesIn({dataDir(), iniPath()}) == written) << "written after the close";
        // What a plain close writes: the game on the board logged lost, or kept.
        const std::vector<LogRecord> l = ReadLogRecords(logFile).value_or(std::vector<LogRecord>{});
        if (saveOnExit) {
          EXPECT_EQ(l.size(), logged);
          QFile f(kept);
          ASSERT_TRUE(f.open(QIODevice::ReadOnly));
          const std::optional<TSavedGame> game = DecodeSavedGame(f.readAll());
          ASSERT_TRUE(game);
          EXPECT_EQ(game->Header.GameNumber, r.Game);
          EXPECT_EQ(game->Header.DealNumber, deal);
        } else {
          ASSERT_EQ(l.size(), logged + 1);
          EXPECT_EQ(l.back().GameNumber, r.Game);
          EXPECT_EQ(l.back().DealNumber, deal);
          EXPECT_EQ(l.back().Result, 0);
          EXPECT_FALSE(QFile::exists(kept));
        }
        // The moved window, if written, is the game's on the board (what an earlier row
        // wrote for its own game is left aside).
        const EngineContext& e = EngineContext::current();
        TGameWindowRec movedRec;
        movedRec.Left = static_cast<std::int16_t>(moved.left());
        movedRec.Top = static_cast<std::int16_t>(moved.top());
        movedRec.Width = static_cast<std::int16_t>(std::lround(moved.width() / e.CardWidthRatio));
        movedRec.Height = static_cast<std::int16_t>(std::lround(moved.height() / e.CardHeightRatio));
        const TGameWindowOptions windows = LoadGameWindowOptions(*openIniSettingsStore(iniPath()));
        for (int g = 0; g < int(windows.size()); ++g)
          if (g != r.Game && !(windows[g] == windowsBefore[g]) && windows[g].Left == movedRec.Left &&
              windows[g].Top == movedRec.Top && windows[g].Width == movedRec.Width && windows[g].Height == movedRec.Height)
            ADD_FAILURE() << "the window moved under the question written as game " << g << "'s";
      }
}

// The board a win empties has no deal to name: the caption says the game alone, under
// the won box and after it, until the next deal names its own.
TEST_F(QuestionsOverAWinTest, AfterAWinTheCaptionNamesTheGameWithoutADeal) {
  QuestionsMain& w = start();
  for (const int answer : {BoxCancel, BoxNewGame}) {
    SCOPED_TRACE(answer);
    const std::uint32_t won = dealAndStart();
    ASSERT_EQ(w.windowTitle(), QStringLiteral(" Klondike [#%1]").arg(won));
    w.BoxAnswer = answer;
    const int boxes = w.Boxes;
    winByTheCheck();
    ASSERT_EQ(w.Boxes, boxes + 1);
    EXPECT_EQ(w.CaptionUnderBox, QStringLiteral(" Klondike"));
    settle();
    if (answer == BoxCancel) {
      EXPECT_EQ(w.GameDealt, 0);
      EXPECT_EQ(w.windowTitle(), QStringLiteral(" Klondike"));
    } else {
      ASSERT_EQ(w.GameDealt, 1);
      EXPECT_EQ(w.windowTitle(), QStringLiteral(" Klondike [#%1]").arg(w.BoardDealNumber));
    }
  }
}

}  // namespace
}  // namespace orv::test
