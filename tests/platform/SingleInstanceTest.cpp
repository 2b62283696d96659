#include <gtest/gtest.h>

#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUuid>

using namespace orv;

namespace {
QString uniqueKey()
{
    return "ORVSOLCOL-test-" + QUuid::createUuid().toString(QUuid::Id128).left(12);
}
} // namespace

TEST(SingleInstance, SecondStartReachesTheFirstAndAsksItToComeForward)
{
    const QString key = uniqueKey();
    SingleInstance first(key);
    int raised = 0;
    QObject::connect(&first, &SingleInstance::raiseRequested, [&] { ++raised; });
    ASSERT_EQ(first.start(), SingleInstance::Outcome::First);
    EXPECT_TRUE(first.isFirst());

    for (int attempt = 1; attempt <= 2; ++attempt) {
        SingleInstance second(key);
        EXPECT_EQ(second.start(2000), SingleInstance::Outcome::OtherAsked);
        EXPECT_FALSE(second.isFirst());
        QCoreApplication::processEvents();
        EXPECT_EQ(raised, attempt);
    }
}

TEST(SingleInstance, TheNextStartAfterTheFirstEndsIsTheFirstAgain)
{
    const QString key = uniqueKey();
    {
        SingleInstance first(key);
        ASSERT_EQ(first.start(), SingleInstance::Outcome::First);
    }
    SingleInstance again(key);
    EXPECT_EQ(again.start(), SingleInstance::Outcome::First);
}

TEST(SingleInstance, DefaultKeyNamesTheUser)
{
    const QString key = SingleInstance::defaultKey();
    EXPECT_TRUE(key.startsWith("ORVSOLCOL-"));
    EXPECT_GT(key.size(), QString("ORVSOLCOL-").size());
}
