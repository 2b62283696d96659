// Persian Patience, Reverse Order and Striptease: their deals and bases, Persian's
// foundations of eight and its runs carried through empty piles, its redeals, the
// heights of Reverse Order's piles, Striptease's Queens and turned cards, and a win of
// each through its own check handler.
#include "games/GameFixture.h"

#include "cardtable/Rules.h"

namespace orv::test {
namespace {

class ShortPackTest : public GameTest {
 protected:
  void clear() {
    emptyAllPiles();
    board().ClearUndo();
  }
  // Takes the card from wherever it lies onto d, face up.
  TCard* place(TDeck* d, TCard* c) {
    if (c->HostDeck) c->HostDeck->RemoveCard(c);
    return put(d, c);
  }
  void dbl(TDeck* d) {
    d->Click();
    d->DblClick();
    if (TDeck* s = board().SelectedDeck) s->Click();
  }
  // A click on From, then on To; a refused selection is dropped.
  void clickMove(TDeck* From, TDeck* To) {
    board().WarnEnabled = false;
    From->Click();
    To->Click();
    if (TDeck* s = board().SelectedDeck) s->Click();
  }
  bool selectable(TDeck* d) {
    bool action = false, clickable = false, onClick = false;
    TCard* c = d->TopCard;
    d->OnSelect(d, c, action, false, clickable, onClick);
    return action;
  }
  std::vector<int> idsOf(std::initializer_list<TCard*> cards) {
    std::vector<int> out;
    for (TCard* c : cards) out.push_back(c->CardID());
    return out;
  }
  // Persian Patience: the run Ten of Spades, Nine of Hearts, Eight of Clubs on pile 1,
  // the Jack of Hearts on pile 2, piles 3 and 4 empty and the others holding a King.
  void persianRun() {
    ASSERT_TRUE(deal(280, 3));
    clear();
    put(T(1), card(10, Spades));
    put(T(1), card(9, Hearts));
    put(T(1), card(8, Clubs));
    put(T(2), card(11, Hearts));
    for (int i = 5; i <= 8; ++i) put(T(i), card(13, (i - 5) % 4 + 1, 2));
  }
};

TEST_F(ShortPackTest, DealsAndScores) {
  for (std::uint32_t seed : {1u, 9u}) {
    SCOPED_TRACE(seed);
    // Persian Patience: Aces and Sevens to Kings of two packs, eight open cards a pile.
    ASSERT_TRUE(deal(280, seed));
    EXPECT_EQ(board().Score(), -64);
    EXPECT_EQ(game->Waste, nullptr);
    EXPECT_TRUE(game->Stock->IsEmpty());
    EXPECT_EQ(game->Stock->ShowEmpty(), 3);
    EXPECT_EQ(board().Rotation_Counter(), 1);
    EXPECT_EQ(board().Rotation_Number, 3);
    std::set<TCard*> seen;
    for (int i = 1; i <= 8; ++i) {
      EXPECT_TRUE(F(i)->IsEmpty());
      ASSERT_EQ(T(i)->DuzizCount(), 8);
      for (TCard* c = T(i)->TopCard; c; c = c->CardBelow) {
        EXPECT_TRUE(c->Face());
        EXPECT_TRUE(c->Rank() == 1 || c->Rank() >= 7) << c->Rank();
        seen.insert(c);
      }
    }
    EXPECT_EQ(seen.size(), 64u);

    // Reverse Order: King, Queen .. Ace by place, each pile based on its own card.
    ASSERT_TRUE(deal(281, seed));
    EXPECT_EQ(board().Score(), -39);
    EXPECT_EQ(game->Stock->DuzizCount(), 91);
    EXPECT_FALSE(game->Stock->TopCard->Face());
    const std::vector<TCard*> bases = {
        card(13, Spades, 2), card(12, Hearts, 2), card(11, Diamonds, 2), card(10, Clubs, 2), card(9, Spades),
        card(8, Hearts),     card(7, Diamonds),   card(6, Clubs),        card(5, Spades, 2), card(4, Hearts, 2),
        card(3, Diamonds, 2), card(2, Clubs, 2),  card(1, Spades)};
    int room = 0;
    for (int i = 1; i <= 13; ++i) {
      ASSERT_EQ(F(i)->DuzizCount(), 1);
      EXPECT_EQ(F(i)->TopCard, bases[static_cast<size_t>(i - 1)]) << "pile " << i;
      EXPECT_EQ(F(i)->CardVal(), 14 - i);
      EXPECT_EQ(F(i)->MaxCardCount, i <= 6 ? 15 - 2 * i : 28 - 2 * i);
      room += F(i)->MaxCardCount;
    }
    EXPECT_EQ(room, 104);

    // Striptease: the Queens by place under twelve cards, the one on each Queen hidden.
    ASSERT_TRUE(deal(385, seed));
    EXPECT_EQ(board().Score(), -52);
    EXPECT_EQ(game->Stock, nullptr);
    EXPECT_EQ(game->Waste, nullptr);
    const TCard* queens[4] = {card(12, Diamonds), card(12, Hearts), card(12, Clubs), card(12, Spades)};
    for (int i = 1; i <= 4; ++i) {
      ASSERT_EQ(T(i)->DuzizCount(), 13);
      EXPECT_EQ(T(i)->BottomCard(), queens[i - 1]);
      int k = 1;
      for (TCard* c = T(i)->BottomCard(); c; c = c->CardAbove(), ++k) EXPECT_EQ(c->Face(), k != 2) << k;
      EXPECT_TRUE(F(i)->IsEmpty());
    }
  }
}

// A complete foundation is Ace, Seven .. King: up-in-suit would take the suit's other
// Ace onto the King, and that foundation could never be completed again.
TEST_F(ShortPackTest, PersianCompleteFoundationTakesNoMoreAce) {
  ASSERT_TRUE(deal(280, 5));
  clear();
  put(F(1), card(1, Hearts));
  for (int r = 7; r <= 13; ++r) put(F(1), card(r, Hearts));
  TCard* ace = put(T(1), card(1, Hearts, 2));
  put(T(2), card(13, Spades));
  ASSERT_TRUE(RuleUpInSuit(F(1)->TopCard, ace)) << "the wrap the rule alone allows";
  EXPECT_FALSE(accepts(F(1), ace));
  dbl(T(1));
  EXPECT_EQ(ace->HostDeck, T(1)) << "double click";
  EXPECT_FALSE(drag(ace, F(1)));
  EXPECT_EQ(ace->HostDeck, T(1)) << "drag";
  board().CandidateCount = 0;
  TCard* c = nullptr;
  TDeck* d = nullptr;
  board().NextCandidateMove(c, d, false);
  for (int i = 0; i < board().CandidateCount; ++i)
    EXPECT_NE(board().Candidates[static_cast<size_t>(i)].Pile, F(1)) << "hint";
  tick();
  EXPECT_EQ(F(1)->DuzizCount(), 8);
  EXPECT_EQ(F(2)->TopCard, ace) << "the Ace starts a foundation of its own";
  // The foundation's own order: a Seven on its Ace, nothing on an empty one by hand.
  EXPECT_TRUE(accepts(F(2), put(T(3), card(7, Hearts, 2))));
  EXPECT_FALSE(accepts(F(2), put(T(4), card(7, Spades, 2))));
  EXPECT_FALSE(accepts(F(3), put(T(5), card(1, Clubs))));
}

TEST_F(ShortPackTest, PersianTickSendsAcesAlwaysAndOneSevenWithAutoplay) {
  ASSERT_TRUE(deal(280, 7));
  clear();
  put(T(1), card(1, Spades));
  put(T(2), card(7, Spades));
  put(T(3), card(8, Spades));
  put(T(4), card(1, Hearts));
  put(T(5), card(7, Hearts));
  game->AutoPlayOff = 1;
  tick();
  EXPECT_EQ(F(1)->TopCard, card(1, Spades));
  EXPECT_EQ(F(2)->TopCard, card(1, Hearts));
  EXPECT_EQ(T(2)->TopCard, card(7, Spades)) << "no Seven without Autoplay";
  game->AutoPlayOff = 0;
  tick();
  EXPECT_EQ(F(1)->TopCard, card(7, Spades));
  EXPECT_EQ(T(5)->TopCard, card(7, Hearts)) << "one Seven a tick";
  tick();
  EXPECT_EQ(F(2)->TopCard, card(7, Hearts));
  tick();
  EXPECT_EQ(T(3)->TopCard, card(8, Spades)) << "an Eight waits while foundations lag";
}

// A click carries a run through the empty piles, as one undo step.
TEST_F(ShortPackTest, PersianClickMovesARunThroughEmptyPiles) {
  persianRun();
  EXPECT_TRUE(canLift(card(10, Spades)));
  EXPECT_TRUE(canDrop(card(10, Spades), T(2)));
  const std::string before = position();
  clickMove(T(1), T(2));
  EXPECT_EQ(ids(T(2)), idsOf({card(11, Hearts), card(10, Spades), card(9, Hearts), card(8, Clubs)}));
  EXPECT_TRUE(T(1)->IsEmpty());
  EXPECT_TRUE(T(3)->IsEmpty() && T(4)->IsEmpty());
  EXPECT_FALSE(board().MoveGroupOpen);
  const std::string after = position();
  board().Undo();
  EXPECT_EQ(position(), before) << "one undo step";
  board().Redo();
  EXPECT_EQ(position(), after);

  // With one empty pile the run of three is refused, by click and by drag.
  persianRun();
  put(T(4), card(13, Hearts));
  const std::string blocked = position();
  EXPECT_FALSE(accepts(T(2), card(8, Clubs)));
  clickMove(T(1), T(2));
  EXPECT_EQ(position(), blocked);
  EXPECT_FALSE(canLift(card(10, Spades)));
  EXPECT_TRUE(canLift(card(9, Hearts)));
}

TEST_F(ShortPackTest, PersianRunToAnEmptyPileAsks) {
  struct Case {
    int answer;
    bool secondFree;  // pile 5 empty too
    std::vector<int> dest;
  };
  persianRun();
  const std::vector<Case> cases = {
      {EmptyColAnswer::Cancel, false, {}},
      {EmptyColAnswer::MoveSingleCard, false, idsOf({card(8, Clubs)})},
      {EmptyColAnswer::MoveColumn, false, idsOf({card(9, Hearts), card(8, Clubs)})},
      {EmptyColAnswer::MoveColumn, true, idsOf({card(10, Spades), card(9, Hearts), card(8, Clubs)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    persianRun();
    place(T(2), card(13, Diamonds));  // piles 3 (the destination) and 4 stay empty
    if (c.secondFree) {
      TCard* king = T(5)->TopCard;
      T(5)->RemoveCard(king);
      king->Hide();
    }
    const std::string before = position();
    ui.EmptyColumnAnswers = {c.answer};
    const int asked = ui.EmptyColumnCount;
    clickMove(T(1), T(3));
    EXPECT_EQ(ui.EmptyColumnCount, asked + 1);
    EXPECT_EQ(ids(T(3)), c.dest);
    EXPECT_TRUE(ui.Messages.isEmpty());
    if (c.answer == EmptyColAnswer::Cancel) {
      EXPECT_EQ(position(), before);
    }
    if (!c.dest.empty()) {
      board().Undo();
      EXPECT_EQ(position(), before) << "one undo step";
    }
  }
  // A lone card goes without a question.
  persianRun();
  place(T(2), card(13, Diamonds));
  const int asked = ui.EmptyColumnCount;
  clickMove(T(2), T(3));
  EXPECT_EQ(T(3)->TopCard, card(13, Diamonds));
  EXPECT_EQ(ui.EmptyColumnCount, asked);
}

TEST_F(ShortPackTest, PersianRedealsTwiceInOrderAndUndoes) {
  ASSERT_TRUE(deal(280, 11));
  // The tableau read pile by pile from the bottom is dealt again a card a pile.
  std::vector<int> reading;
  for (int i = 1; i <= 8; ++i)
    for (int id : ids(T(i))) reading.push_back(id);
  const std::string before = position();
  game->Stock->Click();
  EXPECT_EQ(board().Rotation_Counter(), 2);
  EXPECT_EQ(game->Stock->ShowEmpty(), 3);
  EXPECT_TRUE(game->Stock->IsEmpty());
  for (int i = 1; i <= 8; ++i) {
    std::vector<int> expected;
    for (size_t m = static_cast<size_t>(i - 1); m < reading.size(); m += 8) expected.push_back(reading[m]);
    EXPECT_EQ(ids(T(i)), expected) << "pile " << i;
  }
  const std::string after = position();
  board().Undo();
  EXPECT_EQ(position(), before);
  EXPECT_EQ(board().Rotation_Counter(), 1);
  EXPECT_EQ(game->Stock->ShowEmpty(), 3);
  board().Redo();
  EXPECT_EQ(position(), after);
  EXPECT_EQ(board().Rotation_Counter(), 2);

  game->Stock->Click();
  EXPECT_EQ(board().Rotation_Counter(), 3);
  EXPECT_EQ(game->Stock->ShowEmpty(), 2) << "no redeal left";
  const std::string last = position();
  game->Stock->Click();
  EXPECT_EQ(position(), last);
  EXPECT_EQ(board().Rotation_Counter(), 3);
  board().Undo();
  EXPECT_EQ(position(), after);
  EXPECT_EQ(board().Rotation_Counter(), 2);
  EXPECT_EQ(game->Stock->ShowEmpty(), 3) << "the look follows the counter back";
}

TEST_F(ShortPackTest, PersianIsWonThroughItsCheckHandler) {
  ASSERT_TRUE(deal(280, 13));
  clear();
  for (int i = 1; i <= 8; ++i) {
    const int suit = (i - 1) % 4 + 1, pack = (i - 1) / 4 + 1;
    put(F(i), card(1, suit, pack));
    for (int r = 7; r <= 12; ++r) put(F(i), card(r, suit, pack));
    put(T(i), card(13, suit, pack));
  }
  game->AutoPlayOff = 1;
  for (int i = 1; i <= 7; ++i) dbl(T(i));
  tick();
  EXPECT_FALSE(game->Won);
  EXPECT_EQ(T(8)->DuzizCount(), 1);
  game->AutoPlayOff = 0;
  tick();
  EXPECT_TRUE(T(8)->IsEmpty());
  EXPECT_TRUE(game->Won);
}

TEST_F(ShortPackTest, ReverseOrderPilesHaveTheirHeights) {
  ASSERT_TRUE(deal(281, 4));
  clear();
  for (int i = 1; i <= 13; ++i) put(F(i), card(14 - i, (i - 1) % 4 + 1));
  // The Ace pile takes one King and then nothing.
  EXPECT_FALSE(accepts(F(13), put(game->Waste, card(2, Hearts, 2))));
  TCard* king = place(game->Waste, card(13, Hearts, 2));
  EXPECT_TRUE(accepts(F(13), king));
  F(13)->MoveCard(king);
  for (TCard* c : {card(12, Hearts, 2), card(13, Clubs, 2), card(1, Clubs, 2)})
    EXPECT_FALSE(accepts(F(13), place(game->Waste, c)));
  // The Seven pile: Six down to Ace, King down to a second Seven, fourteen in all.
  const int ranks[13] = {6, 5, 4, 3, 2, 1, 13, 12, 11, 10, 9, 8, 7};
  for (int r : ranks) {
    TCard* c = place(game->Waste, card(r, Spades, 2));
    ASSERT_TRUE(accepts(F(7), c)) << r;
    F(7)->MoveCard(c);
  }
  EXPECT_EQ(F(7)->DuzizCount(), 14);
  EXPECT_FALSE(accepts(F(7), place(game->Waste, card(6, Hearts, 2))));
}

TEST_F(ShortPackTest, ReverseOrderIsWonThroughItsCheckHandler) {
  ASSERT_TRUE(deal(281, 6));
  clear();
  std::set<TCard*> used;
  auto take = [&](int rank) -> TCard* {
    for (int i = 1; i <= 104; ++i) {
      TCard* c = game->CardPool[static_cast<size_t>(i)];
      if (c->Rank() == rank && !used.count(c)) {
        used.insert(c);
        return c;
      }
    }
    return nullptr;
  };
  TCard* last = nullptr;
  for (int i = 1; i <= 13; ++i)
    for (int k = 0, r = 14 - i; k < F(i)->MaxCardCount; ++k, r = r == 1 ? 13 : r - 1) {
      TCard* c = take(r);
      ASSERT_NE(c, nullptr) << "pile " << i << " rank " << r;
      last = put(i == 13 && k == 1 ? game->Waste : F(i), c);
    }
  tick();
  EXPECT_FALSE(game->Won);
  dbl(game->Waste);
  EXPECT_EQ(F(13)->TopCard, last);
  tick();
  EXPECT_TRUE(game->Won);
}

TEST_F(ShortPackTest, StripteaseQueensStayAndKingsNeighbourJacksAndAces) {
  ASSERT_TRUE(deal(385, 8));
  clear();
  put(T(1), card(12, Diamonds));
  put(T(2), card(12, Hearts));
  put(T(2), card(5, Clubs), false);
  put(T(3), card(12, Clubs));
  put(T(3), card(9, Spades));
  EXPECT_FALSE(selectable(T(1))) << "a Queen never moves";
  EXPECT_FALSE(selectable(T(2))) << "nor a hidden card";
  EXPECT_TRUE(selectable(T(3)));
  dbl(T(1));
  EXPECT_EQ(T(1)->TopCard, card(12, Diamonds)) << "not even onto an empty foundation";
  struct Case {
    int top, card;
    bool takes;
  };
  const Case cases[] = {{13, 11, true}, {11, 13, true}, {13, 1, true}, {1, 13, true}, {5, 4, true},
                        {5, 6, true},   {11, 10, true}, {11, 9, false}, {13, 10, false}, {1, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top * 100 + c.card);
    while (F(1)->TopCard) F(1)->RemoveCard(F(1)->TopCard);
    place(F(1), card(c.top, Hearts, 1));
    EXPECT_EQ(accepts(F(1), place(T(4), card(c.card, Spades))), c.takes);
  }
  EXPECT_TRUE(accepts(F(2), card(9, Spades))) << "any card starts a foundation";
}

TEST_F(ShortPackTest, StripteaseTurnsTheHiddenCardsTogether) {
  ASSERT_TRUE(deal(385, 10));
  clear();
  const int queens[4] = {Diamonds, Hearts, Clubs, Spades};
  for (int i = 1; i <= 4; ++i) {
    put(T(i), card(12, queens[i - 1]));
    put(T(i), card(i + 1, Clubs), false);
  }
  put(T(4), card(9, Hearts));
  tick();
  EXPECT_FALSE(card(2, Clubs)->Face()) << "one pile still shows a card";
  place(F(1), card(9, Hearts));
  const std::string hidden = position();
  tick();
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(T(i)->TopCard->Face()) << i;
  board().Undo();
  EXPECT_EQ(position(), hidden) << "one undo step";
}

TEST_F(ShortPackTest, StripteaseIsWonWithFourLoneQueens) {
  ASSERT_TRUE(deal(385, 12));
  clear();
  const int queens[4] = {Diamonds, Hearts, Clubs, Spades};
  for (int i = 1; i <= 4; ++i) put(T(i), card(12, queens[i - 1]));
  put(F(1), card(4, Clubs));
  put(T(2), card(5, Hearts));
  tick();
  EXPECT_FALSE(game->Won);
  dbl(T(2));
  EXPECT_EQ(F(1)->TopCard, card(5, Hearts));
  tick();
  EXPECT_TRUE(game->Won);
}

}  // namespace
}  // namespace orv::test
