// A second start while a copy runs that does not answer at once (stopped, hung, or
// still starting on a busy machine): the start says what it waits for within moments,
// in a box whose button gives the wait up, and still hands over to a copy that answers
// late.

#include "mainwindow/StartupBlock.h"
#include "platform/SingleInstance.h"

#include "tests/mainwindow/ProgramProcessHome.h"
#include "tests/support/ListeningCopy.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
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

// --- the program as processes ---

class SecondStart : public ProgramProcessHome {
 protected:
  void launch(QProcess& p) {
    p.setProcessEnvironment(env);
    p.setProgram(program);
    p.start();
    ASSERT_TRUE(p.waitForStarted(SlowMs));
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
  const bool told = waitForText(second, secondOut, "has not answered yet");
  const qint64 toldAfter = clock.elapsed();
  const bool stillWaiting = second.state() == QProcess::Running;
  ::kill(pid_t(first.processId()), SIGCONT);
  EXPECT_TRUE(told) << secondOut.constData();
  EXPECT_TRUE(stillWaiting) << "the start had ended before it was told: " << secondOut.constData();
  RecordProperty("told_after_ms", std::to_string(toldAfter));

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

}  // namespace
}  // namespace orv::test
