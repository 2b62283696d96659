// The help pages: every context the program asks for has one, and the dialogs ask for
// the right ones.
#include "platform/HelpViewer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QScreen>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <functional>

#include "OrvHelp.h"
#include "dialogs/CustomHelpDlg.h"
#include "dialogs/GameDlg.h"
#include "dialogs/WonDlg.h"
#include "games/GameSet.h"
#include "session/GameInfo.h"
#include "session/records/CustomProc.h"
#include "session/records/Groups.h"

// The entry through which the platform hands a wheel turn to the program; a window
// that a modal dialog blocks never gets it. (QtTest reaches the mouse the same way.)
class QWindowSystemInterface {
 public:
  static bool handleWheelEvent(QWindow* Window, const QPointF& Local, const QPointF& Global, QPoint PixelDelta,
                               QPoint AngleDelta, Qt::KeyboardModifiers Mods, Qt::ScrollPhase Phase,
                               Qt::MouseEventSource Source);
};

using namespace orv;

namespace {

class HelpPages : public ::testing::Test {
 protected:
  // Runs once, before the first test of the fixture, because PageText reads the pages from the
  // resource path.
  static void SetUpTestSuite() { orvInitHelp(); }
  // The viewer is one shared object, so a window opened by one test would outlive it; the viewer
  // test relies on finding no window before its first known page.
  void TearDown() override { HelpViewer::Instance().Reset(); }
};

// Gives an empty string when the page cannot be opened, so a check for a text that must be there
// fails on an absent page, but a check for a text that must not be there passes.
QString PageText(int Context) {
  QFile f(QStringLiteral(":/orv/help/%1.html").arg(Context));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}


TEST_F(HelpPages, EveryContextTheProgramAsksForHasAPage) {
  std::vector<int> contexts = {HelpContext::Contents, HelpContext::QuickStart, HelpContext::HowTo,
                               HelpContext::StatisticsDisabled};
  for (int c = 1000; c <= 1006; ++c) contexts.push_back(c);
  // The rules page of a game is 100 plus its number, so the 390 built-in games fill 100 to 489.
  for (int g = 0; g < GameCount; ++g) contexts.push_back(HelpContext::GameRules(g));
  for (int c : contexts) EXPECT_TRUE(HelpViewer::HasPage(c)) << c;
  // 99 and 490 lie just outside the game pages, 999 and 1007 just outside the control pages 1000
  // to 1006.
  for (int c : {0, -1, 2, 99, 490, 999, 1007, 5000}) EXPECT_FALSE(HelpViewer::HasPage(c)) << c;
}

// A page states the rules the dealt game follows, not the rule columns of the game
// table (zeros for a game whose rules cannot be modified).
TEST_F(HelpPages, GamePagesStateTheDealtRulesAndTheContentsLinksEveryGame) {
  const QString klondike = PageText(HelpContext::GameRules(108));
  EXPECT_TRUE(klondike.contains(QStringLiteral("<h2>Klondike</h2>")));
  EXPECT_TRUE(klondike.contains(QStringLiteral("Click on the Stock to deal three cards at a time to the waste pile.")));
  EXPECT_TRUE(klondike.contains(QStringLiteral("Build the Tableau down by alternate color.")));
  EXPECT_TRUE(klondike.contains(QStringLiteral("Fill the empty Tableau pile by a King or group of cards headed by a King.")));
  EXPECT_TRUE(klondike.contains(QStringLiteral("Redeals: 2 redeals.")));
  const QString spider = PageText(HelpContext::GameRules(181));
  EXPECT_TRUE(spider.contains(QStringLiteral("Build the Tableau down regardless of suit.")));
  for (int g = 0; g < GameCount; ++g) {
    const QString page = PageText(HelpContext::GameRules(g));
    EXPECT_FALSE(page.contains(QStringLiteral("not available"))) << g;
    EXPECT_FALSE(page.contains(QStringLiteral("Not part of this game"))) << g;
    EXPECT_FALSE(page.contains(QStringLiteral("Building direction"))) << g;
  }
  const QString contents = PageText(HelpContext::Contents);
  for (int g = 0; g < GameCount; ++g)
    EXPECT_TRUE(contents.contains(QStringLiteral("href=\"%1.html\"").arg(100 + g))) << g;
}

TEST_F(HelpPages, TheViewerShowsAKnownPageAndIgnoresAnUnknownOne) {
  HelpViewer& v = HelpViewer::Instance();
  EXPECT_FALSE(v.ShowContext(4242));
  EXPECT_EQ(v.Window(), nullptr);
  ASSERT_TRUE(v.ShowContext(103));
  ASSERT_NE(v.Window(), nullptr);
  EXPECT_TRUE(v.Window()->isVisible());
  EXPECT_EQ(v.CurrentContext(), 103);
  EXPECT_TRUE(v.Browser()->toPlainText().contains(QStringLiteral("Canfield")));
  // Kept to prove that the next page loads into the same window; a second window would also have
  // no history for the step back below.
  QWidget* first = v.Window();
  ASSERT_TRUE(v.ShowContext(HelpContext::QuickStart));
  EXPECT_EQ(v.Window(), first);  // one reused window
  EXPECT_TRUE(v.Browser()->isBackwardAvailable());
  v.Browser()->backward();
  // The current context follows the browser's own navigation, not just the last ShowContext call.
  EXPECT_EQ(v.CurrentContext(), 103);
}

// However the help window was left (too large, or past the screen's edge), showing a
// page brings it, frame and all, inside the free area of the screen; so does the custom
// game's rules sheet.
TEST_F(HelpPages, HelpWindowsFitTheFreeAreaOfTheScreen) {
  HelpViewer& v = HelpViewer::Instance();
  ASSERT_TRUE(v.ShowContext(103));
  QWidget* w = v.Window();
  const QRect free = w->screen()->availableGeometry();
  // In turn: hanging over the right and bottom edges, larger than the free area in both
  // directions, and starting beyond the left and top edges.
  for (const QRect& left : {QRect(free.right() - 100, free.bottom() - 80, 620, 520),
                            QRect(free.left() + 10, free.top() + 10, free.width() + 300, free.height() + 400),
                            QRect(free.left() - 500, free.top() - 300, 620, 520)}) {
    w->setGeometry(left);
    ASSERT_TRUE(v.ShowContext(HelpContext::QuickStart));
    const QRect shown = w->frameGeometry();
    EXPECT_TRUE(free.contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
    // The window may shrink to fit, but not to a sliver. With a free area 800 wide, the first case
    // must keep at least min(620, 400) = 400 pixels, and the oversized one also 400.
    EXPECT_GE(w->width(), std::min(left.width(), free.width() / 2));
  }

  TCustomGamesList custom;
  CustomGameRecord r;
  r.Name = QStringLiteral("Mine");
  r.BaseGame = 3;
  custom.AddGame(r);
  TCustomHelp sheet(custom, false);
  sheet.GameNumber = FirstCustomGameNumber;
  // Moved while still hidden, so the position has to be corrected as part of showing the sheet.
  sheet.move(free.right() - 50, free.bottom() - 50);
  sheet.show();
  EXPECT_TRUE(free.contains(sheet.frameGeometry()));
  sheet.hide();
}

TEST_F(HelpPages, TheSelectionDialogAsksForRulesAndControlPages) {
  GameInfoTable info;
  TGameGroups groups = DefaultGameGroups();
  TCustomGamesList custom;
  CustomGameRecord r;
  r.Name = QStringLiteral("Mine");
  r.BaseGame = 3;
  custom.AddGame(r);
  TGameDlgContext c;
  c.Info = &info;
  c.Groups = &groups;
  c.Custom = &custom;
  TGameDlg dlg(c);
  std::vector<int> asked;
  int sheets = 0;
  // Replaces the real viewer: the requested page is only recorded, and true reports it as shown,
  // so no help window opens.
  dlg.ShowHelp = [&](int Context) {
    asked.push_back(Context);
    return true;
  };
  // Takes the place of running the sheet modally, which would block the test; the sheet is
  // inspected here and then dropped.
  dlg.ExecSheet = [&](QDialog& Sheet) {
    auto* sheet = qobject_cast<TCustomHelp*>(&Sheet);
    // A failed ASSERT leaves just this lambda, before the counter goes up, so the check on sheets
    // below fails as well.
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GameNumber, FirstCustomGameNumber);
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Customization details for game 'Mine'"));
    ++sheets;
  };
  dlg.SetGameNumber(3);
  dlg.FillGameList();
  ASSERT_TRUE(dlg.SelectGameItem(3));
  EXPECT_TRUE(dlg.HelpBtn->isEnabled());
  dlg.HelpBtn->click();
  EXPECT_EQ(asked, std::vector<int>{103});
  ASSERT_TRUE(dlg.SelectGameItem(FirstCustomGameNumber));
  dlg.Rules1->trigger();
  EXPECT_EQ(sheets, 1);
  // A custom game has no page of its own, so its rules went to the sheet and the one recorded
  // request is still that of game 3.
  EXPECT_EQ(asked.size(), 1u);
  // The viewport is the child widget that lies under the mouse in an item view, so it has to
  // answer with the context of its list.
  EXPECT_EQ(TGameDlg::HelpContextOf(dlg.ListView1->viewport()), 1003);
  EXPECT_EQ(TGameDlg::HelpContextOf(dlg.BitBtn1), 1004);
  EXPECT_EQ(TGameDlg::HelpContextOf(dlg.HelpBtn), 1005);
  // 0 stands for no help; the viewer has no page with that number.
  EXPECT_EQ(TGameDlg::HelpContextOf(dlg.Button2), 0);
}

TEST_F(HelpPages, TheWonBoxExplainsSwitchedOffStatistics) {
  TWinDlgOptions o;
  o.StatisticsOn = 0;
  TWinDlg box(o);
  std::vector<int> asked;
  box.ShowHelp = [&](int Context) {
    asked.push_back(Context);
    return true;
  };
  ASSERT_TRUE(box.StatDisabledButton->isEnabled());
  box.StatDisabledButton->click();
  EXPECT_EQ(asked, std::vector<int>{HelpContext::StatisticsDisabled});
}


// Inside the modal loop of Dialog: OpenHelp asks for page Context; the page must then
// follow a click on its Contents link and scroll by a wheel turn, all before the
// dialog closes.
void ExpectUsableHelpInside(QDialog& Dialog, const std::function<void()>& OpenHelp, int Context) {
  // Set by the timer callback and checked after exec(), because a callback that never ran would
  // otherwise let the test pass without checking anything.
  bool ran = false;
  // exec() blocks until the dialog closes, so the checks are queued beforehand and run from the
  // event loop inside it. Capturing by reference works because this function does not return
  // before exec() does.
  QTimer::singleShot(0, &Dialog, [&] {
    ran = true;
    // Closes the dialog however the lambda is left. A failed ASSERT returns early, and without
    // this destructor exec() would then never end and the test would hang.
    struct Close {
      QDialog& d;
      ~Close() { d.done(1); }
    } close{Dialog};
    ASSERT_TRUE(Dialog.isModal() && QApplication::activeModalWidget() == &Dialog);
    OpenHelp();
    HelpViewer& v = HelpViewer::Instance();
    ASSERT_NE(v.Window(), nullptr);
    ASSERT_EQ(v.CurrentContext(), Context);
    QWindow* help = v.Window()->windowHandle();
    // Input is sent to the native window, so it has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    QTextBrowser* browser = v.Browser();

    const QTextCursor link = browser->document()->find(QStringLiteral("Contents"));
    ASSERT_FALSE(link.isNull());
    // The found cursor stands at the end of the word, so the point moves 4 pixels left to land
    // inside the link, and is then mapped from the viewport to the window that receives the click.
    const QPoint at = browser->viewport()->mapTo(v.Window(), browser->cursorRect(link).center() - QPoint(4, 0));
    // Sent to the window and not to the browser widget, so it takes the path on which a modal
    // dialog can block it.
    QTest::mouseClick(help, Qt::LeftButton, {}, at);
    EXPECT_EQ(v.CurrentContext(), HelpContext::Contents) << "the click on the link did not reach the page";

    QScrollBar* bar = browser->verticalScrollBar();
    // A page that fits its window has nothing to scroll, and the wheel check below would prove
    // nothing.
    ASSERT_GT(bar->maximum(), 0);
    const int before = bar->value();
    const QPointF middle = browser->viewport()->mapTo(v.Window(), browser->viewport()->rect().center());
    // An angle of -120 is one notch towards the user, which scrolls down and so raises the bar's
    // value.
    QWindowSystemInterface::handleWheelEvent(help, middle, help->mapToGlobal(middle), {}, QPoint(0, -120),
                                             Qt::NoModifier, Qt::NoScrollPhase, Qt::MouseEventNotSynthesized);
    QCoreApplication::processEvents();
    EXPECT_GT(bar->value(), before) << "the wheel did not reach the page";
    EXPECT_TRUE(Dialog.isVisible());
  });
  Dialog.exec();
  EXPECT_TRUE(ran);
}


TEST_F(HelpPages, APageOpenedFromAModalDialogTakesClicksAndTheWheelWhileTheDialogIsOpen) {
  TCustomGamesList custom;
  CustomGameRecord r;
  r.Name = QStringLiteral("Mine");
  r.BaseGame = 108;
  custom.AddGame(r);
  {
    TCustomHelp sheet(custom, false);
    sheet.GameNumber = FirstCustomGameNumber;
    // The sheet's button opens the page of the base game, 100 + 108 = 208. The sheet is destroyed
    // at the end of this block, and the help window has to outlive it.
    ExpectUsableHelpInside(sheet, [&] { sheet.BitBtn1->click(); }, HelpContext::GameRules(108));
  }
  // Already open from the sheet, the window goes with the next dialog that asks.
  GameInfoTable info;
  TGameGroups groups = DefaultGameGroups();
  TGameDlgContext c;
  c.Info = &info;
  c.Groups = &groups;
  c.Custom = &custom;
  TGameDlg dlg(c);
  dlg.SetGameNumber(3);
  dlg.FillGameList();
  ASSERT_TRUE(dlg.SelectGameItem(3));
  ExpectUsableHelpInside(dlg, [&] { dlg.HelpBtn->click(); }, HelpContext::GameRules(3));
  // After the dialogs the window is an ordinary one of its own again.
  ASSERT_NE(HelpViewer::Instance().Window(), nullptr);
  // A transient parent left over would keep the window tied to a dialog that has already closed.
  EXPECT_EQ(HelpViewer::Instance().Window()->windowHandle()->transientParent(), nullptr);
}

}  // namespace
