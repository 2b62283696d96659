#pragma once

// What the check controls, panels and group boxes reach in the image form and the sound
// map. Those two are built with the glyphs, popup buttons and labels; until then the
// widgets hold them through these interfaces, and a widget without one set paints its
// own background and plays nothing.

#include <QByteArray>
#include <QRect>

class QPainter;
class QWidget;

namespace orv {

// Plays a named event sound of the application's sound scheme.
class TEnhSoundMap {
public:
    virtual ~TEnhSoundMap() = default;
    virtual void PlayEvent(const QByteArray& eventName) = 0;
};

// A form-wide background that widgets paint their part of.
class TEnhImageForm {
public:
    virtual ~TEnhImageForm() = default;
    // The control whose background the image form draws itself, if any.
    virtual QWidget* Control() const = 0;
    // Paints the part of the background that lies under rect of widget.
    virtual void PaintBkgndFor(QWidget* widget, QPainter& p, const QRect& rect) = 0;
};

} // namespace orv

#include <QImage>
#include <vector>

namespace orv {

// A list of same-sized pictures, drawn by index.
struct TEnhImageList {
    int Width = 0;
    int Height = 0;
    std::vector<QImage> Images;
};

} // namespace orv
