// Kingsdown Eights and Miss Milligan: the stocks' deals, automatic play by the
// foundations' own rule, and Miss Milligan's reserve with its lock and its question.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class KingsdownTest : public GameTest {
 protected:
  TDeck* tab(int i) { return game->SlotAt(181, i); }  // Kingsdown Eights' building tableau
};

TEST_F(KingsdownTest, KingsdownEightsDealsThirtyTwoAClickTwice) {
  ASSERT_TRUE(deal(377, 14));
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(T(i)->DuzizCount(), 4);
    EXPECT_EQ(tab(i)->DuzizCount(), 1);
  }
  EXPECT_EQ(game->Stock->DuzizCount(), 64);
  for (int click = 1; click <= 2; ++click) {
    game->Stock->Click();
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(T(i)->DuzizCount(), 4 + 4 * click);
  }
  EXPECT_TRUE(game->Stock->IsEmpty());
  board().Undo();
  EXPECT_EQ(game->Stock->DuzizCount(), 32) << "a click is one step";
  // The dealt piles take nothing back; the tableau builds down by alternate colours.
  emptyAllPiles();
  put(T(1), card(9, Hearts));
  put(tab(1), card(10, Clubs));
  put(T(2), card(8, Clubs));
  EXPECT_FALSE(accepts(T(2), card(9, Hearts)));
  EXPECT_TRUE(accepts(tab(1), card(9, Hearts)));
  EXPECT_FALSE(accepts(tab(1), card(8, Clubs)));
}

TEST_F(KingsdownTest, KingsdownEightsPlaysByTheFoundationsOwnRule) {
  // A custom Kingsdown Eights whose foundations build up by alternate colours.
  TCustomGameRules rules;
  rules.BaseGame = 377;
  rules.TableauBuild = 34;
  rules.EmptyTableau = 1;
  rules.GroupMove = 8;
  rules.FoundationBuild = 130;
  game->Custom[0] = rules;
  ASSERT_TRUE(deal(1000));
  emptyAllPiles();
  put(F(1), card(1, Clubs));
  put(T(1), card(2, Clubs));
  tick();
  EXPECT_EQ(T(1)->TopCard, card(2, Clubs)) << "a two of Clubs does not go on the Ace of Clubs";
  put(tab(3), card(2, Diamonds));
  tick();
  EXPECT_EQ(F(1)->TopCard, card(2, Diamonds));
}

TEST_F(KingsdownTest, FitsDownAltColorNoWrap) {
  ASSERT_TRUE(deal(381));
  struct Case {
    TCard *Lower, *Upper;
    bool Fits;
  };
  const Case cases[] = {
      {card(9, Hearts), card(8, Clubs), true},   {card(9, Hearts), card(8, Diamonds), false},
      {card(9, Hearts), card(10, Clubs), false}, {card(1, Hearts), card(13, Spades), false},
      {card(2, Spades), card(1, Hearts), true},  {nullptr, card(5, Clubs), false},
      {card(5, Clubs), nullptr, true},
  };
  for (const Case& c : cases) {
    if (c.Lower) c.Lower->SetFace(true);
    if (c.Upper) c.Upper->SetFace(true);
    EXPECT_EQ(FitsDownAltColorNoWrap(c.Lower, c.Upper), c.Fits);
  }
  card(8, Clubs)->SetFace(false);
  EXPECT_FALSE(FitsDownAltColorNoWrap(card(9, Hearts), card(8, Clubs))) << "a face-down card fits nothing";
}

TEST_F(KingsdownTest, MissMilligansReserveOpensOnceTheStockIsUsedUp) {
  ASSERT_TRUE(deal(381));
  emptyAllPiles();
  put(T(1), card(5, Diamonds));
  put(T(2), card(10, Spades));
  put(T(2), card(9, Hearts));
  put(T(2), card(8, Clubs));
  put(game->Stock, card(3, Hearts), false);  // the last stock card goes onto pile 1
  tick();
  EXPECT_FALSE(accepts(R(1), card(8, Clubs))) << "locked while the stock has cards";
  EXPECT_FALSE(canDrop(card(8, Clubs), R(1)));
  game->Stock->Click();
  EXPECT_EQ(T(1)->TopCard, card(3, Hearts));
  tick();
  EXPECT_TRUE(accepts(R(1), card(8, Clubs)));
  EXPECT_TRUE(canLift(card(9, Hearts)));
  EXPECT_TRUE(canDrop(card(9, Hearts), R(1))) << "a run may be dragged there";
  // Undoing the last stock deal locks it again; redoing it opens it.
  board().Undo();
  EXPECT_EQ(game->Stock->DuzizCount(), 1);
  EXPECT_FALSE(canDrop(card(9, Hearts), R(1)));
  board().Redo();
  EXPECT_TRUE(canDrop(card(9, Hearts), R(1)));

  // A click on the run's top card asks: the column, one card, or nothing.
  const std::string before = position();
  ui.EmptyColumnAnswers = {EmptyColAnswer::Cancel};
  T(2)->Click();
  R(1)->Click();
  EXPECT_EQ(ui.EmptyColumnCount, 1);
  EXPECT_EQ(position(), before);
  ui.EmptyColumnAnswers = {EmptyColAnswer::MoveSingleCard};
  T(2)->Click();
  R(1)->Click();
  EXPECT_EQ(ids(R(1)), (std::vector<int>{card(8, Clubs)->CardID()}));
  board().Undo();
  ui.EmptyColumnAnswers = {EmptyColAnswer::MoveColumn};
  T(2)->Click();
  R(1)->Click();
  EXPECT_EQ(ids(R(1)), (std::vector<int>{card(10, Spades)->CardID(), card(9, Hearts)->CardID(),
                                         card(8, Clubs)->CardID()}));
  EXPECT_TRUE(T(2)->IsEmpty());
  tick();
  EXPECT_FALSE(accepts(R(1), card(3, Hearts))) << "one card or run at a time";
  // A card that does not lie on a fitting card goes without a question.
  board().Undo();
  const int asked = ui.EmptyColumnCount;
  T(1)->Click();
  R(1)->Click();
  EXPECT_EQ(R(1)->TopCard, card(3, Hearts));
  EXPECT_EQ(ui.EmptyColumnCount, asked);
}

}  // namespace
}  // namespace orv::test
