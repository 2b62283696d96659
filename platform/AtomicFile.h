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

} // namespace orv
