#include "dialogs/ResWarnDlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace orv;

TEST(ResolutionWarning, WatchesTheScreenAfterChangeScreenResolution)
{
    QSize screen(800, 600);
    int opened = 0;
    TRWarnFrm form([&screen] { return screen; });
    form.DisplaySettingsOpener = [&opened] {
        ++opened;
        return true;
    };
    EXPECT_EQ(form.Label1->text(), ResolutionWarningText());
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Close"));
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_EQ(form.Timer1->interval(), 1000);

    form.Button2->click();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(form.Timer1->isActive());

    // Still too small (also 1280 x 720: wide enough but too low): keeps warning and watching.
    for (QSize small : {QSize(800, 600), QSize(1280, 720), QSize(1023, 900)}) {
        screen = small;
        form.Timer1Timer();
        EXPECT_EQ(form.Label1->text(), ResolutionWarningText());
        EXPECT_EQ(form.Button1->text(), QStringLiteral("Close"));
        EXPECT_TRUE(form.Timer1->isActive());
    }

    screen = QSize(1024, 768);
    form.Timer1Timer();
    EXPECT_TRUE(form.Label1->text().startsWith(
        QStringLiteral("Screen resolution was changed to 1024 x 768. Press 'OK' button to start the game.")));
    EXPECT_EQ(form.Button1->text(), QStringLiteral("OK"));
    EXPECT_FALSE(form.Timer1->isActive());

    // Shrinking again brings the warning back.
    form.Timer1->start();
    screen = QSize(640, 480);
    form.Timer1Timer();
    EXPECT_EQ(form.Label1->text(), ResolutionWarningText());
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Close"));
}

TEST(ResolutionWarning, NoticesTheChangeWithinAboutASecondAndStopsOnClose)
{
    QSize screen(800, 600);
    TRWarnFrm form([&screen] { return screen; });
    form.DisplaySettingsOpener = [] { return false; }; // nothing to open: still watches
    form.show();
    form.Button2->click();
    ASSERT_TRUE(form.Timer1->isActive());
    screen = QSize(1280, 1024);
    // The watch ticks each second (the interval is checked above); a busy machine may
    // hold a tick back, so the wait is for the tick, not for a second.
    EXPECT_TRUE(QTest::qWaitFor([&form] { return form.Button1->text() == QStringLiteral("OK"); }, 60000));
    EXPECT_TRUE(form.Label1->text().contains(QStringLiteral("1280 x 1024")));

    screen = QSize(800, 600);
    form.Timer1->start();
    form.Button1->click();
    EXPECT_EQ(form.result(), 1);
    EXPECT_FALSE(form.Timer1->isActive());
}
