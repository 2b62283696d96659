// Napoleon Leaves Moscow and Napoleon Takes Moscow: which reserve cards are exposed,
// what an empty column takes, group moves, and foundation cards taken back.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class NapoleonTest : public GameTest {
 protected:
  bool selectable(TDeck* d) {
    TCard* c = d->TopCard;
    bool action = false, clickable = false, onClick = false;
    d->OnSelect(d, c, action, false, clickable, onClick);
    return action;
  }
  std::vector<int> playable() {
    std::vector<int> out;
    for (int i = 16; i >= 1; --i)
      if (game->Reserve(i)->TopCard && selectable(game->Reserve(i))) out.push_back(i);
    return out;
  }
  bool takes(TDeck* d, TCard* c) {
    bool action = false;
    d->OnAddWithRule(d, c, action, false);
    return action;
  }
};

TEST_F(NapoleonTest, TheDealFillsTableauReserveAndStock) {
  for (int n : {25, 26}) {
    ASSERT_TRUE(deal(n, 8));
    const int perPile = n == 25 ? 5 : 4;
    for (int i = 1; i <= 8; ++i) {
      EXPECT_EQ(game->Tableau(i)->DuzizCount(), perPile);
      EXPECT_EQ(game->Tableau(i)->FillEmpty, 13);
    }
    for (int i = 1; i <= 16; ++i) EXPECT_EQ(game->Reserve(i)->DuzizCount(), 1);
    EXPECT_EQ(game->Stock->DuzizCount(), 104 - 8 * perPile - 16);
    EXPECT_EQ(playable(), std::vector<int>{16});
  }
}

TEST_F(NapoleonTest, TheLowestExposedReserveCardsPlay) {
  ASSERT_TRUE(deal(25, 8));
  emptyAllPiles();
  for (int i = 1; i <= 15; ++i) put(game->Reserve(i), card(i % 13 + 1, Clubs + i % 4, 1 + i / 13));
  EXPECT_EQ(playable(), (std::vector<int>{15, 14}));
  game->Tableau(1)->MoveCard(game->Reserve(15)->TopCard);
  EXPECT_EQ(playable(), std::vector<int>{14});
  game->Tableau(1)->MoveCard(game->Reserve(14)->TopCard);
  EXPECT_EQ(playable(), std::vector<int>{13});
  game->Tableau(1)->MoveCard(game->Reserve(13)->TopCard);
  EXPECT_EQ(playable(), (std::vector<int>{12, 11}));
  // Its neighbour played first, the third of a row stays open; then the row below.
  game->Tableau(1)->MoveCard(game->Reserve(11)->TopCard);
  EXPECT_EQ(playable(), std::vector<int>{12});
  game->Tableau(1)->MoveCard(game->Reserve(12)->TopCard);
  EXPECT_EQ(playable(), std::vector<int>{10});
  // All gone: nothing is selectable and a tick does nothing to the reserve.
  emptyAllPiles();
  for (int i = 1; i <= 16; ++i) EXPECT_FALSE(selectable(game->Reserve(i)));
  tick();
  EXPECT_EQ(cardsOnBoard(), 0);
}

TEST_F(NapoleonTest, TheTimerPlaysFromTheExposedReserveCardsOnly) {
  ASSERT_TRUE(deal(25, 8));
  emptyAllPiles();
  for (int i = 1; i <= 12; ++i) put(game->Reserve(i), card(5 + (i - 1) / 4, 1 + (i - 1) % 4));
  put(game->Reserve(1), card(1, Hearts));   // covered: stays
  put(game->Reserve(11), card(1, Spades));  // exposed beside pile 12
  tick();
  EXPECT_EQ(game->Foundation(1)->TopCard, card(1, Spades));
  EXPECT_EQ(game->Reserve(1)->TopCard, card(1, Hearts));
}

TEST_F(NapoleonTest, ColumnsKingsGroupsAndFoundationCards) {
  for (int n : {25, 26}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 8));
    emptyAllPiles();
    EXPECT_TRUE(takes(game->Tableau(1), put(game->Tableau(2), card(13, Hearts))));
    EXPECT_FALSE(takes(game->Tableau(1), put(game->Tableau(3), card(12, Hearts))));
    // A run of two in suit onto a fitting card: a group in Leaves Moscow only.
    emptyAllPiles();
    put(game->Tableau(1), card(10, Spades));
    TCard* nine = put(game->Tableau(2), card(9, Spades));
    put(game->Tableau(2), card(8, Spades));
    bool action = false;
    game->Tableau(2)->OnDragSelect(nine, action);
    EXPECT_EQ(action, n == 25);
    EXPECT_TRUE(takes(game->Tableau(1), nine));
    // A foundation card comes back unless it is an Ace.
    TDeck* f = game->Foundation(1);
    put(f, card(1, Diamonds));
    EXPECT_FALSE(selectable(f));
    put(f, card(2, Diamonds));
    EXPECT_TRUE(selectable(f));
  }
}

}  // namespace
}  // namespace orv::test
