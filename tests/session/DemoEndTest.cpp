// The demonstration comes to an end: on every variation and on a sample of custom
// games, two deals each, it plays until it wins or stops with "  Demo game stopped"
// within a step budget. No step counts that leaves the board as it was (a stock that
// does nothing, a move the game refuses), no position is left and come back to more
// than a few times (a card carried to and fro between two piles, a stock turned round
// and round with nothing played), and no move leaves a board that looks like one the
// demonstration stood on (a card traded for its twin of the other pack). Where nothing
// else is left, a board button the game offers (Monte Carlo's and Marriages'
// Re&Arrange, Perpetual Motion's Re&Deal) is pressed. The stuck message tells the
// truth: while it shows, the demonstration finds no step but the move of a run (the
// stuck test asks about top cards only), and where the demonstration stops, no action
// a player has changes the board where the message shows and one does where it does
// not (PlayerActions). The sweep is split into ranges of game numbers that CTest runs
// side by side.
#include "tests/session/PlayCommandsFixture.h"
#include "tests/session/PlayerActions.h"

#include "cardtable/TBoardButton.h"
#include "session/Demo.h"
#include "session/records/CustomProc.h"
#include "support/BoardPosition.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace orv::test {
namespace {

struct TEndRange {
  int First;
  int Last;
};

void PrintTo(const TEndRange& r, std::ostream* os) { *os << "games " << r.First << " to " << r.Last; }

// What one demonstration run came to.
struct TDemoRun {
  bool Ended = false;         // it stopped by itself within the budget
  int Steps = 0;              // steps it took
  int UnchangedCounted = 0;   // counted steps that left the board as it was
  int MostVisits = 0;         // the most times it stood on one position
  int MovedBack = 0;          // moves that left the board looking as it did once before
  int ButtonPresses = 0;      // steps that pressed the board's button
  int Redeals = 0;            // steps that spent a pass of the redeal budget
  QString Status;
  // The stuck message against the player's actions at the end (where the game's check
  // handler sets the message), and against the demonstration's steps on the way: what
  // disagreed first, if anything.
  bool StuckJudged = false;
  bool StuckShown = false;
  std::string StuckFault;
};

class DemoEndTest : public PlayCommandsTest {
 public:
  DemoEndTest() {
    records->S.DemoMW = false;
    records->S.DemoMEW = false;
    // The player's actions at the end include drags.
    ctx.DragToMove = true;
  }

  // The demonstration steps every 700 ms, the check handler every 80 ms.
  static constexpr int TicksPerStep = 8;
  static constexpr int StepBudget = 3000;
  // A position may come back a few times through the game's own doing (a stock turned
  // over with nothing played on the last pass, a redeal), never round and round.
  static constexpr int MostVisitsAllowed = 3;

  TDemo& demo() { return cmds->Demo(); }

  void tick() {
    for (int i = 0; i < TicksPerStep && game->CheckTimer().Enabled() && game->CheckTimer().HasOnTimer(); ++i)
      game->CheckTimer().Fire();
  }

  TDemoRun run(int Number, std::uint32_t Seed, int Budget = StepBudget) {
    TDemoRun r;
    game->GameNumber = Number;
    game->DealNumber = Seed;
    game->ReplayDeal = 1;
    if (!cmds->NewGame() || !demo().RunDemo1Click()) return r;
    std::unordered_map<std::string, int> visits;
    std::unordered_set<std::string> looks;
    std::string look = BoardLook(board());
    while (r.Steps < Budget && demo().DemoTimer().Enabled() && game->GameDealt) {
      const std::string before = position();
      r.MostVisits = std::max(r.MostVisits, ++visits[before]);
      looks.insert(look);
      const int counted = demo().DemoMoveCount;
      const int pass = board().Rotation_Counter();
      // Where the stuck message shows, the demonstration finds nothing to do but move a
      // face-up run, which the stuck test does not look at (it asks about top cards).
      const bool shown = game->YouAreStuck;
      std::set<int> tops;
      if (shown)
        for (const TDeck* d : board().Decks())
          if (d->TopCard) tops.insert(d->TopCard->CardID());
      demo().DemoTimerTimer();
      ++r.Steps;
      if (shown && game->GameDealt && position() != before && r.StuckFault.empty() &&
          (demo().LastStep.Kind != TDemo::TStepKind::Move || tops.count(demo().LastStep.CardID)))
        r.StuckFault = "the stuck message showed, yet the demonstration's step changed the board\n" + before;
      if (game->GameDealt && board().Rotation_Counter() != pass) ++r.Redeals;
      if (demo().DemoMoveCount > counted && game->GameDealt && position() == before) ++r.UnchangedCounted;
      if (demo().LastStep.Kind == TDemo::TStepKind::Button) ++r.ButtonPresses;
      tick();
      if (!game->GameDealt) break;
      look = BoardLook(board());
      if (demo().LastStep.Kind == TDemo::TStepKind::Move && looks.count(look)) ++r.MovedBack;
    }
    r.Ended = !demo().DemoTimer().Enabled();
    r.Status = demo().Status;
    if (r.StuckFault.empty() && game->GameDealt && !game->Won && SettleCheckHandler(*game, game->StuckAnswers)) {
      PlayerActions actions(*game);
      const StuckVerdict v = JudgeStuckMessage(*game, actions);
      r.StuckJudged = true;
      r.StuckShown = v.Shown;
      r.StuckFault = v.Fault();
      if (!r.StuckFault.empty()) r.StuckFault += "\n" + BoardPosition(board(), true);
    }
    EXPECT_TRUE(demo().tbtnStopClick());
    return r;
  }

  // Everything a run must come to; Where names it in the failure.
  void expectEnds(const TDemoRun& r, const std::string& Where) {
    EXPECT_TRUE(r.Ended) << Where << ": still playing after " << r.Steps << " steps";
    EXPECT_TRUE(r.Status == QLatin1String(TDemo::WonText) || r.Status == QLatin1String(TDemo::StoppedText))
          << Where << ": ended with \"" << r.Status.toStdString() << "\"";
    EXPECT_EQ(r.UnchangedCounted, 0) << Where << ": counted steps that changed nothing";
    EXPECT_LE(r.MostVisits, MostVisitsAllowed) << Where << ": went round between positions it had left";
    EXPECT_EQ(r.MovedBack, 0) << Where << ": moved back to a board that looks like one it had left";
    EXPECT_EQ(r.StuckFault, "") << Where;
  }

  static std::string where(int Number, std::uint32_t Seed) {
    std::ostringstream s;
    s << "game " << Number << " deal " << Seed;
    return s.str();
  }

  int customGame(int Base, const char* Name, int Redeals, int DealCount) {
    CustomGameRecord custom;
    custom.BaseGame = Base;
    custom.Name = QString::fromLatin1(Name);
    custom.Redeals = Redeals;
    custom.DealCount = DealCount;
    return 1000 + records->CustomGames.AddGame(custom);
  }

  long long Steps = 0;
  int Deals = 0;
  int Judged = 0, Shown = 0;
};

class DemoEndByRange : public DemoEndTest, public ::testing::WithParamInterface<TEndRange> {};

TEST_P(DemoEndByRange, TheDemonstrationWinsOrStopsOnEveryVariation) {
  const TEndRange g = GetParam();
  for (int n = g.First; n <= g.Last; ++n) {
    if (!TDemo::RunDemoAllowed(n)) continue;
    for (std::uint32_t seed : {1u, 2u}) {
      const TDemoRun r = run(n, seed);
      expectEnds(r, where(n, seed));
      Steps += r.Steps;
      ++Deals;
      Judged += r.StuckJudged;
      Shown += r.StuckShown;
    }
  }
  // The ends judged prove both sides: the message shown where nothing is left, and not
  // shown where the demonstration stopped with a move still open to the player.
  EXPECT_GT(Shown, Deals / 10) << "too few ends where the stuck message had to show";
  EXPECT_GT(Judged - Shown, Deals / 10) << "too few ends where a move was left";
  std::printf("%d deals, %lld demonstration steps; the stuck message judged at %d ends, shown at %d\n", Deals,
              Steps, Judged, Shown);
}

INSTANTIATE_TEST_SUITE_P(Variations, DemoEndByRange,
                         ::testing::Values(TEndRange{0, 64}, TEndRange{65, 129}, TEndRange{130, 194},
                                           TEndRange{195, 259}, TEndRange{260, 324}, TEndRange{325, 389}),
                         [](const ::testing::TestParamInfo<TEndRange>& info) {
                           return "Games" + std::to_string(info.param.First) + "To" + std::to_string(info.param.Last);
                         });

TEST_F(DemoEndTest, CustomGamesWithEndlessStocksWinOrStop) {
  // Stocks turned without limit, one card or three at a time, on games whose
  // demonstration went round for ever.
  const int games[] = {
      customGame(108, "Klondike Endless", -2, 1),  customGame(108, "Klondike Endless 3", -2, 3),
      customGame(154, "Batsford Endless", -2, 1),  customGame(306, "Colonel Endless", -2, 1),
      customGame(228, "Guards Endless", -2, 3),    customGame(187, "Double Endless", -2, 3),
  };
  for (int n : games)
    for (std::uint32_t seed : {1u, 2u}) expectEnds(run(n, seed), where(n, seed));
}

TEST_F(DemoEndTest, ACardTradedForItsTwinIsNoNewPosition) {
  // Two-pack games whose demonstration carried a card and its twin to and fro: Batsford's
  // two Kings of Clubs between the King reserve and the empty tableau piles, and the
  // like in Dress Parade, Intrigue, Blind Patience and Squadron. Every trade left a board
  // that looked like one it had left.
  const struct {
    int Game;
    std::uint32_t Deal;
  } deals[] = {{154, 1622805608u}, {321, 2u}, {110, 3u}, {320, 5u}, {357, 20u}};
  for (const auto& d : deals) expectEnds(run(d.Game, d.Deal), where(d.Game, d.Deal));
}

TEST_F(DemoEndTest, ABoardButtonIsPressedWhenNothingElseIsLeft) {
  // Monte Carlo, Marriages: Re&Arrange closes the gaps; Perpetual Motion: Re&Deal
  // gathers the piles once the stock is spent.
  for (int n : {186, 231, 252}) {
    int presses = 0;
    for (std::uint32_t seed : {1u, 2u, 3u}) {
      const TDemoRun r = run(n, seed);
      expectEnds(r, where(n, seed));
      presses += r.ButtonPresses;
    }
    EXPECT_GT(presses, 0) << "game " << n << ": the board's button was never pressed";
  }
}

TEST_F(DemoEndTest, OneStepSpendsAtMostOnePassOfItsAllowance) {
  // Perpetual Motion's spent stock shows the redeal look but its click does nothing;
  // Re&Deal redeals, and the score stays put. The demonstration gives up after the
  // second pass in a row that left the score where it was, so it presses Re&Deal twice:
  // asking the stock and then the button within one step is still one pass.
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    const TDemoRun r = run(252, seed);
    expectEnds(r, where(252, seed));
    EXPECT_GE(r.ButtonPresses, 2) << where(252, seed) << ": gave up before a second pass";
  }
}

TEST_F(DemoEndTest, APassStockOfItsOwnIsClickedToRedeal) {
  // Display and Heap redeal by a click on an empty pile of their own, while the standard
  // stock waits off the table: the demonstration makes that click where a player would.
  for (int n : {388, 389}) {
    int redeals = 0;
    for (std::uint32_t seed : {1u, 2u}) {
      const TDemoRun r = run(n, seed);
      expectEnds(r, where(n, seed));
      redeals += r.Redeals;
    }
    EXPECT_GT(redeals, 0) << "game " << n << ": the demonstration never redealt";
  }
}

}  // namespace
}  // namespace orv::test
