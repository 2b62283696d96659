// Travellers: cards go only home, a carried card goes under and turns up the next, the
// Kings of the deal come home at once, and no history or saving is ever offered.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class TravellersTest : public GameTest {
 protected:
  // Pile Home gets Cards bottom up, the last face up and the rest face down.
  void pile(int Home, const std::vector<TCard*>& Cards) {
    for (size_t i = 0; i < Cards.size(); ++i) put(T(Home), Cards[i], i + 1 == Cards.size());
  }
};

TEST_F(TravellersTest, DealsOneFaceUpCardAndKeepsNoHistory) {
  ASSERT_TRUE(deal(190, 8));
  EXPECT_EQ(game->Stock, nullptr);
  EXPECT_EQ(game->Waste, nullptr);
  int up = 0;
  for (int i = 1; i <= 13; ++i) {
    EXPECT_EQ(T(i)->DuzizCount(), 4);
    for (TCard* c = T(i)->TopCard; c; c = c->CardBelow) up += c->Face();
  }
  EXPECT_EQ(board().Score(), up * 5 - 52);
  EXPECT_FALSE(game->CanSave) << "New Game does not open saving again";
}

TEST_F(TravellersTest, ACardGoesHomeUnderItsPileAndTurnsUpTheNext) {
  ASSERT_TRUE(deal(190));
  emptyAllPiles();
  // Pile 5 holds 9C 5D 5S face down: the carried 5H goes under, 5S turns up and belongs
  // here too, so it goes under, then 5D, and the Nine turns up.
  pile(5, {card(9, Clubs), card(5, Diamonds), card(5, Spades)});
  card(5, Spades)->SetFace(false);
  pile(13, {card(2, Hearts), card(5, Hearts)});
  board().ClearUndo();
  EXPECT_FALSE(accepts(T(4), card(5, Hearts)));
  EXPECT_TRUE(accepts(T(5), card(5, Hearts)));
  T(13)->Click();
  T(5)->Click();
  EXPECT_EQ(T(5)->TopCard, card(9, Clubs));
  EXPECT_TRUE(card(9, Clubs)->Face());
  EXPECT_EQ(ids(T(5)), (std::vector<int>{card(5, Diamonds)->CardID(), card(5, Spades)->CardID(),
                                        card(5, Hearts)->CardID(), card(9, Clubs)->CardID()}));
  // Nothing can be undone or saved after it.
  EXPECT_TRUE(board().UndoList.empty());
  EXPECT_EQ(board().UndoIndex, -1);
  EXPECT_FALSE(game->CanSave);
  EXPECT_FALSE(board().MoveGroupOpen);
  const std::string after = position();
  board().Undo();
  EXPECT_EQ(position(), after);
  // A face-down card cannot be taken; the card lying open on pile 13 can.
  T(13)->TopCard->SetFace(false);
  bool action = true, clickable = false, onClick = true;
  TCard* c = T(13)->TopCard;
  T(13)->OnSelect(T(13), c, action, false, clickable, onClick);
  EXPECT_FALSE(action);
  EXPECT_TRUE(clickable);
  // Onto a pile with nothing face down beneath: the card stays on top.
  emptyAllPiles();
  pile(7, {card(7, Clubs)});
  pile(2, {card(7, Hearts)});
  T(2)->Click();
  T(7)->Click();
  EXPECT_EQ(T(7)->TopCard, card(7, Hearts));
  EXPECT_EQ(T(7)->DuzizCount(), 2);
}

TEST_F(TravellersTest, KingsOfTheDealComeHomeAtOnceAndAllHomeWins) {
  int seen = 0;
  for (std::uint32_t seed = 0; seed < 200 && seen < 2; ++seed) {
    ASSERT_TRUE(deal(190, seed));
    TCard* bottom = T(13)->BottomCard();
    if (!bottom->Face() || bottom->Rank() != 13) continue;
    ++seen;
    // Every King turned up went under; the top card is face up and no King.
    EXPECT_TRUE(T(13)->TopCard->Face());
    EXPECT_NE(T(13)->TopCard->Rank(), 13);
    EXPECT_TRUE(board().UndoList.empty());
  }
  EXPECT_GT(seen, 0) << "some seed deals a King on top of the Kings' pile";
  ASSERT_TRUE(deal(190));
  tick();
  EXPECT_FALSE(game->Won);
  emptyAllPiles();
  for (int k = 1; k <= 52; ++k) put(T((k - 1) % 13 + 1), game->CardPool[static_cast<size_t>(k)], k % 2 == 0);
  tick();
  EXPECT_TRUE(game->Won);
}

}  // namespace
}  // namespace orv::test
