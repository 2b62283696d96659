/*
 * Declares the slider control, the names of its parts and the callbacks through which an owner
 * steers it. Most setters store a value and ask for a repaint; the ones defined in the source file
 * also keep the range, page and position consistent or adjust what they are given. Callbacks
 * answer through reference arguments that arrive with a default, so a handler that changes nothing
 * leaves the built-in behaviour in place. The press, hover and mirroring flags at the end tie the
 * separate mouse events, the timer and the painting together.
 */
#pragma once

// A self-drawn slider: Min, Max, Page and Position are its state (mirrored into
// QAbstractSlider so value() and the range read right); input and painting are its own:
// paging repeats while the button is held, a drag rounds halves to even, the wheel moves
// by notches without asking OnChanging.

#include "widgets/themed/EnhImgFrm.h"
#include "widgets/themed/EnhThemedControl.h"

#include <QSlider>
#include <QTimer>

#include <functional>

namespace orv {

enum TEnhTrackBarOrientation { toHorizontal, toVertical };
// The names fit a horizontal bar. On a vertical one, above means the left side and below the right
// side, because both are measured across the axis.
enum TEnhTrackTickPosition { tpNone, tpAbove, tpBelow, tpBoth };
// The pointer kinds aim up or down on a horizontal bar, and left or right on a vertical one.
enum TEnhTrackThumbType { tstPointerTop, tstPointerBottom, tstBox };
// Automatic ticks follow the frequency from the minimum on; manual ones come from OnTickMark,
// apart from the two end ticks, which are drawn in both modes.
enum TTickMarkMode { tmmAuto, tmmManual };
// HitTestPart returns these and OnDrawPart receives them, so mouse handling and painting speak of
// the same parts. tbpNowhere also stands for no hover.
enum TEnhTrackBarPart { tbpNowhere, tbSelMarkStart, tbSelMarkEnd, tbpTicksAbove, tbpTicksBelow, tbpTrack, tbpThumb };

// The bar derives from QSlider so that it can be used as one, but handles its own painting, keys,
// wheel and mouse. Its own fields hold the state, and the base is only a copy, so new code should
// change values through SetMin, SetMax, SetPage and SetPosition.
class TEnhTrackBar : public TEnhXPThemedControl<QSlider> {
public:
    using TEnhTrackChangeEvent = std::function<void(QObject* sender, int newPos)>;
    using TEnhTrackChangingEvent = std::function<void(QObject* sender, int& newPos, bool& allowChange)>;
    using TEnhTickMarkPositionEvent = std::function<void(QObject* sender, int prevPos, int& tickPos)>;
    using TEnhTrackHitTestEvent = std::function<void(QObject* sender, int x, int y, TEnhTrackBarPart& part,
                                                     bool& defaultTest)>;
    using TEnhTrackDrawPartEvent = std::function<void(QObject* sender, QPainter& p, const TRect& r,
                                                      TEnhTrackBarPart part, bool enabled, bool focused,
                                                      bool pressed, bool& defaultDraw)>;

    explicit TEnhTrackBar(QWidget* parent = nullptr);

    QString GetThemedClassName() const override { return QStringLiteral("TRACKBAR"); }

    TEnhTrackBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TEnhTrackBarOrientation o);
    int Min() const { return min_; }
    void SetMin(int v);
    int Max() const { return max_; }
    void SetMax(int v);
    int Page() const { return page_; }
    void SetPage(int v);
    int Position() const { return position_; }
    void SetPosition(int v);

    TEnhTrackTickPosition TickPosition() const { return tick_position_; }
    void SetTickPosition(TEnhTrackTickPosition t) { tick_position_ = t; update(); }
    int OffsetLeft() const { return offset_left_; }
    void SetOffsetLeft(int v) { offset_left_ = v; update(); }
    int OffsetRight() const { return offset_right_; }
    void SetOffsetRight(int v) { offset_right_ = v; update(); }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    // A shared background painted under the track and ticks (unthemed, not transparent).
    TEnhImageForm* ImageForm() const { return image_form_link_.ImageForm(); }
    void SetImageForm(TEnhImageForm* form);
    bool OwnerDraw() const { return owner_draw_; }
    void SetOwnerDraw(bool on) { owner_draw_ = on; update(); }
    TEnhTrackThumbType ThumbType() const { return thumb_type_; }
    void SetThumbType(TEnhTrackThumbType t) { thumb_type_ = t; update(); }
    int TickWidth() const { return tick_width_; }
    void SetTickWidth(int v) { tick_width_ = v; update(); }
    int SelStart() const { return sel_start_; }
    void SetSelStart(int v) { sel_start_ = v; update(); }
    int SelEnd() const { return sel_end_; }
    void SetSelEnd(int v) { sel_end_ = v; update(); }
    int Frequency() const { return frequency_; }
    void SetFrequency(int v) { frequency_ = v; update(); }
    TTickMarkMode TickMarkMode() const { return tick_mode_; }
    void SetTickMarkMode(TTickMarkMode m) { tick_mode_ = m; update(); }
    QColor TickColor() const { return tick_color_; }
    void SetTickColor(const QColor& c) { tick_color_ = c; update(); }
    QColor TrackColor() const { return track_color_; }
    void SetTrackColor(const QColor& c) { track_color_ = c; update(); }
    QColor TrackFrameColor() const { return track_frame_color_; }
    void SetTrackFrameColor(const QColor& c) { track_frame_color_ = c; update(); }
    int TrackWidth() const { return track_width_; }
    void SetTrackWidth(int v);
    QColor TrackSelColor() const { return track_sel_color_; }
    void SetTrackSelColor(const QColor& c) { track_sel_color_ = c; update(); }
    bool ShowSelection() const { return show_selection_; }
    void SetShowSelection(bool on) { show_selection_ = on; update(); }
    int SelectionMarkSize() const { return sel_mark_size_; }
    void SetSelectionMarkSize(int v) { sel_mark_size_ = v; update(); }
    int ThumbWidth() const { return thumb_width_; }
    void SetThumbWidth(int v) { thumb_width_ = v; update(); }
    bool ThumbVisible() const { return thumb_visible_; }
    void SetThumbVisible(bool on) { thumb_visible_ = on; update(); }
    QColor ThumbColor() const { return thumb_color_; }
    void SetThumbColor(const QColor& c) { thumb_color_ = c; update(); }
    bool Flat() const { return flat_; }
    void SetFlat(bool on) { flat_ = on; update(); }
    TEnhFlatBorderType ActiveBorderType() const { return active_border_; }
    void SetActiveBorderType(TEnhFlatBorderType t) { active_border_ = t; update(); }
    TEnhFlatBorderType InactiveBorderType() const { return inactive_border_; }
    void SetInactiveBorderType(TEnhFlatBorderType t) { inactive_border_ = t; update(); }
    QColor Color() const { return color_; }
    void SetColor(const QColor& c) { color_ = c; update(); }
    bool ShowTrackHint() const { return show_track_hint_; }
    void SetShowTrackHint(bool on) { show_track_hint_ = on; }

    // OnTrack follows a drag move by move. OnChange comes once when the drag ends, and also after
    // key, wheel and paging input; SetPosition called from code raises neither.
    TEnhTrackChangeEvent OnChange, OnTrack;
    // Asked before a key, paging step or drag takes effect, while the old position is still in
    // place.
    TEnhTrackChangingEvent OnChanging;
    TEnhTickMarkPositionEvent OnTickMark;
    TEnhTrackHitTestEvent OnHitTest;
    TEnhTrackDrawPartEvent OnDrawPart;

    // The lines one wheel notch scrolls; -1 (or above 120) is page scrolling. The desktop's
    // setting unless replaced (tests).
    std::function<int()> WheelLines;

    // Geometry and state, for painting and tests.
    int ValueToPixel(int v) const;
    TRect GetThumbRect() const;
    // Not const, because OnHitTest is called with the bar itself as a sender that the handler may
    // change.
    TEnhTrackBarPart HitTestPart(int x, int y);
    TEnhTrackBarPart HotPart() const { return hot_part_; }
    bool Paging() const { return paging_; }
    bool DraggingThumb() const { return dragging_; }
    // One tick of the repeat timer (it runs once at the press, then on the timer).
    void RepeatTick();
    // Zero when no press is active, since endPress deletes the timer. During a press it is first
    // the keyboard delay and, after a timer tick while paging, the keyboard speed.
    int RepeatInterval() const { return repeat_timer_ ? repeat_timer_->interval() : 0; }

    QSize sizeHint() const override { return QSize(100, 20); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool horizontal() const { return orientation_ == toHorizontal; }
    // Along the axis, as across is at right angles to it. For a vertical bar of 20 by 100, length
    // is 100 and across is 20.
    int length() const { return horizontal() ? width() : height(); }
    int across() const { return horizontal() ? height() : width(); }
    bool ticksBefore() const { return tick_position_ == tpAbove || tick_position_ == tpBoth; }
    bool ticksAfter() const { return tick_position_ == tpBelow || tick_position_ == tpBoth; }
    // A rectangle given along/across the axis, in widget coordinates.
    TRect axisRect(int a0, int c0, int a1, int c1) const;
    // Returns true when the bar should draw the part itself, and false when a handler has done so.
    bool askPart(QPainter& p, const TRect& r, TEnhTrackBarPart part);
    void userChange(int value);
    void mirror();
    void endPress();
    void drawTicks(QPainter& p, int c0, int c1);
    void drawThumb(QPainter& p, const TRect& r);

    TEnhTrackBarOrientation orientation_ = toHorizontal;
    // SetMin and SetMax keep min_ below max_, and SetPosition keeps position_ between them. The
    // clamps and divisions in the source rely on that.
    int min_ = 0, max_ = 20, page_ = 5, position_ = 0;
    TEnhTrackTickPosition tick_position_ = tpAbove;
    int offset_left_ = 5, offset_right_ = 5;
    bool transparent_ = false, owner_draw_ = false;
    TImgFormChangeLink image_form_link_;
    TEnhTrackThumbType thumb_type_ = tstPointerTop;
    // The selection ends are stored as given, even outside the range or in the wrong order;
    // painting and hit testing check them on use. A later change of the range can thus bring a
    // mark back.
    int tick_width_ = 3, sel_start_ = 0, sel_end_ = 0, frequency_ = 2;
    TTickMarkMode tick_mode_ = tmmAuto;
    QColor tick_color_, track_color_, track_frame_color_, track_sel_color_, thumb_color_, color_;
    int track_width_ = 11, sel_mark_size_ = 3, thumb_width_ = 9;
    bool show_selection_ = false, thumb_visible_ = true, flat_ = false, show_track_hint_ = false;
    TEnhFlatBorderType active_border_ = fbtFlat, inactive_border_ = fbtFlat;
    // Set by mouseMoveEvent when no press is active and the bar is themed or flat, and reset by
    // leaveEvent.
    TEnhTrackBarPart hot_part_ = tbpNowhere;
    // A press sets either paging_ or dragging_, depending on the part it hits. mirroring_ is true
    // only while mirror writes to the base.
    bool paging_ = false, dragging_ = false, mirroring_ = false;
    // The press point and thumb stay fixed during a press, while cursor_ follows the mouse, so a
    // timer tick can use the latest pointer place without an event of its own.
    QPoint press_point_, cursor_;
    TRect press_thumb_{};
    int press_position_ = 0;
    // Exists only from a press to its end. It is a child of the bar, so Qt deletes it if the bar
    // goes away in the middle of a press.
    QTimer* repeat_timer_ = nullptr;
};

} // namespace orv
