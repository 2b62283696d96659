#include "platform/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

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

// Connects, sends the request and waits for the answer without blocking the thread's
// event loop: the first copy may live in this same thread (tests).
bool sendRequest(const QString& key, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        QLocalSocket socket;
        QEventLoop loop;
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(&socket, &QLocalSocket::connected, &loop, [&] { socket.write(kRaiseRequest); });
        QObject::connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
            if (socket.bytesAvailable() >= kRaiseAnswer.size())
                loop.quit();
        });
        QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, &QEventLoop::quit);
        QObject::connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
        timeout.start(std::max<int>(1, timeoutMs - int(clock.elapsed())));
        socket.connectToServer(key);
        // A refusal can arrive inside connectToServer, before the loop could see it.
        if (socket.state() != QLocalSocket::UnconnectedState)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (socket.read(kRaiseAnswer.size()) == kRaiseAnswer)
            return true;
        // The first copy may hold the lock but not be listening yet: try again shortly.
        if (clock.elapsed() + 100 < timeoutMs) {
            QEventLoop pause;
            QTimer::singleShot(100, &pause, &QEventLoop::quit);
            pause.exec(QEventLoop::ExcludeUserInputEvents);
        } else {
            break;
        }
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
    if (server_)
        server_->close();
    if (lock_)
        lock_->unlock();
}

QString SingleInstance::defaultKey()
{
    return QStringLiteral("ORVSOLCOL-") + userName();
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
    return sendRequest(key_, timeoutMs) ? Outcome::OtherAsked : Outcome::OtherNotReached;
}

bool SingleInstance::listen()
{
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket left under this name belongs to a copy that died.
    QLocalServer::removeServer(key_);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
    return server_->listen(key_);
}

void SingleInstance::onConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto answer = [this, socket] {
            if (socket->bytesAvailable() < kRaiseRequest.size())
                return;
            if (socket->read(kRaiseRequest.size()) == kRaiseRequest) {
                socket->write(kRaiseAnswer);
                socket->flush();
                emit raiseRequested();
            }
            socket->disconnectFromServer();
        };
        connect(socket, &QLocalSocket::readyRead, this, answer);
        answer(); // the request may already be here
    }
}

} // namespace orv
