#pragma once

// Selection information of the built-in variations: difficulty, decks, the
// categories (and user groups) a game belongs to, and its groups of similar games.
//
// The rows start from constants; only the category strings change while the
// program runs (favourites, recently played and user groups are characters in
// them), so the table is an object the owner keeps, not a global.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include "session/GameTables.h"

namespace orv {

// A length-prefixed string of at most 8 single-byte characters, the form every
// field of a game information row has. Operations that would overflow refuse.
class TShortString8 {
 public:
  static constexpr int Capacity = 8;

  constexpr TShortString8() = default;
  // Longer text is cut at Capacity; the constant rows are checked at compile time.
  constexpr TShortString8(std::string_view Text) {
    const std::size_t n = Text.size() < std::size_t(Capacity) ? Text.size() : std::size_t(Capacity);
    for (std::size_t i = 0; i < n; ++i) Chars[i] = Text[i];
    Length = static_cast<std::uint8_t>(n);
  }

  constexpr int size() const { return Length; }
  constexpr bool empty() const { return Length == 0; }
  constexpr std::string_view view() const { return std::string_view(Chars.data(), Length); }
  constexpr bool contains(char c) const { return view().find(c) != std::string_view::npos; }
  // False when the string is full.
  constexpr bool append(char c) {
    if (Length >= Capacity) return false;
    Chars[Length++] = c;
    return true;
  }
  // Removes the first occurrence of c; false when there is none.
  constexpr bool removeFirst(char c) {
    const std::size_t at = view().find(c);
    if (at == std::string_view::npos) return false;
    for (std::size_t i = at; i + 1 < Length; ++i) Chars[i] = Chars[i + 1];
    --Length;
    Chars[Length] = '\0';
    return true;
  }
  constexpr bool operator==(const TShortString8& o) const { return view() == o.view(); }

 private:
  std::uint8_t Length = 0;
  std::array<char, Capacity> Chars{};
};

struct TGameInfoRec {
  TShortString8 Difficulty;    // "L1", "L2" or "L3"
  TShortString8 Decks;         // "1" or "2"
  TShortString8 Categories;    // one character per category or group
  TShortString8 SimilarCodes;  // one character per group of similar games

  constexpr bool operator==(const TGameInfoRec&) const = default;
};

// Category codes: the object values of the game dialog's category list.
namespace CategoryCode {
inline constexpr char AllGames = '0';
inline constexpr char BisleyType = '1';
inline constexpr char FortyThievesType = '2';
inline constexpr char FreeCellType = '3';
inline constexpr char AddingAndPairing = '4';
inline constexpr char SmallLayouts = '5';
inline constexpr char CanfieldType = '6';
inline constexpr char OriginalGames = '7';
inline constexpr char KlondikeType = '8';
inline constexpr char CastleType = '9';
inline constexpr char FanType = ':';
inline constexpr char SpiderType = ';';
inline constexpr char LargeLayouts = '<';
inline constexpr char NewGames = '=';
inline constexpr char NonBuilders = '>';
inline constexpr char ModifiedGames = '@';
}  // namespace CategoryCode

struct TGameCategory {
  const char* Text;
  char Code;
};
inline constexpr int FixedCategoryCount = 16;
// In the order the category list shows them; the user's groups follow.
extern const std::array<TGameCategory, FixedCategoryCount> FixedGameCategories;

// User groups: the character of a group is its id + 70.
inline constexpr int GroupCodeOffset = 70;
inline constexpr int FavoritesGroupId = 1;  // "Favorite Games", code 'G'
inline constexpr int RecentGroupId = 2;     // "Recently Played Games", code 'H'
// The code of group id, or nothing when the id gives no single-byte code above the
// fixed ones (ids 1..185).
std::optional<char> GroupCategoryCode(int GroupId);

inline constexpr int SimilarGroupCount = 77;

// "Easy", "Average", "Difficult"; empty for anything else.
QString DifficultyText(const TGameInfoRec& Row);

class GameInfoTable {
 public:
  GameInfoTable();  // the constant rows

  // Range-checked; nullptr outside 0..389.
  const TGameInfoRec* Row(int GameNumber) const;
  TGameInfoRec* Row(int GameNumber);
  static const TGameInfoRec* DefaultRow(int GameNumber);

  bool InCategory(int GameNumber, char Code) const;
  // True when the game carries the code afterwards (already there counts); false
  // for a full category string or a number outside 0..389.
  bool AddCategory(int GameNumber, char Code);
  // Removes the first occurrence; false when there was none.
  bool RemoveCategory(int GameNumber, char Code);
  // Built-in games carrying the code, ascending.
  std::vector<int> GamesInCategory(char Code) const;

  // Games similar to Game (a custom game looks through its base): for each of the
  // similar-games codes in order, every other built-in game carrying it in
  // game-number order, then every other custom game whose base carries it
  // (1000 + index). A game sharing two codes appears once per code. Empty when
  // Game has no codes or names nothing.
  std::vector<int> SimilarGames(int Game, const TCustomGameSource* Custom = nullptr) const;

 private:
  std::array<TGameInfoRec, GameCount> Rows;
};

}  // namespace orv
