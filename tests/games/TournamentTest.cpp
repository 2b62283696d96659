// Tournament and Little Billee: the deals, the stock that deals four to each pile and
// refills an emptied pile, the two redeals, the rows' suit rule, and automatic play by
// each row's own rule.
#include "games/GameFixture.h"

#include "cardtable/Rules.h"

namespace orv::test {
namespace {

// Plays games 175 and 342 through the shared game fixture and reads the piles back after each
// action. Most tests deal, empty the piles and lay out a few chosen cards, so the result doesn't
// depend on the shuffle, then click, double-select or tick. The up row builds from Aces on the
// foundations and the down row from Kings on the reserves, while the eight single-card piles are
// reached through cell(). Where a test counts undo steps it clears the history after laying out
// the cards, so an index of -1 afterwards means that the action made exactly one step.
class TournamentTest : public GameTest {
 protected:
  TDeck* up(int i) { return game->Foundation(i); }
  TDeck* down(int i) { return game->Reserve(i); }
  TDeck* pile(int i) { return game->Tableau(i); }
  TDeck* cell(int i) { return game->UpDownReserve(i); }
  // Asks the pile's own rule without moving the card. The flag starts false, so a handler that
  // leaves it alone counts as a refusal.
  static bool accepts(TDeck* d, TCard* c) {
    bool action = false;
    d->OnAddWithRule(d, c, action, false);
    return action;
  }
  // Lists a pile from bottom to top, so expected vectors below read in the order the cards were
  // laid down.
  static std::vector<TCard*> cards(const TDeck* d) {
    std::vector<TCard*> out;
    for (TCard* c = d->BottomCard(); c; c = c->CardAbove()) out.push_back(c);
    return out;
  }
  // Undoes one step; true when it took something back.
  bool undoStep() {
    // The index falls when a step is taken back, so an unchanged index is reported as false.
    const int at = board().UndoIndex;
    board().Undo();
    return board().UndoIndex < at;
  }
};

TEST_F(TournamentTest, DealsTheTableauTheReservesAndTheStock) {
  ASSERT_TRUE(deal(175, 6));
  for (int i = 1; i <= 6; ++i) {
    ASSERT_EQ(pile(i)->DuzizCount(), 4);
    for (TCard* c = pile(i)->TopCard; c; c = c->CardBelow) EXPECT_TRUE(c->Face());
    EXPECT_EQ(pile(i)->Tag(), 14);
  }
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(cell(i)->DuzizCount(), 1);
  // Six piles of four, eight cells and 72 stock cards make the two packs: 24 + 8 + 72 = 104.
  EXPECT_EQ(game->Stock->DuzizCount(), 72);
  EXPECT_FALSE(game->Stock->TopCard->Face());
  EXPECT_EQ(game->Waste, nullptr);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(up(i)->Tag(), 7);
    EXPECT_FALSE(up(i)->OnSelect) << "a row's cards may be taken";
    EXPECT_EQ(down(i)->CardVal(), 13);
  }
  EXPECT_EQ(board().Rotation_Counter(), 1);
  // The counter starts at 1 for the deal itself, so a limit of 3 leaves two redeals.
  EXPECT_EQ(board().Rotation_Number, 3);
  EXPECT_EQ(game->Stock->DeckID(), 2) << "the pack's pile took the first number";

  ASSERT_TRUE(deal(342, 6));
  for (int i = 1; i <= 24; ++i) ASSERT_EQ(pile(i)->DuzizCount(), 4);
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(cell(i)->DuzizCount(), 1);
  EXPECT_TRUE(game->Stock->IsEmpty()) << "all 104 cards are dealt";
  EXPECT_EQ(game->Stock->ShowEmpty(), 3);
  EXPECT_EQ(game->Stock->DeckID(), 1);
  // With the stock at number 1, the first up pile at 26 leaves 24 numbers between them, as many as
  // there are tableau piles.
  EXPECT_EQ(up(1)->DeckID(), 26);
}

TEST_F(TournamentTest, TheStockDealsFourToEachPileWhileItLasts) {
  ASSERT_TRUE(deal(175));
  emptyAllPiles();
  // The cards go in face down, Ace first, so the Ten ends on top and is dealt first.
  for (int k = 1; k <= 10; ++k) put(game->Stock, card(k, Clubs), false);
  board().ClearUndo();
  game->Stock->Click();
  // Ten cards at four a pile: pile 1 gets 10 9 8 7, pile 2 gets 6 5 4 3, and pile 3 gets the last
  // two. The Seven is therefore on top of pile 1.
  const int expected[] = {4, 4, 2, 0, 0, 0};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(pile(i)->DuzizCount(), expected[i - 1]) << i;
  EXPECT_EQ(pile(1)->TopCard, card(7, Clubs));
  EXPECT_TRUE(pile(3)->TopCard->Face());
  EXPECT_TRUE(undoStep());
  EXPECT_EQ(board().UndoIndex, -1) << "one undo step";
  EXPECT_EQ(game->Stock->DuzizCount(), 10);
}

TEST_F(TournamentTest, AnEmptiedPileIsRefilledInTheSameStepAReserveIsNot) {
  ASSERT_TRUE(deal(175));
  emptyAllPiles();
  TCard* ace = put(pile(2), card(1, Spades));
  TCard* heart = put(cell(3), card(1, Hearts));
  // Six stock cards with the Seven on top: a refill of four leaves the Two and Three behind.
  for (int k = 2; k <= 7; ++k) put(game->Stock, card(k, Diamonds), false);
  board().ClearUndo();
  pile(2)->Click();
  up(1)->Click();
  ASSERT_EQ(up(1)->TopCard, ace);
  EXPECT_EQ(cards(pile(2)), (std::vector<TCard*>{card(7, Diamonds), card(6, Diamonds), card(5, Diamonds),
                                                 card(4, Diamonds)}));
  EXPECT_TRUE(card(4, Diamonds)->Face());
  EXPECT_TRUE(undoStep());
  // The refill belongs to the step of the move that emptied the pile, so one undo returns both the
  // Ace and the four stock cards.
  EXPECT_EQ(board().UndoIndex, -1);
  EXPECT_EQ(pile(2)->TopCard, ace);
  EXPECT_EQ(game->Stock->DuzizCount(), 6);
  // A reserve stays empty.
  cell(3)->OnDoubleSelect(cell(3));
  // The undo above left up pile 1 empty again, which is why the Ace of Hearts can start it.
  EXPECT_EQ(up(1)->TopCard, heart);
  EXPECT_TRUE(cell(3)->IsEmpty());
  EXPECT_EQ(game->Stock->DuzizCount(), 6);
}

TEST_F(TournamentTest, ASuitStartsOnePileOfEachRow) {
  for (int n : {175, 342}) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    put(up(1), card(1, Spades));
    put(down(1), card(13, Hearts));
    // The third argument picks the copy from the second pack. These twins have the right rank for
    // an empty row pile, so a refusal can come from their suit alone.
    TCard* secondAce = put(pile(1), card(1, Spades, 2));
    TCard* secondKing = put(pile(2), card(13, Hearts, 2));
    EXPECT_FALSE(accepts(up(2), secondAce));
    EXPECT_FALSE(accepts(down(2), secondKing));
    // The same empty pile takes an Ace of another suit, which shows that the refusal above was
    // about Spades and not about the pile.
    EXPECT_TRUE(accepts(up(2), card(1, Clubs)));
    pile(1)->OnDoubleSelect(pile(1));
    pile(2)->OnDoubleSelect(pile(2));
    // Pile 1 of each row is left out because it holds the base laid there above.
    for (int i = 2; i <= 4; ++i) EXPECT_TRUE(up(i)->IsEmpty() && down(i)->IsEmpty());
    // From the tableau a card that fits no row goes to the first empty reserve.
    EXPECT_EQ(cell(1)->TopCard, secondAce);
    EXPECT_EQ(cell(2)->TopCard, secondKing);
    // From a reserve it stays.
    cell(1)->OnDoubleSelect(cell(1));
    EXPECT_EQ(cell(1)->TopCard, secondAce);
    // The wrap never carries an Ace onto a King of the up row, a King onto an Ace below.
    put(up(2), card(12, Clubs));
    // Laid directly, without the Ace to Jack beneath, because the King on top is all that the wrap
    // check needs.
    put(up(2), card(13, Clubs));
    TCard* clubAce = put(pile(3), card(1, Clubs, 2));
    pile(3)->OnDoubleSelect(pile(3));
    EXPECT_NE(up(2)->TopCard, clubAce);
    // A fitting card goes up.
    TCard* two = put(pile(4), card(2, Spades));
    pile(4)->OnDoubleSelect(pile(4));
    EXPECT_EQ(up(1)->TopCard, two);
  }
}

TEST_F(TournamentTest, TournamentRedealsTwiceAndUndoesEachRedeal) {
  ASSERT_TRUE(deal(175));
  emptyAllPiles();
  // Pile 1 holds the Two to Six of Clubs and pile 3 the Two to Four of Diamonds, eight cards in
  // all. Gathered with pile 3 on top, they come off as 4D 3D 2D 6C for pile 1 and 5C 4C 3C 2C for
  // pile 2.
  for (int k = 1; k <= 5; ++k) put(pile(1), card(k + 1, Clubs));
  for (int k = 1; k <= 3; ++k) put(pile(3), card(k + 1, Diamonds));
  board().ClearUndo();
  const std::string before = position();
  game->Stock->Click();
  // Pile 1 went under pile 3; four a pile again.
  EXPECT_EQ(cards(pile(1)), (std::vector<TCard*>{card(4, Diamonds), card(3, Diamonds), card(2, Diamonds),
                                                 card(6, Clubs)}));
  EXPECT_EQ(pile(2)->DuzizCount(), 4);
  EXPECT_TRUE(pile(3)->IsEmpty());
  EXPECT_EQ(board().Rotation_Counter(), 2);
  EXPECT_EQ(game->Stock->ShowEmpty(), 3);
  EXPECT_TRUE(undoStep());
  EXPECT_EQ(position(), before);
  EXPECT_EQ(board().Rotation_Counter(), 1);
  // Puts the first redeal back, so that the next click is the second and last one.
  board().Redo();
  // The last pass, even over an empty tableau.
  for (int i = 1; i <= 6; ++i)
    while (TCard* c = pile(i)->TopCard) pile(i)->RemoveCard(c);
  game->Stock->Click();
  EXPECT_EQ(board().Rotation_Counter(), 3);
  // The empty stock shows 3 while a redeal is left and 2 once the last is spent. Undo and Redo
  // have to carry this value along with the counter.
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  EXPECT_TRUE(undoStep());
  EXPECT_EQ(board().Rotation_Counter(), 2);
  EXPECT_EQ(game->Stock->ShowEmpty(), 3);
  board().Redo();
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  // Both the index and the position are compared, since a click could record an empty step without
  // changing any card.
  const int at = board().UndoIndex;
  const std::string done = position();
  game->Stock->Click();
  EXPECT_EQ(board().UndoIndex, at) << "after the last redeal a click records nothing";
  EXPECT_EQ(position(), done);
}

TEST_F(TournamentTest, LittleBilleeGathersCardByCardAndDealsFourAPileInOrder) {
  ASSERT_TRUE(deal(342));
  emptyAllPiles();
  const std::vector<TCard*> a{card(1, Clubs), card(2, Clubs), card(3, Clubs), card(4, Clubs)};
  const std::vector<TCard*> b{card(5, Hearts), card(6, Hearts)};
  const std::vector<TCard*> d{card(7, Spades), card(8, Spades), card(9, Spades)};
  for (TCard* c : a) put(pile(1), c);
  for (TCard* c : b) put(pile(2), c);
  // Pile 3 is left empty between filled ones, so the gathering has to carry on past a gap.
  for (TCard* c : d) put(pile(4), c);
  board().ClearUndo();
  const std::string before = position();
  game->Stock->Click();
  EXPECT_EQ(cards(pile(1)), a);
  // The nine cards keep their order: four fill pile 1, the two Hearts and first two Spades fill
  // pile 2, and the Nine is left for pile 3. Unlike Tournament's redeal, the piles are not turned
  // over.
  EXPECT_EQ(cards(pile(2)), (std::vector<TCard*>{b[0], b[1], d[0], d[1]}));
  EXPECT_EQ(cards(pile(3)), (std::vector<TCard*>{d[2]}));
  for (int i = 4; i <= 24; ++i) EXPECT_TRUE(pile(i)->IsEmpty()) << i;
  for (TCard* c : d) EXPECT_TRUE(c->Face());
  EXPECT_TRUE(game->Stock->IsEmpty());
  EXPECT_EQ(board().Rotation_Counter(), 2);
  EXPECT_TRUE(undoStep());
  EXPECT_EQ(position(), before);
  EXPECT_EQ(board().Rotation_Counter(), 1);
  // An empty tableau spends no pass.
  emptyAllPiles();
  // Tournament's last redeal, in the test above, spends its pass even over an empty tableau; here
  // the counter has to stay at 1.
  game->Stock->Click();
  EXPECT_EQ(board().Rotation_Counter(), 1);
}

TEST_F(TournamentTest, WithAutoplayOffNothingMovesNotEvenBaseCards) {
  for (int n : {175, 342}) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    TCard* ace = put(pile(1), card(1, Clubs));
    TCard* king = put(cell(1), card(13, Diamonds));
    // Both cards are bases with empty row piles waiting, so the switch is all that holds them
    // back. Once it is cleared, a single tick sends up both.
    game->AutoPlayOff = 1;
    tick();
    EXPECT_EQ(pile(1)->TopCard, ace);
    EXPECT_EQ(cell(1)->TopCard, king);
    game->AutoPlayOff = 0;
    tick();
    EXPECT_EQ(up(1)->TopCard, ace);
    EXPECT_EQ(down(1)->TopCard, king);
  }
}

TEST_F(TournamentTest, BothRowsCompleteWinTheGame) {
  for (int n : {175, 342}) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    for (int s = 1; s <= 4; ++s)
      for (int r = 1; r <= 13; ++r) {
        put(up(s), card(r, s));
        // Runs from King down to Ace as r goes from 1 to 13, using the second pack because the up
        // row takes the first.
        put(down(s), card(14 - r, s, 2));
      }
    TCard* last = down(4)->TopCard;
    down(4)->RemoveCard(last);
    // The missing Ace waits on the tableau. Automatic play has to be off, or the tick could send
    // it home before the unfinished board is checked.
    put(pile(1), last);
    game->AutoPlayOff = 1;
    tick();
    EXPECT_FALSE(game->Won);
    pile(1)->RemoveCard(last);
    down(4)->AddCard(last);
    tick();
    EXPECT_TRUE(game->Won);
  }
}

TEST_F(TournamentTest, LittleBilleePlaysEachRowByItsOwnRule) {
  // A custom Little Billee whose rows build in alternate colours: automatic play must
  // follow the rows' rule, not build in suit.
  game->Custom[0] = {342, 2, 1, 0, 0, 0, 130};
  ASSERT_TRUE(deal(1000));
  // Checks that the custom rules reached both rows; without that, the moves below would prove
  // nothing about them.
  ASSERT_EQ(up(1)->Rule, RuleUpAlternateColor);
  ASSERT_EQ(down(1)->Rule, RuleDownAlternateColor);
  emptyAllPiles();
  put(up(1), card(1, Hearts));
  put(down(1), card(13, Spades));
  // For each row there is one card that fits in suit and one that fits by colour. On the red Ace
  // the Two of Clubs must win over the Two of Hearts, and on the black King the red Queen over the
  // Queen of Spades.
  TCard* sameSuit = put(pile(1), card(2, Hearts));
  TCard* otherColour = put(pile(2), card(2, Clubs));
  TCard* sameSuitQueen = put(cell(1), card(12, Spades));
  TCard* redQueen = put(cell(2), card(12, Diamonds));
  tick();
  tick();
  EXPECT_EQ(pile(1)->TopCard, sameSuit);
  EXPECT_EQ(up(1)->TopCard, otherColour);
  EXPECT_EQ(cell(1)->TopCard, sameSuitQueen);
  EXPECT_EQ(down(1)->TopCard, redQueen);
}

}  // namespace
}  // namespace orv::test
