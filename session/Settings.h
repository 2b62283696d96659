#pragma once

// The program's stored settings: every value of the "Duziz" section with its name,
// stored text and default, read once at start-up and written once at shutdown. The
// per-game window records ("GameOptions") live in session/records/WindowRec.h.

#include "platform/Version.h"

#include <optional>
#include <variant>
#include <vector>

#include <QColor>
#include <QString>

namespace orv {

class SettingsStore;

// The section of the settings key that holds the values below, and the older one
// whose counts are still read for converting older record files.
inline const QString SettingsSection = QStringLiteral("Duziz");
inline const QString LegacyPlayersSection = QStringLiteral("Players");
// Written at every shutdown; nothing reads it back.
inline const QString SettingsVersionText = QStringLiteral(ORV_VERSION_SHORT);

// One field per stored value. A field carries the name of the place the program keeps
// the value in (GameNumber, GradientOn, MoveSpeed...), else the value's own name; the
// stored name of each is in SettingsValues().
struct TSettings {
  int GameNumber = 1;          // "Game"
  bool RunMaximized = true;
  int Group = 0;               // category of the game selection dialog
  int RunCounter = 1;          // "u" as stored, plus 1: the number of this run
  QString PName, PCountry, PEmail;  // publishing defaults; read only
  int Back = 100;              // card back 1..13, 100 the custom picture
  bool Warnings = true;
  bool SpreadDuziz = true;
  int ShadowStyle = 0;
  int FittingMethod = 0;       // 0 stretch, 1 centre
  bool AdjustScrollBars = true;  // "ScrollBars"
  bool AutoCardSizing = true;
  bool TipShowAtStartup = true;
  bool OldTBStyle = false;
  int UndoOption = 2;          // 0 none, 1 one step, 2 unlimited
  int HiPeriod = 0;
  int Tip = 1;
  QString PicturesFolder;      // "DeckPicture"
  int BoardColor = 32768;      // 0x00BBGGRR
  int Pattern_Type = 1;        // 0 colour or gradient, 1 texture, 2 picture file
  bool GradientOn = true;      // "Fade"
  int GradientDirection = 0;   // "Direction"
  bool RightClickMoves = true; // "RightClick"
  bool HoverHighlight = false; // "Highlight"
  int CardSize = 2;            // 0 small, 1 normal, 2 large
  int CardDeck = 0;            // 0 built-in, n the n-th card-set library
  QString Pattern_Name = QStringLiteral("Paper4");
  QString Pattern_File;
  QString CustBackFile;
  int CustomBackStyle = 0;     // "CustBackStyle"
  int MoveSpeed = 4;           // "ClickSteps", 1..7
  int DropSlideSpeed = 5;      // "DragSteps", 1..7
  bool RandomBackground = false;
  bool RandomCardSet = false;
  bool MenuXPStyle = true;     // "MenuXP"
  bool MenuIcons = true;
  bool MyPlayCardMove = true;  // "Play_Card_Move"
  bool MyPlayDeckOver = true;  // "Play_Deck_Over"
  bool MyPlayCardDrag = true;  // "Play_Card_Drag"
  bool TipsInStatus = true;    // "Building Tips"
  int MaxLog = 2000;
  int HiScoresPage = 0;
  int HiScoresKind = 0;
  bool Play_Win_G = true;
  bool PlayShuffle = true;
  bool Tray = false;
  bool ShowStuckMessage = true;
  int PlayerCount = 0;         // "Players" of the older "Players" section; read only
  int GroupCount = 0;          // "Customs" of the same; read only
  int Active_Player = 0;       // of the same; read only
  bool ShowEmptyOutlines = true;  // "Show_Empty"
  bool Include_Images = true;
  int StatPeriod = 0;
  int StatShow = 1;
  bool Save_On_Exit = false;
  bool Timer = true;
  bool SaveWindowPosition = false;
  bool ResetToDefualtBack = false;
  int CardMovement = 2;        // 0 drag only, 1 point-and-click only, 2 both
  int CollectStatistics = 1;   // games are counted only when 1
  bool DW = true, EW = true, DemoMW = true, DemoMEW = true;
  bool ShowFinished = false;   // "Show_Finished"
  bool ShadowsOn = true;       // "ShadowEnabled"
  bool Minimize_On_ESC = false;
  bool Confirm_On_Exit = true;
  bool Confirm_On_Delete_Game = true;
  bool Confirm_New_Game = true;
  QString Saved_Solitaire;
  bool StatusBar = true;       // visibility of the status bar
  bool ToolBar = true;         // visibility of the toolbar
  bool LargeButtons = true;    // "Large Buttons"
  bool FlatButtons = true;     // "Flat Buttons"
  bool ShowHints = true;       // "Show Hints"
  int Filter = 0;              // log filter: 0..4, 20, 21
  QString tbconf = QStringLiteral("09,01,00,02,03,00,05,00,06,07,08,00,13");
  int LastGamesAmount = 30;
  int HistoryFiltering = 0;    // 0..5
  bool TrendCurve = true;
  bool View3D = true;
  bool HistoryAverage = false;
  bool ScoreValues = false;

  bool operator==(const TSettings&) const = default;
};

// What the defaults and the start-up checks depend on besides the store.
struct TSettingsEnvironment {
  int ScreenColorBits = 32;    // 8 or fewer: a palette display
  int ScreenWidth = 1024;
  QString ProgramFolder;       // ends with a separator
  QString PicturesFolder;      // the documents folder, or empty
  // The number of custom games, when known; games 1000.. beyond it are refused.
  std::optional<int> CustomGameCount;
};

inline bool IsPaletteDisplay(int ScreenColorBits) { return ScreenColorBits <= 8; }

// The stored board colour is 0x00BBGGRR.
QColor BoardColourFromSetting(int BoardColor);
int BoardColourToSetting(const QColor& Colour);

// A stored value: its section, name, where it is held and whether shutdown writes it.
struct TSettingValue {
  QString Section;
  QString Name;
  std::variant<int TSettings::*, bool TSettings::*, QString TSettings::*> Field;
  bool Written = true;
};

// Every stored value, those that are written first in the order shutdown writes them
// ("Version" is not among them: it is written from SettingsVersionText, never read).
const std::vector<TSettingValue>& SettingsValues();

// Every value at its default for this screen and these folders (before the checks).
TSettings DefaultSettings(const TSettingsEnvironment& Env);

// Start-up: reads every value (missing or non-numeric ones take their defaults), then
// applies the start-up rules: the palette-display overrides, the ranges of every value,
// the picture check of "Pattern_File" and "CustBackFile", and the card back rule.
TSettings LoadSettings(const SettingsStore& Store, const TSettingsEnvironment& Env);

// Shutdown: "u", "Version" and every written value in their order, into "Duziz".
void SaveSettings(SettingsStore& Store, const TSettings& Settings);

// "/CLEAR": removes the window records and the sections "Toolbar2", "Duziz",
// "DemoToolbar" and "Players", keeping the run counter "u". Never throws; false when
// the store could not be written.
bool ClearSettings(SettingsStore& Store);

// The game to start with: a stored game that no longer exists (390..999, negative, or
// a custom game beyond CustomGameCount when that is known) gives game 1.
int CheckedGameNumber(int Game, std::optional<int> CustomGameCount);

// The start-up picture check: a ".JPG" name whose file is missing or not a valid JPEG
// picture is dropped (empty result); every other name is kept as it is.
QString CheckedPictureFile(const QString& FileName);

// The background kind that is really shown once the picture behind it was tried:
// kinds 1 (texture "Pattern_Name") and 2 (file "Pattern_File") need their picture,
// and without it the board falls back to kind 0 (colour or gradient).
int EffectiveBackgroundKind(int Pattern_Type, bool PictureLoaded);

}  // namespace orv
