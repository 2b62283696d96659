#pragma once

// "Select Direzuvev": the game selection dialog. Created once and shown again and
// again; it keeps its category, list, sort order and selection between showings and
// starts each showing on the game being played.
//
// Everything it reads and edits comes in through TGameDlgContext: the game
// information table (categories and groups live in its strings), the groups, the
// custom games, the players, the per-game window records and the log. It holds no
// globals and knows no main window; what the main window must do after a custom game
// was deleted is handed back through OnGameDeleted.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QDialog>
#include <QString>

#include "dialogs/ConfirmDlg.h"
#include "session/records/LogProc.h"
#include "session/GameInfo.h"
#include "session/records/Groups.h"
#include "session/records/WindowRec.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

#include "dialogs/ThemedMembers.h"

namespace orv {

class GamePreviewSource;
class TCustomGamesList;
struct TPlayerList;
struct TSettings;

struct TGameDlgContext {
  GameInfoTable* Info = nullptr;        // required
  TGameGroups* Groups = nullptr;        // required
  TCustomGamesList* Custom = nullptr;   // none: no custom games
  TPlayerList* Players = nullptr;       // none: no player list, no status icons
  TGameWindowOptions* WindowOptions = nullptr;  // AutoPlay of the built-in games
  const GamePreviewSource* Previews = nullptr;  // none: the program's own pictures
  std::optional<LogFiles> Log;          // rewritten when a custom game is deleted
  // The stored settings the dialog reads as they are at each use (and where "Don't show
  // this message again" goes); without them the three flags below stand in.
  TSettings* Live = nullptr;
  bool Include_Images = true;
  bool OldTBStyle = false;              // the glyph look of the rules sheet
  bool Confirm_On_Delete_Game = true;
  int Group = 0;                        // the category shown first
  // The list of games is filled when the dialog is first shown rather than when it is
  // made: the program makes the dialog at start-up, long before anyone opens it.
  bool FillListOnFirstShow = false;
  double Today = 0;                     // date stamp of statistics records made here
  QString ShortcutIcon;                 // the icon of player shortcuts
};

// What deleting a custom game means for the game being played.
struct TGameDeletion {
  int DeletedGame = -1;      // 1000 + n
  int BaseGame = -1;
  bool PlayingDeleted = false;  // the main window must clear the board and apply BaseGame's settings
  int GameNumber = -1;       // the game being played afterwards (renumbered when later in the list)
};

// Sorting of the list: key 1 name, 2 difficulty text, 3 decks text; negative sorts
// descending. Texts compare case-sensitively in the user's collation.
struct TGameListEntry {
  QString Name;
  QString Difficulty;
  QString Decks;
};
int GameListCompare(const TGameListEntry& A, const TGameListEntry& B, int SortColumn);

// Status icons of the list: 0 won at least once, 1 played but never won, 2 never played.
enum GameStatusImage { StatusWon = 0, StatusLost = 1, StatusNotPlayed = 2 };

class TGameDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int SimilarItemCount = 40;

  explicit TGameDlg(TGameDlgContext Context, QWidget* Parent = nullptr);
  ~TGameDlg() override;

  // The game being played: each showing starts on it.
  void SetGameNumber(int GameNumber);
  int GameNumber() const { return CurrentGame; }
  // Shows the dialog modally on the game being played; the result is 1 (play
  // ChosenGame()) or 2.
  int Execute(int GameNumber);
  // The game of the selected item; -1 when nothing is selected.
  int ChosenGame() const;
  // The category index to remember ("Group").
  int Group() const;
  bool ConfirmOnDeleteGame() const;
  bool IncludeImages() const;
  bool OldTBStyle() const;
  // "Edit player list": the players dialog over the player list; the player chosen there
  // becomes the chosen player here.
  void SpeedButton1Click();
  // How the players dialog runs (tests answer it).
  std::function<void(QDialog& Players)> ExecPlayers;
  // The program shortcuts of the players dialog start (the running program by default).
  QString ProgramPath;

  // Building and filling.
  void BuildCategoryList();
  void FillGameList();
  void AddCustomGameItem(int Index);
  void GameType_CBChange();
  void ResortList();
  void ListView1ColumnClick(int Column);  // 0 "Game", 1 "Difficulty", 2 "Decks"
  int SortColumn() const { return SortKey; }
  int SelectedGameNumber() const { return SelectedGame; }
  // Selects the item of Game (and remembers it); false when the list does not hold it.
  bool SelectGameItem(int Game);
  // The listed games in list order.
  std::vector<int> ListedGames() const;
  // The status image of Game's item; -1 without an item or without icons.
  int StatusImageOfItem(int Game) const;

  // The player chosen in the dialog becomes the active player at once.
  void Player_CBChange();

  // Groups.
  void AddtoFavoritesClick();
  void DeletefromFavoritesClick();
  void AddtoRecentlyPlayedClick(int GameNumber);  // New Game, for every game it deals
  void ClearRPGListClick();

  // Similar games: names with numbers, sorted by name ignoring case, each game once.
  void BuildSimilarGames(int Game);
  const std::vector<std::pair<QString, int>>& SimilarGames() const { return Similar; }
  void miSimilarGamesClick();
  void SimilarGameItemClick(int Game);

  // What the popup menu shows for the selected item (the right-click handler).
  void UpdatePopupMenu();
  void miDeleteGameClick();
  // "Delete &Game" (and its Del key) is there exactly when a custom game is selected.
  void UpdateDeleteItem();

  // AutoPlay value (0 on, 1 off) shown in the group; -1 while it is hidden.
  int AutoPlayIndex() const;
  void RadioGroup1Click(int Index);

  // Asked before a custom game is deleted (defaults to the confirmation box).
  std::function<ConfirmReply(const QString& Caption, const QString& Text)> AskDeleteConfirmation;
  // Told when a deletion could not be carried out (defaults to a message box).
  std::function<void(const QString& Caption, const QString& Text)> ShowMessage;
  std::function<void(const TGameDeletion&)> OnGameDeleted;
  // "&Statistics": the statistics dialog for the chosen player, returning its result;
  // 4 or 6 close this dialog with the same result. Disabled until set.
  void SetStatisticsCommand(std::function<int(int Player)> Command);

  // Controls, by the names the program uses for them.
  QLabel* Label3 = nullptr;
  QComboBox* GameType_CB = nullptr;
  QTreeWidget* ListView1 = nullptr;
  QFrame* Panel1 = nullptr;
  QLabel* Game_Image = nullptr;
  TEnhRadioGroup* Ap_RG = nullptr;  // "AutoPlay": "On" (0), "Off" (1)
  QLabel* Label2 = nullptr;
  QComboBox* Player_CB = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QPushButton* Button1 = nullptr;  // "&OK"
  QPushButton* Button2 = nullptr;  // "&Cancel"
  TEnhPopupButton* HelpBtn = nullptr;  // "&Rules"
  TEnhPopupButton* BitBtn1 = nullptr;  // "&Statistics"
  QMenu* Explorer_popup = nullptr;
  QMenu* miSimilarGames = nullptr;
  std::array<QAction*, SimilarItemCount> SimilarItems{};
  QAction* AddtoFavorites = nullptr;
  QAction* DeletefromFavorites = nullptr;
  QAction* ClearRPGList = nullptr;
  QAction* Rules1 = nullptr;
  QAction* N2 = nullptr;
  QAction* miDeleteGame = nullptr;

 public slots:
  void done(int Result) override;
  void reject() override;  // Esc and the close box answer like "&Cancel"

 public:
  // "&Rules" (also F1): the rules page of a built-in game, the rules sheet of a custom
  // game (shown through ExecSheet).
  void HelpBtnClick();
  // How a help page is shown; the program's help viewer by default.
  std::function<bool(int Context)> ShowHelp;
  // Runs the custom game's rules sheet modally (tests answer it).
  std::function<void(QDialog& Sheet)> ExecSheet;
  // The context help number of a control (1000..1006), 0 for others.
  static int HelpContextOf(const QWidget* Control);

 protected:
  void showEvent(QShowEvent* Event) override;
  bool event(QEvent* Event) override;

 private:
  void FormShow();
  void LoadGlyphs();
  void ListView1Change();
  void UpdateAutoPlayGroup(int Game);
  void DrawPreview(int Game);
  void FitColumns();
  void ShowEmptyList();
  int StatusOf(int Game) const;
  char SelectedCategoryCode() const;
  QTreeWidgetItem* ItemOf(int Game) const;
  QTreeWidgetItem* SelectedItem() const;
  void SetOkEnabled(bool On);
  std::int16_t* AutoPlayPlace(int Game);

  TGameDlgContext Ctx;
  int CurrentGame = -1;
  int SortKey = 1;
  int SelectedGame = -1;
  bool Filling = false;
  bool ListPending = false;  // FillListOnFirstShow: not filled yet
  std::vector<std::pair<QString, int>> Similar;
  std::unique_ptr<GamePreviewSource> OwnPreviews;
  std::function<int(int)> Statistics;
};

}  // namespace orv
