// Windmill and Dutch Windmill: their fixed cards, their piles' rules, refills and
// double clicks, and the win at 104 cards.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

// These tests run against a live game that the fixture deals, and most then clear the table with
// emptyAllPiles() and lay out by hand just the cards a case needs. put() places a card without
// asking the pile's rule, so a layout need not be one that play could reach. Moves are then made
// by clicks, or a pile's handler is called directly to read its verdict. YouAreStuck and Won are
// read after a tick().
class WindmillTest : public GameTest {};

TEST_F(WindmillTest, DealsCentreArmsAndStock) {
  ASSERT_TRUE(deal(0, 17));
  EXPECT_EQ(game->Centre()->TopCard, card(1, Clubs)) << "the pack's bottom card";
  for (int i = 1; i <= 8; ++i) {
    ASSERT_EQ(game->Arm(i)->DuzizCount(), 1);
    EXPECT_TRUE(game->Arm(i)->TopCard->Face());
  }
  // Two packs hold 104 cards: one goes to the centre and eight to the arms, which leaves 95.
  EXPECT_EQ(game->Stock->DuzizCount(), 95);
  EXPECT_TRUE(game->Waste->IsEmpty());
  EXPECT_EQ(board().Score(), -104 + board().FoundationPoints);
  EXPECT_FALSE(game->Centre()->AcceptCardGroup);
  EXPECT_EQ(game->Corner(1)->FillEmpty, 13);

  ASSERT_TRUE(deal(244, 17));
  EXPECT_EQ(game->Centre()->TopCard, card(1, Hearts));
  EXPECT_EQ(game->Corner(1)->TopCard, card(13, Spades, 2));
  EXPECT_EQ(game->Corner(2)->TopCard, card(13, Clubs, 2));
  EXPECT_EQ(game->Corner(4)->TopCard, card(13, Spades));
  EXPECT_EQ(game->Corner(3)->TopCard, card(13, Clubs));
  // Here the four corner Kings are laid out too, so 104 less 5 fixed cards is 99, less the eight
  // arms is 91.
  EXPECT_EQ(game->Stock->DuzizCount(), 99 - 8);
  for (int i = 1; i <= 8; ++i) EXPECT_TRUE(game->Arm(i)->TopCard->Face());
  // The dealt King stays: only cards above it may be taken.
  bool action = true, clickable = false, onClick = true;
  // Both flags start as the opposite of what is expected, so a handler that leaves them alone
  // fails the test.
  TCard* k = game->Corner(1)->TopCard;
  game->Corner(1)->OnSelect(game->Corner(1), k, action, false, clickable, onClick);
  EXPECT_FALSE(action);
  EXPECT_TRUE(clickable);
}

TEST_F(WindmillTest, PilesAcceptByTheirRules) {
  ASSERT_TRUE(deal(0));
  emptyAllPiles();
  // action starts false, so a true answer can only come from the pile's own rule.
  auto accepts = [](TDeck* d, TCard* c) {
    bool action = false;
    d->OnAddWithRule(d, c, action, false);
    return action;
  };
  TDeck* centre = game->Centre();
  TDeck* corner = game->Corner(1);
  TDeck* arm = game->Arm(1);
  put(game->Waste, card(7, Hearts));
  EXPECT_TRUE(accepts(centre, card(7, Hearts))) << "an empty centre takes anything";
  EXPECT_FALSE(accepts(corner, card(7, Hearts))) << "an empty corner only a King";
  EXPECT_TRUE(accepts(corner, card(13, Hearts)));
  EXPECT_TRUE(accepts(arm, card(7, Hearts)));
  put(centre, card(12, Spades));
  EXPECT_TRUE(accepts(centre, card(13, Diamonds)));
  EXPECT_FALSE(accepts(centre, card(1, Diamonds)));
  put(centre, card(13, Diamonds));
  EXPECT_TRUE(accepts(centre, card(1, Clubs))) << "a King is followed by an Ace";
  // Corners build down regardless of suit and, unlike the centre, do not wrap: a 2 takes an Ace,
  // but the Ace takes no King.
  put(corner, card(2, Clubs));
  EXPECT_TRUE(accepts(corner, card(1, Hearts)));
  put(corner, card(1, Hearts));
  EXPECT_FALSE(accepts(corner, card(13, Hearts))) << "nothing goes on an Ace";
  put(arm, card(4, Clubs));
  EXPECT_FALSE(accepts(arm, card(7, Hearts)));
  // A full corner takes no 14th card.
  TDeck* c2 = game->Corner(2);
  // King down to 2 is 12 cards, so the Ace asked about next is the 13th.
  for (int r = 13; r >= 2; --r) put(c2, card(r, Spades, 2));
  EXPECT_TRUE(accepts(c2, card(1, Spades, 2)));
  put(c2, card(1, Spades, 2));
  put(c2, card(13, Diamonds, 2));
  EXPECT_EQ(c2->DuzizCount(), 14);
  c2->RemoveCard(card(13, Diamonds, 2));
  EXPECT_FALSE(accepts(c2, card(13, Diamonds, 2)));
}

TEST_F(WindmillTest, ArmsRefillOnlyWhenTheirCardGoesUp) {
  ASSERT_TRUE(deal(0));
  emptyAllPiles();
  put(game->Centre(), card(4, Clubs));
  put(game->Arm(1), card(5, Hearts));
  put(game->Arm(2), card(9, Hearts));
  put(game->Waste, card(8, Spades));
  put(game->Stock, card(2, Spades), false);
  // The first click picks the 5 up and the second drops it on the centre's 4. The stock has a card
  // as well, so this also shows that the waste is used first.
  game->Arm(1)->Click();
  game->Centre()->Click();
  EXPECT_EQ(game->Centre()->TopCard, card(5, Hearts));
  EXPECT_EQ(game->Arm(1)->TopCard, card(8, Spades)) << "refilled from the waste";
  board().Undo();
  EXPECT_EQ(game->Arm(1)->TopCard, card(5, Hearts)) << "the refill undoes with the move";
  EXPECT_EQ(game->Waste->TopCard, card(8, Spades));
  // Arm to empty arm: no refill.
  game->Arm(1)->RemoveCard(card(5, Hearts));
  // The waste still holds its 8 here, so Arm(2) staying empty is not for want of a card.
  game->Arm(2)->Click();
  game->Arm(1)->Click();
  EXPECT_EQ(game->Arm(1)->TopCard, card(9, Hearts));
  EXPECT_TRUE(game->Arm(2)->IsEmpty());
}

TEST_F(WindmillTest, DoubleClicksPreferCorners) {
  ASSERT_TRUE(deal(0));
  emptyAllPiles();
  put(game->Arm(1), card(13, Hearts));
  game->WindmillDoubleSelect(game->Arm(1));
  EXPECT_EQ(game->Corner(1)->TopCard, card(13, Hearts)) << "the first empty corner";
  put(game->Corner(2), card(13, Clubs));
  put(game->Corner(2), card(9, Clubs));
  for (int i : {3, 4}) put(game->Corner(i), card(13, i == 3 ? Diamonds : Spades));
  put(game->Centre(), card(7, Spades));
  put(game->Arm(2), card(8, Diamonds));
  // The 8 of Diamonds fits both the 9 on Corner(2) and the 7 on the centre, so the corner has to
  // win.
  game->WindmillDoubleSelect(game->Arm(2));
  EXPECT_EQ(game->Corner(2)->TopCard, card(8, Diamonds));
  put(game->Arm(3), card(8, Spades));
  // Corner(2) now shows an 8 and the other corners show Kings, so only the centre's 7 can take
  // this 8.
  game->WindmillDoubleSelect(game->Arm(3));
  EXPECT_EQ(game->Centre()->TopCard, card(8, Spades));
  put(game->Arm(4), card(13, Spades, 2));
  game->WindmillDoubleSelect(game->Arm(4));
  EXPECT_EQ(game->Arm(4)->TopCard, card(13, Spades, 2)) << "no empty corner and no Queen on the centre";
}

TEST_F(WindmillTest, WonAtTheHundredAndFourthCard) {
  for (int n : {0, 244}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    // The centre gets 51 cards of one pack and the corners all 52 of the other: 103, one short of
    // the win.
    for (int suit = 1; suit <= 4; ++suit) {
      for (int r = 1; r <= 13; ++r)
        if (!(suit == 4 && r == 13)) put(game->Centre(), card(r, suit));
      for (int r = 13; r >= 1; --r) put(game->Corner(suit), card(r, suit, 2));
    }
    put(game->Arm(1), card(13, Spades));
    tick();
    EXPECT_FALSE(game->Won);
    game->Arm(1)->Click();
    game->Arm(1)->DblClick();
    EXPECT_EQ(game->Centre()->DuzizCount(), 52);
    tick();
    EXPECT_TRUE(game->Won);
  }
}

TEST_F(WindmillTest, NoMoveLeftIsStuck) {
  ASSERT_TRUE(deal(0));
  emptyAllPiles();
  put(game->Centre(), card(4, Clubs));
  // Nothing fits: the centre's 4 wants a 5, the corner Kings want Queens, and no arm is empty. The
  // suit runs 1 to 4 twice, and the second round comes from pack 2, so no card is used twice.
  for (int i = 1; i <= 8; ++i) put(game->Arm(i), card(9, (i - 1) % 4 + 1, (i - 1) / 4 + 1));
  for (int i = 1; i <= 4; ++i) put(game->Corner(i), card(13, i));
  tick();
  EXPECT_TRUE(game->YouAreStuck);
  // The 2 would fit on no pile, yet a card left in the stock is enough to not be stuck.
  put(game->Stock, card(2, Clubs), false);
  tick();
  EXPECT_FALSE(game->YouAreStuck);
}

TEST_F(WindmillTest, StockToWasteSelectTurnsOneCardAsOneStep) {
  ASSERT_TRUE(deal(109));
  game->Stock->OnSelect = Handler<&NonBuildingGames::StockToWasteSelect>(static_cast<NonBuildingGames*>(game.get()));
  const std::string before = position();
  // The stuck check must leave the table as it found it, whatever it tries on the way.
  EXPECT_FALSE(game->CheckStuck());
  EXPECT_EQ(position(), before);
  TCard* top = game->Stock->TopCard;
  game->Stock->Click();
  EXPECT_EQ(game->Waste->TopCard, top);
  EXPECT_TRUE(top->Face());
  board().Undo();
  EXPECT_EQ(position(), before);
}

}  // namespace
}  // namespace orv::test
