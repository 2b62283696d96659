// The Canfield games: their deals and redeal budgets, when an emptied column is filled
// from the reserve (inside the move, on the next tick, or never), what plays
// automatically, and Superior Canfield II's three-pile stock.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class CanfieldTest : public GameTest {
 protected:
  TDeck* reserve() const {
    return game->BaseGameNumber == 3 ? game->SinglePiles[OpenReserveGames::CanfieldReserveSlot]
                                     : game->Reserve(1);
  }
  TDeck* column(int i) const {
    return game->BaseGameNumber == 3
               ? game->PileSlots[static_cast<size_t>(OpenReserveGames::CanfieldTableauSlots + i - 1)]
               : game->Tableau(i);
  }
  TDeck* found(int i) const {
    return game->BaseGameNumber == 3
               ? game->PileSlots[static_cast<size_t>(OpenReserveGames::CanfieldFoundationSlots + i - 1)]
               : game->Foundation(i);
  }
  TDeck* triple(int i) const {
    return game->PileSlots[static_cast<size_t>(OpenReserveGames::TripleWasteSlots + i - 1)];
  }
  static int faceUp(const TDeck* d) {
    int n = 0;
    for (TCard* c = d->TopCard; c; c = c->CardBelow) n += c->Face();
    return n;
  }
};

TEST_F(CanfieldTest, DealsAndRedealBudgets) {
  struct Case {
    int game, reserve;
    bool reserveOpen;
    int columns, stock, counter, number;
    bool safeOnly;
  };
  const Case cases[] = {
      {3, 13, false, 4, 34, -2, -2, true},   {254, 13, true, 4, 34, -2, -2, true},
      {255, 13, true, 4, 34, -2, -2, true},  {230, 13, false, 6, 84, -2, -2, true},
      {335, 13, true, 5, 78, 1, 3, true},    {253, 20, false, 8, 75, 1, 2, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(k.game)]);
    ASSERT_TRUE(deal(k.game, 5150));
    ASSERT_NE(reserve(), nullptr);
    EXPECT_EQ(reserve()->DuzizCount(), k.reserve);
    EXPECT_EQ(faceUp(reserve()), k.reserveOpen ? k.reserve : 1);
    EXPECT_TRUE(reserve()->TopCard->Face());
    for (int i = 1; i <= k.columns; ++i) {
      ASSERT_EQ(column(i)->DuzizCount(), 1);
      EXPECT_EQ(column(i)->Tag(), 4);
    }
    EXPECT_EQ(game->Stock->DuzizCount(), k.stock);
    EXPECT_EQ(faceUp(game->Stock), 0);
    EXPECT_EQ(board().Rotation_Counter(), k.counter);
    EXPECT_EQ(board().Rotation_Number, k.number);
    EXPECT_EQ(found(1)->Wait, k.safeOnly);
    if (k.game != 335) {
      ASSERT_EQ(found(1)->DuzizCount(), 1);
      EXPECT_EQ(game->FoundationBase, found(1)->TopCard->Rank());
      EXPECT_EQ(column(1)->CardVal(), game->FoundationBase);
      EXPECT_EQ(found(2)->FillEmpty, game->FoundationBase);
    }
  }
  // Variegated Canfield: all eight Aces, always in the same suit order.
  for (std::uint32_t seed : {1u, 2u}) {
    ASSERT_TRUE(deal(335, seed));
    const int suits[] = {Spades, Hearts, Spades, Hearts, Diamonds, Diamonds, Clubs, Clubs};
    for (int i = 1; i <= 8; ++i) {
      ASSERT_EQ(found(i)->DuzizCount(), 1);
      EXPECT_EQ(found(i)->TopCard->Rank(), 1);
      EXPECT_EQ(found(i)->TopCard->Suit(), suits[i - 1]);
    }
    EXPECT_EQ(game->FoundationBase, 1);
  }
  // Superior Canfield II: no waste, three empty waste piles.
  ASSERT_TRUE(deal(255));
  EXPECT_EQ(game->Waste, nullptr);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(triple(i)->IsEmpty());
}

TEST_F(CanfieldTest, CanfieldRefillsAnEmptiedColumnInsideTheMove) {
  ASSERT_TRUE(deal(3, 77));
  TCard* first = reserve()->TopCard;
  TCard* next = first->CardBelow;
  ASSERT_FALSE(next->Face());
  const std::string before = position();
  // Empty column 1 onto column 2 whatever the cards: the handler runs on any arrival.
  TCard* moved = column(1)->TopCard;
  column(2)->MoveCard(moved);
  EXPECT_EQ(column(1)->TopCard, first);
  EXPECT_EQ(column(1)->DuzizCount(), 1);
  EXPECT_TRUE(next->Face()) << "the reserve's next card turns up";
  EXPECT_EQ(reserve()->DuzizCount(), 12);
  board().Undo();
  EXPECT_EQ(position(), before) << "move, refill and turn undo together";
  // A reserve card played to a foundation turns the next one up too.
  emptyAllPiles();
  put(reserve(), card(9, Hearts), false);
  put(reserve(), card(5, Clubs));
  put(found(1), card(4, Clubs));
  found(1)->MoveCard(card(5, Clubs));
  EXPECT_TRUE(card(9, Hearts)->Face());
  // Canfield never reports itself stuck.
  emptyAllPiles();
  put(column(1), card(13, Spades));
  tick();
  EXPECT_FALSE(game->YouAreStuck);
  EXPECT_TRUE(game->CheckTimer().Enabled());
}

TEST_F(CanfieldTest, BaseCardsGoUpAlsoWithAutomaticPlayOff) {
  ASSERT_TRUE(deal(3, 77));
  const int base = game->FoundationBase;
  emptyAllPiles();
  put(found(1), card(base, Hearts));
  put(reserve(), card(base == 13 ? 1 : base + 1, Spades), false);
  put(reserve(), card(base, Spades));
  put(game->Waste, card(base, Clubs));
  game->AutoPlayOff = 1;
  tick();
  EXPECT_EQ(found(2)->TopCard, card(base, Spades));
  EXPECT_TRUE(reserve()->TopCard->Face());
  EXPECT_EQ(found(3)->TopCard, card(base, Clubs));
  // With automatic play on, the reserve still never plays beyond base cards.
  game->AutoPlayOff = 0;
  tick();
  EXPECT_EQ(reserve()->DuzizCount(), 1);
}

TEST_F(CanfieldTest, WhenTheOtherGamesRefill) {
  const std::map<int, bool> refills = {{230, true}, {335, true}, {253, true}, {254, false}, {255, false}};
  for (const auto& [n, refilled] : refills) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n, 8));
    // No base card in sight: only the refill can move anything.
    const int off = game->FoundationBase - 1;  // ranks base + 1 .. base + 10
    emptyAllPiles();
    const int columns = game->GroupCount(GameSession::TableauSlots);
    for (int i = 1; i <= columns; ++i) put(column(i), card((off + i) % 13 + 1, Clubs, 1 + i % 2));
    put(reserve(), card((off + 9) % 13 + 1, Hearts), false);
    TCard* top = put(reserve(), card((off + 10) % 13 + 1, Hearts));
    board().ClearUndo();
    TCard* moved = column(1)->TopCard;
    column(2)->MoveCard(moved);
    EXPECT_TRUE(column(1)->IsEmpty()) << "nothing inside the move";
    const std::string afterMove = position();
    tick();
    EXPECT_EQ(column(1)->TopCard == top, refilled);
    if (!refilled) {
      EXPECT_EQ(position(), afterMove);
      continue;
    }
    EXPECT_EQ(reserve()->DuzizCount(), 1);
    if (n != 335) {
      EXPECT_TRUE(reserve()->TopCard->Face()) << "the next reserve card turns up";
    }
    // The refill is an undo step of its own; the next tick makes it again.
    board().Undo();
    EXPECT_EQ(position(), afterMove);
    tick();
    EXPECT_EQ(column(1)->TopCard, top);
  }
}

TEST_F(CanfieldTest, SafeCardsOnlyExceptInAmericanToad) {
  for (const auto& [n, played] : std::map<int, bool>{{230, false}, {253, true}}) {
    ASSERT_TRUE(deal(n));
    const int base = game->FoundationBase;
    emptyAllPiles();
    put(found(1), card(base, Hearts));
    put(found(1), card(base % 13 + 1, Hearts));
    const int next = (base + 1) % 13 + 1;
    put(column(1), card(next, Hearts));
    tick();
    EXPECT_EQ(found(1)->TopCard == card(next, Hearts), played) << GameNames[static_cast<size_t>(n)];
  }
}

TEST_F(CanfieldTest, SuperiorCanfieldIIDealsToThreeWastePilesAndGathersThemBack) {
  ASSERT_TRUE(deal(255));
  emptyAllPiles();
  // Stock of two: waste piles 1 and 2 only, as one undo step.
  put(game->Stock, card(4, Clubs), false);
  put(game->Stock, card(9, Hearts), false);
  game->Stock->Click();
  EXPECT_EQ(triple(1)->TopCard, card(9, Hearts));
  EXPECT_EQ(triple(2)->TopCard, card(4, Clubs));
  EXPECT_TRUE(triple(3)->IsEmpty());
  EXPECT_TRUE(card(9, Hearts)->Face());
  ASSERT_TRUE(board().Undo());
  EXPECT_EQ(game->Stock->DuzizCount(), 2);
  EXPECT_FALSE(card(9, Hearts)->Face());
  ASSERT_TRUE(board().Redo());
  // The redeal gathers pile 3 first; pile 1's bottom card ends on top.
  put(triple(3), card(7, Spades));
  put(triple(1), card(2, Diamonds));
  game->Stock->Click();  // the empty stock
  ASSERT_EQ(game->Stock->DuzizCount(), 4);
  EXPECT_EQ(game->Stock->TopCard, card(9, Hearts));
  EXPECT_EQ(game->Stock->BottomCard(), card(7, Spades));
  EXPECT_EQ(faceUp(game->Stock), 0);
  EXPECT_EQ(board().Rotation_Counter(), -2) << "unlimited redeals are not counted";
  ASSERT_TRUE(board().Undo());
  EXPECT_EQ(game->Stock->DuzizCount(), 0);
  EXPECT_EQ(triple(1)->DuzizCount(), 2);

  // A custom game set to no redeal ("None") redeals nothing.
  game->Custom[0] = {255, -1, 0, 34, 1, 2, 0};
  ASSERT_TRUE(deal(1000));
  EXPECT_EQ(board().Rotation_Number, -1);
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  while (game->Stock->TopCard) game->Stock->Click();
  const std::string dealtOut = position();
  game->Stock->Click();
  EXPECT_EQ(position(), dealtOut);
  EXPECT_TRUE(game->Stock->IsEmpty());
}

TEST_F(CanfieldTest, CheckTimerIsNotRestartedByUndo) {
  ASSERT_TRUE(deal(230, 8));
  TCard* moved = column(1)->TopCard;
  column(2)->MoveCard(moved);
  tick();
  ASSERT_TRUE(game->CheckTimer().Enabled());
  game->CheckTimer().SetEnabled(false);  // the Undo command stops the clock
  ASSERT_TRUE(board().Undo());
  EXPECT_FALSE(game->CheckTimer().Enabled()) << "no handler of these games turns it back on";
  ASSERT_TRUE(board().Redo());
  EXPECT_FALSE(game->CheckTimer().Enabled());
}

}  // namespace
}  // namespace orv::test
