/*
 * Checks when themed widgets open and close their theme handles, and which part and state numbers
 * they ask for when drawn. Most cases put a RecordingThemeProvider in place before any widget
 * exists, drive a widget through setters or hand-made events, and compare the provider's text log
 * of calls. Compose() draws a widget on demand, so the log is cleared just before it and read just
 * after. The recorder and its scope are declared ahead of the form, so the widgets are destroyed
 * first and their last close calls still reach it.
 */
#include "ThemedFixture.h"

#include "widgets/themed/EnhCheckCtl.h"
#include "widgets/themed/EnhGroupBox.h"
#include "widgets/themed/EnhPanel.h"

#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <memory>

using namespace orv;
using orv::test::themedTestFont;

TEST(ThemeProvider, NullProviderThemesNothing)
{
    NullThemeProvider none;
    ScopedThemeProvider scope(none);
    QWidget form;
    auto* box = new TEnhCheckBox(&form);
    box->SetCaption("Plain");
    form.show();
    EXPECT_EQ(box->ThemeHandle(), 0u);
    EXPECT_FALSE(box->ThemeApplied());
    // Starts at an odd value so that the comparison after the refused call shows the argument was
    // left untouched.
    QSize size(1, 2);
    EXPECT_EQ(GetThemePartSizeByClass("BUTTON", box, BP_CHECKBOX, 1, TS_TRUE, size), E_NOTIMPL_RESULT);
    EXPECT_EQ(size, QSize(1, 2));
}

// The recorder numbers handles in the order they are opened, so 1, 2 and 3 tell apart the first
// showing, the reopening after a style change and the switch back on.
TEST(ThemeProvider, HandleFollowsTheWidget)
{
    RecordingThemeProvider rec;
    ScopedThemeProvider scope(rec);
    // Held by pointer so that the form can be destroyed inside the test, while the recorder is
    // still there to be read.
    auto form = std::make_unique<QWidget>();
    auto* box = new TEnhCheckBox(form.get());
    EXPECT_TRUE(rec.callsStartingWith("open").isEmpty()); // no window yet
    box->SetUseXPThemes(false);
    box->SetUseXPThemes(true); // before the window exists only the value changes
    EXPECT_TRUE(rec.calls.isEmpty());
    form->show();
    ASSERT_EQ(rec.callsStartingWith("open"), QStringList{"open BUTTON 1"});
    EXPECT_TRUE(box->ThemeApplied());

    // A style change reopens it.
    QEvent style(QEvent::StyleChange);
    QCoreApplication::sendEvent(box, &style);
    EXPECT_EQ(rec.callsStartingWith("close"), QStringList{"close 1"});
    EXPECT_EQ(box->ThemeHandle(), 2u);

    // Switching the themes off closes it; the same value twice does nothing.
    box->SetUseXPThemes(false);
    box->SetUseXPThemes(false);
    EXPECT_EQ(rec.callsStartingWith("close"), (QStringList{"close 1", "close 2"}));
    EXPECT_FALSE(box->ThemeApplied());
    box->SetUseXPThemes(true);
    EXPECT_EQ(box->ThemeHandle(), 3u);

    // Unmapped classes open nothing.
    rec.classesWithoutData << "BUTTON";
    // The box still holds handle 3 here, so the style change must drop it as well as fail to get a
    // new one.
    QCoreApplication::sendEvent(box, &style);
    EXPECT_FALSE(box->ThemeApplied());
    rec.classesWithoutData.clear();
    QCoreApplication::sendEvent(box, &style);
    ASSERT_TRUE(box->ThemeApplied());

    // Read before the reset, because the box is destroyed together with the form.
    const HTHEME last = box->ThemeHandle();
    form.reset();
    EXPECT_EQ(rec.calls.last(), QStringLiteral("close %1").arg(last));
    EXPECT_TRUE(rec.open.empty());
}

// The states run in fours: unchecked from 1, checked from 5, grayed from 9, each in the order
// normal, hot, pressed, disabled. A grayed box that is hot but not pressed is 9 + 1 = 10. Disabled
// wins over hot and pressed (the case expecting 4), and pressed needs no hover (the case expecting
// 7).
TEST(ThemeProvider, CheckBoxStatesOneToTwelve)
{
    RecordingThemeProvider rec;
    ScopedThemeProvider scope(rec);
    QWidget form;
    form.setFont(themedTestFont());
    auto* box = new TEnhCheckBox(&form);
    box->SetAllowGrayed(true);
    box->SetCaption("States");
    auto* radio = new TEnhRadioButton(&form);
    radio->move(0, 40);
    form.show();

    struct Case {
        TCheckBoxState state;
        bool enabled, hot, pressed;
        int expected;
    };
    const Case cases[] = {
        {cbUnchecked, true, false, false, 1}, {cbUnchecked, true, true, false, 2},
        {cbUnchecked, true, true, true, 3},   {cbUnchecked, false, true, true, 4},
        {cbChecked, true, false, false, 5},   {cbChecked, true, true, false, 6},
        {cbChecked, true, false, true, 7},    {cbChecked, false, false, false, 8},
        {cbGrayed, true, false, false, 9},    {cbGrayed, true, true, false, 10},
        {cbGrayed, true, true, true, 11},     {cbGrayed, false, false, true, 12},
    };
    for (const Case& c : cases) {
        // The case before may have left the box disabled and hot; enabling it and sending a leave
        // gives every case the same start.
        box->setEnabled(true);
        box->SetState(c.state);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(box, &leave);
        if (c.hot) {
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QCoreApplication::sendEvent(box, &enter);
        }
        if (c.pressed) {
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), box->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &press);
        }
        // Disabling comes last because a disabled widget ignores mouse presses.
        box->setEnabled(c.enabled);
        rec.calls.clear();
        box->Compose();
        EXPECT_EQ(rec.callsStartingWith("background"),
                  QStringList{QStringLiteral("background %1 3 %2").arg(box->ThemeHandle()).arg(c.expected)})
            << int(c.state) << c.enabled << c.hot << c.pressed;
        if (c.pressed) {
            // Enabled again so that the release is delivered; it lands far from the press at (2,
            // 2), to end the press without a click.
            box->setEnabled(true);
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(500, 500), box->mapToGlobal(QPointF(500, 500)),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &release);
        }
    }
    // A disabled box's caption is drawn grayed through the theme; the radio button draws part number 2.
    box->setEnabled(false);
    rec.calls.clear();
    box->Compose();
    // value(0) gives an empty string when no text was drawn, so the check fails instead of reading
    // past the end of the list.
    EXPECT_EQ(rec.callsStartingWith("text").value(0), QStringLiteral("text %1 3 1 1 States").arg(box->ThemeHandle()));
    rec.calls.clear();
    radio->SetChecked(true);
    radio->Compose();
    // A checked radio button at rest has state 5, numbered like the checked box.
    EXPECT_EQ(rec.callsStartingWith("background"), QStringList{QStringLiteral("background %1 2 5").arg(radio->ThemeHandle())});

    // Installing the null provider takes every widget back to the classic look.
    NullThemeProvider none;
    // The provider is swapped while the widgets live, so the handles of both the box and the radio
    // button must go back to the recorder.
    ThemeProvider::install(&none);
    EXPECT_FALSE(box->ThemeApplied());
    EXPECT_TRUE(rec.open.empty());
}

TEST(ThemeProvider, StyleProviderDrawsTheMappedElement)
{
    const std::unique_ptr<QStyle> owned(QStyleFactory::create("Fusion"));
    QStyle* fusion = owned.get();
    ASSERT_NE(fusion, nullptr);
    QWidget host; // goes before the style it uses
    host.setStyle(fusion);
    StyleThemeProvider styled;
    EXPECT_TRUE(styled.ActiveAtStart());
    EXPECT_EQ(styled.OpenThemeData(&host, "NOSUCHCLASS"), 0u);
    // The semicolon separates class names to try. The unknown one alone gave 0 above, so this
    // handle must come from BUTTON.
    const HTHEME h = styled.OpenThemeData(&host, "NOSUCHCLASS;BUTTON");
    ASSERT_NE(h, 0u);
    QSize size;
    ASSERT_TRUE(styled.GetThemePartSize(h, BP_CHECKBOX, 1, TS_TRUE, size));
    EXPECT_EQ(size, QSize(fusion->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &host),
                          fusion->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, &host)));

    // State 6 of the check box is checked and hot: the style draws exactly that.
    const QRect r(0, 0, size.width(), size.height());
    QImage viaTheme(size, QImage::Format_ARGB32_Premultiplied), direct(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without the fills, spots the style leaves undrawn could
    // differ between the two images.
    viaTheme.fill(Qt::transparent);
    direct.fill(Qt::transparent);
    {
        QPainter p(&viaTheme);
        styled.DrawThemeBackground(h, p, BP_CHECKBOX, 6, r, nullptr);
    }
    {
        QPainter p(&direct);
        QStyleOptionButton opt;
        opt.initFrom(&host);
        opt.rect = r;
        // Set after initFrom, which fills in the state from the host and would overwrite this one.
        opt.state = QStyle::State_Enabled | QStyle::State_On | QStyle::State_MouseOver;
        fusion->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p, &host);
    }
    EXPECT_EQ(viaTheme, direct);
    styled.CloseThemeData(h);
    EXPECT_EQ(styled.openCount(), 0);
}

TEST(ThemeProvider, GroupBoxAsksTheButtonClassForItsBox)
{
    RecordingThemeProvider rec;
    ScopedThemeProvider scope(rec);
    QWidget form;
    form.setFont(themedTestFont());
    auto* group = new TEnhGroupBox(&form);
    group->SetCaption("Group");
    group->SetShowCheckBox(true);
    group->resize(120, 60);
    form.show();
    // Drops the opening done at show from the log, so the opens and closes counted below belong to
    // the drawing alone.
    rec.calls.clear();
    group->Compose();
    // The check box is drawn through a handle opened and closed for the one call.
    const QStringList opens = rec.callsStartingWith("open BUTTON");
    ASSERT_FALSE(opens.isEmpty());
    EXPECT_EQ(rec.callsStartingWith("close").size(), opens.size());
    // Part 4 is drawn through the handle the group box keeps, not the short-lived one.
    EXPECT_TRUE(rec.calls.contains(QStringLiteral("background %1 4 1").arg(group->ThemeHandle())));
}

TEST(ThemeProvider, ThemedPanelTakesItsParentsBackgroundOrItsColour)
{
    RecordingThemeProvider rec;
    ScopedThemeProvider scope(rec);
    QWidget form;
    auto* panel = new TEnhPanel(&form);
    panel->resize(40, 30);
    panel->SetColor(QColor(1, 2, 3));
    form.show();
    ASSERT_TRUE(panel->ThemeApplied());
    rec.calls.clear();
    panel->Compose();
    EXPECT_EQ(rec.callsStartingWith("parentbackground").size(), 1);
    // The raised bevel is the theme's edge.
    EXPECT_EQ(rec.callsStartingWith("edge"), QStringList{QStringLiteral("edge %1 32 2 1 %2").arg(panel->ThemeHandle()).arg(BF_RECT | BF_ADJUST)});

    // The colour was set from the start but gave way to the parent's background; with that off,
    // the panel fills itself.
    panel->SetThemedParentBackground(false);
    rec.calls.clear();
    const QImage own = panel->Compose();
    EXPECT_TRUE(rec.callsStartingWith("parentbackground").isEmpty());
    // The middle of the 40 x 30 panel, well away from the bevel.
    EXPECT_EQ(own.pixelColor(20, 15), QColor(1, 2, 3));
}
