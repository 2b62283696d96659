// The Ace-up and King-down games with dealt bases: the same eight base cards whatever
// the seed, the waste built either way, The Reserves' double click, Patriarchs' refill
// and Crescent's shifts.
#include "games/GameFixture.h"

#include "cardtable/Rules.h"

namespace orv::test {
namespace {

class DealtBaseTest : public GameTest {
 protected:
  // The King piles live in reserve slots 1 to 4, numbered from 1 like the foundations, so after a
  // deal kingRow(i) and Foundation(i) are the two bases of the same suit.
  TDeck* kingRow(int i) { return game->Reserve(i); }
};

TEST_F(DealtBaseTest, TheEightBaseCardsAreAlwaysTheSecondPacksAcesAndKings) {
  // The order fixes which pile gets which suit: suits[i - 1] belongs to pile i, so pile 1 is
  // Spades and pile 4 Clubs.
  const int suits[] = {Spades, Hearts, Diamonds, Clubs};
  for (int n : {205, 214, 331, 293, 307})
    for (std::uint32_t seed : {3u, 4000u}) {
      SCOPED_TRACE(testing::Message() << GameNames[static_cast<size_t>(n)] << " seed " << seed);
      ASSERT_TRUE(deal(n, seed));
      for (int i = 1; i <= 4; ++i) {
        ASSERT_EQ(game->Foundation(i)->DuzizCount(), 1);
        EXPECT_EQ(game->Foundation(i)->TopCard, card(1, suits[i - 1], 2));
        ASSERT_EQ(kingRow(i)->DuzizCount(), 1);
        EXPECT_EQ(kingRow(i)->TopCard, card(13, suits[i - 1], 2));
        EXPECT_EQ(kingRow(i)->Rule, RuleDownInSuit);
        EXPECT_TRUE(kingRow(i)->Wait);
      }
      // Only the Ace piles of 293 and 307 do not wait; their King piles still do, as checked just
      // above. The last test of this file shows the difference in play.
      EXPECT_EQ(game->Foundation(1)->Wait, n != 293 && n != 307) << "the Crescents play every fitting card up";
    }
  // Crescent: six cards a pile, five face down; Open Crescent all face up; no stock card.
  for (int n : {293, 307}) {
    ASSERT_TRUE(deal(n, 9));
    EXPECT_EQ(game->Waste, nullptr);
    EXPECT_TRUE(game->Stock->IsEmpty());
    for (int i = 1; i <= 16; ++i) {
      const TDeck* t = game->Tableau(i);
      ASSERT_EQ(t->DuzizCount(), 6);
      int up = 0;
      // Face() adds one for an open card, so the sum is 1 for Crescent and 6 for Open Crescent.
      // With the check of the top card below, Crescent's single open card must be the top one.
      for (TCard* c = t->TopCard; c; c = c->CardBelow) up += c->Face();
      EXPECT_EQ(up, n == 293 ? 1 : 6);
      EXPECT_TRUE(t->TopCard->Face());
      EXPECT_EQ(t->FillEmpty, 0);
    }
  }
  ASSERT_TRUE(deal(214, 9));
  // Two packs are 104 cards. Less the eight base cards and these 87, nine are left for the other
  // piles.
  EXPECT_EQ(game->Stock->DuzizCount(), 87);
}

TEST_F(DealtBaseTest, TheWasteTakesAReserveCardOneRankEitherWay) {
  struct Case {
    int wasteTop, offered;
    bool takes;
  };
  // Ranks wrap, so a King takes an Ace and an Ace takes a King. A Seven takes a Six or an Eight
  // but neither a Nine nor another Seven. The suits differ in each case, so rank alone decides.
  const Case cases[] = {{13, 1, true}, {1, 13, true}, {7, 6, true}, {7, 8, true}, {7, 9, false}, {7, 7, false}};
  for (int n : {205, 331}) {
    ASSERT_TRUE(deal(n, 5));
    for (const Case& k : cases) {
      SCOPED_TRACE(testing::Message() << n << ": " << k.offered << " on " << k.wasteTop);
      // Each case needs bare piles, or cards left by the case before would lie under or beside the
      // new ones.
      emptyAllPiles();
      put(game->Waste, card(k.wasteTop, Clubs));
      TCard* c = put(game->Tableau(1), card(k.offered, Hearts, 2));
      bool action = false;
      game->Waste->OnAddWithRule(game->Waste, c, action, false);
      EXPECT_EQ(action, k.takes);
    }
  }
}

TEST_F(DealtBaseTest, TheReservesDoubleClickPrefersTheKingRow) {
  ASSERT_TRUE(deal(331, 5));
  emptyAllPiles();
  put(kingRow(1), card(13, Spades, 2));
  put(game->Foundation(1), card(1, Spades, 2));
  put(game->Waste, card(11, Diamonds));
  // The Queen fits both the King of Spades and the Jack of Diamonds on the waste. Only a card with
  // both choices can show which pile is tried first.
  TCard* queen = put(game->Tableau(2), card(12, Spades));
  game->Tableau(2)->OnDoubleSelect(game->Tableau(2));
  EXPECT_EQ(kingRow(1)->TopCard, queen);
  // Fitting the waste only, it goes there; fitting nothing, it stays.
  TCard* ten = put(game->Tableau(2), card(10, Hearts));
  // The King row now ends in the Queen of Spades and wants her Jack, so the waste's Jack is the
  // only place for the Ten.
  game->Tableau(2)->OnDoubleSelect(game->Tableau(2));
  EXPECT_EQ(game->Waste->TopCard, ten);
  // The waste now shows the Ten, the King row the Queen and the foundation the Ace of Spades, so a
  // Four of Hearts has nowhere to go.
  TCard* four = put(game->Tableau(2), card(4, Hearts));
  game->Tableau(2)->OnDoubleSelect(game->Tableau(2));
  EXPECT_EQ(game->Tableau(2)->TopCard, four);
}

TEST_F(DealtBaseTest, PatriarchsRefillsAnEmptiedReservePileAtOnce) {
  ASSERT_TRUE(deal(214, 5));
  emptyAllPiles();
  put(game->Foundation(1), card(1, Clubs));
  TCard* two = put(game->Tableau(4), card(2, Clubs));
  // It lies face down so that the later check of its face proves the refill turned it.
  TCard* stockTop = put(game->Stock, card(9, Hearts), false);
  TCard* wasteTop = put(game->Waste, card(5, Hearts));
  // The Two was alone on its pile, so this move empties it. Stock and waste both hold a card here,
  // which shows that the waste is used first.
  game->Foundation(1)->MoveCard(two);
  EXPECT_EQ(game->Tableau(4)->TopCard, wasteTop);
  // Without a waste card the stock's card comes face up.
  TCard* three = put(game->Tableau(5), card(3, Clubs));
  game->Foundation(1)->MoveCard(three);
  EXPECT_EQ(game->Tableau(5)->TopCard, stockTop);
  EXPECT_TRUE(stockTop->Face());
  // One undo must take back the play, the refill and the turned face together; a refill recorded
  // as its own step would leave the Three on the foundation.
  board().Undo();
  EXPECT_EQ(game->Tableau(5)->TopCard, three);
  EXPECT_EQ(game->Stock->TopCard, stockTop);
  EXPECT_FALSE(stockTop->Face());
}

TEST_F(DealtBaseTest, CrescentShiftsBringEachBottomCardToTheTop) {
  ASSERT_TRUE(deal(293, 21));
  std::vector<std::vector<int>> before;
  for (int i = 1; i <= 16; ++i) before.push_back(ids(game->Tableau(i)));
  const std::string dealt = position();
  EXPECT_EQ(board().Rotation_Counter(), 1);
  // The counter starts at 1 and ends at 4, which allows three shifts.
  EXPECT_EQ(board().Rotation_Number, 4);
  game->Stock->Click();
  for (int i = 1; i <= 16; ++i) {
    const std::vector<int>& old = before[static_cast<size_t>(i - 1)];
    // ids() lists a pile from the bottom, so a pile A B C D E F must become B C D E F A.
    std::vector<int> expected(old.begin() + 1, old.end());
    expected.push_back(old.front());
    EXPECT_EQ(ids(game->Tableau(i)), expected) << i;
    // The new top card was dealt face down at the bottom, so the shift has to turn it up.
    EXPECT_TRUE(game->Tableau(i)->TopCard->Face());
  }
  EXPECT_TRUE(game->Stock->IsEmpty());
  EXPECT_EQ(board().Rotation_Counter(), 2);
  board().Undo();
  EXPECT_EQ(position(), dealt) << "one undo step takes the whole shift back";
  EXPECT_EQ(board().Rotation_Counter(), 1);
  EXPECT_EQ(board().UndoIndex, -1);
  for (int shift = 1; shift <= 3; ++shift) {
    // The empty stock shows look 3 while a shift is left and look 2 once all three are used.
    EXPECT_EQ(game->Stock->ShowEmpty(), 3);
    game->Stock->Click();
  }
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  const std::string used = position();
  const int steps = board().UndoIndex;
  game->Stock->Click();
  EXPECT_EQ(position(), used);
  // A refused click must not record a step either, or the undo below would take back that empty
  // step instead of the third shift.
  EXPECT_EQ(board().UndoIndex, steps);
  board().Undo();
  EXPECT_EQ(game->Stock->ShowEmpty(), 3) << "the look follows the counter back";
}

TEST_F(DealtBaseTest, CrescentFoundationsGiveBackTheirTopButNeverTheBase) {
  ASSERT_TRUE(deal(293, 21));
  emptyAllPiles();
  TDeck* up = game->Foundation(1);
  put(up, card(1, Spades, 2));
  // Asks the pile's own handler whether its top card may be picked up. The answer comes back in
  // action; the other two flags are passed along but not looked at.
  auto selectable = [](TDeck* d) {
    TCard* c = d->TopCard;
    bool action = false, clickable = false, onClick = false;
    d->OnSelect(d, c, action, false, clickable, onClick);
    return action;
  };
  EXPECT_FALSE(selectable(up));
  TCard* two = put(up, card(2, Spades, 2));
  EXPECT_TRUE(selectable(up));
  put(game->Tableau(3), card(3, Spades));
  game->Tableau(3)->MoveCard(two);
  EXPECT_EQ(game->Tableau(3)->TopCard, two);
  EXPECT_EQ(up->DuzizCount(), 1);
  // An empty pile takes nothing.
  bool action = true;
  TCard* c = game->Tableau(3)->TopCard;
  // action starts out true here, so the handler has to clear it itself; a handler that left it
  // alone would fail the check.
  game->Tableau(4)->OnAddWithRule(game->Tableau(4), c, action, false);
  EXPECT_FALSE(action);
}

TEST_F(DealtBaseTest, CrescentPlaysEveryFittingCardUpButOnlySafeOnesDown) {
  ASSERT_TRUE(deal(293, 21));
  emptyAllPiles();
  // These bases are laid by suit number, not in the dealt order, so pile 1 is Clubs in both rows.
  for (int i = 1; i <= 4; ++i) {
    put(game->Foundation(i), card(1, i));
    put(kingRow(i), card(13, i));
  }
  put(kingRow(1), card(12, Clubs));
  put(kingRow(1), card(11, Clubs));
  put(game->Tableau(1), card(2, Clubs));
  put(game->Tableau(2), card(3, Clubs));   // three ranks ahead of the other Ace piles
  put(game->Tableau(3), card(10, Clubs));  // three ranks behind the other King piles
  // Two plays are due, the Two and the Three. The extra ticks give the Ten of Clubs time to go up
  // wrongly: it fits the Jack, but the other King piles still stand at their Kings.
  for (int t = 0; t < 4; ++t) tick();
  EXPECT_EQ(game->Foundation(1)->DuzizCount(), 3);
  EXPECT_EQ(kingRow(1)->DuzizCount(), 3);
  EXPECT_EQ(game->Tableau(3)->TopCard, card(10, Clubs));
}

}  // namespace
}  // namespace orv::test
