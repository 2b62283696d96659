#pragma once

// What a careless or hostile user can leave where a record file belongs: a FIFO, a
// socket, a symbolic link to a device, a folder, a link that leads nowhere. Each is
// made at a path, described (so a test can tell it was left alone), and a FIFO that a
// reader would wait on for ever is opened from the other end after a while, so a
// reader that blocks makes its test fail instead of hang.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace orv::test {

enum class NonRegular { Fifo, Socket, DeviceLink, Folder, DanglingLink };

struct NonRegularKind {
  NonRegular Kind;
  const char* Name;
};

inline const std::vector<NonRegularKind>& NonRegularKinds() {
  static const std::vector<NonRegularKind> kinds = {
      {NonRegular::Fifo, "a FIFO"},
      {NonRegular::Socket, "a socket"},
      {NonRegular::DeviceLink, "a symbolic link to a device"},
      {NonRegular::Folder, "a folder"},
      {NonRegular::DanglingLink, "a symbolic link that leads nowhere"},
  };
  return kinds;
}

// The device a link points at: a null device made in DeviceFolder where this process
// may make one (so that nothing of the machine's /dev is ever at stake), else /dev/null.
inline QString NullDevice(const QString& DeviceFolder) {
  QDir().mkpath(DeviceFolder);
  const QString own = QDir(DeviceFolder).filePath(QStringLiteral("null"));
  struct stat st;
  if (::lstat(QFile::encodeName(own).constData(), &st) == 0 && S_ISCHR(st.st_mode)) return own;
  if (::mknod(QFile::encodeName(own).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    ::chmod(QFile::encodeName(own).constData(), 0666);
    return own;
  }
  return QStringLiteral("/dev/null");
}

// Makes one at Path; DeviceFolder holds the device a link points at.
inline bool MakeNonRegular(NonRegular Kind, const QString& Path, const QString& DeviceFolder) {
  const QByteArray p = QFile::encodeName(Path);
  switch (Kind) {
    case NonRegular::Fifo:
      return ::mkfifo(p.constData(), 0666) == 0;
    case NonRegular::Socket: {
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      if (static_cast<std::size_t>(p.size()) >= sizeof addr.sun_path) return false;
      std::memcpy(addr.sun_path, p.constData(), static_cast<std::size_t>(p.size()));
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      const bool made = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
      if (fd >= 0) ::close(fd);
      return made;
    }
    case NonRegular::DeviceLink:
      return QFile::link(NullDevice(DeviceFolder), Path);
    case NonRegular::Folder:
      return QDir().mkdir(Path);
    case NonRegular::DanglingLink:
      return QFile::link(Path + QStringLiteral(".nowhere/none"), Path);
  }
  return false;
}

// What is at Path now, a link not followed: its type, a link's target, a device's number.
inline std::string Describe(const QString& Path) {
  struct stat st;
  const QByteArray p = QFile::encodeName(Path);
  if (::lstat(p.constData(), &st) != 0) return "nothing";
  if (S_ISLNK(st.st_mode)) return "link to " + QFileInfo(Path).symLinkTarget().toStdString();
  if (S_ISFIFO(st.st_mode)) return "fifo";
  if (S_ISSOCK(st.st_mode)) return "socket";
  if (S_ISDIR(st.st_mode)) return "folder";
  if (S_ISCHR(st.st_mode)) return "character device " + std::to_string(st.st_rdev);
  return "regular file of " + std::to_string(st.st_size) + " bytes, mode " + std::to_string(st.st_mode & 07777);
}

// While it lives, every FIFO among the given paths that a reader of this process waits
// on is opened from the writing end after Patience and closed again (the reader then
// sees an empty file); Unblocked() tells whether that had to happen.
class FifoUnblocker {
 public:
  explicit FifoUnblocker(std::vector<QString> Paths, std::chrono::milliseconds Patience = std::chrono::seconds(5))
      : thread_([this, paths = std::move(Paths), Patience] {
          std::unique_lock<std::mutex> lock(m_);
          while (!stop_) {
            if (cv_.wait_for(lock, Patience, [this] { return stop_; })) return;
            for (const QString& p : paths) {
              struct stat st;
              const QByteArray name = QFile::encodeName(p);
              if (::lstat(name.constData(), &st) != 0 || !S_ISFIFO(st.st_mode)) continue;
              // Succeeds only when a reader has it open: that reader was waiting.
              const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0) {
                unblocked_ = true;
                ::close(fd);
              }
            }
          }
        }) {}
  ~FifoUnblocker() {
    {
      std::lock_guard<std::mutex> lock(m_);
      stop_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }
  FifoUnblocker(const FifoUnblocker&) = delete;
  FifoUnblocker& operator=(const FifoUnblocker&) = delete;
  bool Unblocked() const { return unblocked_; }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool stop_ = false;
  std::atomic<bool> unblocked_{false};
  std::thread thread_;
};

// The mode a file created with open(..., 0666) gets here.
inline mode_t UmaskMode() {
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace orv::test
