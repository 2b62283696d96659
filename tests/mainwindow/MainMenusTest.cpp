// The window's menus, keys and toolbar: the key table reaches its commands (hidden
// ones too) and skips disabled ones, the recently played submenu, "tbconf", the hint
// button's mark on the statistics switch, and toolbar places kept across a restart.

#include "MainWindowHome.h"
#include "OrvResources.h"
#include "cardtable/BoardScrollBox.h"
#include "cardtable/BoardView.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/SettingsStore.h"
#include "support/ScopedEnvironment.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MainToolbar.h"
#include "widgets/toolbars/DockBarTlbr.h"
#include "widgets/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <map>
#include <memory>

namespace orv::test {
namespace {

// --- "tbconf" ---

QStringList names(const std::vector<TToolbarEntry>& list) {
  QStringList out;
  for (const auto& e : list) out << e.Name;
  return out;
}

// Each row parses a config string, checks the bar it gives, then builds the string again. The two
// strings differ where codes were dropped: "99,9,x,14,,01" comes back as "01", because the single
// digit 9 is not read as 09 and 14 lies past the last of the 13 buttons.
TEST(ToolbarConfig, ParsingKeepsOrderSkipsUnknownAndRepeatedCodes) {
  struct Case {
    const char* config;
    QStringList toolbar;
    // What BuildToolbarConfig must give back after the parse, which is not always the input.
    const char* written;
  };
  const QString sep = QString::fromLatin1(SeparatorName);
  const Case cases[] = {
      {"09,00,13", {"New Game", sep, "Exit"}, "09,00,13"},
      {"02,02,03", {"Undo", "Redo"}, "02,03"},                  // a repeat finds nothing left
      {"", {}, ""},                                              // empty bar
      {"99,9,x,14,,01", {"Select Direzuvev"}, "01"},             // unknown codes skipped
      {"00,00", {sep, sep}, "00,00"},                            // separators any number of times
      {DefaultToolbarConfig,
       {"New Game", "Select Direzuvev", sep, "Undo", "Redo", sep, "Autoplay", sep, "Statistics", "Options", "Help",
        sep, "Exit"},
       DefaultToolbarConfig},
  };
  for (const Case& c : cases) {
    // New lists for each row, so that no row starts with buttons already placed by the one before.
    TToolbarLists lists;
    lists.InitializeToolbtns();
    lists.ParseToolbarConfig(QString::fromLatin1(c.config));
    EXPECT_EQ(names(lists.ToolbarButtonList), c.toolbar) << c.config;
    EXPECT_EQ(lists.BuildToolbarConfig(), QString::fromLatin1(c.written)) << c.config;
    // Separators are left out of the count because they can repeat freely and belong to no fixed
    // stock. For "09,00,13" the bar holds 2 buttons and the spare list 11, which makes 13.
    const auto buttons = std::count_if(lists.ToolbarButtonList.begin(), lists.ToolbarButtonList.end(),
                                       [](const TToolbarEntry& e) { return !e.IsSeparator(); });
    EXPECT_EQ(static_cast<size_t>(buttons) + lists.SpareButtonList.size(), 13u)
        << "every button is in exactly one list: " << c.config;
  }
  // The spare list keeps the catalogue's own order (Exit first).
  TToolbarLists lists;
  lists.InitializeToolbtns();
  lists.ParseToolbarConfig(QStringLiteral("09,00,13"));
  // New Game (09) and Exit (13) are on the bar, so 11 of the 13 buttons stay here. The order is
  // checked along with the contents.
  EXPECT_EQ(names(lists.SpareButtonList),
            (QStringList{"Select Direzuvev", "Undo", "Redo", "Show Next Move", "Autoplay", "Statistics", "Options",
                         "Help", "Restart Game", "Open Game", "Save Game"}));
}

// The number is padded to two digits behind a prefix taken from the look. With the first flag off
// and a depth of 32, the second flag picks S or L, and the mask has the same name with M in front.
// The TB and TD glyphs have no mask, which shows as an empty name.
TEST(ToolbarConfig, GlyphNamesFollowTheLookAndTheHintMarkTheStatisticsSwitch) {
  EXPECT_EQ(GlyphResourceName(1, {false, false, 32}), QStringLiteral("SXPTB01"));
  EXPECT_EQ(MaskResourceName(1, {false, false, 32}), QStringLiteral("MSXPTB01"));
  EXPECT_EQ(GlyphResourceName(13, {false, true, 32}), QStringLiteral("LXPTB13"));
  EXPECT_EQ(MaskResourceName(13, {false, true, 32}), QStringLiteral("MLXPTB13"));
  EXPECT_EQ(GlyphResourceName(5, {true, true, 32}), QStringLiteral("TB05"));
  EXPECT_EQ(MaskResourceName(5, {true, true, 32}), QString());
  // A palette display uses the "TD" glyphs whatever the old-style switch says.
  EXPECT_EQ(GlyphResourceName(5, {false, true, 8}), QStringLiteral("TD05"));
  EXPECT_EQ(MaskResourceName(5, {false, false, 8}), QString());

  // Each row is the present switch, whether the hint button is on the bar, and the expected
  // switch. The mark adds 2 and its removal takes 2 away: 1 becomes 3 and 3 goes back to 1. A
  // marked 3 stays 3 while the button is there, so applying the rule twice does no harm.
  const int rows[][3] = {{1, 1, 3}, {3, 1, 3}, {3, 0, 1}, {1, 0, 1}, {0, 1, 2}, {2, 0, 0}};
  for (const auto& r : rows) EXPECT_EQ(CollectStatisticsWithHintMark(r[0], r[1] != 0), r[2]) << r[0] << "," << r[1];
  EXPECT_EQ(LargeButtonSizeFor(96), 51);
  EXPECT_EQ(LargeButtonSizeFor(120), 59);
}

// --- the window ---

class MenuMain : public TMain_F {
 public:
  // GameSession is a virtual base, so this most derived class has to construct it itself, and that
  // happens before the constructor of TMain_F runs. It is given this same window as its
  // GameUiPort.
  explicit MenuMain(TMainEnvironment Env) : GameSession(static_cast<GameUiPort&>(*this)), TMain_F(std::move(Env)) {}
  // Answers at once instead of running the dialog, so no test hangs waiting for a user. Whoever
  // asked gets 2, whatever the dialog is.
  int ExecModal(QDialog& Dialog) override {
    Asked << QString::fromLatin1(Dialog.metaObject()->className());
    return 2;
  }
  // Class names of the dialogs asked for, in order.
  QStringList Asked;
};

// Settings go in with store() before start() builds the window from environment(); a later store()
// would not reach a window that is already built. Dealing goes through the menu command, not
// straight to the board.
class MainMenusTest : public ::testing::Test, protected MainWindowHome {
 protected:
  static void SetUpTestSuite() { orvInitResources(); }
  MenuMain& start() {
    // The new window is built before the assignment destroys an old one. A test that restarts the
    // program must therefore reset win first, or two windows would exist together.
    win = std::make_unique<MenuMain>(environment());
    // Web items only record their address here, so no browser is started.
    win->Menus->OpenUrl = [this](const QUrl& u) { opened << u.toString(); };
    return *win;
  }
  void deal(int Number) {
    win->GameNumber = Number;
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on with
    // whatever is on the table.
    ASSERT_TRUE(win->Menus->Commands().NewGame());
  }

  // Declared before win, so it is destroyed after it: the window never outlives the engine
  // context.
  ScopedEngineContext ctx;
  std::unique_ptr<MenuMain> win;
  QStringList opened;
};

TEST_F(MainMenusTest, EveryKeyOfTheTableReachesItsItemHiddenOrNot) {
  store({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}});
  TMainMenus& m = *start().Menus;
  const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
  struct Row {
    int key;
    Qt::KeyboardModifiers mods;
    QAction* item;
  };
  // The item is compared by pointer, so a key that reaches a different item with the same text
  // would still fail.
  const Row rows[] = {
      {Qt::Key_F1, none, m.GameHelp1},          {Qt::Key_F2, none, m.Deal_MI},
      {Qt::Key_F2, shift, m.RandomGame1},       {Qt::Key_F2, ctrl, m.Game_MI},
      {Qt::Key_F3, none, m.Statistics1},        {Qt::Key_F4, none, m.miLog},
      {Qt::Key_F5, none, m.Sound1},             {Qt::Key_F6, none, m.miHiScores},
      {Qt::Key_F7, none, m.miScoreHistory},     {Qt::Key_Z, ctrl, m.NewUndo1},
      {Qt::Key_R, ctrl, m.NewRedo1},            {Qt::Key_A, ctrl, m.Autoplay1},
      {Qt::Key_P, ctrl, m.Pause1},              {Qt::Key_D, ctrl, m.RunDemo1},
      {Qt::Key_M, ctrl, m.ShowNextMove1},       {Qt::Key_S, ctrl, m.SaveGame1},
      {Qt::Key_C, ctrl, m.Make1},               {Qt::Key_N, ctrl, m.Restore1},
      {Qt::Key_U, ctrl, m.miCustomizeRules},    {Qt::Key_B, ctrl, m.Deck1_MI},
      {Qt::Key_F, ctrl, m.AddtoFavorites1},     {Qt::Key_Semicolon, ctrl, m.IncreaseCardSize2},
      {Qt::Key_Period, ctrl, m.DecreaseCardSize1},
      // Where ";" needs Shift to be typed, Shift comes with it.
      {Qt::Key_Semicolon, ctrl | shift, m.IncreaseCardSize2},
  };
  for (const Row& r : rows) {
    // FindShortCut gives null for an unknown key. Without this check a missing item would match a
    // missing key and the row would pass.
    ASSERT_NE(r.item, nullptr);
    EXPECT_EQ(m.FindShortCut(r.key, r.mods), r.item) << r.item->text().toStdString();
  }
  for (QAction* hidden : {m.Autoplay1, m.Sound1, m.Deck1_MI, m.AddtoFavorites1, m.IncreaseCardSize2}) {
    EXPECT_TRUE(TMainMenus::IsHidden(hidden));
    // Hidden means absent from all five menus, while the table above still finds the same item by
    // its key.
    for (QMenu* menu : {m.GameMenu, m.PlayMenu, m.ViewMenu, m.OptionsMenu, m.HelpMenu})
      EXPECT_FALSE(menu->actions().contains(hidden)) << hidden->text().toStdString();
  }
  // Modifiers have to match exactly. Z needs its Ctrl and takes no extra Alt; F2 has a row for
  // Ctrl and one for Shift, but none for both together.
  EXPECT_EQ(m.FindShortCut(Qt::Key_Z, none), nullptr);
  EXPECT_EQ(m.FindShortCut(Qt::Key_Z, ctrl | Qt::AltModifier), nullptr);
  EXPECT_EQ(m.FindShortCut(Qt::Key_F2, ctrl | shift), nullptr);
}

TEST_F(MainMenusTest, KeysRunHiddenCommandsAndDisabledOnesDoNothing) {
  store({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}, {QStringLiteral("UndoOption"), QStringLiteral("2")}});
  MenuMain& w = start();
  TMainMenus& m = *w.Menus;
  deal(108);  // Klondike
  // Counts real runs of Undo over the whole test, so the press that does nothing and the later one
  // that works are both covered by it.
  QSignalSpy undo(m.NewUndo1, &QAction::triggered);
  // Nothing to undo yet: the key is used but runs nothing.
  EXPECT_TRUE(m.FormShortCut(Qt::Key_Z, Qt::ControlModifier));
  EXPECT_EQ(undo.count(), 0);

  // Ctrl+A reaches the hidden Autoplay item, through a real key press on the board.
  const bool before = m.Commands().AutoplayChecked();
  QTest::keyClick(&w.ScrollBox().view(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_NE(m.Commands().AutoplayChecked(), before);
  // F5 (hidden too) switches every sound.
  const bool sound = w.AnySoundOn;
  QTest::keyClick(&w.ScrollBox().view(), Qt::Key_F5);
  EXPECT_NE(w.AnySoundOn, sound);
  // The one switch has to carry over to the board's card sound and to the shuffle setting, so both
  // are compared with it and not with a fixed value.
  EXPECT_EQ(w.Board().MyPlayCardMove, w.AnySoundOn);
  EXPECT_EQ(w.S.PlayShuffle, w.AnySoundOn);

  // A move makes Undo possible; Ctrl+Z then takes it back.
  w.Stock->Click();
  const int index = w.Board().UndoIndex;
  // The later check needs a move that can be taken back; without one, a falling index would prove
  // nothing.
  ASSERT_GE(index, 0);
  QTest::keyClick(&w.ScrollBox().view(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(undo.count(), 1);
  EXPECT_LT(w.Board().UndoIndex, index) << "the stock click taken back";

  // A paused game: any key resumes it and is used up; Ctrl alone does not resume.
  m.Commands().Pause1Click();
  ASSERT_TRUE(m.Commands().Paused());
  QTest::keyPress(&w.ScrollBox().view(), Qt::Key_Control);
  EXPECT_TRUE(m.Commands().Paused());
  QTest::keyClick(&w.ScrollBox().view(), Qt::Key_F5);
  EXPECT_FALSE(m.Commands().Paused());
  // The first F5 turned the sound from its starting value to the opposite. Had the F5 that resumed
  // the game also run its command, the sound would be back at the start.
  EXPECT_EQ(w.AnySoundOn, !sound) << "the key that resumed ran nothing else";
}

// The same click is tried with the option at 0 and at 2. The first leaves the move in place, so
// the second still has something to undo.
TEST_F(MainMenusTest, MiddleButtonUndoesByTheUndoOption) {
  store({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}, {QStringLiteral("UndoOption"), QStringLiteral("0")}});
  MenuMain& w = start();
  deal(108);
  w.Stock->Click();
  const int index = w.Board().UndoIndex;
  ASSERT_GE(index, 0);
  QTest::mouseClick(&w.ScrollBox().view(), Qt::MiddleButton);
  EXPECT_EQ(w.Board().UndoIndex, index) << "undo switched off";
  // Changed in the running window: the option is read at the click, so no restart is needed.
  w.S.UndoOption = 2;
  QTest::mouseClick(&w.ScrollBox().view(), Qt::MiddleButton);
  EXPECT_LT(w.Board().UndoIndex, index) << "the stock click taken back";
}

TEST_F(MainMenusTest, RecentlyPlayedListShowsOneItemPerGame) {
  store({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}});
  MenuMain& w = start();
  TMainMenus& m = *w.Menus;
  w.Groups.RecentGames.clear();
  // GameClick sets whether the submenu is enabled; filling its items is a separate step, done by
  // RecentlyPlayedGamesClick.
  m.GameClick();
  EXPECT_FALSE(m.RecentlyPlayedGames->isEnabled());
  w.Groups.RecentGames = {108, 1, 2};
  m.GameClick();
  EXPECT_TRUE(m.RecentlyPlayedGames->isEnabled());
  m.RecentlyPlayedGamesClick();
  int shown = 0;
  for (QAction* item : m.Items) shown += item->isVisible() ? 1 : 0;
  EXPECT_EQ(shown, 3);
  // There are 15 items however short the list is, and the unused ones are hidden. Three games show
  // Items[0] to Items[2].
  EXPECT_EQ(m.Items.size(), 15u);
  EXPECT_EQ(m.Items[0]->text(), w.GameNameOf(108));
  // The item carries its game number as data, apart from the text it shows.
  EXPECT_EQ(m.Items[2]->data().toInt(), 2);
  EXPECT_FALSE(m.Items[3]->isVisible());
  // Choosing an entry plays that game at once.
  m.MRUItemClick(m.Items[1]);
  EXPECT_EQ(w.GameNumber, 1);
  // GameNumber alone would only mean that the game was selected; GameDealt shows that it is on the
  // table.
  EXPECT_EQ(w.GameDealt, 1);
  // A shorter list later hides what it no longer needs.
  w.Groups.RecentGames = {5};
  m.RecentlyPlayedGamesClick();
  EXPECT_TRUE(m.Items[0]->isVisible());
  EXPECT_FALSE(m.Items[1]->isVisible());
}

TEST_F(MainMenusTest, HintButtonMarksTheStatisticsSwitch) {
  store({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")},
         {QStringLiteral("tbconf"), QStringLiteral("09,04,13")},
         {QStringLiteral("CollectStatistics"), QStringLiteral("1")}});
  MenuMain& w = start();
  TMainToolbar& t = *w.Toolbar;
  ASSERT_NE(t.HintButton, nullptr);
  // The stored 1 becomes 3 as the window starts, because code 04 puts the hint button on the bar.
  // The window's options and the engine's settings must both carry the mark.
  EXPECT_EQ(w.S.CollectStatistics, 3);
  EXPECT_EQ(w.Settings.CollectStatistics, 3) << "games played with the hint button are not counted";
  // Taking the button off restores the switch.
  t.Lists.ToolbarButtonList.erase(t.Lists.ToolbarButtonList.begin() + 1);
  t.CreateToolbar();
  EXPECT_EQ(t.HintButton, nullptr);
  EXPECT_EQ(w.S.CollectStatistics, 1);
  EXPECT_NE(t.ExitButton, nullptr);
  EXPECT_TRUE(t.ExitButton->isEnabled());
}

// Each block is one run of the program. The first leaves the bar at another edge, the second
// leaves it floating and hidden, and the run after each must find it so.
TEST_F(MainMenusTest, ToolbarPlacesAndButtonsSurviveARestart) {
  store({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")},
         {QStringLiteral("Confirm_On_Exit"), QStringLiteral("0")},
         {QStringLiteral("tbconf"), QStringLiteral("09,00,02,03,13")},
         {QStringLiteral("Large Buttons"), QStringLiteral("0")}});
  {
    MenuMain& w = start();
    TMainToolbar& t = *w.Toolbar;
    EXPECT_EQ(t.Toolbar2->DockedTo(), t.Dock1);
    // A bar in Dock1 takes height from the board (VDelta), one in Dock4 takes width (GDelta). A
    // move between them has to give back the first as well as claim the second.
    EXPECT_EQ(w.Board().VDelta, t.Toolbar2->height());
    EXPECT_EQ(w.Board().GDelta, 0);
    t.Toolbar2->SetDockedTo(t.Dock4);
    EXPECT_EQ(w.Board().VDelta, 0);
    EXPECT_EQ(w.Board().GDelta, t.Toolbar2->width());
    w.FormClose();
    win.reset();
  }
  {
    MenuMain& w = start();
    TMainToolbar& t = *w.Toolbar;
    EXPECT_EQ(t.Toolbar2->DockedTo(), t.Dock4);
    EXPECT_EQ(w.S.tbconf, QStringLiteral("09,00,02,03,13"));
    // The board makes room for the restored place during the start itself, with no docking done by
    // hand.
    EXPECT_EQ(w.Board().GDelta, t.Toolbar2->width());
    // Floating, then hidden by the menu item: both kept.
    t.Toolbar2->ChangeParent(&w);
    ASSERT_TRUE(t.Toolbar2->Floating());
    w.Menus->ToolBarMenu->trigger();
    EXPECT_FALSE(t.Toolbar2->Visible());
    // A bar that floats or is hidden takes no room from the board in either direction.
    EXPECT_EQ(w.Board().VDelta + w.Board().GDelta, 0);
    w.FormClose();
    win.reset();
  }
  MenuMain& w = start();
  EXPECT_TRUE(w.Toolbar->Toolbar2->Floating());
  EXPECT_FALSE(w.Toolbar->Toolbar2->Visible());
  // The tick follows the restored visibility; otherwise the first click on the item would seem to
  // do nothing.
  EXPECT_FALSE(w.Menus->ToolBarMenu->isChecked());
}

TEST_F(MainMenusTest, WebItemsOpenTheirPagesAndTheDialogCommandsAreOn) {
  store({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}});
  MenuMain& w = start();
  TMainMenus& m = *w.Menus;
  m.Newsletter1->trigger();
  m.TopScores2->trigger();
  EXPECT_EQ(opened, (QStringList{QStringLiteral("https://www.kestroduziz.example/newsletter.htm?source=orvapp"),
                                 QStringLiteral("https://www.kestroduziz.example/stat/")}));
  m.About1->trigger();
  // The whole list is compared, so a second dialog, or one asked for during the start, fails here
  // too. Qt gives the class name with its namespace.
  EXPECT_EQ(w.Asked, QStringList{QStringLiteral("orv::TAboutBox")});
  // Brings the enabled states up to date before they are read.
  m.GameClick();
  for (QAction* a : {m.Contents_MI, m.GameHelp1, m.QuickStart1, m.HowTo1, m.Statistics1, m.Statistics2, m.miLog,
                     m.miHiScores, m.miScoreHistory, m.Options1, m.miCustomizeToolbar})
    EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
}

TEST_F(MainMenusTest, WindowWideRulesForMenusSpaceAndFavourites) {
  store({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}});
  MenuMain& w = start();
  TMainMenus& m = *w.Menus;
  deal(108);
  w.Stock->Click();
  ASSERT_EQ(w.Board().GameStarted(), 1);

  // Opening any menu on a paused game resumes it.
  for (QMenu* menu : {m.GameMenu, m.HelpMenu}) {
    m.Commands().Pause1Click();
    // If the pause had not taken hold, the check after the menu opens would pass without showing
    // anything.
    ASSERT_TRUE(m.Commands().Paused());
    // The signal is sent directly, so no popup opens to hold up the test.
    emit menu->aboutToShow();
    EXPECT_FALSE(m.Commands().Paused()) << menu->title().toStdString();
  }

  // Space clicks a stock whose top card is face down (a deal), and is used up either way.
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  ASSERT_FALSE(w.Stock->IsEmpty());
  ASSERT_FALSE(w.Stock->TopCard->Face());
  const int before = w.Stock->DuzizCount();
  QTest::keyClick(&w.ScrollBox().view(), Qt::Key_Space);
  EXPECT_LT(w.Stock->DuzizCount(), before);
  // Heap redeals by a click on an empty pile of its own, its standard stock off the
  // table: Space redeals there.
  w.Settings.Confirm_New_Game = false;
  deal(389);
  ASSERT_TRUE(w.Waste->IsEmpty());
  // The counter stands at 1 after the deal, so one redeal must bring it to exactly 2.
  ASSERT_EQ(w.Board().Rotation_Counter(), 1);
  QTest::keyClick(&w.ScrollBox().view(), Qt::Key_Space);
  EXPECT_EQ(w.Board().Rotation_Counter(), 2);

  // Ctrl+F marks the game as a favourite (hidden item).
  w.GameNumber = 3;
  const char favourite = w.Groups.CodeOf(0);
  ASSERT_NE(favourite, 0);
  EXPECT_FALSE(w.Info.InCategory(3, favourite));
  EXPECT_TRUE(m.FormShortCut(Qt::Key_F, Qt::ControlModifier));
  EXPECT_TRUE(w.Info.InCategory(3, favourite));
  m.AddtoFavorites1Click();  // a second time adds nothing
  // The categories are a string of one-character codes, so a double entry would show as the same
  // character twice.
  const std::string_view codes = w.Info.Row(3)->Categories.view();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), favourite), 1);
}

// A machine without a browser: every web item says so in one line, with the page's
// address there to be copied. (Its PATH holds no opener at all.)
TEST_F(MainMenusTest, WebItemsWithoutABrowserSayItAndShowTheAddress) {
  store({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}});
  win = std::make_unique<MenuMain>(environment());  // the program's own opener
  TMainMenus& m = *win->Menus;
  QTemporaryDir noPrograms;
  ScopedEnvironment env;
  // The folder is new and empty, so no program can be found through it. The two variables below
  // could still name a browser on the machine that runs the test.
  env.set("PATH", QFile::encodeName(noPrograms.path()));
  env.unset("BROWSER");
  env.unset("DEFAULT_BROWSER");
  const std::pair<QAction*, const char*> items[] = {{m.SupportPage1, "/?source=orvapp"},
                                                    {m.TopscoreslistontheWeb1, "/stat/"},
                                                    {m.TopScores2, "/stat/"},
                                                    {m.Newsletter1, "/newsletter.htm?source=orvapp"},
                                                    {m.WhatisNew1, "/new.htm?source=orvapp"},
                                                    {m.ORVPlusPack, "/orvplus.htm?source=orvapp"},
                                                    {m.OtherProduct1, "/puzzles.htm?source=orvapp"}};
  // A closed box can stay among the top-level widgets until it is deleted, so only a visible one
  // counts.
  auto shownBox = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    // The cast gives both returns the same type, which the lambda needs to deduce its result.
    return static_cast<QMessageBox*>(nullptr);
  };
  for (const auto& [item, path] : items) {
    const QString address = QStringLiteral("https://www.kestroduziz.example") + QLatin1String(path);
    SCOPED_TRACE(address.toStdString());
    item->trigger();
    QMessageBox* box = nullptr;
    // Whether it came is the box checked next.
    (void)QTest::qWaitFor([&] { return (box = shownBox()) != nullptr; }, 60000);
    // The checks that follow use the box, so the test must stop here if none came.
    ASSERT_NE(box, nullptr) << "nothing said";
    EXPECT_FALSE(box->text().contains(QLatin1Char('\n'))) << box->text().toStdString();
    EXPECT_TRUE(box->text().contains(address)) << box->text().toStdString();
    EXPECT_TRUE(box->textInteractionFlags() & Qt::TextSelectableByMouse);
    box->close();
    // Lets the events of the closed box run before the next item is tried.
    QTest::qWait(0);
  }
}

}  // namespace
}  // namespace orv::test
