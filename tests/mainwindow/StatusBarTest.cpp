#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusTipEvent>

#include "mainwindow/StatusBar.h"

using namespace orv;

namespace {

// Seven pixels a character: widths can be worked out by hand.
int sevenEach(const QString& text) { return 7 * int(text.size()); }

StatusBarInput klondikeLike() {
  StatusBarInput in;
  in.PlayerName = QStringLiteral("Ann");
  in.Rotation_Number = 4;
  in.Rotation_Counter = 1;
  in.Score = -52;
  in.TipsInStatus = true;
  in.StatusTip = QStringLiteral("Build down in alternate colours");
  return in;
}

}  // namespace

TEST(StatusPanelTexts, RedealsScoreAndTip) {
  const struct {
    int number, counter;
    const char* text;  // nullptr: no redeal panel
  } redeals[] = {{4, 1, "Redeals: 3"}, {4, 4, "Redeals: 0"},         {-2, 0, "Redeals: Unlimited"},
                 {-2, 5, "Redeals: Unlimited"}, {0, 0, nullptr},    {3, 0, nullptr},
                 {-1, 0, nullptr},
                 // The number alone says "unlimited": a counter of -2 under no number shows
                 // nothing, so a setup without limit sets both.
                 {-1, -2, nullptr}};
  for (const auto& r : redeals) {
    const auto text = RedealPanelText(r.number, r.counter);
    if (r.text) {
      EXPECT_EQ(text, QString::fromLatin1(r.text)) << r.number << "/" << r.counter;
    } else {
      EXPECT_FALSE(text) << r.number << "/" << r.counter;
    }
  }
  EXPECT_FALSE(ScorePanelText(-1000));
  EXPECT_EQ(ScorePanelText(-52), QStringLiteral("Score: $-52"));
  EXPECT_EQ(ScorePanelText(0), QStringLiteral("Score: $0"));
  EXPECT_EQ(ScorePanelText(-999), QStringLiteral("Score: $-999"));

  const QString tip = QStringLiteral("Build up by suit");
  EXPECT_EQ(TipPanelText(true, false, true, tip), QStringLiteral(" You Are Stuck"));
  EXPECT_EQ(TipPanelText(true, true, true, tip), tip);  // not while paused
  EXPECT_EQ(TipPanelText(false, false, true, tip), tip);
  EXPECT_EQ(TipPanelText(true, true, false, tip), QStringLiteral(" "));
  EXPECT_EQ(TipPanelText(false, false, false, tip), QStringLiteral(" "));

  EXPECT_EQ(PlayerPanelText(QStringLiteral("Ann")), QStringLiteral("Player: Ann"));
  EXPECT_EQ(PlayerPanelText(std::nullopt), QString());
  EXPECT_EQ(LongHint(QStringLiteral("New|Start a new game")), QStringLiteral("Start a new game"));
  EXPECT_EQ(LongHint(QStringLiteral("Start a new game")), QStringLiteral("Start a new game"));
  EXPECT_EQ(LongHint(QStringLiteral("New|")), QString());
}

TEST(StatusPanelRules, WidthsAndVisibility) {
  const int bar = 1000;
  const int player = sevenEach("Player: AnnL1");
  const int score = sevenEach("Score: $999LL");
  const int clock = sevenEach("00:00:00     ");
  const struct {
    const char* what;
    int number, counter, scoreValue;
    bool timer;
    int redealWidth, scoreWidth, clockWidth, margin;
  } cases[] = {
      {"redeals running, timer", 4, 1, -52, true, sevenEach("Redeals: 3L1"), score, clock, 10},
      {"unlimited", -2, 0, 0, true, sevenEach("Redeals: UnlimitedL1"), score, clock, 10},
      {"no redeals", 0, 0, 12, true, 0, score, clock, 10},
      {"counter not running", 3, 0, 12, true, 0, score, clock, 10},
      {"no score", 4, 2, -1000, true, sevenEach("Redeals: 2L1"), 0, clock, 10},
      {"timer off", 0, 0, 5, false, 0, score, 0, -200},
      {"timer off, no score", 0, 0, -1000, false, 0, 0, 0, -200},
  };
  for (const auto& c : cases) {
    StatusBarInput in = klondikeLike();
    in.Rotation_Number = c.number;
    in.Rotation_Counter = c.counter;
    in.Score = c.scoreValue;
    in.Timer = c.timer;
    StatusPanels p;
    p.UpdateStatusBar(in, bar, sevenEach);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(p.width(StatusPanels::Player), player);
    EXPECT_EQ(p.width(StatusPanels::Redeals), c.redealWidth);
    EXPECT_EQ(p.visible(StatusPanels::Redeals), c.redealWidth > 0);
    EXPECT_EQ(p.width(StatusPanels::Score), c.scoreWidth);
    EXPECT_EQ(p.visible(StatusPanels::Score), c.scoreValue != -1000);
    EXPECT_EQ(p.width(StatusPanels::Clock), c.clockWidth);
    EXPECT_EQ(p.visible(StatusPanels::Clock), c.timer);
    // The score panel changed width from its start value, so the tip panel was fitted
    // once more with the score margin (20, or -200 without the clock).
    const int scoreMargin = c.timer ? 20 : -200;
    EXPECT_EQ(p.width(StatusPanels::Tip), bar - player - c.redealWidth - c.scoreWidth - c.clockWidth - scoreMargin);
    EXPECT_EQ(p.text(StatusPanels::Player), QStringLiteral("Player: Ann"));
    if (c.scoreValue != -1000) {
      EXPECT_EQ(p.text(StatusPanels::Score), QStringLiteral("Score: $%1").arg(c.scoreValue));
    }
  }
}

TEST(StatusPanelRules, TipPanelFollowsTheBarAndTheScorePanel) {
  StatusPanels p;
  StatusBarInput in = klondikeLike();
  p.UpdateStatusBar(in, 1000, sevenEach);
  const int fixed = p.width(0) + p.width(1) + p.width(2) + p.width(4);
  // Same score panel width: only the tip panel follows the bar, with the clock margin.
  p.UpdateStatusBar(in, 800, sevenEach);
  EXPECT_EQ(p.width(StatusPanels::Tip), 800 - fixed - 10);
  // The score goes away and comes back: the tip panel ends 20 short of the edge then.
  p.UpdateScorePanel(-1000, true, 800, sevenEach);
  EXPECT_FALSE(p.visible(StatusPanels::Score));
  EXPECT_EQ(p.width(StatusPanels::Tip), 800 - (fixed - sevenEach("Score: $999LL")) - 20);
  p.UpdateScorePanel(7, true, 800, sevenEach);
  EXPECT_EQ(p.width(StatusPanels::Tip), 800 - fixed - 20);
  EXPECT_EQ(p.text(StatusPanels::Score), QStringLiteral("Score: $7"));
  // A score change that keeps the width leaves the tip panel alone.
  p.UpdateScorePanel(8, true, 900, sevenEach);
  EXPECT_EQ(p.width(StatusPanels::Tip), 800 - fixed - 20);
  // Never negative on a narrow bar; without the clock it reaches 200 past the edge.
  p.UpdateStatusBar(in, 50, sevenEach);
  EXPECT_EQ(p.width(StatusPanels::Tip), 0);
  in.Timer = false;
  p.UpdateStatusBar(in, 1000, sevenEach);
  EXPECT_EQ(p.width(StatusPanels::Tip), 1000 - p.width(0) - p.width(1) - p.width(2) + 200);
  // No player list: an empty text but still the width of the tail.
  in.PlayerName.reset();
  p.UpdateStatusBar(in, 1000, sevenEach);
  EXPECT_EQ(p.text(StatusPanels::Player), QString());
  EXPECT_EQ(p.width(StatusPanels::Player), sevenEach("L1"));
}

TEST(StatusPanelRules, StuckTipAndPause) {
  StatusPanels p;
  StatusBarInput in = klondikeLike();
  in.YouAreStuck = true;
  p.UpdateStatusBar(in, 900, sevenEach);
  EXPECT_EQ(p.text(StatusPanels::Tip), YouAreStuckText);
  // The pause keeps the tip panel's text and empties it; the clock says so.
  const QString kept = p.text(StatusPanels::Tip);
  p.setText(StatusPanels::Tip, QString());
  p.setText(StatusPanels::Clock, QStringLiteral("Paused "));
  EXPECT_EQ(p.text(StatusPanels::Tip), QString());
  p.setText(StatusPanels::Tip, kept);
  in.Paused = true;
  p.UpdateStatusBar(in, 900, sevenEach);
  EXPECT_EQ(p.text(StatusPanels::Tip), in.StatusTip);
  EXPECT_EQ(p.text(StatusPanels::Clock), QStringLiteral("Paused "));  // the clock's own
}

class StatusBarWidgetTest : public ::testing::Test {
protected:
  void SetUp() override {
    window.resize(640, 400);
    window.setStatusBar(bar);
    window.show();
    QApplication::processEvents();
  }
  QMainWindow window;
  TStatusBar* bar = new TStatusBar;
};

TEST_F(StatusBarWidgetTest, PanelsSitSideBySideAcrossTheBar) {
  bar->UpdateStatusBar(klondikeLike());
  bar->setClockText(QStringLiteral("0:01:07  "));
  const QFontMetrics fm(bar->font());
  EXPECT_EQ(bar->height(), fm.height() + 7);
  const StatusPanels& p = bar->panels();
  EXPECT_EQ(p.width(0), fm.horizontalAdvance(QStringLiteral("Player: AnnL1")));
  int x = 0;
  for (int i = 0; i < StatusPanels::Count; ++i) {
    EXPECT_EQ(bar->panelRect(i).left(), x) << i;
    x += p.width(i);
  }
  EXPECT_EQ(x, bar->width() - 20);  // the score panel appeared with the last rebuild
  // Resizing the window refits the tip panel.
  window.resize(800, 400);
  QApplication::processEvents();
  EXPECT_EQ(p.width(0) + p.width(1) + p.width(2) + p.width(3) + p.width(4), bar->width() - 10);
  EXPECT_EQ(p.text(StatusPanels::Clock), QStringLiteral("0:01:07  "));
}

TEST_F(StatusBarWidgetTest, AHintReplacesThePanelsUntilItIsEmpty) {
  bar->UpdateStatusBar(klondikeLike());
  QWidget* panels = bar->findChild<QWidget*>();
  ASSERT_TRUE(panels);
  EXPECT_TRUE(panels->isVisible());
  bar->AppHint(QStringLiteral("New Game|Start a new game"));
  EXPECT_TRUE(bar->hintShown());
  EXPECT_EQ(bar->currentMessage(), QStringLiteral("Start a new game"));
  EXPECT_FALSE(panels->isVisible());
  bar->AppHint(QStringLiteral("Undo|"));  // no long part: the panels come back
  EXPECT_FALSE(bar->hintShown());
  EXPECT_TRUE(panels->isVisible());
  bar->AppHint(QStringLiteral("Exit the program"));
  EXPECT_EQ(bar->currentMessage(), QStringLiteral("Exit the program"));
  bar->AppHint(QString());
  EXPECT_TRUE(panels->isVisible());
}

TEST_F(StatusBarWidgetTest, StuckPanelIsWhiteOnNavy) {
  StatusBarInput in = klondikeLike();
  in.YouAreStuck = true;
  bar->UpdateStatusBar(in);
  const QImage shot = bar->grab().toImage();
  const QRect tip = bar->panelRect(StatusPanels::Tip);
  // Mostly navy, with white letters.
  int navy = 0, white = 0;
  for (int x = tip.left() + 2; x < tip.right() - 2; ++x)
    for (int y = 2; y < tip.height() - 2; ++y) {
      const QRgb c = shot.pixel(QPoint(x, y) * shot.devicePixelRatio());
      navy += c == qRgb(0, 0, 0x80);
      white += qRed(c) > 200 && qGreen(c) > 200;
    }
  EXPECT_GT(navy, (tip.width() - 4) * (tip.height() - 4) / 2);
  EXPECT_GT(white, 20);
}

// A long building tip (Penguin's tableau, Lady Betty's piles) at 800 pixels and less
// ends before the next panel: shortened with an ellipsis, never drawn up to or under
// the clock, and no panel's text passes the bar's edge.
TEST_F(StatusBarWidgetTest, ALongTipEndsBeforeTheClockAtSmallWidths) {
  StatusBarInput in = klondikeLike();
  in.StatusTip = QStringLiteral("Build the Tableau down in suit     Group in sequence down in suit may be moved as a unit");
  const QFontMetrics fm(bar->font());
  for (const bool timer : {true, false})
    for (const int width : {800, 640, 480, 320, 200}) {
      SCOPED_TRACE(::testing::Message() << width << (timer ? " with the clock" : " without the clock"));
      in.Timer = timer;
      window.resize(width, 300);
      QApplication::processEvents();
      bar->UpdateStatusBar(in);
      bar->setClockText(QStringLiteral("0:00:00"));
      const QImage shot = bar->grab().toImage();
      const qreal dpr = shot.devicePixelRatio();
      for (int i = 0; i < StatusPanels::Count; ++i) {
        const StatusPanels& p = bar->panels();
        if (!p.visible(i))
          continue;
        const QRect r = bar->panelRect(i);
        const QString shown = bar->shownText(i);
        const int end = std::min(r.left() + r.width(), bar->width());
        // The text keeps clear of the panel's end by its clearance; a panel with no room
        // left on the bar shows nothing.
        if (!shown.isEmpty()) {
          EXPECT_LE(r.left() + 2 + fm.horizontalAdvance(shown), end - 4) << i << " " << shown.toStdString();
        } else if (!p.text(i).isEmpty()) {
          EXPECT_LT(end - (r.left() + 2) - 4, fm.horizontalAdvance(QChar(0x2026))) << i;
        }
        if (shown != p.text(i)) {
          EXPECT_TRUE(shown.isEmpty() || shown.endsWith(QChar(0x2026))) << i << " " << shown.toStdString();
        }
      }
      const QRect tip = bar->panelRect(StatusPanels::Tip);
      if (tip.width() > 0 && tip.left() < bar->width()) {
        // No ink of the tip in the last pixels before its panel's end.
        const int end = std::min(tip.left() + tip.width(), bar->width());
        int ink = 0;
        for (int x = end - 4; x < end - 1; ++x)
          for (int y = 3; y < tip.height() - 3; ++y)
            ink += qGray(shot.pixel(QPoint(x, y) * dpr)) < 100;
        EXPECT_EQ(ink, 0);
      }
      if (timer && width >= 480) {
        // Where there is room, the tip shows its beginning and the clock its time.
        EXPECT_TRUE(bar->shownText(StatusPanels::Tip).startsWith(QStringLiteral("Build")));
        EXPECT_EQ(bar->shownText(StatusPanels::Clock), QStringLiteral("0:00:00"));
      }
    }
}

TEST(DeckInfo, ShowsAndErasesTheCount) {
  QMainWindow window;
  auto* info = new DeckInfoLabel;
  window.menuBar()->addMenu(QStringLiteral("&Game"));
  window.menuBar()->setCornerWidget(info, Qt::TopRightCorner);
  info->ShowDeckInfo(QStringLiteral("   Duziz in deck:  24"));
  EXPECT_EQ(info->text(), QStringLiteral("   Duziz in deck:  24"));
  info->EraseDeckInfo();
  EXPECT_EQ(info->text(), QString(35, QLatin1Char(' ')));
  EXPECT_TRUE(info->alignment() & Qt::AlignRight);
}

// A hint (the application's, or a menu command's status tip as the window passes it on)
// too long for the bar ends in an ellipsis short of the bar's edge, as the tip panel does;
// one that fits is drawn whole.
TEST_F(StatusBarWidgetTest, ALongHintEndsInAnEllipsisShortOfTheEdge) {
  const QString longHint = QStringLiteral(
      "Deal a new game of the same variation with the cards shuffled again, keeping the score and the "
      "statistics of the game given up");
  const QFontMetrics fm(bar->font());
  for (const bool asStatusTip : {false, true})
    for (const int width : {1600, 480, 320, 200}) {
      SCOPED_TRACE(::testing::Message() << width << (asStatusTip ? " status tip" : " application hint"));
      window.resize(width, 300);
      QApplication::processEvents();
      if (asStatusTip) {
        QStatusTipEvent tip(longHint);
        QApplication::sendEvent(&window, &tip);
      } else {
        bar->AppHint(QStringLiteral("Deal|") + longHint);
      }
      ASSERT_EQ(bar->currentMessage(), longHint);
      const bool fits = fm.horizontalAdvance(longHint) + 10 < bar->width();
      const QString shown = bar->shownMessage();
      if (fits) {
        EXPECT_EQ(shown, longHint);
      } else {
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(longHint.startsWith(shown.chopped(1))) << shown.toStdString();
      }
      // Read off the screen: the ink ends short of the edge, and where the hint is cut
      // its last marks are the ellipsis's dots on the baseline, not half a letter.
      const QImage shot = bar->grab().toImage();
      const qreal dpr = shot.devicePixelRatio();
      auto inkAt = [&](int x, int y) { return qGray(shot.pixel(QPoint(x, y) * dpr)) < 100; };
      int right = -1, top = bar->height();
      for (int x = 0; x < bar->width(); ++x)
        for (int y = 2; y < bar->height() - 2; ++y)
          if (inkAt(x, y)) {
            right = x;
            top = std::min(top, y);
          }
      ASSERT_GE(right, 0) << "the hint is drawn";
      EXPECT_LT(right, bar->width() - 4);
      if (!fits) {
        const int dots = fm.horizontalAdvance(QChar(0x2026));
        int highest = bar->height();
        for (int x = right - dots + 2; x <= right; ++x)
          for (int y = 2; y < bar->height() - 2; ++y)
            if (inkAt(x, y))
              highest = std::min(highest, y);
        // The dots sit in the lower part of the text's height; a cut letter reaches up.
        EXPECT_GT(highest, top + fm.ascent() / 2) << "ink at row " << highest << ", text from row " << top;
      }
      bar->AppHint(QString());
    }
}
