/*
 * Expands one game list at compile time into a row table, checks that table with static
 * assertions, and derives the constant arrays that the lookup functions read. A list that breaks a
 * numbering, naming or setup rule therefore stops the build, and the lookups can use a built-in
 * game number directly as an array index. Custom games are not in these arrays: functions that
 * accept a TCustomGameSource turn the number into an index in that source, and some then go on to
 * the built-in game it is based on.
 */
#include "session/GameTables.h"

#include <algorithm>

namespace orv {

namespace {

struct TListRow {
  int Number;
  std::string_view Name;
  std::string_view SetupName;
  TGameRulesRec Rules;
  bool AutoPlay;
  TLayoutSize Layout;
};

// The first rules field packs two list columns: Cust in the low bits and RedEd shifted up by
// eight, so 1 and 1 give 257. Setup is turned into text, which is how rows with the same setup are
// matched later.
constexpr TListRow ListRows[] = {
#define ORV_GAME(No, Name, Setup, Cust, RedEd, Red, DealEd, Deal, TabEd, Tab, EmptyEd, Empty,   \
                 GroupEd, Group, FoundEd, Found, Auto, W, H)                                    \
  {No,   Name, #Setup,                                                                          \
   {(Cust) | ((RedEd) << 8), Red, DealEd, Deal, TabEd, Tab, EmptyEd, Empty, GroupEd, Group,      \
    FoundEd, Found},                                                                            \
   (Auto) != 0, {W, H}},
#include "session/GameList.inc"
};

static_assert(std::size(ListRows) == GameCount, "one row per built-in variation");

// Lookups index the arrays by game number without searching, so a row inserted or moved without
// renumbering would return another game's data.
constexpr bool NumbersFollowRows() {
  for (int i = 0; i < GameCount; ++i)
    if (ListRows[i].Number != i) return false;
  return true;
}
static_assert(NumbersFollowRows(), "row i must be game i");

constexpr bool NamesFit() {
  for (const auto& r : ListRows) {
    if (r.Name.empty() || r.Name.size() > std::size_t(GameNameMaxBytes)) return false;
    // Plain ASCII, so the byte count is the same in every 8-bit encoding.
    for (char c : r.Name)
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
        return false;
  }
  return true;
}
static_assert(NamesFit(), "names are 1..29 printable ASCII bytes");

constexpr bool NamesUnique() {
  for (int i = 0; i < GameCount; ++i)
    for (int j = i + 1; j < GameCount; ++j)
      if (ListRows[i].Name == ListRows[j].Name) return false;
  return true;
}
static_assert(NamesUnique(), "names are unique");

// Finds the lowest row with the same setup text. If rows 3 and 7 share a setup, both yield 3; a
// setup used once yields its own row.
constexpr int SetupOwnerOf(int Game) {
  for (int i = 0; i < Game; ++i)
    if (ListRows[i].SetupName == ListRows[Game].SetupName) return i;
  return Game;
}

// ORV_GAME_REUSE must be used exactly for the rows whose setup an earlier row names.
constexpr bool ReuseMarkedRows[] = {
#define ORV_GAME(No, ...) false,
#define ORV_GAME_REUSE(No, ...) true,
#include "session/GameList.inc"
};
constexpr bool ReuseMarksMatch() {
  for (int i = 0; i < GameCount; ++i)
    if (ReuseMarkedRows[i] != (SetupOwnerOf(i) != i)) return false;
  return true;
}
static_assert(ReuseMarksMatch(), "ORV_GAME_REUSE marks exactly the rows with an earlier setup");

template <class T, class F>
constexpr std::array<T, GameCount> PerGame(F f) {
  std::array<T, GameCount> out{};
  for (int i = 0; i < GameCount; ++i) out[i] = f(ListRows[i]);
  return out;
}

constexpr std::array<TVariation, GameCount> MakeVariations() {
  std::array<TVariation, GameCount> out{};
  for (int i = 0; i < GameCount; ++i) {
    const TListRow& r = ListRows[i];
    out[i] = TVariation{r.Number, r.Name, r.SetupName, SetupOwnerOf(i), r.Rules, r.AutoPlay, r.Layout};
  }
  return out;
}

constexpr int CountAutoPlay() {
  int n = 0;
  for (const auto& r : ListRows) n += r.AutoPlay ? 1 : 0;
  return n;
}
// MakeAutoPlayGames fills an array of exactly this size. With too few matching rows the unused
// tail would stay 0 and wrongly list game 0.
static_assert(CountAutoPlay() == AutoPlayGameCount);

constexpr std::array<int, AutoPlayGameCount> MakeAutoPlayGames() {
  std::array<int, AutoPlayGameCount> out{};
  int n = 0;
  for (const auto& r : ListRows)
    if (r.AutoPlay) out[n++] = r.Number;
  return out;
}

}  // namespace

constexpr std::array<TVariation, GameCount> Variations = MakeVariations();
constexpr std::array<std::string_view, GameCount> GameNames =
    PerGame<std::string_view>([](const TListRow& r) { return r.Name; });
constexpr std::array<TGameRulesRec, GameCount> GameRulesTable =
    PerGame<TGameRulesRec>([](const TListRow& r) { return r.Rules; });
constexpr std::array<TLayoutSize, GameCount> GameLayoutSizes =
    PerGame<TLayoutSize>([](const TListRow& r) { return r.Layout; });
constexpr std::array<int, AutoPlayGameCount> AutoPlayGames = MakeAutoPlayGames();

// Returns a number that can index the built-in tables, or -1. If custom numbers start at 1000,
// game 1002 has index 2 and needs a source holding at least three games.
int BaseGameNumberOf(int GameNumber, const TCustomGameSource* Custom) {
  if (IsBuiltInGame(GameNumber)) return GameNumber;
  if (!IsCustomGameNumber(GameNumber) || Custom == nullptr) return -1;
  const int index = GameNumber - FirstCustomGameNumber;  // no overflow: GameNumber >= 1000
  if (index >= Custom->CustomGameCount()) return -1;
  const int base = Custom->CustomGameBase(index);
  // Only one step is followed: a custom game whose base is not built-in gives -1.
  return IsBuiltInGame(base) ? base : -1;
}

// The pointer refers to static storage, so it stays valid and must not be freed. Custom numbers
// give null; resolve them with BaseGameNumberOf first.
const TVariation* VariationOf(int GameNumber) {
  return IsBuiltInGame(GameNumber) ? &Variations[GameNumber] : nullptr;
}

const TGameRulesRec* GameRules(int GameNumber) {
  return IsBuiltInGame(GameNumber) ? &GameRulesTable[GameNumber] : nullptr;
}

TLayoutSize GameLayoutSize(int GameNumber) {
  return IsBuiltInGame(GameNumber) ? GameLayoutSizes[GameNumber] : TLayoutSize{0, 0};
}

// A custom game's base is not checked here, so it can have a name even when BaseGameNumberOf
// returns -1. An unknown number gives a null string.
QString GameName(int GameNumber, const TCustomGameSource* Custom) {
  if (IsBuiltInGame(GameNumber)) {
    const std::string_view n = GameNames[GameNumber];
    return QString::fromLatin1(n.data(), qsizetype(n.size()));
  }
  if (IsCustomGameNumber(GameNumber) && Custom != nullptr) {
    const int index = GameNumber - FirstCustomGameNumber;
    if (index < Custom->CustomGameCount()) return Custom->CustomGameName(index);
  }
  return QString();
}

// A custom game takes this property from its base game.
bool GameHasAutoPlay(int GameNumber, const TCustomGameSource* Custom) {
  const int base = BaseGameNumberOf(GameNumber, Custom);
  if (base < 0) return false;
  return std::find(AutoPlayGames.begin(), AutoPlayGames.end(), base) != AutoPlayGames.end();
}

bool IsRulesCustomizable(int GameNumber) {
  return GameNumber >= 0 && GameNumber < GameCount && GameRulesTable[static_cast<size_t>(GameNumber)].IsCustomizable();
}

// The match is exact and case-sensitive. A custom game's own current name also counts as existing,
// which matters when renaming.
bool GameNameExists(const QString& Name, const TCustomGameSource* Custom) {
  for (std::string_view n : GameNames)
    if (Name == QLatin1String(n.data(), qsizetype(n.size()))) return true;
  if (Custom != nullptr) {
    const int count = Custom->CustomGameCount();
    for (int i = 0; i < count; ++i)
      if (Custom->CustomGameName(i) == Name) return true;
  }
  return false;
}

std::string_view GameSetupName(int GameNumber) {
  return IsBuiltInGame(GameNumber) ? Variations[GameNumber].SetupName : std::string_view();
}

// The result is in ascending order and includes the game itself, so it is empty only for numbers
// that are not built-in. Comparing owners suffices because every row with the same setup stores
// the same first row.
std::vector<int> GamesSharingSetup(int GameNumber) {
  std::vector<int> games;
  if (!IsBuiltInGame(GameNumber)) return games;
  const int owner = Variations[GameNumber].SetupOwner;
  for (const TVariation& v : Variations)
    if (v.SetupOwner == owner) games.push_back(v.Number);
  return games;
}

}  // namespace orv
