// Saved games and snapshots: the file format, writing, checking a file whole on a
// scratch session before anything changes, reopening, the game kept at exit.
#include "session/SavedGames.h"

#include "cardtable/BoardPresenter.h"

#include <optional>

#include "cardtable/EngineContext.h"
#include "cardtable/Random.h"
#include "cardtable/AutoPlay.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/SettingsStore.h"
#include "platform/Timer.h"
#include "session/GameSession.h"
#include "session/GameTables.h"
#include "session/SessionRecords.h"
#include "session/records/RecordFiles.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace orv {

namespace {

// Replayed moves are not shown one by one (each would take a frame and a pause):
// the board is drawn once when the replay is over. Nothing sounds meanwhile either.
class QuietReplay {
 public:
  explicit QuietReplay(TBoard& b) : b_(b), p_(b.Presenter()) { b_.SetPresenter(nullptr); }
  ~QuietReplay() {
    b_.SetPresenter(p_);
    if (p_) p_->repaintAll();
  }
  QuietReplay(const QuietReplay&) = delete;
  QuietReplay& operator=(const QuietReplay&) = delete;

 private:
  TBoard& b_;
  BoardPresenter* p_;
};

}  // namespace


// Beside the kept game's token: the reserved bytes of files written before it may hold
// anything.
constexpr char kKeptTokenTag[4] = {'k', 'g', 'T', '1'};

QByteArray EncodeSavedGame(const TSavedGame& Game) {
  const TSavedGameHeader& h = Game.Header;
  QByteArray out(SavedGameHeaderSize, '\0');
  char* p = out.data();
  putI32(p + 0, h.GameNumber);
  putU32(p + 4, h.DealNumber);
  putI32(p + 8, static_cast<std::int32_t>(Game.Records.size()));
  putI32(p + 12, h.TargetIndex);
  putF64(p + 16, h.StartTime);
  putF64(p + 24, h.SavedAt);
  p[32] = static_cast<char>(h.Finished);
  putI32(p + 36, h.Moves);
  if (h.KeptToken != 0) {
    putU32(p + 40, h.KeptToken);
    std::memcpy(p + 44, kKeptTokenTag, 4);
  }
  out += SerializeUndoRecords(Game.Records);
  appendI32(out, SavedGameEndMark);
  return out;
}

std::optional<TSavedGame> DecodeSavedGame(const QByteArray& Bytes, QString* Why) {
  auto refuse = [Why](const char* Reason) -> std::optional<TSavedGame> {
    if (Why) *Why = QString::fromLatin1(Reason);
    return std::nullopt;
  };
  const qint64 size = Bytes.size();
  if (size < SavedGameHeaderSize + 4) return refuse("too short for a saved game");
  const char* p = Bytes.constData();
  TSavedGame g;
  TSavedGameHeader& h = g.Header;
  h.GameNumber = getI32(p + 0);
  h.DealNumber = getU32(p + 4);
  h.Count = getI32(p + 8);
  h.TargetIndex = getI32(p + 12);
  h.StartTime = getF64(p + 16);
  h.SavedAt = getF64(p + 24);
  h.Finished = static_cast<std::uint8_t>(p[32]);
  h.Moves = getI32(p + 36);
  if (std::memcmp(p + 44, kKeptTokenTag, 4) == 0) h.KeptToken = getU32(p + 40);
  if (h.Count < 0) return refuse("negative record count");
  if (size != SavedGameHeaderSize + 4 + static_cast<qint64>(TUndoRecord::Size) * h.Count)
    return refuse("the size does not match the record count");
  if (getI32(p + size - 4) != SavedGameEndMark) return refuse("no end mark");
  if (h.Count == 0 && h.TargetIndex == 0) h.TargetIndex = -1;
  if (h.TargetIndex < -1 || h.TargetIndex >= h.Count) return refuse("the target index lies outside the records");
  if (!IsShowableDateTime(h.StartTime) || !IsShowableDateTime(h.SavedAt)) return refuse("bad times");
  auto records = ParseUndoRecords(Bytes.mid(SavedGameHeaderSize, static_cast<qsizetype>(TUndoRecord::Size) * h.Count));
  if (!records) return refuse("bad records");
  // Play never moves a card, or turns a pile over, onto the pile it comes from.
  for (const TUndoRecord& r : *records)
    if ((r.IsCardMove() || r.Kind == TUndoRecord::PileTransfer) && r.SourceID == r.DestID)
      return refuse("a record moves cards onto their own pile");
  g.Records = std::move(*records);
  return g;
}

bool WriteSavedGameFile(const QString& FileName, const QByteArray& Bytes, QString* Error) {
  return writeFileAtomically(FileName, Bytes, Error);
}

std::optional<TSavedGame> ReadSavedGameFile(const QString& FileName) {
  QByteArray bytes;
  if (!readWholeFile(FileName, bytes, MaxSavedGameFileSize)) return std::nullopt;
  return DecodeSavedGame(bytes);
}

bool MayReplaceKeptGameFile(const QString& FileName, bool SeenUnreadable) {
  const PathKind kind = pathKind(FileName);
  if (kind == PathKind::Missing) return true;
  if (kind == PathKind::Other) return false;
  QByteArray bytes;
  const bool ours = !SeenUnreadable && readWholeFile(FileName, bytes, MaxSavedGameFileSize) &&
                    (bytes.isEmpty() || DecodeSavedGame(bytes));
  return ours || !keepDamagedCopy(FileName).copy.isEmpty();
}

TKeptGameOnDisk KeptGameOnDisk(const QString& FileName) {
  if (pathKind(FileName) != PathKind::RegularFile) return {};
  const std::optional<TSavedGame> game = ReadSavedGameFile(FileName);
  if (!game) return {};
  const TSavedGameHeader& h = game->Header;
  if (h.KeptToken != 0) return {true, true, h.KeptToken};
  return {true, false, KeptGameTokenFor(h.GameNumber, h.DealNumber)};
}

std::uint32_t KeptGameTokenFor(int GameNumber, std::uint32_t DealNumber) {
  // A 64-bit mix of the pair, folded to 32 bits: two games apart in either number give
  // tokens apart.
  std::uint64_t z = (std::uint64_t(std::uint32_t(GameNumber)) << 32 | DealNumber) + 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  const auto token = static_cast<std::uint32_t>(z ^ (z >> 32));
  return token != 0 ? token : 1;
}

bool KeptGameTakeable(const QString& FileName, QString* Why) {
  // What TakeKeptGameFile changes: the folder the file goes from, or through a link the
  // folder of the file it empties (the writer's scratch file goes there).
  const QString at = isSymbolicLink(FileName) ? QFileInfo(FileName).canonicalFilePath() : FileName;
  if (at.isEmpty()) return true;  // a link that leads nowhere is refused as it is opened
  if (::access(QFile::encodeName(QFileInfo(at).absolutePath()).constData(), W_OK | X_OK) == 0) return true;
  if (Why) *Why = QString::fromLocal8Bit(std::strerror(errno));
  return false;
}

bool TakeKeptGameFile(const QString& FileName) {
  if (!isSymbolicLink(FileName)) return removeRecordFile(FileName);
  // The write itself refuses a link that leads to no regular file.
  return writeFileAtomically(FileName, QByteArray());
}

QString SavedGameProposal(const QString& GameName, std::uint32_t DealNumber) {
  QString name = GameName + QLatin1Char('_') + QString::number(DealNumber) + QStringLiteral(".orv");
  name.replace(QLatin1Char(' '), QLatin1Char('_'));
  return SafeFileNamePart(name);
}

namespace {

// Where every card lies and which way up, pile by pile: what Undo must come back to.
std::vector<std::pair<int, int>> BoardPosition(const TBoard& b) {
  std::vector<std::pair<int, int>> out;
  for (const TDeck* d : b.Decks()) {
    out.emplace_back(-1, d->DeckID());
    for (const TCard* c = d->TopCard; c; c = c->CardBelow) out.emplace_back(c->CardID(), c->Face() ? 1 : 0);
  }
  return out;
}

// A pile transfer records no count: undone, it takes back every card of its pile, so
// one made onto a pile that held cards would carry those away too.
bool TransfersOntoCards(const TBoard& b, const TUndoList& Records, int Index) {
  const std::size_t i = static_cast<std::size_t>(Index);
  if (Index < 0 || i >= Records.size() || Records[i].Kind != TUndoRecord::PileTransfer) return false;
  const TDeck* dest = FindDeckByID(&b, Records[i].DestID);
  return dest && dest->TopCard;
}

// Redoes step by step up to index Last; false when a step fails, takes nothing forward
// or would turn a pile over onto cards.
bool RedoUpTo(TBoard& b, int Last) {
  while (b.UndoIndex < Last) {
    const int before = b.UndoIndex;
    if (TransfersOntoCards(b, b.UndoList, before + 1) || !b.Redo() || b.UndoIndex <= before) return false;
  }
  return true;
}

// Undoes step by step back to the deal; false when a step takes nothing back.
bool UndoToTheDeal(TBoard& b) {
  while (b.UndoIndex >= 0) {
    const int before = b.UndoIndex;
    b.Undo();
    if (b.UndoIndex >= before) return false;
  }
  return true;
}

// Deals the game on a scratch session and does with the history what a player can do
// with it: redo every record, undo them all back to the deal card for card, and redo
// them again to the same position and index. A history that passes only the first
// redo could open into a position play never makes (face-down cards inside the waste,
// say) from which Redo later stops short. The running game, the engine's shared state
// and the random generator are as they were afterwards.
bool ReplaysOnScratch(const GameSession& Source, const TSavedGame& Game) {
  EngineContext& previous = EngineContext::current();
  ScopedRandomSeed keepSeed(RandomSeed());
  EngineContext scratchContext;
  scratchContext.MoveSpeed = previous.MoveSpeed;
  scratchContext.DropSlideSpeed = previous.DropSlideSpeed;
  EngineContext::install(&scratchContext);
  bool ok = false;
  {
    ScriptedUiPort port;
    std::unique_ptr<GameSession> scratch = Source.NewScratchSession(port);
    if (!scratch) {
      EngineContext::install(&previous);
      return false;
    }
    GameSession& s = *scratch;
    TBoard& b = s.Board();
    b.SuppressAnimation = true;
    b.AnimateMoves = false;
    b.WarnEnabled = false;
    s.Settings.Confirm_New_Game = false;
    s.GameNumber = Game.Header.GameNumber;
    s.DealNumber = Game.Header.DealNumber;
    s.ReplayDeal = 1;
    ok = s.Deal_MIClick() && s.GameNumber == Game.Header.GameNumber;
    if (ok) {
      s.CheckTimer().SetEnabled(false);
      const std::vector<std::pair<int, int>> dealt = BoardPosition(b);
      b.ClearUndo();
      b.UndoList = Game.Records;
      b.UndoIndex = -1;
      ok = RedoUpTo(b, static_cast<int>(Game.Records.size()) - 1);
      const std::vector<std::pair<int, int>> end = BoardPosition(b);
      const int endIndex = b.UndoIndex;
      ok = ok && UndoToTheDeal(b) && BoardPosition(b) == dealt;
      ok = ok && RedoUpTo(b, endIndex) && b.UndoIndex == endIndex && BoardPosition(b) == end;
    }
  }
  EngineContext::install(&previous);
  return ok;
}

double NowAsDays() { return DateTimeToDays(WallNow()); }

}  // namespace

// --- the session's commands ---

bool GameSession::WriteSavedGame(const QString& FileName, bool Finished, QString* Error) const {
  return writeSavedGame(FileName, Finished, Board1->StartTime, Error);
}

bool GameSession::writeSavedGame(const QString& FileName, bool Finished, const QDateTime& Start, QString* Error,
                                 std::uint32_t KeptToken) const {
  const TBoard& b = *Board1;
  TSavedGame g;
  g.Header.GameNumber = BoardGameNumber();
  g.Header.DealNumber = BoardDealNumber;
  g.Header.TargetIndex = Finished ? 0 : b.UndoIndex;
  g.Header.StartTime = Start.isValid() ? DateTimeToDays(Start) : NowAsDays();
  g.Header.SavedAt = NowAsDays();
  g.Header.Finished = Finished ? 1 : 0;
  g.Header.Moves = b.MoveCount;
  g.Header.KeptToken = KeptToken;
  g.Records = b.UndoList;
  return WriteSavedGameFile(FileName, EncodeSavedGame(g), Error);
}

bool GameSession::SaveGameAs(const QString& FileName) {
  if (FileName.isEmpty() || !CanSave) return false;
  QString name = FileName;
  if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".orv");
  QString error;
  if (!WriteSavedGame(name, false, &error)) {
    ui_->Warning(QStringLiteral("Cannot save game ") + QFileInfo(name).fileName() + QStringLiteral(".\n") + error);
    return false;
  }
  SavedGameFile = name;
  return true;
}

void GameSession::TellRefusal() {
  const QString text = QString::fromLatin1(CannotOpenSavedGameText);
  if (refusalText_) *refusalText_ = text;
  else ui_->Warning(text);
}

bool GameSession::LoadSavedGame(const QString& FileName) {
  TBoard& b = *Board1;
  if (b.MoveInProgress || EngineContext::current().DuzizBusy) return false;
  if (pathKind(FileName) == PathKind::Missing) {
    ui_->Warning(QStringLiteral("Cannot open file ") + QFileInfo(FileName).fileName());
    return false;
  }
  // The whole file is checked before anything of the running game changes; only a
  // regular file is read.
  const std::optional<TSavedGame> game = ReadSavedGameFile(FileName);
  if (!game || !IsKnownGame(game->Header.GameNumber) || !ReplaysOnScratch(*this, *game)) {
    TellRefusal();
    return false;
  }
  const TSavedGameHeader& h = game->Header;

  // The game on the board is left under its own number and deal, before the file's
  // take their place.
  if (b.GameStarted() == 1) {
    const int left = BoardGameNumber();
    if (IsKnownGame(left)) AccountAbandonedGame(left, BoardDealNumber);
    b.SetGameStarted(0);
  }
  // Its window is kept for it before the file's game takes the window.
  if (const int shown = WindowGameNumber(); GameDealt && IsKnownGame(shown)) StoreGameWindow(shown);
  PreviousGameNumber = -1;
  GameNumber = h.GameNumber;
  DealNumber = h.DealNumber;
  ReplayDeal = 1;
  b.SuppressAnimation = true;
  ApplyGameSettings(GameNumber);
  bool ok = Deal_MIClick() && GameNumber == h.GameNumber;
  if (ok) {
    if (CheckTimer().HasOnTimer()) CheckTimerOff();
    b.ClearUndo();
    b.UndoList = game->Records;
    b.UndoIndex = -1;
    QuietReplay quiet(b);
    int stalled = 0;
    while (ok && b.UndoIndex < h.TargetIndex) {
      const int before = b.UndoIndex;
      if (!b.Redo()) ok = false;
      else if (b.UndoIndex == before && ++stalled >= 50) ok = false;
      else if (b.UndoIndex != before) stalled = 0;
    }
    RestoreRedealMark();
  }
  b.SuppressAnimation = false;
  if (!ok) {
    b.ClearUndo();
    b.MoveCount = 0;
    b.SetScore(-1000);
    TellRefusal();
    ClearBoard();
    return false;
  }
  b.SetGameStarted(1);
  // The clock goes on from the time already played.
  // Both times are dates the program can show, so the difference fits; a saving time
  // before the start (a clock set back) counts as no time played.
  const double played = std::max(0.0, h.SavedAt - h.StartTime);
  b.StartTime = WallNow().addMSecs(-static_cast<qint64>(std::llround(played * 86400000.0)));
  b.MoveCount = h.Moves;
  SavedGameFile = FileName;
  CanSave = true;
  UpdateUndoButtons();
  ui_->StatusChanged();
  return true;
}

void GameSession::MakeSnapshot() {
  TBoard& b = *Board1;
  b.MoveInProgress = true;
  b.SnapshotList = b.UndoList;
  b.SnapshotIndex = b.UndoIndex;
  b.MoveInProgress = false;
  SnapshotMade = true;
}

bool GameSession::RestoreSnapshot() {
  TBoard& b = *Board1;
  if (!SnapshotMade || b.MoveInProgress) return false;
  SetYouAreStuck(false);
  b.MoveInProgress = true;
  CheckTimerOff();
  b.SuppressAnimation = true;
  bool ok = true;
  std::optional<QuietReplay> quiet;
  quiet.emplace(b);
  while (ok && b.UndoIndex >= 0) {
    const int before = b.UndoIndex;
    b.Undo();
    ok = b.UndoIndex < before;
  }
  if (ok) {
    b.UndoList = b.SnapshotList;
    b.UndoIndex = -1;
    while (ok && b.UndoIndex < b.SnapshotIndex) {
      const int before = b.UndoIndex;
      ok = b.Redo() && b.UndoIndex > before;
    }
  }
  RestoreRedealMark();
  quiet.reset();
  b.SuppressAnimation = false;
  b.MoveInProgress = false;
  UpdateUndoButtons();
  return ok;
}

int GameSession::StartupGameNumber(const QString& CommandLineFile) const {
  QString file = CommandLineFile;
  if (file.isEmpty() && Records && Records->S.Save_On_Exit) file = Records->Paths.AutosaveFileName;
  if (file.isEmpty()) return -1;
  const std::optional<TSavedGame> game = ReadSavedGameFile(file);
  return game && IsKnownGame(game->Header.GameNumber) ? game->Header.GameNumber : -1;
}

bool GameSession::OpenStartupGame(const QString& CommandLineFile) {
  // A game kept at the last close is reopened also when a saved game is named: the
  // named game then leaves it as opening a saved game leaves the game on the board
  // (counted lost and logged under its own game and deal), and a named game that is
  // missing or cannot be opened leaves it to play on. Passed over, it went unlogged
  // and uncounted at the next close, which kept another game or none in its place.
  if (!CommandLineFile.isEmpty()) {
    const bool kept = OpenStartupGame(QString());
    return (QFileInfo::exists(CommandLineFile) && LoadSavedGame(CommandLineFile)) || kept;
  }
  if (!Records || !Records->S.Save_On_Exit) return false;
  const QString kept = Records->Paths.AutosaveFileName;
  // An empty file keeps nothing: what a link to the kept game leads to once it is taken.
  const PathKind keptKind = pathKind(kept);
  if (keptKind == PathKind::Missing || (keptKind == PathKind::RegularFile && QFileInfo(kept).size() == 0)) return false;
  // The kept game counts again where the statistics hold its mark saying so (the start
  // settled any other), or where a program that ignores marks kept it (no token, and
  // no mark of its game). A kept game whose mark is gone was reopened and counted by a
  // start that was stopped before it took the file away, and one whose mark says it
  // counts nothing when reopened is a replay (that start's, kept again): either opens
  // as a replay, which does not count.
  const TKeptGameOnDisk onDisk = KeptGameOnDisk(kept);
  const std::uint32_t token = onDisk.Token;
  std::optional<TKeptGameMarkAt> held = FindKeptGameMark(Records->Players);
  if (held && held->Mark.Token != token) held.reset();
  // The mark goes with the write that counts the game again.
  if (held) TakeKeptGameMark(Records->Players);
  // Reopened, a kept game that cannot be taken away would come back at every start,
  // after the log has told of its end: it stays unopened, its mark settled as a start
  // settles the mark of a kept game that is gone.
  if (QString why; !KeptGameTakeable(kept, &why)) {
    if (held) {
      GiveBackHeldLoss(Records->Players, *held);
      WriteStatistics();
    }
    ui_->Warning(QStringLiteral("%1 cannot be removed (%2), so the game kept there is not reopened: every start "
                                "would reopen it.")
                     .arg(shownPath(kept), why));
    return false;
  }
  QString refusal;
  refusalText_ = &refusal;
  Board1->RestoringGame = held ? held->Mark.CountsWhenReopened : !onDisk.Tagged;
  const bool opened = LoadSavedGame(kept);
  Board1->RestoringGame = false;
  refusalText_ = nullptr;
  if (opened) {
    // A reopening that counts nothing (statistics off) wrote no statistics: the mark
    // leaves the file before the kept game leaves the disk.
    if (held && !WritesStartedGame(startedGame())) WriteStatistics();
    TakeKeptGameFile(kept);
    return true;
  }
  // A refused kept game must not be refused at every start, but it is the player's
  // game: it goes only once its bytes are kept beside it.
  if (refusal.isEmpty()) refusal = QString::fromLatin1(CannotOpenSavedGameText);
  const DamagedCopy copy = keepDamagedCopy(kept);
  if (!copy.copy.isEmpty()) {
    TakeKeptGameFile(kept);
  } else {
    // It stays, and so does its mark.
    keptGameLeft_ = true;
    if (held)
      SetKeptGameMark(Records->Players.Players[std::size_t(held->Player)].Records[std::size_t(held->Game)],
                      held->Mark);
    refusal += QLatin1Char('\n') + DamagedRecordsMessage({copy});
  }
  ui_->Warning(refusal);
  return false;
}

// Whether asg.lpg may be removed or replaced now: as any kept game file, and not when
// start-up refused it and could not keep a copy (unless one can be made now).
static bool MayReplaceKeptGame(const QString& Kept, bool& Left) {
  if (!MayReplaceKeptGameFile(Kept, Left)) return false;
  Left = false;
  return true;
}

static TSaveAllReport NoRecordsReport() {
  TSaveAllReport none;
  none.SettingsWritten = none.CustomGamesWritten = none.CustomStatsWritten = none.StatisticsWritten =
      none.GroupsWritten = false;
  none.Errors << QStringLiteral("No records are attached to the session.");
  return none;
}

void GameSession::DropGameKeptForSession() {
  if (!std::exchange(keptForSession_, false) || !Records) return;
  // The file first: stopped here, the start finds the mark without its game and counts
  // the loss. Then the loss is back in the statistics file, the mark gone.
  TakeKeptGameFile(Records->Paths.AutosaveFileName);
  const std::optional<TKeptGameMarkAt> mark = TakeKeptGameMark(Records->Players);
  if (!mark || !mark->Mark.LossHeldOut) return;
  TStatisticsSaver& saver = Records->Saver();
  const TStatisticsSaver::Outcome o = saver.SaveWithLoss(Records->Players, mark->Player, mark->Game);
  if (o == TStatisticsSaver::Outcome::Written) Records->StartedLossInFile = true;
  if (o == TStatisticsSaver::Outcome::FailedReport)
    ui_->Message(QStringLiteral("Error:Unable to write statistics.") + QLatin1Char('\n') + saver.LastError());
}

void GameSession::takeOtherKeptGame() {
  TakeKeptGameFile(Records->Paths.AutosaveFileName);
  TakeKeptGameMark(Records->Players);
}

TSaveAllReport GameSession::CommitRecords(SettingsStore& Store, const QDateTime& KeptGameStart) {
  return writeAtSessionEnd(Store, false, KeptGameStart);
}

TSaveAllReport GameSession::CloseForExit(SettingsStore& Store) {
  return writeAtSessionEnd(Store, true, Board1->StartTime);
}

// The close and the desktop session's request to save write the same records in the
// same order; Close tells them apart, and every difference is one of its branches. The
// close ends the session for good: a choice still waiting for New Game (on its
// question, the screen's warning) goes with the program, a game in play that is not
// kept is counted lost and logged, an older kept game that no game replaces goes, and
// nothing is left to save. The request may be called off without the program being
// told, so it must need no undoing: it counts and logs nothing, leaves a waiting choice
// chosen, and keeps no state of its own but which game its kept file holds.
// The close's caller has taken the board's game back from a waiting choice already,
// as it stores the window under that game first; either way the records below name
// the board's own game and deal.
//
// The writes are ordered so that a stop after any one of them leaves records that agree
// (TKeptGameMark): the statistics go before the kept game, holding its mark in place of
// its loss, and a kept game that goes is taken away before anything counts or logs it.
TSaveAllReport GameSession::writeAtSessionEnd(SettingsStore& Store, bool Close, const QDateTime& KeptGameStart) {
  if (!Records) return NoRecordsReport();
  TBoard& b = *Board1;
  TSessionRecords& R = *Records;
  const QString autosave = R.Paths.AutosaveFileName;
  // The game on the board, under its own number and deal.
  const TStartedGame started = startedGame();
  const bool playing = b.GameStarted() == 1 && !started.DemoMode;
  QString keptError;
  bool keep = false;
  if (playing && R.S.Save_On_Exit) {
    const bool mayReplace = MayReplaceKeptGame(autosave, keptGameLeft_);
    if (!mayReplace) keptError = QStringLiteral("It could not be read whole or copied, so it is not replaced.");
    keep = CanSave && mayReplace;
  }
  std::uint32_t token = 0;
  if (keep) {
    // The game on the board puts its mark in place of its loss (an older kept game that
    // it replaces unopened goes uncounted, as a replaced kept game always has).
    TakeKeptGameMark(R.Players);
    if (PlayerStats* p = R.Players.Active(); p && IsBuiltInGame(started.CountedGame)) {
      token = KeptGameTokenFor(started.CountedGame, BoardDealNumber);
      SetKeptGameMark(p->Records[std::size_t(started.CountedGame)], {token, WritesStartedGame(started), started.GameCounts});
    }
  } else {
    // A game kept at an earlier request and not kept now would be reopened beside its
    // loss.
    DropGameKeptForSession();
    if (Close && playing) {
      // A game that cannot be kept is not kept for free: it is left like any other.
      if (R.S.Save_On_Exit && keptError.isEmpty()) takeOtherKeptGame();
      AccountAbandonedGame(BoardGameNumber(), BoardDealNumber);
    } else if (Close && (R.S.Save_On_Exit || started.DemoMode)) {
      // No game to keep: an older asg.lpg must not be reopened as this one.
      if (MayReplaceKeptGame(autosave, keptGameLeft_)) takeOtherKeptGame();
    }
  }
  // The settings as the close takes them, under the game on the board; the Autoplay
  // choice goes to the game whose settings are on.
  const int current = GameDealt ? BoardGameNumber() : GameNumber;
  R.S.GameNumber = IsKnownGame(current) ? current : 1;
  R.S.Confirm_New_Game = Settings.Confirm_New_Game;
  R.S.ShowStuckMessage = Settings.ShowStuckMessage;
  if (TGameWindowRec* rec = R.WindowRecord(WindowGameNumber()))
    rec->AutoPlayOff = static_cast<std::int16_t>(AutoPlayOff);
  // A game the request neither keeps nor leaves stays lost in the file, as its first
  // action wrote it; the close has counted it in memory.
  TSaveAllReport report = R.SaveAll(Store, !Close && playing && !keep ? &started : nullptr);
  bool kept = false;
  if (keep) {
    // Where the statistics could not be written, the file holds neither the mark nor,
    // unless a write before put it there, the game's loss: the game is kept without a
    // token then, and the start that reopens it counts it (as it counts the kept games
    // of a program that sets none), or, where the file still holds the mark of this
    // game's last keeping, takes it for that game.
    const bool lossNowhere = !report.StatisticsWritten && WritesStartedGame(started) && !R.StartedLossInFile;
    kept = writeSavedGame(autosave, false, KeptGameStart, &keptError, lossNowhere ? 0 : token);
    if (!kept) {
      // Not kept after all: an older copy goes, then the mark, and the loss is back in
      // the file, the close having counted and logged it first.
      if (Close || keptForSession_) TakeKeptGameFile(autosave);
      keptForSession_ = false;
      TakeKeptGameMark(R.Players);
      if (Close) AccountAbandonedGame(BoardGameNumber(), BoardDealNumber);
      if (R.SaveStatistics(Close ? nullptr : &started) != TStatisticsSaver::Outcome::Written) {
        report.StatisticsWritten = false;
        report.Errors << CannotWriteText(R.Paths.StatisticsFileName, R.Saver().LastError());
      }
    }
  }
  if (Close) {
    // The close's own keeping (or leaving) stands in for what a request kept.
    keptForSession_ = false;
    if (R.S.Save_On_Exit || started.DemoMode) SavedGameFile = autosave;
    if (!playing) CanSave = false;
  } else {
    keptForSession_ = kept;
  }
  if (!keptError.isEmpty()) {
    report.KeptGameWritten = false;
    report.Errors.prepend(CannotWriteText(autosave, keptError));
  }
  // The request tells nothing itself (a box would hold up the end of the session): what
  // kept it from keeping the game is told by the close, unless the close meets it again
  // or keeps the game after all.
  if (!Close) {
    if (!report.KeptGameWritten) keptUnwrittenAtRequest_ = report.Errors.first();
    else if (kept) keptUnwrittenAtRequest_.clear();
  } else if (const QString atRequest = std::exchange(keptUnwrittenAtRequest_, QString());
             !atRequest.isEmpty() && report.KeptGameWritten && !kept) {
    report.KeptGameWritten = false;
    report.Errors.prepend(atRequest);
  }
  return report;
}

}  // namespace orv
