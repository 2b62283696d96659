#pragma once

#include <QByteArray>
#include <QString>

namespace orv {

// Replaces the file at path with data: the bytes go to a temporary file in the same
// folder, which is flushed and then renamed over the old file. On any failure the old
// file is left as it was, false is returned and error (when given) says why.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);

// Reads a whole file of at most maxBytes bytes. False (with the reason) when the file
// cannot be read or is larger than allowed; data is then left empty.
bool readWholeFile(const QString& path, QByteArray& data, qint64 maxBytes, QString* error = nullptr);

// The one rule for a file of the user's that was not read whole and clean: before
// anything replaces it, a copy is kept beside it ("<path>.bak", then ".bak2", ".bak3"
// ...). When the newest copy already holds exactly these bytes, no second copy is made
// (a file that stays damaged from one run to the next is kept, and told of, once).
struct DamagedCopy {
    QString file;       // the damaged file
    QString copy;       // where its bytes are kept; empty when no copy could be made
    bool made = false;  // the copy was made now (the user has not been told of it yet)
};
DamagedCopy keepDamagedCopy(const QString& path);

} // namespace orv
