/*
 * Shows one player's game log as a sortable table, lets the user edit the comment of a record and
 * starts a replay. ShowRecords is the hub: it resets the sorting, has LoadRecords read the file
 * and filter it into Recs, then resets the grid model and selects the first row. The model holds
 * no records of its own but reads Recs in place, so the list and the model have to change
 * together, under the Filling flag that silences row changes meanwhile. Comments are tied to a
 * record's position in the file and not to its row, because sorting moves the rows.
 */
#include "dialogs/LogDlg.h"

#include <algorithm>
#include <cmath>

#include <QAbstractTableModel>
#include <QCollator>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "dialogs/CommentDlg.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/RecordTextField.h"
#include "dialogs/ChartDialogs.h"
#include "session/GameTables.h"
#include "session/SessionRecords.h"
#include "session/records/LogProc.h"
#include "session/records/RecordFiles.h"

namespace orv {

namespace {

// Game numbers a log record can carry: built-in games, and custom games well past any
// list a player builds. Anything else means the record is damaged.
bool damagedGameNumber(int Game) { return Game < 0 || Game > HighestLoggedGame; }
// Numbers between the built-in and the custom games name nothing and are passed over.
bool unusedGameNumber(int Game) { return Game >= GameCount && Game < FirstCustomGameNumber; }

const QString kDamagedRecords = QStringLiteral("Some records of the log are damaged; they are not shown.");

template <class T>
int signOf(T Difference) {
  // Reduces a difference of whole or floating numbers to -1, 0 or 1, so a time difference of 0.3
  // is not cut to 0 as a cast to int would do.
  return Difference < 0 ? -1 : Difference > 0 ? 1 : 0;
}

const QCollator& caseless() {
  // Built once, at the first comparison, and shared from then on; it keeps the default locale of
  // that moment.
  static const QCollator c = [] {
    QCollator k{QLocale()};
    k.setCaseSensitivity(Qt::CaseInsensitive);
    return k;
  }();
  return c;
}

QString startText(double Start) {
  const QDateTime when = DaysToDateTime(Start);
  if (!when.isValid()) return QString();
  const QLocale l;
  return l.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') + l.toString(when.time(), QLocale::ShortFormat);
}

// The plain text of a cell. The grid model adds the "$" to scores and swaps the comment text for a
// picture, so Cell and the screen differ in those two columns.
QString cellText(const LogRecord& R, int Column, const TCustomGameSource* Custom) {
  switch (Column) {
    case TDLog::ColComment: return R.Comment;
    case TDLog::ColDeal: return QString::number(R.DealNumber);
    case TDLog::ColGame: return LoggedGameName(R.GameNumber, Custom);
    case TDLog::ColStatus: return R.Result != 0 ? QStringLiteral("Won") : QStringLiteral("Lost");
    case TDLog::ColScore: return QString::number(R.Score);
    case TDLog::ColMoves: return QString::number(R.Moves);
    case TDLog::ColStarted: return startText(R.StartTime);
    case TDLog::ColTime: return FormatElapsed(R.ElapsedTime);
    case TDLog::ColPlayer: return R.PlayerName;
    default: return QString();
  }
}

}  // namespace

// The grid: row i shows the record at list index i, or counted from the end after a
// second click on a header.
class TLogGridModel : public QAbstractTableModel {
 public:
  // Keeps a reference to the caller's vector. The vector must outlive every use of the model, and
  // a change in it must be followed by Reset or RowChanged for the view to notice.
  TLogGridModel(const std::vector<LogRecord>& Records, const TCustomGameSource* Custom, QObject* Parent)
      : QAbstractTableModel(Parent), Recs(Records), Custom(Custom), Marker(CommentPicture()) {}

  // A table has no rows below its cells, so a valid parent gets 0; columnCount does the same.
  int rowCount(const QModelIndex& Parent = {}) const override { return Parent.isValid() ? 0 : int(Recs.size()); }
  int columnCount(const QModelIndex& Parent = {}) const override { return Parent.isValid() ? 0 : TDLog::ColumnCount; }

  // Reversal is done here by index alone, with the records left where they are: of 5 records, row
  // 0 shows record 4 when reversed. The row is not checked, so callers have to pass one within the
  // list.
  const LogRecord& Record(int Row) const { return Recs[std::size_t(Reversed ? int(Recs.size()) - 1 - Row : Row)]; }
  QString Cell(int Column, int Row) const { return cellText(Record(Row), Column, Custom); }

  QVariant data(const QModelIndex& Index, int Role) const override {
    if (!Index.isValid() || Index.row() >= rowCount()) return {};
    const int col = Index.column();
    switch (Role) {
      case Qt::DisplayRole:
        // The comment column stays free of text; a picture marks that there is a comment and the
        // tooltip shows it.
        if (col == TDLog::ColComment) return {};
        if (col == TDLog::ColScore) return QStringLiteral("$") + Cell(col, Index.row());
        return Cell(col, Index.row());
      case Qt::DecorationRole:
        if (col == TDLog::ColComment && !Record(Index.row()).Comment.isEmpty()) return Marker;
        return {};
      case Qt::ToolTipRole:
        if (col == TDLog::ColComment) return Record(Index.row()).Comment;
        return {};
      default: return {};
    }
  }

  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override {
    if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole) return {};
    // Indexed by column number, so the order must match the columns. The comment and player
    // columns have no title.
    static const char* titles[] = {"", "Game #", "Game", "Status", "Score", "Moves", "Started", "Time", ""};
    return Section >= 0 && Section < TDLog::ColumnCount ? QString::fromLatin1(titles[Section]) : QString();
  }

  // A model reset makes the view drop its current row and selection, which is why callers select a
  // row again afterwards.
  void Reset(bool Reverse) {
    beginResetModel();
    Reversed = Reverse;
    endResetModel();
  }
  void RowChanged(int Row) { emit dataChanged(index(Row, 0), index(Row, TDLog::ColumnCount - 1)); }

 private:
  const std::vector<LogRecord>& Recs;
  const TCustomGameSource* Custom;
  QPixmap Marker;
  bool Reversed = false;
};

// --- the numeric sort and the comparators ---

void SortNumericStrings(QStringList& Strings, std::vector<int>* Objects) {
  const QLocale locale;
  // Reads the text by the rules of the current locale, ignoring blanks around it, and throws on
  // anything that is not a number.
  auto number = [&](const QString& Text) {
    bool ok = false;
    const double v = locale.toDouble(Text.trimmed(), &ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(Text).toStdString());
    return v;
  };
  // Exchange sort, ascending by number, so "9" comes before "10". From "30", "5", "12" the first
  // pass makes "5", "30", "12" and the second "5", "12", "30". Texts are parsed again at each
  // comparison, which suits short lists only; with fewer than two entries nothing is parsed and so
  // nothing can throw.
  const qsizetype n = Strings.size();
  for (qsizetype i = 0; i + 1 < n; ++i)
    for (qsizetype j = i + 1; j < n; ++j)
      if (number(Strings[j]) < number(Strings[i])) {
        Strings.swapItemsAt(i, j);
        // Objects follow their strings. Since j is the larger index, testing it covers i as well.
        if (Objects && std::size_t(j) < Objects->size()) std::swap((*Objects)[std::size_t(i)], (*Objects)[std::size_t(j)]);
      }
}

int LogCompareComment(const LogRecord& A, const LogRecord& B) { return caseless().compare(A.Comment, B.Comment); }
int LogCompareDeal(const LogRecord& A, const LogRecord& B) { return signOf(qint64(A.DealNumber) - qint64(B.DealNumber)); }
// Compares the names as shown, so games without a name sort by their substitute text.
int LogCompareGameName(const LogRecord& A, const LogRecord& B, const TCustomGameSource* Custom) {
  return caseless().compare(LoggedGameName(A.GameNumber, Custom), LoggedGameName(B.GameNumber, Custom));
}
// Any nonzero result is a win, and wins sort after losses.
int LogCompareResult(const LogRecord& A, const LogRecord& B) { return int(A.Result != 0) - int(B.Result != 0); }
// Compared by sign, so that scores far apart cannot overflow the difference.
int LogCompareScore(const LogRecord& A, const LogRecord& B) { return signOf(qint64(A.Score) - qint64(B.Score)); }
int LogCompareMoves(const LogRecord& A, const LogRecord& B) { return signOf(qint64(A.Moves) - qint64(B.Moves)); }
int LogCompareStart(const LogRecord& A, const LogRecord& B) { return signOf(A.StartTime - B.StartTime); }
int LogCompareTime(const LogRecord& A, const LogRecord& B) { return signOf(A.ElapsedTime - B.ElapsedTime); }

bool LoggedGameExists(int GameNumber, const TCustomGameSource* Custom) {
  return !GameName(GameNumber, Custom).isEmpty();
}

// Never empty: a number without a name yields a text containing the number, so the cell is filled
// and the column still sorts.
QString LoggedGameName(int GameNumber, const TCustomGameSource* Custom) {
  const QString name = GameName(GameNumber, Custom);
  return name.isEmpty() ? QStringLiteral("(unknown game %1)").arg(GameNumber) : name;
}

// --- the dialog ---

TDLog::TDLog(TRecordDialogContext Context, QWidget* Parent) : QDialog(Parent), Ctx(std::move(Context)) {
  setWindowFlags(Qt::Dialog | Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  TSessionRecords& r = *Ctx.Records;
  // Has to be set before ShowRecords runs, because LoadRecords keeps only this player's records.
  PlayerName = r.ActivePlayerName();
  setWindowTitle(QStringLiteral("Log for player '") + PlayerName + QStringLiteral("'"));

  Label1 = new QLabel(QStringLiteral("Click appropriate column header button to sort"), this);
  Panel1 = new QFrame(this);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  sgLog = new QTableView(Panel1);
  // Recs is still empty here; the model sees the records once ShowRecords has filled the list and
  // reset it.
  Model = new TLogGridModel(Recs, &r.CustomGames, this);
  sgLog->setModel(Model);
  sgLog->setSelectionBehavior(QAbstractItemView::SelectRows);
  sgLog->setSelectionMode(QAbstractItemView::SingleSelection);
  // Whole rows are chosen: Tab leaves the table for the next control instead of
  // walking its cells, so the keys reach the rest of the dialog.
  sgLog->setTabKeyNavigation(false);
  sgLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgLog->verticalHeader()->hide();
  sgLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  sgLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  sgLog->setWordWrap(false);
  sgLog->setTextElideMode(Qt::ElideRight);
  HeaderControl1 = sgLog->horizontalHeader();
  HeaderControl1->setSectionsClickable(true);
  HeaderControl1->setHighlightSections(false);
  HeaderControl1->setSectionResizeMode(QHeaderView::Fixed);
  HeaderControl1->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  auto* panelLayout = new QVBoxLayout(Panel1);
  panelLayout->setContentsMargins(2, 2, 2, 2);
  panelLayout->addWidget(sgLog);

  Label2 = new QLabel(QStringLiteral("Player"), this);
  Player_CB = new QComboBox(this);
  KeepRecordComboNarrow(*Player_CB);
  Label2->setBuddy(Player_CB);
  lbFilter = new QLabel(QStringLiteral("Filter log records"), this);
  cbRecords = new QComboBox(this);
  cbRecords->addItems({QStringLiteral("All records"), QStringLiteral("Today"), QStringLiteral("Current Session"),
                       QStringLiteral("Lost games"), QStringLiteral("Won games")});
  lbFilter->setBuddy(cbRecords);
  Button1 = new QPushButton(QStringLiteral("&OK"), this);
  Button1->setDefault(true);
  btnGraph = new QPushButton(QStringLiteral("Score &History..."), this);
  bnReplay = new QPushButton(QStringLiteral("&Replay the game"), this);

  Bevel3 = new QFrame(this);
  Bevel3->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Image1 = new QLabel(Bevel3);
  Image1->setPixmap(CommentPicture());
  lbComment = new QLabel(QStringLiteral("Comment for selected game:"), Bevel3);
  edComment = new QLineEdit(Bevel3);
  MakeRecordTextField(edComment, LogCommentMax);
  // Lets eventFilter see the edit lose the focus, which is when a changed comment is written.
  edComment->installEventFilter(this);
  auto* bevelLayout = new QHBoxLayout(Bevel3);
  bevelLayout->setContentsMargins(6, 4, 5, 4);
  bevelLayout->addWidget(Image1);
  bevelLayout->addWidget(lbComment);
  bevelLayout->addWidget(edComment, 1);

  auto* right = new QVBoxLayout;
  right->addWidget(Label2);
  right->addWidget(Player_CB);
  right->addSpacing(8);
  right->addWidget(lbFilter);
  right->addWidget(cbRecords);
  right->addStretch(1);
  right->addWidget(btnGraph);
  right->addWidget(bnReplay);
  right->addSpacing(8);
  right->addWidget(Button1);

  auto* grid = new QGridLayout(this);
  grid->setHorizontalSpacing(6);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Panel1, 1, 0);
  grid->addLayout(right, 1, 1);
  grid->addWidget(Bevel3, 2, 0);
  grid->setRowStretch(1, 1);

  {
    const QSignalBlocker quiet(Player_CB);
    Player_CB->addItems(r.Players.Names());
    Player_CB->setCurrentIndex(r.Players.Active_Player);
    const QSignalBlocker quietFilter(cbRecords);
    // 20 and 21 (the last 30 and 7 days) have no entry: the list then shows none.
    cbRecords->setCurrentIndex(r.S.Filter >= 0 && r.S.Filter < cbRecords->count() ? r.S.Filter : -1);
  }

  connect(Button1, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
  connect(btnGraph, &QPushButton::clicked, this, [this] { btnGraphClick(); });
  connect(bnReplay, &QPushButton::clicked, this, [this] { bnReplayClick(); });
  connect(HeaderControl1, &QHeaderView::sectionClicked, this, [this](int s) { HeaderControl1SectionClick(s); });
  connect(Player_CB, &QComboBox::currentIndexChanged, this, [this] { Player_CBChange(); });
  connect(cbRecords, &QComboBox::currentIndexChanged, this, [this] { cbRecordsChange(); });
  // The selection model exists only since setModel above, so this connection cannot be made
  // earlier. While Filling is set the list is being replaced or sorted, and row changes caused by
  // that must not touch the comment edit.
  connect(sgLog->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& now) {
    if (!Filling) sgLogSelectCell(now.row());
  });

  {
    THourglass wait;
    ShowRecords();
  }
}

TDLog::~TDLog() = default;

void TDLog::layOutGrid() {
  // Column widths are measured from sample texts in the grid's font, so they follow the font in
  // use. The table's natural width is their sum plus the scroll bar and 20 pixels of slack.
  const QFontMetrics fm = sgLog->fontMetrics();
  const int margin = 12;
  auto text = [&](const QString& s) { return fm.horizontalAdvance(s) + margin; };
  const QLocale l;
  const bool amPm = !l.amText().isEmpty();
  std::array<int, ColumnCount> w{};
  w[ColComment] = 21;
  w[ColDeal] = text(QStringLiteral("00000000001L"));
  w[ColGame] = text(QStringLiteral("Napoleon Leaves MoscowL")) + 2;
  w[ColStatus] = text(QStringLiteral("Status")) + 8;
  w[ColScore] = text(QStringLiteral("Score")) + 8;
  w[ColMoves] = text(QStringLiteral("Moves")) + 8;
  // Two more characters make room for the AM or PM mark in locales that have one.
  w[ColStarted] = text(QStringLiteral("00000000000L00:00") + (amPm ? QStringLiteral("00") : QString()));
  w[ColTime] = text(QStringLiteral("00000000")) + 3;
  w[ColPlayer] = 0;
  int sum = 0;
  for (int c = 0; c < ColumnCount; ++c) {
    sgLog->setColumnWidth(c, w[std::size_t(c)]);
    sum += w[std::size_t(c)];
  }
  sgLog->setColumnHidden(ColPlayer, true);
  sgLog->verticalHeader()->setDefaultSectionSize(fm.boundingRect(QStringLiteral("T")).height() + 4 + 2);
  sgLog->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Room for the header and 16 rows.
  sgLog->setMinimumHeight(HeaderControl1->sizeHint().height() + 16 * sgLog->verticalHeader()->defaultSectionSize());
  const int scroll = sgLog->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int natural = sum + 20 + scroll;
  // On a small screen the table gives up what the dialog lacks and scrolls sideways;
  // the list, the filter and the buttons beside it stay on the screen.
  FitWidthToScreen(*this, natural, natural / 2, [this](int Width) { Panel1->setFixedWidth(Width); });
}

void TDLog::ShowRecords() {
  // The edit and the replay button are set from the new list further down, so an empty log leaves
  // both disabled.
  edComment->setEnabled(false);
  // -1 means that the next click on a header sorts ascending, so a new list forgets earlier
  // clicks.
  SortDirections.fill(-1);
  layOutGrid();
  Filling = true;
  LoadRecords();
  Model->Reset(false);
  Filling = false;
  const bool any = !Recs.empty();
  edComment->setEnabled(any);
  bnReplay->setEnabled(any);
  // Selecting the row may already have shown its comment through the signal. The call below does
  // not rely on that, and for an empty list it clears the edit.
  if (any) SelectRow(0);
  showCommentOf(any ? 0 : -1);
}

// Reads the whole log anew and keeps what passes the filter, belongs to the player and names a
// usable game. If the log cannot be read the list stays empty, without a message.
void TDLog::LoadRecords() {
  Recs.clear();
  const TSessionRecords& r = *Ctx.Records;
  const std::optional<std::vector<LogRecord>> all = ReadLogRecords(r.Paths.Log);
  if (!all) return;
  // Taken once, so that all records are judged against the same moment.
  const double now = Ctx.NowDays();
  const int filter = r.S.Filter;
  bool damaged = false;
  std::vector<LogRecord> kept;
  for (const LogRecord& rec : *all) {
    bool pass = true;
    switch (filter) {
      case FilterToday: pass = InLogPeriod(rec, LogPeriod::Today, now, r.S.RunCounter); break;
      case FilterLast30Days: pass = InLogPeriod(rec, LogPeriod::Last30Days, now, r.S.RunCounter); break;
      case FilterLast7Days: pass = InLogPeriod(rec, LogPeriod::Last7Days, now, r.S.RunCounter); break;
      case FilterSession: pass = InLogPeriod(rec, LogPeriod::CurrentSession, now, r.S.RunCounter); break;
      case FilterLost: pass = rec.Result == 0; break;
      case FilterWon: pass = rec.Result != 0; break;
      // Other filter values let every record pass.
      default: break;
    }
    // The player and the filter are tested before the damage, so a damaged record that would not
    // have been listed anyway causes no message.
    if (!pass || rec.PlayerName != PlayerName || unusedGameNumber(rec.GameNumber)) continue;
    // A damaged record is left out on its own: the log keeps every other record, the
    // other players' included.
    if (damagedGameNumber(rec.GameNumber)) {
      damaged = true;
      continue;
    }
    kept.push_back(rec);  // Position is the record's place in the file
  }
  // Turns the file order round: kept positions 0, 1, 2 are listed as 2, 1, 0. Position still holds
  // the place in the file, which writing a comment needs.
  Recs.assign(kept.rbegin(), kept.rend());
  // The log is read again at each change of player or filter; the flag limits the message to one
  // for the life of the dialog.
  if (damaged && !DamageReported) {
    DamageReported = true;
    Ctx.Error(this, kDamagedRecords);
  }
}

int TDLog::RowCount() const { return Model->rowCount(); }
QString TDLog::Cell(int Column, int Row) const { return Model->Cell(Column, Row); }
const LogRecord& TDLog::RowRecord(int Row) const { return Model->Record(Row); }
int TDLog::CurrentRow() const { return sgLog->currentIndex().isValid() ? sgLog->currentIndex().row() : -1; }

void TDLog::SelectRow(int Row) {
  // Rows outside the list are ignored, so the -1 of CurrentRow may be passed in as it is.
  if (Row < 0 || Row >= RowCount()) return;
  sgLog->setCurrentIndex(Model->index(Row, ColDeal));
  sgLog->selectRow(Row);
}

void TDLog::showCommentOf(int Row) {
  if (Row < 0 || Row >= RowCount()) {
    // Detaches the edit from its record, so that leaving it later finds nothing to write to.
    CommentPosition = -1;
    edComment->clear();
    return;
  }
  const LogRecord& rec = RowRecord(Row);
  CommentPosition = rec.Position;
  edComment->setText(rec.Comment);
  // Narrows what ShowRecords allowed: a record can be listed while its game no longer exists, and
  // then it offers no replay.
  bnReplay->setEnabled(LoggedGameExists(rec.GameNumber, &Ctx.Records->CustomGames));
}

// Searches by file position, since the index in Recs changes with each sort. The pointer is good
// only until Recs is sorted or reloaded.
LogRecord* TDLog::recordAt(int Position) {
  for (LogRecord& rec : Recs)
    if (rec.Position == Position) return &rec;
  return nullptr;
}

void TDLog::HeaderControl1SectionClick(int Section) {
  if (Section < 0 || Section > ColTime) return;
  const TCustomGameSource* custom = &Ctx.Records->CustomGames;
  auto less = [Section, custom](const LogRecord& A, const LogRecord& B) {
    switch (Section) {
      case ColComment: return LogCompareComment(A, B) < 0;
      case ColDeal: return LogCompareDeal(A, B) < 0;
      case ColGame: return LogCompareGameName(A, B, custom) < 0;
      case ColStatus: return LogCompareResult(A, B) < 0;
      case ColScore: return LogCompareScore(A, B) < 0;
      case ColMoves: return LogCompareMoves(A, B) < 0;
      case ColStarted: return LogCompareStart(A, B) < 0;
      default: return LogCompareTime(A, B) < 0;
    }
  };
  // The row number is kept, not the record: after sorting, the same line is selected and may show
  // another game.
  const int row = CurrentRow();
  Filling = true;
  // Sorts ascending at each click; the descending order comes from the model reading the list
  // backwards. Records that compare equal may end up in any order.
  std::sort(Recs.begin(), Recs.end(), less);
  // Each column remembers its own direction. It starts at -1, so the first click shows ascending
  // order and flips it to 1, the second shows the list reversed and flips it back. Clicks on other
  // columns in between do not change it.
  int& direction = SortDirections[std::size_t(Section)];
  Model->Reset(direction != -1);
  direction = -direction;
  Filling = false;
  SelectRow(row);
  showCommentOf(row);
}

void TDLog::sgLogSelectCell(int Row) { showCommentOf(Row); }

void TDLog::edCommentExit() {
  if (Recs.empty()) return;
  // The record is found by the position noted when its comment was shown, as the current row may
  // have moved on since.
  LogRecord* rec = recordAt(CommentPosition);
  if (!rec) return;
  const QString text = edComment->text().left(LogCommentMax);
  // Nothing is written for an unchanged text. This also makes a second call harmless, for example
  // when done has already stored the comment and the edit then loses the focus.
  if (text == rec->Comment) return;
  rec->Comment = text;
  // Looks the row up by position because the view may be showing the list reversed.
  for (int row = 0; row < RowCount(); ++row)
    if (RowRecord(row).Position == CommentPosition) Model->RowChanged(row);
  if (!SetLogComment(Ctx.Records->Paths.Log, CommentPosition, text))
    Ctx.Error(this, QStringLiteral("The comment could not be written to the log."));
}

void TDLog::Player_CBChange() {
  const int index = Player_CB->currentIndex();
  const QStringList names = Ctx.Records->Players.Names();
  if (index < 0 || index >= names.size()) return;
  edComment->clear();
  PlayerName = names[index];
  setWindowTitle(QStringLiteral("Log for player '") + PlayerName + QStringLiteral("'"));
  THourglass wait;
  ShowRecords();
}

void TDLog::cbRecordsChange() {
  // No entry is chosen while the stored filter is one the box does not list; that filter must not
  // be overwritten with -1.
  if (cbRecords->currentIndex() < 0) return;
  THourglass wait;
  edComment->clear();
  // The index is stored as the filter itself, so the entries of the box must stay in the order of
  // the filter numbers. The setting belongs to the session, so the next log dialog starts with it.
  Ctx.Records->S.Filter = cbRecords->currentIndex();
  ShowRecords();
}

void TDLog::bnReplayClick() {
  const int row = CurrentRow();
  if (row < 0 || row >= RowCount()) return;
  const LogRecord& rec = RowRecord(row);
  // The game must still exist: a custom game lost with a damaged file cannot be dealt.
  if (!LoggedGameExists(rec.GameNumber, &Ctx.Records->CustomGames)) return;
  TGameNumbers& n = *Ctx.Numbers;
  // The current game has to be saved as the previous one before the next line replaces it.
  n.SetPreviousGameNumber(n.GameNumber());
  n.SetGameNumber(rec.GameNumber);
  n.SetDealNumber(rec.DealNumber);
  // Only the numbers are set here; the Replay result tells the caller of ShowLogDialog that a deal
  // is to be started.
  done(ModalResult::Replay);
}

void TDLog::btnGraphClick() {
  // Inside the class the bare name means the member, which takes precedence when it is set. The
  // free function of the same name needs the orv:: in front to be reached.
  if (ShowScoreHistory) {
    ShowScoreHistory();
    return;
  }
  orv::ShowScoreHistory(Ctx, this);
}

void TDLog::done(int Result) {
  // OK while the edit has the focus still writes the comment.
  if (Result == ModalResult::Ok && edComment->hasFocus()) edCommentExit();
  QDialog::done(Result);
}

bool TDLog::eventFilter(QObject* Watched, QEvent* Event) {
  // Only watches: the event goes on to the base class, so the edit still handles its loss of focus
  // itself.
  if (Watched == edComment && Event->type() == QEvent::FocusOut) edCommentExit();
  return QDialog::eventFilter(Watched, Event);
}

// Returns what RunModal gives back for the dialog, which lets the caller tell a replay from a
// plain close.
int ShowLogDialog(const TRecordDialogContext& Context, QWidget* Parent) {
  TDLog dlg(Context, Parent);
  return Context.RunModal(dlg);
}

}  // namespace orv
