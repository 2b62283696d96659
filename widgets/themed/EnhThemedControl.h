#pragma once

// The bases of the themed widgets, as class templates over the Qt class each widget
// stands on, so a check box is a QCheckBox and a group box a QGroupBox:
//  - TEnhXPThemedControl<B> keeps one theme handle per widget, opened when the widget is
//    first polished (its window exists), closed when it goes, reopened on a style,
//    palette or theme change;
//  - TEnhButtonControl<B> adds the wide caption and hint, transparency, the text look,
//    the money-flat colours, the accelerator and the action link.

#include "platform/ThemeProvider.h"
#include "widgets/themed/EnhDraw.h"
#include "widgets/themed/EnhStrUtils.h"

#include "platform/Ansi.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMoveEvent>
#include <QShortcutEvent>
#include <QWidget>

#include <functional>

namespace orv {

template <class Base>
class TEnhXPThemedControl : public Base {
public:
    explicit TEnhXPThemedControl(QWidget* parent = nullptr) : Base(parent) {}
    ~TEnhXPThemedControl() override
    {
        FreeThemeHandle();
    }

    bool UseXPThemes() const { return use_xp_themes_; }
    virtual void SetUseXPThemes(bool on)
    {
        if (on == use_xp_themes_)
            return;
        use_xp_themes_ = on;
        if (ThemeProvider::current().Loaded() && created_) {
            if (on)
                CreateThemeHandle();
            else
                FreeThemeHandle();
            ThemeHandleChanged();
        }
    }
    HTHEME ThemeHandle() const { return theme_; }
    // Draw themed exactly when this is true.
    bool ThemeApplied() const { return use_xp_themes_ && theme_ != 0; }
    // Whether the widget has been polished (its window exists).
    bool WindowCreated() const { return created_; }

    virtual QString GetThemedClassName() const = 0;

    virtual void CreateThemeHandle()
    {
        FreeThemeHandle();
        ThemeProvider& t = ThemeProvider::current();
        theme_ = t.Loaded() ? t.OpenThemeData(this, GetThemedClassName()) : 0;
        theme_owner_ = theme_ ? &t : nullptr;
    }
    virtual void FreeThemeHandle()
    {
        // Closed by the provider that opened it, also after another was installed.
        if (theme_ && theme_owner_)
            theme_owner_->CloseThemeData(theme_);
        theme_ = 0;
        theme_owner_ = nullptr;
    }

protected:
    // After the handle was opened or closed by a change: re-measure and repaint.
    virtual void ThemeHandleChanged() { this->updateGeometry(); this->update(); }
    // The window exists (first polish).
    virtual void WindowCreatedStep() {}

    bool event(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Polish:
            if (!created_) {
                created_ = true;
                if (use_xp_themes_ && !ThemeApplied())
                    CreateThemeHandle();
                const bool r = Base::event(e);
                WindowCreatedStep();
                return r;
            }
            break;
        case QEvent::StyleChange:
        case QEvent::PaletteChange:
        case QEvent::ThemeChange: {
            const bool r = Base::event(e);
            if (created_) {
                FreeThemeHandle();
                if (use_xp_themes_)
                    CreateThemeHandle();
                ThemeHandleChanged();
            }
            return true || r;
        }
        default:
            break;
        }
        return Base::event(e);
    }

private:
    HTHEME theme_ = 0;
    ThemeProvider* theme_owner_ = nullptr;
    bool use_xp_themes_ = true;
    bool created_ = false;
};

// The hint the class library keeps for a wide hint: the 8-bit text with its terminating
// zero, the UTF-16 text, a 16-bit zero and the marker 0xFFFE.
QByteArray EncodeWideHint(const QString& hint);
// The wide text back out of an encoded hint (empty when it carries no marker).
QString DecodeWideHint(const QByteArray& encoded);

template <class Base>
class TEnhButtonControl : public TEnhXPThemedControl<Base> {
public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    explicit TEnhButtonControl(QWidget* parent = nullptr) : TEnhXPThemedControl<Base>(parent) {}

    QString GetThemedClassName() const override { return QStringLiteral("BUTTON"); }

    // --- properties ---------------------------------------------------------------------
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption)
    {
        if (caption == caption_)
            return;
        caption_ = caption;
        ++caption_notifications_;
        CaptionChanged();
    }
    // How often the caption changed (the text-changed notice; tests).
    int CaptionNotifications() const { return caption_notifications_; }

    QString Hint() const { return hint_; }
    void SetHint(const QString& hint)
    {
        hint_ = hint;
        ansi_hint_ = EncodeWideHint(hint);
        // The tool tip shows the short wide hint; an empty hint shows none.
        this->setToolTip(GetShortHintW(hint));
    }
    // The 8-bit hint in its encoded form.
    QByteArray AnsiHint() const { return ansi_hint_; }

    bool Transparent() const { return transparent_; }
    virtual void SetTransparent(bool on)
    {
        if (on == transparent_)
            return;
        transparent_ = on;
        this->setAttribute(Qt::WA_OpaquePaintEvent, !on);
        this->update();
    }

    TEnhTextDrawType TextDrawType() const { return text_draw_type_; }
    void SetTextDrawType(TEnhTextDrawType t)
    {
        if (t == text_draw_type_)
            return;
        text_draw_type_ = t;
        CaptionChanged();
    }

    bool MoneyFlat() const { return money_flat_; }
    void SetMoneyFlat(bool on)
    {
        if (on == money_flat_)
            return;
        money_flat_ = on;
        this->update();
    }
    QColor MoneyFlatActiveColor() const { return mf_active_; }
    void SetMoneyFlatActiveColor(const QColor& c) { setMoneyColour(mf_active_, c); }
    QColor MoneyFlatInactiveColor() const { return mf_inactive_; }
    void SetMoneyFlatInactiveColor(const QColor& c) { setMoneyColour(mf_inactive_, c); }
    QColor MoneyFlatDownColor() const { return mf_down_; }
    void SetMoneyFlatDownColor(const QColor& c) { setMoneyColour(mf_down_, c); }

    // Focus rectangles and accelerator underlines are always shown on this desktop.
    bool ShowFocusRect() const { return OSIsWin2000UpFlag() ? show_focus_rect_ : true; }
    bool ShowAccelChar() const { return OSIsWin2000UpFlag() ? show_accel_char_ : true; }
    bool ClicksDisabled() const { return clicks_disabled_; }

    QColor Color() const { return color_; }
    void SetColor(const QColor& c)
    {
        if (c == color_)
            return;
        color_ = c;
        this->update();
    }
    QColor FontColor() const { return font_color_; }
    void SetFontColor(const QColor& c)
    {
        if (c == font_color_)
            return;
        font_color_ = c;
        this->update();
    }

    int HelpContext() const { return help_context_; }
    void SetHelpContext(int c) { help_context_ = c; }

    virtual bool Checked() const = 0;
    virtual void SetChecked(bool on) = 0;
    // Runs the control's click.
    virtual void Click() = 0;

    // The action whose caption, hint and checked state the button shows.
    QAction* Action() const { return action_; }
    void SetAction(QAction* action, bool checkDefaults = false)
    {
        if (action_ == action)
            return;
        if (action_)
            QObject::disconnect(action_conn_);
        action_ = action;
        if (!action_)
            return;
        action_conn_ = QObject::connect(action_, &QAction::changed, this, [this] { ActionChange(action_, false); });
        ActionChange(action_, checkDefaults);
    }

    TNotifyEvent OnClick;

protected:
    // The caption changed: descendants re-size and repaint.
    virtual void CaptionChanged() { this->updateGeometry(); this->update(); }

    virtual void ActionChange(QAction* action, bool checkDefaults)
    {
        if (!action)
            return;
        if (!(checkDefaults && Checked())) {
            // Writing Checked from the action is not the user's click.
            clicks_disabled_ = true;
            try {
                SetChecked(action->isChecked());
            } catch (...) {
                clicks_disabled_ = false;
                throw;
            }
            clicks_disabled_ = false;
        }
        this->setEnabled(action->isEnabled());
        this->setVisible(action->isVisible());
        SetHint(action->toolTip() == action->text() ? QString() : action->toolTip());
        SetCaption(action->text());
    }

    // Whether the accelerator of the caption may click now: only a control that can
    // take the focus answers it.
    bool CanFocusNow() const
    {
        return this->isEnabled() && this->isVisible() && this->focusPolicy() != Qt::NoFocus;
    }

    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::Shortcut) {
            if (CanFocusNow()) {
                Click();
                return true;
            }
            e->ignore();
            return false;
        }
        if (e->type() == QEvent::Move && transparent_) {
            // What lies under a transparent button changed with its position.
            const bool r = TEnhXPThemedControl<Base>::event(e);
            this->repaint();
            return r;
        }
        return TEnhXPThemedControl<Base>::event(e);
    }

private:
    static bool OSIsWin2000UpFlag() { return true; }
    void setMoneyColour(QColor& field, const QColor& c)
    {
        if (field == c)
            return;
        field = c;
        if (money_flat_)
            this->update();
    }

    QString caption_;
    QString hint_;
    QByteArray ansi_hint_;
    int caption_notifications_ = 0;
    bool transparent_ = false;
    TEnhTextDrawType text_draw_type_ = tdtNormal;
    bool show_focus_rect_ = true;
    bool show_accel_char_ = true;
    bool clicks_disabled_ = false;
    bool money_flat_ = false;
    QColor mf_active_ = QColor(0, 0, 0);
    QColor mf_inactive_ = QColor(0, 0, 0);
    QColor mf_down_ = QColor(0, 0, 0);
    QColor color_ = clBtnFace();
    QColor font_color_ = clBtnText();
    int help_context_ = 0;
    QAction* action_ = nullptr;
    QMetaObject::Connection action_conn_;
};

} // namespace orv
