#pragma once

// A stand-in for a first copy of the program: it holds the data folder's lock and
// listens where a second start knows to ask, and does nothing more until a test makes
// it answer, or end. A start beside it sees a copy that is alive but busy or stopped.

#include "platform/SingleInstance.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace orv::test {

class ListeningCopy {
 public:
  explicit ListeningCopy(const QString& folder) {
    QDir().mkpath(folder);
    lock_ = ::open(QFile::encodeName(SingleInstance::lockFilePath(folder)).constData(), O_RDWR | O_CREAT | O_CLOEXEC,
                   0600);
    const bool held = lock_ >= 0 && ::flock(lock_, LOCK_EX | LOCK_NB) == 0;
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray name = SingleInstance::socketName(folder);
    std::memcpy(addr.sun_path + 1, name.constData(), size_t(name.size()));
    const socklen_t len = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
    ready_ = held && ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), len) == 0 && ::listen(listener_, 4) == 0 &&
             ::pipe2(stop_, O_CLOEXEC) == 0;
  }
  ListeningCopy(const ListeningCopy&) = delete;
  ListeningCopy& operator=(const ListeningCopy&) = delete;
  ~ListeningCopy() {
    if (stop_[1] >= 0) (void)!::write(stop_[1], "x", 1);
    if (worker_.joinable()) worker_.join();
    End();
    for (int fd : stop_)
      if (fd >= 0) ::close(fd);
  }

  // Whether the lock is held and the copy listens.
  bool Ready() const { return ready_; }

  // Takes the one request that comes and answers it. A test calls this when the start
  // beside it has shown that it waits (its notice), so the answer comes late by the
  // start's own account, whatever the machine's speed.
  void Answer() {
    worker_ = std::thread([this] {
      const int fd = take();
      if (fd < 0) return;
      char buf[16];
      ::recv(fd, buf, sizeof buf, 0);
      ::send(fd, "OK\n", 3, MSG_NOSIGNAL);
      ::close(fd);
    });
  }

  // Ends as a killed copy does: the listener goes with the requests queued on it (they
  // are closed unanswered), and so does the lock.
  void End() {
    StopListening();
    if (const int fd = lock_.exchange(-1); fd >= 0) ::close(fd);
  }

  // The listener goes, with the requests queued on it; the lock stays held.
  void StopListening() {
    if (const int fd = listener_.exchange(-1); fd >= 0) ::close(fd);
  }

  enum class Then { Ends, KeepsTheLock };
  // Takes Count requests as they come and closes each without an answer, as a copy that
  // is ending does; after the last one it ends (Then::Ends: listener, then lock), or
  // listens no more and keeps its lock (Then::KeepsTheLock: one that hangs on its way
  // out).
  void CloseUnanswered(int Count, Then After) {
    worker_ = std::thread([this, Count, After] {
      for (int i = 0; i < Count; ++i) {
        const int fd = take();
        if (fd < 0) return;
        ::close(fd);
      }
      if (After == Then::Ends)
        End();
      else
        StopListening();
    });
  }

 private:
  // The next request, or -1 once the copy is told to stop.
  int take() {
    pollfd fds[2] = {{listener_.load(), POLLIN, 0}, {stop_[0], POLLIN, 0}};
    int n;
    while ((n = ::poll(fds, 2, -1)) < 0 && errno == EINTR) {
    }
    if (n < 0 || fds[1].revents != 0 || (fds[0].revents & POLLIN) == 0) return -1;
    return ::accept4(listener_.load(), nullptr, nullptr, SOCK_CLOEXEC);
  }

  std::atomic<int> lock_{-1};
  std::atomic<int> listener_{-1};
  int stop_[2] = {-1, -1};
  bool ready_ = false;
  std::thread worker_;
};

}  // namespace orv::test
