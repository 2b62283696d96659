// Every reader of a variation's redeal budget against the budget its row gives
// (tests/session/RedealBudgets.h): the redeals panel a real main window's status bar
// shows once the game is dealt, and the rules page's facts. The session's
// RedealBudgetTest holds the dealt budget to the row, and the stuck sweep plays the
// endless stocks past every limit.
#include "GameFacts.h"

#include "MainWindowHome.h"
#include "OrvResources.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/StatusBar.h"
#include "session/PlayCommands.h"
#include "tests/session/RedealBudgets.h"

#include <gtest/gtest.h>

#include <memory>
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

class ReadersMain : public TMain_F {
 public:
  explicit ReadersMain(TMainEnvironment Env) : GameSession(static_cast<GameUiPort&>(*this)), TMain_F(std::move(Env)) {}
  int ExecModal(QDialog&) override { return 2; }
};

class RedealBudgetReadersTest : public ::testing::Test, protected MainWindowHome {
 protected:
  static void SetUpTestSuite() { orvInitResources(); }
  void SetUp() override {
    // Dealt on the window's own session, without painting every card of 390 deals: no
    // card size chosen per layout, no slides, the board's view detached meanwhile.
    store({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")},
           {QStringLiteral("AutoCardSizing"), QStringLiteral("0")},
           {QStringLiteral("StatusBar"), QStringLiteral("1")}});
    win = std::make_unique<ReadersMain>(environment());
    win->Board().SuppressAnimation = true;
    view = win->Board().Presenter();
    win->Board().SetPresenter(nullptr);
    win->resize(900, 600);
    win->show();
  }
  void TearDown() override { win->Board().SetPresenter(view); }

  // The redeals panel of the status bar once game N is dealt by the window's New Game:
  // its text as drawn, or "no panel" where it has no width.
  std::string panelAfterDealing(int N) {
    win->GameNumber = N;
    win->ReplayDeal = 1;
    win->DealNumber = 4;
    if (!win->Menus->Commands().NewGame()) return "not dealt";
    const TStatusBar& bar = win->StatusBar();
    if (!bar.isVisible()) return "no status bar";
    if (!bar.panels().visible(StatusPanels::Redeals)) return "no panel";
    return bar.shownText(StatusPanels::Redeals).toStdString();
  }

  ScopedEngineContext ctx;
  std::unique_ptr<ReadersMain> win;
  BoardPresenter* view = nullptr;
};

TEST_F(RedealBudgetReadersTest, ThePanelAndTheRulesPageSayTheBudgetEveryRowGives) {
  helpgen::FactsDealer dealer(1, 0);
  int unlimitedPanels = 0;
  for (int n = 0; n < GameCount; ++n) {
    const TRedealBudget budget = ExpectedBudget(n);
    const TOwnBudget* own = OwnBudgetRow(n);
    const std::string name = std::to_string(n) + " " + std::string(GameNames[static_cast<size_t>(n)]) +
                             (own ? std::string(" (") + own->Reason + ")" : std::string());
    const std::string panel = panelAfterDealing(n);
    EXPECT_EQ(panel, PanelFor(budget).value_or(QStringLiteral("no panel")).toStdString()) << name;
    unlimitedPanels += panel == "Redeals: Unlimited";
    EXPECT_EQ(dealer.Facts(n).Redeals.toStdString(), FactsFor(budget).toStdString()) << name;
  }
  EXPECT_GT(unlimitedPanels, 10);
  // The endless stocks the stuck test never calls stuck: the page and the panel say so,
  // the restacking games' as well as the redealing ones'.
  for (const TNeverStuck& row : NeverStuckGames) {
    EXPECT_EQ(dealer.Facts(row.Game).Redeals.toStdString(), "Unlimited redeals") << row.Game << ": " << row.Reason;
    EXPECT_EQ(panelAfterDealing(row.Game), "Redeals: Unlimited") << row.Game << ": " << row.Reason;
  }
}

}  // namespace
}  // namespace orv::test
