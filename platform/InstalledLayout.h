#pragma once

// Where the program lies once installed: the program and its modules in a folder of
// their own (libexec/orv), and a command in the binaries folder that is a
// link to it. A launcher written by the program (a player's shortcut, the desktop and
// menu entries of the options) starts that command, so it survives an update of the
// package and never names a build folder.

#include <QString>

namespace orv {

// The installed command when CommandFromProgramFolder, taken from ProgramFile's folder,
// names a file that leads to ProgramFile itself (the installed link); ProgramFile
// otherwise (a build folder, a copy moved by hand, a layout without a command).
QString LauncherCommandFor(const QString& ProgramFile, const QString& CommandFromProgramFolder);

// The same for this running program and the layout it was built for.
QString LauncherCommand();

// The icon a launcher names: the installed theme icon while the program runs from its
// installed place, Fallback otherwise.
QString LauncherIcon(const QString& Fallback);

// The name of the program's icon in the icon theme (that of its menu entry as well,
// without ".desktop").
QString InstalledIconName();

}  // namespace orv
