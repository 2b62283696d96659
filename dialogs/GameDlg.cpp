/*
 * Lets the player pick a game: the category box decides what the list holds, and the selected row
 * drives the preview, the AutoPlay buttons and the commands that are enabled. Rows are identified
 * by the game number stored in them, not by position or name. CurrentGame is the game the dialog
 * opens on, so it must be set before the dialog shows; SelectedGame is the one to find again after
 * a rebuild. Filling mutes the handlers while code changes the boxes or the list. Players, groups,
 * custom games and options are reached through Ctx and changed in place.
 */
#include "dialogs/GameDlg.h"

#include <QHelpEvent>

#include "dialogs/CustomHelpDlg.h"
#include "dialogs/DialogGlyphs.h"
#include "platform/RasterOps.h"
#include "dialogs/UserForm.h"
#include "session/Settings.h"
#include "platform/HelpViewer.h"
#include "platform/InstalledLayout.h"

#include <algorithm>
#include <cstdlib>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCollator>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "session/records/CustomProc.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/GamePreview.h"
#include "session/records/PlayerStats.h"

namespace orv {

namespace {

// Both roles sit on column 0 of a row. The game number travels with its row, so sorting can't
// separate the two.
constexpr int kGameRole = Qt::UserRole;
constexpr int kStatusRole = Qt::UserRole + 1;
// These two are positions in Ctx.Groups and not in GameType_CB, where the fixed categories come
// first. Their category codes are fetched through CodeOf.
constexpr int kRecentIndex = 1;    // GroupList entry of the recently played games
constexpr int kFavoriteIndex = 0;  // GroupList entry of the favourites
// The dialog's own preview source is asked for 20 by 15 pixels less, 200 by 150, which leaves a
// green margin when DrawPreview centres the picture.
const QSize kGameDlgPreviewSize(220, 165);

// The rules viewer and the players dialog do not exist yet; their buttons stay
// disabled until they do.

QString deleteQuestion(const QString& Name) {
  return QStringLiteral(
             "You are going to permanently remove solitaire game '%1' along with statistics and log "
             "records. Are you sure you want to proceed?")
      .arg(Name);
}

// The three status pictures: a green tick, a red cross, an empty box.
QIcon statusIcon(int Image) {
  // The grey box is drawn for every status, with the tick or cross on top, so a value other than
  // won or lost shows as an empty box.
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(110, 110, 110), 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(2.5, 2.5, 11, 11));
  if (Image == StatusWon) {
    p.setPen(QPen(QColor(0, 150, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 11), QPointF(12, 4.5)}));
  } else if (Image == StatusLost) {
    p.setPen(QPen(QColor(200, 0, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 5), QPointF(11, 11));
    p.drawLine(QPointF(11, 5), QPointF(5, 11));
  }
  return QIcon(pm);
}

const QCollator& listCollator() {
  // Built once on first use and then kept, because sorting compares many pairs. It therefore keeps
  // the locale that was the default at that moment.
  static const QCollator collator = [] {
    QCollator c{QLocale()};
    c.setCaseSensitivity(Qt::CaseSensitive);
    return c;
  }();
  return collator;
}

TGameListEntry entryOf(const QTreeWidgetItem* Item) {
  return {Item->text(0), Item->text(1), Item->text(2)};
}

// The number is the row's link to its game; callers pass an existing item, as null isn't tested
// here.
int gameOf(const QTreeWidgetItem* Item) { return Item->data(0, kGameRole).toInt(); }

// Menu captions show '&' as a mnemonic marker; names keep theirs.
QString menuText(QString Name) { return Name.replace(QLatin1Char('&'), QStringLiteral("&&")); }

}  // namespace

// SortColumn carries two things: its size is the column counted from 1, its sign the direction.
// With -2, "Easy" against "Hard" compares as -1 and comes back as 1, so Hard is listed first.
// Columns count from 1 because 0 could not carry a sign. A size other than 2 or 3 compares names,
// and Decks is compared as text like the rest.
int GameListCompare(const TGameListEntry& A, const TGameListEntry& B, int SortColumn) {
  const QString* a = &A.Name;
  const QString* b = &B.Name;
  switch (SortColumn < 0 ? -SortColumn : SortColumn) {
    case 2: a = &A.Difficulty, b = &B.Difficulty; break;
    case 3: a = &A.Decks, b = &B.Decks; break;
    default: break;
  }
  const int r = listCollator().compare(*a, *b);
  const int sign = r < 0 ? -1 : (r > 0 ? 1 : 0);
  return SortColumn < 0 ? -sign : sign;
}

TGameDlg::TGameDlg(TGameDlgContext Context, QWidget* Parent) : QDialog(Parent), Ctx(std::move(Context)) {
  // Info and Groups are used without further tests all through the dialog. The other pointers in
  // Ctx may be null: the code checks them and leaves out what depends on them.
  Q_ASSERT(Ctx.Info && Ctx.Groups);
  if (!Ctx.Previews) {
    // With no source from the caller the dialog makes one and owns it through OwnPreviews;
    // Ctx.Previews merely points at it, so DrawPreview needs no null test.
    OwnPreviews = std::make_unique<DefaultGamePreviewSource>(kGameDlgPreviewSize - QSize(20, 15));
    Ctx.Previews = OwnPreviews.get();
  }
  setWindowTitle(QStringLiteral("Select Direzuvev"));
  setWindowFlags(windowFlags() | Qt::WindowContextHelpButtonHint);

  Label3 = new QLabel(QStringLiteral("Game Type"), this);
  GameType_CB = new QComboBox(this);
  GameType_CB->setMaxVisibleItems(18);
  Label3->setBuddy(GameType_CB);

  ListView1 = new QTreeWidget(this);
  ListView1->setRootIsDecorated(false);
  ListView1->setUniformRowHeights(true);
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1->setSortingEnabled(false);
  ListView1->setAllColumnsShowFocus(true);
  ListView1->setHeaderLabels({QStringLiteral("Game"), QStringLiteral("Difficulty"), QStringLiteral("Decks")});
  ListView1->header()->setSectionsClickable(true);
  ListView1->header()->setStretchLastSection(false);
  ListView1->setMinimumSize(330, 360);
  ListView1->setContextMenuPolicy(Qt::CustomContextMenu);

  Panel1 = new QFrame(this);
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Sunken);
  Panel1->setAutoFillBackground(true);
  QPalette green = Panel1->palette();
  green.setColor(QPalette::Window, PreviewBackgroundColor());
  Panel1->setPalette(green);
  Game_Image = new QLabel(Panel1);
  Game_Image->setFixedSize(kGameDlgPreviewSize);
  auto* panelLayout = new QVBoxLayout(Panel1);
  panelLayout->setContentsMargins(2, 2, 2, 2);
  panelLayout->addWidget(Game_Image);

  Ap_RG = new TEnhRadioGroup(this);
  Ap_RG->SetCaption(QStringLiteral("AutoPlay"));
  Ap_RG->Items().Add(QStringLiteral("On"));
  Ap_RG->Items().Add(QStringLiteral("Off"));
  Ap_RG->SetColumns(1);  // the two items one under the other
  Ap_RG->setMinimumSize(90, 62);

  Label2 = new QLabel(QStringLiteral("Player"), this);
  Player_CB = new QComboBox(this);
  Label2->setBuddy(Player_CB);
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setText(QStringLiteral("..."));
  SpeedButton1->setToolTip(QStringLiteral("Edit player list"));

  Button1 = new QPushButton(QStringLiteral("&OK"), this);
  Button1->setDefault(true);
  // OK, Rules and the F1 action start disabled; SetOkEnabled turns them on together once a game is
  // selected.
  Button1->setEnabled(false);
  Button2 = new QPushButton(QStringLiteral("&Cancel"), this);
  HelpBtn = ThemedButton(QStringLiteral("&Rules"), this);
  HelpBtn->setEnabled(false);
  BitBtn1 = ThemedButton(QStringLiteral("&Statistics"), this);
  BitBtn1->setEnabled(false);

  Explorer_popup = new QMenu(this);
  miSimilarGames = Explorer_popup->addMenu(QStringLiteral("&Similar Games"));
  // The submenu has a fixed stock of hidden entries that are reused for each game. The click reads
  // the number from the action's data at that moment, so the connection made here stays right when
  // the entry is given another game.
  for (int i = 0; i < SimilarItemCount; ++i) {
    QAction* a = miSimilarGames->addAction(QStringLiteral("Item%1").arg(i + 1));
    a->setVisible(false);
    connect(a, &QAction::triggered, this, [this, a] { SimilarGameItemClick(a->data().toInt()); });
    SimilarItems[static_cast<std::size_t>(i)] = a;
  }
  AddtoFavorites = Explorer_popup->addAction(QStringLiteral("&Add to Favorites"));
  DeletefromFavorites = Explorer_popup->addAction(QStringLiteral("&Delete from Favorites"));
  ClearRPGList = Explorer_popup->addAction(QStringLiteral("&Clear the list of recently played games"));
  Explorer_popup->addSeparator();
  Rules1 = Explorer_popup->addAction(QStringLiteral("&Rules"));
  Rules1->setShortcut(QKeySequence(Qt::Key_F1));
  Rules1->setEnabled(false);
  N2 = Explorer_popup->addSeparator();
  miDeleteGame = Explorer_popup->addAction(QStringLiteral("Delete &Game"));
  miDeleteGame->setShortcut(QKeySequence(Qt::Key_Delete));
  // Del belongs to the list alone: with this context, and the action added to ListView1, the key
  // deletes a game only while the list has the focus.
  miDeleteGame->setShortcutContext(Qt::WidgetShortcut);
  miDeleteGame->setVisible(false);
  N2->setVisible(false);
  ListView1->addAction(miDeleteGame);

  // Layout: categories and the list at the left; preview, AutoPlay, player and buttons
  // at the right.
  auto* left = new QVBoxLayout;
  left->addWidget(Label3);
  left->addWidget(GameType_CB);
  left->addWidget(ListView1, 1);

  auto* playerRow = new QHBoxLayout;
  playerRow->addWidget(Player_CB, 1);
  playerRow->addWidget(SpeedButton1);
  auto* buttons = new QGridLayout;
  buttons->addWidget(Button1, 0, 0);
  buttons->addWidget(Button2, 0, 1);
  buttons->addWidget(HelpBtn, 1, 0);
  buttons->addWidget(BitBtn1, 1, 1);

  auto* right = new QVBoxLayout;
  right->addWidget(Panel1, 0, Qt::AlignHCenter);
  right->addWidget(Ap_RG);
  right->addStretch();
  right->addWidget(Label2);
  right->addLayout(playerRow);
  right->addSpacing(8);
  right->addLayout(buttons);

  auto* top = new QHBoxLayout(this);
  top->addLayout(left, 1);
  top->addLayout(right);

  // Filling the box changes its index as well, so the handler has to tell the player's choice from
  // the code's own.
  connect(GameType_CB, &QComboBox::currentIndexChanged, this, [this] {
    if (!Filling) GameType_CBChange();
  });
  connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] { ListView1Change(); });
  connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { done(ModalResult::Ok); });
  connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int c) { ListView1ColumnClick(c); });
  // The menu is prepared from the selected row before it opens, and it doesn't open when no row is
  // selected.
  connect(ListView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    UpdatePopupMenu();
    if (SelectedItem()) Explorer_popup->popup(ListView1->viewport()->mapToGlobal(at));
  });
  connect(miSimilarGames, &QMenu::aboutToShow, this, [this] { miSimilarGamesClick(); });
  connect(AddtoFavorites, &QAction::triggered, this, [this] { AddtoFavoritesClick(); });
  connect(DeletefromFavorites, &QAction::triggered, this, [this] { DeletefromFavoritesClick(); });
  connect(ClearRPGList, &QAction::triggered, this, [this] { ClearRPGListClick(); });
  connect(miDeleteGame, &QAction::triggered, this, [this] { miDeleteGameClick(); });
  Ap_RG->OnClick = [this](QObject*) { RadioGroup1Click(Ap_RG->ItemIndex()); };
  connect(Player_CB, &QComboBox::currentIndexChanged, this, [this] {
    if (!Filling) Player_CBChange();
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    if (!Statistics) return;
    const int result = Statistics(Player_CB->currentIndex());
    // The status pictures are worked out again, since the records may have changed while the
    // statistics were open.
    Player_CBChange();
    // Replay and PlayChosen end this dialog too, and pass the choice on as its own result. After
    // other results it stays open.
    if (result == ModalResult::Replay || result == ModalResult::PlayChosen) QDialog::done(result);
  });
  connect(Button1, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  // ExecPlayers, ShowHelp and ExecSheet are replaceable members, so another caller can stand in
  // for the modal windows and the viewer.
  ExecPlayers = [](QDialog& Players) { Players.exec(); };
  ProgramPath = LauncherCommand();
  connect(Rules1, &QAction::triggered, this, [this] { HelpBtnClick(); });
  // F1 reaches the rules from anywhere in the dialog, not only from the open popup.
  addAction(Rules1);
  ShowHelp = [](int Context) { return HelpViewer::Instance().ShowContext(Context); };
  ExecSheet = [](QDialog& Sheet) { Sheet.exec(); };
  // The controls the title bar's help button explains.
  const std::pair<QWidget*, int> contexts[] = {{Player_CB, 1000}, {Ap_RG, 1001},  {GameType_CB, 1002}, {ListView1, 1003},
                                               {BitBtn1, 1004},   {HelpBtn, 1005}, {Panel1, 1006}};
  for (const auto& [w, context] : contexts)
    if (w) w->setProperty("helpContext", context);
  connect(Button2, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });

  AskDeleteConfirmation = [this](const QString& Caption, const QString& Text) {
    return AskConfirmation(this, Caption, Text);
  };
  ShowMessage = [this](const QString& Caption, const QString& Text) {
    QMessageBox::warning(this, Caption, Text);
  };

  // Comes last because it fills the boxes and the list and hides Ap_RG, all of which must exist by
  // then.
  BuildCategoryList();
}

TGameDlg::~TGameDlg() {
  // The child widgets outlive this part of the object: nothing they signal while being
  // destroyed may reach the handlers.
  Filling = true;
  for (QObject* sender : {static_cast<QObject*>(ListView1), static_cast<QObject*>(ListView1->header()),
                          static_cast<QObject*>(GameType_CB), static_cast<QObject*>(Player_CB)})
    disconnect(sender, nullptr, this, nullptr);
}

void TGameDlg::SetGameNumber(int Game) { CurrentGame = Game; }

int TGameDlg::Execute(int Game) {
  // The number is stored before exec(), because showing the dialog runs FormShow, which selects
  // that game.
  SetGameNumber(Game);
  return exec();
}

// Answers from the list as it stands, with -1 for no selection. SelectedGame isn't used here, as
// it may hold a game that is no longer highlighted.
int TGameDlg::ChosenGame() const {
  const QTreeWidgetItem* item = SelectedItem();
  return item ? gameOf(item) : -1;
}

// An empty box has index -1, which is reported as the first entry.
int TGameDlg::Group() const { return std::max(GameType_CB->currentIndex(), 0); }

QTreeWidgetItem* TGameDlg::SelectedItem() const {
  const QList<QTreeWidgetItem*> items = ListView1->selectedItems();
  return items.isEmpty() ? nullptr : items.front();
}

// A plain search through the rows. It gives null for a game that the current category leaves out.
QTreeWidgetItem* TGameDlg::ItemOf(int Game) const {
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = ListView1->topLevelItem(i);
    if (gameOf(item) == Game) return item;
  }
  return nullptr;
}

std::vector<int> TGameDlg::ListedGames() const {
  std::vector<int> games;
  games.reserve(static_cast<std::size_t>(ListView1->topLevelItemCount()));
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i) games.push_back(gameOf(ListView1->topLevelItem(i)));
  return games;
}

// -1 means that there is no picture at all: the game isn't listed or pictures are switched off.
// That differs from StatusNotPlayed, which is a listed game with an empty box.
int TGameDlg::StatusImageOfItem(int Game) const {
  const QTreeWidgetItem* item = ItemOf(Game);
  if (!item || !IncludeImages()) return -1;
  return item->data(0, kStatusRole).toInt();
}

// The code was stored as an unsigned number, so casting it back restores the same char. A group
// without a code yields 0, which FillGameList treats like "all games".
char TGameDlg::SelectedCategoryCode() const {
  const int i = GameType_CB->currentIndex();
  if (i < 0) return CategoryCode::AllGames;
  return static_cast<char>(GameType_CB->itemData(i).toInt());
}

// The Rules action is switched along with the buttons, so F1 is off whenever the Rules button is.
void TGameDlg::SetOkEnabled(bool On) {
  Button1->setEnabled(On);
  HelpBtn->setEnabled(On);
  Rules1->setEnabled(On);
}

namespace {

// The player box lists the players with the active one chosen.
void FillPlayers(QComboBox& Box, const TPlayerList* Players) {
  // Clearing and filling the box signals index changes: the first item added to an empty box
  // becomes current. Callers must have Filling set, or Player_CBChange would write that index into
  // Active_Player before it is read below. An active player outside the list leaves the box as it
  // was filled.
  Box.clear();
  if (!Players) return;
  Box.addItems(Players->Names());
  if (Players->Active_Player >= 0 && Players->Active_Player < Box.count()) Box.setCurrentIndex(Players->Active_Player);
}

}  // namespace

// Rebuilds the category box, with the fixed categories first and the caller's groups after them.
// Ctx.Group is an index into this combined order.
void TGameDlg::BuildCategoryList() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SelectedGame = -1;
  Filling = true;
  GameType_CB->clear();
  for (const TGameCategory& c : FixedGameCategories)
    GameType_CB->addItem(QString::fromLatin1(c.Text), int(static_cast<unsigned char>(c.Code)));
  for (const TGameGroup& g : Ctx.Groups->GroupList)
    GameType_CB->addItem(g.Name, int(static_cast<unsigned char>(GroupCategoryCode(g.Id).value_or(0))));
  // An index outside the new box falls back to the first entry: -1, or 12 in a box of 12, both
  // give 0.
  const int group = Ctx.Group < 0 || Ctx.Group >= GameType_CB->count() ? 0 : Ctx.Group;
  GameType_CB->setCurrentIndex(group);
  Filling = false;
  // The game list can wait for the first showing. ListPending records the debt, and FillGameList
  // clears it whichever route leads there.
  if (Ctx.FillListOnFirstShow) {
    // Only the players now; the games when the dialog is shown.
    ListPending = true;
    Filling = true;
    FillPlayers(*Player_CB, Ctx.Players);
    Filling = false;
  } else {
    FillGameList();
  }
  Ap_RG->hide();
  QApplication::restoreOverrideCursor();
}

// One win outweighs any number of losses: 2 won and 5 lost still shows the tick. No player, no
// record or a record of zeros counts as not played.
int TGameDlg::StatusOf(int Game) const {
  if (!Ctx.Players || Ctx.Players->Players.empty()) return StatusNotPlayed;
  const int p = Player_CB->currentIndex();
  if (p < 0 || p >= Ctx.Players->PlayerCount()) return StatusNotPlayed;
  const PlayerStats& player = Ctx.Players->Players[static_cast<std::size_t>(p)];
  const GameStatRecord* rec = nullptr;
  if (IsBuiltInGame(Game)) {
    rec = &player.Records[static_cast<std::size_t>(Game)];
  } else if (Ctx.Custom && IsCustomGameNumber(Game)) {
    // Built-in records are indexed by number, but custom statistics are found by the game's name
    // together with the player's name.
    const QString name = GameName(Game, Ctx.Custom);
    if (!name.isEmpty()) {
      const CustomStatsRecord* stats = Ctx.Custom->FindOrAddStats(name, player.Name, Ctx.Today);
      if (stats) rec = &stats->Stats;
    }
  }
  if (!rec) return StatusNotPlayed;
  if (rec->Won > 0) return StatusWon;
  if (rec->Lost > 0) return StatusLost;
  return StatusNotPlayed;
}

// Rebuilds the rows for the chosen category from nothing: built-in games first, then custom ones,
// then column widths and order. Clearing the list loses the selection, and restoring it is left to
// the caller, as GameType_CBChange and FormShow do.
void TGameDlg::FillGameList() {
  ListPending = false;
  Filling = true;
  FillPlayers(*Player_CB, Ctx.Players);

  ListView1->clear();
  // Each refill goes back to sorting by name, ascending, whatever column was clicked before.
  SortKey = 1;
  const char c = SelectedCategoryCode();
  auto addItem = [this](int Game, const QString& Difficulty, const QString& Decks) {
    auto* item = new QTreeWidgetItem(QStringList{GameName(Game, Ctx.Custom), Difficulty, Decks});
    item->setData(0, kGameRole, Game);
    if (IncludeImages()) {
      const int status = StatusOf(Game);
      item->setData(0, kStatusRole, status);
      item->setIcon(0, statusIcon(status));
    }
    ListView1->addTopLevelItem(item);
  };
  for (int g = 0; g < GameCount; ++g) {
    if (c != CategoryCode::AllGames && c != 0 && !Ctx.Info->InCategory(g, c)) continue;
    // The row is used without a test, so Info must have one for each built-in number below
    // GameCount.
    const TGameInfoRec* row = Ctx.Info->Row(g);
    addItem(g, DifficultyText(*row), QString::fromLatin1(row->Decks.view()));
  }
  if (Ctx.Custom)
    for (int i = 0; i < Ctx.Custom->GameCount(); ++i) AddCustomGameItem(i);
  FitColumns();
  ResortList();
  Filling = false;
}

void TGameDlg::AddCustomGameItem(int Index) {
  // A list not filled yet takes every custom game when it is.
  if (!Ctx.Custom || ListPending) return;
  const CustomGameRecord* rec = Ctx.Custom->GetGamePtr(Index);
  if (!rec) return;
  const int game = FirstCustomGameNumber + Index;
  const char c = SelectedCategoryCode();
  const char recent = Ctx.Groups->CodeOf(kRecentIndex);
  // In the recently played group a custom game must be in RecentGames and also carry the group's
  // code, which the next test checks. ModifiedGames and "all games" take custom games without a
  // code.
  if (recent != 0 && c == recent) {
    const auto& list = Ctx.Groups->RecentGames;
    if (std::find(list.begin(), list.end(), game) == list.end()) return;
  }
  if (c != CategoryCode::AllGames && c != 0 && c != CategoryCode::ModifiedGames && !rec->Categories.contains(c))
    return;
  // A base game without a row is allowed here and just leaves the Decks column empty.
  const TGameInfoRec* base = Ctx.Info->Row(rec->BaseGame);
  auto* item = new QTreeWidgetItem(QStringList{rec->Name, QStringLiteral("Modified"),
                                               base ? QString::fromLatin1(base->Decks.view()) : QString()});
  item->setData(0, kGameRole, game);
  if (IncludeImages()) {
    const int status = StatusOf(game);
    item->setData(0, kStatusRole, status);
    item->setIcon(0, statusIcon(status));
  }
  // The old value is put back instead of false, because FillGameList calls this in the middle of
  // its own filling.
  const bool wasFilling = Filling;
  Filling = true;
  ListView1->addTopLevelItem(item);
  Filling = wasFilling;
}

void TGameDlg::FitColumns() {
  // With no rows there is nothing to measure, so the columns are collapsed to zero.
  if (ListView1->topLevelItemCount() == 0) {
    for (int c = 0; c < 3; ++c) ListView1->setColumnWidth(c, 0);
    return;
  }
  // resizeColumnToContents weighs the header too, which is what Difficulty and Decks
  // want; the Game column is always wider than its header.
  for (int c = 0; c < 3; ++c) {
    ListView1->resizeColumnToContents(c);
    // Twelve pixels are added to the measured width to keep neighbouring columns apart.
    ListView1->setColumnWidth(c, ListView1->columnWidth(c) + 12);
  }
}

// Takes the rows out, sorts them and puts the same items back, so their numbers, status and icons
// are kept. Removing rows drops the selection, so the chosen game is noted first and found again
// by number; Filling hides these steps from ListView1Change.
void TGameDlg::ResortList() {
  const int selected = ChosenGame();
  const bool wasFilling = Filling;
  Filling = true;
  QList<QTreeWidgetItem*> items;
  items.reserve(ListView1->topLevelItemCount());
  while (ListView1->topLevelItemCount() > 0) items.push_back(ListView1->takeTopLevelItem(0));
  // A stable sort keeps equal rows in their former order. Sorting by Difficulty after the initial
  // sort by name leaves the games of one difficulty in name order.
  std::stable_sort(items.begin(), items.end(), [this](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
    return GameListCompare(entryOf(a), entryOf(b), SortKey) < 0;
  });
  ListView1->addTopLevelItems(items);
  if (selected >= 0)
    if (QTreeWidgetItem* item = ItemOf(selected)) ListView1->setCurrentItem(item);
  Filling = wasFilling;
}

void TGameDlg::ListView1ColumnClick(int Column) {
  if (Column < 0 || Column > 2) return;
  const int key = Column + 1;
  // Clicking the same column again turns the order round, and another column starts ascending. Two
  // clicks on Difficulty give 2 and then -2; a click on Game after that gives 1.
  SortKey = key == std::abs(SortKey) ? -SortKey : key;
  ResortList();
  if (QTreeWidgetItem* item = SelectedItem()) ListView1->scrollToItem(item);
}

// Selects by number and remembers the game for the next rebuild. When the game isn't listed it
// returns false and leaves the selection and SelectedGame alone.
bool TGameDlg::SelectGameItem(int Game) {
  QTreeWidgetItem* item = ItemOf(Game);
  if (!item) return false;
  ListView1->setCurrentItem(item);
  item->setSelected(true);
  SelectedGame = Game;
  return true;
}

// The state for a category without games: nothing to remember, preview or confirm.
void TGameDlg::ShowEmptyList() {
  SelectedGame = -1;
  FitColumns();
  Panel1->hide();
  Ap_RG->hide();
  SetOkEnabled(false);
}

void TGameDlg::GameType_CBChange() {
  GameType_CB->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The selection is saved before the refill clears it. With no row selected, the number
  // remembered earlier is tried instead.
  if (const QTreeWidgetItem* item = SelectedItem()) SelectedGame = gameOf(item);
  FillGameList();
  if (SelectedGame != -1)
    if (SelectGameItem(SelectedGame)) ListView1->scrollToItem(SelectedItem());
  // The game isn't in this category, so the first row is taken, and SelectedGame follows it below.
  // The earlier game is then forgotten.
  if (!SelectedItem() && ListView1->topLevelItemCount() > 0) {
    QTreeWidgetItem* first = ListView1->topLevelItem(0);
    ListView1->setCurrentItem(first);
    first->setSelected(true);
  }
  if (ListView1->topLevelItemCount() > 0) {
    Panel1->show();
    FitColumns();
    SelectedGame = ChosenGame();
  } else {
    ShowEmptyList();
  }
  QApplication::restoreOverrideCursor();
  GameType_CB->setEnabled(true);
  // The box was disabled during the rebuild and so could not keep the focus; this gives it back.
  GameType_CB->setFocus();
  Player_CBChange();
}

void TGameDlg::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // Spontaneous show events come from the window system, for instance after restoring a minimised
  // window. They must not reset the player's selection to CurrentGame.
  if (!Event->spontaneous()) FormShow();
}

void TGameDlg::FormShow() {
  // The recently played games and the custom games change between showings.
  const char c = SelectedCategoryCode();
  // Both routes fill a pending list, so at most one of them is needed. The first goes through the
  // whole change of category, as these two categories depend on data that changes while the dialog
  // is closed.
  if ((c != 0 && c == Ctx.Groups->CodeOf(kRecentIndex)) || c == CategoryCode::ModifiedGames) GameType_CBChange();
  else if (ListPending) FillGameList();
  ListView1->clearSelection();
  SetOkEnabled(false);
  // The dialog always opens on CurrentGame, not on the row left selected last time. If the
  // category doesn't hold that game, nothing is selected, and OK stays off until the player picks
  // a row.
  if (SelectGameItem(CurrentGame)) {
    ListView1->scrollToItem(SelectedItem());
    SetOkEnabled(true);
    Panel1->show();
    UpdateAutoPlayGroup(CurrentGame);
  } else {
    Panel1->hide();
    Ap_RG->hide();
  }
  ListView1->setFocus();
  Player_CBChange();
  LoadGlyphs();
}

void TGameDlg::LoadGlyphs() {
  // The look follows the display and the toolbar style as they are now.
  const bool old = OldTBStyle() || displayColorDepth() <= 8;
  const QPixmap players = DialogGlyphNamed(old ? QStringLiteral("MU00") : QStringLiteral("MU01"));
  // Without the bitmap the button keeps its "..." text, and the two buttons below are likewise
  // left as they were when a glyph is missing.
  if (!players.isNull()) {
    SpeedButton1->setIcon(players);
    SpeedButton1->setText(QString());
  }
  for (auto [button, number] : {std::pair{HelpBtn, "08"}, std::pair{BitBtn1, "06"}}) {
    const QPixmap glyph = DialogGlyph(QString::fromLatin1(number), OldTBStyle());
    if (!glyph.isNull()) button->SetGlyph(glyph.toImage());
  }
}

void TGameDlg::UpdateDeleteItem() {
  const int game = ChosenGame();
  // Also a custom game whose base names no variation can be deleted.
  const bool custom =
      Ctx.Custom && IsCustomGameNumber(game) && Ctx.Custom->GetGamePtr(game - FirstCustomGameNumber) != nullptr;
  miDeleteGame->setVisible(custom);
  N2->setVisible(custom);
}

void TGameDlg::ListView1Change() {
  // Covers rebuilds and sorting. Code that changes the selection with Filling set has to call this
  // itself afterwards, as miDeleteGameClick does.
  if (Filling) return;
  const QTreeWidgetItem* item = SelectedItem();
  SetOkEnabled(item != nullptr);
  // A hidden item takes no keys: Del must reach the selected custom game before its
  // menu was ever opened.
  UpdateDeleteItem();
  if (!item) return;
  const int game = gameOf(item);
  DrawPreview(game);
  UpdateAutoPlayGroup(game);
}

void TGameDlg::DrawPreview(int Game) {
  const QImage picture = Ctx.Previews->Preview(PreviewPictureNumber(Game, Ctx.Custom));
  if (picture.isNull()) return;  // the previous preview stays
  QImage canvas(Game_Image->size(), QImage::Format_RGB32);
  canvas.fill(PreviewBackgroundColor());
  // The picture is centred on a canvas of the label's size: 200 by 150 on 220 by 165 starts at
  // (10, 7). A picture larger than the canvas gets a negative start and is cut evenly on both
  // sides.
  QPainter p(&canvas);
  p.drawImage((canvas.width() - picture.width()) / 2, (canvas.height() - picture.height()) / 2, picture);
  p.end();
  Game_Image->setPixmap(QPixmap::fromImage(canvas));
}

// Returns the place where the option is stored, not a copy, so RadioGroup1Click changes the
// setting by writing through it. Null means that there is nowhere to keep it. The pointer is meant
// for immediate use, since a custom game's record can be deleted.
std::int16_t* TGameDlg::AutoPlayPlace(int Game) {
  if (IsBuiltInGame(Game))
    return Ctx.WindowOptions ? &(*Ctx.WindowOptions)[static_cast<std::size_t>(Game)].AutoPlayOff : nullptr;
  if (Ctx.Custom && IsCustomGameNumber(Game))
    if (CustomGameRecord* rec = Ctx.Custom->GetGamePtr(Game - FirstCustomGameNumber)) return &rec->Window.AutoPlayOff;
  return nullptr;
}

void TGameDlg::UpdateAutoPlayGroup(int Game) {
  if (SelectedItem() && Panel1->isHidden()) Panel1->show();
  const std::int16_t* place = AutoPlayPlace(Game);
  // The stored value doubles as the button index: the field says "off", so 0 picks On and 1 picks
  // Off. A game without AutoPlay, or without a place to store it, hides the group.
  if (!place || !GameHasAutoPlay(Game, Ctx.Custom)) {
    Ap_RG->hide();
    return;
  }
  Ap_RG->show();
  // A stored value other than 0 or 1 checks neither button rather than pretend.
  Ap_RG->SetItemIndex(*place == 0 || *place == 1 ? *place : -1);
}

// -1 covers both a hidden group and a stored value that checks neither button.
int TGameDlg::AutoPlayIndex() const {
  if (Ap_RG->isHidden()) return -1;
  return Ap_RG->ItemIndex();
}

void TGameDlg::RadioGroup1Click(int Index) {
  const QTreeWidgetItem* item = SelectedItem();
  if (!item) {
    Panel1->hide();
    Ap_RG->hide();
    return;
  }
  if (Index != 0 && Index != 1) return;
  // The choice takes effect at once in the stored options, so cancelling the dialog doesn't undo
  // it.
  if (std::int16_t* place = AutoPlayPlace(gameOf(item))) *place = static_cast<std::int16_t>(Index);
  // Keeps the buttons in step when this is called with an index that isn't checked yet; after a
  // real click they already agree.
  if (Ap_RG->ItemIndex() != Index) Ap_RG->SetItemIndex(Index);
}

void TGameDlg::Player_CBChange() {
  const int p = Player_CB->currentIndex();
  // The choice of player goes straight into the shared list, and stays there when the dialog is
  // cancelled. An empty box, with index -1, changes nothing.
  if (p >= 0 && Ctx.Players && p < Ctx.Players->PlayerCount()) Ctx.Players->Active_Player = p;
  if (!IncludeImages()) return;
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = ListView1->topLevelItem(i);
    const int status = StatusOf(gameOf(item));
    // Icons are redrawn only for rows whose status changed or that have no icon yet, which is the
    // case when pictures were switched on after the list was filled.
    if (item->data(0, kStatusRole).toInt() != status || item->icon(0).isNull()) {
      item->setData(0, kStatusRole, status);
      item->setIcon(0, statusIcon(status));
    }
  }
}

void TGameDlg::AddtoFavoritesClick() {
  const int game = ChosenGame();
  if (game < 0) return;
  MarkGame(game, Ctx.Groups->CodeOf(kFavoriteIndex), *Ctx.Info, Ctx.Custom);
}

void TGameDlg::DeletefromFavoritesClick() {
  const int game = ChosenGame();
  if (game >= 0) UnmarkGame(game, Ctx.Groups->CodeOf(kFavoriteIndex), *Ctx.Info, Ctx.Custom);
  // The rebuild drops the row when the favourites are on show. Adding needs no rebuild, as the
  // menu offers it only in other categories.
  GameType_CBChange();
}

void TGameDlg::AddtoRecentlyPlayedClick(int Game) { AddToRecentGames(*Ctx.Groups, Game, *Ctx.Info, Ctx.Custom); }

void TGameDlg::ClearRPGListClick() {
  ClearRecentGames(*Ctx.Groups, *Ctx.Info, Ctx.Custom);
  GameType_CBChange();
}

// Fills Similar for the submenu. For a game without a base or similar codes it returns early and
// leaves the earlier entries; UpdatePopupMenu hides the submenu in just that case, so they aren't
// offered.
void TGameDlg::BuildSimilarGames(int Game) {
  const int base = BaseGameNumberOf(Game, Ctx.Custom);
  if (base < 0 || Ctx.Info->Row(base)->SimilarCodes.empty()) return;
  Similar.clear();
  // A game sharing two groups with Game would come twice; the menu lists it once.
  std::vector<int> seen;
  for (int g : Ctx.Info->SimilarGames(Game, Ctx.Custom)) {
    if (std::find(seen.begin(), seen.end(), g) != seen.end()) continue;
    seen.push_back(g);
    Similar.emplace_back(GameName(g, Ctx.Custom), g);
  }
  std::stable_sort(Similar.begin(), Similar.end(), [](const auto& a, const auto& b) {
    return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
  });
}

void TGameDlg::miSimilarGamesClick() {
  for (QAction* a : SimilarItems) a->setVisible(false);
  // Games beyond the fixed stock of menu entries are left out. Since Similar is sorted by name,
  // those are the last ones in that order.
  const std::size_t n = std::min<std::size_t>(Similar.size(), SimilarItems.size());
  for (std::size_t i = 0; i < n; ++i) {
    SimilarItems[i]->setText(menuText(Similar[i].first));
    SimilarItems[i]->setData(Similar[i].second);
    SimilarItems[i]->setVisible(true);
  }
}

void TGameDlg::SimilarGameItemClick(int Game) {
  ListView1->clearSelection();
  if (!SelectGameItem(Game)) {
    // The game isn't in this category, so the list switches to the first one. The signal is muted
    // and the handler called directly, which runs it exactly once, even if the box already stood
    // at 0 and would send no signal.
    Filling = true;
    GameType_CB->setCurrentIndex(0);
    Filling = false;
    GameType_CBChange();
    // The rebuild may have selected the former game or the first row, so that is cleared before
    // the wanted one is chosen.
    ListView1->clearSelection();
    SelectGameItem(Game);
  }
  if (QTreeWidgetItem* item = SelectedItem()) ListView1->scrollToItem(item);
}

void TGameDlg::UpdatePopupMenu() {
  const char c = SelectedCategoryCode();
  const char favourites = Ctx.Groups->CodeOf(kFavoriteIndex);
  const char recent = Ctx.Groups->CodeOf(kRecentIndex);
  // A group without a code has 0, and so does a box entry made from it. Testing for 0 first keeps
  // such an entry from passing as the favourites.
  const bool inFavourites = favourites != 0 && c == favourites;
  DeletefromFavorites->setVisible(inFavourites);
  AddtoFavorites->setVisible(!inFavourites);
  ClearRPGList->setVisible(!inFavourites && recent != 0 && c == recent);

  const int game = ChosenGame();
  UpdateDeleteItem();

  const int base = BaseGameNumberOf(game, Ctx.Custom);
  const bool hasSimilar = base >= 0 && !Ctx.Info->Row(base)->SimilarCodes.empty();
  miSimilarGames->menuAction()->setVisible(hasSimilar);
  if (hasSimilar) BuildSimilarGames(game);
}

void TGameDlg::miDeleteGameClick() {
  // Only an existing custom game can be deleted: the Del key must never reach the log
  // rewrite with a built-in game's number.
  const int deleted = ChosenGame();
  if (!Ctx.Custom || !IsCustomGameNumber(deleted)) return;
  const CustomGameRecord* rec = Ctx.Custom->GetGamePtr(deleted - FirstCustomGameNumber);
  if (!rec) return;
  // The name and base are copied now, because the record that rec points to goes away with
  // DeleteGame, and both are needed after it.
  const QString name = rec->Name;
  const int base = rec->BaseGame;

  if (ConfirmOnDeleteGame()) {
    const ConfirmReply reply = AskDeleteConfirmation(ProgramTitle(), deleteQuestion(name));
    if (reply.DontShowAgain) {
      // The player's wish not to be asked again is kept even when this deletion is declined. The
      // live settings, when present, are what ConfirmOnDeleteGame reads next time.
      Ctx.Confirm_On_Delete_Game = false;
      if (Ctx.Live) Ctx.Live->Confirm_On_Delete_Game = false;
    }
    if (reply.Result != ModalResult::Ok) return;
  }

  // The log is rewritten first: when that fails the game stays, since deleting it
  // anyway would leave the log's later custom games under the wrong numbers.
  if (Ctx.Log && !DeleteLogGame(*Ctx.Log, deleted)) {
    ShowMessage(ProgramTitle(), QStringLiteral("The game log could not be rewritten, so game '%1' was not removed.")
                                    .arg(name));
    return;
  }

  TGameDeletion result;
  result.DeletedGame = deleted;
  result.BaseGame = base;
  result.PlayingDeleted = CurrentGame == deleted;
  // If the game being played is deleted, its base game takes over. Otherwise numbers follow the
  // gap: of custom games F, F+1 and F+2, deleting F+1 turns a current F+2 into F+1, while a
  // current F stays.
  if (result.PlayingDeleted)
    CurrentGame = base;
  else if (IsCustomGameNumber(CurrentGame) && CurrentGame > deleted)
    --CurrentGame;  // the later custom games move down by one
  result.GameNumber = CurrentGame;

  // The record and its statistics go by name, the recent list by number. The same shift by one is
  // then applied to the rows below.
  Ctx.Custom->DeleteGame(name);
  Ctx.Custom->DeleteGameStats(name);
  RenumberRecentGamesAfterDelete(*Ctx.Groups, deleted);

  Filling = true;
  // The doomed row is looked up before the renumbering. Afterwards the next custom game carries
  // the same number, and the search could return the wrong row.
  QTreeWidgetItem* doomed = ItemOf(deleted);
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = ListView1->topLevelItem(i);
    if (gameOf(item) > deleted) item->setData(0, kGameRole, gameOf(item) - 1);
  }
  if (SelectedGame == deleted)
    SelectedGame = -1;
  else if (SelectedGame > deleted)
    --SelectedGame;
  // Deleting an item also takes it out of the list, and a null pointer is harmless here when the
  // category didn't show the game.
  delete doomed;
  Filling = false;
  // Removing the row may have moved the selection while Filling muted the signal, so the handler
  // is run by hand to bring the buttons and preview in line.
  ListView1Change();

  // Called last, when the records, list and numbers agree again, so the receiver can use the new
  // CurrentGame directly.
  if (OnGameDeleted) OnGameDeleted(result);
}

// The Statistics button works only while there is a command behind it; passing an empty one
// disables it again.
void TGameDlg::SetStatisticsCommand(std::function<int(int)> Command) {
  Statistics = std::move(Command);
  BitBtn1->setEnabled(static_cast<bool>(Statistics));
}

// Esc and the window's close button arrive here. The base class would end with 0, which callers
// know as None, so they are turned into Cancel.
void TGameDlg::reject() { done(ModalResult::Cancel); }

void TGameDlg::done(int Result) {
  // OK closes only with a game chosen.
  if (Result == ModalResult::Ok && !SelectedItem()) return;
  QDialog::done(Result);
}

void TGameDlg::HelpBtnClick() {
  // The highlighted game: the one kept for a rebuild of the list may be the game the
  // dialog opened on.
  const int game = ChosenGame();
  if (game < 0) return;
  // A built-in game has a help page of its own, while a custom game gets a sheet describing its
  // changes, made from its record.
  if (!IsCustomGameNumber(game)) {
    if (ShowHelp) ShowHelp(HelpContext::GameRules(game));
    return;
  }
  if (!Ctx.Custom) return;
  TCustomHelp sheet(*Ctx.Custom, OldTBStyle(), this);
  sheet.GameNumber = game;
  sheet.ShowHelp = ShowHelp;
  sheet.setWindowTitle(QStringLiteral("Customization details for game '%1'").arg(GameName(game, Ctx.Custom)));
  if (ExecSheet) ExecSheet(sheet);
}

int TGameDlg::HelpContextOf(const QWidget* Control) {
  // Climbs from the clicked widget to the first parent with a number, so a click on Game_Image
  // finds the 1006 of Panel1. A missing property reads as 0, so 0 can't serve as a page; a null
  // control gives 0 too.
  for (const QWidget* w = Control; w; w = w->parentWidget()) {
    const int context = w->property("helpContext").toInt();
    if (context != 0) return context;
  }
  return 0;
}

bool TGameDlg::event(QEvent* Event) {
  // The title bar's help button: a click on a control asks for its page. Controls
  // without text of their own pass the question up to the dialog.
  if (Event->type() == QEvent::WhatsThis) {
    auto* help = static_cast<QHelpEvent*>(Event);
    const int context = HelpContextOf(childAt(help->pos()));
    if (context != 0 && ShowHelp) ShowHelp(context);
    Event->accept();
    return true;
  }
  return QDialog::event(Event);
}

bool TGameDlg::ConfirmOnDeleteGame() const {
  // Live settings win over the values copied into Ctx when the dialog was made, so a change
  // elsewhere is noticed. IncludeImages and OldTBStyle follow the same rule.
  return Ctx.Live ? Ctx.Live->Confirm_On_Delete_Game : Ctx.Confirm_On_Delete_Game;
}

bool TGameDlg::IncludeImages() const { return Ctx.Live ? Ctx.Live->Include_Images : Ctx.Include_Images; }

bool TGameDlg::OldTBStyle() const { return Ctx.Live ? Ctx.Live->OldTBStyle : Ctx.OldTBStyle; }

void TGameDlg::SpeedButton1Click() {
  if (!Ctx.Players) return;
  TUserFormContext uc;
  uc.Players = Ctx.Players;
  uc.Custom = Ctx.Custom;
  uc.Log = Ctx.Log;
  uc.ProgramPath = ProgramPath;
  uc.IconPath = Ctx.ShortcutIcon;
  uc.Today = Ctx.Today;
  {
    TUser_Form players(uc, Player_CB->currentIndex(), this);
    if (ExecPlayers) ExecPlayers(players);
    // The form is closed and, at the end of this block, destroyed before the player box is read
    // again from the shared list.
    players.FormClose();
  }
  // Signals are blocked because adding the first name makes index 0 current. Player_CBChange would
  // then store 0 in Active_Player before the line that reads it.
  Player_CB->blockSignals(true);
  Player_CB->clear();
  Player_CB->addItems(Ctx.Players->Names());
  Player_CB->setCurrentIndex(Ctx.Players->Active_Player);
  Player_CB->blockSignals(false);
  // With signals blocked nothing has refreshed the status pictures, so this is done here for the
  // player who is now active.
  Player_CBChange();
}

}  // namespace orv
