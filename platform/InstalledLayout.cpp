/*
 * Finds the path and icon a launcher should name by checking whether the configured relative
 * command leads to the running program's own file.
 */
#include "platform/InstalledLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef ORV_COMMAND_FROM_PROGRAM_FOLDER
#define ORV_COMMAND_FROM_PROGRAM_FOLDER ""
#endif
#ifndef ORV_ICON_NAME
#define ORV_ICON_NAME "orv"
#endif

namespace orv {

QString LauncherCommandFor(const QString& ProgramFile, const QString& CommandFromProgramFolder) {
  if (CommandFromProgramFolder.isEmpty() || ProgramFile.isEmpty()) return ProgramFile;
  const QFileInfo program(ProgramFile);
  // cleanPath drops the ".." parts as text and follows no link: /usr/libexec/orv/orv with
  // "../../bin/orv" gives /usr/bin/orv.
  const QString command = QDir::cleanPath(program.absolutePath() + QLatin1Char('/') + CommandFromProgramFolder);
  const QString target = QFileInfo(command).canonicalFilePath();
  // A missing file has an empty canonical path, so the empty test keeps two missing files from
  // matching. The link's own path is returned, not its target.
  if (target.isEmpty() || target != program.canonicalFilePath()) return ProgramFile;
  return command;
}

QString LauncherCommand() {
  // The program's place does not change while it runs: the links are resolved once.
  static const QString command = LauncherCommandFor(QCoreApplication::applicationFilePath(),
                                                    QString::fromUtf8(ORV_COMMAND_FROM_PROGRAM_FOLDER));
  return command;
}

QString InstalledIconName() { return QStringLiteral(ORV_ICON_NAME); }

QString LauncherIcon(const QString& Fallback) {
  return LauncherCommand() != QCoreApplication::applicationFilePath() ? InstalledIconName() : Fallback;
}

}  // namespace orv
