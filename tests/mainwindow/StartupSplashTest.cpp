// The splash form: its look, and that it goes away by itself without holding up the
// program.

#include "dialogs/SplashForm.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace orv::test {
namespace {

TEST(StartupSplash, ShowsItsPictureAndLeavesAfterItsTimeWithoutBlocking) {
  QPointer<TSplashForm> splash = new TSplashForm;
  EXPECT_EQ(splash->size(), QSize(TSplashForm::ClientWidth, TSplashForm::ClientHeight));
  EXPECT_EQ(splash->Label3->text(), QStringLiteral("Version 5.4"));
  EXPECT_TRUE(splash->Label6->text().isEmpty());
  EXPECT_EQ(TSplashForm::SplashPicture().size(), QSize(400, 250));
  splash->show();
  QElapsedTimer t;
  t.start();
  qint64 hiddenAfter = -1;
  QObject::connect(splash.data(), &QObject::destroyed, [&] { hiddenAfter = t.elapsed(); });
  splash->CloseLater();
  // The program goes on while the splash lingers: it is still up when the call returns,
  // and stays up for its whole time, however slowly the machine runs.
  ASSERT_FALSE(splash.isNull()) << "the program waited for the splash";
  EXPECT_TRUE(splash->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 60000));
  // It lingers 1.4 s; a coarse timer may end its time up to a twentieth early.
  EXPECT_GE(hiddenAfter, 1400 - 1400 / 20);
}

}  // namespace
}  // namespace orv::test

#include "dialogs/AboutDlg.h"
#include "session/Settings.h"

namespace orv::test {
namespace {

TEST(StartupSplash, SplashAboutBoxAndStoredVersionShowOneVersion) {
  TSplashForm splash;
  EXPECT_EQ(splash.Label3->text(), AboutVersionText(false));
  EXPECT_EQ(AboutVersionText(false), QStringLiteral("Version ") + SettingsVersionText);
  EXPECT_EQ(AboutVersionText(true), QStringLiteral("Version 5.4 +"));
  EXPECT_TRUE(AboutBuildText().startsWith(QStringLiteral("Build 5.4")));
}

}  // namespace
}  // namespace orv::test
