/*
 * Gives a widget a picture, gradient or colour background, cuts its outline from a second picture
 * and lets the mouse drag its window. It works from outside through hook_: before a paint event
 * the background is drawn, and after resize and mouse events the stretched copy is renewed or a
 * drag is driven. The target is asked for through RealControl each time, so hook and mask must
 * come off the old control before control_ changes. Other objects follow changes through links,
 * where link and form point at each other and both ends are cleared together.
 */
#include "widgets/themed/EnhImgFrm.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QWidget>
#include <QWindow>

namespace orv {

// ---- change links --------------------------------------------------------------------------

TImgFormChangeLink::~TImgFormChangeLink()
{
    // Without this the form would keep a dangling pointer in links_ and call it at the next
    // change.
    if (image_form_)
        image_form_->UnregisterChanges(this);
}

// Switches the link to another form, or to none when form is null. The form sets image_form_ in
// RegisterChanges and clears it in UnregisterChanges, so it is not assigned here.
void TImgFormChangeLink::Follow(TEnhImageForm* form)
{
    if (form == image_form_)
        return;
    if (image_form_)
        image_form_->UnregisterChanges(this);
    if (form)
        form->RegisterChanges(this);
}

void TImgFormChangeLink::Change()
{
    if (OnChange)
        OnChange(image_form_);
}

// ---- region from a picture -----------------------------------------------------------------

std::optional<QRegion> RegionFromBitmap(const QImage& bitmap, const QColor& color, int tolerance, int* batches)
{
    // The count is optional; it is zeroed first so that a null picture reports 0 batches.
    if (batches)
        *batches = 0;
    // No value means there was no picture, which differs from an empty region, the result for a
    // picture that is transparent throughout.
    if (bitmap.isNull())
        return std::nullopt;
    // One 32-bit format lets each scan line be read as an array of QRgb, whatever format the
    // caller's picture has.
    const QImage img = bitmap.convertToFormat(QImage::Format_RGB32);
    const int r0 = color.red(), g0 = color.green(), b0 = color.blue();
    // The tolerance only widens the range upwards from the given colour, capped at 255: a red of
    // 250 with tolerance 10 accepts 250 to 255, but not 249.
    const int r1 = qMin(255, r0 + tolerance), g1 = qMin(255, g0 + tolerance), b1 = qMin(255, b0 + tolerance);
    auto transparent = [&](QRgb c) {
        return qRed(c) >= r0 && qRed(c) <= r1 && qGreen(c) >= g0 && qGreen(c) <= g1 && qBlue(c) >= b0 &&
               qBlue(c) <= b1;
    };
    // Rectangles are merged into the result in groups of this size, which saves a region union for
    // every single run.
    constexpr int kBatch = 2000;
    QRegion result;
    std::vector<QRect> data;
    data.reserve(100);
    auto flush = [&] {
        QRegion part;
        // setRects needs rectangles sorted by row, then by x, without overlap. The scan below goes
        // top to bottom and left to right and so delivers them in that order.
        part.setRects(data.data(), int(data.size()));
        result = result.united(part);
        data.clear();
        if (batches)
            ++*batches;
    };
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        int x = 0;
        while (x < img.width()) {
            // Each pass skips transparent pixels, then measures the opaque run that follows. In a
            // row 10 wide with pixels 0 to 2 and 7 transparent, the runs become x 3 width 4 and x
            // 8 width 2.
            while (x < img.width() && transparent(line[x]))
                ++x;
            const int start = x;
            while (x < img.width() && !transparent(line[x]))
                ++x;
            // A row that ends in transparent pixels leaves start at the width with no run, which
            // must not become an empty rectangle.
            if (x > start) {
                data.emplace_back(start, y, x - start, 1);
                if (int(data.size()) == kBatch)
                    flush();
            }
        }
    }
    // Takes the remainder. It runs even with nothing left, so batches is at least 1 for a real
    // picture, and exactly 2000 runs count as 2.
    flush();
    return result;
}

// ---- the image form ------------------------------------------------------------------------

TEnhImageForm::TEnhImageForm(QObject* owner) : QObject(owner)
{
    hook_.OnBeforeProcess = [this](TEnhHook*, QEvent* e, bool& handled) { hookBefore(e, handled); };
    hook_.OnAfterProcess = [this](TEnhHook*, QEvent* e, bool& handled) { hookAfter(e, handled); };
    // Control() is still null here, so this hooks the owner if that is a widget; otherwise nothing
    // is hooked until SetControl.
    installHook();
}

TEnhImageForm::~TEnhImageForm()
{
    removeHook();
    RemoveFormRegion();
    // Links may outlive the form; a null pointer keeps their destructors from calling back into
    // it.
    for (TImgFormChangeLink* l : links_)
        l->image_form_ = nullptr;
    links_.clear();
}

// The explicitly set control wins; without one, the owner serves if it is a widget. May return
// null, so callers check it.
QWidget* TEnhImageForm::RealControl() const
{
    if (QWidget* c = Control())
        return c;
    return qobject_cast<QWidget*>(parent());
}

void TEnhImageForm::installHook()
{
    QWidget* c = RealControl();
    if (!c)
        return;
    hook_.SetControl(c);
    hook_.SetActive(true);
}

void TEnhImageForm::removeHook()
{
    hook_.SetActive(false);
    hook_.SetControl(nullptr);
}

void TEnhImageForm::SetControl(QWidget* control)
{
    if (control == control_)
        return;
    // Both calls must precede the assignment: RemoveFormRegion finds its widget through
    // RealControl and would otherwise clear the mask of the new control and leave the old one cut.
    removeHook();
    RemoveFormRegion();
    control_ = control;
    if (change_form_region_)
        ApplyFormRegion();
    installHook();
    // The stretched copy depends on the control's size, so a new control needs a new one.
    restretch();
}

void TEnhImageForm::SetTransparentColor(const QColor& c)
{
    if (c == transparent_color_)
        return;
    transparent_color_ = c;
    if (change_form_region_)
        ApplyFormRegion();
    NotifyLinks();
}

void TEnhImageForm::SetBackground(const QImage& picture)
{
    background_ = picture;
    backgroundChanged();
}

void TEnhImageForm::backgroundChanged()
{
    restretch();
    if (QWidget* c = RealControl())
        c->update();
    NotifyLinks();
}

void TEnhImageForm::SetBackgroundType(TEnhBkGndType t)
{
    if (t == background_type_)
        return;
    background_type_ = t;
    restretch();
    if (QWidget* c = RealControl())
        c->update();
    NotifyLinks();
}

void TEnhImageForm::SetGradientStartColor(const QColor& c)
{
    if (c == gradient_start_)
        return;
    gradient_start_ = c;
    // Other background types do not use the colours, so they are stored without a repaint or a
    // notice to the links.
    if (background_type_ == bgtHorzGradient || background_type_ == bgtVertGradient)
        backgroundChanged();
}

void TEnhImageForm::SetGradientEndColor(const QColor& c)
{
    if (c == gradient_end_)
        return;
    gradient_end_ = c;
    if (background_type_ == bgtHorzGradient || background_type_ == bgtVertGradient)
        backgroundChanged();
}

void TEnhImageForm::SetCaptionControl(QWidget* w)
{
    // The filter is taken off the earlier caption control first, or that one would go on receiving
    // this object's filter calls.
    if (caption_control_)
        caption_control_->removeEventFilter(this);
    caption_control_ = w;
    if (w)
        w->installEventFilter(this);
}

void TEnhImageForm::SetGradientSteps(int n)
{
    gradient_steps_ = n;
}

// Keeps a copy of the background at the control's size, so painting need not scale each time. In
// other modes, or without picture or control, the copy is dropped.
void TEnhImageForm::restretch()
{
    QWidget* c = RealControl();
    if (background_type_ == bgtStretchBitmap && !background_.isNull() && c) {
        stretched_ = background_.scaled(c->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    } else {
        stretched_ = QImage();
    }
}

void TEnhImageForm::SetFormImage(const QImage& picture)
{
    form_image_ = picture;
    formImageChanged();
}

void TEnhImageForm::formImageChanged()
{
    RemoveFormRegion();
    // The bottom left pixel defines the transparent colour. It is assigned directly, since the
    // setter would apply the region and notify the links a second time.
    if (!form_image_.isNull())
        transparent_color_ = form_image_.pixelColor(0, form_image_.height() - 1);
    if (change_form_region_)
        ApplyFormRegion();
    NotifyLinks();
}

void TEnhImageForm::SetChangeFormRegion(bool on)
{
    if (on == change_form_region_)
        return;
    change_form_region_ = on;
    if (on)
        ApplyFormRegion();
    else
        RemoveFormRegion();
}

void TEnhImageForm::ApplyFormRegion()
{
    RemoveFormRegion();
    QWidget* c = RealControl();
    if (form_image_.isNull() || !c)
        return;
    // With tolerance 0 only pixels of exactly the corner colour are cut away.
    region_ = RegionFromBitmap(form_image_, form_image_.pixelColor(0, form_image_.height() - 1), 0);
    if (region_)
        c->setMask(*region_);
}

void TEnhImageForm::RemoveFormRegion()
{
    // Only a mask set by ApplyFormRegion is cleared; region_ is empty otherwise, and a mask the
    // control got elsewhere stays.
    if (region_) {
        if (QWidget* c = RealControl())
            c->clearMask();
    }
    region_.reset();
}

void TEnhImageForm::RegisterChanges(TImgFormChangeLink* link)
{
    if (!link)
        return;
    // A link belongs to one form at a time, so it leaves the other form's list before joining this
    // one.
    if (link->image_form_ && link->image_form_ != this)
        link->image_form_->UnregisterChanges(link);
    link->image_form_ = this;
    // Registering twice keeps a single entry, so the link is told once per change.
    if (std::find(links_.begin(), links_.end(), link) == links_.end())
        links_.push_back(link);
}

void TEnhImageForm::UnregisterChanges(TImgFormChangeLink* link)
{
    auto it = std::find(links_.begin(), links_.end(), link);
    if (it == links_.end())
        return;
    (*it)->image_form_ = nullptr;
    links_.erase(it);
}

void TEnhImageForm::NotifyLinks()
{
    // Walks a copy, because a callback that registers or unregisters a link changes links_ and
    // would invalidate the loop's iterators.
    const std::vector<TImgFormChangeLink*> links = links_;
    for (TImgFormChangeLink* l : links)
        l->Change();
}

// ---- painting ------------------------------------------------------------------------------

void TEnhImageForm::PaintBkgndFor(QPainter& p, const TRect& r, bool ownErase, QPoint origin)
{
    QWidget* c = RealControl();
    if (!c)
        return;
    QColor color = c->palette().color(c->backgroundRole());
    // The whole background area in the control's coordinates, which the control may adjust through
    // TEnhBackgroundQueries. Gradients and pictures are laid out against it, not against the part
    // being painted.
    TRect full{0, 0, c->width(), c->height()};
    if (auto* q = dynamic_cast<TEnhBackgroundQueries*>(c))
        q->AdjustBackgroundRect(full);
    switch (background_type_) {
    case bgtColorFill:
        GradientFill(p, r, color, color, 1, false);
        return;
    case bgtHorzGradient:
    case bgtVertGradient:
        GradientFillClipped(p, r, full, origin, gradient_start_, gradient_end_, gradient_steps_,
                            background_type_ == bgtVertGradient);
        return;
    default:
        break;
    }
    if (int(background_type_) > 6)
        return;
    QImage picture = background_;
    TEnhBkGndType mode = background_type_;
    if (mode == bgtStretchBitmap) {
        if (stretched_.isNull()) {
            GradientFill(p, r, color, color, 1, false);
            return;
        }
        // The copy already has the control's size.
        picture = stretched_;
        mode = bgtTileBitmap;
    } else {
        if (picture.isNull()) {
            FillRectColor(p, r, color);
            return;
        }
        // In this mode the colour handed on with the picture comes from its bottom right pixel
        // instead of the control's palette.
        if (mode == bgtTopLeftBitmap)
            color = picture.pixelColor(picture.width() - 1, picture.height() - 1);
    }
    if (ownErase)
        PaintBackgroundArea(p, full, mode, picture, false, color, color, false, full, full, full);
    else
        PaintBackgroundPart(p, r, mode, picture, color, origin, full);
}

void TEnhImageForm::PaintBkgndFor(QWidget* widget, QPainter& p, const QRect& rect)
{
    QWidget* c = RealControl();
    if (!c || !widget)
        return;
    // The widget's top left corner in the control's coordinates, so its part of the background
    // lines up with the rest: a direct child at (20, 30) gives origin (20, 30). A widget outside
    // the control's children is placed by way of screen coordinates.
    const QPoint origin = c == widget ? QPoint(0, 0)
                          : c->isAncestorOf(widget) ? widget->mapTo(c, QPoint(0, 0))
                                                   : c->mapFromGlobal(widget->mapToGlobal(QPoint(0, 0)));
    PaintBkgndFor(p, TRect::of(rect), false, origin);
}

// ---- the hook on the control ---------------------------------------------------------------

void TEnhImageForm::broadcastMoved()
{
    QWidget* c = RealControl();
    if (!c)
        return;
    for (QObject* o : c->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) {
            // Old and new position are the same: nothing moves, but each child widget gets a move
            // event when the control's size has changed. Separate windows are left out.
            QMoveEvent moved(w->pos(), w->pos());
            QCoreApplication::sendEvent(w, &moved);
        }
}

void TEnhImageForm::hookBefore(QEvent* e, bool&)
{
    QWidget* c = RealControl();
    if (!c)
        return;
    if (e->type() == QEvent::Resize) {
        size_changed_ = true;
    } else if (e->type() == QEvent::Paint) {
        auto* q = dynamic_cast<TEnhBackgroundQueries*>(c);
        // Leaves the event alone when the control paints its own background, or when a plain
        // colour is wanted on an owner that was not set through SetControl.
        if ((q && q->PaintsOwnBackground()) || (!Control() && background_type_ == bgtColorFill))
            return;
        QRect r = static_cast<QPaintEvent*>(e)->rect();
        if (r.isEmpty())
            r = c->rect();
        // The background goes under whatever the control paints itself.
        QPainter p(c);
        // handled stays untouched, so the control still gets the paint event and draws on top.
        PaintBkgndFor(p, TRect::of(r), true, QPoint(0, 0));
    }
}

// A point can start a drag if no child widget lies there. With a caption control set, dragging
// belongs to that control alone.
bool TEnhImageForm::dragArea(QPoint pos) const
{
    QWidget* c = RealControl();
    if (!c || caption_control_)
        return false;
    return pos.x() >= 0 && pos.y() >= 0 && !c->childAt(pos);
}

void TEnhImageForm::hookAfter(QEvent* e, bool&)
{
    QWidget* c = RealControl();
    if (!c)
        return;
    switch (e->type()) {
    case QEvent::Resize:
        size_changed_ = false;
        c->update();
        restretch();
        broadcastMoved();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        // A running drag is checked first, so it goes on when the pointer passes over a child or
        // to negative coordinates, where dragArea says no.
        if (move_form_ && (dragging_ || dragArea(static_cast<QMouseEvent*>(e)->position().toPoint())))
            eventFilter(c, e);
        break;
    default:
        break;
    }
}

// Dragging the window by its client area (or its caption control): the window system
// moves it when it can; otherwise the window follows the mouse until the release.
bool TEnhImageForm::eventFilter(QObject* watched, QEvent* e)
{
    // Reached in two ways: as a real event filter on the caption control, and by a direct call
    // from hookAfter for the control itself.
    const bool fromCaption = caption_control_ && watched == caption_control_;
    if (!move_form_ || (!fromCaption && watched != RealControl()))
        return false;
    const QEvent::Type type = e->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    // A mouse event from here on; the filter sees every other kind too.
    auto* me = static_cast<QMouseEvent*>(e);
    QWidget* window = static_cast<QWidget*>(watched)->window();
    switch (type) {
    case QEvent::MouseButtonPress:
        if (me->button() != Qt::LeftButton)
            return false;
        // Once the window system takes over the move, dragging_ stays false and later mouse moves
        // are not acted on here.
        if (window->windowHandle() && window->windowHandle()->startSystemMove()) {
            e->accept();
            return true;
        }
        dragging_ = true;
        // The offset from the frame's corner to the pointer stays fixed for the drag. Pressed at
        // (500, 300) with the frame at (400, 250), it is (100, 50); a move to (510, 320) puts the
        // window at (410, 270).
        drag_offset_ = me->globalPosition().toPoint() - window->frameGeometry().topLeft();
        e->accept();
        return true;
    case QEvent::MouseMove:
        if (!dragging_)
            return false;
        window->move(me->globalPosition().toPoint() - drag_offset_);
        return true;
    case QEvent::MouseButtonRelease:
        // Only releasing the left button ends the drag; other buttons leave it running.
        if (!dragging_ || me->button() != Qt::LeftButton)
            return false;
        dragging_ = false;
        return true;
    default:
        return false;
    }
}

} // namespace orv
