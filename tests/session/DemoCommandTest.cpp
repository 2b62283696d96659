// Demonstration mode and the hint.
#include "tests/session/PlayCommandsFixture.h"

#include <set>

namespace orv::test {
namespace {

class DemoTest : public PlayCommandsTest {
 public:
  TDemo& demo() { return cmds->Demo(); }
  // Every card of the pack lies in exactly one pile; the second pack's cards nowhere.
  void expectCardsAccountedFor(int Pack) {
    std::multiset<int> ids;
    for (TDeck* d : board().Decks())
      for (TCard* c = d->TopCard; c; c = c->CardBelow) ids.insert(c->CardID());
    ASSERT_EQ(static_cast<int>(ids.size()), Pack);
    for (int i = 1; i <= Pack; ++i) ASSERT_EQ(ids.count(i), 1u) << "card " << i;
  }
  // The check handler's work after a move (automatic play, the win test).
  void settle() {
    for (int i = 0; i < 200 && game->CheckTimer().Enabled() && game->CheckTimer().HasOnTimer(); ++i)
      game->CheckTimer().Fire();
  }
};

TEST_F(DemoTest, AKlondikeDemonstrationPlaysUntilWonOrStoppedKeepingEveryCard) {
  // Seed 28 is won by the demonstration, 12345 runs out of moves.
  int won = 0, stopped = 0;
  for (std::uint32_t seed : {28u, 12345u}) {
    SCOPED_TRACE(seed);
    game->GameNumber = Klondike;
    game->DealNumber = seed;
    game->ReplayDeal = 1;
    ASSERT_TRUE(cmds->NewGame());
    const size_t rows = log().size();
    const qsizetype warned = cui.WarningTexts.size();
    ASSERT_TRUE(demo().RunDemo1Click());
    EXPECT_EQ(cui.WarningTexts.size(), warned);  // nothing started: nothing to warn about
    EXPECT_TRUE(demo().DemoMode);
    EXPECT_TRUE(game->InDemoMode());
    int steps = 0;
    while (demo().DemoTimer().Enabled() && steps < 3000) {
      demo().DemoTimerTimer();
      ++steps;
      settle();
      expectCardsAccountedFor(52);
      if (HasFatalFailure()) return;
    }
    EXPECT_FALSE(demo().DemoTimer().Enabled()) << "still playing after " << steps << " steps";
    EXPECT_EQ(demo().MovesText(), QStringLiteral("  Moves: ") + QString::number(demo().DemoMoveCount));
    if (demo().Status == QLatin1String(TDemo::WonText)) {
      ++won;
      int onFoundations = 0;
      for (int i = 1; i <= 4; ++i)
        for (TCard* c = game->Foundation(i)->TopCard; c; c = c->CardBelow) ++onFoundations;
      EXPECT_EQ(onFoundations, 52);
      EXPECT_EQ(game->Boxes, 0);  // a demonstration win shows no box and counts nothing
    } else {
      ++stopped;
      EXPECT_EQ(demo().Status, QString::fromLatin1(TDemo::StoppedText));
      EXPECT_FALSE(demo().PlayDown);
    }
    EXPECT_EQ(log().size(), rows);
    ASSERT_TRUE(demo().tbtnStopClick());
    EXPECT_FALSE(game->InDemoMode());
    EXPECT_EQ(game->GameDealt, 0);
    EXPECT_EQ(log().size(), rows);
  }
  EXPECT_EQ(won, 1);
  EXPECT_EQ(stopped, 1);
}

TEST_F(DemoTest, WarningsAndTheirSettings) {
  ASSERT_TRUE(deal(Klondike));
  firstMove();
  const size_t rows = log().size();
  cui.Warnings = {{false, false}};
  EXPECT_FALSE(demo().RunDemo1Click());
  EXPECT_FALSE(demo().DemoMode);
  EXPECT_EQ(log().size(), rows);
  EXPECT_TRUE(records->S.DemoMW);

  // "Don't show this message again" on Yes: later entries ask nothing.
  cui.Warnings = {{true, true}};
  ASSERT_TRUE(demo().RunDemo1Click());
  EXPECT_FALSE(records->S.DemoMW);
  EXPECT_EQ(log().size(), rows + 1);

  // Refusing to leave keeps the demonstration running; New Game then deals nothing.
  cui.Warnings = {{false, false}};
  ui.ConfirmAnswers = {true};
  const std::string now = position();
  EXPECT_FALSE(cmds->NewGame());
  EXPECT_TRUE(demo().DemoMode);
  EXPECT_TRUE(demo().DemoTimer().Enabled());
  EXPECT_EQ(position(), now);
  // Paused, a refused leave keeps it paused.
  demo().tbtnPauseClick();
  EXPECT_EQ(demo().Status, QString::fromLatin1(TDemo::PausedText));
  cui.Warnings = {{false, true}};
  EXPECT_FALSE(demo().tbtnStopClick());
  EXPECT_FALSE(demo().DemoTimer().Enabled());
  EXPECT_FALSE(records->S.DemoMEW);
  // The leave warning is off now: New Game leaves and deals.
  const size_t asked = cui.WarningTexts.size();
  ASSERT_TRUE(cmds->NewGame());
  EXPECT_EQ(cui.WarningTexts.size(), asked);
  EXPECT_FALSE(demo().DemoMode);
  EXPECT_EQ(game->GameDealt, 1);
  EXPECT_EQ(log().size(), rows + 1);
  // Entering with the warning off counts the started game without asking.
  firstMove();
  ASSERT_TRUE(demo().RunDemo1Click());
  EXPECT_EQ(cui.WarningTexts.size(), asked);
  EXPECT_EQ(log().size(), rows + 2);
}

TEST_F(DemoTest, RunDemoIsOfferedForAllButFourVariations) {
  for (int base : {63, 178, 193, 271}) EXPECT_FALSE(TDemo::RunDemoAllowed(base)) << base;
  for (int base : {0, 62, 64, 108, 272, 389}) EXPECT_TRUE(TDemo::RunDemoAllowed(base)) << base;
  ASSERT_TRUE(deal(Klondike));
  EXPECT_TRUE(cmds->RunDemoEnabled());
}

TEST_F(DemoTest, ShowNextMoveWalksTheCandidatesAndMovesNothing) {
  ASSERT_TRUE(deal(Klondike));
  const std::string dealt = position();
  std::set<std::pair<TCard*, TDeck*>> shown;
  int hints = 0;
  for (int i = 0; i < 6 && cmds->ShowNextMove1Click(); ++i, ++hints)
    shown.insert({demo().LastHint.Card, demo().LastHint.Dest});
  EXPECT_EQ(position(), dealt);
  ASSERT_GT(hints, 0);
  if (board().CandidateCount > 1) {
    EXPECT_GT(shown.size(), 1u);
  }
  for (TCard* c : board().Cards()) EXPECT_FALSE(c->Selected());
  game->ClearBoard();
  EXPECT_FALSE(cmds->ShowNextMove1Click());
}

}  // namespace
}  // namespace orv::test
