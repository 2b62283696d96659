// The drag sprite: the lifted group with its drop shadow, composed over the board's own
// look at every pointer move, and the slides that carry a group into place.
#include "cardtable/DragSprite.h"

#include "cardtable/BoardPresenter.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Clock.h"

#include <QColor>

#include <algorithm>
#include <cstdint>

namespace orv {

namespace {

constexpr int CardShapeImage = 69;
// Shortest time, in milliseconds, that one step of a slide may take.
constexpr int FrameMinimumMs = 10;

QImage asRgb32(const QImage& img)
{
    return img.format() == QImage::Format_RGB32 ? img : img.convertToFormat(QImage::Format_RGB32);
}

// dst := op(dst, src) over the part of src placed at `at` that lies inside dst.
template <class Op>
void combineAt(QImage& dst, const QImage& srcIn, QPoint at, Op op)
{
    // dst must already have 32-bit pixels, since its lines are written as QRgb; src is converted
    // here. A null image on either side leaves dst unchanged, so a picture that is not loaded
    // draws nothing.
    if (dst.isNull() || srcIn.isNull())
        return;
    const QImage src = asRgb32(srcIn);
    // Clipping lets a picture hang over an edge: with at.x() = -5 the loop starts at x = 0 and
    // reads source column 5. Without overlap the rectangle is empty and no pixel is touched.
    const QRect r = QRect(at, src.size()).intersected(dst.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* d = reinterpret_cast<QRgb*>(dst.scanLine(y));
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y - at.y()));
        for (int x = r.left(); x <= r.right(); ++x)
            d[x] = op(d[x], s[x - at.x()]);
    }
}

QRgb orPixel(QRgb d, QRgb s) { return (d | s) | 0xFF000000u; }
QRgb andPixel(QRgb d, QRgb s) { return (d & s) | 0xFF000000u; }

// Each colour component lowered by v, down to 0.
QRgb darken(QRgb p, int v)
{
    auto lower = [v](int c) { return v >= c ? 0 : c - v; };
    return qRgb(lower(qRed(p)), lower(qGreen(p)), lower(qBlue(p)));
}

BoardPresenter* presenterOf(const TCard& c)
{
    // A card in a pile is reached through the pile's board, a loose card through its owner. Null
    // means there is no board or presenter, and callers then leave the screen alone.
    TBoard* b = c.HostDeck ? c.HostDeck->HostBoard() : c.Owner();
    return b ? b->Presenter() : nullptr;
}

QRect shadowArea(QPoint offset, int style)
{
    const EngineContext& ctx = EngineContext::current();
    // These styles reach m pixels past the card size on every side. With an offset of 6 and a
    // margin of 2 the area starts at 4 and ends 8 past the card's far edge, the same 8 that Lift
    // adds to the drag image.
    if (style == 0 || style == 1) {
        const int m = ctx.ShadowMargin;
        return {offset.x() - m + ctx.ShadowOffsetX, offset.y() - m + ctx.ShadowOffsetY, ctx.CardWidth + 2 * m,
                ctx.CardHeight + 2 * m};
    }
    return {offset.x() + ctx.ShadowOffsetX, offset.y() + ctx.ShadowOffsetY, ctx.CardWidth, ctx.CardHeight};
}

QImage blankFrame(QSize size)
{
    // A zero-sized QImage would be null and could not be drawn on, so the frame has at least one
    // pixel.
    QImage img(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

} // namespace

DragSprite::State& DragSprite::state()
{
    // Created on first use and kept until the program ends. The card pointers are not owned: after
    // Lift only their count is used, and the next Lift replaces them.
    static State s;
    return s;
}

std::vector<TCard*> DragSprite::Group(TCard& Card)
{
    std::vector<TCard*> down;
    if (!Card.HostDeck)
        return {&Card};
    // Walks down from the top until Card is reached. In a pile A, B, C with C on top, Group(B)
    // collects C, B and returns B, C.
    for (TCard* c = Card.HostDeck->TopCard; c; c = c->CardBelow) {
        down.push_back(c);
        if (c == &Card)
            break;
    }
    // The walk did not end at Card, so the collected cards do not lie on it and the group is Card
    // alone.
    if (down.empty() || down.back() != &Card)
        return {&Card};
    return {down.rbegin(), down.rend()};
}

const QImage& DragSprite::Picture(const TCard& Card)
{
    const EngineContext& ctx = EngineContext::current();
    const int idx = Card.PictureIndex();
    if (idx == CustomBackPicture)
        return ctx.CustomBack;
    static const QImage none;
    return idx >= 0 && idx < static_cast<int>(ctx.CardImages.size()) ? ctx.CardImages[static_cast<size_t>(idx)]
                                                                     : none;
}

void DragSprite::DrawCardShape(QImage& Dst, const TCard& Card, QPoint At)
{
    const EngineContext& ctx = EngineContext::current();
    // The OR comes first: it turns the card's area white, and white AND picture gives the picture.
    // In the reverse order the card would end up plain white.
    combineAt(Dst, ctx.CardImages[CardShapeImage], At, orPixel);
    combineAt(Dst, Picture(Card), At, andPixel);
}

void DragSprite::Lift(TCard& Card)
{
    EngineContext& ctx = EngineContext::current();
    State& s = state();
    TDeck* source = Card.HostDeck;
    const int style = ctx.ActiveShadowStyle;
    // Set before the drag-image size below is computed; the shadow areas of later frames read it
    // too.
    ctx.ShadowMargin = style == 0 || style == 1 ? 2 : 0;

    s.group = Group(Card);
    s.offsets.clear();
    int w = 0, h = 0;
    // Offsets are measured from Card, so the sprite's corner is Card's corner. Two cards 96 high,
    // the second 20 lower, give a height of 116.
    for (TCard* c : s.group) {
        const QPoint off = c->Pos() - Card.Pos();
        s.offsets.push_back(off);
        w = std::max(w, off.x() + ctx.CardWidth);
        h = std::max(h, off.y() + ctx.CardHeight);
    }
    s.extent = QSize(w, h);
    // The extent covers just the cards, while the drag image also has room for the shadow at the
    // right and bottom: width 71 with offset 6 and margin 2 gives 79, or 71 with shadows off.
    if (source) {
        const int extra = ctx.ShadowMargin;
        source->DragImageWidth = w + (ctx.ShadowsOn ? ctx.ShadowOffsetX + extra : 0);
        source->DragImageHeight = h + (ctx.ShadowsOn ? ctx.ShadowOffsetY + extra : 0);
    }

    // The sprite: the mask is white inside the cards, the image is each card through
    // the card shape over white, so (board OR mask) AND image shows cards over board.
    s.mask = QImage(s.extent, QImage::Format_RGB32);
    s.mask.fill(Qt::black);
    s.image = QImage(s.extent, QImage::Format_RGB32);
    s.image.fill(Qt::white);
    // Bottom first, so that each upper card covers the part of the lower one it lies on.
    for (size_t k = 0; k < s.group.size(); ++k) {
        combineAt(s.mask, ctx.CardImages[CardShapeImage], s.offsets[k], orPixel);
        DrawCardShape(s.image, *s.group[k], s.offsets[k]);
    }

    BoardPresenter* presenter = presenterOf(Card);
    // Grabbed while the cards are still visible; after the Hide calls below the group would be
    // missing from the picture.
    const QImage firstSprite = presenter ? presenter->grabBoard(QRect(Card.Pos(), s.extent)) : QImage();
    for (TCard* c : s.group) {
        c->Hide();
        if (TBoard* owner = c->Owner())
            owner->BringToFront(c);
    }
    // The group stays on screen, now as a sprite, until the pointer moves.
    if (presenter && !firstSprite.isNull())
        presenter->showSprite(Card.Pos(), firstSprite);
}

void DragSprite::drawShadows(QImage& frame, const TDeck& source)
{
    const EngineContext& ctx = EngineContext::current();
    const State& s = state();
    const int style = ctx.ActiveShadowStyle;
    const bool computed = style == 0 || style == 1;
    // The tables are read in the loop below, so they have to be ready before it.
    if (computed)
        EnsureShadowTables();
    const bool vOnly = source.VShift() >= 3 && source.GShift() == 0;
    const bool hOnly = source.GShift() >= 3 && source.VShift() == 0;
    const size_t n = s.group.size();
    QImage saved; // undarkened pixels of the next card's shadow area
    QRect savedArea;
    for (size_t k = 0; k < n; ++k) {
        const QRect area = shadowArea(s.offsets[k], style);
        // The upper card's shadow replaces the lower one's where they overlap.
        if (k > 0 && !saved.isNull())
            combineAt(frame, saved, savedArea.topLeft(), [](QRgb, QRgb src) { return src; });
        // Copied after the restore above and before this card darkens anything, so the next card
        // can put these pixels back and the overlap is not darkened twice. Parts outside the frame
        // are clipped again by combineAt.
        if (k + 1 < n) {
            savedArea = shadowArea(s.offsets[k + 1], style);
            saved = frame.copy(savedArea);
        }
        int fromX = 0, fromY = 0;
        // The start is relative to the shadow area. With card width 71, offset 6 and margin 2,
        // fromX is 67 and the area begins at 4, so the strip starts at 71, exactly the card's
        // right edge.
        if (k + 1 < n) {
            // Only the strip that sticks out past the card lying on this one.
            if (vOnly)
                fromX = ctx.CardWidth - ctx.ShadowOffsetX + (computed ? ctx.ShadowMargin : 0);
            else if (hOnly)
                fromY = ctx.CardHeight - ctx.ShadowOffsetY + (computed ? ctx.ShadowMargin : 0);
        }
        if (computed) {
            const ShadowTableData* table = &ctx.ShadowTable;
            if (k > 0 && source.PixelVShift() > 0)
                table = &ctx.VStackShadowTable;
            else if (k > 0 && source.PixelGShift() > 0)
                table = &ctx.HStackShadowTable;
            if (table->isNull())
                continue;
            // Both loops stay inside the frame: an area starting at -3 begins with table row 3,
            // and rows past the frame's end are skipped.
            for (int y = std::max(fromY, -area.y()); y < area.height() && area.y() + y < frame.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(frame.scanLine(area.y() + y));
                for (int x = std::max(fromX, -area.x()); x < area.width() && area.x() + x < frame.width(); ++x) {
                    const int v = table->at(x, y);
                    if (v)
                        line[area.x() + x] = darken(line[area.x() + x], v);
                }
            }
        } else {
            int index = 82;
            // The parity of the card's total shift picks the picture: with a shift of 15, card 1
            // (15) takes 84 and card 2 (30) takes 83.
            if (k > 0 && source.PixelVShift() > 0)
                index = (source.PixelVShift() * static_cast<int>(k)) % 2 == 0 ? 83 : 84;
            else if (k > 0 && source.PixelGShift() > 0)
                index = (source.PixelGShift() * static_cast<int>(k)) % 2 == 0 ? 85 : 86;
            const QImage& shade = ctx.CardImages[static_cast<size_t>(index)];
            if (shade.isNull())
                continue;
            // The cut-off start is added back when placing the part, so its pixels land where they
            // would in the whole picture.
            const QImage part = shade.copy(fromX, fromY, shade.width() - fromX, shade.height() - fromY);
            combineAt(frame, part, area.topLeft() + QPoint(fromX, fromY), andPixel);
        }
    }
}

QImage DragSprite::ComposeFrame(const QImage& Background, const TCard& Card)
{
    const EngineContext& ctx = EngineContext::current();
    const State& s = state();
    const TDeck* source = Card.DragSource ? Card.DragSource : Card.HostDeck;
    // The copy keeps Background itself unchanged, and RGB32 is what the pixel loops need.
    QImage frame = Background.isNull() ? blankFrame(source ? QSize(source->DragImageWidth, source->DragImageHeight)
                                                           : s.extent)
                                       : asRgb32(Background).copy();
    // Shadows go in before the cards, so they darken the board and not the group.
    if (ctx.ShadowsOn && source)
        drawShadows(frame, *source);
    // Outside the cards (board OR black) AND white leaves the board; inside, (board OR white) AND
    // picture gives the picture.
    combineAt(frame, s.mask, QPoint(0, 0), orPixel);
    combineAt(frame, s.image, QPoint(0, 0), andPixel);
    return frame;
}

void DragSprite::MoveTo(TCard& Card, QPoint Corner)
{
    // Recorded even without a presenter, so the drag position stays current when nothing can be
    // drawn.
    Card.DragLeft = Corner.x();
    Card.DragTop = Corner.y();
    BoardPresenter* presenter = presenterOf(Card);
    if (!presenter)
        return;
    const TDeck* source = Card.DragSource ? Card.DragSource : Card.HostDeck;
    QSize size = state().extent;
    if (source)
        size = size.expandedTo(QSize(source->DragImageWidth, source->DragImageHeight));
    const QImage under = presenter->grabBoard(QRect(Corner, size));
    presenter->showSprite(Corner, ComposeFrame(under, Card));
}

void DragSprite::ShowPeek(TCard& Card)
{
    EngineContext& ctx = EngineContext::current();
    BoardPresenter* presenter = presenterOf(Card);
    if (!presenter)
        return;
    const QRect rect(Card.Pos(), QSize(ctx.CardWidth, ctx.CardHeight));
    ctx.UnderCardBitmap = presenter->grabBoard(rect);
    // Drawn on a copy, so UnderCardBitmap keeps the board as it was before the peek.
    QImage whole = ctx.UnderCardBitmap.isNull() ? blankFrame(rect.size()) : asRgb32(ctx.UnderCardBitmap).copy();
    DrawCardShape(whole, Card, QPoint(0, 0));
    presenter->showSprite(rect.topLeft(), whole);
}

void TCard::SlideDuziz(int FromX, int FromY, int ToX, int ToY, int Steps)
{
    BoardPresenter* presenter = presenterOf(*this);
    if (Steps <= 0 || !presenter)
        return;
    const EngineContext& ctx = EngineContext::current();
    const std::vector<TCard*> group = DragSprite::Group(*this);
    QSize size(0, 0);
    for (TCard* c : group) {
        const QPoint off = c->Pos() - Pos();
        size = size.expandedTo(QSize(off.x() + ctx.CardWidth, off.y() + ctx.CardHeight));
    }
    if (HostDeck)
        size = size.expandedTo(QSize(HostDeck->DragImageWidth, HostDeck->DragImageHeight));
    Clock& clock = Clock::current();
    for (int r = 1; r <= Steps; ++r) {
        const std::uint32_t start = clock.nowMs();
        // Multiplying before dividing keeps the path even and ends exactly on the target: 0 to 10
        // in 3 steps gives 3, 6, 10. The starting point itself is not drawn.
        const QPoint cur(FromX + (ToX - FromX) * r / Steps, FromY + (ToY - FromY) * r / Steps);
        const QImage under = presenter->grabBoard(QRect(cur, size));
        // Each step starts from a fresh grab, so the previous position leaves no trail. The slide
        // draws the cards without a shadow.
        QImage frame = under.isNull() ? blankFrame(size) : asRgb32(under).copy();
        for (TCard* c : group)
            DragSprite::DrawCardShape(frame, *c, c->Pos() - Pos());
        presenter->showSprite(cur, frame);
        // A step that took 4 ms sleeps 6 more, so 20 steps last at least 200 ms. The call blocks
        // until the slide is over and leaves the last frame up for ShowGroup to hide.
        const int spent = static_cast<int>(clock.nowMs() - start);
        if (spent < FrameMinimumMs)
            clock.sleepMs(FrameMinimumMs - spent);
    }
}

void TCard::ShowGroup()
{
    for (TCard* c : DragSprite::Group(*this))
        c->Show();
    BoardPresenter* presenter = presenterOf(*this);
    if (!presenter)
        return;
    if (HostDeck && HostDeck->IsFullForMove() && HostDeck->TopCard)
        presenter->repaintNow(*HostDeck->TopCard); // the finished overlay
    // Hidden last, once the real cards are shown again, so the group does not vanish in between.
    presenter->hideSprite();
}

} // namespace orv
