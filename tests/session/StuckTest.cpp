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
