/*
 * Holds the custom games and their per-player statistics in memory and turns both into fixed-size
 * binary records and back. Loading walks a framed file, decodes each record whose marks are right
 * and appends it; saving encodes the whole list, frames it in one buffer and replaces the file in
 * a single step. The two lists are tied by names alone, so deleting a game leaves its statistics
 * in place until they are deleted too. Files that loaded badly are remembered in DamagedFiles, and
 * the next save of such a file copies it aside first.
 */
#include "session/records/CustomProc.h"

#include "session/RuleCodes.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>

#include "cardtable/Rules.h"
#include "platform/Ansi.h"
#include "platform/AtomicFile.h"
#include "session/records/RecordFiles.h"

namespace orv {

namespace {

constexpr std::int32_t kHeader1 = 10;
constexpr std::int32_t kHeader2 = 2;
constexpr std::int32_t kOpen = 21;
constexpr std::int32_t kClose = 31;
constexpr std::int32_t kEnd = 99;

// Both name sizes include the length byte, so they leave room for 29 and 255 bytes of text.
constexpr int kGameNameField = 30;
constexpr int kPlayerNameField = 256;
constexpr int kCategoriesOffset = 80;

bool readInt(QFile& File, std::int32_t& Value) {
  char b[4];
  if (File.read(b, 4) != 4) return false;
  Value = getI32(b);
  return true;
}

// Walks a framed file, handing each whole record to Take.
template <class Take>
CustomLoadResult loadFramed(const QString& FileName, int RecordSize, Take&& TakeRecord) {
  if (pathKind(FileName) == PathKind::Missing) return CustomLoadResult::Missing;
  QFile file(FileName);
  std::int32_t a = 0, b = 0;
  // A file that exists but cannot be opened, or ends within the header, also counts as BadHeader.
  // Unlike Missing, that puts it in DamagedFiles, so a later save does not overwrite it without a
  // copy.
  if (!openRegularFile(file, QIODevice::ReadOnly) || !readInt(file, a) || !readInt(file, b) || a != kHeader1 || b != kHeader2)
    return CustomLoadResult::BadHeader;
  // One buffer serves all records, so TakeRecord has to decode what it needs before it returns and
  // must not keep the pointer.
  QByteArray rec(RecordSize, '\0');
  for (;;) {
    std::int32_t marker = 0;
    if (!readInt(file, marker)) return CustomLoadResult::Damaged;  // no end mark
    if (marker == kEnd) return CustomLoadResult::Loaded;
    if (marker != kOpen) return CustomLoadResult::Damaged;
    if (file.read(rec.data(), RecordSize) != RecordSize) return CustomLoadResult::Damaged;
    if (!readInt(file, marker) || marker != kClose) return CustomLoadResult::Damaged;
    // Reached only after the closing mark, so a record cut short never gets into the list, while
    // the ones before it are already there.
    TakeRecord(rec.constData());
  }
}

// One game gives 8 + (4 + 92 + 4) + 4 = 112 bytes. An empty list still gives 12 bytes, which load
// again as a whole file without records.
QByteArray frame(const std::vector<QByteArray>& Records) {
  QByteArray out;
  appendI32(out, kHeader1);
  appendI32(out, kHeader2);
  for (const QByteArray& r : Records) {
    appendI32(out, kOpen);
    out.append(r);
    appendI32(out, kClose);
  }
  appendI32(out, kEnd);
  return out;
}

}  // namespace

QByteArray EncodeCustomGameRecord(const CustomGameRecord& Rec) {
  // The zero fill matters: no field covers bytes 56..59 and 72..75, and they go to the file as
  // zeros. The offsets here must stay the same as in DecodeCustomGameRecord.
  QByteArray out(CustomGameRecordSize, '\0');
  char* d = out.data();
  putI32(d + 0, Rec.BaseGame);
  writeShortString(d + 4, kGameNameField, Rec.Name);
  EncodeGameWindowRec(Rec.Window, d + 34);
  putI32(d + 48, Rec.Redeals);
  putI32(d + 52, Rec.DealCount);
  putI32(d + 60, Rec.TableauBuild);
  putI32(d + 64, Rec.EmptyTableau);
  putI32(d + 68, Rec.GroupMove);
  putI32(d + 76, Rec.FoundationBuild);
  const std::string_view codes = Rec.Categories.view();
  d[kCategoriesOffset] = static_cast<char>(codes.size());
  std::copy(codes.begin(), codes.end(), d + kCategoriesOffset + 1);
  return out;
}

CustomGameRecord DecodeCustomGameRecord(const char* In) {
  CustomGameRecord r;
  r.BaseGame = getI32(In + 0);
  r.Name = readShortString(In + 4, kGameNameField);
  r.Window = DecodeGameWindowRec(In + 34);
  r.Redeals = getI32(In + 48);
  r.DealCount = getI32(In + 52);
  r.TableauBuild = getI32(In + 60);
  r.EmptyTableau = getI32(In + 64);
  r.GroupMove = getI32(In + 68);
  r.FoundationBuild = getI32(In + 76);
  // The length byte comes from the file. Read as a signed char, 200 could turn negative, hence the
  // cast; the cap keeps the loop within what Categories can hold.
  const int len = std::min<int>(static_cast<unsigned char>(In[kCategoriesOffset]), TShortString8::Capacity);
  for (int i = 0; i < len; ++i) r.Categories.append(In[kCategoriesOffset + 1 + i]);
  return r;
}

QByteArray EncodeCustomStatsRecord(const CustomStatsRecord& Rec) {
  QByteArray out(CustomStatsRecordSize, '\0');
  writeShortString(out.data(), kGameNameField, Rec.GameName);
  // The two names end at 30 + 256 = 286, while the statistics start at 288; the two bytes between
  // stay zero.
  writeShortString(out.data() + kGameNameField, kPlayerNameField, Rec.PlayerName);
  EncodeGameStatRecord(Rec.Stats, out.data() + CustomStatsOffset);
  return out;
}

CustomStatsRecord DecodeCustomStatsRecord(const char* In) {
  CustomStatsRecord r;
  r.GameName = readShortString(In, kGameNameField);
  r.PlayerName = readShortString(In + kGameNameField, kPlayerNameField);
  r.Stats = DecodeGameStatRecord(In + CustomStatsOffset);
  return r;
}

std::optional<TGameRulesRec> RulesForCustomGame(const CustomGameRecord& Rec) {
  const TGameRulesRec* base = GameRules(Rec.BaseGame);
  if (!base) return std::nullopt;
  // The record holds 0 for a value its base game does not let the user choose, and
  // 0 is also a real building code, so only the values the base game offers are taken.
  TGameRulesRec r = *base;
  // Only the low byte of a flag counts: 0x0101 offers the choice, 0x0100 does not.
  auto offered = [](std::int32_t Flag) { return (Flag & 0xFF) != 0; };
  if (base->RedealsEditable()) r.Redeals = Rec.Redeals;
  if (offered(base->DealCountEditable)) r.DealCount = Rec.DealCount;
  if (offered(base->TableauBuildEditable)) r.TableauBuild = Rec.TableauBuild;
  if (offered(base->EmptyTableauEditable)) r.EmptyTableau = Rec.EmptyTableau;
  if (offered(base->GroupMoveEditable)) r.GroupMove = Rec.GroupMove;
  if (offered(base->FoundationBuildEditable)) r.FoundationBuild = Rec.FoundationBuild;
  return r;
}

// The lookup itself lives with the pile builders, which need it without the dialogs.
TCardRule RuleProcForCode(int Code) { return RuleForBuildCode(Code); }

TCustomGamesList::TCustomGamesList() {
  // Room to start with, not a limit; the lists grow past it.
  Games.reserve(800);
  Stats.reserve(800);
}

TCustomGamesList::~TCustomGamesList() = default;

// The index returned plus 1000 is the number the game is played under.
int TCustomGamesList::AddGame(const CustomGameRecord& Rec) {
  Games.push_back(std::make_unique<CustomGameRecord>(Rec));
  return GameCount() - 1;
}

void TCustomGamesList::GetGame(int Index, CustomGameRecord& Rec) const {
  if (const CustomGameRecord* r = GetGamePtr(Index)) Rec = *r;
}

// Each record has its own allocation, so a pointer from here stays good while games are added, and
// ends only when that game is deleted.
CustomGameRecord* TCustomGamesList::GetGamePtr(int Index) {
  return Index >= 0 && Index < GameCount() ? Games[static_cast<std::size_t>(Index)].get() : nullptr;
}

const CustomGameRecord* TCustomGamesList::GetGamePtr(int Index) const {
  return Index >= 0 && Index < GameCount() ? Games[static_cast<std::size_t>(Index)].get() : nullptr;
}

int TCustomGamesList::IndexOfGame(const QString& Name) const {
  for (int i = 0; i < GameCount(); ++i)
    if (Games[static_cast<std::size_t>(i)]->Name == Name) return i;
  return -1;
}

void TCustomGamesList::DeleteGame(const QString& Name) {
  const int i = IndexOfGame(Name);
  // Every later game moves down one place and so changes its number: with index 2 gone, game 1003
  // becomes 1002. Numbers kept elsewhere have to follow, as RenumberRecentGamesAfterDelete does
  // for the recent games.
  if (i >= 0) Games.erase(Games.begin() + i);
}

int TCustomGamesList::AddStats(const CustomStatsRecord& Rec) {
  Stats.push_back(std::make_unique<CustomStatsRecord>(Rec));
  return StatsCount() - 1;
}

void TCustomGamesList::ClearStats(CustomStatsRecord& Rec, double Today) { ResetStatRecord(Rec.Stats, Today); }

CustomStatsRecord* TCustomGamesList::FindOrAddStats(const QString& GameName, const QString& PlayerName, double Today) {
  for (const auto& s : Stats)
    if (s->GameName == GameName && s->PlayerName == PlayerName) return s.get();
  CustomStatsRecord rec;
  ClearStats(rec, Today);
  // Both names are cut to the bytes their fields in the file can hold, so that the record in
  // memory reads the same after a save and a load.
  rec.PlayerName = fromAnsi(toAnsi(PlayerName, 255));
  rec.GameName = fromAnsi(toAnsi(GameName, GameNameMaxBytes));
  return StatsAt(AddStats(rec));
}

// Adds without looking for existing records, so it is meant for a game that has none yet. A second
// call would give each player a duplicate, and FindOrAddStats would go on returning the first.
void TCustomGamesList::AddStatsForAllPlayers(const QString& GameName, const QStringList& Players, double Today) {
  for (const QString& player : Players) {
    CustomStatsRecord rec;
    ClearStats(rec, Today);
    rec.GameName = fromAnsi(toAnsi(GameName, GameNameMaxBytes));
    rec.PlayerName = player;
    AddStats(rec);
  }
}

// The counterpart for a new player, with the same condition: no search for records already there.
void TCustomGamesList::AddStatsForAllGames(const QString& PlayerName, double Today) {
  for (const auto& g : Games) {
    CustomStatsRecord rec;
    ClearStats(rec, Today);
    rec.GameName = g->Name;
    rec.PlayerName = PlayerName;
    AddStats(rec);
  }
}

void TCustomGamesList::DeleteGameStats(const QString& GameName) {
  std::erase_if(Stats, [&](const auto& s) { return s->GameName == GameName; });
}

void TCustomGamesList::DeletePlayerStats(const QString& PlayerName) {
  std::erase_if(Stats, [&](const auto& s) { return s->PlayerName == PlayerName; });
}

void TCustomGamesList::RenamePlayer(const QString& OldName, const QString& NewName) {
  for (const auto& s : Stats)
    if (s->PlayerName == OldName) s->PlayerName = NewName;
}

CustomStatsRecord* TCustomGamesList::StatsAt(int Index) {
  return Index >= 0 && Index < StatsCount() ? Stats[static_cast<std::size_t>(Index)].get() : nullptr;
}

CustomLoadResult TCustomGamesList::LoadGames(const QString& FileName) {
  const CustomLoadResult r = loadFramed(FileName, CustomGameRecordSize,
                                        [&](const char* rec) { AddGame(DecodeCustomGameRecord(rec)); });
  // A missing file is not noted, since there is nothing a save could destroy.
  if (r == CustomLoadResult::Damaged || r == CustomLoadResult::BadHeader) DamagedFiles << FileName;
  return r;
}

CustomLoadResult TCustomGamesList::LoadStats(const QString& FileName, const QStringList& Players) {
  bool dropped = false;
  const CustomLoadResult r = loadFramed(FileName, CustomStatsRecordSize, [&](const char* rec) {
    CustomStatsRecord s = DecodeCustomStatsRecord(rec);
    if (Players.contains(s.PlayerName, Qt::CaseInsensitive))
      AddStats(s);
    else
      dropped = true;
  });
  // Records of players the statistics do not know are dropped, as the reading rule
  // says; but when the players themselves were lost (a damaged statistics file), the
  // file holds the only copy of theirs, so it is kept aside like a damaged one.
  if (r == CustomLoadResult::Damaged || r == CustomLoadResult::BadHeader || dropped) DamagedFiles << FileName;
  return r;
}

bool TCustomGamesList::saveFramed(const QString& FileName, const QByteArray& Body, QString* Error) {
  // The path is compared as text, so a save has to pass the same string the load was given, or the
  // damage is not recognised. A file that has vanished since the load needs no copy.
  if (DamagedFiles.contains(FileName) && pathKind(FileName) != PathKind::Missing) {
    const QString backup = BackupDamagedFile(FileName);
    if (backup.isEmpty()) {
      if (Error) *Error = QStringLiteral("It could not be read whole or copied, so it is not replaced.");
      return false;
    }
    BackupPaths << backup;
  }
  if (!writeFileAtomically(FileName, Body, Error)) return false;
  // Cleared only after the write succeeded; after a failed one the next save makes a copy again.
  // removeAll, because each bad load adds the name once more.
  DamagedFiles.removeAll(FileName);
  return true;
}

bool TCustomGamesList::SaveGames(const QString& FileName, QString* Error) {
  std::vector<QByteArray> records;
  records.reserve(Games.size());
  for (const auto& g : Games) records.push_back(EncodeCustomGameRecord(*g));
  return saveFramed(FileName, frame(records), Error);
}

bool TCustomGamesList::SaveStats(const QString& FileName, QString* Error) {
  std::vector<QByteArray> records;
  records.reserve(Stats.size());
  for (const auto& s : Stats) records.push_back(EncodeCustomStatsRecord(*s));
  return saveFramed(FileName, frame(records), Error);
}

QString TCustomGamesList::CustomGameName(int Index) const {
  const CustomGameRecord* r = GetGamePtr(Index);
  return r ? r->Name : QString();
}

int TCustomGamesList::CustomGameBase(int Index) const {
  const CustomGameRecord* r = GetGamePtr(Index);
  return r ? r->BaseGame : -1;
}

// Points into the stored record, so a group mark set through it is written by the next SaveGames,
// not by the groups file alone.
TShortString8* TCustomGamesList::CustomGameCategories(int Index) {
  CustomGameRecord* r = GetGamePtr(Index);
  return r ? &r->Categories : nullptr;
}

}  // namespace orv
