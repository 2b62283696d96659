#pragma once

// The panel base of the group boxes and item groups, over the Qt class each stands on,
// and the plain panel leaf. It paints through one off-screen picture (the erased
// background first, then the panel), keeps the theme handle, the wide caption and hint,
// transparency, the mouse enter and leave events and the moved notice. A plain panel
// adds its own background kinds, bevels, grab handles, a size grip, moving, sizing and a
// tint.

#include "widgets/themed/EnhExtBkgnd.h"
#include "widgets/themed/EnhImgFrm.h"
#include "widgets/themed/EnhImageList.h"
#include "widgets/themed/EnhSndMap.h"
#include "widgets/themed/EnhThemedControl.h"

#include <QFrame>
#include <QGroupBox>
#include <QImage>

#include <array>
#include <functional>

class QMouseEvent;

namespace orv {

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TPanelAlignment { paLeftJustify, paRightJustify, paCenter };
enum TEnhPanelGrabHandleKind { ghkNone, ghkMove, ghkResize, ghkMoveParent };


struct TEnhPanelGrabHandle {
    bool Enabled = false;
    int Size = 0;
    TEnhPanelGrabHandleKind Kind = ghkNone;
    TBevelCut BevelKind = bvNone;
    bool Visible = false;
};

template <class Base>
class TCustomEnhPanel : public TEnhXPThemedControl<Base> {
public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    explicit TCustomEnhPanel(QWidget* parent = nullptr);

    QString GetThemedClassName() const override { return QStringLiteral("BUTTON"); }

    // --- the parts the group boxes use ----------------------------------------------------
    QString Caption() const { return caption_; }
    virtual void SetCaption(const QString& caption);
    QString Hint() const { return hint_; }
    void SetHint(const QString& hint);
    QByteArray AnsiHint() const { return ansi_hint_; }
    bool Transparent() const { return transparent_; }
    virtual void SetTransparent(bool on);
    QColor Color() const { return color_; }
    void SetColor(const QColor& c);
    QColor FontColor() const { return font_color_; }
    void SetFontColor(const QColor& c);
    TEnhImageForm* ImageForm() const { return image_form_; }
    virtual void SetImageForm(TEnhImageForm* form);
    bool ThemedParentBackground() const { return themed_parent_bg_; }
    void SetThemedParentBackground(bool on);
    bool MouseInside() const { return mouse_inside_; }
    bool Pressed() const { return pressed_; }
    bool Ctl3D() const { return true; }
    int HelpContext() const { return help_context_; }
    void SetHelpContext(int c) { help_context_ = c; }

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnMove;
    TNotifyEvent OnPaint;

    // --- the plain panel's own ------------------------------------------------------------
    TBevelCut BevelInner() const { return bevel_inner_; }
    void SetBevelInner(TBevelCut b);
    TBevelCut BevelOuter() const { return bevel_outer_; }
    void SetBevelOuter(TBevelCut b);
    int BevelWidth() const { return bevel_width_; }
    void SetBevelWidth(int w);
    int BorderWidth() const { return border_width_; }
    void SetBorderWidth(int w);
    TEnhBkGndType BackgroundType() const { return background_type_; }
    virtual void SetBackgroundType(TEnhBkGndType t);
    QImage Background() const { return background_; }
    void SetBackground(const QImage& picture);
    int GradientSteps() const { return gradient_steps_; }
    void SetGradientSteps(int s) { gradient_steps_ = s; this->update(); }
    QColor GradientStartColor() const { return gradient_start_; }
    void SetGradientStartColor(const QColor& c) { gradient_start_ = c; this->update(); }
    QColor GradientEndColor() const { return gradient_end_; }
    void SetGradientEndColor(const QColor& c) { gradient_end_ = c; this->update(); }
    int TintLevel() const { return tint_level_; }
    void SetTintLevel(int level) { tint_level_ = qBound(0, level, 255); this->update(); }
    QColor SpaceBevelColor() const { return space_bevel_color_; }
    void SetSpaceBevelColor(const QColor& c) { space_bevel_color_ = c; this->update(); }
    bool ShowCaptionFocus() const { return show_caption_focus_; }
    void SetShowCaptionFocus(bool on) { show_caption_focus_ = on; this->update(); }
    bool OwnerDraw() const { return owner_draw_; }
    void SetOwnerDraw(bool on) { owner_draw_ = on; this->update(); }
    bool OwnerDrawBackground() const { return owner_draw_background_; }
    void SetOwnerDrawBackground(bool on) { owner_draw_background_ = on; this->update(); }
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout l) { layout_ = l; this->update(); }
    TPanelAlignment Alignment() const { return panel_alignment_; }
    void SetAlignment(TPanelAlignment a) { panel_alignment_ = a; this->update(); }
    bool Resizable() const { return resizable_; }
    void SetResizable(bool on) { resizable_ = on; this->update(); }
    bool Movable() const { return movable_; }
    void SetMovable(bool on) { movable_ = on; }
    bool SizeGrip() const { return size_grip_; }
    void SetSizeGrip(bool on) { size_grip_ = on; this->update(); }
    // Left, top, right, bottom.
    TEnhPanelGrabHandle& GrabHandle(int side) { return grab_[size_t(side)]; }
    void UpdateGrabHandles() { ApplyClientMargins(); this->update(); }
    QRect SizeGripRect() const { return grip_rect_; }
    // What a point of the panel answers to the mouse: HTCLIENT, HTCAPTION, a border.
    int HitTest(QPoint pos) const;

    // The form is being built.
    void BeginLoad() { loading_ = true; }
    virtual void Loaded() { loading_ = false; ApplyClientMargins(); }
    bool Loading() const { return loading_; }

    // Paints the whole panel into an image of its size (what paintEvent shows).
    QImage Compose();

protected:
    // The inner rectangle children are laid out in.
    virtual QRect AdjustClientRect() const;
    void ApplyClientMargins();
    // The background erase: themed parent background or Color; nothing without the theme.
    virtual void EraseBackground(QPainter& p);
    virtual void PaintPanel(QPainter& p);
    virtual void DoMouseEnter();
    virtual void DoMouseLeave();

    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

    bool loading_ = false;

private:
    static constexpr int kMoveParent = -1;
    void rebuildBackgroundCache();
    bool overMoveParentHandle(QPoint pos) const;

    QString caption_;
    QString hint_;
    QByteArray ansi_hint_;
    bool transparent_ = false;
    QColor color_ = clBtnFace();
    QColor font_color_ = clBtnText();
    TEnhImageForm* image_form_ = nullptr;
    bool themed_parent_bg_ = true;
    bool mouse_inside_ = false;
    bool pressed_ = false;
    int help_context_ = 0;
    TBevelCut bevel_inner_ = bvNone;
    TBevelCut bevel_outer_ = bvRaised;
    int bevel_width_ = 1;
    int border_width_ = 0;
    TEnhBkGndType background_type_ = bgtColorFill;
    QImage background_;
    QImage cache_;
    int gradient_steps_ = 16;
    QColor gradient_start_ = QColor(0, 0, 0);
    QColor gradient_end_ = QColor(255, 255, 255);
    int tint_level_ = 0;
    QColor space_bevel_color_ = clBtnFace();
    bool show_caption_focus_ = false;
    bool owner_draw_ = false;
    bool owner_draw_background_ = false;
    TTextLayout layout_ = tlCenter;
    TPanelAlignment panel_alignment_ = paCenter;
    bool resizable_ = false;
    bool movable_ = false;
    bool size_grip_ = false;
    std::array<TEnhPanelGrabHandle, 4> grab_{};
    QRect grip_rect_;
    // A move or size loop in progress.
    int drag_hit_ = 0;
    QPoint drag_start_global_;
    QRect drag_start_geometry_;
};

class TEnhPanel : public TCustomEnhPanel<QFrame> {
public:
    explicit TEnhPanel(QWidget* parent = nullptr) : TCustomEnhPanel<QFrame>(parent) {}
};

} // namespace orv
