// Three games give their tableau piles the foundation look: Curds and Whey, so that an
// empty pile shows the King that fills it, Trusty Twelve and Knotty Nines, so that their
// cards score as foundation cards do. A King on those piles is built on: Curds and
// Whey's takes the Queen of its suit and another King, Trusty Twelve's any Queen. The
// look is what the building rules ask, whatever the pile's role in play, so a drag, a
// click move and a double click build on the King alike, the hint offers the move and
// the stuck test counts it. Each game is played from a small position laid out on its
// deal, move after move, each as the player makes it, past the first card built on a
// King; the check handler ticks after every move (the refill from the stock, the
// score).
#include "games/GameFixture.h"

#include "cardtable/DragController.h"

#include <utility>
#include <vector>

namespace orv::test {
namespace {

enum Suit { Clubs = 1, Diamonds = 2, Hearts = 3, Spades = 4 };
enum class Way { Drag, Click, DoubleClick };

struct TCardAt {
  int Rank, Suit;
};

struct TMove {
  Way How;
  TCardAt Card;
  int To;    // tableau pile
  int Gain;  // the score after the move and a tick, against the laid-out position's
};

struct TGameCase {
  int Game;
  // Tableau piles from 1, each bottom card first; the other piles stay empty.
  std::vector<std::vector<TCardAt>> Piles;
  // The stock's top cards, the top one first; every other card lies face down under them.
  std::vector<TCardAt> StockTop;
  // A pile a card leaves empty is filled from the stock at once.
  bool Refills;
  std::vector<TMove> Moves;
};

// Trusty Twelve and Knotty Nines: a King, then a chain down from it on the other piles.
const std::vector<std::vector<TCardAt>> TrustyPiles = {
    {{13, Spades}}, {{12, Hearts}}, {{11, Clubs}}, {{10, Diamonds}}, {{9, Spades}}, {{1, Spades}},
    {{1, Hearts}},  {{1, Clubs}},   {{1, Diamonds}}, {{4, Spades}},  {{4, Hearts}}, {{4, Clubs}}};
const std::vector<TMove> TrustyMoves = {
    {Way::Drag, {12, Hearts}, 1, 5},        // the Queen onto the King; its pile takes the Eight
    {Way::Drag, {11, Clubs}, 1, 10},        // past the first step: onto the Queen on the King
    {Way::Click, {10, Diamonds}, 1, 15},
    {Way::DoubleClick, {9, Spades}, 1, 20}, // the first pile that takes it is the King's
    {Way::Drag, {8, Hearts}, 1, 25},        // the refilled card goes on
    {Way::Drag, {7, Clubs}, 1, 30},
};

const std::vector<TGameCase>& Cases() {
  static const std::vector<TGameCase> cases = {
      {327,
       {{{2, Diamonds}, {13, Spades}},
        {{5, Clubs}, {12, Spades}},
        {{7, Diamonds}, {11, Spades}},
        {{4, Hearts}, {13, Hearts}},
        {{9, Clubs}, {13, Clubs}},
        {{6, Hearts}, {13, Diamonds}},
        {{3, Diamonds}, {12, Diamonds}},
        {{8, Spades}, {10, Spades}}},
       {},
       false,
       {
           {Way::Drag, {12, Spades}, 1, 5},      // the Queen onto the King of its suit
           {Way::Drag, {11, Spades}, 1, 10},     // onto the Queen on the King
           {Way::Drag, {13, Hearts}, 5, 10},     // a King onto a King
           {Way::Drag, {13, Diamonds}, 5, 10},   // and another onto that one
           {Way::Click, {12, Diamonds}, 5, 15},  // the Queen onto the King of its suit
           {Way::Drag, {10, Spades}, 1, 20},
       }},
      {234, TrustyPiles, {{8, Hearts}, {7, Clubs}, {6, Diamonds}}, true, TrustyMoves},
      {235, {TrustyPiles.begin(), TrustyPiles.begin() + 9}, {{8, Hearts}, {7, Clubs}, {6, Diamonds}}, true,
       TrustyMoves},
  };
  return cases;
}

class KingBuiltOnTest : public GameTest {
 protected:
  TCard* cardAt(TCardAt c) const { return card(c.Rank, c.Suit); }

  // Takes the card onto d as the deal would, in front of the cards under it.
  void lay(TDeck* d, TCard* c, bool faceUp = true) {
    if (c->HostDeck) c->HostDeck->RemoveCard(c);
    put(d, c, faceUp);
    board().BringToFront(c);
  }

  // The game's deal, its cards laid out again as the case says, with no history.
  void layOut(const TGameCase& Case) {
    ASSERT_TRUE(deal(Case.Game));
    clear();
    std::vector<bool> used(53, false);
    for (size_t i = 0; i < Case.Piles.size(); ++i) {
      ASSERT_NE(T(static_cast<int>(i) + 1), nullptr);
      for (const TCardAt c : Case.Piles[i]) {
        lay(T(static_cast<int>(i) + 1), cardAt(c));
        used[static_cast<size_t>(cardAt(c)->CardID())] = true;
      }
    }
    if (TDeck* stock = game->Stock) {
      for (const TCardAt c : Case.StockTop) used[static_cast<size_t>(cardAt(c)->CardID())] = true;
      for (int id = 1; id <= 52; ++id)
        if (!used[static_cast<size_t>(id)]) lay(stock, game->CardPool[static_cast<size_t>(id)], false);
      for (auto c = Case.StockTop.rbegin(); c != Case.StockTop.rend(); ++c) lay(stock, cardAt(*c), false);
    }
    board().ClearUndo();
  }

  // Every move the hint walks through, once round the list.
  std::vector<std::pair<TCard*, TDeck*>> hinted() {
    std::vector<std::pair<TCard*, TDeck*>> out;
    board().CandidateCount = 0;
    int first = -1;
    for (;;) {
      TCard* c = nullptr;
      TDeck* d = nullptr;
      if (!board().NextCandidateMove(c, d, true)) break;
      if (first == -1) first = board().CandidateIndex;
      else if (board().CandidateIndex == first) break;
      out.push_back({c, d});
    }
    board().CandidateCount = 0;
    return out;
  }

  // A click on the card's pile, then one on the destination, with click moves on.
  void clickMove(TCard* c, TDeck* to) {
    ctx->ClickToMove = true;
    c->Click();
    if (to->TopCard) to->TopCard->Click();
    else to->Click();
  }

  // A double click on the card through the board's mouse handling.
  void doubleClick(TCard* c) {
    DragController dc(board());
    const QPoint at = c->Pos() + QPoint(20, 8);
    dc.press(Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, at);
    dc.release(Qt::LeftButton, Qt::NoButton, Qt::NoModifier, at);
    dc.doubleClick(Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, at);
    dc.release(Qt::LeftButton, Qt::NoButton, Qt::NoModifier, at);
  }
};

TEST_F(KingBuiltOnTest, EveryWayOfMovingBuildsOnTheKingAndTheHintAndStuckTestAgree) {
  for (const TGameCase& Case : Cases()) {
    SCOPED_TRACE(Case.Game);
    layOut(Case);
    tick();
    const int start = board().Score();
    int step = 0;
    for (const TMove& m : Case.Moves) {
      SCOPED_TRACE(++step);
      TCard* c = cardAt(m.Card);
      TDeck* from = c->HostDeck;
      TDeck* to = T(m.To);
      ASSERT_NE(from, nullptr);
      ASSERT_NE(from, to);

      bool offered = false;
      for (const auto& [card, pile] : hinted()) offered = offered || (card == c && pile == to);
      EXPECT_TRUE(offered) << "the hint offers the move";
      EXPECT_FALSE(game->CheckStuck()) << "the stuck test sees a move";

      // Only the way of the move is switched on, as for a player who moves cards so.
      ctx->ClickToMove = m.How != Way::Drag;
      switch (m.How) {
        case Way::Drag: drag(c, to); break;
        case Way::Click: clickMove(c, to); break;
        case Way::DoubleClick: doubleClick(c); break;
      }
      ASSERT_EQ(c->HostDeck, to) << "the card is built on the pile";
      EXPECT_EQ(board().SelectedDeck, nullptr);
      if (Case.Refills) {
        ASSERT_NE(from->TopCard, nullptr) << "the emptied pile is filled from the stock";
        EXPECT_TRUE(from->TopCard->Face());
      }
      tick();
      EXPECT_EQ(board().Score() - start, m.Gain);
    }
    // The King's pile holds what was built on it, and play goes on.
    EXPECT_GE(T(1)->DuzizCount(), 4);
    EXPECT_FALSE(game->CheckStuck());
    EXPECT_FALSE(hinted().empty());
  }
}

// A tableau pile that wears the foundation look takes a card on its base-rank card by
// every rule that asks: the click's and the drag's acceptance of a builder's tableau,
// and the double click home, which sends a card to the piles with that look. Without
// the look the same pile refuses (Klondike's Ace takes no King).
TEST_F(KingBuiltOnTest, ABaseRankCardIsBuiltOnWhereverThePileWearsTheFoundationLook) {
  ctx->ClickToMove = true;
  for (const bool looks : {true, false}) {
    SCOPED_TRACE(looks ? "with the look" : "without it");
    ASSERT_TRUE(deal(108));  // Klondike
    clear();
    TDeck* ace = T(1);
    ASSERT_EQ(ace->CardVal(), 1);
    if (looks) {
      ace->SetShowEmpty(1);
      ace->Role = TDeck::TRole::Tableau;
    }
    lay(ace, card(1, Hearts));
    TCard* king = card(13, Spades);
    lay(T(2), king);
    EXPECT_EQ(accepts(ace, king), looks) << "the click's acceptance";
    EXPECT_EQ(canDrop(king, ace), looks) << "the drag's";
    doubleClick(king);
    EXPECT_EQ(king->HostDeck == ace, looks) << "the double click home";
  }
}

}  // namespace
}  // namespace orv::test
