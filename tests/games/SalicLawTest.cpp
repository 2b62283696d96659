// Salic Law and Faerie Queen: stock Kings open the piles in turn, other stock cards go
// onto the last opened pile, Kings never move, cards move between piles only once the
// stock is out, base cards go up whatever Autoplay says, and the foundations win.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

// Positions are built by hand on a board that has really been dealt, so the game's own handlers
// and tips are in place while each test picks the exact cards. The number passed to deal selects
// the game: 372 is Salic Law and 373 is Faerie Queen.
class SalicLawTest : public GameTest {
 protected:
  // A fresh board of game n with piles 1..Opened holding their King each.
  void openPiles(int n, int Opened) {
    ASSERT_TRUE(deal(n, 3));
    emptyAllPiles();
    board().ClearUndo();
    // The index gives suit and pack: piles 1 to 4 get the first pack's Kings of suits 1 to 4, and
    // pile 5 gives (4 % 4 + 1, 4 / 4 + 1), suit 1 of pack 2. Opened must stay within 1 to 8,
    // because pile 9 would ask for a third pack.
    for (int i = 1; i <= Opened; ++i) put(T(i), card(13, (i - 1) % 4 + 1, (i - 1) / 4 + 1));
  }
  // Card on top of the face-up stock.
  TCard* fromStock(int rank, int suit, int pack = 1) { return put(game->Stock, card(rank, suit, pack)); }
  // Asks the pile's select handler directly instead of clicking. Only action is read; the other
  // two flags are there because the handler takes them by reference.
  bool canTake(TDeck* d) {
    bool action = false, clickable = false, onClick = false;
    TCard* top = d->TopCard;
    d->OnSelect(d, top, action, false, clickable, onClick);
    return action;
  }
};

TEST_F(SalicLawTest, DealsTheFirstKingByPlaceAndTheRestFaceUpToTheStock) {
  for (int n : {372, 373}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 11));
    EXPECT_EQ(board().Score(), -104);
    ASSERT_EQ(T(1)->DuzizCount(), 1);
    EXPECT_EQ(T(1)->TopCard, card(13, Spades, 2));
    // Two packs are 104 cards, less the one King on pile 1.
    EXPECT_EQ(game->Stock->DuzizCount(), 103);
    for (TCard* c = game->Stock->TopCard; c; c = c->CardBelow) ASSERT_TRUE(c->Face());
    EXPECT_EQ(game->Waste, nullptr) << "the pack holder is freed";
    EXPECT_EQ(game->Reserve(1) != nullptr, n == 372) << "Queen piles in Salic Law only";
  }
}

TEST_F(SalicLawTest, StockCardsGoOnlyWhereTheDealAllows) {
  struct Case {
    int game, opened, rank, pile;
    bool takes;
    const char* why;
  };
  // Each row is a fresh board with one stock card. The last opened pile is the highest one holding
  // a King, so with 3 opened a Seven may go to pile 3 and a King to pile 4.
  const Case cases[] = {
      {372, 2, 13, 3, true, "a King opens the pile after the last opened one"},
      {372, 1, 13, 3, false, "not past an empty pile"},
      {372, 2, 13, 2, false, "not onto an opened pile"},
      {372, 2, 13, 1, false, "never onto pile 1"},
      {373, 4, 13, 5, true, "Faerie Queen alike"},
      {372, 3, 7, 3, true, "a Seven onto the last opened pile"},
      {372, 3, 7, 2, false, "not onto an earlier pile"},
      {372, 3, 7, 4, false, "nor onto an empty one"},
      {373, 3, 7, 3, true, "Faerie Queen alike"},
      {373, 3, 6, 2, false, "whatever the top card"},
      {372, 3, 12, 3, false, "a Salic Law Queen never joins the tableau"},
      {373, 3, 12, 3, true, "a Faerie Queen Queen does"},
      {372, 3, 1, 3, false, "Aces never"},
      {373, 3, 1, 3, false, "Aces never"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.why);
    openPiles(k.game, k.opened);
    // The second pack keeps this card distinct from the Kings already laid out, which all come
    // from the first pack with at most 4 piles opened.
    TCard* c = fromStock(k.rank, Hearts, 2);
    EXPECT_EQ(accepts(T(k.pile), c), k.takes) << k.game << " rank " << k.rank << " pile " << k.pile;
  }
  // A Salic Law Queen goes to an empty Queen pile only.
  openPiles(372, 2);
  TCard* q = fromStock(12, Clubs);
  EXPECT_TRUE(accepts(R(1), q));
  put(R(1), card(12, Diamonds));
  EXPECT_FALSE(accepts(R(1), q));
  EXPECT_TRUE(accepts(R(2), q));
  EXPECT_FALSE(accepts(R(2), fromStock(11, Clubs)));
  // A double click sends it there.
  put(game->Stock, q);
  // Reserve pile 1 already holds the Queen of Diamonds, so the double click has to pass over it
  // and use pile 2.
  game->Stock->Click();
  game->Stock->DblClick();
  EXPECT_EQ(q->HostDeck, R(2));
}

TEST_F(SalicLawTest, KingsStayAndTableauCardsMoveOnlyOnceTheStockIsOut) {
  for (int n : {372, 373}) {
    SCOPED_TRACE(n);
    openPiles(n, 3);
    put(T(1), card(5, Hearts));
    put(T(2), card(9, Clubs));
    put(T(2), card(6, Diamonds));
    fromStock(2, Spades);
    EXPECT_FALSE(canTake(T(3))) << "a King is never picked up";
    EXPECT_TRUE(canTake(T(2)));
    EXPECT_FALSE(accepts(T(3), card(6, Diamonds))) << "not while the stock holds a card";
    EXPECT_FALSE(accepts(T(1), card(6, Diamonds)));
    // This clears the stock as well, which is the condition under test: the Six refused by the
    // lone King above is now accepted there.
    emptyAllPiles();
    for (int i = 1; i <= 3; ++i) put(T(i), card(13, i));
    // A Seven replaces the Five so that the Six is one lower. Both are red, so only a rule that
    // ignores suit and colour takes it.
    put(T(1), card(7, Hearts));
    put(T(2), card(9, Clubs));
    put(T(2), card(6, Diamonds));
    EXPECT_TRUE(accepts(T(3), card(6, Diamonds))) << "any card onto a lone King";
    EXPECT_EQ(accepts(T(1), card(6, Diamonds)), n == 373) << "one down regardless of suit in Faerie Queen";
    EXPECT_FALSE(accepts(T(2), card(7, Hearts))) << "never up";
    EXPECT_FALSE(accepts(T(4), card(6, Diamonds))) << "an empty pile takes nothing";
  }
}

TEST_F(SalicLawTest, FoundationsBuildUpRegardlessOfSuitToTheirLastRank) {
  for (auto [n, last] : {std::pair{372, 11}, std::pair{373, 12}}) {
    SCOPED_TRACE(n);
    openPiles(n, 1);
    EXPECT_FALSE(accepts(F(1), fromStock(2, Hearts)));
    EXPECT_TRUE(accepts(F(1), fromStock(1, Hearts)));
    put(F(1), card(1, Hearts));
    EXPECT_TRUE(accepts(F(1), fromStock(2, Clubs)));
    EXPECT_FALSE(accepts(F(1), fromStock(3, Clubs)));
    // The suit changes with each rank (2 gives suit 3, 3 gives suit 4, 4 gives suit 1), and pack 2
    // avoids the first-pack cards already used on the stock.
    for (int r = 2; r <= 11; ++r) put(F(1), card(r, (r % 4) + 1, 2));
    EXPECT_EQ(accepts(F(1), fromStock(12, Spades)), last == 12) << "the Queen ends Faerie Queen's foundations";
    // put lays the card without asking the rule, so the Queen lands in Salic Law too and the King
    // is then tried on a Queen in both games.
    put(F(1), card(12, Spades));
    EXPECT_FALSE(accepts(F(1), fromStock(13, Spades)));
  }
}

TEST_F(SalicLawTest, BaseCardsGoUpWithAutoplayOffAndTipsFollowTheStock) {
  for (int n : {372, 373}) {
    SCOPED_TRACE(n);
    openPiles(n, 2);
    game->AutoPlayOff = 1;
    put(F(1), card(1, Clubs));
    // The Two would fit on the Ace of Clubs just placed. It is the control card: it must still be
    // on the stock after the ticks.
    put(game->Stock, card(2, Clubs));
    fromStock(1, Hearts);
    tick();
    EXPECT_EQ(card(1, Hearts)->HostDeck, F(2)) << "the first empty foundation";
    fromStock(1, Hearts, 2);
    tick();
    EXPECT_EQ(card(1, Hearts, 2)->HostDeck, F(3)) << "both Aces of a suit start foundations";
    EXPECT_EQ(card(2, Clubs)->HostDeck, game->Stock) << "nothing beyond base cards";
    if (n == 372) {
      fromStock(12, Spades);
      tick();
      EXPECT_EQ(card(12, Spades)->HostDeck, R(1)) << "Queens go aside as well";
    }
    EXPECT_EQ(T(1)->TipString, QStringLiteral("Play cards from the Stock to the foundations and to the tableau"));
    // With the last stock card gone the next tick has to switch the tips. Pile 1 is a lone King,
    // while pile 2 gets a Nine so that the two kinds of pile can be told apart.
    game->Stock->RemoveCard(card(2, Clubs));
    card(2, Clubs)->Hide();
    put(T(2), card(9, Hearts));
    tick();
    EXPECT_EQ(T(1)->TipString, QStringLiteral("Play any card on the King"));
    EXPECT_EQ(T(2)->TipString, n == 373 ? QStringLiteral("Play any card on the King   Build Tableau down regardless of suit")
                                        : QStringLiteral("Play cards from the Stock to the foundations and to the tableau"));
  }
}

// The tips follow the stock in the check, which does not run after undo and redo: they
// come back with the position all the same.
TEST_F(SalicLawTest, TipsComeBackWithUndoAndRedo) {
  for (int n : {372, 373}) {
    SCOPED_TRACE(n);
    openPiles(n, 2);
    put(T(2), card(9, Hearts));
    fromStock(5, Diamonds);
    tick();
    // Taken after a tick, so the snapshot holds the tips that belong to a stock with a card in it.
    const std::string withStock = wholePosition();
    game->Stock->Click();
    T(2)->Click();
    ASSERT_EQ(T(2)->TopCard, card(5, Diamonds));
    tick();
    ASSERT_EQ(T(1)->TipString, QStringLiteral("Play any card on the King"));
    const std::string stockOut = wholePosition();
    // No tick follows the undo or the redo, so the tips can match only if they are restored with
    // the move. A single undo must bring back the whole position.
    board().Undo();
    EXPECT_EQ(wholePosition(), withStock);
    board().Redo();
    EXPECT_EQ(wholePosition(), stockOut);
  }
}

TEST_F(SalicLawTest, EachIsWonThroughItsOwnCheckHandler) {
  // top is the rank that completes a foundation: 8 x 11 = 88 cards win Salic Law and 8 x 12 = 96
  // win Faerie Queen. The Kings stay on their piles, and Salic Law's Queens are not laid out at
  // all.
  for (auto [n, top] : {std::pair{372, 11}, std::pair{373, 12}}) {
    SCOPED_TRACE(n);
    openPiles(n, 8);
    for (int f = 1; f <= 8; ++f)
      for (int r = 1; r <= top; ++r)
        if (f != 8 || r != top) put(F(f), card(r, (f - 1) % 4 + 1, (f - 1) / 4 + 1));
    // This is the one card the loop held back, the top rank of foundation 8: suit (7 % 4) + 1 = 4,
    // pack 7 / 4 + 1 = 2.
    TCard* last = card(top, Spades, 2);
    put(T(8), last);
    tick();
    EXPECT_FALSE(game->Won);
    T(8)->Click();
    T(8)->DblClick();
    EXPECT_EQ(last->HostDeck, F(8));
    // The win is looked for in the check, so it takes a tick after the last card has gone up.
    tick();
    EXPECT_TRUE(game->Won);
  }
}

}  // namespace
}  // namespace orv::test
