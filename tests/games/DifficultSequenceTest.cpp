// Difficult Sequence's suit cycles, run moves and empty-column question; New Manner's
// and Barricade's played-off stock that refills emptied piles; each game's automatic
// play and its win through its own check handler.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class DifficultSequenceTest : public GameTest {
 protected:
  // Takes the card from wherever it lies onto d, above everything, as a move leaves it.
  TCard* place(TDeck* d, TCard* c, bool faceUp = true) {
    if (c->HostDeck) c->HostDeck->RemoveCard(c);
    board().BringToFront(c);
    return put(d, c, faceUp);
  }
  // A double click as the player makes it: the first click selects the pile.
  void doubleClick(TDeck* d) {
    d->Click();
    d->DblClick();
    if (board().SelectedDeck) board().SelectedDeck->Click();
  }
  void clear() {
    emptyAllPiles();
    board().ClearUndo();
  }
  // A stock of face-down cards under a face-up top card, given bottom first.
  void stock(const std::vector<TCard*>& Cards) {
    for (TCard* c : Cards) place(game->Stock, c, c == Cards.back());
  }
};

TEST_F(DifficultSequenceTest, DealsAndScores) {
  struct Case {
    int game, piles, perPile, stock, score;
  };
  for (const Case& c : {Case{49, 6, 1, 46, -52}, Case{51, 18, 3, 50, -104}, Case{52, 12, 3, 68, -104}}) {
    SCOPED_TRACE(c.game);
    for (std::uint32_t seed : {3u, 99u}) {
      ASSERT_TRUE(deal(c.game, seed));
      EXPECT_EQ(board().Score(), c.score);
      ASSERT_EQ(game->GroupCount(GameSession::TableauSlots), c.piles);
      for (int i = 1; i <= c.piles; ++i) {
        ASSERT_EQ(T(i)->DuzizCount(), c.perPile);
        for (TCard* x = T(i)->TopCard; x; x = x->CardBelow) EXPECT_TRUE(x->Face());
      }
      ASSERT_EQ(game->Stock->DuzizCount(), c.stock);
      // New Manner's and Barricade's stock shows its top card; the pack's pile is gone.
      for (TCard* x = game->Stock->TopCard; x; x = x->CardBelow)
        EXPECT_EQ(x->Face(), c.game != 49 && x == game->Stock->TopCard);
      if (c.game == 49)
        EXPECT_TRUE(game->Waste->IsEmpty());
      else
        EXPECT_EQ(game->Waste, nullptr);
    }
  }
}

TEST_F(DifficultSequenceTest, SuitCyclesOnFoundationsAndTableau) {
  ASSERT_TRUE(deal(49, 1));
  clear();
  place(F(1), card(1, Spades));
  EXPECT_FALSE(accepts(F(2), card(1, Hearts))) << "the check handler lays the Aces";
  for (int s : {Spades, Clubs, Hearts}) EXPECT_FALSE(accepts(F(1), place(game->Waste, card(2, s)))) << s;
  ASSERT_TRUE(accepts(F(1), place(game->Waste, card(2, Diamonds))));
  place(F(1), card(2, Diamonds));
  for (int s : {Spades, Diamonds, Hearts}) EXPECT_FALSE(accepts(F(1), place(game->Waste, card(3, s)))) << s;
  EXPECT_TRUE(accepts(F(1), place(game->Waste, card(3, Clubs))));
  // The tableau runs Hearts, Clubs, Diamonds, Spades.
  place(T(1), card(7, Hearts));
  for (int s : {Spades, Diamonds, Hearts}) {
    EXPECT_FALSE(accepts(T(1), place(game->Waste, card(6, s)))) << s;
    EXPECT_FALSE(canDrop(card(6, s), T(1))) << s;
  }
  EXPECT_TRUE(accepts(T(1), place(game->Waste, card(6, Clubs))));
  // Nothing goes on an Ace of the tableau, by click or by drag.
  place(T(2), card(1, Clubs));
  EXPECT_FALSE(accepts(T(2), place(game->Waste, card(13, Diamonds))));
  place(T(3), card(13, Diamonds));
  EXPECT_FALSE(canDrop(card(13, Diamonds), T(2)));
}

TEST_F(DifficultSequenceTest, AClickFromARunMovesItFromTheCardThatFits) {
  struct Case {
    int top, suit;
    int moved;  // cards that arrive on pile 1
  };
  // Pile 2: a Two of Clubs under the run Nine of Spades, Eight of Hearts, Seven of Clubs,
  // Six of Diamonds. A Ten of Diamonds takes the run from its Nine; on an Eight of
  // Spades or a Ten of Clubs no card of it fits.
  for (const Case& c : {Case{10, Diamonds, 4}, Case{8, Spades, 0}, Case{10, Clubs, 0}}) {
    SCOPED_TRACE(c.top);
    ASSERT_TRUE(deal(49, 2));
    clear();
    place(T(1), card(c.top, c.suit));
    for (TCard* x : {card(2, Clubs), card(9, Spades), card(8, Hearts), card(7, Clubs), card(6, Diamonds)})
      place(T(2), x);
    T(2)->Click();
    T(1)->Click();
    if (board().SelectedDeck) board().SelectedDeck->Click();
    EXPECT_EQ(T(1)->DuzizCount(), 1 + c.moved);
    EXPECT_EQ(T(2)->DuzizCount(), 5 - c.moved);
    EXPECT_EQ(T(1)->TopCard, c.moved ? card(6, Diamonds) : card(c.top, c.suit));
    if (c.moved) {
      EXPECT_TRUE(board().Undo());
      EXPECT_EQ(T(2)->DuzizCount(), 5) << "one undo step";
    }
  }
}

TEST_F(DifficultSequenceTest, ARunOntoAnEmptyPileAsks) {
  struct Case {
    bool base;  // a card out of sequence under the run
    int answer, moved;
  };
  for (const Case& c : {Case{true, EmptyColAnswer::MoveColumn, 3}, Case{false, EmptyColAnswer::MoveColumn, 3},
                        Case{true, EmptyColAnswer::MoveSingleCard, 1}, Case{true, EmptyColAnswer::Cancel, 0}}) {
    SCOPED_TRACE(c.answer);
    ASSERT_TRUE(deal(49, 4));
    clear();
    ui.EmptyColumnCount = 0;
    if (c.base) place(T(2), card(2, Clubs));
    for (TCard* x : {card(9, Spades), card(8, Hearts), card(7, Clubs)}) place(T(2), x);
    ui.EmptyColumnAnswers = {c.answer};
    T(2)->Click();
    T(1)->Click();
    if (board().SelectedDeck) board().SelectedDeck->Click();
    EXPECT_EQ(ui.EmptyColumnCount, 1);
    EXPECT_EQ(T(1)->DuzizCount(), c.moved);
    EXPECT_EQ(T(2)->IsEmpty(), c.moved == 3 && !c.base) << "the whole pile when the run reaches its bottom";
    EXPECT_TRUE(ui.Messages.empty());
  }
  // A card out of sequence goes alone without a question; so does a dragged run.
  ASSERT_TRUE(deal(49, 4));
  clear();
  ui.EmptyColumnCount = 0;
  place(T(2), card(9, Spades));
  place(T(2), card(4, Hearts));
  T(2)->Click();
  T(1)->Click();
  EXPECT_EQ(T(1)->TopCard, card(4, Hearts));
  for (TCard* x : {card(8, Hearts), card(7, Clubs)}) place(T(2), x);
  EXPECT_TRUE(drag(card(8, Hearts), T(3)));
  EXPECT_EQ(T(3)->DuzizCount(), 2);
  EXPECT_EQ(ui.EmptyColumnCount, 0);
}

TEST_F(DifficultSequenceTest, AcesAlwaysGoUpThenOneSafeCardWithAutoplay) {
  ASSERT_TRUE(deal(49, 5));
  clear();
  place(T(1), card(1, Spades));
  place(T(2), card(2, Diamonds));
  place(game->Waste, card(1, Hearts));
  game->AutoPlayOff = 1;
  tick();
  EXPECT_EQ(F(1)->TopCard, card(1, Spades));
  EXPECT_EQ(F(2)->TopCard, card(1, Hearts));
  EXPECT_EQ(T(2)->TopCard, card(2, Diamonds)) << "Autoplay is off";
  game->AutoPlayOff = 0;
  tick();
  EXPECT_EQ(F(1)->TopCard, card(2, Diamonds));
}

TEST_F(DifficultSequenceTest, TheStockTopIsPlayedAndTheNextTurnsUp) {
  for (int n : {51, 52}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 6));
    clear();
    place(T(1), card(9, Hearts));
    place(F(1), card(1, Spades));
    stock({card(4, Clubs), card(3, Diamonds), card(2, Clubs), card(8, Clubs)});
    game->Stock->Click();
    T(1)->Click();
    ASSERT_EQ(T(1)->TopCard, card(8, Clubs)) << "one rank below, any suit";
    EXPECT_TRUE(card(2, Clubs)->Face());
    doubleClick(game->Stock);
    EXPECT_EQ(F(1)->TopCard, card(2, Clubs));
    EXPECT_TRUE(card(3, Diamonds)->Face());
    // Each play with its turn-up is one undo step.
    ASSERT_TRUE(board().Undo());
    EXPECT_EQ(game->Stock->TopCard, card(2, Clubs));
    EXPECT_FALSE(card(3, Diamonds)->Face());
    ASSERT_TRUE(board().Undo());
    EXPECT_EQ(game->Stock->TopCard, card(8, Clubs));
    EXPECT_FALSE(card(2, Clubs)->Face());
    EXPECT_EQ(T(1)->TopCard, card(9, Hearts));
  }
}

TEST_F(DifficultSequenceTest, AnEmptiedPileIsRefilledWhileTheStockLasts) {
  for (int n : {51, 52}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 7));
    clear();
    place(T(1), card(5, Hearts));
    place(T(2), card(6, Clubs));
    place(F(1), card(1, Spades));
    place(T(3), card(2, Spades));
    stock({card(11, Diamonds), card(12, Hearts)});
    // A move to the tableau and a double click to a foundation both refill at once.
    T(1)->Click();
    T(2)->Click();
    EXPECT_EQ(T(1)->TopCard, card(12, Hearts));
    EXPECT_TRUE(card(11, Diamonds)->Face());
    doubleClick(T(3));
    EXPECT_EQ(F(1)->TopCard, card(2, Spades));
    EXPECT_EQ(T(3)->TopCard, card(11, Diamonds));
    EXPECT_TRUE(game->Stock->IsEmpty());
    ASSERT_TRUE(board().Undo());
    EXPECT_EQ(T(3)->TopCard, card(2, Spades));
    EXPECT_EQ(game->Stock->TopCard, card(11, Diamonds));
    ASSERT_TRUE(board().Redo());
    // With the stock out, an emptied pile stays empty and takes nothing.
    T(3)->Click();
    T(1)->Click();
    EXPECT_EQ(T(1)->TopCard, card(11, Diamonds)) << "the Jack onto the Queen";
    if (board().SelectedDeck) board().SelectedDeck->Click();
    EXPECT_TRUE(T(3)->IsEmpty());
    EXPECT_FALSE(accepts(T(3), card(11, Diamonds)));
    EXPECT_FALSE(accepts(T(3), card(5, Hearts)));
  }
}

TEST_F(DifficultSequenceTest, OnlyAcesGoUpByThemselves) {
  for (int n : {51, 52}) {
    SCOPED_TRACE(n);
    for (int off : {0, 1}) {
      ASSERT_TRUE(deal(n, 8));
      clear();
      game->AutoPlayOff = off;
      place(T(1), card(9, Clubs));
      place(T(1), card(1, Hearts));
      place(T(2), card(2, Clubs));
      stock({card(7, Spades), card(1, Diamonds, 2)});
      tick();
      EXPECT_EQ(F(1)->TopCard, card(1, Hearts));
      EXPECT_EQ(F(2)->TopCard, card(1, Diamonds, 2));
      EXPECT_TRUE(card(7, Spades)->Face()) << "the stock's next card turns up";
      EXPECT_EQ(T(2)->TopCard, card(2, Clubs)) << "nothing else, Autoplay or not";
      tick();
      EXPECT_EQ(T(2)->TopCard, card(2, Clubs));
    }
  }
}

TEST_F(DifficultSequenceTest, EachIsWonThroughItsCheckHandler) {
  ASSERT_TRUE(deal(49, 9));
  nearWon();
  for (int i = 0; i < 4 && !game->Won; ++i) tick();
  EXPECT_TRUE(game->Won) << "the Kings go up one a tick";
  for (int n : {51, 52}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 9));
    nearWon();
    for (int i = 1; i <= game->GroupCount(GameSession::TableauSlots); ++i)
      while (T(i)->TopCard && !game->Won) {
        tick();
        EXPECT_FALSE(game->Won);
        doubleClick(T(i));
      }
    tick();
    EXPECT_TRUE(game->Won);
  }
}

}  // namespace
}  // namespace orv::test
