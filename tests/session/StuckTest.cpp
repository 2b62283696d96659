// The stuck test, the hint test and the candidate search are dry runs: whatever the
// position, they leave it, its history, the check timer and the questions alone.
#include "games/GameFixture.h"

#include "cardtable/MoveFinder.h"
#include "cardtable/TBoardButton.h"


namespace orv::test {
namespace {

constexpr int PharaohGame = 13;

class StuckTest : public GameTest {
 protected:
  std::string state() {
    const TBoard& b = board();
    std::string s = position();
    s += "undo " + std::to_string(b.UndoList.size()) + "/" + std::to_string(b.UndoIndex);
    s += " moves " + std::to_string(b.MoveCount) + " score " + std::to_string(b.Score());
    s += " rot " + std::to_string(b.Rotation_Counter()) + "/" + std::to_string(b.Rotation_Number);
    s += " timer " + std::to_string(game->CheckTimer().Enabled()) + std::to_string(game->CheckTimer().HasOnTimer());
    s += " questions " + std::to_string(ui.Questions()) + " group " + std::to_string(b.MoveGroupOpen);
    if (game->Stock) s += " look " + std::to_string(game->Stock->ShowEmpty());
    if (game->RedealButton) s += " button " + std::to_string(game->RedealButton->Enabled());
    for (TDeck* d : b.Decks()) s += d->OnAfterMove ? "a" : "-";
    return s;
  }
  // With the check timer off and on, the stuck test and a dry run of the stock's
  // handler change nothing, and the handler asks for a real click.
  void expectQuietDryRuns() {
    for (bool on : {false, true}) {
      game->CheckTimer().SetEnabled(on);
      const std::string before = state();
      game->CheckStuck();
      EXPECT_EQ(state(), before) << on;
      bool action = true, clickable = false, onClick = false;
      TCard* top = game->Stock->TopCard;
      game->Stock->OnSelect(game->Stock, top, action, false, clickable, onClick);
      EXPECT_EQ(state(), before) << on;
      EXPECT_TRUE(onClick);
    }
  }
};

TEST_F(StuckTest, DryRunsChangeNothingOverRandomPositions) {
  std::mt19937 rng(2024);
  int moves = 0;
  ui.EmptyColumnAnswers.assign(10000, EmptyColAnswer::MoveSingleCard);
  // With drags on, the stuck test asks the drop rules too.
  ctx->DragToMove = true;
  for (int n : BuiltVariations()) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    for (std::uint32_t seed : {3u, 4u}) {
      ASSERT_TRUE(deal(n, seed));
      for (int round = 0; round < 6; ++round) {
        playRandomly(rng, 15);
        moves += board().MoveCount;
        if (game->Won) break;
        // Pharaoh's foundations switch the timer off and on whenever they are asked,
        // so there only the timer that was on is left as it was.
        for (bool timerOn : {false, true}) {
          if (n == PharaohGame && !timerOn) continue;
          game->CheckTimer().SetEnabled(timerOn);
          const std::string before = state();
          const bool stuck = game->CheckStuck();
          EXPECT_EQ(state(), before) << "CheckStuck";
          const bool any = game->AnyMoveAvailable();
          EXPECT_EQ(state(), before) << "AnyMoveAvailable";
          BuildCandidates(board(), nullptr, TBoard::CandidateSearchKind::Next);
          BuildCandidates(board(), nullptr, TBoard::CandidateSearchKind::First);
          EXPECT_EQ(state(), before) << "candidate search";
          if (any) {
            EXPECT_FALSE(stuck) << "a move the hint sees is not stuck";
          }
        }
      }
    }
  }
  EXPECT_GT(moves, 500) << "the random play should reach many positions";
}

TEST_F(StuckTest, QuietStockHandlersLeaveTheTimerAloneOnADryRun) {
  ASSERT_TRUE(deal(109));
  game->Stock->OnSelect = Handler<&GameSession::StockTurnOneQuiet>(static_cast<GameSession*>(game.get()));
  game->Waste->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(static_cast<GameSession*>(game.get()));
  board().SetRotation_Counter(board().Rotation_Number);  // no redeal left: the stuck test asks the stock
  expectQuietDryRuns();
  // A real click turns one card and leaves the waste's handler in place.
  game->CheckTimer().SetEnabled(false);
  const int stock = game->Stock->DuzizCount();
  game->Stock->Click();
  EXPECT_EQ(game->Stock->DuzizCount(), stock - 1);
  EXPECT_TRUE(game->Waste->TopCard->Face());
  EXPECT_TRUE(game->Waste->OnAfterMove.Is(HandlerId<&GameSession::TurnUpTopCard>()));

  game->Stock->OnSelect = Handler<&GameSession::StockDealToEachPileQuiet>(static_cast<GameSession*>(game.get()));
  expectQuietDryRuns();
  game->Stock->Click();
  for (int i = 1; i <= 7; ++i) {
    EXPECT_TRUE(game->Tableau(i)->OnAfterMove.Is(HandlerId<&GameSession::TurnUpTopCard>()));
    EXPECT_TRUE(game->Tableau(i)->TopCard->Face());
  }
  board().Undo();
  EXPECT_EQ(game->Stock->DuzizCount(), stock - 1) << "the deal to each pile is one undo step";
}

TEST_F(StuckTest, FourPileDealChangesTheRedealLooksOnlyOnARealClick) {
  ASSERT_TRUE(deal(109));
  game->RedealButton = board().CreateButton();
  game->RedealButton->SetEnabled(false);
  game->Stock->OnSelect = Handler<&GameSession::StockDealToFourPiles>(static_cast<GameSession*>(game.get()));
  // Four cards left, the last pass under way: a dry run looks, a click deals and closes.
  while (game->Stock->DuzizCount() > 4) game->Waste->AddCard(game->Stock->TopCard);
  board().SetRotation_Counter(3);
  board().Rotation_Number = 3;
  game->Stock->SetShowEmpty(3);
  const std::string before = state();
  EXPECT_FALSE(game->CheckStuck());
  EXPECT_EQ(state(), before);
  game->Stock->Click();
  EXPECT_TRUE(game->Stock->IsEmpty());
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  EXPECT_FALSE(game->RedealButton->Enabled());
  board().Undo();
  EXPECT_EQ(game->Stock->DuzizCount(), 4);
}

TEST_F(StuckTest, StuckAnswers) {
  // Klondike with redeals left is never stuck.
  ASSERT_TRUE(deal(108));
  emptyAllPiles();
  put(game->Tableau(1), card(5, Hearts));
  EXPECT_FALSE(game->CheckStuck());
  // After the last pass the piles decide.
  board().SetRotation_Counter(3);
  game->Stock->SetShowEmpty(2);
  EXPECT_TRUE(game->CheckStuck());
  put(game->Tableau(2), card(6, Spades));
  EXPECT_FALSE(game->CheckStuck());
  // A stock with cards is a move; so is an empty stock that can still redeal.
  game->Tableau(2)->RemoveCard(card(6, Spades));
  put(game->Stock, card(9, Clubs), false);
  EXPECT_FALSE(game->CheckStuck());
  game->Stock->RemoveCard(card(9, Clubs));
  game->Stock->SetShowEmpty(3);
  EXPECT_FALSE(game->CheckStuck());
  game->Stock->SetShowEmpty(2);
  EXPECT_TRUE(game->CheckStuck());
  // Switched off, nothing is ever stuck.
  game->Settings.ShowStuckMessage = false;
  EXPECT_FALSE(game->CheckStuck());
}

TEST_F(StuckTest, AStockOrRedealThatNoClickCanUseIsNoMove) {
  // King's Way before its one redeal, no Ace set aside: the spent stock gives nothing
  // back, whatever the pass counter says.
  ASSERT_TRUE(deal(341));
  emptyAllPiles();
  put(game->Tableau(1), card(13, Hearts));
  ASSERT_NE(board().Rotation_Counter(), board().Rotation_Number);
  ASSERT_EQ(game->Stock->ShowEmpty(), 2);
  EXPECT_TRUE(game->CheckStuck());
  // An Ace set aside rings the stock for the redeal.
  put(game->Reserve(1), card(1, Spades));
  game->Stock->SetShowEmpty(3);
  EXPECT_FALSE(game->CheckStuck());
  // New Manner and Barricade: the stock's face-up card is played like any other, and a
  // King nothing takes is no move.
  for (int n : {51, 52}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    put(game->Tableau(1), card(2, Hearts));
    put(game->Tableau(2), card(2, Spades));
    put(game->Stock, card(13, Clubs));
    EXPECT_TRUE(game->CheckStuck());
    // An Ace there goes to a foundation.
    game->Stock->RemoveCard(card(13, Clubs));
    put(game->Stock, card(1, Clubs));
    EXPECT_FALSE(game->CheckStuck());
  }
}

TEST_F(StuckTest, ATopCardOnlyADragCanCarryIsAMoveWherePlayersDrag) {
  // Simple Simon and Will o' the Wisp take a card of another suit by a click only at the
  // base of its run (or only alone), but a drag of the top card by the drop rule. The
  // Queen of Hearts on its King goes onto the King of Diamonds by a drag alone; no other
  // top card goes anywhere.
  for (int n : {226, 250}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n));
    clear();
    if (game->Stock) game->Stock->SetShowEmpty(2);
    put(T(1), card(13, Hearts));
    put(T(1), card(12, Hearts));
    put(T(2), card(13, Diamonds));
    const TCard* singles[] = {card(9, Clubs), card(7, Diamonds), card(5, Spades), card(3, Clubs),
                              card(1, Hearts), card(9, Spades), card(7, Clubs),   card(5, Hearts)};
    for (int i = 3; i <= game->GroupCount(GameSession::TableauSlots); ++i)
      put(T(i), const_cast<TCard*>(singles[i - 3]));
    ASSERT_FALSE(accepts(T(2), card(12, Hearts))) << "no click move";
    ctx->DragToMove = false;
    EXPECT_TRUE(game->CheckStuck()) << "clicks only: nothing to do";
    ctx->DragToMove = true;
    EXPECT_FALSE(game->CheckStuck()) << "the drag is a move";
    // Made as the demonstration makes a drag (the hand-made piles keep the deal's
    // stacking order on the screen, so a pointer would find the King over the Queen).
    card(12, Hearts)->PlayMoveTo(T(2));
    EXPECT_EQ(card(12, Hearts)->HostDeck, T(2));
  }
}

TEST_F(StuckTest, TheRedealThatSpendsTheLastPassShowsTheCross) {
  // Redeals after which no deal from the stock takes the ring away: Twilight Zone's
  // stock is played from by hand, King Solomon's Cave deals what it gathers out at once,
  // and Display's second-pass stock may turn an empty waste over. The stock must show
  // the cross from the click that spends the last pass, or once it is empty again its
  // ring promises a redeal no click makes and the game is never reported stuck.
  game->Custom[0] = {388, 2, 1, 0, 0, 0, 0};  // Display with a second redeal
  game->Custom[1] = {102, 1, 1, 0, 0, 0, 0};  // King Solomon's Cave with one redeal
  struct Case {
    int game;
    int clicksBeforeTheLast;  // on the empty pass stock, reaching the last pass
  };
  for (const Case& k : {Case{239, 0}, Case{1001, 0}, Case{1000, 1}}) {
    SCOPED_TRACE(k.game);
    ASSERT_TRUE(deal(k.game));
    clear();
    board().WarnEnabled = false;
    board().SetRotation_Counter(board().Rotation_Number - 1 - k.clicksBeforeTheLast);
    for (int i = 0; i < k.clicksBeforeTheLast; ++i) game->Waste->Click();
    put(game->Waste, card(5, Hearts));
    ASSERT_TRUE(game->Stock->IsEmpty());
    ASSERT_EQ(game->DealingPile(), game->Stock) << "a redeal is left";
    game->Stock->Click();
    ASSERT_EQ(board().Rotation_Counter(), board().Rotation_Number);
    EXPECT_EQ(game->Stock->ShowEmpty(), 2);
    while (TCard* c = game->Stock->TopCard) game->Stock->RemoveCard(c);
    EXPECT_EQ(game->DealingPile(), nullptr) << "no click redeals";
  }
}

TEST_F(StuckTest, AllFoundationsCompleteCountsFullPiles) {
  ASSERT_TRUE(deal(187));
  TDeckArray f = game->SlotGroup(GameSession::FoundationSlots);
  emptyAllPiles();
  for (int i = 1; i <= 4; ++i)
    for (int r = 1; r <= 13; ++r) put(f[i], card(r, i));
  EXPECT_TRUE(GameSession::AllFoundationsComplete(f, 4));
  EXPECT_FALSE(GameSession::AllFoundationsComplete(f, 8));
  EXPECT_TRUE(GameSession::AllFoundationsComplete(f, 0));
  f[2] = nullptr;
  EXPECT_FALSE(GameSession::AllFoundationsComplete(f, 4));
}

}  // namespace
}  // namespace orv::test
