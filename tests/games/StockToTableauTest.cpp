// Games whose stock deals straight onto the tableau, and what they share with the
// Pharaoh, Simple, self-filling and fully dealt games: the score after the deal, the
// deal shapes, stock clicks as one undo step, Imperial Guards' extra pile, and a win
// through each game's own check handler.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

using StockTableauTest = GameTest;

// The games whose foundations build by their own rule from their base card, and whose
// check handler plays the last cards up by itself.
const std::vector<int> PlayedUpByTheirHandler = {23,  297, 42,  89,  116, 151, 112, 166, 115, 228, 229, 260,
                                                 298, 299, 68,  313, 102, 245, 311, 286, 287, 328};

int foundationCards(GameSession& g) {
  int n = 0;
  for (int i = 1; i <= g.GroupCount(GameSession::FoundationSlots); ++i) n += g.Foundation(i)->DuzizCount();
  return n;
}

TEST_F(StockTableauTest, EachGameStartsFromItsPackLessItsFoundationCards) {
  const std::map<int, int> scores = {
      {112, -47}, {13, -32},  {179, -32}, {95, -32},  {311, -32},  {166, -52},  {12, -52},   {234, -52},
      {235, -52}, {245, -52}, {286, -52}, {287, -52}, {328, -52},  {23, -104},  {297, -104}, {42, -104},
      {89, -104}, {116, -104}, {151, -104}, {115, -104}, {228, -104}, {229, -104}, {260, -104}, {298, -104},
      {299, -104}, {313, -104}, {22, -104}, {102, -104}};
  for (const auto& [n, score] : scores) {
    for (std::uint32_t seed : {3u, 4u}) {
      ASSERT_TRUE(deal(n, seed));
      EXPECT_EQ(board().Score(), score) << GameNames[static_cast<size_t>(n)];
      EXPECT_EQ(game->Waste == nullptr, n != 102) << "only King Solomon's Cave keeps a waste";
    }
  }
  // Six By Six counts the Aces it set aside while dealing.
  for (std::uint32_t seed = 0; seed < 20; ++seed) {
    ASSERT_TRUE(deal(68, seed));
    EXPECT_EQ(board().Score(), -52 + 5 * foundationCards(*game));
  }
}

TEST_F(StockTableauTest, DealShapes) {
  // Carlton and Milligan Harp deal the same cards from one seed; only the Harp hides
  // all but the top card of each pile.
  ASSERT_TRUE(deal(23, 41));
  std::vector<std::vector<int>> carlton;
  for (int i = 1; i <= 8; ++i) {
    ASSERT_EQ(T(i)->DuzizCount(), i);
    carlton.push_back(ids(T(i)));
    for (TCard* c = T(i)->TopCard; c; c = c->CardBelow) EXPECT_TRUE(c->Face());
  }
  ASSERT_TRUE(deal(297, 41));
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(ids(T(i)), carlton[static_cast<size_t>(i - 1)]);
    EXPECT_TRUE(T(i)->TopCard->Face());
    for (TCard* c = T(i)->TopCard->CardBelow; c; c = c->CardBelow) EXPECT_FALSE(c->Face());
  }
  // Cards dealt to the tableau and left in the stock.
  struct Shape {
    int game, piles, perPile, stock;
  } shapes[] = {{116, 8, 1, 96}, {151, 8, 3, 80}, {235, 9, 1, 43}, {234, 12, 1, 40}, {42, 8, 1, 96},
                {115, 12, 1, 92}, {313, 8, 8, 40}, {260, 8, 7, 48}, {12, 12, 1, 40}, {102, 12, 3, 68}};
  for (const Shape& s : shapes) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(s.game)]);
    ASSERT_TRUE(deal(s.game, 5));
    EXPECT_EQ(game->GroupCount(GameSession::TableauSlots), s.piles);
    for (int i = 1; i <= s.piles; ++i) EXPECT_EQ(T(i)->DuzizCount(), s.perPile);
    EXPECT_EQ(game->Stock->DuzizCount(), s.stock);
  }
  // Jamestown: six face-down cards under one face-up card.
  ASSERT_TRUE(deal(260, 5));
  for (int i = 1; i <= 8; ++i) {
    EXPECT_TRUE(T(i)->TopCard->Face());
    for (TCard* c = T(i)->TopCard->CardBelow; c; c = c->CardBelow) EXPECT_FALSE(c->Face());
  }
  // Agnes: the card on the first foundation sets every foundation's base.
  ASSERT_TRUE(deal(112, 5));
  ASSERT_EQ(F(1)->DuzizCount(), 1);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(F(i)->CardVal(), F(1)->TopCard->Rank());
  EXPECT_EQ(game->FoundationBase, F(1)->TopCard->Rank());
  // Six By Six: Aces dealt go up in foundation order, and every pile still gets six.
  for (std::uint32_t seed = 0; seed < 20; ++seed) {
    ASSERT_TRUE(deal(68, seed));
    const int up = foundationCards(*game);
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(F(i)->DuzizCount(), i <= up ? 1 : 0);
      if (i <= up) { EXPECT_EQ(F(i)->TopCard->Rank(), 1); }
    }
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(T(i)->DuzizCount(), 6);
    EXPECT_EQ(game->Stock->DuzizCount(), 52 - 36 - up);
  }
}

TEST_F(StockTableauTest, AStockClickIsOneUndoStep) {
  // Agnes' 23 stock cards go out as 7, 7, 7 and then 2 onto piles 1 and 2.
  ASSERT_TRUE(deal(112, 8));
  const std::vector<int> dealt = {7, 7, 7, 2};
  for (int click = 0; click < 4; ++click) {
    std::vector<int> before;
    for (int i = 1; i <= 7; ++i) before.push_back(T(i)->DuzizCount());
    const std::string position0 = position();
    game->Stock->Click();
    int added = 0;
    for (int i = 1; i <= 7; ++i) {
      const int got = T(i)->DuzizCount() - before[static_cast<size_t>(i - 1)];
      EXPECT_EQ(got, i <= dealt[static_cast<size_t>(click)] ? 1 : 0) << "click " << click << " pile " << i;
      added += got;
      EXPECT_TRUE(T(i)->TopCard->Face());
    }
    EXPECT_EQ(added, dealt[static_cast<size_t>(click)]);
    board().Undo();
    EXPECT_EQ(position(), position0);
    board().Redo();
  }
  EXPECT_TRUE(game->Stock->IsEmpty());
  const std::string done = position();
  game->Stock->Click();
  EXPECT_EQ(position(), done) << "the empty stock does nothing";

  // Six By Six and Snake turn one card onto the first pile: turn and move undo together.
  for (int n : {68, 313}) {
    ASSERT_TRUE(deal(n, 8));
    const std::string position0 = position();
    const int first = T(1)->DuzizCount();
    TCard* next = game->Stock->TopCard;
    game->Stock->Click();
    EXPECT_EQ(T(1)->TopCard, next);
    EXPECT_TRUE(next->Face());
    EXPECT_EQ(T(1)->DuzizCount(), first + 1);
    board().Undo();
    EXPECT_EQ(position(), position0) << n;
    EXPECT_FALSE(next->Face());
  }
}

TEST_F(StockTableauTest, BlockadeRefillsAnEmptiedPileWithinTheMove) {
  ASSERT_TRUE(deal(115, 2));
  emptyAllPiles();
  put(T(1), card(1, Clubs));
  for (int i = 2; i <= 12; ++i) put(T(i), card(i <= 10 ? i + 1 : 13, Hearts));
  put(game->Stock, card(9, Spades), false);
  put(game->Stock, card(5, Diamonds), false);
  const std::string before = position();
  T(1)->Click();
  F(1)->Click();
  EXPECT_EQ(F(1)->TopCard, card(1, Clubs));
  EXPECT_EQ(T(1)->TopCard, card(5, Diamonds));
  EXPECT_TRUE(card(5, Diamonds)->Face());
  board().Undo();
  EXPECT_EQ(position(), before) << "the refill is part of the move";
  // With the stock empty the pile stays empty and takes any card.
  emptyAllPiles();
  put(T(1), card(1, Clubs));
  put(T(2), card(9, Hearts));
  T(1)->Click();
  F(1)->Click();
  EXPECT_TRUE(T(1)->IsEmpty());
  EXPECT_TRUE(accepts(T(1), card(9, Hearts)));
}

TEST_F(StockTableauTest, ImperialGuardsExtraPileTakesOneCardOrRunWhileEmpty) {
  ASSERT_TRUE(deal(228, 6));
  TDeck* extra = R(1);
  EXPECT_EQ(extra->Tag(), 115);
  auto lay = [&] {
    emptyAllPiles();
    put(T(1), card(9, Spades));
    put(T(1), card(8, Hearts));
    put(T(1), card(7, Clubs));
    put(T(2), card(4, Diamonds));
  };
  lay();
  EXPECT_TRUE(accepts(extra, card(7, Clubs)));
  EXPECT_TRUE(accepts(extra, card(4, Diamonds)));
  EXPECT_EQ(ui.EmptyColumnCount, 0) << "a dry run asks nothing";

  // A click on the run's top card asks; each answer moves what it says.
  struct Case {
    int answer;
    int moved;
  } cases[] = {{EmptyColAnswer::MoveColumn, 3}, {EmptyColAnswer::MoveSingleCard, 1}, {EmptyColAnswer::Cancel, 0}};
  for (const Case& c : cases) {
    lay();
    const std::string before = position();
    ui.EmptyColumnAnswers = {c.answer};
    const int asked = ui.EmptyColumnCount;
    T(1)->Click();
    extra->Click();
    EXPECT_EQ(ui.EmptyColumnCount, asked + 1);
    EXPECT_EQ(extra->DuzizCount(), c.moved) << "answer " << c.answer;
    EXPECT_EQ(T(1)->DuzizCount(), 3 - c.moved);
    if (c.moved) {
      board().Undo();
      EXPECT_EQ(position(), before);
    }
  }
  // A lone card asks nothing; a held card refuses everything.
  lay();
  T(2)->Click();
  extra->Click();
  EXPECT_EQ(extra->TopCard, card(4, Diamonds));
  EXPECT_FALSE(accepts(extra, card(7, Clubs)));
  EXPECT_FALSE(accepts(extra, card(3, Spades)));
  // A drag of the run asks nothing.
  lay();
  const int asked = ui.EmptyColumnCount;
  EXPECT_TRUE(drag(card(8, Hearts), extra));
  EXPECT_EQ(extra->DuzizCount(), 2);
  EXPECT_EQ(ui.EmptyColumnCount, asked);
  // The extra pile's top card plays up at the check tick.
  emptyAllPiles();
  put(extra, card(1, Clubs));
  tick();
  EXPECT_EQ(F(1)->TopCard, card(1, Clubs));

  // Giant II's extra pile takes a single card, without a question.
  ASSERT_TRUE(deal(229, 6));
  extra = R(1);
  lay();
  EXPECT_FALSE(drag(card(8, Hearts), extra));
  T(1)->Click();
  extra->Click();
  EXPECT_EQ(extra->TopCard, card(7, Clubs));
  EXPECT_EQ(extra->DuzizCount(), 1);
  EXPECT_EQ(ui.EmptyColumnCount, asked);
  EXPECT_FALSE(accepts(extra, card(4, Diamonds)));
}

TEST_F(StockTableauTest, FoundationCardsComeBackOnlyWhereTheGameAllowsIt) {
  // Masquerade, Complicated and Snake give back any foundation card but an Ace.
  for (auto [n, givesBack] : {std::pair{42, true}, std::pair{89, true}, std::pair{313, true}, std::pair{23, false},
                              std::pair{116, false}}) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n, 2));
    emptyAllPiles();
    put(F(1), card(1, Clubs));
    auto liftable = [&] {
      bool action = false, clickable = false, onClick = false;
      TCard* top = F(1)->TopCard;
      F(1)->OnSelect(F(1), top, action, false, clickable, onClick);
      return action;
    };
    EXPECT_FALSE(liftable());
    put(F(1), card(2, Clubs));
    EXPECT_EQ(liftable(), givesBack);
  }
}

TEST_F(StockTableauTest, IsDownAlternatePairNoAce) {
  for (TCard* c :
       {card(9, Spades), card(8, Hearts), card(8, Clubs), card(7, Hearts), card(1, Spades), card(13, Hearts)})
    c->SetFace(true);
  EXPECT_TRUE(IsDownAlternatePairNoAce(card(9, Spades), nullptr));
  EXPECT_TRUE(IsDownAlternatePairNoAce(card(9, Spades), card(8, Hearts)));
  EXPECT_FALSE(IsDownAlternatePairNoAce(card(9, Spades), card(8, Clubs)));
  EXPECT_FALSE(IsDownAlternatePairNoAce(card(9, Spades), card(7, Hearts)));
  EXPECT_FALSE(IsDownAlternatePairNoAce(nullptr, card(7, Hearts)));
  EXPECT_FALSE(IsDownAlternatePairNoAce(card(1, Spades), card(13, Hearts))) << "no King on an Ace";
}

TEST_F(StockTableauTest, EachGameIsWonThroughItsOwnCheckHandler) {
  for (int n : PlayedUpByTheirHandler) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n, 31));
    nearWon();
    game->AutoPlayOff = 0;
    for (int i = 0; i < 30 && !game->Won; ++i) tick();
    EXPECT_TRUE(game->Won);
    EXPECT_FALSE(game->CheckTimer().Enabled());
  }
  // Turncoats plays nothing up by itself but the Aces: the player sends the last cards.
  ASSERT_TRUE(deal(12, 31));
  nearWon();
  game->AutoPlayOff = 0;
  tick();
  EXPECT_FALSE(game->Won);
  for (int i = 1; i <= 4; ++i) {
    T(i)->Click();
    T(i)->DblClick();
  }
  tick();
  EXPECT_TRUE(game->Won);
}

}  // namespace
}  // namespace orv::test
