#pragma once

// Demonstration mode: the program plays the game on the board by itself, one move
// every 700 ms, taking its moves from the board's candidate list through a filter
// that keeps it from shuttling cards between equal piles; and the hint (Show Next
// Move), which flashes the next candidate without moving anything.

#include "platform/Timer.h"
#include "session/SessionSteer.h"

#include <QString>

#include <array>
#include <optional>

namespace orv {

class PlayCommands;
class TBoard;
class TBoardButton;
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
  // One step: a move, else a stock click, else a press of the board's button, whichever
  // first changes the board (a move never to a position the demonstration has left).
  // True when the step changed the board. The demonstration stops after a step that
  // changed nothing, one that came back to a position seen before, a long run of steps
  // that gained nothing, or at a redeal that would follow two passes without a score.
  bool DemoTimerTimer();
  // What the last step did (nothing when it changed nothing): for the player's own
  // version of the same move.
  enum class TStepKind { None, Move, Stock, Button };
  struct TStep {
    TStepKind Kind = TStepKind::None;
    int CardID = 0;
    int SourceID = 0;
    int DestID = 0;
  } LastStep;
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

  // The candidate the next step would play, by the demonstration's filter; never one
  // that would take the board back to a position the demonstration has left.
  bool FindMove(TCard*& Card, TDeck*& Dest);
  // The card lies on the card beneath as its pile's rules would put it there.
  bool CardSitsProperly(TCard* Card);
  // The pile's top card could be picked up.
  bool DeckTopTakeable(TDeck* Deck);

 private:
  // The demonstration's steered play: its filter on the moves, each move and resort
  // shown before it is made, the redeal allowance.
  class TSteering final : public TSessionSteer {
   public:
    explicit TSteering(TDemo& Demo);

   protected:
    bool allow(TCard* Card, TDeck* To) override;
    bool play(TCard* Card, TDeck* To) override;
    void passOver(TCard* Card, TDeck* To) override;
    bool clickDealing(TDeck& Pile) override;
    void pressButton(TBoardButton& Button) override;
    bool mayRedeal() override;

   private:
    TDemo& demo_;
  };

  void changed();
  void pause(int Ms);
  // Whether a redeal from Score (an empty stock's click, the board's button) may still
  // gain: false when it would be another pass in a row that did not move the score.
  // Asking counts nothing: a step may ask of the stock and then of the button.
  bool redealGains(int Score) const;
  // Counts the redeal a step made from Score.
  void countRedeal(int Score);
  int idleRedealsAfter(int Score) const;
  static constexpr int IdleRedealsAllowed = 2;
  // Records the ground after a step: how many steps in a row have gained none.
  void recordGround(const TBoard& b);
  static constexpr int IdleStepsAllowed = 80;
  // Points at the card and then at its destination, before the move.
  void showMove(TCard* card, TDeck* dest);
  // Points at a move's destination: its top card blinks, or an empty pile shows.
  void flashDestination(TDeck* Dest);
  bool warnEnter() const;
  bool warnLeave() const;
  void setWarnEnter(bool On);
  void setWarnLeave(bool On);

  PlayCommands& c_;
  TTimer timer_;
  bool localWarnEnter_ = true, localWarnLeave_ = true;
  // Knows every position the demonstration has stood on.
  TSteering steer_;
  int stepScore_ = 0;  // the score the step started from
  std::optional<int> lastRedealScore_;  // the score at the last redeal
  int idleRedeals_ = 0;                 // redeals in a row that found the score unmoved
  std::optional<std::array<int, 4>> lastGround_;
  int idleSteps_ = 0;  // steps in a row that left the ground as it was
};

}  // namespace orv
