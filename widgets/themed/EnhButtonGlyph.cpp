/*
 * Works out where a button's picture and caption go and paints them. PaintContent has
 * ComputeLayout measure both, then hands the result to paintGlyph and paintCaption. The layout
 * also leaves the stretched flag in the object and prepares the HTML renderer, so painting relies
 * on a layout just made from the same parameters. Pictures cut from a glyph strip are built per
 * state on first use and kept in slots of lists shared by size through one cache. Changing the
 * picture's source or cell count gives the slots back, and the next paint builds them again.
 */
#include "widgets/themed/EnhButtonGlyph.h"

#include <QPainter>

namespace orv {

namespace {
// Shared by the glyph objects. It is null before the first is constructed and again after a
// destructor has found it empty.
TEnhGlyphCache* g_cache = nullptr;

// Creates the cache on demand. This matters after start-up too: one glyph's destructor may delete
// an empty cache while other glyphs still exist, and their next state image brings it back.
TEnhGlyphCache& cache()
{
    if (!g_cache)
        g_cache = new TEnhGlyphCache;
    return *g_cache;
}

// Pixels of the key colour left out.
QImage keyedOut(const QImage& src, QRgb key)
{
    // The conversion gives the picture an alpha channel. Matching pixels become 0, fully clear,
    // wherever they are, not just around the edge; the key's alpha is ignored. The source stays
    // unchanged, because scanLine detaches the copy.
    QImage out = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF))
                line[x] = 0;
    }
    return out;
}
} // namespace

// Does not create the cache, unlike cache(), so the result may be null.
TEnhGlyphCache* GlyphCache()
{
    return g_cache;
}

// ---- lists and cache -----------------------------------------------------------------------

int TEnhGlyphList::AddStateImage(const QImage& image, std::optional<QColor> maskColour)
{
    // With no mask colour given, the bottom left pixel is the key, so the image must not be null.
    // The slot returned belongs to the caller, who gives it back with ReleaseSlot.
    const QRgb key = maskColour ? maskColour->rgb() : image.pixel(0, image.height() - 1);
    const int slot = AllocateSlot();
    Put(slot, keyedOut(image.copy(0, 0, Width(), Height()), key));
    return slot;
}

// Finds a list of exactly this size, newest first, or adds one. The lists are held by unique_ptr,
// so a pointer handed out stays good when lists_ grows.
TEnhGlyphList* TEnhGlyphCache::ListForSize(int width, int height)
{
    for (auto it = lists_.rbegin(); it != lists_.rend(); ++it)
        if ((*it)->Width() == width && (*it)->Height() == height)
            return it->get();
    lists_.push_back(std::make_unique<TEnhGlyphList>(width, height));
    return lists_.back().get();
}

// A list still in use by another glyph of the same size is kept; the last one to release its slots
// causes the deletion.
void TEnhGlyphCache::ReturnList(TEnhGlyphList* list)
{
    if (!list || list->UsedCount() != 0)
        return;
    for (auto it = lists_.begin(); it != lists_.end(); ++it)
        if (it->get() == list) {
            lists_.erase(it);
            return;
        }
}

// ---- the painter ---------------------------------------------------------------------------

TEnhButtonGlyph::TEnhButtonGlyph()
{
    cache();
}

TEnhButtonGlyph::~TEnhButtonGlyph()
{
    // The slots go back first, since the cache can be empty only after the lists have been
    // returned.
    ReleaseStateImages();
    if (g_cache && g_cache->Empty()) {
        delete g_cache;
        g_cache = nullptr;
    }
}

void TEnhButtonGlyph::ReleaseStateImages()
{
    // Slots are released before the list is returned, because ReturnList keeps a list with slots
    // in use. A slot of -1 means that state has not been built.
    for (int& slot : state_index_) {
        if (slot != -1 && glyph_list_)
            glyph_list_->ReleaseSlot(slot);
        slot = -1;
    }
    if (glyph_list_ && g_cache)
        g_cache->ReturnList(glyph_list_);
    glyph_list_ = nullptr;
}

void TEnhButtonGlyph::changed()
{
    ReleaseStateImages();
    if (OnChange)
        OnChange(this);
}

// The cells are counted before OnChange runs, so a handler sees the count for the new picture.
void TEnhButtonGlyph::glyphChanged()
{
    DetectNumGlyphs();
    changed();
}

void TEnhButtonGlyph::DetectNumGlyphs()
{
    if (glyph_.isNull() || glyph_.height() <= 0) {
        num_glyphs_ = 1;
        return;
    }
    if (!transparent_fixed_)
        transparent_ = glyph_.pixelColor(0, glyph_.height() - 1);
    // Cells are taken to be square: 64 x 16 gives 4 and 32 x 16 gives 2. 80 x 16 would give 5,
    // above the limit of 4, and counts as one picture. A width that is not a multiple of the
    // height leaves the count as it was.
    if (glyph_.width() % glyph_.height() == 0) {
        const int n = glyph_.width() / glyph_.height();
        num_glyphs_ = n <= 4 ? n : 1;
    }
}

void TEnhButtonGlyph::SetGlyph(const QImage& glyph, std::optional<QColor> transparent)
{
    ReleaseStateImages();
    // RGB32 has no alpha, so from here on the key colour alone tells which pixels are clear.
    glyph_ = glyph.isNull() ? QImage() : glyph.convertToFormat(QImage::Format_RGB32);
    // Must be set before glyphChanged, which otherwise reads the key colour from the bottom left
    // pixel over the one given.
    transparent_fixed_ = transparent.has_value();
    if (transparent)
        transparent_ = *transparent;
    glyphChanged();
}

void TEnhButtonGlyph::SetNumGlyphs(int n)
{
    if (n > 4)
        n = 4;
    if (n == num_glyphs_ || n <= 0)
        return;
    ReleaseStateImages();
    num_glyphs_ = n;
    glyphChanged();
    // Set again because glyphChanged counts the cells anew: for a 32 x 16 glyph set to 1, the
    // detection puts back 2.
    num_glyphs_ = n;
}

void TEnhButtonGlyph::SetImages(TEnhImageList* images)
{
    if (images == images_)
        return;
    // Just the pointer is stored, so the image list has to stay alive while it is set here.
    images_ = images;
    changed();
}

void TEnhButtonGlyph::SetImageIndex(int index)
{
    if (index == image_index_)
        return;
    image_index_ = index;
    changed();
}

// Drops the built images without calling OnChange, unlike SetImages; a caller who wants a repaint
// must ask for it.
void TEnhButtonGlyph::SetUseImageList(bool on)
{
    if (on == use_image_list_)
        return;
    use_image_list_ = on;
    ReleaseStateImages();
}

void TEnhButtonGlyph::SetIcon(const QImage& icon)
{
    icon_ = icon;
    // A null icon also switches icon use off. Setting an icon does not switch it on; that takes
    // SetUseIcon.
    if (icon_.isNull())
        use_icon_ = false;
    changed();
}

void TEnhButtonGlyph::SetUseIcon(bool on)
{
    if (on == use_icon_)
        return;
    use_icon_ = on;
    ReleaseStateImages();
}

// Returns the slot of the picture for a state, building it the first time, or -1 when there is no
// usable glyph.
int TEnhButtonGlyph::StateImageIndex(TEnhButtonPaintState state)
{
    // A strip with fewer than three cells has no pressed picture, so the pressed state shares the
    // slot of the up state.
    if (state == epsDown && num_glyphs_ < 3)
        state = epsUp;
    if (state_index_[state] != -1)
        return state_index_[state];
    if (glyph_.isNull() || glyph_.width() == 0 || glyph_.height() == 0)
        return -1;
    const int w = glyph_.width() / num_glyphs_, h = glyph_.height();
    if (w <= 0)
        return -1;
    // A slot is filled in each branch below, so a glyph that holds a list also has at least one
    // slot in use, and ReturnList won't delete the list under it.
    if (!glyph_list_)
        glyph_list_ = cache().ListForSize(w, h);
    // The state's number picks the cell; a state beyond the end of the strip falls back to the
    // first.
    const int source = int(state) < num_glyphs_ ? int(state) : 0;
    QImage work(w, h, QImage::Format_RGB32);
    work.fill(clBtnFace());
    int slot;
    if (state != epsDisabled) {
        work = glyph_.copy(source * w, 0, w, h);
        // Without a fixed key colour, the cell's own bottom left pixel is used.
        slot = glyph_list_->AddStateImage(work, transparent_fixed_ ? std::optional<QColor>(transparent_)
                                                                   : std::nullopt);
    } else if (num_glyphs_ > 1) {
        // The strip's own disabled image, in the face colours.
        work = glyph_.copy(w, 0, w, h);
        const QRgb key = transparent_.rgb() & 0xFFFFFF;
        const QRgb face = clBtnFace().rgb() | 0xFF000000;
        for (int y = 0; y < h; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(work.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const QRgb through = PaintThroughColour(line[x]);
                // A pixel of the key colour becomes the face colour only if PaintThroughColour
                // left it alone; otherwise the mapped colour stands.
                line[x] = through == line[x] && (line[x] & 0xFFFFFF) == key ? face : through;
            }
        }
        // No key is passed, so the bottom left pixel decides: where that corner held the key
        // colour it is now the face colour, and face pixels become clear.
        slot = glyph_list_->AddStateImage(work, std::nullopt);
    } else {
        // Generated: the glyph's black pixels embossed on the dark shadow.
        work.fill(cl3DDkShadow());
        EmbossShape(work, GlyphShape(glyph_.copy(0, 0, w, h), {}, std::nullopt, true), w, h);
        slot = glyph_list_->AddStateImage(work, std::nullopt);
    }
    state_index_[state] = slot;
    return slot;
}

// Replaces the image by an opaque one on a dark shadow ground; paintGlyph then clears that ground
// by its corner pixel.
void TEnhButtonGlyph::EmbossDisabled(QImage& image)
{
    if (image.isNull())
        return;
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    // Clear pixels of a picture with its own transparency are not part of the shape.
    const std::vector<bool> shape = GlyphShape(src, src, std::nullopt, true);
    image = QImage(src.size(), QImage::Format_RGB32);
    image.fill(cl3DDkShadow());
    EmbossShape(image, shape, src.width(), src.height());
}

// Tests the sources in the same order as paintGlyph, so the size belongs to the picture that gets
// drawn. For a strip it is the size of one cell.
QSize TEnhButtonGlyph::pictureSize() const
{
    if (use_image_list_ && images_)
        return image_index_ == -1 ? QSize(0, 0) : QSize(images_->Width, images_->Height);
    if (use_icon_)
        return icon_.size();
    if (glyph_.isNull())
        return {0, 0};
    return {glyph_.width() / num_glyphs_, glyph_.height()};
}

TEnhContentLayout TEnhButtonGlyph::ComputeLayout(QPainter& p, const TEnhContentParams& c)
{
    TEnhContentLayout out;
    const int W = c.Client.Width() - c.ArrowWidth;
    const int H = c.Client.Height();
    // Reset on each layout, or a picture shrunk earlier would still be drawn stretched once the
    // button has grown.
    stretched_ = false;
    QSize g = c.ShowGlyph ? pictureSize() : QSize(0, 0);
    int gw = g.width(), gh = g.height();
    if (gh > H) {
        // A button 2 pixels high or less has no room for a shrunk picture at all.
        if (H - 2 <= 0) {
            gw = gh = 0;
        } else {
            gw = MulDiv(gw, H - 2, H);
            gh = H - 2;
            stretched_ = true;
        }
    }
    if (gw > W) {
        if (W - 2 <= 0) {
            gw = gh = 0;
        } else {
            gh = MulDiv(gh, W - 4, gw);
            gw = W - 2;
            stretched_ = true;
        }
    }
    // Covers a missing picture and also very narrow buttons: with W at 4 the height above comes
    // out as 0, so the picture is dropped.
    if (gw <= 0 || gh <= 0) {
        gw = gh = 0;
        stretched_ = false;
    }
    if (stretched_) {
        stretched_width_ = gw;
        stretched_height_ = gh;
    }
    int tw = 0, th = 0;
    if (!c.Caption.isEmpty() && c.ShowText) {
        if (c.IsHTML && c.Renderer) {
            try {
                // paintCaption calls only PaintText, so this is where the caption is loaded into
                // the renderer.
                c.Renderer->PrepareText(c.Caption);
            } catch (const EHTMLError&) {
                // An unreadable caption measures as nothing.
            }
            tw = c.Renderer->TextSize().width();
            th = c.Renderer->TextSize().height();
        } else if (c.ThemedText && c.Theme) {
            const QRect r = ThemeProvider::current().GetThemeTextExtent(
                c.Theme, p.font(), c.ThemePart, c.ThemeState, c.Caption,
                DT_CALCRECT | (c.Multiline ? 0u : unsigned(DT_SINGLELINE)), c.Client.q());
            tw = r.width();
            th = r.height();
        } else {
            TRect r{0, 0, W, H};
            WideDrawText(p, c.Caption, -1, r, DT_CALCRECT | (c.Multiline ? 0u : unsigned(DT_SINGLELINE)));
            tw = r.Width();
            th = r.Height();
        }
    }
    const bool across = c.Layout == blGlyphLeft || c.Layout == blGlyphRight;
    int gx = 0, gy = 0, tx = 0, ty = 0;
    if (across) {
        gy = (H - gh) / 2;
        ty = (H - th) / 2;
    } else {
        gx = (W - gw) / 2;
        tx = (W - tw) / 2;
    }
    int margin = c.Margin, spacing = c.Spacing;
    // With just one of the two present there is no gap to keep, so a lone caption or picture is
    // centred when the margin is -1.
    if (tw == 0 || gw == 0)
        spacing = 0;
    const int extent = across ? W : H;
    const int ge = across ? gw : gh, te = across ? tw : th;
    // -1 means work it out. Take an extent of 150, a glyph of 16 and text of 60. Both at -1 give
    // (150 - 76) / 3 = 24 for each. Margin -1 with spacing 4 gives (150 - 80) / 2 = 35. Margin 8
    // with spacing -1 gives (150 - 24 - 60) / 2 = 33.
    if (margin == -1 && spacing == -1) {
        margin = (extent - ge - te) / 3;
        spacing = margin;
    } else if (margin == -1) {
        margin = (extent - (ge + spacing + te)) / 2;
    } else if (spacing == -1) {
        spacing = ((extent - (margin + ge)) - te) / 2;
    }
    switch (c.Layout) {
    case blGlyphLeft:
        gx = margin;
        tx = gx + gw + spacing;
        break;
    // Measured from the far edge: with W 150, margin 35, spacing 4, a glyph of 16 and text of 60,
    // the glyph starts at 99 and the text at 35.
    case blGlyphRight:
        gx = W - margin - gw;
        tx = gx - spacing - tw;
        break;
    case blGlyphTop:
        gy = margin;
        ty = gy + gh + spacing;
        break;
    case blGlyphBottom:
        gy = H - margin - gh;
        ty = gy - spacing - th;
        break;
    }
    // Added to the picture and the caption alike, so an offset moves them together.
    const QPoint shift(c.Client.Left + c.Offset.x(), c.Client.Top + c.Offset.y());
    out.GlyphPos = QPoint(gx, gy) + shift;
    out.GlyphSize = QSize(gw, gh);
    out.CaptionRect = TRect{tx + shift.x(), ty + shift.y(), tx + shift.x() + tw, ty + shift.y() + th};
    return out;
}

void TEnhButtonGlyph::paintGlyph(QPainter& p, const TEnhContentParams& c, const TEnhContentLayout& l)
{
    if (l.GlyphSize.isEmpty())
        return;
    // In these cases no background is filled in behind the picture, and what is already painted
    // there shows through.
    const bool clear = c.Transparent || c.GlyphState == epsExclusive || !c.BackgroundColor.isValid();
    const QRect at(l.GlyphPos, l.GlyphSize);
    auto place = [&](const QImage& img) {
        if (stretched_) {
            // Scaled with the picture's key colour left out.
            const QImage keyed = keyedOut(img, img.pixel(0, img.height() - 1));
            // The fast transformation copies whole pixels without blending, so the cleared key
            // colour leaves no mixed fringe.
            p.drawImage(at, keyed.scaled(at.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
            return;
        }
        if (!clear)
            p.fillRect(QRect(l.GlyphPos, img.size()), c.BackgroundColor);
        p.drawImage(l.GlyphPos, img);
    };
    if (use_image_list_ && images_) {
        if (image_index_ < 0 || image_index_ >= int(images_->Images.size()))
            return;
        // A copy, so embossing it leaves the picture in the image list as it was.
        QImage img = images_->Images[size_t(image_index_)];
        if (c.GlyphState == epsDisabled && !stretched_) {
            EmbossDisabled(img);
            img = keyedOut(img, img.pixel(0, img.height() - 1));
        }
        place(img);
        return;
    }
    if (use_icon_) {
        if (!icon_.isNull())
            p.drawImage(at, icon_);
        return;
    }
    const int slot = StateImageIndex(c.GlyphState);
    if (slot < 0 || !glyph_list_)
        return;
    if (stretched_) {
        QImage work(glyph_list_->Width(), glyph_list_->Height(), QImage::Format_RGB32);
        // The cached picture has clear pixels, so it is laid on the face colour first; place()
        // then clears that colour again by the corner pixel. The painter must be ended before the
        // image is read.
        work.fill(clBtnFace());
        QPainter wp(&work);
        wp.drawImage(0, 0, glyph_list_->Image(slot));
        wp.end();
        place(work);
        return;
    }
    if (!clear)
        p.fillRect(QRect(l.GlyphPos, QSize(glyph_list_->Width(), glyph_list_->Height())), c.BackgroundColor);
    glyph_list_->Draw(p, l.GlyphPos.x(), l.GlyphPos.y(), slot);
}

// Chooses between HTML, themed and plain text by the same tests as ComputeLayout, so the text is
// drawn the way it was measured. Pen and brush are restored for the caller.
void TEnhButtonGlyph::paintCaption(QPainter& p, const TEnhContentParams& c, const TRect& r)
{
    if (c.Caption.isEmpty())
        return;
    p.save();
    p.setBrush(Qt::NoBrush);
    if (c.IsHTML && c.Renderer) {
        c.Renderer->PaintText(p, QPoint(0, 0), QColor(), r.q());
    } else if (c.ThemedText && c.Theme) {
        unsigned flags = DT_VCENTER;
        // The alignment counts only for text of several lines; a single line is centred.
        if (c.Multiline)
            flags |= c.Alignment == taLeftJustify ? DT_LEFT : c.Alignment == taRightJustify ? DT_RIGHT : DT_CENTER;
        else
            flags |= DT_CENTER | DT_SINGLELINE;
        if (!c.ShowPrefix)
            flags |= DT_HIDEPREFIX;
        ThemeProvider::current().DrawThemeText(c.Theme, p, c.ThemePart, c.ThemeState, c.Caption, flags, 0, r.q());
    } else {
        unsigned flags = DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS;
        if (!c.Multiline)
            flags |= DT_SINGLELINE;
        if (!c.ShowPrefix)
            flags |= DT_HIDEPREFIX;
        if (c.CaptionState == epsDisabled && c.ChangeDisabledText) {
            // The highlight copy goes first, one pixel down and to the right, and the shadow copy
            // over it, which gives the engraved look. In the other order the highlight would cover
            // the text.
            TRect moved{r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
            p.setPen(clBtnHighlight());
            WideDrawText(p, c.Caption, -1, moved, flags);
            TRect in = r;
            p.setPen(clBtnShadow());
            WideDrawText(p, c.Caption, -1, in, flags);
        } else {
            p.setPen(c.FontColor);
            DrawTypedText(p, r, c.Caption, flags, c.TextDrawType);
        }
    }
    p.restore();
}

// Returns the rectangle of the caption, which is worked out even when ShowText is off; it then has
// no width or height.
TRect TEnhButtonGlyph::PaintContent(QPainter& p, const TEnhContentParams& c)
{
    const TEnhContentLayout l = ComputeLayout(p, c);
    if (c.ShowGlyph)
        paintGlyph(p, c, l);
    if (c.ShowText)
        paintCaption(p, c, l.CaptionRect);
    return l.CaptionRect;
}

} // namespace orv
