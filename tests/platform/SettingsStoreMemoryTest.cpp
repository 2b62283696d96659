/*
 * Checks that the settings store kept in memory returns what was written and falls back to
 * defaults.
 */
#include <gtest/gtest.h>

#include "platform/SettingsStore.h"

using orv::MemorySettingsStore;

TEST(MemorySettingsStore, ReadsBackWhatWasWrittenAndDefaultsOtherwise)
{
    MemorySettingsStore s;
    s.writeInteger("Duziz", "Game", 42);
    s.writeBool("Duziz", "Fade", true);
    s.writeString("Duziz", "Name", "abc");
    s.writeString("Duziz", "Bad", "12a");
    EXPECT_EQ(s.readInteger("Duziz", "Game", 0), 42);
    EXPECT_TRUE(s.readBool("Duziz", "Fade", false));
    EXPECT_EQ(s.readString("Duziz", "Name"), "abc");
    // Text that is not wholly a number gives the default, not the leading 12.
    EXPECT_EQ(s.readInteger("Duziz", "Bad", 7), 7);
    EXPECT_EQ(s.readInteger("Duziz", "Missing", -3), -3);
    s.writeString("Toolbar2\\Sub", "X", "1");
    // Erasing a section takes its sub-sections along.
    s.eraseSection("Toolbar2");
    EXPECT_FALSE(s.sectionExists("Toolbar2\\Sub"));
    EXPECT_TRUE(s.sectionExists("Duziz"));
}
