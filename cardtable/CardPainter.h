#pragma once

#include <QImage>
#include <QRegion>
#include <QSize>

namespace orv {

class BackgroundPainter;
class BoardCanvas;
class TCard;

// The picture a card shows now: the shared entry of the image table or the custom
// back, never a copy. A null image for a card value outside the table.
const QImage& CardPicture(const TCard& card);

// True for the top card of a foundation (ShowEmpty 1) holding MaxCardCount cards while
// the board shows finished foundations: it carries the checkered overlay (image 81).
bool ShowsFinishedOverlay(const TCard& card);

// The highlight's yellowish darkening, in place on a 32-bit image: a blue component
// above 80 loses 65, a green or red one above 80 loses 25; components of 80 or less
// stay as they are.
void DarkenHighlight(QImage& image);

// The part of the card its painting covers, from its top-left corner: the whole card,
// or for a card covered in a pile spread in one direction only, the strip left showing
// plus the 4 pixels its rounded corners need.
QSize CardPaintExtent(const TCard& card);

// Composes the card as it paints itself into `work` (made card-sized and 32-bit when it
// is not): the board background, the cards of other piles lying beneath it and the card
// below it in its own pile show through its rounded corners; then the picture through
// the card shape, the finished overlay, the selection (inverted inside the shape) or the
// highlight (the darkened picture instead of both). Returns the extent composed, from
// (0, 0); pixels of `work` beyond it are left alone.
QSize ComposeCard(const TCard& card, QImage& work, const BackgroundPainter& background);

// Paints the card onto the canvas: composed in the shared card work image, then one
// transfer of its extent.
void PaintCard(BoardCanvas& canvas, const TCard& card, const BackgroundPainter& background);

// The part of the card's rectangle (board coordinates) that no visible card lying
// above it in the stacking order covers.
QRegion UncoveredRegion(const TCard& card);

// The drawing the Selected setter does at once, without a repaint: the card shape
// inverted (XOR image 69) over what the canvas shows of the card, outside the cards
// lying above it. Doing it twice restores the canvas.
void DrawSelectedNow(BoardCanvas& canvas, const TCard& card);
// The drawing the HighLighted setter does at once: the card's picture (with the
// finished overlay when it carries one), darkened when `value` is set, put over the
// canvas inside the card shape, outside the cards lying above it.
void DrawHighlightedNow(BoardCanvas& canvas, const TCard& card, bool value);

} // namespace orv
