// The Beleaguered Castle games: their deals and wings, runs through empty rows (with the
// other open games whose empty piles are free piles), Citadel's deal to the foundations,
// Chessboard's chosen base through undo and redo, and automatic play by each game's
// foundations, including a custom game's own foundation rule.
#include "games/GameFixture.h"

#include "cardtable/Rules.h"

#include <QTemporaryDir>

namespace orv::test {
namespace {

using BeleagueredTest = GameTest;

std::vector<int> counts(GameSession& g, int first, int n) {
  std::vector<int> out;
  for (int i = 1; i <= n; ++i) out.push_back(g.SlotAt(first, i)->DuzizCount());
  return out;
}

TEST_F(BeleagueredTest, DealsFillTheWingsAsEachGameStates) {
  using V = std::vector<int>;
  struct Case {
    int game;
    V rows;
    int reserves, foundationCards, foundLeft, evenLeft;
  };
  const Case cases[] = {
      {123, V(8, 6), 0, 4, 330, 505},
      {125, V(8, 5), 12, 0, 250, 355},
      {126, {6, 6, 5, 5, 5, 5, 5, 5, 5, 5}, 0, 0, 280, 410},
      {128, {7, 7, 7, 7, 6, 6, 6, 6}, 0, 0, 290, 455},
      {129, {6, 6, 5, 5, 5, 5, 5, 5, 5, 5}, 0, 0, 320, 410},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(k.game)]);
    ASSERT_TRUE(deal(k.game, 31));
    const int n = static_cast<int>(k.rows.size());
    EXPECT_EQ(counts(*game, GameSession::TableauSlots, n), k.rows);
    EXPECT_EQ(T(n + 1), nullptr);
    int up = 0;
    for (int i = 1; i <= 4; ++i) {
      up += F(i)->DuzizCount();
      EXPECT_EQ(F(i)->VLeft(), k.foundLeft);
      EXPECT_EQ(F(i)->VTop(), 5 + 101 * (i - 1));
    }
    EXPECT_EQ(up, k.foundationCards);
    for (int i = 1; i <= k.reserves; ++i) EXPECT_EQ(R(i)->DuzizCount(), 1);
    for (TCard* c : board().Cards())
      if (c->HostDeck) { EXPECT_TRUE(c->Face()); }
    for (int i = 1; i <= n; ++i) {
      EXPECT_EQ(T(i)->Tag(), 5);
      EXPECT_TRUE(T(i)->IsFreeCell);
      EXPECT_EQ(T(i)->VTop(), 5 + 101 * ((i - 1) / 2));
      if (i % 2 == 0) { EXPECT_EQ(T(i)->VLeft(), k.evenLeft); }
    }
    // The pack's two piles were made first and freed.
    EXPECT_EQ(F(1)->DeckID(), 3);
  }
  // Beleaguered Castle's Aces come from their places in the pack: Spades, Hearts,
  // Diamonds, Clubs.
  ASSERT_TRUE(deal(123, 5));
  EXPECT_EQ(ids(F(1)), std::vector<int>{card(1, Spades)->CardID()});
  EXPECT_EQ(F(2)->TopCard, card(1, Hearts));
  EXPECT_EQ(F(3)->TopCard, card(1, Diamonds));
  EXPECT_EQ(F(4)->TopCard, card(1, Clubs));
  // Beleaguered Castle II: foundations, the twelve reserves, then the rows.
  ASSERT_TRUE(deal(125));
  EXPECT_EQ(R(1)->DeckID(), 7);
  EXPECT_EQ(T(1)->DeckID(), 19);
  EXPECT_EQ(R(8)->VLeft(), 5 + 85 * 7);
  EXPECT_EQ(R(8)->VTop(), 410);
  EXPECT_EQ(R(12)->VLeft(), 600);
  EXPECT_EQ(R(12)->VTop(), 305);
  EXPECT_EQ(R(1)->EmptyDeckTipString, QStringLiteral("No building"));
  // Fortress's first row sits further out than the other left rows.
  ASSERT_TRUE(deal(126));
  EXPECT_EQ(T(1)->VLeft(), 5);
  EXPECT_EQ(T(3)->VLeft(), 20);
}

TEST_F(BeleagueredTest, CitadelSendsACardUpOnlyWhenItsFoundationIsReadyAsItIsDrawn) {
  // Streets and Alleys draws the same cards in the same order and lays card k on row
  // ((k - 1) mod 8) + 1, so its rows tell the order of Citadel's draws.
  int twoAfterAce = 0, twoBeforeAce = 0;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    ASSERT_TRUE(deal(128, seed));
    std::map<TCard*, int> drawn;
    for (int r = 1; r <= 8; ++r) {
      int j = 0;
      for (TCard* c = T(r)->BottomCard(); c; c = c->CardAbove()) drawn[c] = 8 * j++ + r;
    }
    ASSERT_EQ(drawn.size(), 52u);
    ASSERT_TRUE(deal(127, seed));
    int onFoundations = 0;
    for (int f = 1; f <= 4; ++f) onFoundations += F(f)->DuzizCount();
    int inRows = 0;
    for (int r = 1; r <= 8; ++r) inRows += T(r)->DuzizCount();
    EXPECT_EQ(inRows + onFoundations, 52);
    for (int s = Clubs; s <= Spades; ++s) {
      TCard* ace = card(1, s);
      TCard* two = card(2, s);
      ASSERT_EQ(ace->HostDeck->ShowEmpty(), 1) << "every Ace goes up";
      const bool up = two->HostDeck->ShowEmpty() == 1;
      EXPECT_EQ(up, drawn[two] > drawn[ace]) << "seed " << seed << " suit " << s;
      (up ? twoAfterAce : twoBeforeAce)++;
      if (!up) {
        // It lies in the row its draw pointed to.
        EXPECT_EQ(two->HostDeck, T((drawn[two] - 1) % 8 + 1));
      }
    }
  }
  EXPECT_GT(twoAfterAce, 0);
  EXPECT_GT(twoBeforeAce, 0);
}

// With Empties empty piles and no other free pile: a run of Empties + 1 moves onto a
// card, one of Empties onto an empty pile, and a longer run not at all.
TEST_F(BeleagueredTest, RunsMoveThroughEmptyPilesAsFarAsTheyAllow) {
  struct Case {
    int game, piles, empties;
  };
  const Case cases[] = {{123, 8, 1}, {6, 9, 1}, {6, 9, 2}, {136, 13, 1}, {113, 10, 1}, {128, 8, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << GameNames[static_cast<size_t>(k.game)] << " with " << k.empties);
    ASSERT_TRUE(deal(k.game));
    emptyAllPiles();
    board().ClearUndo();
    // 10, 9, 8, 7 alternating in colour (so also simply descending) on pile 1, and on
    // pile 2 the card the longest movable run fits.
    const std::vector<TCard*> run = {card(10, Spades), card(9, Hearts), card(8, Clubs), card(7, Diamonds)};
    for (TCard* c : run) put(T(1), c);
    const int most = k.empties + 1;
    TCard* longest = run[static_cast<size_t>(4 - most)];
    put(T(2), most == 2 ? card(9, Diamonds) : card(10, Clubs));
    std::vector<TDeck*> others;
    for (int i = 3; i <= k.piles - k.empties; ++i) others.push_back(T(i));
    fillWithSpareCards(others);
    TDeck* empty = T(k.piles);
    ASSERT_TRUE(empty->IsEmpty());
    EXPECT_TRUE(canLift(longest)) << most << " cards";
    EXPECT_FALSE(canLift(run[static_cast<size_t>(3 - most)])) << most + 1 << " cards";
    EXPECT_TRUE(canDrop(longest, T(2)));
    EXPECT_FALSE(canDrop(longest, empty)) << "one empty pile fewer when it is the target";
    EXPECT_TRUE(canDrop(run[static_cast<size_t>(5 - most)], empty)) << k.empties << " onto the empty pile";
    // A click moves the same run, as one undo step.
    T(1)->Click();
    T(2)->Click();
    EXPECT_EQ(T(2)->DuzizCount(), 1 + most);
    EXPECT_EQ(T(1)->TopCard, run[static_cast<size_t>(3 - most)]);
    board().Undo();
    EXPECT_EQ(board().UndoIndex, -1) << "one undo step";
    EXPECT_EQ(T(1)->DuzizCount(), 4);
  }
}

TEST_F(BeleagueredTest, ChessboardsFirstFoundationCardChoosesTheBaseUntilUndone) {
  ASSERT_TRUE(deal(129, 8));
  EXPECT_FALSE(game->CheckTimer().HasOnTimer());
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(F(i)->CardVal(), -1);
  // While the base is open the rows do not build on each other, by drag or by click.
  TCard* top1 = T(1)->TopCard;
  for (int i = 2; i <= 10; ++i) {
    EXPECT_FALSE(canDrop(top1, T(i)));
    EXPECT_FALSE(accepts(T(i), top1));
  }
  const std::string dealt = position();
  // Any card may start the foundations; here the top of row 4.
  TCard* first = T(4)->TopCard;
  const int rank = first->Rank();
  T(4)->Click();
  F(3)->Click();
  ASSERT_EQ(F(3)->TopCard, first);
  auto chosen = [&] {
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(F(i)->CardVal(), rank);
      EXPECT_EQ(F(i)->FillEmpty, rank);
    }
    for (int i = 1; i <= 10; ++i) {
      EXPECT_EQ(T(i)->CardVal(), rank);
      EXPECT_EQ(T(i)->DisabledTag, 0);
    }
    EXPECT_EQ(game->CheckTimer().OnTimerIdentity(), HandlerId<&GameSession::Uni_Timer>());
  };
  chosen();
  board().Undo();
  EXPECT_EQ(position(), dealt);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(F(i)->CardVal(), -1);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(T(i)->DisabledTag, 5);
  EXPECT_FALSE(game->CheckTimer().HasOnTimer());
  board().Redo();
  EXPECT_EQ(F(3)->TopCard, first);
  chosen();
}

TEST_F(BeleagueredTest, AReopenedChessboardKeepsTheRowsBaseRank) {
  // Saved after the base is chosen and reopened in a fresh session, the rows refuse
  // what the live rows refuse: the base rank is a row's end.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("chessboard.orv"));
  std::mt19937 rng(3);
  ASSERT_TRUE(deal(129, 8));
  T(4)->Click();
  F(3)->Click();
  const int rank = F(3)->TopCard->Rank();
  playRandomly(rng, 30);
  ASSERT_TRUE(game->WriteSavedGame(file, false));
  ScriptedUiPort otherUi;
  TestGameSet other(otherUi);
  ASSERT_TRUE(other.LoadSavedGame(file));
  EXPECT_EQ(BoardPosition(other.Board(), true), wholePosition());
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(other.Tableau(i)->CardVal(), rank);
    for (int j = 1; j <= 10; ++j) {
      TCard* c = T(i)->TopCard;
      TCard* same = other.Tableau(i)->TopCard;
      if (!c || i == j) continue;
      bool live = false, reopened = false;
      T(j)->OnAddWithRule(T(j), c, live, false);
      other.Tableau(j)->OnAddWithRule(other.Tableau(j), same, reopened, false);
      EXPECT_EQ(reopened, live) << "row " << i << "'s top card onto row " << j;
    }
  }
}

// Where automatic play takes every fitting card, a Six follows A-5 of its suit although
// the other foundations are empty; where only safe cards go, it stays.
TEST_F(BeleagueredTest, AutomaticPlayTakesEveryFittingCardOnlyWhereTheGameSaysSo) {
  const std::map<int, bool> everyFitting = {
      {123, false}, {125, true}, {126, true}, {127, false}, {128, false}, {129, true}, {6, false}, {100, false},
      {106, false}, {59, false}, {5, false},  {14, false},  {98, true},   {221, true}, {37, false},
      {97, false},  {135, false}, {136, false}, {138, false}, {113, false}, {120, true}, {170, true}};
  for (const auto& [n, every] : everyFitting) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n));
    if (n == 129) {
      // Chessboard plays once an Ace has chosen the base.
      bool chosen = false;
      game->ChosenBaseBeforeMove(card(1, Spades), F(1), chosen);
      ASSERT_TRUE(chosen);
    }
    emptyAllPiles();
    board().ClearUndo();
    game->AutoPlayOff = 0;
    for (int r = 1; r <= 5; ++r) put(F(1), card(r, Spades));
    // The first pile the check handler plays from: the tableau, or Flower Garden's reserve.
    put(T(1), card(6, Spades));
    tick();
    EXPECT_EQ(F(1)->DuzizCount(), every ? 6 : 5);
  }
}

TEST_F(BeleagueredTest, BaseCardsGoUpEvenWithAutomaticPlayOff) {
  for (int n : {128, 125, 6, 5, 14, 98, 97, 120}) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    game->AutoPlayOff = 1;
    put(T(1), card(1, Hearts));
    put(T(2), card(1, Clubs));
    put(F(1), card(1, Spades));
    put(T(3), card(2, Spades));
    tick();
    int aces = 0;
    for (int i = 1; i <= 4; ++i) aces += F(i)->DuzizCount();
    EXPECT_EQ(aces, 3) << "the two Aces, not the Two";
    EXPECT_EQ(T(3)->DuzizCount(), 1);
  }
}

TEST_F(BeleagueredTest, BeleagueredCastleIIPlaysFromRowsAndReservesUpToTwoCardsATick) {
  ASSERT_TRUE(deal(125));
  emptyAllPiles();
  game->AutoPlayOff = 0;
  for (int r = 1; r <= 4; ++r) put(F(1), card(r, Spades));
  put(T(1), card(5, Spades));
  put(R(1), card(6, Spades));
  put(R(2), card(7, Spades));
  tick();
  EXPECT_EQ(F(1)->TopCard, card(6, Spades)) << "one from the rows, one from the reserves";
  tick();
  EXPECT_EQ(F(1)->TopCard, card(7, Spades));
}

// A custom game on Beleaguered Castle II whose foundations build up by alternate colour:
// automatic play follows that rule, not building in suit.
TEST_F(BeleagueredTest, BeleagueredCastleIIPlaysByTheFoundationsOwnRule) {
  game->Custom[0] = {125, 0, 0, 64, 1, 8, 2};
  ASSERT_TRUE(deal(1000));
  ASSERT_EQ(F(1)->Rule, &RuleUpAlternateColor);
  emptyAllPiles();
  game->AutoPlayOff = 0;
  put(F(1), card(1, Hearts));
  put(T(1), card(2, Hearts));
  put(R(1), card(3, Diamonds));
  tick();
  EXPECT_EQ(F(1)->TopCard, card(1, Hearts)) << "the Two of Hearts does not go up by alternate colour";
  put(T(2), card(2, Spades));
  tick();
  EXPECT_EQ(F(1)->TopCard, card(3, Diamonds)) << "the Two of Spades, then the reserve's Three of Diamonds";
  EXPECT_EQ(F(1)->DuzizCount(), 3);
}

// Every game of these families is won by its own check handler once the last card
// goes up by automatic play.
TEST_F(BeleagueredTest, EachGameIsWonWhenItsLastKingGoesUp) {
  for (int n : {123, 125, 126, 127, 128, 129, 6, 100, 106, 59, 5, 290, 14, 309, 98, 221, 37, 55, 97, 135, 136, 137,
                138, 113, 120, 170}) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n));
    if (n == 129) {
      bool chosen = false;
      game->ChosenBaseBeforeMove(card(1, Spades), F(1), chosen);
    }
    emptyAllPiles();
    game->AutoPlayOff = 0;
    for (int s = Clubs; s <= Spades; ++s) {
      for (int r = 1; r <= 12; ++r) put(F(s), card(r, s));
      put(T(s), card(13, s));
      // Zigzag Course's down row holds the second pack, King to Ace.
      if (n == 170)
        for (int r = 13; r >= 1; --r) put(R(s), card(r, s, 2));
    }
    for (int i = 0; i < 6 && !game->Won; ++i) tick();
    EXPECT_TRUE(game->Won);
    for (int s = Clubs; s <= Spades; ++s) EXPECT_EQ(F(s)->DuzizCount(), 13);
  }
}

}  // namespace
}  // namespace orv::test
