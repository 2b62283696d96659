/*
 * Builds the lists of card backs, from a folder's files or a card set, and shows them in a grid
 * driven by mouse and keys. Folder entries start without a preview, which the grid asks for
 * through MakePreview while painting; set backs arrive finished. The grid works on a vector it
 * does not own, so Reset must follow a change in its number of entries. Clicks and keys move
 * Selected and Current and report through the callbacks.
 */
#include "dialogs/CardBacksPage.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

#include "dialogs/CardSetPreview.h"
#include "dialogs/DialogCommon.h"
#include "platform/PictureFile.h"
#include "platform/RasterOps.h"
#include "platform/Resources.h"
#include "session/JpegCheck.h"

namespace orv {

namespace {

constexpr int kPreviewWidth = 71, kPreviewHeight = 96;
const QSize kPreviewSize(kPreviewWidth, kPreviewHeight);

QImage rgb32(const QImage& Image) {
  return Image.format() == QImage::Format_RGB32 ? Image : Image.convertToFormat(QImage::Format_RGB32);
}

// The window colour shaped by the card: white inside the card shape, then the back ANDed.
QImage shapedOnWindow(const QImage& Back, const QImage& Shape, const QColor& Window) {
  // Worked bitwise: a window of C0C0C0 ORed with the shape's white gives FFFFFF, and ANDing the
  // back leaves the back's own colour. Where the shape is black the window colour survives the OR,
  // and a white pixel of the back keeps it through the AND.
  QImage out(Back.size(), QImage::Format_RGB32);
  out.fill(Window);
  if (!Shape.isNull()) blit(out, {0, 0}, rgb32(Shape), RasterOp::Or);
  blit(out, {0, 0}, Back, RasterOp::And);
  return out;
}

// Cuts at the first dot, so "my.back.jpg" becomes "My". A name such as ".jpg" leaves nothing,
// hence the test before the first letter is touched.
QString nameOfFile(const QString& FileName) {
  QString name = FileName.section(QLatin1Char('.'), 0, 0);
  if (!name.isEmpty()) name[0] = name[0].toUpper();
  return name;
}

}  // namespace

QImage LoadScaledCardBitmap(int Id) {
  QImage out(kPreviewSize, QImage::Format_RGB32);
  out.fill(Qt::white);
  const QImage picture = ResourceModule::program().bitmap(ResourceModule::idOf(Id));
  if (!picture.isNull()) QPainter(&out).drawImage(0, 0, picture);
  return out;
}

// The numbers follow the member order of TCardBackFrames: Shape, HideBorder, Border, Mask.
TCardBackFrames LoadCardBackFrames() {
  return {LoadScaledCardBitmap(69), LoadScaledCardBitmap(70), LoadScaledCardBitmap(79), LoadScaledCardBitmap(80)};
}

QImage LoadCardBackPicture(const QString& FileName, bool HideBorder, const TCardBackFrames& Frames,
                           const QColor& Window, QSize* PictureSize) {
  if (!QFileInfo(FileName).isFile()) return {};
  // Stretched to the preview: a far larger picture is decoded at a fraction of its size.
  const QImage picture = loadPictureFile(FileName, PictureCut::ShrunkToCover(kPreviewSize), nullptr, PictureSize);
  if (picture.isNull()) return {};
  QImage back = stretchSmooth(picture, kPreviewSize);
  // The mask goes first: its black areas clear the picture, so the frame ORed in next keeps its
  // own colours there instead of mixing with the picture's.
  blit(back, {0, 0}, Frames.Mask, RasterOp::And);
  blit(back, {0, 0}, HideBorder ? Frames.HideBorder : Frames.Border, RasterOp::Or);
  return shapedOnWindow(back, Frames.Shape, Window);
}

// A full path does not convert to a number, so "13" is a set back while "/backs/13.jpg" and "14"
// are not.
bool TNamedBitmap::IsSetBack() const {
  bool ok = false;
  const int n = FileName.toInt(&ok);
  return ok && n >= 1 && n <= 13;
}

std::vector<TNamedBitmap> ListBackFolder(const QString& Folder) {
  std::vector<TNamedBitmap> out;
  // An empty path would make QDir list the current directory.
  if (Folder.isEmpty()) return out;
  // The file system's own order, as the folder lists it.
  QDir dir(Folder);
  const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
  for (const QFileInfo& f : files) {
    const QString ext = QLatin1Char('.') + f.suffix().toUpper();
    if (ext != QLatin1String(".JPG") && ext != QLatin1String(".JPEG") && ext != QLatin1String(".BMP")) continue;
    if (ext == QLatin1String(".JPG") && !IsValidJpegFile(f.filePath())) continue;
    TNamedBitmap e;
    // Bitmap, SizeText and Made keep their defaults here; the picture is not decoded for the list,
    // and Made = false lets the grid ask for the preview later.
    e.Name = nameOfFile(f.fileName());
    e.FileName = f.filePath();
    e.FileDate = f.lastModified();
    e.FileSize = f.size();
    out.push_back(std::move(e));
  }
  return out;
}

std::vector<TNamedBitmap> ListSetBacks(const TCardSetPictures& Set, const QColor& Window) {
  std::vector<TNamedBitmap> out;
  // Stays valid through the loop: it refers to an entry of the set's cache, and Back does not
  // change that cache.
  const QImage& shape = Set.Picture(69);
  const QSize card = shape.isNull() ? kPreviewSize : shape.size();
  // Back 13 takes entry 0, so each other back n stands at entry n.
  for (int i : {13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
    TNamedBitmap e;
    e.Name = i == 13 ? QStringLiteral("Card set back") : QString::number(i);
    e.FileName = QString::number(i);
    const QImage source = Set.Back(i);
    // Brought to the shape's size first, so that shape and back cover each other pixel for pixel;
    // the stretch to the preview size comes after they are combined.
    const QImage back = source.isNull() ? QImage() : stretchSmooth(source, card);
    QImage shaped(card, QImage::Format_RGB32);
    shaped.fill(Window);
    if (!shape.isNull()) blit(shaped, {0, 0}, shape, RasterOp::Or);
    if (!back.isNull()) blit(shaped, {0, 0}, back, RasterOp::And);
    e.Bitmap = stretchSmooth(shaped, kPreviewSize);
    // Keeps the grid from calling MakePreview, which would find a number instead of a path in
    // FileName.
    e.Made = true;
    out.push_back(std::move(e));
  }
  return out;
}

// --- the grid ---

TBackCellGrid::TBackCellGrid(QWidget* Parent) : QWidget(Parent) {
  setFocusPolicy(Qt::StrongFocus);
  // The menu is reported from mousePressEvent and keyPressEvent instead, through OnRightClick.
  setContextMenuPolicy(Qt::NoContextMenu);
  // Captions stay inside their cells on dense screens.
  if (logicalDpiX() > 96) {
    QFont small = font();
    small.setPointSize(7);
    setFont(small);
  }
  Reset();
}

void TBackCellGrid::Reset() {
  const int count = Count();
  // Rounds up to full rows: 13 entries give 12 / 4 + 1 = 4 rows, 508 pixels high. An empty grid
  // still keeps one row.
  const int rows = std::max(1, (count - 1) / Columns + 1);
  setFixedSize(Columns * CellWidth, rows * CellHeight);
  // The choice survives where it can: Selected 9 becomes 4 when five entries remain, and -1
  // becomes 0 once there are entries again. OnChoose is not called for this.
  Selected = count > 0 ? std::min(std::max(Selected, 0), count - 1) : -1;
  Current = count > 0 ? 0 : -1;  // the grid goes to its first cell
  update();
}

int TBackCellGrid::Count() const { return Entries ? static_cast<int>(Entries->size()) : 0; }

// Does not call OnChoose, so a caller that changes the choice from outside gets no callback; the
// key handler calls it itself.
void TBackCellGrid::Select(int Index) {
  if (Index < 0 || Index >= Count()) return;
  Selected = Current = Index;
  update();
  ShowCell(Index);
}

void TBackCellGrid::ShowCell(int Index) {
  const QRect cell = CellRect(Index);
  for (QWidget* p = parentWidget(); p; p = p->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(p)) {
      // The centre with half a cell of margin above and below brings the cell's full height into
      // view.
      area->ensureVisible(cell.center().x(), cell.center().y(), 0, cell.height() / 2);
      return;
    }
}

int TBackCellGrid::VisibleRows() const {
  const QWidget* view = parentWidget();
  // In a scroll area the parent is the viewport, so this counts whole rows on show: a height of
  // 400 gives 400 / 127 = 3. At least 1, so that the page keys move.
  return std::max(1, (view ? view->height() : height()) / CellHeight);
}

void TBackCellGrid::keyPressEvent(QKeyEvent* Event) {
  const int count = Count();
  const int from = Current >= 0 ? Current : 0;
  int to = -1;
  switch (Event->key()) {
    case Qt::Key_Left: to = from - 1; break;
    case Qt::Key_Right: to = from + 1; break;
    case Qt::Key_Up: to = from - Columns; break;
    case Qt::Key_Down: to = from + Columns; break;
    case Qt::Key_PageUp: to = from - VisibleRows() * Columns; break;
    case Qt::Key_PageDown: to = from + VisibleRows() * Columns; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = count - 1; break;
    case Qt::Key_Space: to = from; break;
    case Qt::Key_Delete:
      // Deleting goes by the current cell, which after Reset can differ from the selected one.
      if (count > 0 && OnDeleteKey) OnDeleteKey(from);
      return;
    case Qt::Key_Menu:
      if (count > 0 && OnRightClick) {
        // The cell is chosen before the menu is reported, the same order as for a right click, so
        // the menu's handler finds it selected.
        Select(from);
        if (OnChoose) OnChoose(from);
        OnRightClick(from, mapToGlobal(CellRect(from).center()));
      }
      return;
    default: QWidget::keyPressEvent(Event); return;
  }
  // A move that would leave the entries stops at the first or last one; the keys never
  // reach the scroll area, which would scroll without choosing.
  if (count == 0) return;
  // With 13 entries, Down from 10 asks for 14 and gets 12; Up from 1 asks for -3 and gets 0. The
  // empty grid has returned already, as clamp needs a lower bound no greater than the upper.
  to = std::clamp(to, 0, count - 1);
  Select(to);
  if (OnChoose) OnChoose(to);
}

void TBackCellGrid::focusInEvent(QFocusEvent* Event) {
  QWidget::focusInEvent(Event);
  // The red frame of the current cell depends on the focus, so gaining or losing it needs a
  // repaint.
  update();
}

void TBackCellGrid::focusOutEvent(QFocusEvent* Event) {
  QWidget::focusOutEvent(Event);
  update();
}

int TBackCellGrid::IndexAt(QPoint At) const {
  // Negative values must go first, since division truncates toward zero and -5 / 127 would count
  // as row 0. An x past the last column would run on into the next row's index.
  if (At.x() < 0 || At.y() < 0 || At.x() >= Columns * CellWidth) return -1;
  // With cells of 94 x 127 the point (200, 130) gives 1 * 4 + 2 = 6.
  const int index = (At.y() / CellHeight) * Columns + At.x() / CellWidth;
  return Entries && index < static_cast<int>(Entries->size()) ? index : -1;
}

QRect TBackCellGrid::CellRect(int Index) const {
  return {(Index % Columns) * CellWidth, (Index / Columns) * CellHeight, CellWidth, CellHeight};
}

void TBackCellGrid::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor window = palette().color(QPalette::Base);
  p.fillRect(rect(), window);
  if (!Entries) return;
  const int textHeight = QFontMetrics(font()).height();
  for (int i = 0; i < static_cast<int>(Entries->size()); ++i) {
    // A reference, so that what MakePreview fills in stays in the list for later paints.
    TNamedBitmap& e = (*Entries)[static_cast<size_t>(i)];
    const QRect cell = CellRect(i);
    if (i == Selected) {
      p.setPen(QPen(palette().color(QPalette::Highlight), 2));
      p.setBrush(Qt::NoBrush);
      p.drawRect(cell.adjusted(2, 2, -1, -1));
    } else if (i == Current && hasFocus()) {
      // Where the keys stand when that is not the chosen back.
      p.setPen(QPen(Qt::red, 1));
      p.setBrush(Qt::NoBrush);
      p.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    // MakePreview has to set Made itself, even when the file fails to load; otherwise the entry is
    // tried again at each paint.
    if (!e.Made && MakePreview) MakePreview(e);
    if (!e.Bitmap.isNull())
      p.drawImage(QRect(cell.left() + (cell.width() - kPreviewWidth) / 2, cell.top() + 4, kPreviewWidth, kPreviewHeight),
                  e.Bitmap.size() == kPreviewSize ? e.Bitmap : stretchSmooth(e.Bitmap, kPreviewSize));
    p.setPen(palette().color(QPalette::Text));
    // Centres the caption in the space under the picture: for a text height of 15 it starts (127 -
    // 96 - 15 - 4) / 2 = 6 below the 96 pixels.
    const int top = cell.top() + 96 + (cell.height() - 96 - textHeight - 4) / 2;
    p.drawText(QRect(cell.left(), top, cell.width(), textHeight), Qt::AlignHCenter | Qt::AlignTop, e.Name);
  }
}

void TBackCellGrid::mousePressEvent(QMouseEvent* Event) {
  const int index = IndexAt(Event->position().toPoint());
  // A click beside the entries leaves the choice as it was.
  if (index < 0) return;
  Selected = Current = index;
  update();
  if (OnChoose) OnChoose(index);
  if (Event->button() == Qt::RightButton && OnRightClick) OnRightClick(index, Event->globalPosition().toPoint());
}

// --- "Properties" ---

TCardBackProp::TCardBackProp(const TNamedBitmap& Entry, QWidget* Parent) : QDialog(Parent) {
  setWindowTitle(QStringLiteral("Properties"));
  auto* grid = new QGridLayout;
  int row = 0;
  // Adds one row of caption and value and returns the value label; row advances with each call, so
  // the order of the calls is the order on the form.
  const auto line = [&](const char* Caption) {
    grid->addWidget(new QLabel(QLatin1String(Caption), this), row, 0, Qt::AlignLeft | Qt::AlignTop);
    auto* value = new QLabel(this);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(value, row++, 1);
    return value;
  };
  lbName = line("Name:");
  lbFile = line("File:");
  lbSize = line("Size:");
  lbDimensions = line("Dimensions:");
  lbCreated = line("Created:");
  // A name and a path as long as a file system allows fit the column cut in their
  // middle, whole in their tip; the dialog stays as wide as for a short one.
  const auto elided = [](QLabel* Value, const QString& Text) {
    // The width is set first because the next line cuts the text to it.
    Value->setFixedWidth(260);
    Value->setText(QFontMetrics(Value->font()).elidedText(Text, Qt::ElideMiddle, Value->width()));
    Value->setToolTip(Text);
  };
  elided(lbName, Entry.Name);
  elided(lbFile, Entry.FileName);
  // Rounded to the nearest whole number, halves up: 1536 bytes show as 2 KB, 500 bytes as 0 KB.
  lbSize->setText(QString::number(std::llround(static_cast<double>(Entry.FileSize) / 1024.0)) +
                  QStringLiteral(" KB"));
  lbDimensions->setText(Entry.SizeText);
  const QLocale locale;
  lbCreated->setText(locale.toString(Entry.FileDate.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                     locale.toString(Entry.FileDate.time(), QLocale::ShortFormat));
  auto* close = new QPushButton(QStringLiteral("&Close"), this);
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  layout->addLayout(buttons);
}

}  // namespace orv
