// Pile builders from rules codes, and the two acceptance handlers they install.
#include "games/GameFixture.h"

#include "cardtable/Rules.h"
#include "session/RuleCodes.h"

namespace orv::test {
namespace {

class BuilderTest : public GameTest {
 protected:
  // A custom game on Klondike with the given codes; builds 4 foundations and Count
  // tableau piles from them on an empty board.
  void build(int tableau, int empty, int group, int baseRank, int vshift, int gshift, int count = 6,
             int foundation = 0) {
    game->Custom[0] = {108, 2, 1, tableau, empty, group, foundation};
    game->GameNumber = 1000;
    game->ClearBoard();
    game->Waste = board().AddDeck();
    game->CreateFoundationsAndTableau(230, 5, 1, 76, GameSession::FoundationSlots, 4, baseRank, 10, 125, 1, 90,
                                      GameSession::TableauSlots, count, vshift, gshift);
  }
  TDeck* T(int i) { return game->Tableau(i); }
};

struct BuilderCase {
  int Tableau, Empty, Group, Base, VShift, GShift;
  TCardRule Rule, GroupRule;
  int FillEmpty;
  bool IsFreeCell, AcceptCardGroup, Drag;
  const char* Tip;
  const char* EmptyTip;
};

TEST_F(BuilderTest, TableauPilesFollowTheirCodes) {
  const char* runs = "Build the Tableau %s     Group in sequence %s may be moved as a unit";
  const char* any = "Build the Tableau %s     Group of cards regardless of rank and suit may be moved as a unit";
  const char* single = "Build the Tableau %s";
  const BuilderCase cases[] = {
      // Klondike: runs down by alternate colour, Kings on empty piles.
      {34, 2, 2, 1, 17, 0, RuleDownAlternateColor, RuleDownAlternateColor, 13, false, true, true, runs,
       "Fill the empty Tableau pile by %s or group of cards headed by %s"},
      // Down regardless of suit, base Ace: Kings fill.
      {35, 2, 3, 1, 17, 0, RuleDown, RuleDown, 13, false, true, true, runs,
       "Fill the empty Tableau pile by %s or group of cards headed by %s"},
      // Up with a King base: Aces fill (the rank wraps).
      {2, 2, 2, 13, 17, 0, RuleUpAlternateColor, RuleUpAlternateColor, 1, false, true, true, runs,
       "Fill the empty Tableau pile by %s or group of cards headed by %s"},
      // Up or down over an Ace base: nothing fills.
      {66, 2, 2, 1, 17, 0, RuleUpOrDownAlternateColor, RuleUpOrDownAlternateColor, 0, false, true, true, runs,
       "Fill the empty Tableau pile by %s or group of cards headed by %s"},
      // Single cards on spread piles that take any card: free-cell piles.
      {34, 1, 8, 1, 17, 0, RuleDownAlternateColor, nullptr, -1, true, true, true, single,
       "Play %s on the empty Tableau"},
      // The same with the cards fanned sideways (Club).
      {34, 1, 8, 1, 0, 10, RuleDownAlternateColor, nullptr, -1, true, true, true, single,
       "Play %s on the empty Tableau"},
      // Single cards on stacked piles: no groups at all.
      {34, 1, 8, 1, 2, 2, RuleDownAlternateColor, nullptr, -1, false, false, false, single,
       "Play %s on the empty Tableau"},
      // A shift of 3 already spreads.
      {34, 1, 8, 1, 3, 0, RuleDownAlternateColor, nullptr, -1, true, true, true, single,
       "Play %s on the empty Tableau"},
      // Single cards, King fills: spread but not a free cell.
      {36, 2, 8, 1, 17, 0, RuleDownOtherSuit, nullptr, 13, false, true, true, single,
       "Play %s on the empty Tableau"},
      // Any group, empty piles take nothing.
      {34, 0, 9, 1, 17, 0, RuleDownAlternateColor, RuleAnyCard, 0, false, true, true, any, "No building"},
      // Runs, any card fills.
      {34, 1, 2, 1, 17, 0, RuleDownAlternateColor, RuleDownAlternateColor, -1, false, true, true, runs,
       "Play any card or group of cards on the empty Tableau"},
  };
  for (const BuilderCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Tableau << "/" << c.Empty << "/" << c.Group << " base " << c.Base
                                    << " shifts " << c.VShift << "," << c.GShift);
    build(c.Tableau, c.Empty, c.Group, c.Base, c.VShift, c.GShift);
    for (int i = 1; i <= 6; ++i) {
      TDeck* t = T(i);
      EXPECT_EQ(t->Rule, c.Rule);
      EXPECT_EQ(t->GroupRule, c.GroupRule);
      EXPECT_EQ(t->FillEmpty, c.FillEmpty);
      EXPECT_EQ(t->IsFreeCell, c.IsFreeCell);
      EXPECT_EQ(t->AcceptCardGroup, c.AcceptCardGroup);
      EXPECT_EQ(t->OnDragSelect.Is(HandlerId<&GameSession::DragSelectTableau>()), c.Drag);
      EXPECT_EQ(t->OnDragRule.Is(HandlerId<&GameSession::DragRuleTableau>()), c.Drag);
      EXPECT_EQ(t->CanShowCard, c.Drag);
      EXPECT_EQ(t->TipString, QString::fromLatin1(c.Tip));
      EXPECT_EQ(t->EmptyDeckTipString, QString::fromLatin1(c.EmptyTip));
      EXPECT_EQ(t->CardVal(), c.Base);
      EXPECT_EQ(t->DeckTag, 6);
      EXPECT_EQ(t->Tag(), 2);
      EXPECT_TRUE(t->OnAddWithRule.Is(HandlerId<&GameSession::AcceptTableau>()));
    }
  }
}

TEST_F(BuilderTest, FoundationsAndTheirWait) {
  build(32, 1, 0, 1, 17, 0, 6, 0);  // up in suit over down in suit: nothing to wait for
  for (int i = 1; i <= 4; ++i) {
    TDeck* f = game->Foundation(i);
    EXPECT_EQ(f->Rule, RuleUpInSuit);
    EXPECT_FALSE(f->Wait);
    EXPECT_EQ(f->MaxCardCount, 13);
    EXPECT_EQ(f->FillEmpty, 1);
    EXPECT_EQ(f->DeckTag, 4);
    EXPECT_EQ(f->VLeft(), 230 + 76 * (i - 1));
    EXPECT_TRUE(TBoard::IsRefuseSelect(f->OnSelect));
    EXPECT_EQ(f->TipString, QStringLiteral("Build the Foundation %s"));
  }
  build(34, 1, 0, 1, 17, 0, 6, 0);  // over alternate colours the foundations wait
  EXPECT_TRUE(game->Foundation(1)->Wait);
  build(34, 1, 0, 1, 17, 0, 6, 5);  // a code without a rule
  EXPECT_EQ(game->Foundation(1)->Rule, nullptr);
}

TEST_F(BuilderTest, RedealCodesSetTheBudget) {
  struct {
    int code, counter, number;
  } cases[] = {{3, 1, 4}, {1, 1, 2}, {8, 1, 9}, {-1, -1, -1}, {-2, -2, -2}, {0, 7, 7}, {9, 7, 7}, {-5, 7, 7}};
  for (auto c : cases) {
    game->Custom[0] = {108, c.code, 1, 34, 2, 2, 0};
    board().SetRotation_Counter(7);
    board().Rotation_Number = 7;
    game->SetRedealLimit(1000);
    EXPECT_EQ(board().Rotation_Counter(), c.counter) << c.code;
    EXPECT_EQ(board().Rotation_Number, c.number) << c.code;
  }
}

TEST_F(BuilderTest, RuleCodesAndMirrors) {
  EXPECT_EQ(RuleForBuildCode(130), RuleForBuildCode(2));
  EXPECT_EQ(RuleForBuildCode(2), RuleUpAlternateColor);
  EXPECT_EQ(RuleForBuildCode(41), RuleAnyCard);
  for (int code : {5, 8, 40, 69, 127, 133, -1, 1 << 30}) EXPECT_EQ(RuleForBuildCode(code), nullptr) << code;
  build(34, 1, 2, 1, 17, 0);
  EXPECT_EQ(GameSession::MirrorRule(T(1)), RuleUpAlternateColor);
  EXPECT_EQ(GameSession::MirrorRule(game->Foundation(1)), RuleDownInSuit);
  T(1)->Rule = RuleUpOrDown;
  EXPECT_EQ(GameSession::MirrorRule(T(1)), RuleUpOrDown);
  T(1)->Rule = RuleSameRank;
  EXPECT_EQ(GameSession::MirrorRule(T(1)), nullptr);
  EXPECT_EQ(GameSession::MirrorRule(nullptr), nullptr);
}

// Runs through free cells: a run of k + 1 cards needs k free piles.
class FreeCellTest : public BuilderTest {
 protected:
  void SetUp() override {
    build(34, 1, 8, 1, 17, 0, 6);
    // Pile 1: 9S 8H 7C (a run), pile 2: 10H, piles 3 and 4 empty, 5 and 6 blocked.
    put(T(1), card(5, Diamonds), false);
    put(T(1), card(9, Spades));
    put(T(1), card(8, Hearts));
    put(T(1), card(7, Clubs));
    put(T(2), card(10, Hearts));
    put(T(5), card(2, Clubs));
    put(T(6), card(3, Clubs));
    board().Recording = true;
    board().ClearUndo();
  }
};

TEST_F(FreeCellTest, AThreeCardRunMovesByClickThroughTwoFreeCells) {
  const std::string before = position();
  TCard* c = T(1)->TopCard;
  bool action = false;
  game->AcceptTableau(T(2), c, action, false);  // dry run: names the run's base, moves nothing
  EXPECT_TRUE(action);
  EXPECT_EQ(c, card(9, Spades));
  EXPECT_EQ(position(), before);

  T(1)->Click();  // select the run's top card
  T(2)->Click();  // and play it onto the Ten
  EXPECT_EQ(ids(T(2)), (std::vector<int>{card(10, Hearts)->CardID(), card(9, Spades)->CardID(),
                                         card(8, Hearts)->CardID(), card(7, Clubs)->CardID()}));
  EXPECT_TRUE(T(3)->IsEmpty() && T(4)->IsEmpty());
  EXPECT_FALSE(board().MoveGroupOpen);
  // One click, one undo step: the five single moves come back together.
  board().Undo();
  EXPECT_EQ(position(), before);
  EXPECT_EQ(ui.Questions(), 0);
}

TEST_F(FreeCellTest, AFourCardRunIsRefused) {
  put(T(1), card(6, Hearts));  // now 9S 8H 7C 6H
  const std::string before = position();
  TCard* c = T(1)->TopCard;
  bool action = true;
  game->AcceptTableau(T(2), c, action, true);
  EXPECT_FALSE(action);
  EXPECT_EQ(position(), before);
  // With a third free pile it fits.
  while (TCard* x = T(6)->TopCard) T(6)->RemoveCard(x);
  c = T(1)->TopCard;
  game->AcceptTableau(T(2), c, action, false);
  EXPECT_TRUE(action);
}

TEST_F(FreeCellTest, AnEmptyPileAsksOnlyOnARealClickWithAnotherFreePile) {
  TCard* c = T(1)->TopCard;
  bool action = false;
  game->AcceptTableau(T(3), c, action, false);
  EXPECT_TRUE(action);
  EXPECT_EQ(ui.EmptyColumnCount, 0);

  ui.EmptyColumnAnswers = {EmptyColAnswer::Cancel};
  c = T(1)->TopCard;
  game->AcceptTableau(T(3), c, action, true);
  EXPECT_EQ(ui.EmptyColumnCount, 1);
  EXPECT_TRUE(action);
  EXPECT_EQ(c, nullptr) << "cancel moves nothing";

  ui.EmptyColumnAnswers = {EmptyColAnswer::MoveSingleCard};
  c = T(1)->TopCard;
  game->AcceptTableau(T(3), c, action, true);
  EXPECT_EQ(c, card(7, Clubs));

  // Move column: with one free pile besides the target, two cards go (7C over 8H).
  ui.EmptyColumnAnswers = {EmptyColAnswer::MoveColumn};
  board().BeginMoveGroup();
  c = T(1)->TopCard;
  game->AcceptTableau(T(3), c, action, true);
  ASSERT_TRUE(action && c);
  T(3)->MoveCard(c);
  board().EndMoveGroup();
  EXPECT_EQ(ids(T(3)), (std::vector<int>{card(8, Hearts)->CardID(), card(7, Clubs)->CardID()}));

  // No other free pile: no question.
  put(T(4), card(4, Clubs));
  while (TCard* x = T(5)->TopCard) T(5)->RemoveCard(x);
  put(T(1), card(8, Diamonds));
  c = T(1)->TopCard;
  game->AcceptTableau(T(5), c, action, true);
  EXPECT_TRUE(action);
  EXPECT_EQ(ui.EmptyColumnCount, 3);
}

TEST_F(FreeCellTest, DisabledTagRefusesClicksAsItRefusesDrags) {
  T(2)->DisabledTag = 2;  // refuse cards from other tableau piles (Tag 2)
  TCard* c = T(1)->TopCard;
  bool action = true;
  game->AcceptTableau(T(2), c, action, false);
  EXPECT_FALSE(action);
  bool drop = true;
  game->DragRuleTableau(card(9, Spades), T(2), drop);
  EXPECT_FALSE(drop);
  // A card from the waste is still taken.
  put(game->Waste, card(9, Clubs));
  game->Waste->SetTag(1);
  c = game->Waste->TopCard;
  game->AcceptTableau(T(2), c, action, false);
  EXPECT_TRUE(action);
  // A reserve tagged 99 gives nothing to the tableau.
  game->Waste->SetTag(99);
  c = game->Waste->TopCard;
  game->AcceptTableau(T(2), c, action, false);
  EXPECT_FALSE(action);
}

TEST_F(FreeCellTest, DragLimitsFollowFreePiles) {
  bool action = false;
  game->DragSelectTableau(card(9, Spades), action);
  EXPECT_TRUE(action) << "three cards, two free piles";
  game->DragRuleTableau(card(9, Spades), T(2), action);
  EXPECT_TRUE(action);
  game->DragRuleTableau(card(9, Spades), T(3), action);
  EXPECT_FALSE(action) << "onto an empty free pile only one other is left";
  game->DragRuleTableau(card(8, Hearts), T(3), action);
  EXPECT_TRUE(action);
  put(T(4), card(4, Clubs));
  game->DragSelectTableau(card(9, Spades), action);
  EXPECT_FALSE(action);
  game->DragSelectTableau(card(8, Hearts), action);
  EXPECT_TRUE(action);
}

TEST_F(BuilderTest, GroupRuleRunsMoveWholeOnClickAndStopAtTheBase) {
  build(34, 2, 2, 1, 17, 0, 4);  // Klondike codes
  put(T(1), card(3, Clubs), false);
  put(T(1), card(10, Spades));
  put(T(1), card(9, Hearts));
  put(T(1), card(8, Clubs));
  put(T(2), card(11, Diamonds));
  TCard* c = T(1)->TopCard;
  bool action = false;
  game->AcceptTableau(T(2), c, action, false);
  EXPECT_TRUE(action);
  EXPECT_EQ(c, card(10, Spades));
  // An empty pile takes the run from the King only.
  put(T(3), card(13, Hearts));
  put(T(3), card(12, Spades));
  c = T(3)->TopCard;
  game->AcceptTableau(T(4), c, action, false);
  EXPECT_TRUE(action);
  EXPECT_EQ(c, card(13, Hearts));
  c = T(1)->TopCard;
  game->AcceptTableau(T(4), c, action, false);
  EXPECT_FALSE(action);
  EXPECT_EQ(c, nullptr);
  // Foundations take single cards by their rule.
  put(game->Foundation(1), card(1, Clubs));
  TCard* two = put(T(4), card(2, Clubs));
  game->AcceptFoundation(game->Foundation(1), two, action, false);
  EXPECT_TRUE(action);
  TCard* three = card(3, Diamonds);
  put(T(4), three);
  game->AcceptFoundation(game->Foundation(1), three, action, false);
  EXPECT_FALSE(action);
}

// An empty pile that takes any card asks, on a real click only, whether the whole run
// goes; the run ends at the first face-down card.
TEST_F(BuilderTest, AnEmptyRunPileAsksOnAClickWhetherTheRunGoesWhole) {
  build(34, 1, 2, 1, 17, 0, 4);  // runs down by alternate colour, any card fills
  put(T(1), card(3, Clubs), false);
  put(T(1), card(10, Spades));
  put(T(1), card(9, Hearts));
  put(T(1), card(8, Clubs));
  const struct {
    bool Clicked;
    int Answer;
    TCard* Moves;
    int Asked;
  } cases[] = {
      {false, EmptyColAnswer::Cancel, card(8, Clubs), 0},
      {true, EmptyColAnswer::MoveColumn, card(10, Spades), 1},
      {true, EmptyColAnswer::MoveSingleCard, card(8, Clubs), 1},
      {true, EmptyColAnswer::Cancel, nullptr, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "clicked " << c.Clicked << " answer " << c.Answer);
    ui.EmptyColumnAnswers = {c.Answer};
    ui.EmptyColumnCount = 0;
    TCard* x = T(1)->TopCard;
    bool action = false;
    game->AcceptTableau(T(3), x, action, c.Clicked);
    EXPECT_TRUE(action);
    EXPECT_EQ(x, c.Moves);
    EXPECT_EQ(ui.EmptyColumnCount, c.Asked);
  }
}

}  // namespace
}  // namespace orv::test
