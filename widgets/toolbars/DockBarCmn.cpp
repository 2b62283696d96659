/*
 * Tells registered callbacks about application-wide events and answers questions about screen work
 * areas. Adding or removing a client changes a shared, use-counted list, which then decides
 * whether one event filter sits on the application object. Events the filter picks out go through
 * DispatchHook to the clients whose mask includes that kind. The screen helpers feed one another:
 * the list of work areas goes to a nearest-area search, whose result can serve as the bounds for
 * moving a window. Test overrides for activity and work areas are consulted before Qt is asked.
 */
#include "widgets/toolbars/DockBarCmn.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <memory>

namespace orv {

namespace {

struct HookClient {
    THookClientProc proc;
    int count;
    unsigned kinds;
};

class HookFilter : public QObject {
public:
    // Installed on the application, this sees events for every object in it, so each case narrows
    // down the receiver first. It returns false throughout, so the event still reaches its target.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ApplicationStateChange:
            if (watched == qApp)
                DispatchHook(hkActivateApp, nullptr, event);
            break;
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
            if (watched->isWidgetType()) {
                auto w = static_cast<QWidget*>(watched);
                // Child widgets get show and hide events too; only top-level windows are reported.
                if (w->isWindow())
                    DispatchHook(hkWindowPosChanged, w, event);
            }
            break;
        case QEvent::MouseMove:
            if (watched->isWidgetType())
                DispatchHook(hkMouseMove, static_cast<QWidget*>(watched), event);
            break;
        default:
            break;
        }
        return false;
    }
};

// Built on first call, so the list exists even for a registration made during static
// initialisation.
std::vector<HookClient>& clients()
{
    static std::vector<HookClient> list;
    return list;
}

std::unique_ptr<HookFilter>& filter()
{
    static std::unique_ptr<HookFilter> f;
    return f;
}

// Brings the filter in line with the client list, so it must run after each change to that list.
// Clients registered while no application object exists are kept, and the filter goes in at the
// next change once there is one.
void updateFilter()
{
    auto& f = filter();
    if (!clients().empty() && !f && qApp) {
        f = std::make_unique<HookFilter>();
        qApp->installEventFilter(f.get());
    } else if (clients().empty() && f) {
        if (qApp)
            qApp->removeEventFilter(f.get());
        f.reset();
    }
}

std::function<bool()>& activeProbe()
{
    static std::function<bool()> probe;
    return probe;
}

std::vector<QRect>& workAreasOverride()
{
    static std::vector<QRect> areas;
    return areas;
}

// Zero inside the rectangle, and squared to avoid a root, since distances are only compared.
// QRect's right and bottom are the last pixels inside: for x from 0 to 99, a point at x 110 gives
// dx 11, adding 121.
long long distanceSquared(const QRect& r, const QPoint& p)
{
    const long long dx = p.x() < r.left() ? r.left() - p.x() : (p.x() > r.right() ? p.x() - r.right() : 0);
    const long long dy = p.y() < r.top() ? r.top() - p.y() : (p.y() > r.bottom() ? p.y() - r.bottom() : 0);
    return dx * dx + dy * dy;
}

} // namespace

void AddHookClient(THookClientProc proc, unsigned kinds)
{
    auto& list = clients();
    auto it = std::find_if(list.begin(), list.end(), [&](const HookClient& c) { return c.proc == proc; });
    if (it != list.end())
        ++it->count;
    else
        list.push_back({proc, 1, kinds});
    updateFilter();
}

void RemoveHookClient(THookClientProc proc)
{
    auto& list = clients();
    auto it = std::find_if(list.begin(), list.end(), [&](const HookClient& c) { return c.proc == proc; });
    if (it == list.end())
        return;
    // The entry takes its kinds with it, so the next registration of this procedure sets them
    // anew.
    if (--it->count <= 0)
        list.erase(it);
    updateFilter();
}

int HookClientCount(THookClientProc proc)
{
    for (const auto& c : clients())
        if (c.proc == proc)
            return c.count;
    return 0;
}

bool HookFilterInstalled() { return filter() != nullptr; }

void DispatchHook(THookKind kind, QWidget* window, const QEvent* event)
{
    // A copy: a client may register or remove clients while it runs.
    const auto snapshot = clients();
    for (const auto& c : snapshot) {
        if (!(c.kinds & HookKindBit(kind)))
            continue;
        // One failing client must not keep the others from hearing about the event,
        // nor let an exception escape into Qt's event delivery.
        try {
            c.proc(kind, window, event);
        } catch (...) {
        }
    }
}

bool AppHasActiveWindow()
{
    if (activeProbe())
        return activeProbe()();
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void SetAppActiveProbe(std::function<bool()> probe) { activeProbe() = std::move(probe); }

std::vector<QRect> ScreenWorkAreas()
{
    // An empty override means none is set. The result has at least one area, whichever branch
    // supplies it.
    if (!workAreasOverride().empty())
        return workAreasOverride();
    std::vector<QRect> out;
    for (QScreen* s : QGuiApplication::screens())
        out.push_back(s->availableGeometry());
    if (out.empty())
        out.push_back(QRect(0, 0, 1024, 768));
    return out;
}

void SetScreenWorkAreasOverride(std::vector<QRect> areas) { workAreasOverride() = std::move(areas); }

QRect PrimaryWorkArea()
{
    if (!workAreasOverride().empty())
        return workAreasOverride().front();
    if (QScreen* s = QGuiApplication::primaryScreen())
        return s->availableGeometry();
    return QRect(0, 0, 1024, 768);
}

QRect NearestWorkArea(const std::vector<QRect>& areas, const QPoint& p)
{
    if (areas.empty())
        return PrimaryWorkArea();
    QRect best = areas.front();
    long long bestD = LLONG_MAX;
    for (const QRect& a : areas) {
        const long long d = distanceSquared(a, p);
        // Strictly less, so on equal distances the earlier area in the list wins.
        if (d < bestD) {
            bestD = d;
            best = a;
        }
    }
    return best;
}

QRect NearestWorkArea(const std::vector<QRect>& areas, const QRect& r)
{
    if (areas.empty())
        return PrimaryWorkArea();
    // The screen sharing most of the rectangle; with no overlap, the one nearest its centre.
    QRect best;
    long long bestArea = 0;
    for (const QRect& a : areas) {
        const QRect i = a.intersected(r);
        // Widened before multiplying so the product cannot overflow int. A 300 by 100 window with
        // 100 columns on the first screen and 200 on the second scores 10000 against 20000, so the
        // second is taken.
        const long long area = (long long)i.width() * i.height();
        if (!i.isEmpty() && area > bestArea) {
            bestArea = area;
            best = a;
        }
    }
    return bestArea > 0 ? best : NearestWorkArea(areas, r.center());
}

QRect WorkAreaOfPoint(const QPoint& p) { return NearestWorkArea(ScreenWorkAreas(), p); }
QRect WorkAreaOfRect(const QRect& r) { return NearestWorkArea(ScreenWorkAreas(), r); }

QRect MoveRectOnScreen(const QRect& window, const QRect& work, bool onlyWhenWhollyOutside)
{
    QRect r = window;
    if (onlyWhenWhollyOutside && r.intersects(work))
        return r;
    // Edges as exclusive coordinates, in the order that leaves the top-left corner visible
    // when the window is larger than the work area.
    if (r.x() + r.width() > work.x() + work.width())
        r.moveLeft(work.x() + work.width() - r.width());
    if (r.y() + r.height() > work.y() + work.height())
        r.moveTop(work.y() + work.height() - r.height());
    // With a work area 1000 wide from 0, a 1200 wide window at -50 is first moved to -200, then
    // here to 0, and its right 200 pixels stay outside.
    if (r.x() < work.x())
        r.moveLeft(work.x());
    if (r.y() < work.y())
        r.moveTop(work.y());
    return r;
}

} // namespace orv
