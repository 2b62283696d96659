// New York's open stock and three waste piles, The Spark's two waste piles in turn.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class SeveralWasteTest : public GameTest {
 protected:
  // The first waste is game->Waste; the second sits in slot 4 of SinglePiles.
  TDeck* spark2() { return game->SinglePiles[4]; }
};

TEST_F(SeveralWasteTest, NewYorkDealsAnOpenStockAndStartsEveryFoundationFromTheFirstsRank) {
  ASSERT_TRUE(deal(345, 9));
  // One card starts on a foundation and adds five to the -104 of an empty layout.
  EXPECT_EQ(board().Score(), -99);
  // The open stock lives in game->Waste here, and the three waste piles are R(1) to R(3).
  EXPECT_EQ(game->Stock, nullptr);
  // Of 104 cards, one is on F(1) and eight are on the tableau, which leaves 95.
  EXPECT_EQ(game->Waste->DuzizCount(), 95);
  EXPECT_EQ(game->Waste->Tag(), 8);
  for (TCard* c = game->Waste->TopCard; c; c = c->CardBelow) EXPECT_TRUE(c->Face());
  const int base = F(1)->TopCard->Rank();
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(F(i)->CardVal(), base);
    EXPECT_EQ(T(i)->DuzizCount(), 1);
  }
}

TEST_F(SeveralWasteTest, NewYorkWastePilesTakeOnlyFromTheOpenStockAndTheirBaseCardsWait) {
  ASSERT_TRUE(deal(345, 9));
  emptyAllPiles();
  // The dealt base went with the emptied piles, so a Five is set by hand for the cards below.
  game->SetFoundationBase(GameSession::FoundationSlots, GameSession::TableauSlots, 5);
  put(game->Waste, card(12, Diamonds));
  put(T(1), card(9, Clubs));
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(accepts(R(i), card(12, Diamonds))) << "any card of the open stock";
    EXPECT_FALSE(accepts(R(i), card(9, Clubs))) << "nothing from the tableau";
  }
  put(R(1), card(5, Hearts));
  put(R(2), card(5, Spades));
  put(R(3), card(5, Clubs));
  game->AutoPlayOff = 1;
  // F(2) and F(3) are empty too, yet this tick may move only the Five on R(1).
  tick();
  EXPECT_EQ(F(1)->TopCard, card(5, Hearts)) << "waste pile 1's base card goes up by itself";
  EXPECT_EQ(R(2)->TopCard, card(5, Spades));
  EXPECT_EQ(R(3)->TopCard, card(5, Clubs));
  R(2)->Click();
  F(2)->Click();
  EXPECT_EQ(F(2)->TopCard, card(5, Spades)) << "the player may put it up";
}

TEST_F(SeveralWasteTest, NewYorkPlaysByTheFoundationsOwnRule) {
  // Game 1000 plays this entry, so the deal must come after it is filled in.
  game->Custom[0] = {345, -1, 1, 34, 1, 8, 32};  // foundations down in suit
  ASSERT_TRUE(deal(1000, 9));
  emptyAllPiles();
  game->SetFoundationBase(GameSession::FoundationSlots, GameSession::TableauSlots, 7);
  for (int i = 1; i <= 8; ++i) F(i)->Wait = false;
  put(F(1), card(7, Hearts));
  put(T(1), card(6, Hearts));
  game->AutoPlayOff = 0;
  tick();
  // The Six goes onto the Seven, which a foundation building up would refuse.
  EXPECT_EQ(F(1)->TopCard, card(6, Hearts));
}

TEST_F(SeveralWasteTest, TheSparkTurnsThreeOntoEachWasteInTurnAndUndoKeepsTheTurn) {
  ASSERT_TRUE(deal(356, 5));
  EXPECT_EQ(board().Score(), -104);
  EXPECT_EQ(game->Stock->DuzizCount(), 92);
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(F(i)->CardVal(), 13);
  game->AutoPlayOff = 1;
  game->Stock->Click();
  EXPECT_EQ(game->Waste->DuzizCount(), 3);
  EXPECT_EQ(spark2()->DuzizCount(), 0);
  game->Stock->Click();
  EXPECT_EQ(spark2()->DuzizCount(), 3);
  board().Undo();
  EXPECT_EQ(spark2()->DuzizCount(), 0);
  game->Stock->Click();
  // If undo left the turn advanced, these three cards would land on waste 1.
  EXPECT_EQ(spark2()->DuzizCount(), 3) << "the undone turn goes to waste 2 again";
  game->Stock->Click();
  EXPECT_EQ(game->Waste->DuzizCount(), 6);
  // The stock's last two cards go to waste 1 on the 31st click.
  while (game->Stock->DuzizCount() > 2) game->Stock->Click();
  // Thirty turns of three use 90 of the 92 cards, and odd turns go to waste 1.
  const int before = game->Waste->DuzizCount();
  game->Stock->Click();
  EXPECT_EQ(game->Waste->DuzizCount(), before + 2);
  const std::string empty = position();
  // The stock is used up, and a click on it neither redeals nor moves a card.
  game->Stock->Click();
  EXPECT_EQ(position(), empty);
}

}  // namespace
}  // namespace orv::test
