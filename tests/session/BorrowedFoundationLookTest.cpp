// Three games give their tableau piles the foundation look: Curds and Whey so that an
// empty pile shows the King that fills it, Trusty Twelve and Knotty Nines so that their
// cards score as foundation cards do. The piles wear the look, but play takes them for
// the tableau they are: the cards on them are not held back as cards gone home, so the
// steered play of the tests and the rules pages and the demonstration move them from
// the first position on, as the hint does.
#include "tests/session/PlayCommandsFixture.h"

#include "cardtable/MoveFinder.h"
#include "session/Demo.h"
#include "session/SessionSteer.h"

namespace orv::test {
namespace {

class BorrowedFoundationLookTest : public PlayCommandsTest {
 protected:
  BorrowedFoundationLookTest() {
    records->S.DemoMW = false;
    records->S.DemoMEW = false;
  }
  bool dealt(int Number, std::uint32_t Seed) {
    game->GameNumber = Number;
    game->DealNumber = Seed;
    game->ReplayDeal = 1;
    return cmds->NewGame();
  }
  bool onTableau(int DeckId) const {
    for (int i = 1; i <= game->GroupCount(GameSession::TableauSlots); ++i)
      if (game->Tableau(i)->DeckID() == DeckId) return true;
    return false;
  }
};

TEST_F(BorrowedFoundationLookTest, TheTableauWearsTheLookAndPlayMovesItsCards) {
  for (const int number : {327, 234, 235}) {
    SCOPED_TRACE(number);
    ASSERT_TRUE(dealt(number, 3));
    const int piles = game->GroupCount(GameSession::TableauSlots);
    ASSERT_GT(piles, 0);
    for (int i = 1; i <= piles; ++i) {
      EXPECT_TRUE(WearsFoundationLook(*game->Tableau(i))) << "pile " << i;
      EXPECT_FALSE(IsFoundation(*game->Tableau(i))) << "pile " << i;
    }
    TCard* hinted = nullptr;
    TDeck* to = nullptr;
    ASSERT_TRUE(board().NextCandidateMove(hinted, to, true)) << "the hint offers a move";
    board().CandidateCount = 0;

    // Steered play moves a tableau card at once.
    const std::string before = position();
    TSessionSteer steer(*game);
    const TSteer::TStep step = steer.Step();
    EXPECT_EQ(step.Kind, TSteer::TKind::Move);
    ASSERT_NE(step.From, nullptr);
    EXPECT_TRUE(onTableau(step.From->DeckID()));
    EXPECT_NE(position(), before);

    // So does the demonstration, from the deal.
    ASSERT_TRUE(dealt(number, 3));
    ASSERT_TRUE(cmds->Demo().RunDemo1Click());
    EXPECT_TRUE(cmds->Demo().DemoTimerTimer());
    EXPECT_EQ(cmds->Demo().DemoMoveCount, 1);
    EXPECT_EQ(cmds->Demo().LastStep.Kind, TDemo::TStepKind::Move);
    EXPECT_TRUE(onTableau(cmds->Demo().LastStep.SourceID));
    ASSERT_TRUE(cmds->Demo().tbtnStopClick());
  }
}

}  // namespace
}  // namespace orv::test
