/*
 * Offers the card backs on three pages and turns the active page and grid cell into a back number:
 * 1 to 12 for the grid, 13 for the set's own back, 100 for a custom picture. OpenOn maps a number
 * to a page and cell, and ChosenBack maps them back. A custom picture stays in preview_ until
 * FormClose hands it to the engine's shared CustomBack, once per form and on Cancel as well as OK.
 * The buttons and the grid's double click close through done, which refuses OK while its button is
 * disabled.
 */
#include "dialogs/DeckDlg.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include "widgets/themed/EnhPgCtl.h"
#include <QVBoxLayout>

#include "cardtable/CardBack.h"
#include "cardtable/EngineContext.h"
#include "dialogs/DialogCommon.h"
#include "platform/RasterOps.h"
#include "session/JpegCheck.h"

namespace orv {

// Works by bit arithmetic on the pixels. Where the mask is white, the OR makes the face white and
// the AND then leaves the picture's own colour: C0C0C0 | FFFFFF = FFFFFF, and FFFFFF & 123456 =
// 123456. Where the mask is black the face survives the OR, and comes through the AND unchanged
// where the picture is white. The OR must therefore come first.
QImage CardShaped(const QImage& Picture, const QColor& Face) {
  const EngineContext& e = EngineContext::current();
  QImage out(e.CardWidth, e.CardHeight, QImage::Format_RGB32);
  out.fill(Face);
  // Without a picture the result is a card-sized block of the face colour, never a null image.
  if (Picture.isNull()) return out;
  QPainter p(&out);
  const QImage& mask = e.CardImages[69];
  // A set without the mask image skips the OR, so the picture is ANDed straight onto the face
  // colour.
  if (!mask.isNull()) {
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    p.drawImage(0, 0, mask);
  }
  p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  p.drawImage(0, 0, Picture);
  return out;
}

// --- the grid ---

TBackGrid::TBackGrid(QWidget* Parent) : QWidget(Parent) {
  // 4 * 73 by 3 * 98 gives 292 by 294 pixels. With no spare margin, a point inside the widget
  // always divides into a valid cell.
  setFixedSize(Columns * CellWidth, Rows * CellHeight);
  // A plain widget takes no focus by default, and without it the arrow keys would not reach
  // keyPressEvent.
  setFocusPolicy(Qt::StrongFocus);
}

// Both coordinates are clamped, so callers may pass one step too far: Left in column 0 asks for -1
// and stays at 0 instead of wrapping to another row.
void TBackGrid::SetCurrent(int R, int C) {
  Row = std::clamp(R, 0, Rows - 1);
  Col = std::clamp(C, 0, Columns - 1);
  update();
}

void TBackGrid::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  const EngineContext& e = EngineContext::current();
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < Columns; ++c) {
      const QRect cell(c * CellWidth, r * CellHeight, CellWidth, CellHeight);
      if (r == Row && c == Col) p.fillRect(cell, palette().highlight());
      // The twelve backs are images 53 to 64: row 2, column 3 gives 53 + 8 + 3 = 64. Image 65, the
      // set's own back, lies just past the grid.
      const QImage& back = e.CardImages[static_cast<size_t>(53 + r * 4 + c)];
      if (!back.isNull())
        p.drawImage(QRect(cell.topLeft() + QPoint(1, 1), QSize(71, 96)),
                    back.scaled(71, 96, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}

void TBackGrid::mousePressEvent(QMouseEvent* Event) {
  const QPoint at = Event->position().toPoint();
  // Integer division finds the cell: a click at x 150, y 100 gives column 150 / 73 = 2 and row 100
  // / 98 = 1.
  SetCurrent(at.y() / CellHeight, at.x() / CellWidth);
}

void TBackGrid::mouseDoubleClickEvent(QMouseEvent* Event) {
  // The cell under the mouse is made current first, so the callback finds the choice already in
  // place.
  mousePressEvent(Event);
  if (OnDoubleClick) OnDoubleClick();
}

void TBackGrid::keyPressEvent(QKeyEvent* Event) {
  switch (Event->key()) {
    case Qt::Key_Left: SetCurrent(Row, Col - 1); break;
    case Qt::Key_Right: SetCurrent(Row, Col + 1); break;
    case Qt::Key_Up: SetCurrent(Row - 1, Col); break;
    case Qt::Key_Down: SetCurrent(Row + 1, Col); break;
    case Qt::Key_Home: SetCurrent(0, 0); break;
    case Qt::Key_End: SetCurrent(Rows - 1, Columns - 1); break;
    case Qt::Key_PageUp: SetCurrent(0, Col); break;
    case Qt::Key_PageDown: SetCurrent(Rows - 1, Col); break;
    // Other keys go to the base class, which ignores them, so that Enter and Esc travel on to the
    // dialog.
    default: QWidget::keyPressEvent(Event);
  }
}

// --- the form ---

TDeckForm::TDeckForm(TDeckFormContext Context, QWidget* Parent) : QDialog(Parent), Ctx(std::move(Context)) {
  setWindowTitle(QStringLiteral("Decks (Card Backs)"));
  PageControl1 = new orv::TEnhPageControl(this);
  const std::pair<orv::TEnhTabSheet**, const char*> sheets[] = {
      {&TabSheet1, "Standard"}, {&TabSheet2, "Custom"}, {&TabSheet3, "Default"}};
  for (const auto& [sheet, caption] : sheets) {
    *sheet = new orv::TEnhTabSheet;
    (*sheet)->SetCaption(QString::fromLatin1(caption));
    (*sheet)->SetPageControl(PageControl1);
  }

  DrawGrid1 = new TBackGrid(TabSheet1);
  auto* l1 = new QVBoxLayout(TabSheet1);
  l1->addWidget(DrawGrid1, 0, Qt::AlignCenter);

  BitBtn1 = ThemedButton(QStringLiteral("Select Picture..."), TabSheet2);
  Image1 = new QLabel(TabSheet2);
  Image1->setAlignment(Qt::AlignCenter);
  cbHideBorder = ThemedCheckBox(QStringLiteral("Hide border"), TabSheet2);
  // Set before toggled is connected, so this doesn't load a preview; the constructor makes the
  // first one itself near its end.
  cbHideBorder->setChecked(Ctx.CustomBackStyle == 1);
  auto* l2 = new QHBoxLayout(TabSheet2);
  auto* l2b = new QVBoxLayout;
  l2b->addWidget(BitBtn1);
  l2b->addStretch();
  auto* l2p = new QVBoxLayout;
  l2p->addWidget(Image1, 0, Qt::AlignHCenter);
  l2p->addWidget(cbHideBorder, 0, Qt::AlignHCenter);
  l2p->addStretch();
  l2->addLayout(l2b);
  l2->addLayout(l2p, 1);

  EnhLabel1 = new TEnhLabel(TabSheet3);
  EnhLabel1->SetAutoSize(false);
  EnhLabel1->SetWordWrap(true);
  EnhLabel1->SetCaption(QStringLiteral("Some card sets may include their own (default) card back. If you have selected "
                                       "card set with default card back, it will be displayed below."));
  EnhLabel1->setMinimumSize(260, 3 * EnhLabel1->fontMetrics().height());
  Image2 = new QLabel(TabSheet3);
  Image2->setAlignment(Qt::AlignCenter);
  lbNoDefCardBack = new TEnhLabel(TabSheet3);
  lbNoDefCardBack->SetAutoSize(false);
  lbNoDefCardBack->SetAlignment(taCenter);
  lbNoDefCardBack->SetCaption(QStringLiteral("Selected card set does not have default card back"));
  lbNoDefCardBack->setMinimumHeight(2 * lbNoDefCardBack->fontMetrics().height());
  cbAutoSelDef = ThemedCheckBox(QStringLiteral("Auto-select default card back\r\nwhen card set selection is changed"),
                                TabSheet3);
  cbAutoSelDef->setChecked(Ctx.ResetToDefualtBack);
  auto* l3 = new QVBoxLayout(TabSheet3);
  l3->addWidget(EnhLabel1);
  l3->addWidget(Image2, 0, Qt::AlignHCenter);
  l3->addWidget(lbNoDefCardBack);
  l3->addWidget(cbAutoSelDef);
  l3->addStretch();

  Button1 = new QPushButton(QStringLiteral("&OK"), this);
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("&Cancel"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1);
  layout->addLayout(buttons);

  connect(Button1, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(cbHideBorder, &QCheckBox::toggled, this, [this] { MakeCustomPreview(); });
  // The set's own back can be chosen only when the set has one: the "Default" page
  // says so as it shows, and gives "&OK" back as it hides.
  TabSheet3->OnShow = [this](QObject*) { Button1->setEnabled(EngineContext::current().ExternalBack13); };
  TabSheet3->OnHide = [this](QObject*) { Button1->setEnabled(true); };
  // A double click goes through done as well, so it obeys the same check as the button.
  DrawGrid1->OnDoubleClick = [this] { done(ModalResult::Ok); };
  AskFile = [this](const QString& Start) {
    return QFileDialog::getOpenFileName(this, QString(), Start,
                                        QStringLiteral("Pictures (*.jpg *.jpeg *.bmp *.png);;All files (*)"));
  };
  ShowMessage = [this](const QString& Text) { QMessageBox::information(this, ProgramTitle(), Text); };

  // Needs Ctx and cbHideBorder in place. With no custom file, or one that doesn't load, preview_
  // stays null and Image1 stays empty.
  MakeCustomPreview();
  const EngineContext& e = EngineContext::current();
  // The default back is shown only when the set is flagged as having one and its image is loaded;
  // otherwise the label takes the picture's place.
  const bool own = e.ExternalBack13 && !e.CardImages[65].isNull();
  Image2->setVisible(own);
  lbNoDefCardBack->setVisible(!own);
  if (own) Image2->setPixmap(QPixmap::fromImage(CardShaped(e.CardImages[65], palette().button().color())));
}

TDeckForm::~TDeckForm() {
  // The base's destructor hides the window, and the page hides with it: by then this
  // form is gone, so its page handlers go first.
  TabSheet3->OnShow = TabSheet3->OnHide = nullptr;
  // Covers a form destroyed without going through done; after done it does nothing, because
  // closed_ is already set.
  FormClose();
}

int TDeckForm::CustomBackStyle() const { return cbHideBorder->isChecked() ? 1 : 0; }

bool TDeckForm::ResetToDefualtBack() const { return cbAutoSelDef->isChecked(); }

// Loads into a local image first, so a missing or unreadable file leaves the last good preview in
// place. It also runs on each change of the border box, since the style is applied while loading.
bool TDeckForm::MakeCustomPreview() {
  QImage back;
  if (Ctx.CustBackFile.isEmpty() || !LoadCardBackFile(Ctx.CustBackFile, CustomBackStyle(), back)) return false;
  preview_ = back;
  showCustomPreview();
  return true;
}

void TDeckForm::showCustomPreview() {
  Image1->setPixmap(QPixmap::fromImage(CardShaped(preview_, palette().button().color())));
}

// Works out the state of OK from the active page, whatever page was active before. OpenOn ends
// with it.
void TDeckForm::pageChanged() {
  const EngineContext& e = EngineContext::current();
  // The set's own back can be chosen only when the set has one.
  Button1->setEnabled(PageControl1->ActivePage() != TabSheet3 || e.ExternalBack13);
}

// Back is corrected in place, so the caller sees the value really used: 0, 14 or 99 become 1, and
// so does 100 while the engine holds no custom picture.
void TDeckForm::OpenOn(int& Back) {
  if (Back < 1 || (Back > 13 && Back != 100)) Back = 1;
  if (Back == 100 && EngineContext::current().CustomBack.isNull()) Back = 1;
  if (Back == 100) {
    PageControl1->SetActivePage(TabSheet2);
  } else if (Back == 13) {
    PageControl1->SetActivePage(TabSheet3);
  } else {
    PageControl1->SetActivePage(TabSheet1);
    // Backs count from 1 and run along the rows: 7 gives row 6 / 4 = 1 and column 6 % 4 = 2.
    DrawGrid1->SetCurrent((Back - 1) / 4, (Back - 1) % 4);
  }
  PageControl1->ScrollTabsTo(TabSheet1);
  pageChanged();
}

// The inverse of OpenOn: row 1, column 2 gives 4 + 2 + 1 = 7. The custom page counts only when the
// engine holds a custom back, and FormClose is what stores a newly picked one, so the answer is
// final only after closing. Without one the grid's cell is returned.
int TDeckForm::ChosenBack() const {
  if (PageControl1->ActivePage() == TabSheet2 && !EngineContext::current().CustomBack.isNull()) return 100;
  if (PageControl1->ActivePage() == TabSheet3) return 13;
  return DrawGrid1->Row * 4 + DrawGrid1->Col + 1;
}

bool TDeckForm::BitBtn1Click() {
  // The folder is created before the chooser opens, because it may be the starting point.
  if (!Ctx.PicturesFolder.isEmpty()) QDir().mkpath(Ctx.PicturesFolder);
  const QString start = QFileInfo::exists(Ctx.CustBackFile) ? Ctx.CustBackFile : Ctx.PicturesFolder;
  const QString file = AskFile ? AskFile(start) : QString();
  // An empty name means that the player cancelled, or that there is no AskFile to ask with.
  if (file.isEmpty()) return false;
  if (IsJpegFileName(file) && !IsValidJpegFile(file)) {
    ShowMessage(QStringLiteral("Invalid JPEG file"));
    return false;
  }
  QImage back;
  if (!LoadCardBackFile(file, CustomBackStyle(), back)) return false;
  preview_ = back;
  showCustomPreview();
  // The path is stored only after the picture has loaded, so a failed pick leaves both the old
  // path and the old preview.
  Ctx.CustBackFile = file;
  return true;
}

// Reached from done and again from the destructor; closed_ lets only the first call write to the
// engine.
void TDeckForm::FormClose() {
  if (closed_) return;
  closed_ = true;
  // Only a preview that holds a picture replaces the custom back: a file gone since, or
  // one that never was a picture, must not blank every face-down card of back 100.
  if (!preview_.isNull()) EngineContext::current().CustomBack = preview_;
}

void TDeckForm::done(int Result) {
  // Enter and a double click can ask for OK too, so the disabled button is checked here and not
  // left to the button alone.
  if (Result == ModalResult::Ok && !Button1->isEnabled()) return;
  // Runs before the base class closes the dialog, so the engine's custom back is up to date when
  // exec() returns.
  FormClose();
  QDialog::done(Result);
}

}  // namespace orv
