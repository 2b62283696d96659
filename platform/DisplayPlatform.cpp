#include "platform/DisplayPlatform.h"

#include "platform/Folders.h"

#include <QList>
#include <QString>

#include <utility>
#include <QtGlobal>

#include <cstdio>
#include <unistd.h>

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

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
QList<HeldMessage>& heldMessages()
{
    static QList<HeldMessage> held;
    return held;
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        const QString why = noDisplayMessage(qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"));
        std::fprintf(stderr, "%s\n", why.toLocal8Bit().constData());
        std::fflush(stderr);
        ::_exit(1);
    }
    if (type == QtFatalMsg) {
        // Something else entirely: what was held comes first, then the toolkit's end.
        for (const HeldMessage& m : heldMessages()) {
            const QMessageLogContext heldContext(nullptr, 0, nullptr, m.category.constData());
            previousHandler(m.type, heldContext, m.text);
        }
        heldMessages().clear();
        previousHandler(type, context, text);
        return;
    }
    heldMessages().append({type, QByteArray(context.category), text});
}

} // namespace

QString noDisplayMessage(const QByteArray& display, const QByteArray& waylandDisplay)
{
    QString where;
    if (display.isEmpty() && waylandDisplay.isEmpty())
        where = QStringLiteral("DISPLAY is not set");
    else if (!display.isEmpty())
        where = QStringLiteral("no X server answers at DISPLAY \"%1\"").arg(QString::fromLocal8Bit(display));
    else
        where = QStringLiteral("none answers at WAYLAND_DISPLAY \"%1\"").arg(QString::fromLocal8Bit(waylandDisplay));
    return QStringLiteral("%1 needs a graphical display to show its window, and none could be reached (%2). Start it "
                          "from a desktop session, or set DISPLAY to a running X server. (\"orv /CLEAR\" resets the "
                          "settings without a display.)")
        .arg(QLatin1String(kDataFolderName), where);
}

DisplayNeeded::DisplayNeeded()
{
    heldMessages().clear();
    previousHandler = qInstallMessageHandler(holdMessage);
}

DisplayNeeded::~DisplayNeeded()
{
    qInstallMessageHandler(previousHandler);
    const QList<HeldMessage> held = std::exchange(heldMessages(), {});
    for (const HeldMessage& m : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
}

} // namespace orv
