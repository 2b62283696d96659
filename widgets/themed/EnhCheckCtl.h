#pragma once

// The check box and the radio button. Both paint everything themselves through one
// off-screen picture: a box or circle (themed, classic with optional flat or money-flat
// overpainting, from a six-cell glyph strip, or from an image list) and a wide caption,
// plain or in the caption mark-up. A check box cycles unchecked, (grayed,) checked; a
// radio button is exclusive among the radio buttons of its parent.

#include "widgets/themed/EnhImageList.h"
#include "widgets/themed/EnhImgFrm.h"
#include "widgets/themed/EnhSndMap.h"
#include "widgets/themed/EnhThemedControl.h"
#include "widgets/themed/HTMLRender.h"

#include <QCheckBox>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>

#include <memory>

class QKeyEvent;
class QMouseEvent;

namespace orv {


enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

template <class Base>
class TEnhCheckItem : public TEnhButtonControl<Base> {
public:
    using TLinkClickEvent = std::function<void(QObject* sender, const QString& href)>;
    using TImageNeededEvent = std::function<void(QObject* sender, const QString& src, QImage& image)>;
    using TMouseEvent = std::function<void(QObject* sender, QMouseEvent* e)>;

    explicit TEnhCheckItem(QWidget* parent = nullptr);
    ~TEnhCheckItem() override;

    bool Flat() const { return flat_; }
    void SetFlat(bool on);
    bool FlatAlways() const { return flat_always_; }
    void SetFlatAlways(bool on);
    TLeftRight Alignment() const { return alignment_; }
    void SetAlignment(TLeftRight a);
    bool AutoSize() const { return auto_size_; }
    void SetAutoSize(bool on);
    bool IsHTML() const { return is_html_; }
    void SetIsHTML(bool on);
    bool UseCustomGlyphs() const { return use_custom_glyphs_; }
    void SetUseCustomGlyphs(bool on);
    QImage Glyph() const { return glyph_; }
    void SetGlyph(const QImage& glyph);
    bool UseImageList() const { return use_image_list_; }
    void SetUseImageList(bool on);
    TEnhImageList* Images() const { return images_; }
    void SetImages(TEnhImageList* images);
    TEnhImageForm* ImageForm() const { return image_form_; }
    void SetImageForm(TEnhImageForm* form);
    TEnhSoundMap* SoundMap() const { return sound_map_; }
    void SetSoundMap(TEnhSoundMap* map) { sound_map_ = map; }
    QByteArray CheckSound() const { return check_sound_; }
    void SetCheckSound(const QByteArray& name) { check_sound_ = name; }
    QColor LinkColor() const { return link_color_; }
    void SetLinkColor(const QColor& c);
    TFontStyles LinkStyle() const { return link_style_; }
    void SetLinkStyle(TFontStyles s);
    QMenu* LinkPopupMenu() const { return link_menu_; }
    void SetLinkPopupMenu(QMenu* menu) { link_menu_ = menu; }
    bool HandleDialogKeys() const { return handle_dialog_keys_; }
    void SetHandleDialogKeys(bool on) { handle_dialog_keys_ = on; }
    Qt::CursorShape Cursor() const { return cursor_; }
    void SetCursor(Qt::CursorShape c);
    bool TabStop() const { return this->focusPolicy() == Qt::StrongFocus; }
    void SetTabStop(bool on) { this->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }

    TLinkClickEvent OnLinkClick;
    TImageNeededEvent OnImageNeeded;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;

    // The form is being built: sizing waits for Loaded.
    void BeginLoad() { loading_ = true; }
    void Loaded();
    bool Loading() const { return loading_; }

    bool Hot() const { return hot_; }
    bool Pressed() const { return pressed_; }
    // 13 x 13, or the theme's true size of the box part.
    QSize GetCheckBoxSize() const;
    // The box as painted: a glyph cell, an image list's picture or GetCheckBoxSize.
    QSize BoxCellSize() const;
    int TextBandHeight(bool multiLine) const;
    // Where the box and the caption were last placed (tests and link hit tests).
    QRect BoxRect() const { return box_rect_; }
    QRect CaptionRect() const { return caption_rect_; }
    QRect LinkArea() const;
    TEnhHTMLRender* Renderer() const { return renderer_.get(); }
    void Click() override { this->click(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return auto_size_ ? sizeHint() : Base::minimumSizeHint(); }
    // Applies the automatic size now.
    void AutoSizeBounds();

    // 3 for a check box, 2 for a radio button.
    virtual int BoxPart() const = 0;
    // 0 unchecked, 1 checked, 2 grayed.
    virtual int CheckRow() const = 0;

    // Paints the whole control into an image of its size (what paintEvent shows).
    QImage Compose();

protected:
    virtual void GlyphChanged();
    virtual void DrawFlatFrame(QPainter& p, const QRect& box) = 0;
    virtual void DrawGlyph(QPainter& p, const QRect& box);
    virtual void DoLinkClick(const QString& href);
    // Before the click sound plays on Space (only the check box has one).
    virtual void SpaceSound() {}
    QColor FlatStateColour() const;

    void CaptionChanged() override;
    void WindowCreatedStep() override { AutoSizeBounds(); }
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool event(QEvent* e) override;

private:
    // Caption extent: plain text, the theme's measure or the renderer's size.
    QSize captionExtent(bool singleLine) const;
    bool prepareHtml() const; // false: draw the caption as plain text
    bool boxAtRight() const;
    bool overLink(QPoint pos, QString* href = nullptr) const;
    void repaintOnHotChange();

    bool flat_ = false;
    bool flat_always_ = false;
    TLeftRight alignment_ = taRightJustify;
    bool auto_size_ = true;
    bool is_html_ = false;
    bool use_custom_glyphs_ = false;
    QImage glyph_;
    bool use_image_list_ = false;
    TEnhImageList* images_ = nullptr;
    TEnhImageForm* image_form_ = nullptr;
    TEnhSoundMap* sound_map_ = nullptr;
    QByteArray check_sound_;
    QColor link_color_ = QColor(0, 0, 255);
    TFontStyles link_style_ = fsUnderline;
    QPointer<QMenu> link_menu_;
    bool handle_dialog_keys_ = false;
    Qt::CursorShape cursor_ = Qt::ArrowCursor;
    bool loading_ = false;
    bool hot_ = false;
    bool pressed_ = false;
    mutable std::unique_ptr<TEnhHTMLRender> renderer_;
    QRect box_rect_;
    QRect caption_rect_;
    QPoint html_origin_;
};

class TEnhCheckBox : public TEnhCheckItem<QCheckBox> {
public:
    explicit TEnhCheckBox(QWidget* parent = nullptr);

    TCheckBoxState State() const;
    void SetState(TCheckBoxState s);
    bool AllowGrayed() const { return allow_grayed_; }
    void SetAllowGrayed(bool on);
    bool Checked() const override { return State() == cbChecked; }
    void SetChecked(bool on) override { SetState(on ? cbChecked : cbUnchecked); }
    // Moves to the next state of the cycle.
    virtual void Toggle();

    int BoxPart() const override { return BP_CHECKBOX; }
    int CheckRow() const override { return int(State()); }

protected:
    void nextCheckState() override;
    void DrawFlatFrame(QPainter& p, const QRect& box) override;
    void SpaceSound() override;

private:
    bool allow_grayed_ = false;
};

class TEnhRadioButton : public TEnhCheckItem<QRadioButton> {
public:
    explicit TEnhRadioButton(QWidget* parent = nullptr);

    bool Checked() const override { return isChecked(); }
    void SetChecked(bool on) override;

    int BoxPart() const override { return BP_RADIOBUTTON; }
    int CheckRow() const override { return isChecked() ? 1 : 0; }

    // The radio button of the same parent that the arrow keys move to: the next (or
    // previous) one in tab order that is shown and enabled, round the end; null when
    // there is none but this.
    TEnhRadioButton* ArrowNeighbour(bool forward) const;

protected:
    void nextCheckState() override;
    void focusInEvent(QFocusEvent* e) override;
    // Up and Left go to the previous radio button of the group, Down and Right to the
    // next; entering it checks and clicks it. The focus never leaves the group this way.
    void keyPressEvent(QKeyEvent* e) override;
    void DrawFlatFrame(QPainter& p, const QRect& box) override;
};

} // namespace orv
