#include "platform/DisplayPlatform.h"

#include <QtGlobal>

namespace orv {

QByteArray preferredQtPlatform(const QByteArray& qtQpaPlatform, const QByteArray& sessionType,
                               const QByteArray& waylandDisplay, const QByteArray& x11Display)
{
    if (!qtQpaPlatform.isEmpty())
        return QByteArray();
    const bool wayland = sessionType.compare("wayland", Qt::CaseInsensitive) == 0 || !waylandDisplay.isEmpty();
    // Without an X server to reach, forcing xcb would only stop the program from starting.
    if (!wayland || x11Display.isEmpty())
        return QByteArray();
    return QByteArrayLiteral("xcb");
}

void choosePlatformForSession()
{
    const QByteArray platform = preferredQtPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_SESSION_TYPE"),
                                                    qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}

} // namespace orv
