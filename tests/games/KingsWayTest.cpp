// King's Way, Fort and Robert: their deals, King's Way's waste and its one redeal,
// Fort's refills from the column and the waste, Robert's foundation and its end, and a
// win of each through its own check handler.
#include "games/GameFixture.h"

#include "games/nonbuilding/NonBuildingGames.h"

namespace orv::test {
namespace {

constexpr int KingsWay = 341, Fort = 334, Robert = 168;

class KingsWayTest : public GameTest {
 protected:
  TDeck* aces() { return R(1); }
  TDeck* kingRow(int i) { return game->SlotAt(NonBuildingGames::FortKingSlots, i); }
  // Takes the card from wherever it lies onto d.
  TCard* place(TDeck* d, TCard* c, bool faceUp = true) {
    if (c->HostDeck) c->HostDeck->RemoveCard(c);
    return put(d, c, faceUp);
  }
  // d holds c alone; its own cards leave the table.
  TCard* only(TDeck* d, TCard* c) {
    while (TCard* t = d->TopCard) {
      d->RemoveCard(t);
      t->Hide();
    }
    return place(d, c);
  }
  static std::vector<int> faces(const TDeck* d) {
    std::vector<int> out;
    for (TCard* c = d->TopCard; c; c = c->CardBelow) out.insert(out.begin(), c->Face());
    return out;
  }
};

TEST_F(KingsWayTest, DealsAndScores) {
  for (std::uint32_t seed : {3u, 40u}) {
    ASSERT_TRUE(deal(KingsWay, seed));
    EXPECT_EQ(board().Score(), -104);
    EXPECT_EQ(board().Rotation_Counter(), 1);
    EXPECT_EQ(board().Rotation_Number, 2);
    EXPECT_TRUE(game->Waste->IsEmpty());
    EXPECT_TRUE(aces()->IsEmpty());
    EXPECT_EQ(game->Stock->DuzizCount(), 56);
    EXPECT_EQ(faces(game->Stock), std::vector<int>(56, 0));
    static constexpr int Suits[4] = {Spades, Hearts, Diamonds, Clubs};
    for (int i = 1; i <= 8; ++i) {
      EXPECT_EQ(T(i)->BottomCard(), card(13, Suits[(i - 1) % 4], i <= 4 ? 2 : 1)) << "pile " << i;
      EXPECT_EQ(faces(T(i)), (std::vector<int>{1, 0, 1, 1, 1, 1})) << "pile " << i;
    }
  }
  ASSERT_TRUE(deal(Fort, 3));
  EXPECT_EQ(board().Score(), -64);
  // Stock and waste, the side piles, the column, the Ace row, the King row.
  std::vector<TDeck*> order{game->Waste, game->Stock};
  for (int i = 1; i <= 12; ++i) order.push_back(T(i));
  for (int i = 1; i <= 21; ++i) order.push_back(R(i));
  for (int i = 1; i <= 4; ++i) order.push_back(F(i));
  for (int i = 1; i <= 4; ++i) order.push_back(kingRow(i));
  EXPECT_EQ(board().Decks(), order);
  static constexpr int Suits[4] = {Spades, Hearts, Diamonds, Clubs};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(F(i)->TopCard, card(1, Suits[i - 1], 2));
    EXPECT_EQ(kingRow(i)->TopCard, card(13, Suits[i - 1], 2));
  }
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(faces(T(i)), std::vector<int>{1}) << "side pile " << i;
  for (int i = 1; i <= 21; ++i) EXPECT_EQ(faces(R(i)), std::vector<int>{1}) << "column pile " << i;
  EXPECT_EQ(game->Stock->DuzizCount(), 63);
  ASSERT_TRUE(deal(Robert, 3));
  EXPECT_EQ(board().Score(), -47);
  EXPECT_EQ(F(1)->DuzizCount(), 1);
  EXPECT_EQ(faces(game->Waste), std::vector<int>{1});
  EXPECT_EQ(game->Stock->DuzizCount(), 50);
  EXPECT_EQ(board().LayoutWidth(), 206);
  EXPECT_EQ(board().LayoutHeight(), 312);
}

TEST_F(KingsWayTest, WasteTakesTableauCardsUpOrDownByAlternateColour) {
  ASSERT_TRUE(deal(KingsWay, 5));
  clear();
  struct Case {
    int topRank, topSuit, rank, suit;
    bool fits;
  };
  const Case cases[] = {
      {13, Hearts, 12, Spades, true},    // a black Queen on a red King
      {13, Hearts, 12, Diamonds, false}, // not a red one
      {13, Hearts, 1, Clubs, true},      // ranks wrap: an Ace on a King
      {1, Spades, 13, Diamonds, true},   // and a King on an Ace
      {7, Clubs, 8, Hearts, true},
      {7, Clubs, 6, Diamonds, true},
      {7, Clubs, 9, Hearts, false},
      {7, Clubs, 7, Hearts, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rank << "/" << c.suit << " on " << c.topRank << "/" << c.topSuit);
    clear();
    put(game->Waste, card(c.topRank, c.topSuit));
    put(T(1), card(13, Spades, 2));
    TCard* offered = put(T(1), card(c.rank, c.suit));
    EXPECT_EQ(accepts(game->Waste, offered), c.fits);
  }
  // Only tableau cards: the stock's come by a click, and an empty waste takes none.
  clear();
  put(game->Waste, card(7, Clubs));
  TCard* stockCard = put(game->Stock, card(8, Hearts));
  EXPECT_FALSE(accepts(game->Waste, stockCard));
  clear();
  TCard* lone = put(T(2), card(8, Hearts));
  EXPECT_FALSE(accepts(game->Waste, lone));
  // A King is never picked up; an Ace goes aside only from the waste.
  clear();
  put(T(1), card(13, Spades, 2));
  EXPECT_FALSE(drag(T(1)->TopCard, game->Waste));
  put(game->Waste, card(12, Hearts));
  EXPECT_FALSE(drag(T(1)->TopCard, game->Waste)) << "a King stays even where it would fit";
  TCard* tableauAce = put(T(2), card(1, Diamonds));
  EXPECT_FALSE(accepts(aces(), tableauAce));
  TCard* wasteAce = put(game->Waste, card(1, Clubs));
  EXPECT_TRUE(accepts(aces(), wasteAce));
  TCard* wasteTwo = put(game->Waste, card(2, Clubs));
  EXPECT_FALSE(accepts(aces(), wasteTwo));
}

TEST_F(KingsWayTest, RedealReturnsAsManyBottomWasteCardsAsAcesSetAside) {
  ASSERT_TRUE(deal(KingsWay, 9));
  while (game->Stock->TopCard) game->Stock->Click();
  ASSERT_EQ(game->Waste->DuzizCount(), 56);
  // Nothing comes back while no Ace is set aside.
  const std::string turned = position();
  const int steps = board().UndoIndex;
  game->Stock->Click();
  EXPECT_EQ(position(), turned);
  EXPECT_EQ(board().UndoIndex, steps);
  EXPECT_EQ(board().Rotation_Counter(), 1);

  // Three Aces from the waste (wherever they lie in it: the test puts them on top).
  int moved = 0;
  for (int i = 1; i <= 104 && moved < 3; ++i) {
    TCard* c = game->CardPool[static_cast<size_t>(i)];
    if (c->Rank() == 1 && c->HostDeck == game->Waste) {
      place(game->Waste, c);
      game->Waste->Click();
      aces()->Click();
      ASSERT_EQ(c->HostDeck, aces());
      ++moved;
    }
  }
  ASSERT_EQ(moved, 3) << "this deal turns three Aces onto the waste";
  ASSERT_EQ(game->Stock->ShowEmpty(), 3);
  const std::vector<int> waste = ids(game->Waste);
  const std::string before = position();
  game->Stock->Click();
  EXPECT_EQ(board().Rotation_Counter(), 2);
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  // The waste's three bottom cards lie on the stock face down, its bottom card on top.
  EXPECT_EQ(ids(game->Stock), (std::vector<int>{waste[2], waste[1], waste[0]}));
  EXPECT_EQ(faces(game->Stock), std::vector<int>(3, 0));
  EXPECT_EQ(ids(game->Waste), std::vector<int>(waste.begin() + 3, waste.end()));
  EXPECT_TRUE(R(2)->IsEmpty()) << "the holding pile is empty again";
  const std::string redealt = position();
  // One undo step.
  board().Undo();
  EXPECT_EQ(position(), before);
  EXPECT_EQ(board().Rotation_Counter(), 1);
  EXPECT_EQ(game->Stock->ShowEmpty(), 3);
  board().Redo();
  EXPECT_EQ(position(), redealt);
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  // There is only the one redeal.
  while (game->Stock->TopCard) game->Stock->Click();
  const std::string spent = position();
  game->Stock->Click();
  EXPECT_EQ(position(), spent);
}

// After the one redeal an Ace set aside brings nothing back: the empty stock keeps the
// no-redeal look, and a position with no move left is reported stuck.
TEST_F(KingsWayTest, AnAceSetAsideAfterTheRedealLeavesTheStockSpentAndTheGameStuck) {
  game->Settings.ShowStuckMessage = true;
  ASSERT_TRUE(deal(KingsWay, 11));
  clear();
  for (int i = 1; i <= 8; ++i) put(T(i), card(13, (i - 1) % 4 + 1, i <= 4 ? 2 : 1));
  put(T(1), card(5, Clubs));
  put(game->Waste, card(9, Hearts));
  TCard* ace = put(game->Waste, card(1, Spades));
  board().SetRotation_Counter(2);
  game->Stock->SetShowEmpty(2);
  board().ClearUndo();
  game->Waste->Click();
  aces()->Click();
  ASSERT_EQ(ace->HostDeck, aces());
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  tick();
  EXPECT_TRUE(game->YouAreStuck) << "the Five fits neither the Nine nor anything else";
  board().Undo();
  board().Redo();
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
}

TEST_F(KingsWayTest, TimerTurnsBuriedCardsUpAndWinsWhenEachPileHoldsItsKingAlone) {
  ASSERT_TRUE(deal(KingsWay, 11));
  clear();
  for (int i = 1; i <= 8; ++i) put(T(i), card(13, (i - 1) % 4 + 1, i <= 4 ? 2 : 1));
  put(game->Waste, card(9, Hearts));
  TCard* buried = put(T(8), card(10, Spades), false);
  put(game->Stock, card(5, Clubs), false);  // the stock need not be empty
  tick();
  EXPECT_FALSE(game->Won);
  EXPECT_TRUE(buried->Face()) << "the timer turns a tableau top up";
  ASSERT_TRUE(drag(buried, game->Waste));
  tick();
  EXPECT_TRUE(game->Won);
}

TEST_F(KingsWayTest, FortRefillsInnerPilesFromTheColumnAndOuterOnesFromTheWaste) {
  ASSERT_TRUE(deal(Fort, 13));
  // Side piles holding a Two of the Ace row's suits: each goes up and is replaced.
  static constexpr int Suits[4] = {Spades, Hearts, Diamonds, Clubs};
  TCard* two = only(T(1), card(2, Suits[0]));
  TCard* columnEnd = R(21)->TopCard;
  ASSERT_TRUE(drag(two, F(1)));
  EXPECT_EQ(T(1)->TopCard, columnEnd) << "an inner pile takes the column's last card";
  EXPECT_TRUE(R(21)->IsEmpty());
  board().Undo();
  EXPECT_EQ(T(1)->TopCard, two);
  EXPECT_EQ(R(21)->TopCard, columnEnd) << "the refill is part of the same step";
  board().Redo();
  EXPECT_EQ(T(1)->TopCard, columnEnd);

  game->Stock->Click();
  TCard* wasteTop = game->Waste->TopCard;
  ASSERT_NE(wasteTop, nullptr);
  ASSERT_TRUE(drag(only(T(5), card(2, Suits[1])), F(2)));
  EXPECT_EQ(T(5)->TopCard, wasteTop) << "an outer pile takes the waste's card";
  // With the waste empty, the stock's top card, turned up.
  ASSERT_TRUE(game->Waste->IsEmpty());
  TCard* stockTop = game->Stock->TopCard;
  ASSERT_TRUE(drag(only(T(12), card(12, Suits[2])), kingRow(3)));
  EXPECT_EQ(T(12)->TopCard, stockTop);
  EXPECT_TRUE(stockTop->Face());

  // A column card is not dragged; a double click sends it to a foundation that takes
  // it, whichever way cards are moved.
  for (bool clickToo : {true, false}) {
    SCOPED_TRACE(clickToo ? "click and drag" : "drag only");
    TCard* columnTwo = only(R(5), card(2, Suits[3]));
    EXPECT_FALSE(drag(columnTwo, F(4)));
    if (TDeck* s = board().SelectedDeck) s->Click();  // the pointer let go where it was pressed
    ctx->ClickToMove = clickToo;
    R(5)->Click();
    R(5)->DblClick();
    EXPECT_EQ(F(4)->TopCard, columnTwo);
    EXPECT_EQ(board().SelectedDeck, nullptr);
    board().Undo();
  }
}

TEST_F(KingsWayTest, FortIsWonWithBothRowsComplete) {
  ASSERT_TRUE(deal(Fort, 17));
  clear();
  static constexpr int Suits[4] = {Spades, Hearts, Diamonds, Clubs};
  for (int i = 1; i <= 4; ++i) {
    for (int r = 1; r <= 13; ++r) put(F(i), card(r, Suits[i - 1], 1));
    for (int r = 13; r >= (i < 4 ? 1 : 2); --r) put(kingRow(i), card(r, Suits[i - 1], 2));
  }
  TCard* last = put(T(7), card(1, Clubs, 2));
  tick();
  EXPECT_FALSE(game->Won);
  ASSERT_TRUE(drag(last, kingRow(4)));
  tick();
  EXPECT_TRUE(game->Won);
}

TEST_F(KingsWayTest, RobertBuildsANeighbourRankOfAnySuit) {
  ASSERT_TRUE(deal(Robert, 2));
  struct Case {
    int top, rank;
    bool fits;
  };
  const Case cases[] = {{13, 1, true}, {1, 13, true}, {7, 8, true}, {7, 6, true},
                        {7, 7, false}, {7, 9, false}, {1, 2, true}, {13, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rank << " on " << c.top);
    clear();
    put(F(1), card(c.top, Spades));
    EXPECT_EQ(accepts(F(1), put(game->Waste, card(c.rank, Hearts))), c.fits);
  }
  clear();
  EXPECT_FALSE(accepts(F(1), put(game->Waste, card(5, Hearts)))) << "an empty foundation takes nothing";
}

TEST_F(KingsWayTest, RobertEndsWonOrStuckThroughTheOnePackCheck) {
  ASSERT_TRUE(deal(Robert, 4));
  EXPECT_EQ(game->CheckTimer().OnTimerIdentity(), HandlerId<&GameSession::One_Pack_Timer>());
  clear();
  // Ace to King four times over, the last King waiting on the waste.
  for (int s = 1; s <= 4; ++s)
    for (int r = 1; r <= 13; ++r)
      if (s < 4 || r < 13) put(F(1), card(r, s));
  TCard* last = put(game->Waste, card(13, 4));
  tick();
  EXPECT_FALSE(game->Won);
  ASSERT_TRUE(drag(last, F(1)));
  tick();
  EXPECT_TRUE(game->Won);

  // Redeals spent, the stock empty and the waste's card fitting nowhere: stuck.
  ASSERT_TRUE(deal(Robert, 4));
  while (game->Stock->TopCard || board().Rotation_Counter() != board().Rotation_Number) game->Stock->Click();
  clear();
  put(F(1), card(5, Spades));
  put(game->Waste, card(9, Hearts));
  tick();
  EXPECT_TRUE(game->YouAreStuck);
}

TEST_F(KingsWayTest, ThreeCardRobertKeepsItsFanOnTheWasteThroughUndo) {
  const TGameRulesRec* r = GameRules(Robert);
  ASSERT_TRUE(r->DealCountEditable);
  game->Custom[0] = {Robert, r->Redeals, 3, r->TableauBuild, r->EmptyTableau, r->GroupMove, r->FoundationBuild};
  ASSERT_TRUE(deal(1000, 6));
  ASSERT_NE(game->WasteFan, nullptr);
  // Enough clicks for the waste to grow past the first steps of its stack.
  for (int k = 0; k < 10; ++k) game->Stock->Click();
  ASSERT_EQ(game->WasteFan->DuzizCount(), 3);
  // Left alone the fan would stay where the waste's top was ten clicks ago; it follows
  // the waste down, within one step of its stack.
  while (board().UndoIndex >= 0) {
    board().Undo();
    EXPECT_LE((game->WasteFan->Pos() - game->Waste->TopCard->Pos()).manhattanLength(), 4);
  }
  board().Redo();
  ASSERT_EQ(game->WasteFan->DuzizCount(), 3);
  EXPECT_EQ(game->WasteFan->BottomCard()->Pos(), game->Waste->TopCard->Pos());
}

}  // namespace
}  // namespace orv::test
