// The cell games: their deals, the order and roles of their piles, how far runs move
// through free cells and empty columns, what plays automatically, the double click into
// a cell, and a FreeCell deal played to the win through clicks and drags.
#include "games/GameFixture.h"

#include <sstream>

namespace orv::test {
namespace {

class CellGamesTest : public GameTest {
 protected:
  TDeck* C(int i) { return game->Reserve(i); }
};

TEST_F(CellGamesTest, DealsFillThePilesAsEachGameStates) {
  struct Case {
    int game;
    std::vector<int> tableau;  // cards per pile
    int cells, cellsFull, foundations;
  };
  const Case cases[] = {
      {32, {7, 7, 7, 7, 6, 6, 6, 6}, 4, 0, 4},
      {145, {7, 7, 7, 7, 6, 6, 6, 6}, 4, 0, 4},
      {61, {6, 6, 6, 6, 6, 6, 6, 6}, 8, 4, 4},
      {360, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 4, 2, 4},
      {28, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 2, 2, 4},
      {361, {11, 11, 11, 11, 10, 10, 10, 10, 10, 10}, 8, 0, 8},
      {362, {11, 11, 11, 11, 10, 10, 10, 10, 10, 10}, 8, 0, 8},
      {357, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 3, 3, 8},
      {347, {7, 7, 7, 7, 7, 7, 7}, 7, 0, 4},
      {365, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 8, 8, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(k.game)]);
    ASSERT_TRUE(deal(k.game, 4242));
    for (size_t i = 0; i < k.tableau.size(); ++i) {
      TDeck* t = T(static_cast<int>(i + 1));
      EXPECT_EQ(t->DuzizCount(), k.tableau[i]) << "pile " << i + 1;
      for (TCard* c = t->TopCard; c; c = c->CardBelow) EXPECT_TRUE(c->Face());
    }
    int full = 0;
    for (int i = 1; i <= k.cells; ++i) {
      ASSERT_NE(C(i), nullptr);
      EXPECT_EQ(C(i)->MaxCardCount, 1);
      EXPECT_TRUE(C(i)->IsFreeCell);
      full += !C(i)->IsEmpty();
    }
    EXPECT_EQ(full, k.cellsFull);
    for (int i = 1; i <= k.cells; ++i) EXPECT_EQ(C(i)->IsEmpty(), i > k.cellsFull) << "cells fill from the first";
    EXPECT_EQ(C(k.cells + 1), nullptr);
    EXPECT_EQ(game->GroupCount(GameSession::FoundationSlots), k.foundations);
  }
  // Squadron keeps its stock: 61 face down; the others free their pack piles.
  ASSERT_TRUE(deal(357));
  EXPECT_EQ(game->Stock->DuzizCount(), 61);
  for (TCard* c = game->Stock->TopCard; c; c = c->CardBelow) EXPECT_FALSE(c->Face());
  EXPECT_TRUE(game->Waste->IsEmpty());
  ASSERT_TRUE(deal(32));
  EXPECT_EQ(game->Stock, nullptr);
  EXPECT_EQ(game->Waste, nullptr);
}

TEST_F(CellGamesTest, PenguinAndPrisonChooseTheirBaseFromTheFirstCard) {
  for (std::uint32_t seed : {1u, 99u, 31337u}) {
    ASSERT_TRUE(deal(347, seed));
    const int base = game->FoundationBase;
    TCard* first = T(1)->BottomCard();
    EXPECT_EQ(first->Rank(), base) << "the base lies under pile 1";
    for (int i = 1; i <= 3; ++i) {
      ASSERT_EQ(F(i)->DuzizCount(), 1);
      EXPECT_EQ(F(i)->TopCard->Rank(), base);
    }
    EXPECT_TRUE(F(4)->IsEmpty());
    for (int i = 1; i <= 14; ++i) EXPECT_EQ(T(i)->CardVal(), base);
    EXPECT_EQ(T(1)->FillEmpty, base == 1 ? 13 : base - 1);
    EXPECT_EQ(C(1)->FillEmpty, T(1)->FillEmpty) << "cells stop counting as free piles";

    ASSERT_TRUE(deal(365, seed));
    const int pbase = F(1)->TopCard->Rank();
    EXPECT_EQ(game->FoundationBase, pbase);
    for (int i = 1; i <= 4; ++i) {
      ASSERT_EQ(F(i)->DuzizCount(), 1);
      EXPECT_EQ(F(i)->TopCard->Rank(), pbase);
      EXPECT_EQ(F(i)->CardVal(), pbase);
    }
    for (int i = 1; i <= 10; ++i)
      for (TCard* c = T(i)->TopCard; c; c = c->CardBelow) EXPECT_NE(c->Rank(), pbase);
    EXPECT_EQ(T(1)->FillEmpty, -1);
    EXPECT_EQ(T(1)->Tag(), 2);
  }
}

TEST_F(CellGamesTest, CellsFollowTheTableauWhereTheyPlayAutomatically) {
  struct Case {
    int game, columns, cells, deckTag;
    bool cellsEntered;
  };
  const Case cases[] = {{32, 8, 4, 12, true},   {61, 8, 8, 16, true},   {145, 8, 4, 12, true},
                        {347, 7, 7, 14, true},  {357, 10, 3, 10, true}, {360, 10, 4, 10, true},
                        {361, 10, 8, 18, true}, {365, 10, 8, 18, true}, {28, 10, 2, 10, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(k.game)]);
    ASSERT_TRUE(deal(k.game));
    EXPECT_EQ(game->GroupCount(GameSession::TableauSlots), k.deckTag);
    for (int i = 1; i <= k.cells; ++i)
      EXPECT_EQ(T(k.columns + i), k.cellsEntered ? C(i) : nullptr);
    // Creation order: foundations, cells, tableau; Castle makes its columns first.
    const std::vector<TDeck*> decks = board().Decks();
    const auto at = [&](TDeck* d) { return std::find(decks.begin(), decks.end(), d) - decks.begin(); };
    if (k.game == 28) {
      EXPECT_LT(at(T(10)), at(C(1)));
    } else {
      EXPECT_LT(at(C(k.cells)), at(T(1)));
    }
    EXPECT_LT(at(F(1)), at(C(1)));
  }
  // The temporary pack piles took the first two numbers.
  ASSERT_TRUE(deal(32));
  EXPECT_EQ(F(1)->DeckID(), 3);
  EXPECT_EQ(T(1)->Tag(), 4);
}

// FreeCell with two empty cells and one empty column: three free piles.
TEST_F(CellGamesTest, FreeCellRunsMoveAsFarAsTheFreePilesAllow) {
  ASSERT_TRUE(deal(32));
  emptyAllPiles();
  board().ClearUndo();
  const std::vector<TCard*> run = {card(8, Clubs), card(7, Hearts), card(6, Spades), card(5, Diamonds),
                                   card(4, Clubs)};
  for (TCard* c : run) put(T(1), c);
  put(T(2), card(8, Spades));
  for (int i = 3; i <= 7; ++i) put(T(i), card(13, Suit(i - 2)));
  put(C(1), card(2, Hearts));
  put(C(2), card(2, Spades));
  EXPECT_TRUE(canLift(card(7, Hearts))) << "4 cards";
  EXPECT_FALSE(canLift(card(8, Clubs))) << "5 cards";
  EXPECT_TRUE(canDrop(card(7, Hearts), T(2)));
  EXPECT_TRUE(canDrop(card(6, Spades), T(8))) << "3 cards onto the empty column";
  EXPECT_FALSE(canDrop(card(7, Hearts), T(8))) << "4 cards need one more free pile";

  // A real drag of the four.
  ASSERT_TRUE(drag(card(7, Hearts), T(2)));
  EXPECT_EQ(ids(T(2)).size(), 5u);
  EXPECT_EQ(T(2)->TopCard, card(4, Clubs));
  ASSERT_TRUE(board().Undo());
  EXPECT_EQ(T(1)->TopCard, card(4, Clubs));
  EXPECT_EQ(T(1)->DuzizCount(), 5);

  // The same by click: one undo step takes back all seven single moves.
  T(1)->Click();
  T(2)->Click();
  EXPECT_EQ(T(2)->TopCard, card(4, Clubs));
  EXPECT_EQ(T(2)->DuzizCount(), 5);
  EXPECT_EQ(T(1)->TopCard, card(8, Clubs));
  EXPECT_TRUE(C(3)->IsEmpty());
  EXPECT_TRUE(T(8)->IsEmpty());
  ASSERT_TRUE(board().Undo());
  EXPECT_EQ(T(1)->DuzizCount(), 5);
  EXPECT_EQ(T(2)->DuzizCount(), 1);
  EXPECT_EQ(ui.Questions(), 0);
}

TEST_F(CellGamesTest, SeahavenCountsOnlyItsCellsAndTakesKingsOnEmptyColumns) {
  ASSERT_TRUE(deal(360));
  emptyAllPiles();
  for (int r = 7; r >= 4; --r) put(T(1), card(r, Spades));
  put(T(2), card(8, Spades));
  put(T(3), card(3, Spades));
  put(C(1), card(1, Hearts));
  put(C(2), card(2, Hearts));
  EXPECT_FALSE(canLift(card(7, Spades))) << "4 cards, 2 empty cells";
  EXPECT_TRUE(canLift(card(6, Spades)));
  // Clicks move single cards only.
  T(1)->Click();
  T(2)->Click();
  EXPECT_EQ(T(2)->DuzizCount(), 1);
  if (board().SelectedDeck) board().SelectedDeck->Click();
  T(3)->Click();
  T(1)->Click();
  EXPECT_EQ(T(1)->TopCard, card(3, Spades));
  // A third empty cell lets the run of four go.
  C(2)->RemoveCard(card(2, Hearts));
  C(2)->Click();  // nothing to select
  put(T(4), card(2, Hearts));
  T(1)->RemoveCard(card(3, Spades));
  put(T(3), card(3, Spades));
  EXPECT_EQ(board().SelectedDeck, nullptr);
  EXPECT_TRUE(canLift(card(7, Spades)));
  EXPECT_TRUE(canDrop(card(7, Spades), T(2)));
  ASSERT_TRUE(drag(card(7, Spades), T(2)));
  // Empty columns: Kings only, also as the head of a run.
  EXPECT_TRUE(T(1)->IsEmpty());
  EXPECT_FALSE(T(1)->IsFreeCell);
  EXPECT_FALSE(accepts(T(1), card(3, Spades)));
  EXPECT_FALSE(canDrop(card(8, Spades), T(1)));
  put(T(5), card(13, Hearts));
  put(T(5), card(12, Hearts));
  EXPECT_TRUE(canDrop(card(13, Hearts), T(1)));
}

TEST_F(CellGamesTest, PenguinMovesAnyRunDownInSuitAndFillsOnlyBelowTheBase) {
  ASSERT_TRUE(deal(347));
  game->FoundationBase = 5;
  game->SetFoundationBase(GameSession::FoundationSlots, GameSession::TableauSlots, 5);
  emptyAllPiles();
  for (int i = 1; i <= 7; ++i) put(C(i), card(1 + i, Hearts));  // every cell full
  for (int r = 12; r >= 6; --r) put(T(1), card(r, Clubs));
  put(T(2), card(13, Clubs));
  put(T(3), card(5, Spades));
  put(T(4), card(4, Spades));
  put(T(5), card(9, Diamonds));
  EXPECT_TRUE(canLift(card(12, Clubs))) << "seven cards, no free pile";
  EXPECT_TRUE(canDrop(card(12, Clubs), T(2)));
  EXPECT_FALSE(accepts(T(3), card(4, Spades))) << "no 4 on a 5";
  EXPECT_TRUE(T(6)->IsEmpty());
  EXPECT_TRUE(accepts(T(6), card(4, Spades)));
  EXPECT_FALSE(accepts(T(6), card(9, Diamonds)));
  EXPECT_FALSE(canDrop(card(9, Diamonds), T(6)));
  ASSERT_TRUE(drag(card(12, Clubs), T(2)));
  EXPECT_EQ(T(2)->DuzizCount(), 8);
}

TEST_F(CellGamesTest, WhatPlaysAutomatically) {
  // An Ace on a column goes up at the first tick, also with automatic play off.
  ASSERT_TRUE(deal(32));
  emptyAllPiles();
  put(T(1), card(1, Hearts));
  game->AutoPlayOff = 1;
  tick();
  EXPECT_EQ(F(1)->TopCard, card(1, Hearts));

  // Safe cards only in FreeCell and Big Freecell; every fitting card elsewhere.
  const std::map<int, bool> safeOnly = {{32, true},   {361, true},  {61, false}, {145, false}, {347, false},
                                        {357, false}, {360, false}, {362, false}, {365, false}, {28, false}};
  for (const auto& [n, safe] : safeOnly) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n));
    EXPECT_EQ(F(1)->Wait, safe);
  }
  for (const auto& [n, played] : std::map<int, bool>{{32, false}, {145, true}}) {
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    for (int r = 1; r <= 5; ++r) put(F(1), card(r, Clubs));
    put(T(1), card(6, Clubs));
    tick();
    EXPECT_EQ(F(1)->TopCard == card(6, Clubs), played) << GameNames[static_cast<size_t>(n)];
  }

  // Cell cards play automatically except in Seahaven Towers and Squadron.
  for (const auto& [n, played] : std::map<int, bool>{{32, true}, {61, true}, {360, false}, {357, false}}) {
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    put(C(1), card(1, Spades));
    tick();
    EXPECT_EQ(C(1)->IsEmpty(), played) << GameNames[static_cast<size_t>(n)];
  }

  // Castle: a column card and a cell card in one tick.
  ASSERT_TRUE(deal(28));
  emptyAllPiles();
  put(F(1), card(1, Hearts));
  put(F(1), card(2, Hearts));
  put(F(2), card(1, Spades));
  put(T(3), card(3, Hearts));
  put(C(2), card(2, Spades));
  tick();
  EXPECT_EQ(F(1)->TopCard, card(3, Hearts));
  EXPECT_EQ(F(2)->TopCard, card(2, Spades));
  EXPECT_TRUE(game->CheckTimer().Enabled());
}

TEST_F(CellGamesTest, ADoubleClickedCardFindsTheLeftmostEmptyCell) {
  ASSERT_TRUE(deal(32));
  emptyAllPiles();
  put(F(1), card(1, Clubs));
  put(T(1), card(9, Hearts));
  put(T(1), card(2, Clubs));
  put(C(1), card(5, Spades));
  T(1)->Click();
  T(1)->DblClick();
  EXPECT_EQ(F(1)->TopCard, card(2, Clubs)) << "a fitting card goes up";
  T(1)->Click();
  T(1)->DblClick();
  EXPECT_EQ(C(2)->TopCard, card(9, Hearts));
  EXPECT_EQ(board().SelectedDeck, nullptr);
  EXPECT_FALSE(card(9, Hearts)->Selected());
  // All cells full: nothing happens.
  put(C(3), card(6, Spades));
  put(C(4), card(7, Spades));
  put(T(2), card(10, Hearts));
  T(2)->Click();
  T(2)->DblClick();
  EXPECT_EQ(T(2)->TopCard, card(10, Hearts));
  // Castle's columns send to the foundations only.
  ASSERT_TRUE(deal(28));
  emptyAllPiles();
  put(T(1), card(9, Hearts));
  T(1)->Click();
  T(1)->DblClick();
  EXPECT_EQ(T(1)->TopCard, card(9, Hearts));
  EXPECT_TRUE(C(1)->IsEmpty());
  // Squadron's own double click: foundations 1-8, then cells 1-3.
  ASSERT_TRUE(deal(357));
  emptyAllPiles();
  put(T(1), card(9, Hearts));
  T(1)->Click();
  T(1)->DblClick();
  EXPECT_EQ(C(1)->TopCard, card(9, Hearts));
}

// Deal 20261212 of FreeCell, solved once and stored: cells a-d, columns 1-8, h a
// foundation. Moves onto columns are dragged, the others clicked.
const char* const FreeCellMoves =
    "7h 8a 8h 1h 13 4b 4c 7d a7 8a 83 8h 48 47 b3 14 1b 14 12 b2 52 5b 5h 14 51 54 65 6h 68 a4 1a 61 61 "
    "c6 5c 54 c4 35 3c 37 c7 b7 3b 38 3c 3h 32 36 3h 7h a3 b3 c6 57 45 4h 2a 2b 21 b1 a1 2a 2b 2c 26 2h "
    "24 2h 2h ch b2 a2 54 35 36 d3 56 75 7a 76 a6 56 75 7a 78 71 7h 4h 7h a8 67 6h 43 4h 65 6h 6h 41 4h "
    "4h 86 8h 4h 8h 4h 4h 4h 7h 3h 3h 5h 1h 5h 1h 6h 1h 6h 1h 6h 1h 6h 2h 8h 1h 6h 1h 8h 2h 6h 8h";

TEST_F(CellGamesTest, AFreeCellDealPlaysToTheWinThroughClicksAndDrags) {
  ASSERT_TRUE(deal(32, 20261212));
  ctx->ClickToMove = true;
  auto pile = [&](char ch) -> TDeck* {
    if (ch >= '1' && ch <= '8') return T(ch - '0');
    if (ch >= 'a' && ch <= 'd') return C(ch - 'a' + 1);
    return nullptr;
  };
  std::istringstream in(FreeCellMoves);
  std::string m;
  int played = 0;
  while (in >> m) {
    SCOPED_TRACE(m);
    TDeck* from = pile(m[0]);
    ASSERT_NE(from, nullptr);
    TCard* c = from->TopCard;
    ASSERT_NE(c, nullptr);
    TDeck* to = pile(m[1]);
    if (!to) {  // the foundation of the card's suit, or the first empty one
      for (int i = 1; i <= 4 && !to; ++i)
        if (F(i)->TopCard && F(i)->TopCard->Suit() == c->Suit()) to = F(i);
      for (int i = 1; i <= 4 && !to; ++i)
        if (F(i)->IsEmpty()) to = F(i);
    }
    if (m[1] >= '1' && m[1] <= '8') {
      ASSERT_TRUE(drag(c, to));
    } else {
      from->Click();
      to->Click();
      ASSERT_EQ(c->HostDeck, to);
    }
    ASSERT_EQ(board().SelectedDeck, nullptr);
    ++played;
    EXPECT_FALSE(game->Won);
  }
  EXPECT_GT(played, 52);
  tick();
  EXPECT_TRUE(game->Won);
  EXPECT_FALSE(game->CheckTimer().Enabled());
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(F(i)->DuzizCount(), 13);
}

}  // namespace
}  // namespace orv::test
