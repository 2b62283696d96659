#pragma once

// The main window: the board in its scroll box, the status bar and the card count in
// the menu bar's corner, around the game session with its four families. It reads
// the stored settings, window records, players, custom games and groups when it is
// created, finishes start-up once it is on screen, answers the session's questions
// with real dialogs, keeps every game's window geometry and card size, minimises to
// the tray, and writes everything back in a fixed order when it closes.

#include "cardtable/CardSetLoader.h"
#include "cardtable/DragController.h"
#include "session/records/CustomProc.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/GameDlg.h"
#include "session/records/LogProc.h"
#include "games/GameSet.h"
#include "mainwindow/Background.h"
#include "session/GameInfo.h"
#include "session/SessionRecords.h"
#include "session/Settings.h"
#include "session/records/Groups.h"
#include "session/records/PlayerStats.h"
#include "session/records/WindowRec.h"

#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QDialog;
class QMenu;
class QSystemTrayIcon;

namespace orv {

class BoardScrollArea;
class DeckInfoLabel;
class TMainMenus;
class TMainToolbar;
class SettingsStore;
class TStatusBar;

// Where the window finds its things. Empty fields take the program's defaults, so the
// program passes the command line only; tests point everything at a scratch folder.
struct TMainEnvironment {
  QString SettingsPath;   // the settings INI file; empty: the user's default
  QString DataFolder;     // empty: dataFolder()
  QString ProgramFolder;  // empty: programFolder()
  QString DocumentsFolder;  // empty: documentsFolder()
  QStringList Arguments;  // the command line without the program's name
  // The screen area a window may use; empty: the primary screen's available area.
  std::function<QRect()> AvailableScreen;
  // Whether the desktop shows tray icons; empty: as the platform says.
  std::function<bool()> TrayAvailable;
};

// Every folder and file the window reads or writes. All of them lie in the data folder
// or the program folder (or below them), never at a fixed place of their own.
struct TMainPaths {
  QString ProgramFolder;   // ends with "/"
  QString DataFolder;      // ends with "/"
  QString TipsFileName;
  QString DecksFolder;
  QString CustomDecksFolder;
  QString PicturesFolder;
  QString StatisticsFileName;
  QString GroupsFileName;
  QString CustomGamesFileName;
  QString CustomStatsFileName;
  LogFiles Log;
  QString AutosaveFileName;
  QString GamesFolder;
  QString LayoutReportFileName;

  // DataFolder empty: everything stays in the program folder.
  static TMainPaths Make(const QString& DataFolder, const QString& ProgramFolder, const QString& DocumentsFolder);
};

// Older files the program kept in its own folder move into the data folder, each on its
// own; one that cannot be moved stays where it is. Nothing happens when both folders
// are the same. Answers the names moved.
QStringList MoveOlderFiles(const QString& ProgramFolder, const QString& DataFolder);

// The command line's last parameter: "-u" and a player (one level of double quotes
// removed), or a saved game's path.
struct TCommandLine {
  QString Player;
  QString GameFile;
};
TCommandLine ParseCommandLine(const QStringList& Arguments);

// A stored window made safe for the screen. Wanted is the frame's top-left with the
// client area's size, and so is the answer; Frame is what the window manager's frame
// adds round the client area. The client area is at least MinSize and, with its frame,
// at most the available area; with KeepPosition the window is moved (as little as
// possible) so that its frame lies wholly inside the area, else the position is not used.
QRect FitWindowToScreen(QRect Wanted, const QRect& Available, bool KeepPosition, QMargins Frame = {},
                        QSize MinSize = QSize(200, 150));

// The caption for a game: " " + name, plus " [#deal]" once a game is dealt, plus
// " - Demo Mode" in demonstration mode.
QString GameCaption(const QString& Name, bool GameDealt, std::uint32_t DealNumber, bool DemoMode);

// The layouts that need a screen of 1024 x 768 on a palette display or without small
// cards: checked by base game, and a few by game number.
bool LayoutNeedsLargeScreen(int BaseGameNumber, int GameNumber);

// The card size that fits a layout of W x H (normal card) on a screen, never larger
// than the one asked for. Aspect is the card set's height/width against the normal one.
int FittingCardSize(int Asked, int LayoutW, int LayoutH, QSize Screen, double Aspect = 1.0);

class TMain_F : public QMainWindow, public GameUiPort, public GameSet, public CardSetHost {
  Q_OBJECT
  // Declared first: the records below are made from them, and the public references
  // point into the records.
  TMainEnvironment env_;
  TMainPaths paths_;
  std::unique_ptr<TSessionRecords> records_;

 public:
  // A class deriving from this one names the session too (it is a virtual base):
  //   Derived(TMainEnvironment Env) : GameSession(*this), TMain_F(std::move(Env)) {}
  explicit TMain_F(TMainEnvironment Env = {}, QWidget* Parent = nullptr);
  ~TMain_F() override;

  // --- what the rest of the program reaches (all of it kept in the records) ---
  const TMainPaths& Paths() const { return paths_; }
  TSessionRecords& Recs() const { return *records_; }
  TSettings& S;                          // the stored settings in force
  TGameWindowOptions& GameWindowOptions;
  TPlayerList& Players;
  TCustomGamesList& CustomGames;
  GameInfoTable& Info;
  TGameGroups& Groups;
  BoardBackground Background;
  bool FirstRun = false;
  bool DemoMode = false;
  bool ExitQuestionOpen = false;
  bool FullRepaintPending = false;
  bool AnySoundOn = false;
  QString CommandLineGameFile;
  QString CommandLinePlayer;
  bool DeferredStartupDone = false;

  // The game selection dialog; the start-up block creates it after the window.
  // The window follows what the dialog changes: a deleted custom game (mainwindow/
  // MainFormPlayers.cpp).
  void SetGameDialog(TGameDlg* Dlg);
  // What the selection dialog reads and edits: the window's records and live settings.
  TGameDlgContext GameDialogContext();
  // A custom game was deleted in the selection dialog: the board of the deleted game is
  // emptied and its base game's settings applied; later custom numbers move down.
  void GameDeleted(const TGameDeletion& Deletion);
  TGameDlg* GameDialog() const { return GameDlg; }
  BoardScrollArea& ScrollBox() const { return *ScrollBox1; }
  TStatusBar& StatusBar() const { return *StatusBar1; }
  DeckInfoLabel& DeckInfo() const { return *DeckInfo1; }
  QString GameNameOf(int Number) const;

  // --- start-up and shutdown ---
  void DeferredStartup();
  static constexpr int DeferredStartupFallbackMs = 1000;
  // The longest the rest of start-up waits for the board's first paint, counted from
  // the window's showing on the program's clock: a board whose paint never comes (a
  // display that shows nothing of it, a paint lost on the way) still gets it then.
  static constexpr int DeferredStartupLongestWaitMs = 10000;
  virtual void AskPlayerName();
  void ShowTipOfTheDay();
  // The whole shutdown work (also what closing the window runs once).
  void FormClose();
  bool ShutdownDone() const { return shutdownDone_; }
  // The desktop session's request to save before it ends (its commit request): the
  // records are written as they stand, the game on the board kept or its loss left in
  // the statistics (GameSession::CommitRecords), and the program goes on as it was,
  // since the end may be called off. If the session does end, its Quit runs the close.
  TSaveAllReport CommitSessionData();

  // --- caption, status bar, background ---
  void UpdateCaption(int Number);
  void UpdateStatusBar();
  void ScoreChange();
  void TipStringChange();
  // Installs the background of the settings (start-up and after the options).
  void ApplyBackground();
  // After a screen came or grew: a picture file cut smaller than a window can now show
  // is loaded again.
  void FollowLargestBoardView();
  void PickRandomBackground();
  // A card set drawn at random from the built-in set and the bundles that have the
  // loaded size ("RandomCardSet").
  virtual void PickRandomCardSet();

  // --- geometry, card size, tray ---
  void ApplyGameSettings(int Number) override;
  void StoreGameWindow(int Number) override;
  void RestoreWindowGeometry();
  // The longest a restore from maximised waits for the window manager's own.
  static constexpr int RestoreFallbackMs = 1000;
  void ResetBoardZoom();
  // A bar beside the board was shown or hidden: the board is laid out again to the
  // room it has now, as a deal there would lay it out.
  void FitBoardToRoom();
  // The demonstration's bar came or went: the board is fit to its room, and the window
  // grows for the bar where the screen has room.
  void DemoBarMoved(bool Shown);
  void AutoSelectCardSize();
  void SetCardSize(int NewSize);
  void DecreaseCardSize1Click();
  void IncreaseCardSize2Click();
  void MinimizeToTray();
  void RestoreFromTray();
  // A minimised window pauses its game; restoring the window resumes it (unless a move
  // is under way, which the pause would cut).
  void PauseForMinimise();
  void ResumeAfterRestore();
  bool InTray() const { return inTray_; }
  QRect AvailableScreen() const;
  // The largest area of the board a window can show: every screen together, and the
  // board's visible area should it be larger still.
  QSize LargestBoardView() const;
  // The record of a game (a custom game's lives in its custom record); nullptr when the
  // number names nothing.
  TGameWindowRec* WindowRecord(int Number);

  // --- the session's seams ---
  void AddToRecentlyPlayed(int Number) override;
  bool ScreenFitsLayout(int Base, int Number) override;
  void AfterDeal() override;
  bool InDemoMode() const override { return DemoMode; }
  int ShowWonBox(const TWinLabels& Labels) override;
  // The board's OnMadeMove and the games: the play commands' rule (a game not started
  // cannot be saved), then the buttons and items.
  void UpdateUndoButtons() override;

  // --- GameUiPort ---
  bool Confirm(const QString& Text, const QString& Caption, bool& DontShowAgain) override;
  int AskEmptyColumn() override;
  int SelectSuit(int CardRank, const std::set<int>& Suits) override;
  void Message(const QString& Text) override;
  void Warning(const QString& Text) override;
  void StatusChanged() override;
  void Pause(int Ms) override;
  void PickDealLooks() override;

  // --- CardSetHost ---
  void GiveEveryCardBack13() override;
  void RefreshCardImages() override;
  void ReapplyShadowStyle() override;
  void ShowInformation(const QString& caption, const QString& text) override;
  QString CardSetFolder() const override;

  // --- the options (mainwindow/OptionsCommand.cpp) ---
  // "&Options...": the dialog over the live settings, applied on OK; a paused game is
  // resumed and the check timer held meanwhile, whatever the answer.
  void Options1Click();
  // The menus, toolbar and layout made again after the options: acts on
  // OptionsConfirmed, ToolbarSettingsChanged and OptionsChangedLayout.
  void ToolBarTimerTimer();
  bool OptionsConfirmed = false;
  bool ToolbarSettingsChanged = false;
  // The confirmed options changed something the board is laid out by.
  bool OptionsChangedLayout = false;
  // "&Customize Toolbar...": the toolbar is built again after OK with a change.
  void miCustomizeToolbarClick();
  // "Set AutoPlay for all games": every built-in game that offers Autoplay; the game
  // being played then follows its own record.
  void SetAutoPlayForAllGames(bool On);
  // "Clear Statistics..." of the options.
  void ClearStatisticsClick();

  // Every modal dialog of the window runs here, so that tests can answer them.
  virtual int ExecModal(QDialog& Dialog);
  // A command's question or dialog over the game on the board (the check runs on under
  // it): a win closes it unanswered, as Cancel or No would, since the game it asks
  // about has ended and the won box answers in its place; so does the program's close.
  int AskOverGame(QDialog& Dialog);
  // Every question AskOverGame has open closes as Cancel.
  void CancelAsksOverGame();

  // The toolbars with their docks, and the menus with the play commands (both owned
  // by the window).
  TMainToolbar* Toolbar = nullptr;
  TMainMenus* Menus = nullptr;
  // The board's drag and drop (a running drag takes Esc first).
  DragController* Drag() const { return drag_.get(); }

 signals:
  // The board was painted for the first time, and for the first time with a game
  // dealt (start-up measurement).
  void boardPainted(bool Dealt);

 protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void moveEvent(QMoveEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  // The exit question: true when the window may close.
  bool FormCloseQuery();

 private:
  void FormCreate();
  void ReadStoredThings();
  void ApplySettingsToEngine();
  void BuildWidgets();
  void WireBoardEvents();
  void LoadStartCardSet();
  void ApplyCardMovement();
  // The window grows to show the layout (measured now, and kept for a restore), or
  // AsDealt the layout as it was measured last.
  void GrowClientToLayout(bool LimitToScreen, bool AsDealt = false);
  void UpdateScrollRanges();
  void PlaceWindow(const TGameWindowRec& Rec, bool UsePosition);
  // Where (the frame's top-left, the client area's size) put on the screen.
  void PlaceFrame(const QRect& Where);
  // The frame's top-left as the window is now; the frame round the normal window.
  QPoint FramePosition();
  QMargins NormalFrame();
  // Whether the frame round the normal window is known (learnt now when it can be).
  bool FrameKnown();
  void NoteNormalFrame();
  void StoreWindowInto(TGameWindowRec& Rec, QPoint Frame, QSize Client) const;
  QString ActivePlayerName() const;
  // The tray icon, made on first use; false when the desktop has no tray.
  bool SetupTray();
  void UpdateCommandStates();

  std::unique_ptr<SettingsStore> store_;
  BoardScrollArea* ScrollBox1 = nullptr;
  TStatusBar* StatusBar1 = nullptr;
  DeckInfoLabel* DeckInfo1 = nullptr;
  std::unique_ptr<DragController> drag_;
  QPointer<TGameDlg> GameDlg;
  QSystemTrayIcon* tray_ = nullptr;
  bool trayChecked_ = false;
  int startupPlacedFor_ = -1;  // the saved game the window was placed for at start
  CardSetAhead startCardSet_;  // the stored card set, read while the window is built
  QMenu* trayMenu_ = nullptr;
  QDialog* exitQuestion_ = nullptr;
  std::vector<QPointer<QDialog>> asksOverGame_;  // AskOverGame's, innermost last
  bool inTray_ = false;
  // The fallback of the deferred start-up for a window that is never painted.
  void DeferredStartupUnlessPaintIsDue();
  bool shownOnce_ = false;
  std::uint32_t shownAtMs_ = 0;  // the clock when the window was first shown
  bool shutdownDone_ = false;
  QObject* quitWatch_ = nullptr;  // made by the session's first commit request
  // What the settings take from the window and the board (the close's and the commit
  // request's).
  void TakeWindowSettings();
  bool firstPaintSeen_ = false;
  bool firstDealtPaintSeen_ = false;
  bool dealPaintTraced_ = false;  // a deal waits for its painting to be traced
  bool wasMaximized_ = false;
  // The window manager's frame round the normal window, once it was seen.
  QMargins normalFrame_;
  bool normalFrameKnown_ = false;
  std::optional<QRect> placeAsked_;  // a place asked for before the frame was known
  // A restore from maximised waits for the window manager's frame and size.
  void RestoreOnceNormal();
  bool restoreDue_ = false;
  QRect maximisedGeometry_;  // the window as it was last seen maximised
  // The window moved or sized: taken once the events of the moment are handled.
  void GeometryChanged(const QEvent& Event);
  void TakeGeometry();
  // The window's place and size as it lies maximised, taken unless they are the normal
  // window's.
  void NoteMaximised();
  // Whether a client area lies as only a maximised window's can.
  bool LiesMaximised(const QRect& Client);
  // Whether a frame has fewer borders than the normal frame known (a maximised one).
  bool LessFrame(const QMargins& Frame) const;
  bool geometryTakeDue_ = false;
  bool placing_ = false;  // PlaceFrame places the window
  QRect normalPlace_;  // the frame's top-left and the client area's size, last seen normal
  // Where the window was last placed from a record (the frame's top-left, the client
  // area's size) and the frame it was placed round: placed there again should the
  // window manager tell another frame before the window has moved.
  std::optional<QRect> placeTarget_;
  QMargins placeTargetFrame_;
  bool restoreFrameUnseen_ = false;  // a restore of a window never seen normal before
  // Such a window's place and size, from Game's record, are taken once its frame is the
  // normal one (no frame is learnt meanwhile), looked at Ticks more times.
  void PlaceOnceFramed(int Ticks, int Game);
  bool unframedRestoreDue_ = false;
  std::optional<QPoint> unframedPlace_;  // the place a window maximised before it was framed was given
  // A record's client area with its frame at Frame, at the card size.
  QRect RecordWindow(const TGameWindowRec& Rec, QPoint Frame) const;
  // The board fit and the window grown for the layout after a restore.
  void FitRestoredWindow();
  // What the demonstration's bar added to the window, and the size it made.
  QSize demoBarGrowth_, demoBarGrownTo_;
  QSize dealtLayout_;  // the layout the window last grew for
};

}  // namespace orv
