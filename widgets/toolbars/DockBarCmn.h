#pragma once

// Shared pieces of the docking toolbars: the application-wide notifications that docks,
// tool windows and toolbar buttons need about windows they do not own, the errors the
// docking controls raise, and a few screen helpers.

#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <stdexcept>
#include <vector>

class QEvent;
class QWidget;

namespace orv {

// General failure of the docking controls (naming errors while storing positions).
class EDockBarError : public std::runtime_error {
public:
    explicit EDockBarError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// A docking control was placed or configured where it cannot work.
class EInvalidOperation : public EDockBarError {
public:
    using EDockBarError::EDockBarError;
};

// ---- Application-wide notifications ----------------------------------------------
//
// One event filter on the application object stands in for the thread hooks: it is
// installed while at least one client is registered and removed with the last one.
enum THookKind {
    hkActivateApp = 0,      // the application became active or inactive; window is null
    hkWindowPosChanged = 1, // a top-level window was shown, hidden or changed its state
    hkMouseMove = 3,        // the mouse moved over some widget of the application
};

constexpr unsigned HookKindBit(THookKind k) { return 1u << unsigned(k); }

// A client: called with the kind, the window concerned and the event itself.
using THookClientProc = void (*)(THookKind kind, QWidget* window, const QEvent* event);

// Registers proc (once however many objects use it; a second registration only counts)
// for the kinds given as HookKindBit values. The kinds of the first registration stay.
void AddHookClient(THookClientProc proc, unsigned kinds);
// Counts one use of proc down and forgets it at 0. Unknown procedures change nothing.
void RemoveHookClient(THookClientProc proc);
// Introspection for tests: the use count of proc (0 when unknown), whether the filter is in.
int HookClientCount(THookClientProc proc);
bool HookFilterInstalled();
// Delivers a notification as the filter would (tests use it; so does the filter).
void DispatchHook(THookKind kind, QWidget* window, const QEvent* event);

// ---- Application activity --------------------------------------------------------

// True while the application is the active one. Tests (the offscreen platform has no
// real activation) can override the answer; a null function restores the real one.
bool AppHasActiveWindow();
void SetAppActiveProbe(std::function<bool()> probe);

// ---- Screen helpers ---------------------------------------------------------------

// Work areas of the screens (available geometry). Tests may substitute their own list;
// an empty list restores the real screens.
std::vector<QRect> ScreenWorkAreas();
void SetScreenWorkAreasOverride(std::vector<QRect> areas);

QRect PrimaryWorkArea();
// The work area of the screen containing (or else nearest to) the point or rectangle.
QRect WorkAreaOfPoint(const QPoint& p);
QRect WorkAreaOfRect(const QRect& r);
QRect NearestWorkArea(const std::vector<QRect>& areas, const QPoint& p);
QRect NearestWorkArea(const std::vector<QRect>& areas, const QRect& r);

// Brings a window rectangle back onto a work area: moved left so its right edge is inside,
// then up for the bottom, right for the left edge, down for the top. With onlyWhenWhollyOutside
// this happens only when the rectangle does not touch the work area at all.
QRect MoveRectOnScreen(const QRect& window, const QRect& workArea, bool onlyWhenWhollyOutside);

// Where a control sits: the Position of the dock that its tool window is docked to (0 top,
// 1 bottom, 2 left, 3 right), or 4 when it floats or is on no tool window. Toolbar buttons
// use it to decide where their drop-down menus open.
int ToolWindowDockPositionOf(const QWidget* control);

} // namespace orv
