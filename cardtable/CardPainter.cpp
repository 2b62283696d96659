/*
 * Composes a card off screen and transfers it to the board in one step, or changes selection and
 * highlight directly on what the canvas already shows. On the first path ComposeCard layers
 * background, cards beneath, shape mask and picture into a work image, limited to the extent
 * CardPaintExtent gives, and PaintCard copies just that extent. The direct drawings skip this
 * composing and clip themselves with UncoveredRegion instead, so that cards higher in the stacking
 * order stay intact. Both paths take their masks from the current EngineContext.
 */
#include "cardtable/CardPainter.h"

#include "cardtable/BackgroundPainter.h"
#include "cardtable/BoardCanvas.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/RasterOps.h"

#include <algorithm>

namespace orv {

namespace {

constexpr int CornerSize = 10;
constexpr int ShapeMask = 69;        // white inside the card shape
constexpr int InverseShapeMask = 70; // black inside the card shape
constexpr int FinishedOverlay = 81;

const QImage& nullImage()
{
    // Static, because CardPicture returns a reference that must outlive the call.
    static const QImage none;
    return none;
}

// Fills the top-left corner of the work image from `picture` at (sx, sy): where the
// corner of a card in a thick pile would show the layer lying under it.
void fillCorner(QImage& work, const QImage& picture, int sx, int sy)
{
    blit(work, QPoint(0, 0), picture, QRect(sx, sy, CornerSize, CornerSize), RasterOp::Copy);
}

void ensureCardSized(QImage& work, int w, int h)
{
    // A fitting image is reused with its old pixels; a new one starts uninitialised. Callers may
    // therefore rely only on the extent they compose themselves.
    if (work.size() != QSize(w, h) || work.format() != QImage::Format_RGB32)
        work = QImage(w, h, QImage::Format_RGB32);
}

// What shows in the corners of a card lying squarely on `beneath`, a card of another
// pile (a waste fan's first card on its waste): the layer under that pile's top card.
void cornerOverCardBeneath(QImage& work, const TCard& card, const TCard& beneath)
{
    // Acts only when `beneath` tops its pile, has a card under it and the pile's shifts are both
    // below 3. An unshifted pile that is not flat takes the corner from this card's own picture at
    // (2, 2); otherwise a top card standing off the pile's left edge supplies it from its picture
    // at the shift offsets.
    const TDeck* d = beneath.HostDeck;
    if (!d || &beneath != d->TopCard || !beneath.CardBelow || d->VShift() >= 3 || d->GShift() >= 3)
        return;
    if (!d->FlatPile() && d->VShift() == 0 && d->GShift() == 0)
        fillCorner(work, CardPicture(card), 2, 2);
    else if (beneath.Left() != d->Left())
        fillCorner(work, CardPicture(beneath), d->GShift(), d->VShift());
}

} // namespace

const QImage& CardPicture(const TCard& card)
{
    const EngineContext& ctx = EngineContext::current();
    // The custom back is tested before the range, since its picture lives outside the table.
    const int k = card.PictureIndex();
    if (k == CustomBackPicture)
        return ctx.CustomBack;
    // A card value outside the encoding names no picture; it shows nothing rather than
    // reading past the table.
    if (k < 1 || k >= static_cast<int>(ctx.CardImages.size()))
        return nullImage();
    return ctx.CardImages[static_cast<std::size_t>(k)];
}

bool ShowsFinishedOverlay(const TCard& card)
{
    const TDeck* d = card.HostDeck;
    const TBoard* b = card.Owner();
    // The null tests come first because the later terms dereference both pointers; a card without
    // pile or board carries no overlay.
    return d && b && b->ShowFinished && d->TopCard == &card && WearsFoundationLook(*d)
        && d->DuzizCount() == d->MaxCardCount;
}

void DarkenHighlight(QImage& image)
{
    // The loop below treats each scan line as 32-bit pixels, so any other depth is converted
    // first.
    if (image.depth() != 32)
        image = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            int r = qRed(p), g = qGreen(p), b = qBlue(p);
            // The threshold keeps results from going negative: blue 81 becomes 16, while 80 stays
            // 80. White (255, 255, 255) turns into (230, 230, 190).
            if (b > 80)
                b -= 65;
            if (g > 80)
                g -= 25;
            if (r > 80)
                r -= 25;
            line[x] = qRgba(r, g, b, qAlpha(p));
        }
    }
}

QSize CardPaintExtent(const TCard& card)
{
    const EngineContext& ctx = EngineContext::current();
    QSize ext(ctx.CardWidth, ctx.CardHeight);
    const TDeck* d = card.HostDeck;
    const TCard* above = card.CardAbove();
    if (!d || !above || !above->Visible())
        return ext;
    // The cap matters for wide spreads: with a card height of 96, a pixel shift of 18 gives a
    // strip of 22, but a shift of 94 would give 98 and is held at 96. A pile spread both ways
    // keeps the full extent, as what shows is not a single strip.
    if (d->VShift() >= 3 && d->GShift() == 0)
        ext.setHeight(std::min(ext.height(), d->PixelVShift() + 4));
    else if (d->GShift() >= 3 && d->VShift() == 0)
        ext.setWidth(std::min(ext.width(), d->PixelGShift() + 4));
    return ext;
}

QSize ComposeCard(const TCard& card, QImage& work, const BackgroundPainter& background)
{
    const EngineContext& ctx = EngineContext::current();
    const int w = ctx.CardWidth;
    const int h = ctx.CardHeight;
    ensureCardSized(work, w, h);
    const QImage& picture = CardPicture(card);
    const QSize ext = CardPaintExtent(card);
    const QRect extent(QPoint(0, 0), ext);
    const QPoint at = BoardRect(card).topLeft();
    const QRect mine(at, QSize(w, h));

    background.paint(work, at, QRect(at, ext));

    const TDeck* pile = card.HostDeck;
    const TBoard* board = card.Owner();
    if (pile && board) {
        // Cards of other piles lying under this one (earlier in the stacking order).
        for (const TBoardItem* item : board->ZOrder()) {
            // The order runs from bottom to top, so everything after the card itself lies above it
            // and must not show through.
            if (item == &card)
                break;
            if (item->ItemKind() != TBoardItem::Kind::Card || !item->Visible())
                continue;
            const auto* other = static_cast<const TCard*>(item);
            // Cards of the same pile are left to the CardBelow step after the loop.
            if (other->HostDeck == pile)
                continue;
            const QRect theirs(BoardRect(*other).topLeft(), QSize(w, h));
            // A card in exactly the same place can show only at the corners, so it gets the corner
            // treatment rather than a full transfer.
            if (theirs == mine)
                cornerOverCardBeneath(work, card, *other);
            else if (theirs.intersects(QRect(at, ext)))
                blit(work, theirs.topLeft() - at, CardPicture(*other), RasterOp::Copy);
        }
        // The card below in its own pile.
        if (const TCard* below = card.CardBelow) {
            if (below->Visible())
                blit(work, BoardRect(*below).topLeft() - at, CardPicture(*below), RasterOp::Copy);
            else if (!pile->FlatPile() && pile->VShift() == 0 && pile->GShift() == 0)
                fillCorner(work, picture, 2, 2);
            else if (pile->VShift() < 3 && pile->GShift() < 3 && card.Left() != pile->Left())
                fillCorner(work, picture, pile->GShift(), pile->VShift());
        }
    }

    const QImage& shape = ctx.CardImages[ShapeMask];
    // OR turns the card shape white and leaves the outside alone. The AND that follows then yields
    // the picture itself inside, and keeps the background wherever the picture is white outside.
    blit(work, QPoint(0, 0), shape, extent, RasterOp::Or);
    if (card.HighLighted()) {
        // The darkened picture replaces the overlay and the selection. It stays white
        // outside the card shape, so the corners keep what lies beneath.
        QImage dark = picture.convertToFormat(QImage::Format_RGB32);
        DarkenHighlight(dark);
        // Darkening also tints the white outside the shape, which would stain the corners in the
        // AND below; OR with the inverse mask makes it white again.
        blit(dark, QPoint(0, 0), ctx.CardImages[InverseShapeMask], RasterOp::Or);
        blit(work, QPoint(0, 0), dark, extent, RasterOp::And);
        return ext;
    }
    blit(work, QPoint(0, 0), picture, extent, RasterOp::And);
    if (ShowsFinishedOverlay(card))
        blit(work, QPoint(0, 0), ctx.CardImages[FinishedOverlay], extent, RasterOp::And);
    // XOR with white inverts the inside; the mask's black outside changes nothing.
    if (card.Selected())
        blit(work, QPoint(0, 0), shape, extent, RasterOp::Xor);
    return ext;
}

void PaintCard(BoardCanvas& canvas, const TCard& card, const BackgroundPainter& background)
{
    // This image is shared through the context, so its content is good only until the next card is
    // composed and must be transferred at once.
    QImage& work = EngineContext::current().CardPaintBitmap;
    const QSize ext = ComposeCard(card, work, background);
    canvas.blit(BoardRect(card).topLeft(), work, QRect(QPoint(0, 0), ext), RasterOp::Copy);
}

QRegion UncoveredRegion(const TCard& card)
{
    const QRect mine = BoardRect(card);
    QRegion region(mine);
    const TBoard* board = card.Owner();
    if (!board)
        return region;
    // Turns true once the loop passes the card itself; only later items can cover it.
    bool above = false;
    for (const TBoardItem* item : board->ZOrder()) {
        if (item == &card) {
            above = true;
            continue;
        }
        // Hidden cards cover nothing: excluding them would leave holes in the drawing.
        if (above && item->ItemKind() == TBoardItem::Kind::Card && item->Visible()) {
            // The whole rectangle is subtracted, rounded corners included, so direct drawing does
            // not reach the corner pixels of a covering card.
            const QRect r = BoardRect(*item);
            if (r.intersects(mine))
                region -= r;
        }
    }
    return region;
}

void DrawSelectedNow(BoardCanvas& canvas, const TCard& card)
{
    // Without the narrowing, the XOR would also invert the cards lying on top.
    BoardCanvas visible = canvas.narrowed(UncoveredRegion(card));
    visible.blit(BoardRect(card).topLeft(), EngineContext::current().CardImages[ShapeMask], RasterOp::Xor);
}

void DrawHighlightedNow(BoardCanvas& canvas, const TCard& card, bool value)
{
    const EngineContext& ctx = EngineContext::current();
    const QRect r = BoardRect(card);
    QImage a = CardPicture(card).convertToFormat(QImage::Format_RGB32);
    if (a.isNull())
        return;
    // AND with the mask blackens everything outside the shape. DarkenHighlight leaves components
    // of 80 or less alone, so this black survives it and adds nothing in the final OR.
    blit(a, QPoint(0, 0), ctx.CardImages[ShapeMask], RasterOp::And);
    if (ShowsFinishedOverlay(card))
        blit(a, QPoint(0, 0), ctx.CardImages[FinishedOverlay], RasterOp::And);
    if (value)
        DarkenHighlight(a);
    // Starts from the pixels now on the canvas, so the corners keep what is shown there. The
    // inverse mask blackens the inside of the shape, and OR then drops the prepared picture into
    // that hole.
    QImage b = canvas.copy(QRect(r.topLeft(), a.size()));
    blit(b, QPoint(0, 0), ctx.CardImages[InverseShapeMask], RasterOp::And);
    blit(b, QPoint(0, 0), a, RasterOp::Or);
    BoardCanvas visible = canvas.narrowed(UncoveredRegion(card));
    // The finished image goes over in one copy, so the cleared hole is never seen on the canvas.
    visible.blit(r.topLeft(), b, RasterOp::Copy);
}

} // namespace orv
