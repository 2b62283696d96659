#include "ThemedFixture.h"

#include "widgets/themed/EnhCheckItemGrp.h"
#include "widgets/themed/EnhGroupBox.h"
#include "widgets/themed/EnhPanel.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

using namespace orv;
using orv::test::themedTestFont;

namespace {

class GroupsTest : public orv::test::ThemedTest {
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        form = std::make_unique<QWidget>();
        form->setFont(themedTestFont());
        form->resize(400, 300);
    }
    void showActive()
    {
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
    }
    static void click(QWidget* w, QPoint at)
    {
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &e);
        }
    }
    TEnhRadioGroup* radioGroup(int items)
    {
        auto* g = new TEnhRadioGroup(form.get());
        g->SetCaption("Choose");
        g->setGeometry(10, 10, 279, 99);
        for (int i = 0; i < items; ++i)
            g->Items().Add(QStringLiteral("Item %1").arg(i));
        return g;
    }
    std::unique_ptr<QWidget> form;
};

} // namespace

TEST_F(GroupsTest, CaptionCheckBoxAndChildren)
{
    auto* group = new TEnhGroupBox(form.get());
    group->SetCaption("Options");
    group->setGeometry(10, 10, 200, 100);
    auto* child = new QWidget(group);
    int clicks = 0;
    group->OnClick = [&](QObject*) { ++clicks; };
    showActive();
    group->Compose();

    // Without the caption box, a click on the caption does nothing.
    click(group, group->CaptionRect().center());
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(group->CheckBoxChecked());
    EXPECT_TRUE(child->isEnabled());

    group->SetShowCheckBox(true);
    group->SetAutoDisableChildren(true);
    group->Compose();
    EXPECT_EQ(group->CheckBoxRect(), QRect(8, 13 / 2 - 13 / 2, 13, 13));
    EXPECT_EQ(group->CaptionRect().left(), 8 + 13 + 5 - 1);
    click(group, group->CaptionRect().center());
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(group->CheckBoxChecked());
    EXPECT_FALSE(child->isEnabled());
    click(group, group->CheckBoxRect().center());
    EXPECT_TRUE(child->isEnabled());

    // Only while the group box itself is enabled are the children switched on again.
    group->setEnabled(false);
    group->SetCheckBoxChecked(false);
    group->SetCheckBoxChecked(true);
    group->setEnabled(true);
    EXPECT_FALSE(child->isEnabled());

    // Switching the rule off leaves the children as they are.
    group->SetAutoDisableChildren(false);
    group->SetCheckBoxChecked(false);
    EXPECT_FALSE(child->isEnabled());

    // Space toggles the box.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QCoreApplication::sendEvent(group, &space);
    EXPECT_TRUE(group->CheckBoxChecked());
}

TEST_F(GroupsTest, FramePaintsThroughHalfTheCaption)
{
    auto* group = new TEnhGroupBox(form.get());
    group->SetCaption("Cap");
    group->setGeometry(0, 0, 100, 60);
    form->show();
    const QImage img = group->Compose();
    const int top = 13 / 2; // half the caption's height
    EXPECT_EQ(img.pixelColor(2, top), clBtnShadow());        // etched line, dark part
    EXPECT_EQ(img.pixelColor(2, top + 1), clBtnHighlight()); // and its light part
    EXPECT_EQ(img.pixelColor(60, top), clBtnShadow());       // right of the caption
    EXPECT_NE(img.pixelColor(group->CaptionRect().left() + 2, top), clBtnShadow()); // not through it
    EXPECT_EQ(img.pixelColor(50, 58), clBtnShadow());        // bottom edge
    EXPECT_EQ(img.pixelColor(50, 30), clBtnFace());

    // Without a caption the top edge is unbroken; without the top side there is none.
    group->SetCaption("");
    const QImage open = group->Compose();
    EXPECT_EQ(open.pixelColor(12, top), clBtnShadow());
    group->SetBorderSides(ebsLeft | ebsRight | ebsBottom);
    const QImage noTop = group->Compose();
    EXPECT_EQ(noTop.pixelColor(50, top), clBtnFace());

    // Children sit below the caption band.
    EXPECT_EQ(group->contentsMargins().top(), 1 + 13 + 2);
}

TEST_F(GroupsTest, ArrangeItemsWorkedExample)
{
    auto* g = radioGroup(3);
    showActive();
    EXPECT_EQ(g->CaptionHeight(), 13);
    ASSERT_EQ(g->ButtonCount(), 3);
    EXPECT_EQ(g->Button(0)->geometry(), QRect(5, 14, 269, 27));
    EXPECT_EQ(g->Button(1)->geometry(), QRect(5, 41, 269, 27));
    EXPECT_EQ(g->Button(2)->geometry(), QRect(5, 68, 269, 27));
    EXPECT_TRUE(g->Button(0)->isVisible());
    EXPECT_EQ(g->Button(1)->Caption(), "Item 1");

    // Five items in two columns: three rows, lines 0-2 left, 3-4 right.
    g->Items().Add("Item 3");
    g->Items().Add("Item 4");
    g->SetColumns(2);
    const int w = (279 - 10) / 2;
    EXPECT_EQ(g->Button(2)->x(), 5);
    EXPECT_EQ(g->Button(3)->geometry().topLeft(), QPoint(5 + w, g->Button(0)->y()));
    EXPECT_EQ(g->Button(4)->y(), g->Button(1)->y());
    g->SetColumns(0);
    EXPECT_EQ(g->Columns(), 1);
    g->SetColumns(17);
    EXPECT_EQ(g->Columns(), 16);

    // Fixed heights and spacing.
    g->SetColumns(1);
    g->SetItemHeight(20);
    g->SetItemSpacing(3);
    EXPECT_EQ(g->Button(1)->geometry(), QRect(5, 14 + 23, 269, 20));
}

TEST_F(GroupsTest, ItemIndexAndClicks)
{
    auto* g = radioGroup(3);
    int clicks = 0;
    g->OnClick = [&](QObject*) { ++clicks; };
    showActive();

    g->SetItemIndex(5);
    EXPECT_EQ(g->ItemIndex(), 2);
    EXPECT_TRUE(g->Button(2)->Checked());
    EXPECT_EQ(clicks, 0); // the setter raises no click
    g->SetItemIndex(-7);
    EXPECT_EQ(g->ItemIndex(), -1);
    EXPECT_FALSE(g->Button(2)->Checked());

    g->SetItemIndex(0);
    click(g->Button(1), QPoint(3, 3));
    EXPECT_EQ(g->ItemIndex(), 1);
    EXPECT_EQ(clicks, 1); // another line: exactly one
    EXPECT_FALSE(g->Button(0)->Checked());
    click(g->Button(1), QPoint(3, 3));
    EXPECT_EQ(clicks, 1); // the same line: none
    EXPECT_TRUE(g->Button(1)->TabStop());
    EXPECT_FALSE(g->Button(0)->TabStop());

    // Deleting lines past the selection drops it before the buttons are rebuilt.
    g->SetItemIndex(2);
    g->Items().Delete(2);
    EXPECT_EQ(g->ItemIndex(), -1);
    EXPECT_EQ(g->ButtonCount(), 2);

    // While the form is built the raw value is kept until the rebuild checks it.
    auto* loading = new TEnhRadioGroup(form.get());
    loading->setGeometry(0, 120, 200, 80);
    loading->BeginLoad();
    loading->SetItemIndex(1);
    loading->Items().Add("a");
    loading->Items().Add("b");
    EXPECT_EQ(loading->ItemIndex(), 1);
    EXPECT_EQ(loading->ButtonCount(), 0);
    loading->Loaded();
    ASSERT_EQ(loading->ButtonCount(), 2);
    EXPECT_TRUE(loading->Button(1)->Checked());
}

TEST_F(GroupsTest, CaptionBoxEnablesItemsAndSpaceOnAnItemLeavesIt)
{
    auto* g = radioGroup(3);
    g->SetShowCheckBox(true);
    int clicks = 0;
    g->OnClick = [&](QObject*) { ++clicks; };
    showActive();
    g->SetItemIndex(1);

    g->SetCheckBoxChecked(false);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(g->IsItemEnabled(i));
    g->setEnabled(false);
    g->setEnabled(true); // enabling the group leaves the items off while the box is clear
    EXPECT_FALSE(g->Button(0)->isEnabled());
    g->Compose();
    click(g, g->CheckBoxRect().center());
    EXPECT_TRUE(g->CheckBoxChecked());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(g->IsItemEnabled(0));
    EXPECT_EQ(g->ItemIndex(), 1);

    // EnableItem works on one line and ignores lines that do not exist.
    g->EnableItem(0, false);
    g->EnableItem(7, false);
    EXPECT_FALSE(g->IsItemEnabled(0));
    EXPECT_TRUE(g->IsItemEnabled(2));
    EXPECT_FALSE(g->IsItemEnabled(-1));

    // A Space on an item selects the item; the caption box stays as it was.
    int keys = 0;
    g->OnKeyDown = [&](QObject*, QKeyEvent*) { ++keys; };
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QCoreApplication::sendEvent(g->Button(2), &space);
    EXPECT_EQ(g->ItemIndex(), 2);
    EXPECT_TRUE(g->CheckBoxChecked());
    EXPECT_EQ(keys, 1); // the group still hears the key

    // Hints: a shorter list leaves the later buttons' hints alone.
    g->Hints().Add("First|More about the first");
    EXPECT_EQ(g->Button(0)->toolTip(), "First");
    EXPECT_TRUE(g->Button(2)->Hint().isEmpty());
}

// The arrow keys move along the lines of a group (round the ends, past disabled lines)
// and check the line they reach, which clicks the group; they never take the focus out
// of the group. Loose radio buttons on one parent go the same way, in tab order.
TEST_F(GroupsTest, ArrowKeysMoveToAndCheckTheNextLine)
{
    auto* before = new QPushButton("Before", form.get());
    auto* g = radioGroup(4);
    auto* after = new QPushButton("After", form.get());
    before->setGeometry(300, 10, 80, 24);
    after->setGeometry(300, 40, 80, 24);
    int clicks = 0;
    g->OnClick = [&](QObject*) { ++clicks; };
    g->SetItemIndex(0);
    showActive();
    g->Button(0)->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(g->Button(0)->hasFocus());

    struct Step {
        Qt::Key key;
        int line;   // the line checked and focused afterwards
        int clicks; // group clicks so far
    };
    const Step steps[] = {
        {Qt::Key_Down, 1, 1}, {Qt::Key_Right, 2, 2}, {Qt::Key_Down, 3, 3}, {Qt::Key_Down, 0, 4}, // round the end
        {Qt::Key_Up, 3, 5},   {Qt::Key_Left, 2, 6},  {Qt::Key_Up, 1, 7},
    };
    for (const Step& s : steps) {
        QTest::keyClick(QApplication::focusWidget(), s.key);
        EXPECT_EQ(g->ItemIndex(), s.line) << s.key;
        EXPECT_TRUE(g->Button(s.line)->hasFocus()) << s.key;
        EXPECT_TRUE(g->Button(s.line)->TabStop()) << "the checked line is the group's tab stop";
        EXPECT_EQ(clicks, s.clicks) << s.key;
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g->Button(i)->Checked(), i == 1) << i;

    // A disabled line is passed over; with a single line left the focus stays put.
    g->EnableItem(2, false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(g->ItemIndex(), 3);
    g->EnableItem(0, false);
    g->EnableItem(1, false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(g->Button(3)->hasFocus());
    EXPECT_EQ(g->ItemIndex(), 3);
    EXPECT_EQ(clicks, 8);

    // Loose radio buttons: the check box between them is passed over, the order is the
    // tab order, and a keypad arrow counts too.
    auto* panel = new QWidget(form.get());
    panel->setGeometry(10, 120, 200, 100);
    auto* a = new TEnhRadioButton(panel);
    auto* box = new TEnhCheckBox(panel);
    auto* c = new TEnhRadioButton(panel);
    auto* b = new TEnhRadioButton(panel);
    QWidget::setTabOrder(a, box);
    QWidget::setTabOrder(box, b);
    QWidget::setTabOrder(b, c);
    int looseClicks = 0;
    for (auto* r : {a, b, c})
        QObject::connect(r, &QAbstractButton::clicked, [&] { ++looseClicks; });
    panel->show();
    a->SetChecked(true);
    a->setFocus(Qt::TabFocusReason);
    QTest::keyClick(a, Qt::Key_Down);
    EXPECT_TRUE(b->hasFocus());
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    QTest::keyClick(b, Qt::Key_Down, Qt::KeypadModifier);
    EXPECT_TRUE(c->Checked());
    QTest::keyClick(c, Qt::Key_Down);
    EXPECT_TRUE(a->Checked());
    EXPECT_FALSE(box->hasFocus());
    EXPECT_EQ(looseClicks, 3);
    // With a modifier the key is not ours.
    QTest::keyClick(a, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_TRUE(a->Checked());
}

TEST_F(GroupsTest, PanelBackgroundsMovingAndHandles)
{
    auto* panel = new TEnhPanel(form.get());
    panel->setGeometry(20, 20, 120, 80);
    int moves = 0;
    panel->OnMove = [&](QObject*) { ++moves; };
    form->show();

    panel->SetBackgroundType(bgtTileBitmap); // no picture: a colour fill
    EXPECT_EQ(panel->BackgroundType(), bgtColorFill);
    QImage tile(4, 4, QImage::Format_RGB32);
    tile.fill(QColor(10, 20, 30));
    panel->SetBackground(tile);
    panel->SetBackgroundType(bgtTileBitmap);
    EXPECT_EQ(panel->BackgroundType(), bgtTileBitmap);
    const QImage painted = panel->Compose();
    EXPECT_EQ(painted.pixelColor(40, 40), QColor(10, 20, 30));
    EXPECT_EQ(painted.pixelColor(0, 0), clBtnHighlight()); // the raised outer bevel
    EXPECT_EQ(painted.pixelColor(119, 79), clBtnShadow());
    panel->SetBackground(QImage());
    EXPECT_EQ(panel->BackgroundType(), bgtColorFill);

    // Gradients.
    panel->SetBevelOuter(bvNone);
    panel->SetGradientStartColor(QColor(255, 0, 0));
    panel->SetGradientEndColor(QColor(0, 0, 255));
    panel->SetGradientSteps(2);
    panel->SetBackgroundType(bgtHorzGradient);
    const QImage grad = panel->Compose();
    EXPECT_EQ(grad.pixelColor(10, 40), QColor(255, 0, 0));
    EXPECT_EQ(grad.pixelColor(110, 40), QColor(0, 0, 255));

    // A move raises OnMove; a resize from the bottom-right corner does not.
    panel->SetMovable(true);
    auto drag = [&](QPoint from, QPoint to) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), panel->mapToGlobal(QPointF(from)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panel, &press);
        const QPointF globalTo = panel->mapToGlobal(QPointF(from)) + QPointF(to - from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), globalTo, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panel, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(to), globalTo, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panel, &release);
    };
    drag({50, 40}, {60, 45});
    EXPECT_EQ(panel->pos(), QPoint(30, 25));
    EXPECT_EQ(moves, 1);
    panel->SetMovable(false);
    panel->SetResizable(true);
    EXPECT_EQ(panel->HitTest({119, 79}), HTBOTTOMRIGHT);
    drag({119, 79}, {129, 89});
    EXPECT_EQ(panel->size(), QSize(130, 90));
    EXPECT_EQ(panel->pos(), QPoint(30, 25));
    EXPECT_EQ(moves, 1);

    // Grab handles take their strip off the client area and answer the mouse by kind.
    panel->SetResizable(false);
    TEnhPanelGrabHandle& left = panel->GrabHandle(0);
    left.Enabled = true;
    left.Visible = true;
    left.Size = 8;
    left.Kind = ghkMove;
    left.BevelKind = bvRaised;
    panel->UpdateGrabHandles();
    EXPECT_EQ(panel->contentsMargins().left(), 8);
    EXPECT_EQ(panel->HitTest({4, 40}), HTCAPTION);
    left.Kind = ghkResize;
    EXPECT_EQ(panel->HitTest({4, 40}), HTLEFT);
    EXPECT_EQ(panel->HitTest({60, 40}), HTCLIENT);

    // A transparent tinted panel mixes its colour into what shows through.
    panel->SetTransparent(true);
    panel->SetColor(QColor(0, 0, 0));
    panel->SetTintLevel(128);
    const QImage tinted = panel->Compose();
    EXPECT_EQ(tinted.pixelColor(60, 40).alpha(), 128);
}
