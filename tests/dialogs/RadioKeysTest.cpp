// Every radio group of the dialogs (but the card sizes, with the card sets' tests), and
// the loose radio buttons of the score history, can be changed from the keyboard: Tab lands on the checked line (the only tab stop),
// Down checks the next line and Up the one before, as a click on it would.
#include "dialogs/ClearStatsDlg.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/GameDlg.h"
#include "dialogs/HiScoresDlg.h"
#include "dialogs/OptionsDlg.h"
#include "dialogs/ScoreHistoryDlg.h"
#include "session/GameInfo.h"
#include "session/records/CustomProc.h"
#include "session/records/Groups.h"
#include "session/records/PlayerStats.h"
#include "widgets/themed/EnhCheckItemGrp.h"
#include "widgets/themed/EnhPgCtl.h"

#include "tests/dialogs/OptionsContextFixture.h"
#include "tests/dialogs/DialogKeys.h"
#include "tests/dialogs/RecordDialogsFixture.h"

#include <QApplication>
#include <QTest>

namespace orv::test {
namespace {

// Down from the checked line, then Up back to it. The group is made usable first, as
// the player would (a caption box ticked, a group the dialog keeps off until another
// switch is on switched on): what those switches do is tested with each dialog.
void WalkGroup(const char* Name, TEnhRadioGroup* G) {
  SCOPED_TRACE(Name);
  ASSERT_NE(G, nullptr);
  showPageOf(G);
  G->setEnabled(true);
  if (G->ShowCheckBox()) G->SetCheckBoxChecked(true);
  ASSERT_FALSE(G->isHidden());
  for (int i = 0; i < G->ButtonCount(); ++i) ASSERT_TRUE(G->IsItemEnabled(i)) << i;
  ASSERT_GE(G->ButtonCount(), 2);
  if (G->ItemIndex() < 0) G->SetItemIndex(0);
  const int start = G->ItemIndex();
  const int next = (start + 1) % G->ButtonCount();
  int clicks = 0;
  auto before = G->OnClick;
  G->OnClick = [&](QObject* Sender) {
    ++clicks;
    if (before) before(Sender);
  };

  // Tab reaches the group on its checked line only.
  for (int i = 0; i < G->ButtonCount(); ++i) EXPECT_EQ(G->Button(i)->TabStop(), i == start) << i;
  G->Button(start)->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(G->Button(start)->hasFocus());

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(G->ItemIndex(), next);
  EXPECT_TRUE(G->Button(next)->hasFocus());
  EXPECT_TRUE(G->Button(next)->Checked());
  EXPECT_FALSE(G->Button(start)->Checked());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_EQ(G->ItemIndex(), start);
  EXPECT_TRUE(G->Button(start)->hasFocus());
  EXPECT_EQ(clicks, 2) << "each line reached by a key clicks the group once";
  G->OnClick = before;
}

class RadioKeysTest : public RecordDialogsTest, protected OptionsTables {};

TEST_F(RadioKeysTest, TheOptionsGroupsMoveByArrowKeys) {
  TOptionsContext c = context();
  c.Values.UndoOption = 0;
  TOptions d(c);
  showActive(d);
  int groupsThere = 0;
  for (QWidget* w : d.findChildren<QWidget*>()) groupsThere += dynamic_cast<TEnhRadioGroup*>(w) != nullptr;
  ASSERT_EQ(groupsThere, 6);
  const std::pair<const char*, TEnhRadioGroup*> rows[] = {
      {"Undo/Redo", d.Undoredo_RG},   {"Card movement", d.rgCardMovement}, {"Spread", d.cbSpreadDuziz},
      {"Card shadow", d.rgCardShadow}, {"Fade direction", d.DirectionRG},
  };
  // The card sizes, whose lines follow the card set, are walked with the card sets.
  for (const auto& [name, g] : rows) WalkGroup(name, g);

  // What the player chose by keys is what the dialog gives back.
  showPageOf(d.Undoredo_RG);
  d.Undoredo_RG->Button(0)->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  d.done(ModalResult::Ok);
  EXPECT_EQ(d.Values().UndoOption, 2);
}

TEST_F(RadioKeysTest, TheRecordDialogsGroupsMoveByArrowKeys) {
  AddPlayers({QStringLiteral("Ann"), QStringLiteral("Bob")});
  {
    THiscoreForm f(Context(), 7);
    showActive(f);
    WalkGroup("High scores", f.RadioGroup1);
  }
  {
    TClearStatsContext c;
    c.Players = &recs->Players;
    c.Custom = &recs->CustomGames;
    c.GameNumber = 7;
    c.Today = Day;
    TCStatF f(c);
    showActive(f);
    WalkGroup("Clear statistics", f.ClearMethod_RG);
  }
  {
    TGameWindowOptions windows = DefaultGameWindowOptions();
    TGameDlgContext c;
    c.Info = &info;
    c.Groups = &groups;
    c.Custom = &custom;
    c.Players = &recs->Players;
    c.WindowOptions = &windows;
    c.Today = Day;
    TGameDlg f(c);
    ASSERT_TRUE(GameHasAutoPlay(4));
    f.SetGameNumber(4);
    showActive(f);
    WalkGroup("AutoPlay", f.Ap_RG);
    // Off by keys is stored for the game.
    f.Ap_RG->Button(0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(windows[4].AutoPlayOff, 1);
  }
}

TEST_F(RadioKeysTest, TheScoreHistoryFiltersMoveByArrowKeys) {
  AddPlayers({QStringLiteral("Ann")});
  recs->S.HistoryFiltering = 0;
  TdgGraph g(Context());
  showActive(g);
  TEnhRadioButton* const filters[] = {g.rbAll, g.rb30days, g.rb7Days, g.rbToday, g.rbSession, g.rbGames};
  ASSERT_TRUE(g.rbAll->Checked());
  g.rbAll->setFocus(Qt::TabFocusReason);
  for (int i = 1; i <= 6; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    TEnhRadioButton* now = filters[i % 6];
    EXPECT_TRUE(now->hasFocus()) << i;
    for (TEnhRadioButton* rb : filters) EXPECT_EQ(rb->Checked(), rb == now) << i;
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_TRUE(g.rbGames->Checked());
}

}  // namespace
}  // namespace orv::test
