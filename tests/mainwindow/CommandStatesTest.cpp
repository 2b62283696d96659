// The window's commands as a person meets them: the toolbar's and the menu's enabled
// states after a move, an undo, a redo and a fresh deal (through the window's own event
// paths: a click on the stock, the keys, the buttons); the Save commands after the first
// move and with an open file, also when automatic play moved a card before it; the hint
// the clock offers and its key; Tip of the Day only with its tips file; the right-button
// peek; and menu letters that choose their item at once.

#include "BoardSetups.h"
#include "MainWindowHome.h"
#include "OrvResources.h"
#include "cardtable/BoardScrollBox.h"
#include "cardtable/BoardView.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/StatusBar.h"
#include "session/Demo.h"
#include "session/PlayCommands.h"
#include "support/BoardPosition.h"
#include "platform/Clock.h"
#include "widgets/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

namespace orv::test {
namespace {

class StatesMain : public TMain_F {
 public:
  explicit StatesMain(TMainEnvironment Env) : GameSession(static_cast<GameUiPort&>(*this)), TMain_F(std::move(Env)) {}
  int ExecModal(QDialog& Dialog) override {
    Asked << QString::fromLatin1(Dialog.metaObject()->className());
    return 2;
  }
  QStringList Asked;
};

class CommandStatesTest : public ::testing::Test, protected MainWindowHome {
 protected:
  static void SetUpTestSuite() { orvInitResources(); }
  StatesMain& start() {
    store({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")},
           {QStringLiteral("UndoOption"), QStringLiteral("2")},
           {QStringLiteral("Confirm_New_Game"), QStringLiteral("0")},
           {QStringLiteral("tbconf"), QStringLiteral("09,01,00,02,03,00,10,11,12,00,13")}});
    win = std::make_unique<StatesMain>(environment());
    return *win;
  }
  // The window shown, its toolbar with the hint's button.
  StatesMain& startWithHintButton() {
    store({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")},
           {QStringLiteral("Confirm_New_Game"), QStringLiteral("0")},
           {QStringLiteral("tbconf"), QStringLiteral("09,01,00,02,03,04,00,10,11,12,00,13")}});
    win = std::make_unique<StatesMain>(environment());
    win->show();
    return *win;
  }
  void deal(int Number) {
    win->GameNumber = Number;
    ASSERT_TRUE(win->Menus->Commands().NewGame());
  }
  // What a person sees: the toolbar's and the menu's Undo, Redo, Save As and Save.
  struct States {
    bool UndoBtn, RedoBtn, SaveBtn, UndoItem, RedoItem, SaveAsItem, SaveItem;
  };
  States states() {
    TMainMenus& m = *win->Menus;
    TMainToolbar& t = *win->Toolbar;
    // The menus refresh their items when they open; the toolbar shows what it shows.
    m.GameClick();
    return {t.UndoButton->isEnabled(), t.RedoButton->isEnabled(), t.SaveButton->isEnabled(),
            m.NewUndo1->isEnabled(),   m.NewRedo1->isEnabled(),   m.SaveAs1->isEnabled(),
            m.SaveGame1->isEnabled()};
  }
  void expectStates(const char* When, States Want) {
    SCOPED_TRACE(When);
    const States s = states();
    EXPECT_EQ(s.UndoBtn, Want.UndoBtn);
    EXPECT_EQ(s.RedoBtn, Want.RedoBtn);
    EXPECT_EQ(s.SaveBtn, Want.SaveBtn);
    EXPECT_EQ(s.UndoItem, Want.UndoItem);
    EXPECT_EQ(s.RedoItem, Want.RedoItem);
    EXPECT_EQ(s.SaveAsItem, Want.SaveAsItem);
    EXPECT_EQ(s.SaveItem, Want.SaveItem);
  }

  ScopedEngineContext ctx;
  std::unique_ptr<StatesMain> win;
};

TEST_F(CommandStatesTest, ToolbarAndMenuFollowMovesUndoRedoAndDeals) {
  StatesMain& w = start();
  ASSERT_TRUE(w.Toolbar->UndoButton && w.Toolbar->RedoButton && w.Toolbar->SaveButton);
  // The bar docked before the window was shown is shown with it, so its buttons repaint
  // when their state changes (a bar left unshown kept its first picture on the dock).
  w.show();
  EXPECT_TRUE(w.Toolbar->UndoButton->isVisible());
  expectStates("nothing dealt", {false, false, false, false, false, false, false});
  deal(108);  // Klondike
  expectStates("a fresh deal", {false, false, false, false, false, false, false});

  // A click on the stock, as the board's pointer handling makes it.
  w.Stock->Click();
  const int moved = w.Board().UndoIndex;
  ASSERT_GE(moved, 0);
  expectStates("after a move", {true, false, true, true, false, true, false});

  QTest::keyClick(&w.ScrollBox().view(), Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(w.Board().UndoIndex, -1);
  expectStates("after an undo", {false, true, true, false, true, true, false});

  // The toolbar's Redo, clicked as a person does.
  QTest::mouseClick(w.Toolbar->RedoButton, Qt::LeftButton);
  ASSERT_EQ(w.Board().UndoIndex, moved);
  expectStates("after a redo", {true, false, true, true, false, true, false});

  deal(108);
  expectStates("the next deal", {false, false, false, false, false, false, false});
}

// A game that ends by itself empties the board: a lost Poker Direzuvev, the
// demonstration left. Nothing of it stays on the screen: no score or redeal count in
// the status bar, and no toolbar button lit that its menu item has greyed.
TEST_F(CommandStatesTest, AnEmptiedBoardShowsNoScoreAndItsButtonsAgreeWithTheMenu) {
  FakeClock clock;  // the flashes of the demonstration and the end of Poker take no time
  ScopedClock useClock{clock};
  struct Case {
    const char* Name;
    int Game;
    std::function<void(StatesMain&)> Empty;
  };
  const Case cases[] = {
      {"a lost Poker Direzuvev", 268,
       [](StatesMain& w) {
         // The player's first move, then the rest of the grid filled to a score of 12.
         w.Stock->Click();
         w.Tableau(1)->Click();
         ASSERT_EQ(w.Board().GameStarted(), 1);
         for (int i = 2, next = 1; i <= 25; ++i) {
           while (w.CardPool[static_cast<size_t>(next)]->HostDeck != w.Stock) ++next;
           w.Tableau(i)->AddCard(w.CardPool[static_cast<size_t>(next)]);
         }
         w.Board().SetScore(12);
         w.CheckTimer().Fire();
       }},
      {"the demonstration left", 108,
       [](StatesMain& w) {
         PlayCommands& c = w.Menus->Commands();
         ASSERT_TRUE(c.RunDemo1Click());
         for (int i = 0; i < 3; ++i) c.Demo().DemoTimer().Fire();
         ASSERT_TRUE(c.Demo().tbtnStopClick());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    store({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")},
           {QStringLiteral("UndoOption"), QStringLiteral("2")},
           {QStringLiteral("DemoMW"), QStringLiteral("0")},
           {QStringLiteral("DemoMEW"), QStringLiteral("0")},
           {QStringLiteral("tbconf"), QStringLiteral("09,01,00,02,03,04,05,00,10,11,12,00,13")}});
    win = std::make_unique<StatesMain>(environment());
    StatesMain& w = *win;
    w.resize(900, 600);
    w.show();
    deal(c.Game);
    const StatusPanels& panels = w.StatusBar().panels();
    ASSERT_TRUE(panels.visible(StatusPanels::Score));
    c.Empty(w);
    ASSERT_EQ(w.GameDealt, 0);
    EXPECT_FALSE(panels.visible(StatusPanels::Score)) << panels.text(StatusPanels::Score).toStdString();
    EXPECT_FALSE(panels.visible(StatusPanels::Redeals)) << panels.text(StatusPanels::Redeals).toStdString();
    TMainMenus& m = *w.Menus;
    TMainToolbar& t = *w.Toolbar;
    m.GameClick();
    const std::pair<TToolbarButton*, QAction*> pairs[] = {
        {t.UndoButton, m.NewUndo1}, {t.RedoButton, m.NewRedo1},       {t.HintButton, m.ShowNextMove1},
        {t.SaveButton, m.SaveAs1},  {t.RestartButton, m.Replay1}, {t.AutoplayButton, m.Autoplay1}};
    for (const auto& [button, item] : pairs) {
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->isEnabled(), item->isEnabled()) << item->text().toStdString();
      // The Autoplay switch belongs to the variation, dealt or not.
      if (item != m.Autoplay1) {
        EXPECT_FALSE(button->isEnabled()) << item->text().toStdString() << " on an empty board";
      }
    }
  }
}

// However a game is won (the player's last move, automatic play, the demonstration),
// nothing of it can be taken back: the toolbar says so as soon as it is won, the menu
// when it opens, and neither Undo nor Redo, nor a snapshot, changes the board.
TEST_F(CommandStatesTest, AWonGameHasNothingToTakeBackWhicheverWayItWasWon) {
  FakeClock clock;  // the flashes, the demonstration's pauses and the won box take no time
  ScopedClock useClock{clock};
  // Klondike one card short: every card home but the King of Spades, on the first column.
  const auto oneCardShort = [](StatesMain& w) {
    LayEveryCardHome(w, w.Tableau(1));
    w.Board().ClearUndo();
  };
  const auto tickUntilWon = [](StatesMain& w) {
    for (int i = 0; i < 10 && !w.Won && w.CheckTimer().Enabled(); ++i) w.CheckTimer().Fire();
  };
  const auto demonstrate = [tickUntilWon](StatesMain& w) {
    PlayCommands& c = w.Menus->Commands();
    ASSERT_TRUE(c.RunDemo1Click());
    for (int i = 0; i < 3000 && !w.Won && c.Demo().DemoTimer().Enabled(); ++i) {
      c.Demo().DemoTimer().Fire();
      tickUntilWon(w);
    }
  };
  struct Case {
    const char* Name;
    int Game;
    std::uint32_t Deal;
    std::function<void(StatesMain&)> Win;
  };
  const Case cases[] = {
      {"the player's last move", 108, 5,
       [&](StatesMain& w) {
         oneCardShort(w);
         w.AutoPlayOff = 1;
         w.Tableau(1)->Click();
         w.Foundation(4)->Click();
         tickUntilWon(w);
       }},
      {"automatic play", 108, 5,
       [&](StatesMain& w) {
         oneCardShort(w);
         w.Tableau(1)->Click();  // a move of the player's first: then the check plays home
         w.Tableau(1)->Click();
         w.AutoPlayOff = 0;
         w.CheckTimer().SetEnabled(true);
         tickUntilWon(w);
       }},
      {"the demonstration, Monte Carlo", 186, 10, demonstrate},
      // Foundation cards may come back in King Albert: a move is left after the win.
      {"the demonstration, King Albert", 6, 5,
       [&](StatesMain& w) {
         oneCardShort(w);
         demonstrate(w);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    store({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")},
           {QStringLiteral("UndoOption"), QStringLiteral("2")},
           {QStringLiteral("Confirm_New_Game"), QStringLiteral("0")},
           {QStringLiteral("DemoMW"), QStringLiteral("0")},
           {QStringLiteral("DemoMEW"), QStringLiteral("0")},
           {QStringLiteral("tbconf"), QStringLiteral("09,01,00,02,03,04,00,10,11,12,00,13")}});
    win = std::make_unique<StatesMain>(environment());
    StatesMain& w = *win;
    w.show();
    w.GameNumber = c.Game;
    w.DealNumber = c.Deal;
    w.ReplayDeal = 1;
    ASSERT_TRUE(w.Menus->Commands().NewGame());
    // Something to take back before the win, and a snapshot to go back to.
    if (w.Stock && w.Stock->TopCard) w.Stock->Click();
    w.MakeSnapshot();
    c.Win(w);
    ASSERT_TRUE(w.Won);
    TMainToolbar& t = *w.Toolbar;
    EXPECT_FALSE(t.UndoButton->isEnabled()) << "the toolbar's Undo at the win";
    EXPECT_FALSE(t.RedoButton->isEnabled()) << "the toolbar's Redo at the win";
    TMainMenus& m = *w.Menus;
    m.GameClick();
    EXPECT_FALSE(m.NewUndo1->isEnabled());
    EXPECT_FALSE(m.NewRedo1->isEnabled());
    EXPECT_FALSE(m.Make1->isEnabled());
    EXPECT_FALSE(m.Restore1->isEnabled());
    EXPECT_FALSE(m.SaveAs1->isEnabled()) << "a won game is kept as won, not saved to go on";
    EXPECT_FALSE(t.SaveButton->isEnabled());
    const std::string won = BoardPosition(w.Board(), true);
    PlayCommands& cmds = m.Commands();
    EXPECT_FALSE(cmds.SaveAs1Click(false));
    EXPECT_FALSE(cmds.NewUndo1Click());
    EXPECT_FALSE(cmds.NewRedo1Click());
    QTest::keyClick(&w.ScrollBox().view(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&w.ScrollBox().view(), Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(&w.ScrollBox().view(), Qt::Key_N, Qt::ControlModifier);  // Restore Snapshot
    EXPECT_EQ(BoardPosition(w.Board(), true), won) << "nothing taken back";
    EXPECT_FALSE(t.UndoButton->isEnabled());
    EXPECT_FALSE(t.RedoButton->isEnabled());
    // Nor is a next move shown on a won game.
    cmds.Clock().TimeTimerTimer();
    EXPECT_FALSE(t.HintButton->isEnabled());
    m.GameClick();
    EXPECT_FALSE(m.ShowNextMove1->isEnabled());
    if (cmds.Demo().DemoMode) {
      EXPECT_TRUE(cmds.Demo().tbtnStopClick());
    }
    win.reset();
  }
}

// Picture Gallery's rows build by threes from their own base: a card dealt to a row it
// does not build on may move on, to the row that takes it. The clock lights the hint's
// button and menu item for that move, and Ctrl+M shows it, moving nothing.
TEST_F(CommandStatesTest, TheHintOffersAGalleryCardDealtToAnotherRow) {
  StatesMain& w = startWithHintButton();
  deal(164);  // Picture Gallery II: no Re-Arrange button, whose click is a move of its own
  for (TDeck* d : w.Board().Decks())
    while (TCard* c = d->TopCard) {
      d->RemoveCard(c);
      c->Hide();
    }
  w.Board().ClearUndo();
  const auto put = [&](TDeck* d, int Rank) {
    TCard* c = w.CardPool[static_cast<size_t>(26 + Rank)];  // Hearts
    d->AddCard(c);
    c->SetFace(true);
    c->Show();
    return c;
  };
  TDeck* twos = w.Foundation(1);
  TDeck* threes = w.Foundation(9);
  ASSERT_EQ(twos->CardVal(), 2);
  ASSERT_EQ(threes->CardVal(), 3);
  put(twos, 2);
  TCard* five = put(threes, 5);
  // A card left in the stock, face down: with every card on the board in a row, the
  // check tick finds the game won, and on a busy machine it came before the key.
  ASSERT_NE(w.Stock, nullptr);
  TCard* kept = w.CardPool[13];  // a King
  w.Stock->AddCard(kept);
  kept->SetFace(false);
  kept->Show();
  // The clock ticks every tenth of a second; the limit is only for a hang.
  TMainMenus& m = *w.Menus;
  EXPECT_TRUE(QTest::qWaitFor([&] { return m.ShowNextMove1->isEnabled(); }, 60000)) << "the hint's menu item";
  EXPECT_TRUE(w.Toolbar->HintButton->isEnabled()) << "the hint's button";
  QTest::keyClick(&w.ScrollBox().view(), Qt::Key_M, Qt::ControlModifier);
  const auto& hint = m.Commands().Demo().LastHint;
  EXPECT_EQ(hint.Card, five);
  EXPECT_EQ(hint.Dest, twos);
  EXPECT_EQ(five->HostDeck, threes) << "the hint moves nothing";
}

TEST_F(CommandStatesTest, SaveButtonSavesTheOpenFileAgainAndNothingUnplayedIsSaved) {
  StatesMain& w = start();
  deal(108);
  // Nothing played: neither the keys nor the button save anything.
  QTest::keyClick(&w.ScrollBox().view(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(w.Menus->Commands().SaveAs1Click(false));
  EXPECT_TRUE(w.Asked.isEmpty()) << "no save dialog for a game without a move";

  w.Stock->Click();
  // Without an open file the button asks for a name (Save As); the dialog is cancelled.
  QTest::mouseClick(w.Toolbar->SaveButton, Qt::LeftButton);
  ASSERT_EQ(w.Asked.size(), 1);
  EXPECT_EQ(w.Asked.back(), QStringLiteral("QFileDialog"));

  // With an open file the button writes it again without asking (Save Game).
  const QString file = tmp.filePath(QStringLiteral("open.orv"));
  w.SavedGameFile = file;
  expectStates("a file open", {true, false, true, true, false, true, true});
  QTest::mouseClick(w.Toolbar->SaveButton, Qt::LeftButton);
  EXPECT_EQ(w.Asked.size(), 1) << "no dialog";
  EXPECT_TRUE(QFileInfo::exists(file));
  EXPECT_GT(QFileInfo(file).size(), 52) << "the move is in the file";
}

// Automatic play may move a card before the player's first action (an Ace dealt face
// up). The game still starts with that action: it can be saved, snapshotted and paused,
// and closing with the game kept writes asg.lpg instead of counting the game lost.
TEST_F(CommandStatesTest, AnAutomaticMoveBeforeTheFirstActionLeavesTheGameSaveable) {
  struct Case {
    const char* Name;
    int Game;
  };
  const Case cases[] = {{"Klondike", 108},      {"Canfield", 3},          {"Forty Thieves", 27},
                        {"FreeCell", 32},       {"Double Klondike", 187}, {"Westcliff", 169}};
  const QString autosave = QDir(dataDir()).filePath(QStringLiteral("asg.lpg"));
  // Fresh deals (which count) on seeds the fake clock chooses, the same at every run.
  FakeClock clock;
  ScopedClock useClock{clock};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QFile::remove(autosave);
    store({{QStringLiteral("Save_On_Exit"), QStringLiteral("1")},
           {QStringLiteral("Confirm_On_Exit"), QStringLiteral("0")}});
    StatesMain& w = start();
    w.show();
    TBoard& b = w.Board();
    bool movedFirst = false;
    for (int tries = 0; tries < 100 && !movedFirst; ++tries) {
      clock.advance(1);
      deal(c.Game);
      ASSERT_EQ(b.GameStarted(), 0);
      if (w.CheckTimer().Enabled()) w.CheckTimer().Fire();
      movedFirst = b.UndoIndex >= 0 && b.GameStarted() == 0;
    }
    ASSERT_TRUE(movedFirst) << "no deal with an automatic move before the first action";
    ASSERT_EQ(w.GameCounts, 1);

    // The player's first action on a pile: the stock, or a column's top card.
    if (w.Stock && w.Stock->TopCard)
      w.Stock->Click();
    else
      w.Tableau(1)->Click();
    ASSERT_EQ(b.GameStarted(), 1);
    TMainMenus& m = *w.Menus;
    m.GameClick();
    EXPECT_TRUE(m.SaveAs1->isEnabled());
    EXPECT_TRUE(m.Make1->isEnabled());
    EXPECT_TRUE(w.Toolbar->SaveButton->isEnabled());
    EXPECT_TRUE(m.Pause1->isEnabled());
    EXPECT_FALSE(m.SaveGame1->isEnabled()) << "no file is open";

    const int lost = w.Players.Players[0].Records[static_cast<size_t>(c.Game)].Lost;
    ASSERT_TRUE(w.close());
    EXPECT_TRUE(QFileInfo::exists(autosave));
    EXPECT_EQ(w.Players.Players[0].Records[static_cast<size_t>(c.Game)].Lost, lost) << "a kept game is not lost";
    win.reset();
  }
}

TEST_F(CommandStatesTest, TipOfTheDayIsOfferedOnlyWithItsTipsFile) {
  for (bool present : {false, true}) {
    SCOPED_TRACE(present);
    const QString tips = QDir(programDir()).filePath(QStringLiteral("orvtips.dat"));
    if (present) {
      QFile f(tips);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("A tip.\r\n");
    }
    StatesMain& w = start();
    EXPECT_EQ(w.Menus->HelpMenu->actions().contains(w.Menus->miTipOfTheDay), present);
    win.reset();
  }
}

// The peek at a covered card of a FreeCell column: the right button peeks when "Right
// click moves cards" is off; with it on (the default) the right button moves and Ctrl
// with the right button peeks.
TEST_F(CommandStatesTest, RightButtonPeekOnAFreeCellColumnFollowsTheRightClickSetting) {
  struct Case {
    const char* RightClick;
    Qt::KeyboardModifiers Mods;
    bool Peeks;
  };
  const Case cases[] = {{"0", Qt::NoModifier, true}, {"1", Qt::ControlModifier, true}, {"1", Qt::NoModifier, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.RightClick << " " << int(k.Mods));
    store({{QStringLiteral("RightClick"), QString::fromLatin1(k.RightClick)}});
    StatesMain& w = start();
    w.show();
    deal(32);  // FreeCell
    TCard* covered = w.Tableau(1)->TopCard->CardBelow;
    const QPoint at(covered->Left() + 30, covered->Top() + 5);
    ASSERT_EQ(w.Board().ItemAt(at), covered);
    QTest::mousePress(&w.ScrollBox().view(), Qt::RightButton, k.Mods, at);
    EXPECT_EQ(w.Board().PeekCard == covered, k.Peeks);
    QTest::mouseRelease(&w.ScrollBox().view(), Qt::RightButton, k.Mods, at);
    EXPECT_EQ(w.Board().PeekCard, nullptr) << "the release ends the peek";
    win.reset();
  }
}

// A letter pressed in an open menu chooses its item at once unless two items of that
// menu share it; the only shared letters are the program's own captions that do.
TEST_F(CommandStatesTest, MenuLettersAreSharedOnlyWhereTheCaptionsShareThem) {
  StatesMain& w = start();
  TMainMenus& m = *w.Menus;
  const std::map<QMenu*, QString> shared = {{m.GameMenu, QStringLiteral("S")},   // Select Game, Restore Snapshot
                                            {m.ViewMenu, QStringLiteral("S")}};  // Status Bar, Statistics
  for (QMenu* menu : {m.GameMenu, m.PlayMenu, m.ViewMenu, m.OptionsMenu, m.HelpMenu, m.WebMenu,
                      m.RecentlyPlayedGames}) {
    SCOPED_TRACE(menu->title().toStdString());
    std::map<QString, QStringList> byLetter;
    for (QAction* a : menu->actions()) {
      if (a->isSeparator() || !a->isVisible()) continue;
      const QKeySequence k = QKeySequence::mnemonic(a->text());
      if (!k.isEmpty()) byLetter[QString(QChar(k[0].key()))] << a->text();
    }
    QStringList twice;
    for (const auto& [letter, items] : byLetter)
      if (items.size() > 1) twice << letter;
    const auto it = shared.find(menu);
    EXPECT_EQ(twice.join(QLatin1Char(',')), it == shared.end() ? QString() : it->second);
  }
}

// Criss-Cross's stock lies face up and is played from. Deal 1540644084 has no move at
// the start but the stock's Ace of Diamonds onto the tableau's Ace of Spades or the
// centre: the clock lights the hint's button and menu item for it, and Ctrl+M shows the
// stock's card, moving nothing. They stayed greyed while the demonstration, a drag and
// the right button all played that card.
TEST_F(CommandStatesTest, TheHintOffersCrissCrossStocksCard) {
  FakeClock clock;  // the hint's flashes take no time
  ScopedClock useClock{clock};
  StatesMain& w = startWithHintButton();
  w.GameNumber = 248;
  w.DealNumber = 1540644084u;
  w.ReplayDeal = 1;
  ASSERT_TRUE(w.Menus->Commands().NewGame());
  TCard* ace = w.Stock->TopCard;
  ASSERT_NE(ace, nullptr);
  ASSERT_EQ(ace->CardFace(), 1 + 256 * 2) << "the Ace of Diamonds";
  TMainMenus& m = *w.Menus;
  ASSERT_NE(w.Toolbar->HintButton, nullptr);
  // The clock ticks every tenth of a second; the limit is only for a hang.
  EXPECT_TRUE(QTest::qWaitFor([&] { return m.ShowNextMove1->isEnabled(); }, 60000)) << "the hint's menu item";
  EXPECT_TRUE(w.Toolbar->HintButton->isEnabled()) << "the hint's button";
  QTest::keyClick(&w.ScrollBox().view(), Qt::Key_M, Qt::ControlModifier);
  EXPECT_EQ(m.Commands().Demo().LastHint.Card, ace);
  EXPECT_EQ(ace->HostDeck, w.Stock) << "the hint moves nothing";
}

}  // namespace
}  // namespace orv::test
