// The two-pack fan games: the fans' shapes, the rows' suit rule, Buffalo Bill's cells,
// and Intelligence's Aces set aside, refills and redeals.
#include "games/GameFixture.h"

#include "cardtable/TBoardButton.h"

namespace orv::test {
namespace {

class TwoPackFanTest : public GameTest {
 protected:
  TDeck* fan(int i) { return game->Tableau(i); }
  TDeck* up(int i) { return game->Foundation(i); }
  TDeck* down(int i) { return game->Reserve(i); }
  int onFoundations() {
    int n = 0;
    for (int i = 1; i <= 8; ++i) n += up(i)->DuzizCount();
    return n;
  }
};

TEST_F(TwoPackFanTest, FansAreDealtInTheirShapes) {
  // House in the Wood, Swallows, House on the Hill: 34 fans of three, the last of two.
  for (int n : {272, 295, 273}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 31));
    for (int i = 1; i <= 34; ++i) EXPECT_EQ(fan(i)->DuzizCount(), 3);
    EXPECT_EQ(fan(35)->DuzizCount(), 2);
    EXPECT_EQ(fan(35)->FillEmpty, 0) << "an empty fan takes nothing";
    EXPECT_EQ(game->Stock, nullptr);
  }
  // The foundations of 272 build from Aces on eight piles; 273 starts both rows empty.
  ASSERT_TRUE(deal(273, 31));
  for (int i = 1; i <= 4; ++i) {
    EXPECT_TRUE(up(i)->IsEmpty());
    EXPECT_TRUE(down(i)->IsEmpty());
    EXPECT_EQ(down(i)->CardVal(), 13);
  }
  EXPECT_FALSE(up(1)->Wait) << "up: every fitting card";
  EXPECT_TRUE(down(1)->Wait) << "down: safe cards only";
  // Twenty Four Fans: the second pack's Aces and Kings, whatever the seed.
  for (std::uint32_t seed : {1u, 99u}) {
    ASSERT_TRUE(deal(278, seed));
    const int suits[] = {Spades, Hearts, Diamonds, Clubs};
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(up(i)->TopCard, card(1, suits[i - 1], 2));
      EXPECT_EQ(down(i)->TopCard, card(13, suits[i - 1], 2));
    }
    for (int i = 1; i <= 24; ++i) EXPECT_EQ(fan(i)->DuzizCount(), 4);
  }
  // Buffalo Bill: 26 fans of four, eight empty cells.
  ASSERT_TRUE(deal(279, 5));
  for (int i = 1; i <= 26; ++i) EXPECT_EQ(fan(i)->DuzizCount(), 4);
  for (int i = 1; i <= 8; ++i) EXPECT_TRUE(game->UpDownReserve(i)->IsEmpty());
  EXPECT_EQ(fan(19)->VLeft(), 5 + 50);
}

TEST_F(TwoPackFanTest, AnEmptyRowPileTakesItsBaseInASuitNotYetStarted) {
  ASSERT_TRUE(deal(273));
  emptyAllPiles();
  put(fan(1), card(1, Hearts, 2));
  put(fan(2), card(1, Spades));
  put(fan(3), card(13, Hearts));
  put(fan(4), card(13, Clubs));
  put(up(2), card(1, Hearts));
  put(down(3), card(13, Hearts, 2));
  EXPECT_FALSE(accepts(up(1), card(1, Hearts, 2))) << "Hearts are started in the up row";
  EXPECT_TRUE(accepts(up(1), card(1, Spades)));
  EXPECT_FALSE(accepts(up(1), card(13, Clubs)));
  EXPECT_FALSE(accepts(down(1), card(13, Hearts)));
  EXPECT_TRUE(accepts(down(1), card(13, Clubs)));
  EXPECT_TRUE(accepts(up(2), card(2, Hearts)));
  // The double click to the rows goes by the same rule.
  put(fan(5), card(12, Hearts));
  fan(5)->Click();
  fan(5)->DblClick();
  EXPECT_EQ(down(3)->TopCard, card(12, Hearts));
}

TEST_F(TwoPackFanTest, BuffaloBillsCellsTakeOneCardAndTheFansNone) {
  ASSERT_TRUE(deal(279));
  TDeck* cell = game->UpDownReserve(1);
  TCard* a = fan(1)->TopCard;
  TCard* b = fan(2)->TopCard;
  EXPECT_TRUE(accepts(cell, a));
  EXPECT_FALSE(accepts(fan(3), a)) << "no building on a fan";
  fan(1)->Click();
  cell->Click();
  EXPECT_EQ(cell->TopCard, a);
  EXPECT_FALSE(accepts(cell, b));
}

TEST_F(TwoPackFanTest, IntelligenceSetsItsAcesAsideAndRefillsAnEmptiedFan) {
  for (std::uint32_t seed : {3u, 8u, 2026u}) {
    ASSERT_TRUE(deal(215, seed));
    for (int i = 1; i <= 18; ++i) {
      ASSERT_EQ(fan(i)->DuzizCount(), 3);
      for (TCard* c = fan(i)->TopCard; c; c = c->CardBelow) EXPECT_NE(c->Rank(), 1);
    }
    for (int i = 1; i <= 8; ++i)
      if (TCard* c = up(i)->TopCard) { EXPECT_EQ(c->Rank(), 1); }
    EXPECT_EQ(game->Stock->DuzizCount() + onFoundations(), 50);
  }
  // A fan emptied by a move is refilled with three stock cards in the same step.
  emptyAllPiles();
  put(fan(1), card(2, Hearts));
  put(up(1), card(1, Hearts));
  for (int r = 3; r <= 7; ++r) put(game->Stock, card(r, Clubs), false);
  fan(1)->Click();
  up(1)->Click();
  EXPECT_EQ(up(1)->TopCard, card(2, Hearts));
  ASSERT_EQ(fan(1)->DuzizCount(), 3);
  EXPECT_EQ(fan(1)->TopCard, card(5, Clubs));
  EXPECT_TRUE(fan(1)->TopCard->Face());
  board().Undo();
  EXPECT_EQ(fan(1)->TopCard, card(2, Hearts));
  EXPECT_EQ(game->Stock->DuzizCount(), 5);
}

TEST_F(TwoPackFanTest, IntelligenceRedealsTwiceAtRandomAndForgetsTheHistory) {
  ASSERT_TRUE(deal(215, 4));
  TBoardButton* button = game->RedealButton;
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Caption, QStringLiteral("Re&Deal"));
  fan(1)->DblClick();  // something to undo, perhaps
  for (int k = 1; k <= 2; ++k) {
    EXPECT_TRUE(button->Enabled());
    const int cards = cardsOnBoard();
    button->Click();
    EXPECT_EQ(board().Rotation_Counter(), 1 + k);
    EXPECT_TRUE(board().UndoList.empty());
    EXPECT_FALSE(game->CanSave);
    EXPECT_EQ(cardsOnBoard(), cards);
    for (int i = 1; i <= 18; ++i)
      for (TCard* c = fan(i)->TopCard; c; c = c->CardBelow) EXPECT_NE(c->Rank(), 1);
  }
  EXPECT_FALSE(button->Enabled()) << "no redeal left";
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  const std::string before = position();
  button->Click();
  EXPECT_EQ(position(), before) << "a third redeal is refused";
  EXPECT_EQ(board().Rotation_Counter(), 3);
}

TEST_F(TwoPackFanTest, IntelligenceRedealPutsMetAcesOnTheEmptyFoundations) {
  ASSERT_TRUE(deal(215));
  emptyAllPiles();
  put(up(1), card(1, Clubs));
  put(up(3), card(1, Diamonds));
  put(fan(2), card(1, Hearts));
  put(fan(2), card(5, Hearts));
  put(fan(7), card(1, Spades));
  put(fan(7), card(9, Spades));
  put(fan(7), card(10, Spades));
  put(fan(9), card(3, Clubs));
  game->RedealButton->Click();
  EXPECT_EQ(up(2)->DuzizCount(), 1);
  EXPECT_EQ(up(4)->DuzizCount(), 1);
  EXPECT_EQ(up(2)->TopCard->Rank(), 1);
  EXPECT_EQ(up(4)->TopCard->Rank(), 1);
  EXPECT_EQ(fan(1)->DuzizCount(), 3) << "the four other cards fill the first fans";
  EXPECT_EQ(fan(2)->DuzizCount(), 1);
}

TEST_F(TwoPackFanTest, IntelligenceWithUnlimitedRedealsAlwaysRedeals) {
  // A custom game that may redeal without limit keeps its button and redeals each time.
  TCustomGameRules rules;
  rules.BaseGame = 215;
  rules.Redeals = -2;
  rules.TableauBuild = 64;
  rules.GroupMove = 8;
  rules.FoundationBuild = 0;
  game->Custom[0] = rules;
  ASSERT_TRUE(deal(1000));
  EXPECT_EQ(board().Rotation_Number, -2);
  EXPECT_EQ(game->Stock->ShowEmpty(), 3);
  for (int k = 0; k < 4; ++k) {
    const std::string before = position();
    ASSERT_TRUE(game->RedealButton->Enabled());
    game->RedealButton->Click();
    EXPECT_NE(position(), before) << "redeal " << k;
  }
  EXPECT_EQ(game->Stock->ShowEmpty(), 3);
}

}  // namespace
}  // namespace orv::test
