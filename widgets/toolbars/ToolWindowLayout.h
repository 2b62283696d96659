#pragma once

// Where the tool windows of a form were left: saved when the form goes away, restored when
// it is built again. One section per tool window, named after it (its objectName), below
// the given key of the settings store (an empty key puts the sections at the store's root).

#include <QList>
#include <QString>

class QWidget;

namespace orv {

class SettingsStore;
class TToolDock;
class TCustomToolWindow;

void SaveToolWindowLayout(QWidget* form, SettingsStore& store, const QString& key = QString());
void LoadToolWindowLayout(QWidget* form, const SettingsStore& store, const QString& key = QString());

// The names the main window uses.
inline void StoreToolWindowLayout(QWidget* form, SettingsStore& store, const QString& key = QString())
{
    SaveToolWindowLayout(form, store, key);
}
inline void RestoreToolWindowLayout(QWidget* form, const SettingsStore& store, const QString& key = QString())
{
    LoadToolWindowLayout(form, store, key);
}

// The first dock of the form with exactly this name, or null.
TToolDock* FindDockByName(QWidget* form, const QString& name);
// The tool windows of a form, in the order they were created.
QList<TCustomToolWindow*> FormToolWindows(QWidget* form);

// Applies one stored placement: docked on dock, or floating when dock is null.
void ApplyToolWindowPlacement(QWidget* form, TCustomToolWindow* window, TToolDock* dock,
                              const SettingsStore& store, const QString& section, int rev);

// Stored numbers are checked before use. A row must lie in 0..MaxStoredDockRow; positions
// may be negative but not absurdly far out. Anything else counts as missing (def).
constexpr int MaxStoredDockRow = 1000;
constexpr int MaxStoredPosition = 1 << 20;
int ReadStoredRow(const SettingsStore& store, const QString& section, const QString& name, int def);
int ReadStoredPosition(const SettingsStore& store, const QString& section, const QString& name, int def);

} // namespace orv
