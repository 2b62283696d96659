/*
 * Keeps menu pictures as equally sized ARGB32 images whose transparency is settled when they enter
 * the list, so drawing needs no mask. Pictures come in through a cropping step, are held in a
 * vector and go out through Image, which drawing and icon building both use. The menu variant
 * borrows a second list, matched by index, for disabled items and passes that list's change signal
 * on as its own. The loader at the end empties both lists and fills them in step from resource
 * strips; adding to one without the other would shift the pairing.
 */
#include "dialogs/MenuImgList.h"

#include "platform/Resources.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace orv {

namespace {

// Light mask pixels are "not drawn", as in a monochrome image-list mask.
inline bool maskClear(QRgb p) { return qAlpha(p) < 128 || qGray(p) >= 128; }

} // namespace

// ---------------------------------------------------------------------------
// TImageList

TImageList::TImageList(int width, int height, QObject* parent)
    : QObject(parent), width_(width > 0 ? width : 16), height_(height > 0 ? height : 16)
{
}

// Crops to the list's size and applies the mask. A null result means the picture is unusable; Add
// and Replace test for it before they touch the list. The work is done on a copy, so the caller's
// image stays as it was.
QImage TImageList::prepare(const QImage& image, const QImage& mask) const
{
    if (image.isNull() || image.width() < width_ || image.height() < height_)
        return QImage();
    QImage img = image.copy(0, 0, width_, height_).convertToFormat(QImage::Format_ARGB32);
    if (!mask.isNull()) {
        const QImage m = mask.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < height_; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < width_; ++x) {
                // Pixels the mask does not cover count as not drawn.
                const bool clear = x >= m.width() || y >= m.height() || maskClear(m.pixel(x, y));
                // With a mask, the mask alone decides: a drawn pixel becomes fully opaque whatever
                // alpha it had, so 0x00102030 turns into 0xFF102030.
                line[x] = clear ? 0 : (line[x] | 0xFF000000);
            }
        }
    }
    return img;
}

int TImageList::Add(const QImage& image, const QImage& mask)
{
    QImage img = prepare(image, mask);
    if (img.isNull())
        return -1;
    images_.push_back(std::move(img));
    emit Changed();
    return Count() - 1;
}

int TImageList::AddMasked(const QImage& image, QRgb transparent)
{
    if (image.isNull() || image.width() < width_ || image.height() < height_)
        return -1;
    QImage img = image.copy(0, 0, width_, height_).convertToFormat(QImage::Format_ARGB32);
    // Alpha is left out of the comparison, so a pixel matches on its red, green and blue alone.
    const QRgb key = transparent & 0xFFFFFF;
    for (int y = 0; y < height_; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < width_; ++x)
            line[x] = (line[x] & 0xFFFFFF) == key ? 0 : (line[x] | 0xFF000000);
    }
    // Passing no mask makes prepare keep the alpha worked out above. Add also sends the one change
    // signal.
    return Add(img);
}

bool TImageList::Replace(int index, const QImage& image, const QImage& mask)
{
    if (index < 0 || index >= Count())
        return false;
    // The new picture is prepared before the old one is overwritten, so a failure leaves the list
    // unchanged.
    QImage img = prepare(image, mask);
    if (img.isNull())
        return false;
    images_[size_t(index)] = std::move(img);
    emit Changed();
    return true;
}

void TImageList::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    // Later pictures move down by one index; a list paired with this one has to lose the same
    // entry to stay aligned.
    images_.erase(images_.begin() + index);
    emit Changed();
}

void TImageList::Clear()
{
    if (images_.empty())
        return;
    images_.clear();
    emit Changed();
}

QImage TImageList::Image(int index) const
{
    // This range check also serves DoDraw and Icon, which test the result for null instead of
    // checking the index again.
    return index >= 0 && index < Count() ? images_[size_t(index)] : QImage();
}

void TImageList::Draw(QPainter& painter, int x, int y, int index, bool enabled) const
{
    // Draw is the fixed entry point; a derived list changes the drawing by overriding DoDraw.
    DoDraw(painter, x, y, index, enabled);
}

void TImageList::DoDraw(QPainter& painter, int x, int y, int index, bool enabled) const
{
    const QImage img = Image(index);
    if (img.isNull())
        return;
    if (enabled)
        painter.drawImage(x, y, img);
    else
        painter.drawPixmap(x, y, PlatformDisabled(QPixmap::fromImage(img)));
}

QPixmap TImageList::PlatformDisabled(const QPixmap& normal)
{
    // The style can be asked only when the application object is a QApplication; otherwise the
    // cast gives null and the grey is worked out below.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QStyleOption opt;
        opt.palette = QApplication::palette();
        return app->style()->generatedIconPixmap(QIcon::Disabled, normal, &opt);
    }
    // Without a widget style: grey and faded, keeping the shape.
    QImage img = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Squeezes the grey into the upper half: black gives 128, white gives 255. Halving the
            // alpha turns 255 into 127, while 0 stays 0, which keeps the outline.
            const int g = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(g, g, g, qAlpha(line[x]) / 2);
        }
    }
    return QPixmap::fromImage(img);
}

// ---------------------------------------------------------------------------
// TMenuImgList

TMenuImgList::TMenuImgList(int width, int height, QObject* parent) : TImageList(width, height, parent) {}

void TMenuImgList::SetDisabledImages(TImageList* list)
{
    if (list == this)
        list = nullptr; // would feed its own change notification back into itself
    if (disabled_ == list)
        return;
    // The links to the previous list go first, or its later changes and its destruction would
    // still act on this one.
    QObject::disconnect(change_link_);
    QObject::disconnect(free_link_);
    disabled_ = list;
    if (list != nullptr) {
        // A change in the disabled pictures is a change in what this list draws.
        change_link_ = connect(list, &TImageList::Changed, this, &TImageList::Changed);
        // When the borrowed list is destroyed, disabled items go back to the generated look, so
        // whatever shows this list is told to repaint.
        free_link_ = connect(list, &QObject::destroyed, this, [this] {
            QObject::disconnect(change_link_);
            disabled_ = nullptr;
            emit Changed();
        });
    }
    emit Changed();
}

void TMenuImgList::DoDraw(QPainter& painter, int x, int y, int index, bool enabled) const
{
    // A disabled list too short for this index falls back to the generated look
    // rather than leaving the item blank.
    if (enabled || disabled_ == nullptr || index < 0 || index >= disabled_->Count()) {
        TImageList::DoDraw(painter, x, y, index, enabled);
        return;
    }
    // A disabled list may be longer than this one; an index past this list's end draws nothing,
    // even if a disabled picture exists for it.
    if (index >= Count())
        return;
    painter.drawImage(x, y, disabled_->Image(index));
}

QIcon TMenuImgList::Icon(int index) const
{
    const QImage normal = Image(index);
    if (normal.isNull())
        return QIcon();
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal);
    if (disabled_ != nullptr) {
        const QImage dis = disabled_->Image(index);
        if (!dis.isNull())
            icon.addPixmap(QPixmap::fromImage(dis), QIcon::Disabled);
    }
    return icon;
}

// ---------------------------------------------------------------------------
// Filling from the glyph resources

int LoadMenuGlyphs(TMenuImgList& images, TImageList& disabled, bool oldStyle, int screenColorBits,
                   const ResourceModule& res)
{
    // Each pass of the loop below must add one picture to both lists, in the failing branches too,
    // so that code n ends up at index n - 1 in both.
    images.Clear();
    disabled.Clear();
    const bool fewColours = screenColorBits <= 8;
    // Few colours force the old glyphs whatever oldStyle says. With oldStyle false, 8 bits gives
    // "TD" and 32 bits gives "SXPTB"; with oldStyle true, 32 bits gives "TB".
    const bool old = oldStyle || fewColours;
    const int last = old ? 13 : 14;
    const int w = images.Width(), h = images.Height();
    QImage empty(w, h, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    int missing = 0;

    for (int code = 1; code <= last; ++code) {
        const QString nn = QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0'));
        if (old) {
            const QImage strip = res.bitmap((fewColours ? QStringLiteral("TD") : QStringLiteral("TB")) + nn);
            // A null image has width 0, so an absent strip and one that is too small are both
            // counted as missing here.
            if (strip.width() < w || strip.height() < h) {
                ++missing;
                images.Add(empty);
                disabled.Add(empty);
                continue;
            }
            const QImage normal = strip.copy(0, 0, w, h);
            images.AddMasked(normal, normal.pixel(0, h - 1));
            // With a width of 16, a strip needs at least 32 pixels for a second cell; that cell is
            // keyed by its own bottom-left pixel, not by the first cell's.
            if (strip.width() >= 2 * w) {
                const QImage cell = strip.copy(w, 0, w, h);
                disabled.AddMasked(cell, cell.pixel(0, h - 1));
            } else {
                // No disabled cell to copy: the generated look, not an empty square.
                disabled.Add(TImageList::PlatformDisabled(QPixmap::fromImage(images.Image(images.Count() - 1))).toImage());
            }
        } else {
            const QImage strip = res.bitmap(QStringLiteral("SXPTB") + nn);
            const QImage mask = res.bitmap(QStringLiteral("MSXPTB") + nn);
            if (strip.width() < w || strip.height() < h) {
                ++missing;
                images.Add(empty);
                disabled.Add(empty);
                continue;
            }
            // Without a mask the glyph's own corner colour says what is background.
            auto addCell = [&](TImageList& list, int cellX) {
                const QImage cell = strip.copy(cellX, 0, w, h);
                // The mask has to reach past this very cell: with a width of 16, a mask 16 wide
                // serves the first cell, while the second falls back to its corner colour.
                if (mask.width() >= cellX + w && mask.height() >= h)
                    list.Add(cell, mask.copy(cellX, 0, w, h));
                else
                    list.AddMasked(cell, cell.pixel(0, h - 1));
            };
            addCell(images, 0);
            if (strip.width() >= 2 * w)
                addCell(disabled, w);
            else
                disabled.Add(TImageList::PlatformDisabled(QPixmap::fromImage(images.Image(images.Count() - 1))).toImage());
        }
    }
    return missing;
}

} // namespace orv
