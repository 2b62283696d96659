#pragma once

#include "platform/ButtonLayout.h"

// The picture and caption painter every push button of the themed set owns. It keeps
// the picture (a strip of up to four state images, an icon, or an image-list entry),
// builds one image per paint state on first use into image lists shared by size through
// the global glyph cache, lays out picture and caption, and paints both.

#include "platform/GlyphImages.h"
#include "widgets/themed/EnhDraw.h"
#include "widgets/themed/EnhImageList.h"
#include "widgets/themed/HTMLRender.h"
#include "platform/ThemeProvider.h"

#include <QColor>
#include <QImage>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace orv {

enum TEnhButtonPaintState { epsUp = 0, epsDisabled = 1, epsDown = 2, epsExclusive = 3, epsArrowDown = 4 };

// An image list of one image size whose slots are lent to painters.
class TEnhGlyphList : public GlyphSlotList {
public:
    TEnhGlyphList(int width, int height) : GlyphSlotList(width, height) {}
    // Stores image in a fresh slot, clear where it has maskColour (its bottom-left pixel's
    // colour when none is given).
    int AddStateImage(const QImage& image, std::optional<QColor> maskColour);
};

class TEnhGlyphCache {
public:
    // The list of that image size, the most recently added first; made when missing.
    TEnhGlyphList* ListForSize(int width, int height);
    // Frees a list nobody uses any more.
    void ReturnList(TEnhGlyphList* list);
    bool Empty() const { return lists_.empty(); }
    int ListCount() const { return int(lists_.size()); }

private:
    std::vector<std::unique_ptr<TEnhGlyphList>> lists_;
};

// The one cache; it exists while a painter exists or a list is held.
TEnhGlyphCache* GlyphCache();

// Everything a button hands the painter for one paint.
struct TEnhContentParams {
    TRect Client;
    QPoint Offset;
    QString Caption;
    TButtonLayout Layout = blGlyphLeft;
    int Margin = -1;
    int Spacing = 4;
    TEnhButtonPaintState CaptionState = epsUp;
    TEnhButtonPaintState GlyphState = epsUp;
    TAlignment Alignment = taCenter;
    bool Transparent = true;
    bool Multiline = false;
    bool ShowGlyph = true;
    bool ShowText = true;
    int ArrowWidth = 0;
    TEnhTextDrawType TextDrawType = tdtNormal;
    QColor BackgroundColor = clBtnFace();
    bool ThemedText = false;
    HTHEME Theme = 0;
    int ThemePart = 0;
    int ThemeState = 0;
    bool ShowPrefix = true;
    bool ImageIsAlphaBlended = false;
    bool IsHTML = false;
    TEnhHTMLRender* Renderer = nullptr;
    bool ChangeDisabledText = true;
    QColor FontColor = clBtnText();
};

struct TEnhContentLayout {
    QPoint GlyphPos;
    QSize GlyphSize;
    TRect CaptionRect;
};

class TEnhButtonGlyph {
public:
    TEnhButtonGlyph();
    ~TEnhButtonGlyph();
    TEnhButtonGlyph(const TEnhButtonGlyph&) = delete;
    TEnhButtonGlyph& operator=(const TEnhButtonGlyph&) = delete;

    // --- picture sources ------------------------------------------------------------------
    QImage Glyph() const { return glyph_; }
    // The glyph and its transparent colour (the bottom-left pixel when none is given);
    // the count is detected anew.
    void SetGlyph(const QImage& glyph, std::optional<QColor> transparent = std::nullopt);
    int NumGlyphs() const { return num_glyphs_; }
    // An explicit count wins over detection; 0 is ignored, above 4 is 4.
    void SetNumGlyphs(int n);
    void DetectNumGlyphs();
    QColor TransparentColor() const { return transparent_; }

    TEnhImageList* Images() const { return images_; }
    void SetImages(TEnhImageList* images);
    int ImageIndex() const { return image_index_; }
    void SetImageIndex(int index);
    bool UseImageList() const { return use_image_list_; }
    void SetUseImageList(bool on);
    QImage Icon() const { return icon_; }
    void SetIcon(const QImage& icon);
    bool UseIcon() const { return use_icon_; }
    void SetUseIcon(bool on);

    std::function<void(TEnhButtonGlyph*)> OnChange;

    // --- state images ---------------------------------------------------------------------
    // The slot of the state's image in GlyphList, built when needed; -1 without a picture.
    int StateImageIndex(TEnhButtonPaintState state);
    TEnhGlyphList* GlyphList() const { return glyph_list_; }
    void ReleaseStateImages();
    // The embossed look of a picture without a disabled image of its own, in place.
    static void EmbossDisabled(QImage& image);

    // --- layout and painting --------------------------------------------------------------
    TEnhContentLayout ComputeLayout(QPainter& p, const TEnhContentParams& c);
    bool Stretched() const { return stretched_; }
    QSize StretchedSize() const { return {stretched_width_, stretched_height_}; }
    // Picture and caption; answers the caption rectangle.
    TRect PaintContent(QPainter& p, const TEnhContentParams& c);

private:
    void glyphChanged();
    void changed();
    QSize pictureSize() const;
    void paintGlyph(QPainter& p, const TEnhContentParams& c, const TEnhContentLayout& l);
    void paintCaption(QPainter& p, const TEnhContentParams& c, const TRect& r);

    TEnhImageList* images_ = nullptr;
    int image_index_ = -1;
    bool use_image_list_ = false;
    QImage icon_;
    bool use_icon_ = false;
    QImage glyph_;
    TEnhGlyphList* glyph_list_ = nullptr;
    std::array<int, 5> state_index_{-1, -1, -1, -1, -1};
    QColor transparent_ = QColor(0x80, 0x80, 0x00); // olive
    bool transparent_fixed_ = false;
    int num_glyphs_ = 1;
    bool stretched_ = false;
    int stretched_width_ = 0;
    int stretched_height_ = 0;
};

} // namespace orv
