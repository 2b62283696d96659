/*
 * Loads, changes and saves the game groups. Membership is not kept in the group itself: each group
 * id gives a character, and a game belongs to the group when its categories hold that character,
 * in GameInfoTable for built-in games and in the custom game's record for the others. The recent
 * games are also kept as an ordered list, which has to agree with their marks. Loading takes the
 * groups file if there is one, else converts the older form, else uses the defaults. Custom games
 * must be loaded beforehand, because an entry with an unknown game number stops the reading.
 */
#include "session/records/Groups.h"

#include <algorithm>

#include <QDir>
#include <QFile>

#include "platform/Ansi.h"
#include "platform/AtomicFile.h"
#include "platform/SettingsStore.h"
#include "session/records/RecordFiles.h"

namespace orv {

namespace {

constexpr int kNameSize = 256;
// Of the 324 header bytes only the name (20..275), the id (276) and the entry count (300) carry
// anything here; the rest is written as zeros. An entry likewise uses just its first 8 of 24
// bytes.
constexpr int kBlockNameOffset = 20;
constexpr int kBlockIdOffset = 276;
constexpr int kBlockCountOffset = 300;
constexpr int kBlockHeaderSize = 324;
constexpr int kEntrySize = 24;
constexpr int kRecentIndex = 1;
// No groups file of a real installation comes near this; a larger one is not read.
constexpr qint64 kMaxGroupsFileSize = 16 * 1024 * 1024;
// Group ids with a character of their own (GroupCategoryCode).
constexpr int kMaxGroupCount = 255 - GroupCodeOffset;

const QString kNoName = QStringLiteral("XXXXXXXX");
const QString kFavourites = QStringLiteral("Favorite Games");
const QString kRecent = QStringLiteral("Recently Played Games");

bool isExistingCustomGame(int Game, const TCustomCategorySource* Custom) {
  // With three custom games the numbers 1000 to 1002 pass. Without a source no custom game exists.
  return Custom && Game >= FirstCustomGameNumber && Game - FirstCustomGameNumber < Custom->CustomGameCount();
}

bool isKnownGame(int Game, const TCustomCategorySource* Custom) {
  return IsBuiltInGame(Game) || isExistingCustomGame(Game, Custom);
}

// Whether a group other than Self among the first Limit uses Id.
bool idTaken(const TGameGroups& Groups, int Id, std::size_t Self, std::size_t Limit) {
  for (std::size_t i = 0; i < Limit && i < Groups.GroupList.size(); ++i)
    if (i != Self && Groups.GroupList[i].Id == Id) return true;
  return false;
}

// Gives the list its two fixed entries when a damaged or older file left fewer, and
// each group a character of its own: groups whose blocks were never reached keep
// their position's id, which a stored id read earlier may already use.
void completeFixedGroups(TGameGroups& Groups) {
  const std::size_t n = Groups.GroupList.size();
  for (std::size_t i = 0; i < n; ++i) {
    int& id = Groups.GroupList[i].Id;
    // Groups whose stored id was accepted pass this test unchanged, so marks already set with
    // their characters stay right.
    if (GroupCategoryCode(id) && !idTaken(Groups, id, i, i)) continue;
    // Example: ids 3, 2, 3, the last one never read from its block. The first group keeps 3, so
    // the third takes the lowest free id, 1. The others hold at most n - 1 ids, so the search ends
    // at n or below.
    id = 1;
    while (idTaken(Groups, id, i, n)) ++id;
  }
  // The order of the two additions counts, since the recent games are found by their index, 1, and
  // not by id or name.
  if (Groups.GroupList.empty()) Groups.GroupList.push_back({kFavourites, FavoritesGroupId});
  if (Groups.GroupList.size() == 1) {
    // The single group left may have a stored id equal to RecentGroupId, so even the fixed id is
    // checked.
    int id = RecentGroupId;
    while (idTaken(Groups, id, 1, 1)) ++id;
    Groups.GroupList.push_back({kRecent, id});
  }
}

// One group block at Pos: the stored id, and the entries as (first, second) pairs.
struct BlockRead {
  bool Ok = false;
  int Id = 0;
  std::vector<std::pair<int, int>> Entries;
  qsizetype Next = 0;
};

// Ok stays false on each early return, and Next and Entries are then of no use. The name inside
// the block is not read; names come from the list ahead of the blocks or from the settings.
BlockRead readBlock(const QByteArray& Data, qsizetype Pos) {
  BlockRead b;
  if (Pos < 0 || Pos + kBlockHeaderSize > Data.size()) return b;
  const char* p = Data.constData() + Pos;
  b.Id = getI32(p + kBlockIdOffset);
  const int n = getI32(p + kBlockCountOffset);
  // Compares the count with the whole entries that fit in the remaining bytes, before any memory
  // is reserved for it. With 372 bytes left, (372 - 324) / 24 = 2 entries are the most allowed.
  if (n < 0 || (Data.size() - Pos - kBlockHeaderSize) / kEntrySize < n) return b;
  b.Entries.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const char* e = p + kBlockHeaderSize + qsizetype(i) * kEntrySize;
    b.Entries.emplace_back(getI32(e), getI32(e + 4));
  }
  b.Next = Pos + kBlockHeaderSize + qsizetype(n) * kEntrySize;
  b.Ok = true;
  return b;
}

// A stored id is used when it gives a character and no earlier group has it.
bool acceptStoredId(TGameGroups& Groups, int Index, int Id) {
  if (!GroupCategoryCode(Id)) return false;
  for (int i = 0; i < Index; ++i)
    if (Groups.GroupList[i].Id == Id) return false;
  // Only earlier groups were compared. A later one may still hold the same number as its
  // position's id; it gets its own when its block is read, or in completeFixedGroups.
  Groups.GroupList[Index].Id = Id;
  return true;
}

void useDefaults(TGroupsLoad& Result, GameInfoTable& Info) {
  Result.Groups = DefaultGameGroups();
  MarkDefaultFavourites(Info);
}

// Names from the settings or the file; "XXXXXXXX" means the groups were never set up:
// only the favourites, with their default members.
void addNames(TGameGroups& Groups, const QStringList& Names, GameInfoTable& Info) {
  for (int i = 0; i < Names.size(); ++i) {
    if (Names[i] == kNoName) {
      // Replaces the names already added as well, wherever in the list the placeholder stands. The
      // group count can therefore be lower than the number of names passed in.
      Groups.GroupList.assign(1, TGameGroup{kFavourites, FavoritesGroupId});
      MarkDefaultFavourites(Info);
      return;
    }
    Groups.GroupList.push_back({Names[i], i + 1});
  }
}

void readGroupsFile(const QString& Path, TGroupsLoad& Result, GameInfoTable& Info, TCustomCategorySource* Custom) {
  Result.Source = GroupsSource::File;
  QByteArray data;
  if (!readWholeFile(Path, data, kMaxGroupsFileSize) || data.size() < 4) {
    Result.Damaged = true;
    useDefaults(Result, Info);
    return;
  }
  const int count = getI32(data.constData());
  if (count == 0) {
    // Nothing may follow a count of 0; whatever does would be gone with the next save.
    Result.Damaged = data.size() > 4;
    useDefaults(Result, Info);
    return;
  }
  // Two groups, for example, need at least 4 + 2 x 256 = 516 bytes. The upper limit on count also
  // ensures that every position's id has a character.
  if (count < 0 || count > kMaxGroupCount || 4 + qsizetype(count) * kNameSize > data.size()) {
    Result.Damaged = true;
    useDefaults(Result, Info);
    return;
  }
  QStringList names;
  for (int i = 0; i < count; ++i) names << readShortString(data, 4 + qsizetype(i) * kNameSize, kNameSize);
  TGameGroups& groups = Result.Groups;
  addNames(groups, names, Info);

  // The marks and recent games read before a bad entry are kept.
  qsizetype pos = 4 + qsizetype(count) * kNameSize;
  for (int gi = 0; gi < groups.GroupCount(); ++gi) {
    const BlockRead b = readBlock(data, pos);
    // The groups from here on keep their names but get no games from the file, because the start
    // of a block is known only from the end of the one before.
    if (!b.Ok || !acceptStoredId(groups, gi, b.Id)) {
      Result.Damaged = true;
      break;
    }
    pos = b.Next;
    const char code = groups.CodeOf(gi);
    bool bad = false;
    for (const auto& [first, second] : b.Entries) {
      // A recent entry is (position, game), an entry of any other group (game, 1), as
      // EncodeGameGroups writes them.
      const int game = gi == kRecentIndex ? second : first;
      if (!isKnownGame(game, Custom)) {
        bad = true;
        break;
      }
      if (gi != kRecentIndex) {
        MarkGame(game, code, Info, Custom);
      } else if (groups.RecentGames.size() < std::size_t(MaxRecentGames) &&
                 std::find(groups.RecentGames.begin(), groups.RecentGames.end(), game) ==
                     groups.RecentGames.end()) {
        // Repeated games and those past MaxRecentGames are passed over without counting as damage.
        // List and mark are set together, so a game left out of the list is not marked either.
        groups.RecentGames.push_back(game);
        MarkGame(game, code, Info, Custom);
      }
    }
    if (bad) {
      Result.Damaged = true;
      break;
    }
  }
  // Bytes beyond the last block were not read, and would not be written again.
  if (!Result.Damaged && groups.GroupCount() == count && pos != data.size()) Result.Damaged = true;
  completeFixedGroups(groups);
}

// The older form: names in the settings, the blocks alone in custom.dat. Any fault
// gives the default groups, with none of the file's marks applied.
void convertLegacyGroups(const QString& Path, const SettingsStore& Store, int Customs, TGroupsLoad& Result,
                         GameInfoTable& Info) {
  Result.Source = GroupsSource::Converted;
  QByteArray data;
  bool ok = Customs <= kMaxGroupCount && readWholeFile(Path, data, kMaxGroupsFileSize);

  TGameGroups groups;
  // All changes go to copies until every block has passed: the default marks that addNames may set
  // go to marked, the file's own marks to marks.
  GameInfoTable marked = Info;
  std::vector<std::pair<int, char>> marks;
  if (ok) {
    QStringList names;
    // A name missing from the settings reads as the placeholder, so a single gap reduces the set
    // to the favourites, whose block is then still read from the start of the file.
    for (int n = 1; n <= Customs; ++n)
      names << Store.readString(QStringLiteral("Players"), QStringLiteral("C%1").arg(n), kNoName);
    addNames(groups, names, marked);
    qsizetype pos = 0;
    for (int gi = 0; ok && gi < groups.GroupCount(); ++gi) {
      const BlockRead b = readBlock(data, pos);
      ok = b.Ok && acceptStoredId(groups, gi, b.Id);
      if (!ok) break;
      pos = b.Next;
      const char code = groups.CodeOf(gi);
      for (std::size_t k = 0; k < b.Entries.size(); ++k) {
        const auto& [first, second] = b.Entries[k];
        if (gi == kRecentIndex) {
          // The rest of the recent block is not even checked, but b.Next already points past it,
          // so the next group is read from the right place.
          if (k >= std::size_t(MaxRecentGames)) break;
          // Unlike the newer file, this form takes built-in games only; a custom game number here
          // makes the whole conversion fall back to the defaults.
          ok = IsBuiltInGame(second);
          if (ok && std::find(groups.RecentGames.begin(), groups.RecentGames.end(), second) ==
                        groups.RecentGames.end()) {
            groups.RecentGames.push_back(second);
            marks.emplace_back(second, code);
          }
        } else {
          ok = IsBuiltInGame(first);
          if (ok) marks.emplace_back(first, code);
        }
        if (!ok) break;
      }
    }
  }
  if (!ok) {
    Result.Damaged = true;
    useDefaults(Result, Info);
    return;
  }
  // Must come before the loop, as the assignment would wipe out marks added to Info earlier.
  Info = marked;
  for (const auto& [game, code] : marks) Info.AddCategory(game, code);
  Result.Groups = std::move(groups);
  completeFixedGroups(Result.Groups);
}

}  // namespace

char TGameGroups::CodeOf(int Index) const {
  if (Index < 0 || Index >= GroupCount()) return 0;
  // 0 stands for no character. MarkGame and UnmarkGame refuse it, so callers can pass the result
  // on without testing it.
  return GroupCategoryCode(GroupList[static_cast<std::size_t>(Index)].Id).value_or(0);
}

TGameGroups DefaultGameGroups() {
  TGameGroups g;
  g.GroupList = {{kFavourites, FavoritesGroupId}, {kRecent, RecentGroupId}};
  return g;
}

void MarkDefaultFavourites(GameInfoTable& Info) {
  // Relies on FavoritesGroupId having a character; the optional is dereferenced without a test.
  const char code = *GroupCategoryCode(FavoritesGroupId);
  for (int game : {1, 2, 4, 5, 16, 18, 32, 108}) Info.AddCategory(game, code);
}

bool MarkGame(int Game, char Code, GameInfoTable& Info, TCustomCategorySource* Custom) {
  if (Code == 0) return false;
  if (IsBuiltInGame(Game)) return Info.AddCategory(Game, Code);
  if (!isExistingCustomGame(Game, Custom)) return false;
  TShortString8* codes = Custom->CustomGameCategories(Game - FirstCustomGameNumber);
  if (!codes) return false;
  // A character already present is not added twice, because UnmarkGame takes out one occurrence
  // and a second would keep the game in the group.
  return codes->contains(Code) || codes->append(Code);
}

bool UnmarkGame(int Game, char Code, GameInfoTable& Info, TCustomCategorySource* Custom) {
  if (Code == 0) return false;
  if (IsBuiltInGame(Game)) return Info.RemoveCategory(Game, Code);
  if (!isExistingCustomGame(Game, Custom)) return false;
  TShortString8* codes = Custom->CustomGameCategories(Game - FirstCustomGameNumber);
  return codes && codes->removeFirst(Code);
}

void AddToRecentGames(TGameGroups& Groups, int Game, GameInfoTable& Info, TCustomCategorySource* Custom) {
  if (!isKnownGame(Game, Custom)) return;
  const char code = Groups.CodeOf(kRecentIndex);
  MarkGame(Game, code, Info, Custom);
  std::vector<int>& recent = Groups.RecentGames;
  const auto at = std::find(recent.begin(), recent.end(), Game);
  if (at != recent.end()) {
    // Moves the game to the front and the ones before it back by one: 9 played again turns 7, 3, 9
    // into 9, 7, 3. The length does not change, so nothing has to drop out.
    std::rotate(recent.begin(), at, at + 1);
    return;
  }
  recent.insert(recent.begin(), Game);
  while (recent.size() > std::size_t(MaxRecentGames)) {
    // The mark goes before the entry does, since the list is the only place that tells which game
    // has dropped out.
    UnmarkGame(recent.back(), code, Info, Custom);
    recent.pop_back();
  }
}

void ClearRecentGames(TGameGroups& Groups, GameInfoTable& Info, TCustomCategorySource* Custom) {
  const char code = Groups.CodeOf(kRecentIndex);
  // Has to run before the list is emptied, for the same reason as in AddToRecentGames.
  for (int game : Groups.RecentGames) UnmarkGame(game, code, Info, Custom);
  Groups.RecentGames.clear();
}

void RenumberRecentGamesAfterDelete(TGameGroups& Groups, int DeletedGame) {
  // Only custom games move up when one is deleted. Deleting 1001 turns 1003, 5, 1001 into 1002, 5.
  // No mark is removed here, as the deleted game's categories go with its record.
  if (!IsCustomGameNumber(DeletedGame)) return;
  std::vector<int>& recent = Groups.RecentGames;
  recent.erase(std::remove(recent.begin(), recent.end(), DeletedGame), recent.end());
  for (int& g : recent)
    if (g > DeletedGame) --g;
}

TGroupsLoad LoadGameGroups(const QString& Folder, const SettingsStore& Store, GameInfoTable& Info,
                           TCustomCategorySource* Custom) {
  TGroupsLoad result;
  const QDir dir(Folder);
  const QString path = dir.filePath(QString::fromLatin1(GroupsFileName));
  const int customs = Store.readInteger(QStringLiteral("Players"), QStringLiteral("Customs"), 0);
  // An existing groups file decides the matter even when it cannot be read: the result is then the
  // defaults with Damaged set, not a conversion of the older form.
  if (pathKind(path) != PathKind::Missing) {
    readGroupsFile(path, result, Info, Custom);
  } else if (customs > 0) {
    convertLegacyGroups(dir.filePath(QString::fromLatin1(LegacyGroupsFileName)), Store, customs, result, Info);
  } else {
    result.Source = GroupsSource::Defaults;
    useDefaults(result, Info);
  }
  return result;
}

// Two groups with three favourites and one recent game take 4 + 2 x 256 + (324 + 3 x 24) + (324 +
// 24) = 1260 bytes. Each name is written twice, in the list and in its block.
QByteArray EncodeGameGroups(const TGameGroups& Groups, const GameInfoTable& Info) {
  QByteArray out;
  appendI32(out, Groups.GroupCount());
  for (const TGameGroup& g : Groups.GroupList) {
    QByteArray name(kNameSize, '\0');
    writeShortString(name, 0, kNameSize, g.Name);
    out.append(name);
  }
  for (int gi = 0; gi < Groups.GroupCount(); ++gi) {
    const TGameGroup& g = Groups.GroupList[static_cast<std::size_t>(gi)];
    std::vector<std::pair<int, int>> entries;
    // Taken from the list and not from the marks, which could not tell the order, latest game
    // first.
    if (gi == kRecentIndex) {
      for (std::size_t k = 0; k < Groups.RecentGames.size(); ++k)
        entries.emplace_back(static_cast<int>(k), Groups.RecentGames[k]);
    } else if (const char code = Groups.CodeOf(gi)) {
      for (int game : Info.GamesInCategory(code)) entries.emplace_back(game, 1);
    }
    QByteArray block(kBlockHeaderSize + qsizetype(entries.size()) * kEntrySize, '\0');
    writeShortString(block, kBlockNameOffset, kNameSize, g.Name);
    putI32(block.data() + kBlockIdOffset, g.Id);
    putI32(block.data() + kBlockCountOffset, static_cast<int>(entries.size()));
    for (std::size_t k = 0; k < entries.size(); ++k) {
      char* e = block.data() + kBlockHeaderSize + qsizetype(k) * kEntrySize;
      putI32(e, entries[k].first);
      putI32(e + 4, entries[k].second);
    }
    out.append(block);
  }
  return out;
}

// Does not look at how the load went; a caller learns of a damaged file from Damaged in the load's
// result.
bool SaveGameGroups(const QString& Path, const TGameGroups& Groups, const GameInfoTable& Info, QString* Error) {
  return writeFileAtomically(Path, EncodeGameGroups(Groups, Info), Error);
}

}  // namespace orv
