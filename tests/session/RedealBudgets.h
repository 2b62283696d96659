#pragma once

// The redeal budget each variation deals with, and the games the stuck test never calls
// stuck because their stock turns without limit. Each row has more than one reader: the
// stock's play, the status bar's redeals panel and the rules page's facts all read the
// board's budget, and each is checked against the row (RedealBudgetTest in the session's
// tests, RedealBudgetReadersTest in the main window's; the play of the endless stocks in
// StuckSweepTest).

#include "session/GameTables.h"

#include <algorithm>
#include <iterator>

namespace orv::test {

// The board's budget after the deal: Rotation_Number and Rotation_Counter.
struct TRedealBudget {
  int Number, Counter;
  friend bool operator==(const TRedealBudget&, const TRedealBudget&) = default;
  // Redeals without limit: the counter or the number says so, and no pass is counted.
  bool Unlimited() const { return Number == RedealCode::Unlimited || Counter == RedealCode::Unlimited; }
};

// The setups that lay out a budget of their own, not the one the rules row's redeal
// value gives, and why.
struct TOwnBudget {
  int Game;
  TRedealBudget Budget;
  const char* Reason;
};
constexpr const char* RowUnread =
    "its setup never reads the row's redeal value: the stock deals and is not redealt (the value may not be "
    "changed, so the custom-rules dialog shows it empty and the custom game's sheet \"Undefined\")";
constexpr TOwnBudget OwnBudgetGames[] = {
    {13, {3, 1}, "Pharaoh's setup sets two redeals (its row's redeal value is 0)"},
    {51, {-1, -1}, RowUnread},
    {52, {-1, -1}, RowUnread},
    {53, {2, 1}, "Alternative's setup sets one redeal (its row's redeal value is 0)"},
    {81, {-1, -1}, RowUnread},
    {82, {-1, -1}, RowUnread},
    {111, {-2, -2}, "Cruel restacks without limit: its setup sets counter and number to -2 (its row's value is 0)"},
    {163, {9, 1}, "Picture Gallery's setup sets eight redeals itself (its row's redeal value is 0)"},
    {172, {11, 1}, "Shifting Depots' setup sets ten redeals itself (its row's redeal value is 0)"},
    {173, {9, 1}, "Ingenuous' setup sets eight redeals itself (its row's redeal value is 0)"},
    {184, {9, 1}, "Inside Out's setup sets its eight reversals itself; the row does not hold them"},
    {252, {-2, -2}, "Perpetual Motion redeals without limit: its setup sets counter and number to -2"},
    {256, {-2, -2},
     "Selective Canfield redeals its three-card stock without limit: counter and number both -2 (with the number "
     "left at -1 the three-card redeal would refuse every pass)"},
    {258, {-2, -2}, "Amazons gathers and deals again without limit: its setup sets counter and number to -2"},
    {280, {3, 1}, "Persian Patience's setup sets two redeals (its row's redeal value is 0)"},
    {339, {9, 1}, "Mathematics' setup sets eight redeals itself (its row's redeal value is 0)"},
    {341, {2, 1}, "King's Way's setup sets one redeal (its row's redeal value is 0)"},
    {366, {3, 1}, "Jubilee's setup sets two redeals (its row's redeal value is 0)"},
    {368, {3, 1}, "Louisa's setup sets two redeals (its row's redeal value is 0)"},
    {369, {2, 1}, "Octave's setup sets one redeal (its row's redeal value is 0)"},
    {374, {17, 1}, "Matrimony's setup sets sixteen redeals (its row's redeal value is 0)"},
};

inline const TOwnBudget* OwnBudgetRow(int Game) {
  const auto* r = std::find_if(std::begin(OwnBudgetGames), std::end(OwnBudgetGames),
                               [Game](const TOwnBudget& x) { return x.Game == Game; });
  return r == std::end(OwnBudgetGames) ? nullptr : r;
}

// The budget the deal of a built-in game must leave: its own where its setup lays one
// out, else the rules row's (n: counter 1 of n + 1 passes; -1 none; -2 unlimited; 0 the
// board as New Game leaves it, no redeal).
inline TRedealBudget ExpectedBudget(int Game) {
  if (const TOwnBudget* own = OwnBudgetRow(Game)) return own->Budget;
  const int code = GameRulesTable[static_cast<size_t>(Game)].Redeals;
  if (code >= 1 && code <= RedealCode::MaxCount) return {code + 1, 1};
  if (code == RedealCode::Unlimited) return {code, code};
  return {RedealCode::NoRedeal, RedealCode::NoRedeal};
}

// The games whose dead ends the stuck test's own rules never call stuck, and why: each
// is turned past every redeal limit (StuckSweepTest's turnsWithoutLimit) and must still
// turn, and its budget must say it turns without limit.
struct TNeverStuck {
  int Game;
  const char* Reason;
};
constexpr const char* EndlessRedeals =
    "redeals without limit: the stock can always be turned again, which the stuck test counts as a move";
constexpr const char* EndlessRestacks =
    "restacks the tableau from its empty stock as often as the player likes: the stock keeps its redeal look, "
    "which the stuck test counts as a move, even where the restack lays every card back where it lay";
constexpr TNeverStuck NeverStuckGames[] = {
    {18, EndlessRedeals},  {33, EndlessRestacks}, {102, EndlessRedeals}, {105, EndlessRedeals},
    {111, EndlessRestacks}, {194, EndlessRedeals}, {195, EndlessRedeals}, {230, EndlessRedeals},
    {254, EndlessRedeals}, {255, EndlessRedeals}, {256, EndlessRedeals}, {257, EndlessRedeals},
    {258, "gathers its piles and deals them again whenever the stock is out, without limit: the click on the "
          "stock always changes the board"},
    {270, EndlessRedeals},
};

inline const TNeverStuck* NeverStuckRow(int Game) {
  for (const TNeverStuck& r : NeverStuckGames)
    if (r.Game == Game) return &r;
  return nullptr;
}

}  // namespace orv::test
