#include "dialogs/CustomTB.h"

#include "dialogs/ClearStatsDlg.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/DragListBox.h"
#include "session/Settings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace orv {

namespace {

constexpr int KeyRole = Qt::UserRole;
constexpr int GlyphRole = Qt::UserRole + 1;

const QString kShowWarning = QStringLiteral(
    "You have \"Show Next Move\" button included into toolbar. It will disable your statistics. Your current "
    "statistics will remain. But no new values will be added to your statistics if you have this button in the "
    "toolbar. Remove it to enable statistics.");
const QString kRemovedWarning = QStringLiteral(
    "\"Show Next Move\" button was removed from the ORV Derazaduv Uzozezuzod toolbar. Your statistics are now "
    "enabled. ");

QString separatorName() { return QString::fromLatin1(SeparatorName); }

// The first square cell of a glyph strip, transparent where the mask is white, or
// without a mask where the cell shows its bottom-left colour.
QPixmap firstGlyphCell(const TToolBmpRec& Rec) {
  if (Rec.Glyph.isNull()) return {};
  const int side = Rec.Glyph.height();
  QImage cell = Rec.Glyph.copy(0, 0, std::min(side, Rec.Glyph.width()), side).convertToFormat(QImage::Format_ARGB32);
  const QImage mask = Rec.Mask.isNull() ? QImage() : Rec.Mask.copy(0, 0, cell.width(), side).convertToFormat(QImage::Format_RGB32);
  const QRgb key = cell.pixel(0, side - 1);
  for (int y = 0; y < cell.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(cell.scanLine(y));
    for (int x = 0; x < cell.width(); ++x) {
      const bool clear = mask.isNull() ? (line[x] & 0xFFFFFF) == (key & 0xFFFFFF)
                                       : x < mask.width() && y < mask.height() && (mask.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
      if (clear) line[x] = 0;
    }
  }
  return QPixmap::fromImage(cell);
}

// The items: the glyph at (2, 1) and the name beside it, one row height for both lists.
class ButtonItemDelegate : public QStyledItemDelegate {
 public:
  ButtonItemDelegate(int Height, QObject* Parent) : QStyledItemDelegate(Parent), height_(Height) {}
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    return QSize(QStyledItemDelegate::sizeHint(Option, Index).width() + height_, height_);
  }
  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    const bool selected = Option.state & QStyle::State_Selected;
    const QPalette& pal = Option.palette;
    P->fillRect(Option.rect, selected ? pal.highlight() : pal.base());
    const QPixmap glyph = Index.data(GlyphRole).value<QPixmap>();
    if (!glyph.isNull()) P->drawPixmap(Option.rect.left() + 2, Option.rect.top() + 1, glyph);
    P->setPen(selected ? pal.highlightedText().color() : pal.text().color());
    QRect text = Option.rect.adjusted(height_ + 4, 0, 0, 0);
    P->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, Index.data(Qt::DisplayRole).toString());
  }

 private:
  int height_;
};

}  // namespace

TCustDlg::TCustDlg(TCustDlgContext Context, QWidget* Parent) : QDialog(Parent), Ctx(std::move(Context)) {
  Q_ASSERT(Ctx.ToolbarButtonList && Ctx.SpareButtonList && Ctx.Live);
  setWindowTitle(QStringLiteral("Customize toolbar"));
  // FormCreate.
  itemHeight_ = Ctx.Live->LargeButtons && !Ctx.Live->OldTBStyle ? 26 : 18;
  CollectStatistics = Ctx.Live->CollectStatistics;

  SrcList = new TDragListBox(this);
  DstList = new TDragListBox(this);
  for (TDragListBox* l : {SrcList, DstList}) {
    l->setItemDelegate(new ButtonItemDelegate(itemHeight_, l));
    l->setUniformItemSizes(true);
    l->setMinimumWidth(190);
  }
  IncludeBtn = new QPushButton(QStringLiteral("->"), this);
  ExcludeBtn = new QPushButton(QStringLiteral("<-"), this);
  btnUp = new QPushButton(QStringLiteral("Up"), this);
  btnDown = new QPushButton(QStringLiteral("Down"), this);
  Button1 = new QPushButton(QStringLiteral("Restore default"), this);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Available toolbar buttons:"), this), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Current toolbar buttons:"), this), 0, 2);
  grid->addWidget(SrcList, 1, 0);
  auto* arrows = new QVBoxLayout;
  arrows->addStretch();
  arrows->addWidget(IncludeBtn);
  arrows->addWidget(ExcludeBtn);
  arrows->addStretch();
  grid->addLayout(arrows, 1, 1);
  grid->addWidget(DstList, 1, 2);
  auto* side = new QVBoxLayout;
  side->addWidget(OKBtn);
  side->addWidget(CancelBtn);
  side->addSpacing(12);
  side->addWidget(btnUp);
  side->addWidget(btnDown);
  side->addStretch();
  side->addWidget(Button1);
  grid->addLayout(side, 1, 3);
  grid->setRowStretch(1, 1);
  resize(560, 380);

  connect(IncludeBtn, &QPushButton::clicked, this, &TCustDlg::IncludeBtnClick);
  connect(ExcludeBtn, &QPushButton::clicked, this, &TCustDlg::ExcludeBtnClick);
  connect(btnUp, &QPushButton::clicked, this, &TCustDlg::btnUpClick);
  connect(btnDown, &QPushButton::clicked, this, &TCustDlg::btnDownClick);
  connect(Button1, &QPushButton::clicked, this, &TCustDlg::Button1Click);
  connect(OKBtn, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });
  connect(SrcList, &QListWidget::itemDoubleClicked, this, [this] { IncludeBtnClick(); });
  connect(DstList, &QListWidget::itemDoubleClicked, this, [this] { ExcludeBtnClick(); });
  // The arrows follow the chosen button however it was chosen: a click or the keys.
  connect(DstList, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
  SrcList->OnDrop = [this](QListWidget* source, int row) { dropped(SrcList, source, row); };
  DstList->OnDrop = [this](QListWidget* source, int row) { dropped(DstList, source, row); };

  ShowStatWarning = [this](const QString& Text) {
    TStatWarnD box(this);
    box.Label1->setText(Text);
    box.exec();
    return box.CheckBox1->isChecked();
  };

  // FormShow: the lists as they are, the one separator among the available buttons.
  for (const TToolbarEntry& e : *Ctx.ToolbarButtonList) DstList->addItem(makeItem(e));
  for (const TToolbarEntry& e : *Ctx.SpareButtonList) insertInto(SrcList, 0, makeItem(e));
  insertInto(SrcList, 0, makeItem(TToolbarEntry{separatorName(), nullptr}));
  UpdateButtons();
  Changed = false;
}

TCustDlg::~TCustDlg() = default;

QListWidgetItem* TCustDlg::makeItem(const TToolbarEntry& Entry) const {
  auto* item = new QListWidgetItem(Entry.Name);
  const auto key = reinterpret_cast<quintptr>(Entry.Bmp.get());
  item->setData(KeyRole, QVariant::fromValue(key));
  if (Entry.Bmp) {
    const_cast<TCustDlg*>(this)->records_[key] = Entry.Bmp;
    item->setData(GlyphRole, firstGlyphCell(*Entry.Bmp));
  }
  return item;
}

TToolbarEntry TCustDlg::entryOf(const QListWidgetItem* Item) const {
  TToolbarEntry e{Item->text(), nullptr};
  const auto key = Item->data(KeyRole).value<quintptr>();
  if (const auto it = records_.find(key); key != 0 && it != records_.end()) e.Bmp = it->second;
  return e;
}

void TCustDlg::insertInto(QListWidget* List, int Index, QListWidgetItem* Item) {
  if (List == SrcList) {
    // The available buttons stay sorted by name, whatever the position asked for.
    int at = 0;
    while (at < List->count() && QString::compare(List->item(at)->text(), Item->text(), Qt::CaseInsensitive) <= 0)
      ++at;
    List->insertItem(at, Item);
    return;
  }
  List->insertItem(std::clamp(Index, 0, List->count()), Item);
}

void TCustDlg::MoveItem(QListWidget* From, QListWidget* To, int Index) {
  if (Index < 0) Index = 0;
  QListWidgetItem* item = From->currentItem();
  if (!item || !item->isSelected()) return;
  const bool hint = item->text() == QLatin1String(ShowNextMoveName);
  const bool separator = item->text() == separatorName();
  if (From == To) {
    const int row = From->row(item);
    QListWidgetItem* taken = From->takeItem(row);
    // It ends at the position asked for (the last one when that is past the end).
    insertInto(To, Index, taken);
    To->setCurrentItem(taken);
  } else {
    // A separator leaving the toolbar is not added to the available buttons, and one
    // leaving the available buttons stays there too.
    if (!(separator && From == DstList)) insertInto(To, Index, makeItem(entryOf(item)));
    if (!(separator && From == SrcList)) delete From->takeItem(From->row(item));
  }
  if (hint && From == SrcList && To == DstList) {
    if (CollectStatistics < 2) CollectStatistics += 2;
    if (Ctx.Live->DW && ShowStatWarning) Ctx.Live->DW = !ShowStatWarning(kShowWarning);
  } else if (hint && From == DstList && To == SrcList) {
    if (CollectStatistics == 2 || CollectStatistics == 3) CollectStatistics -= 2;
    if (Ctx.Live->EW && CollectStatistics == 1 && ShowStatWarning) Ctx.Live->EW = !ShowStatWarning(kRemovedWarning);
  }
}

void TCustDlg::moveAcross(TDragListBox* From, TDragListBox* To) {
  const int before = From->currentRow();
  MoveItem(From, To, To->currentRow());
  Changed = true;
  From->setFocus();
  const int last = From->count() - 1;
  if (last >= 0) From->setCurrentRow(before < 0 ? 0 : std::min(before, last));
  UpdateButtons();
}

void TCustDlg::IncludeBtnClick() { moveAcross(SrcList, DstList); }
void TCustDlg::ExcludeBtnClick() { moveAcross(DstList, SrcList); }

void TCustDlg::dropped(TDragListBox* Target, QListWidget* Source, int Row) {
  if (Source != SrcList && Source != DstList) return;
  const int before = Source->currentRow();
  MoveItem(Source, Target, Row);
  Changed = true;
  if (Source != Target && Source->count() > 0) Source->setCurrentRow(std::min(std::max(before, 0), Source->count() - 1));
  UpdateButtons();
}

void TCustDlg::btnUpClick() {
  const int row = DstList->currentRow();
  if (row <= 0) return;
  QListWidgetItem* item = DstList->takeItem(row);
  DstList->insertItem(row - 1, item);
  DstList->setCurrentItem(item);
  Changed = true;
  UpdateButtons();
}

void TCustDlg::btnDownClick() {
  const int row = DstList->currentRow();
  if (row < 0 || row >= DstList->count() - 1) return;
  QListWidgetItem* item = DstList->takeItem(row);
  DstList->insertItem(row + 1, item);
  DstList->setCurrentItem(item);
  Changed = true;
  UpdateButtons();
}

void TCustDlg::Button1Click() {
  SrcList->setUpdatesEnabled(false);
  DstList->setUpdatesEnabled(false);
  for (int i = DstList->count() - 1; i >= 0; --i)
    if (DstList->item(i)->text() == separatorName()) delete DstList->takeItem(i);
  while (DstList->count() > 0) insertInto(SrcList, 0, DstList->takeItem(0));
  // Each included at the top: the toolbar reads New Game, Select Direzuvev, ... Exit.
  // The working copy of the statistics switch is not touched on this path.
  for (const char* name : {"Exit", "Separator", "Help", "Options", "Statistics", "Separator", "Autoplay", "Separator",
                           "Redo", "Undo", "Separator", "Select Direzuvev", "New Game"}) {
    const QList<QListWidgetItem*> found = SrcList->findItems(QLatin1String(name), Qt::MatchExactly);
    if (found.isEmpty()) continue;
    QListWidgetItem* item = found.first();
    if (item->text() == separatorName()) DstList->insertItem(0, makeItem(entryOf(item)));
    else DstList->insertItem(0, SrcList->takeItem(SrcList->row(item)));
  }
  SrcList->setUpdatesEnabled(true);
  DstList->setUpdatesEnabled(true);
  Changed = true;
  UpdateButtons();
}

void TCustDlg::UpdateButtons() {
  IncludeBtn->setEnabled(SrcList->count() > 0);
  ExcludeBtn->setEnabled(DstList->count() > 0);
  const int row = DstList->currentItem() && DstList->currentItem()->isSelected() ? DstList->currentRow() : -1;
  btnUp->setEnabled(row > 0);
  btnDown->setEnabled(row >= 0 && row < DstList->count() - 1);
}

QStringList TCustDlg::Names(const QListWidget* List) const {
  QStringList names;
  for (int i = 0; i < List->count(); ++i) names << List->item(i)->text();
  return names;
}

void TCustDlg::done(int Result) {
  if (Result == ModalResult::Ok) {
    Ctx.Live->CollectStatistics = CollectStatistics;
    if (Changed) {
      // The one separator of the available list is not a spare button.
      const QList<QListWidgetItem*> seps = SrcList->findItems(separatorName(), Qt::MatchExactly);
      if (!seps.isEmpty()) delete SrcList->takeItem(SrcList->row(seps.first()));
      Ctx.ToolbarButtonList->clear();
      for (int i = 0; i < DstList->count(); ++i) Ctx.ToolbarButtonList->push_back(entryOf(DstList->item(i)));
      Ctx.SpareButtonList->clear();
      for (int i = 0; i < SrcList->count(); ++i) Ctx.SpareButtonList->push_back(entryOf(SrcList->item(i)));
    }
  }
  QDialog::done(Result);
}

// --- the sound choice ---

TSoundForm::TSoundForm(QWidget* Parent) : QDialog(Parent) {
  setWindowTitle(QStringLiteral("Cusomize sounds"));
  GroupBox1 = new TEnhGroupBox(this);
  GroupBox1->SetCaption(QStringLiteral("Sound events"));
  cbCardMove = ThemedCheckBox(QStringLiteral("Card &Move"), GroupBox1);
  cbCardDrag = ThemedCheckBox(QStringLiteral("Start Card &Dragging"), GroupBox1);
  cbDeckOver = ThemedCheckBox(QStringLiteral("&Turn a Deck"), GroupBox1);
  cbShuffle = ThemedCheckBox(QStringLiteral("&Shuffle"), GroupBox1);
  cbWinG = ThemedCheckBox(QStringLiteral("&Game is won"), GroupBox1);
  auto* box = new QVBoxLayout(GroupBox1);
  box->setContentsMargins(8, 18, 8, 6);
  for (TEnhCheckBox* c : {cbCardMove, cbCardDrag, cbDeckOver, cbShuffle, cbWinG}) box->addWidget(c);
  btnOk = new QPushButton(QStringLiteral("OK"), this);
  btnOk->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  layout->addLayout(buttons);
  setTabOrder(cbCardMove, cbCardDrag);
  setTabOrder(cbCardDrag, cbDeckOver);
  setTabOrder(cbDeckOver, cbShuffle);
  setTabOrder(cbShuffle, cbWinG);
  connect(btnOk, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });
}

}  // namespace orv
