// A second start while a copy runs that does not answer at once (stopped, hung, or
// still starting on a busy machine): the start says what it waits for within moments,
// in a box whose button gives the wait up, and still hands over to a copy that answers
// late.

#include "mainwindow/StartupBlock.h"
#include "platform/SettingsStore.h"
#include "platform/SingleInstance.h"
#include "session/records/PlayerStats.h"
#include "session/records/RecordFiles.h"

#include "tests/mainwindow/ProgramProcessHome.h"
#include "tests/support/ListeningCopy.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <map>
#include <optional>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

namespace orv::test {
namespace {

// The box the start shows while it waits, once it is on the screen.
QMessageBox* waitingBox() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
      for (QAbstractButton* b : box->buttons())
        if (b->text() == QStringLiteral("Stop Waiting")) return box;
  return nullptr;
}

// Looks for the box from the start's own waiting loop, and does Act with it once.
void whenTheBoxComes(QObject& context, std::function<void(QMessageBox&)> act) {
  auto* poll = new QTimer(&context);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
    if (QMessageBox* box = waitingBox()) {
      poll->stop();
      poll->deleteLater();
      act(*box);
    }
  });
  poll->start(20);
}

// The box comes while the start waits, names the folder, and its button ends the
// wait; nothing of it stays on the screen.
TEST(SecondStartBox, TheBoxSaysWhatTheStartWaitsForAndItsButtonGivesTheWaitUp) {
  QTemporaryDir root;
  const QString data = root.filePath(QStringLiteral("data"));
  // A copy that listens but never answers, as a stopped one does: the system queues
  // the request and nothing takes it.
  ListeningCopy frozen(data);
  ASSERT_TRUE(frozen.Ready());
  SingleInstance second({data, root.filePath(QStringLiteral("config"))});
  QString text;
  QObject context;
  whenTheBoxComes(context, [&](QMessageBox& box) {
    text = box.text();
    for (QAbstractButton* b : box.buttons())
      if (b->text() == QStringLiteral("Stop Waiting")) b->click();
  });
  // Without the box and its button the start would wait a minute.
  EXPECT_EQ(StartSingleInstance(second, data, 200, SlowMs, 100), SingleInstance::Outcome::StoppedWaiting);
  EXPECT_TRUE(text.contains(QStringLiteral("has not answered yet"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("data folder"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QDir(data).canonicalPath())) << text.toStdString();
  QCoreApplication::processEvents();
  EXPECT_EQ(waitingBox(), nullptr) << "the box stayed after the wait";
}

// The box's button ends the start there and then, however long the start would still
// wait (here a minute for the copy to listen and a minute to answer): the box closing
// while the start waited on silently behind it for the rest of its time was the fault.
// An event posted as the button is pressed is delivered only where an event loop runs
// again: one delivered before the start has returned saw the wait go on. It then ends
// the copy, so that such a start returns at once instead of after its whole wait.
TEST(SecondStartBox, ItsButtonEndsTheStartThereAndThen) {
  QTemporaryDir root;
  const QString data = root.filePath(QStringLiteral("data"));
  ListeningCopy frozen(data);
  ASSERT_TRUE(frozen.Ready());
  SingleInstance second({data, root.filePath(QStringLiteral("config"))});
  bool inStart = false, pressed = false, waitedOn = false;
  QObject context;
  whenTheBoxComes(context, [&](QMessageBox& box) {
    for (QAbstractButton* b : box.buttons())
      if (b->text() == QStringLiteral("Stop Waiting")) {
        pressed = true;
        b->click();
      }
    QMetaObject::invokeMethod(
        &context,
        [&] {
          if (!inStart) return;
          waitedOn = true;
          frozen.End();
        },
        Qt::QueuedConnection);
  });
  inStart = true;
  const SingleInstance::Outcome outcome = StartSingleInstance(second, data, SlowMs, SlowMs);
  inStart = false;
  QCoreApplication::processEvents();
  EXPECT_TRUE(pressed);
  EXPECT_FALSE(waitedOn) << "the start went on waiting after its box had closed";
  EXPECT_EQ(outcome, SingleInstance::Outcome::StoppedWaiting);
}

// A running copy that answers at once gets no box, even from a start that got to its
// wait later than the notice time (a busy machine): the box would only flash up.
TEST(SecondStartBox, ACopyThatAnswersAtOnceGetsNoBox) {
  QTemporaryDir root;
  const QString data = root.filePath(QStringLiteral("data"));
  SingleInstance first({data});
  ASSERT_EQ(first.start(), SingleInstance::Outcome::First);
  SingleInstance second({data, root.filePath(QStringLiteral("config"))});
  int notices = 0;
  QObject::connect(&second, &SingleInstance::stillWaiting, [&] { ++notices; });
  // The process has run longer than a notice time of nothing.
  EXPECT_EQ(StartSingleInstance(second, data, 200, SlowMs, 0), SingleInstance::Outcome::OtherAsked);
  EXPECT_EQ(notices, 0);
}

// --- the program as processes ---

class SecondStart : public ProgramProcessHome {
 protected:
  void launch(QProcess& p) {
    p.setProcessEnvironment(env);
    p.setProgram(program);
    p.start();
    ASSERT_TRUE(p.waitForStarted(SlowMs));
  }
  // How long the process has run by the system's account (the start time in its stat
  // line, in clock ticks since the boot); nothing once it is gone.
  static std::optional<qint64> runTimeMs(const QProcess& p) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(p.processId()));
    timespec now{};
    if (!stat.open(QIODevice::ReadOnly) || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() <= 19) return std::nullopt;
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000 - fields[19].toLongLong() * 1000 / ::sysconf(_SC_CLK_TCK);
  }
  // A step's time in the process's trace ("orv-trace <step> <ms since main> <ms since
  // the epoch>"): Field 2 or 3.
  static std::optional<qint64> traceField(const QByteArray& out, const QByteArray& step, int field) {
    for (const QByteArray& line : out.split('\n')) {
      const QList<QByteArray> f = line.split(' ');
      if (f.size() >= 4 && f[0] == "orv-trace" && f[1] == step) return f[field].toLongLong();
    }
    return std::nullopt;
  }
  static std::optional<qint64> traceMs(const QByteArray& out, const QByteArray& step) {
    return traceField(out, step, 2);
  }
  static std::optional<qint64> traceEpochMs(const QByteArray& out, const QByteArray& step) {
    return traceField(out, step, 3);
  }
  // Waits until the process wrote Text to its error output, or ended.
  static bool waitForText(QProcess& p, QByteArray& seen, const char* Text) {
    QDeadlineTimer deadline(SlowMs);
    while (!seen.contains(Text) && !deadline.hasExpired() && p.state() == QProcess::Running) {
      p.waitForReadyRead(100);
      seen += p.readAllStandardError();
    }
    seen += p.readAllStandardError();
    return seen.contains(Text);
  }
};

// A first copy that is stopped (here with SIGSTOP) accepts the request and does not
// answer: the second start used to say nothing for 20 s. It now says at once what it
// waits for, goes on waiting, and hands over when the first copy runs again.
TEST_F(SecondStart, AStartThatWaitsForAStoppedCopySaysSoAndHandsOverWhenItGoesOn) {
  QProcess first;
  launch(first);
  QByteArray firstOut;
  ASSERT_TRUE(waitForText(first, firstOut, "orv-trace created")) << firstOut.constData();
  ASSERT_EQ(::kill(pid_t(first.processId()), SIGSTOP), 0);

  QProcess second;
  QElapsedTimer clock;
  clock.start();
  launch(second);
  QByteArray secondOut;
  // When the process started, by the wall clock its trace counts in.
  const std::optional<qint64> ran = runTimeMs(second);
  const qint64 startedAt = QDateTime::currentMSecsSinceEpoch() - ran.value_or(0);
  const bool told = waitForText(second, secondOut, "has not answered yet");
  const qint64 toldAfter = clock.elapsed();
  const bool stillWaiting = second.state() == QProcess::Running;
  ::kill(pid_t(first.processId()), SIGCONT);
  EXPECT_TRUE(told) << secondOut.constData();
  EXPECT_TRUE(stillWaiting) << "the start had ended before it was told: " << secondOut.constData();
  RecordProperty("told_after_ms", std::to_string(toldAfter));
  // Not before the program has run the notice time (2 s), by the system's count: a
  // copy still starting is given that long to answer. Both counts start on a whole
  // clock tick, so either may be up to one tick late.
  const std::optional<qint64> noticeAt = traceEpochMs(secondOut, "still-waiting");
  EXPECT_TRUE(ran && noticeAt) << secondOut.constData();
  if (ran && noticeAt) {
    EXPECT_GE(*noticeAt - startedAt, 2000 - 2 * 1000 / ::sysconf(_SC_CLK_TCK));
  }

  EXPECT_TRUE(second.waitForFinished(SlowMs));
  secondOut += second.readAllStandardError();
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_FALSE(secondOut.contains("does not answer")) << secondOut.constData();
  EXPECT_FALSE(secondOut.contains("orv-trace created")) << secondOut.constData();
  EXPECT_TRUE(waitForText(first, firstOut, "orv-trace raise-requested")) << firstOut.constData();
  first.kill();
  first.waitForFinished(5000);
}

// A first copy stopped, a second start waiting for it, and the first copy ended during
// the wait (killed, as a player ends one that hangs). The start used to take the closed
// connection for silence and end with "does not answer", leaving no copy running. It
// now takes the lock over and starts with the stored settings and statistics, which
// the killed copy never got to write.
TEST_F(SecondStart, AStartWhoseCopyIsKilledDuringTheWaitStartsWithEverySetting) {
  const std::map<QString, QString> stored{{QStringLiteral("Game"), QStringLiteral("108")},
                                          {QStringLiteral("BoardColor"), QStringLiteral("8421376")},
                                          {QStringLiteral("Fade"), QStringLiteral("0")},
                                          {QStringLiteral("Timer"), QStringLiteral("0")},
                                          {QStringLiteral("Confirm_On_Exit"), QStringLiteral("0")},
                                          {QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}};
  {
    auto s = openIniSettingsStore(iniPath());
    for (const auto& [name, value] : stored) s->writeString(QStringLiteral("Duziz"), name, value);
    s->writeString(QStringLiteral("Duziz"), QStringLiteral("u"), QStringLiteral("41"));
    ASSERT_TRUE(s->flush());
  }
  TPlayerList players;
  players.Players.push_back(NewPlayerStats(QStringLiteral("Kept"), TodayAsDays()));
  ASSERT_TRUE(SaveStatistics(tmp.filePath(QStringLiteral("data/orvstat.dat")), players));

  QProcess first;
  launch(first);
  QByteArray firstOut;
  ASSERT_TRUE(waitForText(first, firstOut, "orv-trace created")) << firstOut.constData();
  ASSERT_EQ(::kill(pid_t(first.processId()), SIGSTOP), 0);

  // The second start runs and ends through its own menu, which writes its settings.
  env.insert(QStringLiteral("ORV_RUN_AT_START"), QStringLiteral("Exit"));
  QProcess second;
  launch(second);
  QByteArray secondOut;
  const bool told = waitForText(second, secondOut, "has not answered yet");
  ::kill(pid_t(first.processId()), SIGKILL);
  first.waitForFinished(SlowMs);
  ASSERT_TRUE(told) << secondOut.constData();

  const bool ended = second.state() == QProcess::NotRunning || second.waitForFinished(SlowMs);
  secondOut += second.readAllStandardError();
  if (!ended) second.kill();
  EXPECT_TRUE(ended) << secondOut.constData();
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_FALSE(secondOut.contains("does not answer")) << secondOut.constData();
  EXPECT_TRUE(secondOut.contains("orv-trace created")) << secondOut.constData();
  EXPECT_TRUE(secondOut.contains("orv-trace run Exit")) << secondOut.constData();
  EXPECT_TRUE(secondOut.contains("has ended; this start goes on")) << secondOut.constData();

  auto s = openIniSettingsStore(iniPath());
  for (const auto& [name, value] : stored)
    EXPECT_EQ(s->readString(QStringLiteral("Duziz"), name, QStringLiteral("(none)")), value) << name.toStdString();
  EXPECT_EQ(s->readString(QStringLiteral("Duziz"), QStringLiteral("u"), QString()), QStringLiteral("42"))
      << "the run was counted once, by the start that ran";
  const TStatisticsLoad after = LoadStatistics(tmp.filePath(QStringLiteral("data")), *s, TodayAsDays());
  EXPECT_FALSE(after.FirstRun || after.ReadError || after.Damaged);
  ASSERT_EQ(after.List.Players.size(), 1u);
  EXPECT_EQ(after.List.Players.front().Name, QStringLiteral("Kept"));
}

// The box's time counts from the process's start, not from the start's first call on
// the running copy: the time before (the libraries, the display, the resources) is the
// player's wait too, and on a busy machine the longer part of it. Here the second start
// is held stopped from its first moment until it has run longer than the notice time,
// as on a machine too busy to run it: once it gets to the wait, it tells at once, where
// it used to wait the whole notice time again.
TEST_F(SecondStart, TheNoticeCountsFromTheProcessStart) {
  QProcess first;
  launch(first);
  QByteArray firstOut;
  ASSERT_TRUE(waitForText(first, firstOut, "orv-trace created")) << firstOut.constData();
  ASSERT_EQ(::kill(pid_t(first.processId()), SIGSTOP), 0);

  constexpr qint64 NoticeMs = 2000;
  QProcess second;
  launch(second);
  ASSERT_EQ(::kill(pid_t(second.processId()), SIGSTOP), 0);
  QDeadlineTimer deadline(SlowMs);
  std::optional<qint64> ran;
  while ((ran = runTimeMs(second)) && *ran < NoticeMs && !deadline.hasExpired()) second.waitForReadyRead(20);
  ::kill(pid_t(second.processId()), SIGCONT);
  ASSERT_TRUE(ran && *ran >= NoticeMs);

  QByteArray secondOut;
  const bool told = waitForText(second, secondOut, "has not answered yet");
  ::kill(pid_t(first.processId()), SIGCONT);
  EXPECT_TRUE(told) << secondOut.constData();
  EXPECT_TRUE(second.waitForFinished(SlowMs));
  secondOut += second.readAllStandardError();
  const std::optional<qint64> block = traceMs(secondOut, "start-up-block");
  const std::optional<qint64> notice = traceMs(secondOut, "still-waiting");
  ASSERT_TRUE(block && notice) << secondOut.constData();
  // Told within a moment of getting to the wait (0.1 s), where a count from the wait's
  // own start tells the whole notice time later: half that time lies between the two.
  EXPECT_LT(*notice - *block, NoticeMs / 2) << "the start waited the notice time again once it got to the wait\n"
                                            << secondOut.constData();
  EXPECT_EQ(second.exitCode(), 0) << "handed over to the first copy once it ran again";
  EXPECT_TRUE(waitForText(first, firstOut, "orv-trace raise-requested")) << firstOut.constData();
  first.kill();
  first.waitForFinished(5000);
}

}  // namespace
}  // namespace orv::test
