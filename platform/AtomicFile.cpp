#include "platform/AtomicFile.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace orv {

namespace {
bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}
} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, file.errorString());
    if (file.write(data) != data.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(error, why);
    }
    if (!file.commit())
        return fail(error, file.errorString());
    return true;
}

bool readWholeFile(const QString& path, QByteArray& data, qint64 maxBytes, QString* error)
{
    data.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, file.errorString());
    if (file.size() > maxBytes)
        return fail(error, QStringLiteral("The file is too large."));
    // Asking for more than the file holds would have the whole limit allocated first.
    const qint64 want = file.size() > 0 ? file.size() + 1 : maxBytes + 1;
    QByteArray bytes = file.read(std::min(want, maxBytes + 1));
    if (file.error() != QFileDevice::NoError)
        return fail(error, file.errorString());
    if (bytes.size() > maxBytes) // a file that grew, or a device that reports no size
        return fail(error, QStringLiteral("The file is too large."));
    data = std::move(bytes);
    return true;
}

DamagedCopy keepDamagedCopy(const QString& path)
{
    DamagedCopy out;
    out.file = path;
    if (!QFileInfo(path).isFile())
        return out;
    QString newest;
    QString next = path + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(next); ++n) {
        if (n > 999)
            return out;
        newest = next;
        next = path + QStringLiteral(".bak") + QString::number(n);
    }
    if (!newest.isEmpty()) {
        QFile a(path);
        QFile b(newest);
        if (a.size() == b.size() && a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) {
            bool same = true;
            while (same && !a.atEnd()) {
                const QByteArray x = a.read(1 << 16);
                same = !x.isEmpty() && x == b.read(x.size());
            }
            if (same && a.error() == QFileDevice::NoError && b.error() == QFileDevice::NoError) {
                out.copy = newest;
                return out;
            }
        }
    }
    if (QFile::copy(path, next)) {
        out.copy = next;
        out.made = true;
    }
    return out;
}

} // namespace orv
