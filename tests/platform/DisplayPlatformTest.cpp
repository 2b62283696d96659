/*
 * Checks, row by row, which Qt platform is preferred for a session and which words a player gets
 * when no platform starts. Session values and toolkit messages are passed in as plain arguments,
 * and the tests change no environment variable. A new case is a new table row; the loop below each
 * table holds the expectations.
 */
#include <gtest/gtest.h>

#include "platform/DisplayPlatform.h"

using orv::preferredQtPlatform;

TEST(DisplayPlatform, WaylandSessionsStartOnXcbUnlessTheUserChose)
{
    // An empty want means no preference is expressed. The first three rows show that either sign
    // of Wayland, the session type or the display name, is enough to ask for xcb as long as an X
    // display is named.
    const struct { const char* qpa; const char* session; const char* wayland; const char* x11; const char* want; } cases[] = {
        {"", "wayland", "wayland-0", ":0", "xcb"},
        {"", "", "wayland-0", ":0", "xcb"},
        {"", "wayland", "", ":1", "xcb"},
        {"wayland", "wayland", "wayland-0", ":0", ""}, // the user's choice stands
        {"", "x11", "", ":0", ""},
        {"", "wayland", "wayland-0", "", ""}, // no X server to reach
        {"", "", "", "", ""},
    };
    // QByteArray compares by content, so a null answer and an empty one both match an empty want.
    for (const auto& c : cases)
        EXPECT_EQ(preferredQtPlatform(c.qpa, c.session, c.wayland, c.x11), QByteArray(c.want))
            << c.qpa << "|" << c.session << "|" << c.wayland << "|" << c.x11;
}

// Where no platform starts, the words name what failed, read off the toolkit's: a
// platform the toolkit does not have is no missing display, whatever DISPLAY says.
TEST(DisplayPlatform, AFailedStartSaysWhatFailed)
{
    // This text carries both the plugin list that some rows expect to see passed on and the
    // reinstall advice that no row allows through.
    const QString fatal = QStringLiteral(
        "This application failed to start because no Qt platform plugin could be initialized. Reinstalling the "
        "application may fix this problem.\n\nAvailable platform plugins are: minimal, offscreen, xcb.\n");
    const QString notFound = QStringLiteral("Could not find the Qt platform plugin \"nope\" in \"\"");
    const QString noServer = QStringLiteral("could not connect to display :97");
    const QString xcbNotLoaded = QStringLiteral("Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.");
    // The said list holds the toolkit's messages in the order they came. The fragment "einstall"
    // leaves out its first letter so that it catches "Reinstalling" and "reinstall" alike.
    const struct {
        const char* what;
        QStringList said;
        const char* platformArgument;
        const char* display;
        QStringList shown, notShown;
        bool toolkitWords;
    } cases[] = {
        {"an unknown platform in the environment, an X server running", {notFound, fatal}, "", ":0",
         {"\"nope\"", "QT_QPA_PLATFORM", "minimal, offscreen, xcb"}, {"X server", "graphical display", "einstall"}, true},
        {"an unknown platform on the command line", {notFound, fatal}, "nope", ":0",
         {"\"nope\"", "-platform", "minimal, offscreen, xcb"}, {"QT_QPA_PLATFORM", "X server", "einstall"}, true},
        {"no X server at DISPLAY", {noServer, xcbNotLoaded, fatal}, "", ":97",
         {"needs a graphical display", "no X server answers at DISPLAY \":97\""}, {"einstall", "\"xcb\""}, false},
        {"no DISPLAY", {QStringLiteral("could not connect to display "), xcbNotLoaded, fatal}, "", "",
         {"needs a graphical display", "DISPLAY is not set"}, {"einstall"}, false},
        {"no X server, and an unknown fallback", {noServer, xcbNotLoaded, notFound, fatal}, "", ":97",
         {"\"nope\"", "no X server answers at DISPLAY \":97\""}, {"einstall"}, true},
        {"the X platform there but broken",
         {QStringLiteral("xcb-cursor0 or libxcb-cursor0 is needed to load the Qt xcb platform plugin."), xcbNotLoaded, fatal},
         "", ":0", {"\"xcb\" could not be started"}, {"X server", "einstall"}, true},
    };
    for (const auto& c : cases) {
        // Several expectations run for one row, so the trace names the row in each failure.
        SCOPED_TRACE(c.what);
        const orv::PlatformFailure f = orv::platformFailure(c.said, c.platformArgument, c.display, QByteArray());
        for (const QString& s : c.shown)
            EXPECT_TRUE(f.Text.contains(s)) << s.toStdString() << " not in: " << f.Text.toStdString();
        for (const QString& s : c.notShown)
            EXPECT_FALSE(f.Text.contains(s)) << s.toStdString() << " in: " << f.Text.toStdString();
        EXPECT_EQ(f.ShowToolkitWords, c.toolkitWords);
    }
}
