#pragma once

#include <QWidget>

namespace orv {

// The hatched frame that follows the cursor while a tool window is dragged or resized:
// a frameless, input-transparent window shaped to the frame alone, so everything under it
// stays visible and the cursor never touches it.
class DragOutlineOverlay : public QWidget {
    Q_OBJECT

public:
    DragOutlineOverlay();

    // Shows the frame of the rectangle (screen coordinates) with the given thickness;
    // an empty rectangle hides it.
    void showOutline(const QRect& rect, int thickness);
    QRect outline() const { return rect_; }
    int thickness() const { return thickness_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QRect rect_;
    int thickness_ = 1;
};

} // namespace orv
