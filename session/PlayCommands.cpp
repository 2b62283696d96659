// The New Game family, the saved-game and snapshot commands, and the session hooks
// the commands install.
#include "session/PlayCommands.h"

#include "cardtable/Random.h"
#include "cardtable/TBoard.h"
#include "session/records/CustomProc.h"
#include "platform/Clock.h"
#include "session/GameSession.h"
#include "session/GameTables.h"
#include "session/SavedGames.h"
#include "session/SessionRecords.h"

#include <QDir>
#include <QFileInfo>

namespace orv {

// --- the scripted UI ---

std::optional<std::uint32_t> ScriptedCommandsUi::AskDealNumber(QStringList& History) {
  ++DealNumberAsks;
  if (DealNumbers.empty()) return std::nullopt;
  const std::optional<std::uint32_t> n = DealNumbers.front();
  DealNumbers.erase(DealNumbers.begin());
  // The dialog puts an accepted number at the front of its list.
  if (n) {
    const QString text = QString::number(*n);
    History.removeAll(text);
    History.prepend(text);
  }
  return n;
}

TGameChoice ScriptedCommandsUi::ChooseGame(int CurrentGame) {
  ++ChooseAsks;
  LastChooseCurrent = CurrentGame;
  if (Choices.empty()) return {};
  const TGameChoice c = Choices.front();
  Choices.erase(Choices.begin());
  return c;
}

TWarnReply ScriptedCommandsUi::DemoWarning(const QString& Text) {
  WarningTexts.push_back(Text);
  if (Warnings.empty()) return {true, false};
  const TWarnReply r = Warnings.front();
  Warnings.erase(Warnings.begin());
  return r;
}

// --- construction and hooks ---

PlayCommands::PlayCommands(GameSession& Session, PlayCommandsUi& Ui)
    : s_(Session),
      ui_(Ui),
      redeal_(nullptr, 5),
      clock_(Session, Ui, [this] { return paused_; }),
      demo_(*this),
      win_(Session) {
  redeal_.SetEnabled(false);
  redeal_.SetOnTimer([this] { redeal_TM(); });
  s_.ResumeHook = [this] { ResumeIfPaused(); };
  s_.LeaveDemoHook = [this] { return demo_.DemoToolbarClose(); };
  s_.DemoModeHook = [this] { return demo_.DemoMode; };
  s_.ShuffleHook = [this] { ui_.PlaySound(QStringLiteral("SHUFFLE")); };
  s_.WonHook = [this] {
    if (demo_.DemoMode) {
      demo_.DemoWon();
      return;
    }
    // A deal chosen for the game won goes with it (the won box answers for what comes
    // next): it is not dealt under the box.
    redeal_.SetEnabled(false);
    celebrateWin();
  };
  s_.DemoLostHook = [this] { demo_.DemoLost(); };
}

PlayCommands::~PlayCommands() {
  s_.ResumeHook = nullptr;
  s_.LeaveDemoHook = nullptr;
  s_.DemoModeHook = nullptr;
  s_.WonHook = nullptr;
  s_.DemoLostHook = nullptr;
  s_.ShuffleHook = nullptr;
}

int PlayCommands::UndoOption() const { return s_.Records ? s_.Records->S.UndoOption : localUndoOption_; }
bool PlayCommands::PlayWinSound() const { return s_.Records ? s_.Records->S.Play_Win_G : localPlayWin_; }

bool PlayCommands::confirm(const QString& Text, const QString& Caption) {
  bool dontShow = false;
  const bool yes = s_.Ui().Confirm(Text, Caption, dontShow);
  s_.Settings.Confirm_New_Game = !dontShow;
  if (s_.Records) s_.Records->S.Confirm_New_Game = !dontShow;
  return yes;
}

// The window geometry and the Autoplay choice of the game being left: the game the
// window shows.
void PlayCommands::storeLeftGame() {
  const int shown = s_.WindowGameNumber();
  if (!s_.IsKnownGame(shown)) return;
  s_.StoreGameWindow(shown);
  if (s_.Records)
    if (TGameWindowRec* rec = s_.Records->WindowRecord(shown))
      rec->AutoPlayOff = static_cast<std::int16_t>(s_.AutoPlayOff);
}

// GameWon on screen, before the bookkeeping and the box: eight flashes, the win sound.
void PlayCommands::celebrateWin() {
  ResumeIfPaused();
  orv::Clock& c = orv::Clock::current();
  ui_.PaintNow();
  c.sleepMs(60);
  for (int i = 0; i < 8; ++i) {
    c.sleepMs(180);
    ui_.FlashWindow();
  }
  if (PlayWinSound()) ui_.PlaySound(QStringLiteral("PLYWIN"));
  c.sleepMs(50);
}

// --- the New Game family ---

bool PlayCommands::NewGame() {
  redeal_.SetEnabled(false);
  return s_.Deal_MIClick();
}

bool PlayCommands::Replay1Click() {
  // The deal on the board, whatever deal was chosen for it and waits for the redeal
  // timer (Select Shuffle's).
  s_.KeepBoardGame();
  return replay();
}

bool PlayCommands::replay() {
  redeal_.SetEnabled(false);
  return s_.Replay1Click();
}

void PlayCommands::redeal_TM() {
  // One deal a start, stopped before New Game asks anything: a game won under its
  // question has the won box's New Game on the way, started on this timer again, which
  // a stop after the deal would take back.
  redeal_.SetEnabled(false);
  s_.Deal_MIClick();
}

bool PlayCommands::SelectShuffle1Click() {
  ResumeIfPaused();
  const int wins = s_.WinsSoFar();
  QStringList history = s_.ShuffleHistory;
  const std::optional<std::uint32_t> n = ui_.AskDealNumber(history);
  if (!n) return false;
  s_.ShuffleHistory = history;
  if (s_.Settings.Confirm_New_Game && s_.Board().GameStarted() == 1 &&
      !confirm(QStringLiteral("Do you want to play selected game?"), QStringLiteral("Confirm")))
    return false;
  if (s_.WonSince(wins)) return false;
  // New Game logs the game it leaves under BoardDealNumber, not this one.
  s_.ReplayDeal = 1;
  s_.DealNumber = *n;
  startRedeal();
  return true;
}

void PlayCommands::RandomGame1Click() {
  ResumeIfPaused();
  TBoard& b = s_.Board();
  storeLeftGame();
  const int left = s_.BoardGameNumber();
  if (b.GameStarted() == 1 && s_.IsKnownGame(left)) s_.AccountAbandonedGame(left, s_.BoardDealNumber);
  b.SetGameStarted(0);
  s_.CheckTimer().SetEnabled(false);
  s_.ChooseGame(Random(GameCount));
  s_.PreviousGameNumber = -1;
  s_.ClearBoard();
  s_.ApplyGameSettings(s_.GameNumber);
  s_.Ui().StatusChanged();
  s_.SavedGameFile.clear();
  startRedeal();
}

bool PlayCommands::Game_MIClick() {
  ResumeIfPaused();
  TBoard& b = s_.Board();
  TTimer& check = s_.CheckTimer();
  const bool wasRunning = check.HasOnTimer() && check.Enabled();
  if (wasRunning) check.SetEnabled(false);
  if (!demo_.DemoToolbarClose()) {
    if (wasRunning && check.HasOnTimer()) check.SetEnabled(true);
    return false;
  }
  storeLeftGame();
  const std::uint32_t keptDeal = s_.GameDealt ? s_.BoardDealNumber : s_.DealNumber;
  const int left = s_.GameNumber;
  const TGameChoice c = ui_.ChooseGame(left);
  const bool play = c.Result == 1 || c.Result == 4 || c.Result == 6;
  if (play && s_.Settings.Confirm_New_Game && b.GameStarted() == 1 &&
      !confirm(QStringLiteral("Do you want to start new game?"), QStringLiteral("Confirm New Game"))) {
    // Refused: the dialog's choice is dropped and the game goes on as it was.
    if (wasRunning && check.HasOnTimer()) check.SetEnabled(true);
    return false;
  }
  if (!play) {
    // A cancel leaves everything as it was, the open saved game included; a game the
    // demonstration took with it has no check handler left to restart.
    if (wasRunning && check.HasOnTimer()) check.SetEnabled(true);
    s_.Ui().StatusChanged();
    return false;
  }
  if (b.GameStarted() == 1 && !demo_.DemoMode && s_.IsKnownGame(left)) s_.AccountAbandonedGame(left, keptDeal);
  b.SetGameStarted(0);
  check.SetEnabled(false);
  s_.PreviousGameNumber = left;
  if (c.Result == 1) {
    s_.ChooseGame(c.SelectedGame >= 0 ? c.SelectedGame : left);
  } else {
    // Only a logged deal is replayed.
    s_.ChooseGame(c.GameNumber, c.Result == 4 ? std::optional<std::uint32_t>(c.DealNumber) : std::nullopt);
  }
  s_.ClearBoard();
  if (s_.IsKnownGame(s_.GameNumber)) s_.ApplyGameSettings(s_.GameNumber);
  startRedeal();
  s_.Ui().StatusChanged();
  s_.SavedGameFile.clear();
  return true;
}

void PlayCommands::chooseOverBoard(int Number, std::optional<std::uint32_t> Deal) {
  storeLeftGame();
  // New Game and Restart Game ask before they leave a started game and then take the
  // chosen game's window; without their question the window is taken here.
  const bool asks = s_.Settings.Confirm_New_Game && s_.Board().GameStarted() == 1;
  s_.PreviousGameNumber = s_.GameNumber;
  s_.ChooseGame(Number, Deal);
  if (!asks) s_.ApplyChosenGameSettings();
}

bool PlayCommands::PlayRecentGame(int Number) {
  ResumeIfPaused();
  chooseOverBoard(Number, std::nullopt);
  return NewGame();
}

bool PlayCommands::ReplayLoggedDeal(int Number, std::uint32_t Deal) {
  ResumeIfPaused();
  chooseOverBoard(Number, Deal);
  return replay();
}

// --- saved games and snapshots ---

bool PlayCommands::OpenGame1Click() {
  ResumeIfPaused();
  if (!demo_.DemoToolbarClose()) return false;
  QString proposed, folder;
  if (s_.Records) {
    folder = s_.Records->Paths.GamesFolder;
    if (!s_.SavedGameFile.isEmpty() && s_.SavedGameFile != s_.Records->Paths.AutosaveFileName)
      proposed = s_.SavedGameFile;
    else if (!folder.isEmpty())
      QDir().mkpath(folder);
  }
  const int wins = s_.WinsSoFar();
  const QString file = ui_.AskOpenFile(proposed, folder);
  if (file.isEmpty() || s_.WonSince(wins)) return false;
  return OpenGame(file);
}

bool PlayCommands::OpenGame(const QString& FileName) {
  ResumeIfPaused();
  if (!demo_.DemoToolbarClose()) return false;
  redeal_.SetEnabled(false);
  return s_.LoadSavedGame(FileName);
}

QString PlayCommands::ProposedSaveName() const {
  QString name;
  if (IsCustomGameNumber(s_.GameNumber) && s_.Records) {
    if (const CustomGameRecord* rec = s_.Records->CustomGames.GetGamePtr(s_.GameNumber - FirstCustomGameNumber))
      name = rec->Name;
  } else {
    name = GameName(s_.GameNumber);
  }
  return SavedGameProposal(name, s_.DealNumber);
}

bool PlayCommands::SaveAs1Click(bool SaveGameCommand) {
  ResumeIfPaused();
  if (demo_.DemoMode && !demo_.PauseDown) demo_.tbtnPauseClick();
  // Only a game whose history can rebuild it is saved: dealt, started, and not cut
  // off from its deal by a random redeal (an empty board would give a file that
  // cannot be opened).
  if (!SaveAsEnabled()) return false;
  if (SaveGameCommand && SaveGameEnabled()) return s_.SaveGameAs(s_.SavedGameFile);
  QString folder;
  if (s_.Records) {
    folder = s_.Records->Paths.GamesFolder;
    if (!folder.isEmpty()) QDir().mkpath(folder);
  }
  const QString file = ui_.AskSaveFile(ProposedSaveName(), folder);
  if (file.isEmpty()) return false;
  return s_.SaveGameAs(file);
}

void PlayCommands::MakeSnapshot1Click() {
  ResumeIfPaused();
  s_.MakeSnapshot();
  ui_.CommandsChanged();
}

bool PlayCommands::RestoreSnapshot1Click() {
  ResumeIfPaused();
  const bool ok = s_.RestoreSnapshot();
  ui_.CommandsChanged();
  return ok;
}

bool PlayCommands::RunDemoEnabled() const {
  const int base = s_.GameDealt ? s_.BaseGameNumber : s_.BaseOf(s_.GameNumber);
  return TDemo::RunDemoAllowed(base);
}

}  // namespace orv
