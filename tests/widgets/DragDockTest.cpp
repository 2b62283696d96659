#include "ToolbarFixture.h"

#include "support/WindowPointer.h"

#include <QKeyEvent>
#include <QTest>

using namespace orv;
using orv::test::ToolbarTest;

namespace {

// A 101 x 29 bar grabbed at (10, 14) over a 1024 x 768 screen with docks on top, at the
// bottom and an empty one on the left.
DragTracker standardTracker()
{
    DragTracker t;
    t.grab = {10, 14};
    t.windowSize = {101, 29};
    t.floatingSize = {120, 50};
    t.floatingBorder = 4;
    t.floatingTopFrame = 19;
    t.workAreaOf = [](const QPoint&) { return QRect(0, 0, 1024, 768); };
    t.docks = {
        {QRect(0, 0, 1024, 27), false, {101, 29}},
        {QRect(0, 741, 1024, 27), false, {101, 29}},
        {QRect(0, 27, 0, 714), true, {29, 101}},
    };
    return t;
}

} // namespace

TEST(DragTracker, TargetsAndOutlines)
{
    const DragTracker t = standardTracker();
    struct Case {
        const char* what;
        QPoint cursor;
        bool ctrl;
        int target;
        QRect outline;
    };
    const Case cases[] = {
        // The outline keeps the grab point under the cursor.
        {"over the top dock", {300, 10}, false, 0, QRect(290, -4, 101, 29)},
        // MulDiv(20, 14, 28) = 10 pixels below the dock still count; 11 do not.
        {"below the top dock, inside its margin", {300, 36}, false, 0, QRect(290, 22, 101, 29)},
        {"Ctrl floats over a dock", {300, 10}, true, -1, QRect(288, -15, 120, 50)},
        {"in the middle of the screen", {500, 400}, false, -1, QRect(488, 375, 120, 50)},
        {"over the bottom dock", {500, 750}, false, 1, QRect(490, 736, 101, 29)},
        // The empty left dock is widened to two pixels plus MulDiv(32, 10, 100) = 3 of margin.
        {"right beside the empty left dock", {3, 300}, false, 2, QRect(0, 250, 29, 101)},
        {"one pixel too far from it", {4, 300}, false, -1, QRect(-8, 275, 120, 50)},
        // High above the screen the floating outline stops 19 - 4 pixels above the top.
        {"far above the screen", {300, -500}, false, -1, QRect(288, -15, 120, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = t.track(c.cursor, c.ctrl);
        EXPECT_EQ(r.target, c.target);
        EXPECT_EQ(r.outline, c.outline);
        EXPECT_EQ(r.thickness, c.target >= 0 ? 1 : 4);
    }
}

TEST(DragTracker, RefusedDocksMoveOnAndBarsThatCannotFloatShowNoDrop)
{
    DragTracker t = standardTracker();
    // A second dock covering the first: refusing the first makes the second the target.
    t.docks.push_back({QRect(0, 0, 1024, 27), false, {101, 29}});
    std::vector<int> asked;
    t.requestDock = [&](int i) {
        asked.push_back(i);
        return i != 0;
    };
    auto r = t.track({300, 10}, false);
    EXPECT_EQ(r.target, 3);
    EXPECT_EQ(asked, (std::vector<int>{0, 3}));

    t.requestDock = [](int) { return false; };
    r = t.track({300, 10}, false);
    EXPECT_EQ(r.target, -1);
    EXPECT_EQ(r.outline.size(), QSize(120, 50));

    t.requestDock = nullptr;
    t.mayFloat = false;
    r = t.track({500, 400}, false);
    EXPECT_TRUE(r.outline.isEmpty());
    EXPECT_TRUE(r.noDropCursor);
    r = t.track({300, 10}, false);
    EXPECT_EQ(r.target, 0);
    EXPECT_FALSE(r.noDropCursor);
}

namespace {

class DragTest : public ToolbarTest {
protected:
    // Finds a cursor height over `dock` at which the bar's outline lands in the given row
    // without opening a new one, moving the drag there.
    bool dragIntoRow(TCustomToolWindow* bar, TToolDock* dock, int x, int row)
    {
        const QRect dr = globalRect(dock);
        for (int y = dr.top() - 20; y < dr.bottom() + 20; ++y) {
            bar->DragMove({x, y});
            if (bar->DragTarget() != dock)
                continue;
            const QRect o = bar->DragOutline();
            const int centre = (o.y() + o.y() + o.height()) / 2 - dr.y() - dock->NonClient().top();
            if (dock->RowAtPosition(centre) == TToolDock::RowHit{row, false})
                return true;
        }
        return false;
    }
};

} // namespace

TEST_F(DragTest, FullSizeBarDroppedIntoABusyRowGetsARowOfItsOwn)
{
    auto other = makeBar("Other", dock1, {22});
    auto full = makeBar("Full", nullptr, {22, 22});
    full->SetFullSize(true);
    full->ChangeParent(form.get());
    full->SetFloatingPosition({300, 300});
    full->BeginDrag(full->mapToGlobal(QPoint(20, 8)), false);
    ASSERT_TRUE(dragIntoRow(full, dock1, 400, 0));
    full->EndDrag(true);
    EXPECT_EQ(full->DockedTo(), dock1);
    EXPECT_EQ(other->DockRow(), 0);
    EXPECT_EQ(full->DockRow(), 1);
    EXPECT_EQ(full->width(), dock1->ClientLength());
    EXPECT_EQ(full->y(), 1 + 26);
}

TEST_F(DragTest, DroppedBarLandsWhereReleasedPushedOnlyAsFarAsNeeded)
{
    auto a = makeBar("A", dock1, {22});
    auto b = makeBar("B", nullptr, {22});
    b->ChangeParent(form.get());
    b->BeginDrag(b->mapToGlobal(QPoint(20, 8)), false);
    ASSERT_TRUE(dragIntoRow(b, dock1, globalRect(dock1).x() + 250, 0));
    const int wantedX = b->DragOutline().x() - globalRect(dock1).x();
    b->EndDrag(true);
    EXPECT_EQ(b->DockedTo(), dock1);
    EXPECT_EQ(b->DockRow(), 0);
    EXPECT_EQ(b->x(), wantedX);
    EXPECT_EQ(b->DockPos(), wantedX);
    EXPECT_EQ(a->x(), 0);
}

TEST_F(DragTest, CtrlFloatsEscapeCancelsAndDockableToLimitsTargets)
{
    auto bar = makeBar("Bar", dock1, {22});
    const QPoint press = bar->mapToGlobal(QPoint(4, 10));

    // Escape (pressed or released) leaves everything as it was.
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        bar->BeginDrag(press, false);
        bar->DragMove(globalRect(centre).center());
        EXPECT_EQ(bar->DragTarget(), nullptr);
        QKeyEvent esc(type, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(bar, &esc);
        EXPECT_FALSE(bar->Dragging());
        EXPECT_EQ(bar->DockedTo(), dock1);
    }

    // Ctrl switches between the docked and the floating outline without moving the mouse.
    bar->BeginDrag(press, false);
    bar->DragMove(press + QPoint(30, 0));
    EXPECT_EQ(bar->DragTarget(), dock1);
    bar->DragSetCtrl(true);
    EXPECT_EQ(bar->DragTarget(), nullptr);
    const QRect floatingOutline = bar->DragOutline();
    EXPECT_GT(floatingOutline.height(), bar->height());
    bar->DragSetCtrl(false);
    EXPECT_EQ(bar->DragTarget(), dock1);
    bar->DragSetCtrl(true);
    bar->EndDrag(true);
    EXPECT_TRUE(bar->Floating());
    EXPECT_EQ(bar->pos(), floatingOutline.topLeft());
    EXPECT_EQ(bar->LastDock(), dock1);

    // A bar that may only dock at the bottom never targets the top dock.
    auto demo = makeBar("DemoToolbar", dock2, {22});
    demo->SetDockableTo(DockBit(dpBottom));
    demo->BeginDrag(demo->mapToGlobal(QPoint(4, 10)), false);
    EXPECT_EQ(demo->CurrentDragTracker()->docks.size(), 1u);
    for (int y = globalRect(dock1).top() - 10; y < globalRect(dock1).bottom() + 10; ++y) {
        demo->DragMove({300, y});
        EXPECT_NE(demo->DragTarget(), dock1);
    }
    demo->EndDrag(false);
    EXPECT_EQ(demo->DockedTo(), dock2);
}

TEST_F(DragTest, RefusedDockIsNotTargetedAndMayNotFloatShowsNoDrop)
{
    auto bar = makeBar("Bar", dock1, {22});
    int asked = 0;
    dock2->OnRequestDock = [&](TToolDock*, TCustomToolWindow* w, bool& accept) {
        EXPECT_EQ(w, bar);
        ++asked;
        accept = false;
    };
    bar->BeginDrag(bar->mapToGlobal(QPoint(4, 10)), false);
    bar->DragMove(globalRect(dock2).center());
    EXPECT_GT(asked, 0);
    EXPECT_EQ(bar->DragTarget(), nullptr);
    bar->EndDrag(false);

    bar->SetDockMode(dmCannotFloat);
    bar->BeginDrag(bar->mapToGlobal(QPoint(4, 10)), false);
    bar->DragMove(globalRect(centre).center());
    EXPECT_TRUE(bar->DragShowsNoDropCursor());
    EXPECT_TRUE(bar->DragOutline().isEmpty());
    bar->EndDrag(true);
    EXPECT_EQ(bar->DockedTo(), dock1) << "an empty outline drops nothing";
}

// A bar that may not float, dragged by the pointer off every dock, shows the no-drop
// cursor; however the drag ends there (let go, or called off with Escape while the
// button is held) the cursor goes with it, with the pointer still.
TEST_F(DragTest, TheNoDropCursorGoesWithTheDragHoweverItEnds)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "called off with Escape" : "let go");
        auto bar = makeBar(escape ? "Escaped" : "LetGo", dock1, {22});
        bar->SetDockMode(dmCannotFloat);
        settle();
        orv::test::WindowPointer pointer(form->windowHandle(), orv::test::WindowPointer::Points::OnScreen);
        const QPoint grip = bar->mapToGlobal(QPoint(4, 10));
        ASSERT_EQ(bar->childAt(bar->mapFromGlobal(grip)), nullptr) << "the grip, not a button";
        const QPoint off = globalRect(centre).center();
        pointer.press(grip);
        pointer.move(grip + QPoint(0, 40));
        pointer.move(off);
        ASSERT_TRUE(bar->DragShowsNoDropCursor());
        EXPECT_EQ(bar->cursor().shape(), Qt::ForbiddenCursor);
        if (escape) {
            QTest::keyPress(form->windowHandle(), Qt::Key_Escape);
            EXPECT_FALSE(bar->DragShowsNoDropCursor()) << "called off as the key goes down";
            EXPECT_NE(bar->cursor().shape(), Qt::ForbiddenCursor) << "with the pointer still, the key down";
            QTest::keyRelease(form->windowHandle(), Qt::Key_Escape);
        }
        pointer.release(off);
        EXPECT_FALSE(bar->DragShowsNoDropCursor());
        EXPECT_EQ(bar->DockedTo(), dock1);
        EXPECT_NE(bar->cursor().shape(), Qt::ForbiddenCursor) << "with the pointer still";
        delete bar;
        settle();
    }
}

TEST_F(DragTest, DoubleClickTogglesBetweenDockedAndFloating)
{
    auto first = makeBar("First", dock2, {22});
    auto bar = makeBar("Bar", dock1, {22});
    bar->SetDockRow(0);
    bar->SetDockPos(100);
    bar->SetFloatingPosition({200, 250});
    bar->ToggleDocking();
    EXPECT_TRUE(bar->Floating());
    EXPECT_EQ(bar->pos(), QPoint(200, 250));
    EXPECT_TRUE(dock1->MemberBars().contains(bar)) << "the last dock keeps its row for it";
    bar->ToggleDocking();
    EXPECT_EQ(bar->DockedTo(), dock1);
    EXPECT_EQ(bar->x(), 100);

    // With no last dock the default dock takes it at the start of its first row.
    auto loose = makeBar("Loose", nullptr, {22});
    loose->ChangeParent(form.get());
    loose->SetDefaultDock(dock2);
    first->SetDockPos(10);
    loose->ToggleDocking();
    EXPECT_EQ(loose->DockedTo(), dock2);
    EXPECT_EQ(loose->DockRow(), 0);
    EXPECT_EQ(loose->x(), 0);
    EXPECT_EQ(first->x(), loose->width());
}

TEST_F(DragTest, MousePressesStartDragsOnlyOnTheBarAndItsSeparators)
{
    auto bar = new TToolbar;
    bar->setObjectName("Bar");
    bar->DisableArrange();
    auto button = new orv::test::FixedItem(bar, 23, 22);
    auto sep = new TToolbarSep(bar);
    new orv::test::FixedItem(bar, 23, 22);
    bar->SetDockedTo(dock1);
    bar->EnableArrange();
    settle();

    // On a control: the control has it.
    QTest::mousePress(bar, Qt::LeftButton, {}, button->geometry().center());
    EXPECT_FALSE(bar->Dragging());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, button->geometry().center());

    // On a separator: the bar is dragged, here down into the bottom dock.
    const QPoint onSep = sep->geometry().center();
    QTest::mousePress(bar, Qt::LeftButton, {}, onSep);
    ASSERT_TRUE(bar->Dragging());
    const QPoint target = bar->mapFromGlobal(globalRect(dock2).center());
    QTest::mouseMove(bar, target);
    EXPECT_EQ(bar->DragTarget(), dock2);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, target);
    EXPECT_FALSE(bar->Dragging());
    EXPECT_EQ(bar->DockedTo(), dock2);
    EXPECT_EQ(dock1->height(), 1);

    // Docks that forbid dragging keep their bars.
    dock2->SetAllowDrag(false);
    EXPECT_EQ(bar->NonClientMargins().left(), 2) << "no drag handle";
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(1, 5));
    EXPECT_FALSE(bar->Dragging());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(1, 5));
}
