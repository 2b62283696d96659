#include "dialogs/ChartDialogs.h"
#include "dialogs/RecordDialogs.h"
#include "session/SessionRecords.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QTemporaryDir>

namespace orv::test {
namespace {

// The main window's tests open the chart dialogs as the program does, from the module
// beside them; each test runs in a process of its own, so the module's state is its own.
struct ChartModule : ::testing::Test {
  QTemporaryDir dir;
  TSessionRecords records{TRecordPaths::InFolder(dir.path())};
  QStringList ran, errors;
  TRecordDialogContext context() {
    TRecordDialogContext c;
    c.Records = &records;
    c.Exec = [this](QDialog& d) {
      ran << QString::fromLatin1(d.metaObject()->className());
      return 1;
    };
    c.ShowError = [this](const QString& text) { errors << text; };
    return c;
  }
};

TEST_F(ChartModule, EveryChartOpensFromTheModule) {
  SetChartModulePath(QString());
  ASSERT_EQ(OpenChartDialogs(), ChartDialogsState::Opened);
  const TRecordDialogContext c = context();
  ShowWinLossPie(c, QStringLiteral("Klondike"), 2, 1, nullptr);
  ShowScoreHistory(c, nullptr);
  EXPECT_EQ(ran, (QStringList{QStringLiteral("orv::TstatGraph"), QStringLiteral("orv::TdgGraph")}));
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(ChartModule, WithoutTheModuleTheChartsSaySoAndNothingOpens) {
  SetChartModulePath(dir.filePath(QStringLiteral("liborv_charts.so")));
  PreloadChartDialogs();
  ShowScoreHistory(context(), nullptr);
  ShowHiScores(context(), 108, nullptr);
  EXPECT_TRUE(ran.isEmpty());
  ASSERT_EQ(errors.size(), 2);
  EXPECT_TRUE(errors[0].startsWith(QStringLiteral("The charts cannot be shown: "))) << errors[0].toStdString();
  EXPECT_TRUE(errors[0].contains(QStringLiteral("liborv_charts.so"))) << errors[0].toStdString();
  EXPECT_EQ(OpenChartDialogs(), ChartDialogsState::Failed);
  SetChartModulePath(QString());
}

}  // namespace
}  // namespace orv::test
