#pragma once

#include <QString>

namespace orv {

// The program's data folder: the user's generic data location plus
// "/ORV Derazaduv Uzozezuzod", created when first asked for. The environment variable
// ORV_DATA_DIR, or setDataFolderOverride, puts it elsewhere (tests, portable use); a
// relative ORV_DATA_DIR is taken from the folder the program was started from (see
// ignoreRelativeXdgFolders). Empty when the folder cannot be created.
QString dataFolder();
// The same folder's path, whether it can be made or not.
QString dataFolderPath();
void setDataFolderOverride(const QString& folder); // empty restores the default

// Makes the folder and every missing folder above it. False when that cannot be done,
// with why (when given) saying what stands in the way in words for the player: a link
// that leads nowhere (a drive that is not mounted), something that is no folder, a
// name longer than the system allows, a folder above it that may not be written. A
// folder that is there and may only be read counts as made.
bool makeFolder(const QString& folder, QString* why = nullptr);

// A folder the environment names (HOME, XDG_CONFIG_HOME, ...), in the file system's
// own bytes, as a path that leads to that very folder. Bytes that read as text are
// taken as they are. A name that is not valid UTF-8 would come back changed from text,
// and every file would go to a new folder beside the real one: such a folder is made
// when missing, held open for the run and named through its handle
// ("/proc/self/fd/<n>"). Empty when even that fails.
QString folderFromSystemBytes(const QByteArray& bytes);

// Where a name leads in the end, links resolved, in the file system's own bytes (a name
// that is not valid UTF-8 would come back changed from text). Empty when it leads
// nowhere.
QByteArray resolvedName(const QByteArray& name);

// A path as the player is shown it: under a folder reached through its handle, that
// folder's own name, its bytes read as text as well as they go (for showing only: a
// name shown so may lead nowhere); any other path as it is.
QString shownPath(const QString& path);

// The user's folder of one kind: the XDG variable when it is set to an absolute path,
// else the home folder with under ("/.config"), as the standard locations give it, but
// through folderFromSystemBytes wherever those bytes do not read as text. A relative
// value is invalid by the XDG rules and is ignored.
QString userFolder(const char* xdgVariable, const char* under);

// At the start, before anything reads them: the XDG base-directory variables that hold
// a relative path are removed from the environment, so that neither the program, the
// toolkit's standard locations nor a program started from it uses a folder of
// wherever it was started. The start folder is noted too, for a relative ORV_DATA_DIR.
void ignoreRelativeXdgFolders();

// The user's special folders (may not exist).
QString documentsFolder();
QString desktopFolder();
// Where per-user application launchers (.desktop files) go.
QString applicationsFolder();

// The folder name the program keeps its data under.
inline constexpr const char* kDataFolderName = "ORV Derazaduv Uzozezuzod";

} // namespace orv
