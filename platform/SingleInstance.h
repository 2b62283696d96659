#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <memory>

class QLockFile;
class QSocketNotifier;

namespace orv {

// Keeps the program to one running copy per user. The first copy holds a lock file and
// listens on a local socket; a later copy finds the lock, asks the first to bring its
// window to the front, and is told whether the request arrived. The socket is a plain
// local one watched by the event loop: the network library would cost every start.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        First,              // this is the running copy: keep going
        OtherAsked,         // another copy runs and got the request to come forward
        OtherNotReached,    // another copy holds the lock but did not answer in time
    };

    // key names the lock and the socket; the default is made from "ORVSOLCOL" and the user.
    explicit SingleInstance(const QString& key = defaultKey(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // Decides which copy this is. The request to another copy waits at most timeoutMs,
    // running a local event loop so a copy in the same thread can still answer.
    Outcome start(int timeoutMs = 3000);
    bool isFirst() const { return first_; }

    static QString defaultKey();
    // Where the running copy listens for key.
    static QString socketPath(const QString& key);

signals:
    // The running copy was asked by a later start to restore and raise its window.
    void raiseRequested();

private:
    bool listen();
    void onConnection();
    void onRequestBytes(int fd);
    void closeClient(int fd);

    struct Client {
        QSocketNotifier* notifier = nullptr;
        QByteArray received;
    };
    QString key_;
    std::unique_ptr<QLockFile> lock_;
    int server_ = -1;
    QSocketNotifier* serverNotifier_ = nullptr;
    std::map<int, Client> clients_;
    bool first_ = false;
};

} // namespace orv
