// The help pages: every context the program asks for has one, and the dialogs ask for
// the right ones.
#include "platform/HelpViewer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeWidget>

#include "OrvHelp.h"
#include "dialogs/CustomHelpDlg.h"
#include "dialogs/GameDlg.h"
#include "dialogs/WonDlg.h"
#include "games/GameSet.h"
#include "session/GameInfo.h"
#include "session/records/CustomProc.h"
#include "session/records/Groups.h"

using namespace orv;

namespace {

class HelpPages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { orvInitHelp(); }
  void TearDown() override { HelpViewer::Instance().Reset(); }
};

QString PageText(int Context) {
  QFile f(QStringLiteral(":/orv/help/%1.html").arg(Context));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

TEST_F(HelpPages, EveryContextTheProgramAsksForHasAPage) {
  std::vector<int> contexts = {HelpContext::Contents, HelpContext::QuickStart, HelpContext::HowTo,
                               HelpContext::StatisticsDisabled};
  for (int c = 1000; c <= 1006; ++c) contexts.push_back(c);
  for (int g = 0; g < GameCount; ++g) contexts.push_back(HelpContext::GameRules(g));
  for (int c : contexts) EXPECT_TRUE(HelpViewer::HasPage(c)) << c;
  for (int c : {0, -1, 2, 99, 490, 999, 1007, 5000}) EXPECT_FALSE(HelpViewer::HasPage(c)) << c;
}

TEST_F(HelpPages, GamePagesStateTheRulesRowAndTheContentsLinksEveryGame) {
  const QString klondike = PageText(HelpContext::GameRules(108));
  EXPECT_TRUE(klondike.contains(QStringLiteral("<h2>Klondike</h2>")));
  EXPECT_TRUE(klondike.contains(QStringLiteral("Deal 3 cards to the waste")));
  EXPECT_TRUE(klondike.contains(QStringLiteral("In alternate color")));
  EXPECT_TRUE(klondike.contains(QStringLiteral("King or card 1 rank below the base card")) ||
              klondike.contains(QStringLiteral("Card 1 rank below the base card")));
  for (int g = 0; g < GameCount; ++g)
    EXPECT_FALSE(PageText(HelpContext::GameRules(g)).contains(QStringLiteral("not available"))) << g;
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
  QWidget* first = v.Window();
  ASSERT_TRUE(v.ShowContext(HelpContext::QuickStart));
  EXPECT_EQ(v.Window(), first);  // one reused window
  EXPECT_TRUE(v.Browser()->isBackwardAvailable());
  v.Browser()->backward();
  EXPECT_EQ(v.CurrentContext(), 103);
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
  dlg.ShowHelp = [&](int Context) {
    asked.push_back(Context);
    return true;
  };
  dlg.ExecSheet = [&](QDialog& Sheet) {
    auto* sheet = qobject_cast<TCustomHelp*>(&Sheet);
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
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(TGameDlg::HelpContextOf(dlg.ListView1->viewport()), 1003);
  EXPECT_EQ(TGameDlg::HelpContextOf(dlg.BitBtn1), 1004);
  EXPECT_EQ(TGameDlg::HelpContextOf(dlg.HelpBtn), 1005);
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
