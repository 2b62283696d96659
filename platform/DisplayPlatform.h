#pragma once

#include <QByteArray>
#include <QString>

namespace orv {

// Window placement, the pointer position and raising the running copy need X11, so on
// a Wayland session the program asks for the xcb platform (XWayland) unless the user
// chose a platform. Returns the platform to set, or empty to leave Qt's choice.
QByteArray preferredQtPlatform(const QByteArray& qtQpaPlatform, const QByteArray& sessionType,
                               const QByteArray& waylandDisplay, const QByteArray& x11Display);

// Reads the environment and sets QT_QPA_PLATFORM when needed; call before QApplication.
void choosePlatformForSession();

// Held while the application object is made: where no display can be reached, the
// toolkit ends the program with its own words, which tell the user to reinstall it.
// Instead the program says that it needs a display and ends with exit code 1. What
// the toolkit says otherwise meanwhile comes out as usual once the object is made.
class DisplayNeeded {
public:
    DisplayNeeded();
    ~DisplayNeeded();
    DisplayNeeded(const DisplayNeeded&) = delete;
    DisplayNeeded& operator=(const DisplayNeeded&) = delete;
};

// The words for a start that found no display; Display and WaylandDisplay are the
// environment's DISPLAY and WAYLAND_DISPLAY.
QString noDisplayMessage(const QByteArray& display, const QByteArray& waylandDisplay);

} // namespace orv
