// Games that remove cards to one pile: the scores after the deal, what Aces Up
// discards and its double click, One Pack's foundation without the King-Ace corner,
// Four Leaf Clovers playing several tops a tick, the fir-trees' free cards, and the
// win of each through its own check handler.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class AcesUpTest : public GameTest {
 protected:
  // The pile's double-click handler, as the pointer's second click calls it.
  void dbl(TDeck* d) { d->OnDoubleSelect(d); }
  bool selectable(TDeck* d) {
    bool action = false, clickable = false, onClick = false;
    TCard* c = d->TopCard;
    d->OnSelect(d, c, action, false, clickable, onClick);
    return action;
  }
};

TEST_F(AcesUpTest, ScoresAndShapesAfterTheDeal) {
  const std::map<int, int> scores = {{65, -52}, {96, -52}, {242, -52}, {11, -47}, {30, -104}};
  for (const auto& [n, score] : scores) {
    ASSERT_TRUE(deal(n, 3));
    EXPECT_EQ(board().Score(), score) << n;
  }
  ASSERT_TRUE(deal(11, 3));
  EXPECT_EQ(game->Stock->DuzizCount(), 15) << "sixteen for the stock, one turned onto the waste";
  EXPECT_EQ(game->Waste->DuzizCount(), 1);
  EXPECT_EQ(F(1)->DuzizCount(), 1);
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(T(i)->DuzizCount(), 5);
  // Squared Away: each pile's top card face up, the three beneath face down.
  ASSERT_TRUE(deal(242, 3));
  EXPECT_EQ(game->Stock, nullptr);
  for (int i = 1; i <= 13; ++i) {
    ASSERT_EQ(T(i)->DuzizCount(), 4);
    EXPECT_TRUE(T(i)->TopCard->Face());
    EXPECT_FALSE(T(i)->CardAt(2)->Face());
  }
  // Three Fir-trees: a card on each of the 48 piles, the third tree in the slots the
  // foundations use elsewhere, and 56 on the stock.
  ASSERT_TRUE(deal(30, 3));
  EXPECT_EQ(game->Stock->DuzizCount(), 56);
  EXPECT_TRUE(game->Waste->IsEmpty());
  for (int first : {GameSession::TableauSlots, GameSession::ReserveSlots, GameSession::FoundationSlots})
    for (int i = 1; i <= 16; ++i) EXPECT_EQ(game->SlotAt(first, i)->DuzizCount(), 1);
  EXPECT_EQ(game->SlotAt(GameSession::FoundationSlots, 16)->VLeft(), 47 + 380);
}

TEST_F(AcesUpTest, AcesUpDiscardsOnlyOutrankedCards) {
  ASSERT_TRUE(deal(65, 4));
  clear();
  put(T(1), card(12, Hearts));
  put(T(2), card(1, Hearts));
  put(T(3), card(5, Clubs));
  put(T(4), card(13, Clubs));
  EXPECT_TRUE(accepts(F(1), card(12, Hearts))) << "the Ace of its suit outranks a Queen";
  EXPECT_TRUE(accepts(F(1), card(5, Clubs))) << "so does the King";
  EXPECT_FALSE(accepts(F(1), card(1, Hearts))) << "an Ace is never discarded";
  EXPECT_FALSE(accepts(F(1), card(13, Clubs)));
  // With the King of Clubs moved under, the Five stays.
  T(4)->RemoveCard(card(13, Clubs));
  put(T(4), card(4, Clubs));
  EXPECT_FALSE(accepts(F(1), card(5, Clubs)));
  EXPECT_TRUE(accepts(F(1), card(4, Clubs)));
  // The double click: a discard as one undo step ...
  const int before = board().UndoIndex;
  dbl(T(4));
  EXPECT_EQ(F(1)->TopCard, card(4, Clubs));
  board().Undo();
  EXPECT_EQ(T(4)->TopCard, card(4, Clubs));
  EXPECT_EQ(board().UndoIndex, before) << "one undo step";
  dbl(T(4));
  ASSERT_TRUE(T(4)->IsEmpty());
  // ... or, refused, the first empty pile.
  dbl(T(3));
  EXPECT_EQ(T(4)->TopCard, card(5, Clubs));
  put(T(3), card(8, Diamonds));
  dbl(T(2));
  EXPECT_EQ(T(2)->TopCard, card(1, Hearts)) << "no empty pile: nothing happens";
  T(3)->RemoveCard(card(8, Diamonds));
  // A drop on an empty pile takes a top card, not one covered.
  T(4)->RemoveCard(card(5, Clubs));
  put(T(1), card(9, Spades));
  EXPECT_FALSE(accepts(T(4), card(12, Hearts)));
  EXPECT_TRUE(accepts(T(4), card(9, Spades)));
  EXPECT_FALSE(accepts(T(1), card(1, Hearts)));
}

TEST_F(AcesUpTest, AcesUpIsWonWithFourLoneAces) {
  ASSERT_TRUE(deal(65, 4));
  clear();
  for (int s = 1; s <= 4; ++s)
    for (int r = 2; r <= 13; ++r) put(F(1), card(r, s));
  put(T(1), card(1, Clubs));
  put(T(2), card(1, Diamonds));
  put(T(3), card(1, Hearts));
  tick();
  EXPECT_FALSE(game->Won) << "one pile still empty";
  put(T(3), card(1, Spades));
  tick();
  EXPECT_FALSE(game->Won) << "two Aces on one pile";
  T(3)->RemoveCard(card(1, Spades));
  put(T(4), card(1, Spades));
  tick();
  EXPECT_TRUE(game->Won);
}

TEST_F(AcesUpTest, OnePackTurnsNoCornerButTakesTheWasteCard) {
  ASSERT_TRUE(deal(11, 5));
  clear();
  put(F(1), card(1, Clubs));
  put(T(1), card(2, Hearts));
  put(T(2), card(13, Spades));
  EXPECT_TRUE(accepts(F(1), card(2, Hearts)));
  EXPECT_FALSE(accepts(F(1), card(13, Spades))) << "no King on an Ace";
  put(F(1), card(13, Hearts));
  put(T(3), card(1, Diamonds));
  put(T(4), card(12, Diamonds));
  EXPECT_FALSE(accepts(F(1), card(1, Diamonds))) << "no Ace on a King";
  EXPECT_TRUE(accepts(F(1), card(12, Diamonds)));
  put(game->Waste, card(7, Spades));
  EXPECT_TRUE(accepts(F(1), card(7, Spades))) << "the waste's card always fits";
  // Its double click plays it, one undo step.
  dbl(game->Waste);
  EXPECT_EQ(F(1)->TopCard, card(7, Spades));
  board().Undo();
  EXPECT_EQ(game->Waste->TopCard, card(7, Spades));
  EXPECT_EQ(board().UndoIndex, -1);
  // Won at 52 cards through the shared check handler.
  clear();
  for (int i = 1; i <= 51; ++i) put(F(1), game->CardPool[static_cast<size_t>(i)]);
  put(T(1), game->CardPool[52]);
  tick();
  EXPECT_FALSE(game->Won);
  put(F(1), game->CardPool[52]);
  tick();
  EXPECT_TRUE(game->Won);
}

TEST_F(AcesUpTest, FourLeafPlaysSeveralTopsATickInPileOrder) {
  for (int n : {96, 242}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 6));
    clear();
    // Pile 5's Two waits for pile 9's Ace; pile 12's Three then follows the Two.
    put(T(5), card(2, Hearts));
    put(T(9), card(1, Spades));
    put(T(12), card(3, Clubs));
    game->AutoPlayOff = 1;
    tick();
    EXPECT_TRUE(F(1)->IsEmpty()) << "nothing with Autoplay off";
    game->AutoPlayOff = 0;
    tick();
    EXPECT_EQ(F(1)->DuzizCount(), 1) << "the Ace only: pile 5 was offered before it";
    tick();
    EXPECT_EQ(F(1)->DuzizCount(), 3);
    EXPECT_EQ(F(1)->TopCard, card(3, Clubs));
    // A King is followed by an Ace again.
    put(F(1), card(13, Diamonds));
    put(T(2), card(1, Hearts));
    tick();
    EXPECT_EQ(F(1)->TopCard, card(1, Hearts));
    if (n == 242) {
      // A card leaving a pile uncovers the one beneath.
      put(T(7), card(9, Diamonds), false);
      put(T(7), card(2, Diamonds));
      tick();
      EXPECT_EQ(F(1)->TopCard, card(2, Diamonds));
      EXPECT_TRUE(card(9, Diamonds)->Face());
    }
  }
  // Won at 52 cards.
  ASSERT_TRUE(deal(96, 6));
  clear();
  for (int k = 0; k < 4; ++k)
    for (int r = 1; r <= 13; ++r)
      if (k < 3 || r < 13) put(F(1), card(r, k + 1));
  put(T(13), card(13, Spades));
  tick();
  EXPECT_TRUE(game->Won);
}

TEST_F(AcesUpTest, FirTreesFreeTheirTrunksFirstAndEndWithTheStockOnTheWaste) {
  ASSERT_TRUE(deal(30, 8));
  for (int first : {GameSession::TableauSlots, GameSession::ReserveSlots, GameSession::FoundationSlots}) {
    SCOPED_TRACE(first);
    EXPECT_TRUE(selectable(game->SlotAt(first, 16)));
    EXPECT_FALSE(selectable(game->SlotAt(first, 15)));
    game->SlotAt(first, 16)->RemoveCard(game->SlotAt(first, 16)->TopCard);
    EXPECT_TRUE(selectable(game->SlotAt(first, 15)));
    EXPECT_TRUE(selectable(game->SlotAt(first, 14))) << "side by side at the same height";
    EXPECT_FALSE(selectable(game->SlotAt(first, 13)));
  }
  // The waste: the stock's card first, then a rank up or down whatever the suit, the
  // King and the Ace neighbours.
  clear();
  put(T(1), card(4, Hearts));
  EXPECT_FALSE(accepts(game->Waste, card(4, Hearts))) << "an empty waste takes nothing dropped";
  put(game->Stock, card(13, Clubs), false);
  game->Stock->Click();
  EXPECT_EQ(game->Waste->TopCard, card(13, Clubs));
  put(R(2), card(1, Diamonds));
  EXPECT_TRUE(accepts(game->Waste, card(1, Diamonds)));
  EXPECT_FALSE(accepts(game->Waste, card(4, Hearts)));
  // Every tree card on the waste: the stock follows it and the game is won.
  clear();
  for (int i = 1; i <= 48; ++i) put(game->Waste, game->CardPool[static_cast<size_t>(i)]);
  for (int i = 49; i <= 103; ++i) put(game->Stock, game->CardPool[static_cast<size_t>(i)], false);
  put(T(16), game->CardPool[104]);
  tick();
  EXPECT_FALSE(game->Won);
  game->Waste->AddCard(game->CardPool[104]);
  tick();
  EXPECT_TRUE(game->Won);
}

}  // namespace
}  // namespace orv::test
