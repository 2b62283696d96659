/*
 * Builds the main window's menu bar and turns menu choices, toolbar codes and key presses into
 * calls on the play commands, the window and the statistics and record helpers. Commands pass
 * through run(), which admits one at a time and afterwards brings the menus, toolbar, caption and
 * status bar back in step with the game. An event filter on the whole application sees key and
 * mouse presses before the widgets do, so a running demonstration, a paused game or a move in
 * progress can use them up before the shortcuts are searched. The last part answers what the play
 * commands ask of the window: dialogs, repaints, sounds and state changes. The menu actions must
 * exist before the state updates or the event filter run, because both use them without a null
 * check.
 */
#include "mainwindow/MainMenus.h"

#include "platform/HelpViewer.h"

#include "cardtable/BoardScrollBox.h"
#include "cardtable/BoardView.h"
#include "cardtable/CardImages.h"
#include "cardtable/DragController.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/ConfirmDlg.h"
#include "dialogs/DealNumberDlg.h"
#include "dialogs/GameDlg.h"
#include "dialogs/MenuImgList.h"
#include "dialogs/UrlLabel.h"
#include "platform/Resources.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/RecordCommands.h"
#include "mainwindow/StatisticsCommands.h"
#include "mainwindow/StatusBar.h"
#include "mainwindow/WinShow.h"
#include "widgets/toolbars/DockBarTlbr.h"
#include "widgets/toolbars/ToolbarButton.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QUrl>

namespace orv {

namespace {

// Indexes into the menu image list (glyph code - 1).
enum MenuImage {
  // The number travels in the action's "imageIndex" property. LoadMenuImageList reads it back and
  // gives a negative index no icon.
  imgSelect = 0, imgUndo = 1, imgRedo = 2, imgHint = 3, imgAutoplay = 4, imgStatistics = 5, imgOptions = 6,
  imgHelp = 7, imgNew = 8, imgRestart = 9, imgOpen = 10, imgSave = 11, imgExit = 12, imgPause = 13,
};

// The XP look: light menus with a grey band behind the icons and a framed blue
// highlight. The classic look is the platform's own.
const char* kXPMenuSheet =
    "QMenuBar { background: #f1efe6; border-bottom: 1px solid #c9c6b8; }"
    "QMenuBar::item { padding: 3px 8px; background: transparent; }"
    "QMenuBar::item:selected { background: #c1d2ee; border: 1px solid #316ac5; }"
    "QMenuBar::item:pressed { background: #f9f8f7; border: 1px solid #8a867a; border-bottom: none; }"
    "QMenu { background: #fcfcf9; border: 1px solid #8a867a; padding: 1px; }"
    "QMenu::item { padding: 3px 24px 3px 30px; border: 1px solid transparent; }"
    "QMenu::item:selected { background: #c1d2ee; border: 1px solid #316ac5; color: black; }"
    "QMenu::item:disabled { color: #aca899; }"
    "QMenu::icon { padding-left: 4px; }"
    "QMenu::separator { height: 1px; background: #c5c2b2; margin: 3px 2px 3px 30px; }";

// The keys of the card size items: Ctrl with whatever key types ";" or "." on the
// player's keyboard (Shift may be needed to type it, and is then allowed).
bool isLayoutKey(int Key, int Wanted) { return Key == Wanted; }

}  // namespace

// The order matters. build() takes a reference to *cmds_, so that object comes first; the image
// list and GameClick() then work on the actions build() made. The event filter goes in last, so no
// key can reach menus that are half built.
TMainMenus::TMainMenus(TMain_F& Main, TMainToolbar* Toolbar) : QObject(&Main), m_(Main), tb_(Toolbar) {
  cmds_ = std::make_unique<PlayCommands>(Main, *this);
  // Kept as a replaceable function: openPage() calls whatever is stored here and does nothing when
  // it is empty.
  OpenUrl = [this](const QUrl& url) { OpenWebPage(&m_, url); };
  build();
  bindToolbar();
  LoadMenuImageList();
  SetMenuStyle(m_.S.MenuXPStyle);
  GameClick();
  UpdateUndoButtons();
  qApp->installEventFilter(this);
}

// The filter comes off first, so no event arrives while the members go. qApp is null when the
// application object has gone before the window. The commands are released here in the body, while
// the other members of this object still exist.
TMainMenus::~TMainMenus() {
  if (qApp) qApp->removeEventFilter(this);
  cmds_.reset();
}

// Makes an item and enters it in items_, the list both the key search and the icon loader walk; an
// action made in another way gets neither key nor icon from them. An empty QKeyCombination holds
// Key_unknown, which is why that value, and not just zero, means "no shortcut". With an empty Run
// the item is made but triggers nothing.
QAction* TMainMenus::add(QMenu* Menu, const QString& Caption, std::function<void()> Run, QKeyCombination Key,
                         int Image, const QString& Hint) {
  QAction* a = Menu->addAction(Caption);
  if (Key.key() != Qt::Key_unknown && Key.toCombined() != 0) {
    a->setShortcut(QKeySequence(Key));
    // Shown in the menu; the dispatcher below runs it (so hidden items answer too).
    a->setShortcutContext(Qt::WidgetShortcut);
  }
  a->setProperty("imageIndex", Image);
  if (!Hint.isEmpty()) a->setStatusTip(Hint);
  // The action calls run() and not the command itself, so a menu click gets the same one-at-a-time
  // rule and refresh as a toolbar button or a key.
  if (Run) connect(a, &QAction::triggered, this, [this, Run = std::move(Run)] { run(Run); });
  items_.push_back(a);
  return a;
}

QAction* TMainMenus::addDisabled(QMenu* Menu, const QString& Caption, QKeyCombination Key, int Image) {
  // Its dialog or help page does not exist yet.
  QAction* a = add(Menu, Caption, {}, Key, Image);
  a->setEnabled(false);
  a->setProperty("notBuilt", true);
  return a;
}

// associatedObjects() returns a list of its own, so taking the action out of its widgets does not
// disturb the loop. The action lives on as a child of the menu that created it and stays in
// items_, where FindShortCut finds it.
void TMainMenus::hideItem(QAction* Item) {
  // Out of its menu, but still an item of the tree: its key reaches it. (A hidden
  // QAction would count as disabled.)
  for (QObject* o : Item->associatedObjects())
    if (auto* w = qobject_cast<QWidget*>(o)) w->removeAction(Item);
  Item->setProperty("hiddenItem", true);
}

// An action that never went through hideItem() has no such property; the invalid value reads as
// false.
bool TMainMenus::IsHidden(const QAction* Item) { return Item->property("hiddenItem").toBool(); }

void TMainMenus::run(const std::function<void()>& Command) {
  // A command started while another still runs (a key during a hint's flashes) waits
  // for nothing: it is dropped.
  if (inCommand_) return;
  // The guard is made after the test above, so a dropped inner command leaves the outer one's flag
  // alone. Its destructor also clears the flag when a command throws; otherwise every later
  // command would be dropped.
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{inCommand_};
  inCommand_ = true;
  Command();
  // The flag is still set during these updates, so a command they might start is dropped as well.
  // Code that changes the game outside run() has to call the updates itself.
  GameClick();
  UpdateUndoButtons();
  m_.UpdateCaption(m_.GameNumber);
  m_.UpdateStatusBar();
}

// The lambdas keep a reference to the object in cmds_, so that object must not be replaced while
// the menus live. Items are stored in members where the state updates, the toolbar or the key
// dispatcher need them later.
void TMainMenus::build() {
  QMenuBar* bar = m_.menuBar();
  PlayCommands& c = *cmds_;
  stats_ = new TStatisticsCommands(m_, c, this);
  auto statistics = [this] { stats_->Statistics1Click(); };

  GameMenu = bar->addMenu(QStringLiteral("&Game"));
  Deal_MI = add(GameMenu, QStringLiteral("&New Game"), [&c] { c.NewGame(); }, Qt::Key_F2, imgNew,
                QStringLiteral("Start a new game"));
  Replay1 = add(GameMenu, QStringLiteral("&Restart Game"), [&c] { c.Replay1Click(); }, {}, imgRestart,
                QStringLiteral("Play the same deal again"));
  SelectShuffle1 = add(GameMenu, QStringLiteral("Select Shu&ffle"), [&c] { c.SelectShuffle1Click(); });
  RandomGame1 = add(GameMenu, QStringLiteral("Rando&m Game"), [&c] { c.RandomGame1Click(); },
                    QKeyCombination(Qt::ShiftModifier, Qt::Key_F2));
  GameMenu->addSeparator();
  Game_MI = add(GameMenu, QStringLiteral("&Select Direzuvev..."), [&c] { c.Game_MIClick(); },
                QKeyCombination(Qt::ControlModifier, Qt::Key_F2), imgSelect, QStringLiteral("Choose another game"));
  RecentlyPlayedGames = GameMenu->addMenu(QStringLiteral("Recently Played &Games"));
  Action1 = RecentlyPlayedGames->menuAction();
  // The submenu has a fixed set of slots, made once and hidden. RecentlyPlayedGamesClick fills
  // them each time the submenu opens. They do not go through add(), so they have no shortcut and
  // no menu icon.
  for (size_t i = 0; i < Items.size(); ++i) {
    QAction* item = RecentlyPlayedGames->addAction(QStringLiteral("Item%1").arg(i + 1));
    item->setObjectName(QStringLiteral("Item%1").arg(i + 1));
    item->setVisible(false);
    connect(item, &QAction::triggered, this, [this, item] { MRUItemClick(item); });
    Items[i] = item;
  }
  connect(RecentlyPlayedGames, &QMenu::aboutToShow, this, &TMainMenus::RecentlyPlayedGamesClick);
  AddtoFavorites1 = add(GameMenu, QStringLiteral("Add to &Favorites"), [this] { AddtoFavorites1Click(); },
                        QKeyCombination(Qt::ControlModifier, Qt::Key_F));
  // Hidden from the menu, yet Ctrl+F still runs it through FormShortCut. The other hidden items
  // that have a key work the same way.
  hideItem(AddtoFavorites1);
  GameMenu->addSeparator();
  OpenGame1 = add(GameMenu, QStringLiteral("&Open Game..."), [&c] { c.OpenGame1Click(); }, {}, imgOpen);
  SaveGame1 = add(GameMenu, QStringLiteral("Sa&ve Game"), [&c] { c.SaveAs1Click(true); },
                  QKeyCombination(Qt::ControlModifier, Qt::Key_S), imgSave);
  SaveAs1 = add(GameMenu, QStringLiteral("Save &As..."), [&c] { c.SaveAs1Click(false); });
  GameMenu->addSeparator();
  Make1 = add(GameMenu, QStringLiteral("&Create Snapshot"), [&c] { c.MakeSnapshot1Click(); },
              QKeyCombination(Qt::ControlModifier, Qt::Key_C));
  Restore1 = add(GameMenu, QStringLiteral("Re&store Snapshot"), [&c] { c.RestoreSnapshot1Click(); },
                 QKeyCombination(Qt::ControlModifier, Qt::Key_N));
  Statistics2 = add(GameMenu, QStringLiteral("S&tatistics..."), statistics, {}, imgStatistics);
  hideItem(Statistics2);
  GameMenu->addSeparator();
  Exit_MI = add(GameMenu, QStringLiteral("&Exit"), [this] { exitClick(); }, {}, imgExit);

  PlayMenu = bar->addMenu(QStringLiteral("&Play"));
  NewUndo1 = add(PlayMenu, QStringLiteral("&Undo"), [&c] { c.NewUndo1Click(); },
                 QKeyCombination(Qt::ControlModifier, Qt::Key_Z), imgUndo);
  NewRedo1 = add(PlayMenu, QStringLiteral("&Redo"), [&c] { c.NewRedo1Click(); },
                 QKeyCombination(Qt::ControlModifier, Qt::Key_R), imgRedo);
  PlayMenu->addSeparator();
  Autoplay1 = add(PlayMenu, QStringLiteral("&Autoplay"), [&c] { c.Autoplay1Click(); },
                  QKeyCombination(Qt::ControlModifier, Qt::Key_A), imgAutoplay);
  // Triggering a checkable action flips its check mark before the command runs. GameClick() then
  // sets the mark from AutoplayChecked(), so the command's own state decides in the end.
  Autoplay1->setCheckable(true);
  hideItem(Autoplay1);
  Pause1 = add(PlayMenu, QStringLiteral("Pause"), [&c] { c.Pause1Click(); },
               QKeyCombination(Qt::ControlModifier, Qt::Key_P), imgPause);
  PlayMenu->addSeparator();
  RunDemo1 = add(PlayMenu, QStringLiteral("Run &Demo"), [&c] { c.RunDemo1Click(); },
                 QKeyCombination(Qt::ControlModifier, Qt::Key_D));
  ShowNextMove1 = add(PlayMenu, QStringLiteral("Show Next &Move"), [&c] { c.ShowNextMove1Click(); },
                      QKeyCombination(Qt::ControlModifier, Qt::Key_M), imgHint);

  ViewMenu = bar->addMenu(QStringLiteral("&View"));
  // triggered arrives after the check mark has flipped, so isChecked() is already the state the
  // player asked for.
  ToolBarMenu = add(ViewMenu, QStringLiteral("&Toolbar"), [this] {
    if (tb_) tb_->ToolBarMenuClick(ToolBarMenu->isChecked());
  });
  ToolBarMenu->setCheckable(true);
  // setChecked() does not emit triggered, so showing the stored setting here does not call the
  // toolbar.
  ToolBarMenu->setChecked(m_.S.ToolBar);
  StatusBarMenu = add(ViewMenu, QStringLiteral("&Status Bar"), [this] {
    m_.S.StatusBar = StatusBarMenu->isChecked();
    m_.StatusBar().setVisible(m_.S.StatusBar);
  });
  StatusBarMenu->setCheckable(true);
  StatusBarMenu->setChecked(m_.S.StatusBar);
  ViewMenu->addSeparator();
  Statistics1 = add(ViewMenu, QStringLiteral("&Statistics..."), statistics, Qt::Key_F3, imgStatistics);
  // The log, the hi-scores and the score history.
  auto* records = new TRecordCommands(m_, c, this);
  miLog = add(ViewMenu, QStringLiteral("&Log..."), [records] { records->miLogClick(); }, Qt::Key_F4);
  miHiScores = add(ViewMenu, QStringLiteral("&Hi-Scores..."), [records] { records->miHiScoresClick(); }, Qt::Key_F6);
  miScoreHistory = add(ViewMenu, QStringLiteral("S&core History..."), [records] { records->miScoreHistoryClick(); },
                       Qt::Key_F7);
  ViewMenu->addSeparator();
  TopScores2 = add(ViewMenu, QStringLiteral("Top Scores on the Web..."), [this] { openPage("/stat/"); });

  OptionsMenu = bar->addMenu(QStringLiteral("&Options"));
  // "&Old-style toolbar" has the O of this menu.
  Options1 = add(OptionsMenu, QStringLiteral("O&ptions..."), [this] { m_.Options1Click(); }, {}, imgOptions);
  miCustomizeRules = add(OptionsMenu, QStringLiteral("&Modify Rules..."), [this] { miCustomizeRulesClick(); },
                         QKeyCombination(Qt::ControlModifier, Qt::Key_U));
  miCustomizeToolbar = add(OptionsMenu, QStringLiteral("&Customize Toolbar..."), [this] { m_.miCustomizeToolbarClick(); });
  miOldStyle = add(OptionsMenu, QStringLiteral("&Old-style toolbar"), [this] {
    if (tb_) tb_->miOldStyleClick();
  });
  miOldStyle->setCheckable(true);
  Deck1_MI = add(OptionsMenu, QStringLiteral("&Deck..."), [this] { Deck_MIClick(); },
                 QKeyCombination(Qt::ControlModifier, Qt::Key_B));
  hideItem(Deck1_MI);
  Sound1 = add(OptionsMenu, QStringLiteral("Play Sound "), [this] { Sound1Click(); }, Qt::Key_F5);
  hideItem(Sound1);
  IncreaseCardSize2 = add(OptionsMenu, QStringLiteral("Increase CardSize"), [this] { m_.IncreaseCardSize2Click(); },
                          QKeyCombination(Qt::ControlModifier, Qt::Key_Semicolon));
  hideItem(IncreaseCardSize2);
  DecreaseCardSize1 = add(OptionsMenu, QStringLiteral("Decrease CardSize"), [this] { m_.DecreaseCardSize1Click(); },
                          QKeyCombination(Qt::ControlModifier, Qt::Key_Period));
  hideItem(DecreaseCardSize1);
  // These two are matched by FindShortCut under a looser rule, since the character may need Shift
  // on some keyboards. An item added here must have Ctrl and one key as its shortcut.
  layoutKeyItems_ = {IncreaseCardSize2, DecreaseCardSize1};

  HelpMenu = bar->addMenu(QStringLiteral("&Help"));
  GameHelp1 = add(HelpMenu, QStringLiteral("Game Help"), [this] { GameHelp1Click(); }, Qt::Key_F1, imgHelp);
  Contents_MI = add(HelpMenu, QStringLiteral("&Contents..."), [this] { AppHelp(HelpContext::Contents); });
  QuickStart1 = add(HelpMenu, QStringLiteral("&Quick Start"), [this] { AppHelp(HelpContext::QuickStart); });
  HowTo1 = add(HelpMenu, QStringLiteral("&How To..."), [this] { AppHelp(HelpContext::HowTo); });
  HelpMenu->addSeparator();
  miTipOfTheDay = add(HelpMenu, QStringLiteral("&Tip of the Day"), [this] { m_.ShowTipOfTheDay(); });
  // Without the tips file there is no tip to show.
  if (!QFileInfo::exists(m_.Paths().TipsFileName)) hideItem(miTipOfTheDay);
  WebMenu = HelpMenu->addMenu(QStringLiteral("ORV Derazaduv Uzozezuzod on the &Web"));
  SupportPage1 = add(WebMenu, QStringLiteral("ORV Derazaduv Uzozezuzod &Home Page..."),
                     [this] { openPage("/?source=orvapp"); });
  TopscoreslistontheWeb1 = add(WebMenu, QStringLiteral("&Top scores list on the Web..."), [this] { openPage("/stat/"); });
  Newsletter1 = add(WebMenu, QStringLiteral("&Newsletter..."), [this] { openPage("/newsletter.htm?source=orvapp"); });
  WhatisNew1 = add(WebMenu, QStringLiteral("&What is New..."), [this] { openPage("/new.htm?source=orvapp"); });
  ORVPlusPack = add(WebMenu, QStringLiteral("ORV Direzuvev &Plus Pack..."),
                    [this] { openPage("/orvplus.htm?source=orvapp"); });
  OtherProduct1 = add(WebMenu, QStringLiteral("Kestro &Duziz Puzzles..."), [this] { openPage("/puzzles.htm?source=orvapp"); });
  miRecommend = add(HelpMenu, QStringLiteral("Recommend to Friends"), [this] { openPage("/tellfriend.asp"); });
  hideItem(miRecommend);
  HelpMenu->addSeparator();
  About1 = add(HelpMenu, QStringLiteral("&About..."), [this] {
    TAboutBox box(AboutInfo(), &m_);
    m_.ExecModal(box);
  });

  // GameClick() runs just before one of these menus appears, so enabled states are right even if
  // the game changed without a command. The Help menu goes without that refresh and gets its game
  // name from the calls made elsewhere.
  for (QMenu* menu : {GameMenu, PlayMenu, ViewMenu, OptionsMenu})
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { menuOpening(menu, true); });
  connect(HelpMenu, &QMenu::aboutToShow, this, [this] { menuOpening(HelpMenu, false); });
  // This handler is connected after the general one, so it runs second. The mark is read from the
  // settings at each opening, which also corrects the flip made by a click, and the switch is
  // greyed on a palette display.
  connect(OptionsMenu, &QMenu::aboutToShow, this, [this] {
    miOldStyle->setChecked(m_.S.OldTBStyle);
    miOldStyle->setEnabled(!IsPaletteDisplay(EnsureDisplayColorBits()));
  });
}

// Connects the toolbar's callbacks; without a toolbar the menus work alone. Call it after build(),
// because the callbacks reach for menu actions.
void TMainMenus::bindToolbar() {
  if (!tb_) return;
  // Not wrapped in run(): the triggered actions call run() themselves, and an inner run() would
  // find the flag set and drop the command.
  tb_->OnCommand = [this](int Code) { toolbarCommand(Code); };
  // Only the check mark follows. The toolbar is already closed, and setChecked() does not run the
  // menu item's command, so nothing is sent back to it.
  tb_->OnToolbarClosed = [this] { ToolBarMenu->setChecked(false); };
  tb_->OnOldStyleChanged = [this] { LoadMenuImageList(); };
  tb_->OnCustomizeToolbar = [this] { run([this] { m_.miCustomizeToolbarClick(); }); };
  tb_->OnDemoPlay = [this] { run([this] { cmds_->Demo().tbtnPlayClick(); }); };
  tb_->OnDemoPause = [this] { run([this] { cmds_->Demo().tbtnPauseClick(); }); };
  tb_->OnDemoStop = [this] { run([this] { cmds_->Demo().tbtnStopClick(); }); };
}

// Most codes trigger the matching menu item, and trigger() does nothing on a disabled one, so the
// menu's state also guards the button. Codes 4, 5 and 12 call their command directly and do not
// consult the item; for them the button's own enabled state counts. An unknown code is ignored.
void TMainMenus::toolbarCommand(int Code) {
  switch (Code) {
    case 1: Game_MI->trigger(); break;
    case 2: NewUndo1->trigger(); break;
    case 3: NewRedo1->trigger(); break;
    case 4: run([this] { cmds_->ShowNextMove1Click(); }); break;
    case 5: run([this] { cmds_->Autoplay1Click(); }); break;
    case 6: Statistics1->trigger(); break;
    case 9: Deal_MI->trigger(); break;
    case 10: Replay1->trigger(); break;
    case 11: OpenGame1->trigger(); break;
    // The Save button saves again into the open file when there is one (Save Game),
    // else it asks for a name (Save As).
    case 12: run([this] { cmds_->SaveAs1Click(cmds_->SaveGameEnabled()); }); break;
    case 7: Options1->trigger(); break;
    case 8: GameHelp1->trigger(); break;
    case 13: exitClick(); break;
    default: break;
  }
}

// The game is resumed first, so that close() meets a running game and not a paused one.
void TMainMenus::exitClick() {
  cmds_->ResumeIfPaused();
  m_.close();
}

// Path is appended straight to the host, so it must begin with a slash.
void TMainMenus::openPage(const char* Path) {
  if (OpenUrl) OpenUrl(QUrl(QLatin1String(WebSiteHost) + QLatin1String(Path)));
}

// --- state ---

void TMainMenus::GameClick() {
  const TBoard& b = m_.Board();
  // During a move the items keep the state they had. A later call, from run(), CommandsChanged()
  // or a menu opening, brings them up to date.
  if (b.MoveInProgress) return;
  const TUndoButtons u = cmds_->UndoButtons();
  NewUndo1->setEnabled(u.Undo);
  NewRedo1->setEnabled(u.Redo);
  Make1->setEnabled(cmds_->SnapshotEnabled());
  Restore1->setEnabled(cmds_->RestoreEnabled());
  const bool recent = !m_.Groups.RecentGames.empty();
  RecentlyPlayedGames->setEnabled(recent);
  Action1->setEnabled(recent);
  RunDemo1->setEnabled(cmds_->RunDemoEnabled());
  Pause1->setEnabled(cmds_->PauseEnabled());
  ShowNextMove1->setEnabled(cmds_->Clock().ShowNextMoveEnabled());
  Replay1->setEnabled(m_.GameDealt != 0);
  // Saving needs the first move and a history that rebuilds the game; Save Game
  // needs an open file as well.
  SaveAs1->setEnabled(cmds_->SaveAsEnabled());
  SaveGame1->setEnabled(cmds_->SaveGameEnabled());
  Autoplay1->setEnabled(cmds_->AutoplayVisible());
  Autoplay1->setChecked(cmds_->AutoplayChecked());
  // Two kinds of game qualify: built-in games whose rules can be changed, and custom games, which
  // are recognised by their number.
  miCustomizeRules->setEnabled(IsRulesCustomizable(m_.GameNumber) || IsCustomGameNumber(m_.GameNumber));
  GameHelp1->setText(m_.GameNameOf(m_.GameNumber) + QStringLiteral(" Help"));
}

// Gives the toolbar buttons the state GameClick() gives the menu items, but without waiting for a
// move to end. Each button is tested for null before use, and so must be one added here.
void TMainMenus::UpdateUndoButtons() {
  if (!tb_) return;
  const TUndoButtons u = cmds_->UndoButtons();
  if (tb_->UndoButton) tb_->UndoButton->setEnabled(u.Undo);
  if (tb_->RedoButton) tb_->RedoButton->setEnabled(u.Redo);
  if (TToolbarButton* a = tb_->AutoplayButton) {
    // Only games that play to the foundations by themselves offer the switch.
    a->setEnabled(cmds_->AutoplayVisible());
    // Both conditions are needed: with autoplay switched on, a game that does not offer it would
    // otherwise show a greyed button that is pressed in.
    a->SetDown(cmds_->AutoplayVisible() && cmds_->AutoplayChecked());
  }
  if (tb_->RestartButton) tb_->RestartButton->setEnabled(m_.GameDealt != 0);
  if (tb_->SaveButton) tb_->SaveButton->setEnabled(cmds_->SaveAsEnabled());
  if (tb_->HintButton) tb_->HintButton->setEnabled(cmds_->Clock().ShowNextMoveEnabled());
}

void TMainMenus::RecentlyPlayedGamesClick() {
  // Every slot is hidden first, because the list may be shorter than last time. With 3 recent
  // games, slots 0 to 2 are filled and shown and the later ones stay hidden; games beyond the last
  // slot are left out.
  for (QAction* item : Items) item->setVisible(false);
  const auto& recent = m_.Groups.RecentGames;
  for (size_t i = 0; i < recent.size() && i < Items.size(); ++i) {
    Items[i]->setText(m_.GameNameOf(recent[i]));
    // The game number stored here is what MRUItemClick reads back; the text is for display alone.
    Items[i]->setData(recent[i]);
    Items[i]->setVisible(true);
  }
}

void TMainMenus::MRUItemClick(QAction* Item) {
  if (!Item) return;
  // Read before the command starts, so the command carries a plain number and does not depend on a
  // slot that may be refilled.
  const int number = Item->data().toInt();
  run([this, number] {
    m_.ScrollBox().horizontalScrollBar()->hide();
    m_.ScrollBox().verticalScrollBar()->hide();
    // New Game stops a redeal still waiting before it asks anything. None is stopped
    // after it: a game won under its question has the won box's answer on the way, a
    // New Game through the redeal timer, which that timer must still deal.
    cmds_->PlayRecentGame(number);
  });
}

void TMainMenus::AddtoFavorites1Click() {
  const char code = m_.Groups.CodeOf(0);
  // A zero code means there is no mark to set, so nothing is changed.
  if (code == 0) return;
  MarkGame(m_.GameNumber, code, m_.Info, &m_.CustomGames);
  // The game dialog may not exist. If it does, its list is refreshed to take in the new mark.
  if (TGameDlg* dlg = m_.GameDialog()) dlg->GameType_CBChange();
}

// One switch for all the sounds. The new value is written to the board, to the stored settings and
// to the separate shuffle setting, so these agree afterwards. Individual choices are not
// remembered: with the switch on and just the shuffle sound off, one press turns everything off
// and the next turns everything on, the shuffle included.
void TMainMenus::Sound1Click() {
  m_.AnySoundOn = !m_.AnySoundOn;
  const bool on = m_.AnySoundOn;
  TBoard& b = m_.Board();
  b.MyPlayCardMove = b.MyPlayDeckOver = b.MyPlayCardDrag = on;
  m_.S.MyPlayCardMove = m_.S.MyPlayDeckOver = m_.S.MyPlayCardDrag = on;
  m_.S.Play_Win_G = on;
  m_.S.PlayShuffle = on;
  m_.Settings.PlayShuffle = on;
}

void TMainMenus::SetMenuStyle(bool XP) {
  xp_ = XP;
  QMenuBar* bar = m_.menuBar();
  // An empty sheet gives the platform's own look back.
  bar->setStyleSheet(XP ? QString::fromLatin1(kXPMenuSheet) : QString());
  // The piles write their card count into the menu bar's middle.
  const int caption = m_.style()->pixelMetric(QStyle::PM_TitleBarHeight);
  // Measured after the sheet is set, because its item padding changes the bar's height. With a
  // title bar of 30 and a menu bar of 22 pixels the text starts at 30 + 11 + 8 = 49.
  EngineContext::current().MenuBarTextTop = caption + bar->sizeHint().height() / 2 + 8;
  if (tb_) tb_->SetXPContextMenu(XP);
}

// The two image lists are made on the first call, as named children of this object that are
// deleted with it. Later calls find them by name and load the glyphs again, as happens when the
// toolbar style changes.
void TMainMenus::LoadMenuImageList() {
  auto* images = findChild<TMenuImgList*>(QStringLiteral("MenuImages"));
  auto* disabled = findChild<TImageList*>(QStringLiteral("MenuDisabledImages"));
  if (!images) {
    images = new TMenuImgList(16, 16, this);
    images->setObjectName(QStringLiteral("MenuImages"));
    disabled = new TImageList(16, 16, this);
    disabled->setObjectName(QStringLiteral("MenuDisabledImages"));
    images->SetDisabledImages(disabled);
  }
  LoadMenuGlyphs(*images, *disabled, m_.S.OldTBStyle, EnsureDisplayColorBits(), ResourceModule::program());
  for (QAction* a : items_) {
    const int index = a->property("imageIndex").toInt();
    // An empty icon is set on purpose: it removes the old picture when menu icons have been
    // switched off.
    a->setIcon(m_.S.MenuIcons && index >= 0 ? images->Icon(index) : QIcon());
  }
}

// --- keys ---

QAction* TMainMenus::FindShortCut(int Key, Qt::KeyboardModifiers Modifiers) const {
  // Just Shift, Ctrl and Alt count, so a flag such as the one for the numeric keypad does not
  // spoil a match.
  const Qt::KeyboardModifiers mods = Modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const QKeyCombination pressed(mods, Qt::Key(Key));
  for (QAction* a : items_) {
    const QKeySequence s = a->shortcut();
    if (s.isEmpty()) continue;
    // The first chord of the sequence is compared; add() gives each shortcut exactly one.
    const QKeyCombination k = s[0];
    // Where ";" is typed with Shift, the event holds Key_Semicolon with Ctrl and Shift. Masking
    // out Shift leaves Ctrl, which matches, while the exact comparison below would fail. Ctrl with
    // Alt leaves both and is refused.
    const bool layoutKey = std::find(layoutKeyItems_.begin(), layoutKeyItems_.end(), a) != layoutKeyItems_.end();
    if (layoutKey) {
      // Ctrl and the key that types the character; Shift may be part of typing it.
      if ((mods & ~Qt::ShiftModifier) == Qt::ControlModifier && isLayoutKey(Key, k.key())) return a;
      continue;
    }
    if (k == pressed) return a;
  }
  return nullptr;
}

// The states are refreshed before the item is tested, since the game may have changed since the
// last menu opening. True means the key belongs to an item, even a disabled one that did not run,
// so the key goes no further.
bool TMainMenus::FormShortCut(int Key, Qt::KeyboardModifiers Modifiers) {
  QAction* a = FindShortCut(Key, Modifiers);
  if (!a) return false;
  GameClick();
  if (a->isEnabled()) a->trigger();
  return true;
}

void TMainMenus::clearHover() {
  if (EngineContext::current().HoverHighlight) m_.Board().SetHighLightedDeck(nullptr);
}

// Returns true when it stopped a running demonstration, which callers take as "this input is used
// up". If the demonstration's timer is already off it returns false, and the key or click goes on
// to its usual meaning.
bool TMainMenus::pauseRunningDemo() {
  TDemo& d = cmds_->Demo();
  if (!d.DemoMode || !d.DemoTimer().Enabled()) return false;
  if (tb_) tb_->tbtnPause->SetDown(true);
  d.tbtnPauseClick();
  // Called after the click, so the toolbar shows the button states the demonstration now reports.
  DemoChanged();
  return true;
}

void TMainMenus::SystemCommand() {
  clearHover();
  pauseRunningDemo();
  // A pause is not lifted in the middle of a move.
  if (!m_.Board().MoveInProgress) cmds_->ResumeIfPaused();
}

void TMainMenus::menuOpening(QMenu* Menu, bool RunGameClick) {
  Q_UNUSED(Menu);
  clearHover();
  // The result is ignored here: the menu opens whether or not a demonstration had to be paused.
  pauseRunningDemo();
  // Opening a menu on a paused game resumes it.
  if (cmds_->Paused()) run([this] { cmds_->Pause1Click(); });
  if (RunGameClick) GameClick();
}

// The filter sits on the application, so it sees events for other windows too. Qt also delivers a
// press to the native window object first; that is no widget, so it is refused here and the press
// is handled once it reaches a widget.
bool TMainMenus::ownsWidget(QObject* Receiver) const {
  auto* w = qobject_cast<QWidget*>(Receiver);
  if (!w) return false;
  QWidget* top = w->window();
  if (top == &m_) return true;
  // A floating toolbar of the window.
  auto* tool = qobject_cast<TCustomToolWindow*>(top);
  return tool && tool->parentWidget() == &m_;
}

bool TMainMenus::eventFilter(QObject* Watched, QEvent* Event) {
  switch (Event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
      // An open menu or a modal dialog keeps its keys and clicks, so typing in a dialog cannot
      // start a game command.
      if (ownsWidget(Watched) && !QApplication::activePopupWidget() && !QApplication::activeModalWidget())
        return AppMessageHook(Watched, Event);
      break;
    default: break;
  }
  return QObject::eventFilter(Watched, Event);
}

// Returning true uses the event up; false lets the receiver have it. The order of the key tests is
// a ranking: a running demonstration, then a move in progress, then a paused game, and after these
// Esc, Space and the shortcuts.
bool TMainMenus::AppMessageHook(QObject* Receiver, QEvent* Event) {
  TBoard& b = m_.Board();
  if (Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    const int key = k->key();
    const bool modifierOnly = key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt ||
                              key == Qt::Key_Meta || key == Qt::Key_AltGr;
    // Ctrl alone leaves the highlighted pile as it is.
    if (key != Qt::Key_Control) clearHover();
    if (pauseRunningDemo()) return true;
    // Keys pressed while cards are moving are swallowed, so no command works on a board that is
    // half changed.
    if (b.MoveInProgress) return true;
    // Any key resumes a paused game and is used up by it. A modifier alone does not:
    // else the Ctrl of Ctrl+P would resume and the P pause again.
    if (cmds_->Paused()) {
      if (modifierOnly) return false;
      run([this] { cmds_->Pause1Click(); });
      return true;
    }
    const bool active = m_.isActiveWindow();
    if (key == Qt::Key_Escape) {
      // A running drag takes Esc first.
      if (m_.Drag() && m_.Drag()->dragging()) return false;
      if (m_.S.Minimize_On_ESC && active) {
        m_.MinimizeToTray();
        return true;
      }
    }
    if (key == Qt::Key_Space && k->modifiers() == Qt::NoModifier && active) {
      // The stock is the pile whose click deals or redeals now: a game may pass through
      // its cards from a pile of its own while the standard stock waits off the table.
      TDeck* stock = m_.DealingPile();
      if (!stock) stock = m_.Stock;
      // IsEmpty() comes first because an empty pile has no top card to ask. A stock whose top card
      // lies face up is not clicked, yet the Space key is still used up.
      if (stock && (stock->IsEmpty() || !stock->TopCard->Face())) {
        // The selection is dropped before the click, so the stock is clicked with no other pile
        // still chosen. The selected pile may have no top card.
        if (TDeck* sel = b.SelectedDeck) {
          if (sel->TopCard) sel->TopCard->SetSelected(false);
          b.SelectedDeck = nullptr;
        }
        run([stock] { stock->Click(); });
      }
      return true;
    }
    return FormShortCut(key, k->modifiers());
  }
  if (Event->type() == QEvent::MouseButtonPress) {
    auto* m = static_cast<QMouseEvent*>(Event);
    // Only presses on the board: the demonstration's own buttons must still work.
    auto* w = qobject_cast<QWidget*>(Receiver);
    // isAncestorOf() does not count the widget itself, hence the separate comparison with the
    // scroll box.
    const bool onBoard = w && (w == &m_.ScrollBox() || m_.ScrollBox().isAncestorOf(w));
    // The position is tested first, so a press outside the board neither pauses the demonstration
    // nor is used up.
    if (m->button() == Qt::LeftButton) return onBoard && pauseRunningDemo();
    // The middle button undoes, except while the right button is held or a move is running.
    if (m->button() == Qt::MiddleButton && !(m->buttons() & Qt::RightButton) && !b.MoveInProgress) {
      // Unlike a key, the click is not used up by resuming: it goes on and may undo as well.
      if (cmds_->Paused()) run([this] { cmds_->Pause1Click(); });
      if (pauseRunningDemo()) return true;
      const int option = cmds_->UndoOption();
      // Option 1 undoes only if the last action was a move, option 0 never undoes, and another
      // value undoes whenever UndoIndex is 0 or more. With option 2, an index of 0 still undoes
      // and -1 does not.
      const bool undo = option == 1 ? b.LastActionMove : option == 0 ? false : b.UndoIndex >= 0;
      if (undo) run([this] { cmds_->NewUndo1Click(); });
      return true;
    }
    // A right press while the left button is held is used up here and does not reach the board.
    if (m->button() == Qt::RightButton && (m->buttons() & Qt::LeftButton)) return true;
  }
  return false;
}

// --- what the play commands ask of the window ---

std::optional<std::uint32_t> TMainMenus::AskDealNumber(QStringList& History) {
  TShuffle_Form dlg(History, &m_);
  // On a refusal the caller's history stays untouched; it is replaced only together with a
  // returned number.
  if (m_.AskOverGame(dlg) != 1) return std::nullopt;
  History = dlg.ShuffleHistory();
  return dlg.DealNumber();
}

// Without a game dialog an empty choice is returned. The group is stored even when no game was
// chosen, and GameDialogContext() hands it to the dialog again.
TGameChoice TMainMenus::ChooseGame(int CurrentGame) {
  TGameDlg* dlg = m_.GameDialog();
  if (!dlg) return {};
  const TGameChoice c = stats_->ChooseGame(*dlg, CurrentGame);
  // The category shown last is shown first next time, also after a restart.
  m_.S.Group = dlg->Group();
  return c;
}

TWarnReply TMainMenus::DemoWarning(const QString& Text) {
  TDemoWarn box(&m_);
  box.setWindowTitle(ProgramTitle());
  box.SetSystemIcon(IDI_EXCLAMATION);
  box.SetMessage(Text);
  TWarnReply r;
  r.Yes = m_.AskOverGame(box) == 1;
  // Read whatever the answer was, so ticking the box counts with No as well.
  r.DontShowAgain = box.DontShowAgain();
  return r;
}

// An empty string means that no file was chosen; AskSaveFile reports it in the same way.
QString TMainMenus::AskOpenFile(const QString& Proposed, const QString& Folder) {
  QFileDialog dlg(&m_, QStringLiteral("Open Game"), Folder, QStringLiteral("ORV Direzuvev game (*.orv)"));
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setFileMode(QFileDialog::ExistingFile);
  if (!Proposed.isEmpty()) dlg.selectFile(Proposed);
  if (m_.AskOverGame(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().first();
}

QString TMainMenus::AskSaveFile(const QString& Proposed, const QString& Folder) {
  QFileDialog dlg(&m_, QStringLiteral("Save Game"), Folder, QStringLiteral("ORV Direzuvev game (*.orv)"));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without an extension gets one: "monday" becomes "monday.orv".
  dlg.setDefaultSuffix(QStringLiteral("orv"));
  if (!Proposed.isEmpty()) dlg.selectFile(Proposed);
  if (m_.ExecModal(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().first();
}

void TMainMenus::DemoChanged() {
  TDemo& d = cmds_->Demo();
  // Copied to the window first, because UpdateCaption() at the end reads it from there.
  m_.DemoMode = d.DemoMode;
  if (tb_) {
    // Compared before SetVisible(), after which the two would agree. The window is told only of a
    // real change, so repeated calls during a demonstration do not shift the board again.
    const bool barMoves = tb_->DemoToolbar->Visible() != d.DemoMode;
    tb_->DemoToolbar->SetVisible(d.DemoMode);
    // The bar takes its room from the board's, or from the screen's, and gives it back.
    if (barMoves) m_.DemoBarMoved(d.DemoMode);
    tb_->tbtnPlay->SetDown(d.PlayDown);
    tb_->tbtnPause->SetDown(d.PauseDown);
    tb_->lbMoves->setText(d.MovesText());
    tb_->lbStatus->setText(d.Status);
    // repaint() draws at once instead of waiting for the event loop.
    tb_->lbStatus->repaint();
  }
  m_.UpdateCaption(m_.GameNumber);
}

// The cover is made at the first pause and then kept, just switched on and off. A click on it goes
// through run() like other commands.
void TMainMenus::PauseChanged() {
  const bool paused = cmds_->Paused();
  if (paused && !pauseCover_)
    pauseCover_ = new TPauseCover(*m_.ScrollBox().viewport(), [this] { run([this] { cmds_->FormClick(); }); });
  if (pauseCover_) pauseCover_->SetCovering(paused);
  m_.UpdateStatusBar();
  m_.ScrollBox().view().invalidateAll();
  GameClick();
}

// Both calls are needed: during a move GameClick() returns early, while the toolbar buttons are
// still updated.
void TMainMenus::CommandsChanged() {
  UpdateUndoButtons();
  GameClick();
}

// Refreshes just the clock panel and the hint controls, not the whole menu state. The hint follows
// the clock even while a move keeps GameClick() from updating it.
void TMainMenus::ClockChanged() {
  m_.StatusBar().setPanelText(StatusPanels::Clock, cmds_->Clock().Panel4Text());
  const bool hint = cmds_->Clock().ShowNextMoveEnabled();
  ShowNextMove1->setEnabled(hint);
  if (tb_ && tb_->HintButton) tb_->HintButton->setEnabled(hint);
}

// Draws the board before returning, so the caller can go on without a trip through the event loop.
void TMainMenus::PaintNow() { m_.ScrollBox().view().repaint(); }

// Qt asks the system to draw attention to the window; if the window is already active, nothing
// happens.
void TMainMenus::FlashWindow() { QApplication::alert(&m_); }

// The name is checked against the stored settings and the general switch that Sound1Click() flips,
// so callers need not test them.
void TMainMenus::PlaySound(const QString& Name) {
  if (SoundAllowed(Name, m_.S, m_.AnySoundOn)) PlayProgramSound(Name);
}

}  // namespace orv
