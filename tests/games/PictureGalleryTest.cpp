// The Picture Gallery family: the gallery's threes, what a wrongly dealt card may do,
// the Aces, Re&Arrange in both forms with its turns through undo, and Shifting Depots'
// chosen base.
#include "games/GameFixture.h"

#include "cardtable/TBoardButton.h"

namespace orv::test {
namespace {

class GalleryTest : public GameTest {
 protected:
  TDeck* G(int i) { return F(i); }
  // Depot d gets Cards bottom up, all face up.
  void depot(int d, const std::vector<TCard*>& Cards) {
    for (TCard* c : Cards) put(T(d), c);
  }
};

TEST_F(GalleryTest, TheGalleryBuildsByThreesFromItsRowsBase) {
  ASSERT_TRUE(deal(163, 11));
  int gallery = 0, twos = 0;
  for (int i = 1; i <= 24; ++i) {
    EXPECT_EQ(G(i)->CardVal(), 2 + (i - 1) / 8);
    if (TCard* c = G(i)->TopCard) {
      ++gallery;
      EXPECT_NE(c->Rank(), 1) << "Aces leave the gallery at the deal";
      twos += c->Rank() >= 2 && c->Rank() <= 4;
    }
  }
  EXPECT_EQ(gallery + game->Waste->DuzizCount(), 24);
  EXPECT_EQ(board().Score(), -104 + 5 * twos);
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(T(i)->DuzizCount(), 10);
    EXPECT_TRUE(T(i)->TopCard->Face());
    EXPECT_FALSE(T(i)->TopCard->CardBelow->Face());
  }
  EXPECT_TRUE(game->Stock->IsEmpty());

  clear();
  // The row of 2s: 2, 5, 8, J in suit, and no more.
  for (int r : {2, 5, 8, 11}) {
    put(T(1), card(r, Clubs));
    EXPECT_TRUE(accepts(G(1), card(r, Clubs))) << r;
    // An empty pile takes its base in any suit; the rest follow in suit.
    EXPECT_EQ(accepts(G(1), card(r, Hearts)), r == 2) << r;
    put(G(1), card(r, Clubs));
  }
  put(T(1), card(1, Clubs));
  EXPECT_FALSE(accepts(G(1), card(1, Clubs))) << "no wrap past the Jack";
  // The row of 4s ends with a King on a Ten.
  put(G(17), card(4, Spades));
  put(G(17), card(7, Spades));
  put(T(2), card(10, Spades));
  EXPECT_TRUE(accepts(G(17), card(10, Spades)));
  put(G(17), card(10, Spades));
  put(T(2), card(13, Spades));
  EXPECT_TRUE(accepts(G(17), card(13, Spades)));
  // A wrongly dealt Seven in the row of 2s takes nothing and may move on; its pile then
  // takes only a Two. The base card and a pile of two give nothing up.
  put(G(2), card(7, Hearts));
  put(T(3), card(10, Hearts));
  EXPECT_FALSE(accepts(G(2), card(10, Hearts)));
  auto takeable = [&](TDeck* d) {
    bool action = false, clickable = false, onClick = false;
    TCard* c = d->TopCard;
    d->OnSelect(d, c, action, false, clickable, onClick);
    return action;
  };
  EXPECT_TRUE(takeable(G(2)));
  EXPECT_FALSE(takeable(G(1)));
  put(G(9), card(3, Diamonds));
  EXPECT_FALSE(takeable(G(9)));
  put(G(10), card(4, Diamonds, 2));
  EXPECT_TRUE(accepts(G(18), card(4, Diamonds, 2)));
  G(10)->Click();
  G(18)->Click();
  EXPECT_EQ(G(18)->TopCard, card(4, Diamonds, 2));
  EXPECT_FALSE(accepts(G(10), card(7, Hearts)));
  put(T(4), card(3, Hearts, 2));
  EXPECT_TRUE(accepts(G(10), card(3, Hearts, 2)));
  // Aces on top of a depot or the gallery go to the Ace pile at the next tick (the Ace
  // of Clubs still lies on depot 1).
  put(T(5), card(1, Hearts));
  put(G(20), card(1, Diamonds));
  tick();
  EXPECT_EQ(game->Waste->DuzizCount(), 3);
  EXPECT_TRUE(T(1)->IsEmpty() && G(20)->IsEmpty());
}

TEST_F(GalleryTest, ReArrangeDealsADepotFromTheNextAndRunsOutAfterEight) {
  ASSERT_TRUE(deal(163));
  clear();
  depot(1, {card(2, Clubs), card(3, Clubs), card(4, Clubs)});
  for (int d = 2; d <= 8; ++d) depot(d, {card(d + 3, Hearts)});
  card(2, Clubs)->SetFace(false);
  card(3, Clubs)->SetFace(false);
  board().ClearUndo();
  game->RedealButton->Click();
  // The former top card goes to depot 2, then depot 3, then depot 4, all face up.
  EXPECT_TRUE(T(1)->IsEmpty());
  EXPECT_EQ(T(2)->TopCard, card(4, Clubs));
  EXPECT_EQ(T(3)->TopCard, card(3, Clubs));
  EXPECT_EQ(T(4)->TopCard, card(2, Clubs));
  EXPECT_TRUE(card(3, Clubs)->Face() && card(2, Clubs)->Face());
  EXPECT_EQ(board().Rotation_Counter(), 2);
  board().Undo();
  EXPECT_EQ(board().UndoIndex, -1) << "one undo step";
  EXPECT_EQ(T(1)->DuzizCount(), 3);
  EXPECT_EQ(board().Rotation_Counter(), 1);
  board().Redo();
  for (int use = 2; use <= 8; ++use) {
    EXPECT_TRUE(game->RedealButton->Enabled()) << use;
    game->RedealButton->Click();
  }
  EXPECT_FALSE(game->RedealButton->Enabled()) << "eight uses";
  board().Undo();
  EXPECT_TRUE(game->RedealButton->Enabled()) << "undo gives the turn back";
  board().Redo();
  EXPECT_FALSE(game->RedealButton->Enabled());
}

TEST_F(GalleryTest, PictureGalleryTwoDealsToEachDepotAndIsWonWithTheStockDealtToo) {
  ASSERT_TRUE(deal(164));
  EXPECT_EQ(game->RedealButton, nullptr);
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(T(i)->DuzizCount(), 1);
  EXPECT_EQ(game->Stock->DuzizCount(), 72);
  game->Stock->Click();
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(T(i)->DuzizCount(), 2);
  for (int i = 1; i <= 8; ++i)
    while (TCard* c = T(i)->TopCard) T(i)->RemoveCard(c);
  tick();
  EXPECT_FALSE(game->Won) << "cards are left in the stock";
  while (TCard* c = game->Stock->TopCard) game->Stock->RemoveCard(c);
  tick();
  EXPECT_TRUE(game->Won);
}

TEST_F(GalleryTest, ShiftingDepotsChoosesItsBaseAndSkipsShortDepots) {
  ASSERT_TRUE(deal(172));
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(T(i)->DuzizCount(), 11);
  EXPECT_EQ(T(10)->DuzizCount(), 5);
  EXPECT_FALSE(game->CheckTimer().HasOnTimer());
  clear();
  depot(1, {card(9, Clubs), card(6, Hearts)});
  depot(2, {card(7, Spades), card(6, Diamonds)});
  depot(3, {card(8, Clubs)});
  // The first foundation card fixes every base, whatever its rank.
  EXPECT_TRUE(accepts(F(5), card(6, Hearts)));
  T(1)->Click();
  F(5)->Click();
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(F(i)->CardVal(), 6);
  EXPECT_TRUE(game->CheckTimer().HasOnTimer());
  // A later Six dropped on an empty foundation is refused; the tick brings it.
  EXPECT_FALSE(accepts(F(1), card(6, Diamonds)));
  game->AutoPlayOff = 1;
  tick();
  int sixes = 0;
  for (int i = 1; i <= 8; ++i) sixes += F(i)->TopCard && F(i)->TopCard->Rank() == 6;
  EXPECT_EQ(sixes, 2);
  // Undo back to empty foundations opens the base again.
  while (board().UndoIndex >= 0) board().Undo();
  EXPECT_EQ(F(1)->CardVal(), -1);
  EXPECT_FALSE(game->CheckTimer().HasOnTimer());
}

TEST_F(GalleryTest, ShiftingDepotsReArrangePutsTheTopBackAndUndoGivesTheButtonBack) {
  ASSERT_TRUE(deal(172));
  clear();
  depot(1, {card(2, Clubs)});
  depot(3, {card(3, Clubs), card(4, Clubs), card(5, Clubs)});
  for (int d = 4; d <= 10; ++d) depot(d, {card(d, Hearts), card(d, Spades)});
  board().ClearUndo();
  // Depots 1 (one card) and 2 (none) pass their turn on; depot 3 is dealt again from
  // itself: its former top card goes back onto it.
  game->RedealButton->Click();
  EXPECT_EQ(board().Rotation_Counter(), 4);
  EXPECT_EQ(ids(T(3)), std::vector<int>{card(5, Clubs)->CardID()});
  EXPECT_EQ(T(4)->TopCard, card(4, Clubs));
  EXPECT_EQ(T(5)->TopCard, card(3, Clubs));
  int steps = 0;
  while (board().UndoIndex >= 0) {
    board().Undo();
    ++steps;
  }
  EXPECT_EQ(steps, 3) << "each skipped depot is a step of its own";
  EXPECT_EQ(board().Rotation_Counter(), 1);
  while (board().UndoIndex + 1 < static_cast<int>(board().UndoList.size())) board().Redo();
  for (int use = 0; use < 7 && game->RedealButton->Enabled(); ++use) game->RedealButton->Click();
  EXPECT_EQ(board().Rotation_Counter(), 11);
  EXPECT_FALSE(game->RedealButton->Enabled()) << "after the last depot";
  board().Undo();
  EXPECT_TRUE(game->RedealButton->Enabled()) << "undoing the last rearrangement gives the button back";
  board().Redo();
  EXPECT_FALSE(game->RedealButton->Enabled());
}

TEST_F(GalleryTest, IngenuousBasesFollowTheDisplayCardsAndTheTickStartsAndClosesThem) {
  ASSERT_TRUE(deal(173));
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(T(i)->DuzizCount(), 12);
    ASSERT_TRUE(T(i)->TopCard && T(i)->TopCard->Face());
    ASSERT_TRUE(game->Reserve(i)->TopCard);
    EXPECT_EQ(F(i)->CardVal(), game->Reserve(i)->TopCard->Rank() % 13 + 1) << i;
  }
  EXPECT_EQ(board().Rotation_Counter(), 1);
  EXPECT_EQ(board().Rotation_Number, 9);
  EXPECT_TRUE(game->RedealButton->Enabled());
  clear();
  // A King as display card: its foundation starts with an Ace, in any suit.
  put(game->Reserve(1), card(13, Spades));
  depot(1, {card(1, Hearts)});
  depot(2, {card(5, Clubs)});
  EXPECT_TRUE(accepts(F(1), card(1, Hearts)));
  EXPECT_FALSE(accepts(F(1), card(5, Clubs)));
  // One fitting depot top starts the foundation by itself.
  tick();
  EXPECT_EQ(F(1)->TopCard, card(1, Hearts));
}

}  // namespace
}  // namespace orv::test
