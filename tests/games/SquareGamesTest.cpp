// Foundations that turn back down: scores after the deal, the King's twin, one pile to
// a suit, directions fixed by a second tableau card, Boomerang's order and its Seven
// played by the tick, refills inside the move, the fan's card in three-card custom
// games, and the wins.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class SquareGamesTest : public GameTest {};

TEST_F(SquareGamesTest, ScoresAndPacksAfterTheDeal) {
  const std::map<int, std::pair<int, int>> expected = {
      {207, {-104, 104}}, {304, {-84, 104}}, {303, {-64, 64}}, {358, {-48, 48}}};
  for (const auto& [n, want] : expected) {
    ASSERT_TRUE(deal(n, 31));
    EXPECT_EQ(board().Score(), want.first) << n;
    EXPECT_EQ(cardsOnBoard(), want.second) << n;
  }
  ASSERT_TRUE(deal(304, 31));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(F(i)->TopCard, card(1, 5 - i, 2));
  ASSERT_TRUE(deal(358, 31));
  for (TDeck* d : board().Decks())
    for (TCard* c = d->TopCard; c; c = c->CardBelow) EXPECT_TRUE(c->Rank() == 1 || c->Rank() >= 9);
}

TEST_F(SquareGamesTest, BritishSquareTurnsOnlyOnTheKingsTwinAndKeepsOneSuitAPile) {
  ASSERT_TRUE(deal(207, 3));
  clear();
  for (int r = 1; r <= 13; ++r) put(F(1), card(r, Hearts));
  put(T(1), card(12, Hearts, 2));
  put(T(2), card(13, Hearts, 2));
  EXPECT_FALSE(accepts(F(1), card(12, Hearts, 2))) << "the Queen waits for the twin King";
  EXPECT_TRUE(accepts(F(1), card(13, Hearts, 2)));
  put(F(1), card(13, Hearts, 2));
  EXPECT_TRUE(accepts(F(1), card(12, Hearts, 2)));
  // A second Ace of a suit on the foundations starts nothing.
  put(T(3), card(1, Hearts, 2));
  put(T(4), card(1, Clubs));
  EXPECT_FALSE(accepts(F(2), card(1, Hearts, 2)));
  EXPECT_TRUE(accepts(F(2), card(1, Clubs)));
}

TEST_F(SquareGamesTest, ASecondTableauCardFixesTheDirectionButNotInSolidSquare) {
  for (int n : {207, 303, 358, 304}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 3));
    clear();
    put(T(1), card(10, Spades));
    put(T(2), card(11, Spades));
    put(T(3), card(9, Spades));
    put(T(4), card(12, Spades));
    EXPECT_TRUE(accepts(T(1), card(11, Spades)));
    EXPECT_TRUE(accepts(T(1), card(9, Spades)));
    EXPECT_FALSE(accepts(T(1), card(11, Hearts)));
    put(T(1), card(11, Spades));
    // Now going up: the Queen fits; the Ten under the Jack would be a turn.
    EXPECT_TRUE(accepts(T(1), card(12, Spades)));
    put(T(3), card(10, Spades, 2));
    EXPECT_EQ(accepts(T(1), card(10, Spades, 2)), n == 304) << "only Solid Square turns";
  }
  // Boomerang: a Seven and an Ace of a suit are neighbours there, and a Seven on an Ace runs up.
  ASSERT_TRUE(deal(303, 3));
  clear();
  put(T(1), card(1, Clubs));
  put(T(2), card(7, Clubs));
  EXPECT_TRUE(accepts(T(1), card(7, Clubs)));
  put(T(1), card(7, Clubs));
  put(T(3), card(8, Clubs));
  EXPECT_TRUE(accepts(T(1), card(8, Clubs)));
  // British Square: no King on an Ace, no Ace on a King.
  ASSERT_TRUE(deal(207, 3));
  clear();
  put(T(1), card(1, Diamonds));
  put(T(2), card(13, Diamonds));
  EXPECT_FALSE(accepts(T(1), card(13, Diamonds)));
  EXPECT_FALSE(accepts(T(2), card(1, Diamonds)));
}

TEST_F(SquareGamesTest, BoomerangRunsSevenToKingAceAndBackWithTheSevenPlayedByTheTick) {
  ASSERT_TRUE(deal(303, 5));
  clear();
  game->AutoPlayOff = 1;
  put(T(1), card(7, Diamonds));
  EXPECT_FALSE(accepts(F(1), card(7, Diamonds))) << "an empty foundation takes nothing dropped";
  tick();
  EXPECT_EQ(card(7, Diamonds)->HostDeck->ShowEmpty(), 1) << "the tick plays it, Autoplay off too";
  TDeck* f = card(7, Diamonds)->HostDeck;
  // 8 .. K, Ace, K .. 7 of the other pack, and the other Ace last.
  std::vector<TCard*> order;
  for (int r = 8; r <= 13; ++r) order.push_back(card(r, Diamonds));
  order.push_back(card(1, Diamonds));
  for (int r = 13; r >= 7; --r) order.push_back(card(r, Diamonds, 2));
  order.push_back(card(1, Diamonds, 2));
  for (TCard* c : order) {
    put(T(2), c);
    ASSERT_TRUE(accepts(f, c)) << c->Rank() << " at " << f->DuzizCount();
    put(f, c);
  }
  EXPECT_EQ(f->DuzizCount(), 16);
  put(T(2), card(2, Diamonds));
  EXPECT_FALSE(accepts(f, card(2, Diamonds)));
}

TEST_F(SquareGamesTest, RefillsJoinTheMoveAndStopWhenNothingIsLeft) {
  // British Square and Solid Square refill from the waste first, Boomerang and Sudden
  // Death from the stock first.
  const std::map<int, bool> stockFirst = {{207, false}, {304, false}, {303, true}, {358, true}};
  for (const auto& [n, fromStock] : stockFirst) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 5));
    clear();
    put(F(1), card(1, Spades));
    if (n == 303 || n == 358) {
      F(1)->RemoveCard(card(1, Spades));
      put(F(1), card(n == 303 ? 7 : 9, Spades));
    }
    TCard* next = card(F(1)->TopCard->Rank() % 13 + 1, Spades);
    put(T(1), next);
    put(game->Waste, card(1, Hearts, 2));
    put(game->Stock, card(13, Clubs, 2), false);
    const int before = board().UndoIndex;
    F(1)->MoveCard(next);
    EXPECT_EQ(T(1)->TopCard, fromStock ? card(13, Clubs, 2) : card(1, Hearts, 2));
    EXPECT_TRUE(T(1)->TopCard->Face());
    board().Undo();
    EXPECT_EQ(T(1)->TopCard, next);
    EXPECT_EQ(board().UndoIndex, before) << "one undo step";
    // Nothing left to refill from: the pile stays empty and takes nothing.
    game->Waste->RemoveCard(card(1, Hearts, 2));
    game->Stock->RemoveCard(card(13, Clubs, 2));
    F(1)->MoveCard(next);
    EXPECT_TRUE(T(1)->IsEmpty());
    put(game->Waste, card(5, Hearts));
    EXPECT_FALSE(accepts(T(1), card(5, Hearts)));
  }
}

TEST_F(SquareGamesTest, ThreeCardCustomGamesPlayTheFansCard) {
  // Solid Square and Boomerang as custom games turning three cards: the waste's
  // playable card is the fan's top, not the card under the fan.
  for (int base : {304, 303}) {
    SCOPED_TRACE(base);
    game->Custom[0] = {base, -1, 3, 0, 0, 0, 0};
    ASSERT_TRUE(deal(1000, 5));
    ASSERT_NE(game->WasteFan, nullptr);
    clear();
    const int start = base == 304 ? 1 : 7;
    put(F(1), card(start, Spades));
    put(game->Waste, card(start + 1, Spades, 2));   // would fit, but lies under the fan
    put(game->WasteFan, card(start + 1, Spades));
    tick();
    EXPECT_EQ(F(1)->TopCard, card(start + 1, Spades));
    EXPECT_EQ(game->Waste->TopCard, card(start + 1, Spades, 2));
  }
}

TEST_F(SquareGamesTest, EachIsWonThroughItsOwnCheckHandler) {
  // Every foundation one card short; the last card waits on the tableau.
  struct Game {
    int No, First, Full;
  };
  for (const Game g : {Game{207, 1, 26}, Game{304, 1, 26}, Game{303, 7, 16}, Game{358, 9, 12}}) {
    SCOPED_TRACE(g.No);
    ASSERT_TRUE(deal(g.No, 8));
    clear();
    game->AutoPlayOff = 1;
    TCard* last = nullptr;
    for (int s = 1; s <= 4; ++s) {
      // Up from First to the King in the first pack, the Ace, then down to First in the
      // second, and the second Ace (British and Solid Square: Ace up to King and back).
      std::vector<TCard*> seq;
      if (g.First == 1) {
        for (int r = 1; r <= 13; ++r) seq.push_back(card(r, s));
        for (int r = 13; r >= 1; --r) seq.push_back(card(r, s, 2));
      } else {
        for (int r = g.First; r <= 13; ++r) seq.push_back(card(r, s));
        seq.push_back(card(1, s));
        for (int r = 13; r >= g.First; --r) seq.push_back(card(r, s, 2));
        seq.push_back(card(1, s, 2));
      }
      ASSERT_EQ(static_cast<int>(seq.size()), g.Full);
      for (TCard* c : seq) put(F(s), c);
    }
    last = F(4)->TopCard;
    F(4)->RemoveCard(last);
    put(T(1), last);
    tick();
    EXPECT_FALSE(game->Won);
    F(4)->MoveCard(last);
    tick();
    EXPECT_TRUE(game->Won);
  }
}

}  // namespace
}  // namespace orv::test
