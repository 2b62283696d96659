// The game selection dialog and the window: a deleted custom game, the players dialog,
// and what the dialog changes surviving a restart.
#include "MainWindowHome.h"
#include "OrvResources.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "dialogs/GameDlg.h"
#include "dialogs/UserForm.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenus.h"
#include "session/PlayCommands.h"
#include "session/records/CustomProc.h"
#include "session/records/LogProc.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace orv::test {
namespace {

// A window whose modal dialogs are never shown: each returns 2 at once, so no test blocks on one.
class WiredMain : public TMain_F {
 public:
  // GameSession is a virtual base, so this most derived class has to construct it itself.
  explicit WiredMain(TMainEnvironment Env) : GameSession(static_cast<GameUiPort&>(*this)), TMain_F(std::move(Env)) {}
  int ExecModal(QDialog&) override { return 2; }
};

// Holds a window and its game dialog wired to each other, as the tests need both. The member order
// matters: the dialog is destroyed before the window it was built on, and the engine context after
// both.
class GameDialogWiring : public ::testing::Test, protected MainWindowHome {
 protected:
  static void SetUpTestSuite() { orvInitResources(); }
  WiredMain& start() {
    store({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}});
    win = std::make_unique<WiredMain>(environment());
    dlg = std::make_unique<TGameDlg>(win->GameDialogContext(), win.get());
    win->SetGameDialog(dlg.get());
    // Answers the delete question without showing it. The switch is read when the question comes,
    // so a test may set dontShowAgain after start().
    dlg->AskDeleteConfirmation = [this](const QString&, const QString&) {
      ConfirmReply r;
      r.Result = 1;
      r.DontShowAgain = dontShowAgain;
      return r;
    };
    return *win;
  }
  // Closes the window first, then builds a new pair on the same home without calling store()
  // again, so what the new window reads is what the old one left. The delete question is not
  // answered for the new dialog.
  void restart() {
    win->FormClose();
    dlg.reset();
    win.reset();
    win = std::make_unique<WiredMain>(environment());
    dlg = std::make_unique<TGameDlg>(win->GameDialogContext(), win.get());
    win->SetGameDialog(dlg.get());
  }
  // AddGame gives an index, and the game's number is that index above FirstCustomGameNumber: the
  // fourth game, index 3, becomes 1003. The dialog's list takes the index.
  int addCustom(const QString& Name, int Base) {
    CustomGameRecord r;
    r.Name = Name;
    r.BaseGame = Base;
    const int n = FirstCustomGameNumber + win->CustomGames.AddGame(r);
    dlg->AddCustomGameItem(n - FirstCustomGameNumber);
    return n;
  }
  // The dialog learns the window's current game first, then lists category 0 afresh so that the
  // game can be selected. A failed ASSERT leaves only this helper; the calling test goes on.
  void deleteGame(int Game) {
    dlg->SetGameNumber(win->GameNumber);
    dlg->GameType_CB->setCurrentIndex(0);
    dlg->FillGameList();
    ASSERT_TRUE(dlg->SelectGameItem(Game));
    dlg->miDeleteGameClick();
  }

  ScopedEngineContext ctx;
  std::unique_ptr<WiredMain> win;
  std::unique_ptr<TGameDlg> dlg;
  bool dontShowAgain = false;
};

TEST_F(GameDialogWiring, DeletingThePlayedCustomGameEmptiesTheBoardForItsBase) {
  WiredMain& w = start();
  const int mine = addCustom(QStringLiteral("Mine"), 108);
  w.GameNumber = mine;
  ASSERT_TRUE(w.Menus->Commands().NewGame());
  ASSERT_EQ(w.GameDealt, 1);
  ASSERT_FALSE(w.Board().Decks().empty());
  // The custom game is played with Autoplay off, its base keeps it on.
  w.AutoPlayOff = 1;
  ASSERT_NE(w.WindowRecord(108), nullptr);
  // The base holds 0 while the window holds 1, so the 0 expected at the end has to come from the
  // base's record.
  w.WindowRecord(108)->AutoPlayOff = 0;
  deleteGame(mine);
  EXPECT_EQ(w.GameNumber, 108);
  EXPECT_EQ(w.GameDealt, 0);
  EXPECT_TRUE(w.Board().Decks().empty());
  EXPECT_FALSE(w.CheckTimer().HasOnTimer());
  EXPECT_EQ(w.AutoPlayOff, 0) << "the base game's own Autoplay choice";
}

// A to D are 1000 to 1003. Deleting B moves C to 1001 and D to 1002, and the window's current
// number must move along with D.
TEST_F(GameDialogWiring, LaterCustomGamesMoveDownAndTheLogFollows) {
  WiredMain& w = start();
  addCustom(QStringLiteral("A"), 108);
  const int b = addCustom(QStringLiteral("B"), 108);
  addCustom(QStringLiteral("C"), 108);
  const int d = addCustom(QStringLiteral("D"), 108);
  ASSERT_EQ(d, 1003);
  w.GameNumber = d;
  ASSERT_TRUE(w.Menus->Commands().NewGame());
  w.Board().SetGameStarted(1);
  deleteGame(b);  // 1001
  EXPECT_EQ(w.GameNumber, 1002);
  EXPECT_EQ(w.GameNameOf(w.GameNumber), QStringLiteral("D"));
  // Leaving the game logs it under its new number.
  w.PreviousGameNumber = w.GameNumber;
  w.GameNumber = 108;
  w.Settings.Confirm_New_Game = false;
  ASSERT_TRUE(w.Menus->Commands().NewGame());
  // A log that cannot be read becomes an empty list, which the next assertion reports.
  const auto log = ReadLogRecords(w.Recs().Paths.Log).value_or(std::vector<LogRecord>{});
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().GameNumber, 1002);
}

TEST_F(GameDialogWiring, TheDeleteQuestionsSwitchAndTheCategorySurviveARestart) {
  WiredMain& w = start();
  dontShowAgain = true;
  const int a = addCustom(QStringLiteral("A"), 108);
  w.GameNumber = 108;
  deleteGame(a);
  EXPECT_FALSE(w.S.Confirm_On_Delete_Game);
  EXPECT_FALSE(dlg->ConfirmOnDeleteGame());
  dlg->GameType_CB->setCurrentIndex(3);
  // The test copies the category into the window's settings itself, before restart() closes the
  // window.
  w.S.Group = dlg->Group();
  // This destroys the window that w refers to, so the checks below go through win.
  restart();
  EXPECT_FALSE(win->S.Confirm_On_Delete_Game);
  EXPECT_EQ(win->S.Group, 3);
  EXPECT_EQ(dlg->Group(), 3);
}

TEST_F(GameDialogWiring, ThePlayersDialogChangesThePlayerListAndTheChosenPlayer) {
  WiredMain& w = start();
  // Two dialogs are nested here: the players dialog arrives first, and its own Exec then receives
  // the form for the name, which is filled in and accepted with 1.
  dlg->ExecPlayers = [](QDialog& d) {
    auto* players = qobject_cast<TUser_Form*>(&d);
    ASSERT_NE(players, nullptr);
    players->Exec = [](QDialog& form) {
      if (auto* edit = qobject_cast<TEditPlayer_Form*>(&form)) edit->Edit1->setText(QStringLiteral("Zoe"));
      return 1;
    };
    players->Add_BtnClick();
  };
  EXPECT_TRUE(dlg->SpeedButton1->isEnabled());
  dlg->SpeedButton1Click();
  EXPECT_EQ(w.Players.PlayerCount(), 2);
  EXPECT_EQ(w.Players.Players[static_cast<size_t>(w.Players.Active_Player)].Name, QStringLiteral("Zoe"));
  EXPECT_EQ(dlg->Player_CB->currentText(), QStringLiteral("Zoe"));
}

}  // namespace
}  // namespace orv::test
