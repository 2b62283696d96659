// Octave: foundations that stop at the Ten, the two passes with the reserves opened by
// the turn-over, the single turn of the last pass kept in step with undo and redo, and
// the win that needs the court cards in the columns.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

using OctaveTest = GameTest;

bool stockWouldTurn(TDeck* stock) {
  bool action = false, clickable = false, onClick = false;
  TCard* c = stock->TopCard;
  stock->OnSelect(stock, c, action, false, clickable, onClick);
  return onClick;
}

TEST_F(OctaveTest, FoundationsStopAtTheTenAndKeepTheirAces) {
  ASSERT_TRUE(deal(369, 14));
  const std::vector<int> suits = {Spades, Hearts, Clubs, Diamonds, Spades, Hearts, Clubs, Diamonds};
  for (int i = 1; i <= 8; ++i) {
    ASSERT_EQ(F(i)->DuzizCount(), 1);
    EXPECT_EQ(F(i)->TopCard->Suit(), suits[static_cast<size_t>(i - 1)]);
    EXPECT_EQ(F(i)->TopCard->Rank(), 1);
    EXPECT_EQ(T(i)->DuzizCount(), 3);
    EXPECT_FALSE(R(i)->Visible());
  }
  emptyAllPiles();
  TCard* ace = put(T(2), card(1, Spades));
  EXPECT_FALSE(accepts(F(1), ace)) << "an empty foundation takes nothing by hand";
  for (int r = 1; r <= 10; ++r) put(F(1), card(r, Spades));
  TCard* jack = put(T(1), card(11, Spades));
  T(1)->Click();
  F(1)->Click();
  EXPECT_EQ(jack->HostDeck, T(1)) << "the Ten closes a foundation";
  EXPECT_FALSE(drag(jack, F(1)));
  put(F(2), card(1, Hearts));
  bool action = true, clickable = false, onClick = false;
  TCard* top = F(2)->TopCard;
  F(2)->OnSelect(F(2), top, action, false, clickable, onClick);
  EXPECT_FALSE(action) << "an Ace stays";
}

TEST_F(OctaveTest, TheLastPassTurnsOneCardAndUndoRedoKeepTrackOfIt) {
  ASSERT_TRUE(deal(369, 6));
  while (game->Stock->TopCard) game->Stock->Click();
  EXPECT_EQ(game->Waste->DuzizCount(), 72);
  const std::string firstPass = position();
  game->Stock->Click();  // the turn-over
  EXPECT_EQ(board().Rotation_Counter(), 2);
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  for (int i = 1; i <= 8; ++i) {
    EXPECT_TRUE(R(i)->Visible());
    ASSERT_EQ(R(i)->DuzizCount(), 1);
    EXPECT_TRUE(R(i)->TopCard->Face());
  }
  EXPECT_EQ(game->Stock->DuzizCount(), 64);
  // Undoing the turn-over is one step back to the first pass, reserves hidden.
  board().Undo();
  EXPECT_EQ(position(), firstPass);
  EXPECT_EQ(board().Rotation_Counter(), 1);
  EXPECT_EQ(game->Stock->ShowEmpty(), 3);
  for (int i = 1; i <= 8; ++i) EXPECT_FALSE(R(i)->Visible());
  board().Redo();
  for (int i = 1; i <= 8; ++i) EXPECT_TRUE(R(i)->Visible());

  game->Stock->Click();
  EXPECT_EQ(game->Waste->DuzizCount(), 1);
  EXPECT_FALSE(stockWouldTurn(game->Stock));
  game->Stock->Click();
  EXPECT_EQ(game->Waste->DuzizCount(), 1) << "one card in the last pass";
  board().Undo();
  EXPECT_TRUE(stockWouldTurn(game->Stock)) << "undo gives the turn back";
  board().Redo();
  game->Stock->Click();
  EXPECT_EQ(game->Waste->DuzizCount(), 1) << "redo takes it again";
  board().Undo();
  game->Stock->Click();
  EXPECT_EQ(game->Waste->DuzizCount(), 1);

  // A reserve card played away is replaced from the stock, turned up.
  emptyAllPiles();
  put(game->Stock, card(9, Hearts), false);
  put(R(3), card(2, Clubs));
  put(F(3), card(1, Clubs));
  R(3)->Click();
  F(3)->Click();
  EXPECT_EQ(F(3)->DuzizCount(), 2);
  EXPECT_EQ(R(3)->TopCard, card(9, Hearts));
  EXPECT_TRUE(card(9, Hearts)->Face());
}

TEST_F(OctaveTest, WonOnlyWithTheCourtCardsInTheColumns) {
  ASSERT_TRUE(deal(369, 2));
  emptyAllPiles();
  for (int i = 1; i <= 8; ++i)
    for (int r = 1; r <= 10; ++r) put(F(i), card(r, (i - 1) % 4 + 1, (i - 1) / 4 + 1));
  int k = 0;
  for (int pack = 1; pack <= 2; ++pack)
    for (int suit = Clubs; suit <= Spades; ++suit)
      for (int r = 11; r <= 13; ++r, ++k) put(k == 23 ? R(1) : T(k / 3 + 1), card(r, suit, pack));
  tick();
  EXPECT_FALSE(game->Won) << "a King still lies on a reserve";
  TCard* king = R(1)->TopCard;
  R(1)->RemoveCard(king);
  put(T(8), king);
  tick();
  EXPECT_TRUE(game->Won);
}

}  // namespace
}  // namespace orv::test
