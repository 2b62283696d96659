#pragma once

#include "cardtable/EngineContext.h"

#include <QImage>
#include <QString>

namespace orv {

class ResourceModule;

// The card picture table (EngineContext::CardImages):
//   1..52   faces, (suit - 1) * 13 + rank
//   53..65  backs 1..13
//   66      never used
//   67, 68  AND images of the no-redeal and redeal marks
//   69      card-shape mask (white inside the card), 70 the inverse (black inside)
//   71, 72  AND/OR images of the empty-foundation outline
//   73, 74  OR images of the redeal ring and the no-redeal cross
//   75, 76  AND/OR images of the plain outline; 77, 78 of the arrow mark
//   79      custom-back frame (black inside a white border), 80 custom-back mask
//   81      finished-foundation overlay, 82 shadow of one card
//   83, 84  shadow of a vertically spread group, 85, 86 of a horizontal one
//   87      blank face
inline constexpr int kFirstCardImage = 1;
inline constexpr int kLastCardImage = 87;
inline constexpr int kUnusedCardImage = 66;
inline constexpr bool IsCardImageIndex(int k)
{
    return k >= kFirstCardImage && k <= kLastCardImage && k != kUnusedCardImage;
}

// The pattern resource of the overlays: an 8 x 8 checkerboard, black where x + y is even.
inline constexpr int kCheckerPatternId = 10001;

// The engine's start-up: card size and ratios to the normal card, empty pictures, work
// bitmaps, and the sounds from the program's raw data. Runs on the current context.
void CardImagesStartup();
// Reads the five sounds; a missing one stays empty (and then plays nothing).
void LoadCardSounds();

// The display's colour depth, read once into the context.
int EnsureDisplayColorBits();

// Decodes the raw-data resource Id of Module (a whole BMP file) into Bitmap. False, and
// Bitmap untouched, when the resource is missing or does not decode.
bool LoadResourceBitmap(const ResourceModule& Module, const QString& Id, QImage& Bitmap);

// After a change of card size: the card-sized work bitmaps, ShadowMargin (2 when drag
// shadows are on in style 0 or 1, else 0) and the two shadow buffers of card size plus
// twice the margin.
void ResizeWorkBitmaps();

// Build image 81 (finished-foundation overlay) and the ready shadow images 82..86 for
// the current card size from image 70 and the checkerboard. 83/84 shade the whole upper
// half, 85/86 the whole left half. 84 and 86 carry the pattern one pixel out of phase
// with 83 and 85, so that a group spread by an odd step keeps the dots aligned on screen.
void BuildFinishedOverlay();
void BuildShadowImage82();
void BuildShadowImage83();
void BuildShadowImage84();
void BuildShadowImage85();
void BuildShadowImage86();
// 81..86 at once.
void BuildOverlayImages();

// The checkerboard from the program's pattern resource (made here when missing).
QImage CheckerPattern();

// Picture as a card entry of size w x h: the picture itself when it has that size,
// otherwise smoothly scaled to it; RGB32 unless the display has 8 bits or fewer, where
// a picture of the right size keeps its own format.
QImage FitToCardSize(const QImage& picture, int w, int h);
// Makes entry exactly w x h: a picture of another size is smoothly scaled, a missing
// one becomes a white card.
void KeepAtCardSize(QImage& entry, int w, int h);

// Pixel-wise AND / OR of src over dst at (0, 0), clipped to both; both become RGB32.
void AndImage(QImage& dst, const QImage& src);
void OrImage(QImage& dst, const QImage& src);

} // namespace orv
