#pragma once

// What the Options command hands to the options dialog and takes back: every value the
// dialog shows, read from where the program keeps it (the stored settings, the board,
// the card engine, the card-set host, the session), and the steps that apply the values
// of a confirmed dialog, in their fixed order. Nothing here needs a window: what only
// the window can do (repaint, background picture, the selection dialog's list) is asked
// through TOptionsHooks.

#include <functional>
#include <vector>

#include <QString>

namespace orv {

class CardSetHost;
class GameInfoTable;
class TBoard;
class TCustomCategorySource;
struct EngineContext;
struct TSessionSettings;
struct TSettings;

// Everything live that the exchange reads and writes.
struct TOptionsLive {
  TSettings& S;
  TBoard& Board;
  EngineContext& Ctx;
  CardSetHost& Cards;
  TSessionSettings& Session;
};

struct TOptionsValues {
  // "Preferences"
  bool Warnings = true;
  bool MyPlayCardMove = true, MyPlayDeckOver = true, MyPlayCardDrag = true, Play_Win_G = true, PlayShuffle = true;
  bool Include_Images = true;
  bool Save_On_Exit = false;
  bool Confirm_On_Exit = true;
  bool Confirm_New_Game = true;
  int UndoOption = 2;
  int CardMovement = 2;
  bool ShowStuckMessage = true;
  bool TipsInStatus = true;
  bool Timer = true;
  bool Tray = false;
  bool Minimize_On_ESC = false;
  // The program's shortcuts: checked in the dialog, and what was found before it.
  bool DesktopIcon = false, StartMenuIcon = false;
  bool DesktopIconFound = false, StartMenuIconFound = false;

  // "Toolbar && Menu"
  bool FlatButtons = true, LargeButtons = true, ShowHints = true, OldTBStyle = false;
  bool MenuXPStyle = true, MenuIcons = true;

  // "Miscellaneous"
  int CollectStatistics = 1;  // shown only: the dialog writes it into the settings itself
  int MaxLog = 2000;
  bool SaveWindowPosition = false;
  bool AdjustScrollBars = true;
  bool SpreadDuziz = true;
  int FittingMethod = 0;
  bool RightClickMoves = true;

  // The pages of graphics, background, card backs and card sets.
  int MoveSpeed = 4, DropSlideSpeed = 5;
  bool HoverHighlight = false;
  bool ShadowsOn = true;
  int ShadowStyle = 0;
  int CardSize = 2;
  bool AutoCardSizing = true;
  bool RandomCardSet = false;
  // "1".."13" a back of the set, else the custom back's file.
  QString CardBackText;
  bool HideBorder = false;  // the custom back's frame: CustomBackStyle 1
  int BoardColor = 32768;
  int Pattern_Type = 1;
  QString Pattern_Name, Pattern_File;
  bool GradientOn = true;
  int GradientDirection = 0;
  bool ShowEmptyOutlines = true;
  bool ShowFinished = false;
  // The card set chosen on its page; CardSetChanged only once that page changed it.
  bool CardSetChanged = false;
  int CardSet = 0;

  // "Favorites": only once its lists were filled.
  bool FavoritesLoaded = false;
  std::vector<int> FavoriteGames;  // "Favorite games:"
  std::vector<int> OtherGames;     // "All games:"

  // The toolbar customisation dialog was closed with a change.
  bool ToolbarChanged = false;

  bool operator==(const TOptionsValues&) const = default;
};

// The shortcut of the program's own name on the desktop and in the start menu.
inline constexpr const char* ProgramShortcutName = "ORV Derazaduv Uzozezuzod";

// The card back as the dialog's text: the custom back's file for back 100, else the
// number.
QString CardBackTextOf(int Back, const QString& CustBackFile);

// Fills the values from the live places and looks for the two shortcuts.
TOptionsValues ReadOptionsValues(const TOptionsLive& Live);

// What the Options command remembers of the card back before the dialog.
struct TBackBefore {
  int Back = 1;
  QString CustBackFile;
  int CustomBackStyle = 0;
};
// Makes the card back valid before the dialog (also when it is cancelled): below 1,
// or outside 1..13 and not 100, it is 1; 100 without a loaded custom back is 1 and
// its file is forgotten. Answers what was there once a back below 1 was raised.
TBackBefore PrepareBackForOptions(CardSetHost& Cards, EngineContext& Ctx);

// The window's part of applying, each called at its step.
struct TOptionsHooks {
  std::function<void()> UpdateBoard;          // pending paints done
  std::function<void()> AutoSelectCardSize;
  std::function<void()> InvalidateBoard;      // the background kind or texture changed
  std::function<void()> RefreshPiles;         // the cards took another back
  std::function<void()> ApplyBackground;      // picture, gradient or colour; falls back like start-up
  std::function<void()> RefreshGameList;      // the selection dialog's list
  // The card-set loader (the program's by default).
  std::function<bool(CardSetHost&, int OldSet, int NewSet, int OldSize, int NewSize)> LoadCardSet;
  // The custom back picture (the engine's loader by default).
  std::function<bool(const QString& File, int Style)> LoadCustomBack;
};

struct TFavoritesTarget {
  GameInfoTable& Info;
  TCustomCategorySource* Custom = nullptr;
  char Code = 0;  // the first group's character
};

// Favourites: every game of Favorites gets the code when it lacks it (a full code
// string stays as it is), every game of Others loses its first occurrence.
void ApplyFavorites(const std::vector<int>& Favorites, const std::vector<int>& Others, const TFavoritesTarget& Target);

struct TOptionsApplied {
  bool OldStyleChanged = false;  // "OldTBStyle" changed: the toolbar is built again
  bool BackChanged = false;      // the cards took another back
  // Something the board is laid out by changed: the cards' size, the fitting, the
  // scroll bars, the menus' or the toolbar's look.
  bool LayoutChanged = false;
};

// A confirmed dialog: the values reach their places in the fixed order (card set,
// movement, switches, shadows, background values, card back, right button, shortcuts,
// background picture, favourites, the selection dialog's list). ProgramPath is the
// shortcuts' target.
TOptionsApplied ApplyOptionsValues(const TOptionsValues& V, const TOptionsLive& Live, const TBackBefore& Before,
                                   const TFavoritesTarget& Favorites, const QString& ProgramPath,
                                   const TOptionsHooks& Hooks);

// The log size field: what it shows for a stored value (values outside 1..10000 show
// 10000), and what its text stores (a number as it is, 1000 when it is none).
int MaxLogShown(int MaxLog);
int MaxLogFromText(const QString& Text);

// The statistics box: checked unless the value is 0, 2 or 3; enabled unless 2 or 3.
bool CollectStatisticsChecked(int Value);
bool CollectStatisticsEnabled(int Value);

// The three-state sound box over the five flags: 2 all on, 1 some, 0 none.
int SoundBoxState(const TOptionsValues& V);
void SetAllSounds(TOptionsValues& V, bool On);

}  // namespace orv
