// Every reader of a variation's redeal budget against the budget its row gives
// (tests/session/RedealBudgets.h): the status bar's redeals panel on the dealt board and
// the rules page's facts. The session's RedealBudgetTest holds the dealt budget to the
// row, and the stuck sweep plays the endless stocks past every limit.
#include "GameFacts.h"

#include "games/GameFixture.h"
#include "mainwindow/StatusBar.h"
#include "tests/session/RedealBudgets.h"

#include <optional>
#include <string>

namespace orv::test {
namespace {

// What the panel shows for a budget of each kind: the redeals left, "Unlimited" for every
// game that redeals or restacks without limit (the panel reads the number alone, so a
// setup that left it as New Game set it would show none), nothing where the game has no
// redeal.
std::optional<QString> PanelFor(const TRedealBudget& B) {
  if (B.Unlimited()) return QStringLiteral("Redeals: Unlimited");
  if (B.Counter == 1 && B.Number > 1) return QStringLiteral("Redeals: %1").arg(B.Number - 1);
  return std::nullopt;
}

// What the rules page says of it.
QString FactsFor(const TRedealBudget& B) {
  if (B.Unlimited()) return QStringLiteral("Unlimited redeals");
  if (B.Counter == 1 && B.Number == 2) return QStringLiteral("One redeal");
  if (B.Counter == 1 && B.Number > 2) return QStringLiteral("%1 redeals").arg(B.Number - 1);
  return QStringLiteral("No redeal");
}

class RedealBudgetReadersTest : public GameTest {};

TEST_F(RedealBudgetReadersTest, ThePanelAndTheRulesPageSayTheBudgetEveryRowGives) {
  helpgen::FactsDealer dealer(1, 0);
  int unlimitedPanels = 0;
  for (int n = 0; n < GameCount; ++n) {
    const TRedealBudget budget = ExpectedBudget(n);
    const TOwnBudget* own = OwnBudgetRow(n);
    const std::string name = std::to_string(n) + " " + std::string(GameNames[static_cast<size_t>(n)]) +
                             (own ? std::string(" (") + own->Reason + ")" : std::string());
    ASSERT_TRUE(deal(n, 4)) << name;
    const std::optional<QString> panel = RedealPanelText(board().Rotation_Number, board().Rotation_Counter());
    EXPECT_EQ(panel.value_or(QStringLiteral("no panel")).toStdString(),
              PanelFor(budget).value_or(QStringLiteral("no panel")).toStdString())
        << name;
    unlimitedPanels += panel == QStringLiteral("Redeals: Unlimited");
    EXPECT_EQ(dealer.Facts(n).Redeals.toStdString(), FactsFor(budget).toStdString()) << name;
  }
  EXPECT_GT(unlimitedPanels, 10);
  // The endless stocks the stuck test never calls stuck: the page and the panel say so,
  // the restacking games' as well as the redealing ones'.
  for (const TNeverStuck& row : NeverStuckGames) {
    EXPECT_EQ(dealer.Facts(row.Game).Redeals.toStdString(), "Unlimited redeals") << row.Game << ": " << row.Reason;
    ASSERT_TRUE(deal(row.Game, 4));
    EXPECT_EQ(RedealPanelText(board().Rotation_Number, board().Rotation_Counter()),
              std::optional<QString>(QStringLiteral("Redeals: Unlimited")))
        << row.Game << ": " << row.Reason;
  }
}

}  // namespace
}  // namespace orv::test
