// Two-pack games with unusual foundation bases: scores after the deal, the sleeping
// maids woken by Jacks, the double click through both rows and the tableau, Forest
// Glade's stock and redeals, the S's waste piles and full foundations, and the wins.
#include "games/GameFixture.h"

#include "cardtable/TBoardButton.h"

namespace orv::test {
namespace {

class UnusualBaseTest : public GameTest {
 protected:
  int awake() {
    int n = 0;
    for (int i = 1; i <= 12; ++i) n += T(i)->TopCard && T(i)->TopCard->Face();
    return n;
  }
};

TEST_F(UnusualBaseTest, ScoresAndBasesAfterTheDeal) {
  const std::map<int, int> scores = {{16, -104}, {317, -104}, {269, -24}, {353, -39}};
  for (const auto& [n, score] : scores) {
    ASSERT_TRUE(deal(n, 21));
    EXPECT_EQ(board().Score(), score) << n;
  }
  // Sixes and Sevens: the second pack's Sixes and Sevens, then the first's.
  ASSERT_TRUE(deal(269, 21));
  for (int i = 1; i <= 8; ++i) {
    const int suit = 4 - (i - 1) % 4, pack = i <= 4 ? 2 : 1;
    EXPECT_EQ(F(i)->TopCard, card(6, suit, pack)) << i;
    EXPECT_EQ(R(i)->TopCard, card(7, suit, pack)) << i;
  }
  // 'S': each foundation starts from its rank, 7 .. King then Ace .. 6.
  for (std::uint32_t seed : {0u, 9u}) {
    ASSERT_TRUE(deal(353, seed));
    for (int k = 1; k <= 13; ++k) {
      ASSERT_EQ(F(k)->DuzizCount(), 1);
      EXPECT_EQ(F(k)->TopCard->Rank(), (k + 5) % 13 + 1);
      EXPECT_EQ(F(k)->CardVal(), F(k)->TopCard->Rank());
    }
    EXPECT_EQ(game->Stock->DuzizCount(), 91);
    EXPECT_TRUE(game->Stock->TopCard->Face());
  }
  // Twelve Sleeping Maids: twelve closed piles of four, eight open reserves.
  ASSERT_TRUE(deal(16, 21));
  EXPECT_EQ(awake(), 0);
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(R(i)->DuzizCount(), 1);
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(T(i)->DuzizCount(), 4);
  EXPECT_EQ(game->Stock->DuzizCount(), 48);
}

TEST_F(UnusualBaseTest, MaidsWakeToTheJacks) {
  ASSERT_TRUE(deal(16, 21));
  TCard* sleeping = T(1)->TopCard;
  EXPECT_FALSE(sleeping->Face());
  bool action = true, clickable = false, onClick = true;
  T(1)->OnSelect(T(1), sleeping, action, false, clickable, onClick);
  EXPECT_FALSE(action) << "a face-down card cannot be taken";
  // A Jack onto the first foundation wakes two piles; onto another, one.
  clear();
  for (int i = 1; i <= 12; ++i) {
    put(T(i), card(2 + (i % 8), Clubs, 1 + i / 8), false);
    put(T(i), card(2 + ((i + 3) % 8), Diamonds, 1 + i / 8), false);
  }
  put(R(1), card(11, Spades));
  put(R(2), card(11, Hearts));
  F(1)->MoveCard(card(11, Spades));
  EXPECT_EQ(awake(), 2);
  EXPECT_TRUE(T(1)->BottomCard()->Face() && T(2)->BottomCard()->Face());
  F(3)->MoveCard(card(11, Hearts));
  EXPECT_EQ(awake(), 3);
  board().Undo();
  EXPECT_EQ(awake(), 2) << "the waking is part of the move's undo step";
  // A card taken from pile 2 wakes one more while pile 3 sleeps.
  put(T(2), card(10, Spades));
  F(1)->MoveCard(card(10, Spades));
  EXPECT_EQ(awake(), 3);
  // Emptied reserves fill at the tick from the waste before the stock; only Jacks go up.
  put(game->Waste, card(9, Hearts));
  put(game->Stock, card(4, Spades), false);
  put(R(3), card(9, Spades));
  game->AutoPlayOff = 1;
  put(R(4), card(11, Clubs));
  tick();
  ASSERT_NE(card(11, Clubs)->HostDeck, R(4)) << "a Jack goes up with Autoplay off";
  EXPECT_EQ(card(11, Clubs)->HostDeck->ShowEmpty(), 1);
  EXPECT_EQ(R(1)->TopCard, card(9, Hearts));
  EXPECT_EQ(R(2)->TopCard, card(4, Spades));
  EXPECT_TRUE(card(4, Spades)->Face());
  EXPECT_EQ(F(1)->TopCard, card(10, Spades)) << "the Nine stays: nothing else plays by itself";
}

TEST_F(UnusualBaseTest, SendToFoundationOrTableauTriesBothRowsThenTheTableau) {
  ASSERT_TRUE(deal(269, 4));
  clear();
  for (int i = 1; i <= 8; ++i) {
    put(F(i), card(6, (i - 1) % 4 + 1, 1 + (i - 1) / 4));
    put(R(i), card(7, (i - 1) % 4 + 1, 1 + (i - 1) / 4));
  }
  // A Five of Clubs goes onto the first Six of Clubs, unless that pile is full.
  put(game->Waste, card(5, Clubs));
  game->Waste->OnDoubleSelect(game->Waste);
  EXPECT_EQ(F(1)->TopCard, card(5, Clubs));
  // An Eight of Hearts goes to the Seven row.
  put(game->Waste, card(8, Hearts));
  game->Waste->OnDoubleSelect(game->Waste);
  EXPECT_EQ(R(3)->TopCard, card(8, Hearts));
  // A Queen fits no row: the first empty tableau pile.
  put(T(1), card(3, Diamonds));
  put(game->Waste, card(12, Spades));
  game->Waste->OnDoubleSelect(game->Waste);
  EXPECT_EQ(T(2)->TopCard, card(12, Spades));
  // A tableau card never goes to another tableau pile.
  T(1)->OnDoubleSelect(T(1));
  EXPECT_EQ(T(1)->TopCard, card(3, Diamonds));
  EXPECT_FALSE(accepts(T(3), card(3, Diamonds)));
  // The Six row refuses a seventh card, the Seven row an eighth.
  put(F(2), card(5, Diamonds));
  for (int r = 4; r >= 1; --r) put(F(2), card(r, Diamonds));
  put(T(4), card(1, Diamonds, 2));
  EXPECT_FALSE(accepts(F(2), card(1, Diamonds, 2)));
  for (int r = 8; r <= 13; ++r) put(R(4), card(r, Spades));
  put(T(5), card(1, Spades));
  EXPECT_FALSE(accepts(R(4), card(1, Spades)));
  // Won with all 104 on the rows.
  clear();
  for (int i = 1; i <= 8; ++i)
    for (int r = 6; r >= 1; --r) put(F(i), card(r, (i - 1) % 4 + 1, 1 + (i - 1) / 4));
  for (int i = 1; i <= 8; ++i)
    for (int r = 7; r <= 13; ++r) put(R(i), card(r, (i - 1) % 4 + 1, 1 + (i - 1) / 4));
  R(8)->RemoveCard(card(13, Spades, 2));
  put(T(9), card(13, Spades, 2));
  game->AutoPlayOff = 1;
  tick();
  EXPECT_FALSE(game->Won);
  R(8)->MoveCard(card(13, Spades, 2));
  tick();
  EXPECT_TRUE(game->Won);
}

TEST_F(UnusualBaseTest, ForestGladeFillsEmptyPilesAndRedealsTwice) {
  ASSERT_TRUE(deal(317, 7));
  for (int i = 1; i <= 16; ++i) EXPECT_EQ(T(i)->DuzizCount(), 3);
  EXPECT_EQ(game->Stock->DuzizCount(), 56);
  bool action = false, clickable = true, onClick = false;
  TCard* top = game->Stock->TopCard;
  game->Stock->OnSelect(game->Stock, top, action, false, clickable, onClick);
  EXPECT_FALSE(clickable) << "no pile is empty";
  // Two empty piles, five stock cards: three to the first, two to the second.
  std::vector<TCard*> spare;
  for (int i : {4, 9}) {
    while (T(i)->TopCard) {
      spare.push_back(T(i)->TopCard);
      T(i)->RemoveCard(T(i)->TopCard);
    }
  }
  while (game->Stock->DuzizCount() > 5) {
    spare.push_back(game->Stock->TopCard);
    game->Stock->RemoveCard(game->Stock->TopCard);
  }
  const int before = board().UndoIndex;
  game->Stock->Click();
  EXPECT_EQ(T(4)->DuzizCount(), 3);
  EXPECT_EQ(T(9)->DuzizCount(), 2);
  EXPECT_TRUE(T(9)->TopCard->Face());
  board().Undo();
  EXPECT_EQ(board().UndoIndex, before);
  EXPECT_EQ(game->Stock->DuzizCount(), 5);
  for (TCard* c : spare) put(game->Stock, c, false);
  // Two redeals: the history is cleared and saving is off; after the second the
  // button stays off and the stock shows the no-redeal look.
  ASSERT_NE(game->RedealButton, nullptr);
  EXPECT_TRUE(game->RedealButton->Enabled());
  game->Forest_Glade_Click(nullptr);
  EXPECT_EQ(cardsOnBoard(), 104);
  for (int i = 1; i <= 16; ++i) EXPECT_EQ(T(i)->DuzizCount(), 3);
  EXPECT_TRUE(board().UndoList.empty());
  EXPECT_FALSE(game->CanSave);
  EXPECT_TRUE(game->RedealButton->Enabled());
  EXPECT_EQ(game->Stock->ShowEmpty(), 3);
  game->Forest_Glade_Click(nullptr);
  EXPECT_FALSE(game->RedealButton->Enabled());
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  EXPECT_EQ(board().Rotation_Counter(), 3);
  // Aces and Twos go up whatever Autoplay says.
  clear();
  game->AutoPlayOff = 1;
  put(T(1), card(1, Hearts));
  put(T(2), card(2, Clubs));
  put(T(3), card(3, Hearts));
  tick();
  EXPECT_EQ(F(1)->TopCard, card(1, Hearts));
  EXPECT_EQ(R(1)->TopCard, card(2, Clubs));
  EXPECT_EQ(T(3)->TopCard, card(3, Hearts));
  // Won with all 104 on the rows.
  clear();
  for (int p = 1; p <= 2; ++p)
    for (int s = 1; s <= 4; ++s) {
      for (int r = 1; r <= 13; r += 2) put(F(4 * (p - 1) + s), card(r, s, p));
      for (int r = 2; r <= 12; r += 2) put(R(4 * (p - 1) + s), card(r, s, p));
    }
  F(8)->RemoveCard(card(13, Spades, 2));
  put(T(5), card(13, Spades, 2));
  tick();
  EXPECT_FALSE(game->Won);
  F(8)->MoveCard(card(13, Spades, 2));
  tick();
  EXPECT_TRUE(game->Won);
}

TEST_F(UnusualBaseTest, SWastesTakeOnlyFromTheStockAndFoundationsStopAtEight) {
  ASSERT_TRUE(deal(353, 12));
  clear();
  put(game->Stock, card(5, Hearts));
  put(R(1), card(9, Clubs));
  EXPECT_TRUE(accepts(R(2), card(5, Hearts)));
  EXPECT_TRUE(accepts(R(1), card(5, Hearts)));
  EXPECT_FALSE(accepts(R(2), card(9, Clubs))) << "never from the other waste";
  // The King's foundation takes an Ace next.
  put(F(7), card(13, Diamonds));
  put(game->Stock, card(1, Spades));
  EXPECT_TRUE(accepts(F(7), card(1, Spades)));
  // Eight cards fill a foundation; a ninth is refused.
  for (int r = 7; r <= 13; ++r) put(F(1), card(r, Clubs));
  put(F(1), card(1, Clubs));
  put(game->Stock, card(2, Clubs, 2));
  EXPECT_FALSE(F(1)->MoveCard(card(2, Clubs, 2)));
  EXPECT_EQ(F(1)->DuzizCount(), 8);
  // The double click passes the full foundation for the next that takes the card.
  put(F(8), card(1, Hearts));
  game->Stock->OnDoubleSelect(game->Stock);
  EXPECT_EQ(F(8)->TopCard, card(2, Clubs, 2));
  // Won with the 104 cards on the thirteen foundations, nothing played by itself.
  clear();
  for (int k = 1; k <= 13; ++k)
    for (int j = 0; j < 8; ++j) {
      const int n = 8 * (k - 1) + j;  // 0..103: every card once
      put(F(k), game->CardPool[static_cast<size_t>(n + 1)]);
    }
  TCard* last = F(13)->TopCard;
  F(13)->RemoveCard(last);
  put(R(1), last);
  tick();
  EXPECT_FALSE(game->Won);
  F(13)->AddCard(last);
  tick();
  EXPECT_TRUE(game->Won);
}

}  // namespace
}  // namespace orv::test
