// The Four Seasons family: foundations from the first card's rank around the corner,
// Little Windmill's Ace of Clubs, Florentine's centre, Czarina's refill and automatic
// play that never waits for safe cards.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

// The tests deal a game by number, clear the piles, put down just the cards a rule needs and then
// ask whether a pile accepts a card, or click and tick to see it played. The foundation base comes
// from the dealt card and outlives the clearing of the piles, so tests that need Aces as base
// cards set it to 1 first.
class FourSeasonsTest : public GameTest {};

TEST_F(FourSeasonsTest, FoundationsBuildFromTheFirstCardsRankAroundTheCorner) {
  // Tries seeds from 1 upwards until the card dealt to foundation 1 is a 7, a base far enough from
  // the Ace to show the build passing the corner.
  std::uint32_t seed = 0;
  do ASSERT_TRUE(deal(196, ++seed));
  while (F(1)->TopCard->Rank() != 7);
  EXPECT_EQ(game->FoundationBase, 7);
  // One card of 52 is up: -52 + 5 = -47. With 5 in the tableau, 46 stay in the stock.
  EXPECT_EQ(board().Score(), -47);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(T(i)->DuzizCount(), 1);
  EXPECT_EQ(game->Stock->DuzizCount(), 46);
  emptyAllPiles();
  put(game->Waste, card(7, Hearts));
  EXPECT_TRUE(accepts(F(2), card(7, Hearts)));
  put(game->Waste, card(8, Hearts));
  EXPECT_FALSE(accepts(F(2), card(8, Hearts))) << "an empty foundation takes only a 7";
  put(F(1), card(7, Spades));
  for (int r = 8; r <= 13; ++r) put(F(1), card(r, Spades));
  put(game->Waste, card(1, Spades));
  EXPECT_TRUE(accepts(F(1), card(1, Spades))) << "the Ace follows the King";
  // 7 to King is seven cards and Ace to 6 another six, so the foundation is full at thirteen.
  for (int r = 1; r <= 6; ++r) put(F(1), card(r, Spades));
  EXPECT_EQ(F(1)->DuzizCount(), 13);
  // The cross: corners are foundations, the centre cell is tableau pile 3.
  EXPECT_EQ(F(1)->VLeft(), 200);
  EXPECT_EQ(F(4)->VLeft(), 360);
  EXPECT_EQ(T(3)->VLeft(), 280);
  EXPECT_EQ(T(3)->VTop(), 140);
}

TEST_F(FourSeasonsTest, LittleWindmillStartsWithTheAceOfClubs) {
  // Several seeds, since one deal could have the Ace of Clubs there by chance.
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    ASSERT_TRUE(deal(198, seed));
    EXPECT_EQ(F(1)->TopCard, card(1, Clubs));
    EXPECT_EQ(game->FoundationBase, 1);
    EXPECT_EQ(board().Score(), -47);
  }
}

TEST_F(FourSeasonsTest, AutoplayPlaysEveryFittingCardAndBaseCardsAlways) {
  ASSERT_TRUE(deal(196, 3));
  emptyAllPiles();
  // The dealt base depends on the seed, so it is replaced by the Ace both in the session and on
  // the piles.
  game->FoundationBase = 1;
  game->SetFoundationBase(GameSession::FoundationSlots, GameSession::TableauSlots, 1);
  put(F(1), card(1, Hearts));
  put(T(1), card(2, Hearts));  // not safe: no black Ace is up
  put(T(2), card(1, Clubs));
  game->AutoPlayOff = 1;
  tick();
  EXPECT_EQ(F(2)->TopCard, card(1, Clubs)) << "a base card goes up with Autoplay off";
  EXPECT_EQ(T(1)->TopCard, card(2, Hearts));
  // The Ace of Spades is still not up, and the 2 of Hearts has to go all the same.
  game->AutoPlayOff = 0;
  tick();
  EXPECT_EQ(F(1)->TopCard, card(2, Hearts));
}

TEST_F(FourSeasonsTest, FlorentinesCentreHoldsOneCardForTheFoundations) {
  ASSERT_TRUE(deal(199, 4));
  emptyAllPiles();
  game->SetFoundationBase(GameSession::FoundationSlots, GameSession::TableauSlots, 1);
  TDeck* centre = T(3);
  EXPECT_EQ(centre->Tag(), 5);
  put(game->Waste, card(9, Hearts));
  EXPECT_TRUE(accepts(centre, card(9, Hearts)));
  centre->MoveCard(card(9, Hearts));
  put(game->Waste, card(8, Spades));
  // The 8 of Spades is black and one below the red 9, so only the centre's limit of one card can
  // refuse it.
  EXPECT_FALSE(accepts(centre, card(8, Spades))) << "a second card never goes on";
  put(T(1), card(10, Clubs));
  // The 9 would fit on the 10 of Clubs, and pile 2 is empty; both refuse it because it comes from
  // the centre. Foundation 1, built up to the 8, may take it.
  EXPECT_FALSE(accepts(T(1), card(9, Hearts))) << "the centre gives to no tableau pile";
  EXPECT_FALSE(accepts(T(2), card(9, Hearts)));
  put(F(1), card(1, Hearts));
  for (int r = 2; r <= 8; ++r) put(F(1), card(r, Hearts));
  EXPECT_TRUE(accepts(F(1), card(9, Hearts)));
}

TEST_F(FourSeasonsTest, CzarinaRefillsAnEmptiedPileInTheSameUndoStep) {
  ASSERT_TRUE(deal(387, 6));
  emptyAllPiles();
  game->SetFoundationBase(GameSession::FoundationSlots, GameSession::TableauSlots, 1);
  put(F(1), card(1, Hearts));
  put(T(2), card(2, Hearts));
  put(game->Stock, card(5, Clubs), false);
  put(game->Waste, card(9, Spades));
  // Taken before the clicks, so that one Undo has to reverse both the move to the foundation and
  // the refill from the stock.
  const std::string before = position();
  T(2)->Click();
  F(1)->Click();
  EXPECT_EQ(F(1)->TopCard, card(2, Hearts));
  EXPECT_EQ(T(2)->TopCard, card(5, Clubs)) << "the stock first";
  EXPECT_TRUE(card(5, Clubs)->Face());
  board().Undo();
  EXPECT_EQ(position(), before);
  // Stock empty: from the waste, turned up; tableau onto tableau refills too.
  game->Stock->RemoveCard(card(5, Clubs));
  card(5, Clubs)->Hide();
  put(T(4), card(3, Diamonds));
  put(T(5), card(4, Clubs));
  T(4)->Click();
  T(5)->Click();
  EXPECT_EQ(T(5)->TopCard, card(3, Diamonds));
  EXPECT_EQ(T(4)->TopCard, card(9, Spades));
  // Nothing left anywhere: the pile stays empty.
  ASSERT_TRUE(game->Waste->IsEmpty());
  // The Undo above brought the 2 of Hearts back to pile 2, so it can be played again, this time
  // with stock and waste both empty.
  T(2)->Click();
  F(1)->Click();
  EXPECT_EQ(F(1)->TopCard, card(2, Hearts));
  EXPECT_TRUE(T(2)->IsEmpty());
}

TEST_F(FourSeasonsTest, SimplicityDealsTwelveAndKeepsTheFanInStepInThreeCardMode) {
  ASSERT_TRUE(deal(197, 2));
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(T(i)->DuzizCount(), 1);
  EXPECT_EQ(game->Stock->DuzizCount(), 39);
  EXPECT_EQ(board().Score(), -47);
  // The undo and redo hooks are assigned only when the game has a waste fan to keep in step, as
  // the three-card deal below shows.
  EXPECT_FALSE(board().OnDuringUndo.Assigned());
  game->Custom[0] = {197, -1, 3, 34, 1, 8, 0};
  ASSERT_TRUE(deal(1000, 2));
  ASSERT_NE(game->WasteFan, nullptr);
  EXPECT_TRUE(board().OnDuringUndo.Assigned());
  EXPECT_TRUE(board().OnDuringRedo.Assigned());
  // Two deals from the stock leave an earlier one for the Undo to come back to, and the Redo must
  // then reproduce the second exactly.
  game->Stock->Click();
  game->Stock->Click();
  const std::string twice = position();
  board().Undo();
  board().Redo();
  EXPECT_EQ(position(), twice);
}

}  // namespace
}  // namespace orv::test
