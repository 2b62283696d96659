#pragma once

// A popup menu whose items are edited as usual (QActions and submenus added to the
// QMenu) but which shows itself in an action-bar look instead of the plain menu:
// on every popup the items are turned into a fresh menu on the fly, and submenus
// are built only when they open, right after their item's triggered() has run, so
// a program can fill a submenu at the last moment.

#include <QAction>
#include <QColor>
#include <QMenu>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace orv {

// A look for action-style menus. The first registered style is the default one;
// "XP Style" is registered before anything else.
struct TActionBarStyle {
    QString name;
    QString styleSheet;
};
void RegisterActionBarStyle(const TActionBarStyle& style);
const std::vector<TActionBarStyle>& ActionBarStyles();
const TActionBarStyle* FindActionBarStyle(const QString& name);

// Of an action manager only its style matters to the menu.
class TActionManager : public QObject {
    Q_OBJECT
public:
    explicit TActionManager(QObject* parent = nullptr) : QObject(parent) {}
    QString Style() const { return style_; }
    void SetStyle(const QString& name) { style_ = name; }

private:
    QString style_ = QStringLiteral("XP Style");
};

// Colours that override the style's own; an invalid colour keeps the style's.
class TActionBarColorMap : public QObject {
    Q_OBJECT
public:
    explicit TActionBarColorMap(QObject* parent = nullptr) : QObject(parent) {}
    QColor Color;             // menu background
    QColor FontColor;
    QColor SelectedColor;     // background of the item under the pointer
    QColor SelectedFontColor;
    QColor DisabledFontColor;
    QColor FrameColor;
    QString StyleSheet() const;
};

// Wraps one menu item as an action of the shown menu.
class TMenuAction : public QAction {
    Q_OBJECT
public:
    TMenuAction(QObject* owner, QAction* menuItem);
    QAction* MenuItem() const { return item_; }
    // Runs the item's handlers (its triggered signal) with the item as sender.
    bool Execute();

private:
    QPointer<QAction> item_;
};

class TCustomPopupActionBarEx : public QMenu {
    Q_OBJECT
public:
    explicit TCustomPopupActionBarEx(QWidget* parent = nullptr);
    ~TCustomPopupActionBarEx() override;

    // Shows the menu at a global position and returns when it has closed.
    // Nothing happens while the menu is already shown.
    void Popup(int x, int y);
    void Popup(const QPoint& global) { Popup(global.x(), global.y()); }

    // Runs before every popup (the menu's aboutToShow signal is emitted too);
    // an item's checked or enabled state set here shows in the popup.
    std::function<void(TCustomPopupActionBarEx* sender)> OnPopup;

    // The menu on screen while the popup runs, else null.
    QMenu* PopupControl() const { return control_; }

protected:
    TActionManager* actionManager() const { return action_manager_; }
    void setActionManager(TActionManager* m) { action_manager_ = m; }
    TActionBarColorMap* colorMap() const { return color_map_; }
    void setColorMap(TActionBarColorMap* m) { color_map_ = m; }
    bool shadows() const { return shadows_; }
    void setShadows(bool on) { shadows_ = on; }

    // Fills `clients` with one entry per item: a separator, a submenu holding a
    // placeholder until it opens, or a TMenuAction.
    void BuildClients(QMenu* clients, const QList<QAction*>& items);
    // A submenu is about to open: on its first opening in this popup its item's
    // handler runs and the submenu is built from the item's current sub-items.
    void SubmenuPopup(QMenu* client);

private:
    QPointer<TActionManager> action_manager_;
    QPointer<TActionBarColorMap> color_map_;
    bool shadows_ = true;
    QMenu* control_ = nullptr;
    std::unique_ptr<QObject> private_action_manager_; // owns the TMenuActions of one popup
};

class TPopupActionBarEx : public TCustomPopupActionBarEx {
    Q_OBJECT
public:
    using TCustomPopupActionBarEx::TCustomPopupActionBarEx;

    TActionManager* ActionManager() const { return actionManager(); }
    void SetActionManager(TActionManager* m) { setActionManager(m); }
    TActionBarColorMap* ColorMap() const { return colorMap(); }
    void SetColorMap(TActionBarColorMap* m) { setColorMap(m); }
    bool Shadows() const { return shadows(); }
    void SetShadows(bool on) { setShadows(on); }
};

// Opens a context or drop-down menu at a global position: action-style menus
// through their own popup, any other menu as usual. Returns when it has closed.
void ShowPopupMenu(QMenu* menu, const QPoint& global);

} // namespace orv
