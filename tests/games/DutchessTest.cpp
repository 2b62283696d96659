// Dutchess and Selective Canfield: the lock until the first foundation card chooses the
// base, the row of five closing up, the run handler of Selective Canfield's tableau, the
// reserve refills, and the redeal budget.
#include "games/GameFixture.h"

#include <QDir>
#include <QTemporaryDir>

namespace orv::test {
namespace {

class DutchessTest : public GameTest {
 protected:
  bool canTake(TDeck* d) {
    if (!d->OnSelect) return true;
    bool action = false, clickable = false, onClick = false;
    TCard* c = d->TopCard;
    d->OnSelect(d, c, action, false, clickable, onClick);
    return action;
  }
  void clearTable() {
    emptyAllPiles();
    for (int i = 1; i <= 52; ++i) game->CardPool[static_cast<size_t>(i)]->SetFace(true);
    board().ClearUndo();
  }
  // Selective Canfield with its base chosen by the first row card, then an empty table
  // with no history; returns the base rank.
  int chooseBaseThenClear() {
    if (!deal(256, 2)) return 0;
    T(1)->Click();
    F(1)->Click();
    const int base = F(1)->CardVal();
    clearTable();
    return base;
  }
  std::vector<int> cardsOf(int first, int count) {
    std::vector<int> out;
    for (int i = first; i < first + count; ++i) out.push_back(T(i)->TopCard ? T(i)->TopCard->CardID() : 0);
    return out;
  }
};

TEST_F(DutchessTest, DealsFollowTheirShapes) {
  ASSERT_TRUE(deal(174, 5));
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(R(i)->DuzizCount(), 3);
    EXPECT_EQ(R(i)->Tag(), 5);
    EXPECT_EQ(T(i)->DuzizCount(), 1);
    EXPECT_EQ(T(i)->DisabledTag, 5);
    EXPECT_EQ(F(i)->CardVal(), -1);
  }
  EXPECT_EQ(R(2)->VLeft(), 120);
  EXPECT_EQ(R(3)->VTop(), 226);
  EXPECT_EQ(game->Stock->DuzizCount(), 36);
  EXPECT_FALSE(game->CheckTimer().HasOnTimer());

  ASSERT_TRUE(deal(256, 5));
  std::vector<TDeck*> order{game->Waste, game->WasteFan, game->Stock};
  for (int i = 1; i <= 4; ++i) order.push_back(F(i));
  order.push_back(R(1));
  for (int i = 1; i <= 5; ++i) order.push_back(T(i));
  EXPECT_EQ(board().Decks(), order);
  EXPECT_EQ(R(1)->DuzizCount(), 13);
  EXPECT_TRUE(R(1)->TopCard->Face());
  for (TCard* c = R(1)->TopCard->CardBelow; c; c = c->CardBelow) EXPECT_FALSE(c->Face());
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(T(i)->DuzizCount(), 1);
  EXPECT_EQ(game->GroupCount(GameSession::TableauSlots), 4);
  EXPECT_EQ(game->Stock->DuzizCount(), 34);
  EXPECT_EQ(game->StockDealCount, 3);
  EXPECT_FALSE(game->CheckTimer().HasOnTimer());
}

TEST_F(DutchessTest, DutchessStartsFromAReserveCardAndOpensTheTableauOnTheNextTick) {
  ASSERT_TRUE(deal(174, 12));
  game->Stock->Click();  // the stock may be dealt meanwhile
  ASSERT_EQ(game->Waste->DuzizCount(), 1);
  EXPECT_FALSE(canTake(game->Waste));
  EXPECT_FALSE(canTake(T(1)));
  EXPECT_FALSE(drag(T(1)->TopCard, F(1)));
  clearTable();
  put(T(1), card(9, Spades));
  TCard* fits = put(R(2), card(8, Hearts));
  TCard* base = put(R(3), card(2, Diamonds));
  put(game->Waste, card(5, Clubs));
  // A reserve card that fits by rank and colour is still refused.
  EXPECT_FALSE(accepts(T(1), fits));
  EXPECT_FALSE(drag(fits, T(1)));
  ASSERT_TRUE(drag(base, F(3)));
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(F(i)->CardVal(), 2);
    EXPECT_EQ(T(i)->DisabledTag, 5) << "until the next tick";
  }
  EXPECT_EQ(game->CheckTimer().OnTimerIdentity(), HandlerId<&OpenReserveGames::Dutchess_Timer>());
  EXPECT_TRUE(canTake(game->Waste));
  EXPECT_TRUE(canTake(T(1)));
  tick();
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(T(i)->DisabledTag, 0);
  EXPECT_TRUE(accepts(T(1), fits));
  ASSERT_TRUE(drag(fits, T(1)));
  // Undo of the base card opens the base again; redo fixes it.
  board().Undo();
  board().Undo();
  ASSERT_EQ(base->HostDeck, R(3));
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(F(i)->CardVal(), -1);
    EXPECT_EQ(T(i)->DisabledTag, 5);
  }
  EXPECT_FALSE(game->CheckTimer().HasOnTimer());
  EXPECT_FALSE(canTake(T(1)));
  board().Redo();
  ASSERT_EQ(F(3)->TopCard, base);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(F(i)->CardVal(), 2);
  EXPECT_EQ(game->CheckTimer().OnTimerIdentity(), HandlerId<&OpenReserveGames::Dutchess_Timer>());
}

TEST_F(DutchessTest, DutchessTableauTakesReserveCardsAgainAfterUndoRedoReopeningAndASnapshot) {
  // The check after the base card unlocks the tableau for reserve cards. No check runs
  // after Redo, the replay of a saved game or a restored snapshot: the position they
  // come back to must be unlocked all the same.
  ASSERT_TRUE(deal(174, 12));
  ASSERT_TRUE(drag(R(1)->TopCard, F(1)));
  tick();
  for (int i = 1; i <= 4; ++i) ASSERT_EQ(T(i)->DisabledTag, 0);
  const std::string played = wholePosition();
  const int steps = board().UndoIndex + 1;
  while (board().UndoIndex >= 0) board().Undo();
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(T(i)->DisabledTag, 5) << "locked again with the base open";
  for (int i = 0; i < steps; ++i) board().Redo();
  EXPECT_EQ(wholePosition(), played) << "redone";

  expectReopenedAndRestoredWhole(played);

  // And the move the lock stood in the way of: a reserve card that fits on a column.
  ASSERT_TRUE(deal(174, 12));
  clearTable();
  put(T(1), card(9, Spades));
  TCard* fits = put(R(2), card(8, Hearts));
  ASSERT_TRUE(drag(put(R(3), card(2, Diamonds)), F(3)));
  tick();
  ASSERT_TRUE(accepts(T(1), fits));
  board().Undo();
  board().Redo();
  EXPECT_TRUE(accepts(T(1), fits)) << "redone";
}

TEST_F(DutchessTest, DutchessDealingThreeKeepsTheCardUnderTheFan) {
  const TGameRulesRec* r = GameRules(174);
  game->Custom[0] = {174, r->Redeals, 3, r->TableauBuild, r->EmptyTableau, r->GroupMove, r->FoundationBuild};
  ASSERT_TRUE(deal(1000, 12));
  ASSERT_NE(game->WasteFan, nullptr);
  ASSERT_TRUE(drag(R(1)->TopCard, F(1)));
  game->Stock->Click();
  game->Stock->Click();
  ASSERT_EQ(game->WasteFan->DuzizCount(), 3);
  ASSERT_EQ(game->Waste->DuzizCount(), 3);
  EXPECT_FALSE(canTake(game->Waste)) << "the waste's card lies under the fan";
  EXPECT_TRUE(canTake(game->WasteFan));
}

TEST_F(DutchessTest, SelectiveCanfieldsRowClosesUpBehindTheCardChosen) {
  ASSERT_TRUE(deal(256, 21));
  const std::string dealt = position();
  // Before the base: reserve and fan are locked, the tableau handler takes nothing.
  game->Stock->Click();
  EXPECT_FALSE(canTake(game->WasteFan));
  EXPECT_FALSE(canTake(R(1)));
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(accepts(T(i), game->WasteFan->TopCard));
  board().Undo();
  ASSERT_EQ(position(), dealt);

  const std::vector<int> moved = cardsOf(3, 3);
  TCard* second = T(2)->TopCard;
  const int moves = board().MoveCount;
  T(2)->Click();
  F(1)->Click();
  ASSERT_EQ(F(1)->TopCard, second);
  EXPECT_EQ(cardsOf(2, 3), moved);
  EXPECT_TRUE(T(5)->IsEmpty());
  EXPECT_EQ(board().MoveCount, moves + 1) << "one undo step";
  const std::string chosen = position();
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(F(i)->CardVal(), second->Rank());
  EXPECT_EQ(game->CheckTimer().OnTimerIdentity(), HandlerId<&OpenReserveGames::Selective_Canfield_Timer>());
  EXPECT_TRUE(canTake(R(1)));

  board().Undo();
  EXPECT_EQ(position(), dealt);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(F(i)->CardVal(), -1);
  EXPECT_FALSE(game->CheckTimer().HasOnTimer());
  EXPECT_FALSE(canTake(R(1)));
  // Kept as the game has it: the rows now refuse reserve cards by drag for good.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(T(i)->DisabledTag, 5);
  board().Redo();
  EXPECT_EQ(position(), chosen);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(F(i)->CardVal(), second->Rank());
  EXPECT_EQ(game->CheckTimer().OnTimerIdentity(), HandlerId<&OpenReserveGames::Selective_Canfield_Timer>());
}

TEST_F(DutchessTest, AGapWithNothingBesideItStaysEmpty) {
  ASSERT_TRUE(deal(256, 21));
  // Piles 2 and 3 empty, as drags between the piles may leave them before the base.
  clearTable();
  put(T(1), card(9, Spades));
  put(T(4), card(4, Hearts));
  put(T(5), card(12, Clubs));
  T(1)->Click();
  F(2)->Click();
  EXPECT_TRUE(T(1)->IsEmpty());
  EXPECT_TRUE(T(2)->IsEmpty());
  EXPECT_EQ(T(3)->TopCard, card(4, Hearts));
  EXPECT_EQ(T(4)->TopCard, card(12, Clubs));
  EXPECT_TRUE(T(5)->IsEmpty());
}

TEST_F(DutchessTest, SelectiveCanfieldsDragsAreStricterThanClicks) {
  // Once the reserve is empty, a click puts a card into an empty pile and onto a card
  // of the base rank; a drag does neither (the rules page says so).
  const int base = chooseBaseThenClear();
  ASSERT_GT(base, 0);
  const int below = base == 1 ? 13 : base - 1;
  const int lower = below == 1 ? 13 : below - 1;
  board().BringToFront(put(T(1), card(base, Spades)));
  board().BringToFront(put(T(2), card(below, Hearts)));
  board().BringToFront(put(T(3), card(lower, Clubs)));
  EXPECT_TRUE(drag(card(lower, Clubs), T(2)));
  EXPECT_FALSE(drag(card(below, Hearts), T(1)));
  EXPECT_FALSE(drag(card(below, Hearts), T(4)));
  T(2)->Click();
  T(1)->Click();
  EXPECT_EQ(card(below, Hearts)->HostDeck, T(1));
  board().BringToFront(put(T(3), card(below, Diamonds)));
  T(3)->Click();
  T(4)->Click();
  EXPECT_EQ(T(4)->TopCard, card(below, Diamonds));
}

TEST_F(DutchessTest, SelectiveCanfieldsTableauTakesThePartOfARunThatFits) {
  const int base = chooseBaseThenClear();
  ASSERT_GT(base, 0);
  // Ranks clear of the base.
  const int k = base >= 6 && base <= 10 ? 5 : 10;
  for (TCard* c : {card(k + 2, Spades), card(k + 1, Hearts), card(k, Clubs), card(k - 1, Diamonds)}) put(T(1), c);
  put(T(2), card(k + 1, Diamonds));
  TCard* clicked = T(1)->TopCard;
  TCard* offered = clicked;
  bool action = false;
  game->Selective_Canfield_AcceptTableau(T(2), offered, action, false);
  EXPECT_TRUE(action);
  EXPECT_EQ(offered, card(k, Clubs));
  T(1)->Click();
  T(2)->Click();
  EXPECT_EQ(T(2)->DuzizCount(), 3);
  EXPECT_EQ(T(1)->TopCard, card(k + 1, Hearts));
  // Nothing of the run fits: refused. A card from elsewhere is placed only on its own.
  put(T(3), card(k + 3, Spades));
  EXPECT_FALSE(accepts(T(3), card(k - 1, Diamonds)));
  put(R(1), card(k, Spades));
  EXPECT_TRUE(accepts(T(1), card(k, Spades)));
  EXPECT_FALSE(accepts(T(2), card(k, Spades)));

  EXPECT_TRUE(FitsDownAltColor(card(k + 1, Hearts), card(k, Spades)));
  EXPECT_FALSE(FitsDownAltColor(card(k + 1, Clubs), card(k, Spades)));
  EXPECT_FALSE(FitsDownAltColor(card(k + 1, Hearts), card(k + 2, Spades)));
  EXPECT_TRUE(FitsDownAltColor(card(1, Hearts), card(13, Spades)));
  EXPECT_TRUE(FitsDownAltColor(nullptr, nullptr));
  EXPECT_FALSE(FitsDownAltColor(nullptr, card(3, Spades)));
}

TEST_F(DutchessTest, SelectiveCanfieldsEmptyPileWaitsForTheReserve) {
  ASSERT_TRUE(deal(256, 2));
  T(1)->Click();
  F(1)->Click();
  const int base = F(1)->CardVal();
  // Ranks clear of the base, so no card goes up by itself.
  auto rank = [&](int d) { return (base - 1 + d) % 13 + 1; };
  clearTable();
  put(F(1), card(base, Diamonds));  // the base stays chosen through the undo below
  TCard* under = put(R(1), card(rank(3), Hearts), false);
  TCard* top = put(R(1), card(rank(5), Clubs));
  TCard* w = put(game->Waste, card(rank(7), Spades));
  TCard* t = put(T(2), card(rank(9), Hearts));
  // While the reserve holds cards a waste card is refused; a tableau card is not.
  EXPECT_FALSE(accepts(T(1), w));
  EXPECT_TRUE(accepts(T(1), t));
  // The next tick fills the gaps from the reserve, each refill its own step, and turns
  // the reserve's next card up.
  const int moves = board().MoveCount;
  tick();
  EXPECT_EQ(T(1)->TopCard, top);
  EXPECT_EQ(T(3)->TopCard, under);
  EXPECT_TRUE(under->Face());
  EXPECT_TRUE(R(1)->IsEmpty());
  EXPECT_TRUE(T(4)->IsEmpty());
  EXPECT_EQ(board().MoveCount, moves + 2);
  board().Undo();
  EXPECT_EQ(R(1)->TopCard, under);
  EXPECT_EQ(T(1)->TopCard, top);
  board().Undo();
  EXPECT_EQ(R(1)->TopCard, top);
  EXPECT_FALSE(under->Face());
  board().Redo();
  board().Redo();
  // Once the reserve is empty the waste card goes to an empty pile by click.
  EXPECT_TRUE(accepts(T(4), w));
  game->Waste->Click();
  T(4)->Click();
  EXPECT_EQ(T(4)->TopCard, w);
}

TEST_F(DutchessTest, SelectiveCanfieldRedealsWithoutLimit) {
  ASSERT_TRUE(deal(256, 8));
  EXPECT_EQ(board().Rotation_Counter(), -2);
  EXPECT_EQ(board().Rotation_Number, -2);
  for (int pass = 0; pass < 3; ++pass) {
    while (game->Stock->TopCard) game->Stock->Click();
    EXPECT_EQ(game->Stock->ShowEmpty(), 3);
    const int waiting = game->Waste->DuzizCount() + game->WasteFan->DuzizCount();
    ASSERT_EQ(waiting, 34);
    game->Stock->Click();
    EXPECT_EQ(game->Stock->DuzizCount(), 34) << "pass " << pass;
    EXPECT_EQ(board().Rotation_Counter(), -2);
  }
}

TEST_F(DutchessTest, WonWhenTheFourFoundationsAreComplete) {
  for (int n : {174, 256}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 2));
    ASSERT_TRUE(drag(n == 174 ? R(1)->TopCard : T(1)->TopCard, F(1)));
    clearTable();
    game->AutoPlayOff = 1;
    for (int i = 1; i <= 52; ++i) put(F((i - 1) % 4 + 1), game->CardPool[static_cast<size_t>(i)]);
    TCard* last = F(4)->TopCard;
    F(4)->RemoveCard(last);
    put(T(1), last);
    tick();
    EXPECT_FALSE(game->Won);
    T(1)->RemoveCard(last);
    put(F(4), last);
    tick();
    EXPECT_TRUE(game->Won);
  }
}

}  // namespace
}  // namespace orv::test
