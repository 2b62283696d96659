#include "mainwindow/MainForm.h"

#include "dialogs/EmptyColDlg.h"
#include "dialogs/SuitDlg.h"

#include "cardtable/BoardScrollBox.h"
#include "cardtable/BoardView.h"
#include "cardtable/CardBack.h"
#include "cardtable/CardImages.h"
#include "cardtable/EngineContext.h"
#include "cardtable/Random.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "dialogs/ConfirmDlg.h"
#include "dialogs/GameDlg.h"
#include "dialogs/ChartDialogs.h"
#include "dialogs/PlayerNameDlg.h"
#include "dialogs/TipDlg.h"
#include "dialogs/WonDlg.h"
#include "platform/HelpViewer.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "session/records/RecordFiles.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "platform/StartupTrace.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/WinShow.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/RecordCommands.h"
#include "mainwindow/StatisticsCommands.h"
#include "mainwindow/StatusBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace orv {

namespace {

QString withSlash(QString folder) {
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

// For the process tests, as the start's own box has it (StartupBlock.cpp):
// ORV_CLOSE_BOXES_MS=<ms> writes the text of each message box of the window to the
// error output as it is shown ("orv-box <text>", its lines joined by blanks) and closes
// the box after that long. Told at once, a box the window manager closes first (a key
// meant for the window) is told all the same.
void CloseBoxForProcessTests(QMessageBox& Box) {
  static const bool on = qEnvironmentVariableIsSet("ORV_CLOSE_BOXES_MS");
  if (!on) return;
  std::fprintf(stderr, "orv-box %s\n", qPrintable(Box.text().replace(QLatin1Char('\n'), QLatin1Char(' '))));
  std::fflush(stderr);
  QTimer::singleShot(qEnvironmentVariableIntValue("ORV_CLOSE_BOXES_MS"), &Box, [&Box] { Box.accept(); });
}

// Watches the application for its Quit: the desktop session ending after it asked the
// program to save.
class QuitWatch : public QObject {
 public:
  QuitWatch(std::function<void()> OnQuit, QObject* Parent) : QObject(Parent), onQuit_(std::move(OnQuit)) {}
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Watched == QCoreApplication::instance() && Event->type() == QEvent::Quit) onQuit_();
    return false;
  }

 private:
  std::function<void()> onQuit_;
};

}  // namespace

// --- paths and the command line ---

TMainPaths TMainPaths::Make(const QString& DataFolder, const QString& ProgramFolder, const QString& DocumentsFolder) {
  TMainPaths p;
  p.ProgramFolder = withSlash(ProgramFolder);
  // Without a data folder of its own the program keeps everything beside itself; the
  // game saved at exit then lies there too, not beside the program's folder.
  const bool ownData = !DataFolder.isEmpty();
  p.DataFolder = ownData ? withSlash(DataFolder) : p.ProgramFolder;
  p.TipsFileName = p.ProgramFolder + QStringLiteral("orvtips.dat");
  p.DecksFolder = p.ProgramFolder + QStringLiteral("Decks");
  p.CustomDecksFolder = ownData ? p.DataFolder + QStringLiteral("Decks") : p.ProgramFolder + QStringLiteral("Custom Decks");
  p.PicturesFolder = ownData ? (DocumentsFolder.isEmpty() ? p.ProgramFolder : DocumentsFolder) : QString();
  p.StatisticsFileName = p.DataFolder + QLatin1String(orv::StatisticsFileName);
  p.GroupsFileName = p.DataFolder + QLatin1String(orv::GroupsFileName);
  p.CustomGamesFileName = p.DataFolder + QLatin1String(orv::CustomGamesFileName);
  p.CustomStatsFileName = p.DataFolder + QLatin1String(orv::CustomStatsFileName);
  p.Log = LogFiles::InFolder(p.DataFolder);
  p.AutosaveFileName = p.DataFolder + QStringLiteral("asg.lpg");
  p.GamesFolder = p.DataFolder + QStringLiteral("Games");
  p.LayoutReportFileName = p.DataFolder + QStringLiteral("layouts.txt");
  return p;
}

QStringList MoveOlderFiles(const QString& ProgramFolder, const QString& DataFolder) {
  QStringList moved;
  const QString from = withSlash(ProgramFolder);
  const QString to = withSlash(DataFolder);
  if (from.isEmpty() || to.isEmpty() || QDir(from).canonicalPath() == QDir(to).canonicalPath()) return moved;
  const std::pair<const char*, const char*> files[] = {
      {"players.dat", "players.dat"}, {"custom.dat", "custom.dat"},   {"orvlog.dat", "orvlog.dat"},
      {"dsasg.lpg", "asg.lpg"},       {"orvstat.dat", "orvstat.dat"}, {"orvcust.dat", "orvcust.dat"},
  };
  for (const auto& [oldName, newName] : files) {
    const QString source = from + QLatin1String(oldName);
    const QString target = to + QLatin1String(newName);
    // A file already in the data folder wins; the older copy stays unused.
    if (QFileInfo::exists(source) && !QFileInfo::exists(target) && QFile::rename(source, target))
      moved << QLatin1String(newName);
  }
  return moved;
}

TCommandLine ParseCommandLine(const QStringList& Arguments) {
  TCommandLine c;
  if (Arguments.isEmpty()) return c;
  const QString last = Arguments.last();
  if (last.startsWith(QStringLiteral("-u"))) {
    QString name = last.mid(2);
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
      name = name.mid(1, name.size() - 2);
    c.Player = name;
  } else {
    c.GameFile = last;
  }
  return c;
}

QString GameCaption(const QString& Name, bool GameDealt, std::uint32_t DealNumber, bool DemoMode) {
  QString suffix;
  if (GameDealt) suffix = QStringLiteral(" [#") + QString::number(DealNumber) + QLatin1Char(']');
  if (DemoMode) suffix += QStringLiteral(" - Demo Mode");
  return QLatin1Char(' ') + Name + suffix;
}

// --- creation ---

namespace {

TMainPaths PathsFor(const TMainEnvironment& Env) {
  const QString program = Env.ProgramFolder.isEmpty() ? programFolder() : Env.ProgramFolder;
  const QString data = Env.DataFolder.isEmpty() ? dataFolder() : Env.DataFolder;
  if (!data.isEmpty()) QDir().mkpath(data);
  const QString docs = Env.DocumentsFolder.isEmpty() ? documentsFolder() : Env.DocumentsFolder;
  return TMainPaths::Make(data, program, docs);
}

}  // namespace

TMain_F::TMain_F(TMainEnvironment Env, QWidget* Parent)
    : GameSession(static_cast<GameUiPort&>(*this)),
      QMainWindow(Parent),
      GameSet(static_cast<GameUiPort&>(*this)),
      env_(std::move(Env)),
      paths_(PathsFor(env_)),
      records_(std::make_unique<TSessionRecords>(TRecordPaths::InFolder(paths_.DataFolder))),
      S(records_->S),
      GameWindowOptions(records_->GameWindowOptions),
      Players(records_->Players),
      CustomGames(records_->CustomGames),
      Info(records_->Info),
      Groups(records_->Groups) {
  FormCreate();
}

TMain_F::~TMain_F() {
  // The play commands leave the session's hooks while the session is whole.
  delete Menus;
  Menus = nullptr;
  // Shutdown normally ran at close; a window destroyed without closing (tests, a
  // failed start) still writes nothing twice.
  if (drag_) drag_->detach();
  if (tray_) tray_->hide();
}

void TMain_F::FormCreate() {
  setAttribute(Qt::WA_DeleteOnClose, false);
  // The random choices made before the first deal (Random Game) draw from the moment
  // the program started; every deal sets the seed again from its own number.
  RandomizeSeed();
  FirstRun = false;
  // Older files kept beside the program move into the data folder.
  if (paths_.DataFolder != paths_.ProgramFolder) MoveOlderFiles(paths_.ProgramFolder, paths_.DataFolder);

  const QSize screenSize = env_.AvailableScreen ? env_.AvailableScreen().size()
                          : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size()
                                                              : QSize(1024, 768));
  // Shown from the message loop: a dialog inside the window's creation would run
  // before the window is whole.
  if (screenSize.width() < 800 || screenSize.height() < 600)
    QTimer::singleShot(0, this, [this] { Message(QStringLiteral("Recommended screen resolution is 800x600 or higher")); });
  GameDealt = 0;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ReadStoredThings();
  StartupTrace("records-read");
  // A stored set or size that cannot be had is changed to what will be shown, and the
  // player told once; the settings then keep what is shown.
  const StoredCardSet stored = CheckStoredCardSet(CardSetFolder(), CardDeck, S.CardSize);
  CardDeck = S.CardDeck = stored.Set;
  S.CardSize = stored.Size;
  if (!stored.Problem.isEmpty())
    QTimer::singleShot(0, this, [this, text = stored.Problem] { Message(text); });
  // The stored card set is read and decoded meanwhile, off this thread; it is loaded
  // in its turn below.
  startCardSet_ = CardSetAhead::Start(CardSetFolder(), CardDeck, S.CardSize);
  // A picture file for the background is decoded while the window is built.
  Background.setLargestView(LargestBoardView());
  Background.prefetch(S.Pattern_Type, S.Pattern_File);

  BuildWidgets();
  ApplySettingsToEngine();
  // The background: a picture that cannot be loaded makes the kind 0.
  Background.setScreenSize(AvailableScreen().size());
  ApplyBackground();

  Toolbar = new TMainToolbar(*this);
  if (store_) Toolbar->Restore(*store_);
  StartupTrace("toolbar-built");
  // Window geometry of the game to start with; a stored place off the screen is not
  // taken as it is.
  if (const TGameWindowRec* rec = WindowRecord(GameNumber)) PlaceWindow(*rec, true);
  ApplyGameSettings(GameNumber);
  RedealButton = nullptr;
  // The tray is asked for on the first minimise that wants it: the question goes over
  // the session bus and nothing needs the answer before then.

  WireBoardEvents();
  // The end of the desktop session: what must be on disk is written at its request,
  // and the close comes only if the session does end (another program may call it off).
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { CommitSessionData(); });
  const TCommandLine cmd = ParseCommandLine(env_.Arguments);
  CommandLinePlayer = cmd.Player;
  CommandLineGameFile = cmd.GameFile;
  Paused = false;
  QApplication::setApplicationName(ProgramTitle());

  LoadStartCardSet();
  StartupTrace("card-set-loaded");
  // A saved game that the deferred start-up will open takes its window size now, as
  // opening it would, so the window is shown once at that size rather than shown and
  // then resized.
  const int startupGame = StartupGameNumber(CommandLineGameFile);
  if (startupGame != -1 && startupGame != GameNumber && !S.RunMaximized)
    if (const TGameWindowRec* rec = WindowRecord(startupGame)) {
      PlaceWindow(*rec, S.SaveWindowPosition);
      startupPlacedFor_ = startupGame;
    }
  ApplyCardMovement();
  AnySoundOn = S.MyPlayCardMove || S.MyPlayDeckOver || S.MyPlayCardDrag || S.Play_Win_G || S.PlayShuffle;
  DemoMode = false;
  FullRepaintPending = true;
  ExitQuestionOpen = false;
  Menus = new TMainMenus(*this, Toolbar);
  StartupTrace("menus-built");
  StatusBar1->applyTextHeight();
  UpdateStatusBar();
  // The clock panel shows the clock from the start, not only from its first tick.
  Menus->ClockChanged();
  UpdateCaption(GameNumber);
  UpdateCommandStates();
  // The prefetched picture is in place before anything is shown.
  if (Board().Pattern_Type != Background.settle()) {
    Board().Pattern_Type = Background.patternType();
    ScrollBox1->view().setBackgroundPainter(&Background.painter());
  }
  if (QScreen* screen = QGuiApplication::primaryScreen())
    connect(screen, &QScreen::virtualGeometryChanged, this, [this] { FollowLargestBoardView(); });
  connect(qApp, &QGuiApplication::screenAdded, this, [this] { FollowLargestBoardView(); });
  ScrollBox1->viewport()->installEventFilter(this);
  QApplication::restoreOverrideCursor();
}

void TMain_F::ReadStoredThings() {
  // Settings, window records, players and statistics, custom games, groups, and the
  // log trimmed to "MaxLog".
  store_ = openIniSettingsStore(env_.SettingsPath);
  TSettingsEnvironment senv;
  senv.ScreenColorBits = EnsureDisplayColorBits();
  senv.ScreenWidth = AvailableScreen().width();
  senv.ProgramFolder = paths_.ProgramFolder;
  senv.PicturesFolder = paths_.PicturesFolder;
  records_->LoadAll(*store_, senv, TodayAsDays());
  FirstRun = records_->FirstRun;
  const QStringList messages = records_->StartupMessages;
  if (!messages.isEmpty())
    QTimer::singleShot(0, this, [this, messages] {
      for (const QString& m : messages) Message(m);
    });
  AttachRecords(*records_);
  // The card back and its custom picture.
  CardDeck = S.CardDeck;
  CustBackFile = S.CustBackFile;
  ResetToDefualtBack = S.ResetToDefualtBack;
  Back = S.Back;
  EngineContext::current().CustomBackStyle = S.CustomBackStyle;
}

void TMain_F::ApplySettingsToEngine() {
  TBoard& b = Board();
  EngineContext& ctx = EngineContext::current();
  b.WarnEnabled = S.Warnings;
  b.SpreadDuziz = S.SpreadDuziz;
  b.SetShadowStyle(S.ShadowStyle);
  b.FittingMethod = S.FittingMethod;
  b.AdjustScrollBars = S.AdjustScrollBars;
  b.Pattern_Type = S.Pattern_Type;
  b.MyPlayCardMove = S.MyPlayCardMove;
  b.MyPlayDeckOver = S.MyPlayDeckOver;
  b.MyPlayCardDrag = S.MyPlayCardDrag;
  b.TipsInStatus = S.TipsInStatus;
  b.ShowEmptyOutlines = S.ShowEmptyOutlines;
  b.ShowFinished = S.ShowFinished;
  ctx.GradientOn = S.GradientOn;
  ctx.GradientDirection = S.GradientDirection;
  ctx.MoveSpeed = S.MoveSpeed;
  ctx.DropSlideSpeed = S.DropSlideSpeed;
  ctx.HoverHighlight = S.HoverHighlight;
  ctx.RightClickMoves = S.RightClickMoves;
  ctx.MenuXPStyle = S.MenuXPStyle;
  ctx.ShadowsOn = S.ShadowsOn;
  Settings.Confirm_New_Game = S.Confirm_New_Game;
  Settings.ShowStuckMessage = S.ShowStuckMessage;
  Settings.CollectStatistics = S.CollectStatistics;
  Settings.PlayShuffle = S.PlayShuffle;
  Settings.AutoCardSizing = S.AutoCardSizing;
  Settings.RandomBackground = S.RandomBackground;
  Settings.RandomCardSet = S.RandomCardSet;
  StatusBar1->setVisible(S.StatusBar);
}

void TMain_F::BuildWidgets() {
  ScrollBox1 = new BoardScrollArea(Board(), this);
  setCentralWidget(ScrollBox1);
  StatusBar1 = new TStatusBar(this);
  setStatusBar(StatusBar1);
  DeckInfo1 = new DeckInfoLabel(this);
  menuBar()->setCornerWidget(DeckInfo1, Qt::TopRightCorner);
  BoardView& view = ScrollBox1->view();
  view.deckCountHook = [this](const QString& text) {
    if (text.isEmpty())
      DeckInfo1->EraseDeckInfo();
    else
      DeckInfo1->ShowDeckInfo(text);
  };
  view.informationHook = [this](const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, this);
    ExecModal(box);
  };
  view.windowActiveHook = [this] { return isActiveWindow(); };
  view.installEventFilter(this);
  drag_ = std::make_unique<DragController>(Board());
  drag_->attach(view);
  connect(ScrollBox1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    Background.setVisibleOrigin(VisibleBoardOrigin(Board()));
    ScrollBox1->view().invalidateAll();
  });
  connect(ScrollBox1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    Background.setVisibleOrigin(VisibleBoardOrigin(Board()));
    ScrollBox1->view().invalidateAll();
  });
  setWindowTitle(ProgramTitle());
}

void TMain_F::WireBoardEvents() {
  TBoard& b = Board();
  b.OnScoreChange.Set([this](TDeck*) { ScoreChange(); });
  b.OnRotationChange.Set([this](TDeck*) { ScoreChange(); });
  b.OnDeckTipChange.Set([this](TDeck*) { TipStringChange(); });
  b.OnMadeMove.Set([this](TDeck*) { UpdateUndoButtons(); });
  CanSave = false;
}

void TMain_F::LoadStartCardSet() {
  CardImagesStartup();
  BuiltInSizes.Clear();
  BuiltInSizes.Set(NormalCardSize, true);
  const bool sdeck = !FindCardSetFile(CardSetFolder(), 0).isEmpty();
  BuiltInSizes.Set(SmallCardSize, sdeck);
  BuiltInSizes.Set(LargeCardSize, sdeck);
  CardSetSizes.Clear();
  FullRepaintPending = true;
  FirstPaintPending = true;
  LoadCardSet(*this, 0, CardDeck, -1, S.CardSize, &startCardSet_);
  FirstPaintPending = false;
  // A stored custom back that cannot be loaded gives the first back.
  if (!CustBackFile.isEmpty() && !LoadCustomBack(CustBackFile, S.CustomBackStyle) && Back == 100) Back = 1;
  if (Back == 100 && EngineContext::current().CustomBack.isNull()) Back = 1;
  RefreshCardImages();
}

void TMain_F::ApplyCardMovement() {
  EngineContext& ctx = EngineContext::current();
  ctx.DragToMove = S.CardMovement == 0 || S.CardMovement == 2;
  ctx.ClickToMove = S.CardMovement == 1 || S.CardMovement == 2;
  ctx.DragThreshold = (ctx.DragToMove && !ctx.ClickToMove) ? 1 : 5;
}

bool TMain_F::SetupTray() {
  if (trayChecked_) return tray_ != nullptr;
  trayChecked_ = true;
  if (!(env_.TrayAvailable ? env_.TrayAvailable() : QSystemTrayIcon::isSystemTrayAvailable())) return false;
  tray_ = new QSystemTrayIcon(this);
  tray_->setToolTip(ProgramTitle());
  QIcon icon = windowIcon();
  if (icon.isNull()) icon = QApplication::windowIcon();
  tray_->setIcon(icon);
  trayMenu_ = new QMenu(this);
  trayMenu_->addAction(QStringLiteral("Show ORV Direzuvev"), this, &TMain_F::RestoreFromTray);
  trayMenu_->addSeparator();
  trayMenu_->addAction(QStringLiteral("E&xit"), this, [this] {
    // Under a command's question the command still runs, and Exit as a command would be
    // dropped: the window closes, and the close answers the question (its command then
    // deals nothing). Elsewhere it is the menu's Exit, which a command still running
    // drops.
    const QWidget* modal = QApplication::activeModalWidget();
    if (Menus && !(modal && !asksOverGame_.empty() && modal == asksOverGame_.back())) Menus->Exit_MI->trigger();
    else close();
  });
  tray_->setContextMenu(trayMenu_);
  connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
    if (r == QSystemTrayIcon::DoubleClick || r == QSystemTrayIcon::Trigger) RestoreFromTray();
  });
  return true;
}

QString TMain_F::ActivePlayerName() const { return records_->ActivePlayerName(); }

QString TMain_F::GameNameOf(int Number) const { return GameName(Number, &CustomGames); }

// --- deferred start-up ---

void TMain_F::showEvent(QShowEvent* Event) {
  QMainWindow::showEvent(Event);
  if (shownOnce_) return;
  shownOnce_ = true;
  shownAtMs_ = Clock::current().nowMs();
  if (S.RunMaximized && !isMaximized()) {
    FullRepaintPending = true;
    setWindowState(windowState() | Qt::WindowMaximized);
  }
  // The rest of start-up runs once the window is on screen and its board painted
  // (the first paint of the board posts it); a window that is never painted, for
  // example on a display that shows nothing, still gets it a little later, and a
  // board whose paint does not come gets it after the longest wait.
  QTimer::singleShot(DeferredStartupFallbackMs, this, &TMain_F::DeferredStartupUnlessPaintIsDue);
}

void TMain_F::DeferredStartupUnlessPaintIsDue() {
  if (DeferredStartupDone || firstPaintSeen_) return;  // the first paint has posted it
  // A board on the screen is painted, if later than this on a busy machine: the rest
  // waits for it, and the board is asked again, but not for ever.
  const QWindow* shown = windowHandle();
  QWidget& board = ScrollBox1->view();
  const bool waitedLongest = Clock::current().nowMs() - shownAtMs_ >= DeferredStartupLongestWaitMs;
  if (!waitedLongest && shown && shown->isExposed() && board.isVisible() && !board.visibleRegion().isEmpty()) {
    board.update();
    QTimer::singleShot(DeferredStartupFallbackMs, this, &TMain_F::DeferredStartupUnlessPaintIsDue);
    return;
  }
  DeferredStartup();
}

void TMain_F::DeferredStartup() {
  if (DeferredStartupDone) return;
  DeferredStartupDone = true;
  StartupTrace("deferred-startup");
  if (FirstRun) AskPlayerName();
  if (S.TipShowAtStartup && QFileInfo::exists(paths_.TipsFileName)) ShowTipOfTheDay();
  if (!CommandLinePlayer.isEmpty() && CommandLinePlayer != ActivePlayerName()) {
    for (int i = 0; i < Players.PlayerCount(); ++i)
      if (Players.Players[static_cast<size_t>(i)].Name == CommandLinePlayer) {
        Players.Active_Player = i;
        if (GameDlg && GameDlg->Player_CB && i < GameDlg->Player_CB->count()) GameDlg->Player_CB->setCurrentIndex(i);
        UpdateStatusBar();
        break;
      }
  }
  // The saved game named on the command line, else the one kept at the last close.
  const QString file = CommandLineGameFile;
  CommandLineGameFile.clear();
  ScrollBox1->view().update();
  if (OpenStartupGame(file)) {
    StartupTrace("saved-game-opened");
  } else if (startupPlacedFor_ != -1 && startupPlacedFor_ != GameNumber && !isMaximized()) {
    // The game was refused: the window goes back to the size of the stored game.
    if (const TGameWindowRec* rec = WindowRecord(GameNumber)) PlaceWindow(*rec, S.SaveWindowPosition);
  }
  // Every box the start had to show (a record it could not write) has been answered:
  // a key sent from now on reaches the window, not one of them.
  StartupTrace("deferred-startup-done");
}

void TMain_F::AskPlayerName() {
  PlayerStats* active = Players.Active();
  TfplayerName dlg(active ? active->Name : DefaultPlayerName(1), this);
  if (ExecModal(dlg) == ModalResult::Ok) {
    const QString name = dlg.PlayerName().left(kPlayerNameMax);
    if (!name.isEmpty() && !Players.Players.empty()) Players.Players[0].Name = name;
  }
  UpdateStatusBar();
  if (GameDlg && GameDlg->Player_CB) {
    GameDlg->Player_CB->clear();
    GameDlg->Player_CB->addItems(Players.Names());
    GameDlg->Player_CB->setCurrentIndex(Players.Active_Player);
  }
  FirstRun = false;
  // The name is kept at once: a program that does not get to close normally would
  // otherwise ask again at the next start.
  WriteStatistics();
}

void TMain_F::ShowTipOfTheDay() {
  TfmTipOfTheDay dlg(this);
  dlg.TipsFile = paths_.TipsFileName;
  dlg.TipIndex = S.Tip;
  if (dlg.cbNextTime) dlg.cbNextTime->setChecked(S.TipShowAtStartup);
  ExecModal(dlg);
  S.Tip = dlg.TipIndex;
  if (dlg.cbNextTime) S.TipShowAtStartup = dlg.cbNextTime->isChecked();
}

// --- closing ---

bool TMain_F::FormCloseQuery() {
  if (!S.Confirm_On_Exit) return true;
  if (ExitQuestionOpen) {
    if (exitQuestion_) {
      exitQuestion_->raise();
      exitQuestion_->activateWindow();
    }
    return false;
  }
  ExitQuestionOpen = true;
  TenhMessageBox box(this);
  box.setWindowTitle(ProgramTitle());
  box.SetSystemIcon(IDI_QUESTION);
  box.SetMessage(QStringLiteral("Do you want to exit ORV Derazaduv Uzozezuzod?"));
  exitQuestion_ = &box;
  const int r = ExecModal(box);
  exitQuestion_ = nullptr;
  S.Confirm_On_Exit = !box.DontShowAgain();
  ExitQuestionOpen = false;
  return r == ModalResult::Ok;
}

void TMain_F::closeEvent(QCloseEvent* Event) {
  if (shutdownDone_) {
    Event->accept();
    return;
  }
  // The frame's close (its X, the window manager's key) is a command like Exit: the
  // game resumes before the question.
  if (Menus) Menus->SystemCommand();
  if (!FormCloseQuery()) {
    Event->ignore();
    return;
  }
  FormClose();
  Event->accept();
}

void TMain_F::TakeWindowSettings() {
  TBoard& b = Board();
  // The toolbar layout and "tbconf".
  if (Toolbar && store_) Toolbar->Store(*store_);
  // What the settings take from the window and the board.
  S.Warnings = b.WarnEnabled;
  S.Active_Player = Players.Active_Player;
  S.Back = Back;
  S.CardDeck = CardDeck;
  S.CustBackFile = CustBackFile;
  S.ResetToDefualtBack = ResetToDefualtBack;
  S.Pattern_Type = b.Pattern_Type;
  S.StatusBar = StatusBar1->isVisibleTo(this) || (!isVisible() && S.StatusBar);
  // The window comes back as the player left it: maximised or not (a minimised
  // window keeps the state it had before).
  S.RunMaximized = windowState().testFlag(Qt::WindowMaximized);
}

TSaveAllReport TMain_F::CommitSessionData() {
  // After the close there is nothing left to write.
  if (shutdownDone_) return {};
  // The session ends, if it does, with the application's Quit: the close runs then,
  // once, without the exit question. Nothing tells the program that the end was called
  // off, so nothing here may need undoing: a paused game stays paused, a question or
  // the won box stays open, a choice waiting on a question stays chosen.
  if (!quitWatch_) {
    quitWatch_ = new QuitWatch([this] { FormClose(); }, this);
    qApp->installEventFilter(quitWatch_);
  }
  TakeWindowSettings();
  StoreGameWindow(WindowGameNumber());
  if (!store_) return {};
  // A kept game's time played is counted without the pause, as the close's resume
  // would count it.
  const QDateTime start = Menus ? Menus->Commands().StartTimeWithoutPause() : Board().StartTime;
  // What cannot be written is told by the close, which writes it again: a box now
  // would hold up the end of the session.
  return CommitRecords(*store_, start);
}

void TMain_F::FormClose() {
  if (shutdownDone_) return;
  shutdownDone_ = true;
  // Every way out (the frame, the end of the desktop session, the end of the message
  // loop) resumes a paused game first, so the game kept or logged does not take the
  // pause as playing time.
  if (Menus) Menus->Commands().ResumeIfPaused();
  TakeWindowSettings();
  // A question a command asks over the game goes unanswered: its command ends and deals
  // nothing over what is written here (the close may run under it, at the end of the
  // session or of the message loop). A choice still waiting on it (New Game's, the
  // screen's warning) goes: the game on the board is kept or left, and its own window
  // and number are written.
  CancelAsksOverGame();
  KeepBoardGame();
  StoreGameWindow(WindowGameNumber());
  // The running game is kept or left, then everything is written in its order.
  if (store_) {
    const TSaveAllReport report = CloseForExit(*store_);
    if (!report.Ok()) Message(report.Errors.join(QLatin1Char('\n')));
  }
  if (tray_) tray_->hide();
  // A help window left open goes with the program.
  HelpViewer::Instance().Reset();
}

// --- the session's seams and its questions ---

void TMain_F::AddToRecentlyPlayed(int Number) {
  if (GameDlg) GameDlg->AddtoRecentlyPlayedClick(Number);
  else GameSession::AddToRecentlyPlayed(Number);
}

bool TMain_F::Confirm(const QString& Text, const QString& Caption, bool& DontShowAgain) {
  TenhMessageBox box(this);
  box.setWindowTitle(Caption);
  box.SetSystemIcon(IDI_QUESTION);
  box.SetMessage(Text);
  const int r = AskOverGame(box);
  DontShowAgain = box.DontShowAgain();
  return r != ModalResult::Cancel;
}

int TMain_F::AskEmptyColumn() {
  TEmptyColDlg box(this);
  const int r = ExecModal(box);
  // Closing the box by its frame or Esc counts as Cancel.
  return r == EmptyColAnswer::MoveColumn || r == EmptyColAnswer::MoveSingleCard ? r : EmptyColAnswer::Cancel;
}

int TMain_F::SelectSuit(int CardRank, const std::set<int>& Suits) {
  TSuitForm box(this);
  box.CardRank = static_cast<std::uint8_t>(CardRank);
  box.SetSuits(Suits);
  // Move is offered only once a suit is pressed; any other way out is a cancel.
  return ExecModal(box) == ModalResult::Ok ? box.SelectedSuit : 0;
}

int TMain_F::ShowWonBox(const TWinLabels& Labels) {
  // What commands still ask over the game won asks about nothing now: the box answers.
  CancelAsksOverGame();
  // The emptied board has no deal to name.
  UpdateCaption(GameNumber);
  // The game won, as it was counted and logged (a command may have chosen the next one).
  const int won = BoardGameNumber();
  TWinDlgOptions o;
  o.StatisticsOn = StatisticsOn;
  o.Log = paths_.Log;
  o.GameNumber = won;
  o.DealNumber = BoardDealNumber;
  o.OldTBStyle = S.OldTBStyle != 0;
  TWinDlg box(o, this);
  box.SetGameName(GameNameOf(won));
  box.SetLabels(Labels);
  // Select Direzuvev is the command itself, run once the box has closed.
  box.SetSelectGameCommand([this] {
    QTimer::singleShot(0, this, [this] {
      if (Menus) Menus->Commands().Game_MIClick();
      UpdateCommandStates();
    });
  });
  // "&Hi-Scores..." shows this game's hi-scores over the box; what its statistics
  // choose is kept aside until the box has closed.
  // A replay handed on with no deal chosen in the box's log is of the deal won.
  TChosenGameNumbers chosen(won, BoardDealNumber);
  box.SetHiScoresCommand([this, &chosen, won] { ShowHiScores(RecordDialogContext(*this, chosen), won, this); });
  if (Menus) Menus->Statistics()->WireWonBox(box, chosen);
  int r = ModalResultNothing;
  {
    // The cards rain on the win picture while the box is open.
    std::unique_ptr<TWinShow> show;
    if (Menus) {
      show = std::make_unique<TWinShow>(Background, *ScrollBox1, Menus->Commands().WinAnimation());
      show->Start();
    }
    r = ExecModal(box);
  }
  // New Game (6) deals the won game afresh, or the game played from the statistics;
  // a replay (4) is of the deal chosen in their log. Either is chosen as every command
  // chooses a game.
  if (r == ModalResult::PlayChosen) ChooseGame(chosen.GameNumber());
  else if (r == ModalResult::Replay) ChooseGame(chosen.GameNumber(), chosen.DealNumber());
  // The answer (replay, new game) is carried out once the check handler that found
  // the win has returned; a new game is dealt by the commands' redeal timer.
  QTimer::singleShot(5, this, [this] {
    if (WonBoxResult == ModalResultNewGame && Menus) {
      WonBoxResult = 0;
      Menus->Commands().RedealTimer().SetEnabled(true);
    } else {
      RunWonBoxAnswer();
    }
    UpdateCommandStates();
  });
  return r;
}

void TMain_F::Message(const QString& Text) {
  QMessageBox box(QMessageBox::Information, ProgramTitle(), Text, QMessageBox::Ok, this);
  CloseBoxForProcessTests(box);
  ExecModal(box);
}

void TMain_F::Warning(const QString& Text) {
  QMessageBox box(QMessageBox::Warning, ProgramTitle(), Text, QMessageBox::Ok, this);
  CloseBoxForProcessTests(box);
  ExecModal(box);
}

void TMain_F::StatusChanged() { UpdateStatusBar(); }

void TMain_F::Pause(int Ms) {
  ScrollBox().view().repaint();
  Clock::current().sleepMs(Ms);
}

int TMain_F::ExecModal(QDialog& Dialog) { return Dialog.exec(); }

int TMain_F::AskOverGame(QDialog& Dialog) {
  asksOverGame_.emplace_back(&Dialog);
  const int r = ExecModal(Dialog);
  asksOverGame_.pop_back();
  return r;
}

void TMain_F::CancelAsksOverGame() {
  for (const QPointer<QDialog>& d : asksOverGame_)
    if (d) d->done(ModalResult::Cancel);
}

// --- card set host ---

void TMain_F::GiveEveryCardBack13() {
  for (TCard* c : Board().Cards()) c->SetCardBack(13);
  ScrollBox1->view().invalidateAll();
}

void TMain_F::RefreshCardImages() {
  const EngineContext& ctx = EngineContext::current();
  for (int i = 1; i <= 104; ++i)
    if (TCard* c = CardPool[static_cast<size_t>(i)]) {
      c->SetBounds(c->Left(), c->Top(), ctx.CardWidth, ctx.CardHeight);
      c->SetCardBack(Back);
    }
  if (ScrollBox1) ScrollBox1->view().invalidateAll();
}

void TMain_F::ReapplyShadowStyle() { Board().SetShadowStyle(Board().ShadowStyle()); }

void TMain_F::ShowInformation(const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, this);
  ExecModal(box);
}

QString TMain_F::CardSetFolder() const { return paths_.ProgramFolder; }

// --- commands ---

void TMain_F::UpdateUndoButtons() {
  if (Menus) Menus->Commands().UpdateUndoButtons();
}

void TMain_F::UpdateCommandStates() {
  if (!Menus) return;
  Menus->GameClick();
  Menus->UpdateUndoButtons();
}

// --- window events ---

bool TMain_F::eventFilter(QObject* Watched, QEvent* Event) {
  if (ScrollBox1 && Watched == ScrollBox1->viewport() && Event->type() == QEvent::Resize) FollowLargestBoardView();
  if (ScrollBox1 && Watched == &ScrollBox1->view() && Event->type() == QEvent::Paint) {
    // A board painted is on the screen: its frame, or that it has none, is known.
    if (!normalFrameKnown_) NoteNormalFrame();
    if (!firstPaintSeen_) {
      firstPaintSeen_ = true;
      QTimer::singleShot(0, this, [this] {
        emit boardPainted(false);
        if (shownOnce_) DeferredStartup();
      });
    }
    if (!firstDealtPaintSeen_ && GameDealt) {
      firstDealtPaintSeen_ = true;
      StartupTrace("dealt-board-paint-begins");
      QTimer::singleShot(0, this, [this] { emit boardPainted(true); });
    }
    // Every deal's board on the screen, for measuring New Game.
    if (dealPaintTraced_) {
      dealPaintTraced_ = false;
      QTimer::singleShot(0, this, [] { StartupTrace("deal-painted"); });
    }
  }
  return QMainWindow::eventFilter(Watched, Event);
}

}  // namespace orv
