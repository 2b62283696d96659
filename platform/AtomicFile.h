#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

struct stat;

namespace orv {

// The pieces the record files and the settings store both build on.
// Whether St is a regular file of this user that has no other name: what an interrupted
// write of ours leaves (a file with a second name is someone's arrangement).
bool isOwnSingleFile(const struct stat& st);
// The whole of write(2), through interruptions and short writes. False with errno set.
bool writeAll(int fd, const char* data, qint64 size);
// Appends what is left to read from Fd to Bytes, through interruptions; false on an error.
bool readAllFrom(int fd, QByteArray& bytes);

// What lies at a path, a symbolic link followed to its end: nothing, a regular file, or
// something no record is ever read from or written over (a folder, a device, a FIFO, a
// socket, a link that leads nowhere).
enum class PathKind { Missing, RegularFile, Other };
PathKind pathKind(const QString& path);

// Opens the file named by file.fileName() only when it is a regular file (a symbolic
// link is followed only to one): ReadOnly, or ReadWrite, which creates a missing file
// with the umask's mode. A FIFO or a device is refused without waiting on it or reading
// from it. False (with the reason) otherwise; the file is then closed. ReadWrite never
// opens a file with a second name (a hard link): the name is first given a file of its
// own holding the same bytes (see writeFileAtomically), so nothing written reaches the
// file under its other names.
bool openRegularFile(QFile& file, QIODevice::OpenMode mode, QString* error = nullptr);

// Whether path itself is a symbolic link (whatever it leads to).
bool isSymbolicLink(const QString& path);

// Replaces the file at path with data: the bytes go to a scratch file in the same
// folder, which is flushed and then renamed over the old file (through a symbolic link,
// over the regular file it leads to, and the link stays). A new file gets the umask's
// mode, a replaced one keeps its own. Something at path that is not a regular file is
// never replaced. On any failure the old file is left as it was, false is returned and
// error (when given) holds the system's reason.
//
// The scratch file is always made anew, never opened through a link or over a file
// already there: "<path>.orv-scratch-<six letters and figures>" (see
// removeScratchLeftovers), or scratchPath when one is given and path is no link. At
// scratchPath a leftover of an interrupted write (a regular file of this user with no
// other name) or a symbolic link is removed first (what a link leads to is not
// touched); anything else there fails the write.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr,
                         const QString& scratchPath = QString());

// What a write killed half-way leaves: the scratch files of writeFileAtomically beside
// each of the record files at paths (and beside the file a link among them leads to).
// Only names the writer makes are touched, and only regular files of this user with no
// other name; a link, a folder, a file of another user or with a second name stays,
// and so does everything named otherwise ("Duziz.ini.notes" and "Duziz.ini.12345" are
// the user's). Only for a program that holds the files' single-instance lock: a running
// writer's scratch file would be taken from under it. Returns the paths removed.
QStringList removeScratchLeftovers(const QStringList& paths);

// Removes a scratch file of a fixed name left by an interrupted rewrite, on the same
// terms. True when one was removed.
bool removeScratchLeftover(const QString& scratchPath);

// Whether name (a file name without its folder) is one the writer gives the scratch
// file of recordName.
bool isScratchNameOf(const QString& name, const QString& recordName);

// Every completed write of a record file (a whole file replaced, a record appended, a
// file the program keeps by itself taken away) is told here, after the write. For the
// tests that end the program between two writes, as a kill or a power cut would:
// ORV_END_AFTER_WRITE=N ends the process at once (_exit, nothing more written or
// flushed) right after the Nth write since the start; ORV_COPY_AFTER_WRITE="FROM|TO"
// copies the folder FROM to TO/N right after the Nth write, every N, which is what an
// end there would leave on the disk (one run gives every stop's records); and
// ORV_TRACE_WRITES=1 names each write on the error output ("orv-write N path") as it
// completes. Nothing else reads them; without them a write costs a counter's increment.
void noteRecordWrite(const QString& path);

// Removes a record file the program keeps by itself (the game kept for the next start),
// told as a write. False when it could not be removed.
bool removeRecordFile(const QString& path);

// Reads a whole regular file of at most maxBytes bytes. False (with the reason) when the
// file cannot be read, is not a regular file or is larger than allowed; data is then
// left empty.
bool readWholeFile(const QString& path, QByteArray& data, qint64 maxBytes, QString* error = nullptr);

// The one rule for a file of the user's that was not read whole and clean: before
// anything replaces it, a copy is kept beside it ("<path>.bak", then ".bak2", ".bak3"
// ...). When the newest copy already holds exactly these bytes, no second copy is made
// (a file that stays damaged from one run to the next is kept, and told of, once). Only
// a regular file is copied; the copy holds exactly its bytes and is readable by its
// owner alone. Anything else has no copy, and must then be left as it is.
//
// A symbolic link is the user's arrangement (a records folder kept elsewhere, say):
// it is followed for writing only to a file that reads as the record or is empty. So a
// link to a file with bytes in it that did not read whole and clean has no copy either:
// the link and the file it leads to are left as they are and nothing is written
// through it.
struct DamagedCopy {
    QString file;       // the damaged file
    QString copy;       // where its bytes are kept; empty when no copy could be made
    bool made = false;  // the copy was made now (the user has not been told of it yet)
    QString why;        // when no copy could be made: the reason
};
DamagedCopy keepDamagedCopy(const QString& path);

} // namespace orv
