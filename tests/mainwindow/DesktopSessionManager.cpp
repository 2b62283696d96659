/*
 * Runs the manager's side of XSMP on a reader thread, so that a test can have a connected program
 * save, quit or play on. Start() sets up the libraries and starts the thread, which accepts a
 * connection and processes its messages; these call the callbacks, which set flags in the one
 * Client record that the test's waits poll. One lock guards the record: the reader holds it while
 * messages are processed, so the callbacks must not take it themselves. Without ORV_TEST_XSMP,
 * Start() gives the reason and the other calls do nothing or report false or an empty address.
 */
#include "tests/mainwindow/DesktopSessionManager.h"

#include <QDeadlineTimer>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include <poll.h>
#include <signal.h>

// The X libraries define Bool, Status, True and False as macros: this source is built
// alone, never in a batch with the other tests (tests/CMakeLists.txt).
#ifdef ORV_TEST_XSMP
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#endif

namespace orv::test {

#ifdef ORV_TEST_XSMP

namespace {

// The state the protocol's callbacks fill in, read by the waits.
struct Client {
  // Null until the program opens the session protocol and again once it closes it; Ice may still
  // be open then.
  SmsConn Conn = nullptr;
  IceConn Ice = nullptr;
  bool Registered = false;
  bool Saved = false;
  // Makes a wait give up early. It stays set until the record is reset by the next connection or
  // by Forget().
  bool Gone = false;
};

// SmsInitialize gets no manager data, so the callbacks find the record through this pointer.
// Program is always assigned in place, which keeps the pointer valid.
Client* current = nullptr;

Bool anyHost(char*) { return True; }

// The callback owns PreviousId and must free it. A former id is not taken up again: each
// registration gets a new one, or the fixed text when none can be generated.
Status registerClient(SmsConn Conn, SmPointer, char* PreviousId) {
  if (PreviousId) free(PreviousId);
  char* id = SmsGenerateClientID(Conn);
  SmsRegisterClientReply(Conn, id ? id : const_cast<char*>("1orv-test-client"));
  if (id) free(id);
  if (current) current->Registered = true;
  return 1;
}
void interactRequest(SmsConn Conn, SmPointer, int) { SmsInteract(Conn); }
void interactDone(SmsConn, SmPointer, Bool) {}
void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void saveYourselfPhase2Request(SmsConn Conn, SmPointer) { SmsSaveYourselfPhase2(Conn); }
// Any answer sets the flag, whatever success the program reports.
void saveYourselfDone(SmsConn, SmPointer, Bool) {
  if (current) current->Saved = true;
}
// Conn must become null here: closeProgram() would otherwise clean up the same protocol connection
// a second time. The ICE connection is left for the reader to close.
void closeConnection(SmsConn Conn, SmPointer, int Count, char** Reasons) {
  SmFreeReasons(Count, Reasons);
  SmsCleanUp(Conn);
  if (current && current->Conn == Conn) {
    current->Conn = nullptr;
    current->Gone = true;
  }
}
// The library hands over the array and each property in it, so both are freed although nothing is
// read.
void setProperties(SmsConn, SmPointer, int Count, SmProp** Props) {
  for (int i = 0; i < Count; ++i) SmFreeProperty(Props[i]);
  free(Props);
}
void deleteProperties(SmsConn, SmPointer, int Count, char** Names) {
  for (int i = 0; i < Count; ++i) free(Names[i]);
  free(Names);
}
void getProperties(SmsConn Conn, SmPointer) { SmsReturnProperties(Conn, 0, nullptr); }

// Runs inside IceProcessMessages after read() has reset the record, so Conn lands in the new
// program's record. A callback added below needs its bit in the mask too.
Status newClient(SmsConn Conn, SmPointer, unsigned long* Mask, SmsCallbacks* Callbacks, char**) {
  *Mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
          SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
          SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
          SmsGetPropertiesProcMask;
  Callbacks->register_client.callback = registerClient;
  Callbacks->interact_request.callback = interactRequest;
  Callbacks->interact_done.callback = interactDone;
  Callbacks->save_yourself_request.callback = saveYourselfRequest;
  Callbacks->save_yourself_phase2_request.callback = saveYourselfPhase2Request;
  Callbacks->save_yourself_done.callback = saveYourselfDone;
  Callbacks->close_connection.callback = closeConnection;
  Callbacks->set_properties.callback = setProperties;
  Callbacks->delete_properties.callback = deleteProperties;
  Callbacks->get_properties.callback = getProperties;
  if (current) current->Conn = Conn;
  return 1;
}

// A program that goes without closing its connection must not end the test program
// (ICE's own handlers exit).
void quietIoError(IceConn) {}
void quietError(IceConn, Bool, int, unsigned long, int, int, IcePointer) {}

}  // namespace

struct DesktopSessionManager::State {
  bool Tried = false;
  QString Why;
  int ListenCount = 0;
  IceListenObj* Listen = nullptr;
  QString Address;
  Client Program;
  // The protocol runs on a thread of its own, as a desktop's manager runs beside the
  // programs it serves: a program that connects waits for its answers.
  std::mutex Lock;
  std::thread Reader;
  std::atomic<bool> Stop{false};

  void read() {
    while (!Stop) {
      std::vector<pollfd> fds;
      IceConn polled = nullptr;
      {
        // The listeners go in first, so that entry i belongs to Listen[i], and the program last,
        // where fds.back() finds it.
        std::lock_guard<std::mutex> hold(Lock);
        for (int i = 0; i < ListenCount; ++i) fds.push_back({IceGetListenConnectionNumber(Listen[i]), POLLIN, 0});
        polled = Program.Ice;
        if (polled) fds.push_back({IceConnectionNumber(polled), POLLIN, 0});
      }
      // Polling without the lock lets the test's calls in. The 100 ms limit is there so that an
      // idle thread still notices Stop.
      if (::poll(fds.data(), fds.size(), 100) <= 0) continue;
      std::lock_guard<std::mutex> hold(Lock);
      // Forget() may have closed the connection during the poll; the comparison then fails and the
      // stale events are dropped.
      if (polled && polled == Program.Ice && (fds.back().revents & (POLLIN | POLLHUP | POLLERR)) &&
          IceProcessMessages(polled, nullptr, nullptr) == IceProcessMessagesIOError)
        closeProgram();
      for (int i = 0; i < ListenCount; ++i) {
        if (!(fds[std::size_t(i)].revents & POLLIN)) continue;
        IceAcceptStatus status;
        IceConn ice = IceAcceptConnection(Listen[i], &status);
        if (!ice) continue;
        // One program at a time: one still connected is taken for gone.
        if (Program.Ice) closeProgram();
        // Also clears the Gone that closeProgram() has just set, which would make a wait for the
        // new program fail at once.
        Program = Client{};
        Program.Ice = ice;
        // The connection's own setup, then the protocol's, run in its first messages.
        QDeadlineTimer setup(60000);
        IceConnectStatus c;
        while ((c = IceConnectionStatus(ice)) == IceConnectPending && !setup.hasExpired())
          IceProcessMessages(ice, nullptr, nullptr);
        // Gone stays false here, so a test waiting for its program keeps waiting for another
        // connection.
        if (c != IceConnectAccepted) {
          IceSetShutdownNegotiation(ice, False);
          IceCloseConnection(ice);
          Program = Client{};
        }
      }
    }
  }

  // The caller holds Lock. The session protocol is cleaned up before the ICE connection it runs
  // on, and without shutdown negotiation the close does not ask the other side. Gone is set last
  // because the reset clears it.
  void closeProgram() {
    if (Program.Conn) SmsCleanUp(Program.Conn);
    if (Program.Ice) {
      IceSetShutdownNegotiation(Program.Ice, False);
      IceCloseConnection(Program.Ice);
    }
    Program = Client{};
    Program.Gone = true;
  }

  // Waits until Done holds (read under the lock), the program is gone or Ms passed.
  template <class Done>
  bool waitFor(int Ms, Done done) {
    QDeadlineTimer d(Ms);
    for (;;) {
      {
        std::lock_guard<std::mutex> hold(Lock);
        // Tested before Gone and the deadline: a program that saved and then closed its session
        // still counts as saved, and a wait of 0 ms still looks once.
        if (done()) return true;
        if (Program.Gone || d.hasExpired()) return false;
      }
      // Sleeps with the lock released, or the reader could not process the message waited for.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  // The thread uses this object's members, so it must have ended before they are destroyed. It is
  // not joinable when Start() failed or was never called.
  ~State() {
    Stop = true;
    if (Reader.joinable()) Reader.join();
  }
};

DesktopSessionManager::DesktopSessionManager() : s_(std::make_unique<State>()) {}
DesktopSessionManager::~DesktopSessionManager() = default;

DesktopSessionManager& DesktopSessionManager::Instance() {
  static DesktopSessionManager manager;
  return manager;
}

// Only the first call sets anything up; later ones repeat its result, so a failed start is not
// tried again. An empty reason means success.
bool DesktopSessionManager::Start(QString& Why) {
  State& s = *s_;
  if (!s.Tried) {
    s.Tried = true;
    current = &s.Program;
    // A program the test ends between two messages (right after a record write) leaves
    // its end of the connection closed: a message sent to it then must fail as a write,
    // not end the test program with SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
    IceSetIOErrorHandler(quietIoError);
    IceSetErrorHandler(quietError);
    char error[256] = {};
    if (!SmsInitialize("orv-test", "1", newClient, nullptr, anyHost, sizeof error, error)) {
      s.Why = QStringLiteral("the session manager protocol could not be set up: ") + QString::fromLocal8Bit(error);
    } else if (!IceListenForConnections(&s.ListenCount, &s.Listen, sizeof error, error) || s.ListenCount < 1) {
      s.Why = QStringLiteral("the session manager could not listen: ") + QString::fromLocal8Bit(error);
    } else {
      for (int i = 0; i < s.ListenCount; ++i) IceSetHostBasedAuthProc(s.Listen[i], anyHost);
      // One string with the addresses of all listeners, allocated by the library and freed here
      // once copied.
      char* ids = IceComposeNetworkIdList(s.ListenCount, s.Listen);
      s.Address = QString::fromLocal8Bit(ids);
      free(ids);
      // Started last: the reader uses the listeners without further checks, and the address is
      // complete by then.
      s.Reader = std::thread([&s] { s.read(); });
    }
  }
  Why = s.Why;
  return s.Why.isEmpty();
}

QString DesktopSessionManager::Address() const { return s_->Address; }

// Call Forget() between two programs: the flags of one that left remain until then or until the
// next connects, and would answer for it.
bool DesktopSessionManager::WaitForProgram(int Ms) {
  return s_->waitFor(Ms, [this] { return s_->Program.Registered; });
}

bool DesktopSessionManager::AskToSave(int Ms) {
  State& s = *s_;
  {
    std::lock_guard<std::mutex> hold(s.Lock);
    if (!s.Program.Conn || !s.Program.Registered) return false;
    // Cleared under the same lock as the sending, so that the answer to an earlier request cannot
    // pass for this one's.
    s.Program.Saved = false;
    SmsSaveYourself(s.Program.Conn, SmSaveBoth, True, SmInteractStyleNone, False);
    IceFlush(s.Program.Ice);
  }
  // The lock is released before waiting, since the reader needs it to receive the answer.
  return s.waitFor(Ms, [&s] { return s.Program.Saved; });
}

// Returns once the message is sent, without waiting for the program to quit.
void DesktopSessionManager::EndSession() {
  State& s = *s_;
  std::lock_guard<std::mutex> hold(s.Lock);
  if (!s.Program.Conn) return;
  SmsDie(s.Program.Conn);
  IceFlush(s.Program.Ice);
}

void DesktopSessionManager::CallOff() {
  State& s = *s_;
  std::lock_guard<std::mutex> hold(s.Lock);
  if (!s.Program.Conn) return;
  SmsShutdownCancelled(s.Program.Conn);
  IceFlush(s.Program.Ice);
}

void DesktopSessionManager::Forget() {
  State& s = *s_;
  std::lock_guard<std::mutex> hold(s.Lock);
  // closeProgram() leaves Gone set; the reset after it clears that for the next program.
  if (s.Program.Ice || s.Program.Conn) s.closeProgram();
  s.Program = Client{};
}

bool DesktopSessionManager::Connected() const {
  std::lock_guard<std::mutex> hold(s_->Lock);
  return s_->Program.Conn != nullptr;
}

#else

struct DesktopSessionManager::State {};
DesktopSessionManager::DesktopSessionManager() : s_(std::make_unique<State>()) {}
DesktopSessionManager::~DesktopSessionManager() = default;
DesktopSessionManager& DesktopSessionManager::Instance() {
  static DesktopSessionManager manager;
  return manager;
}
bool DesktopSessionManager::Start(QString& Why) {
  Why = QStringLiteral("built without libSM and libICE (scripts/deps.sh --with-wm installs them)");
  return false;
}
QString DesktopSessionManager::Address() const { return {}; }
bool DesktopSessionManager::WaitForProgram(int) { return false; }
bool DesktopSessionManager::AskToSave(int) { return false; }
void DesktopSessionManager::EndSession() {}
void DesktopSessionManager::CallOff() {}
void DesktopSessionManager::Forget() {}
bool DesktopSessionManager::Connected() const { return false; }

#endif

}  // namespace orv::test
