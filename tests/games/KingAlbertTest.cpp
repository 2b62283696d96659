// King Albert and the games with one-card reserve piles: deals, scores and pile order,
// reserves that take nothing, foundation cards that may come back, Obstacle Race's
// face-down cards and narrow empty piles, runs by group rule, Flower Garden's
// overlapping reserve after an undo or a cancelled drag, and play from the reserve.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

using KingAlbertTest = GameTest;

std::vector<int> pileCounts(GameSession& g, int first, int n) {
  std::vector<int> out;
  for (int i = 1; i <= n; ++i) out.push_back(g.SlotAt(first, i)->DuzizCount());
  return out;
}

TEST_F(KingAlbertTest, DealsScoresAndPileOrder) {
  using V = std::vector<int>;
  struct Case {
    int game;
    V tableau;
    int reserves, aces, score, firstFoundationId;
  };
  const Case cases[] = {
      {6, {9, 8, 7, 6, 5, 4, 3, 2, 1}, 7, 0, -52, 1},    {100, {7, 7, 7, 6, 5, 4, 3, 2, 1}, 6, 4, -32, 2},
      {106, {9, 8, 7, 6, 5, 4, 3, 2, 1}, 7, 0, -52, 2},  {59, V(7, 5), 13, 4, -32, 2},
      {5, V(6, 6), 16, 0, -52, 1},                       {290, V(6, 6), 16, 0, -52, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(k.game)]);
    ASSERT_TRUE(deal(k.game, 606));
    const int n = static_cast<int>(k.tableau.size());
    EXPECT_EQ(pileCounts(*game, GameSession::TableauSlots, n), k.tableau);
    EXPECT_EQ(T(n + 1), nullptr);
    for (int i = 1; i <= k.reserves; ++i) {
      ASSERT_EQ(R(i)->DuzizCount(), 1);
      EXPECT_TRUE(R(i)->TopCard->Face());
      EXPECT_EQ(R(i)->TipString, QStringLiteral("Play cards from the Reserve to the foundations and to the tableau"));
    }
    EXPECT_EQ(R(k.reserves + 1), nullptr);
    int up = 0;
    for (int i = 1; i <= 4; ++i) up += F(i)->DuzizCount();
    EXPECT_EQ(up, k.aces);
    if (k.aces) {
      EXPECT_EQ(F(1)->TopCard, card(1, Spades));
      EXPECT_EQ(F(4)->TopCard, card(1, Clubs));
    }
    EXPECT_EQ(board().Score(), k.score);
    EXPECT_EQ(F(1)->DeckID(), k.firstFoundationId);
    EXPECT_EQ(cardsOnBoard(), 52);
    EXPECT_EQ(game->Waste, nullptr);
    EXPECT_EQ(T(1)->Tag(), 4);
  }
  // Obstacle Race: face down, up, down, up, down, up from the bottom of each pile.
  for (int n : {5, 290}) {
    ASSERT_TRUE(deal(n));
    for (int i = 1; i <= 6; ++i) {
      int j = 1;
      for (TCard* c = T(i)->BottomCard(); c; c = c->CardAbove(), ++j) EXPECT_EQ(c->Face(), j % 2 == 0) << n;
    }
  }
  // Brigade's reserves stand in three columns; King Albert's in a row below the tableau.
  ASSERT_TRUE(deal(59));
  EXPECT_EQ(R(5)->VLeft(), 555 + 73);
  EXPECT_EQ(R(5)->VTop(), 5 + 98);
  EXPECT_EQ(R(1)->EmptyDeckTipString, QStringLiteral("No building"));
  ASSERT_TRUE(deal(6));
  EXPECT_EQ(R(7)->VLeft(), 161 + 78 * 6);
  EXPECT_EQ(R(7)->VTop(), 430);
}

TEST_F(KingAlbertTest, FlowerGardenAndBouquetDealAlike) {
  ASSERT_TRUE(deal(14, 77));
  const std::string flower = position();
  // Foundations, the six beds (reserve slots), then the sixteen reserve cards.
  EXPECT_EQ(F(1)->DeckID(), 1);
  EXPECT_EQ(R(1)->DeckID(), 5);
  EXPECT_EQ(T(1)->DeckID(), 11);
  EXPECT_EQ(pileCounts(*game, GameSession::ReserveSlots, 6), std::vector<int>(6, 6));
  EXPECT_EQ(pileCounts(*game, GameSession::TableauSlots, 16), std::vector<int>(16, 1));
  for (int i = 1; i <= 16; ++i) EXPECT_EQ(T(i)->Tag(), 10 + i);
  EXPECT_EQ(R(5)->VLeft(), 5 + 259);
  EXPECT_EQ(R(5)->VTop(), 240);
  EXPECT_EQ(board().Score(), -52);
  ASSERT_TRUE(deal(309, 77));
  EXPECT_EQ(position(), flower);
}

TEST_F(KingAlbertTest, ReservePilesTakeNothing) {
  for (int n : {6, 100, 59, 5, 14, 125}) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n));
    // The reserve group: Flower Garden keeps its reserve cards in the tableau slots.
    auto reserve = [&](int i) { return n == 14 ? T(i) : R(i); };
    auto pile = [&](int i) { return n == 14 ? R(i) : T(i); };
    TDeck* r = reserve(2);
    TCard* top = pile(1)->TopCard;
    EXPECT_FALSE(accepts(r, top));
    game->Board().WarnEnabled = false;
    const std::string before = position();
    pile(1)->Click();
    r->Click();
    if (TDeck* s = board().SelectedDeck) s->Click();
    EXPECT_EQ(position(), before);
    // Emptied, it still takes nothing.
    emptyAllPiles();
    put(pile(1), card(5, Hearts));
    EXPECT_FALSE(accepts(r, card(5, Hearts)));
  }
}

TEST_F(KingAlbertTest, FoundationCardsComeBackButNeverAnAce) {
  const std::map<int, bool> comesBack = {{6, true}, {100, true}, {106, true}, {113, true},
                                         {59, false}, {5, false}, {14, false}, {97, false}};
  for (const auto& [n, back] : comesBack) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    put(F(1), card(1, Spades));
    put(F(1), card(2, Spades));
    TDeck* target = n == 14 ? R(1) : T(1);
    put(target, card(3, Hearts));
    auto selectable = [&](TCard* c) {
      bool action = false, clickable = false, onClick = false;
      TCard* x = c;
      F(1)->OnSelect(F(1), x, action, false, clickable, onClick);
      return action;
    };
    EXPECT_EQ(selectable(card(2, Spades)), back);
    EXPECT_FALSE(selectable(card(1, Spades)));
    if (back) {
      F(1)->Click();
      target->Click();
      EXPECT_EQ(target->TopCard, card(2, Spades));
    }
  }
}

TEST_F(KingAlbertTest, ObstacleRaceTurnsUpWhatAMoveUncoversInTheSameStep) {
  ASSERT_TRUE(deal(5));
  emptyAllPiles();
  put(T(1), card(4, Clubs), false);
  put(T(1), card(9, Hearts));
  put(T(2), card(10, Spades));
  board().ClearUndo();
  T(1)->Click();
  T(2)->Click();
  ASSERT_EQ(T(2)->TopCard, card(9, Hearts));
  EXPECT_TRUE(card(4, Clubs)->Face());
  board().Undo();
  EXPECT_EQ(board().UndoIndex, -1);
  EXPECT_FALSE(card(4, Clubs)->Face());
  EXPECT_EQ(T(1)->TopCard, card(9, Hearts));
}

TEST_F(KingAlbertTest, GroupRulesMoveWholeRunsAndObstacleRaceIIsEmptyPilesTakeOneCard) {
  // A run of five down by alternate colour (so also simply down) with no empty pile.
  for (int n : {106, 5, 290, 14, 138}) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    auto pile = [&](int i) { return n == 14 ? R(i) : T(i); };
    const std::vector<TCard*> run = {card(9, Spades), card(8, Hearts), card(7, Clubs), card(6, Diamonds),
                                     card(5, Spades)};
    for (TCard* c : run) put(pile(1), c);
    put(pile(2), card(10, Hearts));
    EXPECT_TRUE(canLift(run[0]));
    EXPECT_TRUE(canDrop(run[0], pile(2)));
    EXPECT_TRUE(accepts(pile(2), run[4])) << "a click finds the run's foot";
    TDeck* empty = pile(3);
    ASSERT_TRUE(empty->IsEmpty());
    EXPECT_EQ(canDrop(run[0], empty), n != 290);
    EXPECT_TRUE(canDrop(run[4], empty));
  }
}

TEST_F(KingAlbertTest, FlowerGardensReserveRedrawsLeftToRightAfterUndoAndCancelledDrag) {
  ASSERT_TRUE(deal(14, 3));
  board().WarnEnabled = false;
  auto inOrder = [&] {
    const auto& z = board().ZOrder();
    auto at = [&](TCard* c) { return std::find(z.begin(), z.end(), c) - z.begin(); };
    for (int i = 1; i < 16; ++i)
      if (T(i)->TopCard && T(i + 1)->TopCard && at(T(i)->TopCard) > at(T(i + 1)->TopCard)) return false;
    return true;
  };
  ASSERT_TRUE(inOrder());
  // Find a reserve card some bed takes, move it there, undo: it is drawn under its
  // right neighbour again.
  bool moved = false;
  for (int i = 1; i <= 15 && !moved; ++i)
    for (int b = 1; b <= 6 && !moved; ++b)
      if (accepts(R(b), T(i)->TopCard)) {
        T(i)->Click();
        R(b)->Click();
        moved = T(i)->IsEmpty();
        ASSERT_TRUE(moved);
        board().Undo();
        EXPECT_FALSE(T(i)->IsEmpty());
        EXPECT_TRUE(inOrder());
      }
  EXPECT_TRUE(moved) << "this deal has a reserve card a bed takes";
  // A drag from a reserve card dropped on nothing comes back under its neighbour.
  ctx->DragToMove = true;
  TCard* c = T(3)->TopCard;
  const QPoint from = c->Pos() + QPoint(5, 40);
  DragController dc(board());
  dc.press(Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, from);
  dc.move(Qt::LeftButton, Qt::NoModifier, from + QPoint(8, 8));
  ASSERT_TRUE(dc.dragging());
  dc.move(Qt::LeftButton, Qt::NoModifier, QPoint(2000, 2000));
  dc.release(Qt::LeftButton, Qt::NoButton, Qt::NoModifier, QPoint(2000, 2000));
  EXPECT_EQ(c->HostDeck, T(3));
  EXPECT_TRUE(inOrder());
}

TEST_F(KingAlbertTest, CheckHandlersPlayFromTheReserveToo) {
  // The last reserve pile of each (Flower Garden's sit in the tableau slots).
  const std::map<int, int> lastReserve = {{6, 7}, {100, 6}, {59, 13}, {5, 16}, {14, 16}};
  for (const auto& [n, last] : lastReserve) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    game->AutoPlayOff = 0;
    for (int i = 1; i <= 4; ++i) put(F(i), card(1, Suit(i)));
    put(n == 14 ? T(last) : R(last), card(2, Hearts));
    tick();
    EXPECT_EQ(F(3)->TopCard, card(2, Hearts));
  }
}

}  // namespace
}  // namespace orv::test
