// Games dealt in full: Perseverance's Aces and Kings, Barrier's alternating faces,
// Arizona's reserve, Demon Fan's restacks that clear the history.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

using DealtInFullTest = GameTest;

TEST_F(DealtInFullTest, PerseveranceStartsWithTheAcesAndKeepsKingsBeneath) {
  for (std::uint32_t seed = 0; seed < 30; ++seed) {
    ASSERT_TRUE(deal(311, seed));
    // Here the foundations follow the suit numbers, so foundation s holds the Ace of suit s.
    for (int s = Clubs; s <= Spades; ++s) {
      ASSERT_EQ(F(s)->DuzizCount(), 1);
      EXPECT_EQ(F(s)->TopCard, card(1, s));
    }
    for (int i = 1; i <= 12; ++i) {
      // Twelve piles of four and the four Aces make up the 52 cards, which is why no stock or
      // waste exists.
      ASSERT_EQ(T(i)->DuzizCount(), 4);
      bool nonKingBelow = false;
      // The walk goes from the bottom up. Once a card other than a King is met, a King further up
      // is an error; several Kings together at the bottom are allowed.
      for (TCard* c = T(i)->BottomCard(); c; c = c->CardAbove()) {
        EXPECT_TRUE(c->Face());
        if (c->Rank() != 13)
          nonKingBelow = true;
        else
          EXPECT_FALSE(nonKingBelow) << "seed " << seed << " pile " << i << ": a King above another card";
      }
    }
  }
  EXPECT_EQ(game->Stock, nullptr);
  EXPECT_EQ(game->Waste, nullptr);
  // A pile dealt King, 7, King, 3 ends King, King, 7, 3 from the bottom.
  TDeck* hold = board().AddDeck();
  TDeck* park = board().AddDeck();
  emptyAllPiles();
  for (TCard* c : {card(13, Hearts), card(7, Clubs), card(13, Spades), card(3, Diamonds)}) {
    put(T(1), c);
    // Called after each card, as the pile grows. The Seven stays on the King of Hearts, the King
    // of Spades then goes beneath both, and the Three stays on top, so the King laid last ends
    // lowest.
    game->KingUnder(T(1), hold, park);
  }
  EXPECT_EQ(ids(T(1)), (std::vector<int>{card(13, Spades)->CardID(), card(13, Hearts)->CardID(),
                                         card(7, Clubs)->CardID(), card(3, Diamonds)->CardID()}));
}

TEST_F(DealtInFullTest, LuckyThirteenDealsFourOpenCardsToEachPile) {
  ASSERT_TRUE(deal(245, 7));
  for (int i = 1; i <= 13; ++i) {
    // Thirteen piles of four use up the whole pack, so there is no stock.
    ASSERT_EQ(T(i)->DuzizCount(), 4);
    EXPECT_FALSE(T(i)->CanShowCard);
    for (TCard* c = T(i)->TopCard; c; c = c->CardBelow) EXPECT_TRUE(c->Face());
  }
  EXPECT_EQ(T(6)->VLeft(), 89);
  EXPECT_EQ(T(6)->VTop(), 155);
  EXPECT_EQ(T(13)->VLeft(), 341);
  EXPECT_EQ(T(13)->VTop(), 305);
  EXPECT_EQ(game->Stock, nullptr);
}

TEST_F(DealtInFullTest, BarrierAlternatesFacesAndTurnsTheNextCardUp) {
  ASSERT_TRUE(deal(286, 7));
  for (int i = 1; i <= 6; ++i)
    for (TCard* c = T(i)->TopCard; c; c = c->CardBelow) EXPECT_TRUE(c->Face());
  ASSERT_TRUE(deal(287, 7));
  for (int i = 1; i <= 6; ++i) {
    ASSERT_EQ(T(i)->DuzizCount(), 6);
    int k = 1;
    // k counts from 1 at the bottom: cards 1, 3 and 5 lie face down, cards 2, 4 and 6 are open.
    // With six cards the top one is therefore open and playable.
    for (TCard* c = T(i)->BottomCard(); c; c = c->CardAbove(), ++k) EXPECT_EQ(c->Face(), k % 2 == 0) << k;
  }
  for (int i = 1; i <= 16; ++i) {
    // Six piles of six and these sixteen single cards make 52.
    ASSERT_EQ(R(i)->DuzizCount(), 1);
    EXPECT_TRUE(R(i)->TopCard->Face());
  }
  // When the open top card leaves, the card beneath turns up, in the same undo step.
  emptyAllPiles();
  put(T(1), card(3, Hearts), false);
  put(T(1), card(1, Clubs));
  const std::string before = position();
  // The first click selects the pile, the second names the target and makes the move.
  T(1)->Click();
  F(1)->Click();
  EXPECT_EQ(F(1)->TopCard, card(1, Clubs));
  EXPECT_TRUE(card(3, Hearts)->Face());
  board().Undo();
  EXPECT_EQ(position(), before);
}

TEST_F(DealtInFullTest, ArizonaReserveCardsPlayOutAndNothingComesBack) {
  ASSERT_TRUE(deal(286, 7));
  emptyAllPiles();
  put(R(1), card(1, Hearts));
  put(R(2), card(7, Spades));
  put(T(1), card(8, Diamonds));
  R(1)->Click();
  F(1)->Click();
  EXPECT_EQ(F(1)->TopCard, card(1, Hearts));
  R(2)->Click();
  T(1)->Click();
  EXPECT_EQ(T(1)->TopCard, card(7, Spades));
  EXPECT_TRUE(R(1)->IsEmpty());
  // The Seven is a card that has just been played legally, so the refusal comes from the reserve.
  // R(1) was emptied by play and R(3) was empty from the start; both must refuse.
  EXPECT_FALSE(accepts(R(1), card(7, Spades)));
  EXPECT_FALSE(accepts(R(3), card(7, Spades)));
}

// The number of cards of each fan, in order.
std::vector<int> fanSizes(GameSession& g) {
  std::vector<int> out;
  for (int i = 1; i <= 18; ++i) out.push_back(g.Tableau(i)->DuzizCount());
  return out;
}

TEST_F(DealtInFullTest, DemonFanRestacksWithoutUndoOrSave) {
  ASSERT_TRUE(deal(328, 13));
  // Seventeen fans of three and one single card make 52.
  std::vector<int> dealt(17, 3);
  dealt.push_back(1);
  EXPECT_EQ(fanSizes(*game), dealt);
  for (int i = 1; i <= 18; ++i) {
    EXPECT_TRUE(T(i)->TopCard->Face());
    for (TCard* c = T(i)->TopCard->CardBelow; c; c = c->CardBelow) EXPECT_FALSE(c->Face());
  }
  EXPECT_EQ(board().Rotation_Counter(), 1);
  // With the counter starting at 1, a limit of 7 allows six restacks.
  EXPECT_EQ(board().Rotation_Number, 7);
  EXPECT_EQ(game->Stock->ShowEmpty(), 3);

  // Cards set aside on the foundations leave the restack with fewer cards; the last
  // one goes by a recorded move, so the history holds something.
  auto setAside = [&](int n) {
    for (int k = 1; k <= n; ++k) {
      TDeck* from = nullptr;
      // Cards come from the last fan that still has any, so an empty fan is passed over.
      for (int i = 18; i >= 1 && !from; --i)
        if (T(i)->TopCard) from = T(i);
      TCard* c = from->TopCard;
      if (k < n) {
        // Removing and putting the card directly is not meant to be a player's move; only the last
        // card goes through MoveCard, so even setAside(1) leaves a history.
        from->RemoveCard(c);
        put(F(1), c);
      } else {
        F(2)->MoveCard(c);
      }
    }
    // Without an entry here, finding the list empty after the restack would prove nothing.
    ASSERT_FALSE(board().UndoList.empty());
  };
  auto restack = [&](int expectedCards, const std::vector<int>& sizes) {
    // Set by hand so that the false found after the click must come from the restack.
    game->CanSave = true;
    game->Stock->Click();
    int cards = 0;
    for (int n : fanSizes(*game)) cards += n;
    EXPECT_EQ(cards, expectedCards);
    EXPECT_EQ(fanSizes(*game), sizes);
    EXPECT_TRUE(board().UndoList.empty());
    EXPECT_EQ(board().UndoIndex, -1);
    EXPECT_FALSE(game->CanSave);
    EXPECT_TRUE(game->Stock->IsEmpty());
    // A fan may end empty, as the eighteenth does with 48 cards, so only fans with a top card are
    // checked.
    for (int i = 1; i <= 18; ++i)
      if (TCard* top = T(i)->TopCard) {
        EXPECT_TRUE(top->Face());
        for (TCard* c = top->CardBelow; c; c = c->CardBelow) EXPECT_FALSE(c->Face());
      }
  };
  setAside(1);
  std::vector<int> of51(16, 3);
  // 51 cards do not give seventeen fans of three: sixteen threes are followed by a two and a one.
  of51.insert(of51.end(), {2, 1});
  restack(51, of51);
  EXPECT_EQ(board().Rotation_Counter(), 2);
  setAside(3);
  std::vector<int> of48(15, 3);
  // 48 cards end the same way, with fifteen threes, a two and a one, and nothing is left for the
  // last fan.
  of48.insert(of48.end(), {2, 1, 0});
  restack(48, of48);
  // Two restacks are done and the counter stands at 3, so these four clicks bring it to 7.
  for (int pass = 3; pass <= 6; ++pass) {
    EXPECT_EQ(game->Stock->ShowEmpty(), 3);
    game->Stock->Click();
    EXPECT_EQ(board().Rotation_Counter(), pass + 1);
  }
  EXPECT_EQ(game->Stock->ShowEmpty(), 2) << "no restack left";
  const std::string last = position();
  game->Stock->Click();
  EXPECT_EQ(position(), last) << "the seventh click does nothing";
  // The counter must stop at its limit, not merely leave the cards alone.
  EXPECT_EQ(board().Rotation_Counter(), 7);
}

}  // namespace
}  // namespace orv::test
