// Every built variation survives random play with every card accounted for, and every
// way back to a position comes back to it whole: undo back to its deal (or to where the
// game cleared its history), redo to the end, one step undone and redone to a position
// reached by play, saving and reopening in a fresh session (where play left it and one
// step back), and restoring a snapshot. Whole means the cards, the score, the redeal
// counters, every pile property a rule reads and what a player sees: each pile shown or
// hidden, taking the mouse or not, where its cards and its empty mark show, its tips,
// and the board's buttons; and how each pile is wired (its place, card steps and
// handlers); compared pile by pile. Play reaches only what a player can: piles
// shown and taking the mouse. It leans towards the late game, where the game-specific
// steps are (a foundation completed, piles merged, the last pass through the stock),
// and each range reports how far it got. The variations are played in ranges, each a
// test of its own, so no one test runs long.
#include "games/GameFixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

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

class RandomPlayTest : public GameTest, public ::testing::WithParamInterface<TGameRange> {
 protected:
  // Half the moves are the hint's, and half of the rest go home where they can, so the
  // play reaches the late game (completed foundations, merged piles, the last passes)
  // in its few hundred moves; the board's redeal button is pressed like the stock.
  RandomPlayTest() { bias = {.Hint = 50, .Home = 50, .RedealButton = true}; }

  // The whole position and how every pile is wired: a pile brought back must take the
  // next click and drop as it did, even where nothing of it shows.
  std::string position() const { return whole(game->Board()); }
  static std::string whole(const TBoard& b) { return BoardPosition(b, true) + PileWiring(b); }

  // The moves of one deal: played at random, the snapshot taken halfway, then each way
  // back checked. Returns the undo steps taken back.
  int playAndComeBack(int Game, std::uint32_t Seed, std::mt19937& Rng, const QString& File) {
    if (!deal(Game, Seed)) {
      ADD_FAILURE() << "seed " << Seed << " does not deal";
      return 0;
    }
    dealt = position();
    stepsDiffering = 0;
    const int cards = cardsOnBoard();
    // A redeal at random clears the history (so does a card released in Topsy-Turvy
    // Queens): undo then ends where it was cleared, and the count of undo steps starts
    // afresh there. A restack made by a click on the empty stock is caught as it
    // happens, before a tick plays a card up; a clear inside a check, followed by the
    // check's own moves, is found after it and the history walked back to where it
    // starts. A snapshot taken before the clear no longer belongs to the history.
    snapshotHeld = false;
    std::string snapshot;
    auto historyCleared = [this] {
      if (!board().UndoList.empty()) return;
      dealt = position();
      snapshotHeld = false;
    };
    startCounting();
    noteHistory();
    auto afterStep = [this, Seed] {
      noteReached();
      if (game->Won || !game->GameDealt) return;
      if (board().UndoList.empty() || historyRestarted()) {
        const int steps = board().UndoIndex + 1;
        for (int i = 0; i < steps; ++i) undo();
        dealt = position();
        for (int i = 0; i < steps; ++i) redo();
        snapshotHeld = false;
      }
      noteHistory();
      // A position reached by play, once the check has run, looks the same when one
      // step is undone and redone to it. Every third such position: a look that differs
      // lasts for many steps, and each comparison costs two whole positions.
      if (checkedAfterStep && !game->Won && game->GameDealt && board().UndoIndex >= 0 &&
          board().UndoIndex + 1 == static_cast<int>(board().UndoList.size()) && !board().MoveGroupOpen &&
          ++playedPositions % 3 == 0) {
        const std::string here = position();
        undo();
        redo();
        // The first few that differ are shown, not one for every step after them.
        if (position() != here && ++stepsDiffering <= 3) {
          EXPECT_EQ(position(), here) << "seed " << Seed << ": one step undone and redone to a played position";
        }
      }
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
    // The first check after the deal may only count its score: then the deal is compared
    // as a player sees it once that check has run, as undoing all comes back to it.
    if (firstCheckOnlyScores(Game, Seed)) {
      settle();
      dealt = position();
    }
    playRandomly(Rng, Moves / 2, afterStep);
    settle();
    afterStep();
    if (!game->Won && game->GameDealt && !board().MoveInProgress) {
      game->MakeSnapshot();
      snapshot = position();
      snapshotHeld = true;
    }
    playRandomly(Rng, Moves - Moves / 2, afterStep);
    settle();
    afterStep();
    reached.Full += fullHome;
    if (game->Won) ++reached.Won;
    // A game that ends by itself (won, or Poker's full grid under 70, which empties the
    // board) has nothing left to take back.
    if (game->Won || !game->GameDealt) return 0;
    EXPECT_EQ(cardsOnBoard(), cards);
    EXPECT_FALSE(board().MoveGroupOpen);
    const std::string played = position();
    const int index = board().UndoIndex;

    if (game->CanSave) {
      // Saved where the play left it, the position as reached by play.
      ASSERT_TRUE_OR(game->WriteSavedGame(File, false), 0);
      {
        ScriptedUiPort otherUi;
        TestGameSet other(otherUi);
        EXPECT_TRUE(other.LoadSavedGame(File)) << otherUi.Messages.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(whole(other.Board()), played) << "seed " << Seed << ", reopened where play left it";
      }
      // Saved one step back, so a redo tail is kept too.
      const bool back = index >= 1;
      if (back) undo();
      const std::string saved = position();
      ASSERT_TRUE_OR(game->WriteSavedGame(File, false), 0);
      {
        ScriptedUiPort otherUi;
        TestGameSet other(otherUi);
        EXPECT_TRUE(other.LoadSavedGame(File)) << otherUi.Messages.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(whole(other.Board()), saved) << "seed " << Seed << ", reopened";
        EXPECT_EQ(other.Board().UndoIndex, board().UndoIndex);
      }
      for (int guard = 0; back && board().UndoIndex < index && guard < 10; ++guard) redo();
      EXPECT_EQ(position(), played) << "seed " << Seed << ", one step undone and redone";
      ASSERT_TRUE_OR(board().UndoIndex == index, 0);
    }

    int steps = 0;
    while (board().UndoIndex >= 0 && steps < 1000) {
      const int at = board().UndoIndex;
      undo();
      if (board().UndoIndex >= at) {
        ADD_FAILURE() << "seed " << Seed << ": undo step " << steps << " took nothing back";
        return steps;
      }
      ++steps;
    }
    EXPECT_EQ(position(), dealt) << "seed " << Seed << " after " << steps << " undo steps";
    for (int i = 0; i < steps; ++i) redo();
    EXPECT_EQ(position(), played) << "seed " << Seed << ", redone";

    if (snapshotHeld) {
      EXPECT_TRUE(game->RestoreSnapshot());
      EXPECT_EQ(position(), snapshot) << "seed " << Seed << ", snapshot restored";
    }
    return steps;
  }

  // One step back or forward as the Undo and Redo commands take it.
  void undo() {
    board().Undo();
    game->RestoreRedealMark();
  }
  void redo() {
    board().Redo();
    game->RestoreRedealMark();
  }

  // The check handler runs after every move in play, and some games count their score
  // only there: a position is compared once it has run, as a player sees it.
  void settle() {
    if (!game->Won && game->GameDealt && game->CheckTimer().Enabled()) tick();
  }

  // Whether the first check after this deal, tried in a session of its own, leaves the
  // cards and the history as they were.
  bool firstCheckOnlyScores(int Game, std::uint32_t Seed) {
    bool only = false;
    {
      ScriptedUiPort otherUi;
      TestGameSet other(otherUi);
      other.GameNumber = Game;
      other.ReplayDeal = 1;
      other.DealNumber = Seed;
      if (other.NewGame() && other.CheckTimer().Enabled()) {
        const std::string before = BoardPosition(other.Board());
        other.CheckTimer().Fire();
        only = other.Board().UndoList.empty() && BoardPosition(other.Board()) == before && other.GameDealt;
      }
    }
    return only;
  }

  // The history as the last step left it. Play only adds to it; a history shorter, or
  // begun by another record, was cleared and started again.
  std::size_t historyLength = 0;
  TUndoRecord historyFront;
  void noteHistory() {
    historyLength = board().UndoList.size();
    if (historyLength > 0) historyFront = board().UndoList.front();
  }
  bool historyRestarted() {
    const TUndoList& l = board().UndoList;
    return l.size() < historyLength || (historyLength > 0 && !(l.front() == historyFront));
  }

  // How deep the random play went: redeals made (a pass counted, or an empty stock
  // filled again), foundations filled to the top (the most seen at once in a deal, less
  // those full as dealt), games won.
  struct TReached {
    int Redeals = 0, Full = 0, Won = 0;
  } reached;
  int passAt = 0, fullDealt = 0, fullHome = 0;
  bool stockWasEmpty = false;
  void startCounting() {
    passAt = board().Rotation_Counter();
    stockWasEmpty = game->Stock && !game->Stock->TopCard;
    fullDealt = fullFoundations();
    fullHome = 0;
  }
  void noteReached() {
    const int pass = board().Rotation_Counter();
    const bool empty = game->Stock && !game->Stock->TopCard;
    if (pass > passAt || (stockWasEmpty && game->Stock && !empty)) ++reached.Redeals;
    passAt = pass;
    stockWasEmpty = empty;
    fullHome = std::max(fullHome, fullFoundations() - fullDealt);
  }
  // Piles drawn as foundations that hold all they may (13 cards where no limit is set).
  int fullFoundations() const {
    int full = 0;
    for (const TDeck* d : game->Board().Decks())
      if (IsFoundation(*d) && d->TopCard && d->DuzizCount() >= (d->MaxCardCount > 0 ? d->MaxCardCount : 13))
        ++full;
    return full;
  }

  static constexpr int Moves = 360;
  // Where undo ends, and whether the snapshot still belongs to the history: members, as
  // the stock's wrapped handler outlives the deal's routine.
  std::string dealt;
  bool snapshotHeld = false;
  // Played positions that one step undone and redone did not bring back (the first few
  // are shown), and the positions after a check met so far.
  int stepsDiffering = 0;
  int playedPositions = 0;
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
  EXPECT_GT(reached.Full, range.Last - range.First) << "the play should fill foundations";
  std::printf("games %d-%d: undo steps taken back: %d; redeals %d, foundations filled %d, games won %d\n",
              range.First, range.Last, undone, reached.Redeals, reached.Full, reached.Won);
}

INSTANTIATE_TEST_SUITE_P(Games, RandomPlayTest, AllGameRanges(), GameRangeName);

}  // namespace
}  // namespace orv::test
