#pragma once

// One shared background for a form or any control: a picture tiled, stretched, centred
// or at the top-left corner, a plain colour or a gradient. The image form paints it
// under the control's own painting (through a hook on the control), paints the matching
// piece into any widget that names it, so buttons and panels look cut out of one
// surface, can shape the control's window from a picture and can let the user drag the
// window by its empty client area.

#include "widgets/themed/EnhExtBkgnd.h"
#include "widgets/themed/EnhHook.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRegion>

#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QWidget;

namespace orv {

class TEnhImageForm;

// What a control on which an image form paints may answer about its own background.
class TEnhBackgroundQueries {
public:
    virtual ~TEnhBackgroundQueries() = default;
    // True: the control paints its own background and the image form leaves it alone.
    virtual bool PaintsOwnBackground() const { return false; }
    // May change the rectangle the background is laid over.
    virtual void AdjustBackgroundRect(TRect&) const {}
};

// Registered with an image form by a widget that repaints when the background changes.
class TImgFormChangeLink {
public:
    using TChangeEvent = std::function<void(TEnhImageForm* sender)>;
    TImgFormChangeLink() = default;
    virtual ~TImgFormChangeLink();
    TImgFormChangeLink(const TImgFormChangeLink&) = delete;
    TImgFormChangeLink& operator=(const TImgFormChangeLink&) = delete;

    TEnhImageForm* ImageForm() const { return image_form_; }
    // Leaves the image form it follows, if any, for form (none when nullptr).
    void Follow(TEnhImageForm* form);
    TChangeEvent OnChange;
    virtual void Change();

private:
    friend class TEnhImageForm;
    TEnhImageForm* image_form_ = nullptr;
};

// The rows of non-transparent pixels as a region: a pixel is transparent when each of
// its red, green and blue lies between the colour's value and that value plus tolerance.
// Runs are gathered in batches of 2,000 rectangles; batches tells how many were made.
// No picture gives no region.
std::optional<QRegion> RegionFromBitmap(const QImage& bitmap, const QColor& color, int tolerance,
                                        int* batches = nullptr);

class TEnhImageForm : public QObject {
public:
    explicit TEnhImageForm(QObject* owner = nullptr);
    ~TEnhImageForm() override;

    // --- properties -----------------------------------------------------------------------
    // The control that carries the background; nullptr means the owner.
    virtual QWidget* Control() const { return control_; }
    void SetControl(QWidget* control);
    // Control, or the owner when that is a widget.
    virtual QWidget* RealControl() const;
    QColor TransparentColor() const { return transparent_color_; }
    void SetTransparentColor(const QColor& c);
    QImage Background() const { return background_; }
    void SetBackground(const QImage& picture);
    TEnhBkGndType BackgroundType() const { return background_type_; }
    void SetBackgroundType(TEnhBkGndType t);
    QColor GradientStartColor() const { return gradient_start_; }
    void SetGradientStartColor(const QColor& c);
    QColor GradientEndColor() const { return gradient_end_; }
    void SetGradientEndColor(const QColor& c);
    int GradientSteps() const { return gradient_steps_; }
    void SetGradientSteps(int n);
    // The picture whose shape becomes the window's.
    QImage FormImage() const { return form_image_; }
    void SetFormImage(const QImage& picture);
    bool ChangeFormRegion() const { return change_form_region_; }
    void SetChangeFormRegion(bool on);
    bool MoveForm() const { return move_form_; }
    void SetMoveForm(bool on) { move_form_ = on; }
    QWidget* CaptionControl() const { return caption_control_; }
    // The only area that drags the window when set.
    void SetCaptionControl(QWidget* w);

    // The region given to the window (nullopt when none).
    const std::optional<QRegion>& FormRegion() const { return region_; }
    const QImage& StretchedCopy() const { return stretched_; }

    // --- painting -------------------------------------------------------------------------
    // Paints r of the painter as the background piece at origin in the control's client
    // coordinates. ownErase: the image form paints the control's own background.
    void PaintBkgndFor(QPainter& p, const TRect& r, bool ownErase, QPoint origin);
    // Paints rect of widget (which lies somewhere on the control) with the piece under it.
    virtual void PaintBkgndFor(QWidget* widget, QPainter& p, const QRect& rect);

    void RegisterChanges(TImgFormChangeLink* link);
    void UnregisterChanges(TImgFormChangeLink* link);
    void NotifyLinks();
    int LinkCount() const { return int(links_.size()); }

    void ApplyFormRegion();
    void RemoveFormRegion();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void installHook();
    void removeHook();
    void restretch();
    void backgroundChanged();
    void formImageChanged();
    void broadcastMoved();
    void hookBefore(QEvent* e, bool& handled);
    void hookAfter(QEvent* e, bool& handled);
    bool dragArea(QPoint clientPos) const;

    QPointer<QWidget> caption_control_;
    bool change_form_region_ = false;
    QImage background_;
    QImage form_image_;
    bool move_form_ = false;
    TEnhHook hook_;
    std::optional<QRegion> region_;
    TEnhBkGndType background_type_ = bgtColorFill;
    int gradient_steps_ = 16;
    QColor gradient_start_ = Qt::black;
    QColor gradient_end_ = Qt::black;
    bool size_changed_ = false;
    std::vector<TImgFormChangeLink*> links_;
    QImage stretched_;
    QPointer<QWidget> control_;
    QColor transparent_color_ = Qt::black;
    // The manual window drag when the window system will not move it.
    QPointer<QWidget> drag_filter_target_;
    QPoint drag_offset_;
    bool dragging_ = false;
};

} // namespace orv
