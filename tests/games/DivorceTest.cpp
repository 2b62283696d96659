// Divorce, Strip, Stalactites and Constitution: the deals and their scores, Divorce's
// foundations by twos and its heaps, Strip's open foundations, the display cards that
// fix and close Stalactites' and Constitution's foundations, Constitution's deal that
// plays the stock without starting the game, and a win of each through its own check
// handler.
#include "games/GameFixture.h"

#include <array>

namespace orv::test {
namespace {

class DivorceTest : public GameTest {
 protected:
  void clear() {
    emptyAllPiles();
    board().ClearUndo();
  }
  // Takes the card from wherever it lies onto d, face up.
  TCard* place(TDeck* d, TCard* c) {
    if (c->HostDeck) c->HostDeck->RemoveCard(c);
    return put(d, c);
  }
  int onFoundations() const {
    int n = 0;
    for (int i = 1; i <= 8; ++i)
      if (TDeck* f = game->Foundation(i)) n += f->DuzizCount();
    return n;
  }
  // Foundation i holds Count cards of one suit from one rank above its display card.
  void buildAboveDisplay(int i, int displayRank, int suit, int pack, int count) {
    place(R(i), card(displayRank, suit, pack));
    for (int k = 1; k <= count; ++k) place(F(i), card((displayRank + k - 1) % 13 + 1, suit, pack));
  }
};

TEST_F(DivorceTest, DealsAndScoresAfterTheDeal) {
  for (std::uint32_t seed : {1u, 99u}) {
    SCOPED_TRACE(seed);
    ASSERT_TRUE(deal(85, seed));
    EXPECT_EQ(board().Score(), -12);
    EXPECT_EQ(game->Stock->DuzizCount(), 44);
    for (TCard* c = game->Stock->TopCard; c; c = c->CardBelow) EXPECT_TRUE(c->Face());
    // Kings, then Queens, of Spades, Hearts, Diamonds, Clubs.
    for (int i = 1; i <= 8; ++i) {
      ASSERT_EQ(F(i)->DuzizCount(), 1) << i;
      EXPECT_EQ(F(i)->TopCard->Rank(), i <= 4 ? 13 : 12) << i;
      EXPECT_EQ(F(i)->TopCard->Suit(), i <= 4 ? 5 - i : 9 - i) << i;
    }
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(T(i)->IsEmpty());
    EXPECT_EQ(game->Waste, nullptr);

    for (int n : {86, 141}) {
      ASSERT_TRUE(deal(n, seed));
      EXPECT_EQ(board().Score(), -52) << n;
    }
    ASSERT_TRUE(deal(86, seed));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(T(i)->DuzizCount(), 13);
    ASSERT_TRUE(deal(141, seed));
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(T(i)->DuzizCount(), 6);
    for (int i = 9; i <= 10; ++i) EXPECT_TRUE(T(i)->IsEmpty());
    for (int i = 1; i <= 4; ++i) {
      ASSERT_EQ(R(i)->DuzizCount(), 1);
      EXPECT_EQ(F(i)->CardVal(), R(i)->TopCard->Rank() % 13 + 1);
      EXPECT_TRUE(F(i)->IsEmpty());
    }
  }
}

TEST_F(DivorceTest, DivorceBuildsDownByTwosInSuitFromTheStockAndTheHeaps) {
  ASSERT_TRUE(deal(85, 3));
  TDeck* stock = game->Stock;
  // A Jack of Spades only on the King of Spades pile.
  TCard* jack = place(stock, card(11, Spades));
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(accepts(F(i), jack), i == 1) << i;
  EXPECT_FALSE(accepts(F(1), place(stock, card(11, Hearts)))) << "another suit";
  EXPECT_FALSE(accepts(F(1), place(stock, card(12, Spades)))) << "one below";

  // A King pile ends with its Ace, a Queen pile with its Two.
  clear();
  for (int r : {13, 11, 9, 7, 5, 3}) place(F(1), card(r, Spades));
  for (int r : {12, 10, 8, 6, 4}) place(F(5), card(r, Spades));
  EXPECT_TRUE(accepts(F(1), place(stock, card(1, Spades))));
  F(1)->MoveCard(stock->TopCard);
  EXPECT_TRUE(accepts(F(5), place(stock, card(2, Spades))));
  F(5)->MoveCard(stock->TopCard);
  EXPECT_EQ(F(1)->DuzizCount(), 7);
  EXPECT_EQ(F(5)->DuzizCount(), 6);
  for (int r = 1; r <= 13; ++r) {
    EXPECT_FALSE(accepts(F(1), place(stock, card(r, Clubs))));
    EXPECT_FALSE(accepts(F(5), stock->TopCard));
  }

  // The heaps take only the stock's top card, and give only to a foundation.
  clear();
  place(F(2), card(13, Hearts));
  TCard* heapCard = place(T(2), card(11, Hearts));
  TCard* stockCard = place(stock, card(5, Clubs));
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(accepts(T(i), stockCard)) << i;
  EXPECT_FALSE(accepts(T(1), heapCard)) << "heap to heap";
  EXPECT_FALSE(accepts(T(1), F(2)->TopCard)) << "foundation to heap";
  EXPECT_TRUE(accepts(F(2), heapCard));
  EXPECT_FALSE(accepts(stock, heapCard));
  game->MoveTopCardToFoundation(T(2));
  EXPECT_EQ(heapCard->HostDeck, F(2));
}

TEST_F(DivorceTest, StripFoundationsTakeAnyCardFirstAndHaveNoLimit) {
  ASSERT_TRUE(deal(86, 4));
  clear();
  for (int r : {1, 7, 13})
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(accepts(F(i), place(T(1), card(r, Hearts)))) << "any card starts";
  for (int r = 1; r <= 13; ++r) place(F(1), card(r, Clubs));
  // Thirteen cards, and the Ace of another suit goes on round the King.
  EXPECT_TRUE(accepts(F(1), place(T(1), card(1, Diamonds))));
  F(1)->MoveCard(T(1)->TopCard);
  EXPECT_EQ(F(1)->DuzizCount(), 14);
  // On an Ace: a King or a Two of any suit; on a Seven: a Six or an Eight.
  EXPECT_TRUE(accepts(F(1), place(T(2), card(13, Spades))));
  EXPECT_TRUE(accepts(F(1), place(T(2), card(2, Hearts))));
  EXPECT_FALSE(accepts(F(1), place(T(2), card(3, Hearts))));
  place(F(2), card(7, Spades));
  EXPECT_TRUE(accepts(F(2), place(T(3), card(6, Diamonds))));
  EXPECT_TRUE(accepts(F(2), place(T(3), card(8, Hearts))));
  EXPECT_FALSE(accepts(F(2), place(T(3), card(7, Hearts))));
  EXPECT_FALSE(accepts(T(4), T(3)->TopCard)) << "no building on the tableau";
}

TEST_F(DivorceTest, StalactitesQueenDisplayCardClosesAKingFirstFoundation) {
  ASSERT_TRUE(deal(141, 5));
  clear();
  // Bases King, Three, Four, Five.
  for (int i = 1; i <= 4; ++i) place(R(i), card(i == 1 ? 12 : i, Spades));
  game->SetBasesAboveIndicators(4);
  EXPECT_EQ(F(1)->CardVal(), 13);
  EXPECT_FALSE(accepts(F(1), place(T(1), card(1, Hearts))));
  EXPECT_FALSE(accepts(F(1), place(T(1), card(12, Hearts))));
  EXPECT_TRUE(accepts(F(1), place(T(1), card(13, Hearts))));
  game->Stalactites_DoubleSelect(T(1));
  ASSERT_EQ(F(1)->TopCard, card(13, Hearts));
  for (int r = 1; r <= 11; ++r) place(F(1), card(r, Clubs));
  ASSERT_EQ(F(1)->DuzizCount(), 12);
  // Another Queen is not played there by a double click: it goes to a cell.
  place(T(2), card(12, Hearts));
  game->Stalactites_DoubleSelect(T(2));
  EXPECT_EQ(card(12, Hearts)->HostDeck, T(9));
  tick();
  EXPECT_EQ(F(1)->DuzizCount(), 13);
  EXPECT_EQ(F(1)->TopCard, card(12, Spades));
  EXPECT_TRUE(R(1)->IsEmpty());
}

TEST_F(DivorceTest, StalactitesDoubleClickSendsUpThenToACellButNeverCellToCell) {
  ASSERT_TRUE(deal(141, 6));
  clear();
  // Bases Five, Ten, Eight, Ace.
  for (int i = 1; i <= 4; ++i) place(R(i), card(std::array{4, 9, 7, 13}[static_cast<size_t>(i - 1)], Spades));
  game->SetBasesAboveIndicators(4);
  TCard* five = place(T(1), card(5, Hearts));
  TCard* two = place(T(2), card(2, Hearts));
  TCard* three = place(T(3), card(3, Hearts));
  game->Stalactites_DoubleSelect(T(1));
  EXPECT_EQ(five->HostDeck, F(1)) << "an empty foundation of its rank";
  game->Stalactites_DoubleSelect(T(2));
  EXPECT_EQ(two->HostDeck, T(9));
  game->Stalactites_DoubleSelect(T(3));
  EXPECT_EQ(three->HostDeck, T(10));
  TCard* jack = place(T(4), card(11, Hearts));
  game->Stalactites_DoubleSelect(T(4));
  EXPECT_EQ(jack->HostDeck, T(4)) << "both cells full";
  // A cell card that fits no foundation stays, though the other cell is empty.
  T(9)->RemoveCard(two);
  put(T(5), two);
  game->Stalactites_DoubleSelect(T(10));
  EXPECT_EQ(three->HostDeck, T(10));
  EXPECT_TRUE(T(9)->IsEmpty());
  // The cells take a single top card, and only while empty.
  EXPECT_TRUE(accepts(T(9), jack));
  EXPECT_FALSE(accepts(T(10), jack));
  place(T(4), card(10, Hearts));
  EXPECT_FALSE(accepts(T(9), jack)) << "not the top card";
  EXPECT_FALSE(accepts(T(1), T(4)->TopCard)) << "no building on the tableau";
}

TEST_F(DivorceTest, ConstitutionDealStartsEveryFoundationWithoutStartingTheGame) {
  int firstActions = 0;
  board().OnGameStarted.Set([&](TDeck*) { ++firstActions; });
  for (std::uint32_t seed : {1u, 2u, 3u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(seed);
    ASSERT_TRUE(deal(118, seed));
    EXPECT_EQ(firstActions, 0);
    EXPECT_EQ(board().GameStarted(), 0);
    EXPECT_EQ(board().MoveCount, 0);
    for (int j = 1; j <= 8; ++j) {
      ASSERT_EQ(F(j)->DuzizCount(), 1) << j;
      ASSERT_EQ(R(j)->DuzizCount(), 1) << j;
      EXPECT_EQ(F(j)->TopCard->Rank(), R(j)->TopCard->Rank() % 13 + 1) << j;
      EXPECT_EQ(F(j)->CardVal(), F(j)->TopCard->Rank()) << j;
    }
    EXPECT_EQ(board().Score(), -104 + 5 * onFoundations());
    // Whole rounds of eight left the stock; what did not go up lies on the tableau.
    const int dealt = 96 - game->Stock->DuzizCount();
    EXPECT_EQ(dealt % 8, 0);
    EXPECT_GT(dealt, 0);
    int onTableau = 0;
    for (int k = 1; k <= 8; ++k) onTableau += T(k)->DuzizCount();
    EXPECT_EQ(onTableau + 8, dealt);
  }
  // The player's first stock click is the first action and a move.
  const int before = T(1)->DuzizCount();
  game->Stock->Click();
  EXPECT_EQ(T(1)->DuzizCount(), before + 1);
  EXPECT_EQ(firstActions, 1);
  EXPECT_EQ(board().GameStarted(), 1);
  EXPECT_EQ(board().MoveCount, 1);
}

TEST_F(DivorceTest, ConstitutionDealsWhileAClickIsInProgress) {
  // New Game from inside a click (a won box's answer, a menu): the deal still plays the stock.
  board().ClickInProgress = true;
  ASSERT_TRUE(deal(118, 8));
  for (int j = 1; j <= 8; ++j) EXPECT_EQ(F(j)->DuzizCount(), 1) << j;
  EXPECT_LT(game->Stock->DuzizCount(), 96);
  EXPECT_EQ(board().MoveCount, 0);
}

TEST_F(DivorceTest, EachIsWonThroughItsOwnCheckHandler) {
  {
    SCOPED_TRACE("Divorce");
    ASSERT_TRUE(deal(85, 7));
    clear();
    for (int s = 1; s <= 4; ++s) {
      for (int r = 13; r >= 1; r -= 2) place(F(5 - s), card(r, s));
      for (int r = 12; r >= 2; r -= 2) place(F(9 - s), card(r, s));
    }
    place(T(3), card(1, Spades));
    tick();
    EXPECT_FALSE(game->Won);
    game->MoveTopCardToFoundation(T(3));
    ASSERT_EQ(F(1)->DuzizCount(), 7);
    tick();
    EXPECT_TRUE(game->Won);
  }
  {
    SCOPED_TRACE("Strip");
    ASSERT_TRUE(deal(86, 7));
    clear();
    for (int s = 1; s <= 4; ++s)
      for (int r = 1; r <= 13; ++r) place(F(s), card(r, s));
    place(T(4), card(13, Spades));
    tick();
    EXPECT_FALSE(game->Won);
    F(5)->MoveCard(T(4)->TopCard);
    tick();
    EXPECT_TRUE(game->Won);
  }
  {
    SCOPED_TRACE("Stalactites");
    ASSERT_TRUE(deal(141, 7));
    clear();
    const int display[4] = {12, 13, 1, 6};
    for (int i = 1; i <= 4; ++i) buildAboveDisplay(i, display[i - 1], i, 1, i == 4 ? 11 : 12);
    game->SetBasesAboveIndicators(4);
    place(T(8), card(5, 4));
    tick();
    EXPECT_FALSE(game->Won);
    EXPECT_TRUE(R(1)->IsEmpty());
    EXPECT_FALSE(R(4)->IsEmpty());
    game->Stalactites_DoubleSelect(T(8));
    tick();
    EXPECT_TRUE(game->Won);
  }
  {
    SCOPED_TRACE("Constitution");
    ASSERT_TRUE(deal(118, 7));
    clear();
    for (int i = 1; i <= 8; ++i) buildAboveDisplay(i, i + 3, (i - 1) % 4 + 1, (i - 1) / 4 + 1, i == 8 ? 11 : 12);
    game->SetBasesAboveIndicators(8);
    // Foundation 8 (display 11 of Spades, second pack) lacks its Ten.
    place(T(2), card(10, Spades, 2));
    tick();
    EXPECT_FALSE(game->Won);
    game->MoveTopCardToFoundation(T(2));
    ASSERT_EQ(F(8)->DuzizCount(), 12);
    tick();
    EXPECT_TRUE(game->Won);
  }
}

}  // namespace
}  // namespace orv::test
