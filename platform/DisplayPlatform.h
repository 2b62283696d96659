#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orv {

// Window placement, the pointer position and raising the running copy need X11, so on
// a Wayland session the program asks for the xcb platform (XWayland) unless the user
// chose a platform. Returns the platform to set, or empty to leave Qt's choice.
QByteArray preferredQtPlatform(const QByteArray& qtQpaPlatform, const QByteArray& sessionType,
                               const QByteArray& waylandDisplay, const QByteArray& x11Display);

// Reads the environment and sets QT_QPA_PLATFORM when needed; call before QApplication.
void choosePlatformForSession();

// Held while the application object is made: where no window system starts, the
// toolkit ends the program with its own words, which tell the user to reinstall it.
// Instead the program says what failed (no display could be reached, or the platform
// asked for is not one the toolkit has) and ends with exit code 1. What the toolkit
// says otherwise meanwhile comes out as usual once the object is made. Argc and Argv
// are the program's, to tell a "-platform" on the command line from the environment's.
class DisplayNeeded {
public:
    DisplayNeeded(int Argc, char** Argv);
    ~DisplayNeeded();
    DisplayNeeded(const DisplayNeeded&) = delete;
    DisplayNeeded& operator=(const DisplayNeeded&) = delete;
};

// The words for a start that found no display; Display and WaylandDisplay are the
// environment's DISPLAY and WAYLAND_DISPLAY.
QString noDisplayMessage(const QByteArray& display, const QByteArray& waylandDisplay);

// Why no window system started, read off what the toolkit said on the way (ToolkitSaid:
// its warnings, then its last words). PlatformArgument is the value of "-platform" on
// the command line, empty when there was none (then QT_QPA_PLATFORM named it).
struct PlatformFailure {
    QString Text;              // what the program says
    bool ShowToolkitWords = false; // the toolkit's warnings help the user: shown first
};
PlatformFailure platformFailure(const QStringList& ToolkitSaid, const QByteArray& PlatformArgument,
                                const QByteArray& Display, const QByteArray& WaylandDisplay);

} // namespace orv
