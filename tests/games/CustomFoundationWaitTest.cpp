// A custom game deals with its base's setup and the rules it changed. Whether its
// foundations wait for safe cards follows the tableau rule it builds by: foundations and
// tableau building the same cards in opposite directions stop waiting, and automatic play
// then sends every card a foundation takes. Many setups lay that wait out themselves (the
// foundations made after the tableau, the base fixed after the deal, the flag set by
// hand), where the base game's own rules may never show it: Shamrocks builds its fans up
// or down regardless of suit, so its foundations wait either way, and only a custom
// Shamrocks built in suit stops them. Every base that may become a custom game with
// another tableau rule is dealt with each such rule.
#include "games/GameFixture.h"

#include "cardtable/Rules.h"
#include "session/GameTables.h"
#include "session/RuleCodes.h"

#include <algorithm>
#include <string>

namespace orv::test {
namespace {

// The bases whose setup fixes the foundations' wait whatever the tableau builds.
struct TFixedWait {
  int Game;
  bool Wait;
  const char* Reason;
};
constexpr TFixedWait FixedWaitBases[] = {
    {88, true, "Caprice sets Wait on both sets after its tableau: only safe cards are played automatically"},
    {317, false, "Forest Glade's rows build up in suit by twos and are made by its setup with Wait off"},
    {382, false, "Adela's three foundation rows are made by its setup with Wait off"},
    {383, false, "Herring-Bone's three foundation rows are made by its setup with Wait off"},
};

// The bases whose automatic play sends only some of the cards the foundations take, even
// where they do not wait, and why.
struct TPartPlay {
  int Game;
  const char* Reason;
};
constexpr TPartPlay PartPlayBases[] = {
    {12, "Turncoats' handler plays the Aces only; other cards go up by the player"},
    {51, "New Manner's handler plays base cards only"},
    {52, "Barricade's handler plays base cards only"},
    {129, "Chessboard has no check handler until the player's first foundation card fixes the base"},
    {131, "Guard of Honour has no check handler until a first foundation card fixes the base"},
    {174, "Dutchess has no check handler until the player's first foundation card chooses the base"},
    {273, "House on the Hill's handler makes no base-card step: its Aces and Kings wait for the player"},
    {284, "Queen of Italy deals as Terrace: no check handler until a first foundation card fixes the base"},
    {306, "Colonel plays only cards with nothing below them in their column"},
    {382, "Adela's handler makes no automatic move"},
};

// The bases with no foundation pile for a wait to belong to.
constexpr TPartPlay NoFoundationBases[] = {
    {180, "Scorpion sends complete runs off the table; it has no foundation pile"},
    {222, "Wasp plays as Scorpion"},
    {225, "Open Scorpion plays as Scorpion"},
    {300, "Bob's Scorpion plays as Scorpion"},
};

template <class Row, std::size_t N>
const Row* RowOf(const Row (&Table)[N], int Game) {
  const auto* r = std::find_if(std::begin(Table), std::end(Table), [Game](const Row& x) { return x.Game == Game; });
  return r == std::end(Table) ? nullptr : r;
}

// The pairs of foundation and tableau rules under which a foundation card can never be
// wanted back on the tableau.
bool OppositeBuilding(TCardRule Found, TCardRule Tab) {
  return (Found == RuleUpInSuit && (Tab == RuleDownInSuit || Tab == RuleUpOrDownInSuit)) ||
         (Found == RuleDownInSuit && (Tab == RuleUpInSuit || Tab == RuleUpOrDownInSuit)) ||
         (Found == RuleUp && (Tab == RuleDown || Tab == RuleUpOrDown)) ||
         (Found == RuleDown && (Tab == RuleUp || Tab == RuleUpOrDown));
}

// Every direction in suit and regardless of suit, and alternate colour each way.
constexpr int TableauCodes[] = {0, 32, 64, 3, 35, 67, 2, 34};

class CustomFoundationWaitTest : public GameTest {
 protected:
  // Custom game 1000: the base's rules row with the tableau rule changed.
  bool dealCustom(int Base, int TableauBuild, std::uint32_t Seed) {
    const TGameRulesRec& r = GameRulesTable[static_cast<size_t>(Base)];
    TCustomGameRules c;
    c.BaseGame = Base;
    c.Redeals = r.Redeals;
    c.DealCount = r.DealCount;
    c.TableauBuild = TableauBuild;
    c.EmptyTableau = r.EmptyTableau;
    c.GroupMove = r.GroupMove;
    c.FoundationBuild = r.FoundationBuild;
    game->Custom[0] = c;
    return deal(FirstCustomGameNumber, Seed);
  }
  // The foundations whose wait the builders lay out: the foundation slots' row, or, in a
  // setup that keeps its foundations elsewhere, the first pile the engine takes for one.
  std::vector<TDeck*> foundationRow() {
    std::vector<TDeck*> row;
    if (TDeck* f = F(1)) {
      for (int i = 1; i <= f->DeckTag; ++i)
        if (F(i)) row.push_back(F(i));
      return row;
    }
    for (TDeck* d : board().Decks())
      if (IsFoundation(*d)) return {d};
    return row;
  }
  // A pile's place among the board's piles, as the positions number them.
  int pileNumber(const TDeck* d) {
    const std::vector<TDeck*> decks = board().Decks();
    return static_cast<int>(std::find(decks.begin(), decks.end(), d) - decks.begin());
  }
  // The check handler run as its timer runs it until the board rests.
  void settle() {
    for (int i = 0; i < 300 && game->GameDealt && !game->Won && game->CheckTimer().HasOnTimer(); ++i) {
      const std::string before = position();
      game->CheckTimer().SetEnabled(true);
      tick();
      if (position() == before) return;
    }
  }
  // The face-up top cards of the tableau and the waste that a foundation of the row takes.
  std::string cardsLeftThatGoHome() {
    std::string left;
    std::vector<TDeck*> sources;
    if (TDeck* t = T(1))
      for (int i = 1; i <= t->DeckTag; ++i)
        if (T(i)) sources.push_back(T(i));
    if (game->Waste) sources.push_back(game->Waste);
    for (TDeck* s : sources) {
      TCard* top = s->TopCard;
      if (!top || !top->Face()) continue;
      for (TDeck* f : foundationRow())
        if (f->OnAddWithRule && accepts(f, top)) {
          left += " card " + std::to_string(top->CardID()) + " on pile " + std::to_string(pileNumber(s));
          break;
        }
    }
    return left;
  }
};

TEST_F(CustomFoundationWaitTest, EveryBasesFoundationsWaitExactlyWhereTheTableauRuleLetsACardBeWantedBack) {
  int bases = 0, cleared = 0;
  for (int n = 0; n < GameCount; ++n) {
    const TGameRulesRec& r = GameRulesTable[static_cast<size_t>(n)];
    if (!r.IsCustomizable() || !r.TableauBuildEditable) continue;
    const std::string name = std::to_string(n) + " " + std::string(GameNames[static_cast<size_t>(n)]);
    ++bases;
    const TPartPlay* none = RowOf(NoFoundationBases, n);
    for (int tab : TableauCodes) {
      ASSERT_TRUE(dealCustom(n, tab, 3)) << name;
      const std::vector<TDeck*> row = foundationRow();
      if (none) {
        EXPECT_TRUE(row.empty()) << "custom " << name << " built by " << tab << " has a foundation, yet the table "
                                 << "says: " << none->Reason;
        continue;
      }
      ASSERT_FALSE(row.empty()) << "custom " << name << " built by " << tab;
      const TFixedWait* fixed = RowOf(FixedWaitBases, n);
      const bool wait = fixed ? fixed->Wait : !OppositeBuilding(row.front()->Rule, RuleForBuildCode(tab));
      cleared += !wait;
      for (TDeck* f : row)
        EXPECT_EQ(f->Wait, wait) << "custom " << name << " built by " << tab << ": foundation pile " << pileNumber(f)
                                 << " under the rule " << RuleName(row.front()->Rule)
                                 << (fixed ? std::string(", yet the table says: ") + fixed->Reason : std::string());
    }
  }
  EXPECT_GT(bases, 150);
  EXPECT_GT(cleared, 150);
  for (const TFixedWait& f : FixedWaitBases) EXPECT_TRUE(GameRulesTable[static_cast<size_t>(f.Game)].TableauBuildEditable);
}

// Where a custom game's foundations no longer wait, its automatic play leaves no card on
// the tableau or the waste that a foundation takes, on three deals each; where its check
// handler plays only some of them, it is seen to leave one somewhere.
TEST_F(CustomFoundationWaitTest, WhereTheFoundationsDoNotWaitAutomaticPlaySendsEveryCardTheyTake) {
  int played = 0;
  for (int n = 0; n < GameCount; ++n) {
    const TGameRulesRec& r = GameRulesTable[static_cast<size_t>(n)];
    if (!r.IsCustomizable() || !r.TableauBuildEditable || RowOf(NoFoundationBases, n)) continue;
    const std::string name = std::to_string(n) + " " + std::string(GameNames[static_cast<size_t>(n)]);
    const TPartPlay* part = RowOf(PartPlayBases, n);
    int left = 0;
    for (int tab : TableauCodes) {
      for (std::uint32_t seed : {1u, 2u, 3u}) {
        ASSERT_TRUE(dealCustom(n, tab, seed)) << name;
        const std::vector<TDeck*> row = foundationRow();
        if (row.empty() || row.front()->Wait || !T(1)) break;
        settle();
        const std::string cards = cardsLeftThatGoHome();
        left += !cards.empty();
        if (!part) {
          EXPECT_EQ(cards, "") << "custom " << name << " built by " << tab << ", deal " << seed << ": its "
                               << "foundations do not wait, yet automatic play left what they take\n"
                               << wholePosition();
          ++played;
        }
      }
    }
    if (part) {
      EXPECT_GT(left, 0) << "custom " << name << " played every card its foundations take on every deal, yet the "
                         << "table says: " << part->Reason;
    }
  }
  EXPECT_GT(played, 300);
}

// Shamrocks' own rules never stop its foundations waiting; built in suit, a custom
// Shamrocks sends a Five of Clubs home onto the Four though no red Four is up.
TEST_F(CustomFoundationWaitTest, ACustomShamrocksBuiltInSuitPlaysACardNoLongerSafe) {
  for (const int tab : {67, 64}) {
    SCOPED_TRACE(tab);
    ASSERT_TRUE(dealCustom(24, tab, 2));
    clear();
    for (int rank = 1; rank <= 4; ++rank) put(F(1), card(rank, Clubs));
    put(T(1), card(9, Hearts));
    put(T(1), card(5, Clubs));
    put(T(2), card(2, Hearts));
    settle();
    EXPECT_EQ(F(1)->DuzizCount(), tab == 64 ? 5 : 4) << wholePosition();
    EXPECT_EQ(T(1)->DuzizCount(), tab == 64 ? 1 : 2);
  }
}

}  // namespace
}  // namespace orv::test
