#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class QEventLoop;
class QSocketNotifier;

namespace orv {

// Keeps the program to one running copy per data folder and per settings file. The
// first copy holds a lock file in each folder it writes to and listens on a local
// socket named after each; a later copy that finds one of the locks taken asks the copy
// holding it to bring its window to the front, and is told whether the request arrived.
//
// A lock is held by the system's file lock on the open file, not by the file being
// there: it goes with the process however that ends, so whatever a crash, a power cut or
// an older build left at the lock's name (an empty or garbled file, a lock of another
// machine or user, a link that leads nowhere, an empty folder) holds nothing and is
// taken over. Only a live copy holds a lock.
//
// The locks and the names live with the folders, never in the temporary folder: two
// starts that differ only in TMPDIR (a terminal beside a desktop start, a login that
// gives every session its own) would otherwise both run and write their statistics
// over each other's. The sockets are in the abstract namespace, named from the user and
// the folder's real path, so every start on a folder finds the same name whatever its
// environment says; only a caller of the same user is answered, and a later copy talks
// only to a copy of its own user. The socket is a plain local one watched by the event
// loop: the network library would cost every start.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        First,              // this is the running copy: keep going
        OtherAsked,         // another copy runs and got the request to come forward
        OtherNotReached,    // another copy holds a lock but did not answer in time
        CannotUse,          // a folder cannot be made, or its lock's name cannot be taken
        StoppedWaiting,     // another copy holds a lock; the wait for it was given up
    };

    // Folders: what one running copy owns, its data folder and the folder of its
    // settings file (the same folder named twice counts once). A missing folder is made;
    // one that cannot be made makes the start CannotUse.
    explicit SingleInstance(const QStringList& folders, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Decides which copy this is. The request to another copy waits at most timeoutMs
    // for it to listen, and once it listens (it is alive, if busy) at most answerMs for
    // its answer, running a local event loop so a copy in the same thread can answer.
    // Once it has waited noticeMs, stillWaiting() is emitted: the player is told what
    // the start waits for, and may give the wait up (stopWaiting()). A copy waited for
    // that ends meanwhile, however it ends, leaves its locks to this start: First.
    Outcome start(int timeoutMs = 3000, int answerMs = 20000, int noticeMs = 2000);
    // Gives up the wait for another copy's answer: start() returns StoppedWaiting.
    // Nothing when start() is not waiting.
    void stopWaiting();
    bool isFirst() const { return first_; }
    // When another copy holds a lock: the folder of that lock; when a folder cannot be
    // used: that folder, as it was given.
    const QString& heldFolder() const { return heldFolder_; }
    // When a folder cannot be used: why, in words for the player.
    const QString& problem() const { return problem_; }
    // When a folder cannot be used because something at its lock's name may not be
    // taken away (problem() says what).
    bool lockInTheWay() const { return lockInTheWay_; }

    // The lock file a running copy holds in each of its folders.
    static QString lockFilePath(const QString& folder);
    // The abstract socket name a running copy listens on for folder (without the
    // leading zero byte): "ORVSOLCOL-<user id>-<digest of the folder's real path>".
    static QByteArray socketName(const QString& folder);

signals:
    // The running copy was asked by a later start to restore and raise its window.
    void raiseRequested();
    // This start has waited for the copy that holds heldFolder() for the notice time and
    // goes on waiting (emitted once, from within start()).
    void stillWaiting();

private:
    struct Place {
        QString given;
        QString folder;
        int lock = -1; // the open lock file while this copy holds it
        QString why;   // when the folder cannot be made
        int server = -1;
        QSocketNotifier* notifier = nullptr;
    };
    enum class Taking { All, HeldByAnother, Blocked };
    // Takes every folder's lock, or none: All makes this the running copy (it listens);
    // otherwise heldFolder_ (and for Blocked, why) says which folder stands in the way.
    Taking takeLocks();
    // What taking the locks settles: this start is the running copy, or cannot use a
    // folder; nothing while another copy holds them.
    std::optional<Outcome> takeOver();
    Outcome ask(int reachMs, int answerMs, int noticeMs);
    // NoCopy: nothing listens (or not of this user); Closed: the connection was closed
    // without an answer; Silent: it stayed open and nothing came in time.
    enum class Asked { NoCopy, Answered, Closed, Silent };
    Asked askOnce(const QByteArray& name, int answerMs);
    // Runs Loop until it quits, Ms pass or the wait is given up (stopWaiting()).
    void runWait(QEventLoop& loop, int ms);
    void pause(int ms);
    void listen(Place& place);
    void releaseLocks();
    void onConnection(int server);
    void onRequestBytes(int fd);
    void closeClient(int fd);

    struct Client {
        QSocketNotifier* notifier = nullptr;
        QByteArray received;
    };
    std::vector<Place> places_;
    std::map<int, Client> clients_;
    bool first_ = false;
    QString heldFolder_;
    QString problem_;
    bool lockInTheWay_ = false;
    // While start() waits on another copy: the loop it runs, and whether the wait was
    // given up.
    QEventLoop* waiting_ = nullptr;
    bool stopped_ = false;
};

} // namespace orv
