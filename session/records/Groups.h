#pragma once

// The user's game groups: "Favorite Games", "Recently Played Games" and groups of his
// own. Membership is a character (group id + 70) in a game's category codes; the
// groups file orvcust.dat (older: custom.dat plus names in the settings) carries the
// groups and the memberships of the built-in games.

#include <vector>

#include <QByteArray>
#include <QString>

#include "session/GameInfo.h"

namespace orv {

class SettingsStore;

// The category codes of the custom games, which carry their own memberships. The
// custom games list implements it.
class TCustomCategorySource {
 public:
  virtual ~TCustomCategorySource() = default;
  virtual int CustomGameCount() const = 0;
  // The stored codes of custom game Index (0-based), changed in place; nullptr when
  // there is no such game.
  virtual TShortString8* CustomGameCategories(int Index) = 0;
};

struct TGameGroup {
  QString Name;
  int Id = 0;
  bool operator==(const TGameGroup&) const = default;
};

inline constexpr int MaxRecentGames = 15;
inline constexpr const char* GroupsFileName = "orvcust.dat";
inline constexpr const char* LegacyGroupsFileName = "custom.dat";

// Entry 0 is the favourites and entry 1 the recently played games, by position.
struct TGameGroups {
  std::vector<TGameGroup> GroupList;
  std::vector<int> RecentGames;  // most recent first, at most 15

  int GroupCount() const { return static_cast<int>(GroupList.size()); }
  // The character of entry Index's group; 0 when there is none.
  char CodeOf(int Index) const;
};

// "Favorite Games" (id 1) and "Recently Played Games" (id 2), nothing recent.
TGameGroups DefaultGameGroups();
// Games 1, 2, 4, 5, 16, 18, 32 and 108 become favourites ('G').
void MarkDefaultFavourites(GameInfoTable& Info);

// Marks a game with a group character: built-in 0..389 in the table, an existing
// custom game in its own codes (at most 8 characters; one already there counts).
// False for numbers that name no game and for full code strings.
bool MarkGame(int Game, char Code, GameInfoTable& Info, TCustomCategorySource* Custom);
bool UnmarkGame(int Game, char Code, GameInfoTable& Info, TCustomCategorySource* Custom);

// The recently played list as New Game keeps it: Game moves to the front (added and
// marked when new); a 16th game drops off the end and loses its mark.
void AddToRecentGames(TGameGroups& Groups, int Game, GameInfoTable& Info, TCustomCategorySource* Custom);
void ClearRecentGames(TGameGroups& Groups, GameInfoTable& Info, TCustomCategorySource* Custom);
// After custom game DeletedGame (1000 + n) is gone: its entry leaves the list and the
// later custom games move down by one, as their numbers do.
void RenumberRecentGamesAfterDelete(TGameGroups& Groups, int DeletedGame);

enum class GroupsSource { File, Converted, Defaults };

struct TGroupsLoad {
  TGameGroups Groups;
  GroupsSource Source = GroupsSource::Defaults;
  // The file was read only in part (a bad entry or a short block ended the reading,
  // or a bad count or file gave the default groups).
  bool Damaged = false;
};

// Start-up: orvcust.dat from Folder; without it, when the settings hold older groups
// ("Players" / "Customs"), their names and custom.dat; otherwise the default groups.
// Marks the built-in games in Info and the custom games through Custom (may be null).
TGroupsLoad LoadGameGroups(const QString& Folder, const SettingsStore& Store, GameInfoTable& Info,
                           TCustomCategorySource* Custom);

QByteArray EncodeGameGroups(const TGameGroups& Groups, const GameInfoTable& Info);
// Replaces the file atomically; false (with the reason) when it could not.
bool SaveGameGroups(const QString& Path, const TGameGroups& Groups, const GameInfoTable& Info,
                    QString* Error = nullptr);

}  // namespace orv
