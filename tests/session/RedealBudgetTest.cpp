// The redeal budget every variation deals with is the one its row gives: the rules
// row's redeal value, or the budget its setup lays out itself (RedealBudgets.h). The
// stuck sweep plays the endless stocks past every limit; here their budget must say they
// have none, which the status bar's panel and the rules page read (the main window's
// RedealBudgetReadersTest).
#include "games/GameFixture.h"
#include "tests/session/RedealBudgets.h"

#include <string>

namespace orv::test {
namespace {

class RedealBudgetTest : public GameTest {};

TEST_F(RedealBudgetTest, EveryVariationDealsWithTheBudgetItsRowGives) {
  for (int n = 0; n < GameCount; ++n) {
    const std::string name = std::to_string(n) + " " + std::string(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n, 4)) << name;
    const TRedealBudget dealt{board().Rotation_Number, board().Rotation_Counter()};
    const TRedealBudget expected = ExpectedBudget(n);
    const TOwnBudget* own = OwnBudgetRow(n);
    EXPECT_EQ(dealt.Number, expected.Number) << name << (own ? std::string(": ") + own->Reason : std::string());
    EXPECT_EQ(dealt.Counter, expected.Counter) << name << (own ? std::string(": ") + own->Reason : std::string());
  }
  // A row of its own is one the rules row alone would not give.
  for (const TOwnBudget& own : OwnBudgetGames) {
    const int code = GameRulesTable[static_cast<size_t>(own.Game)].Redeals;
    const TRedealBudget fromRow = code >= 1 && code <= RedealCode::MaxCount ? TRedealBudget{code + 1, 1}
                                  : code == RedealCode::Unlimited         ? TRedealBudget{code, code}
                                                                          : TRedealBudget{-1, -1};
    EXPECT_FALSE(fromRow == own.Budget) << own.Game << ": the row gives the same budget; the line is not needed";
  }
}

// A game the stuck test never calls stuck because its stock turns without limit has a
// budget that says so: the three-card stock's redeal, the panel and the rules page all
// read it.
TEST_F(RedealBudgetTest, EveryEndlessStockHasABudgetWithoutLimit) {
  for (const TNeverStuck& row : NeverStuckGames) {
    const std::string name = std::to_string(row.Game) + " " + std::string(GameNames[static_cast<size_t>(row.Game)]);
    EXPECT_TRUE(ExpectedBudget(row.Game).Unlimited()) << name << ": " << row.Reason;
    ASSERT_TRUE(deal(row.Game, 4)) << name;
    EXPECT_TRUE((TRedealBudget{board().Rotation_Number, board().Rotation_Counter()}.Unlimited()))
        << name << ": " << row.Reason;
  }
}

}  // namespace
}  // namespace orv::test
