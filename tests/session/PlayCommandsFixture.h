#pragma once

// A game set with records on a scratch folder, the play commands over it with a
// scripted UI, and a fake clock, so pauses, flashes and clock ticks cost no time.

#include "ScratchRecordsFixture.h"

#include "cardtable/Random.h"
#include "platform/Clock.h"
#include "platform/Timer.h"
#include "session/PlayCommands.h"

#include <functional>
#include <memory>
#include <utility>

namespace orv::test {

class CommandsGameSet : public GameSet {
 public:
  explicit CommandsGameSet(GameUiPort& Ui) : GameSession(Ui), GameSet(Ui) {}
  bool ScreenTooSmall = false;
  // What happens while the screen's warning would be open.
  std::function<void()> WhileScreenAsked;
  bool ScreenFitsLayout(int, int) override {
    if (WhileScreenAsked) std::exchange(WhileScreenAsked, nullptr)();
    return !ScreenTooSmall;
  }
  int BoxAnswer = ModalResultNothing;
  int Boxes = 0;
  int ShowWonBox(const TWinLabels&) override { return ++Boxes, BoxAnswer; }
  // The calls that set the stuck message.
  int StuckAnswers = 0;
  void SetYouAreStuck(bool Value) override {
    ++StuckAnswers;
    GameSet::SetYouAreStuck(Value);
  }
};

class PlayCommandsTest : public ScratchRecordsFixture<CommandsGameSet> {
 public:
  static constexpr int Klondike = 108;

  // The records are read on the fake clock, as every later step runs.
  PlayCommandsTest() {
    start();
    cmds = std::make_unique<PlayCommands>(*game, cui);
  }
  // Everything that may read the clock goes while the fake clock still stands.
  ~PlayCommandsTest() override {
    cmds.reset();
    game.reset();
    records.reset();
  }

  // A fresh deal (it counts); the fake clock moves on so every deal gets its own seed.
  bool deal(int n) {
    fake.advance(1237);
    game->GameNumber = n;
    return cmds->NewGame();
  }
  // What the message loop does 5 ms after a command that chose a game in a dialog.
  bool runRedeal() {
    if (!cmds->RedealTimer().Enabled()) return false;
    cmds->RedealTimer().Fire();
    return true;
  }
  bool checkTimerConsistent() { return game->CheckTimer().Enabled() == game->CheckTimer().HasOnTimer(); }
  // A built variation other than Except, for the selection commands.
  static int otherBuiltGame(int Except) {
    for (int n : {27, 2})
      if (n != Except) return n;
    return -1;
  }

  FakeClock fake;
  ScopedClock clockScope{fake};
  ScriptedCommandsUi cui;
  std::unique_ptr<PlayCommands> cmds;
};

}  // namespace orv::test
