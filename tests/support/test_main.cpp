#include "support/CaseHangLimit.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    orv::test::GuardEachCaseAgainstHangs();
    const int failed = RUN_ALL_TESTS();
    // CTest runs a whole suite in one process: it reports the suite as skipped only
    // when every case of it was.
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    if (!failed && qEnvironmentVariableIsSet("ORV_ALL_SKIPPED_EXIT") && unit.test_to_run_count() > 0 &&
        unit.skipped_test_count() == unit.test_to_run_count())
        return qEnvironmentVariableIntValue("ORV_ALL_SKIPPED_EXIT");
    return failed;
}
