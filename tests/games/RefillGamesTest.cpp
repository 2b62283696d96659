// Games that refill the tableau: their deals, the refills inside the move that
// empties a pile (or at the next tick in Voracious), Q.C.'s stock click with its
// sweep, the reserves of Twelve Sleeping Maids II, and every variation won through its
// own check handler.
#include "games/GameFixture.h"

#include "cardtable/Rules.h"

namespace orv::test {
namespace {

const std::vector<int> RefillGames = {75, 76, 77, 78, 79, 167, 208, 384, 150, 158, 204, 209, 62, 350, 66};

class RefillTest : public GameTest {
 protected:
  // Moves the top card of From onto To by two clicks, as the player does.
  void clickMove(TDeck* From, TDeck* To) {
    From->Click();
    To->Click();
    ASSERT_EQ(board().SelectedDeck, nullptr) << "the move was refused";
  }
};

TEST_F(RefillTest, DealsFollowTheirShapes) {
  struct Case {
    int game, foundations, piles, perPile, stock, base, score;
  } cases[] = {
      {75, 8, 12, 3, 68, 1, -104},  {76, 8, 12, 4, 56, 1, -104}, {77, 8, 12, 3, 68, 1, -104},
      {79, 8, 12, 1, 92, 1, -104},  {167, 8, 12, 3, 68, 1, -104}, {208, 8, 12, 1, 92, 2, -104},
      {384, 8, 12, 3, 68, 1, -104}, {150, 4, 12, 1, 40, 1, -52},  {158, 8, 8, 1, 96, 1, -104},
      {204, 8, 8, 1, 96, 1, -104},  {209, 8, 10, 1, 86, 2, -64},  {62, 8, 12, 1, 92, 1, -104},
      {350, 8, 6, 4, 80, 1, -104},  {66, 8, 8, 1, 48, 13, -104},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(c.game)]);
    ASSERT_TRUE(deal(c.game, 6));
    ASSERT_EQ(game->GroupCount(GameSession::FoundationSlots), c.foundations);
    ASSERT_EQ(game->GroupCount(GameSession::TableauSlots), c.piles);
    for (int i = 1; i <= c.piles; ++i) {
      ASSERT_EQ(T(i)->DuzizCount(), c.perPile) << "pile " << i;
      for (TCard* x = T(i)->TopCard; x; x = x->CardBelow) EXPECT_TRUE(x->Face());
      EXPECT_EQ(T(i)->Tag(), 4);
    }
    EXPECT_EQ(game->Stock->DuzizCount(), c.stock);
    EXPECT_EQ(F(1)->CardVal(), c.base);
    EXPECT_EQ(board().Score(), c.score);
  }
  // Deuces starts with the eight Twos: Spades, Hearts, Clubs, Diamonds twice.
  ASSERT_TRUE(deal(209, 6));
  std::string twos;
  for (int i = 1; i <= 8; ++i) {
    ASSERT_EQ(F(i)->DuzizCount(), 1);
    EXPECT_EQ(F(i)->TopCard->Rank(), 2);
    twos += "CDHS"[F(i)->TopCard->Suit() - 1];
  }
  EXPECT_EQ(twos, "SHCDSHCD");
  // Quadrangle's foundations take the rank of the first card dealt.
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    ASSERT_TRUE(deal(78, seed));
    const int rank = T(1)->BottomCard()->Rank();
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(F(i)->CardVal(), rank);
    EXPECT_EQ(T(1)->CardVal(), rank);
  }
  // Twelve Sleeping Maids II: four face-down cards on each of twelve reserves.
  ASSERT_TRUE(deal(66, 6));
  for (int i = 1; i <= 12; ++i) {
    TDeck* r = game->Reserve(i);
    ASSERT_EQ(r->DuzizCount(), 4);
    for (TCard* x = r->TopCard; x; x = x->CardBelow) EXPECT_FALSE(x->Face());
    EXPECT_EQ(r->EmptyDeckTipString, QStringLiteral("No building"));
  }
  EXPECT_EQ(game->Reserve(1)->VTop(), 370);
  EXPECT_EQ(game->Reserve(12)->VLeft(), 701);
  // Piles after the reserves: waste, stock, foundations, reserves, tableau.
  EXPECT_EQ(game->Reserve(1)->DeckID(), 11);
  EXPECT_EQ(T(1)->DeckID(), 23);
}

TEST_F(RefillTest, AnEmptiedPileIsRefilledInsideTheMove) {
  for (int n : {75, 150, 158, 204, 209}) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    const int base = F(1)->CardVal();
    const bool alternate = F(1)->Rule == RuleUpAlternateColor;
    put(F(1), card(base, Hearts));
    TCard* next = card(base + 1, alternate ? Spades : Hearts);
    put(T(1), next);
    put(game->Waste, card(9, Clubs));
    put(game->Stock, card(5, Diamonds), false);
    put(game->Stock, card(4, Diamonds), false);
    const std::string before = position();
    clickMove(T(1), F(1));
    EXPECT_EQ(T(1)->TopCard, card(9, Clubs)) << "the waste's card fills the pile";
    board().Undo();
    EXPECT_EQ(position(), before) << "the move and its refill are one step";
    board().Redo();
    // From pile to pile: the stock's top card, face up, when the waste is empty.
    put(T(2), card(8, alternate ? Hearts : Clubs));
    clickMove(T(2), T(1));
    EXPECT_EQ(T(2)->TopCard, card(4, Diamonds));
    EXPECT_TRUE(card(4, Diamonds)->Face());
  }
  // In three-card mode the fan comes first.
  game->Custom[0] = {75, -1, 3, 32, 1, 0, 0};
  ASSERT_TRUE(deal(1000));
  ASSERT_NE(game->WasteFan, nullptr);
  emptyAllPiles();
  put(F(1), card(1, Hearts));
  put(T(1), card(2, Hearts));
  put(game->Waste, card(9, Clubs));
  put(game->WasteFan, card(7, Spades));
  clickMove(T(1), F(1));
  EXPECT_EQ(T(1)->TopCard, card(7, Spades));
  // Limited leaves the pile empty, and it takes any card.
  ASSERT_TRUE(deal(167));
  emptyAllPiles();
  put(F(1), card(1, Hearts));
  put(T(1), card(2, Hearts));
  put(game->Waste, card(9, Clubs));
  clickMove(T(1), F(1));
  EXPECT_TRUE(T(1)->IsEmpty());
  clickMove(game->Waste, T(1));
  EXPECT_EQ(T(1)->TopCard, card(9, Clubs));
}

TEST_F(RefillTest, VoraciousRefillsAtTheNextTickEachRefillAStepOfItsOwn) {
  game->Custom[0] = {62, -1, 3, 32, 1, 8, 0};  // three cards per click: the fan comes first
  for (int n : {62, 1000}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    put(F(1), card(1, Hearts));
    put(T(1), card(2, Hearts));
    for (int i = 2; i <= 12; ++i) put(T(i), card(i, Spades, 2));
    put(game->Waste, card(9, Clubs));
    put(game->Stock, card(5, Diamonds), false);
    if (game->WasteFan) put(game->WasteFan, card(7, Spades));
    game->AutoPlayOff = 1;
    clickMove(T(1), F(1));
    EXPECT_TRUE(T(1)->IsEmpty()) << "nothing until the tick";
    const std::string before = position();
    tick();
    EXPECT_EQ(T(1)->TopCard, game->WasteFan ? card(7, Spades) : card(9, Clubs));
    board().Undo();
    EXPECT_EQ(position(), before) << "the refill is a step of its own";
  }
  // With fan, waste and stock empty the piles stay empty and take any card.
  ASSERT_TRUE(deal(62));
  emptyAllPiles();
  put(T(2), card(9, Clubs));
  tick();
  EXPECT_TRUE(T(1)->IsEmpty());
  clickMove(T(2), T(1));
}

TEST_F(RefillTest, QCPlaysATurnedCardOnAStartedFoundationInTheSameStep) {
  ASSERT_TRUE(deal(350));
  emptyAllPiles();
  put(F(1), card(1, Hearts));
  for (int r = 1; r <= 13; ++r) put(F(2), card(r, Spades));  // complete
  put(T(1), card(9, Diamonds));
  for (TCard* c : {card(1, Spades, 2), card(1, Clubs), card(2, Hearts)}) put(game->Stock, c, false);
  game->AutoPlayOff = 1;
  const std::string before = position();
  game->Stock->Click();
  EXPECT_EQ(F(1)->TopCard, card(2, Hearts));
  EXPECT_TRUE(game->Waste->IsEmpty());
  board().Undo();
  EXPECT_EQ(position(), before) << "the click and its sweep are one step";
  board().Redo();
  // An Ace waits for the tick.
  game->Stock->Click();
  EXPECT_EQ(game->Waste->TopCard, card(1, Clubs));
  tick();
  EXPECT_EQ(F(3)->TopCard, card(1, Clubs));
  // A complete foundation takes no Ace on its King.
  game->Stock->Click();
  EXPECT_EQ(game->Waste->TopCard, card(1, Spades, 2));
  EXPECT_EQ(F(2)->DuzizCount(), 13);
  // One pass over the foundations: after the Two goes to foundation 1 the Three under
  // it is offered only to the foundations after it.
  put(game->Waste, card(3, Hearts));
  put(game->Stock, card(2, Hearts, 2), false);
  put(F(6), card(1, Hearts, 2));
  game->Stock->Click();
  EXPECT_EQ(F(6)->TopCard, card(2, Hearts, 2));
  EXPECT_EQ(game->Waste->TopCard, card(3, Hearts)) << "foundation 1 is not offered it again";
  game->Waste->RemoveCard(card(3, Hearts));
  // An emptied pile takes the waste's card, then the stock's, face up.
  put(game->Stock, card(6, Diamonds), false);
  put(F(4), card(1, Diamonds));
  put(T(2), card(2, Diamonds));
  clickMove(T(2), F(4));
  EXPECT_EQ(T(2)->TopCard, card(1, Spades, 2));
  tick();  // the Ace goes up, and its pile takes the stock's card
  EXPECT_EQ(F(5)->TopCard, card(1, Spades, 2));
  EXPECT_EQ(T(2)->TopCard, card(6, Diamonds));
  EXPECT_TRUE(card(6, Diamonds)->Face());
}

TEST_F(RefillTest, TwelveSleepingMaidsIIRefillsFromTheFirstReserveAndGivesNonAcesBack) {
  ASSERT_TRUE(deal(66));
  emptyAllPiles();
  put(game->Reserve(2), card(7, Clubs), false);
  put(game->Reserve(2), card(8, Clubs), false);
  put(game->Reserve(3), card(9, Clubs), false);
  put(F(1), card(13, Hearts));
  put(T(1), card(1, Hearts));
  const std::string before = position();
  clickMove(T(1), F(1));
  EXPECT_EQ(T(1)->TopCard, card(8, Clubs));
  EXPECT_TRUE(card(8, Clubs)->Face());
  board().Undo();
  EXPECT_EQ(position(), before);
  board().Redo();
  // The foundation's Ace on its King stays; a lone King may come back.
  put(T(2), card(2, Spades));
  EXPECT_FALSE(drag(card(1, Hearts), T(2)));
  put(F(2), card(13, Spades));
  EXPECT_TRUE(drag(card(13, Spades), T(3))) << "a lone King comes back to an empty pile";
  // The reserves take nothing and give nothing.
  TCard* c = card(13, Spades);
  bool action = true;
  game->Reserve(1)->OnAddWithRule(game->Reserve(1), c, action, false);
  EXPECT_FALSE(action);
}

TEST_F(RefillTest, SquareAndDeucesBuildFromTwoToKingThenAce) {
  for (int n : {208, 209}) {
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    put(game->Waste, card(2, Clubs));
    game->AutoPlayOff = 1;
    tick();
    ASSERT_EQ(F(1)->TopCard, card(2, Clubs)) << n;
    for (int r = 3; r <= 13; ++r) put(F(1), card(r, Clubs));
    TCard* ace = card(1, Clubs);
    put(game->Waste, ace);
    bool action = false;
    game->AcceptFoundation(F(1), ace, action, false);
    EXPECT_TRUE(action) << n;
  }
}

TEST_F(RefillTest, EveryVariationEndsThroughItsOwnCheckHandler) {
  for (int n : RefillGames) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n, 31));
    const void* own = n == 150  ? HandlerId<&StockWasteGames::Favor_Timer>()
                      : n == 62 ? HandlerId<&StockWasteGames::Voracious_Timer>()
                                : HandlerId<&GameSession::Uni_Timer>();
    EXPECT_EQ(game->CheckTimer().OnTimerIdentity(), own);
    nearWon();
    game->AutoPlayOff = 0;
    for (int i = 0; i < 30 && !game->Won; ++i) tick();
    EXPECT_TRUE(game->Won);

    ASSERT_TRUE(deal(n, 31));
    nearWon();
    game->AutoPlayOff = 1;
    tick();
    EXPECT_FALSE(game->Won);
    for (int i = 1; i <= game->GroupCount(GameSession::TableauSlots); ++i) {
      TDeck* t = T(i);
      while (t->TopCard) {
        const int before = t->DuzizCount();
        t->Click();
        t->DblClick();
        ASSERT_EQ(t->DuzizCount(), before - 1) << "pile " << i;
      }
    }
    tick();
    EXPECT_TRUE(game->Won);
  }
}

}  // namespace
}  // namespace orv::test
