/*
 * Keeps glyph images in reusable numbered slots and works out the disabled look of a glyph from
 * its pixels. Slots are never removed, so a number stays valid while the list grows. GlyphShape's
 * flags feed EmbossShape, which must be given the same width and height the flags were made with.
 */
#include "platform/GlyphImages.h"

#include "platform/ClassicDraw.h"

#include <QPainter>

namespace orv {

namespace {
// Drops alpha, so 0xFF808080 and 0x00808080 compare equal.
inline QRgb rgbOf(QRgb p) { return p & 0xFFFFFF; }
// Mask pixels: light or clear means "not drawn", as in a monochrome image-list mask.
inline bool maskTransparent(QRgb p) { return qAlpha(p) < 128 || qGray(p) >= 128; }
} // namespace

int GlyphSlotList::AllocateSlot()
{
    for (size_t i = 0; i < used_.size(); ++i)
        if (!used_[i]) {
            used_[i] = true;
            ++used_count_;
            return int(i);
        }
    // Both vectors grow together, since one index serves both; the new image stays null until Put.
    slots_.emplace_back();
    used_.push_back(true);
    ++used_count_;
    return int(slots_.size() - 1);
}

void GlyphSlotList::ReleaseSlot(int slot)
{
    // Stops a second release from lowering the count twice.
    if (!IsUsed(slot))
        return;
    used_[size_t(slot)] = false;
    --used_count_;
}

bool GlyphSlotList::IsUsed(int slot) const
{
    return slot >= 0 && slot < int(used_.size()) && used_[size_t(slot)];
}

void GlyphSlotList::Put(int slot, const QImage& image)
{
    if (slot < 0 || slot >= int(slots_.size()))
        return;
    slots_[size_t(slot)] = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

const QImage& GlyphSlotList::Image(int slot) const
{
    // Gives bad slot numbers something to refer to. A reference to a real slot lasts only until
    // AllocateSlot grows the vector.
    static const QImage none;
    if (slot < 0 || slot >= int(slots_.size()))
        return none;
    return slots_[size_t(slot)];
}

void GlyphSlotList::Draw(QPainter& p, int x, int y, int slot) const
{
    const QImage& img = Image(slot);
    if (!img.isNull())
        p.drawImage(x, y, img);
}

std::vector<bool> GlyphShape(const QImage& image, const QImage& mask, std::optional<QRgb> transparent,
                             bool blackOnly)
{
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    const QImage m = mask.isNull() ? QImage() : mask.convertToFormat(QImage::Format_ARGB32);
    const int w = src.width(), h = src.height();
    std::vector<bool> shape(size_t(w) * size_t(h), false);
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        // Null for rows below the mask's last one, whose pixels then count as outside.
        const QRgb* ml = !m.isNull() && y < m.height() ? reinterpret_cast<const QRgb*>(m.constScanLine(y)) : nullptr;
        for (int x = 0; x < w; ++x) {
            const QRgb c = rgbOf(line[x]);
            bool outside;
            // A mask takes precedence: the transparent colour is ignored when there is one.
            if (!m.isNull())
                outside = ml == nullptr || x >= m.width() || maskTransparent(ml[x]);
            else
                outside = transparent && c == rgbOf(*transparent);
            // Grey 0x808080 is drawn normally but not with blackOnly.
            const bool on = blackOnly ? c == 0 : (c != 0xFFFFFF && c != 0xC0C0C0);
            shape[size_t(y) * size_t(w) + size_t(x)] = on && !outside;
        }
    }
    return shape;
}

void EmbossShape(QImage& target, const std::vector<bool>& shape, int width, int height)
{
    const QRgb hi = clBtnHighlight().rgb() | 0xFF000000;
    const QRgb sh = clBtnShadow().rgb() | 0xFF000000;
    auto paint = [&](int dx, int dy, QRgb c) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (shape[size_t(y) * size_t(width) + size_t(x)] && x + dx < target.width() &&
                    y + dy < target.height())
                    target.setPixel(x + dx, y + dy, c);
    };
    // The order matters: a pixel at (4,4) puts highlight at (5,5), which the shadow pass covers if
    // (5,5) is in the shape too, leaving highlight only along lower and right edges.
    paint(1, 1, hi);
    paint(0, 0, sh);
}

QRgb PaintThroughColour(QRgb rgb)
{
    // Matching ignores alpha; a replaced colour comes back opaque, any other keeps its alpha.
    const QRgb c = rgbOf(rgb);
    if (c == 0xFFFFFF)
        return clBtnHighlight().rgb() | 0xFF000000;
    if (c == 0x808080)
        return clBtnShadow().rgb() | 0xFF000000;
    return rgb;
}

} // namespace orv
