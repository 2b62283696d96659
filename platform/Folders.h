#pragma once

#include <QString>

namespace orv {

// The program's data folder: the user's generic data location plus
// "/ORV Derazaduv Uzozezuzod", created when first asked for. The environment variable
// ORV_DATA_DIR, or setDataFolderOverride, puts it elsewhere (tests, portable use).
// Empty when the folder cannot be created.
QString dataFolder();
void setDataFolderOverride(const QString& folder); // empty restores the default

// The user's special folders (may not exist).
QString documentsFolder();
QString desktopFolder();
// Where per-user application launchers (.desktop files) go.
QString applicationsFolder();

// The folder name the program keeps its data under.
inline constexpr const char* kDataFolderName = "ORV Derazaduv Uzozezuzod";

} // namespace orv
