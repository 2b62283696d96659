// The options dialog's own rules, the toolbar customisation and the sound choice,
// without a main window.
#include "dialogs/CustomTB.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/DragListBox.h"
#include "dialogs/OptionsDlg.h"
#include "session/GameInfo.h"
#include "session/records/CustomProc.h"
#include "session/records/Groups.h"
#include "session/Settings.h"
#include "tests/dialogs/DialogKeys.h"
#include "tests/dialogs/OptionsContextFixture.h"
#include "widgets/themed/EnhCheckItemGrp.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace orv {
namespace {

// Drives the toolbar customiser, the sound form and the options dialog by calling their handlers
// or clicking their widgets, then checks the lists, the labels and the values that come out. The
// customiser works on lists and settings it reaches by pointer, so what its OK writes shows up in
// the fixture itself. The options dialog takes its values in a context and gives them back through
// Values(), read after the closing call or in mid-edit. Warnings and child dialogs are answered by
// callbacks, so no modal box waits for a user. The fixtures are built anew for each test, which
// keeps one test's edits out of the next.
std::vector<TToolbarEntry> entries(std::initializer_list<const char*> Names) {
  std::vector<TToolbarEntry> v;
  for (const char* n : Names) {
    const QString name = QLatin1String(n);
    // A separator has no glyph, while every other entry gets a record of its own. That difference
    // lets a later check notice a button that lost its glyph on the way between the lists.
    v.push_back({name, name == QLatin1String(SeparatorName) ? nullptr : std::make_shared<TToolBmpRec>()});
  }
  return v;
}

// The dialog keeps working on onBar, spare and S by address, so these members must outlive it. A
// dialog held in a local of the test body does go first.
class CustDlgTest : public ::testing::Test {
 protected:
  std::unique_ptr<TCustDlg> open() {
    auto d = std::make_unique<TCustDlg>(TCustDlgContext{&onBar, &spare, &S});
    // Stands in for the message box: the text is recorded, and the returned flag plays the part of
    // the "don't show again" tick. With true, the switch for that warning goes off.
    d->ShowStatWarning = [this](const QString& Text) {
      warnings << Text;
      return dontShowAgain;
    };
    return d;
  }
  // The ASSERT leaves only this helper, not the calling test, which would go on with the old
  // selection. When several rows share the name, as separators do, the topmost is taken.
  static void select(QListWidget* L, const char* Name) {
    const auto found = L->findItems(QLatin1String(Name), Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << Name;
    L->setCurrentItem(found.first());
  }
  std::vector<TToolbarEntry> onBar = entries({"New Game", "Separator", "Exit"});
  std::vector<TToolbarEntry> spare = entries({"Undo", "Show Next Move", "Help"});
  TSettings S;
  QStringList warnings;
  bool dontShowAgain = false;
};

TEST_F(CustDlgTest, SeparatorsComeAnyNumberOfTimesAndNeverReturn) {
  auto d = open();
  // The available list is sorted by name and offers a separator, though spare is unsorted and
  // holds none.
  EXPECT_EQ(d->Names(d->SrcList), (QStringList{"Help", "Separator", "Show Next Move", "Undo"}));
  for (int i = 0; i < 3; ++i) {
    select(d->SrcList, "Separator");
    d->IncludeBtnClick();
  }
  // One separator from the start plus three included makes 4. The exclude below brings it to 3,
  // while the available list stays at its single one throughout.
  EXPECT_EQ(d->Names(d->DstList).count(QStringLiteral("Separator")), 4);
  EXPECT_EQ(d->Names(d->SrcList).count(QStringLiteral("Separator")), 1);
  select(d->DstList, "Separator");
  d->ExcludeBtnClick();
  EXPECT_EQ(d->Names(d->DstList).count(QStringLiteral("Separator")), 3);
  EXPECT_EQ(d->Names(d->SrcList).count(QStringLiteral("Separator")), 1);
  d->done(ModalResult::Ok);
  int separators = 0;
  for (const auto& e : onBar) separators += e.IsSeparator();
  EXPECT_EQ(separators, 3);
  // The spare list holds no separator, and the glyph records travelled with the names.
  for (const auto& e : spare) {
    EXPECT_FALSE(e.IsSeparator());
    EXPECT_NE(e.Bmp, nullptr);
  }
}

TEST_F(CustDlgTest, ShowNextMoveThereAndBackKeepsTheSwitch) {
  struct Case {
    int Start;
    bool DW, EW;
    // Having the button on the toolbar adds 2 to the setting: 1 becomes 3 and 0 becomes 2. Taking
    // it off restores the start value, so the original choice survives the round trip.
    int AfterOn;
    // DW governs the message on including, EW the one on excluding, and the latter also needs a
    // start value of 1. So {1, true, true} gives 2, but {0, true, true} gives only 1.
    int Warnings;  // both ways
  };
  for (const Case& c : {Case{1, true, true, 3, 2}, Case{0, true, true, 2, 1}, Case{1, false, true, 3, 1},
                        Case{1, true, false, 3, 1}}) {
    // Packs the case into one readable number: start 1 with DW on and EW off traces as 110.
    SCOPED_TRACE(c.Start * 100 + c.DW * 10 + c.EW);
    S.CollectStatistics = c.Start;
    S.DW = c.DW;
    S.EW = c.EW;
    // All cases run in one fixture, so messages of the previous round would otherwise be counted
    // again.
    warnings.clear();
    auto d = open();
    select(d->SrcList, ShowNextMoveName);
    d->IncludeBtnClick();
    EXPECT_EQ(d->CollectStatistics, c.AfterOn);
    select(d->DstList, ShowNextMoveName);
    d->ExcludeBtnClick();
    EXPECT_EQ(d->CollectStatistics, c.Start);
    // Must stop the case on a mismatch, since first() and last() below may not be called on an
    // empty list.
    ASSERT_EQ(warnings.size(), c.Warnings);
    if (c.DW) {
      EXPECT_TRUE(warnings.first().startsWith(QStringLiteral("You have \"Show Next Move\" button")));
    }
    // The second message comes only when statistics count again, its blank kept.
    if (c.Start == 1 && c.EW) {
      EXPECT_TRUE(warnings.last().endsWith(QStringLiteral("Your statistics are now enabled. ")));
    }
  }
}

TEST_F(CustDlgTest, WarningSwitchesStayOffAfterCancelAndOkWritesTheWorkingCopy) {
  S.CollectStatistics = 1;
  dontShowAgain = true;
  auto d = open();
  select(d->SrcList, ShowNextMoveName);
  d->IncludeBtnClick();
  d->done(ModalResult::Cancel);
  // The warning switch is written to the settings at once and survives Cancel; the statistics
  // value and the lists wait for OK.
  EXPECT_FALSE(S.DW);
  EXPECT_EQ(S.CollectStatistics, 1);
  EXPECT_EQ(onBar.size(), 3u);
  // Without the warning the move is silent, and OK still switches counting off.
  warnings.clear();
  auto e = open();
  select(e->SrcList, ShowNextMoveName);
  e->IncludeBtnClick();
  e->done(ModalResult::Ok);
  EXPECT_TRUE(warnings.isEmpty());
  EXPECT_EQ(S.CollectStatistics, 3);
  // The test selected no toolbar button before including, and the new one lands at the front.
  EXPECT_EQ(onBar.front().Name, QLatin1String(ShowNextMoveName));
}

TEST_F(CustDlgTest, ArrowsUpDownAndItemHeight) {
  auto d = open();
  EXPECT_EQ(d->ItemHeight(), 26);
  // Include goes before the selected toolbar button; the available list keeps its index.
  select(d->DstList, "Exit");
  select(d->SrcList, "Help");
  d->IncludeBtnClick();
  EXPECT_EQ(d->Names(d->DstList), (QStringList{"New Game", "Separator", "Help", "Exit"}));
  // "Help" was row 0 and has left, so row 0 is now "Separator": the index is kept, not the item.
  EXPECT_EQ(d->SrcList->currentRow(), 0);
  select(d->DstList, "Help");
  // "Help" stands at row 2, so two steps bring it to the top and the third has nowhere to go.
  d->btnUpClick();
  d->btnUpClick();
  d->btnUpClick();  // at the top: nothing
  EXPECT_EQ(d->Names(d->DstList), (QStringList{"Help", "New Game", "Separator", "Exit"}));
  EXPECT_FALSE(d->btnUp->isEnabled());
  select(d->DstList, "Exit");
  d->UpdateButtons();
  EXPECT_FALSE(d->btnDown->isEnabled());
  // A drop inside the toolbar list moves the item there.
  select(d->DstList, "Exit");
  d->MoveItem(d->DstList, d->DstList, 0);
  EXPECT_EQ(d->Names(d->DstList).first(), QStringLiteral("Exit"));
  // OK without a change leaves the lists alone.
  auto unchanged = open();
  unchanged->done(ModalResult::Ok);
  EXPECT_EQ(onBar.size(), 3u);
  // The height of 26 needs large buttons and the newer style together. Each setting is turned the
  // other way alone, with the style put back in between, to show that either one is enough for 18.
  S.OldTBStyle = true;
  EXPECT_EQ(open()->ItemHeight(), 18);
  S.OldTBStyle = false;
  S.LargeButtons = false;
  EXPECT_EQ(open()->ItemHeight(), 18);
}

TEST_F(CustDlgTest, DropsMoveBetweenAndWithinTheLists) {
  auto d = open();
  select(d->SrcList, "Undo");
  d->DstList->OnDrop(d->SrcList, 1);
  EXPECT_EQ(d->Names(d->DstList), (QStringList{"New Game", "Undo", "Separator", "Exit"}));
  EXPECT_TRUE(d->Changed);
  // Below the last row: the end of the list.
  select(d->DstList, "New Game");
  // The row is counted with the dragged item still in the list: count() is 4 here, and "New Game"
  // ends at row 3, the last.
  d->DstList->OnDrop(d->DstList, d->DstList->count());
  EXPECT_EQ(d->Names(d->DstList), (QStringList{"Undo", "Separator", "Exit", "New Game"}));
  select(d->DstList, "Exit");
  // "Exit" also sorts before "Help", so the drop row and the sorted place agree here.
  d->SrcList->OnDrop(d->DstList, 0);
  EXPECT_EQ(d->Names(d->SrcList), (QStringList{"Exit", "Help", "Separator", "Show Next Move"}));
}

TEST(SoundForm, CaptionsAndTabOrder) {
  TSoundForm f;
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Cusomize sounds"));
  // Each link is compared directly, so a focusable or hidden widget slipped in between two boxes
  // breaks the test too.
  EXPECT_EQ(f.cbCardMove->nextInFocusChain(), f.cbCardDrag);
  EXPECT_EQ(f.cbCardDrag->nextInFocusChain(), f.cbDeckOver);
  EXPECT_EQ(f.cbDeckOver->nextInFocusChain(), f.cbShuffle);
  EXPECT_EQ(f.cbShuffle->nextInFocusChain(), f.cbWinG);
}

// Inheriting the tables makes them members of each test, which can fill them before calling
// context(). The context only points at them, so they have to live as long as the dialog.
class OptionsDlgTest : public ::testing::Test, protected test::OptionsTables {};

TEST_F(OptionsDlgTest, PagesInTheirOrderFirstShown) {
  TOptions d(context());
  QStringList tabs;
  for (int i = 0; i < d.PageControl1->PageCount(); ++i) tabs << d.PageControl1->Pages(i)->Caption();
  EXPECT_EQ(tabs, (QStringList{"Preferences", "Graphics", "Background", "Card Backs", "Card Sets", "Toolbar && Menu",
                               "Favorites", "Miscellaneous"}));
  EXPECT_EQ(d.PageControl1->ActivePageIndex(), 0);
}

TEST_F(OptionsDlgTest, UndoAndMovementGroupsShowAndTakeTheirValues) {
  TOptionsContext c = context();
  c.Values.UndoOption = 1;
  c.Values.CardMovement = 0;
  TOptions d(c);
  EXPECT_EQ(d.Undoredo_RG->ItemIndex(), 1);
  EXPECT_EQ(d.rgCardMovement->ItemIndex(), 0);
  // Both clicks choose a value other than the one shown at opening, so the final checks cannot
  // pass on values merely handed through.
  d.Undoredo_RG->Button(2)->click();
  d.rgCardMovement->Button(1)->click();
  d.done(ModalResult::Ok);
  EXPECT_EQ(d.Values().UndoOption, 2);
  EXPECT_EQ(d.Values().CardMovement, 1);
}

// The settings that change what a click, a right click or a double click does show as
// the player has them, each way, and OK without changes gives them back as they were.
TEST_F(OptionsDlgTest, TheClickSettingsShowAsTheyAreAndOkWithoutChangesKeepsThem) {
  struct Case {
    bool Warnings;
    int CardMovement;
    bool RightClickMoves;
    const char* ShowsCovered;  // the combination that shows a covered card whole
  };
  // The three rows cover card movements 0 to 2 and both states of each flag.
  const Case cases[] = {
      {false, 0, false, "Right Click"},
      {true, 1, true, "Ctrl + Right Click"},
      {false, 2, true, "Ctrl + Right Click"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.CardMovement);
    TOptionsContext c = context();
    c.Values.Warnings = k.Warnings;
    c.Values.CardMovement = k.CardMovement;
    c.Values.RightClickMoves = k.RightClickMoves;
    TOptions d(c);
    EXPECT_EQ(d.WEChk->isChecked(), k.Warnings);
    EXPECT_EQ(d.rgCardMovement->ItemIndex(), k.CardMovement);
    // The combo runs against the flag: index 0 means a right click moves cards, index 1 that it
    // does not. When it moves cards, showing a covered card needs Ctrl as well.
    EXPECT_EQ(d.coMouseAP->currentIndex(), k.RightClickMoves ? 0 : 1);
    EXPECT_EQ(d.lbShowHidden->text(), QString::fromLatin1(k.ShowsCovered));
    d.done(ModalResult::Ok);
    EXPECT_EQ(d.Values().Warnings, k.Warnings);
    EXPECT_EQ(d.Values().CardMovement, k.CardMovement);
    EXPECT_EQ(d.Values().RightClickMoves, k.RightClickMoves);
  }
}

TEST_F(OptionsDlgTest, SoundBoxCyclesWithoutGreyChangingAFlag) {
  TOptionsContext c = context();
  SetAllSounds(c.Values, false);
  TOptions d(c);
  ASSERT_EQ(d.Sound_CB->checkState(), Qt::Unchecked);
  d.Sound_CB->click();
  EXPECT_EQ(d.Sound_CB->checkState(), Qt::PartiallyChecked);
  // State 0 means no sound is on and 2 that all are. The grey step is only a stop in the click
  // cycle, so the flags stay as they were.
  EXPECT_EQ(SoundBoxState(d.Values()), 0);
  d.Sound_CB->click();
  EXPECT_EQ(d.Sound_CB->checkState(), Qt::Checked);
  EXPECT_EQ(SoundBoxState(d.Values()), 2);
  d.Sound_CB->click();
  EXPECT_EQ(d.Sound_CB->checkState(), Qt::Unchecked);
  EXPECT_EQ(SoundBoxState(d.Values()), 0);
  // Some on: grey; the sound form's OK copies its boxes back.
  TOptionsContext some = context();
  some.Values.PlayShuffle = false;
  TOptions e(some);
  EXPECT_EQ(e.Sound_CB->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(e.Sound_CB->State(), cbGrayed);  // the themed box keeps the grey
  // Runs in place of the modal sound form. The cast relies on btnCustomSoundClick opening exactly
  // that form, and the returned 1 is taken as OK; the one missing sound is then on, which turns
  // the box from grey to checked.
  e.ExecChild = [](QDialog& f) {
    auto& s = static_cast<TSoundForm&>(f);
    EXPECT_TRUE(s.cbCardMove->isChecked());
    EXPECT_FALSE(s.cbShuffle->isChecked());
    s.cbShuffle->setChecked(true);
    return 1;
  };
  e.btnCustomSoundClick();
  EXPECT_TRUE(e.Values().PlayShuffle);
  EXPECT_EQ(e.Sound_CB->checkState(), Qt::Checked);
}

TEST_F(OptionsDlgTest, RightButtonLabelAndPaletteDisplay) {
  TOptionsContext c = context();
  c.Values.RightClickMoves = true;
  c.ScreenColorBits = 8;
  TOptions d(c);
  EXPECT_EQ(d.lbShowHidden->text(), QStringLiteral("Ctrl + Right Click"));
  d.coMouseAP->setCurrentIndex(1);
  EXPECT_EQ(d.lbShowHidden->text(), QStringLiteral("Right Click"));
  EXPECT_FALSE(d.cb_MenuXP->isEnabled());
  c.ScreenColorBits = 16;
  EXPECT_TRUE(TOptions(c).cb_MenuXP->isEnabled());
}

TEST_F(OptionsDlgTest, FavouriteListsFillOnTheFirstVisitAndMoveSelections) {
  CustomGameRecord r;
  r.Name = QStringLiteral("Mine");
  r.BaseGame = 1;
  custom.AddGame(r);
  MarkDefaultFavourites(info);
  TOptions d(context());
  EXPECT_EQ(d.SrcList->count(), 0);
  EXPECT_FALSE(d.FavoritesLoaded());
  d.PageControl1->SetActivePageIndex(TOptions::FavoritesPage);
  ASSERT_TRUE(d.FavoritesLoaded());
  EXPECT_EQ(d.DstList->count(), 8);
  // The total includes "Mine", so 390 other games are listed, whichever side they stand on.
  EXPECT_EQ(d.SrcList->count() + d.DstList->count(), 391);
  EXPECT_EQ(d.SrcList->findItems(QStringLiteral("Mine"), Qt::MatchExactly).size(), 1);
  // Two selected: both move; the source selects the first selected row's place.
  d.SrcList->clearSelection();
  // Two rows leave together, taking the favourites from 8 to 10. The current row is then 3, the
  // place of the first one moved.
  d.SrcList->item(3)->setSelected(true);
  d.SrcList->item(5)->setSelected(true);
  d.IncludeBtnClick();
  EXPECT_EQ(d.DstList->count(), 10);
  // Both lists stay sorted by name.
  for (QListWidget* l : {static_cast<QListWidget*>(d.SrcList), static_cast<QListWidget*>(d.DstList)})
    for (int i = 1; i < l->count(); ++i) EXPECT_LE(l->item(i - 1)->text(), l->item(i)->text()) << i;
  EXPECT_EQ(d.SrcList->currentRow(), 3);
  // A selection dropped onto the other list moves as the arrow does; onto itself nothing.
  d.DstList->clearSelection();
  // Exactly one row is selected, so the drop on the other list must take the count from 10 to 9.
  d.DstList->item(0)->setSelected(true);
  d.DstList->OnDrop(d.DstList, 0);
  EXPECT_EQ(d.DstList->count(), 10);
  d.SrcList->OnDrop(d.DstList, 0);
  EXPECT_EQ(d.DstList->count(), 9);
  d.ExAllBtnClick();
  EXPECT_EQ(d.DstList->count(), 0);
  EXPECT_FALSE(d.ExcludeBtn->isEnabled());
  EXPECT_FALSE(d.ExAllBtn->isEnabled());
  EXPECT_TRUE(d.IncludeBtn->isEnabled());
  d.done(ModalResult::Ok);
  EXPECT_TRUE(d.Values().FavoriteGames.empty());
  // Every game is now on the other side, the 391 counted at the start, so none was lost or doubled
  // by the moves.
  EXPECT_EQ(d.Values().OtherGames.size(), 391u);
}

// A click on a group box's own ground gives it the focus; the keys it has no use for
// still reach the dialog: Escape cancels, Enter is the OK button's.
TEST_F(OptionsDlgTest, KeysAGroupBoxLeavesReachTheDialog) {
  struct Case {
    const char* Group;
    Qt::Key Key;
    int Result;
  };
  for (const Case& k : {Case{"Spread", Qt::Key_Escape, QDialog::Rejected}, Case{"Spread", Qt::Key_Return, ModalResult::Ok},
                        Case{"Card shadow", Qt::Key_Escape, QDialog::Rejected},
                        Case{"Card shadow", Qt::Key_Enter, ModalResult::Ok}}) {
    SCOPED_TRACE(std::string(k.Group) + " " + QTest::toString(k.Key));
    TOptions d(context());
    // The two groups have different types, so one is cast to the shared base to give the
    // conditional a single type.
    TCustomEnhGroupBox* box = QLatin1String(k.Group) == QLatin1String("Spread")
                                  ? static_cast<TCustomEnhGroupBox*>(d.cbSpreadDuziz)
                                  : d.rgCardShadow;
    test::showActive(d);
    test::showPageOf(box);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    ASSERT_TRUE(box->isVisible());
    // Without a caption box, the later check that a click off the caption leaves it alone would
    // prove nothing.
    ASSERT_TRUE(box->ShowCheckBox()) << "a group with a caption box";
    // Bare ground of the box: below its caption and its lines, on none of them.
    QPoint ground(-1, -1);
    // Searches upwards from 3 pixels above the bottom edge to the middle, and stops at the first
    // pixel no child covers. The x of -1 marks that nothing is found yet and ends the outer loop
    // once it changes.
    for (int y = box->height() - 3; y > box->height() / 2 && ground.x() < 0; --y)
      for (int x = 3; x < box->width() - 3; ++x)
        if (!box->childAt(x, y)) {
          ground = QPoint(x, y);
          break;
        }
    ASSERT_GE(ground.x(), 0) << "no bare ground in the group";
    const bool checked = box->CheckBoxChecked();
    // Sent to the window rather than to the box, so that Qt finds the widget under the point and
    // moves the focus as for a real click. The point therefore has to be in the dialog's
    // coordinates.
    QTest::mouseClick(d.windowHandle(), Qt::LeftButton, {}, box->mapTo(&d, ground));
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(box->CheckBoxChecked(), checked) << "a click off the caption changes nothing";
    // Goes through the window to whatever has the focus, here the group box, and reaches the
    // dialog only if the box lets it pass.
    QTest::keyClick(d.windowHandle(), k.Key);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), k.Result);
  }
}

}  // namespace
}  // namespace orv
