#pragma once

// What the button glyph painters of the toolbars and of the themed widgets share: the
// fixed-size image list whose slots are handed out and freed (a freed slot keeps its
// image and is reused before the list grows), the shape of a glyph's drawn pixels, the
// embossed look of a disabled glyph and the repainting of a supplied disabled image in
// the face colours.

#include <QImage>
#include <QPoint>

#include <optional>
#include <vector>

class QPainter;

namespace orv {

class GlyphSlotList {
public:
    GlyphSlotList(int width, int height) : width_(width), height_(height) {}
    virtual ~GlyphSlotList() = default;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int UsedCount() const { return used_count_; }
    int Capacity() const { return int(slots_.size()); }

    // The first free slot, or a new one at the end; the slot is marked used.
    int AllocateSlot();
    // Frees a used slot; its image stays for the next user.
    void ReleaseSlot(int slot);
    bool IsUsed(int slot) const;
    // Stores an image (premultiplied ARGB) in a slot.
    void Put(int slot, const QImage& image);
    const QImage& Image(int slot) const;
    void Draw(QPainter& p, int x, int y, int slot) const;

private:
    int width_;
    int height_;
    std::vector<QImage> slots_;
    std::vector<bool> used_;
    int used_count_ = 0;
};

// Which pixels of a glyph image take part in its embossed disabled look: all but white
// and silver ones, or with blackOnly only the black ones. Pixels of the transparent
// colour, or outside the mask (light or clear mask pixels), never do. One flag per
// pixel, row by row.
std::vector<bool> GlyphShape(const QImage& image, const QImage& mask, std::optional<QRgb> transparent,
                             bool blackOnly);

// The embossed outline: the shape in the highlight colour one pixel right and down,
// then in the shadow colour in place, clipped to target.
void EmbossShape(QImage& target, const std::vector<bool>& shape, int width, int height);

// A supplied disabled image in the face colours: white becomes the highlight colour and
// mid grey the shadow colour; other colours stay.
QRgb PaintThroughColour(QRgb rgb);

} // namespace orv
