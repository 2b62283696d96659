#include "platform/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace orv {

namespace {

const QByteArray kRaiseRequest = "RAISE\n";
const QByteArray kRaiseAnswer = "OK\n";

QString userName()
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("LOGNAME");
    name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")));
    return name.isEmpty() ? QString::number(::getuid()) : name;
}

// A socket address for path, or false when the path does not fit one.
bool addressOf(const QString& path, sockaddr_un& addr)
{
    const QByteArray bytes = QFile::encodeName(path);
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (bytes.size() >= qsizetype(sizeof addr.sun_path))
        return false;
    std::memcpy(addr.sun_path, bytes.constData(), size_t(bytes.size()));
    return true;
}

int localSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// One attempt: connects, sends the request and waits for the answer while running the
// thread's event loop, since the first copy may live in this same thread (tests).
bool askOnce(const QString& path, int timeoutMs)
{
    sockaddr_un addr;
    if (!addressOf(path, addr))
        return false;
    const int fd = localSocket();
    if (fd < 0)
        return false;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 && errno != EINPROGRESS
        && errno != EAGAIN)
        return false;
    if (::send(fd, kRaiseRequest.constData(), size_t(kRaiseRequest.size()), MSG_NOSIGNAL) != kRaiseRequest.size())
        return false;
    QByteArray answer;
    QEventLoop loop;
    QSocketNotifier readable(qintptr(fd), QSocketNotifier::Read);
    QObject::connect(&readable, &QSocketNotifier::activated, &loop, [&] {
        char buf[16];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n > 0)
            answer.append(buf, n);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR) || answer.size() >= kRaiseAnswer.size())
            loop.quit();
    });
    QTimer::singleShot(std::max(1, timeoutMs), &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return answer.startsWith(kRaiseAnswer);
}

// Asks until the answer comes or the time is up: the first copy may hold the lock but
// not be listening yet.
bool sendRequest(const QString& path, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (askOnce(path, std::max<int>(1, timeoutMs - int(clock.elapsed()))))
            return true;
        if (clock.elapsed() + 100 >= timeoutMs)
            break;
        QEventLoop pause;
        QTimer::singleShot(100, &pause, &QEventLoop::quit);
        pause.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return false;
}

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent), key_(key)
{
}

SingleInstance::~SingleInstance()
{
    while (!clients_.empty())
        closeClient(clients_.begin()->first);
    if (server_ >= 0) {
        delete serverNotifier_;
        ::close(server_);
        ::unlink(QFile::encodeName(socketPath(key_)).constData());
    }
    if (lock_)
        lock_->unlock();
}

QString SingleInstance::defaultKey()
{
    return QStringLiteral("ORVSOLCOL-") + userName();
}

QString SingleInstance::socketPath(const QString& key)
{
    return QDir::temp().filePath(key);
}

SingleInstance::Outcome SingleInstance::start(int timeoutMs)
{
    if (first_)
        return Outcome::First;
    lock_ = std::make_unique<QLockFile>(QDir::temp().filePath(key_ + QStringLiteral(".lock")));
    // The lock lives as long as the program; only a dead owner makes it stale.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        first_ = true;
        listen();
        return Outcome::First;
    }
    if (lock_->error() != QLockFile::LockFailedError) {
        // No lock can be made at all (unwritable temporary folder): better to run
        // unguarded than to refuse to start.
        first_ = true;
        listen();
        return Outcome::First;
    }
    lock_.reset();
    return sendRequest(socketPath(key_), timeoutMs) ? Outcome::OtherAsked : Outcome::OtherNotReached;
}

bool SingleInstance::listen()
{
    const QString path = socketPath(key_);
    sockaddr_un addr;
    if (!addressOf(path, addr))
        return false;
    const int fd = localSocket();
    if (fd < 0)
        return false;
    // We hold the lock, so a socket left under this name belongs to a copy that died.
    ::unlink(addr.sun_path);
    // Only this user may ask: the socket is made with no access for others.
    const mode_t before = ::umask(0077);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    ::umask(before);
    if (!bound || ::listen(fd, 8) != 0) {
        ::close(fd);
        return false;
    }
    server_ = fd;
    serverNotifier_ = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(serverNotifier_, &QSocketNotifier::activated, this, &SingleInstance::onConnection);
    return true;
}

void SingleInstance::onConnection()
{
    for (;;) {
        const int fd = ::accept4(server_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        Client& c = clients_[fd];
        c.notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
        connect(c.notifier, &QSocketNotifier::activated, this, [this, fd] { onRequestBytes(fd); });
        onRequestBytes(fd); // the request may already be here
    }
}

void SingleInstance::onRequestBytes(int fd)
{
    auto it = clients_.find(fd);
    if (it == clients_.end())
        return;
    char buf[64];
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n > 0)
        it->second.received.append(buf, n);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    QByteArray& got = it->second.received;
    if (got.size() < kRaiseRequest.size() && n > 0)
        return;
    // A whole request gets its answer; anything else (a short or foreign message, a
    // caller that went away) is simply closed.
    const bool asked = got.startsWith(kRaiseRequest);
    if (asked)
        ::send(fd, kRaiseAnswer.constData(), size_t(kRaiseAnswer.size()), MSG_NOSIGNAL);
    closeClient(fd);
    if (asked)
        emit raiseRequested();
}

void SingleInstance::closeClient(int fd)
{
    auto it = clients_.find(fd);
    if (it == clients_.end())
        return;
    it->second.notifier->setEnabled(false);
    it->second.notifier->deleteLater();
    ::close(fd);
    clients_.erase(it);
}

} // namespace orv
