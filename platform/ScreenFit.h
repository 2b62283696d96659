#pragma once

// Keeping a top-level window inside the free area of its screen (the desktop less the
// panels), frame and title bar included.

#include <QMargins>
#include <QRect>

class QWidget;

namespace orv {

// Where a window of client rectangle Client with the frame Frame around it lies inside
// Available: as large as it is but no larger than the area leaves room for, and moved
// by as little as gets its frame inside. Answers the client rectangle.
QRect FitClientInto(QRect Client, const QMargins& Frame, const QRect& Available);

// Fits Window (a top-level widget) into the free area of its screen. A window the
// window manager has not framed yet keeps room for a usual frame and title bar.
void KeepWindowOnScreen(QWidget* Window);

} // namespace orv
