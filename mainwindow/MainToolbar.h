#pragma once

// The main window's toolbars: the command bar Toolbar2 (buttons in the order the
// player chose, kept as "tbconf"), the demonstration bar DemoToolbar, and the four docks
// around the board that hold them. The bars keep their places between runs.

#include "widgets/toolbars/ToolbarButton.h"
#include "widgets/toolbars/ToolbarEntries.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QWidget;

namespace orv {

class ResourceModule;
class SettingsStore;
class TCustomToolWindow;
class TMain_F;
class TPopupActionBarEx;
class TToolDock;
class TToolbar;
class TToolbarButton;
class TToolbarSep;

// One button of the catalogue (codes 1..13; 0 is the separator).
struct TToolButtonInfo {
  int Code;
  const char* Name;     // the name in the button lists and the customise dialog
  const char* Caption;  // shown under the glyph with large buttons
  const char* Hint;     // short hint, "|", long hint
};
inline constexpr const char* DefaultToolbarConfig = "09,01,00,02,03,00,05,00,06,07,08,00,13";
inline constexpr int ToolbarCodeCount = 13;
// The catalogue in code order (index = code - 1).
const std::array<TToolButtonInfo, ToolbarCodeCount>& ToolButtonCatalogue();
const TToolButtonInfo* ToolButtonByCode(int Code);
const TToolButtonInfo* ToolButtonByName(const QString& Name);
// "00" for the separator, the two-digit code of a known button, empty otherwise.
QString ToolbarCodeOfName(const QString& Name);

// Which glyph set the buttons and menus use.
struct TGlyphLook {
  bool OldStyle = false;
  bool Large = false;
  int ScreenColorBits = 32;
};
// "TD" on palette displays, "TB" in old style, else "LXPTB" (large) or "SXPTB"; the
// mask "MLXPTB"/"MSXPTB", or none (empty) in old style or on palette displays.
QString GlyphResourceName(int Code, const TGlyphLook& Look);
QString MaskResourceName(int Code, const TGlyphLook& Look);
// Loads both; a missing resource gives a null image. NumGlyphs is 2 for a strip wider
// than high.
TToolBmpRec ReadToolBmp(int Code, const TGlyphLook& Look, const ResourceModule& Res);

// The two button lists. The catalogue starts in SpareButtonList; reading "tbconf"
// moves buttons onto the toolbar list.
struct TToolbarLists {
  std::vector<TToolbarEntry> ToolbarButtonList;
  std::vector<TToolbarEntry> SpareButtonList;
  // The catalogue in its own order (Exit first), glyphs from the loader (may be empty).
  void InitializeToolbtns(const std::function<TToolBmpRec(int Code)>& Loader = {});
  // "00" adds a separator, a known code moves its button (nothing when it has moved
  // already), anything else is skipped.
  void ParseToolbarConfig(const QString& Config);
  QString BuildToolbarConfig() const;
  bool OnToolbar(int Code) const;
};

// The Show Next Move button's mark on "CollectStatistics": 2 is added while the button
// is on the toolbar and taken away when it is not.
int CollectStatisticsWithHintMark(int Value, bool HintButtonPresent);

// The large button size: 51, or 59 above 96 dots per inch.
int LargeButtonSizeFor(double DotsPerInch);

class TMainToolbar : public QObject {
  Q_OBJECT
 public:
  // Builds the docks around the board (the window's central widget is wrapped), the two
  // bars and their context menus; the buttons come from the settings' "tbconf".
  explicit TMainToolbar(TMain_F& Main);
  ~TMainToolbar() override;

  TToolDock* Dock1 = nullptr;  // top
  TToolDock* Dock2 = nullptr;  // bottom
  TToolDock* Dock3 = nullptr;  // right
  TToolDock* Dock4 = nullptr;  // left
  TToolbar* Toolbar2 = nullptr;
  TToolbar* DemoToolbar = nullptr;

  TToolbarLists Lists;
  int LargeButtonSize = 51;

  // The button fields (null when the button is not on the toolbar).
  TToolbarButton* SelectButton = nullptr;
  TToolbarButton* UndoButton = nullptr;
  TToolbarButton* RedoButton = nullptr;
  TToolbarButton* HintButton = nullptr;
  TToolbarButton* AutoplayButton = nullptr;
  TToolbarButton* StatisticsButton = nullptr;
  TToolbarButton* OptionsButton = nullptr;
  TToolbarButton* NewOrHelpButton = nullptr;
  TToolbarButton* RestartButton = nullptr;
  TToolbarButton* OpenButton = nullptr;
  TToolbarButton* SaveButton = nullptr;
  TToolbarButton* ExitButton = nullptr;
  TToolbarButton* ButtonOfCode(int Code) const;

  // The demonstration bar.
  TToolbarButton* tbtnPlay = nullptr;
  TToolbarButton* tbtnPause = nullptr;
  TToolbarButton* tbtnStop = nullptr;
  QLabel* lbMoves = nullptr;
  QLabel* lbStatus = nullptr;

  // Context menus: plain and action-bar look, the latter with the XP menu style.
  QMenu* pmToolbar = nullptr;
  TPopupActionBarEx* pmExToolbar = nullptr;
  QAction *miUseLarge = nullptr, *miUseFlat = nullptr, *miShowTips = nullptr, *miOldStyle = nullptr,
          *miCustomizeToolbar = nullptr;
  QAction *miExUseLarge = nullptr, *miExUseFlat = nullptr, *miExShowTips = nullptr, *miExOldStyle = nullptr,
          *miExCustomizeToolbar = nullptr;
  void SetXPContextMenu(bool XP);

  // What the buttons run (set by the menus): the catalogue code, and the demo buttons.
  std::function<void(int Code)> OnCommand;
  std::function<void()> OnDemoPlay, OnDemoPause, OnDemoStop;
  // Old style switched: the menus reload their pictures.
  std::function<void()> OnOldStyleChanged;
  // "&Customize Toolbar..." of the context menus.
  std::function<void()> OnCustomizeToolbar;
  // The bar's close button was pressed (the Toolbar menu item loses its check).
  std::function<void()> OnToolbarClosed;

  TGlyphLook Look() const;
  void ReloadToolbarImages();
  void CreateToolbar();
  void LayoutSmallButtons();
  void LayoutLargeButtons();
  void LayoutBysetting();
  void ApplyButtonStyle();
  // TBoard.VDelta and GDelta from the dock side and visibility.
  void UpdateBoardOffsets();
  void ToolBarMenuClick(bool Shown);

  void pmToolbarPopup();
  void miUseLargeClick();
  void miUseFlatClick();
  void miShowTipsClick();
  void miOldStyleClick();

  // Places stored at the last shutdown; stored at this one, with "tbconf".
  void Restore(const SettingsStore& Store);
  void Store(SettingsStore& Store);
  void DestroyToolbar();

 private:
  // Gives every button one size and display mode with its entry's glyph, then
  // arranges the bar again.
  void layoutButtons(QSize Size, TButtonDisplayMode Mode);
  TToolbarButton* makeButton(int Index, const TToolbarEntry& Entry, const TToolButtonInfo& Info);
  void buildDemoToolbar();
  void buildContextMenus();
  void applyEntryGlyph(TToolbarButton* B, const TToolbarEntry& E);

  TMain_F& m_;
  QWidget* frame_ = nullptr;
  std::vector<QWidget*> items_;  // buttons and separators on Toolbar2
};

}  // namespace orv
