#include <gtest/gtest.h>

#include "platform/ClassicDraw.h"
#include "platform/Timer.h"
#include "widgets/toolbars/DockBar.h"
#include "widgets/toolbars/DockBarCmn.h"
#include "widgets/toolbars/DockBarTlbr.h"
#include "widgets/toolbars/ToolbarButton.h"

#include <QApplication>
#include <QBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace orv;

namespace {

using S = TButtonDrawState;

// A shown window with buttons at known places; the pointer and the
// application's activity are faked.
class ToolbarButtonFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.setGeometry(100, 100, 200, 60);
        pointer = QPoint(-1000, -1000);
        active = true;
        TToolbarButton::SetCursorProbe([this] { return pointer; });
        SetAppActiveProbe([this] { return active; });
    }
    void TearDown() override
    {
        TToolbarButton::SetCursorProbe(nullptr);
        SetAppActiveProbe(nullptr);
    }

    TToolbarButton* addButton(int x)
    {
        auto b = new TToolbarButton(&window);
        b->move(x, 4);
        return b;
    }
    void showWindow()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    static void send(TToolbarButton* b, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent e(type, QPointF(pos), QPointF(b->mapToGlobal(pos)), type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, Qt::NoModifier);
        QApplication::sendEvent(b, &e);
    }
    // The pointer moves over `b` at `pos`, as the window system would report it.
    void hover(TToolbarButton* b, QPoint pos)
    {
        pointer = b->mapToGlobal(pos);
        QMouseEvent e(QEvent::MouseMove, QPointF(pos), QPointF(pointer), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(b, &e);
    }

    // A click as the window system delivers it, so an open menu sees it first.
    static void clickThroughWindow(TToolbarButton* b, QPoint pos)
    {
        QWindow* w = b->window()->windowHandle();
        QTest::mouseClick(w, Qt::LeftButton, {}, b->mapTo(b->window(), pos));
    }

    QWidget window;
    QPoint pointer;
    bool active = true;
};

} // namespace

TEST_F(ToolbarButtonFixture, GroupsLatchOneButtonAndReleaseOnlyWithAllowAllUp)
{
    for (bool allowAllUp : {false, true}) {
        SCOPED_TRACE(allowAllUp ? "AllowAllUp" : "without AllowAllUp");
        TToolbarButton* play = addButton(0);
        TToolbarButton* pause = addButton(30);
        int clicks = 0;
        play->OnClick = pause->OnClick = [&](TToolbarButton*) { ++clicks; };
        play->SetGroupIndex(122);
        pause->SetGroupIndex(122);
        play->SetAllowAllUp(allowAllUp);
        EXPECT_EQ(pause->AllowAllUp(), allowAllUp); // copied across the group

        play->Click();
        EXPECT_TRUE(play->Down());
        EXPECT_EQ(play->State(), S::dsLatched);
        pause->Click();
        EXPECT_TRUE(pause->Down());
        EXPECT_FALSE(play->Down());
        EXPECT_EQ(play->State(), S::dsUp);

        // Releasing the latched button by clicking it or by SetDown.
        pause->Click();
        EXPECT_EQ(pause->Down(), !allowAllUp);
        pause->SetDown(true);
        pause->SetDown(false);
        EXPECT_EQ(pause->Down(), !allowAllUp);
        EXPECT_EQ(clicks, 3);
        delete play;
        delete pause;
    }

    // Group index 0 never latches.
    TToolbarButton* stop = addButton(60);
    stop->SetAllowAllUp(true);
    stop->SetDown(true);
    EXPECT_FALSE(stop->Down());
    stop->Click();
    EXPECT_FALSE(stop->Down());
    EXPECT_EQ(stop->State(), S::dsUp);
}

TEST_F(ToolbarButtonFixture, PressLeaveReleaseDoesNotClickButComingBackDoes)
{
    TToolbarButton* b = addButton(0);
    int clicks = 0;
    b->OnClick = [&](TToolbarButton*) { ++clicks; };
    showWindow();

    send(b, QEvent::MouseButtonPress, {5, 5});
    EXPECT_EQ(b->State(), S::dsPressed);
    send(b, QEvent::MouseMove, {60, 5});
    EXPECT_EQ(b->State(), S::dsUp);
    send(b, QEvent::MouseButtonRelease, {60, 5});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->State(), S::dsUp);

    send(b, QEvent::MouseButtonPress, {5, 5});
    send(b, QEvent::MouseMove, {60, 5});
    send(b, QEvent::MouseMove, {6, 6});
    EXPECT_EQ(b->State(), S::dsPressed);
    send(b, QEvent::MouseButtonRelease, {6, 6});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->State(), S::dsUp);

    // A disabled button ignores presses altogether.
    b->setEnabled(false);
    EXPECT_EQ(b->State(), S::dsDisabled);
    QTest::mouseClick(b, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(clicks, 1);
    b->setEnabled(true);
    EXPECT_EQ(b->State(), S::dsUp);
}

TEST_F(ToolbarButtonFixture, HotLookLeavesOnTheNextTickOnceThePointerIsElsewhere)
{
    TToolbarButton* b = addButton(0);
    int entered = 0, exited = 0;
    b->OnMouseEnter = [&](TToolbarButton*) { ++entered; };
    b->OnMouseExit = [&](TToolbarButton*) { ++exited; };
    showWindow();

    hover(b, {10, 10});
    ASSERT_EQ(TToolbarButton::HotButton(), b);
    EXPECT_EQ(b->State(), S::dsHot);
    EXPECT_TRUE(TToolbarButton::ButtonExitTimer()->Enabled());
    EXPECT_EQ(TToolbarButton::ButtonExitTimer()->Interval(), 125);

    // Still over the button: a tick changes nothing.
    TToolbarButton::ButtonExitTimer()->Fire();
    EXPECT_EQ(b->State(), S::dsHot);

    // The pointer jumps off the window without another event reaching the button.
    pointer = QPoint(-500, -500);
    // (A QTRY macro only returns from the case: a gtest case would pass on.)
    ASSERT_TRUE(QTest::qWaitFor([&] { return b->State() == S::dsUp; }, 60000)) << "the hot look stays";
    EXPECT_EQ(TToolbarButton::HotButton(), nullptr);
    EXPECT_FALSE(TToolbarButton::ButtonExitTimer()->Enabled());
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(exited, 1);
}

TEST_F(ToolbarButtonFixture, OnlyOneButtonIsHotAndOnlyWhileTheApplicationIsActive)
{
    TToolbarButton* a = addButton(0);
    TToolbarButton* b = addButton(30);
    showWindow();

    hover(a, {5, 5});
    hover(b, {5, 5});
    EXPECT_EQ(TToolbarButton::HotButton(), b);
    EXPECT_EQ(a->State(), S::dsUp);
    EXPECT_EQ(b->State(), S::dsHot);

    // Losing activation takes the hot look away.
    active = false;
    QEvent deactivate(QEvent::ApplicationStateChange);
    DispatchHook(hkActivateApp, nullptr, &deactivate);
    EXPECT_EQ(b->State(), S::dsUp);
    EXPECT_EQ(TToolbarButton::HotButton(), nullptr);

    // Inactive, a button turns hot only when it shows its border regardless.
    hover(a, {6, 6});
    EXPECT_EQ(TToolbarButton::HotButton(), nullptr);
    a->SetShowBorderWhenInactive(true);
    hover(a, {7, 7});
    EXPECT_EQ(TToolbarButton::HotButton(), a);
    DispatchHook(hkActivateApp, nullptr, &deactivate);
    EXPECT_EQ(TToolbarButton::HotButton(), a);

    // A mouse move aimed at any other widget ends it at once.
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    DispatchHook(hkMouseMove, &window, &move);
    EXPECT_EQ(TToolbarButton::HotButton(), nullptr);
    EXPECT_EQ(a->State(), S::dsUp);
}

TEST_F(ToolbarButtonFixture, ClickOnTheArrowWhileItsMenuIsOpenOnlyClosesTheMenu)
{
    TToolbarButton* b = addButton(0);
    QMenu menu;
    menu.addAction(QStringLiteral("First"));
    menu.addAction(QStringLiteral("Second"));
    b->SetDropdownMenu(&menu);
    ASSERT_TRUE(b->UsesDropdown());
    int opened = 0;
    // A menu that opens a second time is closed as soon as it is up.
    QObject::connect(&menu, &QMenu::aboutToShow, [&] {
        if (++opened == 2)
            QTimer::singleShot(0, &menu, &QMenu::close);
    });
    showWindow();

    for (bool removeClicks : {true, false}) {
        SCOPED_TRACE(removeClicks ? "clicks removed" : "clicks kept");
        opened = 0;
        b->OnDropdown = [&](TToolbarButton*, bool& showMenu, bool& remove) {
            EXPECT_TRUE(showMenu);
            EXPECT_TRUE(remove);
            remove = removeClicks;
        };
        // While the menu is open, the user clicks the button again. The click goes
        // to the menu, which closes; some platforms then hand the press on to the
        // widget under the pointer through the event queue, as done here. A menu
        // that opens a second time is closed by the test.
        QTimer::singleShot(100, [&] {
            ASSERT_TRUE(menu.isVisible());
            clickThroughWindow(b, {5, 5});
            EXPECT_FALSE(menu.isVisible());
            QWindow* w = b->window()->windowHandle();
            const QPointF local(b->mapTo(b->window(), QPoint(5, 5)));
            const QPointF global(b->mapToGlobal(QPoint(5, 5)));
            QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                                                           Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                                                           Qt::NoButton, Qt::NoModifier));
        });
        clickThroughWindow(b, {5, 5}); // opens the menu, returns when it has closed
        QTest::qWait(800);
        EXPECT_FALSE(menu.isVisible());
        EXPECT_FALSE(b->MenuShown());
        // Kept, the press that closed the menu reopens it; removed, it does not.
        EXPECT_EQ(opened, removeClicks ? 1 : 2);
    }
}

TEST_F(ToolbarButtonFixture, DropdownMenuOpensBelowOrBesideTheButtonByDockSide)
{
    for (TDockPosition side : {dpTop, dpLeft, dpRight}) {
        SCOPED_TRACE(int(side));
        QWidget form;
        auto box = new QBoxLayout(side == dpTop ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, &form);
        box->setContentsMargins(0, 0, 0, 0);
        auto dock = new TToolDock(&form, side);
        auto centre = new QWidget(&form);
        if (side == dpRight) {
            box->addWidget(centre, 1);
            box->addWidget(dock);
        } else {
            box->addWidget(dock);
            box->addWidget(centre, 1);
        }
        auto bar = new TToolbar;
        auto b = new TToolbarButton(bar);
        bar->SetDockedTo(dock);
        form.setGeometry(200, 150, 400, 300);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ASSERT_EQ(ToolWindowDockPositionOf(b), int(side));

        QMenu menu;
        menu.addAction(QStringLiteral("A fairly long first item"));
        b->SetDropdownMenu(&menu);
        QRect shownAt;
        QTimer::singleShot(100, [&] {
            shownAt = menu.geometry();
            menu.close();
        });
        b->Click();
        ASSERT_TRUE(shownAt.isValid());
        const QPoint topLeft = b->mapToGlobal(QPoint(0, 0));
        switch (side) {
        case dpLeft:
            EXPECT_EQ(shownAt.topLeft(), topLeft + QPoint(b->width(), 0));
            break;
        case dpRight:
            EXPECT_EQ(shownAt.right() + 1, topLeft.x());
            EXPECT_EQ(shownAt.top(), topLeft.y());
            break;
        default:
            EXPECT_EQ(shownAt.topLeft(), topLeft + QPoint(0, b->height()));
            break;
        }
    }
}

TEST_F(ToolbarButtonFixture, LinkedActionDrivesCaptionEnablingAndDown)
{
    TToolbarButton* b = addButton(0);
    b->SetGroupIndex(7);
    b->SetAllowAllUp(true);
    QAction autoplay(QStringLiteral("&Autoplay"));
    autoplay.setCheckable(true);
    int triggered = 0;
    QObject::connect(&autoplay, &QAction::triggered, [&] { ++triggered; });
    b->SetAction(&autoplay);
    EXPECT_EQ(b->Caption(), QStringLiteral("&Autoplay"));

    autoplay.setChecked(true);
    EXPECT_TRUE(b->Down());
    autoplay.setEnabled(false);
    EXPECT_EQ(b->State(), S::dsDisabled);
    autoplay.setEnabled(true);
    EXPECT_EQ(b->State(), S::dsLatched);

    // A click releases the button and runs the action, which follows.
    b->Click();
    EXPECT_EQ(triggered, 1);
    EXPECT_FALSE(b->Down());
    EXPECT_FALSE(autoplay.isChecked());
    // An OnClick handler takes the action's place.
    int own = 0;
    b->OnClick = [&](TToolbarButton*) { ++own; };
    b->Click();
    EXPECT_EQ(own, 1);
    EXPECT_EQ(triggered, 1);
}

TEST_F(ToolbarButtonFixture, CaptionAcceleratorClicksUnlessOnlyTheGlyphShows)
{
    TToolbarButton* b = addButton(0);
    b->resize(60, 23);
    b->SetCaption(QStringLiteral("&Deal"));
    int clicks = 0;
    b->OnClick = [&](TToolbarButton*) { ++clicks; };
    showWindow();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(clicks, 1);
    b->SetDisplayMode(TButtonDisplayMode::dmGlyphOnly);
    QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(clicks, 1);

    // Escape clicks a Cancel button.
    b->SetCancel(true);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ToolbarButtonFixture, ComboButtonOpensItsMenuOnlyFromItsArrow)
{
    TToolbarButton* b = addButton(0);
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    b->SetDropdownMenu(&menu);
    b->SetDropdownCombo(true);
    EXPECT_EQ(b->width(), 22 + 9 + 2);
    int clicks = 0, opened = 0;
    b->OnClick = [&](TToolbarButton*) { ++clicks; };
    QObject::connect(&menu, &QMenu::aboutToShow, [&] { ++opened; });
    showWindow();

    QTest::mouseClick(b, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(opened, 0);

    QTimer::singleShot(100, [&] { menu.close(); });
    QTest::mousePress(b, Qt::LeftButton, {}, {b->width() - 4, 5});
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(clicks, 1); // the arrow part does not click the button
    QTest::mouseRelease(b, Qt::LeftButton, {}, {b->width() - 4, 5});
    EXPECT_FALSE(b->PointInButton({b->width() - 4, 5}));
    EXPECT_TRUE(b->PointInButton({5, 5}));

    // A menu that goes away leaves a plain button.
    auto temporary = new QMenu;
    b->SetDropdownMenu(temporary);
    delete temporary;
    EXPECT_EQ(b->DropdownMenu(), nullptr);
    EXPECT_FALSE(b->UsesDropdown());
    EXPECT_TRUE(b->PointInButton({b->width() - 4, 5}));

    // A menu of the button's own goes with the button, after the button's own part.
    QPointer<QMenu> own = new QMenu(b);
    b->SetDropdownMenu(own);
    ASSERT_TRUE(b->UsesDropdown());
    delete b;
    EXPECT_TRUE(own.isNull());
}

TEST_F(ToolbarButtonFixture, RepeatingButtonClicksWhileHeldInside)
{
    TToolbarButton* b = addButton(0);
    b->SetRepeating(true);
    b->SetRepeatDelay(40);
    b->SetRepeatInterval(10);
    int clicks = 0;
    b->OnClick = [&](TToolbarButton*) { ++clicks; };
    showWindow();

    pointer = b->mapToGlobal(QPoint(5, 5));
    send(b, QEvent::MouseButtonPress, {5, 5});
    EXPECT_EQ(clicks, 1); // at once on the press
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicks >= 4; }, 60000)) << clicks << " clicks";

    // Outside, the repeating stops; the release does not click again.
    pointer = QPoint(-500, -500);
    QTest::qWait(60);
    const int held = clicks;
    QTest::qWait(60);
    EXPECT_EQ(clicks, held);
    send(b, QEvent::MouseButtonRelease, {60, 5});
    EXPECT_EQ(clicks, held);
}

TEST_F(ToolbarButtonFixture, FlatButtonShowsItsBorderOnlyWhenHotOrDown)
{
    TToolbarButton* b = addButton(0);
    showWindow();
    auto corner = [&] { return b->grab().toImage().pixel(0, 0) & 0xFFFFFF; };
    const QRgb face = clBtnFace().rgb() & 0xFFFFFF;
    EXPECT_EQ(corner(), face);
    hover(b, {5, 5});
    EXPECT_EQ(corner(), clBtnHighlight().rgb() & 0xFFFFFF);
    send(b, QEvent::MouseButtonPress, {5, 5});
    EXPECT_EQ(corner(), clBtnShadow().rgb() & 0xFFFFFF);
    send(b, QEvent::MouseButtonRelease, {5, 5});

    // A latched button is filled with the alternating down pattern once the pointer leaves.
    b->SetGroupIndex(1);
    b->SetAllowAllUp(true);
    b->SetDown(true);
    pointer = QPoint(-500, -500);
    TToolbarButton::ButtonExitTimer()->Fire();
    const QImage img = b->grab().toImage();
    EXPECT_NE(img.pixel(5, 5) & 0xFFFFFF, img.pixel(6, 5) & 0xFFFFFF);
    // Raised buttons always have a border.
    b->SetDown(false);
    b->SetFlat(false);
    EXPECT_EQ(corner(), clBtnHighlight().rgb() & 0xFFFFFF);
}
