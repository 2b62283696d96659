/*
 * Exercises a pointer list, a stack and a timer through their public calls, comparing contents,
 * capacity, callback order and error text. The list tests store addresses of local or heap
 * integers and watch what the callbacks report. The timer tests never wait for real time: one
 * helper delivers a timer event by hand, the other carries out postponed deletions, and a
 * live-window count taken before and after shows whether timer windows are released.
 */
#include "widgets/themed/EnhList.h"
#include "widgets/themed/EnhTimers.h"
#include "widgets/themed/EnhTools.h"

#include <QCoreApplication>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv;

TEST(ThemedList, GrowsGeometricallyAndShrinksByHalf)
{
    TEnhList list;
    std::vector<int> capacities;
    // Left uninitialised because the list stores only the addresses; the integers are never read.
    int values[40];
    for (int i = 0; i < 40; ++i) {
        const int before = list.Capacity();
        list.Add(&values[i]);
        if (list.Capacity() != before)
            capacities.push_back(list.Capacity());
    }
    // Each full list grows to three times its capacity plus one: 1, 4, 13, then 40, which the
    // fortieth item fills exactly.
    EXPECT_EQ(capacities, (std::vector<int>{1, 4, 13, 40}));

    TEnhList ten;
    ten.SetCapacity(40);
    for (int i = 0; i < 10; ++i)
        ten.Add(&values[i]);
    // Nine items remain in forty slots, so capacity halves to 20, and the later items move down
    // one index.
    ten.Delete(0);
    EXPECT_EQ(ten.Capacity(), 20);
    EXPECT_EQ(ten.Count(), 9);
    EXPECT_EQ(ten.Get(0), &values[1]);
}

TEST(ThemedList, IndexErrorsAndEvents)
{
    std::vector<void*> deleted;
    int v[5];
    TEnhList list;
    for (int& x : v)
        list.Add(&x);
    list.OnItemDeleted = [&](TEnhList*, void* item) { deleted.push_back(item); };

    struct Case {
        std::function<void()> call;
        int bad;
    };
    // The second value is the number the message must carry. A reversed range reports its end, 1,
    // and a capacity below the five stored items reports the requested capacity, 2.
    const Case cases[] = {
        {[&] { list.DeleteRange(2, 1); }, 1},
        {[&] { list.DeleteRange(-1, 2); }, -1},
        {[&] { list.Get(5); }, 5},
        {[&] { list.Insert(6, nullptr); }, 6},
        {[&] { list.Move(0, 5); }, 5},
        {[&] { list.SetCapacity(2); }, 2},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.bad;
        } catch (const EEnhListError& e) {
            EXPECT_EQ(std::string(e.what()), "List index [" + std::to_string(c.bad) + "] out of bounds...");
        }
    }
    // A rejected call must leave all five items in place and raise no deletion event.
    EXPECT_EQ(list.Count(), 5);
    EXPECT_TRUE(deleted.empty());

    int absent;
    EXPECT_EQ(list.Remove(&absent), -1);
    EXPECT_TRUE(deleted.empty());
    // Both ends are inclusive: v[1] and v[2] go, leaving v[0], v[3], v[4]. The move below then
    // puts v[0] at index 2.
    list.DeleteRange(1, 2);
    EXPECT_EQ(deleted, (std::vector<void*>{&v[1], &v[2]}));
    EXPECT_EQ(list.Count(), 3);
    list.Move(0, 2);
    EXPECT_EQ(list.Get(2), &v[0]);
    EXPECT_EQ(list.ExtractAt(2), &v[0]);
    EXPECT_EQ(deleted.size(), 2u); // extracting raises nothing
}

TEST(ThemedList, ClearAnnouncesEveryItemBeforeFreeingAny)
{
    std::vector<std::string> log;
    TEnhList list;
    // Declared after the list, so it is destroyed first, even on an exception, and the list's
    // destructor finds both callbacks empty.
    struct Reset {
        TEnhList& l;
        ~Reset() { l.OnItemDeleted = nullptr; l.FreeItem = nullptr; }
    } reset{list};
    list.SetAutoFreeItems(true);
    list.FreeItem = [&](void* item) {
        log.push_back("free " + std::to_string(*static_cast<int*>(item)));
        delete static_cast<int*>(item);
    };
    list.OnItemDeleted = [&](TEnhList*, void* item) { log.push_back("deleted " + std::to_string(*static_cast<int*>(item))); };
    list.Add(new int(1));
    list.Add(new int(2));
    list.Add(new int(3));
    list.Clear();
    EXPECT_EQ(log, (std::vector<std::string>{"deleted 1", "deleted 2", "deleted 3", "free 1", "free 2", "free 3"}));
    EXPECT_EQ(list.Capacity(), 0);
}

TEST(ThemedList, StackIsCheckedAtBothEnds)
{
    TEnhStack stack;
    int v[3];
    try {
        stack.Pop();
        ADD_FAILURE();
    } catch (const EEnhStackError& e) {
        EXPECT_STREQ(e.what(), "EnhStack is empty.");
    }
    for (int& x : v)
        stack.Push(&x);
    EXPECT_EQ(stack.Capacity(), 4);
    EXPECT_EQ(stack.Items(1), &v[1]);
    EXPECT_THROW(stack.Items(3), EEnhStackError);
    EXPECT_THROW(stack.Items(-1), EEnhStackError);
    EXPECT_EQ(stack.Pop(), &v[2]);
    // Two items remain after the pop, so a capacity of 1 cannot hold them.
    EXPECT_THROW(stack.SetCapacity(1), EEnhStackError);
}

namespace {

// Delivery is synchronous, so the handler has run on return. The timer must be enabled, since a
// disabled one has no window to receive the event.
void tick(TEnhTimer& t)
{
    QTimerEvent e(t.TimerId());
    QCoreApplication::sendEvent(t.TimerWindow(), &e);
}

// Objects released with deleteLater are destroyed here for every receiver, without returning to an
// event loop.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(ThemedTimer, EnablingTwiceRunsOneTimer)
{
    // Clears windows still awaiting deletion from earlier tests, which would otherwise inflate the
    // baseline count.
    flushDeletes();
    const int windowsBefore = TEnhUtilWindow::liveCount();
    TEnhTimer timer;
    timer.SetInterval(50);
    int ticks = 0;
    timer.OnTimer = [&](TCustomEnhTimer*) { ++ticks; };
    timer.SetEnabled(true);
    auto* window = timer.TimerWindow();
    const int id = timer.TimerId();
    timer.SetEnabled(true);
    EXPECT_EQ(timer.TimerWindow(), window);
    EXPECT_EQ(timer.TimerId(), id);
    EXPECT_EQ(TEnhUtilWindow::liveCount(), windowsBefore + 1);
    tick(timer);
    tick(timer);
    EXPECT_EQ(ticks, 2);
}

TEST(ThemedTimer, SwitchedOffInsideItsOwnTickStops)
{
    flushDeletes();
    const int windowsBefore = TEnhUtilWindow::liveCount();
    auto timer = std::make_unique<TEnhTimer>();
    int ticks = 0;
    timer->OnTimer = [&](TCustomEnhTimer* sender) {
        ++ticks;
        // Disables the timer while its window is still dispatching the event; the live count is
        // therefore compared only after a flush.
        sender->SetEnabled(false);
    };
    timer->SetEnabled(true);
    tick(*timer);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer->Enabled());
    EXPECT_EQ(timer->TimerWindow(), nullptr);
    flushDeletes();
    EXPECT_EQ(TEnhUtilWindow::liveCount(), windowsBefore);

    // A one-shot timer goes off after its first tick; destroying an enabled timer
    // takes its window with it.
    TEnhTimer once;
    once.SetOneShot(true);
    once.OnTimer = [&](TCustomEnhTimer*) { ++ticks; };
    once.SetEnabled(true);
    tick(once);
    EXPECT_FALSE(once.Enabled());
    timer->SetEnabled(true);
    timer.reset();
    flushDeletes();
    EXPECT_EQ(TEnhUtilWindow::liveCount(), windowsBefore);
}
