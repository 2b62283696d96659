// What the window shows around the play commands: the win sound through the sound
// player (and silence when sound is off), the card rain on the win picture while the
// won-game box is open and its end afterwards, the won box's answers going through the
// commands, and the "Game Paused" cover over a paused board.

#include "BoardSetups.h"
#include "MainWindowHome.h"
#include "OrvResources.h"
#include "cardtable/BoardScrollBox.h"
#include "cardtable/BoardView.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "dialogs/GameDlg.h"
#include "dialogs/WonDlg.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "platform/SoundPlayer.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MainToolbar.h"
#include "widgets/toolbars/ToolbarButton.h"
#include "session/records/RecordFiles.h"
#include "mainwindow/StatusBar.h"
#include "mainwindow/WinShow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <memory>

namespace orv::test {
namespace {

// A window whose won-game box is answered by the test.
class ShowMain : public TMain_F {
 public:
  explicit ShowMain(TMainEnvironment Env) : GameSession(static_cast<GameUiPort&>(*this)), TMain_F(std::move(Env)) {}
  int ExecModal(QDialog& Dialog) override {
    if (auto* box = qobject_cast<TWinDlg*>(&Dialog)) {
      ++WonBoxes;
      return WonBox ? WonBox(*box) : 2;
    }
    return 2;
  }
  std::function<int(TWinDlg&)> WonBox;
  int WonBoxes = 0;
};

int visibleCards(TMain_F& w) {
  int n = 0;
  for (TCard* c : w.Board().Cards()) n += c->Visible() ? 1 : 0;
  return n;
}

class WinShowTest : public ::testing::Test, protected MainWindowHome {
 protected:
  static void SetUpTestSuite() { orvInitResources(); }
  WinShowTest() { store({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}}); }
  ShowMain& start() {
    win = std::make_unique<ShowMain>(environment());
    win->resize(900, 700);
    win->show();
    // The window's own sound loading has run: the test's bytes are the ones played.
    ctx->WinSound = QByteArray("RIFF-win");
    ctx->ShuffleSound = QByteArray("RIFF-shuffle");
    return *win;
  }
  // Klondike dealt and started by a click on the stock.
  void dealAndStart() {
    win->GameNumber = 108;
    ASSERT_TRUE(win->Menus->Commands().NewGame());
    win->Stock->Click();
    ASSERT_EQ(win->Board().GameStarted(), 1);
  }

  ScopedEngineContext ctx;
  FakeClock clock;  // the celebration's pauses take no time
  ScopedClock useClock{clock};
  RecordingSoundPlayer sounds;
  ScopedSoundPlayer useSounds{sounds};
  std::unique_ptr<ShowMain> win;
};

TEST_F(WinShowTest, TheWinSoundFollowsThePlaySoundSwitch) {
  ShowMain& w = start();
  for (const bool on : {true, false}) {
    if (w.AnySoundOn != on) w.Menus->Sound1Click();
    ASSERT_EQ(w.AnySoundOn, on);
    dealAndStart();
    sounds.played.clear();  // the moves' own sounds
    w.GameWon();
    EXPECT_EQ(sounds.played, on ? QList<QByteArray>{QByteArray("RIFF-win")} : QList<QByteArray>{}) << on;
    QTest::qWait(30);
  }
}

TEST(ProgramSounds, EachNameHasItsOwnSwitchBehindPlaySound) {
  TSettings s;
  EXPECT_TRUE(SoundAllowed(QStringLiteral("PLYWIN"), s, true));
  EXPECT_FALSE(SoundAllowed(QStringLiteral("PLYWIN"), s, false)) << "Play Sound off silences everything";
  struct Row {
    const char* name;
    bool TSettings::*flag;
  };
  const Row rows[] = {{"PLYWIN", &TSettings::Play_Win_G},
                      {"SHUFFLE", &TSettings::PlayShuffle},
                      {"PLYSEL", &TSettings::MyPlayCardMove},
                      {"TURN", &TSettings::MyPlayDeckOver},
                      {"CARDDRAG", &TSettings::MyPlayCardDrag}};
  for (const Row& r : rows) {
    TSettings t;
    EXPECT_TRUE(SoundAllowed(QLatin1String(r.name), t, true)) << r.name;
    t.*(r.flag) = false;
    EXPECT_FALSE(SoundAllowed(QLatin1String(r.name), t, true)) << r.name;
  }
  EXPECT_FALSE(SoundAllowed(QStringLiteral("NOSUCH"), s, true));

  // A sound the program lacks plays nothing; a known one reaches the player in force.
  ScopedEngineContext ctx;
  RecordingSoundPlayer rec;
  ScopedSoundPlayer use(rec);
  EXPECT_FALSE(PlayProgramSound(QStringLiteral("SHUFFLE")));
  ctx->ShuffleSound = QByteArray("RIFF-s");
  EXPECT_TRUE(PlayProgramSound(QStringLiteral("SHUFFLE")));
  EXPECT_FALSE(PlayProgramSound(QStringLiteral("NOSUCH")));
  EXPECT_EQ(rec.played, QList<QByteArray>{QByteArray("RIFF-s")});
}

TEST_F(WinShowTest, CardsRainOnTheWinPictureWhileTheBoxIsOpenAndStopAfter) {
  ShowMain& w = start();
  TWinAnimation& anim = w.Menus->Commands().WinAnimation();
  const BackgroundPainterKind ownKind = w.Background.kind();
  ASSERT_NE(ownKind, BackgroundPainterKind::WinPicture);
  // Two wins: the first box answers New Game, the second Cancel.
  for (const int answer : {6, 2}) {
    bool running = false, picture = false, painted = false;
    int shown = 0;
    w.WonBox = [&](TWinDlg&) {
      running = anim.Running() && anim.WinTimer().Enabled();
      picture = w.Background.kind() == BackgroundPainterKind::WinPicture && !ctx->WinPicture.isNull();
      painted = &w.ScrollBox().view().backgroundPainter() == &w.Background.painter();
      // Whether they came is the count checked after the box.
      (void)QTest::qWaitFor([&] { return visibleCards(w) >= 2; }, 60000);
      shown = visibleCards(w);
      return answer;
    };
    dealAndStart();
    const int boxes = w.WonBoxes;
    w.GameWon();
    ASSERT_EQ(w.WonBoxes, boxes + 1);
    EXPECT_TRUE(running) << answer;
    EXPECT_TRUE(picture) << "the WINBMP tile is behind the cards";
    EXPECT_TRUE(painted) << "the board paints with it";
    EXPECT_GE(shown, 2) << "cards landed while the box was open";

    // Closed: no rain, an empty board on the board's own background.
    EXPECT_FALSE(anim.Running());
    EXPECT_FALSE(anim.WinTimer().Enabled());
    EXPECT_EQ(w.Background.kind(), ownKind);
    EXPECT_TRUE(ctx->WinPicture.isNull());
    EXPECT_EQ(&w.ScrollBox().view().backgroundPainter(), &w.Background.painter());
    EXPECT_EQ(visibleCards(w), 0);
    if (answer == 6)
      EXPECT_TRUE(QTest::qWaitFor([&] { return w.GameDealt && visibleCards(w) > 0; }, 60000));
    else
      // Nothing is left to rain or deal later: the rain's timer is off (above) and so is
      // the redeal timer (below); what closing the box posted runs now.
      QCoreApplication::processEvents();
    EXPECT_EQ(visibleCards(w) > 0, answer == 6) << "no rain after the box, only a new deal";
    EXPECT_EQ(w.GameDealt, answer == 6) << "New Game deals from the redeal timer; Cancel leaves the board empty";
    EXPECT_FALSE(w.Menus->Commands().RedealTimer().Enabled());
    if (answer == 2) {
      EXPECT_FALSE(w.Toolbar->UndoButton->isEnabled()) << "nothing to undo on the empty board";
      EXPECT_FALSE(w.Menus->NewUndo1->isEnabled());
    }
  }
}

TEST_F(WinShowTest, SelectGameInTheWonBoxChoosesAndDealsTheNextGame) {
  ShowMain& w = start();
  const std::unique_ptr<TGameDlg> dialog = OpenGameDialog(w);
  TGameDlg& dlg = *dialog;
  constexpr int Chosen = 3;
  bool selectionOpen = false;
  // The selection dialog, once it is up, picks its game and plays it.
  std::function<void()> answer = [&] {
    if (!dlg.isVisible()) {
      QTimer::singleShot(10, &w, answer);
      return;
    }
    selectionOpen = true;
    const QList<QTreeWidgetItem*> items = dlg.ListView1->findItems(w.GameNameOf(Chosen), Qt::MatchExactly, 0);
    if (!items.isEmpty()) dlg.ListView1->setCurrentItem(items.front());
    dlg.done(1);
  };
  w.WonBox = [&](TWinDlg& box) {
    if (!box.BitBtn2->isEnabled()) return 0;
    QTimer::singleShot(10, &w, answer);
    box.BitBtn2->click();
    return box.result();
  };
  dealAndStart();
  w.GameWon();
  ASSERT_EQ(w.WonBoxes, 1);
  // Whether it came is checked below, with the game chosen.
  (void)QTest::qWaitFor([&] { return w.GameDealt; }, 60000);
  EXPECT_TRUE(selectionOpen);
  EXPECT_EQ(w.GameNumber, Chosen);
  EXPECT_TRUE(w.GameDealt) << "the chosen game is dealt from the redeal timer";
  EXPECT_FALSE(w.Menus->Commands().WinAnimation().Running());
  w.SetGameDialog(nullptr);
}

// --- the pause cover ---

// A window that is not maximised: resizing a maximised one restores it, and a restore
// resumes the game as every command of the frame does.
class PauseCoverTest : public WinShowTest {
 protected:
  PauseCoverTest() { store({{QStringLiteral("RunMaximized"), QStringLiteral("0")}}); }
};

TEST_F(PauseCoverTest, GamePausedLabelsCoverTheBoardUntilResumed) {
  ShowMain& w = start();
  dealAndStart();
  PlayCommands& c = w.Menus->Commands();
  c.Pause1Click();
  ASSERT_TRUE(c.Paused());
  TPauseCover* cover = w.Menus->PauseCover();
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(cover->Covering());
  QWidget* area = w.ScrollBox().viewport();
  EXPECT_EQ(cover->geometry(), area->rect());
  const int offsets[3] = {0, 2, 1};
  for (int i = 0; i < 3; ++i) {
    QLabel* l = cover->Labels()[static_cast<size_t>(i)];
    EXPECT_EQ(l->text(), QStringLiteral("Game Paused"));
    EXPECT_TRUE(l->isVisible());
    EXPECT_EQ(l->x(), (area->width() - l->width()) / 2) << i;
    EXPECT_EQ(l->y(), area->height() / 2 - l->height() / 2 - 30 + offsets[i]) << i;
  }
  EXPECT_EQ(cover->Labels()[2]->palette().color(QPalette::WindowText), QColor(Qt::white)) << "the white one on top";
  EXPECT_EQ(visibleCards(w), 0);
  EXPECT_EQ(w.StatusBar().panels().text(StatusPanels::Tip), QString()) << "the tip panel is emptied";

  // The cover follows the window's size.
  w.resize(w.width() + 120, w.height() + 80);
  EXPECT_TRUE(QTest::qWaitFor([&] { return cover->geometry() == area->rect(); }, 60000))
      << "the cover stays at " << cover->width() << "x" << cover->height();
  EXPECT_EQ(cover->Labels()[0]->x(), (area->width() - cover->Labels()[0]->width()) / 2);

  // Resuming by the command takes the cover away.
  c.Pause1Click();
  EXPECT_FALSE(c.Paused());
  EXPECT_FALSE(cover->Covering());
  EXPECT_GT(visibleCards(w), 0);

  // A click anywhere on the cover, the text included, resumes.
  for (const bool onText : {false, true}) {
    c.Pause1Click();
    ASSERT_TRUE(cover->Covering());
    QLabel* text = cover->Labels()[2];
    const QPoint at = onText ? text->geometry().center() : QPoint(5, 5);
    QTest::mouseClick(cover, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(c.Paused()) << onText;
    EXPECT_FALSE(cover->Covering()) << onText;
  }
}

}  // namespace
}  // namespace orv::test
