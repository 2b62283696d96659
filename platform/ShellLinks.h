#pragma once

// Shortcuts as freedesktop launchers: a link is a "<name>.desktop" file whose Exec line
// starts the target with its arguments. The raw target and argument string are kept in
// keys of their own as well, so a link reads back exactly as it was written, whatever
// quoting the Exec line needed. The argument string reaches the program as one
// argument (a player's "-u" with the quoted name).

#include <QString>
#include <QStringList>

namespace orv {

struct TShellLink {
  QString Path;           // the target
  QString Arguments;
  QString Description;
  QString WorkingFolder;
};

// Special folders by their old numbers: the desktop, the start menu (the user's
// applications folder), the application data.
namespace SpecialFolder {
inline constexpr int Desktop = 0;
inline constexpr int StartMenu = 11;
inline constexpr int AppData = 26;
}  // namespace SpecialFolder

// Tests put the special folders elsewhere; empty restores the real one.
void setSpecialFolderOverride(int FolderNumber, const QString& Path);
// The folder's path, or empty when it has none.
QString GetSpecialFolderPath(int FolderNumber);

// True when Name can be a link's file name: not empty, no "/", no NUL, not hidden
// (a leading "."), not "." or "..".
bool IsValidLinkName(const QString& Name);

// Writes Folder/Name.desktop (mode 0755); false when the name cannot be a file name or
// the file cannot be written.
bool CreateShellLink(const QString& Target, const QString& Folder, const QString& Name, const QString& Description,
                     const QString& Arguments, const QString& Icon = {});
// Reads a link; false (all texts empty) when the file is no launcher.
bool ReadShellLink(const QString& File, TShellLink& Link);

bool CreateSpecialFolderLink(const QString& Target, const QString& Name, int FolderNumber, const QString& Icon = {});
bool CreateSpecialFolderLinkWithArgs(const QString& Target, const QString& Name, const QString& Arguments,
                                     int FolderNumber, const QString& Icon = {});
// The folder's link named Name, its file name compared without regard to case; empty
// when there is none.
QString FindSpecialFolderLink(const QString& Name, int FolderNumber);
// Deletes what FindSpecialFolderLink finds; failures are ignored.
void DeleteSpecialFolderLink(const QString& Name, int FolderNumber);
// Every launcher file of a folder (extension compared without regard to case).
QStringList LinkFilesIn(const QString& Folder);

// The Exec line's quoting: the value of "Exec=" for a program and its argument string,
// and the argument list a launcher makes of such a value (both as the desktop-entry
// rules have them, file-level escapes included).
QString ExecLineFor(const QString& Target, const QString& Arguments);
QStringList SplitExecLine(const QString& Value);

}  // namespace orv
