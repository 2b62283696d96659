// The one-pack fan games: the fans dealt, what an empty or a full fan takes, the random
// restacks and what they leave of the history, Alternative's two-way rows and Triple
// Union's win with one card left.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class FanGamesTest : public GameTest {
 protected:
  bool takes(TDeck* d, TCard* c) {
    bool action = false;
    d->OnAddWithRule(d, c, action, false);
    return action;
  }
  std::vector<int> fanCounts(int n) {
    std::vector<int> out;
    for (int i = 1; i <= n; ++i) out.push_back(game->Tableau(i)->DuzizCount());
    return out;
  }
};

TEST_F(FanGamesTest, SeventeenFansOfThreeAndOneOfOne) {
  for (int n : {183, 24, 54, 282}) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n, 31));
    std::vector<int> expected(17, 3);
    expected.push_back(1);
    EXPECT_EQ(fanCounts(18), expected);
    for (int i = 1; i <= 18; ++i) EXPECT_TRUE(game->Tableau(i)->TopCard->Face());
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(game->Foundation(i)->IsEmpty());
  }
  EXPECT_EQ(game->Stock->DuzizCount(), 0) << "the restacking stock starts empty";
  ASSERT_TRUE(deal(183, 31));
  EXPECT_EQ(game->Stock, nullptr) << "Fan's pack pile is gone after the deal";
  // Trefoil: the four Aces start the foundations, sixteen fans of three.
  ASSERT_TRUE(deal(140, 31));
  const int suits[] = {Spades, Hearts, Diamonds, Clubs};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(game->Foundation(i)->TopCard, card(1, suits[i - 1]));
  EXPECT_EQ(fanCounts(16), std::vector<int>(16, 3));
  // Scotch Patience: seventeen columns of three and one of one, its pack piles gone.
  ASSERT_TRUE(deal(139, 31));
  EXPECT_EQ(game->Stock, nullptr);
  EXPECT_EQ(game->Waste, nullptr);
  EXPECT_EQ(game->Tableau(18)->DuzizCount(), 1);
  EXPECT_EQ(game->Tableau(17)->DuzizCount(), 3);
}

TEST_F(FanGamesTest, WhatAnEmptyOrAFullFanTakes) {
  // Fan: an empty fan takes only a King; a card goes down in suit.
  ASSERT_TRUE(deal(183, 31));
  emptyAllPiles();
  EXPECT_TRUE(takes(game->Tableau(2), put(game->Tableau(1), card(13, Hearts))));
  EXPECT_FALSE(takes(game->Tableau(2), put(game->Tableau(1), card(12, Hearts))));
  put(game->Tableau(3), card(13, Spades));
  EXPECT_TRUE(takes(game->Tableau(3), put(game->Tableau(1), card(12, Spades))));
  // Shamrocks: up or down any suit, but never a fourth card.
  ASSERT_TRUE(deal(24, 31));
  emptyAllPiles();
  put(game->Tableau(1), card(9, Clubs));
  put(game->Tableau(1), card(5, Hearts));
  TCard* six = put(game->Tableau(2), card(6, Spades));
  EXPECT_TRUE(takes(game->Tableau(1), six));
  put(game->Tableau(1), card(4, Diamonds));
  EXPECT_FALSE(takes(game->Tableau(1), put(game->Tableau(2), card(3, Spades))));
  EXPECT_FALSE(takes(game->Tableau(3), six)) << "an empty fan takes nothing";
  // Troika: the same rank, at most three.
  ASSERT_TRUE(deal(7, 31));
  emptyAllPiles();
  put(game->Tableau(1), card(8, Clubs));
  put(game->Tableau(1), card(8, Hearts));
  TCard* eight = put(game->Tableau(2), card(8, Spades));
  EXPECT_TRUE(takes(game->Tableau(1), eight));
  EXPECT_FALSE(takes(game->Tableau(1), put(game->Tableau(2), card(9, Spades))));
  put(game->Tableau(1), card(8, Diamonds));
  EXPECT_FALSE(takes(game->Tableau(1), eight));
  EXPECT_FALSE(takes(game->Tableau(3), eight));
}

TEST_F(FanGamesTest, TroikaSendsEachDealtAceUpAndLeavesItsFanShort) {
  bool sawShortFan = false;
  for (std::uint32_t seed = 0; seed < 12; ++seed) {
    ASSERT_TRUE(deal(7, seed));
    int inFans = 0;
    for (int i = 1; i <= 18; ++i) {
      const TDeck* f = game->Tableau(i);
      inFans += f->DuzizCount();
      for (TCard* c = f->TopCard; c; c = c->CardBelow) EXPECT_NE(c->Rank(), 1);
      if (i <= 17 && f->DuzizCount() == 2) sawShortFan = true;
    }
    for (int i = 1; i <= 4; ++i) {
      ASSERT_EQ(game->Foundation(i)->DuzizCount(), 1);
      EXPECT_EQ(game->Foundation(i)->TopCard->Rank(), 1);
    }
    EXPECT_EQ(inFans, 48);
  }
  EXPECT_TRUE(sawShortFan);
}

TEST_F(FanGamesTest, RestacksDealTheLastThreeTwoAndOneAndEmptyTheHistory) {
  ASSERT_TRUE(deal(54, 31));
  emptyAllPiles();
  int r = 1;
  // Twelve cards over fans 4, 9 and 17; the first restack deals them from fan 1 on.
  for (int i : {4, 9, 17})
    for (int k = 0; k < 4; ++k) put(game->Tableau(i), card(r++, Clubs + k % 4));
  game->Tableau(5)->MoveCard(game->Tableau(4)->TopCard);  // something to undo
  ASSERT_GE(board().UndoIndex, 0);
  game->Stock->Click();
  std::vector<int> expected(18, 0);
  expected[0] = expected[1] = expected[2] = 3;
  expected[3] = 2;
  expected[4] = 1;
  EXPECT_EQ(fanCounts(18), expected);
  EXPECT_FALSE(game->CanSave);
  EXPECT_EQ(board().UndoIndex, -1);
  EXPECT_EQ(board().Rotation_Counter(), 2);
  EXPECT_EQ(game->Stock->ShowEmpty(), 3);
  // Thirteen cards: 3, 3, 3, 3, 1; then no restack is left.
  put(game->Tableau(18), card(13, Hearts));
  game->Stock->Click();
  expected[3] = 3;
  EXPECT_EQ(fanCounts(18), expected);
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  const std::string last = position();
  game->Stock->Click();
  EXPECT_EQ(position(), last);
  EXPECT_EQ(cardsOnBoard(), 13);
}

TEST_F(FanGamesTest, AlternativeRowsRestackAndDoubleClicks) {
  ASSERT_TRUE(deal(53, 31));
  EXPECT_EQ(game->Tableau(17), nullptr);
  EXPECT_EQ(game->Foundation(1)->TopCard, card(1, Hearts));
  EXPECT_EQ(game->Foundation(2)->TopCard, card(1, Diamonds));
  EXPECT_EQ(game->Foundation(3)->TopCard, card(13, Clubs));
  EXPECT_EQ(game->Foundation(4)->TopCard, card(13, Spades));
  EXPECT_EQ(fanCounts(16), std::vector<int>(16, 3));
  EXPECT_EQ(board().Rotation_Counter(), 1);
  EXPECT_EQ(board().Rotation_Number, 2);
  // A red card goes to its up pile, a black one to its down pile.
  emptyAllPiles();
  put(game->Foundation(1), card(1, Hearts));
  put(game->Foundation(2), card(1, Diamonds));
  put(game->Foundation(3), card(13, Clubs));
  put(game->Foundation(4), card(13, Spades));
  TCard* two = put(game->Tableau(1), card(2, Diamonds));
  game->Tableau(1)->OnDoubleSelect(game->Tableau(1));
  EXPECT_EQ(game->Foundation(2)->TopCard, two);
  TCard* queen = put(game->Tableau(1), card(12, Spades));
  game->Tableau(1)->OnDoubleSelect(game->Tableau(1));
  EXPECT_EQ(game->Foundation(4)->TopCard, queen);
  // Fans build up or down in suit on a card only; the down piles refuse a fourteenth.
  put(game->Tableau(2), card(7, Clubs));
  EXPECT_TRUE(takes(game->Tableau(2), put(game->Tableau(3), card(8, Clubs))));
  EXPECT_TRUE(takes(game->Tableau(2), put(game->Tableau(3), card(6, Clubs))));
  // Alone on its fan: on the Six of Clubs it would take that Six along.
  EXPECT_FALSE(takes(game->Tableau(2), put(game->Tableau(6), card(6, Hearts))));
  EXPECT_FALSE(takes(game->Tableau(4), game->Tableau(3)->TopCard));
  // One restack only.
  for (int i = 1; i <= 5; ++i) put(game->Tableau(5), card(i + 1, Hearts, 2));
  game->Stock->Click();
  EXPECT_FALSE(game->CanSave);
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  const std::string once = position();
  game->Stock->Click();
  EXPECT_EQ(position(), once);
}

TEST_F(FanGamesTest, AlternativeDownPileTakesOneRankDownInSuitUpToThirteen) {
  ASSERT_TRUE(deal(53, 31));
  emptyAllPiles();
  TDeck* down = game->Foundation(3);
  EXPECT_FALSE(takes(down, put(game->Tableau(1), card(13, Clubs)))) << "an empty pile takes nothing";
  put(down, card(13, Clubs));
  EXPECT_TRUE(takes(down, put(game->Tableau(1), card(12, Clubs))));
  EXPECT_FALSE(takes(down, put(game->Tableau(1), card(12, Spades))));
  emptyAllPiles();
  for (int r = 13; r >= 1; --r) put(down, card(r, Clubs));
  EXPECT_FALSE(takes(down, put(game->Tableau(1), card(13, Clubs, 2)))) << "King after Ace, but the pile is full";
}

TEST_F(FanGamesTest, TripleUnionIsWonWithOneCardLeftInItsPiles) {
  ASSERT_TRUE(deal(29, 31));
  std::vector<int> expected(16, 3);
  expected.push_back(2);
  expected.push_back(2);
  EXPECT_EQ(fanCounts(18), expected);
  EXPECT_EQ(board().Score(), -52);
  emptyAllPiles();
  put(game->Foundation(1), card(4, Clubs));
  put(game->Foundation(1), card(5, Hearts));
  EXPECT_TRUE(takes(game->Foundation(1), put(game->Tableau(1), card(6, Spades))));
  EXPECT_FALSE(takes(game->Foundation(1), put(game->Tableau(1), card(7, Spades))));
  put(game->Foundation(1), card(6, Diamonds));
  EXPECT_FALSE(takes(game->Foundation(1), put(game->Tableau(1), card(7, Spades)))) << "three cards at most";
  EXPECT_TRUE(takes(game->Foundation(2), game->Tableau(1)->TopCard)) << "any card starts one";
  emptyAllPiles();
  put(game->Tableau(7), card(3, Clubs));
  put(game->Tableau(2), card(9, Hearts));
  tick();
  EXPECT_FALSE(game->Won);
  game->Foundation(2)->MoveCard(game->Tableau(2)->TopCard);
  tick();
  EXPECT_TRUE(game->Won);
}

TEST_F(FanGamesTest, ScotchPatienceFoundationsAlternateColours) {
  ASSERT_TRUE(deal(139, 31));
  emptyAllPiles();
  put(game->Foundation(1), card(1, Clubs));
  EXPECT_TRUE(takes(game->Foundation(1), put(game->Tableau(1), card(2, Hearts))));
  EXPECT_FALSE(takes(game->Foundation(1), put(game->Tableau(1), card(2, Spades))));
}

}  // namespace
}  // namespace orv::test
