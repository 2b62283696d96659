// The stuck message tells the player the truth. Every variation is dealt three times
// and played at random, leaning towards the late game, until it is won, or it comes to
// a position where no action changes the board, or the play runs out of steps. Every
// few steps the message is set against everything a player can do (PlayerActions):
// where it shows, no action changes the board; where it does not, one does, and the
// walk plays on from the change that action made. Where the message shows, every
// action is tried. The limits of the stuck test's own rules are told apart and counted
// (see StuckVerdict), not passed over by game. The demonstration's ends are judged the
// same way in DemoEndTest, on its own deals. The variations are played in ranges, each
// a test of its own, so no one test runs long.
#include "games/GameFixture.h"
#include "tests/session/PlayerActions.h"

#include <cstdio>

namespace orv::test {
namespace {

// Counts the calls that set the stuck message.
class AnsweringGameSet : public TestGameSet {
 public:
  explicit AnsweringGameSet(GameUiPort& Ui) : GameSession(Ui), TestGameSet(Ui) {}
  void SetYouAreStuck(bool Value) override {
    ++StuckAnswers;
    TestGameSet::SetYouAreStuck(Value);
  }
  int StuckAnswers = 0;
};

class StuckSweepTest : public GameTest, public ::testing::WithParamInterface<TGameRange> {
 protected:
  StuckSweepTest() {
    // Half the moves are the hint's and half the rest go home, so the play reaches the
    // ends of its games; the board's button is pressed like the stock.
    bias = {.Hint = 50, .Home = 50, .RedealButton = true};
    // The player drags and clicks cards.
    ctx->ClickToMove = true;
    ctx->DragToMove = true;
    auto answering = std::make_unique<AnsweringGameSet>(ui);
    answers = &answering->StuckAnswers;
    game = std::move(answering);
  }
  const int* answers = nullptr;

  static constexpr int StepsBetweenChecks = 8;
  static constexpr int ChecksPerDeal = 12;

  // Plays one deal; false at the first position where the message and the actions
  // disagree.
  bool walk(int Number, std::uint32_t Seed, std::mt19937& Rng) {
    if (!deal(Number, Seed)) {
      ADD_FAILURE() << "game " << Number << " deal " << Seed << " does not deal";
      return false;
    }
    ++Deals;
    PlayerActions actions(*game);
    bool agreed = true;
    for (int check = 0; check < ChecksPerDeal; ++check) {
      playRandomly(Rng, StepsBetweenChecks);
      const bool asked = SettleCheckHandler(*game, *answers);
      if (game->Won || !game->GameDealt) break;
      // The check handlers of a few games make no stuck test: the message never shows.
      if (!asked) {
        ++Unasked;
        continue;
      }
      const std::string here = wholePosition();
      const StuckVerdict v = JudgeStuckMessage(*game, actions);
      ++Positions;
      Shown += v.Shown;
      RunsOnly += v.RunOnly();
      Idle += v.CountedIdle();
      if (const std::string fault = v.Fault(); !fault.empty()) {
        ADD_FAILURE() << "game " << Number << " deal " << Seed << " after " << board().MoveCount
                      << " moves: " << fault << "\n"
                      << here;
        agreed = false;
        break;
      }
      if (!v.Changed) {
        EndedShown += v.Shown;
        break;
      }
    }
    Actions += actions.Tried;
    return agreed;
  }

  int Deals = 0, Positions = 0, Shown = 0, EndedShown = 0, RunsOnly = 0, Idle = 0, Unasked = 0;
  long long Actions = 0;
};

TEST_P(StuckSweepTest, TheStuckMessageShowsExactlyWhereNoActionChangesTheBoard) {
  const TGameRange r = GetParam();
  std::mt19937 rng(72);
  for (int n = r.First; n <= r.Last; ++n)
    for (std::uint32_t seed : {1u, 2u, 3u}) walk(n, seed, rng);
  // The walks must come to dead ends, to try the message where it shows.
  EXPECT_GT(EndedShown, 0);
  std::printf("%d deals, %d positions judged: the message shown at %d (%d ending a deal, %d with only a run to "
              "move), not shown where only a lit button or an idle redeal is left at %d; %d positions where the "
              "check handler makes no stuck test; %lld actions tried\n",
              Deals, Positions, Shown, EndedShown, RunsOnly, Idle, Unasked, Actions);
}

INSTANTIATE_TEST_SUITE_P(Variations, StuckSweepTest, AllGameRanges(), GameRangeName);

}  // namespace
}  // namespace orv::test
