// Every built variation survives random play with every card accounted for, undoes
// back to its deal (or to where the game cleared its history) and redoes to the same
// position, and saves and reopens in a fresh session where it was.
#include "games/GameFixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace orv::test {
namespace {

TEST_F(GameTest, RandomPlayUndoesToTheDealAndRedoesToTheEnd) {
  std::mt19937 rng(99);
  int undone = 0;
  ui.EmptyColumnAnswers.assign(100000, EmptyColAnswer::MoveColumn);
  for (int n : BuiltVariations()) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    for (std::uint32_t seed : {1u, 2u, 3u}) {
      ASSERT_TRUE(deal(n, seed));
      std::string dealt = position();
      const int cards = cardsOnBoard();
      // A redeal at random clears the history: undo then ends at the redealt position,
      // and the count of undo steps starts afresh there. A restack made by a click on
      // the empty stock is caught as it happens, before a tick plays a card up.
      if (TDeck* stock = game->Stock; stock && stock->OnEmptySelect) {
        const TDeckEEvent own = stock->OnEmptySelect;
        stock->OnEmptySelect.Set(
            [&, own](TDeck* s) {
              own(s);
              if (board().UndoList.empty()) dealt = position();
            },
            own.Identity());
      }
      playRandomly(rng, 60, [&] {
        if (board().UndoList.empty()) dealt = position();
      });
      // A game that ends by itself (won, or Poker's full grid under 70, which empties the
      // board) has nothing left to take back.
      if (game->Won || !game->GameDealt) continue;
      EXPECT_EQ(cardsOnBoard(), cards);
      EXPECT_FALSE(board().MoveGroupOpen);
      const std::string played = position();
      int steps = 0;
      while (board().UndoIndex >= 0 && steps < 1000) {
        const int at = board().UndoIndex;
        board().Undo();
        ASSERT_LT(board().UndoIndex, at) << "undo step " << steps << " took nothing back";
        ++steps;
      }
      EXPECT_EQ(position(), dealt) << "seed " << seed << " after " << steps << " undo steps";
      undone += steps;
      for (int i = 0; i < steps; ++i) board().Redo();
      EXPECT_EQ(position(), played) << "seed " << seed;
    }
  }
  EXPECT_GT(undone, 1000) << "the random play should make many moves";
  std::printf("undo steps taken back: %d\n", undone);
}

TEST_F(GameTest, RandomPlaySavesAndReopensWhereItWas) {
  std::mt19937 rng(7);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = QDir(dir.path()).filePath(QStringLiteral("game.orv"));
  ui.EmptyColumnAnswers.assign(100000, EmptyColAnswer::MoveColumn);
  for (int n : BuiltVariations()) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n, 5));
    playRandomly(rng, 40);
    if (game->Won || !game->CanSave) continue;
    if (board().UndoIndex >= 1) board().Undo();  // a redo tail is kept too
    const std::string saved = position();
    ASSERT_TRUE(game->WriteSavedGame(file, false));
    ScriptedUiPort otherUi;
    TestGameSet other(otherUi);
    ASSERT_TRUE(other.LoadSavedGame(file)) << otherUi.Messages.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(BoardPosition(other.Board()), saved);
    EXPECT_EQ(other.Board().UndoIndex, board().UndoIndex);
  }
}

}  // namespace
}  // namespace orv::test
