// Poker Direzuvev: the ten hand classes, a card that completes a row and a column,
// rescoring on undo, the end of the game (70 wins; a loss is counted once and empties
// the board; in demonstration the cards stay).
#include "games/GameFixture.h"
#include "session/PlayCommandsFixture.h"

namespace orv::test {
namespace {

using Hand = std::vector<std::pair<int, int>>;  // rank, suit

// Hands are written as rank and suit pairs, so a test can name a hand without looking up card
// objects. The evaluator gives two results, the points as its return value and the class through
// cls, and the tests check both.
class PokerTest : public GameTest {
 protected:
  // h must hold at least five entries, as the loop reads h[0] to h[4] unchecked. Their order is
  // passed on as written.
  int evaluate(const Hand& h, int& cls) {
    std::array<const TCard*, 5> cards{};
    for (size_t i = 0; i < 5; ++i) cards[i] = card(h[i].first, h[i].second);
    return PairingGridGames::Poker_Solitaire_EvaluateHand(cards, cls);
  }
};

TEST_F(PokerTest, HandsScoreByTheirClass) {
  struct Case {
    Hand hand;
    int cls, points;
  };
  // Most hands are unsorted, so the class may not depend on card order. The Ace counts low in A 3
  // 5 4 2 and high in 10 K A J Q, but J Q K A 2 does not wrap: class 11, no points. Points do not
  // rise with the class: a straight (4) earns 12, a flush (5) only 5.
  const Case cases[] = {
      {{{2, Clubs}, {2, Hearts}, {5, Spades}, {9, Clubs}, {12, Diamonds}}, 1, 1},
      {{{13, Clubs}, {4, Hearts}, {13, Spades}, {9, Clubs}, {12, Diamonds}}, 1, 1},
      {{{2, Clubs}, {2, Hearts}, {5, Spades}, {5, Clubs}, {12, Diamonds}}, 2, 3},
      {{{7, Clubs}, {2, Hearts}, {7, Spades}, {7, Hearts}, {12, Diamonds}}, 3, 6},
      {{{6, Clubs}, {3, Hearts}, {5, Spades}, {4, Clubs}, {7, Diamonds}}, 4, 12},
      {{{1, Clubs}, {3, Hearts}, {5, Spades}, {4, Clubs}, {2, Diamonds}}, 4, 12},
      {{{10, Clubs}, {13, Hearts}, {1, Spades}, {11, Clubs}, {12, Diamonds}}, 4, 12},
      {{{11, Clubs}, {12, Hearts}, {13, Spades}, {1, Clubs}, {2, Diamonds}}, 11, 0},
      {{{2, Hearts}, {9, Hearts}, {5, Hearts}, {11, Hearts}, {12, Hearts}}, 5, 5},
      {{{7, Clubs}, {2, Hearts}, {7, Spades}, {2, Spades}, {7, Diamonds}}, 6, 10},
      {{{2, Clubs}, {2, Hearts}, {8, Spades}, {8, Clubs}, {2, Diamonds}}, 6, 10},
      {{{9, Clubs}, {9, Hearts}, {9, Spades}, {4, Clubs}, {9, Diamonds}}, 7, 16},
      {{{9, Spades}, {13, Spades}, {11, Spades}, {10, Spades}, {12, Spades}}, 8, 30},
      {{{1, Hearts}, {2, Hearts}, {3, Hearts}, {4, Hearts}, {5, Hearts}}, 8, 30},
      {{{1, Spades}, {13, Spades}, {12, Spades}, {11, Spades}, {10, Spades}}, 9, 30},
  };
  for (const Case& c : cases) {
    int cls = 0;
    SCOPED_TRACE(testing::Message() << "class " << c.cls);
    EXPECT_EQ(evaluate(c.hand, cls), c.points);
    EXPECT_EQ(cls, c.cls);
    // cls still holds the first call's result here, so points that depended on its incoming value
    // would differ.
    EXPECT_EQ(evaluate(c.hand, cls), c.points) << "evaluating twice changes nothing";
  }
}

TEST_F(PokerTest, ACardEndingARowAndAColumnScoresBothAndUndoRescores) {
  ASSERT_TRUE(deal(268));
  EXPECT_EQ(board().Score(), 0);
  EXPECT_EQ(game->Stock->DuzizCount(), 52);
  EXPECT_TRUE(game->Stock->TopCard->Face());
  emptyAllPiles();
  // Row 1 lacks cell 5 and so does column 5: the Seven of Spades completes both.
  const int row[] = {1, 2, 3, 4};
  const int rowSuits[] = {Clubs, Hearts, Diamonds, Clubs};
  const int rowRanks[] = {7, 7, 7, 3};
  // Cells are numbered row by row, five to a row: row 1 is cells 1 to 5 and column 5 is cells 5,
  // 10, 15, 20 and 25. Cell 5 is the one they share.
  for (int i = 0; i < 4; ++i) put(T(row[i]), card(rowRanks[i], rowSuits[i]));
  put(T(10), card(9, Clubs));
  put(T(15), card(9, Diamonds));
  put(T(20), card(4, Spades));
  put(T(25), card(12, Hearts));
  put(game->Stock, card(7, Spades));
  // With the history emptied, the move below is all there is to undo, and a single Undo must bring
  // the score back to 0.
  board().ClearUndo();
  game->Stock->Click();
  T(5)->Click();
  EXPECT_EQ(T(5)->TopCard, card(7, Spades));
  // 7 7 7 3 7 is four of a kind (16); 7 9 9 4 Q a pair (1).
  EXPECT_EQ(board().Score(), 17);
  // The counts are indexed by hand class, the same numbers as in the table of hands above.
  EXPECT_EQ(game->PokerHandCounts[7], 1);
  EXPECT_EQ(game->PokerHandCounts[1], 1);
  EXPECT_EQ(ui.Pauses, (std::vector<int>{400, 400})) << "one flash per hand";
  board().Undo();
  EXPECT_EQ(board().Score(), 0);
  EXPECT_EQ(game->PokerHandCounts[7], 0);
  board().Redo();
  EXPECT_EQ(board().Score(), 17);
  // Pauses keeps growing through the test, so a size still at 2 shows that neither Undo nor Redo
  // added one.
  EXPECT_EQ(ui.Pauses.size(), 2u) << "rescoring does not flash";
  // An occupied cell takes nothing.
  put(game->Stock, card(5, Hearts));
  EXPECT_FALSE(accepts(T(5), card(5, Hearts)));
  EXPECT_TRUE(accepts(T(6), card(5, Hearts)));
}

// Fills the grid to the end position: 25 cards in the cells, 27 in the stock.
void fillGrid(GameSession& g, int Score) {
  // next is not advanced after a card is placed: that card has left the stock, so the search steps
  // over it. The search has no end check and needs enough cards in the stock for the empty cells.
  int next = 1;
  for (int i = 1; i <= 25; ++i)
    if (g.Tableau(i)->IsEmpty()) {
      while (g.CardPool[static_cast<size_t>(next)]->HostDeck != g.Stock) ++next;
      g.Tableau(i)->AddCard(g.CardPool[static_cast<size_t>(next)]);
    }
  // The score is set directly, whatever hands the cells happen to form, so a test can pick a total
  // on either side of 70.
  g.Board().SetScore(Score);
}

TEST_F(PokerTest, SeventyWinsAndLessLosesAtOnce) {
  ASSERT_TRUE(deal(268));
  fillGrid(*game, 70);
  ASSERT_EQ(game->Stock->DuzizCount(), 27);
  tick();
  EXPECT_TRUE(game->Won);
  ASSERT_EQ(ui.Messages.size(), 1);
  EXPECT_TRUE(ui.Messages[0].endsWith(
      QStringLiteral("Your Total Score: 70 points\r\nGame Won\r\nMinimal score to win: 70 points")));
  // The cells were filled without clicks, so no 400 flashes come before this pause.
  EXPECT_EQ(ui.Pauses, std::vector<int>{100});

  ASSERT_TRUE(deal(268));
  fillGrid(*game, 69);
  game->PokerHandCounts[2] = 3;
  tick();
  EXPECT_FALSE(game->Won);
  ASSERT_EQ(ui.Messages.size(), 2);
  EXPECT_EQ(ui.Messages[1], QStringLiteral("3 Two Pairs x 3 = 9 points\r\nYour Total Score: 69 points\r\nGame "
                                           "lost\r\nMinimal score to win: 70 points"));
  EXPECT_EQ(cardsOnBoard(), 0) << "the board is emptied";
  EXPECT_EQ(board().Score(), -1000);
  EXPECT_FALSE(game->CheckTimer().HasOnTimer());
}

class PokerEndTest : public PlayCommandsTest {};

TEST_F(PokerEndTest, ALossIsCountedOnceAndLogged) {
  ASSERT_TRUE(deal(268));
  // One card is played by clicks so that the game counts as started. fillGrid then leaves cell 1
  // alone and fills the other 24.
  game->Stock->Click();
  game->Tableau(1)->Click();
  ASSERT_EQ(board().GameStarted(), 1);
  fillGrid(*game, 12);
  game->CheckTimer().Fire();
  EXPECT_EQ(stat(268).Lost, 1);
  EXPECT_EQ(stat(268).TodayLost, 1);
  EXPECT_EQ(stat(268).SessionLost, 1);
  EXPECT_EQ(stat(268).Score, 12);
  const std::vector<LogRecord> l = log();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].Result, 0);
  EXPECT_EQ(l[0].GameNumber, 268);
  EXPECT_EQ(board().MoveCount, 0);
  // New Game leaves nothing more to count.
  ASSERT_TRUE(deal(108));
  EXPECT_EQ(stat(268).Lost, 1);
  EXPECT_EQ(log().size(), 1u);
}

TEST_F(PokerEndTest, InDemonstrationALossStopsTheDemoAndKeepsTheCards) {
  ASSERT_TRUE(deal(268));
  cmds->Demo().DemoMode = true;
  // Both buttons start pressed, so the checks below show that the loss releases them.
  cmds->Demo().PlayDown = cmds->Demo().PauseDown = true;
  fillGrid(*game, 3);
  game->CheckTimer().Fire();
  EXPECT_EQ(cmds->Demo().Status, QString::fromLatin1(TDemo::StoppedText));
  EXPECT_FALSE(cmds->Demo().PlayDown || cmds->Demo().PauseDown);
  EXPECT_FALSE(cmds->Demo().DemoTimer().Enabled());
  EXPECT_FALSE(game->CheckTimer().Enabled());
  int cards = 0;
  // Summing every pile gives the 25 cards in the cells and the 27 in the stock, where a loss in
  // normal play leaves none.
  for (TDeck* d : board().Decks()) cards += d->DuzizCount();
  EXPECT_EQ(cards, 52);
  EXPECT_EQ(stat(268).Lost, 0);
  cmds->Demo().DemoMode = false;
}

}  // namespace
}  // namespace orv::test
