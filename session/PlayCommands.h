#pragma once

// What a person does during play, without a window: the New Game family, the saved
// game and snapshot commands, Undo and Redo, Autoplay, Pause, the game clock, the
// demonstration and the hint. The window binds keys, menus and buttons to these entry
// points, answers the dialogs through PlayCommandsUi and paints what the models say
// (which board items are visible, the clock text, the demo labels).
//
// Commands that choose a game inside a dialog never deal from inside it: they empty
// the board and start the 5 ms redeal timer, whose handler runs New Game from the
// message loop.

#include "platform/Timer.h"
#include "session/Demo.h"
#include "session/GameClock.h"
#include "session/WinAnimation.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace orv {

class GameSession;
class TBoardItem;

// A yes/no warning with "Don't show this message again".
struct TWarnReply {
  bool Yes = false;
  bool DontShowAgain = false;
};

// What the game selection dialog answered: result 1 plays SelectedGame (-1: nothing
// selected), 4 replays DealNumber of GameNumber (a deal chosen in its log), 6 plays
// GameNumber (chosen in its statistics box); any other result is a cancel.
struct TGameChoice {
  int Result = 2;
  int SelectedGame = -1;
  int GameNumber = -1;
  std::uint32_t DealNumber = 0;
};

// The dialogs and refreshes the commands need from the window.
class PlayCommandsUi {
 public:
  virtual ~PlayCommandsUi() = default;
  // TShuffle_Form over History; History comes back as the dialog left it. Nothing for
  // Cancel.
  virtual std::optional<std::uint32_t> AskDealNumber(QStringList& History) = 0;
  // TGameDlg, shown on CurrentGame.
  virtual TGameChoice ChooseGame(int CurrentGame) = 0;
  // TDemoWarn (warning icon, "Don't show this message again").
  virtual TWarnReply DemoWarning(const QString& Text) = 0;
  // The open and save dialogs ("ORV Direzuvev game (*.orv)"); an empty name cancels.
  virtual QString AskOpenFile(const QString& Proposed, const QString& Folder) = 0;
  virtual QString AskSaveFile(const QString& Proposed, const QString& Folder) = 0;

  // Refreshes; the window reads the models it needs.
  virtual void DemoChanged() {}     // toolbar shown, play/pause down, lbMoves, lbStatus, caption
  virtual void PauseChanged() {}    // pause cover, status panel 3, the items' visibility
  virtual void CommandsChanged() {} // Undo/Redo buttons, Autoplay check, snapshot items
  virtual void ClockChanged() {}    // status panel 4 and Show Next Move
  // The board is painted now: the flashes of the hint and the demonstration, and the
  // win celebration, block the message loop between their pauses.
  virtual void PaintNow() {}
  virtual void FlashWindow() {}
  virtual void PlaySound(const QString& /*Name*/) {}
};

// A UI that plays back queued answers (tests, and a window that has no dialog yet).
class ScriptedCommandsUi : public PlayCommandsUi {
 public:
  std::optional<std::uint32_t> AskDealNumber(QStringList& History) override;
  TGameChoice ChooseGame(int CurrentGame) override;
  TWarnReply DemoWarning(const QString& Text) override;
  QString AskOpenFile(const QString&, const QString&) override { return take(OpenFiles); }
  QString AskSaveFile(const QString& Proposed, const QString&) override {
    SaveProposals.push_back(Proposed);
    return take(SaveFiles);
  }
  void FlashWindow() override { ++Flashes; }
  void PlaySound(const QString& Name) override { Sounds.push_back(Name); }

  std::vector<std::optional<std::uint32_t>> DealNumbers;  // nullopt = Cancel
  std::vector<TGameChoice> Choices;
  std::vector<TWarnReply> Warnings;  // when dry: Yes
  QStringList OpenFiles, SaveFiles;
  QStringList WarningTexts, SaveProposals, Sounds;
  int DealNumberAsks = 0, ChooseAsks = 0, Flashes = 0;
  int LastChooseCurrent = -1;

 private:
  static QString take(QStringList& L) { return L.isEmpty() ? QString() : L.takeFirst(); }
};

// The Undo and Redo buttons by UndoOption: 0 none; 1 one step back and one forward
// (after the last action); 2 and anything else the whole history.
struct TUndoButtons {
  bool Undo = false;
  bool Redo = false;
};
TUndoButtons UndoButtonsFor(int UndoOption, bool LastActionMove, bool LastActionUndo, int UndoIndex, int RecordCount);

class PlayCommands {
 public:
  // Installs the session's hooks (pause, demonstration, win); the commands must
  // outlive the session's use of them.
  PlayCommands(GameSession& Session, PlayCommandsUi& Ui);
  ~PlayCommands();
  PlayCommands(const PlayCommands&) = delete;
  PlayCommands& operator=(const PlayCommands&) = delete;

  GameSession& Session() const { return s_; }
  PlayCommandsUi& Ui() const { return ui_; }

  // --- the New Game family ---
  bool NewGame();                       // F2
  bool Replay1Click();                  // Restart Game: the deal on the board
  bool SelectShuffle1Click();           // Select Shuffle
  void RandomGame1Click();              // Random Game, Shift+F2
  bool Game_MIClick();                  // Select Game, Ctrl+F2
  bool PlayRecentGame(int Number);      // an entry of the recently played games
  // A deal chosen in the statistics or the log dialog, replayed as Restart Game
  // replays (asking first over a started game). False when refused or not dealt: the
  // game on the board goes on under its own number and seed.
  bool ReplayLoggedDeal(int Number, std::uint32_t Deal);
  // redeal_timer (5 ms, one shot): its handler runs New Game.
  TTimer& RedealTimer() { return redeal_; }
  void redeal_TM();

  // --- saved games and snapshots ---
  bool OpenGame1Click();                // F3
  bool OpenGame(const QString& FileName);
  // Save Game (Ctrl+S) writes the open file again without asking; Save As, and Save
  // Game without a file, ask for a name.
  bool SaveAs1Click(bool SaveGameCommand);
  QString ProposedSaveName() const;
  // Save As and the Save button come with the game's first action; Save Game needs an
  // open file too.
  bool SaveAsEnabled() const;
  bool SaveGameEnabled() const;
  void MakeSnapshot1Click();            // Ctrl+C
  bool RestoreSnapshot1Click();         // Ctrl+N

  // --- undo, autoplay, pause (session/UndoCommands.cpp) ---
  bool NewUndo1Click();                 // Ctrl+Z
  bool NewRedo1Click();                 // Ctrl+R
  TUndoButtons UndoButtons() const;
  // The board's OnMadeMove and the game's start (through GameSession::UpdateUndoButtons):
  // the window refreshes its buttons.
  void UpdateUndoButtons();
  // Create Snapshot follows the history: enabled once a move can be taken back.
  bool SnapshotEnabled() const;
  bool RestoreEnabled() const;
  // The Autoplay check (menu and toolbar button) of the running game.
  bool AutoplayChecked() const;
  bool AutoplayVisible() const;
  void Autoplay1Click();                // Ctrl+A
  void Pause1Click();                   // Ctrl+P: pauses or resumes
  // A click on the form, the board or the pause cover resumes.
  void FormClick();
  void ResumeIfPaused();
  bool Paused() const;
  // The board's start time with the pause so far taken out: the time played, were the
  // game resumed now (the start time itself while the game is not paused).
  QDateTime StartTimeWithoutPause();
  // Pause is offered once a game has started.
  bool PauseEnabled() const;
  // The items the pause hid, shown again on resume exactly as they were.
  const std::vector<TBoardItem*>& HiddenByPause() const { return hiddenByPause_; }
  static constexpr const char* PauseLabelText = "Game Paused";

  // --- clock, demonstration, hint, win ---
  GameClock& Clock() { return clock_; }
  TDemo& Demo() { return demo_; }
  TWinAnimation& WinAnimation() { return win_; }
  bool ShowNextMove1Click() { return demo_.ShowNextMove1Click(); }  // Ctrl+M
  bool RunDemo1Click() { return demo_.RunDemo1Click(); }            // Ctrl+D
  bool RunDemoEnabled() const;

  // The settings these commands read, kept in the records when attached.
  int UndoOption() const;
  bool PlayWinSound() const;

 private:
  friend class TDemo;
  bool confirm(const QString& Text, const QString& Caption);
  void storeLeftGame();
  // A game (and a deal to replay) chosen while the game on the board is still to be
  // left: the board's game is stored and named, and the chosen game takes its window
  // at once where no question comes before leaving (a question takes it at its Yes).
  void chooseOverBoard(int Number, std::optional<std::uint32_t> Deal);
  void celebrateWin();
  void startRedeal() { redeal_.SetEnabled(true); }
  // Restart Game's replay of GameNumber and DealNumber as they stand.
  bool replay();

  GameSession& s_;
  PlayCommandsUi& ui_;
  TTimer redeal_;
  GameClock clock_;
  TDemo demo_;
  TWinAnimation win_;
  bool paused_ = false;
  bool checkRanBeforePause_ = false;
  QDateTime pauseStart_;
  std::vector<TBoardItem*> hiddenByPause_;
  // The building tip shown when the pause began: the cover takes it away (no pile is
  // under the pointer any more) and resuming gives it back.
  QString pausedStatusTip_;
  int localUndoOption_ = 2;
  bool localPlayWin_ = true;
};

}  // namespace orv
