/*
 * Saves tool window layouts to a settings store, loads them again and checks where the bars end
 * up. SetUp puts Toolbar2 in dock1 and DemoToolbar in dock2, both full size. Saving writes a
 * section for each of them, named after the bar, with its dock given by name; loading finds bars
 * and docks by those names. Several tests skip the saving and write sections by hand, to feed the
 * loader old, partial or absurd values.
 */
#include "ToolbarFixture.h"

#include "platform/SettingsStore.h"
#include "support/RecordingStore.h"
#include "widgets/toolbars/ToolWindowLayout.h"

using namespace orv;
using orv::test::RecordingStore;
using orv::test::ToolbarTest;

namespace {

class LayoutStoreTest : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        main = makeBar("Toolbar2", dock1, {22, 22, 22});
        main->SetDragHandleStyle(dhSingle);
        main->SetFullSize(true);
        demo = makeBar("DemoToolbar", dock2, {22, 22});
        demo->SetDockableTo(DockBit(dpBottom));
        demo->SetFullSize(true);
    }

    // Writes only the keys given, so keys from an earlier call in the same test stay in the
    // section. Values are text, even for numbers, which lets a test store "abc" as a row.
    void writeSection(const QString& section, std::initializer_list<std::pair<const char*, QString>> values)
    {
        for (const auto& [name, value] : values)
            store.writeString(section, name, value);
    }

    MemorySettingsStore store;
    TToolbar* main = nullptr;
    TToolbar* demo = nullptr;
};

} // namespace

TEST_F(LayoutStoreTest, PositionsRoundTripWithTheirNamesAndOrder)
{
    demo->SetFloatingPosition({150, 200});
    demo->ToggleDocking(); // floats, remembering Dock2
    demo->SetFloatRightX(40);
    main->SetDockRow(0);
    RecordingStore rec;
    SaveToolWindowLayout(form.get(), rec, "Software\\Kestro Duziz");
    const QString s = "Software\\Kestro Duziz\\DemoToolbar";
    QStringList expected;
    for (const char* n : {"Rev", "Visible", "DockedTo", "LastDock", "DockRow", "DockPos", "FloatLeft", "FloatTop", "FloatRightX"})
        expected << s + "/" + n;
    // Toolbar2 is saved first and takes nine writes as well; mid(9) skips them to reach
    // DemoToolbar's.
    EXPECT_EQ(rec.writes.mid(9), expected);
    EXPECT_EQ(rec.writes.first(), "Software\\Kestro Duziz\\Toolbar2/Rev");
    // A floating bar has "+" in place of a dock name; the dock it goes back to is kept apart, in
    // LastDock.
    EXPECT_EQ(rec.mem.readString(s, "DockedTo"), "+");
    EXPECT_EQ(rec.mem.readString(s, "LastDock"), "Dock2");
    EXPECT_EQ(rec.mem.readInteger(s, "FloatLeft", 0), 150);
    EXPECT_EQ(rec.mem.readInteger(s, "FloatRightX", 0), 40);
    EXPECT_EQ(rec.mem.readString("Software\\Kestro Duziz\\Toolbar2", "DockedTo"), "Dock1");

    // Move everything about, then restore.
    main->SetDockedTo(dock3);
    main->SetVisible(false);
    demo->SetDockedTo(dock2);
    demo->SetFloatRightX(0);
    LoadToolWindowLayout(form.get(), rec, "Software\\Kestro Duziz");
    EXPECT_EQ(main->DockedTo(), dock1);
    EXPECT_TRUE(main->Visible());
    EXPECT_EQ(main->width(), dock1->ClientLength());
    EXPECT_TRUE(demo->Floating());
    EXPECT_EQ(demo->pos(), QPoint(150, 200));
    EXPECT_EQ(demo->FloatRightX(), 40);
    EXPECT_EQ(demo->LastDock(), dock2);
    // Docking again shows that the restored LastDock is really used.
    demo->ToggleDocking();
    EXPECT_EQ(demo->DockedTo(), dock2);
}

TEST_F(LayoutStoreTest, ABarSavedOffScreenComesBackOnScreen)
{
    // Without a base path in the call, the section is just the bar's name. Toolbar2 has no section
    // here.
    writeSection("DemoToolbar", {{"Rev", "3"}, {"Visible", "1"}, {"DockedTo", "+"}, {"FloatLeft", "-500"}, {"FloatTop", "-500"}});
    LoadToolWindowLayout(form.get(), store);
    ASSERT_TRUE(demo->Floating());
    EXPECT_EQ(demo->pos(), QPoint(0, 0));
    EXPECT_TRUE(demo->isVisible());
}

TEST_F(LayoutStoreTest, BarsRestoredIntoOneDockArrangeItOnce)
{
    writeSection("Toolbar2", {{"Rev", "3"}, {"Visible", "1"}, {"DockedTo", "Dock3"}, {"DockRow", "0"}, {"DockPos", "0"}});
    writeSection("DemoToolbar", {{"Rev", "3"}, {"Visible", "1"}, {"DockedTo", "Dock3"}, {"DockRow", "1"}, {"DockPos", "0"}});
    // SetUp allows this bar only the bottom position, so it is opened to all before Dock3 is asked
    // for.
    demo->SetDockableTo(AllDockPositions);
    const int before = dock3->ArrangeCount();
    LoadToolWindowLayout(form.get(), store);
    // Two bars arrive but the dock is arranged once, so arranging has to wait until both are in
    // place.
    EXPECT_EQ(dock3->ArrangeCount() - before, 1);
    EXPECT_EQ(main->DockedTo(), dock3);
    EXPECT_EQ(demo->DockedTo(), dock3);
    EXPECT_EQ(main->DockRow(), 0);
    EXPECT_EQ(demo->DockRow(), 1);
    // Dock3 is vertical, so its rows are columns: row 1 starts at the right edge of row 0.
    EXPECT_EQ(demo->x(), main->x() + main->width());
    EXPECT_EQ(dock1->height(), 1);
}

TEST_F(LayoutStoreTest, StoredNumbersAreCheckedBeforeUse)
{
    // The demonstration bar sits in row 1 of the top dock, below the main toolbar.
    demo->SetDockedTo(dock1);
    ASSERT_EQ(demo->DockRow(), 1);
    // Each value must count as missing and leave the bar in row 1. Taken literally, -5 would be
    // compacted to row 0; "abc" and the empty text are no numbers, and 2147483648 is one more than
    // a 32-bit int holds.
    for (const char* bad : {"-5", "99999999", "abc", "2147483648", ""}) {
        SCOPED_TRACE(bad);
        writeSection("DemoToolbar", {{"Rev", "3"}, {"Visible", "1"}, {"DockedTo", "Dock1"}, {"DockRow", bad}});
        LoadToolWindowLayout(form.get(), store);
        EXPECT_EQ(demo->DockedTo(), dock1);
        EXPECT_EQ(demo->DockRow(), 1);
        EXPECT_EQ(dock1->RowThickness().size(), 2u);
    }

    // Negative positions are real places; absurd ones count as missing.
    struct Case {
        const char* left;
        const char* top;
        QPoint expected;
    };
    // Each coordinate is judged alone: -2000000 is dropped to 0 while the 40 beside it is kept.
    // 3000000 would fit an int but is still refused, so the limit is tighter than the type's
    // range.
    const Case cases[] = {
        {"-1", "-8", {-1, -8}},
        {"99999999999", "3000000", {0, 0}},
        {"-2000000", "40", {0, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        writeSection("DemoToolbar", {{"Rev", "3"}, {"Visible", "1"}, {"DockedTo", "+"}, {"FloatLeft", c.left}, {"FloatTop", c.top},
                                     {"FloatRightX", "99999999999"}});
        LoadToolWindowLayout(form.get(), store);
        EXPECT_TRUE(demo->Floating());
        EXPECT_EQ(demo->FloatingPosition(), c.expected);
        EXPECT_EQ(demo->FloatRightX(), 0);
    }
}

TEST_F(LayoutStoreTest, RevisionsAndDocksThatCannotBeUsed)
{
    // Rev 2 restores the place but not the last dock; a missing Rev is ignored.
    writeSection("DemoToolbar", {{"Rev", "2"}, {"Visible", "1"}, {"DockedTo", "+"}, {"LastDock", "Dock1"}, {"FloatLeft", "50"}, {"FloatTop", "60"}});
    // With no Rev, neither the Visible 0 nor the Dock3 given here may take effect.
    writeSection("Toolbar2", {{"Visible", "0"}, {"DockedTo", "Dock3"}});
    LoadToolWindowLayout(form.get(), store);
    EXPECT_TRUE(demo->Floating());
    EXPECT_EQ(demo->pos(), QPoint(50, 60));
    EXPECT_EQ(demo->LastDock(), dock2) << "kept from before, not read";
    EXPECT_EQ(main->DockedTo(), dock1);
    EXPECT_TRUE(main->Visible());

    // A dock that does not allow dragging is stored as empty, and such a section only
    // restores Visible.
    dock1->SetAllowDrag(false);
    main->SetVisible(false);
    SaveToolWindowLayout(form.get(), store);
    // The default "x" tells a stored empty text from a key that was never written.
    EXPECT_EQ(store.readString("Toolbar2", "DockedTo", "x"), "");
    main->SetVisible(true);
    main->SetDockRow(0);
    store.writeString("Toolbar2", "DockRow", "1");
    LoadToolWindowLayout(form.get(), store);
    EXPECT_FALSE(main->Visible());
    EXPECT_EQ(main->DockedTo(), dock1);

    // An unknown dock name leaves the bar where it is.
    writeSection("DemoToolbar", {{"Rev", "3"}, {"DockedTo", "Dock9"}});
    LoadToolWindowLayout(form.get(), store);
    EXPECT_TRUE(demo->Floating());
}

TEST_F(LayoutStoreTest, MissingNamesFailWithTheirMessages)
{
    auto expectMessage = [](auto&& fn, const QString& text) {
        try {
            fn();
            ADD_FAILURE() << "no exception for " << text.toStdString();
        } catch (const EDockBarError& e) {
            EXPECT_EQ(e.message(), text);
        }
    };
    dock1->setObjectName("");
    expectMessage([&] { SaveToolWindowLayout(form.get(), store); },
                  "Cannot save tool window's position because DockedTo's Name property not set");
    // Both names are now missing, yet the message is still the dock's: Toolbar2 is handled first
    // and fails on dock1.
    demo->setObjectName("");
    expectMessage([&] { SaveToolWindowLayout(form.get(), store); },
                  "Cannot save tool window's position because DockedTo's Name property not set");
    // In dock2, which has a name, Toolbar2 can be saved, so the failure moves on to the unnamed
    // bar.
    main->SetDockedTo(dock2);
    expectMessage([&] { SaveToolWindowLayout(form.get(), store); },
                  "Cannot save tool window's position because Name property is not set");
    // Loading fails the same way, and the docks are not left suspended.
    expectMessage([&] { LoadToolWindowLayout(form.get(), store); },
                  "Cannot save tool window's position because Name property is not set");
    // If the failed load had left arranging switched off, this move would not raise the count.
    const int before = dock2->ArrangeCount();
    main->SetDockPos(5);
    EXPECT_EQ(dock2->ArrangeCount() - before, 1);
}
