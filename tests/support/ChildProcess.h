#pragma once

// Runs a piece of a test in a forked child that sees the files as an ordinary user
// does, with no root needed: in a user namespace of its own the files of the real user
// keep their modes even against root (a mode-000 file cannot be read), and with a mount
// namespace as well a small empty filesystem can be mounted over a folder (a full disk
// at will). What the child finds comes back as text; the parent asserts on it.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orv::test {

struct ChildOutcome {
  bool Ran = false;     // false: the child could not set itself up here (see Text)
  std::string Text;     // what Work returned, or why it could not run
};

namespace detail {

inline bool writeProcFile(const char* Path, const std::string& Text) {
  const int fd = ::open(Path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::write(fd, Text.data(), Text.size()) == static_cast<ssize_t>(Text.size());
  ::close(fd);
  return ok;
}

inline void writeAllTo(int Fd, const std::string& Text) {
  std::size_t done = 0;
  while (done < Text.size()) {
    const ssize_t n = ::write(Fd, Text.data() + done, Text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace detail

// In the child, before Work: a user namespace of its own, without any mapping. Files of
// the real user then answer with their owner's permission bits alone.
inline bool LoseRootOverride(std::string& Why) {
  if (::unshare(CLONE_NEWUSER) == 0) return true;
  Why = "no user namespace could be made here";
  return false;
}

// In the child, before Work: an empty tmpfs of Bytes bytes over Folder, seen by the
// child alone (its own user and mount namespaces, the real user mapped to root there).
inline bool MountSmallFilesystem(const QString& Folder, qint64 Bytes, std::string& Why) {
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
    Why = "no user and mount namespace could be made here";
    return false;
  }
  detail::writeProcFile("/proc/self/setgroups", "deny");
  if (!detail::writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
      !detail::writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
    Why = "the user namespace could not be mapped";
    return false;
  }
  ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
  const std::string options = "size=" + std::to_string(Bytes);
  if (::mount("none", QFile::encodeName(Folder).constData(), "tmpfs", 0, options.c_str()) != 0) {
    Why = "no tmpfs could be mounted here";
    return false;
  }
  return true;
}

// In the child, before Work: no file may grow past Bytes (a write beyond it kills the
// child as SIGXFSZ does by default), and the kill leaves no core behind. This is how a
// write cut off half-way is made on purpose.
inline bool LimitFileSize(rlim_t Bytes, std::string& Why) {
  const rlimit small {Bytes, Bytes};
  const rlimit noCore {0, 0};
  ::signal(SIGXFSZ, SIG_DFL);
  if (::setrlimit(RLIMIT_CORE, &noCore) == 0 && ::setrlimit(RLIMIT_FSIZE, &small) == 0) return true;
  Why = "the file size limit could not be set";
  return false;
}

// Forks; the child runs Setup and then Work, sends Work's text back and ends without
// running any destructor of the parent's objects. Only the forking thread lives in the
// child, which is what a user namespace asks for.
inline ChildOutcome RunInChild(const std::function<bool(std::string& Why)>& Setup,
                               const std::function<std::string()>& Work,
                               std::chrono::seconds Patience = std::chrono::seconds(120)) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {false, "no pipe"};
  const pid_t pid = ::fork();
  if (pid < 0) return {false, "no fork"};
  if (pid == 0) {
    ::close(pipeFds[0]);
    std::string why;
    if (!Setup(why)) {
      detail::writeAllTo(pipeFds[1], why);
      ::_exit(77);
    }
    detail::writeAllTo(pipeFds[1], Work());
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  ::fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
  std::string text;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + Patience;
  for (;;) {
    char buffer[4096];
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      for (ssize_t m; (m = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(m));
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ::close(pipeFds[0]);
      return {true, text + "\n<the child did not finish in time>"};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::close(pipeFds[0]);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return {false, text};
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {true, text + "\n<the child failed>"};
  return {true, text};
}

}  // namespace orv::test
