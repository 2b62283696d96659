/*
 * Keeps the outline's rectangle and cuts the window down to a border with a mask; painting then
 * fills the whole window with the pattern and leaves it to the mask to limit it.
 */
#include "widgets/toolbars/DragOutline.h"

#include "platform/ClassicDraw.h"

#include <QPainter>
#include <QRegion>

namespace orv {

DragOutlineOverlay::DragOutlineOverlay()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::WindowTransparentForInput | Qt::X11BypassWindowManagerHint
                           | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void DragOutlineOverlay::showOutline(const QRect& rect, int thickness)
{
    rect_ = rect;
    thickness_ = qMax(1, thickness);
    if (rect.isEmpty()) {
        hide();
        return;
    }
    setGeometry(rect);
    const QRect local(QPoint(0, 0), rect.size());
    // With thickness 4 a 100 by 60 outline loses an inner 92 by 52. A rectangle too small for a
    // hole loses nothing, and the frame is solid.
    const QRegion frame = QRegion(local) - QRegion(local.adjusted(thickness_, thickness_, -thickness_, -thickness_));
    setMask(frame);
    if (!isVisible())
        show();
    update();
}

void DragOutlineOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Anchor the pattern to the screen so that it does not crawl while the frame moves.
    p.setBrushOrigin(-rect_.x() % 2, -rect_.y() % 2);
    p.fillRect(rect(), halftoneBrush(Qt::black, QColor(0x80, 0x80, 0x80)));
}

} // namespace orv
