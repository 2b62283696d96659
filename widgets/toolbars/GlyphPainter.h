#pragma once

#include "platform/ButtonLayout.h"

// Glyph handling for toolbar buttons: the shared image lists that hold the
// per-state images, the cache that hands out one list per image size, and the
// painter each button owns to build its state images lazily and to lay out and
// draw glyph, caption and drop-down arrow.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

#include "platform/GlyphImages.h"
#include "widgets/toolbars/DockBarCmn.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace orv {

// Drawing states of a toolbar button. The numeric order is also the order of
// the state images inside a glyph strip.
enum class TButtonDrawState { dsUp = 0, dsDisabled = 1, dsPressed = 2, dsLatched = 3, dsHot = 4 };


// A fixed-size image list with reusable slots. Each slot holds one image with
// its transparency already applied (alpha 0 where the mask says "not drawn").
class TGlyphList : public GlyphSlotList {
public:
    TGlyphList(int width, int height) : GlyphSlotList(width, height) {}

    int Count() const { return UsedCount(); } // slots in use

    // Reserves a slot (a freed one first) and returns its index.
    int AllocateIndex() { return AllocateSlot(); }
    // Images smaller than the list raise EInvalidOperation ("Invalid image size"),
    // an empty image "Unable to Replace Image".
    // Stores `image` in a new slot; `mask` is monochrome-like: white marks
    // transparent pixels; with a null mask the image keeps its own alpha.
    int Add(const QImage& image, const QImage& mask);
    // Stores `image` in a new slot, transparent wherever it has `transparent`.
    int AddMasked(const QImage& image, QRgb transparent);
    // Frees a slot; its image stays until the slot is reused.
    void Delete(int index) { ReleaseSlot(index); }

private:
    int store(const QImage& argb);
};

// Hands out one list per image size; a list goes away when its last image does.
class TGlyphCache {
public:
    TGlyphList* GetList(int width, int height);
    void ReturnList(TGlyphList* list);
    int ListCount() const { return static_cast<int>(lists_.size()); }
    bool Empty() const { return lists_.empty(); }

private:
    std::vector<std::unique_ptr<TGlyphList>> lists_;
};

// The shared cache; it exists only while at least one glyph painter does.
TGlyphCache* ToolbarGlyphCache();

// A small image list a button can draw from instead of its own glyph strip.
// Images carry their transparency in their alpha channel.
class TToolbarImageList : public QObject {
    Q_OBJECT
public:
    TToolbarImageList(int width, int height, QObject* parent = nullptr);
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return static_cast<int>(images_.size()); }
    int Add(const QImage& image);
    void Replace(int index, const QImage& image);
    void Clear();
    QImage Image(int index) const;

signals:
    void Changed();

private:
    int width_;
    int height_;
    std::vector<QImage> images_;
};

struct TGlyphLayout {
    QPoint glyphPos;   // top-left of the glyph image
    QRect textRect;    // where the caption is drawn (empty when none)
    QPoint arrowPos;   // top-left of the drop-down arrow
    QSize glyphSize;
    int margin = 0;    // the resolved margin and spacing, for inspection
    int spacing = 0;
};

struct TGlyphDrawParams {
    QRect client;                 // content rectangle
    QPoint offset;                // (1, 1) while the button looks pressed
    TButtonDrawState state = TButtonDrawState::dsUp;
    bool dropdownArrow = false;   // draw an arrow beside the content
    int dropdownArrowWidth = 9;
    int spacing = 4;
    int margin = -1;
    TButtonLayout layout = TButtonLayout::blGlyphLeft;
    Qt::Alignment alignment = Qt::AlignHCenter;
    bool wordWrap = false;
    QString caption;
    bool showCaption = true;
    bool showGlyph = true;
    QFont font;
    QColor fontColor = Qt::black;
};

class TButtonGlyph {
public:
    TButtonGlyph();
    ~TButtonGlyph();
    TButtonGlyph(const TButtonGlyph&) = delete;
    TButtonGlyph& operator=(const TButtonGlyph&) = delete;

    const QImage& Glyph() const { return glyph_; }
    void SetGlyph(const QImage& glyph);          // also detects NumGlyphs
    const QImage& GlyphMask() const { return mask_; }
    void SetGlyphMask(const QImage& mask);

    int NumGlyphs() const { return num_glyphs_; }
    void SetNumGlyphs(int n);

    TToolbarImageList* Images() const { return images_; }
    void SetImages(TToolbarImageList* images);
    int ImageIndex() const { return image_index_; }
    void SetImageIndex(int index);

    bool OldDisabledStyle() const { return old_disabled_style_; }
    void SetOldDisabledStyle(bool on);

    std::function<void()> OnChange;

    // Drops every built image (slots freed, lists returned) and notifies.
    void GlyphChanged();

    struct StateImage {
        TGlyphList* list = nullptr;
        int index = -1;
        explicit operator bool() const { return list != nullptr && index >= 0; }
    };
    // Builds (once) and returns the image shown in `state`; empty without a picture.
    StateImage PrepareStateImage(TButtonDrawState state);

    // The size of one state image (0 x 0 without a picture).
    QSize ImageSize() const;

    // How many state images a strip of this size holds.
    static int DetectNumGlyphs(const QSize& glyphSize);

    TGlyphLayout CalcLayout(const TGlyphDrawParams& p) const;
    void DrawButton(QPainter& painter, const TGlyphDrawParams& p);

    // The drop-down arrow: a small filled triangle centred in `arrowWidth`.
    static void DrawDropdownArrow(QPainter& painter, int x, int y, int arrowWidth, bool enabled,
                                  const QColor& color);

    // The generated disabled look, one pixel larger than `source` each way and
    // transparent where nothing is drawn. `mask` may be null.
    static QImage MakeDisabledImage(const QImage& source, const QImage& mask, QRgb transparent,
                                    bool oldStyle);
    // The disabled look from a supplied disabled cell.
    static QImage MakeSuppliedDisabledImage(const QImage& source, const QImage& mask, QRgb transparent);

private:
    void releaseImages();
    bool hasPicture() const;

    QImage glyph_;     // as assigned (ARGB32); flattened onto the face when built
    QImage mask_;
    int num_glyphs_ = 1;
    QPointer<TToolbarImageList> images_; // forgotten when the list goes
    QMetaObject::Connection images_conn_;
    QMetaObject::Connection images_gone_conn_;
    int image_index_ = -1;
    bool old_disabled_style_ = false;
    std::array<TGlyphList*, 2> lists_{nullptr, nullptr};
    std::array<std::array<int, 5>, 2> indexes_{};
};

} // namespace orv
