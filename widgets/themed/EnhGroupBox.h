/*
 * Adds a caption, an optional check box and several look settings to the themed panel, using
 * QGroupBox as the widget underneath. The settings are kept as private fields with a getter and
 * setter each; the setters written inline only store the value, adding a repaint where a colour is
 * on show. Painting, mouse, key and focus behaviour come in through overrides of the panel and Qt
 * handlers, which work on shared state: the caption and box rectangles, the two hover flags and
 * the checked flag.
 */
#pragma once

// A frame around child controls whose top edge runs through the middle of the caption;
// the caption may carry a check box that switches the children on and off.

#include "widgets/themed/EnhPanel.h"
#include "widgets/themed/HTMLRender.h"

#include <memory>

namespace orv {

class TCustomEnhGroupBox : public TCustomEnhPanel<QGroupBox> {
public:
    using TNotifyEvent = std::function<void(QObject* sender)>;
    using TKeyEvent = std::function<void(QObject* sender, QKeyEvent* e)>;

    explicit TCustomEnhGroupBox(QWidget* parent = nullptr);
    ~TCustomEnhGroupBox() override;

    void SetCaption(const QString& caption) override;
    TEnhBorderSides BorderSides() const { return border_sides_; }
    void SetBorderSides(TEnhBorderSides s);
    bool AutoDisableChildren() const { return auto_disable_children_; }
    void SetAutoDisableChildren(bool on);
    bool ShowCheckBox() const { return show_check_box_; }
    void SetShowCheckBox(bool on);
    bool CheckBoxChecked() const { return check_box_checked_; }
    virtual void SetCheckBoxChecked(bool on);
    bool ShowFocus() const { return show_focus_; }
    void SetShowFocus(bool on);
    QColor CaptionColor() const { return caption_color_; }
    void SetCaptionColor(const QColor& c);
    bool Flat() const { return flat_; }
    virtual void SetFlat(bool on);
    bool FlatAlways() const { return flat_always_; }
    void SetFlatAlways(bool on) { flat_always_ = on; }
    bool MoneyFlat() const { return money_flat_; }
    virtual void SetMoneyFlat(bool on);
    QColor MoneyFlatActiveColor() const { return mf_active_; }
    // The three MoneyFlat colours can be set at any time, but a repaint is requested only while
    // that mode is on. Set beforehand, they simply wait in their fields.
    void SetMoneyFlatActiveColor(const QColor& c) { mf_active_ = c; if (money_flat_) update(); }
    QColor MoneyFlatInactiveColor() const { return mf_inactive_; }
    void SetMoneyFlatInactiveColor(const QColor& c) { mf_inactive_ = c; if (money_flat_) update(); }
    QColor MoneyFlatDownColor() const { return mf_down_; }
    void SetMoneyFlatDownColor(const QColor& c) { mf_down_ = c; if (money_flat_) update(); }
    bool UseCustomGlyphs() const { return use_custom_glyphs_; }
    virtual void SetUseCustomGlyphs(bool on);
    QImage Glyph() const { return glyph_; }
    virtual void SetGlyph(const QImage& glyph);
    bool UseImageList() const { return use_image_list_; }
    virtual void SetUseImageList(bool on);
    TEnhImageList* Images() const { return images_; }
    virtual void SetImages(TEnhImageList* images);
    TEnhSoundMap* SoundMap() const { return sound_map_; }
    // Keeps the pointer itself, not a copy of the map, so later changes to the map are seen
    // through it.
    virtual void SetSoundMap(TEnhSoundMap* map) { sound_map_ = map; }
    QByteArray CheckSound() const { return check_sound_; }
    virtual void SetCheckSound(const QByteArray& name) { check_sound_ = name; }
    bool IsHTML() const { return is_html_; }
    virtual void SetIsHTML(bool on);
    // True for exactly StrongFocus, so a policy set from outside, such as WheelFocus, reads as
    // false although Tab reaches the control then too. Turning it off leaves ClickFocus, so the
    // box can still take focus by mouse.
    bool TabStop() const { return focusPolicy() == Qt::StrongFocus; }
    void SetTabStop(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }

    // Whether an item may change now (always here).
    virtual bool CanModify() const { return true; }
    // The caption band's height: the caption or the check box, whichever is taller.
    int CaptionHeight() const;
    QSize GroupCheckBoxSize() const;
    // Derived from the two hover flags on each call, so there is no third state to keep in step.
    bool Hot() const { return over_box_ || over_caption_; }
    QRect CheckBoxRect() const { return box_rect_; }
    QRect CaptionRect() const { return caption_rect_; }

    // Either callback may be left empty; calling an empty std::function throws, so test it before
    // the call.
    TNotifyEvent OnClick;
    TKeyEvent OnKeyDown;

protected:
    QRect AdjustClientRect() const override;
    void EraseBackground(QPainter& p) override;
    void PaintPanel(QPainter& p) override;
    // Toggles the caption check box as a click does.
    void ToggleCheckBox();
    void ApplyChildrenEnabled();
    void DrawGlyph(QPainter& p, const QRect& box);
    virtual void EnabledChanged();

    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;

private:
    bool prepareHtml() const;

    // Mutable so that const code such as prepareHtml can create or refresh the renderer. The box
    // owns it and frees it with itself.
    mutable std::unique_ptr<TEnhHTMLRender> renderer_;
    bool is_html_ = false;
    TEnhBorderSides border_sides_ = ebsAll;
    QRect caption_rect_;
    QRect box_rect_;
    QByteArray check_sound_;
    QImage glyph_;
    TEnhImageList* images_ = nullptr;
    TEnhSoundMap* sound_map_ = nullptr;
    bool use_custom_glyphs_ = false;
    bool use_image_list_ = false;
    bool show_check_box_ = false;
    // Starts checked while the check box itself starts hidden, so showing the box for the first
    // time presents it as ticked.
    bool check_box_checked_ = true;
    bool show_focus_ = false;
    QColor caption_color_; // invalid: none
    // Kept apart from over_box_ because the pointer can be on one and not the other; Hot needs
    // just one of them.
    bool over_caption_ = false;
    bool over_box_ = false;
    bool flat_ = false;
    bool flat_always_ = false;
    bool auto_disable_children_ = false;
    bool money_flat_ = false;
    QColor mf_inactive_ = QColor(0, 0, 0);
    QColor mf_active_ = QColor(0, 0, 0);
    QColor mf_down_ = QColor(0, 0, 0);
};

// The class to instantiate: it adds only a constructor and inherits all behaviour and defaults.
class TEnhGroupBox : public TCustomEnhGroupBox {
public:
    explicit TEnhGroupBox(QWidget* parent = nullptr) : TCustomEnhGroupBox(parent) {}
};

} // namespace orv
