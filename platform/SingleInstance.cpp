#include "platform/SingleInstance.h"

#include "platform/Folders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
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

// The socket name of a folder, from its real path in the file system's own bytes: the
// same for every start on it, whatever name the start knows it by (a link, a handle of
// its own).
QByteArray socketNameOf(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    const QByteArray real = resolvedName(name);
    const QByteArray digest =
        QCryptographicHash::hash(real.isEmpty() ? name : real, QCryptographicHash::Sha256).toHex().left(32);
    return "ORVSOLCOL-" + QByteArray::number(::getuid()) + '-' + digest;
}

// The folder as every start names it, links resolved; as it was given where the
// resolved name does not come back to the same folder (one whose name is not valid
// UTF-8 is reached through a handle).
QString realFolder(const QString& folder)
{
    const QString real = QDir(folder).canonicalPath();
    struct stat a, b;
    if (real.isEmpty() || ::stat(QFile::encodeName(real).constData(), &a) != 0
        || ::stat(QFile::encodeName(folder).constData(), &b) != 0 || a.st_dev != b.st_dev || a.st_ino != b.st_ino)
        return QDir::cleanPath(folder);
    return real;
}

enum class Lock {
    Held,      // this copy holds it
    Taken,     // a live copy holds it
    NotHere,   // the folder is there but no lock can be made in it (it may not be written)
    Blocked,   // something at the lock's name cannot be taken away
};

// Opens the file at the lock's name, never through a link and without waiting on a
// pipe; read-only where it may not be written (a lock needs no more).
int openLockFile(const QByteArray& name)
{
    const int flags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | flags, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        const int first = errno;
        fd = ::open(name.constData(), O_RDONLY | flags);
        if (fd < 0 && errno == ENOENT)
            errno = first;
    }
    return fd;
}

// Takes the lock at Name. What lies there and no live copy holds is taken over: a
// regular file is locked and written anew, and a link, an empty folder, a pipe, a file
// that cannot even be read or one with a second name goes first (what a link leads to,
// and a file under its other names, are left alone). A folder with anything in it is
// the user's and stays: then Blocked, with Why.
Lock takeLock(const QByteArray& name, int& lockFd, QString& why)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = openLockFile(name);
        if (fd < 0) {
            const int code = errno;
            struct stat st;
            if (::lstat(name.constData(), &st) != 0) {
                if (code == EACCES || code == EROFS || code == EPERM)
                    return Lock::NotHere;
                why = qt_error_string(code);
                return Lock::Blocked;
            }
            const bool gone = S_ISDIR(st.st_mode) ? ::rmdir(name.constData()) == 0 : ::unlink(name.constData()) == 0;
            if (gone || errno == ENOENT)
                continue;
            why = S_ISDIR(st.st_mode) ? QStringLiteral("a folder with files in it") : qt_error_string(errno);
            return Lock::Blocked;
        }
        struct stat held;
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(fd);
            if (::unlink(name.constData()) != 0 && errno != ENOENT) {
                why = qt_error_string(errno);
                return Lock::Blocked;
            }
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int code = errno;
            ::close(fd);
            if (code == EWOULDBLOCK)
                return Lock::Taken;
            // A file system without locks: the copy runs unguarded rather than not at all.
            return Lock::NotHere;
        }
        // Another start may have put a new file in the old one's place meanwhile: only
        // the file the name leads to now counts.
        struct stat now;
        if (::lstat(name.constData(), &now) != 0 || now.st_dev != held.st_dev || now.st_ino != held.st_ino) {
            ::close(fd);
            continue;
        }
        // A file with a second name is someone else's as well (a backup made with hard
        // links, a restored copy, the records or settings themselves): the lock's name
        // goes, the file keeps its other names and every byte, and a file of the lock's
        // own takes the name. Where the name cannot go (a folder that may only be read),
        // the lock is held on it as it is, and nothing is written.
        const bool shared = ::fstat(fd, &now) != 0 || now.st_nlink > 1;
        if (shared && (::unlink(name.constData()) == 0 || errno == ENOENT)) {
            ::close(fd);
            continue;
        }
        // Who holds it, for a person looking: the process, the program, the machine.
        char host[256] = {};
        ::gethostname(host, sizeof host - 1);
        const QByteArray info = QByteArray::number(qint64(::getpid())) + "\norv\n" + QByteArray(host) + '\n';
        if (!shared && ::ftruncate(fd, 0) == 0)
            (void)!::pwrite(fd, info.constData(), size_t(info.size()), 0);
        lockFd = fd;
        return Lock::Held;
    }
    why = QStringLiteral("other starts keep replacing it");
    return Lock::Blocked;
}

// An older build's lock kept a file beside it while it removed a stale lock; one left
// behind (empty, of this user, no other name) is of no use to anyone.
void removeOlderLockLeftover(const QByteArray& lockName)
{
    const QByteArray name = lockName + ".rmlock";
    struct stat st;
    if (::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0 && st.st_uid == ::geteuid()
        && st.st_nlink == 1)
        ::unlink(name.constData());
}

} // namespace

SingleInstance::SingleInstance(const QStringList& folders, QObject* parent)
    : QObject(parent)
{
    for (const QString& f : folders) {
        Place p;
        p.given = f;
        if (makeFolder(f, &p.why))
            p.folder = realFolder(f);
        const bool twice = std::any_of(places_.begin(), places_.end(), [&](const Place& q) {
            return p.folder.isEmpty() ? q.given == p.given : q.folder == p.folder;
        });
        if (!twice)
            places_.push_back(std::move(p));
    }
    // Always taken in the same order, so two starts never hold one lock each.
    std::sort(places_.begin(), places_.end(), [](const Place& a, const Place& b) { return a.folder < b.folder; });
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
    }
    releaseLocks();
}

void SingleInstance::releaseLocks()
{
    for (Place& p : places_) {
        if (p.lock < 0)
            continue;
        // Removed while still held: a start that opened it meanwhile finds the name gone
        // once it has the lock, and makes a new file.
        if (first_)
            ::unlink(QFile::encodeName(lockFilePath(p.folder)).constData());
        ::close(p.lock);
        p.lock = -1;
    }
}

QString SingleInstance::lockFilePath(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("ORVSOLCOL.lock"));
}

QByteArray SingleInstance::socketName(const QString& folder)
{
    return socketNameOf(folder);
}

SingleInstance::Outcome SingleInstance::start(int timeoutMs, int answerMs, int noticeMs)
{
    if (first_)
        return Outcome::First;
    for (const Place& p : places_) {
        if (p.folder.isEmpty()) {
            heldFolder_ = p.given;
            problem_ = p.why;
            return Outcome::CannotUse;
        }
    }
    if (const std::optional<Outcome> settled = takeOver())
        return *settled;
    return ask(timeoutMs, answerMs, noticeMs);
}

std::optional<SingleInstance::Outcome> SingleInstance::takeOver()
{
    switch (takeLocks()) {
    case Taking::All:
        return Outcome::First;
    case Taking::Blocked:
        return Outcome::CannotUse;
    case Taking::HeldByAnother:
        break;
    }
    return std::nullopt;
}

SingleInstance::Taking SingleInstance::takeLocks()
{
    for (Place& p : places_) {
        const QByteArray name = QFile::encodeName(lockFilePath(p.folder));
        QString why;
        switch (takeLock(name, p.lock, why)) {
        case Lock::Held:
            removeOlderLockLeftover(name);
            continue;
        case Lock::NotHere:
            // No lock can be made there (a folder that may only be read): better to run
            // unguarded than to refuse to start.
            continue;
        case Lock::Blocked:
            releaseLocks();
            heldFolder_ = p.folder;
            lockInTheWay_ = true;
            problem_ = why;
            return Taking::Blocked;
        case Lock::Taken:
            // Another copy runs on this folder: what this start took goes back, and that
            // copy is asked to come forward.
            releaseLocks();
            heldFolder_ = p.folder;
            return Taking::HeldByAnother;
        }
    }
    first_ = true;
    for (Place& p : places_)
        if (p.lock >= 0)
            listen(p);
    return Taking::All;
}

void SingleInstance::stopWaiting()
{
    if (!waiting_)
        return;
    stopped_ = true;
    waiting_->quit();
}

// One attempt: connects, sends the request and waits for the answer while running the
// thread's event loop, since the first copy may live in this same thread (tests), and
// the player may answer the box that tells what the start waits for.
SingleInstance::Asked SingleInstance::askOnce(const QByteArray& name, int answerMs)
{
    sockaddr_un addr;
    const socklen_t len = abstractAddress(name, addr);
    const int fd = localSocket();
    if (fd < 0)
        return Asked::NoCopy;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), len) != 0 || !peerIsThisUser(fd))
        return Asked::NoCopy;
    if (::send(fd, kRaiseRequest.constData(), size_t(kRaiseRequest.size()), MSG_NOSIGNAL) != kRaiseRequest.size())
        return Asked::Closed;
    QByteArray answer;
    bool closed = false;
    QEventLoop loop;
    QSocketNotifier readable(qintptr(fd), QSocketNotifier::Read);
    QObject::connect(&readable, &QSocketNotifier::activated, &loop, [&] {
        char buf[16];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n > 0)
            answer.append(buf, n);
        closed = n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR);
        if (closed || answer.size() >= kRaiseAnswer.size())
            loop.quit();
    });
    runWait(loop, std::max(1, answerMs));
    if (answer.startsWith(kRaiseAnswer))
        return Asked::Answered;
    return closed ? Asked::Closed : Asked::Silent;
}

void SingleInstance::runWait(QEventLoop& loop, int ms)
{
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    waiting_ = &loop;
    if (!stopped_)
        loop.exec();
    waiting_ = nullptr;
}

void SingleInstance::pause(int ms)
{
    QEventLoop loop;
    runWait(loop, ms);
}

// Asks until the answer comes or the time is up: the first copy may hold the lock but
// not be listening yet. One that listens is alive, and answers once its event loop
// runs again (a copy still starting, on a busy machine): it gets the longer wait. A
// player who would otherwise see nothing for that long is told, after the notice time,
// what the start waits for.
//
// The copy waited for may end meanwhile, however it ends (closed, killed while it was
// stopped, crashed): the system closes the request unanswered and lets go of its lock.
// A closed request is no silence: the locks are tried again, and once no copy holds
// them this start is the running copy. A copy that closed the request and still holds a
// lock (one that is ending) gets the time a copy gets to listen, to let go of it or to
// listen again; the whole wait stays within the longest one.
SingleInstance::Outcome SingleInstance::ask(int reachMs, int answerMs, int noticeMs)
{
    stopped_ = false;
    // Never early: the player is told once the time is up, not a coarse timer's 5 % before.
    QTimer notice;
    notice.setSingleShot(true);
    notice.setTimerType(Qt::PreciseTimer);
    connect(&notice, &QTimer::timeout, this, &SingleInstance::stillWaiting);
    notice.start(std::max(0, noticeMs));
    QElapsedTimer clock;
    clock.start();
    const qint64 latest = qint64(std::max(0, reachMs)) + std::max(0, answerMs);
    qint64 reachBy = std::max(0, reachMs);
    for (;;) {
        const qint64 answerWait =
            std::min(std::max<qint64>(answerMs, reachBy - clock.elapsed()), latest - clock.elapsed());
        const Asked asked = askOnce(socketNameOf(heldFolder_), int(std::max<qint64>(1, answerWait)));
        if (asked == Asked::Answered)
            return Outcome::OtherAsked;
        if (stopped_)
            return Outcome::StoppedWaiting;
        if (asked == Asked::Closed)
            reachBy = std::min(latest, clock.elapsed() + reachMs);
        if (const std::optional<Outcome> settled = takeOver())
            return *settled;
        // A silent copy had its whole wait: that ran past the reach time.
        if (clock.elapsed() + 100 >= reachBy)
            return Outcome::OtherNotReached;
        pause(100);
        if (stopped_)
            return Outcome::StoppedWaiting;
    }
}

void SingleInstance::listen(Place& place)
{
    sockaddr_un addr;
    const socklen_t len = abstractAddress(socketNameOf(place.folder), addr);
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
