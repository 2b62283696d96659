// Cotillion and Captive Queens: the paired bases by place, the caps that make each pair
// hold exactly one suit, the Queens pile, and the wins through the shared check handler.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class CotillionTest : public GameTest {
 protected:
  // A card offered from the top of the waste.
  TCard* up(int rank, int suit, int pack = 1) {
    TCard* c = card(rank, suit, pack);
    if (c->HostDeck) c->HostDeck->RemoveCard(c);
    return put(game->Waste, c);
  }
  // Takes the card from wherever it lies onto d.
  void place(TDeck* d, TCard* c) {
    if (c->HostDeck) c->HostDeck->RemoveCard(c);
    put(d, c);
  }
  // Down pile i from its Five to Last (Ace, then King), up pile i from its Six to Last.
  void buildPair(int i, int suit, int pack, int downCards, int upTop) {
    static constexpr int Down[6] = {5, 4, 3, 2, 1, 13};
    for (int k = 0; k < downCards; ++k) put(F(i), card(Down[k], suit, pack));
    for (int r = 6; r <= upTop; ++r) put(R(i), card(r, suit, pack));
  }
};

TEST_F(CotillionTest, DealsFivesAndSixesByPlaceAndScores) {
  for (auto [n, pairs, stock, score] : {std::tuple{171, 8, 88, -24}, std::tuple{213, 4, 44, -52}}) {
    SCOPED_TRACE(n);
    for (std::uint32_t seed : {1u, 7u}) {
      ASSERT_TRUE(deal(n, seed));
      EXPECT_EQ(board().Score(), score);
      EXPECT_EQ(game->Stock->DuzizCount(), stock);
      for (int i = 1; i <= pairs; ++i) {
        ASSERT_EQ(F(i)->DuzizCount(), 1);
        ASSERT_EQ(R(i)->DuzizCount(), 1);
        EXPECT_EQ(F(i)->TopCard->Rank(), 5);
        EXPECT_EQ(R(i)->TopCard->Rank(), 6);
        EXPECT_EQ(F(i)->TopCard->Suit(), R(i)->TopCard->Suit());
        EXPECT_EQ(F(i)->TopCard->Suit(), F((i - 1) % 4 + 1)->TopCard->Suit());
      }
    }
  }
}

TEST_F(CotillionTest, CapsEndEachPileOfAPair) {
  for (int n : {171, 213}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 3));
    clear();
    buildPair(1, Spades, 1, 5, 10);
    EXPECT_TRUE(accepts(F(1), up(13, Spades))) << "the King on the Ace";
    place(F(1), card(13, Spades));
    EXPECT_FALSE(accepts(F(1), up(12, Spades))) << "a down pile holds six";
    EXPECT_FALSE(accepts(F(1), up(12, Spades, 2)));
    EXPECT_TRUE(accepts(R(1), up(11, Spades)));
    place(R(1), card(11, Spades));
    if (n == 171) {
      EXPECT_TRUE(accepts(R(1), up(12, Spades)));
      place(R(1), card(12, Spades));
      EXPECT_FALSE(accepts(R(1), up(13, Spades, 2))) << "an up pile ends at the Queen";
    } else {
      EXPECT_FALSE(accepts(R(1), up(12, Spades))) << "the Queen goes to the Queens pile";
      TDeck* q = game->SinglePiles[3];
      ASSERT_NE(q, nullptr);
      EXPECT_FALSE(accepts(q, up(11, Hearts)));
      for (int s : {Spades, Hearts, Diamonds, Clubs}) {
        EXPECT_TRUE(accepts(q, up(12, s)));
        place(q, card(12, s));
      }
      EXPECT_EQ(q->DuzizCount(), 4);
    }
    if (n == 213) { EXPECT_FALSE(accepts(F(2), up(5, Hearts))) << "an empty pair pile takes nothing"; }
  }
}

TEST_F(CotillionTest, EachIsWonThroughTheSharedCheckHandler) {
  for (auto [n, pairs] : {std::pair{171, 8}, std::pair{213, 4}}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 5));
    clear();
    for (int i = 1; i <= pairs; ++i) buildPair(i, (i - 1) % 4 + 1, 1 + (i - 1) / 4, 6, n == 171 ? 12 : 11);
    if (n == 213)
      for (int s : {Spades, Hearts, Diamonds, Clubs}) put(game->SinglePiles[3], card(12, s));
    TCard* last = R(pairs)->TopCard;
    R(pairs)->RemoveCard(last);
    put(game->Waste, last);
    tick();
    EXPECT_FALSE(game->Won);
    R(pairs)->MoveCard(last);
    tick();
    EXPECT_TRUE(game->Won);
  }
}

}  // namespace
}  // namespace orv::test
