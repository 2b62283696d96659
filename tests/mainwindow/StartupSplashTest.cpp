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
  splash->CloseLater();
  EXPECT_LT(t.elapsed(), 200) << "the program goes on while the splash lingers";
  QTest::qWait(TSplashForm::LingerMs - 300);
  ASSERT_FALSE(splash.isNull());
  EXPECT_TRUE(splash->isVisible());
  for (int i = 0; i < 100 && !splash.isNull(); ++i) QTest::qWait(20);
  EXPECT_TRUE(splash.isNull());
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
