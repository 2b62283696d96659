/*
 * Builds the tabbed settings dialog and moves values between its controls and the working copies
 * in Ctx.Values. The constructor makes the pages, then fill() and fillPages() load the controls;
 * done() calls readBack() for OK, and readBack() with readBackPages() copies the controls the
 * other way. Some clicks do not wait for OK: the sound handlers write the working copies directly,
 * and the statistics box writes Ctx.Live. pageChanged() fills several pages when they are shown,
 * so readBack() relies on FavoritesLoaded and CardSetChanged to know whether those controls hold
 * anything worth taking. Child forms, messages, questions and the file dialog each go through a
 * replaceable hook first.
 */
#include "dialogs/OptionsDlg.h"

#include "cardtable/EngineContext.h"
#include "dialogs/CardSetPreview.h"
#include "dialogs/CustomTB.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/DragListBox.h"
#include "dialogs/RecordTextField.h"
#include "session/Settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace orv {

namespace {

TEnhGroupBox* groupBox(const QString& Caption, QWidget* Parent) {
  auto* box = new TEnhGroupBox(Parent);
  box->SetCaption(Caption);
  return box;
}

// The position of an item in Items is the number the dialog stores for it, since fill() and
// readBack() pass ItemIndex straight to and from the settings. Reordering a list therefore changes
// the meaning of saved values.
TEnhRadioGroup* radioGroup(QWidget* Parent, const QString& Caption, const QStringList& Items) {
  auto* box = new TEnhRadioGroup(Parent);
  box->SetCaption(Caption);
  // Wide enough for its longest item beside the button, whatever the font.
  int width = 150;
  const QFontMetrics fm(box->font());
  for (const QString& item : Items) {
    box->Items().Add(item);
    // A longest label of 180 pixels gives a width of 220; one of 90 needs only 130, so the minimum
    // of 150 holds.
    width = std::max(width, fm.horizontalAdvance(item) + 40);
  }
  // Height is a fixed 24 plus 20 per item, so three items ask for at least 84 pixels.
  box->setMinimumSize(width, 24 + 20 * int(Items.size()));
  return box;
}

// Shared by the Autoplay combo box and the label under it, so that both always use the same
// wording.
const QString kRightClick = QStringLiteral("Right Click");
const QString kCtrlRightClick = QStringLiteral("Ctrl + Right Click");

}  // namespace

// Context is moved from in the initialiser list, so the body must read Ctx and not the parameter.
// The order matters: the pages are made first, then attached, then measured, and fill() comes last
// because it writes to controls on all of them.
TOptions::TOptions(TOptionsContext Context, QWidget* Parent) : QDialog(Parent), Ctx(std::move(Context)) {
  // Live is dereferenced already during construction, when fill() calls UpdateStatisticsBox(), so
  // a null pointer cannot be put up with until a button is pressed.
  Q_ASSERT(Ctx.Live);
  setWindowTitle(QStringLiteral("Options"));
  // FormCreate: nothing is loaded yet.
  Ctx.Values.FavoritesLoaded = false;
  // Cleared whatever the caller passed in, so that a true value after the dialog can only come
  // from this run.
  Ctx.Values.ToolbarChanged = false;
  // While this is false, readBackPages() leaves the stored card set alone.
  Ctx.Values.CardSetChanged = false;
  // The preview card size starts as the cards on the board.
  previewCard_ = QSize(EngineContext::current().CardWidth, EngineContext::current().CardHeight);
  boardPatternType_ = Ctx.Values.Pattern_Type;

  PageControl1 = new TEnhPageControl(this);
  Pref_TS = makePreferences();
  GraphicsTabSheet = makeGraphics();
  Back_TS = makeBackground();
  EnhTabSheet1 = makeCardBacks();
  tsCardSets = makeCardSets();
  TabSheet3 = makeToolbarPage();
  TabSheet1 = makeFavorites();
  TabSheet2 = makeMiscellaneous();
  // The order of these rows sets the page indexes. It must match the Page enum, because
  // pageChanged() switches on those values; a page added in the middle has to be added at the same
  // place in both.
  const std::pair<TEnhTabSheet*, const char*> sheets[] = {
      {Pref_TS, "Preferences"}, {GraphicsTabSheet, "Graphics"},       {Back_TS, "Background"},
      {EnhTabSheet1, "Card Backs"}, {tsCardSets, "Card Sets"},        {TabSheet3, "Toolbar && Menu"},
      {TabSheet1, "Favorites"},     {TabSheet2, "Miscellaneous"}};
  for (const auto& [sheet, caption] : sheets) {
    sheet->SetCaption(QString::fromLatin1(caption));
    // The make functions create their sheets without a parent; this is where each one joins the
    // page control.
    sheet->SetPageControl(PageControl1);
  }
  // Done before OnChange is assigned below, so this first selection does not reach pageChanged().
  // The Preferences page has no case there and needs none, as fill() loads it completely.
  PageControl1->SetActivePageIndex(PrefPage);

  OkBtn = new QPushButton(QStringLiteral("&OK"), this);
  OkBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1, 1);
  layout->addLayout(buttons);
  // Both buttons go through the done() override, which decides from the result whether the
  // controls are read back.
  connect(OkBtn, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });
  PageControl1->OnChange = [this](QObject*) { pageChanged(PageControl1->ActivePageIndex()); };
  // Every tab in one row.
  int strip = 8;
  // Adds up the measured tab widths on top of a starting 8. If they total 700, strip is 708 and
  // the dialog becomes at least 748 wide.
  for (int i = 0; i < PageControl1->PageCount(); ++i) strip += PageControl1->MeasureTabSize(PageControl1->Pages(i)).width();
  resize(std::max(sizeHint().width(), strip + 40), sizeHint().height());

  // Has to follow the make functions, since it dereferences the controls they assign.
  fill();
}

TOptions::~TOptions() = default;

// Runs the form through the ExecChild hook if one is set, otherwise modally. Callers compare the
// result with ModalResult::Ok, so a hook must return values of that kind.
int TOptions::runChild(QDialog& Dialog) { return ExecChild ? ExecChild(Dialog) : Dialog.exec(); }

// The hook receives the text alone; Icon matters only for the real message box.
void TOptions::message(const QString& Text, QMessageBox::Icon Icon) {
  if (ShowMessage) {
    ShowMessage(Text);
    return;
  }
  QMessageBox box(Icon, ProgramTitle(), Text, QMessageBox::Ok, this);
  box.exec();
}

// Any answer other than OK or Yes counts as a refusal, so Cancel and No both give false. Buttons
// must include OK or Yes for a true result to be possible. With the hook set, Icon and Buttons are
// not used.
bool TOptions::question(const QString& Text, QMessageBox::Icon Icon, QMessageBox::StandardButtons Buttons) {
  if (AskQuestion) return AskQuestion(Text);
  QMessageBox box(Icon, ProgramTitle(), Text, Buttons, this);
  const int answer = box.exec();
  return answer == QMessageBox::Ok || answer == QMessageBox::Yes;
}

QString TOptions::askPictureFile(const QString& StartFolder) {
  if (AskPictureFile) return AskPictureFile(StartFolder);
  return QFileDialog::getOpenFileName(
      this, QString(), StartFolder,
      QStringLiteral("All (*.bmp;*.jpg) (*.jpg *.jpeg *.bmp);;Bitmaps (*.bmp) (*.bmp);;JPEG (*.jpg *.jpeg)"));
}

// Creates the page's controls empty; fill() sets their states later. Sound_CB is connected to
// clicked, which Qt emits for a user's click but not for setCheckState(), so fill() and
// btnCustomSoundClick() can update the box without overwriting the five sound flags.
TEnhTabSheet* TOptions::makePreferences() {
  auto* page = new TEnhTabSheet;
  WEChk = ThemedCheckBox(QStringLiteral("Display messages on illegal move"), page);
  Sound_CB = ThemedCheckBox(QStringLiteral("Play sound"), page);
  Sound_CB->SetAllowGrayed(true);  // the grey state says some sounds are on
  btnCustomSound = ThemedButton(QStringLiteral("Customize"), page);
  cbShowGameIndicator = ThemedCheckBox(QStringLiteral("Show Game Status Indicator"), page);
  SaveOnExit_CB = ThemedCheckBox(QStringLiteral("Save game on exit"), page);
  cbConfirmExit = ThemedCheckBox(QStringLiteral("Confirm on exit"), page);
  cbConfirmNewGame = ThemedCheckBox(QStringLiteral("Confirm new game"), page);
  Stuck_CB = ThemedCheckBox(QStringLiteral("Show \"You Are Stuck\" warning"), page);
  cbBuildingTips = ThemedCheckBox(QStringLiteral("Show card building tips"), page);
  cbShowTimer = ThemedCheckBox(QStringLiteral("Show timer"), page);
  Tray_CB = ThemedCheckBox(QStringLiteral("Minimize to Taskbar Tray"), page);
  cbMinEsc = ThemedCheckBox(QStringLiteral("Minimize on &Escape"), page);
  Icon_CB = ThemedCheckBox(QStringLiteral("Show icon on the Desktop"), page);
  SMIcon_CB = ThemedCheckBox(QStringLiteral("Include icon in the start menu"), page);
  // UndoOption holds the item index: 0 disables undo, 1 allows one move, 2 is multi-level.
  Undoredo_RG = radioGroup(page, QStringLiteral("Undo/Redo"),
                           {QStringLiteral("Disable Undo/Redo"), QStringLiteral("One move Undo/Redo"),
                            QStringLiteral("Multi-Level")});
  // CardMovement is stored the same way: 0 for dragging, 1 for clicking, 2 for both.
  rgCardMovement = radioGroup(page, QStringLiteral("Card Movement"),
                              {QStringLiteral("Drag-and-Drop"), QStringLiteral("Point-and-Click"), QStringLiteral("Both")});

  auto* left = new QVBoxLayout;
  left->addWidget(WEChk);
  auto* sound = new QHBoxLayout;
  sound->addWidget(Sound_CB);
  sound->addWidget(btnCustomSound);
  sound->addStretch();
  left->addLayout(sound);
  for (QCheckBox* c : {cbShowGameIndicator, SaveOnExit_CB, cbConfirmExit, cbConfirmNewGame, Stuck_CB, cbBuildingTips,
                       cbShowTimer, Tray_CB, cbMinEsc, Icon_CB, SMIcon_CB})
    left->addWidget(c);
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(Undoredo_RG);
  right->addWidget(rgCardMovement);
  right->addStretch();
  auto* layout = new QHBoxLayout(page);
  layout->addLayout(left, 1);
  layout->addLayout(right);

  // A click to checked sets all five sounds, to unchecked clears them; grey changes none.
  connect(Sound_CB, &QCheckBox::clicked, this, &TOptions::Sound_CBClick);
  connect(btnCustomSound, &QPushButton::clicked, this, &TOptions::btnCustomSoundClick);
  return page;
}

TEnhTabSheet* TOptions::makeToolbarPage() {
  auto* page = new TEnhTabSheet;
  cbFlat = ThemedCheckBox(QStringLiteral("Use flat toolbar buttons"), page);
  cbLargeBtns = ThemedCheckBox(QStringLiteral("Use large toolbar buttons"), page);
  cbShowHints = ThemedCheckBox(QStringLiteral("Show tool tips"), page);
  cbOldStyle = ThemedCheckBox(QStringLiteral("Old-style buttons"), page);
  cb_MenuXP = ThemedCheckBox(QStringLiteral("Office XP style"), page);
  cb_MenuIcons = ThemedCheckBox(QStringLiteral("Show icons in menu"), page);
  CusomizeTB = ThemedButton(QStringLiteral("Customize toolbar..."), page);
  auto* toolbar = groupBox(QStringLiteral("Toolbar"), page);
  auto* tl = new QVBoxLayout(toolbar);
  for (QCheckBox* c : {cbFlat, cbLargeBtns, cbShowHints, cbOldStyle}) tl->addWidget(c);
  auto* row = new QHBoxLayout;
  row->addWidget(CusomizeTB);
  row->addStretch();
  tl->addLayout(row);
  auto* menu = groupBox(QStringLiteral("Menu"), page);
  auto* ml = new QVBoxLayout(menu);
  ml->addWidget(cb_MenuXP);
  ml->addWidget(cb_MenuIcons);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(toolbar);
  layout->addWidget(menu);
  layout->addStretch();
  connect(CusomizeTB, &QPushButton::clicked, this, &TOptions::CusomizeTBClick);
  // Customising needs both lists, so one missing pointer is enough to disable the button.
  // CusomizeTBClick() tests them again because it is public and can be called without the button.
  CusomizeTB->setEnabled(Ctx.ToolbarButtonList && Ctx.SpareButtonList);
  return page;
}

// Makes the page and wires its buttons. The command buttons call functions from Ctx, tested both
// here for enabling and again at each click, since calling an empty std::function throws.
TEnhTabSheet* TOptions::makeMiscellaneous() {
  auto* page = new TEnhTabSheet;
  auto* stats = groupBox(QStringLiteral("Statistics and log"), page);
  cbCollectStatistics = ThemedCheckBox(QStringLiteral("Collect statistics"), stats);
  ClearStatBtn = ThemedButton(QStringLiteral("Clear Statistics..."), stats);
  edMaxLog = new QLineEdit(stats);
  MakeNumberField(edMaxLog, 5);
  edMaxLog->setFixedWidth(60);
  UpDown1Up = new QToolButton(stats);
  UpDown1Up->setArrowType(Qt::UpArrow);
  UpDown1Down = new QToolButton(stats);
  UpDown1Down->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {UpDown1Up, UpDown1Down}) {
    b->setFixedSize(18, 11);
    // A button held down keeps emitting clicked, so upDownClick() runs repeatedly and the number
    // moves on without further clicks.
    b->setAutoRepeat(true);
  }
  auto* sl = new QGridLayout(stats);
  sl->addWidget(cbCollectStatistics, 0, 0, 1, 2);
  sl->addWidget(ClearStatBtn, 0, 2);
  auto* log = new QHBoxLayout;
  log->addWidget(edMaxLog);
  auto* ud = new QVBoxLayout;
  ud->setSpacing(0);
  ud->addWidget(UpDown1Up);
  ud->addWidget(UpDown1Down);
  log->addLayout(ud);
  log->addWidget(new QLabel(QStringLiteral("Games in the log"), stats));
  log->addStretch();
  sl->addLayout(log, 1, 0, 1, 3);

  cbWindowPosition = ThemedCheckBox(QStringLiteral("Save window position for each game"), page);
  cbDisplayScrollBars = ThemedCheckBox(QStringLiteral("Display scroll bars"), page);
  // FittingMethod is the item index: 0 spreads the cards, 1 centers the layout.
  cbSpreadDuziz = radioGroup(page, QStringLiteral("Alter game layout to fit the game window"),
                             {QStringLiteral("Spread cards"), QStringLiteral("Center layout")});
  // The group's own check box carries SpreadDuziz, separately from the item chosen inside it, so
  // both values are filled and read back on their own.
  cbSpreadDuziz->SetShowCheckBox(true);
  auto* mouse = groupBox(QStringLiteral("Right mouse button assignment"), page);
  coMouseAP = new QComboBox(mouse);
  // Index 0 must stay the plain right click: fill(), readBack() and UpdateShowHidden() all test
  // for it by number.
  coMouseAP->addItems({kRightClick, kCtrlRightClick});
  lbShowHidden = new QLabel(mouse);
  auto* ml = new QGridLayout(mouse);
  ml->addWidget(new QLabel(QStringLiteral("Autoplay"), mouse), 0, 0);
  ml->addWidget(coMouseAP, 0, 1);
  ml->addWidget(new QLabel(QStringLiteral("Reveal a partially hidden card"), mouse), 1, 0);
  ml->addWidget(lbShowHidden, 1, 1);

  auto* games = groupBox(QStringLiteral("Games"), page);
  RPGButton = ThemedButton(QStringLiteral("Clear the list of recently played games"), games);
  APOnBtn = ThemedButton(QStringLiteral("On"), games);
  APOffBtn = ThemedButton(QStringLiteral("Off"), games);
  auto* gl = new QGridLayout(games);
  gl->addWidget(RPGButton, 0, 0, 1, 3);
  gl->addWidget(new QLabel(QStringLiteral("Set AutoPlay for all games"), games), 1, 0);
  gl->addWidget(APOnBtn, 1, 1);
  gl->addWidget(APOffBtn, 1, 2);

  auto* left = new QVBoxLayout;
  left->addWidget(stats);
  left->addWidget(cbWindowPosition);
  left->addWidget(cbDisplayScrollBars);
  left->addWidget(cbSpreadDuziz);
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(mouse);
  right->addWidget(games);
  right->addStretch();
  auto* layout = new QHBoxLayout(page);
  layout->addLayout(left, 1);
  layout->addLayout(right, 1);

  connect(cbCollectStatistics, &QCheckBox::clicked, this, &TOptions::cbCollectStatisticsClick);
  // A typed number the arrows can show becomes their position.
  connect(edMaxLog, &QLineEdit::textEdited, this, [this](const QString& Text) {
    // textEdited fires for typing but not for setText(), so the text written by upDownClick() does
    // not come back here. Typing 250 moves the position to 250 and the up arrow then gives 251; an
    // empty field fails toInt() and leaves the position as it was.
    bool ok = false;
    const int n = Text.toInt(&ok);
    if (ok && n >= 1 && n <= 10000) UpDown1Position = n;
  });
  connect(UpDown1Up, &QToolButton::clicked, this, [this] { upDownClick(1); });
  connect(UpDown1Down, &QToolButton::clicked, this, [this] { upDownClick(-1); });
  // Connected after addItems(), so filling the combo box does not trigger it. Unlike clicked, this
  // signal also fires when code changes the index.
  connect(coMouseAP, &QComboBox::currentIndexChanged, this, &TOptions::UpdateShowHidden);
  connect(ClearStatBtn, &QPushButton::clicked, this, [this] {
    if (Ctx.ClearStatistics) Ctx.ClearStatistics();
  });
  connect(RPGButton, &QPushButton::clicked, this, [this] {
    if (Ctx.ClearRecentlyPlayedGames) Ctx.ClearRecentlyPlayedGames();
  });
  connect(APOnBtn, &QPushButton::clicked, this, [this] {
    if (Ctx.SetAutoPlayForAllGames) Ctx.SetAutoPlayForAllGames(true);
  });
  connect(APOffBtn, &QPushButton::clicked, this, [this] {
    if (Ctx.SetAutoPlayForAllGames) Ctx.SetAutoPlayForAllGames(false);
  });
  ClearStatBtn->setEnabled(static_cast<bool>(Ctx.ClearStatistics));
  RPGButton->setEnabled(static_cast<bool>(Ctx.ClearRecentlyPlayedGames));
  APOnBtn->setEnabled(static_cast<bool>(Ctx.SetAutoPlayForAllGames));
  APOffBtn->setEnabled(static_cast<bool>(Ctx.SetAutoPlayForAllGames));
  return page;
}

// --- exchange with the working copies ---

void TOptions::fill() {
  // Runs once, at the end of the constructor, and has to mirror readBack(): a setting handled in
  // only one of the two is either not shown or not saved.
  const TOptionsValues& v = Ctx.Values;
  WEChk->setChecked(v.Warnings);
  cbShowGameIndicator->setChecked(v.Include_Images);
  SaveOnExit_CB->setChecked(v.Save_On_Exit);
  cbConfirmExit->setChecked(v.Confirm_On_Exit);
  cbConfirmNewGame->setChecked(v.Confirm_New_Game);
  Undoredo_RG->SetItemIndex(v.UndoOption);
  rgCardMovement->SetItemIndex(v.CardMovement);
  Stuck_CB->setChecked(v.ShowStuckMessage);
  cbBuildingTips->setChecked(v.TipsInStatus);
  cbShowTimer->setChecked(v.Timer);
  Tray_CB->setChecked(v.Tray);
  cbMinEsc->setChecked(v.Minimize_On_ESC);
  Icon_CB->setChecked(v.DesktopIcon);
  SMIcon_CB->setChecked(v.StartMenuIcon);

  cbFlat->setChecked(v.FlatButtons);
  cbLargeBtns->setChecked(v.LargeButtons);
  cbShowHints->setChecked(v.ShowHints);
  cbOldStyle->setChecked(v.OldTBStyle);
  cb_MenuXP->setChecked(v.MenuXPStyle);
  // Palette displays have only the classic menus.
  cb_MenuXP->setEnabled(!IsPaletteDisplay(Ctx.ScreenColorBits));
  cb_MenuIcons->setChecked(v.MenuIcons);

  UpdateStatisticsBox();
  // The arrows' position and the field's text must start from the same number, because
  // upDownClick() steps from the position and not from the text.
  UpDown1Position = MaxLogShown(v.MaxLog);
  edMaxLog->setText(QString::number(UpDown1Position));
  cbWindowPosition->setChecked(v.SaveWindowPosition);
  cbDisplayScrollBars->setChecked(v.AdjustScrollBars);
  cbSpreadDuziz->SetCheckBoxChecked(v.SpreadDuziz);
  cbSpreadDuziz->SetItemIndex(v.FittingMethod);
  coMouseAP->setCurrentIndex(v.RightClickMoves ? 0 : 1);

  // FormShow: the sound box and the right-button label.
  Sound_CB->setCheckState(static_cast<Qt::CheckState>(SoundBoxState(v)));
  // Called explicitly because currentIndexChanged fires only on a real change: with
  // RightClickMoves true the index is 0 before and after, and the label would stay empty.
  UpdateShowHidden();
  fillPages();
}

// Called by done() for OK only. CollectStatistics is not among the values here, because
// cbCollectStatisticsClick() has already written it to Ctx.Live.
void TOptions::readBack() {
  TOptionsValues& v = Ctx.Values;
  v.Warnings = WEChk->isChecked();
  v.Include_Images = cbShowGameIndicator->isChecked();
  v.Save_On_Exit = SaveOnExit_CB->isChecked();
  v.Confirm_On_Exit = cbConfirmExit->isChecked();
  v.Confirm_New_Game = cbConfirmNewGame->isChecked();
  // A negative index means that no item is selected; the old value is then kept instead of storing
  // -1. The other radio groups are guarded in the same way.
  if (Undoredo_RG->ItemIndex() >= 0) v.UndoOption = Undoredo_RG->ItemIndex();
  if (rgCardMovement->ItemIndex() >= 0) v.CardMovement = rgCardMovement->ItemIndex();
  v.ShowStuckMessage = Stuck_CB->isChecked();
  v.TipsInStatus = cbBuildingTips->isChecked();
  v.Timer = cbShowTimer->isChecked();
  v.Tray = Tray_CB->isChecked();
  v.Minimize_On_ESC = cbMinEsc->isChecked();
  v.DesktopIcon = Icon_CB->isChecked();
  v.StartMenuIcon = SMIcon_CB->isChecked();
  v.FlatButtons = cbFlat->isChecked();
  v.LargeButtons = cbLargeBtns->isChecked();
  v.ShowHints = cbShowHints->isChecked();
  v.OldTBStyle = cbOldStyle->isChecked();
  v.MenuXPStyle = cb_MenuXP->isChecked();
  v.MenuIcons = cb_MenuIcons->isChecked();
  // Takes the text and not UpDown1Position, so an entry the arrows refused still reaches
  // MaxLogFromText(), which decides what it means.
  v.MaxLog = MaxLogFromText(edMaxLog->text());
  v.SaveWindowPosition = cbWindowPosition->isChecked();
  v.AdjustScrollBars = cbDisplayScrollBars->isChecked();
  v.SpreadDuziz = cbSpreadDuziz->CheckBoxChecked();
  if (cbSpreadDuziz->ItemIndex() >= 0) v.FittingMethod = cbSpreadDuziz->ItemIndex();
  v.RightClickMoves = coMouseAP->currentIndex() == 0;
  readBackPages();
  // The sound flags are the working copies already.
  if (v.FavoritesLoaded) {
    // Both lists are rebuilt from scratch in row order, with each item's UserRole data as its game
    // number. Without the FavoritesLoaded test, pressing OK without having opened the page would
    // replace both lists with empty ones.
    v.FavoriteGames.clear();
    v.OtherGames.clear();
    for (int i = 0; i < DstList->count(); ++i) v.FavoriteGames.push_back(DstList->item(i)->data(Qt::UserRole).toInt());
    for (int i = 0; i < SrcList->count(); ++i) v.OtherGames.push_back(SrcList->item(i)->data(Qt::UserRole).toInt());
  }
}

// The four pages of look, background, backs and sets: their controls from the working
// copies; what they show first is made on their first show.
void TOptions::fillPages() {
  const TOptionsValues& v = Ctx.Values;
  const bool palette = IsPaletteDisplay(Ctx.ScreenColorBits);
  cbShowFinished->setChecked(v.ShowFinished);
  cbMouseHighlight->setChecked(v.HoverHighlight && !palette);
  cbMouseHighlight->setEnabled(!palette);
  Empty_Pile_CB->setChecked(v.ShowEmptyOutlines);
  rgCardShadow->SetCheckBoxChecked(v.ShadowsOn);
  rgCardShadow->SetItemIndex(v.ShadowStyle);
  // Palette displays cannot show the computed shadows; the group re-enables its items as it is
  // enabled itself, so the restriction is laid on once the page is filled.
  rgCardShadow->EnableItem(0, !palette);
  rgCardShadow->EnableItem(1, !palette);
  tbDragSpeed->setValue(v.DropSlideSpeed);
  tbClickSpeed->setValue(v.MoveSpeed);
  ColorDialogColor = QColor(0, 128, 0);
  FadeCB->setChecked(v.GradientOn);
  // Any direction other than 0 selects item 1, so an unexpected stored value still leaves one item
  // chosen.
  DirectionRG->SetItemIndex(v.GradientDirection != 0 ? 1 : 0);
  rgCardSize->SetItemIndex(v.CardSize);
  cbAutoCardSizing->setChecked(v.AutoCardSizing);
  cbRandomCardSet->setChecked(v.RandomCardSet);
  cbHideBorder->setChecked(v.HideBorder);
}

// Safe to run for pages that were never opened, because fillPages() gave these controls their
// values during construction. The chosen back is not read here: ChosenBack() shows that it lives
// in Ctx.Values.CardBackText itself.
void TOptions::readBackPages() {
  TOptionsValues& v = Ctx.Values;
  v.ShowFinished = cbShowFinished->isChecked();
  v.HoverHighlight = cbMouseHighlight->isChecked();
  v.ShowEmptyOutlines = Empty_Pile_CB->isChecked();
  v.ShadowsOn = rgCardShadow->CheckBoxChecked();
  if (rgCardShadow->ItemIndex() >= 0) v.ShadowStyle = rgCardShadow->ItemIndex();
  v.DropSlideSpeed = tbDragSpeed->value();
  v.MoveSpeed = tbClickSpeed->value();
  v.GradientOn = FadeCB->isChecked();
  if (DirectionRG->ItemIndex() >= 0) v.GradientDirection = DirectionRG->ItemIndex();
  if (rgCardSize->ItemIndex() >= 0) v.CardSize = rgCardSize->ItemIndex();
  v.AutoCardSizing = cbAutoCardSizing->isChecked();
  v.RandomCardSet = cbRandomCardSet->isChecked();
  // The set is taken only once the page showed one.
  if (v.CardSetChanged) v.CardSet = SelectedSetNumber();
  v.HideBorder = cbHideBorder->isChecked();
}

// QDialog's accept() and reject() also end in done(), so closing with Escape passes through here
// as well. The values must be read before QDialog::done(), which hides the dialog and emits
// finished, so that whoever reacts to that signal finds them complete.
void TOptions::done(int Result) {
  if (Result == ModalResult::Ok) readBack();
  QDialog::done(Result);
}

// Fills a page when it is selected. Pages without a case, such as Preferences and Miscellaneous,
// were loaded in full by fill().
void TOptions::pageChanged(int Index) {
  switch (Index) {
    // Called at every visit, unlike the pages below, which are skipped once their flag is set.
    case GraphicsPage: FillGraphics(); break;
    case BackgroundPage:
      if (!backgroundFilled_) FillBackground();
      break;
    case CardSetsPage:
      if (!cardSetsFilled_) FillCardSets();
      break;
    case CardBacksPage:
      // The first visit fills the page. On later ones the tree is left as it is, unless the
      // standard node is current and has to be selected again.
      if (!cardBacksFilled_) FillCardBacks();
      // "Standard" follows the set chosen on the Card Sets page.
      else if (TreeView1->currentItem() == standardNode_) TreeNodeSelected(standardNode_, true);
      break;
    case FavoritesPage:
      // The same flag tells readBack() whether the two lists may be taken.
      if (!Ctx.Values.FavoritesLoaded) FillFavorites();
      break;
    default: break;
  }
}

// --- sounds ---

void TOptions::Sound_CBClick() {
  // The box has just moved on to its next state.
  const Qt::CheckState s = Sound_CB->checkState();
  // Writes the working copies at once, so the form opened by btnCustomSoundClick() already shows
  // all five boxes on or off.
  if (s == Qt::Checked) SetAllSounds(Ctx.Values, true);
  else if (s == Qt::Unchecked) SetAllSounds(Ctx.Values, false);
}

// Lets the player set the five sounds one by one in a child form. The flags are copied into the
// form first and copied back only for OK, so cancelling it changes none of them.
void TOptions::btnCustomSoundClick() {
  TSoundForm form(this);
  TOptionsValues& v = Ctx.Values;
  form.cbCardMove->setChecked(v.MyPlayCardMove);
  form.cbCardDrag->setChecked(v.MyPlayCardDrag);
  form.cbDeckOver->setChecked(v.MyPlayDeckOver);
  form.cbWinG->setChecked(v.Play_Win_G);
  form.cbShuffle->setChecked(v.PlayShuffle);
  if (runChild(form) == ModalResult::Ok) {
    v.MyPlayCardMove = form.cbCardMove->isChecked();
    v.MyPlayCardDrag = form.cbCardDrag->isChecked();
    v.MyPlayDeckOver = form.cbDeckOver->isChecked();
    v.Play_Win_G = form.cbWinG->isChecked();
    v.PlayShuffle = form.cbShuffle->isChecked();
  }
  // Also runs after a cancel, bringing the box back in line with the flags if it had been clicked
  // to grey before. The cast requires SoundBoxState() to return Qt's own numbers: 0 unchecked, 1
  // partially checked, 2 checked.
  Sound_CB->setCheckState(static_cast<Qt::CheckState>(SoundBoxState(v)));
}

// --- right button ---

void TOptions::UpdateShowHidden() {
  // Shows the combination that Autoplay does not use, so the two actions never share one. With
  // "Right Click" chosen for Autoplay, revealing a card is on "Ctrl + Right Click", and the other
  // way round.
  lbShowHidden->setText(coMouseAP->currentIndex() == 0 ? kCtrlRightClick : kRightClick);
}

// --- statistics, log size, toolbar ---

void TOptions::UpdateStatisticsBox() {
  // Reads Ctx.Live and not the working copies, since this setting takes effect at once. One stored
  // number determines both whether the box is checked and whether it can be clicked.
  const int v = Ctx.Live->CollectStatistics;
  cbCollectStatistics->setChecked(CollectStatisticsChecked(v));
  cbCollectStatistics->setEnabled(CollectStatisticsEnabled(v));
}

// Tied to clicked, so the setChecked() in UpdateStatisticsBox() does not end up here and write the
// setting back.
void TOptions::cbCollectStatisticsClick() {
  // Acts at once, also when the dialog is then cancelled.
  Ctx.Live->CollectStatistics = cbCollectStatistics->isChecked() ? 1 : 0;
}

// Steps from the last valid position and keeps it within 1 to 10000: up from 10000 stays at 10000,
// and down from 1 stays at 1. The field's text is then replaced by the result.
void TOptions::upDownClick(int Step) {
  UpDown1Position = std::clamp(UpDown1Position + Step, 1, 10000);
  edMaxLog->setText(QString::number(UpDown1Position));
}

// The child form gets pointers to the two lists and to the live settings, not copies.
// ToolbarChanged is set only for OK with a change and is not cleared again here, so a second visit
// that changes nothing keeps the earlier result. The statistics box is refreshed because the form
// was given Ctx.Live too.
void TOptions::CusomizeTBClick() {
  if (!Ctx.ToolbarButtonList || !Ctx.SpareButtonList) return;
  TCustDlg dlg(TCustDlgContext{Ctx.ToolbarButtonList, Ctx.SpareButtonList, Ctx.Live}, this);
  if (runChild(dlg) == ModalResult::Ok && dlg.Changed) {
    Ctx.Values.ToolbarChanged = true;
    UpdateStatisticsBox();
  }
}

}  // namespace orv
