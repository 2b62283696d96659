// Sheaf, Hayfield, Box Kite, Fifteen in a Row, Nationale and Louis: the rows' fixed
// cards, the deals, what may leave a row, the plays during a deal, Louis's redeals.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class AceKingRowsTest : public GameTest {
 protected:
  TDeck* ace(int i) { return game->Foundation(i); }
  TDeck* king(int i) { return game->Reserve(i); }
  int rowCards() {
    int n = 0;
    for (int i = 1; i <= 4; ++i) n += ace(i)->DuzizCount() + king(i)->DuzizCount();
    return n;
  }
  int tableauCards() {
    int n = 0;
    for (int i = 1; i <= game->GroupCount(GameSession::TableauSlots); ++i) n += T(i)->DuzizCount();
    return n;
  }
};

TEST_F(AceKingRowsTest, FixedStartsScoresAndPileOrder) {
  struct Case {
    int number, score, tableau;
    bool fixedCards;
  };
  const Case cases[] = {{159, -64, 8, true},  {165, -104, 13, false}, {308, -64, 12, true},
                        {312, -104, 15, false}, {344, 0, 12, true},  {367, 0, 12, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    ASSERT_TRUE(deal(c.number, 31));
    EXPECT_EQ(game->GroupCount(GameSession::TableauSlots), c.tableau);
    EXPECT_EQ(cardsOnBoard(), 104);
    if (c.score) {
      EXPECT_EQ(board().Score(), c.score);
    }
    // Nationale and Louis count the cards their deals play up as well.
    EXPECT_EQ(board().Score(), -104 + 5 * rowCards());
    // Rows first (Ace row, King row), then the tableau; the King row builds down.
    const std::vector<TDeck*> decks = board().Decks();
    const auto at = [&](TDeck* d) { return std::find(decks.begin(), decks.end(), d) - decks.begin(); };
    EXPECT_LT(at(ace(4)), at(king(1)));
    EXPECT_LT(at(king(4)), at(T(1)));
    EXPECT_EQ(king(1)->Rule, GameSession::MirrorRule(ace(1)));
    if (!c.fixedCards) {
      EXPECT_EQ(rowCards(), 0);
      continue;
    }
    const int suits[4] = {Spades, Hearts, Diamonds, Clubs};
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(ace(i)->BottomCard(), card(1, suits[i - 1], 2));
      EXPECT_EQ(king(i)->BottomCard(), card(13, suits[i - 1], 2));
    }
  }
}

TEST_F(AceKingRowsTest, DealShapes) {
  ASSERT_TRUE(deal(312, 4));  // Fifteen in a Row: 7 cards to piles 1-14, 6 to pile 15
  for (int i = 1; i <= 15; ++i) {
    EXPECT_EQ(T(i)->DuzizCount(), i < 15 ? 7 : 6) << i;
    EXPECT_TRUE(T(i)->TopCard->Face());
  }
  EXPECT_EQ(game->Waste, nullptr);
  EXPECT_EQ(game->Stock, nullptr);
  ASSERT_TRUE(deal(165, 4));  // Hayfield: one card each, pile 7 closing the lower row
  for (int i = 1; i <= 13; ++i) EXPECT_EQ(T(i)->DuzizCount(), 1);
  EXPECT_EQ(game->Stock->DuzizCount(), 91);
  EXPECT_EQ(T(7)->VLeft(), 510);
  EXPECT_EQ(T(7)->VTop(), 289);
  game->Stock->Click();
  for (int i = 1; i <= 13; ++i) EXPECT_EQ(T(i)->DuzizCount(), 2);
  ASSERT_TRUE(deal(308, 4));  // Box Kite: 8 to each of 12, the stock gone
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(T(i)->DuzizCount(), 8);
    EXPECT_EQ(T(i)->Tag(), 10 + i);
    EXPECT_TRUE(T(i)->Consecutive);
  }
  EXPECT_EQ(game->Stock, nullptr);
  ASSERT_TRUE(deal(159, 4));  // Sheaf: one card each, 88 in the stock
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(T(i)->DuzizCount(), 1);
  EXPECT_EQ(game->Stock->DuzizCount(), 88);
}

TEST_F(AceKingRowsTest, HayfieldWithAutoplayOffMovesNothingAndAStartedSuitStartsNoOtherPile) {
  ASSERT_TRUE(deal(165, 2));
  emptyAllPiles();
  put(T(1), card(1, Hearts));
  put(T(2), card(13, Clubs));
  put(T(3), card(1, Hearts, 2));
  game->AutoPlayOff = 1;
  tick();
  EXPECT_EQ(rowCards(), 0) << "not even a base card goes up";
  game->AutoPlayOff = 0;
  tick();
  EXPECT_EQ(ace(1)->TopCard, card(1, Hearts));
  EXPECT_EQ(king(1)->TopCard, card(13, Clubs));
  // The second Ace of Hearts stays: no empty pile of the Ace row takes it.
  tick();
  EXPECT_EQ(T(3)->TopCard, card(1, Hearts, 2));
  for (int i = 2; i <= 4; ++i) EXPECT_FALSE(accepts(ace(i), card(1, Hearts, 2)));
  EXPECT_TRUE(accepts(ace(2), card(1, Spades)));
}

TEST_F(AceKingRowsTest, BoxKiteRowCardsGoOnlyToTheOtherRow) {
  ASSERT_TRUE(deal(308, 3));
  emptyAllPiles();
  put(ace(1), card(1, Spades));
  put(ace(1), card(2, Spades));
  put(ace(1), card(3, Spades));
  put(king(1), card(13, Spades, 2));
  put(king(1), card(12, Spades, 2));
  put(king(1), card(11, Spades, 2));
  put(king(1), card(10, Spades, 2));
  put(king(1), card(9, Spades, 2));
  put(king(1), card(8, Spades, 2));
  put(king(1), card(7, Spades, 2));
  put(king(1), card(6, Spades, 2));
  put(king(1), card(5, Spades, 2));
  put(king(1), card(4, Spades, 2));
  put(T(1), card(4, Spades));  // the tableau builds up or down regardless of suit
  put(T(2), card(2, Hearts));
  bool action = false, clickable = false, onClick = false;
  TCard* top = ace(1)->TopCard;
  ace(1)->OnSelect(ace(1), top, action, false, clickable, onClick);
  EXPECT_TRUE(action) << "a row's top card may be taken";
  EXPECT_TRUE(accepts(king(1), card(3, Spades)));
  EXPECT_FALSE(accepts(T(1), card(3, Spades))) << "but never onto the tableau";
  EXPECT_FALSE(accepts(T(2), card(3, Spades)));
  // The bases stay.
  put(ace(2), card(1, Hearts));
  put(king(2), card(13, Hearts));
  for (TDeck* base : {ace(2), king(2)}) {
    top = base->TopCard;
    base->OnSelect(base, top, action, false, clickable, onClick);
    EXPECT_FALSE(action);
  }
  // The move by clicks: the Three of Spades onto the King row.
  ace(1)->Click();
  king(1)->Click();
  EXPECT_EQ(king(1)->TopCard, card(3, Spades));
}

TEST_F(AceKingRowsTest, NationaleAndLouisPlayUpDuringTheDealWhateverAutoplaySays) {
  int playedUp = 0;
  for (int n : {344, 367})
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
      game->AutoPlayOff = 1;
      ASSERT_TRUE(deal(n, seed));
      playedUp += rowCards() - 8;
      EXPECT_EQ(tableauCards() + rowCards(), 104);
      EXPECT_TRUE(board().UndoList.empty());
    }
  EXPECT_GT(playedUp, 0) << "some deal should have sent cards up";
}

TEST_F(AceKingRowsTest, LouisRedealsTwiceInPileOrderAndUndoRestoresTheLook) {
  ASSERT_TRUE(deal(367, 8));
  EXPECT_EQ(board().Rotation_Counter(), 1);
  EXPECT_EQ(board().Rotation_Number, 3);
  EXPECT_EQ(game->Stock->ShowEmpty(), 3);
  EXPECT_TRUE(game->Stock->IsEmpty());
  game->AutoPlayOff = 1;  // keep the ticks from moving cards between the redeals
  // The gathering runs from pile 1 (the last around the kite) back to pile 5, top card
  // first, so the first card dealt again is pile 5's bottom card.
  TCard* firstDealt = T(5)->BottomCard();
  const std::string dealt = position();
  const int onTableau = tableauCards();
  game->Stock->Click();
  EXPECT_EQ(tableauCards(), onTableau);
  EXPECT_EQ(T(5)->BottomCard(), firstDealt);
  EXPECT_EQ(board().Rotation_Counter(), 2);
  EXPECT_EQ(game->Stock->ShowEmpty(), 3);
  const std::string once = position();
  game->Stock->Click();
  EXPECT_EQ(board().Rotation_Counter(), 3);
  EXPECT_EQ(game->Stock->ShowEmpty(), 2) << "no redeal left";
  const std::string twice = position();
  game->Stock->Click();
  EXPECT_EQ(position(), twice) << "a third click does nothing";
  EXPECT_EQ(board().Rotation_Counter(), 3);
  board().Undo();
  EXPECT_EQ(position(), once);
  EXPECT_EQ(board().Rotation_Counter(), 2);
  EXPECT_EQ(game->Stock->ShowEmpty(), 3);
  board().Undo();
  EXPECT_EQ(position(), dealt);
  board().Redo();
  board().Redo();
  EXPECT_EQ(position(), twice);
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
}

TEST_F(AceKingRowsTest, LouisKeepsACustomGamesRedealCount) {
  game->Custom[0] = {367, 1, 1, 67, 1, 8, 128};  // one redeal
  ASSERT_TRUE(deal(1000, 8));
  EXPECT_EQ(board().Rotation_Number, 2);
  EXPECT_EQ(game->Stock->ShowEmpty(), 3);
  game->AutoPlayOff = 1;
  game->Stock->Click();
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  const std::string after = position();
  game->Stock->Click();
  EXPECT_EQ(position(), after);
  game->Custom[0] = {367, -1, 1, 67, 1, 8, 128};  // none
  ASSERT_TRUE(deal(1000, 8));
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  const std::string dealt = position();
  game->Stock->Click();
  EXPECT_EQ(position(), dealt);
}

TEST_F(AceKingRowsTest, LouisRefusesAKingOnAnAceAndAnAceOnAKing) {
  ASSERT_TRUE(deal(367, 2));
  emptyAllPiles();
  put(T(1), card(1, Hearts));
  put(T(2), card(13, Clubs));
  EXPECT_FALSE(accepts(T(1), card(13, Spades)));
  EXPECT_FALSE(accepts(T(2), card(1, Spades)));
  EXPECT_TRUE(accepts(T(1), card(2, Spades)));
  EXPECT_TRUE(accepts(T(2), card(12, Diamonds)));
  EXPECT_TRUE(accepts(T(3), card(7, Diamonds))) << "an empty pile takes any card";
}

TEST_F(AceKingRowsTest, SheafRefillsAnEmptiedPileInTheSameUndoStep) {
  ASSERT_TRUE(deal(159, 5));
  emptyAllPiles();
  put(ace(1), card(1, Spades, 2));
  put(T(1), card(2, Spades));
  put(game->Waste, card(9, Hearts));
  put(game->Stock, card(5, Clubs), false);
  T(1)->Click();
  ace(1)->Click();
  EXPECT_EQ(ace(1)->TopCard, card(2, Spades));
  EXPECT_EQ(T(1)->TopCard, card(9, Hearts)) << "from the waste first";
  board().Undo();
  EXPECT_EQ(T(1)->TopCard, card(2, Spades));
  EXPECT_EQ(game->Waste->TopCard, card(9, Hearts));
  // Waste empty: from the stock, turned up.
  game->Waste->RemoveCard(card(9, Hearts));
  card(9, Hearts)->Hide();
  T(1)->Click();
  ace(1)->Click();
  EXPECT_EQ(T(1)->TopCard, card(5, Clubs));
  EXPECT_TRUE(card(5, Clubs)->Face());
  // An empty pile otherwise takes nothing.
  EXPECT_FALSE(accepts(T(2), card(7, Diamonds)));
}

}  // namespace
}  // namespace orv::test
