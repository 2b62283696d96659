/*
 * Works out where a window must lie for its frame to fit a screen's free area, then puts it there.
 * FitClientInto is plain arithmetic on rectangles; KeepWindowOnScreen finds the screen and the
 * frame, calls it, and resizes or moves the window only where the result differs.
 */
#include "platform/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace orv {

QRect FitClientInto(QRect Client, const QMargins& Frame, const QRect& Available)
{
    const int roomW = Available.width() - Frame.left() - Frame.right();
    const int roomH = Available.height() - Frame.top() - Frame.bottom();
    // At least 1, since a frame larger than the area leaves no room or a negative one.
    Client.setWidth(std::max(1, std::min(Client.width(), roomW)));
    Client.setHeight(std::max(1, std::min(Client.height(), roomH)));
    QRect outer = Client.marginsAdded(Frame);
    // With an area 1000 wide from x 0 and side borders of 6, a client 600 wide at x 500 has its
    // frame from 494 to 1105. The area's right() is 999, so dx is -106 and the client ends up at x
    // 394.
    const int dx = outer.right() > Available.right() ? Available.right() - outer.right()
        : outer.left() < Available.left()            ? Available.left() - outer.left()
                                                      : 0;
    const int dy = outer.bottom() > Available.bottom() ? Available.bottom() - outer.bottom()
        : outer.top() < Available.top()                ? Available.top() - outer.top()
                                                        : 0;
    outer.translate(dx, dy);
    // A frame wider than the area starts at its left or top edge.
    outer.moveLeft(std::max(outer.left(), Available.left()));
    outer.moveTop(std::max(outer.top(), Available.top()));
    return outer.marginsRemoved(Frame);
}

void KeepWindowOnScreen(QWidget* Window)
{
    if (!Window)
        return;
    Window = Window->window();
    // Null when the window's centre lies on no screen, hence the fallbacks.
    QScreen* screen = QGuiApplication::screenAt(Window->geometry().center());
    if (!screen)
        screen = Window->screen() ? Window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QMargins frame;
    if (const QWindow* handle = Window->windowHandle())
        frame = handle->frameMargins();
    // Not framed yet: room for a title bar and thin borders.
    if (frame.isNull() && !Window->testAttribute(Qt::WA_DontShowOnScreen)
        && !Window->windowFlags().testFlag(Qt::FramelessWindowHint))
        frame = QMargins(6, 32, 6, 6);
    const QRect now = Window->geometry();
    const QRect fitted = FitClientInto(now, frame, screen->availableGeometry());
    if (fitted.size() != now.size())
        Window->resize(fitted.size());
    if (fitted.topLeft() != now.topLeft())
        Window->move(fitted.topLeft() - QPoint(frame.left(), frame.top()));  // a window's position is its frame's
}

} // namespace orv
