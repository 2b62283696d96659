// Writes the starting inputs of every harness with the program's own writers, one
// folder per reader under the folder given: orv_fuzz_seeds <folder>.
#include <cstdint>
#include <cstdio>
#include <vector>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "cardtable/TBoard.h"
#include "cardtable/TDeck.h"
#include "games/GameSet.h"
#include "platform/Jpeg.h"
#include "platform/SettingsStore.h"
#include "platform/Wave.h"
#include "session/SavedGames.h"
#include "session/Settings.h"
#include "session/records/CustomProc.h"
#include "session/records/Groups.h"
#include "session/records/LogProc.h"
#include "session/records/PlayerStats.h"
#include "session/records/WindowRec.h"

using namespace orv;

namespace {

// Set once by main from the command line, before the first call of seed, which puts every reader's
// folder under it.
QString out;

// Writes Bytes to the file Name in the reader's folder, making the folder when needed and
// replacing a file of that name. A failure is reported on stderr and the run goes on with the next
// seed.
void seed(const char* Reader, const QString& Name, const QByteArray& Bytes) {
  const QString folder = QDir(out).filePath(QString::fromLatin1(Reader));
  QDir().mkpath(folder);
  QFile f(QDir(folder).filePath(Name));
  // The write is tried only when the open succeeded, and a short write counts as a failure too.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(Bytes) != Bytes.size())
    std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
}

// A file that can't be opened gives an empty array, the same answer as an empty file.
QByteArray fileBytes(const QString& Path) {
  QFile f(Path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// GameSession is a virtual base of GameSet, so this most derived class has to construct it itself,
// with the same port.
class SeedGameSet : public GameSet {
 public:
  explicit SeedGameSet(GameUiPort& Ui) : GameSession(Ui), GameSet(Ui) {}
};

// A game played a little with the stock (every stock-and-waste game has one), saved.
QByteArray savedGame(const QTemporaryDir& Dir, int Game, int Clicks) {
  ScriptedUiPort ui;
  SeedGameSet g(ui);
  g.Board().SuppressAnimation = true;
  // The game and the deal are chosen before NewGame deals; the fixed deal number goes with the one
  // transferOntoCards writes in its header.
  g.GameNumber = Game;
  g.ReplayDeal = 1;
  g.DealNumber = 4350;
  g.NewGame();
  // Stock is null in a game without one, which ends the loop at once; Clicks of 0 saves the game
  // as it was dealt.
  for (int i = 0; i < Clicks && g.Stock; ++i) g.Stock->Click();
  // Each call uses this same file name, so the bytes are read back before the next call writes
  // there.
  const QString path = Dir.filePath(QStringLiteral("seed.orv"));
  g.WriteSavedGame(path, false);
  return fileBytes(path);
}

// A crafted history of one pile transfer between the first two piles the deal filled:
// one the check must refuse (undone, it would carry the cards dealt to its pile away).
QByteArray transferOntoCards(int Game) {
  // The session is only dealt, never played: it supplies the IDs of two filled piles, and the
  // saved game around them is put together by hand.
  ScriptedUiPort ui;
  SeedGameSet g(ui);
  g.Board().SuppressAnimation = true;
  g.GameNumber = Game;
  g.ReplayDeal = 1;
  g.DealNumber = 4350;
  g.NewGame();
  // Filled piles in board order; at(0) and at(1) below throw if the deal filled fewer than two.
  std::vector<TDeck*> full;
  for (TDeck* d : g.Board().Decks())
    if (d->TopCard) full.push_back(d);
  TSavedGame saved;
  saved.Header.GameNumber = Game;
  saved.Header.DealNumber = 4350;
  saved.Header.TargetIndex = 0;
  saved.Header.StartTime = saved.Header.SavedAt = 46000;
  TUndoRecord r;
  r.Kind = TUndoRecord::PileTransfer;
  r.SourceID = static_cast<std::uint8_t>(full.at(0)->DeckID());
  r.DestID = static_cast<std::uint8_t>(full.at(1)->DeckID());
  saved.Records = {r};
  return EncodeSavedGame(saved);
}

// A small bundle made by the resource compiler, packed as asked.
QByteArray bundle(const QTemporaryDir& Dir, const QStringList& Packing) {
  const QString src = Dir.filePath(QStringLiteral("bundle"));
  QDir().mkpath(src + QStringLiteral("/string"));
  QDir().mkpath(src + QStringLiteral("/rcdata"));
  QFile name(src + QStringLiteral("/string/6717"));
  name.open(QIODevice::WriteOnly);
  name.write("Seed cards, Seed cards, Seed cards");
  // Closing flushes the buffered text to the disk, where rcc, a separate process, reads it; the
  // same holds for the .qrc file below.
  name.close();
  QImage face(6, 4, QImage::Format_RGB32);
  face.fill(qRgb(200, 10, 10));
  // The file name has no extension to tell Qt the image format, so it is given here.
  face.save(src + QStringLiteral("/rcdata/12001"), "BMP");
  QFile qrc(src + QStringLiteral("/b.qrc"));
  qrc.open(QIODevice::WriteOnly);
  qrc.write("<RCC><qresource prefix=\"/\"><file>string/6717</file><file>rcdata/12001</file></qresource></RCC>");
  qrc.close();
  QProcess p;
  // The .qrc file, the entries it lists and the output are all named relative to this folder.
  p.setWorkingDirectory(src);
  p.start(QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/rcc"),
          QStringList{QStringLiteral("--binary"), QStringLiteral("--output"), QStringLiteral("b.rcc")} + Packing +
              QStringList{QStringLiteral("b.qrc")});
  // start doesn't wait for rcc, so the bundle is read only after this wait of at most 30 seconds.
  p.waitForFinished(30000);
  return fileBytes(src + QStringLiteral("/b.rcc"));
}

}  // namespace

int main(int argc, char** argv) {
  // Has to come before the QGuiApplication, which loads its platform plugin while it is
  // constructed; offscreen needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // Counted after the application has taken the Qt options it knows out of argc.
  if (argc != 2) {
    std::fprintf(stderr, "usage: orv_fuzz_seeds <folder>\n");
    return 2;
  }
  out = QString::fromLocal8Bit(argv[1]);
  QTemporaryDir dir;
  // A fixed day number instead of the clock, so the dates in the seeds don't change from run to
  // run.
  const double today = 46000;
  // The length is given because a zero byte would otherwise end the string and leave the array
  // empty. This leading byte is for the fuzz reader, which picks the form by it, and is no part of
  // the encoded file.
  const QByteArray statForm("\0", 1);

  TPlayerList players;
  players.Players.push_back(NewPlayerStats(QStringLiteral("Default"), today));
  players.Players.push_back(NewPlayerStats(QStringLiteral("Ann"), today));
  players.Players[1].Records[108].Won = 3;
  players.Active_Player = 1;
  // The older form after this one replaces the first four encoded bytes with a length byte of 3
  // and the text v41; the rest of the encoding stays as it is.
  seed("statistics", QStringLiteral("two-players"), statForm + EncodeStatisticsFile(players));
  // players.dat of the newest older form, one player named by the settings count.
  seed("statistics", QStringLiteral("players-dat-v41"),
       QByteArray("\x03", 1) + QByteArray("\x03v41", 4) + EncodeStatisticsFile(players).mid(4));

  // Encoded records simply follow one another. The loop gives deals 4350, 4351 and 4352, of games
  // 108, 108 and 1001, with results 0, 1 and 0.
  QByteArray log;
  for (int i = 0; i < 3; ++i) {
    LogRecord r;
    r.DealNumber = 4350 + i;
    r.GameNumber = i == 2 ? 1001 : 108;
    r.Result = i & 1;
    r.StartTime = today + 0.25;
    r.ElapsedTime = 0.01;
    r.PlayerName = QStringLiteral("Default");
    log += EncodeLogRecord(r);
  }
  seed("log", QStringLiteral("three-games"), log);

  GameInfoTable info;
  TGameGroups groups = DefaultGameGroups();
  MarkDefaultFavourites(info);
  groups.GroupList.push_back({QStringLiteral("Mine"), 3});
  info.AddCategory(5, 'I');
  groups.RecentGames = {108, 1000, 32};
  seed("groups", QStringLiteral("three-groups"), statForm + EncodeGameGroups(groups, info));

  TCustomGamesList custom;
  CustomGameRecord g;
  g.Name = QStringLiteral("Easy");
  g.BaseGame = 108;
  g.Redeals = -2;
  g.TableauBuild = 34;
  g.FoundationBuild = 128;
  custom.AddGame(g);
  // The statistics are tied to the game by its name, so this has to be the name added above.
  custom.AddStatsForAllPlayers(QStringLiteral("Easy"), {QStringLiteral("Default"), QStringLiteral("Ann")}, today);
  custom.SaveGames(dir.filePath(QStringLiteral("custgame.dat")));
  custom.SaveStats(dir.filePath(QStringLiteral("custstat.dat")));
  seed("custom", QStringLiteral("games"), statForm + fileBytes(dir.filePath(QStringLiteral("custgame.dat"))));
  seed("custom", QStringLiteral("stats"), QByteArray("\x01", 1) + fileBytes(dir.filePath(QStringLiteral("custstat.dat"))));

  seed("savedgame", QStringLiteral("klondike"), savedGame(dir, 108, 12));
  // Klondike deals 28 cards and leaves 24 on the stock, so 30 clicks run past its end even at one
  // card a click.
  seed("savedgame", QStringLiteral("klondike-redeal"), savedGame(dir, 108, 30));
  seed("savedgame", QStringLiteral("freecell-at-deal"), savedGame(dir, 32, 0));
  seed("savedgame", QStringLiteral("transfer-onto-cards-105"), transferOntoCards(105));
  seed("savedgame", QStringLiteral("transfer-onto-cards-361"), transferOntoCards(361));

  {
    const QString ini = dir.filePath(QStringLiteral("Duziz.ini"));
    std::unique_ptr<SettingsStore> store = openIniSettingsStore(ini);
    TSettingsEnvironment env;
    env.ScreenWidth = 1280;
    // The ini file doesn't exist yet, so this saves what loading makes of an empty store.
    // GameOptions is written afterwards, so the shortened value is the one that stays.
    SaveSettings(*store, LoadSettings(*store, env));
    // The window records are long; the seed keeps the text short.
    store->writeBinary(QString(), QStringLiteral("GameOptions"), EncodeGameWindowOptions(DefaultGameWindowOptions()).left(60));
    // The store is flushed and closed before the file is read back, so that the seed holds
    // everything written.
    store->flush();
    store.reset();
    seed("settings", QStringLiteral("written"), fileBytes(ini));
  }

  QImage picture(16, 8, QImage::Format_RGB32);
  picture.fill(qRgb(30, 140, 60));
  seed("jpeg", QStringLiteral("picture"), encodeJpeg(picture));
  seed("jpeg", QStringLiteral("grey"), encodeJpeg(picture.convertToFormat(QImage::Format_Grayscale8)));

  // The tips mix both line endings, and the last holds a two-byte UTF-8 letter.
  seed("tips", QStringLiteral("three-tips"), QByteArray("\x02", 1) + "First tip.\nSecond tip.\r\nThird tip, caf\xc3\xa9.\n");

  seed("windowrec", QStringLiteral("game-options"), statForm + EncodeGameWindowOptions(DefaultGameWindowOptions()));
  // Cut to the first 2010 bytes, with a leading byte of 1 instead of 0 to pick the other form.
  seed("windowrec", QStringLiteral("older-form"),
       QByteArray("\x01", 1) + EncodeGameWindowOptions(DefaultGameWindowOptions()).left(2010));

  // 0x80 is the middle level of unsigned 8-bit samples, so this is silence. In the 16-bit seed
  // each pair of bytes makes one sample, 0x1010.
  seed("wave", QStringLiteral("pcm8"), buildWave(22050, 8, QByteArray(64, '\x80')));
  seed("wave", QStringLiteral("pcm16"), buildWave(11025, 16, QByteArray(64, '\x10')));

  // rcc keeps an entry compressed only when it saves at least the threshold percentage; 0 keeps
  // entries as small as these from staying plain for saving too little.
  seed("bundle", QStringLiteral("zstd"), bundle(dir, {QStringLiteral("--compress-algo"), QStringLiteral("zstd"), QStringLiteral("--threshold"), QStringLiteral("0")}));
  seed("bundle", QStringLiteral("zlib"), bundle(dir, {QStringLiteral("--compress-algo"), QStringLiteral("zlib"), QStringLiteral("--threshold"), QStringLiteral("0")}));
  seed("bundle", QStringLiteral("plain"), bundle(dir, {QStringLiteral("--no-compress")}));
  return 0;
}
