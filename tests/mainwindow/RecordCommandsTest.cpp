#include "MainWindowHome.h"
#include "OrvResources.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TDeck.h"
#include "dialogs/HiScoresDlg.h"
#include "dialogs/LogDlg.h"
#include "dialogs/ScoreHistoryDlg.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenus.h"
#include "platform/Timer.h"
#include "session/PlayCommands.h"

#include <gtest/gtest.h>

#include <QAction>

namespace orv::test {
namespace {

// Answers the record dialogs: the log replays the record in its first row.
class RecordsMain : public TMain_F {
 public:
  explicit RecordsMain(TMainEnvironment Env) : GameSession(static_cast<GameUiPort&>(*this)), TMain_F(std::move(Env)) {}
  int ExecModal(QDialog& Dialog) override {
    Asked << QString::fromLatin1(Dialog.metaObject()->className());
    CheckRunningWhileOpen = CheckTimer().Enabled();
    if (auto* log = qobject_cast<TDLog*>(&Dialog); log && ReplayFirstRow) {
      log->SelectRow(0);
      log->bnReplayClick();
      return log->result();
    }
    return ModalResult::Ok;
  }
  QStringList Asked;
  bool ReplayFirstRow = false;
  bool CheckRunningWhileOpen = false;
};

class RecordCommandsTest : public ::testing::Test, protected MainWindowHome {
 protected:
  static void SetUpTestSuite() { orvInitResources(); }
  RecordsMain& start() {
    store({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}});
    win = std::make_unique<RecordsMain>(environment());
    return *win;
  }
  void deal(int Number) {
    win->GameNumber = Number;
    ASSERT_TRUE(win->Menus->Commands().NewGame());
  }

  ScopedEngineContext ctx;
  std::unique_ptr<RecordsMain> win;
};

TEST_F(RecordCommandsTest, LogReplaysTheChosenDealAndKeepsTheLeftGamesNumber) {
  RecordsMain& w = start();
  deal(108);  // Klondike
  const std::uint32_t leftDeal = w.BoardDealNumber;
  w.Stock->Click();  // started, so leaving it is logged
  LogRecord r;
  r.PlayerName = w.Recs().ActivePlayerName();
  r.GameNumber = 32;  // FreeCell
  r.DealNumber = 20261212;
  ASSERT_TRUE(AppendLogRecord(w.Paths().Log, r));
  const qint64 before = LogRecordCount(w.Paths().Log);

  w.ReplayFirstRow = true;
  ASSERT_TRUE(w.Menus->miLog->isEnabled());
  w.Menus->miLog->trigger();
  // Leaving the started game is asked as Restart Game asks (answered Yes here).
  EXPECT_EQ(w.Asked, (QStringList{QStringLiteral("orv::TDLog"), QStringLiteral("orv::TenhMessageBox")}));
  EXPECT_EQ(w.GameNumber, 32);
  EXPECT_EQ(w.BoardDealNumber, 20261212u);
  EXPECT_FALSE(w.CheckRunningWhileOpen);
  // The Klondike game that was left is in the log under its own number and seed.
  LogRecord last;
  ASSERT_EQ(LogRecordCount(w.Paths().Log), before + 1);
  ASSERT_TRUE(ReadLastLogRecord(w.Paths().Log, last));
  EXPECT_EQ(last.GameNumber, 108);
  EXPECT_EQ(last.DealNumber, leftDeal);
}

TEST_F(RecordCommandsTest, HiScoresAndScoreHistoryOpenAndPlayGoesOn) {
  RecordsMain& w = start();
  deal(108);
  TTimer& check = w.CheckTimer();
  ASSERT_TRUE(check.HasOnTimer());
  const bool running = check.Enabled();
  ASSERT_TRUE(running);
  w.Menus->miHiScores->trigger();
  EXPECT_FALSE(w.CheckRunningWhileOpen);
  EXPECT_EQ(check.Enabled(), running);
  w.Menus->miScoreHistory->trigger();
  // Closing the log without a replay lets the game go on as it was.
  w.Menus->miLog->trigger();
  EXPECT_EQ(w.Asked, (QStringList{QStringLiteral("orv::THiscoreForm"), QStringLiteral("orv::TdgGraph"),
                                  QStringLiteral("orv::TDLog")}));
  EXPECT_EQ(w.GameNumber, 108);
  EXPECT_EQ(w.PreviousGameNumber, -1);
  EXPECT_EQ(check.Enabled(), running);
}

}  // namespace
}  // namespace orv::test
