// Saved games: the file layout from hand-made bytes, save and reopen in a fresh run,
// the whole-file check that refuses a bad file without touching the running game, and
// the game kept at exit.
#include "SessionRecordsFixture.h"

#include "session/GameTables.h"
#include "support/ChildProcess.h"
#include "support/HandBytes.h"

#include <limits>

namespace orv::test {
namespace {

// Game 108, deal 0xA1B2C3D4, two records, target 0, start 45000.25, saved 45000.5,
// 7 moves: written byte by byte.
QByteArray HandMadeFile() {
  QByteArray b(48 + 2 * 28 + 4, '\0');
  setI32(b, 0, 108);
  setI32(b, 4, qint32(0xA1B2C3D4u));
  setI32(b, 8, 2);
  setI32(b, 12, 0);
  setF64(b, 16, 45000.25);
  setF64(b, 24, 45000.5);
  setI32(b, 36, 7);
  // Record 0: an animated move of card 17 from pile 2 to pile 9, source left 30.
  b[48 + 0] = 1;
  setI32(b, 48 + 4, 30);
  b[48 + 13] = 2;
  b[48 + 14] = 9;
  b[48 + 17] = 17;
  // Record 1: a group end.
  b[76 + 12] = 2;
  setI32(b, 104, 200);
  return b;
}

TEST(SavedGameFile, TheLayoutIsTheHandMadeOne) {
  TSavedGame g;
  g.Header.GameNumber = 108;
  g.Header.DealNumber = 0xA1B2C3D4u;
  g.Header.TargetIndex = 0;
  g.Header.StartTime = 45000.25;
  g.Header.SavedAt = 45000.5;
  g.Header.Moves = 7;
  TUndoRecord move;
  move.Animate = 1;
  move.Left = 30;
  move.SourceID = 2;
  move.DestID = 9;
  move.CardID = 17;
  TUndoRecord end;
  end.Kind = TUndoRecord::GroupEnd;
  g.Records = {move, end};
  EXPECT_EQ(EncodeSavedGame(g).toHex(), HandMadeFile().toHex());

  const std::optional<TSavedGame> back = DecodeSavedGame(HandMadeFile());
  ASSERT_TRUE(back.has_value());
  g.Header.Count = 2;
  EXPECT_EQ(back->Header, g.Header);
  EXPECT_EQ(back->Records, g.Records);

  // The finished flag is written; reading does not need it.
  g.Header.Finished = 1;
  EXPECT_EQ(EncodeSavedGame(g).at(32), char(1));
}

// The kept game's token sits in bytes every earlier writer left zero and every earlier
// reader skips, behind a tag: a file without the tag reads as it always did, whatever
// those bytes hold, and one with it is the same game to a reader that skips them.
TEST(SavedGameFile, TheKeptGamesTokenReadsOnlyBehindItsTag) {
  const QByteArray old = HandMadeFile();
  ASSERT_TRUE(DecodeSavedGame(old).has_value());
  EXPECT_EQ(DecodeSavedGame(old)->Header.KeptToken, 0u);

  QByteArray stray = old;
  setI32(stray, 40, 0x12345678);
  setI32(stray, 44, 0x0BADF00D);
  ASSERT_TRUE(DecodeSavedGame(stray).has_value());
  EXPECT_EQ(DecodeSavedGame(stray)->Header.KeptToken, 0u);

  TSavedGame kept = *DecodeSavedGame(old);
  kept.Header.KeptToken = 0xCAFE0001u;
  const QByteArray written = EncodeSavedGame(kept);
  EXPECT_EQ(written.mid(44, 4), QByteArray("kgT1"));
  const std::optional<TSavedGame> back = DecodeSavedGame(written);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Header, kept.Header);
  // Apart from bytes 40 to 47, the bytes an earlier writer wrote.
  QByteArray skipped = written;
  skipped.replace(40, 8, QByteArray(8, '\0'));
  EXPECT_EQ(skipped.toHex(), old.toHex());
}

TEST(SavedGameFile, ALayoutThatIsNotASavedGameIsRefused) {
  const QByteArray good = HandMadeFile();
  const struct {
    const char* name;
    QByteArray bytes;
  } rows[] = {
      {"empty", QByteArray()},
      {"header only", good.left(48)},
      {"one byte short", good.left(good.size() - 1)},
      {"one byte over", good + QByteArray(1, '\0')},
      {"end mark not 200", [&] { QByteArray b = good; setI32(b, 104, 201); return b; }()},
      {"count larger than the records", [&] { QByteArray b = good; setI32(b, 8, 3); return b; }()},
      {"negative count", [&] { QByteArray b = good; setI32(b, 8, -1); return b; }()},
      {"huge count", [&] { QByteArray b = good; setI32(b, 8, 0x7FFFFFFF); return b; }()},
      {"target beyond the records", [&] { QByteArray b = good; setI32(b, 12, 2); return b; }()},
      {"target below -1", [&] { QByteArray b = good; setI32(b, 12, -2); return b; }()},
  };
  for (const auto& row : rows) {
    QString why;
    EXPECT_FALSE(DecodeSavedGame(row.bytes, &why).has_value()) << row.name;
    EXPECT_FALSE(why.isEmpty()) << row.name;
  }
}

TEST(SavedGameFile, SaveAsProposesASafeNameFromGameAndDeal) {
  EXPECT_EQ(SavedGameProposal(QStringLiteral("Forty Thieves"), 4000000000u), QStringLiteral("Forty_Thieves_4000000000.orv"));
  const QString odd = SavedGameProposal(QStringLiteral("../a/b\\c\n"), 1);
  EXPECT_FALSE(odd.contains(QLatin1Char('/')));
  EXPECT_FALSE(odd.contains(QLatin1Char('\\')));
  EXPECT_FALSE(odd.contains(QLatin1Char('\n')));
}

class SavedGameTest : public SessionRecordsTest {
 public:
  QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }
  void writeBytes(const QString& name, const QByteArray& b) {
    QFile f(file(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
  }
  QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

TEST_F(SavedGameTest, SavedThenOpenedInAFreshRunTheGameIsWhereItWasWithItsRedoAndItsClock) {
  ASSERT_TRUE(deal(108));
  firstMove();
  moves(6);
  TBoard& b = game->Board();
  const std::string beforeUndo = position();
  ASSERT_TRUE(b.Undo());
  ASSERT_TRUE(b.Undo());
  const std::string saved = position();
  const int index = b.UndoIndex;
  const TUndoList history = b.UndoList;
  const int moveCount = b.MoveCount;
  const std::uint32_t seed = game->DealNumber;
  b.StartTime = QDateTime::currentDateTime().addSecs(-600);
  ASSERT_TRUE(game->SaveGameAs(file(QStringLiteral("mine"))));  // ".orv" is added
  EXPECT_EQ(game->SavedGameFile, file(QStringLiteral("mine.orv")));
  ASSERT_EQ(readBytes(file(QStringLiteral("mine.orv"))).size(), 52 + 28 * static_cast<int>(history.size()));

  restart();
  TBoard& b2 = game->Board();
  ASSERT_TRUE(game->LoadSavedGame(file(QStringLiteral("mine.orv"))));
  EXPECT_EQ(position(), saved);
  EXPECT_EQ(game->GameNumber, 108);
  EXPECT_EQ(game->DealNumber, seed);
  EXPECT_EQ(b2.UndoIndex, index);
  EXPECT_EQ(b2.UndoList, history);
  EXPECT_EQ(b2.MoveCount, moveCount);
  EXPECT_EQ(b2.GameStarted(), 1);
  EXPECT_NEAR(b2.StartTime.secsTo(QDateTime::currentDateTime()), 600, 5);
  EXPECT_EQ(game->SavedGameFile, file(QStringLiteral("mine.orv")));
  EXPECT_FALSE(game->CheckTimer().Enabled());
  // The undone moves are still there to redo.
  ASSERT_TRUE(b2.Redo());
  ASSERT_TRUE(b2.Redo());
  EXPECT_EQ(position(), beforeUndo);
  // An opened game is a replay: it does not count.
  EXPECT_EQ(game->GameCounts, 0);
  EXPECT_TRUE(ui.Messages.isEmpty());
}

TEST_F(SavedGameTest, AGameSavedAtTheDealReopensAtTheDeal) {
  ASSERT_TRUE(deal(108));
  const std::string dealt = position();
  ASSERT_TRUE(game->SaveGameAs(file(QStringLiteral("dealt.orv"))));
  ASSERT_TRUE(deal(108));
  firstMove();
  ASSERT_TRUE(game->LoadSavedGame(file(QStringLiteral("dealt.orv"))));
  EXPECT_EQ(position(), dealt);
  EXPECT_EQ(game->Board().UndoIndex, -1);
}

TEST_F(SavedGameTest, ARefusedFileLeavesTheRunningGameItsNumbersAndItsAccountingAsTheyWere) {
  const int custom = addCustomGame(QStringLiteral("Easy"), 108);
  ASSERT_TRUE(deal(108));
  firstMove();
  moves(3);
  ASSERT_TRUE(game->Board().Undo());  // the last move is only redoable
  ASSERT_TRUE(game->SaveGameAs(file(QStringLiteral("good.orv"))));
  const QByteArray good = readBytes(file(QStringLiteral("good.orv")));
  const int records = (good.size() - 52) / 28;
  ASSERT_GE(records, 4);

  auto withGame = [&](qint32 n) { QByteArray b = good; setI32(b, 0, n); return b; };
  auto withDest = [&](int record, char id) { QByteArray b = good; b[48 + 28 * record + 14] = id; return b; };
  // The first and the last card move of the history (groups open and close around them).
  const TUndoList saved = DecodeSavedGame(good)->Records;
  int firstCardMove = -1, lastCardMove = -1;
  for (int i = 0; i < records; ++i)
    if (saved[static_cast<size_t>(i)].IsCardMove()) {
      if (firstCardMove < 0) firstCardMove = i;
      lastCardMove = i;
    }
  ASSERT_GE(firstCardMove, 0);
  const struct {
    const char* name;
    QByteArray bytes;
  } rows[] = {
      {"game 500 names nothing", withGame(500)},
      {"negative game", withGame(-3)},
      {"a custom game that does not exist", withGame(FirstCustomGameNumber + custom + 1)},
      {"cut short", good.left(good.size() - 10)},
      {"no end mark", [&] { QByteArray b = good; setI32(b, b.size() - 4, 0); return b; }()},
      {"a record names a pile that does not exist", withDest(firstCardMove, char(250))},
      {"an undone record that cannot be redone", withDest(lastCardMove, char(250))},
  };

  // A second game is running when the files are opened.
  ASSERT_TRUE(deal(108));
  firstMove();
  moves(2);
  const std::string running = position();
  const std::uint32_t deal2 = game->DealNumber;
  const TUndoList history = game->Board().UndoList;
  const std::size_t logged = log().size();
  const GameStatRecord counts = stat(108);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ui.Messages.clear();
    writeBytes(QStringLiteral("bad.orv"), row.bytes);
    EXPECT_FALSE(game->LoadSavedGame(file(QStringLiteral("bad.orv"))));
    EXPECT_EQ(ui.Messages, QStringList{QStringLiteral("Cannot open saved game.")});
    EXPECT_EQ(position(), running);
    EXPECT_EQ(game->GameNumber, 108);
    EXPECT_EQ(game->DealNumber, deal2);
    EXPECT_EQ(game->PreviousGameNumber, -1);
    EXPECT_EQ(game->Board().UndoList, history);
    EXPECT_EQ(game->Board().GameStarted(), 1);
    EXPECT_EQ(log().size(), logged);
    EXPECT_EQ(stat(108), counts);
  }
  ui.Messages.clear();
  EXPECT_FALSE(game->LoadSavedGame(file(QStringLiteral("missing.orv"))));
  EXPECT_EQ(ui.Messages, QStringList{QStringLiteral("Cannot open file missing.orv")});
  EXPECT_EQ(position(), running);
}

TEST_F(SavedGameTest, OpeningAFileLogsTheGameLeftWithItsOwnDealNumber) {
  ASSERT_TRUE(deal(108));
  firstMove();
  ASSERT_TRUE(game->SaveGameAs(file(QStringLiteral("a.orv"))));
  ASSERT_TRUE(deal(108));  // leaves the first game: one log record
  const std::uint32_t left = game->DealNumber;
  firstMove();
  ASSERT_TRUE(game->LoadSavedGame(file(QStringLiteral("a.orv"))));
  const std::vector<LogRecord> l = log();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[1].DealNumber, left);
  EXPECT_EQ(l[1].GameNumber, 108);
  EXPECT_EQ(stat(108).Lost, 2);
}

TEST_F(SavedGameTest, AFileNamingACustomGameOpensThatGame) {
  const int c = addCustomGame(QStringLiteral("Easy"), 108);
  ASSERT_TRUE(deal(FirstCustomGameNumber + c));
  firstMove();
  moves(2);
  const std::string saved = position();
  ASSERT_TRUE(game->SaveGameAs(file(QStringLiteral("c.orv"))));
  ASSERT_TRUE(deal(108));
  ASSERT_TRUE(game->LoadSavedGame(file(QStringLiteral("c.orv"))));
  EXPECT_EQ(game->GameNumber, FirstCustomGameNumber + c);
  EXPECT_EQ(game->BaseGameNumber, 108);
  EXPECT_EQ(position(), saved);
}

TEST_F(SavedGameTest, AFailedSaveIsReportedAndNeverCountedAsSaved) {
  ASSERT_TRUE(deal(108));
  firstMove();
  ASSERT_TRUE(game->SaveGameAs(file(QStringLiteral("kept.orv"))));
  const QByteArray kept = readBytes(file(QStringLiteral("kept.orv")));
  moves(2);
  EXPECT_FALSE(game->SaveGameAs(file(QStringLiteral("no/such/folder/x.orv"))));
  ASSERT_EQ(ui.Messages.size(), 1);
  EXPECT_TRUE(ui.Messages[0].startsWith(QStringLiteral("Cannot save game x.orv")));
  EXPECT_EQ(game->SavedGameFile, file(QStringLiteral("kept.orv")));
  // A game that cannot be saved is not written at all.
  game->CanSave = false;
  EXPECT_FALSE(game->SaveGameAs(file(QStringLiteral("kept.orv"))));
  EXPECT_EQ(readBytes(file(QStringLiteral("kept.orv"))), kept);
}

TEST_F(SavedGameTest, SaveOnExitKeepsTheGameAndTheNextStartReopensItAndCountsIt) {
  store.writeBool(SettingsSection, QStringLiteral("Save_On_Exit"), true);
  start();
  ASSERT_TRUE(records->S.Save_On_Exit);
  ASSERT_TRUE(deal(108));
  firstMove();
  moves(3);
  const std::string atExit = position();
  EXPECT_EQ(statOnDisk(108).Lost, 1);
  restart();
  // The kept game is not counted at close; the file holds no loss for it.
  EXPECT_EQ(stat(108).Lost, 0);
  ASSERT_TRUE(QFile::exists(records->Paths.AutosaveFileName));
  EXPECT_TRUE(log().empty());

  ASSERT_TRUE(game->OpenStartupGame(QString()));
  EXPECT_EQ(position(), atExit);
  EXPECT_FALSE(QFile::exists(records->Paths.AutosaveFileName));
  // Restored, it counts again, and its loss is on disk from the reopening on.
  EXPECT_EQ(game->GameCounts, 1);
  EXPECT_EQ(statOnDisk(108).Lost, 1);

  // Closing without a started game removes any kept game.
  writeBytes(QStringLiteral("asg.lpg"), QByteArray("stale"));
  ASSERT_TRUE(deal(108));
  restart();
  EXPECT_FALSE(QFile::exists(records->Paths.AutosaveFileName));
  EXPECT_FALSE(game->OpenStartupGame(QString()));
}

TEST_F(SavedGameTest, ACommandLineGameIsOpenedInsteadOfTheKeptOne) {
  ASSERT_TRUE(deal(108));
  firstMove();
  const std::string named = position();
  ASSERT_TRUE(game->SaveGameAs(file(QStringLiteral("named.orv"))));
  records->S.Save_On_Exit = true;
  moves(2);
  restart();
  ASSERT_TRUE(QFile::exists(records->Paths.AutosaveFileName));
  // A missing command-line file is passed over quietly, for the kept game.
  EXPECT_TRUE(game->OpenStartupGame(file(QStringLiteral("absent.orv"))));
  EXPECT_TRUE(ui.Messages.isEmpty());
  ASSERT_TRUE(game->OpenStartupGame(file(QStringLiteral("named.orv"))));
  EXPECT_EQ(position(), named);
  EXPECT_EQ(game->GameCounts, 0);
}

// A saved game named on the command line while a game kept at the last close waits: the
// kept game is left for it as opening a saved game leaves the game on the board,
// counted lost and logged under its own game and deal, and is kept no longer. A named
// game that is missing or cannot be opened leaves the kept game to play on. The kept
// game was never reopened and the next close replaced or deleted it: a started game
// went from the log and from the statistics.
TEST_F(SavedGameTest, AGameKeptAtCloseIsLeftForTheCommandLineGameAndCounted) {
  constexpr int Klondike = 108, FortyThieves = 27;
  struct Case {
    const char* Name;
    const char* Named;  // the file named on the command line
    bool Left;          // the kept game is left for the named one
  };
  const Case cases[] = {
      {"the named game opens", "named.orv", true},
      {"the named game is missing", "absent.orv", false},
      {"the named game cannot be opened", "damaged.orv", false},
  };
  ASSERT_TRUE(deal(FortyThieves));
  moves(1);
  const std::string named = position();
  ASSERT_TRUE(game->SaveGameAs(file(QStringLiteral("named.orv"))));
  writeBytes(QStringLiteral("damaged.orv"), QByteArray(60, '\x07'));
  restart();
  records->S.Save_On_Exit = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const int lost = statOnDisk(Klondike).Lost;
    ASSERT_TRUE(deal(Klondike));
    firstMove();
    moves(2);
    const std::string kept = position();
    const std::uint32_t keptDeal = game->DealNumber;
    restart();
    ASSERT_TRUE(QFile::exists(records->Paths.AutosaveFileName));
    const size_t logged = log().size();
    ui.Messages.clear();
    game->OpenStartupGame(file(QLatin1String(c.Named)));
    EXPECT_FALSE(QFile::exists(records->Paths.AutosaveFileName)) << "the kept game would be reopened again";
    if (c.Left) {
      EXPECT_EQ(position(), named);
      EXPECT_EQ(game->GameNumber, FortyThieves);
      EXPECT_EQ(game->GameCounts, 0);
      const std::vector<LogRecord> l = log();
      ASSERT_EQ(l.size(), logged + 1);
      EXPECT_EQ(l.back().GameNumber, Klondike);
      EXPECT_EQ(l.back().DealNumber, keptDeal);
      EXPECT_EQ(l.back().Result, 0);
      EXPECT_EQ(l.back().Moves, 3);
    } else {
      // The kept game plays on, counted as when it was kept.
      EXPECT_EQ(position(), kept);
      EXPECT_EQ(game->GameNumber, Klondike);
      EXPECT_EQ(game->GameCounts, 1);
      EXPECT_EQ(log().size(), logged);
    }
    EXPECT_EQ(ui.Messages.size(), QString(c.Named) == QStringLiteral("damaged.orv") ? 1 : 0);
    // Left, it stays a loss on disk; playing on, it is kept again at the next close, in
    // place of the named game.
    restart();
    EXPECT_EQ(statOnDisk(Klondike).Lost, lost + (c.Left ? 1 : 0));
    QFile next(records->Paths.AutosaveFileName);
    ASSERT_TRUE(next.open(QIODevice::ReadOnly));
    const std::optional<TSavedGame> nextKept = DecodeSavedGame(next.readAll());
    ASSERT_TRUE(nextKept);
    EXPECT_EQ(nextKept->Header.GameNumber, c.Left ? FortyThieves : Klondike);
    next.remove();
  }
}

// The crafted files of the damaged-files report, as bytes.
QByteArray OwnPileHangFile() {
  // Klondike (108), deal 4350, one record moving card 50 (not the top card) from pile 3
  // onto pile 3: the replay used to lift the cards above it onto the top for ever.
  return QByteArray::fromHex(
      "6c000000fe1000000100000000000000a932513213a4e640bb51513213a4e64000"
      "00000025000000000000000000000000000000000000000000000000030300003200000000000000000000c8000000");
}

QByteArray RecordlessKlondike(double Start, double SavedAt) {
  QByteArray b(52, '\0');
  setI32(b, 0, 108);
  setI32(b, 4, 4350);
  setI32(b, 8, 0);
  setI32(b, 12, -1);
  setF64(b, 16, Start);
  setF64(b, 24, SavedAt);
  setI32(b, 48, 200);
  return b;
}

TEST_F(SavedGameTest, CraftedFilesAreRefusedWithoutAHangOrUndefinedTimeArithmetic) {
  // A pile transfer onto a pile that holds cards: accepted, it left a history that Undo
  // could not take back to the deal. Built on this deal's own piles.
  auto transferOntoCards = [&](int Game) {
    game->GameNumber = Game;
    EXPECT_TRUE(game->NewGame());
    std::vector<TDeck*> full;
    for (TDeck* d : game->Board().Decks())
      if (d->TopCard) full.push_back(d);
    EXPECT_GE(full.size(), 2u);
    TSavedGame g;
    g.Header.GameNumber = Game;
    g.Header.DealNumber = game->DealNumber;
    g.Header.TargetIndex = 0;
    g.Header.StartTime = g.Header.SavedAt = 46000;
    TUndoRecord r;
    r.Kind = TUndoRecord::PileTransfer;
    r.SourceID = static_cast<std::uint8_t>(full[0]->DeckID());
    r.DestID = static_cast<std::uint8_t>(full[1]->DeckID());
    g.Records = {r};
    return EncodeSavedGame(g);
  };
  const QByteArray onto105 = transferOntoCards(105);
  const QByteArray onto361 = transferOntoCards(361);
  ASSERT_TRUE(deal(108));
  firstMove();
  moves(2);
  const std::string running = position();
  const TUndoList history = game->Board().UndoList;

  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    QByteArray bytes;
  } rows[] = {
      {"a move onto the card's own pile", OwnPileHangFile()},
      {"saved at 1e300", RecordlessKlondike(46000, 1e300)},
      {"started at 1e300", RecordlessKlondike(1e300, 46000)},
      {"saved at minus infinity", RecordlessKlondike(46000, -inf)},
      {"started before the year 1", RecordlessKlondike(-700000, 46000)},
      {"saved after the year 9999", RecordlessKlondike(46000, 2958466)},
      {"a pile transfer onto cards in game 105", onto105},
      {"a pile transfer onto cards in game 361", onto361},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ui.Messages.clear();
    writeBytes(QStringLiteral("crafted.orv"), row.bytes);
    EXPECT_FALSE(game->OpenStartupGame(file(QStringLiteral("crafted.orv"))));
    EXPECT_EQ(ui.Messages, QStringList{QStringLiteral("Cannot open saved game.")});
    EXPECT_EQ(position(), running);
    EXPECT_EQ(game->Board().UndoList, history);
    EXPECT_EQ(readBytes(file(QStringLiteral("crafted.orv"))), row.bytes);
  }
  // Both times at the ends of what the program can show still open.
  ui.Messages.clear();
  writeBytes(QStringLiteral("edges.orv"), RecordlessKlondike(-693593, 2958465.9));
  EXPECT_TRUE(game->LoadSavedGame(file(QStringLiteral("edges.orv"))));
  EXPECT_TRUE(ui.Messages.isEmpty());
}

TEST_F(SavedGameTest, AHistoryWithARedealOpensAndUndoesBackToTheDeal) {
  ASSERT_TRUE(deal(108));
  const std::string dealt = position();
  firstMove();
  // Through the whole stock and one redeal: the waste goes back onto the empty stock.
  while (game->Stock->TopCard) game->Stock->Click();
  game->Stock->Click();
  ASSERT_TRUE(game->Stock->TopCard);
  moves(2);
  const std::string saved = position();
  ASSERT_TRUE(game->SaveGameAs(file(QStringLiteral("redeal.orv"))));
  ASSERT_TRUE(deal(32));
  ASSERT_TRUE(game->LoadSavedGame(file(QStringLiteral("redeal.orv"))));
  EXPECT_EQ(position(), saved);
  while (game->Board().UndoIndex >= 0) ASSERT_TRUE(game->Board().Undo() || game->Board().UndoIndex < 0);
  EXPECT_EQ(position(), dealt);
}

TEST_F(SavedGameTest, ARefusedKeptGameIsCopiedAsideBeforeItGoes) {
  records->S.Save_On_Exit = true;
  writeBytes(QStringLiteral("asg.lpg"), OwnPileHangFile());
  ASSERT_EQ(records->Paths.AutosaveFileName, file(QStringLiteral("asg.lpg")));
  EXPECT_FALSE(game->OpenStartupGame(QString()));
  EXPECT_EQ(ui.Messages, QStringList{QStringLiteral("Cannot open saved game.")});
  EXPECT_FALSE(QFile::exists(records->Paths.AutosaveFileName));
  EXPECT_EQ(readBytes(file(QStringLiteral("asg.lpg.bak"))), OwnPileHangFile());
}

// A kept game that is refused and cannot be copied aside (unreadable to its owner, or
// every name for a copy taken) used to be removed all the same, and a close with a game
// on the board replaced it. It stays now, and the player is told once, with the
// refusal, which file was left and why.
TEST_F(SavedGameTest, ARefusedKeptGameThatCannotBeCopiedIsNeitherRemovedNorReplaced) {
  const struct {
    const char* what;
    bool unreadable;
    const char* why;
  } rows[] = {
      {"every name for a copy is taken", false, "Every name for a copy is taken."},
      {"mode 000", true, "Permission denied"},
  };
  const QString kept = file(QStringLiteral("asg.lpg"));
  std::string notTried;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    for (const QString& f : QDir(dir.path()).entryList({QStringLiteral("asg.lpg*")}, QDir::Files))
      QFile::remove(file(f));
    records->S.Save_On_Exit = true;
    writeBytes(QStringLiteral("asg.lpg"), OwnPileHangFile());
    if (row.unreadable) {
      QFile::setPermissions(kept, QFileDevice::Permissions());
    } else {
      writeBytes(QStringLiteral("asg.lpg.bak"), "older");
      for (int n = 2; n <= 999; ++n) writeBytes(QStringLiteral("asg.lpg.bak%1").arg(n), "older");
    }
    auto startAndClose = [&]() -> std::string {
      ui.Messages.clear();
      const bool opened = game->OpenStartupGame(QString());
      const QStringList told = ui.Messages;
      // A started game that the close would keep in asg.lpg.
      deal(108);
      game->Stock->Click();
      const TSaveAllReport closed = game->CloseForExit(store);
      return (opened ? "opened" : told.join(QStringLiteral("|")) + QChar(0x1e) + closed.Errors.join(QStringLiteral("|")))
          .toStdString();
    };
    std::string out;
    if (row.unreadable) {
      const ChildOutcome child = RunInChild(LoseRootOverride, startAndClose);
      if (!child.Ran) {
        notTried = child.Text;
        QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        continue;
      }
      out = child.Text;
      QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    } else {
      out = startAndClose();
    }
    const std::string told = out.substr(0, out.find('\x1e'));
    EXPECT_EQ(told, std::string("Cannot open saved game.\nasg.lpg could not be read whole, and no copy of it could be made (") +
                        row.why + "): it is left as it is.")
        << out;
    EXPECT_NE(out.find("Cannot write " + QDir::toNativeSeparators(kept).toStdString() +
                       ": It could not be read whole or copied, so it is not replaced."),
              std::string::npos)
        << out;
    EXPECT_EQ(readBytes(kept), OwnPileHangFile());
    if (row.unreadable) { EXPECT_FALSE(QFile::exists(kept + QStringLiteral(".bak"))); }
  }
  // The other rows are judged first; a row this machine cannot try is reported as such.
  if (!notTried.empty()) GTEST_SKIP() << "an unreadable kept game was not tried: " << notTried;
}

}  // namespace
}  // namespace orv::test
