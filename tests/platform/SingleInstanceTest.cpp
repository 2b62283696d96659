#include <gtest/gtest.h>

#include "platform/SingleInstance.h"
#include "tests/support/ListeningCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace orv;

namespace {

struct Folders {
    QTemporaryDir root;
    QString data() const { return root.filePath("data"); }
    QString config() const { return root.filePath("config"); }
    QString other() const { return root.filePath("other"); }
};

} // namespace

TEST(SingleInstance, SecondStartReachesTheFirstAndAsksItToComeForward)
{
    Folders f;
    SingleInstance first({f.data(), f.config()});
    int raised = 0;
    QObject::connect(&first, &SingleInstance::raiseRequested, [&] { ++raised; });
    ASSERT_EQ(first.start(), SingleInstance::Outcome::First);
    EXPECT_TRUE(first.isFirst());
    EXPECT_TRUE(QFileInfo::exists(SingleInstance::lockFilePath(f.data())));
    EXPECT_TRUE(QFileInfo::exists(SingleInstance::lockFilePath(f.config())));

    for (int attempt = 1; attempt <= 2; ++attempt) {
        SingleInstance second({f.data(), f.config()});
        EXPECT_EQ(second.start(60000), SingleInstance::Outcome::OtherAsked);
        EXPECT_FALSE(second.isFirst());
        QCoreApplication::processEvents();
        EXPECT_EQ(raised, attempt);
    }
}

// The copies are told apart by what they write to: sharing the data folder or the
// settings folder with a running copy hands over to it, and a copy on folders of its
// own runs beside it. The folder is named by its real path, so a link to it is the
// same folder.
TEST(SingleInstance, ACopyPerDataFolderAndSettingsFolder)
{
    Folders f;
    ASSERT_TRUE(QDir().mkpath(f.data()));
    const QString linkToData = f.root.filePath("data-link");
    ASSERT_TRUE(QFile::link(f.data(), linkToData));
    SingleInstance first({f.data(), f.config()});
    int raised = 0;
    QObject::connect(&first, &SingleInstance::raiseRequested, [&] { ++raised; });
    ASSERT_EQ(first.start(), SingleInstance::Outcome::First);

    const struct {
        const char* what;
        QStringList folders;
        SingleInstance::Outcome expected;
    } rows[] = {
        {"same data folder, other settings", {f.data(), f.other()}, SingleInstance::Outcome::OtherAsked},
        {"other data folder, same settings", {f.other(), f.config()}, SingleInstance::Outcome::OtherAsked},
        {"the data folder through a link", {linkToData, f.root.filePath("more")}, SingleInstance::Outcome::OtherAsked},
        {"folders of its own", {f.other(), f.root.filePath("more")}, SingleInstance::Outcome::First},
    };
    int asked = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        SingleInstance later(row.folders);
        EXPECT_EQ(later.start(60000), row.expected);
        QCoreApplication::processEvents();
        if (row.expected == SingleInstance::Outcome::OtherAsked)
            ++asked;
        EXPECT_EQ(raised, asked);
    }
    // A start refused on one folder holds none of the others afterwards.
    SingleInstance afterRefusals({f.other()});
    EXPECT_EQ(afterRefusals.start(), SingleInstance::Outcome::First);
}

TEST(SingleInstance, TheNextStartAfterTheFirstEndsIsTheFirstAgain)
{
    Folders f;
    {
        SingleInstance first({f.data(), f.config()});
        ASSERT_EQ(first.start(), SingleInstance::Outcome::First);
    }
    EXPECT_FALSE(QFileInfo::exists(SingleInstance::lockFilePath(f.data())));
    SingleInstance again({f.data(), f.config()});
    EXPECT_EQ(again.start(), SingleInstance::Outcome::First);
}

// The name a copy listens on comes from the user and the folder alone, so every start
// on one folder finds it whatever its temporary folder is; other folders get other
// names.
TEST(SingleInstance, TheSocketNameNamesTheUserAndTheFolder)
{
    Folders f;
    ASSERT_TRUE(QDir().mkpath(f.data()));
    ASSERT_TRUE(QDir().mkpath(f.other()));
    const QByteArray name = SingleInstance::socketName(f.data());
    EXPECT_TRUE(name.startsWith("ORVSOLCOL-" + QByteArray::number(::getuid()) + '-')) << name.constData();
    EXPECT_EQ(SingleInstance::socketName(f.data() + "/"), name);
    EXPECT_NE(SingleInstance::socketName(f.other()), name);
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", f.root.filePath("elsewhere").toLocal8Bit());
    EXPECT_EQ(SingleInstance::socketName(f.data()), name);
    if (tmpdir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdir);
}

// A stray message neither raises the window nor stops the copy from answering the
// next start.
TEST(SingleInstance, OnlyAWholeRequestRaises)
{
    Folders f;
    SingleInstance first({f.data()});
    int raised = 0;
    QObject::connect(&first, &SingleInstance::raiseRequested, [&] { ++raised; });
    ASSERT_EQ(first.start(), SingleInstance::Outcome::First);

    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    const QByteArray name = SingleInstance::socketName(f.data());
    std::memcpy(addr.sun_path + 1, name.constData(), size_t(name.size()));
    const socklen_t len = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), len), 0);
    ASSERT_EQ(::send(fd, "HELLO!\n", 7, 0), 7);
    QElapsedTimer clock;
    clock.start();
    char buf[8];
    ssize_t n = -1;
    while (clock.elapsed() < 60000 && (n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT)) < 0)
        QCoreApplication::processEvents();
    EXPECT_EQ(n, 0) << "the stray caller is closed without an answer";
    ::close(fd);
    EXPECT_EQ(raised, 0);

    SingleInstance second({f.data()});
    EXPECT_EQ(second.start(60000), SingleInstance::Outcome::OtherAsked);
    QCoreApplication::processEvents();
    EXPECT_EQ(raised, 1);
}

// A first copy that listens is alive: a second start waits for its answer beyond the
// time it gives a copy to start listening, so a copy busy starting up on a loaded
// machine is still reached; one that never answers is given up in the end.
TEST(SingleInstance, ACopyThatListensButIsBusyIsWaitedFor)
{
    {
        Folders f;
        // The copy answers only once the start has waited longer than it gives a copy to
        // start listening (its notice comes after that time).
        test::ListeningCopy busy(f.data());
        ASSERT_TRUE(busy.Ready());
        SingleInstance second({f.data(), f.config()});
        QObject::connect(&second, &SingleInstance::stillWaiting, [&busy] { busy.Answer(); });
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(second.start(200, 60000, 400), SingleInstance::Outcome::OtherAsked);
        EXPECT_GT(clock.elapsed(), 200);
    }
    {
        Folders f;
        test::ListeningCopy hung(f.data());
        ASSERT_TRUE(hung.Ready());
        SingleInstance second({f.data(), f.config()});
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(second.start(200, 1000), SingleInstance::Outcome::OtherNotReached);
        EXPECT_GE(clock.elapsed(), 1000);
    }
}

// A start that waits for a copy which listens but does not answer used to say nothing
// for the whole wait (20 s). Once the notice time has passed it tells what it waits
// for; the wait goes on for a copy that answers late, and the player may give it up.
TEST(SingleInstance, AStartThatWaitsSaysSoAndMayStopWaiting)
{
    const struct {
        const char* what;
        bool answersAfterTheNotice;
        SingleInstance::Outcome expected;
    } rows[] = {
        {"a copy that never answers, the wait given up", false, SingleInstance::Outcome::StoppedWaiting},
        {"a copy that answers after the notice", true, SingleInstance::Outcome::OtherAsked},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Folders f;
        // Like a stopped copy: the system queues the request, and nothing answers it
        // until the copy is told to.
        test::ListeningCopy copy(f.data());
        ASSERT_TRUE(copy.Ready());
        SingleInstance second({f.data(), f.config()});
        int notices = 0;
        QObject::connect(&second, &SingleInstance::stillWaiting, [&] {
            ++notices;
            EXPECT_EQ(QFileInfo(second.heldFolder()).canonicalFilePath(), QFileInfo(f.data()).canonicalFilePath());
            if (row.answersAfterTheNotice)
                copy.Answer();
            else
                second.stopWaiting();
        });
        // Waiting for the answer would take a minute: only the notice ends it sooner.
        EXPECT_EQ(second.start(200, 60000, 100), row.expected);
        EXPECT_EQ(notices, 1);
        EXPECT_FALSE(second.isFirst());
    }
}

// Stop Waiting ends the wait there and then, however long the start would still give
// the copy to listen or to answer: a start given up runs no more of its wait (one that
// went on waited silently for the rest of its time after its box had closed). An event
// posted as the wait is given up is delivered only where an event loop runs again: one
// delivered before the start has returned saw the wait go on. It then ends the copy, so
// that such a start returns at once instead of after its whole wait.
TEST(SingleInstance, StopWaitingEndsTheWaitThereAndThen)
{
    Folders f;
    test::ListeningCopy copy(f.data());
    ASSERT_TRUE(copy.Ready());
    SingleInstance second({f.data(), f.config()});
    bool inStart = false, givenUp = false, waitedOn = false;
    QObject context;
    QObject::connect(&second, &SingleInstance::stillWaiting, [&] {
        givenUp = true;
        second.stopWaiting();
        QMetaObject::invokeMethod(
            &context,
            [&] {
                if (!inStart)
                    return;
                waitedOn = true;
                copy.End();
            },
            Qt::QueuedConnection);
    });
    inStart = true;
    // A minute to listen and a minute to answer: only the stop ends it sooner.
    const SingleInstance::Outcome outcome = second.start(60000, 60000, 100);
    inStart = false;
    QCoreApplication::processEvents();
    EXPECT_TRUE(givenUp);
    EXPECT_FALSE(waitedOn) << "the start went on waiting after it was given up";
    EXPECT_EQ(outcome, SingleInstance::Outcome::StoppedWaiting);
    EXPECT_FALSE(second.isFirst());
}

// The copy a start waits for may end during the wait, however it ends: killed while it
// was stopped (the request still queued), or closing the request unanswered on its way
// out and letting go of its lock after. A connection closed without an answer used to
// count as silence: the start gave up with "does not answer" although no copy held the
// lock any more. Now it takes the lock and is the running copy; only a copy that still
// holds the lock makes it give up.
TEST(SingleInstance, AStartWhoseCopyEndsDuringTheWaitTakesOver)
{
    enum class Ending { KilledWithTheRequestQueued, ClosesTheRequestThenEnds, ClosesTwoRequestsThenEnds, KeepsTheLock };
    const struct {
        const char* what;
        Ending ending;
        SingleInstance::Outcome expected;
    } rows[] = {
        {"killed while stopped, the request queued", Ending::KilledWithTheRequestQueued, SingleInstance::Outcome::First},
        {"closes the request unanswered, then ends", Ending::ClosesTheRequestThenEnds, SingleInstance::Outcome::First},
        {"closes the request and the next one, then ends", Ending::ClosesTwoRequestsThenEnds,
         SingleInstance::Outcome::First},
        {"closes the request, listens no more, keeps its lock", Ending::KeepsTheLock,
         SingleInstance::Outcome::OtherNotReached},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Folders f;
        test::ListeningCopy copy(f.data());
        ASSERT_TRUE(copy.Ready());
        SingleInstance second({f.data(), f.config()});
        // The copy ends once the start has shown that it waits for its answer.
        QObject::connect(&second, &SingleInstance::stillWaiting, [&] {
            switch (row.ending) {
            case Ending::KilledWithTheRequestQueued:
                copy.End();
                break;
            case Ending::ClosesTheRequestThenEnds:
                copy.CloseUnanswered(1, test::ListeningCopy::Then::Ends);
                break;
            case Ending::ClosesTwoRequestsThenEnds:
                copy.CloseUnanswered(2, test::ListeningCopy::Then::Ends);
                break;
            case Ending::KeepsTheLock:
                copy.CloseUnanswered(1, test::ListeningCopy::Then::KeepsTheLock);
                break;
            }
        });
        // An answer would be waited for a minute: the copy's end decides sooner. The
        // request is closed at the notice, when less than a pause is left of the time
        // to reach a copy (150 ms): only a closed request counted as one gives the copy
        // that closed two the time to come to its end.
        EXPECT_EQ(second.start(150, 60000, 100), row.expected);
        if (row.expected != SingleInstance::Outcome::First)
            continue;
        // The start that took over is the running copy in every way: it holds both
        // locks, and the next start is sent to it.
        EXPECT_TRUE(second.isFirst());
        int raised = 0;
        QObject::connect(&second, &SingleInstance::raiseRequested, [&] { ++raised; });
        SingleInstance third({f.config()});
        EXPECT_EQ(third.start(60000), SingleInstance::Outcome::OtherAsked);
        QCoreApplication::processEvents();
        EXPECT_EQ(raised, 1);
        SingleInstance fourth({f.data()});
        EXPECT_EQ(fourth.start(60000), SingleInstance::Outcome::OtherAsked);
    }
}
