#include <gtest/gtest.h>

#include "platform/DisplayPlatform.h"

using orv::preferredQtPlatform;

TEST(DisplayPlatform, WaylandSessionsStartOnXcbUnlessTheUserChose)
{
    const struct { const char* qpa; const char* session; const char* wayland; const char* x11; const char* want; } cases[] = {
        {"", "wayland", "wayland-0", ":0", "xcb"},
        {"", "", "wayland-0", ":0", "xcb"},
        {"", "wayland", "", ":1", "xcb"},
        {"wayland", "wayland", "wayland-0", ":0", ""}, // the user's choice stands
        {"", "x11", "", ":0", ""},
        {"", "wayland", "wayland-0", "", ""}, // no X server to reach
        {"", "", "", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(preferredQtPlatform(c.qpa, c.session, c.wayland, c.x11), QByteArray(c.want))
            << c.qpa << "|" << c.session << "|" << c.wayland << "|" << c.x11;
}
