#include "ToolbarFixture.h"

#include "widgets/toolbars/DragOutline.h"
#include "support/WindowPointer.h"

#include <QCursor>
#include <QImage>
#include <QTest>
#include <QWindow>

#include <vector>

using namespace orv;
using orv::test::ToolbarTest;

namespace {

// A window that never shows fails its case; one shown late on a busy machine does not.
constexpr int kExposeWait = 60000;

// A floating bar's frame is sized and dragged in screen points.
class BarPointer : public orv::test::WindowPointer {
public:
    explicit BarPointer(QWindow* window) : WindowPointer(window, Points::OnScreen) {}
};

class FloatingFrameTest : public ToolbarTest {
protected:
    // Three 20 x 20 buttons: one line of 68 x 23 inside the frame, or two lines of
    // 48 x 43, or three of 28 x 63.
    TToolbar* floatingBar()
    {
        TToolbar* bar = makeBar("Floater", nullptr, {20, 20, 20}, 20);
        bar->SetCaption("Run Demo");
        bar->ChangeParent(form.get());
        bar->SetFloatingPosition({300, 300});
        return bar;
    }

    static QSize frame(const TCustomToolWindow* bar)
    {
        const QMargins m = bar->NonClientMargins();
        return {m.left() + m.right(), m.top() + m.bottom()};
    }

    // The hatched outline on the screen while a frame is dragged (none: empty).
    static QRect shownOutline()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto o = qobject_cast<DragOutlineOverlay*>(w); o && o->isVisible())
                return o->geometry();
        return {};
    }

    static Qt::CursorShape windowCursor(const QWidget* bar) { return bar->windowHandle()->cursor().shape(); }
};

} // namespace

// Each edge of the frame shows its sizing cursor under the pointer; pressed and dragged,
// the outline follows it through the bar's shapes while the button is held, from the
// side opposite the edge, and the bar takes the outline's place on the release (Escape
// first leaves it as it was).
TEST_F(FloatingFrameTest, EachEdgeShowsItsCursorAndItsOutlineFollowsThePointer)
{
    struct Case {
        const char* what;
        Qt::Edge edge;
        QPoint step; // the pointer's way to the next shape; 7/3 of it reaches the one after
        bool escape;
    };
    const Case cases[] = {
        {"left edge, dragged right", Qt::LeftEdge, {15, 0}, false},
        {"right edge, dragged left", Qt::RightEdge, {-15, 0}, false},
        {"top edge, dragged up", Qt::TopEdge, {0, -15}, false},
        {"bottom edge, dragged down", Qt::BottomEdge, {0, 15}, false},
        {"right edge, Escape before the release", Qt::RightEdge, {-15, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TToolbar> bar(floatingBar());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.get(), kExposeWait));
        const QRect start = bar->geometry();
        const QSize fr = frame(bar.get());
        ASSERT_EQ(start.size(), QSize(68, 23) + fr);
        BarPointer pointer(bar->windowHandle());

        const int w = start.width(), h = start.height();
        QPoint local;
        switch (c.edge) {
        case Qt::LeftEdge: local = {0, h / 2}; break;
        case Qt::RightEdge: local = {w - 1, h / 2}; break;
        case Qt::TopEdge: local = {w / 2, 0}; break;
        case Qt::BottomEdge: local = {w / 2, h - 1}; break;
        }
        const bool across = c.edge == Qt::LeftEdge || c.edge == Qt::RightEdge;
        const QPoint grab = bar->mapToGlobal(local);
        const Qt::CursorShape sizing = across ? Qt::SizeHorCursor : Qt::SizeVerCursor;
        // The bar's own margin inside the frame, and a button, where no sizing cursor
        // shows, each after the edge: a pointer moves from the edge onto a button in one
        // step as often as not.
        const QPoint margin = bar->ClientRect().topLeft() + QPoint(1, 1);
        ASSERT_EQ(bar->childAt(margin), nullptr);
        QWidget* button = bar->childAt(bar->ClientRect().center());
        ASSERT_NE(button, nullptr);
        for (QPoint off : {bar->mapToGlobal(margin), button->mapToGlobal(button->rect().center())}) {
            pointer.move(off);
            EXPECT_EQ(windowCursor(bar.get()), Qt::ArrowCursor) << "off the edge, at " << off.x() << "," << off.y();
            pointer.move(grab);
            EXPECT_EQ(windowCursor(bar.get()), sizing) << "on the edge";
        }

        // The outline of a shape, its side opposite the dragged edge where it was.
        auto outline = [&](QSize client) {
            const QSize s = client + fr;
            QRect r(start.topLeft(), s);
            if (c.edge == Qt::LeftEdge)
                r.moveRight(start.right());
            if (c.edge == Qt::TopEdge)
                r.moveBottom(start.bottom());
            return r;
        };
        pointer.press(grab);
        EXPECT_EQ(shownOutline(), start);
        pointer.move(grab + c.step);
        EXPECT_EQ(shownOutline(), outline({48, 43}));
        const QPoint end = grab + c.step * 7 / 3;
        pointer.move(end);
        EXPECT_EQ(shownOutline(), outline({28, 63}));
        EXPECT_EQ(bar->geometry(), start) << "the bar itself waits for the release";
        if (c.escape) {
            QTest::keyPress(bar->windowHandle(), Qt::Key_Escape);
            EXPECT_TRUE(shownOutline().isEmpty()) << "gone as the key goes down";
            QTest::keyRelease(bar->windowHandle(), Qt::Key_Escape);
        }
        pointer.release(end);
        EXPECT_TRUE(shownOutline().isEmpty());
        EXPECT_FALSE(bar->Sizing());
        if (c.escape) {
            EXPECT_EQ(bar->geometry(), start);
            EXPECT_EQ(bar->ClientRect().size(), QSize(68, 23));
        } else {
            EXPECT_EQ(bar->geometry(), outline({28, 63}));
            EXPECT_EQ(bar->ClientRect().size(), QSize(28, 63));
        }
        // On a button once the bar has its new shape, the cursor is the ordinary one.
        pointer.move(bar->mapToGlobal(bar->ClientRect().center()));
        EXPECT_EQ(windowCursor(bar.get()), Qt::ArrowCursor);
    }
}

// A resize let go where the bar's new shape leaves a button under the pointer (the bar
// stops at its smallest shape, short of the pointer) shows the ordinary cursor there at
// once, with the pointer still; let go on the edge it was pressed on, the sizing cursor
// stays. A resize called off with Escape leaves the bar as it was and the pointer where
// it rests: over a button the cursor is the ordinary one at once, on the edge still the
// sizing one.
TEST_F(FloatingFrameTest, TheSizingCursorGoesWithTheResizeWhereTheBarLeavesAButtonUnderThePointer)
{
    struct Case {
        const char* what;
        Qt::Edge edge;
        bool toButton; // let go over the first button, else where pressed
        bool escape;   // Escape pressed with the button held
        Qt::CursorShape after;
    };
    const Case cases[] = {
        {"right edge pulled past the narrowest shape onto a button", Qt::RightEdge, true, false, Qt::ArrowCursor},
        {"bottom edge pushed past the lowest shape onto a button", Qt::BottomEdge, true, false, Qt::ArrowCursor},
        {"right edge let go where pressed", Qt::RightEdge, false, false, Qt::SizeHorCursor},
        {"bottom edge let go where pressed", Qt::BottomEdge, false, false, Qt::SizeVerCursor},
        {"right edge pulled onto a button, called off with Escape", Qt::RightEdge, true, true, Qt::ArrowCursor},
        {"bottom edge pushed onto a button, called off with Escape", Qt::BottomEdge, true, true, Qt::ArrowCursor},
        {"right edge called off with Escape where pressed", Qt::RightEdge, false, true, Qt::SizeHorCursor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TToolbar> bar(floatingBar());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.get(), kExposeWait));
        BarPointer pointer(bar->windowHandle());
        const int w = bar->width(), h = bar->height();
        const QPoint grab = bar->mapToGlobal(c.edge == Qt::RightEdge ? QPoint(w - 1, h / 2) : QPoint(w / 2, h - 1));
        QWidget* first = bar->childAt(bar->ClientRect().topLeft() + QPoint(10, 10));
        ASSERT_NE(first, nullptr);
        const QPoint onFirst = first->mapToGlobal(first->rect().center());
        const QPoint end = c.toButton ? onFirst : grab;

        pointer.move(grab);
        ASSERT_EQ(windowCursor(bar.get()), c.edge == Qt::RightEdge ? Qt::SizeHorCursor : Qt::SizeVerCursor);
        const QRect before = bar->geometry();
        pointer.press(grab);
        pointer.move(end);
        if (c.escape) {
            QTest::keyPress(bar->windowHandle(), Qt::Key_Escape);
            ASSERT_FALSE(bar->Sizing()) << "called off as the key goes down";
            EXPECT_EQ(windowCursor(bar.get()), c.after) << "with the pointer still, the key down";
            QTest::keyRelease(bar->windowHandle(), Qt::Key_Escape);
        }
        pointer.release(end);
        ASSERT_FALSE(bar->Sizing());
        if (c.escape) {
            ASSERT_EQ(bar->geometry(), before) << "the bar as it was";
        }
        if (c.toButton) {
            ASSERT_EQ(bar->childAt(bar->mapFromGlobal(end)), first) << "the bar stopped short of the pointer";
        }
        EXPECT_EQ(windowCursor(bar.get()), c.after) << "with the pointer still";
    }
}

// The close cross closes on a release only where it was pressed and the pointer is on
// it: moved off, it looks released and a release there closes nothing; moved back on, it
// looks pressed and closes again.
TEST_F(FloatingFrameTest, TheCloseCrossClosesOnlyWhenReleasedOnIt)
{
    enum Where { On, Caption, Outside };
    struct Case {
        const char* what;
        std::vector<Where> way; // the moves with the button held; the release is at the last
        bool closes;
    };
    const Case cases[] = {
        {"pressed and released on it", {On}, true},
        {"moved off onto the caption and released there", {Caption}, false},
        {"moved off the window and released there", {Caption, Outside}, false},
        {"moved off and back on, released on it", {Caption, Outside, On}, true},
        {"back on, then off again and released off", {Outside, On, Caption}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TToolbar> bar(floatingBar());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.get(), kExposeWait));
        std::vector<std::string> events;
        bar->OnCloseQuery = [&](TCustomToolWindow*, bool&) { events.push_back("query"); };
        bar->OnClose = [&](TCustomToolWindow*) { events.push_back("close"); };
        BarPointer pointer(bar->windowHandle());

        const QMargins m = bar->NonClientMargins();
        const QPoint on = bar->mapToGlobal(QPoint(bar->width() - m.right() - 5, m.top() / 2));
        const QPoint caption = bar->mapToGlobal(QPoint(m.left() + 5, m.top() / 2));
        ASSERT_EQ(bar->HitTest(bar->mapFromGlobal(on)), TCustomToolWindow::htClose);
        ASSERT_EQ(bar->HitTest(bar->mapFromGlobal(caption)), TCustomToolWindow::htClient);
        const QPoint places[] = {on, caption, bar->mapToGlobal(QPoint(bar->width() + 40, bar->height() + 30))};

        const QImage released = bar->grab().toImage();
        pointer.move(on);
        pointer.press(on);
        const QImage pressed = bar->grab().toImage();
        ASSERT_FALSE(pressed == released) << "the cross looks pressed";
        for (Where where : c.way) {
            pointer.move(places[where]);
            EXPECT_TRUE(bar->grab().toImage() == (where == On ? pressed : released)) << "at place " << int(where);
        }
        pointer.release(places[c.way.back()]);
        EXPECT_EQ(bar->Visible(), !c.closes);
        const std::vector<std::string> closing{"query", "close"};
        EXPECT_EQ(events, c.closes ? closing : std::vector<std::string>());
        if (!c.closes) {
            EXPECT_TRUE(bar->isVisible());
            EXPECT_TRUE(bar->grab().toImage() == released) << "the cross looks released";
        }
        EXPECT_FALSE(bar->Dragging()) << "the cross never drags the bar";
    }
}

// Pressed on the caption, the bar is dragged: its outline follows the pointer, keeping
// the point grabbed under it, and the bar floats to the outline's place on the release.
TEST_F(FloatingFrameTest, TheCaptionDragsTheBarAndItsOutlineFollowsThePointer)
{
    std::unique_ptr<TToolbar> bar(floatingBar());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.get(), kExposeWait));
    const QRect start = bar->geometry();
    BarPointer pointer(bar->windowHandle());
    const QMargins m = bar->NonClientMargins();
    const QPoint grab = bar->mapToGlobal(QPoint(m.left() + 5, m.top() / 2));

    pointer.move(grab);
    pointer.press(grab);
    for (QPoint by : {QPoint(40, 30), QPoint(-60, 50), QPoint(25, -70)}) {
        pointer.move(grab + by);
        EXPECT_EQ(shownOutline(), start.translated(by)) << by.x() << "," << by.y();
        EXPECT_EQ(bar->DragTarget(), nullptr) << "far from every dock";
    }
    EXPECT_EQ(bar->geometry(), start) << "the bar itself waits for the release";
    pointer.release(grab + QPoint(25, -70));
    EXPECT_FALSE(bar->Dragging());
    EXPECT_TRUE(shownOutline().isEmpty());
    EXPECT_TRUE(bar->Floating());
    EXPECT_EQ(bar->geometry(), start.translated(25, -70));
}
