// The rules row's "may the user change it" flags have two halves: the custom-rules
// dialog lets the rule change (its combo boxes are enabled by the flag; CustomRulesTest),
// and the base's setup deals a custom game with the rule changed. Every rule a base
// lets change must change the custom game it deals: its piles' rules, their fill and
// group rules, the cards a stock click turns or the redeal budget.
#include "games/GameFixture.h"

#include "session/GameTables.h"

#include <array>
#include <string>

namespace orv::test {
namespace {

// The fields of a rules row that a custom game may change.
enum class TField { Redeals, DealCount, Tableau, Empty, Group, Foundation };
constexpr const char* FieldNames[] = {"redeals", "cards per stock click", "tableau rule", "empty tableau",
                                      "group moves", "foundation rule"};

struct TIgnoredRule {
  int Game;
  TField Field;
  const char* Reason;
};
// None today: Super Flower Garden's row no longer offers the cards per stock click its
// stock never turns, and this test holds every rule a row offers to its deal.
constexpr std::array<TIgnoredRule, 0> IgnoredRules{};
const TIgnoredRule* IgnoredRow(int Game, TField Field) {
  for (const TIgnoredRule& r : IgnoredRules)
    if (r.Game == Game && r.Field == Field) return &r;
  return nullptr;
}

class CustomRulesHonouredTest : public GameTest {
 protected:
  // What a custom game's rules reach on the dealt board.
  std::string rulesOnBoard() {
    std::string out = wholePosition() + PileWiring(board());
    for (const TDeck* d : board().Decks())
      out += std::to_string(reinterpret_cast<std::uintptr_t>(d->GroupRule)) + (d->IsFreeCell ? " cell" : "") + "\n";
    out += "deal " + std::to_string(game->StockDealCount) + " budget " + std::to_string(board().Rotation_Number) +
           "/" + std::to_string(board().Rotation_Counter());
    return out;
  }
  std::string dealCustom(int Base, const TCustomGameRules& Rules) {
    game->Custom[0] = Rules;
    game->Custom[0].BaseGame = Base;
    if (!deal(FirstCustomGameNumber, 7)) return "not dealt";
    return rulesOnBoard();
  }
};

int Other(TField F, int Value) {
  switch (F) {
    case TField::Redeals: return Value == -1 ? 2 : -1;
    case TField::DealCount: return Value == 3 ? 1 : 3;
    case TField::Tableau: return Value == 32 ? 34 : 32;
    case TField::Empty: return Value == 1 ? 0 : 1;
    case TField::Group: return Value == 8 ? 9 : 8;
    case TField::Foundation: return Value >= 128 ? (Value == 131 ? 128 : 131) : (Value == 3 ? 0 : 3);
  }
  return Value;
}

TEST_F(CustomRulesHonouredTest, EveryRuleABaseLetsChangeChangesTheCustomGameItDeals) {
  int tried = 0;
  std::string ignored;
  for (int n = 0; n < GameCount; ++n) {
    const TGameRulesRec& r = GameRulesTable[static_cast<size_t>(n)];
    if (!r.IsCustomizable()) continue;
    const TCustomGameRules asRow{n, r.Redeals, r.DealCount, r.TableauBuild, r.EmptyTableau, r.GroupMove,
                                r.FoundationBuild};
    const std::string asBase = dealCustom(n, asRow);
    const struct {
      TField Field;
      bool Editable;
      int TCustomGameRules::*Value;
    } fields[] = {
        {TField::Redeals, r.RedealsEditable(), &TCustomGameRules::Redeals},
        {TField::DealCount, (r.DealCountEditable & 0xFF) != 0, &TCustomGameRules::DealCount},
        {TField::Tableau, (r.TableauBuildEditable & 0xFF) != 0, &TCustomGameRules::TableauBuild},
        {TField::Empty, (r.EmptyTableauEditable & 0xFF) != 0, &TCustomGameRules::EmptyTableau},
        {TField::Group, (r.GroupMoveEditable & 0xFF) != 0, &TCustomGameRules::GroupMove},
        {TField::Foundation, (r.FoundationBuildEditable & 0xFF) != 0, &TCustomGameRules::FoundationBuild},
    };
    for (const auto& f : fields) {
      if (!f.Editable) continue;
      TCustomGameRules changed = asRow;
      changed.*f.Value = Other(f.Field, asRow.*f.Value);
      ++tried;
      const bool same = dealCustom(n, changed) == asBase;
      if (const TIgnoredRule* known = IgnoredRow(n, f.Field)) {
        EXPECT_TRUE(same) << n << ": the custom game now follows its " << FieldNames[static_cast<int>(f.Field)]
                          << ", yet the table says: " << known->Reason;
        continue;
      }
      if (same)
        ignored += "\n" + std::to_string(n) + " " + std::string(GameNames[static_cast<size_t>(n)]) + ": " +
                   FieldNames[static_cast<int>(f.Field)] + " " + std::to_string(asRow.*f.Value) + " -> " +
                   std::to_string(changed.*f.Value);
    }
  }
  EXPECT_EQ(ignored, "") << "rules a base lets change, yet its custom game deals the same with them changed";
  EXPECT_GT(tried, 500);
}

}  // namespace
}  // namespace orv::test
