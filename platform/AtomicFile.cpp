#include "platform/AtomicFile.h"

#include <QFile>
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
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(error, file.errorString());
    if (bytes.size() > maxBytes) // a file that grew, or a device that reports no size
        return fail(error, QStringLiteral("The file is too large."));
    data = std::move(bytes);
    return true;
}

} // namespace orv
