#include "platform/Folders.h"

#include <QDir>
#include <QStandardPaths>

namespace orv {

namespace {

QString& overrideFolder()
{
    static QString folder;
    return folder;
}

QString defaultDataFolder()
{
    const QString fromEnv = qEnvironmentVariable("ORV_DATA_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QLatin1Char('/') + QLatin1String(kDataFolderName);
}

} // namespace

QString dataFolder()
{
    const QString folder = QDir::cleanPath(overrideFolder().isEmpty() ? defaultDataFolder() : overrideFolder());
    return QDir().mkpath(folder) ? folder : QString();
}

void setDataFolderOverride(const QString& folder)
{
    overrideFolder() = folder;
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString applicationsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
}

} // namespace orv
