/*
 * Feeds arbitrary bytes to the program's file readers and checks what they promise for any input.
 * A feed function hands the bytes to its reader, through a file in the scratch folder or straight
 * from memory, uses what was loaded, often writes it back, and answers Read or Refused. Refusing
 * is a normal outcome; a broken promise ends the process through Require. StartFuzzing must run
 * first, since it makes the scratch folder and the Qt application, and FindReader then picks a
 * function from the table by name.
 */
#include "FuzzReaders.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include "cardtable/CardSetLoader.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "dialogs/TipDlg.h"
#include "games/GameSet.h"
#include "platform/Jpeg.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "platform/Wave.h"
#include "session/JpegCheck.h"
#include "session/SavedGames.h"
#include "session/Settings.h"
#include "session/records/CustomProc.h"
#include "session/records/Groups.h"
#include "session/records/LogProc.h"
#include "session/records/PlayerStats.h"
#include "session/records/RecordFiles.h"
#include "session/records/WindowRec.h"
#include "support/BoardPosition.h"

namespace orv::fuzz {

namespace {

// Passed as the current day instead of the clock, so the same input gives the same result on a
// later run.
constexpr double kToday = 46000;

// Null until StartFuzzing has run; folder() relies on it.
QTemporaryDir* scratch = nullptr;

// A broken promise of a reader is a finding like a crash.
void Require(bool Holds, const char* What) {
  if (Holds) return;
  // Printed first, because abort() ends the process at once and the text tells which promise it
  // was.
  std::fprintf(stderr, "reader promise broken: %s\n", What);
  std::abort();
}

QString folder() { return scratch->path(); }

// Every input starts on an empty folder (no copies of earlier inputs lying about).
void emptyFolder() {
  const QDir dir(folder());
  // QDir leaves hidden files out unless asked, so a hidden leftover would otherwise reach the next
  // input.
  for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden)) QFile::remove(dir.filePath(f));
}

// The file is closed on return, so a reader that opens the path finds the bytes complete. A short
// write counts as a failure, as the reader would then see something other than the input.
QString put(const QString& Name, const QByteArray& Bytes) {
  const QString path = QDir(folder()).filePath(Name);
  QFile f(path);
  Require(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(Bytes) == Bytes.size(), "scratch write");
  return path;
}

// The first byte chooses among a reader's forms; the rest is the file.
unsigned char pick(const QByteArray& Bytes) { return Bytes.isEmpty() ? 0 : static_cast<unsigned char>(Bytes[0]); }
// Empty input gives an empty body, and pick() gives 0 for it, so the even form runs on an empty
// file.
QByteArray body(const QByteArray& Bytes) { return Bytes.mid(1); }

// An odd first byte feeds the older players file, whose player count and active player come from
// the settings; an even one feeds the statistics file.
Outcome feedStatistics(const QByteArray& Bytes) {
  emptyFolder();
  MemorySettingsStore store;
  const unsigned char p = pick(Bytes);
  if (p & 1) {
    put(QStringLiteral("players.dat"), body(Bytes));
    store.writeInteger(QStringLiteral("Players"), QStringLiteral("Players"), (p >> 1) % 6);
    // The count runs from 0 to 5 and the active player from -3 to 12, so many pairs don't fit
    // together. A first byte of 0x75 gives 4 and 4.
    store.writeInteger(QStringLiteral("Players"), QStringLiteral("Active_Player"), (p >> 4) - 3);
  } else {
    put(QString::fromLatin1(StatisticsFileName), body(Bytes));
  }
  const TStatisticsLoad load = LoadStatistics(folder(), store, kToday);
  // These hold for damaged input too: the caller can always use the active player as an index into
  // the list.
  Require(load.List.PlayerCount() >= 1, "at least one player");
  Require(load.List.Active_Player >= 0 && load.List.Active_Player < load.List.PlayerCount(), "active player");
  // What was kept is written whole and read back whole.
  emptyFolder();
  put(QString::fromLatin1(StatisticsFileName), EncodeStatisticsFile(load.List));
  // Only the newly encoded file is in the folder now, so a loss in writing or reading shows here.
  // The comparison covers the error flags and the number of players.
  const TStatisticsLoad again = LoadStatistics(folder(), store, kToday);
  Require(!again.ReadError && !again.Damaged && again.List.PlayerCount() == load.List.PlayerCount(), "round trip");
  return load.ReadError || load.Damaged ? Outcome::Refused : Outcome::Read;
}

// The whole input is the log; no byte is taken off to choose a form. The edits run one after the
// other on the same file, so each meets what the one before it left.
Outcome feedLog(const QByteArray& Bytes) {
  emptyFolder();
  const LogFiles files = LogFiles::InFolder(folder());
  put(QStringLiteral("orvlog.dat"), Bytes);
  const auto records = ReadLogRecords(files);
  // Odd lengths and senseless fields must still give a list, even if it is empty.
  Require(records.has_value(), "an existing log reads");
  // The times come straight from the file and can be any double, so the conversion to a date has
  // to cope with them.
  for (const LogRecord& r : *records) {
    (void)DaysToDateTime(r.StartTime);
    (void)DaysToDateTime(r.StartTime + r.ElapsedTime);
  }
  (void)CountRepeatedDeals(files, QStringLiteral("Default"), 108);
  LogRecord last;
  (void)ReadLastLogRecord(files, last);
  (void)SetLogComment(files, 0, QStringLiteral("fuzz"));
  (void)RenameLogPlayer(files, QStringLiteral("Default"), QStringLiteral("Other"));
  (void)DeleteLogGame(files, 1001);
  (void)TrimLog(files, 3);
  // Appending must work whatever the input and the edits left behind.
  Require(AppendLogRecord(files, LogRecord{}), "append");
  Require(LogRecordCount(files) <= 4, "trimmed to three, then one appended");
  // Judged by length alone: input that is not a whole number of records counts as refused, though
  // its records were read above.
  return Bytes.size() % LogRecordSize == 0 ? Outcome::Read : Outcome::Refused;
}

// Two custom games, so that 1000 and 1001 name games and 1002 does not.
void twoCustomGames(TCustomGamesList& List) {
  for (const char* name : {"Easy", "Hard"}) {
    CustomGameRecord g;
    g.Name = QString::fromLatin1(name);
    g.BaseGame = 108;
    List.AddGame(g);
  }
}

// An odd first byte feeds the older groups file along with the custom game names it expects in the
// settings; an even one feeds the current file.
Outcome feedGroups(const QByteArray& Bytes) {
  emptyFolder();
  MemorySettingsStore store;
  const unsigned char p = pick(Bytes);
  if (p & 1) {
    put(QString::fromLatin1(LegacyGroupsFileName), body(Bytes));
    const int customs = (p >> 1) % 6;
    store.writeInteger(QStringLiteral("Players"), QStringLiteral("Customs"), customs);
    // Leaves out the name whose number is in the high four bits. A first byte of 0x2D gives four
    // customs and writes C1, C3 and C4, so the reader meets a gap.
    for (int n = 1; n <= customs; ++n)
      if ((p >> 4) != n) store.writeString(QStringLiteral("Players"), QStringLiteral("C%1").arg(n), QStringLiteral("G%1").arg(n));
  } else {
    put(QString::fromLatin1(GroupsFileName), body(Bytes));
  }
  TCustomGamesList custom;
  twoCustomGames(custom);
  GameInfoTable info;
  const TGroupsLoad load = LoadGameGroups(folder(), store, info, &custom);
  // The fixed groups must be there even when the file was refused.
  Require(load.Groups.GroupCount() >= 2, "the two fixed groups");
  Require(load.Groups.RecentGames.size() <= std::size_t(MaxRecentGames), "recent games");
  TGameGroups groups = load.Groups;
  // 1001 is the second of the two custom games, so the written file holds at least one attempt at
  // a recent custom game whatever the input was.
  AddToRecentGames(groups, 1001, info, &custom);
  const QByteArray written = EncodeGameGroups(groups, info);
  emptyFolder();
  put(QString::fromLatin1(GroupsFileName), written);
  // A new table and an empty store make the second load depend on the written file, not on what
  // the first load left in info.
  GameInfoTable fresh;
  Require(!LoadGameGroups(folder(), MemorySettingsStore{}, fresh, &custom).Damaged, "round trip");
  return load.Damaged ? Outcome::Refused : Outcome::Read;
}

Outcome feedCustomGames(const QByteArray& Bytes) {
  emptyFolder();
  TCustomGamesList list;
  // The lowest bit chooses between the statistics file and the games file of the custom games.
  const bool stats = pick(Bytes) & 1;
  const QString path = put(stats ? QString::fromLatin1(CustomStatsFileName) : QString::fromLatin1(CustomGamesFileName),
                           body(Bytes));
  const CustomLoadResult r =
      stats ? list.LoadStats(path, {QStringLiteral("Default"), QStringLiteral("Ann")}) : list.LoadGames(path);
  // Rule codes come from the file, so looking them up must cope with any value. A game may have no
  // rules, and then only its foundation code is tried.
  for (int i = 0; i < list.GameCount(); ++i) {
    const CustomGameRecord* g = list.GetGamePtr(i);
    if (const auto rules = RulesForCustomGame(*g)) (void)RuleProcForCode(rules->TableauBuild);
    (void)RuleProcForCode(g->FoundationBuild);
  }
  for (int i = 0; i < list.StatsCount(); ++i) (void)list.StatsAt(i)->Stats.BestTime;
  list.AddStatsForAllGames(QStringLiteral("Ann"), kToday);
  // Saving to the same path must succeed even after a refused load.
  Require(stats ? list.SaveStats(path) : list.SaveGames(path), "the list is written again");
  return r == CustomLoadResult::Loaded && !list.IsDamaged(path) ? Outcome::Read : Outcome::Refused;
}

class FuzzGameSet : public GameSet {
 public:
  // GameSession is a virtual base, so the most derived class has to construct it itself; the call
  // inside GameSet is ignored here.
  explicit FuzzGameSet(GameUiPort& Ui) : GameSession(Ui), GameSet(Ui) {}
};

// Turns off animation, warnings and the question before a new game, so a run doesn't stop for
// them.
std::unique_ptr<FuzzGameSet> quietGameSet(GameUiPort& Ui) {
  auto g = std::make_unique<FuzzGameSet>(Ui);
  g->Board().SuppressAnimation = true;
  g->Board().WarnEnabled = false;
  g->Settings.Confirm_New_Game = false;
  return g;
}

// What a player does with an opened game: Undo step by step back to the deal the file
// names, then Redo step by step to where it opened. Both must get there.
void requireRoundTrip(FuzzGameSet& Opened, const TSavedGame& File) {
  // A second game set deals the file's deal afresh, as something to compare with. It is kept
  // between inputs, and ui is declared first so that it is destroyed after the game set that was
  // given it.
  static ScriptedUiPort ui;
  static std::unique_ptr<FuzzGameSet> dealer = quietGameSet(ui);
  dealer->GameNumber = File.Header.GameNumber;
  dealer->DealNumber = File.Header.DealNumber;
  // Makes NewGame deal the number just set.
  dealer->ReplayDeal = 1;
  Require(dealer->NewGame(), "the file's deal is dealt again");
  const std::string dealt = test::BoardPosition(dealer->Board());
  TBoard& b = Opened.Board();
  const std::string end = test::BoardPosition(b);
  const int endIndex = b.UndoIndex;
  // An index below 0 means that no move is left to undo, which is the deal itself.
  while (b.UndoIndex >= 0) {
    const int before = b.UndoIndex;
    b.Undo();
    // A step may go back by more than one index, but it must go back, or this loop would never
    // end.
    Require(b.UndoIndex < before, "every Undo steps back");
  }
  Require(test::BoardPosition(b) == dealt, "Undo comes back to the deal");
  while (b.UndoIndex < endIndex) {
    const int before = b.UndoIndex;
    Require(b.Redo() && b.UndoIndex > before, "every Redo steps on");
  }
  // The loop also stops when a step overshoots, so the index is compared for equality as well as
  // the cards.
  Require(b.UndoIndex == endIndex && test::BoardPosition(b) == end, "Redo comes back to where the game opened");
  // The port lives as long as the process, so its messages would pile up from input to input.
  ui.Messages.clear();
}

Outcome feedSavedGame(const QByteArray& Bytes) {
  static ScriptedUiPort ui;
  // One game set serves successive inputs, so a file is opened over whatever the last one left on
  // the board.
  static std::unique_ptr<FuzzGameSet> game = quietGameSet(ui);
  emptyFolder();
  const std::optional<TSavedGame> decoded = DecodeSavedGame(Bytes);
  const bool opened = game->LoadSavedGame(put(QStringLiteral("game.orv"), Bytes));
  // This goes one way only: a file may pass the layout check and still be refused. It also makes
  // the use of *decoded below valid.
  Require(!opened || decoded, "only a file the layout check takes is opened");
  if (opened) requireRoundTrip(*game, *decoded);
  ui.Messages.clear();
  return opened ? Outcome::Read : Outcome::Refused;
}

Outcome feedSettings(const QByteArray& Bytes) {
  emptyFolder();
  const QString path = put(QStringLiteral("Duziz.ini"), Bytes);
  std::unique_ptr<SettingsStore> store = openIniSettingsStore(path);
  TSettingsEnvironment env;
  // A fixed width, so the loaded settings don't depend on the machine's screen.
  env.ScreenWidth = 1280;
  const TSettings s = LoadSettings(*store, env);
  const TGameWindowOptions windows = LoadGameWindowOptions(*store);
  SaveSettings(*store, s);
  SaveGameWindowOptions(*store, windows);
  // Asked after both saves. With an empty copy name the damaged file could not be put aside, and
  // then flush() is not required to succeed.
  const std::optional<DamagedCopy> damage = store->damage();
  // A file copied aside was written anew: writing it works from then on.
  if (!damage || !damage->copy.isEmpty()) Require(store->flush(), "the settings are written");
  return damage ? Outcome::Refused : Outcome::Read;
}

Outcome feedJpeg(const QByteArray& Bytes) {
  emptyFolder();
  const QImage image = decodeJpeg(Bytes);
  // A null image means the decoder refused the bytes and has no size to check.
  if (!image.isNull()) Require(image.width() <= kMaxJpegSide && image.height() <= kMaxJpegSide, "size limit");
  // The outcome follows the file check, not the decoder; the two are not required to agree.
  const bool valid = IsValidJpegFile(put(QStringLiteral("picture.jpg"), Bytes));
  return valid ? Outcome::Read : Outcome::Refused;
}

Outcome feedTips(const QByteArray& Bytes) {
  emptyFolder();
  const QString path = put(QStringLiteral("orvtips.dat"), body(Bytes));
  // Read as a signed byte, the index runs from -128 to 127, so 0xFF asks for tip -1 and values
  // below 1 get tried.
  const TipRead r = ReadTip(path, static_cast<signed char>(pick(Bytes)));
  const TipRead next = ReadTip(path, r.NextIndex);
  // A missing file hands back the index it was given, which may be below 1. In the other cases the
  // next index must be usable as it is.
  Require(r.NextIndex >= 1 || r.status == TipRead::Missing, "next tip index");
  (void)next;
  // An empty file has no tip to show but is not damaged, so it counts as read.
  return r.status == TipRead::Read || r.status == TipRead::NoTip ? Outcome::Read : Outcome::Refused;
}

Outcome feedWindowRecords(const QByteArray& Bytes) {
  MemorySettingsStore store;
  const bool legacy = pick(Bytes) & 1;
  store.writeBinary(QString(), legacy ? QStringLiteral("Game_Options") : QStringLiteral("GameOptions"), body(Bytes));
  const TGameWindowOptions options = LoadGameWindowOptions(store);
  std::array<TGameWindowRec, GameWindowRecCount> direct;
  // Loading the options doesn't tell whether the bytes were taken, so they are decoded once more
  // directly to learn the outcome.
  const bool took = DecodeGameWindowRecs(body(Bytes), direct.data(),
                                         legacy ? LegacyGameWindowRecCount : GameWindowRecCount);
  // The encoded size is fixed, whichever form was read and whether or not it was taken.
  Require(EncodeGameWindowOptions(options).size() == GameWindowRecCount * GameWindowRecSize, "5,010 bytes");
  return took ? Outcome::Read : Outcome::Refused;
}

Outcome feedWave(const QByteArray& Bytes) {
  const std::optional<WaveInfo> info = parseWave(Bytes);
  if (info) {
    // The offset is checked before the size, so the subtraction can't go below zero. Adding offset
    // and size instead could overflow with large values from the header.
    Require(info->dataOffset >= 0 && info->dataSize >= 0 && info->dataOffset <= Bytes.size() &&
                info->dataSize <= Bytes.size() - info->dataOffset,
            "the samples lie inside the file");
  }
  return info ? Outcome::Read : Outcome::Refused;
}

Outcome feedBundle(const QByteArray& Bytes) {
  emptyFolder();
  const bool sound = CheckResourceBundle(Bytes);
  const QString path = put(QStringLiteral("cdeck9.rcc"), Bytes);
  std::unique_ptr<ResourceModule> bundle = ResourceModule::openBundle(path);
  // Goes one way only: a bundle that passes the check may still fail to open.
  Require(!bundle || sound, "only a checked bundle is registered");
  if (bundle) {
    (void)bundle->string(6717);
    for (const QString& name : bundle->rcDataNames()) (void)bundle->rcData(name).size();
    (void)bundle->hasRcData(QStringLiteral("12001"));
    (void)bundle->bitmap(QStringLiteral("BST53"));
    (void)bundle->hasCursor(QStringLiteral("DRAG"));
    // The first holder lets go before the card set library opens the same file.
    bundle.reset();
    if (auto lib = CardSetLibrary::Open(path)) {
      (void)lib->DisplayName();
      (void)lib->InformationLines();
      (void)lib->ColourBits();
      (void)lib->HasSize(LargeCardSize);
    }
  }
  return sound ? Outcome::Read : Outcome::Refused;
}

}  // namespace

// Built once on the first call and never changed, so pointers to its entries stay valid.
const QList<Reader>& Readers() {
  static const QList<Reader> readers = {
      {"statistics", feedStatistics}, {"log", feedLog},         {"groups", feedGroups},
      {"custom", feedCustomGames},    {"savedgame", feedSavedGame}, {"settings", feedSettings},
      {"jpeg", feedJpeg},             {"tips", feedTips},       {"windowrec", feedWindowRecords},
      {"wave", feedWave},             {"bundle", feedBundle},
  };
  return readers;
}

// Gives a pointer into the static table, which the caller must not delete, or null for an unknown
// name.
const Reader* FindReader(const QString& Name) {
  for (const Reader& r : Readers())
    if (Name == QLatin1String(r.Name)) return &r;
  return nullptr;
}

void StartFuzzing() {
  // A second call does nothing, so callers need not keep track.
  if (scratch) return;
  // Must be set before the application object is made, which reads it. A platform chosen from
  // outside is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!QCoreApplication::instance()) {
    // QGuiApplication keeps references to argc and argv for its whole life, so they can't be
    // locals of this call.
    static int argc = 1;
    static char name[] = "orv_fuzz";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
  }
  scratch = new QTemporaryDir();
  Require(scratch->isValid(), "scratch folder");
}

}  // namespace orv::fuzz
