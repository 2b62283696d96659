#pragma once

// "Options": the program's settings on tabbed pages. The dialog edits working copies
// (TOptionsValues) that the Options command fills before and applies after a
// confirmed dialog; it never writes the stored settings itself, except through the
// buttons that act at once: the statistics box, "Set AutoPlay for all games", the
// clearing of the recently played games, the toolbar customisation and "Clear
// Statistics...", the picture chooser's "&Apply" and random box, the removal of a card
// set's file and the deletion of a custom back.

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QMessageBox>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "dialogs/CardBacksPage.h"
#include "platform/PictureResources.h"
#include "session/OptionsExchange.h"
#include "widgets/toolbars/ToolbarEntries.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QAction;
class QFrame;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

#include "dialogs/ThemedMembers.h"
#include "widgets/themed/EnhPgCtl.h"
#include "widgets/themed/EnhTrackBar.h"

namespace orv {

class GameInfoTable;
class TCustomGamesList;
class TCardSetPictures;
class TCardSetPreview;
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
  // Card sets, card backs and backgrounds.
  QString CardSetFolder;      // where "cdeck<N>.rcc" and "sdeck.rcc" lie
  QString DecksFolder;        // the backs that come with the program
  QString CustomDecksFolder;  // the player's own backs
  PictureResourceSources PictureSources;
  // The picture chooser's "&Apply": the picture goes on the board at once; the random
  // box has been written into Live already.
  std::function<void(const QImage& Picture, const QString& Name)> ApplyBackgroundPicture;
};

// The "Shadow style preview": the Ace of Spades centred on the page colour over its
// shadow at the engine's offsets: the dotted card for style 2, else the card outline
// in grey (80, 80, 80), blurred for style 0.
QImage ShadowPreviewImage(QSize Size, const QColor& Page, bool Shadow, int Style, QPoint Offset);

// The colour preview: the colour fading to black in 50 bands (top to bottom for
// direction 0, left to right for 1), or the plain colour.
QImage ColorPreviewImage(QSize Size, const QColor& Colour, bool Fade, int Direction);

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
  // The colour dialog (an invalid colour: cancelled), the picture file dialog (empty:
  // cancelled), the message box and the OK/Cancel or Yes/No question.
  std::function<QColor(const QColor& Start)> AskColor;
  std::function<QString(const QString& StartFolder)> AskPictureFile;
  std::function<void(const QString& Text)> ShowMessage;
  std::function<bool(const QString& Text)> AskQuestion;
  // The popup menu of a custom back (the test records instead of opening it).
  std::function<void(QPoint Global)> PopupBackMenu;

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
  // Graphics.
  void FillGraphics();
  void MakeShadowPreview();
  // Background.
  void FillBackground();
  void Color_BtnClick();
  void Picture_BtnClick();
  void FadeCBClick();
  void DrawColorPreview();
  const QImage& BackgroundPreview() const { return backgroundPreview_; }
  // Card sets.
  void FillCardSets();
  bool CardSetTouched() const { return Ctx.Values.CardSetChanged; }
  // UserClick: a click of the player (the colour message may be shown).
  void ShowCardSet(bool UserClick);
  void CardSizeClick();
  void miRemovecardsetClick();
  bool CanRemoveCardSet() const;
  int SelectedSetNumber() const;
  QSize PreviewCardSize() const { return previewCard_; }
  const TCardSetPictures* ShownSet() const { return shownSet_.get(); }
  // Card backs.
  void FillCardBacks();
  void TreeNodeSelected(QTreeWidgetItem* Node, bool Locating = false);
  void ChooseBack(int Index);
  void BackRightClick(int Index, QPoint Global);
  void cbHideBorderClick();
  void miDeleteBackClick();
  void Properties1Click();
  void CardBackBtnClick();
  QString ChosenBack() const { return Ctx.Values.CardBackText; }
  QTreeWidgetItem* StandardNode() const { return standardNode_; }
  QTreeWidgetItem* CustomNode() const { return customNode_; }
  QString NodeFolder(QTreeWidgetItem* Node) const;
  std::vector<TNamedBitmap>& BackList() { return backs_; }

  TEnhPageControl* PageControl1 = nullptr;
  TEnhTabSheet *Pref_TS = nullptr, *GraphicsTabSheet = nullptr, *Back_TS = nullptr, *EnhTabSheet1 = nullptr,
               *tsCardSets = nullptr, *TabSheet3 = nullptr, *TabSheet1 = nullptr, *TabSheet2 = nullptr;
  QPushButton *OkBtn = nullptr, *CancelBtn = nullptr;
  // Preferences
  TEnhCheckBox *WEChk = nullptr, *Sound_CB = nullptr, *cbShowGameIndicator = nullptr, *SaveOnExit_CB = nullptr,
            *cbConfirmExit = nullptr, *cbConfirmNewGame = nullptr, *Stuck_CB = nullptr, *cbBuildingTips = nullptr,
            *cbShowTimer = nullptr, *Tray_CB = nullptr, *cbMinEsc = nullptr, *Icon_CB = nullptr, *SMIcon_CB = nullptr;
  TEnhPopupButton* btnCustomSound = nullptr;
  TEnhRadioGroup *Undoredo_RG = nullptr, *rgCardMovement = nullptr;
  // Toolbar && Menu
  TEnhCheckBox *cbFlat = nullptr, *cbLargeBtns = nullptr, *cbShowHints = nullptr, *cbOldStyle = nullptr,
            *cb_MenuXP = nullptr, *cb_MenuIcons = nullptr;
  TEnhPopupButton* CusomizeTB = nullptr;
  // Favorites
  QLabel *SrcLabel = nullptr, *DstLabel = nullptr;
  TDragListBox *SrcList = nullptr, *DstList = nullptr;
  QPushButton *IncludeBtn = nullptr, *IncAllBtn = nullptr, *ExcludeBtn = nullptr, *ExAllBtn = nullptr;
  // Miscellaneous
  TEnhCheckBox *cbCollectStatistics = nullptr, *cbWindowPosition = nullptr, *cbDisplayScrollBars = nullptr;
  QLineEdit* edMaxLog = nullptr;
  QToolButton *UpDown1Up = nullptr, *UpDown1Down = nullptr;  // UpDown1
  int UpDown1Position = 10000;
  TEnhRadioGroup* cbSpreadDuziz = nullptr;
  QComboBox* coMouseAP = nullptr;
  QLabel* lbShowHidden = nullptr;
  TEnhPopupButton *ClearStatBtn = nullptr, *RPGButton = nullptr, *APOnBtn = nullptr, *APOffBtn = nullptr;
  // Graphics
  TEnhCheckBox *cbShowFinished = nullptr, *cbMouseHighlight = nullptr, *Empty_Pile_CB = nullptr;
  TEnhRadioGroup* rgCardShadow = nullptr;
  TEnhTrackBar *tbDragSpeed = nullptr, *tbClickSpeed = nullptr;
  TEnhPopupButton *btnDragSteps = nullptr, *btnClickSteos = nullptr;
  QLabel* Image3 = nullptr;
  QImage ShadowPreview;
  // Background
  TEnhPopupButton *Color_Btn = nullptr, *Picture_Btn = nullptr;
  TEnhCheckBox* FadeCB = nullptr;
  TEnhRadioGroup* DirectionRG = nullptr;
  QFrame* Panel1 = nullptr;
  QLabel* Image1 = nullptr;
  QColor ColorDialogColor{0, 128, 0};
  // Card Sets
  QListWidget* lbSetList = nullptr;
  QLabel* Label1 = nullptr;
  QScrollArea* ScrollBox1 = nullptr;
  TCardSetPreview* PaintBox1 = nullptr;
  TEnhRadioGroup* rgCardSize = nullptr;
  TEnhCheckBox *cbAutoCardSizing = nullptr, *cbRandomCardSet = nullptr;
  QMenu* mpCardSetList = nullptr;
  QAction* miRemovecardset = nullptr;
  // Card Backs
  QTreeWidget* TreeView1 = nullptr;
  QScrollArea* GridScroll = nullptr;
  TBackCellGrid* DrawGrid1 = nullptr;
  TEnhCheckBox* cbHideBorder = nullptr;
  TEnhPopupButton* CardBackBtn = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction *miDeleteBack = nullptr, *Properties1 = nullptr;

 public slots:
  void done(int Result) override;

 private:
  TEnhTabSheet* makePreferences();
  TEnhTabSheet* makeToolbarPage();
  TEnhTabSheet* makeFavorites();
  TEnhTabSheet* makeMiscellaneous();
  TEnhTabSheet* makeGraphics();
  TEnhTabSheet* makeBackground();
  TEnhTabSheet* makeCardSets();
  TEnhTabSheet* makeCardBacks();
  void fillPages();
  void readBackPages();
  void showBackgroundPicture(const QImage& Picture);
  void setFadeEnabled(bool On);
  // Information unless the player has something to put right.
  void message(const QString& Text, QMessageBox::Icon Icon = QMessageBox::Information);
  // True for the yes of Buttons (OK or Yes).
  bool question(const QString& Text, QMessageBox::Icon Icon, QMessageBox::StandardButtons Buttons);
  QString askPictureFile(const QString& StartFolder);
  void addBackNode(QTreeWidgetItem* Parent, const QString& Text, const QString& Folder);
  void fillNodeChildren(QTreeWidgetItem* Node);
  QTreeWidgetItem* childNamed(QTreeWidgetItem* Node, const QString& Text) const;
  void locateChosenBack();
  void selectBackByFileName(const QString& FileName);
  void fill();
  void readBack();
  void pageChanged(int Index);
  void upDownClick(int Step);
  int runChild(QDialog& Dialog);

  TOptionsContext Ctx;
  // Pages filled on their first show.
  bool graphicsMade_ = false, backgroundFilled_ = false, cardSetsFilled_ = false, cardBacksFilled_ = false;
  QImage backgroundPreview_;
  // The kind on the board now (the chooser's "&Apply" changes it at once).
  int boardPatternType_ = 0;
  std::unique_ptr<TCardSetPictures> shownSet_;
  bool showingCardSet_ = false;
  QSize previewCard_;
  std::vector<TNamedBitmap> backs_;
  TCardBackFrames frames_;
  QTreeWidgetItem *rootNode_ = nullptr, *standardNode_ = nullptr, *customNode_ = nullptr;
  int rightClicked_ = -1;
};

}  // namespace orv
