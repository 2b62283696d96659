// The Options command on a real window: its commands, what the dialog shows of the live
// settings, what OK, Cancel and the buttons that act at once leave behind, and the
// toolbar customisation.
#include "MainWindowHome.h"
#include "OrvResources.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TDeck.h"
#include "dialogs/CustomTB.h"
#include "dialogs/DragListBox.h"
#include "dialogs/OptionsDlg.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MainToolbar.h"
#include "platform/Clock.h"
#include "platform/ShellLinks.h"
#include "platform/Timer.h"
#include "session/GameTables.h"
#include "session/PlayCommands.h"
#include "session/records/CustomProc.h"
#include "support/BoardPosition.h"
#include "widgets/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace orv::test {
namespace {

class OptionsMain : public TMain_F {
 public:
  explicit OptionsMain(TMainEnvironment Env) : GameSession(static_cast<GameUiPort&>(*this)), TMain_F(std::move(Env)) {}
  int ExecModal(QDialog& Dialog) override {
    Asked << QString::fromLatin1(Dialog.metaObject()->className());
    if (auto* o = qobject_cast<TOptions*>(&Dialog); o && Options) return Options(*o);
    if (auto* c = qobject_cast<TCustDlg*>(&Dialog); c && Customize) return Customize(*c);
    return 2;
  }
  QStringList Asked;
  std::function<int(TOptions&)> Options;
  std::function<int(TCustDlg&)> Customize;
};

// Closes a dialog the way its button does: the dialog reads its controls back.
int closeWith(QDialog& D, int Result) {
  D.done(Result);
  return Result;
}

class OptionsCommand : public ::testing::Test, protected MainWindowHome {
 protected:
  static void SetUpTestSuite() { orvInitResources(); }
  void SetUp() override {
    setSpecialFolderOverride(SpecialFolder::Desktop, tmp.filePath(QStringLiteral("desktop")));
    setSpecialFolderOverride(SpecialFolder::StartMenu, tmp.filePath(QStringLiteral("apps")));
  }
  void TearDown() override {
    if (win) win->FormClose();
    setSpecialFolderOverride(SpecialFolder::Desktop, {});
    setSpecialFolderOverride(SpecialFolder::StartMenu, {});
  }
  OptionsMain& start(std::map<QString, QString> Stored = {}) {
    Stored[QStringLiteral("TipShowAtStartup")] = QStringLiteral("0");
    store(Stored);
    win = std::make_unique<OptionsMain>(environment());
    return *win;
  }
  void deal(int Number) {
    win->GameNumber = Number;
    ASSERT_TRUE(win->Menus->Commands().NewGame());
  }

  ScopedEngineContext ctx;
  std::unique_ptr<OptionsMain> win;
};

TEST_F(OptionsCommand, EveryCommandOpensItsDialog) {
  OptionsMain& w = start();
  w.Menus->Options1->trigger();
  ASSERT_NE(w.Toolbar->OptionsButton, nullptr);
  // Button 07 is enabled with the game's state, like the menu item.
  w.Menus->UpdateUndoButtons();
  EXPECT_TRUE(w.Toolbar->OptionsButton->isEnabled());
  w.Toolbar->OnCommand(7);
  w.Menus->miCustomizeToolbar->trigger();
  w.Toolbar->miCustomizeToolbar->trigger();
  w.Toolbar->miExCustomizeToolbar->trigger();
  EXPECT_EQ(w.Asked, (QStringList{QStringLiteral("orv::TOptions"), QStringLiteral("orv::TOptions"),
                                  QStringLiteral("orv::TCustDlg"), QStringLiteral("orv::TCustDlg"),
                                  QStringLiteral("orv::TCustDlg")}));
}

TEST_F(OptionsCommand, OkWithoutChangesKeepsTheSettingsAndCancelAppliesNothing) {
  OptionsMain& w = start({{QStringLiteral("Back"), QStringLiteral("7")}, {QStringLiteral("MaxLog"), QStringLiteral("300")}});
  deal(108);
  w.Stock->Click();
  const TSettings before = w.S;
  w.Options = [](TOptions& d) { return closeWith(d, ModalResult::Ok); };
  w.Options1Click();
  TSettings expected = before;
  expected.CustBackFile = QStringLiteral("7");
  EXPECT_EQ(w.S, expected);
  EXPECT_EQ(w.Back, 7);

  // Cancel: every control changed, nothing applied; the paused game goes on and the
  // check timer runs again.
  w.Menus->Commands().Pause1Click();
  ASSERT_TRUE(w.Menus->Commands().Paused());
  w.CheckTimer().SetEnabled(true);
  const TSettings kept = w.S;
  bool timerDuringDialog = true;
  w.Options = [&](TOptions& d) {
    timerDuringDialog = w.CheckTimer().Enabled();
    for (QCheckBox* c : d.findChildren<QCheckBox*>())
      if (c != d.cbCollectStatistics) c->setChecked(!c->isChecked());
    d.edMaxLog->setText(QStringLiteral("42"));
    return closeWith(d, ModalResult::Cancel);
  };
  w.Options1Click();
  EXPECT_EQ(w.S, kept);
  EXPECT_FALSE(w.Menus->Commands().Paused());
  EXPECT_FALSE(timerDuringDialog);
  EXPECT_TRUE(w.CheckTimer().Enabled());
  EXPECT_FALSE(w.OptionsConfirmed);
}

// However the board is laid out again after the deal, every variation looks as it was
// dealt. OK in the options with nothing changed, and the cards a size up and back, leave
// every pile and card where it lay, the cards their size and the window its own. After
// cards went into the empty spread piles, as play puts them there, the layouts that
// maximising and restoring the window run (the window's real states are slow to sweep:
// MainFormTest takes them) lay the piles out where a fresh deal at that window and card
// size puts them: where this one did. The window is as large as a layout may grow it on
// the test's screen, so no deal grows it.
TEST_F(OptionsCommand, EveryVariationsBoardLiesAsDealtWhenLaidOutAgain) {
  FakeClock clock;  // the deals' pauses take no time
  ScopedClock useClock{clock};
  OptionsMain& w = start({{QStringLiteral("Confirm_New_Game"), QStringLiteral("0")},
                          {QStringLiteral("RunMaximized"), QStringLiteral("0")}});
  w.show();
  // As wide as the test's screen (1280 wide) holds it, frame and all.
  const QSize largest(1280 - (w.frameGeometry().width() - w.width()), 980);
  w.resize(largest);
  ASSERT_TRUE(QTest::qWaitFor([&w, largest] { return w.size() == largest; }, 60000));
  w.Options = [](TOptions& d) { return closeWith(d, ModalResult::Ok); };
  const auto fit = [&w] {
    const EngineContext& c = EngineContext::current();
    const TBoard& b = w.Board();
    return "cards " + std::to_string(c.CardWidth) + "x" + std::to_string(c.CardHeight) + " window " +
           std::to_string(w.width()) + "x" + std::to_string(w.height()) + " scale " + std::to_string(b.ScaleX) + "," +
           std::to_string(b.ScaleY) + " offset " + std::to_string(b.OffsetX) + "," + std::to_string(b.OffsetY) + "\n";
  };
  const auto looks = [&w, &fit] { return BoardPosition(w.Board(), true) + fit(); };
  const auto piles = [&w, &fit] {
    std::string out;
    for (const TDeck* d : w.Board().Decks()) out += At(*d) + " ";
    return out + fit();
  };
  // One card into every empty spread pile, from the piles that hold some.
  int played = 0;
  const auto play = [&w, &played] {
    std::vector<TDeck*> empty, holding;
    for (TDeck* d : w.Board().Decks()) {
      if (!d->IsEmpty()) holding.push_back(d);
      else if (d->GShift() > 4 || d->VShift() > 4) empty.push_back(d);
    }
    played += empty.empty() ? 0 : 1;
    for (TDeck* e : empty)
      for (TDeck* h : holding)
        if (h->TopCard) {
          e->AddCard(h->TopCard);
          break;
        }
  };
  for (int n = 0; n < GameCount; ++n) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    deal(n);
    const std::string dealt = looks();
    const std::string dealtPiles = piles();
    w.Options1Click();
    EXPECT_EQ(looks(), dealt) << "options";
    w.IncreaseCardSize2Click();
    w.DecreaseCardSize1Click();
    EXPECT_EQ(looks(), dealt) << "card size";
    play();
    w.StoreGameWindow(n);  // as maximising does first
    w.ResetBoardZoom();
    EXPECT_EQ(piles(), dealtPiles) << "maximising's layout";
    w.RestoreWindowGeometry();
    EXPECT_EQ(piles(), dealtPiles) << "restoring's layout";
  }
  EXPECT_GT(played, 0);  // some deals leave spread piles empty
  // A change the board is laid out by lays it out again.
  deal(123);  // Beleaguered Castle
  const std::string spread = looks();
  w.Options = [](TOptions& d) {
    d.cbSpreadDuziz->SetItemIndex(1);  // "Center layout"
    return closeWith(d, ModalResult::Ok);
  };
  w.Options1Click();
  EXPECT_EQ(w.Board().FittingMethod, 1);
  EXPECT_NE(looks(), spread);
}

// A window larger than its layout tells the layout's extent without the fit from the
// board as it lies, rather than lay every pile and card out again twice at each deal: for
// every variation, its board spread to fill the window or centred in it, at the small
// and the large card sizes, what it tells is what the board laid out unscaled
// measures.
TEST_F(OptionsCommand, EveryVariationsUnfitExtentIsWhatTheBoardLaidOutUnscaledMeasures) {
  FakeClock clock;  // the deals' pauses take no time
  ScopedClock useClock{clock};
  // The card sets of the small and the large size, installed beside the program.
  ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/sdeck.rcc"),
                          programDir() + QStringLiteral("/sdeck.rcc")));
  OptionsMain& w = start({{QStringLiteral("Confirm_New_Game"), QStringLiteral("0")},
                          {QStringLiteral("RunMaximized"), QStringLiteral("0")}});
  w.show();
  const QSize largest(1280 - (w.frameGeometry().width() - w.width()), 980);
  w.resize(largest);
  ASSERT_TRUE(QTest::qWaitFor([&w, largest] { return w.size() == largest; }, 60000));
  const auto measured = [&w] {
    TBoard& b = w.Board();
    const double scaleX = b.ScaleX, scaleY = b.ScaleY;
    const int offsetX = b.OffsetX, offsetY = b.OffsetY;
    b.ScaleX = b.ScaleY = 1.0;
    b.OffsetX = b.OffsetY = 0;
    b.Relayout();
    const std::pair<int, int> e(b.LayoutWidth(), b.LayoutHeight());
    b.ScaleX = scaleX;
    b.ScaleY = scaleY;
    b.OffsetX = offsetX;
    b.OffsetY = offsetY;
    b.Relayout();
    return e;
  };
  int fit = 0;
  std::set<int> cardWidths;
  for (const int size : {SmallCardSize, LargeCardSize})
    for (const int fitting : {0, 1}) {
      w.S.AutoCardSizing = w.Settings.AutoCardSizing = false;
      w.SetCardSize(size);
      cardWidths.insert(EngineContext::current().CardWidth);
      w.Board().FittingMethod = fitting;
      for (int n = 0; n < GameCount; ++n) {
        SCOPED_TRACE(std::string(GameNames[static_cast<size_t>(n)]) + (fitting ? ", centred" : ", spread") +
                     ", cards " + std::to_string(EngineContext::current().CardWidth));
        deal(n);
        const TBoard& b = w.Board();
        if (b.ScaleX == 1.0 && b.ScaleY == 1.0 && b.OffsetX == 0 && b.OffsetY == 0) continue;
        ++fit;
        const TBoard::Extent told = b.UnfitLayoutExtent();
        EXPECT_EQ(std::make_pair(told.Width, told.Height), measured());
      }
    }
  EXPECT_GT(fit, GameCount) << "few boards were fit to the window";
  EXPECT_EQ(cardWidths.size(), 2u) << "one card size only";
}

TEST_F(OptionsCommand, ControlsReachTheirSettingsOnOk) {
  OptionsMain& w = start();
  w.Options = [](TOptions& d) {
    d.WEChk->setChecked(false);
    d.cbLargeBtns->setChecked(false);
    d.coMouseAP->setCurrentIndex(1);
    d.edMaxLog->setText(QStringLiteral("0"));
    d.cbSpreadDuziz->SetCheckBoxChecked(false);
    return closeWith(d, ModalResult::Ok);
  };
  w.Options1Click();
  EXPECT_FALSE(w.Board().WarnEnabled);
  EXPECT_FALSE(w.S.LargeButtons);
  EXPECT_FALSE(EngineContext::current().RightClickMoves);
  EXPECT_EQ(w.S.MaxLog, 0);
  EXPECT_FALSE(w.Board().SpreadDuziz);
  EXPECT_TRUE(w.OptionsConfirmed);
  // Small buttons: the toolbar was laid out again.
  ASSERT_NE(w.Toolbar->ExitButton, nullptr);
  EXPECT_EQ(w.Toolbar->ExitButton->size(), QSize(25, 24));
}

TEST_F(OptionsCommand, LogSizeShowsInRangeValuesOnly) {
  struct Case {
    const char* Stored;
    const char* Shown;
    const char* Typed;
    int Kept;
  };
  for (const Case& c : {Case{"0", "10000", "", 1000}, Case{"20000", "10000", "0", 0}, Case{"1", "1", "77", 77}}) {
    SCOPED_TRACE(c.Stored);
    OptionsMain& w = start({{QStringLiteral("MaxLog"), QLatin1String(c.Stored)}});
    w.S.MaxLog = QByteArray(c.Stored).toInt();  // the start-up range check aside
    QString shown;
    w.Options = [&](TOptions& d) {
      shown = d.edMaxLog->text();
      d.edMaxLog->setText(QLatin1String(c.Typed));
      return closeWith(d, ModalResult::Ok);
    };
    w.Options1Click();
    EXPECT_EQ(shown, QLatin1String(c.Shown));
    EXPECT_EQ(w.S.MaxLog, c.Kept);
    w.FormClose();
    win.reset();
  }
}

TEST_F(OptionsCommand, StatisticsBoxActsAtOnceAndKeepsTheHintMark) {
  OptionsMain& w = start();
  w.S.CollectStatistics = 3;
  bool checked = true, enabled = true;
  w.Options = [&](TOptions& d) {
    checked = d.cbCollectStatistics->isChecked();
    enabled = d.cbCollectStatistics->isEnabled();
    return closeWith(d, ModalResult::Ok);
  };
  w.Options1Click();
  EXPECT_FALSE(checked);
  EXPECT_FALSE(enabled);
  EXPECT_EQ(w.S.CollectStatistics, 3);
  // Enabled: a click writes at once and stays after Cancel.
  w.S.CollectStatistics = 1;
  w.Options = [&](TOptions& d) {
    d.cbCollectStatistics->click();
    return closeWith(d, ModalResult::Cancel);
  };
  w.Options1Click();
  EXPECT_EQ(w.S.CollectStatistics, 0);
  EXPECT_EQ(w.Settings.CollectStatistics, 0);
}

TEST_F(OptionsCommand, AutoPlayForAllGamesLeavesCustomGamesAlone) {
  OptionsMain& w = start();
  CustomGameRecord r;
  r.Name = QStringLiteral("My Klondike");
  r.BaseGame = 108;
  r.Window.AutoPlayOff = 0;
  const int custom = FirstCustomGameNumber + w.CustomGames.AddGame(r);
  deal(custom);
  ASSERT_EQ(w.AutoPlayOff, 0);
  w.Options = [&](TOptions& d) {
    d.APOffBtn->click();
    return closeWith(d, ModalResult::Cancel);
  };
  w.Options1Click();
  EXPECT_EQ(w.GameWindowOptions[108].AutoPlayOff, 1);
  EXPECT_EQ(w.CustomGames.GetGamePtr(custom - FirstCustomGameNumber)->Window.AutoPlayOff, 0);
  EXPECT_EQ(w.AutoPlayOff, 0);
  EXPECT_TRUE(w.Menus->Autoplay1->isChecked());
  // A built-in game on the board follows its record at once.
  deal(108);
  w.Options = [&](TOptions& d) {
    d.APOnBtn->click();
    return closeWith(d, ModalResult::Cancel);
  };
  w.Options1Click();
  EXPECT_EQ(w.GameWindowOptions[108].AutoPlayOff, 0);
  EXPECT_EQ(w.AutoPlayOff, 0);
  // Games without an Autoplay command keep their records.
  EXPECT_EQ(w.GameWindowOptions[32].AutoPlayOff, 0);
}

TEST_F(OptionsCommand, RecentGamesAndStatisticsClearingActAtOnce) {
  OptionsMain& w = start();
  deal(108);
  deal(32);
  ASSERT_EQ(w.Groups.RecentGames.size(), 2u);
  const char recent = w.Groups.CodeOf(1);
  ASSERT_TRUE(w.Info.InCategory(32, recent));
  w.Options = [](TOptions& d) {
    d.RPGButton->click();
    d.ClearStatBtn->click();
    return closeWith(d, ModalResult::Cancel);
  };
  w.Options1Click();
  EXPECT_TRUE(w.Groups.RecentGames.empty());
  EXPECT_FALSE(w.Info.InCategory(32, recent));
  EXPECT_TRUE(w.Asked.contains(QStringLiteral("orv::TCStatF")));
}

TEST_F(OptionsCommand, APictureThatCannotBeLoadedFallsBackToTheColour) {
  OptionsMain& w = start();
  w.S.Pattern_Type = 2;
  w.S.Pattern_File = tmp.filePath(QStringLiteral("gone.jpg"));
  w.Board().Pattern_Type = 2;
  w.Options = [](TOptions& d) { return closeWith(d, ModalResult::Ok); };
  w.Options1Click();
  EXPECT_EQ(w.Board().Pattern_Type, 0);
}

TEST_F(OptionsCommand, DesktopIconFollowsTheBox) {
  OptionsMain& w = start();
  const QString name = QString::fromLatin1(ProgramShortcutName);
  auto setIcon = [&](std::optional<bool> On) {
    w.Options = [On](TOptions& d) {
      if (On) d.Icon_CB->setChecked(*On);
      return closeWith(d, ModalResult::Ok);
    };
    w.Options1Click();
  };
  setIcon(true);
  EXPECT_FALSE(FindSpecialFolderLink(name, SpecialFolder::Desktop).isEmpty());
  EXPECT_TRUE(FindSpecialFolderLink(name, SpecialFolder::StartMenu).isEmpty());
  setIcon(std::nullopt);
  EXPECT_FALSE(FindSpecialFolderLink(name, SpecialFolder::Desktop).isEmpty());
  setIcon(false);
  EXPECT_TRUE(FindSpecialFolderLink(name, SpecialFolder::Desktop).isEmpty());
}

TEST_F(OptionsCommand, RestoreDefaultGivesTheDefaultToolbar) {
  OptionsMain& w = start({{QStringLiteral("tbconf"), QStringLiteral("13,00,04,11")}});
  ASSERT_NE(w.Toolbar->HintButton, nullptr);
  ASSERT_EQ(w.S.CollectStatistics, 3);
  w.Customize = [](TCustDlg& d) {
    d.Button1Click();
    // The working copy of the statistics switch is not touched on this path.
    EXPECT_EQ(d.CollectStatistics, 3);
    return closeWith(d, ModalResult::Ok);
  };
  w.miCustomizeToolbarClick();
  EXPECT_EQ(w.Toolbar->Lists.BuildToolbarConfig(), QStringLiteral("09,01,00,02,03,00,05,00,06,07,08,00,13"));
  // Rebuilding the toolbar takes the hint button's mark away.
  EXPECT_EQ(w.Toolbar->HintButton, nullptr);
  EXPECT_EQ(w.S.CollectStatistics, 1);
  ASSERT_NE(w.Toolbar->OptionsButton, nullptr);
  w.Toolbar->Store(*openIniSettingsStore(iniPath()));
  EXPECT_EQ(w.S.tbconf, QStringLiteral("09,01,00,02,03,00,05,00,06,07,08,00,13"));
}

TEST_F(OptionsCommand, ToolbarChangedInTheOptionsIsBuiltAgainEvenAfterCancel) {
  OptionsMain& w = start();
  w.S.DW = false;
  ASSERT_EQ(w.Toolbar->HintButton, nullptr);
  w.Customize = [](TCustDlg& d) {
    const auto found = d.SrcList->findItems(QLatin1String(ShowNextMoveName), Qt::MatchExactly);
    d.SrcList->setCurrentItem(found.first());
    d.IncludeBtnClick();
    return closeWith(d, ModalResult::Ok);
  };
  bool boxEnabledAfter = true;
  w.Options = [&](TOptions& d) {
    EXPECT_TRUE(d.cbCollectStatistics->isEnabled());
    d.CusomizeTB->click();
    // Worked out again: the hint button is on the toolbar now.
    boxEnabledAfter = d.cbCollectStatistics->isEnabled();
    return closeWith(d, ModalResult::Cancel);
  };
  w.Options1Click();
  EXPECT_FALSE(boxEnabledAfter);
  EXPECT_TRUE(w.ToolbarSettingsChanged);
  EXPECT_NE(w.Toolbar->HintButton, nullptr);
  EXPECT_EQ(w.S.CollectStatistics, 3);
  EXPECT_FALSE(w.Asked.contains(QStringLiteral("orv::TStatWarnD")));
}

TEST_F(OptionsCommand, FavouritesFollowThePageOnlyWhenVisitedAndConfirmed) {
  OptionsMain& w = start();
  CustomGameRecord r;
  r.Name = QStringLiteral("Zz Custom");
  r.BaseGame = 1;  // a favourite by default
  const int custom = FirstCustomGameNumber + w.CustomGames.AddGame(r);
  const char code = w.Groups.CodeOf(0);
  ASSERT_TRUE(w.Info.InCategory(1, code));
  std::vector<int> listedFavourites;
  auto moveAll = [&](bool Confirm, bool Visit) {
    w.Options = [&, Confirm, Visit](TOptions& d) {
      if (Visit) {
        d.PageControl1->SetActivePageIndex(TOptions::FavoritesPage);
        listedFavourites.clear();
        for (int i = 0; i < d.DstList->count(); ++i) listedFavourites.push_back(d.DstList->item(i)->data(Qt::UserRole).toInt());
        d.IncAllBtnClick();
      }
      return closeWith(d, Confirm ? ModalResult::Ok : ModalResult::Cancel);
    };
    w.Options1Click();
  };
  // Its own record says it is no favourite, whatever its base game is.
  moveAll(false, true);
  EXPECT_EQ(std::count(listedFavourites.begin(), listedFavourites.end(), custom), 0);
  EXPECT_EQ(std::count(listedFavourites.begin(), listedFavourites.end(), 1), 1);
  EXPECT_FALSE(w.Info.InCategory(3, code));
  moveAll(true, false);
  EXPECT_FALSE(w.Info.InCategory(3, code));
  // Confirmed: everything is a favourite, but a game with 8 codes cannot become one.
  while (w.Info.Row(20)->Categories.size() < 8) w.Info.AddCategory(20, char('a' + w.Info.Row(20)->Categories.size()));
  moveAll(true, true);
  EXPECT_TRUE(w.Info.InCategory(3, code));
  EXPECT_TRUE(w.CustomGames.GetGamePtr(custom - FirstCustomGameNumber)->Categories.contains(code));
  EXPECT_FALSE(w.Info.InCategory(20, code));
  moveAll(false, true);
  EXPECT_EQ(std::count(listedFavourites.begin(), listedFavourites.end(), 20), 0);
}

}  // namespace
}  // namespace orv::test
