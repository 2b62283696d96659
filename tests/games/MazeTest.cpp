// Maze: the deal's gaps, what a gap takes on either side of the ring's seam, the score
// that looks past gaps, and a win held a moment through the port's pause.
#include "games/GameFixture.h"

#include "games/pairing_grid/PairingGridGames.h"

namespace orv::test {
namespace {

// Checks a patience laid out as a closed ring of 54 cells, where cell 54 adjoins cell 1. The tests
// deal with a fixed seed, then mostly clear the piles and place cards by cell number, so an
// expected result depends only on the cards named. Two questions are asked of the ring and they
// look differently: a gap judges an offered card by the cells directly beside it, while the score
// finds neighbours across empty cells. A tick runs the check handler, which is where the finished
// ring becomes a win.
constexpr int Maze = 343;

class MazeTest : public GameTest {
 protected:
  // A cell's card by place on the ring: {cell, rank, suit}.
  struct At {
    int cell, rank, suit;
  };
  void layOut(std::initializer_list<At> cards) {
    emptyAllPiles();
    board().ClearUndo();
    for (const At& a : cards) put(T(a.cell), card(a.rank, a.suit));
  }
  // Every suit from its Two to its King, Clubs first, in cells 1..48.
  void fullRing() {
    emptyAllPiles();
    board().ClearUndo();
    int cell = 1;
    // Twelve cards a suit fill cells 1 to 48, so the Five of Clubs lands in cell 4 and the King of
    // Spades in cell 48. Cells 49 to 54 stay empty, and past them that King meets the Two of
    // Clubs.
    for (int s = Clubs; s <= Spades; ++s)
      for (int r = 2; r <= 13; ++r) put(T(cell++), card(r, s));
  }
};

TEST_F(MazeTest, DealsFortyEightCardsWithSixGapsAndScoresAtOnce) {
  bool sawCountingCard = false;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    ASSERT_TRUE(deal(Maze, seed));
    // The layout is checked for three seeds only; the other deals serve the score comparison
    // below.
    if (seed <= 3) {
      EXPECT_TRUE(T(9)->IsEmpty());
      EXPECT_TRUE(T(18)->IsEmpty());
      int gaps = 0;
      for (int i = 1; i <= 54; ++i) {
        if (T(i)->IsEmpty()) {
          ++gaps;
        } else {
          EXPECT_NE(T(i)->TopCard->Rank(), 1);
        }
      }
      EXPECT_EQ(gaps, 6);
      EXPECT_EQ(game->Waste->DuzizCount(), 4) << "the Aces are out of play";
    }
    // The check handler scores the ring again; the deal already had.
    const int dealt = board().Score();
    tick();
    ASSERT_EQ(board().Score(), dealt) << "seed " << seed;
    // A score of -52 means no card counts, so anything higher shows that the deal itself put a
    // card in sequence.
    if (dealt > -52) sawCountingCard = true;
  }
  EXPECT_TRUE(sawCountingCard) << "some deal starts with a card in sequence";
}

TEST_F(MazeTest, GapTakesTheCardAfterItsLeftOrBeforeItsRightNeighbour) {
  ASSERT_TRUE(deal(Maze, 2));
  struct Case {
    const char* what;
    std::vector<At> ring;
    int gap, rank, suit;
    bool fits;
  };
  // King and Two are not symmetrical here: a Two may follow a King of another suit, but a King is
  // refused in front of a Two.
  const std::vector<Case> cases = {
      {"one higher in suit than the left", {{20, 5, Spades}}, 21, 6, Spades, true},
      {"one lower in suit than the right", {{22, 7, Hearts}}, 21, 6, Hearts, true},
      {"the left's rank but another suit", {{20, 5, Spades}}, 21, 6, Hearts, false},
      {"two higher", {{20, 5, Spades}}, 21, 7, Spades, false},
      {"one higher than the right", {{22, 7, Hearts}}, 21, 8, Hearts, false},
      {"a Two of another suit after a King", {{20, 13, Clubs}}, 21, 2, Hearts, true},
      {"a Two of the King's suit", {{20, 13, Clubs}}, 21, 2, Clubs, false},
      {"a King before a Two of another suit", {{22, 2, Hearts}}, 21, 13, Clubs, false},
      {"no neighbour on either side", {{19, 5, Spades}, {23, 7, Spades}}, 21, 6, Spades, false},
      {"an occupied cell", {{20, 5, Spades}, {21, 9, Diamonds}}, 21, 6, Spades, false},
      {"the last cell of a row before the first of the next", {{9, 4, Clubs}}, 10, 5, Clubs, true},
      {"cell 54 before cell 1", {{54, 5, Spades}}, 1, 6, Spades, true},
      {"cell 1 after cell 54", {{1, 7, Diamonds}}, 54, 6, Diamonds, true},
      {"a King in cell 54 before a Two in cell 1", {{54, 13, Spades}}, 1, 2, Diamonds, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    emptyAllPiles();
    for (const At& a : c.ring) put(T(a.cell), card(a.rank, a.suit));
    // Cell 40 is far from the tested gaps, so the offered card never acts as a neighbour itself.
    TCard* offered = put(T(40), card(c.rank, c.suit, 2));
    EXPECT_EQ(accepts(T(c.gap), offered), c.fits);
  }
}

// A card counts only when both its nearest neighbours fit, so the ends of an isolated run add
// nothing: 5, 6, 7 of Hearts counts just the Six, giving 5 * 1 - 52 = -47.
TEST_F(MazeTest, ScoreCountsCardsInSequenceWithTheirNearestNeighboursPastGapsAndTheSeam) {
  ASSERT_TRUE(deal(Maze, 3));
  struct Case {
    const char* what;
    std::vector<At> ring;
    int counted;
  };
  const std::vector<Case> cases = {
      {"a run, neither end fitting the other", {{20, 5, Hearts}, {21, 6, Hearts}, {22, 7, Hearts}}, 1},
      {"the same run spread over gaps", {{20, 5, Hearts}, {24, 6, Hearts}, {30, 7, Hearts}}, 1},
      {"a run across the seam", {{53, 8, Clubs}, {54, 9, Clubs}, {1, 10, Clubs}, {2, 11, Clubs}}, 2},
      {"across the seam and its gaps", {{50, 8, Clubs}, {3, 9, Clubs}, {5, 10, Clubs}}, 1},
      {"a King and a Two of another suit join runs",
       {{10, 12, Diamonds}, {11, 13, Diamonds}, {12, 2, Spades}, {13, 3, Spades}},
       2},
      {"not of the same suit", {{10, 12, Diamonds}, {11, 13, Diamonds}, {12, 2, Diamonds}, {13, 3, Diamonds}}, 0},
      {"a lone suit's ends do not meet round the ring",
       {{1, 2, Spades}, {2, 3, Spades}, {3, 4, Spades}, {4, 5, Spades}, {5, 6, Spades}, {6, 7, Spades},
        {7, 8, Spades}, {8, 9, Spades}, {9, 10, Spades}, {10, 11, Spades}, {11, 12, Spades}, {12, 13, Spades}},
       10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    emptyAllPiles();
    for (const At& a : c.ring) put(T(a.cell), card(a.rank, a.suit));
    EXPECT_FALSE(game->Maze_Score());
    EXPECT_EQ(board().Score(), 5 * c.counted - 52);
  }
}

TEST_F(MazeTest, CompletingTheRingWinsAfterAPause) {
  ASSERT_TRUE(deal(Maze, 4));
  fullRing();
  // The Five of Clubs strayed past the Spades, leaving its own cell empty.
  TCard* five = card(5, Clubs);
  T(4)->RemoveCard(five);
  put(T(52), five);
  game->Maze_Score();
  // The stray Five breaks five cards: itself, the Four and Six it left, and the King of Spades and
  // Two of Clubs it now lies between. That leaves 48 - 5 = 43 counted, a score of 163.
  EXPECT_EQ(board().Score(), 5 * 43 - 52);
  // With the ring still broken, a tick must neither win nor ask for a pause.
  tick();
  EXPECT_FALSE(game->Won);
  EXPECT_TRUE(ui.Pauses.empty());
  ASSERT_TRUE(drag(five, T(4)));
  EXPECT_EQ(board().Score(), 5 * 48 - 52) << "rescored after the move";
  board().Undo();
  EXPECT_EQ(board().Score(), 5 * 43 - 52) << "and after undo";
  board().Redo();
  EXPECT_EQ(board().Score(), 5 * 48 - 52) << "and after redo";
  tick();
  EXPECT_TRUE(game->Won);
  // Comparing the whole list also proves that the pause was asked for exactly once.
  EXPECT_EQ(ui.Pauses, std::vector<int>{PairingGridGames::MazeWinWaitMs});
  EXPECT_EQ(PairingGridGames::MazeWinWaitMs, 1500);
}

}  // namespace
}  // namespace orv::test
