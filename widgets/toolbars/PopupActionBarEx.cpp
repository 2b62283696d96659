/*
 * Shows an edited menu by copying its QActions into a throwaway QMenu for one popup, and keeps the
 * list of named looks that style the copy. Popup runs the caller's hooks, picks a look, has
 * BuildClients make the copies and then blocks until the menu closes. A copy made as a TMenuAction
 * passes its click on to the original item. Each copied item also carries a link to its original
 * in a dynamic property, which SubmenuPopup follows to fill a submenu when it opens. Handlers may
 * destroy the menu while it is in use, so guards are checked after they return.
 */
#include "widgets/toolbars/PopupActionBarEx.h"

#include <QVariant>

namespace orv {

namespace {

// Client entries remember the menu item they stand for in this property; the
// placeholder of a submenu that has not been built yet has none.
constexpr const char* kItemProperty = "orvMenuItem";
// Set on a child menu once SubmenuPopup has filled it. Child menus belong to the menu of one
// popup, so the mark disappears with them and the next popup builds afresh.
constexpr const char* kBuiltProperty = "orvSubmenuBuilt";

// An entry without the property yields an invalid variant, whose object pointer is null, so
// placeholders and foreign actions come back as null.
QAction* itemOf(const QAction* client)
{
    if (client == nullptr)
        return nullptr;
    return qobject_cast<QAction*>(client->property(kItemProperty).value<QObject*>());
}

void setItemOf(QAction* client, QAction* item)
{
    client->setProperty(kItemProperty, QVariant::fromValue<QObject*>(item));
}

// The list is created on first use, so a registration made during static initialisation already
// finds the built-in looks in place. The front entry is the fallback in Popup, hence its position
// matters.
std::vector<TActionBarStyle>& styles()
{
    static std::vector<TActionBarStyle> list{
        {QStringLiteral("XP Style"),
         QStringLiteral("QMenu { background: #ffffff; border: 1px solid #8a867a; padding: 2px; }"
                        "QMenu::item { padding: 3px 24px 3px 28px; color: #000000; background: transparent;"
                        " border: 1px solid transparent; }"
                        "QMenu::item:selected { background: #c1d2ee; border: 1px solid #316ac5; }"
                        "QMenu::item:disabled { color: #aca899; }"
                        "QMenu::separator { height: 1px; background: #c5c2b8; margin: 2px 2px 2px 28px; }"
                        "QMenu::icon { padding-left: 4px; }")},
        {QStringLiteral("Standard"), QString()},
    };
    return list;
}

} // namespace

// A known name is replaced where it stands, so redefining the first look changes the default
// without reordering. A new name is appended, which may move the elements: pointers from
// FindActionBarStyle hold only until the next registration.
void RegisterActionBarStyle(const TActionBarStyle& style)
{
    for (auto& s : styles()) {
        if (s.name == style.name) {
            s = style;
            return;
        }
    }
    styles().push_back(style);
}

const std::vector<TActionBarStyle>& ActionBarStyles() { return styles(); }

const TActionBarStyle* FindActionBarStyle(const QString& name)
{
    for (const auto& s : styles())
        if (s.name == name)
            return &s;
    return nullptr;
}

// Writes a rule only for colours that are set. With just FontColor red the result is "QMenu::item
// { color: #ff0000; }". Popup appends this text to the look's own sheet, where a later rule of
// equal specificity wins.
QString TActionBarColorMap::StyleSheet() const
{
    QString css;
    if (Color.isValid() || FrameColor.isValid()) {
        css += QStringLiteral("QMenu {");
        if (Color.isValid())
            css += QStringLiteral(" background: %1;").arg(Color.name());
        if (FrameColor.isValid())
            css += QStringLiteral(" border: 1px solid %1;").arg(FrameColor.name());
        css += QStringLiteral(" }");
    }
    if (FontColor.isValid())
        css += QStringLiteral("QMenu::item { color: %1; }").arg(FontColor.name());
    if (SelectedColor.isValid() || SelectedFontColor.isValid()) {
        css += QStringLiteral("QMenu::item:selected {");
        if (SelectedColor.isValid())
            css += QStringLiteral(" background: %1;").arg(SelectedColor.name());
        if (SelectedFontColor.isValid())
            css += QStringLiteral(" color: %1;").arg(SelectedFontColor.name());
        css += QStringLiteral(" }");
    }
    if (DisabledFontColor.isValid())
        css += QStringLiteral("QMenu::item:disabled { color: %1; }").arg(DisabledFontColor.name());
    return css;
}

// ---------------------------------------------------------------------------

TMenuAction::TMenuAction(QObject* owner, QAction* menuItem) : QAction(owner), item_(menuItem)
{
    connect(this, &QAction::triggered, this, [this] { Execute(); });
}

bool TMenuAction::Execute()
{
    // The item may have been deleted while the menu was open. The guarded pointer is null then and
    // the click has no effect, yet the result is still true.
    if (item_)
        item_->trigger();
    return true;
}

// ---------------------------------------------------------------------------

TCustomPopupActionBarEx::TCustomPopupActionBarEx(QWidget* parent) : QMenu(parent) {}

TCustomPopupActionBarEx::~TCustomPopupActionBarEx()
{
    // Destroyed from inside a handler of its own popup: the shown menu goes too.
    delete control_;
    control_ = nullptr;
}

void TCustomPopupActionBarEx::Popup(int x, int y)
{
    // exec below runs a nested event loop, so a second request can arrive while the menu is on
    // screen; it is dropped here.
    if (control_ != nullptr)
        return;
    QPointer<TCustomPopupActionBarEx> guard(this);
    if (OnPopup)
        OnPopup(this);
    if (!guard)
        return;
    // This QMenu is not the one shown, so its signal is emitted by hand. Listeners can still
    // change the items, because actions() is read only afterwards.
    emit aboutToShow();
    if (!guard)
        return;

    const TActionBarStyle* style = nullptr;
    if (action_manager_)
        style = FindActionBarStyle(action_manager_->Style());
    // Without a manager, or with a style name that is not registered, the first look in the list
    // is used.
    if (style == nullptr && !styles().empty())
        style = &styles().front();

    // Nothing of one popup survives it: the shown menu and its actions are made
    // anew each time, from the items as they are now.
    private_action_manager_ = std::make_unique<QObject>();
    // The menu has no parent, so this function deletes it. The guarded pointer notices when the
    // destructor of this object has deleted it first.
    QPointer<QMenu> control = new QMenu;
    control_ = control;
    control->setObjectName(objectName());
    QString css = style != nullptr ? style->styleSheet : QString();
    if (color_map_)
        css += color_map_->StyleSheet();
    control->setStyleSheet(css);
    control->setWindowFlag(Qt::NoDropShadowWindowHint, !shadows_);
    control->setFont(font());

    BuildClients(control, actions());
    control->exec(QPoint(x, y));

    // If this object died during exec, no member may be touched any more. Its destructor has
    // already deleted the menu, so the guarded pointer is null and the delete does nothing.
    if (!guard) {
        delete control.data();
        return;
    }
    control_ = nullptr;
    delete control.data();
    private_action_manager_.reset();
}

// Plain entries belong to private_action_manager_ and live until the popup ends, while separators,
// child menus and placeholders belong to the menu they sit in. SubmenuPopup relies on this
// difference when it clears a submenu.
void TCustomPopupActionBarEx::BuildClients(QMenu* clients, const QList<QAction*>& items)
{
    for (QAction* sub : items) {
        if (sub->isSeparator() || sub->text() == QLatin1String("-")) {
            QAction* sep = clients->addSeparator();
            sep->setVisible(sub->isVisible());
            continue;
        }
        // A hidden item with a submenu fails this test and becomes a plain entry below, which
        // setVisible then hides too.
        if (sub->menu() != nullptr && sub->isVisible()) {
            QMenu* child = new QMenu(sub->text(), clients);
            child->setStyleSheet(clients->styleSheet());
            child->setFont(clients->font());
            // addMenu returns the child's own menuAction, the same action from which SubmenuPopup
            // later reads the item.
            QAction* client = clients->addMenu(child);
            setItemOf(client, sub);
            client->setIcon(sub->icon());
            client->setEnabled(sub->isEnabled());
            // A placeholder makes it a submenu until it is opened.
            child->addAction(new QAction(child));
            connect(child, &QMenu::aboutToShow, this, [this, child] { SubmenuPopup(child); });
            continue;
        }
        QAction* client;
        if (!sub->text().isEmpty()) {
            auto ma = new TMenuAction(private_action_manager_.get(), sub);
            ma->setData(sub->data());
            ma->setIcon(sub->icon());
            ma->setCheckable(sub->isCheckable());
            ma->setChecked(sub->isChecked());
            ma->setEnabled(sub->isEnabled());
            ma->setShortcut(sub->shortcut());
            client = ma;
        } else {
            // An item without text gets a disabled entry that forwards nothing.
            client = new QAction(private_action_manager_.get());
            client->setEnabled(false);
        }
        setItemOf(client, sub);
        client->setText(sub->text());
        client->setShortcut(sub->shortcut());
        client->setIcon(sub->icon());
        client->setVisible(sub->isVisible());
        clients->addAction(client);
    }
}

void TCustomPopupActionBarEx::SubmenuPopup(QMenu* client)
{
    // Built already in this popup. A flag rather than a look at the first entry:
    // a submenu that starts with a separator, or stays empty, would otherwise run
    // its item's handler again on every opening.
    if (client->property(kBuiltProperty).toBool())
        return;
    QAction* item = itemOf(client->menuAction());
    if (item == nullptr)
        return;
    QPointer<QMenu> guard(client);
    QPointer<QAction> itemGuard(item);
    // The handler can delete the open menu or the item itself, so both are checked before either
    // is used again.
    item->trigger(); // the item's OnClick: it may fill its submenu now
    if (!guard || !itemGuard)
        return;
    client->setProperty(kBuiltProperty, true);
    // actions() returns a copy, so entries can be removed while looping. Only actions owned by
    // this menu, such as the placeholder, are deleted here.
    for (QAction* a : client->actions()) {
        client->removeAction(a);
        if (a->parent() == client)
            delete a;
    }
    // The submenu is asked for again because the handler may just have created or replaced it.
    if (item->menu() != nullptr)
        BuildClients(client, item->menu()->actions());
    if (client->actions().isEmpty())
        client->addAction(new QAction(client)); // keep it a submenu; it shows empty
}

void ShowPopupMenu(QMenu* menu, const QPoint& global)
{
    if (menu == nullptr)
        return;
    // Popup does not override exec, so an action-style menu has to be recognised by its type; exec
    // would show the plain menu.
    if (auto ex = qobject_cast<TCustomPopupActionBarEx*>(menu))
        ex->Popup(global);
    else
        menu->exec(global);
}

} // namespace orv
