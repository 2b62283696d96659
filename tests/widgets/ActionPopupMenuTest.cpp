/*
 * Tests a popup menu that shows copies of its actions rather than the actions themselves. A helper
 * queues a callback, pops the menu up, and lets the callback inspect the shown menu before closing
 * it; checks on what outlives the popup follow after it returns. The cases cover a submenu filled
 * by its own handler, copies rebuilt with the current state on each popup, clicks passed back to
 * the source action, and where the style sheet comes from.
 */
#include <gtest/gtest.h>

#include "widgets/toolbars/PopupActionBarEx.h"

#include <QTest>
#include <QTimer>

#include <functional>

using namespace orv;

namespace {

// Compares the full text, so a mnemonic's ampersand has to be part of the argument. Returns the
// first match, or null when there is none.
QAction* clientByText(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Flattens the menu to one string per entry, with "|" for a separator, so order and content can be
// compared in one check.
QStringList texts(QMenu* menu)
{
    QStringList out;
    for (QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("|") : a->text());
    return out;
}

// Records who sent the signal it is connected to.
struct SenderProbe : QObject {
    QObject* seen = nullptr;
    int hits = 0;
    void hit()
    {
        ++hits;
        // sender() is only valid while a slot is running because of a signal, so it is stored here
        // for checking later.
        seen = sender();
    }
};

// Runs `inside` while the menu is shown, then closes it.
void popupAndRun(TPopupActionBarEx& menu, std::function<void(QMenu*)> inside)
{
    // Queued before Popup because Popup does not return until the menu closes; the timer fires in
    // the event loop that runs meanwhile.
    QTimer::singleShot(0, [&menu, inside] {
        QMenu* shown = menu.PopupControl();
        if (shown == nullptr) {
            ADD_FAILURE() << "no menu on screen";
            return;
        }
        // A failed ASSERT in the callback returns from the callback alone, so the close below
        // still runs and Popup can return.
        inside(shown);
        shown->close();
    });
    menu.Popup(200, 200);
}

} // namespace

TEST(ActionPopupMenu, SubmenuFilledInItsItemsHandlerShowsItsItemsAndTheHandlerRunsOncePerPopup)
{
    TPopupActionBarEx menu;
    menu.addAction(QStringLiteral("&Play"));
    QMenu* similar = menu.addMenu(QStringLiteral("&Similar games"));
    int fills = 0;
    QObject::connect(similar->menuAction(), &QAction::triggered, [&] {
        ++fills;
        // Without this the second fill would add to the first one's three entries and leave six.
        similar->clear();
        similar->addAction(QStringLiteral("Klondike %1").arg(fills));
        similar->addSeparator();
        similar->addAction(QStringLiteral("FreeCell"));
    });

    for (int popup = 1; popup <= 2; ++popup) {
        popupAndRun(menu, [&](QMenu* shown) {
            QAction* client = clientByText(shown, QStringLiteral("&Similar games"));
            ASSERT_NE(client, nullptr);
            ASSERT_NE(client->menu(), nullptr);
            QMenu* sub = client->menu();
            // By the time the submenu is up its handler must have run, so pass 1 lists "Klondike
            // 1" and pass 2 "Klondike 2".
            sub->popup(QPoint(300, 200));
            EXPECT_EQ(texts(sub), (QStringList{QStringLiteral("Klondike %1").arg(popup), QStringLiteral("|"),
                                               QStringLiteral("FreeCell")}));
            sub->close();
            sub->popup(QPoint(300, 200)); // reopened in the same popup: not filled again
            EXPECT_EQ(fills, popup);
            EXPECT_EQ(sub->actions().size(), 3);
            sub->close();
        });
        EXPECT_EQ(fills, popup);
        // The shown menu can be reached only while it is up.
        EXPECT_EQ(menu.PopupControl(), nullptr);
    }
}

TEST(ActionPopupMenu, ItemsAreRebuiltFromTheMenuOnEveryPopup)
{
    TPopupActionBarEx menu;
    QAction* flat = menu.addAction(QStringLiteral("Use flat toolbar buttons"));
    flat->setCheckable(true);
    // An item whose text is a lone dash is shown as a separator, just like the real one added
    // next; hence two "|" in the expected list.
    menu.addAction(QStringLiteral("-"));
    menu.addSeparator();
    QAction* large = menu.addAction(QStringLiteral("Use large toolbar buttons"));
    SenderProbe probe;
    QObject::connect(large, &QAction::triggered, &probe, &SenderProbe::hit);
    int popups = 0;
    bool flatSetting = true;
    // Must run before the copies are made, since the checked and enabled states set here are
    // expected on them. It reads flatSetting by reference, so a later change takes effect at the
    // next popup.
    menu.OnPopup = [&](TCustomPopupActionBarEx*) {
        ++popups;
        flat->setChecked(flatSetting);
        large->setEnabled(popups == 1);
    };

    popupAndRun(menu, [&](QMenu* shown) {
        EXPECT_EQ(texts(shown), (QStringList{QStringLiteral("Use flat toolbar buttons"), QStringLiteral("|"),
                                             QStringLiteral("|"), QStringLiteral("Use large toolbar buttons")}));
        auto client = qobject_cast<TMenuAction*>(clientByText(shown, QStringLiteral("Use flat toolbar buttons")));
        ASSERT_NE(client, nullptr);
        EXPECT_TRUE(client->isChecked());
        auto largeClient = qobject_cast<TMenuAction*>(clientByText(shown, QStringLiteral("Use large toolbar buttons")));
        ASSERT_NE(largeClient, nullptr);
        // Each copy leads back to the action it was made from.
        EXPECT_EQ(largeClient->MenuItem(), large);
        EXPECT_TRUE(largeClient->isEnabled());
        // Triggering the copy must reach the source action exactly once, with the source as
        // sender.
        largeClient->trigger();
        // A popup while shown does nothing.
        menu.Popup(0, 0);
    });
    EXPECT_EQ(probe.hits, 1);
    EXPECT_EQ(probe.seen, large); // the handler sees the menu item, not the shown copy
    // Still one: the nested Popup call did not run OnPopup again.
    EXPECT_EQ(popups, 1);

    flatSetting = false;
    popupAndRun(menu, [&](QMenu* shown) {
        EXPECT_FALSE(clientByText(shown, QStringLiteral("Use flat toolbar buttons"))->isChecked());
        EXPECT_FALSE(clientByText(shown, QStringLiteral("Use large toolbar buttons"))->isEnabled());
    });
    EXPECT_EQ(popups, 2);
}

TEST(ActionPopupMenu, StyleComesFromTheActionManagerOrTheFirstRegisteredOne)
{
    ASSERT_FALSE(ActionBarStyles().empty());
    EXPECT_EQ(ActionBarStyles().front().name, QStringLiteral("XP Style"));

    TPopupActionBarEx menu;
    menu.addAction(QStringLiteral("Item"));
    QString seen;
    popupAndRun(menu, [&](QMenu* shown) { seen = shown->styleSheet(); });
    // With no manager set, the first registered style applies.
    EXPECT_EQ(seen, ActionBarStyles().front().styleSheet);

    auto manager = new TActionManager;
    manager->SetStyle(QStringLiteral("Standard"));
    menu.SetActionManager(manager);
    auto colors = new TActionBarColorMap;
    // Written as #112233 in a style sheet, which is what the check below searches for.
    colors->SelectedColor = QColor(0x11, 0x22, 0x33);
    menu.SetColorMap(colors);
    popupAndRun(menu, [&](QMenu* shown) { seen = shown->styleSheet(); });
    EXPECT_TRUE(seen.contains(QStringLiteral("#112233")));
    EXPECT_FALSE(seen.contains(QStringLiteral("#c1d2ee")));

    // Freed manager and colour map are forgotten.
    delete manager;
    delete colors;
    EXPECT_EQ(menu.ActionManager(), nullptr);
    EXPECT_EQ(menu.ColorMap(), nullptr);
    // With both gone, the menu must fall back to the same sheet as in the first popup.
    popupAndRun(menu, [&](QMenu* shown) { seen = shown->styleSheet(); });
    EXPECT_EQ(seen, ActionBarStyles().front().styleSheet);
}
