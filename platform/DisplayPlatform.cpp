/*
 * Picks the Qt platform plugin through the environment and turns a failed start of the window
 * system into one message in the program's own words. The choice must be made before the
 * application object exists. A DisplayNeeded object then installs a handler that queues what Qt
 * logs; if Qt gives up over its platform plugin, the handler has the queued lines sorted into a
 * cause, prints it and ends the process. Otherwise the destructor restores the earlier handler and
 * replays the queue. The queue, earlier handler and command-line platform are process-wide, so
 * only one DisplayNeeded may live at a time.
 */
#include "platform/DisplayPlatform.h"

#include "platform/Folders.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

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
    // Either sign is enough: a session type of "tty" with WAYLAND_DISPLAY set still counts as
    // Wayland.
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

// Owns its copy of the category, because the pointers in a message context are only good during
// the handler call.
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
// The value of "-platform" on the command line, which the toolkit takes before
// QT_QPA_PLATFORM.
QByteArray& platformArgument()
{
    static QByteArray value;
    return value;
}

// Gives every message held so far to Out, in the order they came, and forgets them.
void replayHeld(QtMessageHandler out)
{
    // Empties the queue in the same step that takes it, so a later replay cannot repeat a message.
    const QList<HeldMessage> held = std::exchange(heldMessages(), {});
    for (const HeldMessage& m : held) {
        const QMessageLogContext heldContext(nullptr, 0, nullptr, m.category.constData());
        out(m.type, heldContext, m.text);
    }
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Only a fatal message about the platform plugin is reworded; other fatal ones keep Qt's own
    // words.
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        QStringList said;
        for (const HeldMessage& m : heldMessages())
            said << m.text;
        // The fatal text was never queued, so it is added last, after the warnings that led to it.
        said << text;
        const PlatformFailure failure =
            platformFailure(said, platformArgument(), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"));
        if (failure.ShowToolkitWords)
            replayHeld(previousHandler);
        std::fprintf(stderr, "%s\n", failure.Text.toLocal8Bit().constData());
        // _exit skips stdio flushing, exit handlers and static destructors, which would otherwise
        // run with the application object half made, so the flush is done by hand.
        std::fflush(stderr);
        ::_exit(1);
    }
    if (type == QtFatalMsg) {
        // Something else entirely: what was held comes first, then the toolkit's end.
        replayHeld(previousHandler);
        previousHandler(type, context, text);
        // Qt aborts the process itself once a handler returns from a fatal message.
        return;
    }
    heldMessages().append({type, QByteArray(context.category), text});
}

} // namespace

namespace {

QString noDisplayWhere(const QByteArray& display, const QByteArray& waylandDisplay)
{
    if (display.isEmpty() && waylandDisplay.isEmpty())
        return QStringLiteral("DISPLAY is not set");
    // With both variables set, only DISPLAY is named.
    if (!display.isEmpty())
        return QStringLiteral("no X server answers at DISPLAY \"%1\"").arg(QString::fromLocal8Bit(display));
    return QStringLiteral("none answers at WAYLAND_DISPLAY \"%1\"").arg(QString::fromLocal8Bit(waylandDisplay));
}

// The plugins that show windows through a display server.
bool isDisplayServerPlatform(const QString& name)
{
    // The prefix test also takes in variants such as "wayland-egl".
    return name == QLatin1String("xcb") || name.startsWith(QLatin1String("wayland"));
}

} // namespace

QString noDisplayMessage(const QByteArray& display, const QByteArray& waylandDisplay)
{
    const QString where = noDisplayWhere(display, waylandDisplay);
    // Both values go in through one arg call, so a "%1" inside the display's name is not taken for
    // a marker.
    return QStringLiteral("%1 needs a graphical display to show its window, and none could be reached (%2). Start it "
                          "from a desktop session, or set DISPLAY to a running X server. (\"orv /CLEAR\" resets the "
                          "settings without a display.)")
        .arg(QLatin1String(kDataFolderName), where);
}

PlatformFailure platformFailure(const QStringList& toolkitSaid, const QByteArray& platformArg,
                                const QByteArray& display, const QByteArray& waylandDisplay)
{
    static const QRegularExpression notFoundRe(QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
    static const QRegularExpression notLoadedRe(QStringLiteral("Could not load the Qt platform plugin \"([^\"]*)\""));
    // The last captured character may be neither a dot nor a space, so "xcb, offscreen." yields
    // "xcb, offscreen".
    static const QRegularExpression availableRe(QStringLiteral("Available platform plugins are: ([^\\n]*[^.\\s])"));
    QStringList missing; // named, and not among the toolkit's plugins
    QStringList failed;  // there, but would not start
    QString available;
    bool unreached = false; // a display server that did not answer
    for (const QString& line : toolkitSaid) {
        for (auto it = notFoundRe.globalMatch(line); it.hasNext();)
            missing << it.next().captured(1);
        for (auto it = notLoadedRe.globalMatch(line); it.hasNext();)
            failed << it.next().captured(1);
        if (const QRegularExpressionMatch m = availableRe.match(line); m.hasMatch())
            available = m.captured(1);
        if (line.contains(QLatin1String("could not connect to display")) ||
            line.contains(QLatin1String("Failed to create wl_display")))
            unreached = true;
    }
    missing.removeDuplicates();
    failed.removeDuplicates();
    bool otherFailure = !missing.isEmpty();
    // A missing plugin is always a fault of its own. One that failed is blamed on the display only
    // if it is a display-server plugin and a connection was refused: "xcb" with "could not connect
    // to display" leaves this false, while "xcb" without that line makes it true.
    for (const QString& f : failed)
        otherFailure = otherFailure || !(unreached && isDisplayServerPlatform(f));
    // A display that does not answer, and nothing else: what the player can mend is the
    // display. So too where the toolkit's words tell nothing and no display is set.
    if (!otherFailure && (unreached || (failed.isEmpty() && display.isEmpty() && waylandDisplay.isEmpty())))
        return {noDisplayMessage(display, waylandDisplay), false};

    const QString namedBy = platformArg.isEmpty() ? QStringLiteral("QT_QPA_PLATFORM") : QStringLiteral("-platform");
    QStringList why;
    for (const QString& m : missing)
        why << QStringLiteral("the platform \"%1\" that %2 names is not one the toolkit has").arg(m, namedBy);
    if (unreached)
        why << noDisplayWhere(display, waylandDisplay);
    // Display-server plugins that failed for want of a display are already covered by the reason
    // above.
    for (const QString& f : failed)
        if (!(unreached && isDisplayServerPlatform(f)))
            why << QStringLiteral("the platform \"%1\" could not be started").arg(f);
    // Reached when the toolkit's lines matched nothing although DISPLAY or WAYLAND_DISPLAY is set.
    if (why.isEmpty())
        why << QStringLiteral("the toolkit could not start a platform to show it on");
    QString text = QStringLiteral("%1 cannot show its window: %2.")
                       .arg(QLatin1String(kDataFolderName), why.join(QStringLiteral("; ")));
    if (!missing.isEmpty()) {
        if (!available.isEmpty())
            text += QStringLiteral(" The platforms it has: %1.").arg(available);
        text += platformArg.isEmpty()
            ? QStringLiteral(" Name one of them in QT_QPA_PLATFORM, or unset it to let the toolkit choose.")
            : QStringLiteral(" Name one of them after -platform, or leave -platform out.");
    }
    return {text, true};
}

DisplayNeeded::DisplayNeeded(int argc, char** argv)
{
    platformArgument().clear();
    // Must run before QApplication, which removes the options it knows from argv. The bound skips
    // a final "-platform" with no value, and the last one given wins.
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0)
            platformArgument() = argv[i + 1];
    heldMessages().clear();
    previousHandler = qInstallMessageHandler(holdMessage);
}

DisplayNeeded::~DisplayNeeded()
{
    // The earlier handler goes back first: qt_message_output passes messages to the handler in
    // force, so replaying sooner would only queue them again.
    qInstallMessageHandler(previousHandler);
    replayHeld(qt_message_output);
}

} // namespace orv
