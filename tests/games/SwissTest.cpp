// Swiss and St. Helena: the fixed base cards, which piles feed which row (by hand and
// by automatic play), the stock's deal and the gathering redeals.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class SwissTest : public GameTest {
 protected:
  TDeck* up(int i) { return game->Foundation(i); }
  TDeck* down(int i) { return game->Reserve(i); }
  TDeck* pile(int i) { return game->Tableau(i); }

};

TEST_F(SwissTest, BothGamesStartWithTheSameBaseCards) {
  for (int n : {259, 261})
    for (std::uint32_t seed : {1u, 4000u}) {
      ASSERT_TRUE(deal(n, seed));
      const int suits[] = {Spades, Hearts, Diamonds, Clubs};
      for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(up(i)->TopCard, card(1, suits[i - 1], 2));
        EXPECT_EQ(down(i)->TopCard, card(13, suits[i - 1], 2));
      }
      EXPECT_FALSE(game->Waste->Visible()) << "the waste is never placed";
      EXPECT_EQ(game->Stock->DeckID(), 2);
    }
  ASSERT_TRUE(deal(259));
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(pile(i)->DuzizCount(), 1);
  EXPECT_EQ(game->Stock->DuzizCount(), 84);
  ASSERT_TRUE(deal(261));
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(pile(i)->DuzizCount(), 8);
  EXPECT_TRUE(game->Stock->IsEmpty());
}

TEST_F(SwissTest, EachRowTakesOnlyFromThePilesThatFeedIt) {
  ASSERT_TRUE(deal(259));
  emptyAllPiles();
  put(up(1), card(1, Clubs));
  put(down(1), card(13, Clubs));
  // A two and a Queen of Clubs on a side pile, a top pile and a bottom pile.
  struct Case {
    int Pile;
    bool AceRow, KingRow;
  };
  const Case cases[] = {{1, true, true}, {4, true, true}, {5, true, false}, {8, true, false},
                        {9, false, true}, {12, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Pile);
    TCard* two = put(pile(c.Pile), card(2, Clubs));
    EXPECT_EQ(accepts(up(1), two), c.AceRow);
    pile(c.Pile)->RemoveCard(two);
    TCard* queen = put(pile(c.Pile), card(12, Clubs));
    EXPECT_EQ(accepts(down(1), queen), c.KingRow);
    pile(c.Pile)->RemoveCard(queen);
  }
  // Automatically too: the top pile's Queen and the bottom pile's two stay.
  put(pile(6), card(12, Clubs));
  put(pile(10), card(2, Clubs));
  tick();
  EXPECT_EQ(up(1)->DuzizCount(), 1);
  EXPECT_EQ(down(1)->DuzizCount(), 1);
  // Swapped over, both go up.
  pile(6)->RemoveCard(card(12, Clubs));
  pile(10)->RemoveCard(card(2, Clubs));
  put(pile(6), card(2, Clubs));
  put(pile(10), card(12, Clubs));
  tick();
  EXPECT_EQ(up(1)->TopCard, card(2, Clubs));
  EXPECT_EQ(down(1)->TopCard, card(12, Clubs));
}

TEST_F(SwissTest, PilesBuildOneRankEitherWayButNotFromKingToAce) {
  // The piles share the Ace row's base, and the building stops there as on every
  // other tableau with a base rank: no King on an Ace, no Ace on a King.
  for (int n : {259, 261}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    put(pile(1), card(1, Clubs));
    put(pile(2), card(13, Hearts));
    put(pile(3), card(2, Spades));
    put(pile(4), card(12, Diamonds));
    EXPECT_TRUE(accepts(pile(1), card(2, Spades)));
    EXPECT_TRUE(accepts(pile(2), card(12, Diamonds)));
    EXPECT_FALSE(accepts(pile(1), card(13, Hearts)));
    EXPECT_FALSE(accepts(pile(2), card(1, Clubs)));
  }
}

TEST_F(SwissTest, StHelenaFeedsBothRowsFromEveryPileAfterItsFirstRedeal) {
  ASSERT_TRUE(deal(261));
  emptyAllPiles();
  put(up(1), card(1, Clubs));
  put(down(1), card(13, Clubs));
  put(pile(6), card(12, Clubs));
  put(pile(10), card(2, Clubs));
  EXPECT_FALSE(accepts(down(1), card(12, Clubs)));
  EXPECT_FALSE(accepts(up(1), card(2, Clubs)));
  board().SetRotation_Counter(2);
  EXPECT_TRUE(accepts(down(1), card(12, Clubs)));
  EXPECT_TRUE(accepts(up(1), card(2, Clubs)));
  tick();
  EXPECT_EQ(up(1)->TopCard, card(2, Clubs));
  EXPECT_EQ(down(1)->TopCard, card(12, Clubs));
}

TEST_F(SwissTest, TheRedealsGatherThePilesAndDealThemAgainAsOneStep) {
  // Swiss: the stock deals a card to each pile; its one redeal deals one card a pile
  // from the gathered cards, whose rest the stock keeps dealing.
  ASSERT_TRUE(deal(259, 7));
  while (game->Stock->TopCard) game->Stock->Click();
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(pile(i)->DuzizCount(), 8);
  TCard* bottomOfFirst = pile(1)->BottomCard();
  const std::string before = position();
  game->Stock->Click();
  EXPECT_EQ(board().Rotation_Counter(), 2);
  EXPECT_EQ(pile(1)->TopCard, bottomOfFirst) << "the gathered piles come back in order";
  for (int i = 1; i <= 12; ++i) ASSERT_EQ(pile(i)->DuzizCount(), 1);
  EXPECT_TRUE(pile(12)->TopCard->Face());
  EXPECT_EQ(game->Stock->DuzizCount(), 84);
  EXPECT_FALSE(game->Stock->TopCard->Face());
  game->Stock->Click();
  EXPECT_EQ(pile(12)->DuzizCount(), 2) << "the remaining cards are still dealt";
  board().Undo();
  board().Undo();
  EXPECT_EQ(position(), before);
  EXPECT_EQ(board().Rotation_Counter(), 1);
  // St. Helena: two redeals of the whole tableau, then the stock has no redeal look.
  ASSERT_TRUE(deal(261, 7));
  for (int k = 2; k <= 3; ++k) {
    game->Stock->Click();
    EXPECT_EQ(board().Rotation_Counter(), k);
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(pile(i)->DuzizCount(), 8);
  }
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  const std::string last = position();
  game->Stock->Click();
  EXPECT_EQ(position(), last);
}

}  // namespace
}  // namespace orv::test
