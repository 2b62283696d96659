#pragma once

// Image lists for menu icons. Qt has no image list, so TImageList is a small one
// of our own: equally sized pictures, each stored with its transparency already
// applied (alpha 0 where nothing is drawn). TMenuImgList adds a second list whose
// pictures stand for disabled items, in place of the generated grey look.

#include <QIcon>
#include <QImage>
#include <QMetaObject>
#include <QObject>
#include <QPixmap>
#include <QPointer>

#include <vector>

class QPainter;

namespace orv {

class ResourceModule;

class TImageList : public QObject {
    Q_OBJECT
public:
    TImageList(int width, int height, QObject* parent = nullptr);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return static_cast<int>(images_.size()); }

    // Adds the top-left Width x Height part of `image`. `mask` marks transparent
    // pixels in white (dark pixels are drawn); a null mask keeps the image's own
    // alpha. Returns the new index, or -1 for a null image or one smaller than the
    // list's size (nothing is added then).
    int Add(const QImage& image, const QImage& mask = QImage());
    // As Add, transparent wherever the picture has the colour `transparent`.
    int AddMasked(const QImage& image, QRgb transparent);
    // Replaces a picture under the same rules; false (and no change) for a bad index or image.
    bool Replace(int index, const QImage& image, const QImage& mask = QImage());
    void Delete(int index);
    void Clear();

    // The stored picture (ARGB32, transparent where not drawn); null for a bad index.
    QImage Image(int index) const;

    // Draws picture `index` at (x, y); a bad index draws nothing.
    void Draw(QPainter& painter, int x, int y, int index, bool enabled = true) const;

    // The greyed look the platform gives a disabled picture.
    static QPixmap PlatformDisabled(const QPixmap& normal);

signals:
    // Any picture added, replaced or removed (and, for a menu list, its disabled
    // pictures changed): whatever shows the list should repaint.
    void Changed();

protected:
    virtual void DoDraw(QPainter& painter, int x, int y, int index, bool enabled) const;

private:
    QImage prepare(const QImage& image, const QImage& mask) const;

    int width_;
    int height_;
    std::vector<QImage> images_;
};

class TMenuImgList : public TImageList {
    Q_OBJECT
public:
    TMenuImgList(int width, int height, QObject* parent = nullptr);

    // The pictures drawn for disabled items, by the same index. The list is not
    // owned; when it is destroyed the property becomes null. A list cannot be its
    // own disabled list (that is taken as null).
    TImageList* DisabledImages() const { return disabled_; }
    void SetDisabledImages(TImageList* list);

    // A menu icon with the Normal picture from this list and the Disabled one from
    // DisabledImages; without a disabled picture Qt makes its own grey version.
    // A null icon for a bad index.
    QIcon Icon(int index) const;

protected:
    void DoDraw(QPainter& painter, int x, int y, int index, bool enabled) const override;

private:
    QPointer<TImageList> disabled_;
    QMetaObject::Connection change_link_;
    QMetaObject::Connection free_link_;
};

// Fills the menu image lists from the toolbar glyph resources of `res`: with the
// old style or on displays of 8 bits or fewer the "TB" glyphs ("TD" at 8 bits or
// fewer) of codes 01..13, transparent by the colour of their bottom-left pixel;
// otherwise the small XP glyphs "SXPTB" 01..14 through their "MSXPTB" masks. The
// disabled pictures are the strips' second cells. Both lists are cleared first and
// stay index-aligned: a missing glyph gives an empty picture, a strip without a
// second cell the generated disabled look. Returns the number of glyphs missing.
int LoadMenuGlyphs(TMenuImgList& images, TImageList& disabled, bool oldStyle, int screenColorBits,
                   const ResourceModule& res);

} // namespace orv
