// Braid, Binding and Guards Collar: the column plays from its end only, the side piles
// refill inside the move that emptied them, Binding's stock deals, gathers and dies.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class ColumnGamesTest : public GameTest {
 protected:
  bool selectable(TDeck* d) {
    TCard* c = d->TopCard;
    bool action = false, clickable = false, onClick = false;
    d->OnSelect(d, c, action, false, clickable, onClick);
    return action;
  }
};

TEST_F(ColumnGamesTest, OnlyTheColumnsEndCanBeTaken) {
  for (int n : {47, 31, 157}) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n, 6));
    const int count = n == 157 ? 13 : 20;
    EXPECT_EQ(game->Reserve(1)->DeckTag, count);
    for (int i = 1; i <= count; ++i) {
      ASSERT_EQ(game->Reserve(i)->DuzizCount(), 1);
      EXPECT_EQ(selectable(game->Reserve(i)), i == count) << i;
    }
    ASSERT_EQ(game->Foundation(1)->DuzizCount(), 1);
    EXPECT_EQ(game->FoundationBase, game->Foundation(1)->TopCard->Rank());
    EXPECT_EQ(game->Foundation(2)->CardVal(), game->FoundationBase);
    // Played from its end, the column's next pile opens.
    game->Tableau(1)->MoveCard(game->Reserve(count)->TopCard);
    EXPECT_TRUE(selectable(game->Reserve(count - 1)));
    for (int i = 1; i < count - 1; ++i) EXPECT_FALSE(selectable(game->Reserve(i)));
  }
}

TEST_F(ColumnGamesTest, BraidRefillsItsSidePiles) {
  ASSERT_TRUE(deal(47, 6));
  emptyAllPiles();
  TDeck* f = game->Foundation(1);
  const int base = game->FoundationBase;
  put(f, card(base, Hearts));
  // An inner pile takes the braid's end.
  put(game->Reserve(1), card(5, Spades));
  TCard* end = put(game->Reserve(2), card(6, Spades));
  TCard* next = put(game->Tableau(2), card(base % 13 + 1, Hearts));
  f->MoveCard(next);
  EXPECT_EQ(game->Tableau(2)->TopCard, end);
  EXPECT_TRUE(game->Reserve(2)->IsEmpty());
  // An outer pile takes the waste's card, then the stock's turned up.
  TCard* waste = put(game->Waste, card(9, Clubs));
  TCard* stock = put(game->Stock, card(10, Clubs), false);
  f->MoveCard(put(game->Tableau(7), card((base + 1) % 13 + 1, Hearts)));
  EXPECT_EQ(game->Tableau(7)->TopCard, waste);
  f->MoveCard(put(game->Tableau(8), card((base + 2) % 13 + 1, Hearts)));
  EXPECT_EQ(game->Tableau(8)->TopCard, stock);
  EXPECT_TRUE(stock->Face());
  // The refill undoes with the move.
  board().Undo();
  EXPECT_EQ(game->Stock->TopCard, stock);
  EXPECT_FALSE(stock->Face());
  EXPECT_EQ(game->Tableau(8)->TopCard->Rank(), (base + 2) % 13 + 1);
  // With the braid empty an inner pile stays empty; with nothing left, an outer one too.
  emptyAllPiles();
  put(f, card(base, Clubs));
  f->MoveCard(put(game->Tableau(3), card(base % 13 + 1, Clubs)));
  EXPECT_TRUE(game->Tableau(3)->IsEmpty());
  f->MoveCard(put(game->Tableau(9), card((base + 1) % 13 + 1, Clubs)));
  EXPECT_TRUE(game->Tableau(9)->IsEmpty());
}

TEST_F(ColumnGamesTest, BraidPlaysBaseCardsOnly) {
  ASSERT_TRUE(deal(47, 6));
  const int base = game->FoundationBase;
  emptyAllPiles();
  put(game->Foundation(1), card(base, Hearts));
  put(game->Tableau(5), card(base % 13 + 1, Hearts));
  put(game->Reserve(1), card(base, Spades));
  tick();
  EXPECT_EQ(game->Foundation(2)->TopCard, card(base, Spades));
  EXPECT_EQ(game->Foundation(1)->DuzizCount(), 1) << "the next card up stays for the player";
}

TEST_F(ColumnGamesTest, BindingDealsGathersAndRedealsFromItsStock) {
  ASSERT_TRUE(deal(31, 6));
  ASSERT_EQ(game->Waste->DuzizCount(), 10);
  EXPECT_TRUE(game->Waste->TopCard->Face());
  int up = 0;
  for (TCard* c = game->Waste->TopCard; c; c = c->CardBelow) up += c->Face();
  EXPECT_EQ(up, 1);
  EXPECT_EQ(game->Stock->DuzizCount(), 68);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(game->Tableau(i)->DuzizCount(), 1);
  EXPECT_EQ(board().Rotation_Counter(), 1);
  EXPECT_EQ(board().Rotation_Number, 4);
  // A reserve card played up turns the next one, in the same undo step.
  TCard* top = game->Waste->TopCard;
  TCard* under = top->CardBelow;
  const std::string dealt = position();
  game->Foundation(2)->MoveCard(top);
  EXPECT_TRUE(under->Face());
  board().Undo();
  EXPECT_EQ(position(), dealt);
  // Three stock cards go to the first three piles.
  emptyAllPiles();
  board().ClearUndo();
  TCard* s[3];
  for (int i = 0; i < 3; ++i) s[i] = put(game->Stock, card(i + 2, Spades), false);
  game->Stock->Click();
  EXPECT_EQ(game->Tableau(1)->TopCard, s[2]);
  EXPECT_EQ(game->Tableau(2)->TopCard, s[1]);
  EXPECT_EQ(game->Tableau(3)->TopCard, s[0]);
  EXPECT_TRUE(game->Tableau(4)->IsEmpty());
  EXPECT_TRUE(s[0]->Face());
  // The redeal gathers pile 5 first: pile 1's bottom card comes back to pile 1.
  TCard* low1 = game->Tableau(1)->BottomCard();
  put(game->Tableau(1), card(9, Hearts));
  TCard* top5 = put(game->Tableau(5), card(10, Hearts));
  for (int redeal = 1; redeal <= 3; ++redeal) {
    ASSERT_TRUE(game->Stock->IsEmpty());
    EXPECT_EQ(game->Stock->ShowEmpty(), 3);
    game->Stock->Click();
    if (redeal == 1) {
      EXPECT_EQ(game->Tableau(1)->TopCard, low1);
      EXPECT_EQ(game->Stock->DuzizCount(), 0) << "five cards, one a pile";
      EXPECT_EQ(game->Tableau(5)->TopCard, top5);
      EXPECT_EQ(board().Rotation_Counter(), 2);
      board().Undo();
      EXPECT_EQ(board().Rotation_Counter(), 1);
      EXPECT_EQ(game->Tableau(1)->DuzizCount(), 2);
      game->Stock->Click();
    }
  }
  EXPECT_EQ(board().Rotation_Counter(), 4);
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  const std::string dead = position();
  game->Stock->Click();
  EXPECT_EQ(position(), dead);
}

TEST_F(ColumnGamesTest, GuardsCollarRefillsAPileEmptiedAnyWay) {
  ASSERT_TRUE(deal(157, 6));
  emptyAllPiles();
  for (int i = 1; i <= 5; ++i) put(game->Reserve(i), card(i, Diamonds));
  put(game->Tableau(1), card(9, Clubs));
  TCard* eight = put(game->Tableau(2), card(8, Clubs));
  game->Tableau(1)->MoveCard(eight);
  EXPECT_EQ(game->Tableau(2)->TopCard, card(5, Diamonds));
  EXPECT_TRUE(game->Reserve(5)->IsEmpty());
  // To a foundation too; with the column empty the pile stays empty and takes nothing.
  const int base = game->FoundationBase;
  emptyAllPiles();
  put(game->Foundation(1), card(base, Hearts));
  TCard* next = put(game->Tableau(3), card(base % 13 + 1, Hearts));
  game->Foundation(1)->MoveCard(next);
  EXPECT_TRUE(game->Tableau(3)->IsEmpty());
  bool action = true;
  TCard* c = put(game->Tableau(4), card(13, Spades));
  game->Tableau(3)->OnAddWithRule(game->Tableau(3), c, action, false);
  EXPECT_FALSE(action);
}

}  // namespace
}  // namespace orv::test
