// Games whose foundations are fed from the pile below: Piquet's and Amazons' rows and
// redeals, Little Spider's colours and lower row, Rittenhouse's side and central piles.
#include "games/GameFixture.h"

#include "cardtable/Click.h"

namespace orv::test {
namespace {

TEST_F(GameTest, PiquetDealsItsFirstRowWithoutStartingTheGame) {
  for (int n : {257, 258}) {
    ASSERT_TRUE(deal(n, 9));
    EXPECT_EQ(board().GameStarted(), 0) << n;
    EXPECT_EQ(board().MoveCount, 0) << n;
    int up = 0;
    for (int i = 1; i <= 4; ++i) up += F(i)->DuzizCount();
    int dealt = 0;
    for (int i = 1; i <= 4; ++i) dealt += T(i)->DuzizCount();
    EXPECT_EQ(up + dealt, 4);
    EXPECT_EQ(game->Stock->DuzizCount(), (n == 257 ? 32 : 24) - 4);
    EXPECT_EQ(board().Score(), -(n == 257 ? 32 : 24) + 5 * up);
  }
  // Piquet's builder piles lie under its foundations and take nothing.
  ASSERT_TRUE(deal(257));
  EXPECT_EQ(game->Stock->DeckID(), 1);
  EXPECT_EQ(F(1)->DeckID(), 6);
  EXPECT_EQ(T(1)->DeckID(), 10);
}

TEST_F(GameTest, PiquetFeedsAFoundationOnlyFromThePileBelow) {
  ASSERT_TRUE(deal(257));
  emptyAllPiles();
  put(F(1), card(1, Hearts));
  put(T(1), card(13, Hearts));
  put(T(3), card(12, Hearts));
  EXPECT_TRUE(accepts(F(1), card(13, Hearts)));
  put(T(3), card(13, Hearts));
  EXPECT_FALSE(accepts(F(1), card(13, Hearts))) << "from pile 3 onto foundation 1";
  EXPECT_FALSE(accepts(F(2), card(1, Clubs))) << "an empty foundation takes nothing";
  // A stock Ace dealt to pile 3 goes on to the first empty foundation.
  put(game->Stock, card(1, Spades), false);
  put(game->Stock, card(9, Clubs), false);
  put(game->Stock, card(10, Clubs), false);
  put(game->Stock, card(11, Clubs), false);
  game->Stock->Click();
  EXPECT_EQ(card(11, Clubs)->HostDeck, T(1));
  EXPECT_EQ(card(10, Clubs)->HostDeck, T(2));
  EXPECT_EQ(card(9, Clubs)->HostDeck, T(3));
  EXPECT_EQ(card(1, Spades)->HostDeck, F(2));
  // A pile under a full foundation gets nothing.
  for (int r : {13, 12, 11, 10, 9, 8, 7}) put(F(3), card(r, Diamonds));
  put(F(3), card(1, Diamonds));
  put(game->Stock, card(7, Clubs), false);
  put(game->Stock, card(8, Clubs), false);
  put(game->Stock, card(12, Clubs), false);
  put(game->Stock, card(13, Clubs), false);
  game->Stock->Click();
  EXPECT_EQ(card(13, Clubs)->HostDeck, T(1));
  EXPECT_EQ(card(12, Clubs)->HostDeck, T(2));
  EXPECT_EQ(card(8, Clubs)->HostDeck, T(4)) << "pile 3's foundation is full";
  EXPECT_EQ(card(7, Clubs)->HostDeck, game->Stock);
}

TEST_F(GameTest, PiquetRedealsPileFourFirstAndDealsAgainFromPileOne) {
  for (int n : {257, 258}) {
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    // Pile i holds two cards, bottom b_i and top t_i.
    TCard* bottom[5] = {};
    TCard* top[5] = {};
    for (int i = 1; i <= 4; ++i) {
      bottom[i] = put(T(i), card(8 + i - 1, Clubs));
      top[i] = put(T(i), card(8 + i - 1, Hearts));
    }
    game->Stock->Click();
    EXPECT_EQ(game->Stock->DuzizCount(), 4);
    // Pile 4 went first, its top card first; pile 1's bottom card came last, on top.
    EXPECT_EQ(bottom[1]->HostDeck, T(1));
    EXPECT_EQ(top[1]->HostDeck, T(2));
    EXPECT_EQ(bottom[2]->HostDeck, T(3));
    EXPECT_EQ(top[2]->HostDeck, T(4));
    EXPECT_EQ(game->Stock->TopCard, bottom[3]);
    EXPECT_EQ(game->Stock->BottomCard(), top[4]);
    EXPECT_TRUE(bottom[1]->Face());
    EXPECT_FALSE(bottom[3]->Face());
    board().Undo();
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(T(i)->TopCard, top[i]) << "one undo step";
  }
}

TEST_F(GameTest, PiquetWithoutRedealsLeavesItsEmptyStock) {
  game->Custom[0] = {257, -1, 0, 0, 0, 0, 0};
  ASSERT_TRUE(deal(1000));
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  emptyAllPiles();
  put(T(1), card(9, Clubs));
  const size_t steps = board().UndoList.size();
  game->Stock->Click();
  EXPECT_EQ(card(9, Clubs)->HostDeck, T(1));
  EXPECT_EQ(board().UndoList.size(), steps);
}

TEST_F(GameTest, LittleSpiderPairsTakeKingsAndAcesByColour) {
  struct Case {
    std::vector<std::pair<int, TCard*>> on;  // foundation, card
    int pile;
    int rank, suit;
    bool takes;
  };
  ASSERT_TRUE(deal(246));
  const Case cases[] = {
      {{}, 3, 13, Hearts, true},
      {{{1, card(1, Clubs)}}, 3, 13, Spades, false},
      {{{1, card(1, Clubs)}}, 3, 13, Hearts, true},
      {{{3, card(13, Diamonds)}}, 4, 13, Hearts, true},
      {{{3, card(13, Diamonds)}}, 4, 13, Clubs, false},
      {{{3, card(13, Diamonds)}}, 1, 1, Hearts, false},
      {{{3, card(13, Diamonds)}}, 2, 1, Spades, true},
      {{}, 1, 2, Spades, false},
  };
  for (const Case& k : cases) {
    ASSERT_TRUE(deal(246));
    emptyAllPiles();
    for (const auto& [f, c] : k.on) put(F(f), c);
    put(T(1), card(k.rank, k.suit));
    EXPECT_EQ(accepts(F(k.pile), card(k.rank, k.suit)), k.takes) << "foundation " << k.pile;
  }
}

TEST_F(GameTest, LittleSpiderLowerRowFeedsTheFoundationAboveWhileTheStockLasts) {
  ASSERT_TRUE(deal(246));
  emptyAllPiles();
  put(F(1), card(1, Clubs));
  put(F(2), card(1, Spades));
  put(T(6), card(2, Clubs));
  put(T(7), card(2, Spades));
  put(T(2), card(3, Hearts));
  put(game->Stock, card(13, Hearts), false);
  EXPECT_FALSE(accepts(F(1), card(2, Clubs))) << "pile 6 lies under foundation 2";
  EXPECT_FALSE(accepts(F(2), card(2, Spades))) << "pile 7 lies under foundation 3";
  T(6)->RemoveCard(card(2, Clubs));
  put(T(5), card(2, Clubs));
  EXPECT_TRUE(accepts(F(1), card(2, Clubs)));
  EXPECT_FALSE(accepts(T(2), card(4, Hearts))) << "no building while the stock lasts";
  game->Stock->RemoveCard(card(13, Hearts));
  card(13, Hearts)->Hide();
  EXPECT_TRUE(accepts(F(2), card(2, Spades)));
  put(T(8), card(4, Hearts));
  EXPECT_TRUE(accepts(T(2), card(4, Hearts)));
  tick();
  EXPECT_EQ(T(6)->TipString.toStdString(),
            "Play cards from the Tableau pile to any foundation      Build Tableau up or down regardless of suit");
}

// Building opens once the stock is out, and the tips say so from the check, which does
// not run after undo, redo or reopening: the tips come back with the position all the same.
TEST_F(GameTest, LittleSpiderTipsComeBackWithUndoRedoAndReopening) {
  ASSERT_TRUE(deal(246, 4));
  board().WarnEnabled = false;
  tick();
  std::vector<std::string> seen{wholePosition()};
  while (game->Stock->TopCard) {
    game->Stock->Click();
    tick();
    seen.push_back(wholePosition());
  }
  ASSERT_EQ(T(6)->TipString.toStdString(),
            "Play cards from the Tableau pile to any foundation      Build Tableau up or down regardless of suit");
  for (size_t i = seen.size() - 1; i > 0; --i) {
    board().Undo();
    EXPECT_EQ(wholePosition(), seen[i - 1]) << "undone to step " << i - 1;
  }
  for (size_t i = 1; i < seen.size(); ++i) board().Redo();
  EXPECT_EQ(wholePosition(), seen.back()) << "redone";
  expectReopenedAndRestoredWhole(seen.back());
}

TEST_F(GameTest, RittenhouseDealPlaysUpAsItGoes) {
  int wentUp = 0;
  for (std::uint32_t seed = 0; seed < 40; ++seed) {
    ASSERT_TRUE(deal(379, seed));
    int found = 0;
    for (int j = 1; j <= 4; ++j) found += F(j)->DuzizCount() + R(j)->DuzizCount();
    wentUp += found - 8;
    // A card that went up is followed on the same pile, so the piles stay filled in turn.
    const int left = 104 - found;
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(T(i)->DuzizCount(), left / 9 + (i <= left % 9 ? 1 : 0)) << seed;
    EXPECT_EQ(game->Stock, nullptr);
  }
  EXPECT_GT(wentUp, 0);
}

TEST_F(GameTest, RittenhouseFoundationsTakeFromBelowOrTheCentre) {
  ASSERT_TRUE(deal(379));
  game->AutoPlayOff = 1;
  emptyAllPiles();
  put(F(1), card(1, Spades, 2));
  put(R(1), card(13, Spades, 2));
  put(T(2), card(2, Hearts));
  put(T(1), card(2, Clubs));
  put(T(5), card(2, Diamonds));
  put(T(6), card(12, Clubs));
  put(T(7), card(12, Hearts));
  EXPECT_FALSE(accepts(F(1), card(2, Hearts))) << "pile 2 lies under up foundation 2";
  EXPECT_TRUE(accepts(F(1), card(2, Clubs)));
  EXPECT_TRUE(accepts(F(1), card(2, Diamonds))) << "the central pile feeds any foundation";
  EXPECT_TRUE(accepts(R(1), card(12, Clubs)));
  EXPECT_FALSE(accepts(R(1), card(12, Hearts)));
  // The tableau: up or down regardless of suit, never round the corner.
  put(T(3), card(13, Hearts));
  put(T(4), card(1, Hearts));
  EXPECT_FALSE(accepts(T(3), card(1, Hearts)));
  EXPECT_TRUE(accepts(T(3), card(12, Hearts)));
  EXPECT_TRUE(accepts(T(8), card(1, Hearts))) << "an empty pile takes any card";
  game->AutoPlayOff = 0;
  tick();
  EXPECT_EQ(F(1)->DuzizCount(), 2);
  EXPECT_EQ(R(1)->TopCard, card(12, Clubs));
  EXPECT_TRUE(T(9)->AvoidInClickMove);
  EXPECT_FALSE(T(5)->AvoidInClickMove);
}

// Rittenhouse's single-click move passes over the empty side piles, but never over the
// central pile: a card that fits no foundation and no pile with cards goes to the empty
// centre, whichever order the move finder draws the empty piles in.
TEST_F(GameTest, RittenhouseClickMoveTakesTheEmptyCentreBeforeAnEmptySidePile) {
  ASSERT_TRUE(deal(379));
  game->AutoPlayOff = 1;
  emptyAllPiles();
  for (int j = 1; j <= 4; ++j) {
    put(F(j), card(1, j, 2));
    put(R(j), card(13, j, 2));
  }
  put(T(1), card(7, Spades));
  for (int i : {2, 4, 6, 8}) put(T(i), card(10, (i / 2 - 1) % 4 + 1));
  board().ClearUndo();
  tick();
  for (int trial = 0; trial < 8; ++trial) {
    ASSERT_TRUE(ClickMoveCard(card(7, Spades)));
    EXPECT_EQ(card(7, Spades)->HostDeck, T(5)) << "trial " << trial;
    board().Undo();
    ASSERT_EQ(card(7, Spades)->HostDeck, T(1));
  }
  // A side pile with cards that takes the card still comes first.
  put(T(8), card(8, Hearts));
  tick();
  ASSERT_TRUE(ClickMoveCard(card(7, Spades)));
  EXPECT_EQ(card(7, Spades)->HostDeck, T(8));
}

// A click move passes over Rittenhouse's empty side piles, which the check marks; Undo,
// Redo and a reopened game leave the check off until the next move, and still pass
// over those of the position they come to, not those of the one before or of the deal.
TEST_F(GameTest, RittenhouseClickMovesPassOverTheEmptySidePilesOfThePositionShown) {
  auto sideEmpty = [&] {
    for (int i = 1; i <= 9; ++i)
      if (i != 5 && T(i)->IsEmpty()) return true;
    return false;
  };
  std::mt19937 rng(5);
  std::vector<std::pair<int, std::string>> seen;  // by undo index, as the check left it
  for (std::uint32_t seed = 1; seed <= 40 && (seen.empty() || !sideEmpty()); ++seed) {
    ASSERT_TRUE(deal(379, seed));
    game->AutoPlayOff = 1;  // one move a record
    tick();
    seen = {{board().UndoIndex, wholePosition()}};
    for (int step = 0; step < 300 && !sideEmpty() && !game->Won; ++step) {
      const int before = board().UndoIndex;
      playRandomly(rng, 1);
      if (board().UndoIndex == before) continue;
      tick();
      seen.emplace_back(board().UndoIndex, wholePosition());
    }
  }
  ASSERT_TRUE(sideEmpty()) << "no play emptied a side pile";
  for (int i = 1; i <= 9; ++i) {
    if (i != 5) {
      EXPECT_EQ(T(i)->AvoidInClickMove, T(i)->IsEmpty()) << "pile " << i;
    }
  }
  for (int n = 0; n < 1000 && board().UndoIndex > seen.front().first; ++n) {
    board().Undo();
    for (const auto& [index, position] : seen) {
      if (index == board().UndoIndex) {
        EXPECT_EQ(wholePosition(), position) << "undone to record " << index;
      }
    }
  }
  for (int n = 0; n < 1000 && board().UndoIndex < seen.back().first; ++n) board().Redo();
  EXPECT_EQ(wholePosition(), seen.back().second) << "redone";
  expectReopenedAndRestoredWhole(seen.back().second);
}

TEST_F(GameTest, FedFromBelowGamesWin) {
  // Piquet: three foundations full, the last card on the pile below the fourth.
  ASSERT_TRUE(deal(257));
  emptyAllPiles();
  for (int s = 1; s <= 4; ++s)
    for (int r : {1, 13, 12, 11, 10, 9, 8, 7}) put(s == 4 && r == 7 ? T(4) : F(s), card(r, s));
  tick();
  EXPECT_FALSE(game->Won);
  T(4)->Click();
  F(4)->Click();
  tick();
  EXPECT_TRUE(game->Won);
  // Rittenhouse: both rows one card short, the cards on the central pile.
  ASSERT_TRUE(deal(379));
  emptyAllPiles();
  for (int j = 1; j <= 4; ++j) {
    for (int r = 1; r <= 12; ++r) put(F(j), card(r, j));
    for (int r = 13; r >= 2; --r) put(R(j), card(r, j, 2));
    put(T(5), card(13, j));
    put(T(5 + j), card(1, j, 2));
  }
  for (int t = 0; t < 6 && !game->Won; ++t) tick();
  EXPECT_TRUE(game->Won);
}

}  // namespace
}  // namespace orv::test
