// Bisley and Elma: the fixed starts, Kings that go up whatever Autoplay says, the
// meeting of a King pile with its Ace pile, and the rows' own rules.
#include "games/GameFixture.h"

#include "cardtable/Rules.h"

namespace orv::test {
namespace {

TEST_F(GameTest, BisleyStartsWithTheAcesAndItsDealtTopKingsUp) {
  for (std::uint32_t seed : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u}) {
    ASSERT_TRUE(deal(10, seed));
    for (int j = 1; j <= 4; ++j) {
      EXPECT_EQ(F(j)->BottomCard(), card(1, j)) << "seed " << seed;
      EXPECT_EQ(F(j)->DuzizCount(), 1);
      if (TCard* k = R(j)->TopCard) { EXPECT_EQ(k, card(13, j)); }
    }
    int kings = 0;
    for (int j = 1; j <= 4; ++j) kings += R(j)->DuzizCount();
    EXPECT_EQ(board().Score(), -52 + 5 * (4 + kings));
    EXPECT_EQ(game->Stock, nullptr);
    // A King dealt under a King comes up at the ticks before play.
    game->AutoPlayOff = 1;
    for (int t = 0; t < 4; ++t) tick();
    for (int i = 1; i <= 12; ++i) {
      EXPECT_NE(T(i)->TopCard ? T(i)->TopCard->Rank() : 13, 13) << "a top King is up before play";
      EXPECT_EQ(T(i)->Tag(), 4);
    }
    game->AutoPlayOff = 0;
  }
}

TEST_F(GameTest, BisleyKingsGoUpEvenWithAutoplayOff) {
  ASSERT_TRUE(deal(10));
  game->AutoPlayOff = 1;
  emptyAllPiles();
  for (int j = 1; j <= 4; ++j) put(F(j), card(1, j));
  put(T(1), card(13, Hearts));
  put(T(2), card(2, Clubs));
  tick();
  EXPECT_EQ(R(3)->TopCard, card(13, Hearts));
  EXPECT_EQ(T(2)->TopCard, card(2, Clubs)) << "other cards wait for Autoplay";
  game->AutoPlayOff = 0;
  tick();
  EXPECT_EQ(F(1)->TopCard, card(2, Clubs));
}

TEST_F(GameTest, BisleyLaysAKingPileOntoItsAcePileWhenTheyMeet) {
  ASSERT_TRUE(deal(10));
  emptyAllPiles();
  for (int j = 1; j <= 4; ++j) put(F(j), card(1, j));
  for (int r = 2; r <= 6; ++r) put(F(Diamonds), card(r, Diamonds));
  for (int r = 13; r >= 7; --r) put(R(Diamonds), card(r, Diamonds));
  tick();
  EXPECT_EQ(F(Diamonds)->DuzizCount(), 13);
  EXPECT_EQ(F(Diamonds)->TopCard, card(13, Diamonds));
  EXPECT_TRUE(R(Diamonds)->IsEmpty());
  board().Undo();
  EXPECT_EQ(R(Diamonds)->DuzizCount(), 7) << "the merge is one undo step";
  // An empty King pile takes the King of its own suit only.
  EXPECT_TRUE(accepts(R(Hearts), card(13, Hearts)));
  EXPECT_FALSE(accepts(R(Hearts), card(13, Spades)));
  EXPECT_FALSE(accepts(R(Hearts), card(12, Hearts)));
}

TEST_F(GameTest, BisleyIsWonWithFourAcePilesOfThirteen) {
  ASSERT_TRUE(deal(10));
  emptyAllPiles();
  for (int s = 1; s <= 4; ++s)
    for (int r = 1; r <= 13; ++r)
      if (s != Spades || r < 13) put(F(s), card(r, s));
  put(R(Spades), card(13, Spades));
  tick();
  EXPECT_TRUE(game->Won) << "the last King pile merges and the game is won";
}

TEST_F(GameTest, BisleyPlaysByTheRowsOwnRules) {
  // A custom Bisley whose Ace row builds up in alternate colours (and its King row down).
  game->Custom[0] = {10, -1, 0, 64, 0, 8, 130};
  ASSERT_TRUE(deal(1000));
  EXPECT_EQ(R(1)->Rule, RuleDownAlternateColor);
  emptyAllPiles();
  for (int j = 1; j <= 4; ++j) put(F(j), card(1, j));
  put(T(1), card(2, Hearts));
  tick();
  EXPECT_EQ(F(Clubs)->TopCard, card(2, Hearts));
}

TEST_F(GameTest, ElmaStartsBothRowsFromTheSecondPack) {
  ASSERT_TRUE(deal(20, 5));
  for (int j = 1; j <= 4; ++j) {
    ASSERT_EQ(F(j)->DuzizCount(), 1);
    ASSERT_EQ(R(j)->DuzizCount(), 1);
    EXPECT_EQ(F(j)->TopCard, card(1, 5 - j, 2));
    EXPECT_EQ(R(j)->TopCard, card(13, 5 - j, 2));
    EXPECT_EQ(T(j)->DuzizCount(), 4);
  }
  EXPECT_EQ(game->Stock->DuzizCount(), 64);
  // A base card stays; a card above it may be taken back.
  bool action = true, clickable = false, onClick = false;
  TCard* top = F(1)->TopCard;
  F(1)->OnSelect(F(1), top, action, false, clickable, onClick);
  EXPECT_FALSE(action);
  emptyAllPiles();
  put(F(1), card(1, Spades));
  top = put(F(1), card(2, Spades));
  F(1)->OnSelect(F(1), top, action, false, clickable, onClick);
  EXPECT_TRUE(action);
  // An empty tableau pile takes only a King.
  put(T(2), card(12, Hearts));
  put(T(3), card(13, Hearts));
  EXPECT_TRUE(accepts(T(1), card(13, Hearts)));
  EXPECT_FALSE(accepts(T(1), card(12, Hearts)));
}

TEST_F(GameTest, ElmaIsWonWithBothRowsComplete) {
  ASSERT_TRUE(deal(20));
  emptyAllPiles();
  // Each Ace pile one King short, each King pile one Ace short; the two missing cards
  // of each suit lie on the tableau.
  for (int j = 1; j <= 4; ++j) {
    const int s = 5 - j;
    for (int r = 1; r <= 12; ++r) put(F(j), card(r, s));
    for (int r = 13; r >= 2; --r) put(R(j), card(r, s, 2));
    put(T(j), card(13, s));
    put(T(4 + j), card(1, s, 2));
  }
  for (int i = 0; i < 10 && !game->Won; ++i) tick();
  EXPECT_TRUE(game->Won);
}

}  // namespace
}  // namespace orv::test
