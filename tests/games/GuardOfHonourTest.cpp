// Guard of Honour, Terrace, Queen of Italy, Blondes and Brunettes and Falling Star: their
// deal shapes, the open base that the first foundation card fixes (and undo reopens),
// base cards that only the check handler plays, and the tableau's refills.
#include "games/GameFixture.h"

#include <QDir>
#include <QTemporaryDir>

namespace orv::test {
namespace {

class GuardTest : public GameTest {
 protected:
  bool locked(TDeck* d) { return TBoard::IsRefuseSelect(d->OnSelect); }
  bool canTake(TDeck* d) {
    if (!d->OnSelect) return true;
    bool action = false, clickable = false, onClick = false;
    TCard* c = d->TopCard;
    d->OnSelect(d, c, action, false, clickable, onClick);
    return action;
  }
  // The first pool card not on the table that Rule takes on Top (any card for no rule).
  TCard* spare(const std::function<bool(TCard*)>& fits) {
    for (int i = 1; i <= 104; ++i)
      if (TCard* c = game->CardPool[static_cast<size_t>(i)]; !c->HostDeck && fits(c)) return c;
    return nullptr;
  }
  // An empty table with every card face up and no history.
  void clearTable() {
    emptyAllPiles();
    for (int i = 1; i <= 104; ++i) game->CardPool[static_cast<size_t>(i)]->SetFace(true);
    board().ClearUndo();
  }
  // Fixes an open base by the player's click move of tableau pile 1's card to foundation 1.
  void fixBase() {
    if (F(1)->CardVal() != -1) return;
    T(1)->Click();
    F(1)->Click();
  }
};

TEST_F(GuardTest, DealsFollowTheirShapes) {
  struct Shape {
    int Game, Reserve, ReserveTag, Tableau, Dealt, OnFoundation, Stock, DisabledTag;
  };
  const Shape shapes[] = {
      {.Game = 131, .Reserve = 13, .ReserveTag = 15, .Tableau = 9, .Dealt = 3, .OnFoundation = 0, .Stock = 88, .DisabledTag = 15},
      {.Game = 132, .Reserve = 11, .ReserveTag = 20, .Tableau = 9, .Dealt = 3, .OnFoundation = 0, .Stock = 90, .DisabledTag = 20},
      {.Game = 284, .Reserve = 11, .ReserveTag = 20, .Tableau = 9, .Dealt = 4, .OnFoundation = 0, .Stock = 89, .DisabledTag = 20},
      {.Game = 133, .Reserve = 10, .ReserveTag = 20, .Tableau = 9, .Dealt = 9, .OnFoundation = 1, .Stock = 84, .DisabledTag = 0},
      {.Game = 283, .Reserve = 11, .ReserveTag = 20, .Tableau = 8, .Dealt = 8, .OnFoundation = 1, .Stock = 84, .DisabledTag = 20},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.Game);
    ASSERT_TRUE(deal(s.Game, 17));
    // Waste, stock, eight foundations, the reserve, the tableau.
    std::vector<TDeck*> order{game->Waste, game->Stock};
    for (int i = 1; i <= 8; ++i) order.push_back(F(i));
    order.push_back(R(1));
    for (int i = 1; i <= s.Tableau; ++i) order.push_back(T(i));
    EXPECT_EQ(board().Decks(), order);
    EXPECT_EQ(R(1)->DuzizCount(), s.Reserve);
    EXPECT_EQ(R(1)->Tag(), s.ReserveTag);
    for (TCard* c = R(1)->TopCard; c; c = c->CardBelow) EXPECT_TRUE(c->Face());
    for (int i = 1; i <= s.Tableau; ++i) {
      EXPECT_EQ(T(i)->DuzizCount(), i <= s.Dealt ? 1 : 0) << i;
      EXPECT_EQ(T(i)->DisabledTag, s.DisabledTag);
    }
    EXPECT_EQ(F(1)->DuzizCount(), s.OnFoundation);
    EXPECT_EQ(game->Stock->DuzizCount(), s.Stock);
    EXPECT_EQ(cardsOnBoard(), 104);
    const int base = s.OnFoundation ? F(1)->TopCard->Rank() : -1;
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(F(i)->CardVal(), base);
    EXPECT_EQ(game->CheckTimer().HasOnTimer(), s.OnFoundation == 1);
  }
}

TEST_F(GuardTest, TheFirstFoundationCardFixesTheBaseAndUndoReopensIt) {
  for (int n : {131, 132, 284}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 23));
    const std::string dealt = position();
    // The stock and the reserve are dead: a click deals nothing, nothing may be lifted.
    EXPECT_TRUE(locked(game->Stock));
    EXPECT_TRUE(locked(R(1)));
    game->Stock->Click();
    R(1)->Click();
    EXPECT_EQ(board().SelectedDeck, nullptr);
    EXPECT_FALSE(drag(R(1)->TopCard, F(1)));
    EXPECT_EQ(position(), dealt);
    EXPECT_EQ(board().UndoIndex, -1);
    // An open foundation takes any card, also on a started one.
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(accepts(F(2), T(i)->TopCard));
    TCard* lent = game->Stock->TopCard;
    game->Stock->RemoveCard(lent);
    F(2)->AddCard(lent);
    EXPECT_TRUE(accepts(F(2), T(1)->TopCard));
    F(2)->RemoveCard(lent);
    game->Stock->AddCard(lent);
    ASSERT_EQ(position(), dealt);

    TCard* first = T(2)->TopCard;
    const int stock = game->Stock->DuzizCount();
    ASSERT_TRUE(drag(first, F(5)));
    const std::string fixed = position();
    EXPECT_EQ(board().MoveCount, 1) << "one undo step";
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(F(i)->CardVal(), first->Rank());
    for (int i = 1; i <= 9; ++i) {
      ASSERT_EQ(T(i)->DuzizCount(), 1) << i;
      EXPECT_TRUE(T(i)->TopCard->Face());
    }
    const int filled = n == 284 ? 6 : 7;  // the emptied pile included
    EXPECT_EQ(game->Stock->DuzizCount(), stock - filled);
    auto fixedState = [&] {
      EXPECT_FALSE(locked(R(1)));
      EXPECT_TRUE(canTake(R(1)));
      EXPECT_EQ(game->Stock->OnSelect.Identity(), n == 131 ? HandlerId<&GameSession::StockTurnOneLastRedeal>()
                                                            : HandlerId<&GameSession::StockToWasteSelect>());
      EXPECT_EQ(game->CheckTimer().OnTimerIdentity(), HandlerId<&OpenReserveGames::Guard_Timer>());
    };
    fixedState();

    board().Undo();
    EXPECT_EQ(position(), dealt);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(F(i)->CardVal(), -1);
    EXPECT_TRUE(locked(R(1)));
    EXPECT_TRUE(locked(game->Stock));
    EXPECT_FALSE(game->CheckTimer().HasOnTimer());
    EXPECT_TRUE(accepts(F(1), T(1)->TopCard));

    board().Redo();
    EXPECT_EQ(position(), fixed);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(F(i)->CardVal(), first->Rank());
    fixedState();
    // The stock turns a card now, as one step.
    game->Stock->Click();
    EXPECT_EQ(game->Waste->DuzizCount(), 1);
    EXPECT_EQ(board().MoveCount, 2);
  }
}

TEST_F(GuardTest, OnceFixedOnlyTheCheckHandlerStartsAFoundation) {
  for (int n : {131, 132, 284, 133, 283}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 4));
    fixBase();
    const int base = F(1)->CardVal();
    ASSERT_GT(base, 0);
    clearTable();
    game->AutoPlayOff = 1;
    TCard* b1 = put(R(1), spare([&](TCard* c) { return c->Rank() == base; }));
    TCard* b2 = put(T(2), spare([&](TCard* c) { return c->Rank() == base; }));
    TCard* b3 = put(game->Waste, spare([&](TCard* c) { return c->Rank() == base; }));
    if (n == 133 || n == 283) {
      // Dealt bases: the player may start a foundation with a base card as well.
      EXPECT_TRUE(accepts(F(3), b1));
    } else {
      // The player's drop on an empty foundation is refused, by drag and by click.
      EXPECT_FALSE(accepts(F(3), b1));
      EXPECT_FALSE(drag(b2, F(3)));
      EXPECT_EQ(b2->HostDeck, T(2));
    }
    tick();
    // The reserve (with the waste) first, then the tableau; also with automatic play off.
    EXPECT_EQ(b1->HostDeck, F(1));
    EXPECT_EQ(b3->HostDeck, F(2));
    EXPECT_EQ(b2->HostDeck, F(3));
    // With automatic play on every fitting card goes up, not only safe ones.
    game->AutoPlayOff = 0;
    TCard* next = put(R(1), spare([&](TCard* c) { return F(1)->Rule(b1, c); }));
    tick();
    EXPECT_EQ(next->HostDeck, F(1));
  }
}

TEST_F(GuardTest, OnlyBlondesAndBrunettesBuildsReserveCardsOnTheTableau) {
  for (int n : {131, 132, 284, 133, 283}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 9));
    fixBase();
    // Ranks clear of the base, where the tableau would refuse to build.
    const int rank = F(1)->CardVal() == 9 || F(1)->CardVal() == 8 ? 5 : 9;
    clearTable();
    TCard* top = put(T(1), card(rank, Spades));
    TCard* fits = put(R(1), card(rank - 1, Hearts));
    EXPECT_EQ(accepts(T(1), fits), n == 133);
    EXPECT_EQ(drag(fits, T(1)), n == 133);
    EXPECT_EQ(top->HostDeck, T(1));
  }
}

TEST_F(GuardTest, AnEmptiedTableauPileIsRefilledAtOnceNeverTheReserve) {
  for (int n : {131, 132, 284, 133, 283}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 31));
    fixBase();
    clearTable();
    const int base = F(1)->CardVal();
    TCard* b = put(F(1), spare([&](TCard* c) { return c->Rank() == base; }));
    TCard* up1 = put(T(1), spare([&](TCard* c) { return F(1)->Rule(b, c); }));
    TCard* up2 = put(T(3), spare([&](TCard* c) { return F(1)->Rule(up1, c); }));
    TCard* w = put(game->Waste, spare([](TCard*) { return true; }));
    TCard* s = put(game->Stock, spare([](TCard*) { return true; }), false);
    // A tableau card to a foundation: the waste's card takes its place in the same step.
    const int moves = board().MoveCount;
    T(1)->Click();
    F(1)->Click();
    ASSERT_EQ(up1->HostDeck, F(1));
    EXPECT_EQ(w->HostDeck, n == 131 ? game->Waste : T(1));
    EXPECT_EQ(board().MoveCount, moves + 1);
    // With the waste empty, the stock's card, turned up.
    if (n != 131) {
      T(3)->Click();
      F(1)->Click();
      ASSERT_EQ(up2->HostDeck, F(1));
      EXPECT_EQ(s->HostDeck, T(3));
      EXPECT_TRUE(s->Face());
    }
    // The reserve's last card leaves it empty.
    TCard* last = put(R(1), spare([&](TCard* c) { return F(1)->Rule(F(1)->TopCard, c); }));
    R(1)->Click();
    F(1)->Click();
    EXPECT_EQ(last->HostDeck, F(1));
    EXPECT_TRUE(R(1)->IsEmpty());
  }
}

TEST_F(GuardTest, ThreeCardCustomGamesUnlockTheThreeCardStock) {
  for (int base : {131, 132, 284}) {
    SCOPED_TRACE(base);
    const TGameRulesRec* r = GameRules(base);
    game->Custom[0] = {base, r->Redeals, 3, r->TableauBuild, r->EmptyTableau, r->GroupMove, r->FoundationBuild};
    ASSERT_TRUE(deal(1000, 6));
    ASSERT_NE(game->WasteFan, nullptr);
    EXPECT_TRUE(locked(game->Stock));
    fixBase();
    auto threeCards = [&] {
      EXPECT_EQ(game->Stock->OnSelect.Identity(), HandlerId<&GameSession::StockDealThree>());
      const int before = game->Stock->DuzizCount();
      game->Stock->Click();
      EXPECT_EQ(game->WasteFan->DuzizCount(), 3);
      EXPECT_EQ(game->Stock->DuzizCount(), before - 3);
    };
    threeCards();
    board().Undo();
    board().Undo();
    EXPECT_TRUE(locked(game->Stock));
    board().Redo();
    threeCards();
  }
}

TEST_F(GuardTest, GuardOfHonourKeepsTheRedealLookThroughUndoAndRedo) {
  // A custom game with unlimited redeals: the empty stock keeps its redeal mark.
  const TGameRulesRec* r = GameRules(131);
  game->Custom[0] = {131, -2, 1, r->TableauBuild, r->EmptyTableau, r->GroupMove, r->FoundationBuild};
  ASSERT_TRUE(deal(1000, 3));
  fixBase();
  while (game->Stock->TopCard) game->Stock->Click();
  game->Stock->Click();  // redeal
  ASSERT_FALSE(game->Stock->IsEmpty());
  for (int k = 0; k < 3; ++k) {
    board().Undo();
    EXPECT_EQ(game->Stock->ShowEmpty(), 3);
  }
  for (int k = 0; k < 3; ++k) {
    board().Redo();
    EXPECT_EQ(game->Stock->ShowEmpty(), 3);
  }
  // Guard of Honour's own single redeal is used up after one pass.
  ASSERT_TRUE(deal(131, 3));
  fixBase();
  while (game->Stock->TopCard) game->Stock->Click();
  game->Stock->Click();
  while (game->Stock->TopCard) game->Stock->Click();
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  board().Undo();
  board().Redo();
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
}

TEST_F(GuardTest, WonWhenAllEightFoundationsAreComplete) {
  for (int n : {131, 132, 284, 133, 283}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 2));
    fixBase();
    clearTable();
    game->AutoPlayOff = 1;
    for (int i = 1; i <= 104; ++i) put(F((i - 1) % 8 + 1), game->CardPool[static_cast<size_t>(i)]);
    TCard* last = F(8)->TopCard;
    F(8)->RemoveCard(last);
    put(T(1), last);
    tick();
    EXPECT_FALSE(game->Won);
    T(1)->RemoveCard(last);
    put(F(8), last);
    tick();
    EXPECT_TRUE(game->Won);
  }
}

TEST_F(GuardTest, ThreeCardCustomGamesPlayAndUndoBackToTheirDeal) {
  // Dutchess's rules row is editable the same way, so it is played here too.
  std::mt19937 rng(11);
  for (int base : {131, 132, 284, 133, 283, 174}) {
    SCOPED_TRACE(base);
    const TGameRulesRec* r = GameRules(base);
    game->Custom[0] = {base, r->Redeals, 3, r->TableauBuild, r->EmptyTableau, r->GroupMove, r->FoundationBuild};
    for (std::uint32_t seed : {1u, 2u}) {
      ASSERT_TRUE(deal(1000, seed));
      const std::string dealt = position();
      playRandomly(rng, 120);
      if (game->Won) continue;
      EXPECT_EQ(cardsOnBoard(), 104 / (base == 174 ? 2 : 1));
      const std::string played = position();
      int steps = 0;
      for (; board().UndoIndex >= 0; ++steps) board().Undo();
      EXPECT_EQ(position(), dealt);
      for (int i = 0; i < steps; ++i) board().Redo();
      EXPECT_EQ(position(), played);
    }
  }
}

TEST_F(GuardTest, ASavedGameReopensWithItsBaseFixed) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = QDir(dir.path()).filePath(QStringLiteral("guard.orv"));
  // Guard of Honour and Selective Canfield: the base card, then a stock card or three.
  for (int n : {131, 256}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 14));
    fixBase();
    game->Stock->Click();
    const std::string saved = position();
    ASSERT_TRUE(game->WriteSavedGame(file, false));
    ScriptedUiPort otherUi;
    TestGameSet other(otherUi);
    ASSERT_TRUE(other.LoadSavedGame(file));
    EXPECT_EQ(BoardPosition(other.Board()), saved);
    EXPECT_EQ(other.Foundation(2)->CardVal(), F(1)->TopCard->Rank());
    EXPECT_TRUE(other.CheckTimer().HasOnTimer());
    EXPECT_EQ(other.CheckTimer().OnTimerIdentity(), game->CheckTimer().OnTimerIdentity());
    EXPECT_EQ(other.Stock->OnSelect.Identity(), game->Stock->OnSelect.Identity());
  }
}

}  // namespace
}  // namespace orv::test
