#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

namespace orv {

// How much the drag sprite darkens the background at each pixel of a card-sized sprite
// with a 2-pixel margin on every side: a byte per pixel, 0 = not at all. Stored column
// by column (index x * stride + y) so that a shadow pass walks one column at a time;
// the drag sprite buffers use the same width, height and stride.
struct ShadowTableData {
    int width = 0;   // card width + 4
    int height = 0;  // card height + 4
    int stride = 0;  // bytes from one column to the next (== height)
    std::vector<std::uint8_t> bytes;

    bool isNull() const { return bytes.empty(); }
    // 0 outside the table: nothing beyond the sprite is darkened.
    std::uint8_t at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return 0;
        return bytes[static_cast<std::size_t>(x) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(y)];
    }
};

// The margin the tables add around the card on every side.
inline constexpr int kShadowTableMargin = 2;

// The three sprite shapes a table can describe.
enum class ShadowShape {
    Single,  // one card
    VStack,  // a card with others spread below it: the upper half is fully shaded
    HStack,  // a card with others spread to its right: the left half is fully shaded
};

// Computes a table from the inverse card shape (image 70: black inside the card, white
// outside) at the given card size. With blur the edges are softened by a Gaussian of
// radius 1 (shadow style 0); without, they are sharp (style 1). An empty table when the
// size is not positive.
ShadowTableData ComputeShadowTable(const QImage& inverseShape, int cardWidth, int cardHeight,
                                   ShadowShape shape, bool blur);

// Rebuild the current engine's tables from its image 70, card size and
// ActiveShadowStyle (blurred for style 0). Called by the shadow-style setter.
void BuildShadowTable();
void BuildVStackShadowTable();
void BuildHStackShadowTable();
// The three tables, made now when the shadow style asked for them and they are not
// made yet (ShadowTablesPending).
void EnsureShadowTables();

} // namespace orv
