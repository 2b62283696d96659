// The Pyramid games: their deals and places, the free tests against the geometry of
// the layout, pairs and Kings to the discard pile, the stocks and their passes, Pyramid
// Golf's waste, the wins, and what a double click or a dry run may not do.
#include "games/GameFixture.h"

#include <set>

namespace orv::test {
namespace {

class PyramidTest : public GameTest {
 protected:
  TDeck* L(int n) const { return game->Layout(n); }
  TDeck* discard() const { return game->Discard(); }
  TDeck* side(int i) const { return game->PileSlots[static_cast<size_t>(GameSession::FoundationSlots + i - 1)]; }
  bool isFree(const TDeck* d) const {
    return game->BaseGameNumber == 192 ? game->Triangle_CardIsFree(d) : game->PyramidCardIsFree(d);
  }
  // Free by the picture: no pile of the next row down that overlaps it holds a card.
  bool freeByGeometry(const TDeck* p) const {
    int nextTop = 1 << 30;
    for (int n = 1; n <= 28; ++n)
      if (L(n)->VTop() > p->VTop()) nextTop = std::min(nextTop, L(n)->VTop());
    for (int n = 1; n <= 28; ++n) {
      const TDeck* q = L(n);
      if (q->VTop() == nextTop && std::abs(q->VLeft() - p->VLeft()) < 80 && !q->IsEmpty()) return false;
    }
    return true;
  }
  // Selects what the player would: the pile's select handler on its top card.
  struct Sel {
    bool action = false, clickable = false, onClick = false;
  };
  Sel select(TDeck* d, bool clicked) {
    Sel s;
    TCard* c = d->TopCard;
    d->OnSelect(d, c, s.action, clicked, s.clickable, s.onClick);
    return s;
  }
  void layoutOnly(int keep) {  // the first `keep` layout piles keep a card, the rest empty
    for (int n = keep + 1; n <= 28; ++n)
      while (TCard* c = L(n)->TopCard) L(n)->RemoveCard(c);
  }
};

TEST_F(PyramidTest, DealsAndPlaces) {
  ASSERT_TRUE(deal(67, 3));
  for (int n = 1; n <= 28; ++n) {
    ASSERT_EQ(L(n)->DuzizCount(), 1);
    EXPECT_TRUE(L(n)->TopCard->Face());
    EXPECT_EQ(L(n)->Tag(), 100 + n);
  }
  EXPECT_EQ(L(22)->VLeft(), 110);
  EXPECT_EQ(L(28)->VLeft(), 590);
  EXPECT_EQ(L(28)->VTop(), 310);
  EXPECT_EQ(game->Stock->DuzizCount(), 23);
  EXPECT_EQ(game->Waste->DuzizCount(), 1);
  EXPECT_TRUE(game->Stock->TopCard->Face());
  EXPECT_TRUE(discard()->IsEmpty());
  EXPECT_EQ(board().Rotation_Counter(), 1);
  EXPECT_EQ(board().Rotation_Number, 3);

  ASSERT_TRUE(deal(192, 3));
  EXPECT_EQ(L(1)->VLeft(), 630);
  EXPECT_EQ(L(7)->VLeft(), 150);
  EXPECT_EQ(L(1)->VTop(), 5);
  EXPECT_EQ(L(28)->VLeft(), 390);
  EXPECT_EQ(L(28)->VTop(), 305);
  EXPECT_EQ(game->Waste, nullptr);
  EXPECT_EQ(game->Stock->DuzizCount(), 24);
  EXPECT_FALSE(game->Stock->TopCard->Face());
  EXPECT_TRUE(side(1)->IsEmpty() && side(2)->IsEmpty());

  ASSERT_TRUE(deal(319, 3));
  EXPECT_EQ(game->Waste, nullptr);
  EXPECT_EQ(game->Stock, nullptr);
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(side(i)->DuzizCount(), 3);
    EXPECT_EQ(side(i)->VLeft(), 92 * i - 62);
  }

  ASSERT_TRUE(deal(276, 3));
  EXPECT_EQ(game->Stock->DuzizCount(), 23);
  EXPECT_FALSE(game->Stock->TopCard->Face());
  EXPECT_EQ(game->Waste->DuzizCount(), 1);
  EXPECT_EQ(board().Score(), -47);
  EXPECT_EQ(discard(), nullptr);
}

TEST_F(PyramidTest, FreeTestsMatchThePositions) {
  std::mt19937 rng(5);
  for (int n : {67, 192, 319, 276}) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n));
    for (int round = 0; round < 40; ++round) {
      for (int k = 1; k <= 28; ++k) {
        if (rng() % 3 == 0)
          while (TCard* c = L(k)->TopCard) L(k)->RemoveCard(c);
        else if (L(k)->IsEmpty())
          put(L(k), card(k % 13 + 1, Suit(k % 4 + 1), 2));
      }
      for (int k = 1; k <= 28; ++k) ASSERT_EQ(isFree(L(k)), freeByGeometry(L(k))) << "pile " << k;
    }
  }
}

TEST_F(PyramidTest, PairsAndKingsGoToTheDiscardPile) {
  ASSERT_TRUE(deal(67));
  emptyAllPiles();
  for (int n = 1; n <= 28; ++n) put(L(n), card((n - 1) % 13 + 1, Suit((n - 1) / 13 + 1)));
  // Bottom row 22..28: ranks 9, 10, 11, 12, 13 (a King), 1, 2.
  ASSERT_EQ(L(26)->TopCard->Rank(), 13);
  ASSERT_EQ(L(16)->TopCard->Rank(), 3);  // covered by 22 and 23
  // Any suits: 11 + 2 = 13.
  L(28)->Click();
  L(24)->Click();
  EXPECT_EQ(discard()->DuzizCount(), 2);
  EXPECT_TRUE(L(24)->IsEmpty());
  EXPECT_TRUE(L(28)->IsEmpty());
  board().Undo();
  EXPECT_EQ(L(24)->DuzizCount(), 1);
  EXPECT_EQ(L(28)->DuzizCount(), 1);
  EXPECT_TRUE(discard()->IsEmpty()) << "pair and discard undo together";
  // A free King by one click.
  L(26)->Click();
  EXPECT_EQ(discard()->TopCard->Rank(), 13);
  EXPECT_EQ(board().SelectedDeck, nullptr);
  // A covered King does not react: put one under row 7.
  L(16)->RemoveCard(L(16)->TopCard);
  put(L(16), card(13, Spades, 2));
  L(16)->Click();
  EXPECT_EQ(L(16)->TopCard, card(13, Spades, 2));
  EXPECT_EQ(board().SelectedDeck, nullptr);
  // A covered card takes no pair either.
  TCard* ten = L(23)->TopCard;
  EXPECT_FALSE(game->PyramidCardIsFree(L(17)));
  bool action = false;
  L(17)->OnAddWithRule(L(17), ten, action, false);
  EXPECT_FALSE(action);
}

TEST_F(PyramidTest, TheStockTurnsWithoutPairingAndDroppedCardsPair) {
  ASSERT_TRUE(deal(67));
  emptyAllPiles();
  put(game->Waste, card(6, Clubs));
  put(game->Stock, card(7, Hearts));
  put(game->Stock, card(13, Hearts));
  put(L(28), card(6, Diamonds));
  put(L(27), card(5, Spades));
  game->Stock->Click();  // a King on the stock goes to the discard pile
  EXPECT_EQ(discard()->TopCard, card(13, Hearts));
  game->Stock->Click();  // 7 onto the 6: turned, so no pair
  EXPECT_EQ(game->Waste->TopCard, card(7, Hearts));
  EXPECT_EQ(game->Waste->DuzizCount(), 2);
  L(28)->Click();
  game->Waste->Click();  // 6 dropped on the 7: a pair
  EXPECT_EQ(game->Waste->TopCard, card(6, Clubs));
  EXPECT_EQ(discard()->DuzizCount(), 3);
  // A pair on the stock's top card.
  put(game->Stock, card(8, Spades));
  L(27)->Click();
  game->Stock->Click();
  EXPECT_EQ(discard()->TopCard, card(5, Spades));
  EXPECT_TRUE(game->Stock->IsEmpty());
}

TEST_F(PyramidTest, PyramidPassesThroughTheStockThreeTimes) {
  ASSERT_TRUE(deal(67));
  for (int pass = 1; pass <= 3; ++pass) {
    SCOPED_TRACE(pass);
    while (game->Stock->TopCard) game->Stock->Click();
    EXPECT_EQ(game->Stock->ShowEmpty(), pass < 3 ? 3 : 2);
    game->Stock->Click();  // the empty stock redeals, or not after the third
  }
  EXPECT_TRUE(game->Stock->IsEmpty()) << "after the third pass the empty stock ignores clicks";
  EXPECT_EQ(board().Rotation_Counter(), 3);
  tick();
  // With "Unlimited" the stock never takes the no-redeal look, so it is not stuck.
  game->Custom[0] = {67, -2, 0, 0, 0, 0, 0};
  ASSERT_TRUE(deal(1000));
  EXPECT_EQ(board().Rotation_Number, -2);
  for (int pass = 1; pass <= 4; ++pass) {
    while (game->Stock->TopCard) game->Stock->Click();
    EXPECT_EQ(game->Stock->ShowEmpty(), 3);
    game->Stock->Click();
    EXPECT_FALSE(game->Stock->IsEmpty());
  }
  while (game->Stock->TopCard) game->Stock->Click();
  EXPECT_FALSE(game->CheckStuck());
}

TEST_F(PyramidTest, TriangleGizaAndGolfStocks) {
  ASSERT_TRUE(deal(192));
  while (game->Stock->DuzizCount() > 1) game->Stock->RemoveCard(game->Stock->TopCard);
  TCard* lone = game->Stock->TopCard;
  game->Stock->Click();
  EXPECT_EQ(side(1)->TopCard, lone);
  EXPECT_TRUE(lone->Face());
  EXPECT_TRUE(side(2)->IsEmpty());
  // Two dealt cards never pair with what they cover.
  emptyAllPiles();
  put(side(1), card(6, Clubs));
  put(side(2), card(3, Clubs));
  put(game->Stock, card(10, Hearts), false);
  put(game->Stock, card(7, Hearts), false);
  game->Stock->Click();
  EXPECT_EQ(side(1)->TopCard, card(7, Hearts));
  EXPECT_EQ(side(2)->TopCard, card(10, Hearts));
  EXPECT_TRUE(discard()->IsEmpty());
  board().Undo();
  EXPECT_EQ(game->Stock->DuzizCount(), 2);

  // Giza: an emptied side pile stays empty.
  ASSERT_TRUE(deal(319));
  emptyAllPiles();
  put(side(1), card(13, Clubs));
  side(1)->Click();
  EXPECT_TRUE(side(1)->IsEmpty());
  put(L(28), card(4, Clubs));
  bool action = true;
  TCard* c = L(28)->TopCard;
  side(1)->OnAddWithRule(side(1), c, action, false);
  EXPECT_FALSE(action);

  // Pyramid Golf: a rank either way, round the corner; no redeal.
  ASSERT_TRUE(deal(276));
  emptyAllPiles();
  put(game->Waste, card(1, Clubs));
  put(L(28), card(13, Hearts));
  put(L(27), card(1, Spades));
  put(L(26), card(5, Spades));
  L(28)->Click();
  game->Waste->Click();
  EXPECT_EQ(game->Waste->TopCard, card(13, Hearts)) << "a King on an Ace";
  L(27)->Click();
  game->Waste->Click();
  EXPECT_EQ(game->Waste->TopCard, card(1, Spades)) << "an Ace on a King";
  L(26)->Click();
  game->Waste->Click();
  EXPECT_EQ(L(26)->TopCard, card(5, Spades));
  if (board().SelectedDeck) board().SelectedDeck->Click();
  put(game->Stock, card(9, Diamonds), false);
  game->Stock->Click();
  EXPECT_EQ(game->Waste->TopCard, card(9, Diamonds));
  EXPECT_TRUE(card(9, Diamonds)->Face());
  const std::string out = position();
  game->Stock->Click();  // empty: no redeal
  EXPECT_EQ(position(), out);
}

TEST_F(PyramidTest, WinsCountTheDiscardPileOrTheWaste) {
  for (int n : {67, 192, 319, 276}) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n));
    TDeck* target = n == 276 ? game->Waste : discard();
    emptyAllPiles();
    for (int i = 1; i <= 51; ++i) put(target, game->CardPool[static_cast<size_t>(i)]);
    put(L(28), game->CardPool[52]);
    tick();
    EXPECT_FALSE(game->Won);
    L(28)->RemoveCard(game->CardPool[52]);
    put(target, game->CardPool[52]);
    tick();
    EXPECT_TRUE(game->Won);
  }
}

TEST_F(PyramidTest, DoubleClicksInDragOnlyPlayActOnlyOnFreeCards) {
  ctx->DragToMove = true;
  ctx->ClickToMove = false;
  for (int n : {67, 192, 276}) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    // A covered pile and a free pile that would take it. Triangle's pile 1 ends its
    // row, so one pile covers it.
    const std::vector<int> cover = n == 192 ? std::vector<int>{8} : std::vector<int>{2, 3};
    put(L(1), card(6, Hearts));
    for (int k : cover) put(L(k), card(9, Suit(k % 4 + 1)));
    TDeck* target = n == 192 ? side(1) : game->Waste;
    put(target, card(n == 276 ? 5 : 7, Spades));
    ASSERT_FALSE(isFree(L(1)));
    L(1)->DblClick();
    EXPECT_EQ(L(1)->TopCard, card(6, Hearts)) << "covered";
    // Once free, the same double click plays it.
    for (int k : cover)
      while (TCard* c = L(k)->TopCard) L(k)->RemoveCard(c);
    ASSERT_TRUE(isFree(L(1)));
    L(1)->DblClick();
    EXPECT_TRUE(L(1)->IsEmpty());
  }
}

TEST_F(PyramidTest, DryRunsLeaveTheCheckTimerAsTheyFoundIt) {
  ASSERT_TRUE(deal(67));
  emptyAllPiles();
  put(L(28), card(13, Clubs));
  put(game->Waste, card(13, Hearts));
  put(game->Stock, card(13, Spades));
  for (bool on : {true, false}) {
    for (TDeck* d : {L(28), game->Waste, game->Stock}) {
      game->CheckTimer().SetEnabled(on);
      const Sel s = select(d, false);
      EXPECT_TRUE(s.onClick);
      EXPECT_EQ(game->CheckTimer().Enabled(), on) << d->DeckID();
      EXPECT_EQ(discard()->DuzizCount(), 0) << "a dry run moves nothing";
    }
  }
  EXPECT_FALSE(game->CheckStuck());
}

}  // namespace
}  // namespace orv::test
