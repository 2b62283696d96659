// Vassal, Peacock Tail and Jubilee: the eight Aces up for every seed, reserves of one
// rank (alternating in colour in Peacock Tail), Jubilee's order, heaps and two
// redeals, and the wins through the shared check handler.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class VassalTest : public GameTest {
 protected:
  static bool red(const TCard* c) { return c->Suit() == Diamonds || c->Suit() == Hearts; }
};

TEST_F(VassalTest, EveryDealStartsWithTheEightAcesAndSortedReserves) {
  for (int n : {56, 206}) {
    SCOPED_TRACE(n);
    for (std::uint32_t seed = 0; seed < 25; ++seed) {
      ASSERT_TRUE(deal(n, seed));
      EXPECT_EQ(board().Score(), -64);
      EXPECT_EQ(game->Waste, nullptr);
      EXPECT_EQ(game->Stock, nullptr);
      for (int f = 1; f <= 8; ++f) {
        ASSERT_EQ(F(f)->DuzizCount(), 1);
        EXPECT_EQ(F(f)->TopCard->Rank(), 1);
      }
      for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(T(i)->DuzizCount(), n == 56 ? 12 : 10);
        for (TCard* c = T(i)->TopCard; c; c = c->CardBelow) EXPECT_NE(c->Rank(), 1);
      }
      for (int r = 1; r <= 12; ++r)
        for (TCard* c = R(r)->TopCard; c; c = c->CardBelow) {
          EXPECT_EQ(c->Rank(), r + 1);
          if (n == 206 && c->CardBelow) { EXPECT_NE(red(c), red(c->CardBelow)) << "colours alternate"; }
        }
    }
  }
  // Vassal's foundations build up whatever the suit; nothing plays by itself.
  ASSERT_TRUE(deal(56, 3));
  clear();
  put(F(1), card(1, Clubs));
  put(T(1), card(2, Hearts));
  EXPECT_TRUE(accepts(F(1), card(2, Hearts)));
  tick();
  EXPECT_EQ(T(1)->TopCard, card(2, Hearts));
}

TEST_F(VassalTest, JubileeFollowsItsOrderAndRedealsTwice) {
  ASSERT_TRUE(deal(366, 4));
  EXPECT_EQ(board().Score(), -64);
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(F(i)->TopCard, card(13, 4 - (i - 1) % 4, i <= 4 ? 2 : 1));
  EXPECT_EQ(game->Stock->DuzizCount(), 96);
  clear();
  put(F(1), card(13, Spades));
  put(game->Stock, card(11, Spades));
  put(game->Stock, card(1, Hearts));
  put(game->Stock, card(1, Spades));
  EXPECT_TRUE(accepts(F(1), card(1, Spades)));
  EXPECT_FALSE(accepts(F(1), card(1, Hearts))) << "its own suit only";
  put(F(1), card(1, Spades));
  EXPECT_FALSE(accepts(F(1), card(2, Spades)));
  EXPECT_TRUE(accepts(F(1), card(11, Spades)));
  // The heaps take any card from the stock and nothing from elsewhere.
  EXPECT_TRUE(accepts(T(1), card(1, Hearts)));
  put(T(2), card(5, Diamonds));
  EXPECT_FALSE(accepts(T(1), card(5, Diamonds)));
  // Redeals: heaps 4 .. 1 back on the stock, heap 1's bottom card on top, one undo step.
  clear();
  put(T(1), card(3, Clubs));
  put(T(1), card(4, Clubs));
  put(T(4), card(9, Hearts));
  TDeck* stock = game->Stock;
  stock->OnEmptySelect(stock);
  EXPECT_EQ(board().Rotation_Counter(), 2);
  EXPECT_EQ(stock->TopCard, card(3, Clubs));
  EXPECT_EQ(stock->BottomCard(), card(9, Hearts));
  EXPECT_EQ(stock->ShowEmpty(), 3);
  board().Undo();
  EXPECT_EQ(board().Rotation_Counter(), 1);
  EXPECT_EQ(T(1)->TopCard, card(4, Clubs));
  EXPECT_EQ(stock->ShowEmpty(), 3);
  board().Redo();
  EXPECT_EQ(board().Rotation_Counter(), 2);
  while (stock->TopCard) T(2)->MoveCard(stock->TopCard);
  stock->OnEmptySelect(stock);
  EXPECT_EQ(board().Rotation_Counter(), 3);
  EXPECT_EQ(stock->ShowEmpty(), 2);
  board().Undo();
  EXPECT_EQ(stock->ShowEmpty(), 3) << "undo restores the look";
  board().Redo();
  EXPECT_EQ(stock->ShowEmpty(), 2);
  while (stock->TopCard) T(3)->MoveCard(stock->TopCard);
  const int before = board().UndoIndex;
  stock->OnEmptySelect(stock);
  EXPECT_TRUE(stock->IsEmpty()) << "the third click does nothing";
  EXPECT_EQ(board().Rotation_Counter(), 3);
  EXPECT_EQ(board().UndoIndex, before);
}

TEST_F(VassalTest, RoyalCotillionBuildsByTwosAndReplacesOnlyTheTableau) {
  ASSERT_TRUE(deal(216, 6));
  EXPECT_EQ(board().Score(), -104);
  EXPECT_EQ(game->GroupCount(GameSession::TableauSlots), 20);
  EXPECT_EQ(T(17), R(1));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(R(i)->DuzizCount(), 3);
  clear();
  // A second Ace of Hearts is refused by the Ace row; a Two of Hearts starts the Two row.
  put(F(1), card(1, Hearts));
  put(T(1), card(1, Hearts, 2));
  put(T(2), card(2, Hearts));
  EXPECT_FALSE(accepts(F(2), card(1, Hearts, 2)));
  EXPECT_TRUE(accepts(F(5), card(2, Hearts)));
  EXPECT_FALSE(accepts(F(5), card(1, Hearts, 2)));
  // J-K, Q-A, K-2.
  const std::pair<int, int> steps[] = {{11, 13}, {12, 1}, {13, 2}, {1, 3}};
  for (const auto& [from, to] : steps) {
    clear();
    put(F(1), card(from, Spades));
    put(T(3), card(to, Spades));
    put(T(4), card(to, Clubs));
    EXPECT_TRUE(accepts(F(1), card(to, Spades))) << from << "-" << to;
    EXPECT_FALSE(accepts(F(1), card(to, Clubs)));
  }
  // A tableau card played is replaced from the waste, a reserve card is not.
  put(game->Waste, card(8, Diamonds));
  F(1)->MoveCard(card(3, Spades));
  EXPECT_EQ(T(3)->TopCard, card(8, Diamonds));
  put(R(2), card(5, Spades));
  F(1)->MoveCard(card(5, Spades));
  EXPECT_TRUE(R(2)->IsEmpty());
}

TEST_F(VassalTest, EachIsWonThroughTheSharedCheckHandler) {
  for (int n : {56, 206, 366, 216}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 9));
    clear();
    static constexpr int Jubilee[13] = {13, 1, 11, 2, 10, 3, 9, 4, 8, 5, 7, 6, 12};
    static constexpr int ByTwos[13] = {1, 3, 5, 7, 9, 11, 13, 2, 4, 6, 8, 10, 12};
    for (int f = 1; f <= 8; ++f)
      for (int k = 0; k < 13; ++k) {
        // Royal Cotillion: the Two row starts one place on in the same order.
        const int rank = n == 366 ? Jubilee[k] : n == 216 ? ByTwos[(k + (f > 4 ? 7 : 0)) % 13] : k + 1;
        put(F(f), card(rank, (f - 1) % 4 + 1, n == 216 ? 1 + (f > 4) : 1 + (f - 1) / 4));
      }
    TCard* last = F(8)->TopCard;
    F(8)->RemoveCard(last);
    put(T(1), last);
    tick();
    EXPECT_FALSE(game->Won);
    F(8)->MoveCard(last);
    tick();
    EXPECT_TRUE(game->Won);
  }
}

}  // namespace
}  // namespace orv::test
