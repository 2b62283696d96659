#include "CardTableFixture.h"

#include "cardtable/BoardView.h"
#include "cardtable/DragController.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

namespace orv::test {
namespace {

// The controller driven through the board view's own Qt events.
class DragViewTest : public CardTableTest {
protected:
    DragViewTest() : view(*board)
    {
        ctx->DragToMove = true;
        view.resize(800, 600);
        src = board->AddDeck();
        src->SetVShift(20);
        dst = board->AddDeck();
        dst->SetVLeft(200);
        dst->SetVShift(20);
        for (TCard* c : {put(src, 9, Hearts), put(src, 8, Clubs), put(dst, 10, Spades)})
            board->BringToFront(c);
        dst->OnAddWithRule.Set([](TDeck*, TCard*&, bool& Action, bool) { Action = true; });
        dc.attach(view);
    }
    ~DragViewTest() override { dc.detach(); }

    void mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, QPointF(p), QPointF(view.mapToGlobal(p)), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &e);
    }

    FakeClock clock;
    ScopedClock useClock{clock};
    BoardView view;
    DragController dc{*board};
    TDeck* src = nullptr;
    TDeck* dst = nullptr;
};

TEST_F(DragViewTest, ViewEventsDriveADropWithSpriteFrames)
{
    TCard* eight = src->TopCard;
    const QPoint grip = eight->Pos() + QPoint(20, 20);
    mouse(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, grip + QPoint(10, 0), Qt::NoButton, Qt::LeftButton);
    ASSERT_TRUE(dc.dragging());
    const int framesAtLift = view.framesShown();
    const QPoint over = dst->TopCard->Pos() + QPoint(30, 60);
    mouse(QEvent::MouseMove, over, Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(dc.accepting());
    EXPECT_GT(view.framesShown(), framesAtLift) << "the sprite follows the pointer";
    mouse(QEvent::MouseButtonRelease, over, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(dc.dragging());
    EXPECT_EQ(eight->HostDeck, dst);
    EXPECT_TRUE(eight->Visible());
    EXPECT_EQ(board->UndoList.size(), 1u);
}

// Pointer moves that queue up while the program is busy reach the board as one, the
// last: a drag may then begin on the very move that reaches its target, and the release
// that follows there drops the card. The card went back to its pile: the target was
// never asked, as the drag had begun where the release came.
TEST_F(DragViewTest, ADragBegunOnTheMoveThatReachesItsTargetDropsThere)
{
    TCard* eight = src->TopCard;
    const QPoint grip = eight->Pos() + QPoint(20, 20);
    const QPoint over = dst->TopCard->Pos() + QPoint(30, 60);
    mouse(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, over, Qt::NoButton, Qt::LeftButton);
    ASSERT_TRUE(dc.dragging());
    mouse(QEvent::MouseButtonRelease, over, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(dc.dragging());
    EXPECT_EQ(eight->HostDeck, dst);
    EXPECT_TRUE(eight->Visible());
    EXPECT_EQ(board->UndoList.size(), 1u);
}

TEST_F(DragViewTest, EscapeAbortsTheDragWhereverTheFocusIs)
{
    TCard* eight = src->TopCard;
    const QPoint grip = eight->Pos() + QPoint(20, 20);
    mouse(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, grip + QPoint(0, 30), Qt::NoButton, Qt::LeftButton);
    ASSERT_TRUE(dc.dragging());
    QWidget elsewhere; // another widget of the window holds the focus
    QKeyEvent over(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&elsewhere, &over);
    EXPECT_FALSE(dc.dragging());
    EXPECT_EQ(eight->HostDeck, src);
    EXPECT_TRUE(eight->Visible());
    EXPECT_FALSE(dc.escape()) << "no drag: Esc goes its usual way";
}

// A double click on a pile sends its card on (OnDoubleSelect) in every way of play,
// whether the pile was selected before the double click or its first click selects it.
// The clicks come as the window system gives them, so Qt makes the double click of two
// quick presses as it does for a real mouse: press, release, press, double click,
// release.
TEST_F(DragViewTest, ADoubleClickOnThePileActsWhateverItsSelection)
{
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QWindow* window = view.windowHandle();
    ASSERT_NE(window, nullptr);
    int doubles = 0;
    src->OnDoubleSelect.Set([&](TDeck* d) {
        EXPECT_EQ(d, src);
        ++doubles;
    });
    struct Case {
        const char* name;
        bool click, drag;      // ways of play
        bool selectedBefore;   // a click on the pile before the double click
    };
    const Case cases[] = {
        {"click and drag, selected by the double click", true, true, false},
        {"click and drag, selected before", true, true, true},
        {"click only, selected by the double click", true, false, false},
        {"click only, selected before", true, false, true},
        {"drag only", false, true, false},
        {"drag only, clicked before", false, true, true},
    };
    const QPoint on = src->TopCard->Pos() + QPoint(20, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx->ClickToMove = c.click;
        ctx->DragToMove = c.drag;
        doubles = 0;
        if (c.selectedBefore) {
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, on);
            EXPECT_EQ(board->SelectedDeck, c.click ? src : nullptr);
        }
        QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, on);
        // Whether it came is the count checked next.
        (void)QTest::qWaitFor([&] { return doubles > 0; }, 1000);
        EXPECT_EQ(doubles, 1);
        EXPECT_FALSE(ctx->DoubleClickSeen);
        // What the double click left selected goes, for the next case.
        if (board->SelectedDeck) {
            board->SelectedDeck->TopCard->SetSelected(false);
            board->SelectedDeck = nullptr;
        }
    }
}

} // namespace
} // namespace orv::test
