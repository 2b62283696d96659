// The Calculation family: interval foundations, the fixed cards of the deals,
// Mathematics' display draws and its "Re&Arrange" button, the wins, and Khedive's base
// chosen by the first foundation card.
#include "games/GameFixture.h"

#include "cardtable/TBoardButton.h"

namespace orv::test {
namespace {

class CalculationTest : public GameTest {
 protected:
  // The pile's own add rule is asked without dropping the card, so one pile can be offered several
  // cards in turn. The flag starts false, so a rule that leaves it untouched counts as a refusal.
  static bool accepts(TDeck* d, TCard* c) {
    bool action = false;
    d->OnAddWithRule(d, c, action, false);
    return action;
  }
  TDeck* found(int i) { return game->Foundation(i); }
  TDeck* heap(int i) { return game->Tableau(i); }
  // The cards of a pile from the bottom up.
  static std::vector<TCard*> cards(const TDeck* d) {
    // The top card comes last, so in a column of twelve index 11 is the top and index 0 the
    // bottom.
    std::vector<TCard*> out;
    for (TCard* c = d->BottomCard(); c; c = c->CardAbove()) out.push_back(c);
    return out;
  }
};

TEST_F(CalculationTest, IntervalFoundationsTakeTheNextMultipleUpToTheKing) {
  ASSERT_TRUE(deal(161));
  emptyAllPiles();
  struct Case {
    int interval, top, offered;
    bool takes;
  };
  // The wanted rank is top plus interval, less 13 when that passes 13: 12 + 4 = 16 wants a 3,
  // while 9 + 4 = 13 wants the King itself. A King ends the pile, so 8 on 13 is refused although
  // 21 - 13 is 8. Clubs below and Hearts offered keep suit out of the question.
  const Case cases[] = {
      {2, 12, 1, true},   {4, 12, 3, true},   {4, 9, 13, true},  {2, 11, 13, true}, {1, 5, 6, true},
      {8, 13, 8, false},  {1, 13, 1, false},  {2, 12, 2, false}, {3, 4, 7, true},   {3, 4, 8, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "interval " << k.interval << " on " << k.top << " offered " << k.offered);
    // A foundation's number is also its interval, so the case's interval picks the pile to test.
    TDeck* f = found(k.interval);
    while (f->TopCard) f->RemoveCard(f->TopCard);
    EXPECT_FALSE(accepts(f, card(k.offered, Hearts))) << "an empty interval foundation takes nothing";
    put(f, card(k.top, Clubs));
    EXPECT_EQ(accepts(f, card(k.offered, Hearts)), k.takes);
  }
  // Mathematics: an empty foundation takes only its base, twice the interval.
  ASSERT_TRUE(deal(339, 5));
  TDeck* f6 = found(6);
  while (f6->TopCard) f6->RemoveCard(f6->TopCard);
  EXPECT_EQ(f6->CardVal(), 12);
  EXPECT_FALSE(accepts(f6, card(6, Spades)));
  EXPECT_TRUE(accepts(f6, card(12, Spades)));
  put(f6, card(12, Spades));
  // Once the base lies there the interval rule takes over: 12 + 6 = 18, less 13, wants a Five.
  EXPECT_TRUE(accepts(f6, card(5, Diamonds)));
}

TEST_F(CalculationTest, FixedCardsSpendNoDrawAndStartTheFoundations) {
  ASSERT_TRUE(deal(160, 3));
  const std::vector<TDeck*> decks = board().Decks();
  ASSERT_EQ(decks.size(), 9u) << "the pack's pile is freed";
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(decks[static_cast<size_t>(i - 1)], found(i));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(decks[static_cast<size_t>(3 + i)], heap(i));
  EXPECT_EQ(decks[8], game->Waste);
  // Pile numbers start at 1, so the waste at index 8 has number 9: the freed pile leaves no gap in
  // the numbering.
  EXPECT_EQ(game->Waste->DeckID(), 9);
  EXPECT_EQ(game->Stock, nullptr);
  const TCard* calc[] = {card(1, Spades), card(2, Hearts), card(3, Diamonds), card(4, Clubs)};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(found(i)->TopCard, calc[i - 1]);
  EXPECT_EQ(game->Waste->DuzizCount(), 48);
  // The pack costs 52 points at the start, and each of the four bases dealt to a foundation earns
  // the same points as a card played there.
  EXPECT_EQ(board().Score(), -52 + 4 * board().FoundationPoints) << "dealt bases score";
  EXPECT_EQ(found(3)->TipString, QStringLiteral("Build the Foundation up by threes, regardless of suit: 3, 6, 9, Q, 2, "
                                                 "5, 8, J, A, 4, 7, 10, K"));

  ASSERT_TRUE(deal(161, 3));
  // The first four bases come from the second pack. Pointers are compared, so a card of the right
  // rank and suit from the wrong pack would fail.
  const TCard* pyth[] = {card(1, Spades, 2), card(2, Hearts, 2),  card(3, Diamonds, 2), card(4, Clubs, 2),
                         card(5, Spades),    card(6, Hearts),     card(7, Diamonds),    card(8, Clubs)};
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(found(i)->TopCard, pyth[i - 1]) << i;
  EXPECT_EQ(game->Waste->DuzizCount(), 96);
  EXPECT_EQ(found(8)->TipString, QStringLiteral("Build the Foundation up by eights, regardless of suit: 8, 3, J, 6, A, "
                                                 "9, 4, Q, 7, 2, 10, 5, K"));

  ASSERT_TRUE(deal(162, 3));
  const TCard* shown[] = {card(1, Spades), card(2, Hearts), card(3, Diamonds), card(4, Clubs)};
  // Each base has twice the rank of the card shown on the reserve of the same number, in the same
  // suit. These eight fixed cards leave 44 of the 52 for the stock.
  const TCard* bases[] = {card(2, Spades), card(4, Hearts), card(6, Diamonds), card(8, Clubs)};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(game->Reserve(i)->TopCard, shown[i - 1]);
    EXPECT_EQ(found(i)->TopCard, bases[i - 1]);
  }
  EXPECT_EQ(game->Stock->DuzizCount(), 44);
  EXPECT_TRUE(game->Waste->IsEmpty());
  EXPECT_EQ(found(4)->TipString, QStringLiteral("Build the Foundation up by fours, regardless of suit: 8, Q, 3, 7, J, "
                                                 "2, 6, 10, A, 5, 9, K"));
  EXPECT_EQ(board().Decks()[8], game->Waste) << "foundations, display piles, then the stock and waste";
}

TEST_F(CalculationTest, MathematicsShowsTheIntervalsAndTheirBasesWhateverTheSeed) {
  // Twice the interval, less 13 when it passes the King: foundation 7 gets 14 - 13 = 1 and
  // foundation 8 gets 16 - 13 = 3.
  const int bases[] = {2, 4, 6, 8, 10, 12, 1, 3};
  for (std::uint32_t seed : {0u, 77u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(seed);
    ASSERT_TRUE(deal(339, seed));
    for (int i = 1; i <= 8; ++i) {
      ASSERT_EQ(game->Reserve(i)->DuzizCount(), 1);
      EXPECT_EQ(game->Reserve(i)->TopCard->Rank(), i);
      EXPECT_EQ(found(i)->CardVal(), bases[i - 1]);
      EXPECT_EQ(found(i)->FillEmpty, bases[i - 1]);
      EXPECT_TRUE(found(i)->IsEmpty());
      // Eight columns of twelve and the eight display cards use up both packs, which is why the
      // stock is empty below.
      ASSERT_EQ(game->Tableau(i)->DuzizCount(), 12);
      for (TCard* c = game->Tableau(i)->TopCard; c; c = c->CardBelow) EXPECT_TRUE(c->Face());
    }
    EXPECT_TRUE(game->Stock->IsEmpty());
    EXPECT_EQ(game->Waste, nullptr);
    EXPECT_EQ(game->Stock->DeckID(), 2) << "the pack's pile took the first number";
    ASSERT_NE(game->RedealButton, nullptr);
    EXPECT_TRUE(game->RedealButton->Enabled());
    EXPECT_EQ(game->RedealButton->Caption, QStringLiteral("Re&Arrange"));
    EXPECT_EQ(board().Rotation_Counter(), 1);
    // The counter starts at 1 and stops at 9, which allows eight uses of the button, one for each
    // column.
    EXPECT_EQ(board().Rotation_Number, 9);
  }
}

TEST_F(CalculationTest, HeapsTakeOnlyTheWasteTopAndDoubleClicksPickTheLowestFoundation) {
  ASSERT_TRUE(deal(160));
  emptyAllPiles();
  put(found(1), card(4, Clubs));  // takes a Five
  put(found(2), card(3, Clubs));  // takes a Five
  put(found(3), card(7, Clubs));  // takes a Ten
  put(game->Waste, card(9, Spades));
  TCard* five = put(game->Waste, card(5, Hearts));
  put(heap(2), card(11, Hearts));
  EXPECT_TRUE(accepts(heap(1), five));
  EXPECT_FALSE(accepts(heap(1), heap(2)->TopCard)) << "not from another heap";
  EXPECT_FALSE(accepts(heap(1), found(3)->TopCard)) << "not from a foundation";
  // From a heap a card still goes up where it fits.
  put(heap(3), card(10, Diamonds));
  EXPECT_TRUE(accepts(found(3), heap(3)->TopCard));

  game->Waste->OnDoubleSelect(game->Waste);
  EXPECT_EQ(found(1)->TopCard, five) << "the lower of the two fitting foundations";
  EXPECT_EQ(found(2)->TopCard, card(3, Clubs));
  // Foundation 1 now wants a Six, foundation 2 still a Five and foundation 3 a Ten, and the empty
  // foundation 4 takes nothing, so the Nine has no place.
  game->Waste->OnDoubleSelect(game->Waste);
  EXPECT_EQ(game->Waste->TopCard, card(9, Spades)) << "a card that fits nowhere stays";
  EXPECT_TRUE(game->CheckTimer().Enabled());

  // A drop onto a heap is one undo step.
  board().ClearUndo();
  game->Waste->Click();
  heap(1)->Click();
  EXPECT_EQ(heap(1)->TopCard, card(9, Spades));
  board().Undo();
  EXPECT_EQ(game->Waste->TopCard, card(9, Spades));
  // The history was cleared before the drop, so reaching -1 after a single Undo proves that the
  // move left exactly one step.
  EXPECT_EQ(board().UndoIndex, -1);
}

TEST_F(CalculationTest, EachGameIsWonWhenItsFoundationsAreFull) {
  struct Case {
    int game, foundations, each;
  };
  // The third game needs only twelve cards on each foundation, because four of its 52 cards stay
  // on the display piles.
  for (const Case& k : {Case{160, 4, 13}, Case{161, 8, 13}, Case{162, 4, 12}}) {
    SCOPED_TRACE(k.game);
    ASSERT_TRUE(deal(k.game));
    emptyAllPiles();
    // Cards go up by pool number, not by the foundation's interval, so the win cannot depend on
    // their order. After the loops next is one past the last card placed, and next - 1 puts back
    // the one taken off.
    int next = 1;
    for (int i = 1; i <= k.foundations; ++i)
      for (int j = 0; j < k.each; ++j, ++next) put(found(i), game->CardPool[static_cast<size_t>(next)]);
    found(k.foundations)->RemoveCard(found(k.foundations)->TopCard);
    tick();
    EXPECT_FALSE(game->Won) << "one card short";
    put(found(k.foundations), game->CardPool[static_cast<size_t>(next - 1)]);
    tick();
    EXPECT_TRUE(game->Won);
  }
  // Khedive: eight foundations of 13 from the chosen base.
  ASSERT_TRUE(deal(340));
  emptyAllPiles();
  // The deal leaves the base open and the timer without a handler, so both are set by hand here;
  // otherwise the tick would have no check to run.
  game->SetFoundationBase(GameSession::FoundationSlots, GameSession::TableauSlots, 5);
  game->SetCheckHandler<&GameSession::Uni_Timer>(game.get());
  // The ranks start at the base and wrap after the King: k = 0 gives 5, k = 8 gives 13, k = 9
  // gives 1 and k = 12 gives 4. Foundations 5 to 8 take the second pack.
  for (int i = 1; i <= 8; ++i)
    for (int k = 0; k < 13; ++k) put(found(i), card((4 + k) % 13 + 1, (i - 1) % 4 + 1, (i - 1) / 4 + 1));
  game->AutoPlayOff = 1;
  tick();
  EXPECT_TRUE(game->Won);
  game->AutoPlayOff = 0;

  ASSERT_TRUE(deal(339));
  emptyAllPiles();
  // Five is no foundation's base, so the tick cannot play it up and the column stays occupied. The
  // win that follows comes with the foundations empty too: only the columns matter.
  put(game->Tableau(8), card(5, Hearts));
  tick();
  EXPECT_FALSE(game->Won);
  game->Tableau(8)->RemoveCard(card(5, Hearts));
  tick();
  EXPECT_TRUE(game->Won) << "every column empty";
}

TEST_F(CalculationTest, MathematicsRearrangesEachColumnOnceInOrder) {
  ASSERT_TRUE(deal(339, 21));
  TBoardButton* button = game->RedealButton;
  std::vector<std::vector<TCard*>> before;
  for (int j = 1; j <= 8; ++j) before.push_back(cards(game->Tableau(j)));
  const std::string dealt = position();

  button->Click();
  // Column 1's twelve cards go out from column 1 on, the top card first.
  EXPECT_EQ(board().Rotation_Counter(), 2);
  // Twelve cards over eight columns go round one and a half times. Column 1 gets its old top back,
  // index 11, columns 2 to 8 get indexes 10 down to 4, and the last four fall on columns 1 to 4,
  // so index 3 ends on column 1.
  EXPECT_EQ(cards(game->Tableau(1)), (std::vector<TCard*>{before[0][11], before[0][3]}));
  for (int j = 2; j <= 8; ++j) {
    ASSERT_EQ(game->Tableau(j)->DuzizCount(), j <= 4 ? 14 : 13) << j;
    EXPECT_EQ(game->Tableau(j)->TopCard, before[0][12 - j - (j <= 4 ? 8 : 0)]) << j;
  }
  EXPECT_TRUE(game->Stock->IsEmpty());
  EXPECT_TRUE(button->Enabled());
  EXPECT_TRUE(board().AnimateMoves);
  board().Undo();
  EXPECT_EQ(board().UndoIndex, -1) << "one undo step";
  EXPECT_EQ(position(), dealt);
  EXPECT_EQ(board().Rotation_Counter(), 1);
  board().Redo();
  EXPECT_EQ(board().Rotation_Counter(), 2);

  // An emptied column only spends its turn.
  for (int j = 2; j <= 8; ++j) {
    // The counter names the column whose turn it is, so column 5 is emptied just before the fifth
    // use. The position must stay the same while the counter still moves on.
    const bool emptied = j == 5;
    if (emptied)
      while (TCard* c = game->Tableau(5)->TopCard) game->Tableau(5)->RemoveCard(c);
    const std::string was = position();
    button->Click();
    if (emptied) {
      EXPECT_EQ(position(), was);
    }
    EXPECT_EQ(board().Rotation_Counter(), j + 1);
  }
  EXPECT_FALSE(button->Enabled()) << "after the eighth use";
  const int steps = board().UndoIndex;
  button->Click();
  EXPECT_EQ(board().UndoIndex, steps) << "a disabled button records nothing";

  // The button's state must follow the counter: going back from 9 to 8 enables it, and Redo
  // disables it again.
  ASSERT_TRUE(board().Undo());
  EXPECT_TRUE(button->Enabled()) << "undo gives the last turn back";
  EXPECT_EQ(board().Rotation_Counter(), 8);
  ASSERT_TRUE(board().Redo());
  EXPECT_FALSE(button->Enabled());
  EXPECT_EQ(board().Rotation_Counter(), 9);
}

TEST_F(CalculationTest, MathematicsUndoesEachRearrangementAsOneStep) {
  ASSERT_TRUE(deal(339, 4));
  const std::string dealt = position();
  game->RedealButton->Click();
  game->RedealButton->Click();
  board().Undo();
  // Two uses raise the counter from 1 to 3, and each Undo lowers it by one along with the cards.
  EXPECT_EQ(board().Rotation_Counter(), 2);
  board().Undo();
  EXPECT_EQ(board().UndoIndex, -1);
  EXPECT_EQ(position(), dealt);
  EXPECT_EQ(board().Rotation_Counter(), 1);
}

TEST_F(CalculationTest, KhedivesFirstFoundationCardFixesEveryBase) {
  ASSERT_TRUE(deal(340, 9));
  EXPECT_FALSE(game->CheckTimer().HasOnTimer()) << "nothing plays itself while the base is open";
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(found(i)->CardVal(), -1);
  EXPECT_EQ(game->Waste->DeckID(), 1) << "stock and waste, foundations, the triangle row by row";
  EXPECT_EQ(game->Stock->DeckID(), 2);
  EXPECT_EQ(found(1)->DeckID(), 3);
  EXPECT_EQ(game->Tableau(1)->DeckID(), 11);
  // Waste and stock take numbers 1 and 2, the foundations 3 to 10 and the 25 triangle piles 11 to
  // 35.
  EXPECT_EQ(game->Tableau(25)->DeckID(), 35);
  EXPECT_EQ(game->Stock->DuzizCount(), 79);
  EXPECT_EQ(found(5)->VLeft(), 455);
  EXPECT_EQ(game->Tableau(25)->VLeft(), 670);
  EXPECT_EQ(game->Tableau(25)->VTop(), 425);
  TDeck* pile = game->Tableau(7);
  TCard* first = pile->TopCard;
  TCard* under = first->CardBelow;
  ASSERT_EQ(under, nullptr) << "one card a pile";
  TCard* wasteTop = nullptr;
  // The waste needs a card before the move, since its top is what must refill the emptied pile.
  game->Stock->Click();
  wasteTop = game->Waste->TopCard;
  ASSERT_NE(wasteTop, nullptr);
  const std::string before = position();

  pile->Click();
  // Foundation 6 is used to show that the first card need not go to the first foundation, and that
  // the other seven take its rank as well.
  found(6)->Click();
  EXPECT_EQ(found(6)->TopCard, first) << "any card starts an open foundation";
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(found(i)->CardVal(), first->Rank());
  EXPECT_TRUE(game->CheckTimer().HasOnTimer());
  EXPECT_EQ(pile->TopCard, wasteTop) << "the emptied pile is refilled from the waste";

  // One Undo must take back the move, the refill, the base on all eight foundations and the
  // timer's handler together; a base left behind would keep the foundations closed to other ranks.
  board().Undo();
  EXPECT_EQ(position(), before);
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(found(i)->CardVal(), -1);
  EXPECT_FALSE(game->CheckTimer().HasOnTimer());
  board().Redo();
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(found(i)->CardVal(), first->Rank());
  EXPECT_TRUE(game->CheckTimer().HasOnTimer());

  // With the waste empty the stock refills, turned face up; with both empty nothing.
  emptyAllPiles();
  put(found(1), card(first->Rank(), Hearts));
  TCard* next = put(game->Tableau(1), card(first->Rank() % 13 + 1, Hearts));
  // The card is put face down with the waste empty, so the refill has to come from the stock and
  // turn it.
  TCard* stockTop = put(game->Stock, card(9, Clubs, 2), false);
  game->Tableau(1)->Click();
  found(1)->Click();
  EXPECT_EQ(found(1)->TopCard, next);
  EXPECT_EQ(game->Tableau(1)->TopCard, stockTop);
  EXPECT_TRUE(stockTop->Face());
  // Waste and stock are both empty by now, so the pile this card leaves has nothing to refill it.
  // The second pack's Hearts are used because the first pack's pair already lies on foundation 1.
  TCard* last = put(game->Tableau(2), card(first->Rank() % 13 + 1, Hearts, 2));
  put(found(2), card(first->Rank(), Hearts, 2));
  game->Tableau(2)->Click();
  found(2)->Click();
  EXPECT_EQ(found(2)->TopCard, last);
  EXPECT_TRUE(game->Tableau(2)->IsEmpty());
}

}  // namespace
}  // namespace orv::test
