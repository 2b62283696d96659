// The building tip in the status bar belongs to the piles on the board: a new game
// never shows the tip of a pile of the game before, and a stock's tip says what its
// click does.
#include "tests/session/PlayCommandsFixture.h"

#include "cardtable/TBoardItem.h"

namespace orv::test {
namespace {

constexpr int Canfield = 3, Pyramid = 67, DoubleKlondike = 187;

class StatusTipTest : public PlayCommandsTest {};

TEST_F(StatusTipTest, ANewGameNeverShowsTheTipOfThePilesBefore) {
  game->Settings.Confirm_New_Game = false;
  ASSERT_TRUE(deal(Canfield));
  board().TipsInStatus = true;
  // The pointer rests on a tableau pile.
  TDeck* tableau = nullptr;
  for (TBoardItem* item : board().Components())
    if (item->ItemKind() == TBoardItem::Kind::Deck &&
        static_cast<TDeck*>(item)->TipString.startsWith(QStringLiteral("Build the Tableau")))
      tableau = static_cast<TDeck*>(item);
  ASSERT_NE(tableau, nullptr);
  tableau->ShowDeckInfo();
  ASSERT_TRUE(board().StatusTip().startsWith(QStringLiteral("Build the Tableau")));
  const int refreshes = ui.StatusRefreshes;
  ASSERT_TRUE(deal(Pyramid));
  EXPECT_TRUE(board().StatusTip().isEmpty());
  EXPECT_GT(ui.StatusRefreshes, refreshes);

  // Klondike's three-card stock, then Double Klondike's one-card stock.
  ASSERT_TRUE(deal(Klondike));
  game->Stock->ShowDeckInfo();
  EXPECT_EQ(board().StatusTip(), QStringLiteral("Click on the Stock to deal three cards at a time to the waste pile"));
  ASSERT_TRUE(deal(DoubleKlondike));
  EXPECT_TRUE(board().StatusTip().isEmpty());
  game->Stock->ShowDeckInfo();
  EXPECT_EQ(board().StatusTip(), QStringLiteral("Click on the Stock to turn over a card to the waste pile"));
  const int waste = game->Waste->DuzizCount();
  game->Stock->Click();
  EXPECT_EQ(game->Waste->DuzizCount() + (game->WasteFan ? game->WasteFan->DuzizCount() : 0), waste + 1)
      << "one card per click";
}

}  // namespace
}  // namespace orv::test
