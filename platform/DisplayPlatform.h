#pragma once

#include <QByteArray>

namespace orv {

// Window placement, the pointer position and raising the running copy need X11, so on
// a Wayland session the program asks for the xcb platform (XWayland) unless the user
// chose a platform. Returns the platform to set, or empty to leave Qt's choice.
QByteArray preferredQtPlatform(const QByteArray& qtQpaPlatform, const QByteArray& sessionType,
                               const QByteArray& waylandDisplay, const QByteArray& x11Display);

// Reads the environment and sets QT_QPA_PLATFORM when needed; call before QApplication.
void choosePlatformForSession();

} // namespace orv
