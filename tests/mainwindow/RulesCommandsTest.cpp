// Modify Rules and the help commands through a real main window whose dialogs the test
// answers.
#include "MainWindowHome.h"
#include "OrvResources.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "dialogs/CustomHelpDlg.h"
#include "dialogs/CustomRulesDlg.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MainToolbar.h"
#include "platform/HelpViewer.h"
#include "platform/Timer.h"
#include "session/PlayCommands.h"
#include "session/records/LogProc.h"
#include "widgets/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMessageBox>

#include <functional>
#include <memory>

namespace orv::test {
namespace {

// Stands in for the player: a dialog the window would run modally comes to ExecModal, which notes
// it and answers at once from NewName and StartIt. A test sets those two before triggering a
// command and afterwards compares the lists. The lists are not cleared between commands, so they
// hold the whole test's dialogs in order.
class RulesMain : public TMain_F {
 public:
  // GameSession is a virtual base, so this most derived class has to initialise it itself; an
  // initialiser for it in TMain_F is ignored here.
  explicit RulesMain(TMainEnvironment Env) : GameSession(static_cast<GameUiPort&>(*this)), TMain_F(std::move(Env)) {}
  int ExecModal(QDialog& Dialog) override {
    // Noted before any branch, so a dialog that only gets the default answer below shows up too.
    // The name includes the namespace, as in "orv::TCustomRulesForm".
    Asked << QString::fromLatin1(Dialog.metaObject()->className());
    if (auto* form = qobject_cast<TCustomRulesForm*>(&Dialog)) {
      Captions << form->windowTitle();
      // An empty NewName plays a cancelled form: its caption is kept, but BtnOKClick is not run.
      if (NewName.isEmpty()) return 2;
      form->edSolName->setText(NewName);
      // The form's own OK handler decides, so a name it refuses comes back as 0, not 1.
      return form->BtnOKClick() ? 1 : 0;
    }
    if (auto* box = qobject_cast<QMessageBox*>(&Dialog)) {
      Questions << box->text();
      return StartIt ? QMessageBox::Yes : QMessageBox::No;
    }
    if (auto* sheet = qobject_cast<TCustomHelp*>(&Dialog)) {
      SheetGames.push_back(sheet->GameNumber);
      return 1;
    }
    // The demonstration's warning, TDemoWarn, ends here, and the test that starts a demonstration
    // needs this to count as a refusal.
    return 2;
  }
  QStringList Asked, Captions, Questions;
  QString NewName;
  bool StartIt = true;
  std::vector<int> SheetGames;
};

class RulesCommandsTest : public ::testing::Test, protected MainWindowHome {
 protected:
  static void SetUpTestSuite() { orvInitResources(); }
  RulesMain& start() {
    store({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}});
    win = std::make_unique<RulesMain>(environment());
    // Help requests end in this list as context numbers, with no viewer opened; true reports the
    // page as shown.
    win->Menus->ShowHelpPage = [this](int Context) {
      help.push_back(Context);
      return true;
    };
    return *win;
  }
  void deal(int Number) {
    // The number goes in first, since NewGame deals the game it names. A failed ASSERT leaves only
    // this helper, not the calling test.
    win->GameNumber = Number;
    ASSERT_TRUE(win->Menus->Commands().NewGame());
  }
  // A move, so that the game counts as started.
  void startGame() {
    win->Board().SetGameStarted(1);
  }

  // Declared before win, so the context exists before the window is built and outlives it.
  ScopedEngineContext ctx;
  std::unique_ptr<RulesMain> win;
  std::vector<int> help;
};

TEST_F(RulesCommandsTest, YesDuringAStartedGameDealsTheNewGameAtOnceAndCountsTheOldOne) {
  RulesMain& w = start();
  deal(108);
  startGame();
  w.NewName = QStringLiteral("Easy Klondike");
  // Reads the log afresh on each call; a log that can't be read counts as empty, so logBefore may
  // be 0.
  auto logRecords = [&w] { return ReadLogRecords(w.Recs().Paths.Log).value_or(std::vector<LogRecord>{}); };
  const int logBefore = static_cast<int>(logRecords().size());
  // GameClick brings the menu's items up to date first, because a disabled QAction ignores
  // trigger().
  w.Menus->GameClick();
  ASSERT_TRUE(w.Menus->miCustomizeRules->isEnabled());
  w.Menus->miCustomizeRules->trigger();
  EXPECT_EQ(w.Captions, QStringList{QStringLiteral("Modify Rules for Klondike")});
  EXPECT_EQ(w.Questions,
            QStringList{QStringLiteral("Do you want to stop the current game and start playing 'Easy Klondike' ?")});
  EXPECT_EQ(w.GameNumber, FirstCustomGameNumber);
  EXPECT_EQ(w.BaseGameNumber, 108);
  EXPECT_EQ(w.GameDealt, 1);
  // No New Game question was asked on the way: only the form and the question box.
  EXPECT_EQ(w.Asked, (QStringList{QStringLiteral("orv::TCustomRulesForm"), QStringLiteral("QMessageBox")}));
  EXPECT_TRUE(w.Settings.Confirm_New_Game);
  const auto log = logRecords();
  ASSERT_EQ(static_cast<int>(log.size()), logBefore + 1);
  EXPECT_EQ(log.back().GameNumber, 108);  // the left game, counted as abandoned
}

// A deal chosen for the game on an empty board (a replay the screen refused leaves one
// waiting) is that game's: the new custom game is dealt afresh, and counts.
TEST_F(RulesCommandsTest, ANewCustomGameIsDealtAfreshWhateverDealWasChosenBefore) {
  RulesMain& w = start();
  w.GameNumber = 108;
  w.DealNumber = 9999;
  w.ReplayDeal = 1;
  w.NewName = QStringLiteral("Fresh Klondike");
  w.Menus->GameClick();
  w.Menus->miCustomizeRules->trigger();
  ASSERT_EQ(w.GameDealt, 1);
  EXPECT_EQ(w.GameNumber, FirstCustomGameNumber);
  EXPECT_NE(w.DealNumber, 9999u);
  EXPECT_EQ(w.GameCounts, 1);
}

TEST_F(RulesCommandsTest, NoOrCancelLeavesTheGameAndItsAutomaticPlay) {
  RulesMain& w = start();
  deal(108);
  TTimer& check = w.CheckTimer();
  ASSERT_TRUE(check.Enabled());
  w.NewName = QStringLiteral("Later Klondike");
  w.StartIt = false;
  w.Menus->miCustomizeRulesClick();
  // The shorter question: startGame() was not called here, so there is no current game to stop.
  EXPECT_EQ(w.Questions, QStringList{QStringLiteral("Do you want to start playing 'Later Klondike' ?")});
  EXPECT_EQ(w.GameNumber, 108);
  EXPECT_TRUE(check.Enabled());
  // Answering No refuses only the switch; the new rules are already stored, at index 0.
  EXPECT_EQ(w.CustomGames.IndexOfGame(QStringLiteral("Later Klondike")), 0);
  w.NewName.clear();  // the form cancelled
  w.Menus->miCustomizeRulesClick();
  EXPECT_TRUE(check.Enabled());
  EXPECT_EQ(w.CustomGames.GameCount(), 1);
  // Yes, but the demonstration is not left (its warning is answered No): New Game
  // refuses, and the demonstration's game plays on with its automatic play.
  ASSERT_TRUE(w.Menus->Commands().RunDemo1Click());
  w.Menus->Commands().Demo().tbtnPauseClick();  // no step runs meanwhile
  ASSERT_TRUE(check.Enabled());
  w.NewName = QStringLiteral("Demo Klondike");
  w.StartIt = true;
  w.Menus->miCustomizeRulesClick();
  // Asked still holds the dialogs of the earlier steps, so the test looks for the warning instead
  // of comparing the whole list.
  EXPECT_TRUE(w.Asked.contains(QStringLiteral("orv::TDemoWarn")));
  EXPECT_TRUE(w.Menus->Commands().Demo().DemoMode);
  EXPECT_EQ(w.GameNumber, 108);
  EXPECT_EQ(w.PreviousGameNumber, -1);
  EXPECT_TRUE(check.Enabled());
}

TEST_F(RulesCommandsTest, ModifyRulesIsOfferedOnlyWhereTheRulesMayChange) {
  RulesMain& w = start();
  struct Case {
    int Game;
    bool Offered;
  };
  for (const Case c : {Case{108, true}, Case{11, false}, Case{13, false}, Case{32, true}}) {
    w.GameNumber = c.Game;
    w.Menus->GameClick();
    EXPECT_EQ(w.Menus->miCustomizeRules->isEnabled(), c.Offered) << c.Game;
    EXPECT_EQ(IsRulesCustomizable(c.Game), c.Offered) << c.Game;
  }
  for (int n : {-1, 390, 999, 1000}) EXPECT_FALSE(IsRulesCustomizable(n)) << n;
  CustomGameRecord r;
  r.Name = QStringLiteral("Mine");
  r.BaseGame = 11;
  w.CustomGames.AddGame(r);
  // The list was empty, so the added game takes the first custom number. Its base, 11, was refused
  // above, yet the custom game may be modified.
  w.GameNumber = FirstCustomGameNumber;
  w.Menus->GameClick();
  EXPECT_TRUE(w.Menus->miCustomizeRules->isEnabled());
}

TEST_F(RulesCommandsTest, HelpCommandsAskForTheirPagesAndACustomGameShowsItsSheet) {
  RulesMain& w = start();
  w.GameNumber = 3;
  w.Menus->GameClick();
  EXPECT_EQ(w.Menus->GameHelp1->text(), QStringLiteral("Canfield Help"));
  w.Menus->GameHelp1->trigger();
  w.Menus->Contents_MI->trigger();
  w.Menus->QuickStart1->trigger();
  w.Menus->HowTo1->trigger();
  // Checked only if the toolbar has this button. Its page, 103, is popped again, so the list
  // compared below is the same with or without it.
  if (TToolbarButton* b = w.Toolbar->ButtonOfCode(8)) {
    w.Menus->UpdateUndoButtons();
    EXPECT_TRUE(b->isEnabled());
    b->Click();
    EXPECT_EQ(help.back(), 103);
    help.pop_back();
  }
  EXPECT_EQ(help, (std::vector<int>{103, 1, 22, 3402}));
  EXPECT_FALSE(w.Menus->AppHelp(0));
  CustomGameRecord r;
  r.Name = QStringLiteral("Mine");
  r.BaseGame = 3;
  w.CustomGames.AddGame(r);
  w.GameNumber = FirstCustomGameNumber;
  w.Menus->GameHelp1->trigger();
  EXPECT_EQ(w.SheetGames, std::vector<int>{FirstCustomGameNumber});
  // Still four: neither AppHelp(0) nor the custom game's sheet, which went through ExecModal,
  // asked for a page.
  EXPECT_EQ(help.size(), 4u);
}

}  // namespace
}  // namespace orv::test
