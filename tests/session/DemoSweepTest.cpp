// The demonstration plays every variation without fault: on a few deals of each, the
// demonstration chooses and makes its moves (and clicks the stock when it has none),
// with the check handler's ticks between its steps as on the window's timers; after
// every step each card lies in exactly one pile, every pile's count matches its cards,
// and no card was lost or made. After each step the demonstration's own question "does
// this card sit properly on the one below?" is also put to every spread run of the
// board, so every pile's acceptance rule is asked about its cards as the finder asks.
// Before every step the hint is held to the demonstration: Show Next Move is offered
// (the clock's test) exactly where the hint's own list has a move to show, and never
// greyed where the demonstration then moves a card.
// The variations are split into ranges that CTest runs side by side.
#include "tests/session/PlayCommandsFixture.h"

#include "cardtable/MoveFinder.h"
#include "session/Demo.h"
#include "session/GameClock.h"

#include <cstdio>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

namespace orv::test {
namespace {

struct TDemoRange {
  int First;
  int Last;
};

void PrintTo(const TDemoRange& r, std::ostream* os) { *os << "games " << r.First << " to " << r.Last; }

class DemoSweepTest : public PlayCommandsTest {
 public:
  DemoSweepTest() {
    records->S.DemoMW = false;
    records->S.DemoMEW = false;
  }

  static constexpr int StepsPerDeal = 150;
  // The demonstration steps every 700 ms, the check handler every 80 ms.
  static constexpr int TicksPerStep = 8;

  TDemo& demo() { return cmds->Demo(); }

  // Card id -> pile; fails on a pile whose chain disagrees with its count or its cards.
  ::testing::AssertionResult cardsInPiles(std::map<int, const TDeck*>& Where) {
    Where.clear();
    for (const TDeck* d : board().Decks()) {
      int n = 0;
      for (TCard* c = d->TopCard; c; c = c->CardBelow) {
        if (++n > 1000) return ::testing::AssertionFailure() << "pile " << d->DeckID() << " loops";
        if (c->HostDeck != d)
          return ::testing::AssertionFailure() << "card " << c->CardID() << " in pile " << d->DeckID()
                                               << " names another pile";
        if (!Where.emplace(c->CardID(), d).second)
          return ::testing::AssertionFailure() << "card " << c->CardID() << " lies in two piles";
      }
      if (n != d->DuzizCount())
        return ::testing::AssertionFailure() << "pile " << d->DeckID() << " counts " << d->DuzizCount()
                                             << " but holds " << n;
    }
    return ::testing::AssertionSuccess();
  }

  // The demonstration's fit question for every face-up card on a face-up card.
  void askEveryRun() {
    const std::string before = position();
    for (TDeck* d : board().Decks())
      for (TCard* c = d->TopCard; c && c->CardBelow && c->Face() && c->CardBelow->Face(); c = c->CardBelow)
        demo().CardSitsProperly(c);
    ASSERT_EQ(position(), before) << "asking whether cards sit properly changed the board";
  }

  // What the hint offers in the position on the board: its menu item and button, as the
  // clock's tick sets them, and the moves of its list (built, not handed out, so the
  // demonstration's walk through the list is left as it was).
  struct THintOffer {
    bool Offered = false;
    size_t Listed = 0;
  };
  THintOffer hintOffer() {
    cmds->Clock().TimeTimerTimer();
    return {cmds->Clock().ShowNextMoveEnabled(),
            BuildCandidates(board(), nullptr, TBoard::CandidateSearchKind::Next).size()};
  }
  // The first disagreement of each deal between the hint and the demonstration.
  std::string HintFaults;

  void tick() {
    for (int i = 0; i < TicksPerStep && game->CheckTimer().Enabled() && game->CheckTimer().HasOnTimer(); ++i)
      game->CheckTimer().Fire();
  }

  // Deals the game from the seed and lets the demonstration play it for a while; Ended
  // tells whether it stopped by itself (won, or no move and no stock left).
  void demonstrate(int Number, std::uint32_t Seed, int Steps = StepsPerDeal, bool* Ended = nullptr) {
    std::ostringstream where;
    where << "game " << Number << " deal " << Seed;
    SCOPED_TRACE(where.str());
    game->GameNumber = Number;
    game->DealNumber = Seed;
    game->ReplayDeal = 1;
    ASSERT_TRUE(cmds->NewGame());
    ASSERT_TRUE(demo().RunDemo1Click());
    std::map<int, const TDeck*> dealt, now;
    ASSERT_TRUE(cardsInPiles(dealt));
    bool hintAgreed = true;
    for (int step = 0; step < Steps && demo().DemoTimer().Enabled() && game->GameDealt; ++step) {
      askEveryRun();
      if (HasFatalFailure()) return;
      const THintOffer hint = hintOffer();
      const std::string at = "\n " + where.str() + " before step " + std::to_string(step) + ": ";
      if (hintAgreed && hint.Offered != (hint.Listed > 0)) {
        HintFaults += at + (hint.Offered ? "the hint is offered with no move to show"
                                         : "the hint is greyed with " + std::to_string(hint.Listed) + " moves to show");
        hintAgreed = false;
      }
      demo().DemoTimerTimer();
      if (hintAgreed && !hint.Offered && demo().LastStep.Kind == TDemo::TStepKind::Move) {
        HintFaults += at + "the hint was greyed, and the demonstration moved card " +
                      std::to_string(demo().LastStep.CardID) + " from pile " + std::to_string(demo().LastStep.SourceID) +
                      " to pile " + std::to_string(demo().LastStep.DestID);
        hintAgreed = false;
      }
      tick();
      // A game that ends by emptying its board (Poker's short grid) has nothing to count.
      if (!game->GameDealt) break;
      ASSERT_TRUE(cardsInPiles(now)) << "after step " << step;
      ASSERT_EQ(now.size(), dealt.size()) << "after step " << step;
      for (const auto& [id, pile] : dealt) ASSERT_TRUE(now.count(id)) << "card " << id << " after step " << step;
    }
    if (Ended) *Ended = !demo().DemoTimer().Enabled();
    Moves += demo().DemoMoveCount;
    ++Deals;
    ASSERT_TRUE(demo().tbtnStopClick());
  }
  // Steps the demonstration took (moves and stock clicks), and the deals it played.
  int Moves = 0;
  int Deals = 0;
};

class DemoSweepByRange : public DemoSweepTest, public ::testing::WithParamInterface<TDemoRange> {};

TEST_P(DemoSweepByRange, TheDemonstrationPlaysEveryVariationKeepingEveryCard) {
  const TDemoRange r = GetParam();
  for (int n = r.First; n <= r.Last; ++n) {
    if (!TDemo::RunDemoAllowed(n)) continue;
    for (std::uint32_t seed : {1u, 2u, 3u}) {
      demonstrate(n, seed);
      if (HasFatalFailure()) return;
    }
  }
  EXPECT_EQ(HintFaults, "") << "the hint disagrees with the moves of the position";
  // Most deals give the demonstration something to do for many steps.
  EXPECT_GT(Moves, 10 * Deals) << "the demonstration should find moves";
  std::printf("%d deals, %d demonstration steps\n", Deals, Moves);
}

INSTANTIATE_TEST_SUITE_P(Variations, DemoSweepByRange,
                         ::testing::Values(TDemoRange{0, 64}, TDemoRange{65, 129}, TDemoRange{130, 194},
                                           TDemoRange{195, 259}, TDemoRange{260, 324}, TDemoRange{325, 389}),
                         [](const ::testing::TestParamInfo<TDemoRange>& info) {
                           return "Games" + std::to_string(info.param.First) + "To" + std::to_string(info.param.Last);
                         });

TEST_F(DemoSweepTest, BoomerangDeal46663AndCustomBoomerangsPlayToTheirEnd) {
  // The deal on which the demonstration once read a card that was not there, and a
  // custom game on Boomerang's setup that turns three cards. Asked about two-card piles
  // with their count left standing, the fit question answered wrongly and the
  // demonstration shuttled cards between the tableau piles instead of dealing on; it
  // now deals the stock out and stops.
  CustomGameRecord custom;
  custom.BaseGame = 303;
  custom.Name = QStringLiteral("Boomerang Three");
  custom.Redeals = -1;
  custom.DealCount = 3;
  const int index = records->CustomGames.AddGame(custom);
  for (int n : {303, 1000 + index})
    for (std::uint32_t seed : {46663u, 1u, 2u}) {
      bool ended = false;
      demonstrate(n, seed, 400, &ended);
      if (HasFatalFailure()) return;
      EXPECT_TRUE(ended) << "game " << n << " deal " << seed << " still playing after 400 steps";
    }
}

}  // namespace
}  // namespace orv::test
