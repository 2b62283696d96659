/*
 * Shows one player's results as a sortable table with a totals row below, and leads on to
 * hi-scores, log, score history, graph, publishing or starting a chosen game. RebuildGrid reads
 * the records into a list of texts and a matching list of game numbers per column;
 * HeaderControl1SectionClick sorts one such pair and fillGrid builds the rows from it. Each cell
 * carries its game number in Qt::UserRole, so handlers work on the game and not on the row
 * position. BitBtn1 must be set before Statistics_SGClick runs, because Button5 depends on it.
 * Closing goes through done, which stores the chosen period and view.
 */
#include "dialogs/StatFormDlg.h"
#include "dialogs/ThemedMembers.h"

#include <algorithm>
#include <cmath>

#include <QCollator>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "dialogs/DialogCommon.h"
#include "dialogs/ChartDialogs.h"
#include "dialogs/LogDlg.h"
#include "dialogs/UrlLabel.h"
#include "dialogs/WebPubDlg.h"
#include "platform/Ansi.h"
#include "session/GameTables.h"
#include "session/SessionRecords.h"
#include "session/WinLabels.h"
#include "session/records/LogProc.h"

namespace orv {

namespace {

// Repeated won deals count only for games won more often than this.
constexpr int kRepeatsFromWins = 10;
// The best-time total starts above any real time (days) and shows only below it.
constexpr double kNoBestTime = 99.99;
// Kept a little under kNoBestTime, so a total that no game has lowered from 99.99 fails the <=
// test and its cell stays empty.
constexpr double kShownBestTime = 99.98;
const QColor kLime(0, 255, 0);

// Numbers are written and read back (by the sort) in one locale, without group
// separators, so "1234.5" never turns into a text the sort cannot read.
QLocale numberLocale() {
  QLocale l;
  l.setNumberOptions(QLocale::OmitGroupSeparator);
  return l;
}

QString decimal(double Value, int Decimals) { return numberLocale().toString(Value, 'f', Decimals); }
QString integer(qint64 Value) { return numberLocale().toString(Value); }

// Built once, on the first sort, and shared by all later comparisons; it orders texts by the rules
// of the default locale and ignores case.
const QCollator& caselessCollator() {
  static const QCollator c = [] {
    QCollator k{QLocale()};
    k.setCaseSensitivity(Qt::CaseInsensitive);
    return k;
  }();
  return c;
}

// The counts of one record for one period. valuesOf fills it by position, so the order of the
// fields here must match its braces: lost, won, score, best time.
struct PeriodValues {
  int Lost = 0;
  int Won = 0;
  qint64 Score = 0;
  double Best = 0;
};

// Picks one of the three sets of counters a record holds; any Period other than today or session
// gives the lifetime set.
PeriodValues valuesOf(const GameStatRecord& R, int Period) {
  switch (Period) {
    case TStatForm::PeriodToday: return {R.TodayLost, R.TodayWon, R.TodayScore, R.TodayBestTime};
    case TStatForm::PeriodSession: return {R.SessionLost, R.SessionWon, R.SessionScore, R.SessionBestTime};
    default: return {R.Lost, R.Won, R.Score, R.BestTime};
  }
}

// Won as a percentage of played with one decimal: 1 won of 3 gives 33.3. With nothing played the
// result is 0.0 rather than a division by zero, so the cell still holds a number the sort can
// read.
QString ratioText(qint64 Won, qint64 Played) { return decimal(Played ? Won * 100.0 / double(Played) : 0.0, 1); }
// Score per game with two decimals: 100 over 3 games gives 33.33, and no games give 0.00.
QString averageText(qint64 Score, qint64 Played) { return decimal(Played ? double(Score) / double(Played) : 0.0, 2); }

// Each cell draws itself: the selection white on the highlight, the game being played
// black on lime, the rest in the window's colours; "%" and "$" are added here only.
class TStatCellDelegate : public QStyledItemDelegate {
 public:
  TStatCellDelegate(const TStatForm& Form, bool Totals, QObject* Parent)
      : QStyledItemDelegate(Parent), form_(Form), totals_(Totals) {}

  // The order of the tests decides the colours: a totals cell ignores selection, and the selected
  // row hides the lime of the game being played. The sign is added to a copy while painting, so
  // the stored text stays a plain number.
  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QColor back, text;
    if (totals_) {
      back = Option.palette.color(QPalette::Button);
      text = Qt::black;
    } else if (Option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) {
      back = Option.palette.color(QPalette::Highlight);
      text = Qt::white;
    } else if (form_.IsPlayingRow(Index.row())) {
      back = kLime;
      text = Qt::black;
    } else {
      back = Option.palette.color(QPalette::Base);
      text = Option.palette.color(QPalette::Text);
    }
    P->save();
    P->fillRect(Option.rect, back);
    P->setPen(text);
    P->setFont(Option.font);
    const QString shown = TStatForm::DrawnText(Index.column(), Index.data(Qt::DisplayRole).toString());
    // The offset of 2 pixels goes with the 4 spare pixels layOut adds to each column width and row
    // height; change them together or texts get cut.
    P->drawText(Option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
    P->restore();
  }

 private:
  const TStatForm& form_;
  bool totals_;
};

// Settings common to the table and the totals row. The constructor afterwards overrides some of
// them for each grid, such as the scroll bars and the selection mode.
QTableWidget* makeGrid(QWidget* Parent) {
  auto* g = new QTableWidget(Parent);
  g->setColumnCount(TStatForm::ColumnCount);
  g->verticalHeader()->hide();
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  // Whole rows are chosen: Tab leaves the grid for the next control.
  g->setTabKeyNavigation(false);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setShowGrid(true);
  g->setWordWrap(false);
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  return g;
}

}  // namespace

// --- the published text ---

QString StatPageName(const QString& GameName) {
  // Spaces and apostrophes become underscores, so "Grandfather's Clock" gives
  // "Grandfather_s_Clock"; other characters pass through unchanged. OnlineStatisticsUrl also
  // lowers the case.
  QString page = GameName;
  page.replace(QLatin1Char(' '), QLatin1Char('_'));
  page.replace(QLatin1Char('\''), QLatin1Char('_'));
  return page;
}

QString OnlineStatisticsUrl(const QString& GameName) {
  return QLatin1String(WebSiteHost) + QStringLiteral("/stat/") + StatPageName(GameName).toLower() +
         QStringLiteral(".htm?source=orvapp");
}

// Writes "game:lost,won." for each game with a result, then "~played.lost.won:repeats~e", and at
// the end swaps the digits. A player with only game 3, lost 5 and won 2, gives "3:5,2.~7.5.2:0~e"
// before the swap. Lifetime counts are used whatever period the dialog shows.
QString BuildPublishText(const PlayerStats& Stats, const QString& PlayerName, const LogFiles& Log) {
  QString data;
  qint64 played = 0, lost = 0, won = 0, repeats = 0;
  for (int g = 0; g < StatRecordsPerPlayer; ++g) {
    const GameStatRecord& r = Stats.Records[std::size_t(g)];
    if (r.Lost + r.Won == 0) continue;
    // QString::number writes the digits 0 to 9 in any locale. The locale-aware integer() could
    // write other digits, which the swap below would miss.
    data += QString::number(g) + QLatin1Char(':') + QString::number(r.Lost) + QLatin1Char(',') +
            QString::number(r.Won) + QLatin1Char('.');
    played += r.Lost + r.Won;
    lost += r.Lost;
    won += r.Won;
    // With exactly 10 wins the log is not searched; from 11 on the repeated deals of this game are
    // added.
    if (r.Won > kRepeatsFromWins) repeats += CountRepeatedDeals(Log, PlayerName, g);
  }
  data += QLatin1Char('~') + QString::number(played) + QLatin1Char('.') + QString::number(lost) + QLatin1Char('.') +
          QString::number(won) + QLatin1Char(':') + QString::number(repeats) + QStringLiteral("~e");
  // Each digit is replaced by the table entry at its value, which keeps the index within 0 to 9.
  // Separators stay as they are, so the fields can still be told apart.
  for (QChar& c : data)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
      c = QLatin1Char(PublishDigitTable[std::size_t(c.unicode() - '0')]);
  // The prefix and the player name are joined after the swap, so digits in them are left alone.
  return QStringLiteral("ORV5.4,") + PlayerName + QStringLiteral("~~") + data;
}

// --- the dialog ---

struct TStatForm::Totals {
  int Rows = 0;
  qint64 Played = 0, Won = 0, Lost = 0, Score = 0;
  double BestMinimum = kNoBestTime;
};

// Builds the controls, restores the stored period, view and active player, and fills the table
// once. Ctx.Records and Ctx.Numbers are used through pointers without a check, so both must be set
// and outlive the dialog.
TStatForm::TStatForm(TRecordDialogContext Context, int StatisticsOn, QWidget* Parent)
    : QDialog(Parent), Ctx(std::move(Context)), StatisticsOn(StatisticsOn) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Statistics"));
  TSessionRecords& r = *Ctx.Records;
  OpenUrl = [this](const QUrl& Url) { OpenWebPage(this, Url); };
  // Uses the context's own save command when there is one, otherwise the records' own. Only the
  // FailedReport outcome brings up a message; other outcomes pass silently.
  SaveStatistics = [this] {
    TSessionRecords& r = *Ctx.Records;
    const TStatisticsSaver::Outcome written = Ctx.SaveStatistics ? Ctx.SaveStatistics() : r.SaveStatistics();
    if (written == TStatisticsSaver::Outcome::FailedReport)
      Ctx.Error(this, QStringLiteral("Error:Unable to write statistics.") + QLatin1Char('\n') + r.Saver().LastError());
  };

  TabControl1 = new QTabBar(this);
  TabControl1->setExpanding(true);
  TabControl1->setDrawBase(false);
  for (const char* t : {"Total", "Today", "Current session"}) TabControl1->addTab(QString::fromLatin1(t));

  Label1 = new QLabel(QStringLiteral("Click appropriate column header button to sort"), this);
  Panel1 = new QFrame(this);
  Statistics_SG = makeGrid(Panel1);
  // A view does not take ownership of its delegate, so the grid is also made its parent and
  // deletes it.
  Statistics_SG->setItemDelegate(new TStatCellDelegate(*this, false, Statistics_SG));
  Statistics_SG->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Statistics_SG->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Statistics_SG->setContextMenuPolicy(Qt::PreventContextMenu);
  // Mouse presses reach a table's viewport, not the table itself, so the filter for the right
  // button has to sit there.
  Statistics_SG->viewport()->installEventFilter(this);
  HeaderControl1 = Statistics_SG->horizontalHeader();
  HeaderControl1->setSectionsClickable(true);
  HeaderControl1->setHighlightSections(false);
  HeaderControl1->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Statistics_SG->setHorizontalHeaderLabels({QStringLiteral("Game"), QStringLiteral("Total"), QStringLiteral("Won"),
                                            QStringLiteral("Lost"), QStringLiteral("W/L Ratio"), QStringLiteral("Score"),
                                            QStringLiteral("Average"), QStringLiteral("Best Time")});
  auto* panelLayout = new QVBoxLayout(Panel1);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->addWidget(Statistics_SG);

  Panel2 = new QFrame(this);
  Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  TotalGrid = makeGrid(Panel2);
  TotalGrid->setItemDelegate(new TStatCellDelegate(*this, true, TotalGrid));
  TotalGrid->horizontalHeader()->hide();
  TotalGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TotalGrid->setSelectionMode(QAbstractItemView::NoSelection);
  TotalGrid->setFocusPolicy(Qt::NoFocus);
  TotalGrid->setFrameStyle(QFrame::NoFrame);
  TotalGrid->setRowCount(1);
  // The totals stay under their columns when the table scrolls sideways.
  connect(Statistics_SG->horizontalScrollBar(), &QScrollBar::valueChanged, TotalGrid->horizontalScrollBar(),
          &QScrollBar::setValue);
  auto* totalsLayout = new QVBoxLayout(Panel2);
  totalsLayout->setContentsMargins(1, 1, 1, 1);
  totalsLayout->addWidget(TotalGrid);

  Label3 = new QLabel(this);
  Label3->setWordWrap(true);
  Label3->setAlignment(Qt::AlignCenter);
  Label3->setMinimumHeight(160);

  sgPopupMenu = new QMenu(this);
  ShowGraph1 = sgPopupMenu->addAction(QStringLiteral("Show &Graph"));

  Label2 = new QLabel(QStringLiteral("Player"), this);
  Player_CB = new QComboBox(this);
  KeepRecordComboNarrow(*Player_CB);
  Label2->setBuddy(Player_CB);
  Label4 = new QLabel(QStringLiteral("Show"), this);
  Show_CB = new QComboBox(this);
  Show_CB->addItems({QStringLiteral("All games"), QStringLiteral("Played"), QStringLiteral("Not Played"),
                     QStringLiteral("Won"), QStringLiteral("Not won")});
  Label4->setBuddy(Show_CB);
  Button1 = new QPushButton(QStringLiteral("Close"), this);
  Button1->setDefault(true);
  Button3 = new QPushButton(QStringLiteral("&Hi-Scores..."), this);
  LogBtn = new QPushButton(QStringLiteral("&Log..."), this);
  btnHistory = new QPushButton(QStringLiteral("&Score History..."), this);
  Button2 = ThemedButton(QStringLiteral("&Clear..."), this);
  // Stays disabled until SetClearCommand supplies something for it to run.
  Button2->setEnabled(false);
  Button4 = ThemedButton(QStringLiteral("Publish to Web"), this);
  BitBtn1 = new QPushButton(QStringLiteral("Play selected game"), this);
  Button5 = new QPushButton(QStringLiteral("Online statistics"), this);

  auto* page = new QFrame(this);
  page->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(6, 6, 6, 6);
  pageLayout->setSpacing(2);
  pageLayout->addWidget(Label1);
  pageLayout->addWidget(Panel1, 1);
  pageLayout->addWidget(Panel2);
  pageLayout->addWidget(Label3, 1);
  auto* left = new QVBoxLayout;
  left->setSpacing(0);
  left->addWidget(TabControl1);
  left->addWidget(page, 1);

  auto* right = new QVBoxLayout;
  right->addWidget(Button1);
  right->addSpacing(10);
  right->addWidget(Label2);
  right->addWidget(Player_CB);
  right->addWidget(Label4);
  right->addWidget(Show_CB);
  right->addSpacing(10);
  for (QPushButton* b : std::initializer_list<QPushButton*>{Button3, LogBtn, btnHistory, Button2, Button4, BitBtn1, Button5})
    right->addWidget(b);
  right->addStretch(1);
  auto* main = new QHBoxLayout(this);
  main->addLayout(left, 1);
  main->addLayout(right);

  // FormCreate: the stored period and view, the active player.
  {
    const QSignalBlocker quietTabs(TabControl1);
    const QSignalBlocker quietShow(Show_CB);
    const QSignalBlocker quietPlayer(Player_CB);
    // A stored period outside the tabs, such as -1 or 7, falls back to the first tab; the view on
    // the next line is treated likewise.
    TabControl1->setCurrentIndex(r.S.StatPeriod >= 0 && r.S.StatPeriod <= PeriodSession ? r.S.StatPeriod : 0);
    Show_CB->setCurrentIndex(r.S.StatShow >= 0 && r.S.StatShow <= ViewNotWon ? r.S.StatShow : 0);
    // The combo's index is used directly as an index into Players.Players, so the names must stay
    // in the order of the players.
    Player_CB->addItems(r.Players.Names());
    Player_CB->setCurrentIndex(r.Players.Active_Player);
  }

  connect(Button1, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(LogBtn, &QPushButton::clicked, this, [this] { LogBtnClick(); });
  connect(btnHistory, &QPushButton::clicked, this, [this] { btnHistoryClick(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { Statistics_SGDblClick(); });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  connect(ShowGraph1, &QAction::triggered, this, [this] { ShowGraph1Click(); });
  connect(HeaderControl1, &QHeaderView::sectionClicked, this, [this](int c) { HeaderControl1SectionClick(c); });
  // Connected only after the stored values are in place, so opening the dialog fills the table
  // once, by the RebuildGrid call below. Player and view share one handler because both need a
  // full rebuild.
  connect(Player_CB, &QComboBox::currentIndexChanged, this, [this] { Player_CBChange(); });
  connect(Show_CB, &QComboBox::currentIndexChanged, this, [this] { Player_CBChange(); });
  connect(TabControl1, &QTabBar::currentChanged, this, [this] { Group_SBClick(); });
  // While fillGrid replaces the rows the current cell can move by itself. Ignoring that keeps
  // SelectedGameName, which the sort needs to find the row again.
  connect(Statistics_SG, &QTableWidget::currentCellChanged, this, [this](int Row) {
    if (!Filling) Statistics_SGSelectCell(Row);
  });
  connect(Statistics_SG, &QTableWidget::cellClicked, this, [this] { Statistics_SGClick(); });
  connect(Statistics_SG, &QTableWidget::cellDoubleClicked, this, [this] { Statistics_SGDblClick(); });

  layOut();
  RebuildGrid();
  if (StatisticsOn == 1) selectPlayingRow();
}

TStatForm::~TStatForm() = default;

// An empty function is accepted and disables the button again.
void TStatForm::SetClearCommand(std::function<int(int)> Command) {
  Clear = std::move(Command);
  Button2->setEnabled(static_cast<bool>(Clear));
}

// Clamped because a tab bar reports -1 when it has no current tab; that counts as the first
// period.
int TStatForm::periodOf() const { return std::clamp(TabControl1->currentIndex(), 0, int(PeriodSession)); }

QString TStatForm::playingName() const { return GameName(Ctx.Numbers->GameNumber(), &Ctx.Records->CustomGames); }

// Points into the list of players, so the result must not be kept while that list may change. Null
// when no player is chosen or the index lies past the list.
const PlayerStats* TStatForm::ShownPlayerStats() const {
  const auto& players = Ctx.Records->Players.Players;
  const int i = Player_CB->currentIndex();
  return i >= 0 && i < int(players.size()) ? &players[std::size_t(i)] : nullptr;
}

QString TStatForm::ShownPlayerName() const { return Player_CB->currentText(); }

// Standard games are read straight from the shown player's array by number. Custom games are
// looked up by name, player and whole day: a time of 45000.75 is passed as 45000. Null means there
// is no player or no game of that number, and callers must check for it.
const GameStatRecord* TStatForm::RecordOf(int Game) {
  if (Game >= 0 && Game < StatRecordsPerPlayer && !IsCustomGameNumber(Game)) {
    const PlayerStats* p = ShownPlayerStats();
    return p ? &p->Records[std::size_t(Game)] : nullptr;
  }
  TCustomGamesList& custom = Ctx.Records->CustomGames;
  const QString name = GameName(Game, &custom);
  if (name.isEmpty()) return nullptr;
  CustomStatsRecord* rec = custom.FindOrAddStats(name, ShownPlayerName(), std::floor(Ctx.NowDays()));
  return rec ? &rec->Stats : nullptr;
}

// Sizes both grids from the table's font. They must get the same column widths, or the totals
// would no longer stand under their columns.
void TStatForm::layOut() {
  // The columns are as wide as the texts they must hold.
  const QFontMetrics fm = Statistics_SG->fontMetrics();
  // The 4 extra pixels leave room for the text offset used by the cell delegate.
  auto w = [&](const QString& s) { return fm.horizontalAdvance(s) + 4; };
  const QScreen* screen = this->screen();
  const bool small = screen && screen->geometry().width() <= 640;
  std::array<int, ColumnCount> widths{};
  widths[ColGame] = w(small ? QStringLiteral("Napoleon Leaves") : QStringLiteral("Napoleon Leaves MoscowL"));
  widths[ColTotal] = widths[ColWon] = widths[ColLost] = w(QStringLiteral("TotalLLL"));
  widths[ColAverage] = w(QStringLiteral("LAverageLI"));
  widths[ColRatio] = w(QStringLiteral("LW/L RatioL1"));
  widths[ColScore] = w(QStringLiteral("LScoreLLLL"));
  widths[ColBestTime] = w(QStringLiteral("LBest TimeLI"));
  int sum = 0;
  for (int c = 0; c < ColumnCount; ++c) {
    Statistics_SG->setColumnWidth(c, widths[std::size_t(c)]);
    TotalGrid->setColumnWidth(c, widths[std::size_t(c)]);
    sum += widths[std::size_t(c)];
  }
  const int rowHeight = fm.height() + 4;
  Statistics_SG->verticalHeader()->setDefaultSectionSize(rowHeight);
  TotalGrid->verticalHeader()->setDefaultSectionSize(fm.height() + 6);
  // Counted in the table's width and in the right margin of Panel2. With a scroll bar of 16 and
  // frames of 1, that margin is 16 + 2 - 2 - 1 = 15. The totals grid is then Width - 2 - 1 - 15 =
  // Width - 18, the same as the table's view, Width - 2 - 16.
  const int scroll = Statistics_SG->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int natural = sum + scroll + 2 * Statistics_SG->frameWidth() + 2;
  // Keeps at least 18 rows visible under the header.
  Statistics_SG->setMinimumHeight(HeaderControl1->sizeHint().height() + 18 * rowHeight);
  Panel2->setFixedHeight(fm.height() + 6 + 2 * Panel2->frameWidth() + 4);
  // The totals' view is as wide as the table's beside its scroll bar, so both scroll
  // to the same places.
  Panel2->layout()->setContentsMargins(
      1, 1, std::max(1, scroll + 2 * Statistics_SG->frameWidth() - 2 * Panel2->frameWidth() - 1), 1);
  // On a small screen the table gives up what the dialog lacks and scrolls sideways,
  // its totals with it; the buttons beside it stay on the screen.
  FitWidthToScreen(*this, natural, natural / 2, [this](int Width) {
    Panel1->setFixedWidth(Width);
    Panel2->setFixedWidth(Width);
    Label3->setFixedWidth(Width);
  });
}

// Reads all records again for the chosen player, period and view, then rebuilds the lists, the
// totals and the rows. Sort directions start over, so a column sorted earlier begins ascending
// again.
void TStatForm::RebuildGrid() {
  SortDirections.fill(-1);
  // StatisticsOn has three meanings: 1 shows the tables, 0 shows the text about the disabled
  // option, and any other value the text about the toolbar button. The lists are filled in each
  // case; only the visible parts differ.
  const bool on = StatisticsOn == 1;
  Panel1->setVisible(on);
  Panel2->setVisible(on);
  Label1->setVisible(on);
  Label3->setVisible(!on);
  if (StatisticsOn == 0)
    Label3->setText(QStringLiteral(
        "Statistics disabled. Check \"Collect Statistics\" option on Miscellaneous tab of Options dialog to enable "
        "statistics."));
  else if (!on)
    Label3->setText(QStringLiteral(
        "You have \"Show Next Move\" button included in the toolbar. It disables your statistics. Remove this button "
        "from the toolbar to enable statistics again."));

  // AddGameRow appends, so lists left from the previous view would show up as extra rows.
  for (auto& l : ColumnLists) l.clear();
  for (auto& g : ColumnGames) g.clear();
  AnyPlayed = false;
  Totals sum;
  for (int g = 0; g < GameCount; ++g) AddGameRow(g, sum);
  for (int i = 0; i < Ctx.Records->CustomGames.GameCount(); ++i) AddGameRow(FirstCustomGameNumber + i, sum);

  // The totals row; its ratio and average come from the summed counts.
  const QStringList totals = {QStringLiteral("Total: ") + integer(sum.Rows),
                              integer(sum.Played),
                              integer(sum.Won),
                              integer(sum.Lost),
                              ratioText(sum.Won, sum.Played),
                              integer(sum.Score),
                              averageText(sum.Score, sum.Played),
                              sum.BestMinimum <= kShownBestTime ? FormatGameTime(sum.BestMinimum) : QString()};
  // The grid owns its items and deletes the old one when a new one is set, so repeated rebuilds do
  // not pile them up.
  for (int c = 0; c < ColumnCount; ++c) TotalGrid->setItem(0, c, new QTableWidgetItem(totals[c]));

  // The table sorted by name, which leaves "Game" at 1.
  HeaderControl1SectionClick(ColGame);

  Button4->setEnabled(AnyPlayed && on);
  // Must follow the sort, which fills the table. In an empty view row 0 is the blank placeholder,
  // and its empty name disables the button.
  BitBtn1->setEnabled(!Cell(ColGame, 0).isEmpty() && on);
  // Needed after BitBtn1 is set: selecting a row during the sort may have run this already with
  // the button's old state.
  Statistics_SGClick();
}

// Adds one game to the column lists and to Sum, unless the view filter leaves it out. A game left
// out does not count in the totals either.
void TStatForm::AddGameRow(int Game, Totals& Sum) {
  const GameStatRecord* rec = RecordOf(Game);
  if (!rec) return;
  const int period = periodOf();
  PeriodValues v = valuesOf(*rec, period);
  // In the total period the best time has no say in the Played and Not Played views. For today or
  // the session, a game with no counts but a nonzero best time passes as played.
  const double periodBest = period == PeriodTotal ? 0 : v.Best;
  const qint64 played = qint64(v.Lost) + v.Won;
  switch (Show_CB->currentIndex()) {
    case ViewPlayed:
      if (played == 0 && periodBest == 0) return;
      break;
    case ViewNotPlayed:
      if (!(played == 0 && periodBest == 0)) return;
      break;
    case ViewWon:
      if (v.Won == 0) return;
      break;
    case ViewNotWon:
      // Not won means played without a win; a game never played in this period belongs to Not
      // Played and is left out here.
      if (!(v.Won == 0 && played > 0)) return;
      break;
    default: break;
  }
  // A best time no clock can show (a damaged file) counts as none, and so does the
  // total's.
  if (!std::isfinite(v.Best)) {
    v.Best = 0;
    Sum.BestMinimum = 0;
  } else if (v.Best > 1e-10 && v.Best < Sum.BestMinimum) {
    Sum.BestMinimum = v.Best;
  }
  // The index in this list is the column number, so the order must match the header labels and the
  // totals row.
  const QStringList cells = {GameName(Game, &Ctx.Records->CustomGames),
                             integer(played),
                             integer(v.Won),
                             integer(v.Lost),
                             ratioText(v.Won, played),
                             integer(v.Score),
                             averageText(v.Score, played),
                             v.Best != 0 ? FormatGameTime(v.Best) : QString()};
  for (int c = 0; c < ColumnCount; ++c) {
    ColumnLists[std::size_t(c)].append(cells[c]);
    // Kept in step with ColumnLists: entry i of both belongs to the same game, and the sort has to
    // move them together.
    ColumnGames[std::size_t(c)].push_back(Game);
  }
  ++Sum.Rows;
  Sum.Played += played;
  Sum.Won += v.Won;
  Sum.Lost += v.Lost;
  Sum.Score += v.Score;
  // Looks at the lifetime counts even when another period is shown, because the published text is
  // made from those.
  if (rec->Lost + rec->Won > 0) AnyPlayed = true;
}

// Puts the rows in the given order, fetching each cell's text by game number. An empty Order
// leaves one blank row marked with game -1, which the handlers take as no game.
void TStatForm::fillGrid(const std::vector<int>& Order) {
  // Order: the game of each row, top down.
  Filling = true;
  Statistics_SG->setUpdatesEnabled(false);
  const int n = int(Order.size());
  Statistics_SG->clearContents();
  // Never less than one row, so there is always a row 0 to hold the placeholder.
  Statistics_SG->setRowCount(std::max(1, n));
  std::array<QHash<int, int>, ColumnCount> where;
  // Each column's lists are sorted on their own, so a game can sit at a different index in each.
  // If Game holds {3, 7} and Won holds {7, 3}, a sort by Won starts with game 7 and takes its name
  // from index 1 of the Game lists. These maps give that index without a search per cell.
  for (int c = 0; c < ColumnCount; ++c)
    for (std::size_t i = 0; i < ColumnGames[std::size_t(c)].size(); ++i)
      where[std::size_t(c)].insert(ColumnGames[std::size_t(c)][i], int(i));
  for (int row = 0; row < n; ++row) {
    const int game = Order[std::size_t(row)];
    for (int c = 0; c < ColumnCount; ++c) {
      auto* item = new QTableWidgetItem(ColumnLists[std::size_t(c)][where[std::size_t(c)].value(game)]);
      item->setData(Qt::UserRole, game);
      Statistics_SG->setItem(row, c, item);
    }
  }
  if (n == 0)
    for (int c = 0; c < ColumnCount; ++c) {
      auto* item = new QTableWidgetItem(QString());
      item->setData(Qt::UserRole, -1);
      Statistics_SG->setItem(0, c, item);
    }
  Statistics_SG->setUpdatesEnabled(true);
  Filling = false;
}

// Sorts one column's texts and game numbers ascending, rebuilds the rows from that order, and
// turns the direction for the next click. Lists of other columns keep their own order.
void TStatForm::HeaderControl1SectionClick(int Column) {
  if (Column < 0 || Column >= ColumnCount) return;
  QStringList& strings = ColumnLists[std::size_t(Column)];
  std::vector<int>& games = ColumnGames[std::size_t(Column)];
  // Names and best times are compared as text, the remaining columns as numbers; as text "10"
  // would come before "9".
  if (Column == ColGame || Column == ColBestTime) {
    std::vector<int> idx(games.size());
    for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = int(i);
    // An order of indexes is sorted instead of the texts, so one result can be applied to both
    // lists. Stable sorting leaves equal texts in their previous order.
    std::stable_sort(idx.begin(), idx.end(),
                     [&](int A, int B) { return caselessCollator().compare(strings[A], strings[B]) < 0; });
    QStringList s;
    std::vector<int> g;
    for (int i : idx) {
      s.append(strings[i]);
      g.push_back(games[std::size_t(i)]);
    }
    strings = s;
    games = g;
  } else {
    try {
      SortNumericStrings(strings, &games);
    } catch (const EConvertError&) {
      // Leaves before the rows are refilled and before the direction turns, so the table on screen
      // stays as it was.
      return;  // every cell of these columns is a number written here
    }
  }
  // Rows by the sorted list: top down, or bottom up when the column was sorted before.
  const int n = int(games.size());
  std::vector<int> order(static_cast<std::size_t>(n));
  int& direction = SortDirections[std::size_t(Column)];
  // With games {4, 9, 2} in sorted order, direction -1 gives rows 4, 9, 2 and direction 1 gives 2,
  // 9, 4.
  for (int r = 0; r < n; ++r) order[std::size_t(direction == -1 ? r : n - 1 - r)] = games[std::size_t(r)];
  fillGrid(order);
  direction = -direction;
  // The rows have moved, so the chosen game is found again by name; otherwise the highlight would
  // stay at its old position on another game.
  selectGameName(SelectedGameName);
}

// Does nothing when the name is empty or the game is not in the present view; the remembered name
// is left as it is.
void TStatForm::selectGameName(const QString& Name) {
  if (Name.isEmpty()) return;
  for (int row = 0; row < RowCount(); ++row)
    if (Cell(ColGame, row) == Name) {
      SelectRow(row);
      return;
    }
}

void TStatForm::selectPlayingRow() {
  const QString name = playingName();
  for (int row = 0; row < RowCount(); ++row)
    if (Cell(ColGame, row) == name) {
      // Set here as well because the grid sends no change signal when this cell is already
      // current.
      SelectedGameName = name;
      SelectRow(row);
      Statistics_SG->scrollToItem(Statistics_SG->item(row, 0), QAbstractItemView::PositionAtBottom);
      break;
    }
  Statistics_SGClick();
}

void TStatForm::Player_CBChange() {
  setWindowTitle(QStringLiteral("Statistics for player '") + Player_CB->currentText() + QStringLiteral("'"));
  THourglass wait;
  RebuildGrid();
}

void TStatForm::Group_SBClick() {
  THourglass wait;
  RebuildGrid();
  // Row 0 is chosen first as a fallback: if the view leaves out the game being played, the next
  // step finds no row and this one stays selected.
  SelectRow(0);
  if (StatisticsOn == 1) selectPlayingRow();
}

void TStatForm::Statistics_SGSelectCell(int Row) {
  if (Row >= 0 && Row < RowCount()) SelectedGameName = Cell(ColGame, Row);
  Statistics_SGClick();
}

// Brings Button5 in line with the current row: online statistics are offered for standard games
// only, not for custom ones or the placeholder.
void TStatForm::Statistics_SGClick() {
  const int game = RowGame(CurrentRow());
  Button5->setEnabled(BitBtn1->isEnabled() && game >= 0 && !IsCustomGameNumber(game));
}

// Serves both a double click and the play button. A disabled button does not stop a double click
// on the table, hence the first test.
void TStatForm::Statistics_SGDblClick() {
  if (!BitBtn1->isEnabled()) return;
  const int game = RowGame(CurrentRow());
  if (game < 0) return;
  TGameNumbers& n = *Ctx.Numbers;
  // The old number must be saved before the new one is set, or the previous game would be the
  // chosen one itself.
  n.SetPreviousGameNumber(n.GameNumber());
  n.SetGameNumber(game);
  done(ModalResult::PlayChosen);
}

// Remembers the game under the mouse and tells whether a menu should open. The click can be below
// the last row (-1) or on the placeholder, whose Won cell is empty; both give false.
bool TStatForm::PrepareGraphMenu(int Row) {
  if (Row < 0 || Row >= RowCount() || Cell(ColWon, Row).isEmpty()) return false;
  // Kept in a member because the menu opens without waiting, and ShowGraph1Click runs later, when
  // the current row may be a different one.
  GraphGame = RowGame(Row);
  const GameStatRecord* rec = GraphGame >= 0 ? RecordOf(GraphGame) : nullptr;
  ShowGraph1->setEnabled(rec && rec->Lost + rec->Won != 0);
  return true;
}

void TStatForm::ShowGraph1Click() {
  const GameStatRecord* rec = GraphGame >= 0 ? RecordOf(GraphGame) : nullptr;
  if (!rec) return;
  const QString name = GameName(GraphGame, &Ctx.Records->CustomGames);
  const PeriodValues v = valuesOf(*rec, periodOf());
  ShowWinLossPie(Ctx, name, v.Won, v.Lost, this);
}

void TStatForm::Button2Click() {
  if (!Clear) return;
  // Clear gets the index of the player shown, not of the active one. Any result but Ok leaves the
  // file and the table untouched.
  if (Clear(Player_CB->currentIndex()) != ModalResult::Ok) return;
  // Cleared: the file keeps it now, and the table shows it.
  if (SaveStatistics) SaveStatistics();
  RebuildGrid();
}

// Opens the hi-scores of the game being played, whichever row is selected.
void TStatForm::Button3Click() { ShowHiScores(Ctx, Ctx.Numbers->GameNumber(), this); }

void TStatForm::LogBtnClick() {
  TDLog log(Ctx, this);
  // The log of the player shown here (its caption follows the choice).
  if (log.Player_CB->currentIndex() != Player_CB->currentIndex())
    log.Player_CB->setCurrentIndex(Player_CB->currentIndex());
  log.setWindowTitle(QStringLiteral("Log for player '") + Player_CB->currentText() + QStringLiteral("'"));
  // A replay chosen in the log has to close this dialog too, so the same result is handed on to
  // the caller.
  if (Ctx.RunModal(log) == ModalResult::Replay) done(ModalResult::Replay);
}

void TStatForm::btnHistoryClick() { ShowScoreHistory(Ctx, this); }

QString TStatForm::BuildPublishText() const {
  const PlayerStats* p = ShownPlayerStats();
  // The orv:: prefix is needed: inside the class the method of the same name hides the free
  // function.
  return p ? orv::BuildPublishText(*p, ShownPlayerName(), Ctx.Records->Paths.Log) : QString();
}

// Opens the publishing form with the player's stored details and the text for the web, then takes
// back the details whatever result the form ended with.
void TStatForm::Button4Click() {
  auto& players = Ctx.Records->Players.Players;
  const int i = Player_CB->currentIndex();
  if (i < 0 || i >= int(players.size())) return;
  TWebPubForm pub(this);
  pub.SetPublishStrings(players[std::size_t(i)].PublishName, players[std::size_t(i)].PublishPlace,
                        players[std::size_t(i)].PublishEmail);
  pub.StatisticsText = BuildPublishText();
  Ctx.RunModal(pub);
  // Called before the form's strings are read below.
  pub.FormClose();
  // Kept in the player's block; the statistics file takes them at its next save.
  PlayerStats& p = players[std::size_t(i)];
  // Each string goes to ANSI with a limit of kPublishStringMax and back, so the player's block
  // holds only what survives that conversion.
  auto cut = [](const QString& s) { return fromAnsi(toAnsi(s, kPublishStringMax)); };
  p.PublishName = cut(pub.PublishName);
  p.PublishPlace = cut(pub.PublishPlace);
  p.PublishEmail = cut(pub.PublishEmail);
}

void TStatForm::Button5Click() {
  const int game = RowGame(CurrentRow());
  if (game < 0 || IsCustomGameNumber(game) || !Button5->isEnabled()) return;
  // No custom list is passed to GameName, since custom games have been turned away above.
  if (OpenUrl) OpenUrl(QUrl(OnlineStatisticsUrl(GameName(game))));
}

void TStatForm::FormClose() {
  Ctx.Records->S.StatPeriod = TabControl1->currentIndex();
  Ctx.Records->S.StatShow = Show_CB->currentIndex();
}

// Buttons, Esc and the window's close button all end in done, so the period and view are stored
// however the dialog is left.
void TStatForm::done(int Result) {
  FormClose();
  QDialog::done(Result);
}

int TStatForm::RowCount() const { return Statistics_SG->rowCount(); }

QString TStatForm::Cell(int Column, int Row) const {
  const QTableWidgetItem* item = Statistics_SG->item(Row, Column);
  return item ? item->text() : QString();
}

// Returns -1 for no row, a missing item or the placeholder, so callers need only test for a
// negative number.
int TStatForm::RowGame(int Row) const {
  const QTableWidgetItem* item = Row >= 0 ? Statistics_SG->item(Row, ColGame) : nullptr;
  return item ? item->data(Qt::UserRole).toInt() : -1;
}

int TStatForm::CurrentRow() const { return Statistics_SG->currentRow(); }

void TStatForm::SelectRow(int Row) {
  if (Row < 0 || Row >= RowCount()) return;
  // Moving the current cell fires currentCellChanged, which updates SelectedGameName and Button5.
  Statistics_SG->setCurrentCell(Row, 0);
  Statistics_SG->selectRow(Row);
}

QString TStatForm::TotalCell(int Column) const {
  const QTableWidgetItem* item = TotalGrid->item(0, Column);
  return item ? item->text() : QString();
}

// Turns "33.3" into "33.3%" in the ratio column and "52" into "$52" in the score and average
// columns. An empty cell stays empty, so the placeholder shows no lone sign.
QString TStatForm::DrawnText(int Column, const QString& Cell) {
  if (Cell.isEmpty()) return Cell;
  if (Column == ColRatio) return Cell + QLatin1Char('%');
  if (Column == ColScore || Column == ColAverage) return QLatin1Char('$') + Cell;
  return Cell;
}

bool TStatForm::IsPlayingRow(int Row) const {
  const QString name = Cell(ColGame, Row);
  // The empty test keeps the placeholder row from turning lime if the game being played has no
  // name.
  return !name.isEmpty() && name == playingName();
}

// A right press on the table opens the graph menu for the row under the mouse. It is swallowed
// even when no menu opens, so it does not move the selection; other events pass on.
bool TStatForm::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == Statistics_SG->viewport() && Event->type() == QEvent::MouseButtonPress) {
    auto* m = static_cast<QMouseEvent*>(Event);
    if (m->button() == Qt::RightButton) {
      if (PrepareGraphMenu(Statistics_SG->rowAt(m->position().toPoint().y())))
        sgPopupMenu->popup(m->globalPosition().toPoint());
      return true;
    }
  }
  return QDialog::eventFilter(Watched, Event);
}

// Runs the dialog until it closes and returns its result, by which the caller learns of PlayChosen
// or Replay.
int ShowStatistics(const TRecordDialogContext& Context, int StatisticsOn, QWidget* Parent,
                   std::function<int(int)> Clear) {
  TStatForm dlg(Context, StatisticsOn, Parent);
  // The constructor sets only a plain caption, and Player_CBChange runs only on a later change, so
  // the first player's name is put in here.
  dlg.setWindowTitle(QStringLiteral("Statistics for player '") + Context.Records->ActivePlayerName() +
                     QStringLiteral("'"));
  if (Clear) dlg.SetClearCommand(std::move(Clear));
  return Context.RunModal(dlg);
}

}  // namespace orv
