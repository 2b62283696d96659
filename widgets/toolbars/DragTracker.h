#pragma once

// The geometry of a tool window drag, free of widgets: from the cursor, the Ctrl key, the
// candidate docks and the work area it tells which dock would take the window and where
// its outline goes. The tool window feeds it from the mouse grab; tests feed it directly.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <vector>

namespace orv {

struct DragDockCandidate {
    QRect screenRect;  // the dock's window rectangle on the screen
    bool vertical = false;
    QSize outlineSize; // the window's size when docked there (frame included)
};

class DragTracker {
public:
    // Where the window was grabbed, in window coordinates, and the window size then.
    QPoint grab;
    QSize windowSize;
    QSize floatingSize;       // the window's floating size (frame and caption included)
    bool mayFloat = true;     // false when the window must stay docked
    int floatingBorder = 4;   // outline thickness of the floating shape
    int floatingTopFrame = 19; // border + caption: how far a floating frame reaches above its client
    std::vector<DragDockCandidate> docks; // in the order they are tried
    // Asked before a dock becomes the target; false refuses it and the next dock is tried.
    std::function<bool(int dockIndex)> requestDock;
    // The work area of the screen under a point (defaults to the real screens).
    std::function<QRect(const QPoint&)> workAreaOf;

    struct Result {
        int target = -1;      // index into docks, or -1 for floating / no drop
        QRect outline;        // empty when the window cannot be dropped here
        int thickness = 1;    // 1 over a dock, the floating border otherwise
        bool noDropCursor = false;
        bool operator==(const Result&) const = default;
    };

    Result track(const QPoint& cursor, bool ctrl) const;

    // The rectangle of the given size that keeps the cursor at the grab point's relative place.
    QRect outlineAt(const QSize& size, const QPoint& cursor) const;
    // Whether dropping at the cursor would dock onto this dock.
    bool pointInDockZone(const DragDockCandidate& dock, const QPoint& cursor) const;

private:
    QRect workArea(const QPoint& p) const;
};

} // namespace orv
