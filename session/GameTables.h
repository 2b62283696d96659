#pragma once

// The constant tables of the built-in variations and the small lookups over them.
// Everything here is generated from the one list in session/GameList.inc.
//
// Every lookup that takes a game number checks it first: numbers outside the
// built-in range (negative ones, 390..999, 0x80000000 read back from a damaged
// file) never index a table. Custom games (1000 + n) are answered through a
// TCustomGameSource when the caller has one.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <QString>

namespace orv {

inline constexpr int GameCount = 390;
inline constexpr int FirstCustomGameNumber = 1000;
// What New Game deals when the base number names no variation.
inline constexpr int FallbackGameNumber = 0;  // Windmill
inline constexpr int GameNameMaxBytes = 29;

// Twelve 32-bit values: six pairs of "may the user change it" and the value.
struct TGameRulesRec {
  // Low byte: the variation may become a custom game. Second byte: the number of
  // redeals may be changed. The upper two bytes stay zero.
  std::int32_t Editable;
  std::int32_t Redeals;
  std::int32_t DealCountEditable;
  std::int32_t DealCount;
  std::int32_t TableauBuildEditable;
  std::int32_t TableauBuild;
  std::int32_t EmptyTableauEditable;
  std::int32_t EmptyTableau;
  std::int32_t GroupMoveEditable;
  std::int32_t GroupMove;
  std::int32_t FoundationBuildEditable;
  std::int32_t FoundationBuild;

  constexpr bool IsCustomizable() const { return (Editable & 0xFF) != 0; }
  constexpr bool RedealsEditable() const { return ((Editable >> 8) & 0xFF) != 0; }
};
static_assert(sizeof(TGameRulesRec) == 12 * 4);

// Redeal codes, as stored in the rules rows and in custom game records.
namespace RedealCode {
inline constexpr int NotSet = 0;  // no standard stock, or the setup sets its own budget
inline constexpr int NoRedeal = -1;
inline constexpr int Unlimited = -2;
inline constexpr int MaxCount = 8;  // 1..8: that many redeals after the first pass
}  // namespace RedealCode

// Build rule codes: a direction plus a method.
namespace BuildCode {
inline constexpr int Up = 0;
inline constexpr int Down = 32;
inline constexpr int UpAndDown = 64;
inline constexpr int InSuit = 0;
inline constexpr int SameColor = 1;
inline constexpr int AlternateColor = 2;
inline constexpr int RegardlessOfSuit = 3;
inline constexpr int OtherSuit = 4;
inline constexpr int AnyCard = 9;  // also 41 and 73
// Foundation codes 128..132 build like 0..4; only the rules dialog tells them apart.
inline constexpr int FixedUp = 128;
}  // namespace BuildCode

namespace EmptyTableauCode {
inline constexpr int None = 0;
inline constexpr int AnyCard = 1;  // any card or legal run
inline constexpr int KingOrBelowBase = 2;
}  // namespace EmptyTableauCode

namespace GroupMoveCode {
inline constexpr int SingleCard = 8;
inline constexpr int AnyGroup = 9;
}  // namespace GroupMoveCode

// The rule code for moving groups: the tableau's direction with the group's method,
// so tableau 34 with group 2 gives 34 and with group 9 gives 41 (any card). A
// single-card game gets a code with no rule behind it (34 with 8 gives 40).
constexpr int GroupRuleCode(int TableauBuild, int GroupMove) {
  return (TableauBuild / 16) * 16 + GroupMove;
}

// Pixel extent of the dealt layout at the normal card size; 0 x 0 = not measured yet.
struct TLayoutSize {
  std::int32_t Width;
  std::int32_t Height;
  constexpr bool IsKnown() const { return Width > 0 && Height > 0; }
};

// One row of the variation table.
struct TVariation {
  int Number;
  std::string_view Name;
  std::string_view SetupName;  // the setup member, e.g. "Klondike_Setup"
  int SetupOwner;              // the lowest game number that uses the same setup
  TGameRulesRec Rules;
  bool AutoPlay;
  TLayoutSize Layout;
};

extern const std::array<TVariation, GameCount> Variations;
extern const std::array<std::string_view, GameCount> GameNames;
extern const std::array<TGameRulesRec, GameCount> GameRulesTable;
extern const std::array<TLayoutSize, GameCount> GameLayoutSizes;
inline constexpr int AutoPlayGameCount = 251;
extern const std::array<int, AutoPlayGameCount> AutoPlayGames;  // ascending

// What the lookups need to know about the custom games list; the list itself
// implements it. Indexes are 0-based (custom game n has game number 1000 + n).
class TCustomGameSource {
 public:
  virtual ~TCustomGameSource() = default;
  virtual int CustomGameCount() const = 0;
  virtual QString CustomGameName(int Index) const = 0;
  virtual int CustomGameBase(int Index) const = 0;
};

constexpr bool IsBuiltInGame(int GameNumber) {
  return GameNumber >= 0 && GameNumber < GameCount;
}
constexpr bool IsCustomGameNumber(int GameNumber) {
  return GameNumber >= FirstCustomGameNumber;
}
// The base number New Game dispatches on: itself when it names a variation,
// else the fallback.
constexpr int DispatchGameNumber(int BaseGameNumber) {
  return IsBuiltInGame(BaseGameNumber) ? BaseGameNumber : FallbackGameNumber;
}

// The variation a game plays with: itself for a built-in game, the base of an
// existing custom game whose base is a built-in game; -1 for anything else.
int BaseGameNumberOf(int GameNumber, const TCustomGameSource* Custom = nullptr);

// Range-checked row access; nullptr outside 0..389.
const TVariation* VariationOf(int GameNumber);
const TGameRulesRec* GameRules(int GameNumber);
// 0 x 0 outside 0..389 and for sizes not measured yet.
TLayoutSize GameLayoutSize(int GameNumber);

// Below 1000 the built-in name; from 1000 the custom game's name. An empty string
// for numbers that name nothing.
QString GameName(int GameNumber, const TCustomGameSource* Custom = nullptr);
// A custom game answers as its base variation.
bool GameHasAutoPlay(int GameNumber, const TCustomGameSource* Custom = nullptr);
// Exact, case-sensitive: built-in names first, then the custom games' names.
// Modify Rules is offered for a built-in variation whose row lets it become a custom
// game; never for other numbers (custom games are offered by their own test).
bool IsRulesCustomizable(int GameNumber);

bool GameNameExists(const QString& Name, const TCustomGameSource* Custom = nullptr);

// The setup member a variation deals with; empty outside 0..389.
std::string_view GameSetupName(int GameNumber);
// Every game dealt by the same setup as GameNumber (itself included), ascending;
// empty outside 0..389.
std::vector<int> GamesSharingSetup(int GameNumber);

// The number of piles of a slot group: entries before the first null one.
template <class Pile>
int DeckArrayLength(std::span<Pile* const> Piles) {
  int n = 0;
  for (Pile* p : Piles) {
    if (p == nullptr) break;
    ++n;
  }
  return n;
}
template <class Pile, std::size_t N>
int DeckArrayLength(Pile* const (&Piles)[N]) {
  return DeckArrayLength(std::span<Pile* const>(Piles, N));
}
template <class Pile, std::size_t N>
int DeckArrayLength(const std::array<Pile*, N>& Piles) {
  return DeckArrayLength(std::span<Pile* const>(Piles));
}

}  // namespace orv
