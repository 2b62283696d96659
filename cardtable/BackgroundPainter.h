#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

namespace orv {

// Paints the board's background (what shows where no card or pile mark lies) for any
// rectangle of the board. The board, the corners of every card, the empty-pile marks
// and the slides all take their background from the one painter in force, so a card's
// corners always match the board behind them, wherever the card lies and however far
// the board is scrolled. A plain colour until the window installs a painter for its
// textures, gradients and pictures.
class BackgroundPainter {
public:
    virtual ~BackgroundPainter() = default;
    // Paints `area` (board coordinates) into `target`, whose pixel (0, 0) shows the
    // board point `origin`. Parts of `area` outside `target` are left alone; `target`
    // is a 32-bit image.
    virtual void paint(QImage& target, QPoint origin, const QRect& area) const = 0;
};

// One colour over the whole board.
class PlainBackgroundPainter final : public BackgroundPainter {
public:
    // The board's colour when nothing else was chosen.
    static constexpr QRgb DefaultColour = 0xFF008000u;

    explicit PlainBackgroundPainter(QColor colour = QColor::fromRgb(DefaultColour)) : colour_(colour) {}
    void setColour(QColor colour) { colour_ = colour; }
    QColor colour() const { return colour_; }
    void paint(QImage& target, QPoint origin, const QRect& area) const override;

private:
    QColor colour_;
};

} // namespace orv
