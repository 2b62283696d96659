// The won game on screen: the celebration before the box, and the cards raining
// while it is open.
#include "tests/session/PlayCommandsFixture.h"

#include <set>

namespace orv::test {
namespace {

// Reseeding with 4321 replays the sequence the first tick draws from, so the test can predict y,
// card and x. The card is an index from 1 to 104 into CardPool; slot 0 is passed over here and in
// the loops below.
TEST_F(PlayCommandsTest, WinAnimationDrawsItsCardsInOrderAndClearsAtNinety) {
  TWinAnimation& w = cmds->WinAnimation();
  w.Begin(800, 600);
  EXPECT_TRUE(w.Running());
  EXPECT_TRUE(w.WinTimer().Enabled());
  EXPECT_EQ(w.WinTimer().Interval(), 200);
  // The three draws: y, then the card, then x.
  SetRandomSeed(4321);
  const int y = Random(600), k = Random(104) + 1, x = Random(800);
  SetRandomSeed(4321);
  ASSERT_TRUE(w.Game_over_Timer());
  TCard* c = game->CardPool[static_cast<size_t>(k)];
  EXPECT_TRUE(c->Visible());
  EXPECT_TRUE(c->Face());
  EXPECT_EQ(c->Left(), x);
  EXPECT_EQ(c->Top(), y);

  std::set<int> shownSinceClear{k};
  int clears = 0;
  // A tick may place nothing, so the loop counts clears and not ticks. With one card already down,
  // two clears take 89 + 90 = 179 placements; 2000 only keeps a stuck animation from looping
  // forever.
  for (int i = 0; i < 2000 && clears < 2; ++i) {
    const int before = w.WinAnimationCount;
    const bool placed = w.Game_over_Timer();
    int visible = 0;
    for (size_t j = 1; j < game->CardPool.size(); ++j) visible += game->CardPool[j]->Visible();
    // A tick that places no card must leave the counter alone, or the table would empty before
    // ninety cards had been shown.
    if (!placed) {
      EXPECT_EQ(w.WinAnimationCount, before);
      continue;
    }
    if (before == 89) {  // the ninetieth card empties the table
      ++clears;
      EXPECT_EQ(w.WinAnimationCount, 0);
      EXPECT_EQ(visible, 0);
      shownSinceClear.clear();
    } else {
      EXPECT_EQ(w.WinAnimationCount, before + 1);
      EXPECT_EQ(visible, w.WinAnimationCount);  // no card shown twice
    }
  }
  EXPECT_EQ(clears, 2);
  w.End();
  EXPECT_FALSE(w.WinTimer().Enabled());
  for (size_t j = 1; j < game->CardPool.size(); ++j) EXPECT_FALSE(game->CardPool[j]->Visible());
}

TEST_F(PlayCommandsTest, AWinIsCelebratedBeforeTheBoxUnlessDemonstrating) {
  for (bool sound : {true, false}) {
    SCOPED_TRACE(sound);
    records->S.Play_Win_G = sound;
    ASSERT_TRUE(deal(Klondike));
    firstMove();
    // Both passes share the same counters, so each win is measured as a difference from the values
    // taken just before it.
    const int flashes = cui.Flashes, boxes = game->Boxes;
    const qsizetype sounds = cui.Sounds.size();
    game->GameWon();
    EXPECT_EQ(cui.Flashes, flashes + 8);
    EXPECT_EQ(cui.Sounds.size(), sounds + (sound ? 1 : 0));
    if (sound) {
      EXPECT_EQ(cui.Sounds.back(), QStringLiteral("PLYWIN"));
    }
    EXPECT_EQ(game->Boxes, boxes + 1);
    EXPECT_EQ(log().back().Result, 1);
  }
  ASSERT_TRUE(deal(Klondike));
  ASSERT_TRUE(cmds->RunDemo1Click());
  // Counted once the demonstration is running, so that only a row added by the win itself would
  // show.
  const size_t rows = log().size();
  const int flashes = cui.Flashes, boxes = game->Boxes;
  game->GameWon();
  EXPECT_EQ(cui.Flashes, flashes);
  EXPECT_EQ(game->Boxes, boxes);
  EXPECT_EQ(log().size(), rows);
  EXPECT_EQ(cmds->Demo().Status, QString::fromLatin1(TDemo::WonText));
  EXPECT_FALSE(cmds->Demo().DemoTimer().Enabled());
}

}  // namespace
}  // namespace orv::test
