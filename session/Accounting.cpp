// The won and abandoned game rules, and the session's entry points to them.
#include "session/Accounting.h"

#include "cardtable/TBoard.h"
#include "platform/Clock.h"
#include "platform/Timer.h"
#include "session/GameSession.h"
#include "session/GameTables.h"
#include "session/SavedGames.h"
#include "session/SessionRecords.h"
#include "session/records/RecordFiles.h"

#include <QDir>

namespace orv {

double ElapsedDays(const QDateTime& From, const QDateTime& To) {
  if (!From.isValid() || !To.isValid()) return 0;
  const qint64 ms = From.msecsTo(To);
  return ms > 0 ? static_cast<double>(ms) / 86400000.0 : 0;
}

namespace {

LogRecord logRecordFor(const TSessionRecords& R, const TEndedGame& G, std::uint8_t Result) {
  LogRecord log;
  log.DealNumber = G.Deal;
  log.GameNumber = G.Number;
  log.Result = Result;
  log.Score = LoggedScore(G.BoardScore);
  log.Moves = G.Moves;
  log.StartTime = G.Start.isValid() ? DateTimeToDays(G.Start) : 0;
  log.ElapsedTime = ElapsedDays(G.Start, G.End);
  log.PlayerName = R.ActivePlayerName().left(LogPlayerNameMax);
  log.RunNumber = R.S.RunCounter;
  return log;
}

// A game ending now (won or abandoned) as the board holds it.
TEndedGame EndedGameOf(const TBoard& b, int Number, std::uint32_t Deal, bool Counts, const QDateTime& End) {
  TEndedGame g;
  g.Number = Number;
  g.Deal = Deal;
  g.Counts = Counts;
  g.BoardScore = b.Score();
  g.Moves = b.MoveCount;
  g.Start = b.StartTime;
  g.End = End;
  return g;
}

void addScore(GameStatRecord& Rec, int Score) {
  Rec.Score += Score;
  Rec.TodayScore += Score;
  Rec.SessionScore += Score;
}

}  // namespace

QString AccountAbandoned(TSessionRecords& R, const TEndedGame& G, double Today) {
  if (G.Counts) {
    if (GameStatRecord* rec = R.ActiveStatRecord(G.Number, Today)) {
      ++rec->Lost;
      ++rec->TodayLost;
      ++rec->SessionLost;
      if (G.BoardScore != -1000) addScore(*rec, G.BoardScore);
    }
  }
  return R.AppendToLog(logRecordFor(R, G, 0));
}

TWinAccount AccountWin(TSessionRecords& R, const TEndedGame& G, double Today) {
  TWinAccount a;
  const double t = ElapsedDays(G.Start, G.End);
  const TWinRecordsBefore before = ScanRecordsBefore(R.AllPlayersStatRecords(G.Number, Today));
  GameStatRecord* rec = R.ActiveStatRecord(G.Number, Today);
  const double playerBest = rec ? rec->BestTime : 0;
  if (rec && G.Counts) {
    ++rec->Won;
    ++rec->TodayWon;
    ++rec->SessionWon;
    // Written before the score is added: the file receives the score with its next
    // write, as the loss written at the first action did not carry one either.
    if (IsBuiltInGame(G.Number)) a.StatisticsWrite = R.SaveStatistics();
    if (G.BoardScore != -1000) addScore(*rec, G.BoardScore);
  }
  a.LogFailure = R.AppendToLog(logRecordFor(R, G, 1));

  a.Facts.Time = t;
  a.Facts.PlayerBestTime = playerBest;
  a.Facts.BestAll = before.BestAll;
  a.Facts.MaxRatio = before.MaxRatio;
  a.Facts.Won = rec ? rec->Won : 0;
  a.Facts.Lost = rec ? rec->Lost : 0;
  a.Labels = WinLabelTexts(a.Facts);

  if (rec) {
    if (rec->BestTime == 0 || rec->BestTime > t) rec->BestTime = t;
    if (rec->TodayBestTime == 0 || rec->TodayBestTime > t) rec->TodayBestTime = t;
    if (rec->SessionBestTime == 0 || rec->SessionBestTime > t) rec->SessionBestTime = t;
  }
  return a;
}

// --- the session's entry points ---

void GameSession::AttachRecords(TSessionRecords& R) {
  Records = &R;
  Settings.Confirm_New_Game = R.S.Confirm_New_Game;
  Settings.ShowStuckMessage = R.S.ShowStuckMessage;
  Settings.CollectStatistics = R.S.CollectStatistics;
  Settings.PlayShuffle = R.S.PlayShuffle;
  Settings.AutoCardSizing = R.S.AutoCardSizing;
  Settings.RandomBackground = R.S.RandomBackground;
  Settings.RandomCardSet = R.S.RandomCardSet;
  GameNumber = R.S.GameNumber;
  PreviousGameNumber = -1;
  ReplayDeal = 0;
  Board().OnGameStarted.Set([this](TDeck*) { CountStartedGame(); });
}

void GameSession::CountStartedGame() {
  // The first action may move nothing: Save, Create Snapshot and Pause come with the
  // start itself.
  UpdateUndoButtons();
  if (!Records) return;
  TStatisticsSaver& saver = Records->Saver();
  const TStartedGame started = startedGame();
  const TStatisticsSaver::Outcome o = saver.SaveStartedGame(Records->Players, started);
  Records->StartedLossInFile = o == TStatisticsSaver::Outcome::Written && WritesStartedGame(started);
  if (o == TStatisticsSaver::Outcome::FailedReport)
    ui_->Message(QStringLiteral("Error:Unable to write statistics.") + QLatin1Char('\n') + saver.LastError());
}

TStartedGame GameSession::startedGame() const {
  TStartedGame g;
  g.CountedGame = BoardGameNumber();
  g.GameCounts = GameCounts != 0;
  g.StatisticsOn = StatisticsOn;
  g.DemoMode = InDemoMode();
  return g;
}

TStatisticsSaver::Outcome GameSession::WriteStatistics() {
  if (!Records) return TStatisticsSaver::Outcome::Written;
  const TStartedGame started = startedGame();
  const bool playing = Board1->GameStarted() == 1 && !keptForSession_;
  return Records->SaveStatistics(playing ? &started : nullptr);
}

void GameSession::AccountAbandonedGame(int Number, std::uint32_t Deal) {
  TBoard& b = Board();
  if (!Records || b.GameStarted() != 1 || InDemoMode()) return;
  // A game kept at a called-off request goes from disk before it is logged: stopped
  // after the log, the next start would reopen a game the log holds as lost.
  DropGameKeptForSession();
  const TEndedGame g = EndedGameOf(b, Number, Deal, GameCounts != 0 && StatisticsOn == 1, WallNow());
  if (const QString failure = AccountAbandoned(*Records, g, TodayAsDays()); !failure.isEmpty()) ui_->Message(failure);
}

void GameSession::AddToRecentlyPlayed(int Number) {
  if (Records) AddToRecentGames(Records->Groups, Number, Records->Info, &Records->CustomGames);
}

int GameSession::StoredAutoPlayOff(int Number) const {
  if (!Records) return 0;
  const TGameWindowRec* rec = Records->WindowRecord(Number);
  return rec ? rec->AutoPlayOff : 0;
}

int GameSession::ShowWonBox(const TWinLabels&) { return ModalResultNothing; }

void GameSession::StampWonGame() {
  TBoard& b = Board();
  // Nothing can be undone after a win; the moves themselves stay for LF.lpg.
  b.UndoIndex = -1;
  b.MoveGroupOpen = false;
  if (InDemoMode()) return;
  // The finished game is kept; a missing Games folder or a failed write costs nothing,
  // and what lies there without being a saved game is not written over unkept.
  const QString lastWon = QDir(Records->Paths.GamesFolder).filePath(QStringLiteral("LF.lpg"));
  if (QDir(Records->Paths.GamesFolder).exists() && MayReplaceKeptGameFile(lastWon)) WriteSavedGame(lastWon, true);
  b.SetGameStarted(0);
}

void GameSession::AccountWonGame() {
  TBoard& b = Board();
  if (InDemoMode()) return;
  const TEndedGame g = EndedGameOf(b, BoardGameNumber(), BoardDealNumber, GameCounts != 0 && StatisticsOn == 1,
                                   b.EndTime.isValid() ? b.EndTime : WallNow());
  ClearBoard();
  const TWinAccount a = AccountWin(*Records, g, TodayAsDays());
  if (a.StatisticsWrite == TStatisticsSaver::Outcome::FailedReport)
    ui_->Message(QStringLiteral("Error:Unable to write statistics.") + QLatin1Char('\n') +
                 Records->Saver().LastError());
  if (!a.LogFailure.isEmpty()) ui_->Message(a.LogFailure);
  // The window shows the game won until the box's answer chooses another: the game
  // counted here, named as it was counted. (GameWon, the only way in, took back any
  // choice a command had waiting, so GameNumber names it too; the window's number no
  // longer can, the board being empty.)
  const int wonGame = g.Number;
  WonBoxResult = ShowWonBox(a.Labels);
  b.ClearUndo();
  b.SetScore(-1000);
  if (GameNumber != wonGame && IsKnownGame(GameNumber)) {
    // The game won keeps its window before the chosen game takes it, as it does when
    // the box deals it again or Select Game leaves it.
    if (IsKnownGame(wonGame)) StoreGameWindow(wonGame);
    ApplyGameSettings(GameNumber);
  }
}

void GameSession::RunWonBoxAnswer() {
  const int r = WonBoxResult;
  WonBoxResult = 0;
  if (r == ModalResultReplay) Replay1Click();
  else if (r == ModalResultNewGame) Deal_MIClick();
}

}  // namespace orv
