// The dialogs and questions that hold the game's check while they are open: every one
// of a command that may start another game (Select Direzuvev, Statistics, Log,
// Hi-Scores, Modify Rules, Options), and every one such a command opens on its way (the
// statistics and the clearing of statistics opened from another dialog, the log of the
// statistics, the question before another game is dealt). Under each, the check is
// ticked as the running program ticks it, with a card lying where it sends one up: the
// card stays. After the command ends without a new game, the next tick sends it up.

#include "BoardSetups.h"
#include "MainWindowHome.h"
#include "OrvResources.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "dialogs/ClearStatsDlg.h"
#include "dialogs/ConfirmDlg.h"
#include "dialogs/CustomRulesDlg.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/GameDlg.h"
#include "dialogs/LogDlg.h"
#include "dialogs/OptionsDlg.h"
#include "dialogs/StatFormDlg.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenus.h"
#include "platform/ShellLinks.h"
#include "platform/Timer.h"
#include "session/Demo.h"
#include "session/PlayCommands.h"
#include "session/records/LogProc.h"
#include "session/records/RecordFiles.h"
#include "tests/support/GameNumbers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace orv::test::held {
namespace {

// How the test answers what a command opens.
enum class Way {
  Close,       // every dialog closed, nothing chosen
  OtherGame,   // another game chosen; the question before it is dealt answered No
  LoggedDeal,  // a logged deal chosen for a replay; its question answered No
  Clear,       // the clearing of statistics opened from the dialog, and cancelled
  Statistics,  // the statistics opened from the dialog, and closed
  NewCustom,   // a new custom game made; the question whether to play it answered No
  Demo,        // the demonstration entered; the question whether to leave it answered No
};

// One tick of the check as the running program gives it: the timer fires only while it
// is enabled and has a handler.
void tick(TTimer& Check) {
  if (Check.Enabled() && Check.HasOnTimer()) Check.Fire();
}

// A window whose dialogs the test answers; under each dialog and question the check is
// ticked (Opened).
class HoldingMain : public TMain_F {
 public:
  explicit HoldingMain(TMainEnvironment Env)
      : GameSession(static_cast<GameUiPort&>(*this)), TMain_F(std::move(Env)) {}

  int ExecModal(QDialog& Dialog) override {
    Opened(Dialog);
    return answer(Dialog);
  }
  int answer(QDialog& Dialog) {
    if (auto* stats = qobject_cast<TStatForm*>(&Dialog)) {
      switch (How) {
        case Way::OtherGame:
          for (int r = 0; r < stats->RowCount(); ++r)
            if (stats->RowGame(r) == FreeCell) stats->SelectRow(r);
          stats->Statistics_SGDblClick();
          return stats->result();
        case Way::LoggedDeal:
          stats->LogBtnClick();
          return stats->result();
        case Way::Clear:
          stats->Button2->click();
          return ModalResult::Cancel;
        default:
          return ModalResult::Cancel;
      }
    }
    if (auto* log = qobject_cast<TDLog*>(&Dialog); log && How == Way::LoggedDeal) {
      log->SelectRow(0);
      log->bnReplayClick();
      return log->result();
    }
    if (auto* form = qobject_cast<TCustomRulesForm*>(&Dialog); form && How == Way::NewCustom) {
      form->edSolName->setText(QStringLiteral("Held Klondike"));
      return form->BtnOKClick() ? ModalResult::Ok : ModalResult::Cancel;
    }
    if (auto* options = qobject_cast<TOptions*>(&Dialog)) {
      if (How == Way::Clear) options->ClearStatBtn->click();
      options->done(ModalResult::Cancel);
      return ModalResult::Cancel;
    }
    if (qobject_cast<QMessageBox*>(&Dialog)) return QMessageBox::No;
    if (qobject_cast<TDemoWarn*>(&Dialog) && !qobject_cast<TenhMessageBox*>(&Dialog) && How == Way::Demo)
      return Menus->Commands().Demo().DemoMode ? ModalResult::Cancel : ModalResult::Ok;
    return ModalResult::Cancel;  // No to the questions, Cancel or Close to the rest
  }

  std::function<void(QDialog&)> Opened = [](QDialog&) {};
  Way How = Way::Close;
};

class CheckHeldTest : public ::testing::Test, protected MainWindowHome {
 public:
  static void SetUpTestSuite() { orvInitResources(); }
  // The options dialog looks for the program's shortcuts: here, not on the desktop.
  void SetUp() override {
    setSpecialFolderOverride(SpecialFolder::Desktop, tmp.filePath(QStringLiteral("desktop")));
    setSpecialFolderOverride(SpecialFolder::StartMenu, tmp.filePath(QStringLiteral("apps")));
  }
  void TearDown() override {
    setSpecialFolderOverride(SpecialFolder::Desktop, {});
    setSpecialFolderOverride(SpecialFolder::StartMenu, {});
  }

  // Klondike dealt and started, a deal of FreeCell in the log, and the Ace of Clubs on
  // the first tableau pile, face up: the check sends it to a foundation at its next tick.
  HoldingMain& start() {
    // Every game listed in the statistics, played or not.
    store({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}, {QStringLiteral("StatShow"), QStringLiteral("0")}});
    win = std::make_unique<HoldingMain>(environment());
    HoldingMain& w = *win;
    selection = gameDialog();
    w.GameNumber = Klondike;
    EXPECT_TRUE(w.Menus->Commands().NewGame());
    w.Stock->Click();
    EXPECT_EQ(w.Board().GameStarted(), 1);
    LogRecord r;
    r.PlayerName = w.Recs().ActivePlayerName();
    r.GameNumber = FreeCell;
    r.DealNumber = 20261212;
    EXPECT_TRUE(AppendLogRecord(w.Paths().Log, r));
    ace = w.CardPool[1];
    if (TDeck* from = ace->HostDeck) from->RemoveCard(ace);
    pile = w.Tableau(1);
    pile->AddCard(ace);
    ace->SetFace(true);
    ace->Show();
    EXPECT_TRUE(w.CheckTimer().Enabled() && w.CheckTimer().HasOnTimer());
    // Under every dialog and question: a tick, and whether the Ace went up at it.
    w.Opened = [this](QDialog& Dialog) {
      if (!watching) return;
      const QString name = QString::fromLatin1(Dialog.metaObject()->className());
      opened << name;
      tick(win->CheckTimer());
      if (aceWentUp() && ranUnder.isEmpty()) ranUnder << name;
    };
    return w;
  }
  bool aceWentUp() const { return ace->HostDeck && ace->HostDeck != pile; }

  std::unique_ptr<TGameDlg> gameDialog() { return OpenGameDialog(*win); }

  // Select Direzuvev: its dialog runs its own modal loop, and is answered once it shows.
  void selectGame() {
    TGameDlg& dlg = *selection;
    std::function<void()> answer = [this, &dlg, &answer] {
      if (!dlg.isVisible()) {
        QTimer::singleShot(5, win.get(), answer);
        return;
      }
      win->Opened(dlg);
      switch (win->How) {
        case Way::OtherGame:
          dlg.GameType_CB->setCurrentIndex(0);  // every game listed
          dlg.FillGameList();
          EXPECT_TRUE(dlg.SelectGameItem(FreeCell));
          dlg.Button1->click();
          return;
        case Way::Statistics:
          dlg.BitBtn1->click();
          break;
        default:
          break;
      }
      dlg.Button2->click();
    };
    QTimer::singleShot(5, win.get(), answer);
    EXPECT_FALSE(win->Menus->Commands().Game_MIClick());
  }

  ScopedEngineContext ctx;
  std::unique_ptr<HoldingMain> win;
  std::unique_ptr<TGameDlg> selection;
  TCard* ace = nullptr;
  TDeck* pile = nullptr;
  bool watching = true;  // off where the check runs under a question, as it should
  QStringList opened, ranUnder;
};

TEST_F(CheckHeldTest, EveryDialogAndQuestionOfACommandThatMayStartAGameHoldsTheCheck) {
  const QString gameDlg = QStringLiteral("orv::TGameDlg"), stats = QStringLiteral("orv::TStatForm"),
                clear = QStringLiteral("orv::TCStatF"), log = QStringLiteral("orv::TDLog"),
                question = QStringLiteral("orv::TenhMessageBox");
  struct Row {
    const char* Name;
    Way How;
    std::function<void(CheckHeldTest&)> Command;
    QStringList Opened;
  };
  auto menu = [](QAction* TMainMenus::*Item) {
    return [Item](CheckHeldTest& t) { (t.win->Menus->*Item)->trigger(); };
  };
  auto select = [](CheckHeldTest& t) { t.selectGame(); };
  // Select Direzuvev while the demonstration plays, which asks first whether to leave it.
  auto overTheDemo = [](CheckHeldTest& t) {
    t.watching = false;  // Run Demo's own question
    t.win->Menus->RunDemo1->trigger();
    t.watching = true;
    ASSERT_TRUE(t.win->Menus->Commands().Demo().DemoMode);
    EXPECT_FALSE(t.win->Menus->Commands().Game_MIClick());
    EXPECT_TRUE(t.win->Menus->Commands().Demo().DemoMode);
  };
  const Row rows[] = {
      {"Select Direzuvev, closed", Way::Close, select, {gameDlg}},
      {"Select Direzuvev, its statistics", Way::Statistics, select, {gameDlg, stats}},
      {"Select Direzuvev, another game refused", Way::OtherGame, select, {gameDlg, question}},
      {"Select Direzuvev over the demonstration, not left", Way::Demo, overTheDemo, {QStringLiteral("orv::TDemoWarn")}},
      {"Statistics, closed", Way::Close, menu(&TMainMenus::Statistics1), {stats}},
      {"Statistics, its clearing", Way::Clear, menu(&TMainMenus::Statistics1), {stats, clear}},
      {"Statistics, another game refused", Way::OtherGame, menu(&TMainMenus::Statistics1), {stats, question}},
      {"Statistics, its log's deal refused", Way::LoggedDeal, menu(&TMainMenus::Statistics1), {stats, log, question}},
      {"Log, closed", Way::Close, menu(&TMainMenus::miLog), {log}},
      {"Log, a logged deal refused", Way::LoggedDeal, menu(&TMainMenus::miLog), {log, question}},
      {"Hi-Scores", Way::Close, menu(&TMainMenus::miHiScores), {QStringLiteral("orv::THiscoreForm")}},
      {"Modify Rules, closed", Way::Close, menu(&TMainMenus::miCustomizeRules), {QStringLiteral("orv::TCustomRulesForm")}},
      {"Modify Rules, the new game refused", Way::NewCustom, menu(&TMainMenus::miCustomizeRules),
       {QStringLiteral("orv::TCustomRulesForm"), QStringLiteral("QMessageBox")}},
      {"Options, closed", Way::Close, menu(&TMainMenus::Options1), {QStringLiteral("orv::TOptions")}},
      {"Options, its clearing of statistics", Way::Clear, menu(&TMainMenus::Options1),
       {QStringLiteral("orv::TOptions"), clear}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    opened.clear();
    ranUnder.clear();
    HoldingMain& w = start();
    w.How = r.How;
    w.Menus->GameClick();
    r.Command(*this);
    EXPECT_EQ(opened, r.Opened);
    EXPECT_TRUE(ranUnder.isEmpty()) << "the check sent the card up under " << ranUnder.join(u',').toStdString();
    // Nothing was dealt: the game goes on, and so does its check.
    EXPECT_EQ(w.GameNumber, Klondike);
    EXPECT_EQ(w.PreviousGameNumber, -1);
    EXPECT_EQ(w.Board().GameStarted(), 1);
    if (ranUnder.isEmpty()) {
      tick(w.CheckTimer());
      EXPECT_TRUE(aceWentUp()) << "the check does not run after the command";
    }
    win->SetGameDialog(nullptr);
    selection.reset();
    win.reset();
  }
}

}  // namespace
}  // namespace orv::test::held
