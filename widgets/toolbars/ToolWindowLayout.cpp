/*
 * Writes each tool window's visibility, dock and floating spot to its own section of a settings
 * store, and puts them back later. Saving records a dock by its name, or + for a floating window;
 * loading turns that text back into a dock and hands the rest to ApplyToolWindowPlacement. Only
 * sections whose Rev is 2 or 3 are read, and a dock that cannot be found or used leaves the window
 * where it is. Docks stay suspended for the whole load and are resumed even when an error is
 * thrown.
 */
#include "widgets/toolbars/ToolWindowLayout.h"

#include "platform/SettingsStore.h"
#include "widgets/toolbars/DockBar.h"

#include <algorithm>
#include <optional>

namespace orv {

namespace {

// Absent text and text that is not a decimal integer both come back as nullopt, so callers can
// tell them from a stored 0. Spaces around the digits are accepted: " 12 " gives 12, while "12px"
// or a value too large for int gives nullopt.
std::optional<int> readNumber(const SettingsStore& store, const QString& section, const QString& name)
{
    const auto raw = store.rawString(section, name);
    if (!raw)
        return std::nullopt;
    bool ok = false;
    const int v = raw->trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

QString sectionFor(const QString& key, const QString& name)
{
    // Key "Main" and name "Tools" give the section "Main\Tools".
    return key.isEmpty() ? name : key + QLatin1Char('\\') + name;
}

const QString kNameNotSet = QStringLiteral("Cannot save tool window's position because Name property is not set");

} // namespace

int ReadStoredRow(const SettingsStore& store, const QString& section, const QString& name, int def)
{
    const auto v = readNumber(store, section, name);
    // A row out of range is replaced, not clamped: 1000 is returned as it is, 1001 and -1 both
    // yield def.
    return (v && *v >= 0 && *v <= MaxStoredDockRow) ? *v : def;
}

int ReadStoredPosition(const SettingsStore& store, const QString& section, const QString& name, int def)
{
    const auto v = readNumber(store, section, name);
    return (v && *v >= -MaxStoredPosition && *v <= MaxStoredPosition) ? *v : def;
}

TToolDock* FindDockByName(QWidget* form, const QString& name)
{
    if (!form || name.isEmpty())
        return nullptr;
    for (TToolDock* d : form->findChildren<TToolDock*>())
        if (d->objectName() == name)
            return d;
    return nullptr;
}

QList<TCustomToolWindow*> FormToolWindows(QWidget* form)
{
    QList<TCustomToolWindow*> list;
    if (!form)
        return list;
    list = form->findChildren<TCustomToolWindow*>();
    // Docking changes a window's parent, so the order in which findChildren walks the tree can
    // shift. Sorting by serial keeps the result independent of where the windows are docked now.
    std::stable_sort(list.begin(), list.end(), [](const TCustomToolWindow* a, const TCustomToolWindow* b) {
        return a->CreationSerial() < b->CreationSerial();
    });
    return list;
}

void SaveToolWindowLayout(QWidget* form, SettingsStore& store, const QString& key)
{
    for (TCustomToolWindow* w : FormToolWindows(form)) {
        if (w->objectName().isEmpty())
            throw EDockBarError(kNameNotSet);
        // Stays empty for a window on a dock that does not allow dragging. On loading, the empty
        // text means that only the visibility is restored.
        QString dockedTo;
        if (!w->DockedTo()) {
            dockedTo = QStringLiteral("+");
        } else if (w->DockedTo()->AllowDrag()) {
            dockedTo = w->DockedTo()->objectName();
            if (dockedTo.isEmpty())
                throw EDockBarError(QStringLiteral("Cannot save tool window's position because DockedTo's Name property not set"));
        }
        const QString section = sectionFor(key, w->objectName());
        store.writeInteger(section, QStringLiteral("Rev"), 3);
        store.writeInteger(section, QStringLiteral("Visible"), w->Visible() ? 1 : 0);
        store.writeString(section, QStringLiteral("DockedTo"), dockedTo);
        store.writeString(section, QStringLiteral("LastDock"), w->LastDock() ? w->LastDock()->objectName() : QString());
        store.writeInteger(section, QStringLiteral("DockRow"), w->DockRow());
        store.writeInteger(section, QStringLiteral("DockPos"), w->DockPos());
        store.writeInteger(section, QStringLiteral("FloatLeft"), w->FloatingPosition().x());
        store.writeInteger(section, QStringLiteral("FloatTop"), w->FloatingPosition().y());
        w->WritePlacementExtras(store, section);
    }
}

static bool MayDockTo(const TCustomToolWindow* window, const TToolDock* dock)
{
    // A place stored by an older run, or written by hand, cannot put a bar on an edge
    // that no drag could take it to.
    return window->DockableTo() & DockBit(dock->Position());
}

void ApplyToolWindowPlacement(QWidget* form, TCustomToolWindow* window, TToolDock* dock,
                              const SettingsStore& store, const QString& section, int rev)
{
    // The current row and position serve as defaults, so a bad or absent number leaves them
    // unchanged, while the floating coordinates fall back to 0.
    window->SetDockRow(ReadStoredRow(store, section, QStringLiteral("DockRow"), window->DockRow()));
    window->SetDockPos(ReadStoredPosition(store, section, QStringLiteral("DockPos"), window->DockPos()));
    const int floatLeft = ReadStoredPosition(store, section, QStringLiteral("FloatLeft"), 0);
    const int floatTop = ReadStoredPosition(store, section, QStringLiteral("FloatTop"), 0);
    window->ReadPlacementExtras(store, section);
    window->SetFloatingPosition(QPoint(floatLeft, floatTop));
    if (dock) {
        window->ChangeParent(dock);
    } else {
        window->ChangeParent(form);
        // Set again so that the stored spot holds whatever the change of parent did, and before
        // MoveOnScreen, which may correct it.
        window->SetFloatingPosition(QPoint(floatLeft, floatTop));
        window->MoveOnScreen(true);
        // An empty or unknown LastDock name finds no dock, and the window then keeps the last dock
        // it had.
        if (rev == 3 && window->UseLastDock()) {
            const QString last = store.readString(section, QStringLiteral("LastDock"));
            if (TToolDock* d = FindDockByName(form, last); d && MayDockTo(window, d))
                window->SetLastDock(d);
        }
    }
    window->ArrangeControls();
}

void LoadToolWindowLayout(QWidget* form, const SettingsStore& store, const QString& key)
{
    if (!form)
        return;
    // Every dock lays out once, after all sections are read.
    const QList<TToolDock*> docks = form->findChildren<TToolDock*>();
    for (TToolDock* d : docks)
        d->SuspendArrange();
    // Shared by the normal and the error exit, so each suspended dock gets exactly one matching
    // resume, in reverse order.
    auto resume = [&] {
        for (int i = docks.size() - 1; i >= 0; --i)
            docks[i]->ResumeArrange();
    };
    try {
        for (TCustomToolWindow* w : FormToolWindows(form)) {
            if (w->objectName().isEmpty())
                throw EDockBarError(kNameNotSet);
            const QString section = sectionFor(key, w->objectName());
            // A window without a stored section reads as 0 here and is skipped untouched.
            const int rev = readNumber(store, section, QStringLiteral("Rev")).value_or(0);
            if (rev != 2 && rev != 3)
                continue;
            const auto visible = readNumber(store, section, QStringLiteral("Visible"));
            w->SetVisible(visible ? *visible != 0 : w->Visible());
            const QString dockedTo = store.readString(section, QStringLiteral("DockedTo"));
            if (dockedTo.isEmpty())
                continue;
            if (dockedTo == QLatin1String("+")) {
                ApplyToolWindowPlacement(form, w, nullptr, store, section, rev);
            } else if (TToolDock* d = FindDockByName(form, dockedTo); d && d->AllowDrag() && MayDockTo(w, d)) {
                ApplyToolWindowPlacement(form, w, d, store, section, rev);
            }
        }
    } catch (...) {
        resume();
        throw;
    }
    resume();
}

} // namespace orv
