/*
 * Writes, reads, finds and deletes launcher files, in a given folder or in one named by its
 * number. Text passes through two layers on its way into an Exec line: each argument is quoted,
 * then the whole value is escaped for the file; SplitExecLine undoes them in the opposite order.
 * ReadShellLink prefers the raw target and argument keys that CreateShellLink adds, and takes the
 * Exec line apart only when there is no raw target. Folder numbers are resolved by
 * GetSpecialFolderPath, where an override takes precedence.
 */
#include "platform/ShellLinks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <map>

#include "platform/Folders.h"

namespace orv {

namespace {

std::map<int, QString>& Overrides() {
  static std::map<int, QString> o;
  return o;
}

constexpr const char* kExtension = ".desktop";

// A desktop-entry string value: backslash, newlines, tabs and a leading blank escaped.
QString EscapeValue(const QString& Text) {
  // Only a blank at the very start needs its escape: ReadShellLink trims the value before
  // unescaping it, and a plain leading blank would be lost there.
  QString out;
  for (qsizetype i = 0; i < Text.size(); ++i) {
    const QChar c = Text[i];
    if (c == QLatin1Char('\\')) out += QStringLiteral("\\\\");
    else if (c == QLatin1Char('\n')) out += QStringLiteral("\\n");
    else if (c == QLatin1Char('\t')) out += QStringLiteral("\\t");
    else if (c == QLatin1Char('\r')) out += QStringLiteral("\\r");
    else if (c == QLatin1Char(' ') && i == 0) out += QStringLiteral("\\s");
    else out += c;
  }
  return out;
}

// Works in a single pass, so an escaped backslash followed by "n" gives a backslash and an "n".
// Replacing one escape after another over the whole text could take those for a newline. A lone
// backslash at the end is kept.
QString UnescapeValue(const QString& Text) {
  QString out;
  for (qsizetype i = 0; i < Text.size(); ++i) {
    const QChar c = Text[i];
    if (c != QLatin1Char('\\') || i + 1 >= Text.size()) {
      out += c;
      continue;
    }
    const QChar n = Text[++i];
    if (n == QLatin1Char('s')) out += QLatin1Char(' ');
    else if (n == QLatin1Char('n')) out += QLatin1Char('\n');
    else if (n == QLatin1Char('t')) out += QLatin1Char('\t');
    else if (n == QLatin1Char('r')) out += QLatin1Char('\r');
    else if (n == QLatin1Char('\\')) out += QLatin1Char('\\');
    else {
      // An unknown escape is kept as it stands, backslash included.
      out += QLatin1Char('\\');
      out += n;
    }
  }
  return out;
}

// One Exec argument: always quoted, the four characters the rules reserve inside quotes
// escaped, and "%" doubled (a lone "%" would be a field code).
QString QuoteExecArgument(const QString& Arg) {
  QString out = QStringLiteral("\"");
  for (const QChar c : Arg) {
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
      out += QLatin1Char('\\');
    out += c;
  }
  out += QLatin1Char('"');
  // For example, 50% "x" becomes "50%% \"x\"", outer quotes included.
  out.replace(QLatin1Char('%'), QStringLiteral("%%"));
  return out;
}

}  // namespace

void setSpecialFolderOverride(int FolderNumber, const QString& Path) {
  if (Path.isEmpty()) Overrides().erase(FolderNumber);
  else Overrides()[FolderNumber] = Path;
}

QString GetSpecialFolderPath(int FolderNumber) {
  // Looked up before the switch, so an override also works for a number that has no folder of its
  // own.
  const auto it = Overrides().find(FolderNumber);
  if (it != Overrides().end()) return it->second;
  switch (FolderNumber) {
    case SpecialFolder::Desktop: return desktopFolder();
    case SpecialFolder::StartMenu: return applicationsFolder();
    case SpecialFolder::AppData: return dataFolder();
    default: return {};
  }
}

bool IsValidLinkName(const QString& Name) {
  return !Name.isEmpty() && !Name.contains(QLatin1Char('/')) && !Name.contains(QChar(0)) &&
         !Name.startsWith(QLatin1Char('.'));
}

QString ExecLineFor(const QString& Target, const QString& Arguments) {
  // Quoting has to come before escaping. A backslash in the target becomes two by quoting and four
  // by the file's escapes; a "$" becomes "\$" and then "\\$".
  QString line = QuoteExecArgument(Target);
  if (!Arguments.isEmpty()) line += QLatin1Char(' ') + QuoteExecArgument(Arguments);
  return EscapeValue(line);
}

QStringList SplitExecLine(const QString& Value) {
  const QString line = UnescapeValue(Value);
  QStringList args;
  QString current;
  // inArg says that an argument has begun, even if it has no characters yet; quoted says that
  // blanks belong to it. Quoted and plain pieces that touch form one argument: ab"c d"e gives "abc
  // de".
  bool inArg = false, quoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (quoted) {
      // Inside quotes a backslash makes the next character literal, so an escaped quote does not
      // end the quoted part. Outside quotes a backslash is an ordinary character.
      if (c == QLatin1Char('\\') && i + 1 < line.size()) {
        current += line[++i];
      } else if (c == QLatin1Char('"')) {
        quoted = false;
      } else {
        current += c;
      }
      continue;
    }
    if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
      if (inArg) args << current;
      current.clear();
      inArg = false;
      continue;
    }
    // Set before the quote is looked at, so that "" yields an empty argument instead of none.
    inArg = true;
    if (c == QLatin1Char('"')) quoted = true;
    else current += c;
  }
  // The last argument has no blank after it to end it; one with an unclosed quote is delivered
  // here too.
  if (inArg) args << current;
  // Field codes: "%%" is a percent sign; the program's own links carry no others.
  for (QString& a : args) a.replace(QStringLiteral("%%"), QStringLiteral("%"));
  return args;
}

bool CreateShellLink(const QString& Target, const QString& Folder, const QString& Name, const QString& Description,
                     const QString& Arguments, const QString& Icon) {
  if (!IsValidLinkName(Name) || Folder.isEmpty()) return false;
  // The result is not checked: if the folder could not be made, opening the file below fails.
  QDir().mkpath(Folder);
  const QString file = QDir(Folder).filePath(Name + QLatin1String(kExtension));
  QString text = QStringLiteral("[Desktop Entry]\nType=Application\n");
  text += QStringLiteral("Name=") + EscapeValue(Description) + QLatin1Char('\n');
  text += QStringLiteral("Exec=") + ExecLineFor(Target, Arguments) + QLatin1Char('\n');
  // The program starts in its target's folder: "/opt/orv/game" gives "/opt/orv".
  text += QStringLiteral("Path=") + EscapeValue(QFileInfo(Target).absolutePath()) + QLatin1Char('\n');
  if (!Icon.isEmpty()) text += QStringLiteral("Icon=") + EscapeValue(Icon) + QLatin1Char('\n');
  text += QStringLiteral("Terminal=false\n");
  text += QStringLiteral("X-ORV-Target=") + EscapeValue(Target) + QLatin1Char('\n');
  text += QStringLiteral("X-ORV-Arguments=") + EscapeValue(Arguments) + QLatin1Char('\n');
  // QSaveFile writes to a temporary file and replaces the link only on commit, so a failed write
  // leaves an earlier link as it was.
  QSaveFile f(file);
  if (!f.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = text.toUtf8();
  if (f.write(bytes) != bytes.size() || !f.commit()) return false;
  // Only after the commit does the new file bear its final name. A failure to set the mode does
  // not change the result.
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                  QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
  return true;
}

bool ReadShellLink(const QString& File, TShellLink& Link) {
  // Cleared first, so a failed read leaves nothing from an earlier link behind.
  Link = {};
  QFile f(File);
  // Files over 1048576 bytes (1 MiB) are refused before their content is read.
  if (!f.open(QIODevice::ReadOnly) || f.size() > (1 << 20)) return false;
  std::map<QString, QString> values;
  bool inEntry = false;
  for (const QString& raw : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      // Keys count only inside this group, so the Name or Exec of another group in the same file
      // cannot replace the launcher's own.
      inEntry = line == QLatin1String("[Desktop Entry]");
      continue;
    }
    if (!inEntry || line.startsWith(QLatin1Char('#'))) continue;
    // Splits at the first "=", so a value may contain more of them: "Exec=a --x=1" gives "a
    // --x=1". A line without "=" or without a key is skipped.
    const qsizetype eq = raw.indexOf(QLatin1Char('='));
    if (eq <= 0) continue;
    const QString key = raw.left(eq).trimmed();
    // The first of several equal keys wins.
    if (!values.count(key)) values[key] = raw.mid(eq + 1).trimmed();
  }
  if (!values.count(QStringLiteral("Exec"))) return false;
  Link.Description = UnescapeValue(values[QStringLiteral("Name")]);
  Link.WorkingFolder = UnescapeValue(values[QStringLiteral("Path")]);
  if (values.count(QStringLiteral("X-ORV-Target"))) {
    Link.Path = UnescapeValue(values[QStringLiteral("X-ORV-Target")]);
    Link.Arguments = UnescapeValue(values[QStringLiteral("X-ORV-Arguments")]);
  } else {
    // A launcher made elsewhere: its program and the rest of its command.
    QStringList args = SplitExecLine(values[QStringLiteral("Exec")]);
    if (!args.isEmpty()) Link.Path = args.takeFirst();
    // The arguments become one string, and the borders between them are lost: "a b" and c give "a
    // b c".
    Link.Arguments = args.join(QLatin1Char(' '));
  }
  return true;
}

bool CreateSpecialFolderLink(const QString& Target, const QString& Name, int FolderNumber, const QString& Icon) {
  const QString folder = GetSpecialFolderPath(FolderNumber);
  // Name serves both as the file name and as the text shown for the launcher.
  return !folder.isEmpty() && CreateShellLink(Target, folder, Name, Name, QString(), Icon);
}

bool CreateSpecialFolderLinkWithArgs(const QString& Target, const QString& Name, const QString& Arguments,
                                     int FolderNumber, const QString& Icon) {
  const QString folder = GetSpecialFolderPath(FolderNumber);
  return !folder.isEmpty() && CreateShellLink(Target, folder, Name, Name, Arguments, Icon);
}

QStringList LinkFilesIn(const QString& Folder) {
  QStringList out;
  // An empty path would make QDir list the current directory.
  if (Folder.isEmpty()) return out;
  const QDir dir(Folder);
  // With System, Qt also lists symbolic links whose target is gone, so such a launcher can still
  // be found and deleted.
  for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
    if (fi.fileName().endsWith(QLatin1String(kExtension), Qt::CaseInsensitive)) out << fi.filePath();
  return out;
}

QString FindSpecialFolderLink(const QString& Name, int FolderNumber) {
  if (!IsValidLinkName(Name)) return {};
  const QString wanted = Name + QLatin1String(kExtension);
  // If several names differ only in case, the first in the folder's name order is taken, so
  // DeleteSpecialFolderLink removes one file per call.
  for (const QString& file : LinkFilesIn(GetSpecialFolderPath(FolderNumber)))
    if (QFileInfo(file).fileName().compare(wanted, Qt::CaseInsensitive) == 0) return file;
  return {};
}

void DeleteSpecialFolderLink(const QString& Name, int FolderNumber) {
  const QString file = FindSpecialFolderLink(Name, FolderNumber);
  if (!file.isEmpty()) QFile::remove(file);
}

}  // namespace orv
