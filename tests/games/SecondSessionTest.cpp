// A second game set on the same engine (a saved game reopened in a session of its own)
// leaves the first game's play alone: its check timer keeps driving automatic play.

#include "games/GameFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace orv::test {
namespace {

class SecondSessionTest : public GameTest {};

// Klondike one card short of won on every foundation, its timer off as the Undo command
// leaves it until the player's next move. A saved game is reopened in a second session,
// which stays open or is closed again; then the player clicks a pile. The interval of the
// first game's own timer plays the Kings home and finds the game won, and the second
// session is neither played nor has its timer switched on.
TEST_F(SecondSessionTest, AfterAGameIsReopenedBesideItTheNextClickLetsThisGamesTimerPlayOn) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = QDir(dir.path()).filePath(QStringLiteral("other.orv"));
  for (const bool otherKept : {true, false}) {
    SCOPED_TRACE(otherKept ? "the second session open" : "the second session closed");
    ASSERT_TRUE(deal(108, 5));
    game->Stock->Click();
    ASSERT_TRUE(game->WriteSavedGame(file, false));
    nearWon();
    board().ClearUndo();
    game->AutoPlayOff = 0;
    game->CheckTimer().SetEnabled(false);

    ScriptedUiPort otherUi;
    auto other = std::make_unique<TestGameSet>(otherUi);
    ASSERT_TRUE(other->LoadSavedGame(file));
    other->CheckTimer().SetEnabled(false);
    const std::string reopened = BoardPosition(other->Board());
    if (!otherKept) other.reset();

    T(1)->Click();  // selects the King, and the second click puts it down again
    T(1)->Click();
    EXPECT_TRUE(game->CheckTimer().Enabled()) << "the click lets this game's timer go";
    EXPECT_TRUE(QTest::qWaitFor([&] { return game->Won; }, 10000)) << position();
    if (other) {
      EXPECT_FALSE(other->CheckTimer().Enabled());
      EXPECT_EQ(BoardPosition(other->Board()), reopened);
    }
  }
}

// The player's way of moving cards and the shadow under a dragged card are the engine's,
// set once from the options: a second session dealing or reopening a game beside this
// one leaves them as they are, and a click in this game still only drags.
TEST_F(SecondSessionTest, AGameOpenedBesideItKeepsThePlayersWayOfMoving) {
  ASSERT_TRUE(deal(108, 5));
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = QDir(dir.path()).filePath(QStringLiteral("other.orv"));
  ASSERT_TRUE(game->WriteSavedGame(file, false));
  ctx->DragToMove = true;
  ctx->ClickToMove = false;
  ctx->HoverHighlight = true;
  ctx->ShadowsOn = true;
  board().SetShadowStyle(2);
  const auto settings = [&] {
    return std::vector<int>{ctx->DragToMove,        ctx->ClickToMove,   ctx->HoverHighlight, ctx->ShadowsOn,
                            ctx->ActiveShadowStyle, ctx->ShadowOffsetX, ctx->ShadowOffsetY};
  };
  const std::vector<int> chosen = settings();
  for (const bool reopened : {false, true}) {
    SCOPED_TRACE(reopened ? "a saved game reopened" : "a game dealt");
    ScriptedUiPort otherUi;
    TestGameSet other(otherUi);
    if (reopened) {
      ASSERT_TRUE(other.LoadSavedGame(file));
    } else {
      other.GameNumber = 108;
      ASSERT_TRUE(other.NewGame());
    }
    EXPECT_EQ(settings(), chosen);
    T(7)->Click();
    EXPECT_EQ(board().SelectedDeck, nullptr) << "no click-to-move";
    if (TDeck* s = board().SelectedDeck) s->Click();
  }
  EXPECT_EQ(settings(), chosen);
}

}  // namespace
}  // namespace orv::test
