#pragma once

// A label with a wide caption drawn in one of four styles (plain, embossed, recessed,
// outlined) over an effect (a drop shadow or an extrusion of many layers), composed in
// one picture over the themed parent background, what lies behind it, or its colour.

#include "widgets/themed/EnhDraw.h"
#include "widgets/themed/EnhPanel.h"

#include <QLabel>

namespace orv {

enum TEnhLabelEffectStyle { lesNone, lesShadow, lesExtrude };
enum TEnhLabelExtrudePosition {
    lepLeft, lepLeftTop, lepTop, lepRightTop, lepRight, lepRightBottom, lepBottom, lepLeftBottom,
};
enum TEnhLabelTextStyle { ltsNormal, ltsEmbossed, ltsRecessed, ltsOutlined };

// One layer's step of the extrusion, per direction.
QPoint ExtrudeOffset(TEnhLabelExtrudePosition position);
// Near + (Far - Near) x k / Depth per channel, halves rounded to even.
QColor ExtrudeLayerColor(const QColor& nearColor, const QColor& farColor, int k, int depth);

class TEnhLabel : public QLabel {
public:
    explicit TEnhLabel(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    QString Hint() const { return hint_; }
    void SetHint(const QString& hint);
    QByteArray AnsiHint() const { return ansi_hint_; }

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    bool AutoSize() const { return auto_size_; }
    void SetAutoSize(bool on);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout l) { set(layout_, l); }
    bool WordWrap() const { return word_wrap_; }
    void SetWordWrap(bool on);
    bool ShowAccelChar() const { return show_accel_; }
    void SetShowAccelChar(bool on);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on) { set(transparent_, on); }
    bool UseXPThemes() const { return use_xp_themes_; }
    void SetUseXPThemes(bool on) { set(use_xp_themes_, on); }
    QColor Color() const { return color_; }
    void SetColor(const QColor& c) { set(color_, c); }
    QColor FontColor() const { return font_color_; }
    void SetFontColor(const QColor& c) { set(font_color_, c); }

    QColor DarkColor() const { return dark_; }
    void SetDarkColor(const QColor& c) { set(dark_, c); }
    QColor LightColor() const { return light_; }
    void SetLightColor(const QColor& c) { set(light_, c); }
    QColor DisabledDarkColor() const { return disabled_dark_; }
    void SetDisabledDarkColor(const QColor& c) { set(disabled_dark_, c); }
    QColor DisabledLightColor() const { return disabled_light_; }
    void SetDisabledLightColor(const QColor& c) { set(disabled_light_, c); }
    TEnhLabelEffectStyle Effect() const { return effect_; }
    void SetEffect(TEnhLabelEffectStyle e);
    QColor ShadowColor() const { return shadow_; }
    void SetShadowColor(const QColor& c) { set(shadow_, c); }
    int XOffset() const { return x_offset_; }
    void SetXOffset(int v);
    int YOffset() const { return y_offset_; }
    void SetYOffset(int v);
    int Depth() const { return depth_; }
    // Negative depths are refused.
    void SetDepth(int d);
    TEnhLabelExtrudePosition ExtrudePosition() const { return extrude_position_; }
    void SetExtrudePosition(TEnhLabelExtrudePosition p);
    QColor FarColor() const { return far_; }
    void SetFarColor(const QColor& c) { set(far_, c); }
    QColor NearColor() const { return near_; }
    void SetNearColor(const QColor& c) { set(near_, c); }
    bool Striated() const { return striated_; }
    void SetStriated(bool on) { set(striated_, on); }
    TEnhLabelTextStyle Style() const { return style_; }
    void SetStyle(TEnhLabelTextStyle s);
    QColor OutlineColor() const { return outline_; }
    void SetOutlineColor(const QColor& c) { set(outline_, c); }

    // Applies the automatic size now.
    void AdjustBounds();
    // The whole label as paintEvent shows it.
    QImage Compose();
    // Draws (or with DT_CALCRECT measures into r) the caption with its effect and style.
    void DoDrawText(QPainter& p, TRect& r, unsigned flags);
    // The caption's extent, on one line or (word wrap on) broken to Width.
    QSize TextExtent(int Width) const;

    // A layout gives the label room for its whole caption: one line as wide as the
    // caption, or with word wrap the height the caption needs at the width given.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int Width) const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    template <class T>
    void set(T& field, const T& v)
    {
        if (field == v)
            return;
        field = v;
        update();
    }
    QString textFor(unsigned flags) const;
    unsigned commonFlags(unsigned flags) const;
    void drawEffect(QPainter& p, TRect& r, unsigned flags);
    void drawStyledText(QPainter& p, TRect& r, unsigned flags);
    void textAt(QPainter& p, const TRect& r, int dx, int dy, const QColor& c, unsigned flags);

    QString caption_;
    QString hint_;
    QByteArray ansi_hint_;
    TAlignment alignment_ = taLeftJustify;
    bool auto_size_ = true;
    TTextLayout layout_ = tlTop;
    bool word_wrap_ = false;
    bool show_accel_ = true;
    bool transparent_ = true;
    bool use_xp_themes_ = true;
    QColor color_ = clBtnFace();
    QColor font_color_ = clBtnText();
    QColor dark_ = clBtnShadow();
    QColor light_ = clBtnHighlight();
    QColor disabled_dark_ = clBtnShadow();
    QColor disabled_light_ = clBtnHighlight();
    TEnhLabelEffectStyle effect_ = lesNone;
    QColor shadow_ = clBtnShadow();
    int x_offset_ = 2;
    int y_offset_ = 2;
    int depth_ = 10;
    TEnhLabelExtrudePosition extrude_position_ = lepRightBottom;
    QColor far_ = Qt::black;
    QColor near_ = Qt::black;
    bool striated_ = false;
    TEnhLabelTextStyle style_ = ltsNormal;
    QColor outline_ = Qt::white;
};

} // namespace orv
