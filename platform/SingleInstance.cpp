#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLockFile>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace orv {

namespace {

const QByteArray kRaiseRequest = "RAISE\n";
const QByteArray kRaiseAnswer = "OK\n";

// The address of an abstract socket: a zero byte, then the name; its length is part
// of the address.
socklen_t abstractAddress(const QByteArray& name, sockaddr_un& addr)
{
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    const size_t n = std::min(size_t(name.size()), sizeof addr.sun_path - 1);
    std::memcpy(addr.sun_path + 1, name.constData(), n);
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + n);
}

int localSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// Whether the other end of a connected local socket runs as this user: an abstract
// name can be taken by anyone on the machine.
bool peerIsThisUser(int fd)
{
    ucred cred {};
    socklen_t len = sizeof cred;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid();
}

// One attempt: connects, sends the request and waits for the answer while running the
// thread's event loop, since the first copy may live in this same thread (tests).
bool askOnce(const QByteArray& name, int timeoutMs)
{
    sockaddr_un addr;
    const socklen_t len = abstractAddress(name, addr);
    const int fd = localSocket();
    if (fd < 0)
        return false;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), len) != 0 || !peerIsThisUser(fd))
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
bool sendRequest(const QByteArray& name, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (askOnce(name, std::max<int>(1, timeoutMs - int(clock.elapsed()))))
            return true;
        if (clock.elapsed() + 100 >= timeoutMs)
            break;
        QEventLoop pause;
        QTimer::singleShot(100, &pause, &QEventLoop::quit);
        pause.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return false;
}

// The socket name of a folder already named by its real path.
QByteArray socketNameOfReal(const QString& real)
{
    const QByteArray digest =
        QCryptographicHash::hash(QFile::encodeName(real), QCryptographicHash::Sha256).toHex().left(32);
    return "ORVSOLCOL-" + QByteArray::number(::getuid()) + '-' + digest;
}

// The folder as every start names it, links resolved; empty when it cannot be made.
QString realFolder(const QString& folder)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    return QDir(folder).canonicalPath();
}

} // namespace

SingleInstance::SingleInstance(const QStringList& folders, QObject* parent)
    : QObject(parent)
{
    QStringList real;
    for (const QString& f : folders) {
        const QString r = realFolder(f);
        if (!r.isEmpty() && !real.contains(r))
            real << r;
    }
    // Always taken in the same order, so two starts never hold one lock each.
    real.sort();
    for (const QString& r : real) {
        Place p;
        p.folder = r;
        places_.push_back(std::move(p));
    }
}

SingleInstance::~SingleInstance()
{
    while (!clients_.empty())
        closeClient(clients_.begin()->first);
    for (Place& p : places_) {
        if (p.server >= 0) {
            delete p.notifier;
            ::close(p.server);
        }
        if (p.lock)
            p.lock->unlock();
    }
}

QString SingleInstance::lockFilePath(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("ORVSOLCOL.lock"));
}

QByteArray SingleInstance::socketName(const QString& folder)
{
    const QString real = QDir(folder).canonicalPath();
    return socketNameOfReal(real.isEmpty() ? folder : real);
}

SingleInstance::Outcome SingleInstance::start(int timeoutMs)
{
    if (first_)
        return Outcome::First;
    for (Place& p : places_) {
        p.lock = std::make_unique<QLockFile>(lockFilePath(p.folder));
        // The lock lives as long as the program; only a dead owner makes it stale.
        p.lock->setStaleLockTime(0);
        if (p.lock->tryLock(0))
            continue;
        if (p.lock->error() != QLockFile::LockFailedError) {
            // No lock can be made there (a folder that cannot be written): better to
            // run unguarded than to refuse to start.
            p.lock.reset();
            continue;
        }
        // Another copy runs on this folder: what this start took goes back, and that
        // copy is asked to come forward.
        for (Place& q : places_)
            q.lock.reset();
        heldFolder_ = p.folder;
        return sendRequest(socketNameOfReal(p.folder), timeoutMs) ? Outcome::OtherAsked : Outcome::OtherNotReached;
    }
    first_ = true;
    for (Place& p : places_)
        if (p.lock)
            listen(p);
    return Outcome::First;
}

void SingleInstance::listen(Place& place)
{
    sockaddr_un addr;
    const socklen_t len = abstractAddress(socketNameOfReal(place.folder), addr);
    const int fd = localSocket();
    if (fd < 0)
        return;
    // A name held by someone else (another user) leaves this copy without a listener:
    // it still runs, and a later start is refused without bringing it forward.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), len) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return;
    }
    place.server = fd;
    place.notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(place.notifier, &QSocketNotifier::activated, this, [this, fd] { onConnection(fd); });
}

void SingleInstance::onConnection(int server)
{
    for (;;) {
        const int fd = ::accept4(server, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        if (!peerIsThisUser(fd)) {
            ::close(fd);
            continue;
        }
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
