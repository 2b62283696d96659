// The Undo and Redo buttons by UndoOption, the commands honouring them, Autoplay per
// game, and snapshots restored through the commands.
#include "tests/session/PlayCommandsFixture.h"

namespace orv::test {
namespace {

TEST(UndoOptionTable, ButtonsFollowTheOption) {
  struct Row {
    int Option;
    bool LastMove, LastUndo;
    int Index, Count;
    bool Undo, Redo;
  };
  const Row rows[] = {
      {0, true, false, 3, 4, false, false},  {0, false, true, 1, 4, false, false},
      {1, true, false, 3, 4, true, false},   {1, false, true, 2, 4, false, true},
      {1, false, false, -1, 0, false, false}, {2, true, false, 3, 4, true, false},
      {2, false, true, 1, 4, true, true},    {2, false, true, -1, 4, false, true},
      {7, false, true, -1, 4, false, true},  {2, false, false, -1, 0, false, false},
  };
  for (const Row& r : rows) {
    const TUndoButtons b = UndoButtonsFor(r.Option, r.LastMove, r.LastUndo, r.Index, r.Count);
    EXPECT_EQ(b.Undo, r.Undo) << r.Option << " " << r.Index;
    EXPECT_EQ(b.Redo, r.Redo) << r.Option << " " << r.Index;
  }
}

TEST_F(PlayCommandsTest, UndoAndRedoCommandsKeepToTheOption) {
  for (int option : {0, 1, 2}) {
    SCOPED_TRACE(option);
    records->S.UndoOption = option;
    ASSERT_TRUE(deal(Klondike));
    firstMove();
    const std::string one = position();
    game->Stock->Click();
    const std::string two = position();
    switch (option) {
      case 0:
        EXPECT_FALSE(cmds->UndoButtons().Undo);
        EXPECT_FALSE(cmds->NewUndo1Click());
        EXPECT_EQ(position(), two);
        break;
      case 1:
        EXPECT_TRUE(cmds->UndoButtons().Undo);
        EXPECT_FALSE(cmds->UndoButtons().Redo);
        ASSERT_TRUE(cmds->NewUndo1Click());
        EXPECT_FALSE(cmds->UndoButtons().Undo);
        EXPECT_TRUE(cmds->UndoButtons().Redo);
        EXPECT_FALSE(cmds->NewUndo1Click());  // one step only
        EXPECT_EQ(position(), one);
        ASSERT_TRUE(cmds->NewRedo1Click());
        EXPECT_TRUE(cmds->UndoButtons().Undo);
        EXPECT_FALSE(cmds->UndoButtons().Redo);
        EXPECT_EQ(position(), two);
        break;
      default:
        ASSERT_TRUE(cmds->NewUndo1Click());
        ASSERT_TRUE(cmds->NewUndo1Click());
        EXPECT_FALSE(cmds->UndoButtons().Undo);
        EXPECT_TRUE(cmds->UndoButtons().Redo);
        EXPECT_FALSE(game->CheckTimer().Enabled());  // automatic play waits for the player
        ASSERT_TRUE(cmds->NewRedo1Click());
        ASSERT_TRUE(cmds->NewRedo1Click());
        EXPECT_FALSE(cmds->UndoButtons().Redo);
        EXPECT_EQ(position(), two);
    }
  }
}

// After Undo the check handler waits for the player's next move; a pause in between
// (the Pause command, a minimised window, a click or a menu that resumes) must not
// wake it, or it plays the card just taken back and the Redo history behind it is lost.
TEST_F(PlayCommandsTest, APauseAfterUndoKeepsAutomaticPlayWaitingAndTheRedoHistory) {
  struct Resume {
    const char* Name;
    void (*Run)(PlayCommands&);
  };
  const Resume resumes[] = {
      {"Pause again", [](PlayCommands& c) { c.Pause1Click(); }},
      {"a click on the cover", [](PlayCommands& c) { c.FormClick(); }},
      {"a command", [](PlayCommands& c) { c.ResumeIfPaused(); }},
  };
  for (const Resume& r : resumes) {
    SCOPED_TRACE(r.Name);
    TBoard& b = board();
    // Deal and turn the stock until the check handler itself plays a card (an Ace
    // goes up whatever the Autoplay switch says).
    bool played = false;
    for (int d = 0; d < 40 && !played; ++d) {
      ASSERT_TRUE(deal(Klondike));
      for (int i = 0; i < 8 && !played; ++i) {
        game->Stock->Click();
        const std::size_t before = b.UndoList.size();
        if (game->CheckTimer().Enabled()) game->CheckTimer().Fire();
        played = b.UndoList.size() > before;
      }
    }
    ASSERT_TRUE(played) << "no deal where the check handler plays a card";
    // One more turn of the stock, then both steps taken back: the card the handler
    // played lies free again with the turn waiting in the Redo history.
    game->Stock->Click();
    const int end = b.UndoIndex;
    const std::string atEnd = position();
    ASSERT_TRUE(cmds->NewUndo1Click());
    ASSERT_TRUE(cmds->NewUndo1Click());
    ASSERT_FALSE(game->CheckTimer().Enabled());

    cmds->Pause1Click();
    ASSERT_TRUE(cmds->Paused());
    r.Run(*cmds);
    ASSERT_FALSE(cmds->Paused());
    EXPECT_FALSE(game->CheckTimer().Enabled());
    if (game->CheckTimer().Enabled()) game->CheckTimer().Fire();

    while (cmds->UndoButtons().Redo && cmds->NewRedo1Click()) {
    }
    EXPECT_EQ(b.UndoIndex, end);
    EXPECT_EQ(position(), atEnd);
  }
  // A pause taken while the handler runs gives it back on resuming.
  ASSERT_TRUE(deal(Klondike));
  firstMove();
  ASSERT_TRUE(game->CheckTimer().Enabled());
  cmds->Pause1Click();
  EXPECT_FALSE(game->CheckTimer().Enabled());
  cmds->Pause1Click();
  EXPECT_TRUE(game->CheckTimer().Enabled());
}

TEST_F(PlayCommandsTest, RestoringASnapshotTwiceGivesTheSamePosition) {
  ASSERT_TRUE(deal(Klondike));
  EXPECT_FALSE(cmds->SnapshotEnabled());
  EXPECT_FALSE(cmds->SaveAsEnabled());
  firstMove();
  cmds->UpdateUndoButtons();  // after the first action the game can be kept
  EXPECT_TRUE(cmds->SnapshotEnabled());
  EXPECT_TRUE(cmds->SaveAsEnabled());
  EXPECT_FALSE(cmds->SaveGameEnabled());
  game->Stock->Click();
  cmds->MakeSnapshot1Click();
  EXPECT_TRUE(cmds->RestoreEnabled());
  const std::string snap = position();
  for (int i = 0; i < 4; ++i) game->Stock->Click();
  ASSERT_NE(position(), snap);
  ASSERT_TRUE(cmds->RestoreSnapshot1Click());
  EXPECT_EQ(position(), snap);
  game->Stock->Click();
  ASSERT_TRUE(cmds->RestoreSnapshot1Click());
  EXPECT_EQ(position(), snap);
}

TEST_F(PlayCommandsTest, AutoplayIsRememberedPerGame) {
  const int other = otherBuiltGame(Klondike);
  ASSERT_TRUE(deal(Klondike));
  ASSERT_TRUE(cmds->AutoplayChecked());
  cmds->Autoplay1Click();
  EXPECT_FALSE(cmds->AutoplayChecked());
  EXPECT_EQ(game->AutoPlayOff, 1);
  ASSERT_TRUE(cmds->PlayRecentGame(other));
  EXPECT_TRUE(cmds->AutoplayChecked());
  ASSERT_TRUE(cmds->PlayRecentGame(Klondike));
  EXPECT_FALSE(cmds->AutoplayChecked());
  cmds->Autoplay1Click();
  EXPECT_TRUE(cmds->AutoplayChecked());
  EXPECT_EQ(game->CheckTimer().Enabled(), game->CheckTimer().HasOnTimer());
}

}  // namespace
}  // namespace orv::test
