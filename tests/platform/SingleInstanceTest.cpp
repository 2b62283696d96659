#include <gtest/gtest.h>

#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QUuid>

#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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

// The running copy's socket is this user's alone, and a stray message neither raises the
// window nor stops the copy from answering the next start.
TEST(SingleInstance, OnlyAWholeRequestRaisesAndTheSocketIsPrivate)
{
    const QString key = uniqueKey();
    SingleInstance first(key);
    int raised = 0;
    QObject::connect(&first, &SingleInstance::raiseRequested, [&] { ++raised; });
    ASSERT_EQ(first.start(), SingleInstance::Outcome::First);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(SingleInstance::socketPath(key)).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);

    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(SingleInstance::socketPath(key));
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::send(fd, "HELLO!\n", 7, 0), 7);
    QElapsedTimer clock;
    clock.start();
    char buf[8];
    ssize_t n = -1;
    while (clock.elapsed() < 2000 && (n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT)) < 0)
        QCoreApplication::processEvents();
    EXPECT_EQ(n, 0) << "the stray caller is closed without an answer";
    ::close(fd);
    EXPECT_EQ(raised, 0);

    SingleInstance second(key);
    EXPECT_EQ(second.start(2000), SingleInstance::Outcome::OtherAsked);
    QCoreApplication::processEvents();
    EXPECT_EQ(raised, 1);
}
