// Desire, Doubt, Stairs and Peppy: the reserve that refills empty columns, Doubt's
// foundations that only the check handler starts, Stairs' turned-up reserve card and
// two plays a tick, Peppy's base cards and its Re&Deal button. Even and Odd, and
// Boulevard: foundations by twos, base cards by themselves, the replacement of a card
// played from a tableau pile.
#include "games/GameFixture.h"

#include "cardtable/TBoardButton.h"

namespace orv::test {
namespace {

class DesireTest : public GameTest {
 protected:
  // A double click as the board sees it: the first click selects the pile.
  static void doubleClick(TDeck* d) {
    d->Click();
    d->DblClick();
  }
};

TEST_F(DesireTest, DesireRefillsOneEmptyColumnATickFromTheReserve) {
  ASSERT_TRUE(deal(44, 3));
  emptyAllPiles();
  put(R(1), card(5, Hearts), false);
  put(R(1), card(9, Spades));
  // Columns 3..14 hold cards no foundation takes; 1 and 2 are empty.
  for (int i = 3; i <= 14; ++i) put(T(i), card(i <= 8 ? i - 1 : i - 6, i <= 8 ? Clubs : Diamonds));
  tick();
  EXPECT_EQ(T(1)->TopCard, card(9, Spades));
  EXPECT_TRUE(T(2)->IsEmpty()) << "one column a tick";
  EXPECT_TRUE(card(5, Hearts)->Face()) << "the next reserve card is turned up";
  tick();
  EXPECT_EQ(T(2)->TopCard, card(5, Hearts));
  EXPECT_TRUE(R(1)->IsEmpty());
  // With the reserve empty an emptied column takes any card by hand.
  T(3)->RemoveCard(T(3)->TopCard);
  TCard* any = put(T(4), card(12, Hearts));
  EXPECT_TRUE(accepts(T(3), any));
}

TEST_F(DesireTest, DoubtPlaysAcesOnlyByItsCheckHandler) {
  ASSERT_TRUE(deal(45, 8));
  // The builder's piles under the real foundations stay, hidden and refusing.
  std::vector<TDeck*> hidden;
  for (TDeck* d : board().Decks())
    if (d->ShowEmpty() == 1 && !d->Visible()) hidden.push_back(d);
  ASSERT_EQ(hidden.size(), 4u);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_TRUE(F(i)->Visible());
    EXPECT_EQ(F(i)->VLeft(), hidden[static_cast<size_t>(i - 1)]->VLeft());
  }
  emptyAllPiles();
  TCard* ace = put(T(1), card(1, Hearts));
  EXPECT_FALSE(accepts(F(1), ace));
  for (TDeck* d : hidden) EXPECT_FALSE(accepts(d, ace));
  doubleClick(T(1));
  EXPECT_EQ(ace->HostDeck, T(1)) << "a double click finds no foundation for an Ace";
  EXPECT_FALSE(drag(ace, F(2)));
  tick();
  EXPECT_EQ(ace->HostDeck, F(1));
  TCard* two = put(T(2), card(2, Hearts));
  EXPECT_TRUE(accepts(F(1), two));
}

TEST_F(DesireTest, StairsTurnsUpTheReserveAndPlaysTwoCardsATick) {
  ASSERT_TRUE(deal(48, 5));
  emptyAllPiles();
  put(R(1), card(5, Spades), false);
  TCard* seven = put(R(1), card(7, Hearts));
  put(T(1), card(8, Spades));
  R(1)->Click();
  T(1)->Click();
  EXPECT_EQ(seven->HostDeck, T(1));
  EXPECT_TRUE(card(5, Spades)->Face());
  // One card from the columns and one from the reserve go up in the same tick.
  put(F(1), card(1, Clubs));
  put(F(2), card(1, Diamonds));
  put(T(2), card(2, Clubs));
  put(R(1), card(2, Diamonds));
  tick();
  EXPECT_EQ(F(1)->DuzizCount(), 2);
  EXPECT_EQ(F(2)->DuzizCount(), 2);
}

TEST_F(DesireTest, PeppyPlaysOnlyBaseCardsByItself) {
  ASSERT_TRUE(deal(50, 11));
  const int base = F(1)->CardVal();
  EXPECT_EQ(game->FoundationBase, base);
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(F(i)->FillEmpty, base);
  for (TDeck* r : {R(1), R(2)})
    for (TCard* c = r->TopCard; c; c = c->CardBelow) EXPECT_TRUE(c->Face());
  emptyAllPiles();
  put(F(1), card(base, Clubs));
  TCard* next = put(T(1), card(base % 13 + 1, Hearts));
  TCard* other = put(T(2), card(base, Hearts));
  TCard* third = put(R(2), card(base, Spades));
  tick();
  EXPECT_EQ(next->HostDeck, T(1)) << "a card that only builds stays";
  EXPECT_EQ(other->HostDeck, F(2));
  EXPECT_EQ(third->HostDeck, F(3));
  if (base != 13) { EXPECT_TRUE(accepts(F(1), next)); }
}

TEST_F(DesireTest, PeppyRedealsTwiceEachAsOneUndoStep) {
  ASSERT_TRUE(deal(50, 2));
  TBoardButton* button = game->RedealButton;
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Caption, QStringLiteral("Re&Deal"));
  EXPECT_FALSE(button->Enabled());
  EXPECT_EQ(game->Stock->ShowEmpty(), 3);
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    while (game->Stock->TopCard) {
      EXPECT_FALSE(button->Enabled());
      game->Stock->Click();
    }
    EXPECT_TRUE(button->Enabled());
    const std::string before = position();
    const int cards = T(1)->DuzizCount() + T(2)->DuzizCount() + T(3)->DuzizCount() + T(4)->DuzizCount();
    button->Click();
    EXPECT_EQ(board().Rotation_Counter(), pass + 1);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(T(i)->DuzizCount(), 1);
    EXPECT_EQ(game->Stock->DuzizCount(), cards - 4);
    board().Undo();
    EXPECT_EQ(position(), before);
    EXPECT_EQ(board().Rotation_Counter(), pass);
    EXPECT_TRUE(button->Enabled());
    board().Redo();
  }
  while (game->Stock->TopCard) game->Stock->Click();
  EXPECT_FALSE(button->Enabled()) << "both redeals are used";
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
}

TEST_F(DesireTest, EvenAndOddBuildsByTwosAndWinsOnFiftyTwoCards) {
  ASSERT_TRUE(deal(73, 4));
  EXPECT_EQ(T(10), R(1));
  EXPECT_EQ(T(12), R(3));
  emptyAllPiles();
  TCard* ace = put(T(1), card(1, Clubs));
  EXPECT_FALSE(accepts(F(1), ace)) << "an empty foundation takes nothing by hand";
  // Ace foundations: A 3 5 7 9 J K in any suits, then nothing; Two foundations 2 ... Q.
  for (int f = 1; f <= 8; ++f) {
    const bool aces = f <= 4;
    const int suit = (f - 1) % 4 + 1;
    for (int r = aces ? 1 : 2; r <= (aces ? 13 : 12); r += 2) {
      TCard* c = card(r, (suit + r) % 4 + 1);
      if (c->HostDeck) c->HostDeck->RemoveCard(c);
      put(T(1), c);
      if (F(f)->TopCard) { EXPECT_TRUE(accepts(F(f), c)) << f << " " << r; }
      T(1)->RemoveCard(c);
      put(F(f), c);
    }
  }
  EXPECT_EQ(F(1)->DuzizCount(), 7);
  EXPECT_EQ(F(5)->DuzizCount(), 6);
  // The last card back on a tableau pile: not won until it goes up again.
  TCard* last = F(4)->TopCard;
  F(4)->RemoveCard(last);
  put(T(1), last);
  tick();
  EXPECT_FALSE(game->Won);
  for (TCard* c : {card(2, Clubs, 1), card(13, Hearts)}) {
    TCard* x = c;
    EXPECT_FALSE(accepts(F(1), x)) << "nothing follows the King";
  }
  doubleClick(T(1));
  EXPECT_EQ(last->HostDeck, F(4));
  tick();
  EXPECT_TRUE(game->Won);
}

TEST_F(DesireTest, BoulevardWrapsInSuitAndLeavesASecondAceOfAStartedSuit) {
  ASSERT_TRUE(deal(74, 6));
  emptyAllPiles();
  const int aceRun[] = {1, 3, 5, 7, 9, 11, 13, 2, 4, 6, 8, 10, 12};
  const int twoRun[] = {2, 4, 6, 8, 10, 12, 1, 3, 5, 7, 9, 11, 13};
  for (int f = 1; f <= 8; ++f) {
    const int suit = (f - 1) % 4 + 1;
    const int* run = f <= 4 ? aceRun : twoRun;
    for (int k = 0; k < 13; ++k) {
      TCard* c = put(T(1), card(run[k], suit, f <= 4 ? 1 : 2));
      if (k > 0) { EXPECT_TRUE(accepts(F(f), c)) << f << " " << k; }
      if (k > 0 && f <= 4) {
        TCard* wrong = put(T(2), card(run[k], suit % 4 + 1, f <= 4 ? 2 : 1));
        EXPECT_FALSE(accepts(F(f), wrong)) << "another suit";
        T(2)->RemoveCard(wrong);
        wrong->Hide();
      }
      T(1)->RemoveCard(c);
      put(F(f), c);
    }
    if (f > 4) continue;
    TCard* more = put(T(2), card(run[1], suit, 2));
    EXPECT_FALSE(accepts(F(f), more)) << "thirteen cards close a foundation";
    T(2)->RemoveCard(more);
    more->Hide();
  }
  // Won on eight complete foundations.
  TCard* last = F(8)->TopCard;
  F(8)->RemoveCard(last);
  put(T(3), last);
  tick();
  EXPECT_FALSE(game->Won);
  doubleClick(T(3));
  tick();
  EXPECT_TRUE(game->Won);

  // The timer starts a suit's Ace foundation once; the second Ace waits.
  ASSERT_TRUE(deal(74, 6));
  emptyAllPiles();
  put(F(1), card(1, Spades, 1));
  TCard* secondAce = put(T(1), card(1, Spades, 2));
  TCard* newSuit = put(T(2), card(1, Hearts, 1));
  TCard* two = put(R(1), card(2, Spades, 1));
  tick();
  EXPECT_EQ(secondAce->HostDeck, T(1));
  EXPECT_EQ(newSuit->HostDeck, F(2));
  EXPECT_EQ(two->HostDeck, F(5)) << "reserves play base cards too";
}

TEST_F(DesireTest, OnlyACardFromATableauPileIsReplaced) {
  ASSERT_TRUE(deal(73, 9));
  emptyAllPiles();
  put(F(1), card(1, Clubs));
  TCard* fromStock = put(game->Stock, card(9, Hearts), false);
  TCard* three = put(T(1), card(3, Diamonds));
  doubleClick(T(1));
  EXPECT_EQ(three->HostDeck, F(1));
  EXPECT_EQ(T(1)->TopCard, fromStock) << "the stock refills when the waste is empty";
  EXPECT_TRUE(fromStock->Face());
  put(R(1), card(5, Diamonds));
  doubleClick(R(1));
  EXPECT_TRUE(R(1)->IsEmpty()) << "a reserve is not refilled";
  put(game->Waste, card(10, Spades));
  TCard* seven = put(game->Waste, card(7, Clubs));
  doubleClick(game->Waste);
  EXPECT_EQ(seven->HostDeck, F(1));
  EXPECT_EQ(game->Waste->TopCard, card(10, Spades)) << "the waste is not refilled";
  TCard* nine = put(T(2), card(9, Spades));
  doubleClick(T(2));
  EXPECT_EQ(nine->HostDeck, F(1));
  EXPECT_EQ(T(2)->TopCard, card(10, Spades)) << "the waste refills before the stock";
}

}  // namespace
}  // namespace orv::test
