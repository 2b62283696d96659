/*
 * Gathers a toolbar button's settings, its live pointer and menu state and its callbacks in one
 * widget, and answers the toolbar's question about size through ToolbarItem. Picture data is not
 * kept here directly: the glyph, mask, image list and cell count accessors read glyph_, while
 * caption, layout and border settings are plain fields. Qt delivers input to the protected event
 * handlers, and the current condition sits in private fields, part of which callers read back
 * through State(), MouseIn() and MenuShown(). Outgoing notices use public std::function members
 * instead of Qt signals. Hot tracking goes through static functions, so it belongs to the buttons
 * together and not to one of them.
 */
#pragma once

// The button placed on toolbars: glyph and/or caption, flat (a border only while
// the pointer is over it) or raised, latching in groups, repeating while held and
// optionally opening a drop-down menu from the whole button or from an arrow part.

#include "widgets/toolbars/GlyphPainter.h"
#include "widgets/toolbars/ToolbarItem.h"

#include <QAction>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace orv {

// A forward declaration is enough, since this header only hands out a pointer to it; code that
// uses the result of ButtonExitTimer() needs the full type. It is distinct from the QTimer behind
// repeat_timer_.
class TTimer;

// Chooses what is shown without discarding the rest: Caption() and Glyph() still return what was
// set under either of the single-part modes.
enum class TButtonDisplayMode { dmBoth, dmGlyphOnly, dmTextOnly };

// QWidget has to stay the first base, because moc requires the QObject side to come first in
// multiple inheritance. ToolbarItem is found by dynamic_cast from a QWidget pointer, so it must
// remain a public base.
class TToolbarButton : public QWidget, public ToolbarItem {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(TToolbarButton* sender)>;
    using TMouseEvent = std::function<void(TToolbarButton* sender, Qt::MouseButton button,
                                           Qt::KeyboardModifiers modifiers, const QPoint& pos)>;
    // Before the drop-down menu opens: showMenu starts true when there is a menu,
    // removeClicks true (presses that arrive while the menu closes are dropped).
    using TButtonDropdownEvent = std::function<void(TToolbarButton* sender, bool& showMenu, bool& removeClicks)>;

    // A parent passed here owns the button in the usual Qt way and deletes it along with its other
    // children.
    explicit TToolbarButton(QWidget* parent = nullptr);
    ~TToolbarButton() override;

    // --- properties ------------------------------------------------------------
    QAction* Action() const { return action_; }
    void SetAction(QAction* action);

    Qt::Alignment Alignment() const { return alignment_; }
    void SetAlignment(Qt::Alignment a);

    bool AllowAllUp() const { return allow_all_up_; }
    void SetAllowAllUp(bool on);

    bool Cancel() const { return cancel_; }
    void SetCancel(bool on);
    bool Default() const { return default_; }
    void SetDefault(bool on);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    QColor Color() const { return color_; }
    void SetColor(const QColor& c);

    TButtonDisplayMode DisplayMode() const { return display_mode_; }
    void SetDisplayMode(TButtonDisplayMode m);

    // The latched setting, held in down_ apart from the drawing state in state_ and the held-mouse
    // flag mouse_down_; the three can differ.
    bool Down() const { return down_; }
    void SetDown(bool value);

    bool DropdownAlways() const { return dropdown_always_; }
    void SetDropdownAlways(bool on);
    bool DropdownArrow() const { return dropdown_arrow_; }
    void SetDropdownArrow(bool on);
    int DropdownArrowWidth() const { return dropdown_arrow_width_; }
    void SetDropdownArrowWidth(int w);
    bool DropdownCombo() const { return dropdown_combo_; }
    void SetDropdownCombo(bool on);
    QMenu* DropdownMenu() const { return dropdown_menu_; }
    void SetDropdownMenu(QMenu* menu);

    bool Flat() const { return flat_; }
    void SetFlat(bool on);

    QImage Glyph() const { return glyph_.Glyph(); }
    void SetGlyph(const QImage& glyph);
    QImage GlyphMask() const { return glyph_.GlyphMask(); }
    void SetGlyphMask(const QImage& mask);

    int GroupIndex() const { return group_index_; }
    void SetGroupIndex(int index);

    int HelpContext() const { return help_context_; }
    // Stored only: nothing is repainted or laid out when it changes, as with ModalResult and Tag.
    void SetHelpContext(int c) { help_context_ = c; }

    bool HighlightWhenDown() const { return highlight_when_down_; }
    void SetHighlightWhenDown(bool on);

    int ImageIndex() const { return glyph_.ImageIndex(); }
    void SetImageIndex(int index);
    TToolbarImageList* Images() const { return glyph_.Images(); }
    void SetImages(TToolbarImageList* images);

    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout l);

    int Margin() const { return margin_; }
    void SetMargin(int m);

    int ModalResult() const { return modal_result_; }
    void SetModalResult(int r) { modal_result_ = r; }

    bool NoBorder() const { return no_border_; }
    void SetNoBorder(bool on);

    int NumGlyphs() const { return glyph_.NumGlyphs(); }
    void SetNumGlyphs(int n);

    bool OldDisabledStyle() const { return glyph_.OldDisabledStyle(); }
    void SetOldDisabledStyle(bool on);

    bool Opaque() const { return opaque_; }
    void SetOpaque(bool on);

    bool Repeating() const { return repeating_; }
    void SetRepeating(bool on) { repeating_ = on; }
    int RepeatDelay() const { return repeat_delay_; }
    // Milliseconds. The setter only stores the number and does not touch repeat_timer_, so it does
    // not itself reschedule a timer already running.
    void SetRepeatDelay(int ms) { repeat_delay_ = ms; }
    int RepeatInterval() const { return repeat_interval_; }
    void SetRepeatInterval(int ms) { repeat_interval_ = ms; }

    bool ShowBorderWhenInactive() const { return show_border_when_inactive_; }
    void SetShowBorderWhenInactive(bool on) { show_border_when_inactive_ = on; }

    int Spacing() const { return spacing_; }
    void SetSpacing(int s);

    bool WordWrap() const { return word_wrap_; }
    void SetWordWrap(bool on);

    QString Hint() const { return hint_; }
    void SetHint(const QString& hint);
    bool ShowHint() const { return show_hint_; }
    void SetShowHint(bool on);

    int Tag() const { return tag_; }
    void SetTag(int t) { tag_ = t; }

    static QString Version() { return QStringLiteral("Docking toolbars version 1.8"); }

    // --- events ----------------------------------------------------------------
    TNotifyEvent OnClick;
    // Each of these callbacks holds one handler, so assigning another replaces the first. They
    // start empty, and calling an empty std::function throws, so test one before invoking it.
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TButtonDropdownEvent OnDropdown;
    TNotifyEvent OnMouseEnter; // hot state entered
    TNotifyEvent OnMouseExit;  // hot state left

    // --- operations ------------------------------------------------------------
    // What a click does: toggles a grouped button, opens the drop-down menu, runs
    // OnClick or the action.
    void Click();

    TButtonDrawState State() const { return state_; }
    bool MouseIn() const { return mouse_in_; }
    bool MenuShown() const { return menu_shown_; }
    bool UsesDropdown() const { return uses_dropdown_; }

    // Press position test that leaves out a combo button's arrow part.
    bool PointInButton(const QPoint& p) const;

    // Only one button is hot at a time; the shared timer checks it every 125 ms.
    static TToolbarButton* HotButton();
    static TTimer* ButtonExitTimer();
    static int ButtonCount();

    // Where the pointer is, in global coordinates. Tests substitute their own
    // answer; a null function restores the real cursor.
    static void SetCursorProbe(std::function<QPoint()> probe);
    static QPoint CursorPos();

    // The hint is the current size, so a layout that asks gets back what the button already has: a
    // button resized to 60 x 22 answers 60 x 22. A longer caption therefore alters the answer only
    // once the button itself has been resized.
    QSize sizeHint() const override { return size(); }
    // Because this interface is consulted first, ToolbarItemSize() never reaches its WA_Resized
    // test for a button.
    QSize toolbarItemSize() const override { return size(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    // Qt calls this before the specific handlers above, so events not dealt with here must be
    // passed to QWidget::event(), or painting and mouse handling stop.
    bool event(QEvent* e) override;

private:
    // Names orv::ToolbarButtonHooks, which may reach the private members, so renaming or removing
    // one can break that struct too.
    friend struct ToolbarButtonHooks;

    void MouseEntered();  // enter the hot state
    void MouseLeft();     // leave the hot state
    void DropHot();
    void CheckHot();
    void CancelMode();
    void RepeatTick();
    void DefaultClick();
    void UpdateGroup();
    void UpdateUsesDropdown();
    void UpdateOpaque();
    void UpdateShortcuts();
    void ActionChanged();
    // The flag is passed by reference, so the caller sees any change made to it during the call.
    void ShowDropdownMenu(bool& removeClicks);
    QWidget* ControlUnderCursor() const;
    bool IsHotFlat() const;
    TButtonDrawState RestingState() const;

    TButtonGlyph glyph_;
    // Guarded and not owning: it turns null by itself when the action is deleted, so Action() can
    // become null without SetAction being called.
    QPointer<QAction> action_;
    QMetaObject::Connection action_conn_;
    // A QPointer clears silently, without running any code here; reacting to a menu's destruction
    // takes a connection, and this handle allows exactly that one to be disconnected.
    QMetaObject::Connection menu_gone_conn_;
    Qt::Alignment alignment_ = Qt::AlignHCenter;
    bool allow_all_up_ = false;
    bool cancel_ = false;
    bool default_ = false;
    QString caption_;
    // Default-constructed, hence an invalid QColor until a colour is assigned; test isValid()
    // before treating it as a real one.
    QColor color_;
    TButtonDisplayMode display_mode_ = TButtonDisplayMode::dmBoth;
    bool down_ = false;
    bool dropdown_always_ = false;
    bool dropdown_arrow_ = true;
    int dropdown_arrow_width_ = 9;
    bool dropdown_combo_ = false;
    QPointer<QMenu> dropdown_menu_;
    bool flat_ = true;
    int group_index_ = 0;
    int help_context_ = 0;
    bool highlight_when_down_ = true;
    TButtonLayout layout_ = TButtonLayout::blGlyphLeft;
    int margin_ = -1;
    int modal_result_ = 0;
    bool no_border_ = false;
    bool opaque_ = true;
    bool repeating_ = false;
    int repeat_delay_ = 400;
    int repeat_interval_ = 100;
    bool show_border_when_inactive_ = false;
    int spacing_ = 4;
    bool word_wrap_ = false;
    QString hint_;
    bool show_hint_ = true;
    int tag_ = 0;

    TButtonDrawState state_ = TButtonDrawState::dsUp;
    bool in_click_ = false;
    bool mouse_in_ = false;
    bool mouse_down_ = false;
    bool menu_down_ = false;
    bool menu_shown_ = false;
    bool dropping_presses_ = false;
    // A stored answer: UsesDropdown() returns it without looking at dropdown_menu_, so it has to
    // be refreshed whenever something it depends on changes.
    bool uses_dropdown_ = false;
    bool destroying_ = false;
    // Owned here and null until created, so check it before use. As a member it is destroyed
    // before the QWidget base.
    std::unique_ptr<QTimer> repeat_timer_;
    std::vector<int> shortcut_ids_;
};

} // namespace orv
