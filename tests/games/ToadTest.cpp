// Toad, Depot, Double Toad and Swedish Patience: their deals from a face-up stock, the
// tableau that takes only stock cards, the foundations' bases and limits, what plays by
// itself, and the win.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class ToadTest : public GameTest {
 protected:
  void clearTable() {
    emptyAllPiles();
    for (int i = 1; i <= 104; ++i) game->CardPool[static_cast<size_t>(i)]->SetFace(true);
    board().ClearUndo();
  }
  // The reserve piles of the game dealt (Toad and Depot keep theirs in the waste's place).
  std::vector<TDeck*> reserves() {
    if (game->Reserve(2)) return {R(1), R(2)};
    return {game->Reserve(1) ? R(1) : game->Waste};
  }
};

TEST_F(ToadTest, ToadSendsOnlyTheFirstAceOfItsReserveUp) {
  int withAce = 0, withMoreAces = 0;
  for (std::uint32_t seed = 0; seed < 60; ++seed) {
    ASSERT_TRUE(deal(142, seed));
    TDeck* reserve = game->Waste;
    EXPECT_EQ(reserve->VTop(), 130);
    EXPECT_EQ(reserve->VShift(), 16);
    EXPECT_EQ(reserve->Tag(), 5);
    ASSERT_EQ(reserve->DuzizCount() + F(1)->DuzizCount(), 13);
    EXPECT_EQ(game->Stock->DuzizCount(), 91);
    for (int i = 2; i <= 8; ++i) EXPECT_TRUE(F(i)->IsEmpty());
    int aces = 0;
    for (TCard* c = reserve->TopCard; c; c = c->CardBelow) aces += c->Rank() == 1;
    if (F(1)->TopCard) {
      EXPECT_EQ(F(1)->TopCard->Rank(), 1);
      ++withAce;
      withMoreAces += aces > 0;
    } else {
      EXPECT_EQ(aces, 0) << "seed " << seed;
    }
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(T(i)->IsEmpty());
  }
  EXPECT_GT(withAce, 0);
  EXPECT_GT(withMoreAces, 0);
  EXPECT_LT(withAce, 60);
}

TEST_F(ToadTest, DepotDoubleToadAndSwedishDealTheirShapes) {
  ASSERT_TRUE(deal(143, 4));
  EXPECT_EQ(game->Waste->DuzizCount(), 18);
  ASSERT_EQ(F(1)->DuzizCount(), 1);
  EXPECT_EQ(game->Stock->DuzizCount(), 85);
  const int base = F(1)->TopCard->Rank();
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(F(i)->CardVal(), base);
    EXPECT_EQ(F(i)->FillEmpty, base);
  }
  EXPECT_EQ(T(1)->VLeft(), 222);

  ASSERT_TRUE(deal(144, 4));
  std::vector<TDeck*> order{R(1), R(2), game->Stock};
  for (int i = 1; i <= 5; ++i) order.push_back(T(i));
  for (int i = 1; i <= 8; ++i) order.push_back(F(i));
  EXPECT_EQ(board().Decks(), order);
  EXPECT_EQ(game->Waste, nullptr);
  EXPECT_EQ(R(1)->DuzizCount(), 13);
  EXPECT_EQ(R(2)->DuzizCount(), 13);
  EXPECT_EQ(R(2)->VLeft(), 643);
  EXPECT_EQ(game->Stock->DuzizCount(), 78);

  ASSERT_TRUE(deal(153, 4));
  EXPECT_EQ(game->Stock, nullptr);
  EXPECT_EQ(R(1)->DuzizCount(), 20);
  EXPECT_EQ(F(1)->DuzizCount(), 1);
  EXPECT_EQ(F(2)->DuzizCount(), 1);
  EXPECT_EQ(game->Waste->DuzizCount(), 82);
  EXPECT_EQ(game->Waste->Tag(), 1);
  ASSERT_EQ(board().Decks().size(), 14u);
  EXPECT_EQ(F(1)->DeckID(), 3) << "the freed pack holder kept its number";
  for (TDeck* d : board().Decks())
    for (TCard* c = d->TopCard; c; c = c->CardBelow) EXPECT_TRUE(c->Face());
}

TEST_F(ToadTest, TheTableauTakesAnyStockCardAndNothingElse) {
  for (int n : {142, 143, 144, 153}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 6));
    TDeck* stock = n == 153 ? game->Waste : game->Stock;
    TDeck* reserve = reserves().front();
    ASSERT_TRUE(stock->TopCard);
    // Onto the empty pile and then onto any card, by click.
    for (int k = 0; k < 2; ++k) {
      TCard* c = stock->TopCard;
      EXPECT_TRUE(accepts(T(3), c));
      stock->Click();
      T(3)->Click();
      EXPECT_EQ(c->HostDeck, T(3));
    }
    EXPECT_FALSE(accepts(T(4), T(3)->TopCard));
    EXPECT_FALSE(accepts(T(4), reserve->TopCard));
    EXPECT_FALSE(accepts(T(3), reserve->TopCard));
    EXPECT_FALSE(accepts(reserve, stock->TopCard));
  }
}

TEST_F(ToadTest, FoundationsBuildUpRegardlessOfSuitFromTheirBase) {
  // Depot: an empty foundation takes only the base rank; automatic play starts it from
  // the tableau, the stock and the reserve, also with Autoplay off.
  ASSERT_TRUE(deal(143, 10));
  const int base = F(1)->CardVal();
  const int other = base % 13 + 1;
  clearTable();
  game->AutoPlayOff = 1;
  TCard* fromTableau = put(T(2), card(base, Spades));
  TCard* fromStock = put(game->Stock, card(base, Hearts));
  TCard* fromReserve = put(game->Waste, card(base, Clubs));
  EXPECT_TRUE(accepts(F(4), fromTableau));
  EXPECT_FALSE(accepts(F(4), card(other, Spades)));
  tick();
  EXPECT_EQ(fromTableau->HostDeck, F(1));
  EXPECT_EQ(fromStock->HostDeck, F(2));
  EXPECT_EQ(fromReserve->HostDeck, F(3));
  // Up in any suit.
  TCard* up = put(T(1), card(other, Diamonds));
  EXPECT_TRUE(accepts(F(1), up));
  EXPECT_FALSE(accepts(F(1), card(base, Diamonds)));
  game->AutoPlayOff = 0;
  tick();
  EXPECT_EQ(up->HostDeck, F(1)) << "one rank above the base is always safe";

  // Swedish Patience: two piles that take the next rank in any suit without limit and
  // nothing on an empty pile; nothing moves by itself.
  ASSERT_TRUE(deal(153, 10));
  clearTable();
  EXPECT_FALSE(accepts(F(1), card(1, Spades)));
  put(F(1), card(12, Hearts));
  TCard* king = put(game->Waste, card(13, Clubs));
  EXPECT_TRUE(accepts(F(1), king));
  EXPECT_FALSE(accepts(F(1), card(1, Clubs)));
  EXPECT_FALSE(accepts(F(1), card(12, Clubs)));
  tick();
  EXPECT_EQ(king->HostDeck, game->Waste) << "no automatic play";
  game->Waste->Click();
  F(1)->Click();
  ASSERT_EQ(king->HostDeck, F(1));
  // Round and round past the King: forty cards on one pile.
  for (int k = 0, rank = 1; k < 40; ++k, rank = rank % 13 + 1) {
    TCard* c = nullptr;
    for (int i = 1; i <= 104 && !c; ++i)
      if (TCard* x = game->CardPool[static_cast<size_t>(i)]; !x->HostDeck && x->Rank() == rank) c = x;
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(accepts(F(1), c)) << F(1)->DuzizCount();
    put(F(1), c);
  }
  EXPECT_GT(F(1)->DuzizCount(), 13);
  EXPECT_FALSE(game->Won);
}

TEST_F(ToadTest, GamesAreWonWhenTheFoundationsHoldBothPacks) {
  for (int n : {142, 143, 144, 153}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 3));
    clearTable();
    game->AutoPlayOff = 1;
    const int piles = n == 153 ? 2 : 8;
    for (int i = 1; i <= 104; ++i) put(F((i - 1) % piles + 1), game->CardPool[static_cast<size_t>(i)]);
    TCard* last = F(piles)->TopCard;
    F(piles)->RemoveCard(last);
    put(T(1), last);
    tick();
    EXPECT_FALSE(game->Won);
    T(1)->RemoveCard(last);
    put(F(piles), last);
    tick();
    EXPECT_TRUE(game->Won);
  }
}

TEST_F(ToadTest, DoubleToadPlaysFromBothReservesAndTheTableau) {
  ASSERT_TRUE(deal(144, 8));
  clearTable();
  game->AutoPlayOff = 1;
  TCard* a1 = put(R(2), card(1, Spades));
  TCard* a2 = put(T(5), card(1, Hearts));
  TCard* a3 = put(game->Stock, card(1, Clubs));
  tick();
  EXPECT_EQ(a1->HostDeck, F(1));
  EXPECT_EQ(a3->HostDeck, F(2)) << "the stock with the reserves";
  EXPECT_EQ(a2->HostDeck, F(3));
  // Twos everywhere, then the reserve's Two goes up first.
  game->AutoPlayOff = 0;
  TCard* two = put(R(1), card(2, Diamonds));
  put(T(1), card(2, Spades));
  tick();
  EXPECT_EQ(two->HostDeck, F(1));
}

}  // namespace
}  // namespace orv::test
