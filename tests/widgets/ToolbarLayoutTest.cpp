#include "ToolbarFixture.h"

using namespace orv;
using orv::test::FixedItem;
using orv::test::ToolbarTest;

namespace {

class ToolbarLayoutTest : public ToolbarTest {};

QSize clientSize(const TCustomToolWindow* w) { return w->ClientRect().size(); }

} // namespace

TEST_F(ToolbarLayoutTest, EmptyFloatingToolbarClientIs16By11)
{
    auto bar = makeBar("Empty", nullptr, {});
    bar->ChangeParent(form.get());
    EXPECT_TRUE(bar->Floating());
    EXPECT_EQ(clientSize(bar), QSize(16, 11));
    const QMargins m = bar->NonClientMargins();
    EXPECT_EQ(bar->size(), QSize(16 + m.left() + m.right(), 11 + m.top() + m.bottom()));
    EXPECT_GT(m.top(), m.bottom()) << "the caption sits on top";
}

TEST_F(ToolbarLayoutTest, DockedThicknessFollowsTheTallestButtonWhichCentresTheOthers)
{
    auto bar = makeBar("T", dock1, {22, 24});
    bar->SetDragHandleStyle(dhSingle);
    EXPECT_EQ(bar->height(), 24 + 4);
    EXPECT_EQ(bar->NonClientMargins().left(), 2 + 6);
    const auto kids = bar->findChildren<FixedItem*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(kids.size(), 2);
    // Client origin (8, 2); the 22-pixel button has 1 pixel above it.
    EXPECT_EQ(kids[0]->geometry(), QRect(8, 2 + 1, 23, 22));
    EXPECT_EQ(kids[1]->geometry(), QRect(8 + 23, 2, 23, 24));
    EXPECT_EQ(bar->width(), 8 + 46 + 2);
}

TEST_F(ToolbarLayoutTest, MainToolbarConfigurationsSpanTheirDocks)
{
    // The main toolbar: top dock, single drag handle, full size.
    auto main = makeBar("Toolbar2", dock1, {22, 22, 22});
    main->SetDragHandleStyle(dhSingle);
    main->SetFullSize(true);
    // The demonstration bar: bottom dock only, full size.
    auto demo = makeBar("DemoToolbar", dock2, {22, 22});
    demo->SetDockableTo(DockBit(dpBottom));
    demo->SetDragHandleStyle(dhSingle);
    demo->SetFullSize(true);
    settle();
    for (auto [bar, dock] : {std::pair{main, dock1}, std::pair{demo, dock2}}) {
        SCOPED_TRACE(bar->objectName().toStdString());
        EXPECT_EQ(bar->DockedTo(), dock);
        EXPECT_EQ(bar->x(), 0);
        EXPECT_EQ(bar->width(), dock->width());
        EXPECT_EQ(bar->height(), 26);
        EXPECT_EQ(dock->height(), 27);
    }
    EXPECT_EQ(dock1->y(), 0);
    EXPECT_EQ(dock2->y() + dock2->height(), form->height());
    // A wider form widens both bars.
    form->resize(700, 400);
    settle();
    EXPECT_EQ(main->width(), 700);
    EXPECT_EQ(demo->width(), 700);
}

TEST_F(ToolbarLayoutTest, FloatingLinesWrapAtTheChosenWidth)
{
    // Two groups of two 20-pixel buttons, split by a separator.
    auto bar = new TToolbar;
    bar->setObjectName("Wrap");
    bar->DisableArrange();
    new FixedItem(bar, 20, 20);
    new FixedItem(bar, 20, 20);
    auto sep = new TToolbarSep(bar);
    new FixedItem(bar, 20, 20);
    new FixedItem(bar, 20, 20);
    bar->ChangeParent(form.get());
    bar->EnableArrange();
    // One line: 4 + 40 + 6 + 40 + 4.
    EXPECT_EQ(clientSize(bar), QSize(94, 2 + 20 + 1));
    EXPECT_TRUE(bar->LineSeparators().isEmpty());

    // Room for one group per line: the second starts 6 pixels below the first, and the
    // separator that ended the first line becomes a line across the bar.
    bar->SetFloatRightX(60);
    EXPECT_EQ(clientSize(bar), QSize(48, 2 + 20 + 6 + 20 + 1));
    EXPECT_EQ(sep->width(), 0);
    ASSERT_EQ(bar->LineSeparators().size(), 1);
    EXPECT_EQ(bar->LineSeparators()[0].offset, 28);
    const auto kids = bar->findChildren<FixedItem*>(Qt::FindDirectChildrenOnly);
    const QPoint origin = bar->ClientRect().topLeft();
    EXPECT_EQ(kids[2]->pos() - origin, QPoint(4, 28));

    // Narrower than the widest button: the wrap width becomes that button + 8.
    bar->SetFloatRightX(5);
    EXPECT_EQ(clientSize(bar).width(), 28);
    for (auto k : kids)
        EXPECT_LE(k->x() + k->width() - origin.x(), 28 - 4);
}

TEST_F(ToolbarLayoutTest, FloatingShapesAndSnappingWhileResizing)
{
    auto bar = makeBar("Snap", nullptr, {20, 20, 20}, 20);
    bar->ChangeParent(form.get());
    EXPECT_EQ(bar->ListFloatingSizes(), (QList<QSize>{{68, 23}, {48, 43}, {28, 63}}));
    const QRect start = bar->geometry();
    const QMargins fm = bar->NonClientMargins();
    ASSERT_EQ(start.width(), 68 + fm.left() + fm.right());

    // Dragging the right edge in by less than the snap distance keeps the shape.
    const QPoint grab(start.x() + start.width() - 2, start.y() + 20);
    bar->BeginSizing(1, grab);
    bar->SizingMove(grab - QPoint(10, 0));
    EXPECT_EQ(bar->SizingOutline(), start);
    // Past the next narrower shape: snaps to it.
    bar->SizingMove(grab - QPoint(18, 0));
    EXPECT_EQ(bar->SizingOutline().size(), QSize(48, 43) + QSize(fm.left() + fm.right(), fm.top() + fm.bottom()));
    bar->EndSizing(true);
    EXPECT_EQ(bar->FloatRightX(), 48);
    EXPECT_EQ(clientSize(bar), QSize(48, 43));
    EXPECT_EQ(bar->pos(), start.topLeft());

    // Cancelled: nothing changes.
    bar->BeginSizing(1, grab);
    bar->SizingMove(grab + QPoint(100, 0));
    bar->EndSizing(false);
    EXPECT_EQ(bar->FloatRightX(), 48);
}

TEST_F(ToolbarLayoutTest, ChildrenAddedLaterAreLaidOutAndShown)
{
    auto bar = makeBar("Late", dock1, {22});
    const int before = bar->width();
    auto extra = new FixedItem(bar, 30, 22);
    settle();
    EXPECT_EQ(bar->width(), before + 30);
    EXPECT_TRUE(extra->isVisible());
    extra->hide();
    EXPECT_EQ(bar->width(), before);
    delete extra;
    extra = new FixedItem(bar, 40, 22);
    settle();
    EXPECT_EQ(bar->width(), before + 40);
}

TEST_F(ToolbarLayoutTest, ChildOrderCanFollowTheControlsPlacesAndVerticalDocksTurnTheLine)
{
    // Controls created in another order than they stand, as a form designer leaves them.
    auto bar = new TToolbar;
    bar->setObjectName("DemoToolbar");
    bar->DisableArrange();
    auto label = new FixedItem(bar, 40, 16);
    auto sep = new TToolbarSep(bar);
    auto button = new FixedItem(bar, 23, 22);
    button->move(0, 0);
    sep->move(30, 0);
    label->move(40, 0);
    bar->SetDragHandleStyle(dhSingle);
    bar->SetDockedTo(dock2);
    bar->SortChildOrderByPosition();
    bar->EnableArrange();
    const QPoint o = bar->ClientRect().topLeft();
    EXPECT_EQ(button->pos() - o, QPoint(0, 0));
    EXPECT_EQ(sep->geometry().translated(-o), QRect(23, 0, 6, 22));
    EXPECT_EQ(label->pos() - o, QPoint(29, 3));

    // On a vertical dock the handle moves to the top and the line runs downwards.
    bar->SetDockedTo(dock4);
    EXPECT_EQ(bar->NonClientMargins(), QMargins(2, 2 + 6, 2, 2));
    EXPECT_EQ(bar->width(), 40 + 4);
    EXPECT_EQ(button->pos() - bar->ClientRect().topLeft(), QPoint((40 - 23) / 2, 0));
    EXPECT_EQ(sep->geometry().translated(-bar->ClientRect().topLeft()), QRect(0, 22, 40, 6));
}
