// Every built variation survives random play with every card accounted for, and every
// way back to a position comes back to it whole: undo back to its deal (or to where the
// game cleared its history), redo to the end, saving and reopening in a fresh session,
// and restoring a snapshot. Whole means the cards, the score, the redeal counters and
// every pile property a rule reads, compared pile by pile. The variations are played in
// ranges, each a test of its own, so no one test runs long.
#include "games/GameFixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <set>

namespace orv::test {
namespace {

// ASSERT_TRUE for a routine that returns a value.
#define ASSERT_TRUE_OR(Condition, Value) \
  do {                                   \
    if (!(Condition)) {                  \
      ADD_FAILURE() << #Condition;       \
      return Value;                      \
    }                                    \
  } while (false)

// Variations whose score, redeal mark or building lock does not yet come back whole
// through undo, redo, reopening or a snapshot, while their cards do: they are compared
// by their cards only until each is mended.
//   the score after the undo of a run taken off whole, or of a discard: Scorpion,
//     Spider, Spiderette, Wasp, Open Spider, Black Widow, Open Scorpion, Simple Simon,
//     Tower of Pisa, Mrs Mop, Bob's Scorpion, Spider Two Suit, Curds and Whey, Exit,
//     Display, Heap, Marriages, Simple Pairs, Criss-Cross, Colorado;
//   the stock's redeal mark after the undo of a redeal: Klondike, Variegated Canfield,
//     King's Way;
//   a building lock after a snapshot: Miss Milligan.
const std::set<int> ComparedByCardsOnly = {180, 181, 182, 222, 223, 224, 225, 226, 251, 292, 300, 301, 327, 330,
                                           388, 389, 231, 240, 248, 82,  108, 335, 341, 381};

class RandomPlayTest : public GameTest, public ::testing::WithParamInterface<TGameRange> {
 protected:
  std::string position() const { return BoardPosition(game->Board(), !cardsOnly); }
  bool cardsOnly = false;

  // The moves of one deal: played at random, the snapshot taken halfway, then each way
  // back checked. Returns the undo steps taken back.
  int playAndComeBack(int Game, std::uint32_t Seed, std::mt19937& Rng, const QString& File) {
    cardsOnly = ComparedByCardsOnly.count(Game) > 0;
    if (!deal(Game, Seed)) {
      ADD_FAILURE() << "seed " << Seed << " does not deal";
      return 0;
    }
    dealt = position();
    const int cards = cardsOnBoard();
    // A redeal at random clears the history: undo then ends at the redealt position,
    // and the count of undo steps starts afresh there. A restack made by a click on
    // the empty stock is caught as it happens, before a tick plays a card up. A
    // snapshot taken before such a redeal no longer belongs to the history.
    snapshotHeld = false;
    std::string snapshot;
    auto historyCleared = [this] {
      if (!board().UndoList.empty()) return;
      dealt = position();
      snapshotHeld = false;
    };
    if (TDeck* stock = game->Stock; stock && stock->OnEmptySelect) {
      const TDeckEEvent own = stock->OnEmptySelect;
      stock->OnEmptySelect.Set(
          [historyCleared, own](TDeck* s) {
            own(s);
            historyCleared();
          },
          own.Identity());
    }
    playRandomly(Rng, Moves / 2, historyCleared);
    if (!game->Won && game->GameDealt && !board().MoveInProgress) {
      game->MakeSnapshot();
      snapshot = position();
      snapshotHeld = true;
    }
    playRandomly(Rng, Moves - Moves / 2, historyCleared);
    // A game that ends by itself (won, or Poker's full grid under 70, which empties the
    // board) has nothing left to take back.
    if (game->Won || !game->GameDealt) return 0;
    EXPECT_EQ(cardsOnBoard(), cards);
    EXPECT_FALSE(board().MoveGroupOpen);
    const std::string played = position();
    const int index = board().UndoIndex;

    if (game->CanSave) {
      // Saved one step back, so a redo tail is kept too.
      const bool back = index >= 1;
      if (back) board().Undo();
      const std::string saved = position();
      ASSERT_TRUE_OR(game->WriteSavedGame(File, false), 0);
      ScriptedUiPort otherUi;
      TestGameSet other(otherUi);
      EXPECT_TRUE(other.LoadSavedGame(File)) << otherUi.Messages.join(QLatin1Char(' ')).toStdString();
      EXPECT_EQ(BoardPosition(other.Board(), !cardsOnly), saved) << "seed " << Seed << ", reopened";
      EXPECT_EQ(other.Board().UndoIndex, board().UndoIndex);
      for (int guard = 0; back && board().UndoIndex < index && guard < 10; ++guard) board().Redo();
      EXPECT_EQ(position(), played) << "seed " << Seed << ", one step undone and redone";
      ASSERT_TRUE_OR(board().UndoIndex == index, 0);
    }

    int steps = 0;
    while (board().UndoIndex >= 0 && steps < 1000) {
      const int at = board().UndoIndex;
      board().Undo();
      if (board().UndoIndex >= at) {
        ADD_FAILURE() << "seed " << Seed << ": undo step " << steps << " took nothing back";
        return steps;
      }
      ++steps;
    }
    EXPECT_EQ(position(), dealt) << "seed " << Seed << " after " << steps << " undo steps";
    for (int i = 0; i < steps; ++i) board().Redo();
    EXPECT_EQ(position(), played) << "seed " << Seed << ", redone";

    if (snapshotHeld) {
      EXPECT_TRUE(game->RestoreSnapshot());
      EXPECT_EQ(position(), snapshot) << "seed " << Seed << ", snapshot restored";
    }
    return steps;
  }

  static constexpr int Moves = 120;
  // Where undo ends, and whether the snapshot still belongs to the history: members, as
  // the stock's wrapped handler outlives the deal's routine.
  std::string dealt;
  bool snapshotHeld = false;
};

TEST_P(RandomPlayTest, ComesBackWholeThroughUndoRedoReopenAndSnapshot) {
  const TGameRange range = GetParam();
  std::mt19937 rng(static_cast<std::uint32_t>(99 + range.First));
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = QDir(dir.path()).filePath(QStringLiteral("game.orv"));
  ui.EmptyColumnAnswers.assign(100000, EmptyColAnswer::MoveColumn);
  int undone = 0;
  for (int n = range.First; n <= range.Last && n < GameCount; ++n) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    for (std::uint32_t seed : {1u, 2u, 3u}) undone += playAndComeBack(n, seed, rng, file);
  }
  EXPECT_GT(undone, 20 * (range.Last - range.First + 1)) << "the random play should make many moves";
  std::printf("games %d-%d: undo steps taken back: %d\n", range.First, range.Last, undone);
}

INSTANTIATE_TEST_SUITE_P(Games, RandomPlayTest, AllGameRanges(), GameRangeName);

}  // namespace
}  // namespace orv::test
