#pragma once

// "Options": the program's settings on tabbed pages. The dialog edits working copies
// (TOptionsValues) that the Options command fills before and applies after a
// confirmed dialog; it never writes the stored settings itself, except through the
// buttons that act at once: the statistics box, "Set AutoPlay for all games", the
// clearing of the recently played games, the toolbar customisation and "Clear
// Statistics...". The pages of graphics, background, card backs and card sets keep
// their places in the page order; their working copies pass through unchanged.

#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

#include "session/OptionsExchange.h"
#include "widgets/toolbars/ToolbarEntries.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace orv {

class GameInfoTable;
class TCustomGamesList;
class TDragListBox;
struct TGameGroups;
struct TSettings;

struct TOptionsContext {
  TOptionsValues Values;             // the working copies as the command filled them
  TSettings* Live = nullptr;         // required: what the buttons that act at once change
  int ScreenColorBits = 32;
  // The Favorites page.
  GameInfoTable* Info = nullptr;
  TGameGroups* Groups = nullptr;
  TCustomGamesList* Custom = nullptr;
  // The toolbar customisation.
  std::vector<TToolbarEntry>* ToolbarButtonList = nullptr;
  std::vector<TToolbarEntry>* SpareButtonList = nullptr;
  // The commands of the buttons that act at once; a button without one is disabled.
  std::function<void(bool On)> SetAutoPlayForAllGames;
  std::function<void()> ClearRecentlyPlayedGames;
  std::function<void()> ClearStatistics;
};

class TOptions : public QDialog {
  Q_OBJECT
 public:
  explicit TOptions(TOptionsContext Context, QWidget* Parent = nullptr);
  ~TOptions() override;

  // The working copies; after OK they hold what the pages show.
  const TOptionsValues& Values() const { return Ctx.Values; }
  // The toolbar customisation was closed with a change (also when the dialog is then
  // cancelled).
  bool ToolbarChanged() const { return Ctx.Values.ToolbarChanged; }

  // How the forms this dialog opens are run (tests answer them).
  std::function<int(QDialog&)> ExecChild;

  // The page indexes in their order.
  enum Page { PrefPage, GraphicsPage, BackgroundPage, CardBacksPage, CardSetsPage, ToolbarPage, FavoritesPage, MiscPage };

  void Sound_CBClick();
  void btnCustomSoundClick();
  void CusomizeTBClick();
  void cbCollectStatisticsClick();
  void UpdateStatisticsBox();
  void UpdateShowHidden();
  // Favorites.
  void FillFavorites();
  bool FavoritesLoaded() const { return Ctx.Values.FavoritesLoaded; }
  void IncludeBtnClick();
  void IncAllBtnClick();
  void ExcludeBtnClick();
  void ExAllBtnClick();
  void SetButtons();
  // Moves the selected items of From to To (the arrows, double clicks and drops).
  void MoveSelected(QListWidget* From, QListWidget* To);

  QTabWidget* PageControl1 = nullptr;
  QWidget *Pref_TS = nullptr, *GraphicsTabSheet = nullptr, *Back_TS = nullptr, *EnhTabSheet1 = nullptr,
          *tsCardSets = nullptr, *TabSheet3 = nullptr, *TabSheet1 = nullptr, *TabSheet2 = nullptr;
  QPushButton *OkBtn = nullptr, *CancelBtn = nullptr;
  // Preferences
  QCheckBox *WEChk = nullptr, *Sound_CB = nullptr, *cbShowGameIndicator = nullptr, *SaveOnExit_CB = nullptr,
            *cbConfirmExit = nullptr, *cbConfirmNewGame = nullptr, *Stuck_CB = nullptr, *cbBuildingTips = nullptr,
            *cbShowTimer = nullptr, *Tray_CB = nullptr, *cbMinEsc = nullptr, *Icon_CB = nullptr, *SMIcon_CB = nullptr;
  QPushButton* btnCustomSound = nullptr;
  QGroupBox *Undoredo_RG = nullptr, *rgCardMovement = nullptr;
  QButtonGroup *Undoredo = nullptr, *CardMovement = nullptr;
  // Toolbar && Menu
  QCheckBox *cbFlat = nullptr, *cbLargeBtns = nullptr, *cbShowHints = nullptr, *cbOldStyle = nullptr,
            *cb_MenuXP = nullptr, *cb_MenuIcons = nullptr;
  QPushButton* CusomizeTB = nullptr;
  // Favorites
  QLabel *SrcLabel = nullptr, *DstLabel = nullptr;
  TDragListBox *SrcList = nullptr, *DstList = nullptr;
  QPushButton *IncludeBtn = nullptr, *IncAllBtn = nullptr, *ExcludeBtn = nullptr, *ExAllBtn = nullptr;
  // Miscellaneous
  QCheckBox *cbCollectStatistics = nullptr, *cbWindowPosition = nullptr, *cbDisplayScrollBars = nullptr;
  QLineEdit* edMaxLog = nullptr;
  QToolButton *UpDown1Up = nullptr, *UpDown1Down = nullptr;  // UpDown1
  int UpDown1Position = 10000;
  QGroupBox* cbSpreadDuziz = nullptr;
  QButtonGroup* FittingMethod = nullptr;
  QComboBox* coMouseAP = nullptr;
  QLabel* lbShowHidden = nullptr;
  QPushButton *ClearStatBtn = nullptr, *RPGButton = nullptr, *APOnBtn = nullptr, *APOffBtn = nullptr;

 public slots:
  void done(int Result) override;

 private:
  QWidget* makePreferences();
  QWidget* makeToolbarPage();
  QWidget* makeFavorites();
  QWidget* makeMiscellaneous();
  QWidget* makeLaterPage(const QString& Caption);
  void fill();
  void readBack();
  void pageChanged(int Index);
  void upDownClick(int Step);
  int runChild(QDialog& Dialog);

  TOptionsContext Ctx;
};

}  // namespace orv
