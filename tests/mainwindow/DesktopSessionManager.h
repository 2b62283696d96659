#pragma once

// The desktop's session manager, as far as the tests need one: the X session management
// protocol (XSMP, over ICE) that a desktop speaks to the programs of its session. A
// program started with SESSION_MANAGER set to Address() connects to it and registers;
// the manager then asks it to save as a desktop does at the end of its session
// (SaveYourself, both the program's data and its state, shutdown, no interaction), and
// ends the session (Die) or calls the end off (ShutdownCancelled).
// Built where libSM and libICE are (ORV_TEST_XSMP); elsewhere Start() says why not.
//
// One manager serves a whole test program (ICE listens once for a process), one
// program at a time. The protocol runs on a thread of its own from Start() on; each
// wait of the test's gives up when its state does not come.

#include <QString>

#include <memory>

namespace orv::test {

class DesktopSessionManager {
 public:
  // The manager of the test program, listening from its first use on.
  static DesktopSessionManager& Instance();

  // False (with the reason) when no manager can run here.
  bool Start(QString& Why);
  // What SESSION_MANAGER must hold for a program to find the manager.
  QString Address() const;

  // Waits until a program has connected and registered.
  bool WaitForProgram(int Ms);
  // The request to save at the end of the session; true once the program answered
  // that it saved. False when the program is gone or does not answer within Ms.
  bool AskToSave(int Ms);
  // The session ends: the program is told to quit.
  void EndSession();
  // Another program called the end off: the program plays on.
  void CallOff();
  // Forgets a program that went (it may have been ended without saying so).
  void Forget();
  // Whether a program is connected.
  bool Connected() const;

  ~DesktopSessionManager();

 private:
  DesktopSessionManager();
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace orv::test
