#pragma once

// Demonstration mode: the program plays the game on the board by itself, one move
// every 700 ms, taking its moves from the board's candidate list through a filter
// that keeps it from shuttling cards between equal piles; and the hint (Show Next
// Move), which flashes the next candidate without moving anything.

#include "platform/Timer.h"

#include <QString>

namespace orv {

class PlayCommands;
class TCard;
class TDeck;

class TDemo {
 public:
  explicit TDemo(PlayCommands& Commands);

  static constexpr int StepInterval = 700;
  static constexpr const char* EnterWarning =
      "You are going to enter DEMO MODE. Current game will be discarded and counted as lost. Are you sure you "
      "want to proceed?";
  static constexpr const char* LeaveWarning =
      "You are going to leave DEMO MODE. Current demo game will be discarded and will not be counted in "
      "statistics. Are you sure you want to proceed?";
  static constexpr const char* WonText = "  Demo game is won";
  static constexpr const char* StoppedText = "  Demo game stopped";
  static constexpr const char* PausedText = "  Demo game paused";

  // Run Demo is offered for every variation but these four.
  static bool RunDemoAllowed(int BaseGameNumber);

  bool DemoMode = false;
  int DemoMoveCount = 0;
  QString Status;  // lbStatus
  QString MovesText() const { return QStringLiteral("  Moves: ") + QString::number(DemoMoveCount); }  // lbMoves
  bool PlayDown = false;   // tbtnPlay
  bool PauseDown = false;  // tbtnPause
  TTimer& DemoTimer() { return timer_; }

  // Run Demo (Ctrl+D). False when the warning was refused.
  bool RunDemo1Click();
  // One step; true when a move or a stock click was made.
  bool DemoTimerTimer();
  void tbtnPlayClick();
  void tbtnPauseClick();
  // Leaving demo mode (the stop button, closing the toolbar, and the commands that must
  // leave it). True when demo mode is off afterwards.
  bool tbtnStopClick() { return DemoToolbarClose(); }
  bool DemoToolbarClose();
  // Show Next Move (Ctrl+M): flashes the next candidate; false when there is none.
  bool ShowNextMove1Click();
  // The move the last hint showed.
  struct THint {
    TCard* Card = nullptr;
    TDeck* Dest = nullptr;
  } LastHint;
  // GameWon while demonstrating: the timer stops and the win is reported.
  void DemoWon();
  // A game that ends lost while demonstrating: the timer stops, Pause and then Play
  // are released, the cards stay.
  void DemoLost();

  // The candidate the next step would play, by the demonstration's filter.
  bool FindMove(TCard*& Card, TDeck*& Dest);
  // The card lies on the card beneath as its pile's rules would put it there.
  bool CardSitsProperly(TCard* Card);
  // The pile's top card could be picked up.
  bool DeckTopTakeable(TDeck* Deck);

 private:
  void changed();
  void pause(int Ms);
  // Points at a move's destination: its top card blinks, or an empty pile shows.
  void flashDestination(TDeck* Dest);
  bool warnEnter() const;
  bool warnLeave() const;
  void setWarnEnter(bool On);
  void setWarnLeave(bool On);

  PlayCommands& c_;
  TTimer timer_;
  bool localWarnEnter_ = true, localWarnLeave_ = true;
};

}  // namespace orv
