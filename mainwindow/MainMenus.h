#pragma once

// The main window's commands: one menu tree (Game, Play, View, Options, Help) shown as
// the window's menu bar in the classic or the XP look, the keys that reach every
// command (hidden ones included) through one dispatcher, the rules for keys and mouse
// buttons that hold for the whole window (Space, Esc, the middle button, a paused
// game), the recently played games, and the play commands bound to all of it.

#include "dialogs/DialogCommon.h"
#include "session/PlayCommands.h"

#include <QKeyCombination>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QEvent;
class QMenu;
class QUrl;

namespace orv {

class TMain_F;
class TMainToolbar;
class TPauseCover;
class TStatisticsCommands;

class TMainMenus : public QObject, public PlayCommandsUi {
  Q_OBJECT
 public:
  // Builds the menus on the window's menu bar, binds the toolbar's buttons and starts
  // watching the application's input for the window.
  TMainMenus(TMain_F& Main, TMainToolbar* Toolbar);
  ~TMainMenus() override;

  PlayCommands& Commands() { return *cmds_; }

  // --- the tree ---
  QMenu *GameMenu = nullptr, *PlayMenu = nullptr, *ViewMenu = nullptr, *OptionsMenu = nullptr,
        *HelpMenu = nullptr, *RecentlyPlayedGames = nullptr, *WebMenu = nullptr;
  // Game
  QAction *Deal_MI = nullptr, *Replay1 = nullptr, *SelectShuffle1 = nullptr, *RandomGame1 = nullptr,
          *Game_MI = nullptr, *Action1 = nullptr, *AddtoFavorites1 = nullptr, *OpenGame1 = nullptr,
          *SaveGame1 = nullptr, *SaveAs1 = nullptr, *Make1 = nullptr, *Restore1 = nullptr, *Statistics2 = nullptr,
          *Exit_MI = nullptr;
  std::array<QAction*, 15> Items{};  // Item1 .. Item15 of the recently played games
  // Play
  QAction *NewUndo1 = nullptr, *NewRedo1 = nullptr, *Autoplay1 = nullptr, *Pause1 = nullptr, *RunDemo1 = nullptr,
          *ShowNextMove1 = nullptr;
  // View
  QAction *ToolBarMenu = nullptr, *StatusBarMenu = nullptr, *Statistics1 = nullptr, *miLog = nullptr,
          *miHiScores = nullptr, *miScoreHistory = nullptr, *TopScores2 = nullptr;
  // Options
  QAction *Options1 = nullptr, *miCustomizeRules = nullptr, *miCustomizeToolbar = nullptr, *miOldStyle = nullptr,
          *Deck1_MI = nullptr, *Sound1 = nullptr, *IncreaseCardSize2 = nullptr, *DecreaseCardSize1 = nullptr;
  // Help
  QAction *GameHelp1 = nullptr, *Contents_MI = nullptr, *QuickStart1 = nullptr, *HowTo1 = nullptr,
          *miTipOfTheDay = nullptr, *SupportPage1 = nullptr, *TopscoreslistontheWeb1 = nullptr,
          *Newsletter1 = nullptr, *WhatisNew1 = nullptr, *ORVPlusPack = nullptr, *OtherProduct1 = nullptr,
          *miRecommend = nullptr, *About1 = nullptr;

  // Every item of the tree in menu order (hidden ones included).
  const std::vector<QAction*>& AllItems() const { return items_; }
  // Items kept out of the menus (reached by their keys only).
  static bool IsHidden(const QAction* Item);

  // --- state ---
  // Enables the items by the game's state (every menu runs it when it opens, and the
  // dispatcher before a key's command).
  void GameClick();
  void RecentlyPlayedGamesClick();
  void MRUItemClick(QAction* Item);
  void AddtoFavorites1Click();
  void Sound1Click();

  // Ctrl+B: the card back dialog (mainwindow/MainMenusBacks.cpp).
  void Deck_MIClick();

  // --- rules and help (mainwindow/MainMenusHelp.cpp) ---
  // Modify Rules: the custom rules dialog over the game being played; a new custom
  // game may be started at once.
  void miCustomizeRulesClick();
  // F1: the rules page of a built-in game, the rules sheet of a custom game.
  void GameHelp1Click();
  // The help page of a context (Contents 1, Quick Start 22, How To 3402, ...): every
  // request goes through AppHelp.
  bool AppHelp(int Context);
  // How a help page is shown; the program's help viewer unless a test answers.
  std::function<bool(int Context)> ShowHelpPage;
  // Classic menu or the XP look; the toolbar's context menu follows.
  void SetMenuStyle(bool XP);
  bool XPStyle() const { return xp_; }
  // Glyphs of the menu items in the current toolbar look.
  void LoadMenuImageList();

  // --- keys ---
  // The item whose key this is (first in menu order, hidden or not), or null.
  QAction* FindShortCut(int Key, Qt::KeyboardModifiers Modifiers) const;
  // The form's shortcut: runs GameClick, then the item when it is enabled. True when
  // the key belongs to an item (whether or not it could run).
  bool FormShortCut(int Key, Qt::KeyboardModifiers Modifiers);
  // The key and mouse rules for the whole window; true when the event is used up.
  bool AppMessageHook(QObject* Receiver, QEvent* Event);
  // What every command of the window's frame (maximise, restore, close) does first: a
  // running demonstration pauses and a paused game resumes, so the pause cover never
  // outlives the window's state and a pause is never counted as playing time.
  void SystemCommand();

  // How a web page is opened (a test replaces it).
  std::function<void(const QUrl&)> OpenUrl;

  // --- PlayCommandsUi ---
  std::optional<std::uint32_t> AskDealNumber(QStringList& History) override;
  TGameChoice ChooseGame(int CurrentGame) override;
  TWarnReply DemoWarning(const QString& Text) override;
  QString AskOpenFile(const QString& Proposed, const QString& Folder) override;
  QString AskSaveFile(const QString& Proposed, const QString& Folder) override;
  void DemoChanged() override;
  void PauseChanged() override;
  void CommandsChanged() override;
  void ClockChanged() override;
  void PaintNow() override;
  void FlashWindow() override;
  void PlaySound(const QString& Name) override;

  // The "Game Paused" cover over the board (made on the first pause).
  TPauseCover* PauseCover() const { return pauseCover_; }

  // The Undo, Redo and Autoplay buttons and items from the commands.
  void UpdateUndoButtons();

  // The statistics dialog's commands (also the selection dialog's and the won box's).
  TStatisticsCommands* Statistics() const { return stats_; }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  QAction* add(QMenu* Menu, const QString& Caption, std::function<void()> Run, QKeyCombination Key = {},
               int Image = -1, const QString& Hint = {});
  QAction* addDisabled(QMenu* Menu, const QString& Caption, QKeyCombination Key = {}, int Image = -1);
  void build();
  void hideItem(QAction* Item);
  void bindToolbar();
  void toolbarCommand(int Code);
  void menuOpening(QMenu* Menu, bool RunGameClick);
  void clearHover();
  bool pauseRunningDemo();
  bool ownsWidget(QObject* Receiver) const;
  void exitClick();
  void openPage(const char* Path);
  void run(const std::function<void()>& Command);

  TMain_F& m_;
  TMainToolbar* tb_;
  std::unique_ptr<PlayCommands> cmds_;
  std::vector<QAction*> items_;
  std::vector<QAction*> layoutKeyItems_;  // Ctrl + the keys typing ";" and "."
  bool xp_ = false;
  bool inCommand_ = false;
  TPauseCover* pauseCover_ = nullptr;
  TStatisticsCommands* stats_ = nullptr;
  QString xpSheet_;
};

}  // namespace orv
