/*
 * Fills and combines the shared pictures held in EngineContext: work bitmaps, sounds, the
 * patterned overlays 81 to 86, and the helpers that scale and mask card pictures.
 * CardImagesStartup sets the card size first, because the work bitmaps are measured from it, and
 * leaves CardImages empty. BuildOverlayImages derives its pictures from image 70 at the current
 * card size, so it has to run after that image is loaded and again when either changes.
 * FitToCardSize yields a null picture for a missing one, which AndImage and OrImage then skip.
 */
#include "cardtable/CardImages.h"

#include "platform/RasterOps.h"
#include "platform/Resources.h"

namespace orv {

namespace {

QImage to32(const QImage& img)
{
    if (img.format() == QImage::Format_RGB32 || img.format() == QImage::Format_ARGB32)
        return img;
    return img.convertToFormat(QImage::Format_RGB32);
}

// Converts in place, since blit writes into this image; a null image stays null.
void ensure32(QImage& img)
{
    if (!img.isNull() && img.format() != QImage::Format_RGB32 && img.format() != QImage::Format_ARGB32)
        img = img.convertToFormat(QImage::Format_RGB32);
}

QImage makeCheckerboard()
{
    QImage p(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y) {
        auto* line = reinterpret_cast<QRgb*>(p.scanLine(y));
        for (int x = 0; x < 8; ++x)
            line[x] = ((x + y) % 2 == 0) ? 0xFF000000u : 0xFFFFFFFFu;
    }
    return p;
}

// The card shape (image 70) with part of it forced black, ORed with the tiled pattern
// shifted by `phase` pixels.
QImage buildPatterned(int blackRows, int blackCols, int phase)
{
    EngineContext& ctx = EngineContext::current();
    const int w = ctx.CardWidth;
    const int h = ctx.CardHeight;
    QImage base = FitToCardSize(ctx.CardImages[70], w, h);
    // Without image 70 the base is all black, so the pattern covers the full card rectangle.
    if (base.isNull()) {
        base = QImage(w, h, QImage::Format_RGB32);
        base.fill(Qt::black);
    }
    // FitToCardSize may hand back a paletted picture on a display of 8 bits or less, while the
    // loop below addresses pixels as 32-bit QRgb.
    base = base.convertToFormat(QImage::Format_RGB32);
    const QImage pattern = CheckerPattern();
    const int pw = pattern.width();
    const int ph = pattern.height();
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(base.scanLine(y));
        const auto* pline = reinterpret_cast<const QRgb*>(pattern.constScanLine(y % ph));
        for (int x = 0; x < w; ++x) {
            // Black lets the pattern through the OR and white stays white. With blackRows 48, rows
            // 0 to 47 lose the card's shape and show pure pattern; from row 48 on the shape counts
            // again.
            const QRgb b = (y < blackRows || x < blackCols) ? 0xFF000000u : line[x];
            // On the built-in 8x8 board, phase 1 swaps black and white: x = 7 reads column (7 + 1)
            // % 8 = 0. The phase must not be negative, or the index could be too.
            line[x] = b | pline[(x + phase) % pw];
        }
    }
    return base;
}

} // namespace

int EnsureDisplayColorBits()
{
    EngineContext& ctx = EngineContext::current();
    // Only a positive depth is kept; until there is one, each call asks again.
    if (ctx.DisplayColorBits <= 0)
        ctx.DisplayColorBits = displayColorDepth();
    return ctx.DisplayColorBits;
}

void LoadCardSounds()
{
    EngineContext& ctx = EngineContext::current();
    const ResourceModule& program = ResourceModule::program();
    ctx.CardMoveSound = program.rcData(QStringLiteral("PLYSEL"));
    ctx.TurnSound = program.rcData(QStringLiteral("TURN"));
    ctx.WinSound = program.rcData(QStringLiteral("PLYWIN"));
    ctx.ShuffleSound = program.rcData(QStringLiteral("SHUFFLE"));
    ctx.CardDragSound = program.rcData(QStringLiteral("CARDDRAG"));
}

void CardImagesStartup()
{
    EngineContext& ctx = EngineContext::current();
    ctx.CardWidthRatio = 1.0;
    ctx.CardHeightRatio = 1.0;
    ctx.CardWidth = EngineContext::BaseCardWidth;
    ctx.CardHeight = EngineContext::BaseCardHeight;
    ctx.DragThreshold = 5;
    ctx.CustomBack = QImage();
    ctx.CustomBackStyle = 0;
    for (QImage& img : ctx.CardImages)
        img = QImage();
    ctx.ShadowTable = {};
    ctx.VStackShadowTable = {};
    ctx.HStackShadowTable = {};
    // Needs the card size set above; the shadow flags it also reads are not reset here.
    ResizeWorkBitmaps();
    LoadCardSounds();
}

// Bitmap is assigned only after a successful decode, so a failure keeps the caller's picture.
bool LoadResourceBitmap(const ResourceModule& Module, const QString& Id, QImage& Bitmap)
{
    const QByteArray bytes = Module.rcData(Id);
    if (bytes.isEmpty())
        return false;
    QImage img = QImage::fromData(bytes, "BMP");
    if (img.isNull() || img.width() <= 0 || img.height() <= 0)
        return false;
    Bitmap = std::move(img);
    return true;
}

void ResizeWorkBitmaps()
{
    EngineContext& ctx = EngineContext::current();
    const int w = ctx.CardWidth;
    const int h = ctx.CardHeight;
    const auto card = [&](QImage& img) {
        // A new QImage has undefined pixels, and one that already fits keeps its old ones, so
        // users must draw before reading.
        if (img.size() != QSize(w, h) || img.format() != QImage::Format_RGB32)
            img = QImage(w, h, QImage::Format_RGB32);
    };
    card(ctx.CardPaintBitmap);
    card(ctx.CardCaptureBitmap);
    card(ctx.UnderCardBitmap);
    card(ctx.SlideCardBitmap);
    ctx.ShadowMargin = (ctx.ShadowsOn && (ctx.ActiveShadowStyle == 0 || ctx.ActiveShadowStyle == 1)) ? 2 : 0;
    // The margin lies on both sides: 2 pixels make the buffer 4 wider and 4 higher than the card.
    const QSize shadow(w + 2 * ctx.ShadowMargin, h + 2 * ctx.ShadowMargin);
    for (QImage* img : {&ctx.ShadowBuffer1, &ctx.ShadowBuffer2})
        if (img->size() != shadow)
            *img = QImage(shadow, QImage::Format_RGB32);
}

QImage CheckerPattern()
{
    static const QImage fallback = makeCheckerboard();
    const QImage res = ResourceModule::program().bitmap(ResourceModule::idOf(kCheckerPatternId));
    if (res.isNull() || res.width() <= 0 || res.height() <= 0)
        return fallback;
    return res.convertToFormat(QImage::Format_RGB32);
}

void BuildFinishedOverlay()
{
    EngineContext::current().CardImages[81] = buildPatterned(0, 0, 0);
}

void BuildShadowImage82()
{
    EngineContext::current().CardImages[82] = buildPatterned(0, 0, 0);
}

void BuildShadowImage83()
{
    EngineContext& ctx = EngineContext::current();
    // Integer division: an odd height of 97 forces the top 48 rows and leaves 49 to the shape.
    ctx.CardImages[83] = buildPatterned(ctx.CardHeight / 2, 0, 0);
}

void BuildShadowImage84()
{
    EngineContext& ctx = EngineContext::current();
    // Same half as image 83, with the pattern moved one pixel sideways.
    ctx.CardImages[84] = buildPatterned(ctx.CardHeight / 2, 0, 1);
}

void BuildShadowImage85()
{
    EngineContext& ctx = EngineContext::current();
    ctx.CardImages[85] = buildPatterned(0, ctx.CardWidth / 2, 0);
}

void BuildShadowImage86()
{
    EngineContext& ctx = EngineContext::current();
    ctx.CardImages[86] = buildPatterned(0, ctx.CardWidth / 2, 1);
}

void BuildOverlayImages()
{
    BuildFinishedOverlay();
    BuildShadowImage82();
    BuildShadowImage83();
    BuildShadowImage84();
    BuildShadowImage85();
    BuildShadowImage86();
}

QImage FitToCardSize(const QImage& picture, int w, int h)
{
    if (picture.isNull() || w <= 0 || h <= 0)
        return QImage();
    if (picture.size() == QSize(w, h)) {
        // Here the picture keeps its own format and palette, so callers can't count on 32 bits.
        if (EnsureDisplayColorBits() <= 8)
            return picture;
        return picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    }
    return stretchSmooth(picture, QSize(w, h));
}

void KeepAtCardSize(QImage& entry, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    if (entry.isNull()) {
        // A missing entry becomes a white card, whereas FitToCardSize returns null for one.
        entry = QImage(w, h, QImage::Format_RGB32);
        entry.fill(Qt::white);
    } else if (entry.size() != QSize(w, h)) {
        entry = stretchSmooth(entry, QSize(w, h));
    }
}

// White in src keeps dst and black clears it, which is how image 80 cuts a card back to its
// outline.
void AndImage(QImage& dst, const QImage& src)
{
    if (dst.isNull() || src.isNull())
        return;
    ensure32(dst);
    blit(dst, QPoint(0, 0), to32(src), RasterOp::And);
}

// The reverse of AndImage: black in src keeps dst, white turns it white.
void OrImage(QImage& dst, const QImage& src)
{
    if (dst.isNull() || src.isNull())
        return;
    ensure32(dst);
    blit(dst, QPoint(0, 0), to32(src), RasterOp::Or);
}

} // namespace orv
