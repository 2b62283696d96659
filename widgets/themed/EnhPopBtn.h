#pragma once

// The push buttons of the themed set: TEnhPopupButton (a QPushButton, the dialogs'
// button) and its twin TEnhGraphicButton (a QToolButton that never takes the focus and
// paints over its parent's pixels). Both can be switches or members of a group of
// exclusive buttons, open a pull-down menu (optionally from an arrow part at the right),
// show a picture in four layouts through their glyph painter, play sound-map events,
// take their face from an image form, and paint in a themed, a flat, a normal or an
// old-styled look. The shared behaviour is one class template over the Qt button.

#include "widgets/themed/EnhButtonGlyph.h"
#include "widgets/themed/EnhImgFrm.h"
#include "widgets/themed/EnhSndMap.h"
#include "widgets/themed/EnhThemedControl.h"

#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <memory>

class QKeyEvent;
class QMouseEvent;

namespace orv {

enum TPopupPlace { ppDown, ppRight, ppTop };

// What a button that went down tells its siblings of the same parent.
class TEnhGroupedButton {
public:
    virtual ~TEnhGroupedButton() = default;
    virtual void ButtonPressed(int groupIndex, QWidget* sender, bool senderAllowAllUp) = 0;
    virtual bool IsDownForGroup() const = 0;
};

template <class Base>
class TCustomEnhPopupButton : public TEnhButtonControl<Base>, public TEnhGroupedButton {
public:
    using TNotifyEvent = typename TEnhButtonControl<Base>::TNotifyEvent;
    using TLinkClickEvent = std::function<void(QObject* sender, const QString& href)>;

    explicit TCustomEnhPopupButton(QWidget* parent = nullptr);
    ~TCustomEnhPopupButton() override;

    // --- picture and layout ---------------------------------------------------------------
    TEnhButtonGlyph& Painter() { return glyph_; }
    QImage Glyph() const { return glyph_.Glyph(); }
    // Loaded glyphs give their transparent colour (the dialogs' glyphs use the top-left pixel).
    void SetGlyph(const QImage& glyph, std::optional<QColor> transparent = std::nullopt);
    int NumGlyphs() const { return glyph_.NumGlyphs(); }
    void SetNumGlyphs(int n) { glyph_.SetNumGlyphs(n); }
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout l) { setAndRepaint(layout_, l); }
    int Margin() const { return margin_; }
    void SetMargin(int m) { if (m >= -1) setAndRepaint(margin_, m); }
    int Spacing() const { return spacing_; }
    void SetSpacing(int s) { setAndRepaint(spacing_, s); }
    bool ShowGlyph() const { return show_glyph_; }
    void SetShowGlyph(bool on) { setAndRepaint(show_glyph_, on); }
    bool ShowText() const { return show_text_; }
    void SetShowText(bool on) { setAndRepaint(show_text_, on); }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) { setAndRepaint(alignment_, a); }
    bool AdjustSpaceForGlyph() const { return adjust_space_; }
    void SetAdjustSpaceForGlyph(bool on) { setAndRepaint(adjust_space_, on); }
    TEnhImageList* Images() const { return images_; }
    void SetImages(TEnhImageList* images);
    TEnhImageList* HotImages() const { return hot_images_; }
    void SetHotImages(TEnhImageList* l) { hot_images_ = l; this->update(); }
    TEnhImageList* DownImages() const { return down_images_; }
    void SetDownImages(TEnhImageList* l) { down_images_ = l; this->update(); }
    TEnhImageList* DisabledImages() const { return disabled_images_; }
    void SetDisabledImages(TEnhImageList* l) { disabled_images_ = l; this->update(); }
    int ImageIndex() const { return glyph_.ImageIndex(); }
    void SetImageIndex(int i) { glyph_.SetImageIndex(i); this->update(); }
    bool UseImageList() const { return glyph_.UseImageList(); }
    void SetUseImageList(bool on) { glyph_.SetUseImageList(on); this->update(); }
    bool ImageIsAlphaBlended() const { return alpha_blended_; }
    void SetImageIsAlphaBlended(bool on) { setAndRepaint(alpha_blended_, on); }
    QImage Icon() const { return glyph_.Icon(); }
    void SetIcon(const QImage& icon) { glyph_.SetIcon(icon); this->update(); }
    bool UseIcon() const { return glyph_.UseIcon(); }
    void SetUseIcon(bool on) { glyph_.SetUseIcon(on); this->update(); }
    bool IsHTML() const { return is_html_; }
    void SetIsHTML(bool on);
    QColor LinkColor() const { return link_color_; }
    void SetLinkColor(const QColor& c) { link_color_ = c; this->update(); }
    TFontStyles LinkStyle() const { return link_style_; }
    void SetLinkStyle(TFontStyles s) { link_style_ = s; this->update(); }
    QRect CaptionRect() const { return caption_rect_; }

    // --- look -----------------------------------------------------------------------------
    bool Flat() const { return flat_; }
    void SetFlat(bool on);
    bool OldStyled() const { return old_styled_; }
    void SetOldStyled(bool on);
    bool ThinFrame() const { return thin_frame_; }
    void SetThinFrame(bool on);
    bool ShowBorder() const { return show_border_; }
    void SetShowBorder(bool on) { setAndRepaint(show_border_, on); }
    bool ShowFocus() const { return show_focus_; }
    void SetShowFocus(bool on) { setAndRepaint(show_focus_, on); }
    bool DrawDefaultFrame() const { return draw_default_frame_; }
    void SetDrawDefaultFrame(bool on) { setAndRepaint(draw_default_frame_, on); }
    bool DrawFocusFrame() const { return draw_focus_frame_; }
    void SetDrawFocusFrame(bool on) { setAndRepaint(draw_focus_frame_, on); }
    QImage Background() const { return background_; }
    void SetBackground(const QImage& b) { background_ = b; this->update(); }
    QImage DownBackground() const { return down_background_; }
    void SetDownBackground(const QImage& b) { down_background_ = b; this->update(); }
    bool BackgroundDrawBorder() const { return background_draw_border_; }
    void SetBackgroundDrawBorder(bool on) { setAndRepaint(background_draw_border_, on); }
    TEnhImageForm* ImageForm() const { return image_form_; }
    void SetImageForm(TEnhImageForm* form);
    bool ShadowFollowsColor() const { return shadow_follows_color_; }
    void SetShadowFollowsColor(bool on) { setAndRepaint(shadow_follows_color_, on); }
    bool ShadowsUseCustom() const { return shadows_use_custom_; }
    void SetShadowsUseCustom(bool on) { setAndRepaint(shadows_use_custom_, on); }
    QColor ShadowBtnHighlight() const { return shadow_highlight_; }
    QColor ShadowBtnShadow() const { return shadow_shadow_; }
    QColor ShadowBtnDkShadow() const { return shadow_dk_shadow_; }
    void SetShadowColors(const QColor& highlight, const QColor& shadow, const QColor& dkShadow);
    // Also derives the three shadow colours while ShadowsUseCustom is off.
    void SetButtonColor(const QColor& c);

    // --- behaviour ------------------------------------------------------------------------
    bool Down() const { return down_; }
    void SetDown(bool on);
    int GroupIndex() const { return group_index_; }
    void SetGroupIndex(int g);
    bool AllowAllUp() const { return allow_all_up_; }
    void SetAllowAllUp(bool on);
    bool IsSwitch() const { return is_switch_; }
    void SetIsSwitch(bool on) { is_switch_ = on; }
    bool Cancel() const { return cancel_; }
    void SetCancel(bool on);
    int ModalResult() const { return modal_result_; }
    void SetModalResult(int r) { modal_result_ = r; }
    bool UseArrow() const { return use_arrow_; }
    void SetUseArrow(bool on) { setAndRepaint(use_arrow_, on); }
    QMenu* PullDownMenu() const { return menu_; }
    void SetPullDownMenu(QMenu* menu);
    TPopupPlace PopupPlace() const { return popup_place_; }
    void SetPopupPlace(TPopupPlace p) { popup_place_ = p; }
    bool DisableAutoPopup() const { return disable_auto_popup_; }
    void SetDisableAutoPopup(bool on) { disable_auto_popup_ = on; }
    TEnhSoundMap* SoundMap() const { return sound_map_; }
    void SetSoundMap(TEnhSoundMap* map) { sound_map_ = map; }
    QByteArray DownSound, UpSound, ClickSound, ArrowClickSound;

    TNotifyEvent OnArrowClick;
    TLinkClickEvent OnLinkClick;

    // --- state ----------------------------------------------------------------------------
    TEnhButtonPaintState PaintState() const { return paint_state_; }
    int MenuState() const { return menu_state_; }
    bool Tracking() const { return tracking_; }
    bool HotMain() const { return hot_main_; }
    bool HotArrow() const { return hot_arrow_; }
    bool MenuShown() const { return menu_shown_; }
    bool Multiline() const { return multiline_; }
    // Where the last pull-down menu was opened (screen coordinates).
    QPoint LastMenuPoint() const { return last_menu_point_; }

    bool Checked() const override { return down_; }
    void SetChecked(bool on) override { SetDown(on); }
    void Click() override { PerformClick(false); }
    virtual void PerformClick(bool arrow);
    // Shows the press for 25 ms by the platform clock, then clicks.
    virtual void PushClick();
    virtual int ArrowWidth() const;
    // The theme state of the face: 1 normal, 2 hot, 3 pressed, 4 disabled, 5 defaulted.
    virtual int ButtonThemeState() const;
    virtual int ArrowThemeState() const;
    bool Pressed() const;

    // The whole face, as paintEvent shows it (tests).
    QImage Compose();

    void ButtonPressed(int groupIndex, QWidget* sender, bool senderAllowAllUp) override;
    bool IsDownForGroup() const override { return down_; }

    QSize sizeHint() const override { return {75, 25}; }

protected:
    // The graphic button has no focus, no default frame and its own prefix rule.
    virtual bool Focusable() const = 0;
    virtual bool ShowPrefixes() const { return true; }
    virtual bool IsDefaultForPaint() const { return false; }
    // Disabled captions drawn embossed.
    virtual bool EmbossDisabledCaption() const { return true; }
    // Whether Enter and Escape reaching the window may click this button now.
    virtual bool AnswersDialogKeys() const { return this->CanFocusNow(); }
    // A menu above the button is kept on the screen (the graphic button's rule).
    virtual bool ClampMenuPoint() const { return false; }
    virtual void OpenPullDownMenu();
    bool FocusedNow() const { return Focusable() && this->hasFocus(); }
    void PlaySound(const QByteArray& name);
    void CaptionChanged() override;
    void ThemeHandleChanged() override;
    void CreateThemeHandle() override;
    void FreeThemeHandle() override;
    HTHEME ArrowTheme() const { return arrow_theme_; }
    bool InArrowZone(int x) const;
    void EnterStep();
    void LeaveStep();
    virtual void CancelPullDown();

    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void installDialogKeys();

    // Set while the button composes (tests and the graphic button's background).
    TEnhButtonPaintState paint_state_ = epsUp;
    bool tracking_ = false;
    bool hot_main_ = false;
    bool hot_arrow_ = false;
    bool menu_shown_ = false;
    bool skip_arrow_click_ = false;
    int menu_state_ = 0;
    bool default_ = false;

private:
    template <class T>
    void setAndRepaint(T& field, const T& v)
    {
        if (field == v)
            return;
        field = v;
        this->update();
    }
    void broadcastPressed();
    QColor frameColour() const;
    void drawFrame(QPainter& p, const TRect& r, bool is3D, bool down);
    QColor moneyColour() const;
    QPoint menuPoint() const;

    TEnhButtonGlyph glyph_;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
    bool show_glyph_ = true;
    bool show_text_ = true;
    TAlignment alignment_ = taCenter;
    bool adjust_space_ = true;
    TEnhImageList* images_ = nullptr;
    TEnhImageList* hot_images_ = nullptr;
    TEnhImageList* down_images_ = nullptr;
    TEnhImageList* disabled_images_ = nullptr;
    bool alpha_blended_ = false;
    bool is_html_ = false;
    std::unique_ptr<TEnhHTMLRender> renderer_;
    QColor link_color_ = QColor(0, 0, 255);
    TFontStyles link_style_ = fsUnderline;
    QRect caption_rect_;
    bool flat_ = false;
    bool old_styled_ = false;
    bool thin_frame_ = false;
    bool show_border_ = true;
    bool show_focus_ = true;
    bool draw_default_frame_ = false;
    bool draw_focus_frame_ = false;
    QImage background_;
    QImage down_background_;
    bool background_draw_border_ = false;
    TEnhImageForm* image_form_ = nullptr;
    TImgFormChangeLink form_link_;
    bool shadow_follows_color_ = true;
    bool shadows_use_custom_ = false;
    QColor shadow_highlight_ = clBtnHighlight();
    QColor shadow_shadow_ = clBtnShadow();
    QColor shadow_dk_shadow_ = cl3DDkShadow();
    bool down_ = false;
    int group_index_ = 0;
    bool allow_all_up_ = false;
    bool is_switch_ = false;
    bool cancel_ = false;
    int modal_result_ = 0;
    bool use_arrow_ = false;
    QPointer<QMenu> menu_;
    TPopupPlace popup_place_ = ppDown;
    bool disable_auto_popup_ = false;
    QPointer<TEnhSoundMap> sound_map_;
    bool multiline_ = false;
    HTHEME arrow_theme_ = 0;
    ThemeProvider* arrow_theme_owner_ = nullptr;
    QPoint last_menu_point_;
    QPointer<QWidget> key_window_;
};

// The dialogs' push button.
class TEnhPopupButton : public TCustomEnhPopupButton<QPushButton> {
public:
    explicit TEnhPopupButton(QWidget* parent = nullptr);
    ~TEnhPopupButton() override;

    bool Default() const { return default_; }
    void SetDefault(bool on);
    bool TabStop() const { return focusPolicy() != Qt::NoFocus; }
    void SetTabStop(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus); }
    // This button holds the focus.
    bool Active() const { return hasFocus(); }
    // Marked as the button Enter clicks: a Default button while no other push button of
    // its window holds the focus, and any push button that holds it.
    bool ActingDefault() const;

    // Themed, the acting default shows the defaulted face.
    int ButtonThemeState() const override;

protected:
    bool Focusable() const override { return true; }
    bool IsDefaultForPaint() const override { return default_; }

private:
    QMetaObject::Connection focus_link_;
};

// The windowless twin: no focus, no default frame, no defaulted theme state.
class TEnhGraphicButton : public TCustomEnhPopupButton<QToolButton> {
public:
    explicit TEnhGraphicButton(QWidget* parent = nullptr);

    bool ShortcutsEnabled() const { return shortcuts_enabled_; }
    void SetShortcutsEnabled(bool on);
    bool ChangeDisabledText() const { return change_disabled_text_; }
    void SetChangeDisabledText(bool on);

    int ButtonThemeState() const override;

protected:
    bool Focusable() const override { return false; }
    bool ShowPrefixes() const override { return shortcuts_enabled_; }
    bool EmbossDisabledCaption() const override { return change_disabled_text_; }
    bool AnswersDialogKeys() const override { return shortcuts_enabled_ && isVisible() && isEnabled(); }
    bool ClampMenuPoint() const override { return true; }
    void CancelPullDown() override;
    void CaptionChanged() override;
    bool event(QEvent* e) override;

private:
    bool shortcuts_enabled_ = false;
    bool change_disabled_text_ = true;
};

} // namespace orv
