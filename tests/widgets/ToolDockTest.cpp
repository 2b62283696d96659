/*
 * Checks how a TToolDock places, moves, hides and refuses what is put into it. The tests take
 * dock1 and makeBar from the ToolbarTest fixture, change rows, positions or visibility, and read
 * the result back as pixel geometry. In dock1 the sums start with a bound line of 1 pixel, and a
 * row is 4 pixels thicker than its item. Setters rearrange the dock at once, so the order of setup
 * calls matters.
 */
#include "ToolbarFixture.h"

using namespace orv;
using orv::test::FixedItem;
using orv::test::ToolbarTest;

namespace {

class DockTest : public ToolbarTest {};

} // namespace

TEST_F(DockTest, RowAtPositionForOneRowOf22Pixels)
{
    makeBar("A", dock1, {22});
    ASSERT_EQ(dock1->RowThickness(), std::vector<int>{22});
    struct Case {
        int from, to;
        TToolDock::RowHit hit;
    };
    // The ranges join without gaps, so offsets 0 to 200 are all tried. The dock is 27 pixels high
    // here (1 + 22 + 4): the band 21 to 30 straddles the row's far edge, and offsets beyond the
    // dock still get an answer.
    const Case cases[] = {
        {0, 4, {0, true}},
        {5, 20, {0, false}},
        {21, 30, {1, true}},
        {31, 200, {1, false}},
    };
    for (const Case& c : cases)
        for (int off = c.from; off <= c.to; ++off)
            EXPECT_EQ(dock1->RowAtPosition(off), c.hit) << "offset " << off;
}

TEST_F(DockTest, RowsAreCompactedAndStackedWithTheirFrames)
{
    auto a = makeBar("A", dock1, {22});
    auto b = makeBar("B", dock1, {30});
    a->SetDockRow(0);
    // This leaves row 1 empty, so B is renumbered from 2 to 1.
    b->SetDockRow(2);
    EXPECT_EQ(b->DockRow(), 1);
    EXPECT_EQ(dock1->RowThickness(), (std::vector<int>{22, 30}));
    // Row 0 takes 22 + 4 pixels below the bound line; row 1 follows.
    EXPECT_EQ(a->y(), 1);
    EXPECT_EQ(b->y(), 1 + 26);
    EXPECT_EQ(b->height(), 34);
    EXPECT_EQ(dock1->height(), 1 + 26 + 34);

    // Row numbers set in code are compacted however far out they are.
    a->SetDockRow(-7);
    b->SetDockRow(2000000000);
    EXPECT_EQ(a->DockRow(), 0);
    EXPECT_EQ(b->DockRow(), 1);

    dock1->SetLimitToOneRow(true);
    EXPECT_EQ(b->DockRow(), 0);
    EXPECT_EQ(dock1->height(), 1 + 34);
    EXPECT_EQ(a->x(), b->x() + b->width()) << "side by side";
}

TEST_F(DockTest, OverlapsArePushedAndLongRowsPushedBackButNotBelowZero)
{
    const int len = dock1->ClientLength();
    ASSERT_GT(len, 200);
    auto a = makeBar("A", dock1, {22, 22}); // 2 * 23 + frame 4 + handle 9 = 59 wide
    auto b = makeBar("B", dock1, {22, 22});
    ASSERT_EQ(a->width(), 59);
    // Docking the second bar pushed the first along; put them where the test wants them.
    b->SetDockPos(200);
    a->SetDockPos(10);
    b->SetDockPos(20);
    // The second bar starts where the first ends; the stored position says so too.
    EXPECT_EQ(a->x(), 10);
    EXPECT_EQ(b->x(), 10 + 59);
    EXPECT_EQ(b->DockPos(), 69);

    // Beyond the far end: pushed back so that it ends at the dock's end.
    b->SetDockPos(len - 20);
    EXPECT_EQ(b->x(), len - 59);
    EXPECT_EQ(b->DockPos(), len - 20) << "placement only, without clipping";
    // Until now DockPos kept the requested len - 20, although B was drawn 39 pixels further back.
    // Passing true writes the clipped place into it.
    dock1->ArrangeToolbars(true);
    EXPECT_EQ(b->DockPos(), len - 59);

    // A row longer than the dock: the first bar stays at 0, the rest overflow.
    QWidget plain;
    // Declared after its parent so that it is destroyed first; a parent widget deletes its
    // remaining children, and this one is on the stack.
    TToolDock narrow(&plain, dpTop);
    narrow.resize(100, 0);
    auto x = makeBar("X", &narrow, {22, 22});
    auto y = makeBar("Y", &narrow, {22, 22});
    // Two bars of 59 need 118 pixels and only 100 exist. Pulling Y back to 41 would drive X to
    // -18, so Y runs past the end instead.
    y->SetDockPos(50);
    x->SetDockPos(0);
    EXPECT_EQ(x->x(), 0);
    EXPECT_EQ(y->x(), 59);
}

TEST_F(DockTest, FullSizeBarTakesRowZeroAloneAndSpansTheDock)
{
    auto a = makeBar("A", dock1, {22});
    auto b = makeBar("B", dock1, {22});
    auto c = makeBar("C", dock1, {22});
    b->SetDockRow(0);
    c->SetDockRow(1);
    // A shares row 0 with B until it becomes full size. It then needs the row alone, so B and C
    // each move down one row.
    a->SetDockRow(0);
    a->SetDockPos(40);
    a->SetFullSize(true);
    EXPECT_EQ(a->DockRow(), 0);
    EXPECT_EQ(b->DockRow(), 1);
    EXPECT_EQ(c->DockRow(), 2);
    EXPECT_EQ(a->DockPos(), 0);
    EXPECT_EQ(a->x(), 0);
    EXPECT_EQ(a->width(), dock1->ClientLength());
}

TEST_F(DockTest, EmptyDockThicknessAndBottomDockKeepsItsBottomEdge)
{
    EXPECT_EQ(dock1->height(), 1) << "bound line only";
    dock1->SetFixAlign(true);
    EXPECT_EQ(dock1->height(), 2);

    // Without a layout a bottom dock grows upwards.
    QWidget plain;
    TToolDock bottom(&plain, dpBottom);
    // Height 0 at y 300 puts the bottom edge at 300; growing to 26 must therefore move y to 274.
    bottom.setGeometry(0, 300, 400, 0);
    auto bar = new TToolbar;
    // Holds back arranging until the bar has its item and its dock; the EnableArrange below is the
    // matching call.
    bar->DisableArrange();
    new FixedItem(bar, 23, 22);
    bar->SetDockedTo(&bottom);
    bar->EnableArrange();
    EXPECT_EQ(bottom.height(), 26);
    EXPECT_EQ(bottom.y() + bottom.height(), 300);
}

TEST_F(DockTest, HidingABarRemovesItFromTheDockAndReports)
{
    auto a = makeBar("A", dock1, {22});
    std::vector<std::pair<bool, TCustomToolWindow*>> events;
    // Set after A was docked, so that insertion is not recorded and two events remain: the
    // removal, then the return.
    dock1->OnInsertRemoveBar = [&](TToolDock*, bool inserting, TCustomToolWindow* bar) { events.push_back({inserting, bar}); };
    a->SetVisible(false);
    EXPECT_TRUE(dock1->VisibleBars().isEmpty());
    EXPECT_TRUE(dock1->MemberBars().contains(a));
    EXPECT_EQ(dock1->height(), 1);
    a->SetVisible(true);
    EXPECT_EQ(dock1->height(), 27);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[0].first);
    EXPECT_TRUE(events[1].first);
}

TEST_F(DockTest, MisplacedControlsRaiseTheirMessages)
{
    auto bar = makeBar("A", dock1, {22});
    // A call that returns without throwing is a failure too, and the message must match in full.
    auto expectMessage = [](auto&& fn, const QString& text) {
        try {
            fn();
            ADD_FAILURE() << "no exception for " << text.toStdString();
        } catch (const EInvalidOperation& e) {
            EXPECT_EQ(e.message(), text);
        }
    };
    expectMessage([&] { TToolDock d(dock1); },
                  "A TToolDock control cannot be placed inside a tool window or another TToolDock");
    expectMessage([&] { TToolDock d(bar); },
                  "A TToolDock control cannot be placed inside a tool window or another TToolDock");
    expectMessage([&] { dock1->SetPosition(dpLeft); },
                  "Cannot change Position of a TToolDock if it already contains controls");
    EXPECT_EQ(dock1->Position(), dpTop);
    expectMessage([&] { bar->ChangeParent(centre); },
                  "A tool window can only be placed on a TToolDock or directly on the form");
    EXPECT_EQ(bar->DockedTo(), dock1);
    expectMessage([&] { TToolbarSep s(centre); }, "TToolbarSep can only be placed on a TToolbar");
    TToolbarSep sep(bar);
    expectMessage([&] { sep.SetParent(centre); }, "TToolbarSep can only be placed on a TToolbar");
    EXPECT_EQ(sep.parentWidget(), bar);

    TToolbar loose;
    loose.setObjectName("Loose");
    expectMessage([&] { loose.SetDockedTo(nullptr); }, "Control 'Loose' has no parent window");
}
