// Russian Direzuvev, Yukon and Martha: deals, click moves that take the deepest
// fitting face-up card with what lies on it, the "Select the King" question for empty
// piles, Martha's single cards on empty piles, and turning up what a move uncovers.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

using RussianTest = GameTest;

TEST_F(RussianTest, DealsShowTheirTrianglesAndMarthasAcesStartUp) {
  for (int n : {98, 221}) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n, 4));
    for (int i = 1; i <= 7; ++i) {
      const int down = i - 1, up = i == 1 ? 1 : 5;
      ASSERT_EQ(T(i)->DuzizCount(), down + up) << "pile " << i;
      int j = 0;
      for (TCard* c = T(i)->BottomCard(); c; c = c->CardAbove(), ++j) EXPECT_EQ(c->Face(), j >= down);
      EXPECT_EQ(T(i)->VBShift(), 11);
    }
    EXPECT_EQ(board().Score(), -52);
    EXPECT_EQ(F(1)->DeckID(), 1) << "no temporary pile";
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(F(i)->IsEmpty());
  }
  for (int n : {37, 55}) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n, 4));
    for (int i = 1; i <= 4; ++i) ASSERT_EQ(ids(F(i)), std::vector<int>{card(1, Suit(i))->CardID()});
    for (int i = 1; i <= 12; ++i) {
      ASSERT_EQ(T(i)->DuzizCount(), 4);
      int j = 1;
      for (TCard* c = T(i)->BottomCard(); c; c = c->CardAbove(), ++j)
        EXPECT_EQ(c->Face(), n == 55 ? j == 4 : j % 2 == 0);
      EXPECT_EQ(T(i)->FillEmpty, -2);
    }
    EXPECT_EQ(T(7)->VTop(), 275);
    EXPECT_EQ(board().Score(), -32);
    EXPECT_EQ(F(1)->DeckID(), 2) << "the pool waited on a temporary stock";
  }
}

class RussianPlay : public GameTest {
 protected:
  // Yukon (down by alternate colour) with hand-made piles and no history.
  void yukon(const std::vector<std::vector<std::pair<TCard*, bool>>>& piles) {
    ASSERT_TRUE(deal(221));
    emptyAllPiles();
    for (size_t i = 0; i < piles.size(); ++i)
      for (const auto& [c, up] : piles[i]) put(T(static_cast<int>(i + 1)), c, up);
    board().ClearUndo();
    board().WarnEnabled = false;
  }
};

TEST_F(RussianPlay, AClickMovesTheDeepestFittingFaceUpCardWithWhatLiesOnIt) {
  yukon({{{card(3, Diamonds), false}, {card(10, Spades), true}, {card(7, Hearts), true}, {card(4, Clubs), true}},
         {{card(11, Hearts), true}}});
  const std::string before = position();
  EXPECT_FALSE(canDrop(card(4, Clubs), T(2))) << "a drag is judged on the card dragged";
  EXPECT_TRUE(canDrop(card(10, Spades), T(2)));
  T(1)->Click();
  T(2)->Click();
  EXPECT_EQ(T(2)->DuzizCount(), 4);
  EXPECT_EQ(T(2)->TopCard, card(4, Clubs));
  EXPECT_EQ(T(1)->TopCard, card(3, Diamonds));
  EXPECT_TRUE(card(3, Diamonds)->Face()) << "the uncovered card turns up";
  board().Undo();
  EXPECT_EQ(board().UndoIndex, -1) << "move and turn are one step";
  EXPECT_EQ(position(), before);
  // No King onto an Ace.
  yukon({{{card(13, Spades), true}}, {{card(1, Hearts), true}}});
  T(1)->Click();
  T(2)->Click();
  EXPECT_EQ(T(1)->TopCard, card(13, Spades));
}

TEST_F(RussianPlay, AnEmptyPileAsksWhichKingWhenTwoCouldGo) {
  // Pile 1, bottom up: Two of Clubs, King of Hearts, Five of Spades, King of Spades,
  // Three of Diamonds; pile 3 empty.
  const std::vector<std::vector<std::pair<TCard*, bool>>> piles = {
      {{card(2, Clubs), true},
       {card(13, Hearts), true},
       {card(5, Spades), true},
       {card(13, Spades), true},
       {card(3, Diamonds), true}},
      {{card(9, Clubs), true}}};
  bool timerWhileAsked = true;
  class Port : public ScriptedUiPort {
   public:
    std::function<void()> OnAsk;
    int SelectSuit(int Rank, const std::set<int>& Suits) override {
      if (OnAsk) OnAsk();
      return ScriptedUiPort::SelectSuit(Rank, Suits);
    }
  } port;
  game->SetUiPort(port);
  port.OnAsk = [&] { timerWhileAsked = game->CheckTimer().Enabled(); };

  // The question stops the check timer while it is open; a dry run asks nothing and
  // offers the upper King.
  yukon(piles);
  game->CheckTimer().SetEnabled(true);
  TCard* offered = card(3, Diamonds);
  bool action = false;
  T(3)->OnAddWithRule(T(3), offered, action, false);
  EXPECT_TRUE(action);
  EXPECT_EQ(offered, card(13, Spades));
  EXPECT_TRUE(port.SuitQuestions.empty());
  port.SuitAnswers = {Hearts};
  offered = card(3, Diamonds);
  T(3)->OnAddWithRule(T(3), offered, action, true);
  EXPECT_EQ(offered, card(13, Hearts));
  ASSERT_EQ(port.SuitQuestions.size(), 1u);
  EXPECT_EQ(port.SuitQuestions[0], (std::set<int>{Hearts, Spades}));
  EXPECT_FALSE(timerWhileAsked);
  EXPECT_TRUE(game->CheckTimer().Enabled());

  // The Hearts King chosen by click: it moves with all three cards on it.
  yukon(piles);
  port.SuitAnswers = {Hearts};
  T(1)->Click();
  T(3)->Click();
  ASSERT_EQ(port.SuitQuestions.size(), 2u);
  EXPECT_EQ(ids(T(3)).size(), 4u);
  EXPECT_EQ(T(3)->BottomCard(), card(13, Hearts));
  EXPECT_EQ(T(1)->TopCard, card(2, Clubs));

  // Spades chosen: only the upper King and the Three.
  yukon(piles);
  port.SuitAnswers = {Spades};
  T(1)->Click();
  T(3)->Click();
  EXPECT_EQ(T(3)->BottomCard(), card(13, Spades));
  EXPECT_EQ(T(3)->DuzizCount(), 2);

  // Cancel: nothing moves and nothing is said.
  yukon(piles);
  const std::string before = position();
  port.SuitAnswers = {0};
  T(1)->Click();
  T(3)->Click();
  EXPECT_EQ(position(), before);
  EXPECT_EQ(board().SelectedDeck, nullptr) << "not a refused move: no message, no selection kept";

  // One King above the bottom card: it moves at once. A King at the bottom never counts.
  port.SuitQuestions.clear();
  yukon({{{card(2, Clubs), true}, {card(13, Hearts), true}, {card(5, Spades), true}},
         {{card(13, Spades), true}, {card(4, Diamonds), true}}});
  T(1)->Click();
  T(3)->Click();
  EXPECT_EQ(T(3)->BottomCard(), card(13, Hearts));
  EXPECT_EQ(T(3)->DuzizCount(), 2);
  T(2)->Click();
  T(4)->Click();
  if (TDeck* s = board().SelectedDeck) s->Click();
  EXPECT_TRUE(T(4)->IsEmpty());
  EXPECT_EQ(T(2)->DuzizCount(), 2);
  EXPECT_TRUE(port.SuitQuestions.empty());
  game->SetUiPort(ui);
}

TEST_F(RussianTest, FindKingOfSuitsWalksDownFromTheCard) {
  ASSERT_TRUE(deal(98));
  emptyAllPiles();
  for (TCard* c : {card(13, Clubs), card(4, Hearts), card(13, Hearts), card(13, Spades), card(6, Clubs)}) put(T(1), c);
  EXPECT_EQ(FindKingOfSuits(card(6, Clubs), {Clubs, Hearts}), card(13, Hearts));
  EXPECT_EQ(FindKingOfSuits(card(4, Hearts), {Clubs}), card(13, Clubs));
  EXPECT_EQ(FindKingOfSuits(card(4, Hearts), {Spades}), nullptr);
}

TEST_F(RussianTest, MarthasEmptyPilesTakeOneCardNeverARun) {
  ASSERT_TRUE(deal(37));
  emptyAllPiles();
  put(T(1), card(9, Spades));
  put(T(1), card(8, Hearts));
  put(T(2), card(10, Hearts));
  EXPECT_TRUE(canLift(card(9, Spades)));
  EXPECT_TRUE(canDrop(card(9, Spades), T(2)));
  EXPECT_FALSE(canDrop(card(9, Spades), T(3)));
  EXPECT_TRUE(canDrop(card(8, Hearts), T(3)));
  EXPECT_EQ(T(3)->EmptyDeckTipString, QStringLiteral("Play %s on the empty Tableau"));
}

}  // namespace
}  // namespace orv::test
