// Topsy-Turvy Queens, King's Secrets and Locked Duziz: foundations that appear with
// their base card, one base card a tick whatever Autoplay says, locked cards released
// by their column's completed foundation, and undo that keeps the board's looks true.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class LockedCardsTest : public GameTest {
 protected:
  TDeck* Tab(int j) { return game->SlotAt(61, j); }
  TDeck* Found(int j) { return game->HiddenFoundation(j); }
  TDeck* Locked(int j) { return game->LockedPile(j); }

  // Every locked pile holds a face-down card again (after emptyAllPiles).
  void lockCards() {
    for (int j = 1; j <= 7; ++j) put(Locked(j), card(j + 1, Clubs, 2), false);
  }
  // The foundation shows and holds Count cards of the suit, from the base rank up.
  void startFoundation(int j, int suit, int base, int count) {
    Found(j)->Show();
    for (int k = 0; k < count; ++k) put(Found(j), card((base - 1 + k) % 13 + 1, suit));
  }
};

TEST_F(LockedCardsTest, DealsFollowTheirShapes) {
  struct Case {
    int game, rows, stock, base;
  } cases[] = {{1, 4, 65, 13}, {2, 5, 57, 13}, {152, 5, 57, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    ASSERT_TRUE(deal(c.game, 6));
    for (int j = 1; j <= 7; ++j) {
      ASSERT_EQ(Locked(j)->DuzizCount(), 1);
      EXPECT_FALSE(Locked(j)->TopCard->Face());
      EXPECT_EQ(Locked(j)->Tag(), 3);
    }
    for (int j = 1; j <= 8; ++j) {
      EXPECT_EQ(Tab(j)->DuzizCount(), c.rows);
      EXPECT_FALSE(Found(j)->Visible());
      EXPECT_EQ(Found(j)->CardVal(), c.base);
      EXPECT_EQ(Tab(j)->DisabledTag, c.game == 152 ? 0 : 3);
    }
    EXPECT_EQ(game->Stock->DuzizCount(), c.stock);
    // The locked piles come first, then the foundations over them, then the tableau.
    const std::vector<TDeck*> decks = board().Decks();
    const auto at = [&](TDeck* d) { return std::find(decks.begin(), decks.end(), d) - decks.begin(); };
    EXPECT_LT(at(Locked(7)), at(Found(1)));
    EXPECT_LT(at(Found(8)), at(Tab(1)));
  }
}

TEST_F(LockedCardsTest, BaseCardsGoUpOneATickWithAutoplayOff) {
  for (int n : {1, 152}) {
    SCOPED_TRACE(n);
    const int base = n == 1 ? 13 : 1;
    ASSERT_TRUE(deal(n, 6));
    game->AutoPlayOff = 1;
    emptyAllPiles();
    lockCards();
    put(game->Waste, card(base, Spades));
    put(Tab(5), card(base, Clubs));
    put(Tab(2), card(7, Diamonds));
    put(Tab(2), card(base, Hearts));
    tick();
    EXPECT_EQ(Found(1)->TopCard, card(base, Hearts)) << "column 2 before column 5";
    EXPECT_TRUE(Found(1)->Visible());
    EXPECT_EQ(Found(2)->TopCard, card(base, Spades)) << "the waste's base card in the same tick";
    EXPECT_EQ(Tab(5)->TopCard, card(base, Clubs));
    EXPECT_FALSE(Found(3)->Visible());
    tick();
    EXPECT_EQ(Found(3)->TopCard, card(base, Clubs));
    EXPECT_TRUE(Found(3)->Visible());
    // Undo hides a foundation whose base card goes back; redo shows it again.
    board().Undo();
    EXPECT_FALSE(Found(3)->Visible());
    EXPECT_EQ(Tab(5)->TopCard, card(base, Clubs));
    board().Redo();
    EXPECT_TRUE(Found(3)->Visible());
  }
}

TEST_F(LockedCardsTest, ACompletedFoundationReleasesItsColumnsCardOnly) {
  for (int n : {1, 152}) {
    SCOPED_TRACE(n);
    const int base = n == 1 ? 13 : 1;
    ASSERT_TRUE(deal(n, 6));
    emptyAllPiles();
    lockCards();
    startFoundation(1, Clubs, base, 1);
    startFoundation(2, Diamonds, base, 1);
    startFoundation(3, Hearts, base, 12);
    startFoundation(8, Spades, base, 13);
    const int last = (base - 1 + 12) % 13 + 1;
    put(Tab(4), card(last, Hearts));
    put(Tab(6), card(9, Spades, 2));
    Tab(4)->Click();
    Found(3)->Click();
    ASSERT_EQ(Found(3)->DuzizCount(), 13);
    EXPECT_FALSE(board().UndoList.empty());
    tick();
    for (int j = 1; j <= 7; ++j) EXPECT_EQ(Locked(j)->TopCard->Face(), j == 3) << "locked card " << j;
    EXPECT_TRUE(board().UndoList.empty());
    EXPECT_FALSE(game->CanSave);
    EXPECT_FALSE(Found(3)->Enabled());
    // The released 4 of Clubs goes on the tableau only where the game allows it.
    put(Tab(7), card(5, n == 152 ? Diamonds : Clubs, 2));
    EXPECT_EQ(accepts(Tab(7), Locked(3)->TopCard), n == 152);
  }
}

TEST_F(LockedCardsTest, AReleasedCardTakenBackFromAFoundationCanBeSeenAndPlayed) {
  ASSERT_TRUE(deal(152, 6));
  emptyAllPiles();
  lockCards();
  startFoundation(3, Hearts, 1, 13);
  startFoundation(4, Clubs, 1, 3);
  tick();
  TCard* released = Locked(3)->TopCard;
  ASSERT_TRUE(released->Face());
  ASSERT_EQ(released, card(4, Clubs, 2));
  Locked(3)->Click();
  Found(4)->Click();
  ASSERT_EQ(Found(4)->TopCard, released);
  EXPECT_FALSE(Locked(3)->Visible());
  board().Undo();
  EXPECT_EQ(Locked(3)->TopCard, released);
  EXPECT_TRUE(Locked(3)->Visible());
}

TEST_F(LockedCardsTest, ADoubleClickNeverFillsAHiddenOrDisabledFoundation) {
  ASSERT_TRUE(deal(1, 6));
  emptyAllPiles();
  lockCards();
  put(Tab(1), card(13, Spades));
  Tab(1)->Click();
  Tab(1)->DblClick();
  EXPECT_EQ(Tab(1)->TopCard, card(13, Spades));
  for (int j = 1; j <= 8; ++j) EXPECT_TRUE(Found(j)->IsEmpty());
  // A completed foundation is disabled: the next card of its suit stays where it is.
  if (board().SelectedDeck) board().SelectedDeck->Click();
  startFoundation(1, Hearts, 13, 13);
  tick();
  put(Tab(2), card(13, Hearts, 2));
  put(Found(2), card(13, Diamonds));
  Found(2)->Show();
  Tab(2)->Click();
  Tab(2)->DblClick();
  EXPECT_EQ(Tab(2)->TopCard, card(13, Hearts, 2));
}

// After a release the history starts again, and every step after it comes back as the
// player saw it, through undo and redo alike: the locked pile hidden for good once its
// card went up (shown while the card lies on the tableau in Locked Duziz), the
// foundations shown as they hold cards, and the released card's tip while it waits.
TEST_F(LockedCardsTest, UndoAndRedoAfterAReleaseShowWhatPlayShowed) {
  struct Case {
    int Game;
    bool ToTableau;
  } cases[] = {{1, false}, {2, false}, {152, false}, {152, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "game " << c.Game << (c.ToTableau ? ", released card to the tableau" : ""));
    const bool kings = c.Game != 152;
    const int base = kings ? 13 : 1;
    ASSERT_TRUE(deal(c.Game, 6));
    emptyAllPiles();
    lockCards();
    startFoundation(3, Hearts, base, 13);
    startFoundation(4, Clubs, base, kings ? 4 : 3);
    // A base card under a Five in column 3, and a place for the Five.
    put(Tab(3), card(base, Spades));
    put(Tab(3), card(5, Spades));
    put(Tab(6), kings ? card(6, Spades) : card(6, Hearts, 2));
    put(Tab(7), card(5, Hearts, 2));
    tick();
    TCard* released = Locked(3)->TopCard;
    ASSERT_TRUE(released->Face());
    ASSERT_TRUE(board().UndoList.empty());
    EXPECT_EQ(Locked(3)->TipString.isEmpty(), !kings);
    std::vector<std::string> seen{wholePosition()};
    // The Five moves away and the base card under it goes up by itself.
    Tab(3)->Click();
    Tab(6)->Click();
    ASSERT_EQ(Tab(6)->TopCard, card(5, Spades));
    seen.push_back(wholePosition());
    tick();
    ASSERT_EQ(Found(1)->TopCard, card(base, Spades));
    seen.push_back(wholePosition());
    // The released card goes on.
    Locked(3)->Click();
    (c.ToTableau ? Tab(7) : Found(4))->Click();
    ASSERT_EQ(released->HostDeck, c.ToTableau ? Tab(7) : Found(4));
    EXPECT_EQ(Locked(3)->Visible(), c.ToTableau) << "the emptied locked pile";
    seen.push_back(wholePosition());
    for (int round = 0; round < 2; ++round) {
      for (size_t i = seen.size() - 1; i > 0; --i) {
        board().Undo();
        EXPECT_EQ(wholePosition(), seen[i - 1]) << "undone to step " << i - 1;
      }
      for (size_t i = 1; i < seen.size(); ++i) {
        board().Redo();
        EXPECT_EQ(wholePosition(), seen[i]) << "redone to step " << i;
      }
    }
  }
}

}  // namespace
}  // namespace orv::test
