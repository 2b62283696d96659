// The drag pairs setups install for particular building rules: one table of small
// positions per event, and the edge cases the tableau pair and the complete-suit rule
// must keep.
#include "games/GameFixture.h"

#include "cardtable/Rules.h"

namespace orv::test {
namespace {

using SelectMember = void (GameSession::*)(TCard*, bool&);
using RuleMember = void (GameSession::*)(TCard*, TDeck*, bool&);

struct C {
  int Rank, Suit;
};

class GroupMovesTest : public GameTest {
 protected:
  // Four tableau piles (slot 241 on) building down in suit on an Ace base, and a
  // foundation. Pile 1 is the source; of piles 2..4 the first Empty stay empty, the
  // next FaceDown hold a face-down card, the rest a face-up card.
  void SetUp() override {
    ASSERT_TRUE(deal(108));
    game->ClearBoard();
    for (int i = 1; i <= 4; ++i) {
      TDeck* t = board().AddDeck();
      game->Tableau(i) = t;
      t->SetTag(4);
      t->DeckTag = 4;
      t->SetCardVal(1);
      t->SetShowEmpty(0);
      t->Rule = RuleDownInSuit;
      t->FillEmpty = -1;
    }
    Found = board().AddDeck();
    Found->SetShowEmpty(1);
    Found->SetTag(1);
  }

  // Fills the source pile bottom up; answers the lifted card (n from the top).
  TCard* lay(std::initializer_list<C> cards, int n) {
    for (C c : cards) put(T(1), card(c.Rank, c.Suit));
    TCard* x = T(1)->TopCard;
    for (int k = 1; k < n; ++k) x = x->CardBelow;
    return x;
  }

  // Of tableau piles From..4 the first Empty stay empty, the next FaceDown hold a
  // face-down card, the rest a face-up card (second-pack Diamonds).
  void others(int From, int Empty, int FaceDown) {
    for (int i = From; i <= 4; ++i)
      if (i - From + 1 > Empty) put(T(i), card(i, Diamonds, 2), i - From + 1 > Empty + FaceDown);
  }

  TDeck* Found = nullptr;
};

struct SelectCase {
  const char* What;
  SelectMember Member;
  std::initializer_list<C> Pile;  // bottom up
  int Lift;                       // cards lifted, counted from the top
  bool Allowed;
  int Base = 1, Fill = -1, Empty = 0, FaceDown = 0;
};

TEST_F(GroupMovesTest, SelectMembersLiftByTheirPairTestAndLimit) {
  using S = GameSession;
  const SelectCase cases[] = {
      {"alternate run", &S::DragSelectDownAlternate, {{9, Spades}, {8, Hearts}, {7, Clubs}}, 3, true},
      {"alternate: same colour", &S::DragSelectDownAlternate, {{9, Spades}, {8, Clubs}}, 2, false},
      {"alternate: a lone top card", &S::DragSelectDownAlternate, {{9, Spades}, {9, Clubs}}, 1, true},
      {"down any suit", &S::DragSelectDown, {{9, Spades}, {8, Hearts}, {7, Hearts}}, 3, true},
      {"down: a gap", &S::DragSelectDown, {{9, Spades}, {7, Spades}}, 2, false},
      {"down: the base card ends a group", &S::DragSelectDown, {{3, Spades}, {2, Hearts}, {1, Hearts}}, 3, false, 2},
      {"down: above the base", &S::DragSelectDown, {{3, Spades}, {2, Hearts}, {1, Hearts}}, 2, true, 3},
      {"in suit", &S::DragSelectDownInSuit, {{9, Hearts}, {8, Hearts}}, 2, true},
      {"in suit: other suit", &S::DragSelectDownInSuit, {{9, Hearts}, {8, Diamonds}}, 2, false},
      {"same colour", &S::DragSelectDownSameColor, {{9, Hearts}, {8, Diamonds}}, 2, true},
      {"same colour: other colour", &S::DragSelectDownSameColor, {{9, Hearts}, {8, Spades}}, 2, false},
      {"suit cycle", &S::DragSelectDownSuitCycle, {{9, Hearts}, {8, Clubs}, {7, Diamonds}}, 3, true},
      {"suit cycle: wrong suit", &S::DragSelectDownSuitCycle, {{9, Hearts}, {8, Diamonds}}, 2, false},
      {"whole pile from its bottom", &S::DragSelectWholePileUpInSuit, {{3, Clubs}, {4, Clubs}, {5, Clubs}}, 3, true},
      {"whole pile: not from the bottom", &S::DragSelectWholePileUpInSuit, {{3, Clubs}, {4, Clubs}}, 1, false},
      {"whole pile: no base test", &S::DragSelectWholePileUpInSuit, {{3, Clubs}, {4, Clubs}}, 2, true, 3},
      {"whole pile: a single card", &S::DragSelectWholePileUpInSuit, {{3, Clubs}}, 1, true},
      {"pile's own rule", &S::DragSelectByPileRule, {{9, Hearts}, {8, Hearts}}, 2, true},
      {"pile's own rule refuses", &S::DragSelectByPileRule, {{9, Hearts}, {8, Spades}}, 2, false},
      {"from the fill rank", &S::DragSelectFromFillRank, {{13, Hearts}, {12, Hearts}}, 2, true, 1, 13},
      {"not from the fill rank", &S::DragSelectFromFillRank, {{12, Hearts}, {11, Hearts}}, 2, false, 1, 13},
      {"fill rank: a lone card", &S::DragSelectFromFillRank, {{12, Hearts}, {11, Hearts}}, 1, true, 1, 13},
      {"free cells: two empty piles", &S::DragSelectByFreeCells, {{9, Hearts}, {8, Hearts}, {7, Hearts}}, 3, true, 1,
       -1, 2},
      {"free cells: one empty pile", &S::DragSelectByFreeCells, {{9, Hearts}, {8, Hearts}, {7, Hearts}}, 3, false, 1,
       -1, 1},
      {"free cells: face down does not count", &S::DragSelectByFreeCells, {{9, Hearts}, {8, Hearts}}, 2, false, 1, -1,
       0, 2},
      {"open piles: empty and face down", &S::DragSelectByOpenPiles, {{9, Hearts}, {8, Hearts}, {7, Hearts}}, 3, true,
       1, -1, 1, 1},
      {"open piles: one", &S::DragSelectByOpenPiles, {{9, Hearts}, {8, Hearts}, {7, Hearts}}, 3, false, 1, -1, 0, 1},
      {"open piles: by the first pile's rule", &S::DragSelectByOpenPiles, {{9, Hearts}, {8, Spades}}, 2, false, 1, -1,
       3},
      {"run in suit", &S::DragSelectDownInSuitOrSameRank, {{9, Hearts}, {8, Hearts}, {7, Hearts}}, 3, true},
      {"set of one rank", &S::DragSelectDownInSuitOrSameRank, {{7, Spades}, {7, Hearts}, {7, Clubs}}, 3, true},
      {"run then set", &S::DragSelectDownInSuitOrSameRank, {{8, Hearts}, {7, Hearts}, {7, Clubs}}, 3, false},
      {"neither", &S::DragSelectDownInSuitOrSameRank, {{9, Hearts}, {8, Clubs}}, 2, false},
  };
  for (const SelectCase& c : cases) {
    SCOPED_TRACE(c.What);
    SetUp();
    T(1)->SetCardVal(c.Base);
    T(1)->FillEmpty = c.Fill;
    TCard* x = lay(c.Pile, c.Lift);
    others(2, c.Empty, c.FaceDown);
    bool action = !c.Allowed;
    (game.get()->*c.Member)(x, action);
    EXPECT_EQ(action, c.Allowed);
  }
}

struct RuleCase {
  const char* What;
  RuleMember Member;
  std::initializer_list<C> Pile;  // the source, bottom up
  int Lift;
  std::initializer_list<C> Target;  // tableau pile 2 (empty: no cards)
  bool Allowed;
  int Fill = -1, Disabled = 0, Empty = 0, FaceDown = 0;
  bool TargetFaceDown = false;
};

TEST_F(GroupMovesTest, RuleMembersDropByTheirPairTestAndLimit) {
  using S = GameSession;
  const RuleCase cases[] = {
      {"alternate", &S::DragRuleDownAlternate, {{8, Hearts}}, 1, {{9, Spades}}, true},
      {"alternate: same colour", &S::DragRuleDownAlternate, {{8, Hearts}}, 1, {{9, Diamonds}}, false},
      {"empty takes any", &S::DragRuleDownAlternate, {{8, Hearts}, {7, Spades}}, 2, {}, true},
      {"empty takes its rank only", &S::DragRuleDownAlternate, {{8, Hearts}}, 1, {}, false, 13},
      {"empty filled by a King", &S::DragRuleDownAlternate, {{13, Hearts}}, 1, {}, true, 13},
      {"empty takes nothing", &S::DragRuleDownAlternate, {{8, Hearts}}, 1, {}, false, 0},
      {"empty takes a lone card: a group", &S::DragRuleDownAlternate, {{8, Hearts}, {7, Spades}}, 2, {}, false, -2},
      {"empty takes a lone card", &S::DragRuleDownAlternate, {{8, Hearts}, {7, Spades}}, 1, {}, true, -2},
      {"disabled tag", &S::DragRuleDownAlternate, {{8, Hearts}}, 1, {{9, Spades}}, false, -1, 4},
      {"other disabled tag", &S::DragRuleDownAlternate, {{8, Hearts}}, 1, {{9, Spades}}, true, -1, 5},
      {"down", &S::DragRuleDown, {{8, Hearts}}, 1, {{9, Hearts}}, true},
      {"down: a gap", &S::DragRuleDown, {{7, Hearts}}, 1, {{9, Hearts}}, false},
      {"down: not on the base card", &S::DragRuleDown, {{13, Hearts}}, 1, {{1, Hearts}}, false},
      {"suit cycle", &S::DragRuleDownSuitCycle, {{8, Clubs}}, 1, {{9, Hearts}}, true},
      {"suit cycle: wrong suit", &S::DragRuleDownSuitCycle, {{8, Spades}}, 1, {{9, Hearts}}, false},
      {"target's own rule", &S::DragRuleByPileRule, {{8, Hearts}}, 1, {{9, Hearts}}, true},
      {"target's own rule refuses", &S::DragRuleByPileRule, {{8, Spades}}, 1, {{9, Hearts}}, false},
      {"free cells: room on a card", &S::DragRuleByFreeCells, {{9, Hearts}, {8, Hearts}, {7, Hearts}}, 2,
       {{9, Hearts}}, true, -1, 0, 1},
      {"free cells: too big", &S::DragRuleByFreeCells, {{9, Hearts}, {8, Hearts}, {7, Hearts}}, 3, {{10, Hearts}},
       false, -1, 0, 1},
      {"free cells: the empty target is one of them", &S::DragRuleByFreeCells,
       {{9, Hearts}, {8, Hearts}, {7, Hearts}}, 3, {}, false, -1, 0, 1},
      {"free cells: onto an empty target", &S::DragRuleByFreeCells, {{9, Hearts}, {8, Hearts}, {7, Hearts}}, 2, {},
       true, -1, 0, 1},
      {"open piles: onto a face-down card", &S::DragRuleByOpenPiles, {{9, Hearts}, {8, Spades}}, 2, {{1, Clubs}},
       true, -1, 0, 1, 0, true},
      {"open piles: the target does not count", &S::DragRuleByOpenPiles, {{9, Hearts}, {8, Hearts}, {7, Hearts}}, 3,
       {{1, Clubs}}, false, -1, 0, 0, 1, true},
      {"open piles: by the first pile's rule", &S::DragRuleByOpenPiles, {{8, Hearts}}, 1, {{9, Hearts}}, true},
      {"run or set: a set", &S::DragRuleDownInSuitOrSameRank, {{7, Hearts}}, 1, {{7, Spades}}, true},
      {"run or set: a run", &S::DragRuleDownInSuitOrSameRank, {{7, Spades}}, 1, {{8, Spades}}, true},
      {"run or set: neither", &S::DragRuleDownInSuitOrSameRank, {{7, Hearts}}, 1, {{8, Spades}}, false},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.What);
    SetUp();
    TDeck* D = T(2);
    for (C t : c.Target) put(D, card(t.Rank, t.Suit, 2));
    TCard* x = lay(c.Pile, c.Lift);
    others(3, c.Empty, c.FaceDown);
    if (c.TargetFaceDown && D->TopCard) D->TopCard->SetFace(false);
    D->FillEmpty = c.Fill;
    D->DisabledTag = c.Disabled;
    bool action = !c.Allowed;
    (game.get()->*c.Member)(x, D, action);
    EXPECT_EQ(action, c.Allowed);
  }
}

TEST_F(GroupMovesTest, ABaseCardTakesACardOnlyOnAFoundation) {
  // Building up in suit on an Ace base: a Two goes on the Ace of a foundation, not of
  // a tableau pile.
  for (TDeck* d : {T(2), Found}) {
    d->Rule = RuleUpInSuit;
    d->SetCardVal(1);
  }
  put(T(2), card(1, Hearts));
  put(Found, card(1, Hearts, 2));
  put(T(1), card(2, Hearts));
  bool action = true;
  game->DragRuleByPileRule(card(2, Hearts), T(2), action);
  EXPECT_FALSE(action);
  game->DragRuleByPileRule(card(2, Hearts), Found, action);
  EXPECT_TRUE(action);
}

TEST_F(GroupMovesTest, ACompleteSuitGoesUpOnlyAsAWholePile) {
  auto suit = [&](TDeck* d, int pack) {
    for (int r = 13; r >= 1; --r) put(d, card(r, Spades, pack));
  };
  bool action = false;
  // King to Ace alone in its pile: onto an empty foundation, whatever the tags say.
  suit(T(1), 1);
  Found->DisabledTag = 4;
  game->DragRuleFullSequenceToEmpty(card(13, Spades), Found, action);
  EXPECT_TRUE(action);
  put(Found, card(1, Hearts));
  game->DragRuleFullSequenceToEmpty(card(13, Spades), Found, action);
  EXPECT_FALSE(action) << "only onto an empty pile";
  // Thirteen cards with the King on others (five under King .. Six) is a partial suit.
  Found->RemoveCard(card(1, Hearts));
  for (int r = 1; r <= 13; ++r) T(1)->RemoveCard(card(r, Spades));
  for (int r = 1; r <= 5; ++r) put(T(1), card(r, Hearts), r == 5);
  for (int r = 13; r >= 6; --r) put(T(1), card(r, Spades));
  ASSERT_EQ(T(1)->DuzizCount(), 13);
  game->DragRuleFullSequenceToEmpty(card(13, Spades), Found, action);
  EXPECT_FALSE(action) << "a partial run would never leave the foundation";
  // Twelve cards from the King are not a whole suit either.
  for (int r = 1; r <= 5; ++r) T(1)->RemoveCard(card(r, Hearts));
  for (int r = 5; r >= 2; --r) put(T(1), card(r, Spades));
  game->DragRuleFullSequenceToEmpty(card(13, Spades), Found, action);
  EXPECT_FALSE(action);
}

TEST_F(GroupMovesTest, TheTableauPairKeepsItsEdgeCases) {
  // Single cards on spread piles, one free pile: two cards lift, three do not, and two
  // onto the empty free pile need one more free pile besides it.
  for (int i = 1; i <= 4; ++i) {
    T(i)->Rule = RuleDownAlternateColor;
    T(i)->AcceptCardGroup = true;
    T(i)->IsFreeCell = true;
    T(i)->GroupRule = nullptr;
  }
  put(T(1), card(9, Spades));
  put(T(1), card(8, Hearts));
  put(T(1), card(7, Clubs));
  put(T(2), card(10, Hearts));
  put(T(3), card(12, Hearts));
  bool action = false;
  game->DragSelectTableau(card(8, Hearts), action);
  EXPECT_TRUE(action);
  game->DragSelectTableau(card(9, Spades), action);
  EXPECT_FALSE(action);
  game->DragRuleTableau(card(8, Hearts), T(4), action);
  EXPECT_FALSE(action) << "the empty target is the only free pile";
  T(3)->RemoveCard(card(12, Hearts));
  game->DragRuleTableau(card(8, Hearts), T(4), action);
  EXPECT_TRUE(action);

  // A run that wraps through the base (a King on the Ace) is not lifted as a group on a
  // pile that is not consecutive, unless its group rule takes any card.
  T(2)->RemoveCard(card(10, Hearts));
  for (int i = 1; i <= 3; ++i)
    while (TCard* c = T(i)->TopCard) T(i)->RemoveCard(c);
  TDeck* P = T(1);
  P->IsFreeCell = false;
  P->Rule = RuleDown;
  P->GroupRule = RuleDown;
  put(P, card(1, Hearts));
  put(P, card(13, Spades));
  game->DragSelectTableau(card(1, Hearts), action);
  EXPECT_FALSE(action);
  P->GroupRule = RuleAnyCard;
  game->DragSelectTableau(card(1, Hearts), action);
  EXPECT_TRUE(action);
  P->GroupRule = RuleDown;
  P->Consecutive = true;
  game->DragSelectTableau(card(1, Hearts), action);
  EXPECT_TRUE(action);

  // DisabledTag 5 refuses a card from a pile tagged 5 and takes it from others.
  TDeck* D = T(2);
  D->Rule = RuleDown;
  D->DisabledTag = 5;
  put(D, card(2, Clubs));
  put(T(3), card(1, Diamonds));
  T(3)->SetTag(5);
  game->DragRuleTableau(card(1, Diamonds), D, action);
  EXPECT_FALSE(action);
  T(3)->SetTag(4);
  game->DragRuleTableau(card(1, Diamonds), D, action);
  EXPECT_TRUE(action);
}

}  // namespace
}  // namespace orv::test
