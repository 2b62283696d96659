// Ctrl+B through a real main window whose card back dialog the test answers.
#include "MainWindowHome.h"
#include "OrvResources.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "dialogs/DeckDlg.h"
#include "widgets/themed/EnhPgCtl.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenus.h"
#include "session/PlayCommands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QTabWidget>

#include <functional>
#include <memory>

namespace orv::test {
namespace {

// A main window whose modal dialogs never show: the card back dialog is handed to Answer, and any
// other dialog gets 2 at once, the same result as a cancel.
class BackMain : public TMain_F {
 public:
  // GameSession is a virtual base, so this most derived class has to construct it itself.
  explicit BackMain(TMainEnvironment Env) : GameSession(static_cast<GameUiPort&>(*this)), TMain_F(std::move(Env)) {}
  int ExecModal(QDialog& Dialog) override {
    if (auto* form = qobject_cast<TDeckForm*>(&Dialog)) {
      // Recorded before Answer runs, so Opened holds the page and cell the dialog opened on, not
      // those the test picks.
      Opened.push_back({form->PageControl1->ActivePageIndex(), form->DrawGrid1->Row, form->DrawGrid1->Col});
      return Answer ? Answer(*form) : 2;
    }
    return 2;
  }
  struct Seen {
    int Page, Row, Col;
  };
  std::vector<Seen> Opened;
  std::function<int(TDeckForm&)> Answer;
};

class CardBackCommand : public ::testing::Test, protected MainWindowHome {
 protected:
  static void SetUpTestSuite() { orvInitResources(); }
  BackMain& start(int Back) {
    // Stored before the window is made, which takes its Back from these settings.
    store({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}, {QStringLiteral("Back"), QString::number(Back)}});
    win = std::make_unique<BackMain>(environment());
    win->GameNumber = 108;
    EXPECT_TRUE(win->Menus->Commands().NewGame());
    return *win;
  }
  // The back of the first face-down card found, or -1 when no card lies face down, which matches
  // no expected back.
  int faceDownBack() {
    for (TCard* c : win->Board().Cards())
      if (!c->Face()) return c->CardBack();
    return -1;
  }
  // Declared before win, so it is destroyed after the window.
  ScopedEngineContext ctx;
  std::unique_ptr<BackMain> win;
};

TEST_F(CardBackCommand, OpensOnTheCellOfTheBackAndTheChosenCellBacksEveryCard) {
  BackMain& w = start(7);
  ASSERT_EQ(w.Back, 7);
  w.Answer = [](TDeckForm& f) {
    // Row 0, column 1. Backs count from 1 along rows of four: 4 * 0 + 1 + 1 = 2, and back 7 opens
    // on row 1, column 2.
    f.DrawGrid1->SetCurrent(0, 1);
    return 1;
  };
  w.Menus->Deck1_MI->trigger();
  ASSERT_EQ(w.Opened.size(), 1u);
  EXPECT_EQ(w.Opened[0].Page, 0);
  EXPECT_EQ(w.Opened[0].Row, 1);
  EXPECT_EQ(w.Opened[0].Col, 2);
  EXPECT_EQ(w.Back, 2);
  EXPECT_EQ(faceDownBack(), 2);
}

TEST_F(CardBackCommand, APictureChosenThenCancelledStaysWithTheOldBack) {
  BackMain& w = start(3);
  QImage pic(50, 70, QImage::Format_RGB32);
  pic.fill(QColor(0, 160, 90));
  const QString file = tmp.filePath(QStringLiteral("green.png"));
  ASSERT_TRUE(pic.save(file));
  w.Answer = [&file](TDeckForm& f) {
    // Stands in for the file question, so the button takes the picture without asking.
    f.AskFile = [&file](const QString&) { return file; };
    EXPECT_TRUE(f.BitBtn1Click());
    f.cbHideBorder->setChecked(true);
    return 2;
  };
  w.Menus->Deck_MIClick();
  EXPECT_EQ(w.Back, 3);
  EXPECT_EQ(faceDownBack(), 3);
  // Cancelling drops only the choice of back; the picture and its border style are kept in the
  // window and its settings.
  EXPECT_EQ(w.CustBackFile, file);
  EXPECT_EQ(w.S.CustBackFile, file);
  EXPECT_EQ(w.S.CustomBackStyle, 1);
  EXPECT_FALSE(EngineContext::current().CustomBack.isNull());
  // Now Custom is there to be chosen.
  w.Answer = [](TDeckForm& f) {
    // The active page decides here: accepted on this one, the dialog gives back 100, the custom
    // picture, whatever cell the grid has.
    f.PageControl1->SetActivePage(f.TabSheet2);
    return 1;
  };
  w.Menus->Deck_MIClick();
  EXPECT_EQ(w.Back, 100);
  EXPECT_EQ(faceDownBack(), 100);
}

}  // namespace
}  // namespace orv::test
