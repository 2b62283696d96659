// The window's two bars as the player meets them: what each bar is set to, the command
// bar taking a row of the dock to itself, and the demonstration bar that stays at the
// bottom whatever a drag or a stored place says.
#include "MainWindowHome.h"
#include "OrvResources.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainToolbar.h"
#include "platform/SettingsStore.h"
#include "widgets/toolbars/DockBarTlbr.h"
#include "widgets/toolbars/PopupActionBarEx.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>

#include <memory>

namespace orv::test {
namespace {

class BarsMain : public TMain_F {
 public:
  explicit BarsMain(TMainEnvironment Env) : GameSession(static_cast<GameUiPort&>(*this)), TMain_F(std::move(Env)) {}
  int ExecModal(QDialog&) override { return 2; }
};

class MainToolbarsTest : public ::testing::Test, protected MainWindowHome {
 protected:
  static void SetUpTestSuite() { orvInitResources(); }
  void SetUp() override { store({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}}); }
  BarsMain& start() {
    win = std::make_unique<BarsMain>(environment());
    win->resize(1000, 700);
    win->show();
    settle();
    return *win;
  }
  static void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  // A stored place of a bar, as the last shutdown wrote it.
  void storePlace(const QString& Bar, const QString& DockedTo, const QString& LastDock = {}) {
    auto s = openIniSettingsStore(iniPath());
    s->writeString(Bar, QStringLiteral("Rev"), QStringLiteral("3"));
    s->writeString(Bar, QStringLiteral("Visible"), QStringLiteral("1"));
    s->writeString(Bar, QStringLiteral("DockedTo"), DockedTo);
    s->writeString(Bar, QStringLiteral("LastDock"), LastDock);
    s->writeString(Bar, QStringLiteral("DockRow"), QStringLiteral("0"));
    s->writeString(Bar, QStringLiteral("DockPos"), QStringLiteral("0"));
    s->writeString(Bar, QStringLiteral("FloatLeft"), QStringLiteral("200"));
    s->writeString(Bar, QStringLiteral("FloatTop"), QStringLiteral("200"));
    s->flush();
  }

  ScopedEngineContext ctx;
  std::unique_ptr<BarsMain> win;
};

TEST_F(MainToolbarsTest, EachBarCarriesItsOwnSettings) {
  TMainToolbar& t = *start().Toolbar;
  struct Row {
    const char* name;
    TToolbar* bar;
    TToolDock* defaultDock;
    TDockableTo dockableTo;
  };
  const Row rows[] = {
      {"Toolbar2", t.Toolbar2, t.Dock1, AllDockPositions},
      {"DemoToolbar", t.DemoToolbar, t.Dock2, DockBit(dpBottom)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.bar->objectName(), QLatin1String(r.name));
    EXPECT_EQ(r.bar->DefaultDock(), r.defaultDock);
    EXPECT_EQ(r.bar->DockedTo(), r.defaultDock);
    EXPECT_EQ(r.bar->DockableTo(), r.dockableTo);
    EXPECT_EQ(r.bar->DockPos(), 0);
    EXPECT_EQ(r.bar->DockRow(), 0);
    EXPECT_EQ(r.bar->DragHandleStyle(), dhSingle);
    EXPECT_TRUE(r.bar->FullSize());
    // What neither bar changes.
    EXPECT_EQ(r.bar->DockMode(), dmCanFloat);
    EXPECT_EQ(r.bar->FloatingMode(), fmOnTopOfParentForm);
    EXPECT_TRUE(r.bar->CloseButton());
    EXPECT_FALSE(r.bar->CloseButtonWhenDocked());
    EXPECT_TRUE(r.bar->HideWhenInactive());
    EXPECT_TRUE(r.bar->ShowCaption());
    EXPECT_TRUE(r.bar->UseLastDock());
    EXPECT_EQ(r.bar->BorderStyle(), bsSingle);
    // A single grip: 2 pixels of frame and 6 of handle before the buttons.
    EXPECT_EQ(r.bar->NonClientMargins(), QMargins(2 + 6, 2, 2, 2));
  }
  EXPECT_EQ(t.DemoToolbar->Caption(), QStringLiteral("Run Demo"));
  // The demonstration bar's line: three buttons, a separator, the moves, a separator,
  // the step.
  QList<QWidget*> line;
  for (const auto& c : t.DemoToolbar->ChildOrder())
    if (c) line << c.data();
  ASSERT_EQ(line.size(), 7);
  EXPECT_EQ(line.mid(0, 3), (QList<QWidget*>{t.tbtnPlay, t.tbtnPause, t.tbtnStop}));
  EXPECT_NE(dynamic_cast<TToolbarSep*>(line[3]), nullptr);
  EXPECT_EQ(line[4], t.lbMoves);
  EXPECT_NE(dynamic_cast<TToolbarSep*>(line[5]), nullptr);
  EXPECT_EQ(line[6], t.lbStatus);
  EXPECT_LT(t.tbtnStop->geometry().right(), line[3]->x());
  EXPECT_LE(line[3]->geometry().right(), t.lbMoves->x());
  EXPECT_LT(t.lbMoves->geometry().right(), line[5]->x());
  EXPECT_LE(line[5]->geometry().right(), t.lbStatus->x());
  // The command bar's menu follows the menu look; the demonstration bar has none.
  EXPECT_EQ(t.Toolbar2->PopupMenu(), win->S.MenuXPStyle ? static_cast<QMenu*>(t.pmExToolbar) : t.pmToolbar);
  t.SetXPContextMenu(true);
  EXPECT_EQ(t.Toolbar2->PopupMenu(), static_cast<QMenu*>(t.pmExToolbar));
  EXPECT_EQ(t.DemoToolbar->PopupMenu(), nullptr);
}

TEST_F(MainToolbarsTest, EachBarTakesAWholeRowOfItsDock) {
  BarsMain& w = start();
  TMainToolbar& t = *w.Toolbar;
  t.DemoToolbar->SetVisible(true);
  settle();
  auto spans = [](TToolbar* bar) {
    TToolDock* dock = bar->DockedTo();
    return bar->x() == 0 && bar->width() == dock->ClientLength();
  };
  ASSERT_GT(t.Dock1->ClientLength(), 0);
  EXPECT_TRUE(spans(t.Toolbar2)) << t.Toolbar2->width() << " of " << t.Dock1->ClientLength();
  EXPECT_TRUE(spans(t.DemoToolbar)) << t.DemoToolbar->width() << " of " << t.Dock2->ClientLength();
  // The board's top offset is the bar's height, not more.
  EXPECT_EQ(w.Board().VDelta, t.Toolbar2->height());

  // A wider window: the bars follow.
  w.resize(1200, 700);
  settle();
  EXPECT_TRUE(spans(t.Toolbar2));
  EXPECT_TRUE(spans(t.DemoToolbar));

  // Both bars on the bottom dock: one row each, and both still span it.
  t.Toolbar2->SetDockedTo(t.Dock2);
  settle();
  EXPECT_TRUE(spans(t.Toolbar2));
  EXPECT_TRUE(spans(t.DemoToolbar));
  EXPECT_NE(t.Toolbar2->DockRow(), t.DemoToolbar->DockRow());
  EXPECT_NE(t.Toolbar2->y(), t.DemoToolbar->y());
  EXPECT_EQ(t.Dock2->RowThickness().size(), 2u);
}

TEST_F(MainToolbarsTest, TheDemonstrationBarDocksAtTheBottomOnly) {
  BarsMain& w = start();
  TMainToolbar& t = *w.Toolbar;
  t.DemoToolbar->SetVisible(true);
  settle();
  TToolbar* demo = t.DemoToolbar;
  const QPoint grip = demo->mapToGlobal(QPoint(4, demo->height() / 2));
  demo->BeginDrag(grip, false);
  ASSERT_TRUE(demo->Dragging());
  struct Over {
    const char* name;
    TToolDock* dock;
    TToolDock* target;  // what the outline snaps to there
  };
  const Over overs[] = {
      {"top", t.Dock1, nullptr}, {"left", t.Dock4, nullptr}, {"right", t.Dock3, nullptr}, {"bottom", t.Dock2, t.Dock2}};
  for (const Over& o : overs) {
    const QPoint at = o.dock->mapToGlobal(QPoint(o.dock->width() / 2, o.dock->height() / 2));
    demo->DragMove(at);
    EXPECT_EQ(demo->DragTarget(), o.target) << o.name;
  }
  // Let go over the top dock: the bar floats there rather than docking.
  demo->DragMove(t.Dock1->mapToGlobal(QPoint(t.Dock1->width() / 2, t.Dock1->height() / 2)));
  demo->EndDrag(true);
  EXPECT_TRUE(demo->Floating());
  // A double click sends it back where it came from.
  demo->ToggleDocking();
  EXPECT_EQ(demo->DockedTo(), t.Dock2);
}

TEST_F(MainToolbarsTest, AStoredPlaceOnAnotherEdgeIsNotTakenForTheDemonstrationBar) {
  // Places an older run may have stored: docked at the top, or floating with the top
  // dock as the place a double click sends it back to.
  storePlace(QStringLiteral("DemoToolbar"), QStringLiteral("Dock1"));
  {
    TMainToolbar& t = *start().Toolbar;
    EXPECT_EQ(t.DemoToolbar->DockedTo(), t.Dock2);
    EXPECT_EQ(t.Toolbar2->DockedTo(), t.Dock1);
    win.reset();
  }
  storePlace(QStringLiteral("DemoToolbar"), QStringLiteral("+"), QStringLiteral("Dock3"));
  TMainToolbar& t = *start().Toolbar;
  ASSERT_TRUE(t.DemoToolbar->Floating());
  EXPECT_NE(t.DemoToolbar->LastDock(), t.Dock3);
  t.DemoToolbar->ToggleDocking();
  EXPECT_EQ(t.DemoToolbar->DockedTo(), t.Dock2);
}

}  // namespace
}  // namespace orv::test
