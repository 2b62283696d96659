#include <gtest/gtest.h>

#include "platform/ClassicDraw.h"
#include "widgets/toolbars/GlyphPainter.h"
#include "widgets/toolbars/ToolbarButton.h"

#include <QFontMetrics>

#include <memory>

using namespace orv;

namespace {

constexpr QRgb kMagenta = 0xFFFF00FF; // the strips' transparent colour (bottom-left pixel)

QImage strip(int w, int h, QRgb fill = kMagenta)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(fill);
    return img;
}

QRgb rgb(QRgb p) { return p & 0xFFFFFF; }

// Everything that is not fully transparent in a stored image.
int drawnPixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 0)
                ++n;
    return n;
}

QImage stateImage(TButtonGlyph& g, TButtonDrawState s)
{
    auto si = g.PrepareStateImage(s);
    return si ? si.list->Image(si.index).convertToFormat(QImage::Format_ARGB32) : QImage();
}

} // namespace

TEST(ToolbarGlyph, StripSizeDecidesHowManyStateImagesItHolds)
{
    struct Case {
        QSize size;
        int expected;
    };
    // Square cells: 1 to 5 of them; a ratio of 6 is one wide picture.
    const Case cases[] = {{{16, 16}, 1}, {{48, 16}, 3}, {{80, 16}, 5}, {{96, 16}, 1}};
    for (const Case& c : cases) {
        TToolbarButton b;
        b.SetGlyph(strip(c.size.width(), c.size.height()));
        EXPECT_EQ(b.NumGlyphs(), c.expected) << c.size.width() << "x" << c.size.height();
        QSize one(c.size.width() / c.expected, c.size.height());
        TButtonGlyph g;
        g.SetGlyph(strip(c.size.width(), c.size.height()));
        EXPECT_EQ(g.ImageSize(), one);
    }
    // A strip whose width is no multiple of its height keeps the count set before.
    TToolbarButton b;
    b.SetNumGlyphs(2);
    b.SetGlyph(strip(40, 16));
    EXPECT_EQ(b.NumGlyphs(), 2);
    // The button clamps what it is told.
    b.SetNumGlyphs(0);
    EXPECT_EQ(b.NumGlyphs(), 1);
    b.SetNumGlyphs(9);
    EXPECT_EQ(b.NumGlyphs(), 5);
}

TEST(ToolbarGlyph, SingleImageServesEveryStateButDisabled)
{
    TButtonGlyph g;
    QImage img = strip(16, 16);
    img.setPixel(3, 3, 0xFF000000);
    g.SetGlyph(img);
    auto up = g.PrepareStateImage(TButtonDrawState::dsUp);
    ASSERT_TRUE(up);
    for (auto s : {TButtonDrawState::dsHot, TButtonDrawState::dsPressed, TButtonDrawState::dsLatched}) {
        auto si = g.PrepareStateImage(s);
        EXPECT_EQ(si.list, up.list);
        EXPECT_EQ(si.index, up.index);
    }
    auto dis = g.PrepareStateImage(TButtonDrawState::dsDisabled);
    ASSERT_TRUE(dis);
    EXPECT_NE(dis.list, up.list);
    EXPECT_EQ(dis.list->Width(), 17);
    EXPECT_EQ(dis.list->Height(), 17);
    // The transparent colour is gone from the normal image; the black dot stays.
    const QImage normal = up.list->Image(up.index);
    EXPECT_EQ(qAlpha(normal.pixel(0, 0)), 0);
    EXPECT_EQ(rgb(normal.pixel(3, 3)), 0u);
    EXPECT_EQ(drawnPixels(normal), 1);
}

TEST(ToolbarGlyph, GeneratedDisabledLookEmbossesTheDrawnPixels)
{
    // White and silver count as paper: a glyph made only of them disappears.
    QImage paper = strip(16, 16, 0xFFFFFFFF);
    for (int x = 0; x < 16; ++x)
        paper.setPixel(x, 8, 0xFFC0C0C0);
    TButtonGlyph g;
    g.SetGlyph(paper);
    QImage dis = stateImage(g, TButtonDrawState::dsDisabled);
    ASSERT_EQ(dis.size(), QSize(17, 17));
    EXPECT_EQ(drawnPixels(dis), 0);

    // One black and one red pixel on the transparent background: both are drawn
    // in the default look, shadow in place and highlight one pixel lower right.
    QImage art = strip(16, 16);
    art.setPixel(2, 2, 0xFF000000);
    art.setPixel(10, 5, 0xFFFF0000);
    g.SetGlyph(art);
    dis = stateImage(g, TButtonDrawState::dsDisabled);
    EXPECT_EQ(rgb(dis.pixel(2, 2)), rgb(clBtnShadow().rgb()));
    EXPECT_EQ(rgb(dis.pixel(3, 3)), rgb(clBtnHighlight().rgb()));
    EXPECT_EQ(rgb(dis.pixel(10, 5)), rgb(clBtnShadow().rgb()));
    EXPECT_EQ(drawnPixels(dis), 4);

    // The older style embosses only the black pixels.
    g.SetOldDisabledStyle(true);
    dis = stateImage(g, TButtonDrawState::dsDisabled);
    EXPECT_EQ(rgb(dis.pixel(2, 2)), rgb(clBtnShadow().rgb()));
    EXPECT_EQ(qAlpha(dis.pixel(10, 5)), 0);
    EXPECT_EQ(drawnPixels(dis), 2);

    // With a mask, what the mask hides is not drawn even when it is black.
    g.SetOldDisabledStyle(false);
    QImage mask = strip(16, 16, 0xFF000000);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            mask.setPixel(x, y, 0xFFFFFFFF); // hides the black pixel at (2, 2) and its neighbours
    g.SetGlyphMask(mask);
    dis = stateImage(g, TButtonDrawState::dsDisabled);
    EXPECT_EQ(qAlpha(dis.pixel(2, 2)), 0);
    // Under an opaque mask the magenta background now counts as ink too.
    EXPECT_GT(drawnPixels(dis), 200);
}

TEST(ToolbarGlyph, SuppliedDisabledCellOfATwoCellStrip)
{
    QImage img = strip(32, 16);
    // Cell 0: a red square; cell 1: the supplied disabled picture.
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            img.setPixel(x, y, 0xFFFF0000);
    img.setPixel(16 + 1, 1, 0xFFFFFFFF); // white -> highlight
    img.setPixel(16 + 2, 1, 0xFF808080); // grey -> shadow
    img.setPixel(16 + 3, 1, 0xFF000000); // other colours stay
    img.setPixel(16 + 15, 15, 0xFF000000); // bottom-right corner of the cell
    TButtonGlyph g;
    g.SetGlyph(img);
    ASSERT_EQ(g.NumGlyphs(), 2);
    const QImage dis = stateImage(g, TButtonDrawState::dsDisabled);
    ASSERT_EQ(dis.size(), QSize(17, 17));
    EXPECT_EQ(rgb(dis.pixel(1, 1)), rgb(clBtnHighlight().rgb()));
    EXPECT_EQ(rgb(dis.pixel(2, 1)), rgb(clBtnShadow().rgb()));
    EXPECT_EQ(rgb(dis.pixel(3, 1)), 0u);
    EXPECT_EQ(rgb(dis.pixel(15, 15)), 0u);
    EXPECT_EQ(drawnPixels(dis), 4); // background and the added row and column are clear
    // Nothing of cell 0 leaks in, and the hot state still shows cell 0.
    EXPECT_EQ(qAlpha(dis.pixel(5, 5)), 0);
    const QImage hot = stateImage(g, TButtonDrawState::dsHot);
    EXPECT_EQ(rgb(hot.pixel(5, 5)), 0xFF0000u);
}

TEST(ToolbarGlyph, SameSizeButtonsShareTheirListsUntilTheLastGoes)
{
    ASSERT_EQ(ToolbarGlyphCache(), nullptr) << "another test leaked a glyph painter";
    QImage art = strip(16, 16);
    art.setPixel(4, 4, 0xFF000000);
    auto a = std::make_unique<TToolbarButton>();
    auto b = std::make_unique<TToolbarButton>();
    auto other = std::make_unique<TButtonGlyph>();
    a->SetGlyph(art);
    b->SetGlyph(art);
    other->SetGlyph(strip(20, 20));
    ASSERT_NE(ToolbarGlyphCache(), nullptr);

    // Build the normal and disabled images of both buttons by painting them.
    for (TToolbarButton* btn : {a.get(), b.get()}) {
        btn->grab();
        btn->setEnabled(false);
        btn->grab();
    }
    EXPECT_EQ(ToolbarGlyphCache()->ListCount(), 2); // 16 x 16 and 17 x 17
    TGlyphList* normal = ToolbarGlyphCache()->GetList(16, 16);
    TGlyphList* disabled = ToolbarGlyphCache()->GetList(17, 17);
    EXPECT_EQ(normal->Count(), 2);
    EXPECT_EQ(disabled->Count(), 2);
    // A painter of another size gets lists of its own.
    other->PrepareStateImage(TButtonDrawState::dsUp);
    EXPECT_EQ(ToolbarGlyphCache()->ListCount(), 3);
    other.reset();
    EXPECT_EQ(ToolbarGlyphCache()->ListCount(), 2);

    a.reset();
    ASSERT_NE(ToolbarGlyphCache(), nullptr);
    EXPECT_EQ(ToolbarGlyphCache()->ListCount(), 2);
    EXPECT_EQ(normal->Count(), 1);
    b.reset();
    EXPECT_EQ(ToolbarGlyphCache(), nullptr);
    EXPECT_EQ(TToolbarButton::ButtonCount(), 0);
    EXPECT_EQ(TToolbarButton::ButtonExitTimer(), nullptr); // the shared timer goes with the last button
}

TEST(ToolbarGlyph, ImageListPicturesKeepTheirOwnTransparencyAndFollowChanges)
{
    TToolbarImageList list(16, 16);
    QImage pic(16, 16, QImage::Format_ARGB32);
    pic.fill(Qt::transparent);
    pic.setPixel(5, 5, 0xFF0000FF);
    list.Add(pic);
    TButtonGlyph g;
    int changes = 0;
    g.OnChange = [&] { ++changes; };
    g.SetImages(&list);
    g.SetImageIndex(0);
    QImage up = stateImage(g, TButtonDrawState::dsUp);
    EXPECT_EQ(drawnPixels(up), 1);
    EXPECT_EQ(rgb(up.pixel(5, 5)), 0x0000FFu);

    // A changed list rebuilds the images on next use.
    changes = 0;
    pic.setPixel(6, 6, 0xFF00FF00);
    list.Replace(0, pic);
    EXPECT_EQ(changes, 1);
    up = stateImage(g, TButtonDrawState::dsUp);
    EXPECT_EQ(drawnPixels(up), 2);
    // An index outside the list shows nothing.
    g.SetImageIndex(3);
    EXPECT_FALSE(g.PrepareStateImage(TButtonDrawState::dsUp));

    // A list that goes away is forgotten.
    auto gone = new TToolbarImageList(16, 16);
    gone->Add(pic);
    g.SetImages(gone);
    g.SetImageIndex(0);
    ASSERT_TRUE(g.PrepareStateImage(TButtonDrawState::dsUp));
    changes = 0;
    delete gone;
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(g.Images(), nullptr);
    EXPECT_FALSE(g.PrepareStateImage(TButtonDrawState::dsUp));
}

TEST(ToolbarGlyph, ListsRefuseImagesSmallerThanTheirSlots)
{
    TGlyphList list(16, 16);
    try {
        list.Add(strip(8, 16), QImage());
        FAIL() << "a narrow image was stored";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid image size"));
    }
    EXPECT_THROW(list.AddMasked(QImage(), 0), EInvalidOperation);
    EXPECT_EQ(list.Count(), 0);
    // Freed slots are reused.
    const int first = list.AddMasked(strip(16, 16), kMagenta);
    list.AddMasked(strip(16, 16), kMagenta);
    list.Delete(first);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.AddMasked(strip(16, 16), kMagenta), first);
}

TEST(ToolbarGlyph, LayoutSharesFreeSpaceByMarginAndSpacing)
{
    TButtonGlyph g;
    g.SetGlyph(strip(16, 16));
    TGlyphDrawParams p;
    p.client = QRect(0, 0, 70, 22);
    p.caption = QStringLiteral("Deal");
    const int tw = QFontMetrics(p.font).boundingRect(QRect(0, 0, 70, 1000), Qt::TextSingleLine, p.caption).width();
    ASSERT_LT(16 + tw, 70);

    struct Case {
        int margin, spacing;
        int expMargin, expSpacing;
    };
    const int freeSpace = 70 - 16 - tw;
    const Case cases[] = {
        {-1, -1, freeSpace / 3, freeSpace / 3},             // both shared evenly
        {-1, 4, (70 - 16 - tw - 4 + 1) / 2, 4},             // content centred
        {2, -1, 2, ((70 - 2 - 16) - tw) / 2},               // spacing takes what is left
        {3, 5, 3, 5},
    };
    for (const Case& c : cases) {
        p.margin = c.margin;
        p.spacing = c.spacing;
        const TGlyphLayout l = g.CalcLayout(p);
        EXPECT_EQ(l.margin, c.expMargin) << c.margin << "/" << c.spacing;
        EXPECT_EQ(l.spacing, c.expSpacing) << c.margin << "/" << c.spacing;
        EXPECT_EQ(l.glyphPos.x(), c.expMargin);
        EXPECT_EQ(l.textRect.left(), c.expMargin + 16 + c.expSpacing);
        EXPECT_EQ(l.glyphPos.y(), (22 - 16 + 1) / 2);
    }

    // Glyph on top: the axis is vertical and the pressed offset moves everything.
    p.layout = TButtonLayout::blGlyphTop;
    p.client = QRect(2, 2, 40, 40);
    p.margin = -1;
    p.spacing = 4;
    p.offset = QPoint(1, 1);
    const TGlyphLayout top = g.CalcLayout(p);
    const int th = top.textRect.height();
    const int m = (40 - 16 - th - 4 + 1) / 2;
    EXPECT_EQ(top.glyphPos, QPoint(2 + (40 - 16 + 1) / 2 + 1, 2 + m + 1));
    EXPECT_EQ(top.textRect.top(), 2 + m + 16 + 4 + 1);

    // Without a caption the glyph is centred and the spacing drops out.
    p.caption.clear();
    p.layout = TButtonLayout::blGlyphLeft;
    p.offset = QPoint();
    p.client = QRect(0, 0, 22, 22);
    const TGlyphLayout alone = g.CalcLayout(p);
    EXPECT_EQ(alone.spacing, 0);
    EXPECT_EQ(alone.glyphPos, QPoint(3, 3));
}
