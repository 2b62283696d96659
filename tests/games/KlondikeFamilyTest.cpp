// The Klondike family: endings through each variation's own check handler, redeal
// budgets and stock looks, the three-card fan under Undo and Redo, one undo step per
// action, and the family's pile departures.
#include "games/GameFixture.h"

#include "cardtable/Rules.h"

namespace orv::test {
namespace {

const std::vector<int> KlondikeFamily = {108, 109, 117, 270, 103, 104, 105, 107, 187, 294, 314, 315,
                                         114, 156, 169, 155, 333, 351, 119, 99,  233, 203, 149};

using KlondikeTest = GameTest;

TEST_F(KlondikeTest, EveryVariationEndsThroughItsOwnCheckHandler) {
  for (int n : KlondikeFamily) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    // Autoplay on: the ticks play the last cards up.
    ASSERT_TRUE(deal(n, 31));
    const void* handler = game->CheckTimer().OnTimerIdentity();
    nearWon();
    game->AutoPlayOff = 0;
    for (int i = 0; i < 30 && !game->Won; ++i) tick();
    EXPECT_TRUE(game->Won);
    EXPECT_FALSE(game->CheckTimer().Enabled());

    // Autoplay off: the ticks wait; the player's double clicks finish the game.
    ASSERT_TRUE(deal(n, 31));
    EXPECT_EQ(game->CheckTimer().OnTimerIdentity(), handler);
    nearWon();
    game->AutoPlayOff = 1;
    tick();
    tick();
    EXPECT_FALSE(game->Won);
    for (int i = 1; i <= game->GroupCount(GameSession::TableauSlots); ++i) {
      TDeck* t = game->Tableau(i);
      while (t->TopCard) {
        const int before = t->DuzizCount();
        t->Click();
        t->DblClick();
        ASSERT_EQ(t->DuzizCount(), before - 1) << "pile " << i;
      }
    }
    tick();
    EXPECT_TRUE(game->Won);
  }
}

TEST_F(KlondikeTest, CheckHandlersAreTheFamilys) {
  const std::map<int, const void*> own = {
      {108, HandlerId<&StockWasteGames::Klondike_Timer>()}, {109, HandlerId<&StockWasteGames::Klondike_Timer>()},
      {117, HandlerId<&StockWasteGames::Klondike_Timer>()}, {270, HandlerId<&StockWasteGames::Klondike_Timer>()},
      {294, HandlerId<&StockWasteGames::Klondike_Timer>()}, {105, HandlerId<&StockWasteGames::Scarf_Timer>()},
      {107, HandlerId<&StockWasteGames::Scarf_Timer>()},    {314, HandlerId<&StockWasteGames::Kingsley_Timer>()},
      {315, HandlerId<&StockWasteGames::Kingsley_Timer>()}};
  for (int n : KlondikeFamily) {
    ASSERT_TRUE(deal(n));
    const auto it = own.find(n);
    EXPECT_EQ(game->CheckTimer().OnTimerIdentity(),
              it != own.end() ? it->second : HandlerId<&GameSession::Uni_Timer>())
        << n;
  }
}

// Clicks through the stock and redeals until the empty stock does nothing more;
// returns the number of redeals that happened.
int redealsUntilRefused(TestGameSet& g, int cap) {
  int redeals = 0;
  for (int pass = 0; pass < cap; ++pass) {
    while (g.Stock->TopCard) g.Stock->Click();
    g.Stock->Click();  // the empty stock
    if (g.Stock->IsEmpty()) break;
    ++redeals;
  }
  return redeals;
}

TEST_F(KlondikeTest, RedealBudgetsAndStockLooks) {
  struct Case {
    int game, redeals, look, lookAtEnd;
  } cases[] = {
      {108, 2, 3, 2}, {109, 2, 3, 2}, {294, 3, 3, 2}, {103, 1, 3, 2},
      {104, 0, 2, 2}, {117, 0, 2, 2}, {270, 6, 3, 3},  // Saratoga: unlimited (capped here)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(c.game)]);
    ASSERT_TRUE(deal(c.game));
    EXPECT_EQ(game->Stock->ShowEmpty(), c.look);
    const int cards = game->Stock->DuzizCount();
    EXPECT_EQ(redealsUntilRefused(*game, 6), c.redeals);
    while (game->Stock->TopCard) game->Stock->Click();
    EXPECT_EQ(game->Stock->ShowEmpty(), c.lookAtEnd);
    EXPECT_EQ(game->Waste->DuzizCount() + (game->WasteFan ? game->WasteFan->DuzizCount() : 0), cards);
  }
  ASSERT_TRUE(deal(270));
  redealsUntilRefused(*game, 3);
  EXPECT_EQ(board().Rotation_Counter(), -2) << "unlimited passes are not counted in three-card mode";
}

TEST_F(KlondikeTest, AnEmptyTableShowsTheNoRedealLookWhereTheFanExists) {
  for (auto [n, look] : {std::pair{108, 2}, std::pair{314, 2}, std::pair{315, 3}}) {
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    put(game->Tableau(1), card(5, Hearts));
    ASSERT_EQ(game->Stock->ShowEmpty(), 3);
    tick();
    EXPECT_EQ(game->Stock->ShowEmpty(), look) << n;
  }
}

TEST_F(KlondikeTest, ThePlayedOutStocksCrossComesAndGoesWithUndoRedoAndASnapshot) {
  // The check crosses the stock once stock, waste and fan are all played out. Undo,
  // Redo and a restored snapshot (the commands set the mark again after each) must
  // show the mark the position had in play: the cross where all is played out, the
  // ring again where a card is back on the waste to redeal. Scarf keeps no board
  // handlers of its own; with one card a click its stock writes its redeals as pile
  // transfers, whose records alone bring no mark back.
  game->Custom[0] = {105, 2, 1, 34, 2, 2, 0};  // Scarf, one card a click, two redeals
  game->Custom[1] = {108, 2, 1, 34, 2, 2, 0};  // Klondike, likewise
  for (int n : {105, 1000, 1001}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    put(game->Tableau(1), card(5, Hearts));
    put(game->Waste, card(1, Spades));
    board().ClearUndo();
    ASSERT_EQ(game->Stock->ShowEmpty(), 3);
    const std::string waiting = wholePosition();
    tick();
    ASSERT_EQ(game->Foundation(1)->DuzizCount(), 1) << "the Ace goes up by itself";
    ASSERT_EQ(game->Stock->ShowEmpty(), 2);
    const std::string out = wholePosition();
    board().Undo();
    game->RestoreRedealMark();
    EXPECT_EQ(wholePosition(), waiting) << "undone";
    board().Redo();
    game->RestoreRedealMark();
    EXPECT_EQ(wholePosition(), out) << "redone";
    game->MakeSnapshot();
    ASSERT_TRUE(game->RestoreSnapshot());
    EXPECT_EQ(wholePosition(), out) << "snapshot restored";
  }
}

// The fan lies on the waste's top card, which steps aside as the waste grows: undo and
// redo put every fan card back where play showed it, across those steps.
TEST_F(KlondikeTest, TheFanSurvivesUndoAndRedo) {
  ASSERT_TRUE(deal(108, 5));
  auto snapshot = [&] {
    return wholePosition() + " fan at " + std::to_string(game->WasteFan->Left()) + "," +
           std::to_string(game->WasteFan->Top());
  };
  std::vector<std::string> states{snapshot()};
  for (int i = 0; i < 8; ++i) {
    game->Stock->Click();
    ASSERT_EQ(game->WasteFan->DuzizCount(), 3);
    states.push_back(snapshot());
  }
  ASSERT_NE(game->WasteFan->Pos(), game->Waste->Pos()) << "the waste's stack has stepped";
  for (int i = 8; i > 0; --i) {
    board().Undo();
    EXPECT_EQ(snapshot(), states[static_cast<size_t>(i - 1)]) << "undo to " << i - 1;
  }
  for (int i = 1; i <= 8; ++i) {
    board().Redo();
    EXPECT_EQ(snapshot(), states[static_cast<size_t>(i)]) << "redo to " << i;
  }
}

TEST_F(KlondikeTest, EachActionIsOneUndoStep) {
  ASSERT_TRUE(deal(108, 5));
  emptyAllPiles();
  put(game->Tableau(1), card(5, Clubs), false);
  put(game->Tableau(1), card(1, Spades));
  put(game->Tableau(2), card(13, Hearts), false);
  put(game->Tableau(2), card(10, Hearts));
  put(game->Tableau(2), card(9, Clubs));
  put(game->Tableau(3), card(11, Spades));
  for (int i = 1; i <= 6; ++i) put(game->Stock, card(i, Diamonds), false);
  std::vector<std::string> states{position()};
  // The Ace up, which turns the Five.
  game->Tableau(1)->Click();
  game->Foundation(1)->Click();
  EXPECT_TRUE(card(5, Clubs)->Face());
  states.push_back(position());
  // A run by one click, which turns the King.
  game->Tableau(2)->Click();
  game->Tableau(3)->Click();
  EXPECT_EQ(game->Tableau(3)->DuzizCount(), 3);
  EXPECT_TRUE(card(13, Hearts)->Face());
  states.push_back(position());
  // Three cards into the fan, twice: the second click also returns the fan's cards.
  game->Stock->Click();
  states.push_back(position());
  game->Stock->Click();
  states.push_back(position());
  for (size_t i = states.size() - 1; i > 0; --i) {
    board().Undo();
    EXPECT_EQ(position(), states[i - 1]) << "step " << i;
  }
  for (size_t i = 1; i < states.size(); ++i) board().Redo();
  ASSERT_EQ(position(), states.back());
  // The redeal: one step back, with the fan as it was.
  auto withFan = [&] {
    return position() + " fan at " + std::to_string(game->WasteFan->Left()) + "," +
           std::to_string(game->WasteFan->Top()) + " pass " + std::to_string(board().Rotation_Counter());
  };
  const std::string beforeRedeal = withFan();
  game->Stock->Click();
  EXPECT_EQ(game->Stock->DuzizCount(), 6);
  EXPECT_EQ(board().Rotation_Counter(), 2);
  const std::string afterRedeal = withFan();
  board().Undo();
  EXPECT_EQ(withFan(), beforeRedeal);
  board().Redo();
  EXPECT_EQ(withFan(), afterRedeal);
}

TEST_F(KlondikeTest, TheCheckHandlerPlaysOnlyTheCardThePlayerCanTake) {
  ASSERT_TRUE(deal(108));
  emptyAllPiles();
  put(game->Waste, card(1, Hearts));
  for (TCard* c : {card(5, Clubs), card(9, Diamonds), card(3, Spades)}) put(game->WasteFan, c);
  game->WasteFan->AlignToDeck();
  game->AutoPlayOff = 1;
  tick();
  EXPECT_EQ(game->Waste->TopCard, card(1, Hearts)) << "the fan covers the Ace";
  put(game->WasteFan, card(1, Spades));
  tick();
  EXPECT_EQ(game->Foundation(1)->TopCard, card(1, Spades));
  EXPECT_EQ(game->Waste->TopCard, card(1, Hearts));
}

TEST_F(KlondikeTest, FamilyDepartures) {
  // Kosynka takes Kings on empty piles, Kosynka II any card.
  ASSERT_TRUE(deal(103));
  EXPECT_EQ(game->Tableau(1)->FillEmpty, 13);
  ASSERT_TRUE(deal(104));
  EXPECT_EQ(game->Tableau(1)->FillEmpty, -1);
  // Kingsley: Aces fill, Kings start the foundations, down in suit.
  ASSERT_TRUE(deal(314));
  EXPECT_EQ(game->Tableau(1)->FillEmpty, 1);
  EXPECT_EQ(game->Foundation(1)->CardVal(), 13);
  EXPECT_EQ(game->Foundation(1)->Rule, RuleDownInSuit);
  emptyAllPiles();
  put(game->WasteFan, card(13, Clubs));
  game->AutoPlayOff = 1;
  tick();
  EXPECT_EQ(game->Foundation(1)->TopCard, card(13, Clubs));
  // Bureau: an emptied pile takes nothing; foundations up by alternate colour.
  ASSERT_TRUE(deal(149));
  EXPECT_EQ(game->Tableau(1)->FillEmpty, 0);
  EXPECT_EQ(game->Foundation(1)->Rule, RuleUpAlternateColor);
  EXPECT_EQ(game->Foundation(2)->VLeft(), 695);
  EXPECT_EQ(game->Foundation(3)->VTop(), 109);
  EXPECT_EQ(game->Tableau(7)->VLeft(), 510);
  emptyAllPiles();
  put(game->Waste, card(13, Spades));
  TCard* k = card(13, Spades);
  bool action = true;
  game->AcceptTableau(game->Tableau(1), k, action, false);
  EXPECT_FALSE(action);
}

TEST_F(KlondikeTest, EightSagesAndClubKeepTheirRowsSeparate) {
  ASSERT_TRUE(deal(119));
  emptyAllPiles();
  put(game->Tableau(1), card(7, Hearts));
  put(game->Tableau(2), card(8, Spades));
  put(game->Waste, card(7, Diamonds));
  bool action = true;
  game->DragRuleTableau(card(7, Hearts), game->Tableau(2), action);
  EXPECT_FALSE(action);
  game->DragRuleTableau(card(7, Hearts), game->Tableau(3), action);
  EXPECT_FALSE(action) << "not even onto an empty pile";
  TCard* c = card(7, Hearts);
  game->AcceptTableau(game->Tableau(2), c, action, true);
  EXPECT_FALSE(action) << "a click may not do what the drag refuses";
  c = card(7, Diamonds);
  game->AcceptTableau(game->Tableau(2), c, action, false);
  EXPECT_TRUE(action);
  EXPECT_EQ(game->Tableau(2)->TipString, QStringLiteral("Build Tableau pile %s from the waste"));

  ASSERT_TRUE(deal(203));
  emptyAllPiles();
  put(game->Tableau(1), card(1, Hearts));   // bottom row
  put(game->Tableau(2), card(7, Hearts));   // bottom row
  put(game->Tableau(5), card(8, Spades));
  game->DragRuleTableau(card(7, Hearts), game->Tableau(5), action);
  EXPECT_FALSE(action);
  c = card(7, Hearts);
  game->AcceptTableau(game->Tableau(5), c, action, true);
  EXPECT_FALSE(action);
  c = card(1, Hearts);
  game->AcceptFoundation(game->Foundation(1), c, action, false);
  EXPECT_TRUE(action);
  put(game->Tableau(6), card(6, Clubs));
  game->DragRuleTableau(card(6, Clubs), game->Tableau(2), action);
  EXPECT_TRUE(action) << "the bottom row still takes cards by the rule";
}

}  // namespace
}  // namespace orv::test
