#include "ToolbarFixture.h"

#include "platform/ClassicDraw.h"

#include <QEvent>

#include <stdexcept>

using namespace orv;
using orv::test::ToolbarTest;

namespace {

std::vector<std::string>* g_calls = nullptr;

void clientA(THookKind, QWidget*, const QEvent*)
{
    g_calls->push_back("A");
    throw std::runtime_error("client A fails");
}
// (Appended: a literal added to a temporary string draws GCC 12's false -Wrestrict.)
void clientB(THookKind kind, QWidget*, const QEvent*) { g_calls->push_back(std::string("B").append(std::to_string(int(kind)))); }
void clientNever(THookKind, QWidget*, const QEvent*) {}

} // namespace

TEST(DockHooks, SharedRegistrationAndFailingClients)
{
    const bool installedBefore = HookFilterInstalled(); // other widgets may be alive
    std::vector<std::string> calls;
    g_calls = &calls;
    AddHookClient(clientA, HookKindBit(hkActivateApp));
    AddHookClient(clientB, HookKindBit(hkActivateApp) | HookKindBit(hkMouseMove));
    AddHookClient(clientB, HookKindBit(hkWindowPosChanged)); // counted; the first kinds stay
    EXPECT_EQ(HookClientCount(clientB), 2);
    EXPECT_TRUE(HookFilterInstalled());

    // A client that throws neither stops the others nor escapes.
    DispatchHook(hkActivateApp, nullptr, nullptr);
    DispatchHook(hkWindowPosChanged, nullptr, nullptr);
    DispatchHook(hkMouseMove, nullptr, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B0", "B3"}));

    RemoveHookClient(clientNever); // unknown: nothing happens
    RemoveHookClient(clientB);
    EXPECT_EQ(HookClientCount(clientB), 1);
    RemoveHookClient(clientA);
    EXPECT_TRUE(HookFilterInstalled());
    RemoveHookClient(clientB);
    EXPECT_EQ(HookClientCount(clientB), 0);
    EXPECT_EQ(HookFilterInstalled(), installedBefore);
    g_calls = nullptr;
}

namespace {

class ToolWindowStateTest : public ToolbarTest {
protected:
    TToolbar* floatingBar()
    {
        auto bar = makeBar("Floater", nullptr, {22});
        bar->SetCaption("Run Demo");
        bar->ChangeParent(form.get());
        bar->SetFloatingPosition({300, 300});
        return bar;
    }

    void setActive(bool active)
    {
        appActive = active;
        QEvent e(QEvent::ApplicationStateChange);
        DispatchHook(hkActivateApp, nullptr, &e);
    }
};

} // namespace

TEST_F(ToolWindowStateTest, FloatingBarsFollowTheApplicationAndTheirForm)
{
    auto bar = floatingBar();
    EXPECT_TRUE(HookFilterInstalled());
    EXPECT_TRUE(bar->isVisible());

    setActive(false);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(bar->Visible()) << "hidden for now, not closed";
    setActive(true);
    EXPECT_TRUE(bar->isVisible());

    bar->SetHideWhenInactive(false);
    setActive(false);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->InactiveCaption());
    setActive(true);
    EXPECT_FALSE(bar->InactiveCaption());

    // The form's own state comes through the application-wide filter.
    form->showMinimized();
    EXPECT_FALSE(bar->isVisible());
    form->showNormal();
    EXPECT_TRUE(bar->isVisible());
    form->hide();
    EXPECT_FALSE(bar->isVisible());
    form->show();
    EXPECT_TRUE(bar->isVisible());

    // Floating over all forms, a minimised form does not hide the bar.
    bar->SetFloatingMode(fmOnTopOfAllForms);
    form->showMinimized();
    EXPECT_TRUE(bar->isVisible());
    form->showNormal();
}

// A window manager iconifies a form together with the windows that belong to it, so the
// floating bar itself is left minimised. Shown again as it is, it would be mapped
// iconic, and the manager iconifies the form once more with it: the form could never
// be restored. Coming back, the bar comes back as an ordinary window.
TEST_F(ToolWindowStateTest, AFloatingBarIconifiedWithItsFormComesBackNormal)
{
    auto bar = floatingBar();
    ASSERT_TRUE(bar->isVisible());
    for (int round = 0; round < 2; ++round) {
        form->showMinimized();
        bar->setWindowState(bar->windowState() | Qt::WindowMinimized); // the manager's doing
        EXPECT_FALSE(bar->isVisible()) << round;
        form->showNormal();
        EXPECT_TRUE(bar->isVisible()) << round;
        EXPECT_FALSE(bar->windowState() & Qt::WindowMinimized) << round;
    }
    // Brought back by the application's activation rather than the form's own state.
    bar->setWindowState(Qt::WindowMinimized);
    setActive(false);
    EXPECT_FALSE(bar->isVisible());
    setActive(true);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(bar->windowState() & Qt::WindowMinimized);
}

TEST_F(ToolWindowStateTest, CloseButtonAsksHidesAndReports)
{
    auto bar = floatingBar();
    std::vector<std::string> events;
    bool allow = false;
    bar->OnCloseQuery = [&](TCustomToolWindow*, bool& canClose) {
        events.push_back("query");
        canClose = allow;
    };
    bar->OnClose = [&](TCustomToolWindow*) { events.push_back("close"); };

    // Press, leave the button, release: no click.
    bar->PressCloseButton();
    bar->CloseButtonMove(false);
    bar->ReleaseCloseButton();
    EXPECT_TRUE(events.empty());
    // A refused close keeps the bar.
    bar->PressCloseButton();
    bar->ReleaseCloseButton();
    EXPECT_TRUE(bar->Visible());
    allow = true;
    bar->PressCloseButton();
    bar->ReleaseCloseButton();
    EXPECT_FALSE(bar->Visible());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(events, (std::vector<std::string>{"query", "query", "close"}));

    // The close button is where a click on the caption's right end finds it.
    bar->SetVisible(true);
    const QMargins m = bar->NonClientMargins();
    EXPECT_EQ(bar->HitTest({bar->width() - m.right() - 5, m.top() / 2}), TCustomToolWindow::htClose);
    EXPECT_EQ(bar->HitTest({m.left() + 5, m.top() / 2}), TCustomToolWindow::htClient);
    EXPECT_EQ(bar->HitTest({1, bar->height() / 2}), TCustomToolWindow::htLeft);
    EXPECT_EQ(bar->HitTest({bar->width() - 2, bar->height() / 2}), TCustomToolWindow::htRight);
}

TEST_F(ToolWindowStateTest, DockChangeEventsFireInOrderWithTheWindowHidden)
{
    auto bar = makeBar("Bar", dock1, {22});
    std::vector<std::string> events;
    bar->OnDockChanging = [&](TCustomToolWindow*) { events.push_back("changing"); };
    bar->OnDockChangingEx = [&](TCustomToolWindow*, TToolDock* to) {
        events.push_back(std::string("changingEx ") + (to ? to->objectName().toStdString() : "none"));
    };
    bar->OnRecreating = [&](TCustomToolWindow*) { events.push_back("recreating"); };
    bar->OnDockChangingHidden = [&](TCustomToolWindow* w, TToolDock*) {
        events.push_back(w->isHidden() ? "hidden" : "hidden but shown!");
    };
    bar->OnRecreated = [&](TCustomToolWindow*) { events.push_back("recreated"); };
    bar->OnDockChanged = [&](TCustomToolWindow* w) {
        events.push_back(w->isHidden() ? "changed but hidden!" : "changed");
    };
    const int arranges1 = dock1->ArrangeCount();
    const int arranges3 = dock3->ArrangeCount();
    bar->SetDockedTo(dock3);
    EXPECT_EQ(events, (std::vector<std::string>{"changing", "changingEx Dock3", "recreating", "hidden", "recreated", "changed"}));
    EXPECT_EQ(dock1->ArrangeCount() - arranges1, 1);
    EXPECT_EQ(dock3->ArrangeCount() - arranges3, 1);
    EXPECT_EQ(bar->width(), 23 + 4) << "vertical now: as thick as the buttons are wide";
    EXPECT_EQ(dock1->height(), 1);

    // Setting the dock it is in changes nothing.
    events.clear();
    bar->SetDockedTo(dock3);
    EXPECT_TRUE(events.empty());
}

TEST_F(ToolWindowStateTest, CaptionTextIsCutButNeverBelowFourCharacters)
{
    const QFontMetrics fm(smallCaptionFont());
    EXPECT_EQ(CaptionEllipsis("Run Demo", fm, 1000), "Run Demo");
    const QString cut = CaptionEllipsis("Run Demo", fm, fm.horizontalAdvance("Run D..."));
    EXPECT_EQ(cut, "Run D...");
    EXPECT_EQ(CaptionEllipsis("Run Demo", fm, 1), "R...");
}
