// A second game set on the same engine (a saved game reopened in a session of its own)
// leaves the first game's play alone: its check timer keeps driving automatic play.

#include "games/GameFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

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

}  // namespace
}  // namespace orv::test
