/*
 * Turns a button's picture into ready images for its states and paints them with caption and
 * arrow. TButtonGlyph takes the picture from a strip or an image list; PrepareStateImage() builds
 * a state's image on first use and stores it in a TGlyphList that glyphs of equal size share
 * through one global TGlyphCache. Changing the picture releases the stored slots, so the next
 * drawing builds them again. The cache is created with the first TButtonGlyph and deleted with the
 * last if it is empty. DrawButton() asks CalcLayout() for positions, then draws glyph, text and
 * arrow.
 */
#include "widgets/toolbars/GlyphPainter.h"

#include "platform/ClassicDraw.h"

#include <QFontMetrics>
#include <QPainter>

namespace orv {

namespace {

inline QRgb rgbOf(QRgb p) { return p & 0xFFFFFF; }

// Mask pixels: light means "not drawn", as in a monochrome image-list mask.
inline bool maskTransparent(QRgb p) { return qAlpha(p) < 128 || qGray(p) >= 128; }

QImage toArgb(const QImage& img)
{
    return img.isNull() ? QImage() : img.convertToFormat(QImage::Format_ARGB32);
}

// The source composed onto the face colour, as a plain opaque picture.
QImage flattenOnFace(const QImage& src)
{
    QImage out(src.size(), QImage::Format_ARGB32);
    out.fill(clBtnFace());
    QPainter p(&out);
    p.drawImage(0, 0, src);
    return out;
}

int g_painterCount = 0;
TGlyphCache* g_cache = nullptr;

} // namespace

// ---------------------------------------------------------------------------
// TGlyphList

int TGlyphList::store(const QImage& argb)
{
    if (argb.isNull())
        throw EInvalidOperation(QStringLiteral("Unable to Replace Image"));
    if (argb.width() < Width() || argb.height() < Height())
        throw EInvalidOperation(QStringLiteral("Invalid image size"));
    const int index = AllocateSlot();
    // Slots have one fixed size: a larger picture keeps its top left part, a smaller one was
    // refused above.
    Put(index, argb.width() == Width() && argb.height() == Height() ? argb : argb.copy(0, 0, Width(), Height()));
    return index;
}

int TGlyphList::Add(const QImage& image, const QImage& mask)
{
    QImage img = toArgb(image);
    if (!img.isNull() && !mask.isNull()) {
        QImage m = toArgb(mask);
        for (int y = 0; y < img.height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            const QRgb* ml = y < m.height() ? reinterpret_cast<const QRgb*>(m.constScanLine(y)) : nullptr;
            for (int x = 0; x < img.width(); ++x) {
                // Pixels outside the mask count as masked out, so a mask smaller than the image
                // cuts the image down to it.
                bool clear = ml == nullptr || x >= m.width() || maskTransparent(ml[x]);
                if (clear)
                    line[x] = 0;
            }
        }
    }
    return store(img);
}

int TGlyphList::AddMasked(const QImage& image, QRgb transparent)
{
    QImage img = toArgb(image);
    for (int y = 0; y < img.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (rgbOf(line[x]) == rgbOf(transparent))
                line[x] = 0;
    }
    return store(img);
}

// ---------------------------------------------------------------------------
// TGlyphCache

TGlyphList* TGlyphCache::GetList(int width, int height)
{
    // Glyphs of equal size share a list. The pointer handed out is borrowed and stays good while
    // lists_ grows, since the lists are held by unique_ptr.
    for (auto& l : lists_)
        if (l->Width() == width && l->Height() == height)
            return l.get();
    lists_.push_back(std::make_unique<TGlyphList>(width, height));
    return lists_.back().get();
}

void TGlyphCache::ReturnList(TGlyphList* list)
{
    // The list may still hold slots of other glyphs, so callers free their own slots first and the
    // last one out removes the list.
    if (list == nullptr || list->Count() > 0)
        return;
    for (auto it = lists_.begin(); it != lists_.end(); ++it) {
        if (it->get() == list) {
            lists_.erase(it);
            return;
        }
    }
}

TGlyphCache* ToolbarGlyphCache() { return g_cache; }

// ---------------------------------------------------------------------------
// TToolbarImageList

TToolbarImageList::TToolbarImageList(int width, int height, QObject* parent)
    : QObject(parent), width_(width), height_(height)
{
}

int TToolbarImageList::Add(const QImage& image)
{
    images_.push_back(image.convertToFormat(QImage::Format_ARGB32).scaled(width_, height_));
    emit Changed();
    return Count() - 1;
}

void TToolbarImageList::Replace(int index, const QImage& image)
{
    if (index < 0 || index >= Count())
        return;
    images_[index] = image.convertToFormat(QImage::Format_ARGB32).scaled(width_, height_);
    emit Changed();
}

void TToolbarImageList::Clear()
{
    images_.clear();
    emit Changed();
}

QImage TToolbarImageList::Image(int index) const
{
    return index >= 0 && index < Count() ? images_[index] : QImage();
}

// ---------------------------------------------------------------------------
// TButtonGlyph

TButtonGlyph::TButtonGlyph()
{
    for (auto& v : indexes_)
        v.fill(-1);
    if (g_painterCount++ == 0 && g_cache == nullptr)
        g_cache = new TGlyphCache;
}

TButtonGlyph::~TButtonGlyph()
{
    // These connections have no receiver object, so Qt would keep them and a later signal would
    // call into a destroyed glyph.
    QObject::disconnect(images_conn_);
    QObject::disconnect(images_gone_conn_);
    releaseImages();
    // releaseImages() has to run before this, as it hands lists back through g_cache. A cache that
    // still holds lists is kept, and the next first glyph takes it up again.
    if (--g_painterCount == 0 && g_cache != nullptr && g_cache->Empty()) {
        delete g_cache;
        g_cache = nullptr;
    }
}

// Slots go before the list, because ReturnList() frees only an empty one; afterwards the list may
// be gone, so the pointer is cleared.
void TButtonGlyph::releaseImages()
{
    for (int v = 0; v < 2; ++v) {
        for (int& idx : indexes_[v]) {
            if (idx != -1 && lists_[v] != nullptr)
                lists_[v]->Delete(idx);
            idx = -1;
        }
        if (lists_[v] != nullptr && g_cache != nullptr)
            g_cache->ReturnList(lists_[v]);
        lists_[v] = nullptr;
    }
}

void TButtonGlyph::GlyphChanged()
{
    releaseImages();
    if (OnChange)
        OnChange();
}

// A strip is cut into square cells: when its width is an exact multiple of its
// height and that ratio is 2 to 5, it holds that many state images; a ratio
// above 5 means one wide picture. A width that is not a multiple of the height
// says nothing about the cells, so the count set earlier is kept (the caller
// returns 0 for "no opinion").
int TButtonGlyph::DetectNumGlyphs(const QSize& glyphSize)
{
    if (glyphSize.width() <= 0 || glyphSize.height() <= 0)
        return 0;
    if (glyphSize.width() % glyphSize.height() != 0)
        return 0;
    // A 64 by 16 strip gives 4 cells; a 96 by 16 one gives 6, which counts as a single picture.
    int n = glyphSize.width() / glyphSize.height();
    return n > 5 ? 1 : n;
}

void TButtonGlyph::SetGlyph(const QImage& glyph)
{
    releaseImages();
    glyph_ = toArgb(glyph);
    // A null glyph measures 0 by 0, gives 0 here and so leaves the count alone.
    int n = DetectNumGlyphs(glyph_.size());
    if (n > 0)
        num_glyphs_ = n;
    GlyphChanged();
}

void TButtonGlyph::SetGlyphMask(const QImage& mask)
{
    releaseImages();
    mask_ = toArgb(mask);
    GlyphChanged();
}

void TButtonGlyph::SetNumGlyphs(int n)
{
    releaseImages();
    // ImageSize() and hasPicture() divide by the count, so it must stay at least 1. An image list
    // supplies one picture per index and has no cells.
    if (images_ != nullptr || n <= 0 || n > 5)
        n = 1;
    num_glyphs_ = n;
    GlyphChanged();
}

void TButtonGlyph::SetImages(TToolbarImageList* images)
{
    if (images_ == images)
        return;
    QObject::disconnect(images_conn_);
    QObject::disconnect(images_gone_conn_);
    images_ = images;
    if (images != nullptr) {
        images_conn_ = QObject::connect(images, &TToolbarImageList::Changed, [this] { GlyphChanged(); });
        // The image list is not owned and may go first. Clearing images_ before GlyphChanged()
        // keeps anything from reading the dead list, and the glyph falls back to glyph_.
        images_gone_conn_ = QObject::connect(images, &QObject::destroyed, [this] {
            images_ = nullptr;
            GlyphChanged();
        });
        num_glyphs_ = 1;
    }
    GlyphChanged();
}

void TButtonGlyph::SetImageIndex(int index)
{
    if (image_index_ == index)
        return;
    image_index_ = index;
    GlyphChanged();
}

void TButtonGlyph::SetOldDisabledStyle(bool on)
{
    if (old_disabled_style_ == on)
        return;
    old_disabled_style_ = on;
    GlyphChanged();
}

bool TButtonGlyph::hasPicture() const
{
    if (images_ != nullptr)
        return image_index_ >= 0 && image_index_ < images_->Count();
    return !glyph_.isNull() && glyph_.width() / num_glyphs_ > 0 && glyph_.height() > 0;
}

QSize TButtonGlyph::ImageSize() const
{
    if (!hasPicture())
        return QSize(0, 0);
    if (images_ != nullptr)
        return QSize(images_->Width(), images_->Height());
    return QSize(glyph_.width() / num_glyphs_, glyph_.height());
}

QImage TButtonGlyph::MakeDisabledImage(const QImage& source, const QImage& mask, QRgb transparent, bool oldStyle)
{
    const int w = source.width();
    const int h = source.height();
    const std::vector<bool> drawn = GlyphShape(source, mask, transparent, oldStyle);
    // One pixel larger each way than the source, matching the list PrepareStateImage() picks for
    // disabled images.
    QImage out(w + 1, h + 1, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    EmbossShape(out, drawn, w, h);
    // What is left in the face colour shows the button through, as the lists
    // store this image with the face as its transparent colour.
    const QRgb face = rgbOf(clBtnFace().rgb());
    for (int y = 0; y <= h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x <= w; ++x)
            if (rgbOf(line[x]) == face)
                line[x] = 0;
    }
    return out;
}

// Takes the supplied disabled cell without embossing it, but pads it to the same size as
// MakeDisabledImage() so that both fit the same list. A mask, if there is one, decides the
// transparency alone and the transparent colour is ignored.
QImage TButtonGlyph::MakeSuppliedDisabledImage(const QImage& source, const QImage& mask, QRgb transparent)
{
    const int w = source.width();
    const int h = source.height();
    QImage src = toArgb(source);
    QImage m = toArgb(mask);
    QImage out(w + 1, h + 1, QImage::Format_ARGB32);
    out.fill(Qt::transparent); // the added bottom row and right column stay clear
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        const QRgb* ml = !m.isNull() && y < m.height() ? reinterpret_cast<const QRgb*>(m.constScanLine(y)) : nullptr;
        QRgb* ol = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            QRgb c = rgbOf(line[x]);
            bool clear = !m.isNull() ? (ml == nullptr || x >= m.width() || maskTransparent(ml[x]))
                                     : c == rgbOf(transparent);
            if (clear)
                continue;
            ol[x] = PaintThroughColour(c | 0xFF000000);
        }
    }
    return out;
}

TButtonGlyph::StateImage TButtonGlyph::PrepareStateImage(TButtonDrawState state)
{
    int img = static_cast<int>(state);
    // A state without a cell of its own uses cell 0 and shares its stored slot: with 2 cells,
    // index 3 becomes 0. The disabled state keeps its index, as its cell is chosen further down.
    if (state != TButtonDrawState::dsDisabled && img >= num_glyphs_)
        img = 0;
    const int variant = state == TButtonDrawState::dsDisabled ? 0 : 1;
    if (indexes_[variant][img] != -1)
        return {lists_[variant], indexes_[variant][img]};
    if (!hasPicture() || g_cache == nullptr)
        return {};

    const QSize size = ImageSize();
    const int w = size.width();
    const int h = size.height();
    QImage slice;     // the state's picture, composed on the face
    QImage maskSlice; // null when the transparency comes from a colour
    QRgb transparent = 0;
    if (images_ != nullptr) {
        const QImage own = images_->Image(image_index_);
        slice = flattenOnFace(own);
        // The image's own alpha is its mask.
        maskSlice = QImage(w, h, QImage::Format_ARGB32);
        // Flattening made the slice opaque, so the alpha is carried over in the mask: white below
        // 128, which maskTransparent() reads as not drawn, and black otherwise.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                maskSlice.setPixel(x, y, qAlpha(own.pixel(x, y)) < 128 ? 0xFFFFFFFF : 0xFF000000);
    } else {
        const QImage flat = flattenOnFace(glyph_);
        // The bottom left pixel of the whole strip sets the transparent colour for each cell. If
        // it was fully see-through, flattening has turned it into the face colour.
        transparent = rgbOf(flat.pixel(0, flat.height() - 1));
        // The disabled look comes from the supplied cell 1, or is generated from cell 0.
        const int cell = variant == 0 ? (num_glyphs_ >= 2 ? 1 : 0) : img;
        slice = flat.copy(cell * w, 0, w, h);
        if (!mask_.isNull())
            maskSlice = mask_.copy(cell * w, 0, w, h);
    }

    TGlyphList*& list = lists_[variant];
    if (list == nullptr)
        list = variant == 0 ? g_cache->GetList(w + 1, h + 1) : g_cache->GetList(w, h);

    int index;
    if (variant == 1) {
        index = maskSlice.isNull() ? list->AddMasked(slice, transparent) : list->Add(slice, maskSlice);
    } else if (images_ == nullptr && num_glyphs_ >= 2) {
        // The two functions for disabled images have already settled the transparency in the
        // alpha, so their results go in with a null mask.
        index = list->Add(MakeSuppliedDisabledImage(slice, maskSlice, transparent), QImage());
    } else {
        index = list->Add(MakeDisabledImage(slice, maskSlice, transparent, old_disabled_style_), QImage());
    }
    indexes_[variant][img] = index;
    return {list, index};
}

// ---------------------------------------------------------------------------
// Layout and drawing

namespace {

int textFlags(const TGlyphDrawParams& p)
{
    // The rectangle from CalcLayout() is as wide as the text, so the horizontal alignment shows in
    // wrapped captions with lines of unequal length.
    int f = Qt::TextShowMnemonic | Qt::AlignVCenter;
    if (p.alignment & Qt::AlignLeft)
        f |= Qt::AlignLeft;
    else if (p.alignment & Qt::AlignRight)
        f |= Qt::AlignRight;
    else
        f |= Qt::AlignHCenter;
    f |= p.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    return f;
}

} // namespace

// Works out positions relative to the client corner and shifts them at the end. A margin or
// spacing of -1 asks for an automatic value. A button without a picture is treated as horizontal
// whatever its layout, and the arrow takes up length only in horizontal layouts.
TGlyphLayout TButtonGlyph::CalcLayout(const TGlyphDrawParams& p) const
{
    TGlyphLayout out;
    const QRect& c = p.client;
    const int W = c.width();
    const int H = c.height();
    const int AW = p.dropdownArrow ? p.dropdownArrowWidth : 0;
    const int AH = p.dropdownArrow ? 3 : 0;
    int spacing = p.spacing;
    int margin = p.margin;

    const QSize gs = p.showGlyph ? ImageSize() : QSize(0, 0);
    const int gw = gs.width();
    const int gh = gs.height();
    const bool hasGlyph = gw != 0 && gh != 0;
    const bool horizontal =
        !hasGlyph || p.layout == TButtonLayout::blGlyphLeft || p.layout == TButtonLayout::blGlyphRight;

    int tw = 0;
    int th = 0;
    if (p.showCaption && !p.caption.isEmpty()) {
        int width = W - (horizontal ? AW : 0);
        int flags = Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignTop;
        if (p.wordWrap) {
            // The wrap width must leave room for the glyph, the gap and a margin on both sides.
            // With 100 wide, no arrow, glyph 16, spacing 4 and margin -1, the margin counts as 4,
            // which leaves 100 - 20 - 8 = 72.
            if (horizontal && hasGlyph) {
                width -= gw + (spacing == -1 ? 4 : spacing);
                const int m = margin != -1 ? margin : (spacing != -1 ? spacing : 4);
                width -= 2 * m;
            } else {
                width -= 8;
            }
            flags |= Qt::TextWordWrap;
        } else {
            flags |= Qt::TextSingleLine;
        }
        QFontMetrics fm(p.font);
        QRect r = fm.boundingRect(QRect(0, 0, std::max(width, 1), 100000), flags, p.caption);
        tw = r.width();
        th = r.height();
    }

    int gx = 0, gy = 0, tx = 0, ty = 0, ax = 0, ay = 0;
    if (horizontal) {
        gy = (H - gh + 1) / 2;
        ty = (H + 1 - th) / 2;
    } else {
        gx = (W - gw - AW + 1) / 2;
        tx = (W + 1 - tw) / 2;
        ax = hasGlyph ? gx + gw : tx + tw;
    }

    // With nothing to separate, an automatic spacing must not reach the split below.
    if (tw == 0 || !hasGlyph)
        spacing = 0;

    // Along the layout axis.
    const int extent = horizontal ? W : H;
    const int glyphExt = horizontal ? gw : gh;
    const int textExt = horizontal ? tw : th;
    const int arrowExt = horizontal ? AW : 0;
    // Take 100 wide, glyph 16, text 42 and no arrow. Both automatic gives (100 - 58) / 3 = 14 for
    // each; spacing 4 gives a margin of (100 - 62 + 1) / 2 = 19; margin 10 gives a spacing of (100
    // - 10 - 16 - 42) / 2 = 16, which centres the text in the rest.
    if (margin == -1 && spacing == -1) {
        const int total = glyphExt + textExt + arrowExt;
        spacing = (extent - total) / 3;
        margin = spacing;
    } else if (margin == -1) {
        const int total = glyphExt + textExt + arrowExt + spacing;
        margin = (extent - total + 1) / 2;
    } else if (spacing == -1) {
        spacing = ((extent - margin - glyphExt - arrowExt) - textExt) / 2;
    }

    TButtonLayout layout = p.layout;
    // Without a glyph, the top and bottom layouts also come here and are placed as left.
    if (horizontal && layout != TButtonLayout::blGlyphRight)
        layout = TButtonLayout::blGlyphLeft;
    switch (layout) {
    case TButtonLayout::blGlyphLeft:
        gx = margin;
        tx = margin + gw + spacing;
        ax = tx + tw;
        break;
    case TButtonLayout::blGlyphRight:
        // Built from the right edge inwards: arrow, glyph, then text.
        ax = W - margin - AW;
        gx = ax - gw;
        tx = gx - spacing - tw;
        break;
    case TButtonLayout::blGlyphTop:
        gy = margin;
        ty = margin + gh + spacing;
        break;
    case TButtonLayout::blGlyphBottom:
        gy = H - margin - gh;
        ty = gy - spacing - th;
        break;
    }
    ax += 1;
    ay = hasGlyph ? gy + (gh - AH) / 2 : ty + (th - AH) / 2;

    const QPoint shift = c.topLeft() + p.offset;
    out.glyphPos = QPoint(gx, gy) + shift;
    // An empty rectangle tells DrawButton() that there is no text.
    out.textRect = tw > 0 ? QRect(QPoint(tx, ty) + shift, QSize(tw, th)) : QRect();
    out.arrowPos = QPoint(ax, ay) + shift;
    out.glyphSize = gs;
    out.margin = margin;
    out.spacing = spacing;
    return out;
}

void TButtonGlyph::DrawDropdownArrow(QPainter& painter, int x, int y, int arrowWidth, bool enabled,
                                     const QColor& color)
{
    auto triangle = [&painter](int cx, int top, const QColor& col) {
        for (int i = 0; i < 3; ++i)
            painter.fillRect(cx - 2 + i, top + i, 5 - 2 * i, 1, col);
    };
    // The rows are 5, 3 and 1 pixels wide around cx: x 50 and width 9 give cx 54 and rows 52 to
    // 56, 53 to 55 and 54. The height of 3 matches AH in CalcLayout().
    const int cx = x + arrowWidth / 2;
    if (enabled) {
        triangle(cx, y, color);
    } else {
        // The light copy goes first, one pixel right and down, so that the dark one covers it
        // where they overlap.
        triangle(cx + 1, y + 1, clBtnHighlight());
        triangle(cx, y, clBtnShadow());
    }
}

void TButtonGlyph::DrawButton(QPainter& painter, const TGlyphDrawParams& p)
{
    const TGlyphLayout lay = CalcLayout(p);
    const bool disabled = p.state == TButtonDrawState::dsDisabled;
    if (p.showGlyph) {
        StateImage si = PrepareStateImage(p.state);
        if (si)
            si.list->Draw(painter, lay.glyphPos.x(), lay.glyphPos.y(), si.index);
    }
    if (!lay.textRect.isEmpty()) {
        painter.save();
        painter.setFont(p.font);
        const int flags = textFlags(p);
        if (disabled) {
            // Same order as in the disabled arrow: light copy below, dark text over it.
            painter.setPen(clBtnHighlight());
            painter.drawText(lay.textRect.translated(1, 1), flags, p.caption);
            painter.setPen(clBtnShadow());
        } else {
            painter.setPen(p.fontColor);
        }
        painter.drawText(lay.textRect, flags, p.caption);
        painter.restore();
    }
    if (p.dropdownArrow)
        DrawDropdownArrow(painter, lay.arrowPos.x(), lay.arrowPos.y(), p.dropdownArrowWidth, !disabled, p.fontColor);
}

} // namespace orv
