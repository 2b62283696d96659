// Pause hides the table and brings back exactly what was showing; the pause is not
// playing time; the clock's texts and the Show Next Move switch.
#include "tests/session/PlayCommandsFixture.h"

#include "cardtable/TBoardItem.h"

#include <cstdlib>

namespace orv::test {
namespace {

std::vector<TBoardItem*> visibleItems(TBoard& b) {
  std::vector<TBoardItem*> v;
  for (TBoardItem* i : b.Components())
    if (i->Visible()) v.push_back(i);
  return v;
}

TEST_F(PlayCommandsTest, AFiveMinutePauseLeavesTheGameTimeAndTheTableAsTheyWere) {
  ASSERT_TRUE(deal(Klondike));
  EXPECT_FALSE(cmds->PauseEnabled());  // not before the first action
  cmds->Pause1Click();
  EXPECT_FALSE(cmds->Paused());
  firstMove();
  // A pile the game itself had hidden must stay hidden after the pause.
  TDeck* hidden = game->Tableau(7);
  ASSERT_NE(hidden, nullptr);
  hidden->Hide();
  fake.advance(10000);
  const std::vector<TBoardItem*> before = visibleItems(board());
  ASSERT_FALSE(before.empty());
  const qint64 played = cmds->Clock().GameTimeMs();
  EXPECT_GE(played, 10000);
  const bool checkOn = game->CheckTimer().Enabled();

  cmds->Pause1Click();
  ASSERT_TRUE(cmds->Paused());
  EXPECT_TRUE(visibleItems(board()).empty());
  EXPECT_FALSE(game->CheckTimer().Enabled());
  cmds->Clock().TimeTimerTimer();
  EXPECT_EQ(cmds->Clock().Panel4Text(), QStringLiteral("Paused "));

  fake.advance(5 * 60 * 1000);
  cmds->FormClick();  // a click anywhere resumes
  ASSERT_FALSE(cmds->Paused());
  EXPECT_EQ(visibleItems(board()), before);
  EXPECT_FALSE(hidden->Visible());
  EXPECT_EQ(game->CheckTimer().Enabled(), checkOn);
  EXPECT_LT(std::llabs(cmds->Clock().GameTimeMs() - played), 1000);  // only real time since, not the pause
  // Unpaused, the fake minutes do count.
  fake.advance(60000);
  EXPECT_GE(cmds->Clock().GameTimeMs(), played + 60000);
}

TEST_F(PlayCommandsTest, ClockTextAndShowNextMove) {
  struct Row {
    qint64 Ms;
    const char* Text;
  };
  for (const Row& r : {Row{0, "0:00:00  "}, Row{999, "0:00:00  "}, Row{3723000, "1:02:03  "}, Row{36000000, "10:00:00  "}})
    EXPECT_EQ(GameClock::FormatGameTime(r.Ms), QString::fromLatin1(r.Text)) << r.Ms;

  cmds->Clock().TimeTimerTimer();
  EXPECT_EQ(cmds->Clock().Panel4Text(), QStringLiteral("0:00:00  "));
  EXPECT_FALSE(cmds->Clock().ShowNextMoveEnabled());  // nothing dealt
  ASSERT_TRUE(deal(Klondike));
  cmds->Clock().TimeTimerTimer();
  EXPECT_EQ(cmds->Clock().ShowNextMoveEnabled(), game->AnyMoveAvailable());
  EXPECT_TRUE(cmds->Clock().TimeTimer().Enabled());
  EXPECT_EQ(cmds->Clock().TimeTimer().Interval(), 100);
  game->ClearBoard();
  cmds->Clock().TimeTimerTimer();
  EXPECT_FALSE(cmds->Clock().ShowNextMoveEnabled());
}

}  // namespace
}  // namespace orv::test
