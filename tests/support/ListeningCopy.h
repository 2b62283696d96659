#pragma once

// A stand-in for a first copy of the program: it holds the data folder's lock and
// listens where a second start knows to ask, and does nothing more until a test makes
// it answer. A start beside it sees a copy that is alive but busy or stopped.

#include "platform/SingleInstance.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstring>
#include <thread>

#include <fcntl.h>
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
    ready_ = held && ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), len) == 0 && ::listen(listener_, 4) == 0;
  }
  ListeningCopy(const ListeningCopy&) = delete;
  ListeningCopy& operator=(const ListeningCopy&) = delete;
  ~ListeningCopy() {
    ::shutdown(listener_, SHUT_RDWR);
    if (worker_.joinable()) worker_.join();
    ::close(listener_);
    ::close(lock_);
  }

  // Whether the lock is held and the copy listens.
  bool Ready() const { return ready_; }

  // Takes the one request that comes and answers it. A test calls this when the start
  // beside it has shown that it waits (its notice), so the answer comes late by the
  // start's own account, whatever the machine's speed.
  void Answer() {
    worker_ = std::thread([this] {
      const int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0) return;
      char buf[16];
      ::recv(fd, buf, sizeof buf, 0);
      ::send(fd, "OK\n", 3, MSG_NOSIGNAL);
      ::close(fd);
    });
  }

 private:
  int lock_ = -1;
  int listener_ = -1;
  bool ready_ = false;
  std::thread worker_;
};

}  // namespace orv::test
