// Pharaoh, Snowball and Ants: their starting foundations, Pharaoh's colour rule and
// its Re&Deal button, Ants' unbounded foundations; Simple's indicator foundations.
#include "games/GameFixture.h"

#include "cardtable/TBoardButton.h"

#include <set>
#include <tuple>

namespace orv::test {
namespace {

using PharaohTest = GameTest;

TEST_F(PharaohTest, FoundationsStartWithTheirFixedCards) {
  for (std::uint32_t seed : {0u, 9u, 1234u}) {
    ASSERT_TRUE(deal(13, seed));
    const std::vector<TCard*> pharaoh = {card(1, Hearts), card(1, Diamonds), card(13, Clubs), card(13, Spades)};
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(F(i)->TopCard, pharaoh[static_cast<size_t>(i - 1)]) << i;
      EXPECT_EQ(T(i)->DuzizCount(), 1);
      EXPECT_TRUE(T(i)->TopCard->Face());
    }
    EXPECT_EQ(game->Stock->DuzizCount(), 44);
    ASSERT_TRUE(deal(179, seed));
    const std::vector<TCard*> snowball = {card(1, Clubs), card(1, Diamonds), card(1, Spades), card(1, Hearts)};
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(F(i)->TopCard, snowball[static_cast<size_t>(i - 1)]) << i;
  }
}

TEST_F(PharaohTest, PharaohBuildsByColourAndStopsAtAcesAndKings) {
  ASSERT_TRUE(deal(13));
  for (TCard* c : {card(2, Hearts), card(2, Clubs), card(13, Spades), card(12, Diamonds), card(1, Clubs)})
    c->SetFace(true);
  EXPECT_FALSE(accepts(F(2), card(2, Hearts))) << "red on the Ace of Diamonds";
  EXPECT_TRUE(accepts(F(2), card(2, Clubs)));
  EXPECT_TRUE(accepts(F(3), card(12, Diamonds))) << "down from the King of Clubs";
  card(12, Spades)->SetFace(true);
  EXPECT_FALSE(accepts(F(3), card(12, Spades))) << "black on the King of Clubs";
  // A refusal asked by the move finder or the hint leaves the check timer on.
  game->CheckTimer().SetEnabled(true);
  EXPECT_FALSE(accepts(F(2), card(2, Hearts)));
  EXPECT_TRUE(game->CheckTimer().Enabled());

  emptyAllPiles();
  put(F(3), card(1, Hearts));
  EXPECT_FALSE(accepts(F(3), card(13, Spades))) << "the down rule would wrap a King onto the Ace";
  put(F(1), card(13, Clubs));
  EXPECT_FALSE(accepts(F(1), card(1, Hearts))) << "an up foundation ends at its King";
}

TEST_F(PharaohTest, TheRedealButtonFollowsTheStockAndTheBudget) {
  ASSERT_TRUE(deal(13, 21));
  TBoardButton* button = game->RedealButton;
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Caption, QStringLiteral("Re&Deal"));
  EXPECT_EQ(button->Tag(), 100);
  EXPECT_EQ(button->VLeft(), 12);
  EXPECT_EQ(button->VTop(), 10);
  EXPECT_EQ(button->Width(), 75);
  EXPECT_EQ(button->Height(), 25);
  EXPECT_EQ(game->Stock->ShowEmpty(), 3);
  auto emptyStock = [&] {
    while (game->Stock->DuzizCount() > 4) {
      game->Stock->Click();
      EXPECT_FALSE(button->Enabled());
    }
    game->Stock->Click();
  };
  for (int pass = 1; pass <= 3; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(board().Rotation_Counter(), pass);
    emptyStock();
    EXPECT_TRUE(game->Stock->IsEmpty());
    EXPECT_EQ(button->Enabled(), pass < 3);
    if (pass == 3) break;
    const int onTableau = 52 - 4 - [&] {
      int n = 0;
      for (int i = 1; i <= 4; ++i) n += F(i)->DuzizCount() - 1;
      return n;
    }();
    button->Click();
    EXPECT_FALSE(button->Enabled());
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(T(i)->DuzizCount(), 1);
      EXPECT_TRUE(T(i)->TopCard->Face());
    }
    EXPECT_EQ(game->Stock->DuzizCount(), onTableau - 4);
    // Undoing the redeal gives the pass back and enables the button again.
    board().Undo();
    EXPECT_EQ(board().Rotation_Counter(), pass);
    EXPECT_TRUE(button->Enabled());
    EXPECT_TRUE(game->Stock->IsEmpty());
    board().Redo();
    EXPECT_FALSE(button->Enabled());
  }
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  button->Click();
  EXPECT_EQ(board().Rotation_Counter(), 3) << "a disabled button does nothing";
  // Undoing the last deal from the stock gives the button back with the stock.
  board().Undo();
  EXPECT_FALSE(button->Enabled());
  board().Redo();
  EXPECT_FALSE(button->Enabled());
}

TEST_F(PharaohTest, AntsFoundationsPassThirteenAndWinAtFiftyTwo) {
  ASSERT_TRUE(deal(95, 4));
  EXPECT_EQ(F(1)->CardVal(), 11);
  emptyAllPiles();
  // Up and down by one in any suit, wrapping between King and Ace.
  const int ranks[] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 1, 13, 12};
  std::set<TCard*> used;
  for (int r : ranks) {
    int suit = Clubs;
    while (used.count(card(r, suit))) ++suit;
    TCard* c = put(T(1), card(r, suit));
    used.insert(c);
    ASSERT_TRUE(F(1)->IsEmpty() || accepts(F(1), c)) << r;
    T(1)->RemoveCard(c);
    put(F(1), c);
  }
  EXPECT_EQ(F(1)->DuzizCount(), 14);
  TCard* next = card(11, Hearts);
  next->SetFace(true);
  put(T(1), next);
  EXPECT_TRUE(accepts(F(1), next));

  // All but one card up: not won until the last one goes.
  ASSERT_TRUE(deal(95, 4));
  emptyAllPiles();
  for (int s = Clubs; s <= Spades; ++s)
    for (int r = 1; r <= 13; ++r)
      if (!(s == Spades && r == 13)) put(F(s), card(r, s));
  put(T(1), card(13, Spades));
  tick();
  EXPECT_FALSE(game->Won);
  T(1)->Click();
  T(1)->DblClick();
  EXPECT_EQ(F(4)->DuzizCount(), 13);
  tick();
  EXPECT_TRUE(game->Won);
}

TEST_F(PharaohTest, PharaohAndSnowballAreWonWhenThePlayerCompletesTheFoundations) {
  for (int n : {13, 179}) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n, 4));
    if (n == 179) {
      nearWon();
    } else {
      // Up from the red Aces and down from the black Kings, colours alternating: the
      // odd ranks of a foundation share the suit of its first card.
      emptyAllPiles();
      const int odd[] = {Hearts, Diamonds, Clubs, Spades}, even[] = {Spades, Clubs, Hearts, Diamonds};
      for (int f = 1; f <= 4; ++f)
        for (int k = 1; k <= 13; ++k) {
          const int r = f <= 2 ? k : 14 - k;
          put(k < 13 ? F(f) : T(f), card(r, r % 2 ? odd[f - 1] : even[f - 1]));
        }
    }
    tick();
    EXPECT_FALSE(game->Won) << "the check handler plays nothing";
    for (int i = 1; i <= 4; ++i) {
      T(i)->Click();
      T(i)->DblClick();
    }
    tick();
    EXPECT_TRUE(game->Won);
  }
}

TEST_F(PharaohTest, AMoveOntoAFoundationIsOneUndoStep) {
  // The empty after-move handlers make each move up a grouped step of its own.
  for (auto [n, base, next] : {std::tuple{13, card(1, Hearts), card(2, Spades)},
                               std::tuple{179, card(1, Clubs), card(2, Hearts)},
                               std::tuple{95, card(11, Clubs), card(12, Hearts)}}) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n, 4));
    emptyAllPiles();
    put(F(1), base);
    put(T(1), card(9, Diamonds));
    put(T(1), next);
    const std::string before = position();
    T(1)->Click();
    F(1)->Click();
    ASSERT_EQ(F(1)->TopCard, next);
    const std::string after = position();
    board().Undo();
    EXPECT_EQ(position(), before);
    board().Redo();
    EXPECT_EQ(position(), after);
  }
}

// --- Simple ---

using SimpleTest = GameTest;

TEST_F(SimpleTest, FoundationsStartAboveTheirIndicators) {
  ASSERT_TRUE(deal(22, 11));
  for (int i = 1; i <= 8; ++i) {
    ASSERT_EQ(R(i)->DuzizCount(), 1);
    EXPECT_EQ(F(i)->CardVal(), R(i)->TopCard->Rank() % 13 + 1);
    EXPECT_EQ(T(i)->DuzizCount(), 1);
  }
  EXPECT_EQ(game->Stock->DuzizCount(), 88);
  // An indicator King: Ace up to Queen, then the King itself closes the foundation.
  emptyAllPiles();
  put(R(1), card(13, Spades));
  put(R(2), card(5, Hearts));
  EXPECT_FALSE(accepts(F(1), card(2, Diamonds)));
  for (int r = 1; r <= 12; ++r) {
    TCard* c = card(r, r % 2 ? Diamonds : Clubs);
    c->SetFace(true);
    ASSERT_TRUE(accepts(F(1), c)) << r;
    put(F(1), c);
  }
  tick();
  EXPECT_EQ(F(1)->DuzizCount(), 13);
  EXPECT_EQ(F(1)->TopCard, card(13, Spades));
  EXPECT_TRUE(R(1)->IsEmpty());
  EXPECT_FALSE(accepts(F(1), card(1, Hearts))) << "thirteen cards end it";
  // An indicator Queen starts its foundation with a King, then Ace, 2 ...
  emptyAllPiles();
  put(R(3), card(12, Hearts));
  TCard* king = put(T(1), card(13, Clubs));
  EXPECT_TRUE(accepts(F(3), king));
  put(F(3), king);
  EXPECT_TRUE(accepts(F(3), put(T(2), card(1, Diamonds))));
}

TEST_F(SimpleTest, OneQualifyingCardStartsAFoundationTwoWaitForThePlayer) {
  ASSERT_TRUE(deal(22, 11));
  game->AutoPlayOff = 1;  // the indicator foundations start whatever Autoplay says
  emptyAllPiles();
  put(R(1), card(5, Clubs));
  put(T(1), card(6, Hearts));
  put(T(2), card(9, Spades));
  tick();
  EXPECT_EQ(F(1)->TopCard, card(6, Hearts));
  emptyAllPiles();
  put(R(1), card(5, Clubs));
  put(T(1), card(6, Hearts));
  put(T(2), card(6, Spades, 2));
  tick();
  EXPECT_TRUE(F(1)->IsEmpty());
  // The player chooses; a double click sends a card to the first foundation that takes it.
  T(2)->Click();
  T(2)->DblClick();
  EXPECT_EQ(F(1)->TopCard, card(6, Spades, 2));
}

TEST_F(SimpleTest, WonWhenEveryIndicatorHasClosedItsFoundation) {
  ASSERT_TRUE(deal(22, 11));
  emptyAllPiles();
  // Foundation i is one rank above indicator i (rank i), twelve cards high.
  for (int i = 1; i <= 8; ++i) {
    const int pack = i <= 4 ? 1 : 2, suit = (i - 1) % 4 + 1;
    put(R(i), card(i, suit, pack));
    for (int k = 1; k <= 12; ++k) put(F(i), card((i + k - 1) % 13 + 1, suit, pack));
  }
  tick();
  EXPECT_TRUE(game->Won);
}

}  // namespace
}  // namespace orv::test
