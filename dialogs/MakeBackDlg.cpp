/*
 * Lets the user cut a card-sized picture out of a larger one and save it as a BMP in the given
 * folder. The loaded picture is kept unscaled in working_; fitting, zooming, stretching and
 * rotating each build image_ from it, and the panel shows the card-sized part of image_ that the
 * scroll bars select. Loading waits for a timer started when the dialog is shown, and the tools
 * and Save stay disabled until it succeeds. Closing with Ok goes through done(), which saves first
 * and keeps the dialog open if that fails.
 */
#include "dialogs/MakeBackDlg.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/BitmapRotation.h"
#include "dialogs/DialogCommon.h"
#include "platform/Folders.h"
#include "platform/PictureFile.h"
#include "platform/RasterOps.h"
#include "platform/ShellLinks.h"

namespace orv {

namespace {

// The panel shows the image control's bitmap at minus the scroll positions.
class BackPanel : public QWidget {
 public:
  // The panel keeps references, not copies. The dialog assigns new pictures to the same image_
  // object, so after a change a call of update() is enough to show the new one.
  BackPanel(const QImage& Image, const QScrollBar& H, const QScrollBar& V, QWidget* Parent)
      : QWidget(Parent), image_(Image), h_(H), v_(V) {}
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(QPoint(-h_.value(), -v_.value()), image_);
  }

 private:
  const QImage& image_;
  const QScrollBar& h_;
  const QScrollBar& v_;
};

// The editor frames a card from the picture; a picture far larger than the screen is
// decoded scaled down (by a half, a quarter or an eighth) as far as it still covers the
// screen, so it is never held whole.
QImage LoadSourcePicture(const QString& File) {
  // The virtual size spans all monitors of the desktop. With no screen at all, 1024 by 768 serves
  // as the size to cover.
  const QScreen* screen = QGuiApplication::primaryScreen();
  return loadPictureFile(File, PictureCut::ShrunkToCover(screen ? screen->virtualSize() : QSize(1024, 768)));
}

QToolButton* Tool(const QString& Text, const QString& Hint, QWidget* Parent) {
  auto* b = new QToolButton(Parent);
  b->setText(Text);
  b->setToolTip(Hint);
  // Disabled from the start, because the tools have nothing to work on until LoadPicture() enables
  // them.
  b->setEnabled(false);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

}  // namespace

TMakeBackDlg::TMakeBackDlg(const QString& Folder, QWidget* Parent) : QDialog(Parent), folder_(Folder) {
  setWindowTitle(QStringLiteral("Make custom card back"));
  ScrollBarHorizontal = new QScrollBar(Qt::Horizontal, this);
  ScrollBarVertical = new QScrollBar(Qt::Vertical, this);
  // With a page step of 0 the page keys do not move the picture; it moves by single steps, by the
  // slider or by dragging in the panel.
  ScrollBarHorizontal->setPageStep(0);
  ScrollBarVertical->setPageStep(0);
  Panel = new BackPanel(image_, *ScrollBarHorizontal, *ScrollBarVertical, this);
  // Mouse events of the panel go to eventFilter(), which turns them into scrolling.
  Panel->installEventFilter(this);
  const bool fewColours = displayColorDepth() <= 8;
  sbDecrease = Tool(fewColours ? QStringLiteral("Zoom\r\nOut") : QStringLiteral("\u2212"), QStringLiteral("Zoom Out"), this);
  sbIncrease = Tool(fewColours ? QStringLiteral("Zoom\r\nIn") : QStringLiteral("+"), QStringLiteral("Zoom In"), this);
  sbAutoScale = Tool(QStringLiteral("Best fit"), QStringLiteral("Fit width/height"), this);
  sbAutoScale->setCheckable(true);
  SpeedButton1 = Tool(QStringLiteral("Rotate"), QStringLiteral("Rotate image"), this);
  sbStretch = Tool(QStringLiteral("Stretch"), QStringLiteral("Stretch image"), this);
  sbStretch->setCheckable(true);
  Edit1 = new QLineEdit(this);
  auto* label1 = new QLabel(QStringLiteral("Card back name:"), this);
  label1->setBuddy(Edit1);
  OKBtn = new QPushButton(QStringLiteral("&Save"), this);
  OKBtn->setDefault(true);
  OKBtn->setEnabled(false);
  CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);

  auto* grid = new QGridLayout;
  grid->addWidget(Panel, 0, 0);
  grid->addWidget(ScrollBarVertical, 0, 1);
  grid->addWidget(ScrollBarHorizontal, 1, 0);
  auto* tools = new QVBoxLayout;
  for (QToolButton* b : {sbDecrease, sbIncrease, sbAutoScale, SpeedButton1, sbStretch}) tools->addWidget(b);
  tools->addStretch();
  auto* top = new QHBoxLayout;
  top->addLayout(grid);
  top->addLayout(tools);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(label1);
  nameRow->addWidget(Edit1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(nameRow);
  layout->addLayout(buttons);

  connect(sbDecrease, &QToolButton::clicked, this, [this] { Zoom(0.91); });
  connect(sbIncrease, &QToolButton::clicked, this, [this] { Zoom(1.1); });
  // This listens to clicked, not toggled, so the setChecked() calls on this button elsewhere do
  // not start a fit. Clicking it while checked fits again and leaves it checked.
  connect(sbAutoScale, &QToolButton::clicked, this, [this] { BestFit(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { Rotate(); });
  // Here toggled is used, so code that sets this button itself has to block its signals or
  // SetStretch() would run again.
  connect(sbStretch, &QToolButton::toggled, this, [this](bool Down) { SetStretch(Down); });
  connect(ScrollBarHorizontal, &QScrollBar::valueChanged, Panel, qOverload<>(&QWidget::update));
  connect(ScrollBarVertical, &QScrollBar::valueChanged, Panel, qOverload<>(&QWidget::update));
  connect(OKBtn, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });
  // A single shot after 200 ms gives the dialog time to appear with its wait cursor before
  // decoding holds up the event loop. The cursor is restored whether or not the picture could be
  // loaded.
  Timer1.setInterval(200);
  Timer1.setSingleShot(true);
  connect(&Timer1, &QTimer::timeout, this, [this] {
    LoadPicture();
    unsetCursor();
  });
  setCursor(Qt::WaitCursor);
  placePanel();
}

// The panel is exactly one card in size, so what it shows is what Save() cuts out.
void TMakeBackDlg::placePanel() {
  Panel->setFixedSize(CardWidth, CardHeight);
  ScrollBarHorizontal->setFixedWidth(CardWidth);
  ScrollBarVertical->setFixedHeight(CardHeight);
}

void TMakeBackDlg::showEvent(QShowEvent* Event) {
  placePanel();
  QDialog::showEvent(Event);
  // SourceFile has to be set before the timer fires. Once a picture is loaded, showing the dialog
  // again does not reload it and so keeps the user's edits.
  if (working_.isNull()) Timer1.start();
}

void TMakeBackDlg::enableTools(bool On) {
  for (QToolButton* b : {sbDecrease, sbIncrease, sbAutoScale, SpeedButton1, sbStretch}) b->setEnabled(On);
  OKBtn->setEnabled(On);
}

bool TMakeBackDlg::LoadPicture() {
  placePanel();
  const QImage picture = LoadSourcePicture(SourceFile);
  if (picture.isNull()) return false;
  // One pixel format for all later steps, matching the target image Rotate() creates.
  working_ = picture.convertToFormat(QImage::Format_RGB888);
  ShowUnscaled();
  BestFit();
  enableTools(true);
  return true;
}

// The largest scroll position is the overhang of image_ over the card: an image 200 wide on a card
// 100 wide scrolls from 0 to 100, one of exactly card size not at all. Lowering a maximum also
// pulls the current position back into range.
void TMakeBackDlg::setScrollRanges() {
  ScrollBarHorizontal->setMaximum(std::max(0, image_.width() - CardWidth));
  ScrollBarVertical->setMaximum(std::max(0, image_.height() - CardHeight));
}

void TMakeBackDlg::ShowUnscaled() {
  // A picture smaller than the card is padded with white at the right and bottom. image_ is
  // therefore never smaller than the card, which dragging and saving rely on.
  const QSize size(std::max(working_.width(), CardWidth), std::max(working_.height(), CardHeight));
  ScrollBarHorizontal->setValue(0);
  ScrollBarVertical->setValue(0);
  image_ = QImage(size, QImage::Format_RGB888);
  image_.fill(Qt::white);
  // The temporary painter ends with this statement, so image_ is no longer being painted on when
  // it is used next.
  QPainter(&image_).drawImage(0, 0, working_);
  setScrollRanges();
  Panel->update();
}

// Multiplies the current scale by Factor and renders again from working_, so repeated zooming does
// not add up resampling losses. Zoom(1) just redraws at the current scale and leaves the best-fit
// button as it is.
void TMakeBackDlg::Zoom(double Factor) {
  if (working_.isNull()) return;
  if (Factor != 1) sbAutoScale->setChecked(false);
  scale_ *= Factor;
  int w = static_cast<int>(working_.width() * scale_);
  int h = static_cast<int>(working_.height() * scale_);
  // A side one pixel short of the card's is the rounding of a fit: it fills the card.
  if (w == CardWidth - 1) w = CardWidth;
  if (h == CardHeight - 1) h = CardHeight;
  if (w <= 0 || h <= 0) return;
  const QImage zoomed = working_.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (zoomed.isNull()) return;
  const QSize size(std::max(w, CardWidth), std::max(h, CardHeight));
  // Scales the scroll position with the picture, which keeps the same detail at the panel's top
  // left. The maximum is raised first because setValue() would otherwise cut the value to the old
  // range: position 50 with maximum 52 and factor 1.1 has to reach 55. The position is then
  // limited to the new overhang, and setScrollRanges() sets the final maximum.
  auto keep = [](QScrollBar* bar, double f, int most) {
    bar->setMaximum(std::max(bar->maximum(), static_cast<int>(bar->value() * f)));
    int v = static_cast<int>(bar->value() * f);
    v = std::min(v, std::max(0, most));
    bar->setValue(v);
  };
  image_ = QImage(size, QImage::Format_RGB888);
  image_.fill(Qt::white);
  QPainter(&image_).drawImage(0, 0, zoomed);
  keep(ScrollBarHorizontal, Factor, size.width() - CardWidth);
  keep(ScrollBarVertical, Factor, size.height() - CardHeight);
  setScrollRanges();
  Panel->update();
}

void TMakeBackDlg::BestFit() {
  if (working_.isNull()) return;
  sbAutoScale->setChecked(true);
  // The larger ratio makes the picture cover the card on both sides, and the longer side scrolls.
  // On a card of 100 by 150, a picture of 400 by 300 has ratios 0.25 and 0.5; 0.5 gives 200 by
  // 150, leaving 100 pixels to scroll sideways.
  scale_ = std::max(static_cast<double>(CardWidth) / working_.width(), static_cast<double>(CardHeight) / working_.height());
  {
    // Unblocked, releasing the button would run SetStretch(false), which clears the best-fit
    // button just set.
    const QSignalBlocker block(sbStretch);
    sbStretch->setChecked(false);
  }
  // Stretching may have hidden the scroll bars and disabled zooming, so both are brought back.
  ScrollBarHorizontal->show();
  ScrollBarVertical->show();
  sbDecrease->setEnabled(true);
  sbIncrease->setEnabled(true);
  Zoom(1);
}

// Stretching squeezes the whole picture onto the card without regard to its proportions. scale_ is
// left alone, so switching it off returns to the previous zoom through Zoom(1).
void TMakeBackDlg::SetStretch(bool Down) {
  if (working_.isNull()) return;
  {
    const QSignalBlocker block(sbStretch);
    sbStretch->setChecked(Down);
  }
  sbAutoScale->setChecked(false);
  if (Down) {
    // Painting and saving read the scroll positions even while the bars are hidden, so they have
    // to be 0 here.
    ScrollBarHorizontal->setValue(0);
    ScrollBarVertical->setValue(0);
    ScrollBarHorizontal->hide();
    ScrollBarVertical->hide();
    sbDecrease->setEnabled(false);
    sbIncrease->setEnabled(false);
    image_ = working_.scaled(CardWidth, CardHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    setScrollRanges();
    Panel->update();
    return;
  }
  ScrollBarHorizontal->show();
  ScrollBarVertical->show();
  sbDecrease->setEnabled(true);
  sbIncrease->setEnabled(true);
  Zoom(1);
}

void TMakeBackDlg::Rotate() {
  if (working_.isNull()) return;
  sbAutoScale->setChecked(false);
  // A quarter turn swaps width and height. The white fill shows wherever the rotation writes no
  // pixel.
  QImage turned(working_.height(), working_.width(), QImage::Format_RGB888);
  turned.fill(Qt::white);
  RotateBitmap(working_.height(), 0, working_, M_PI / 2, turned);
  // The turned picture becomes the new source, so further turns add up and later zooming starts
  // from it.
  working_ = turned;
  ShowUnscaled();
  // Replaces the unscaled view with the stretched one or with the current zoom, depending on the
  // button.
  SetStretch(sbStretch->isChecked());
}

QString TMakeBackDlg::BackFileName() const { return QDir(folder_).filePath(Edit1->text() + QStringLiteral(".bmp")); }

void TMakeBackDlg::message(const QString& Text) {
  if (ShowMessage) ShowMessage(Text);
  else QMessageBox::information(this, ProgramTitle(), Text);
  Edit1->setFocus();
}

// Writes the visible card. Each refusal shows a message, puts the focus back in the name field and
// returns false, which keeps the dialog open.
bool TMakeBackDlg::Save() {
  const QString name = Edit1->text();
  if (name.isEmpty()) {
    message(QStringLiteral("Enter the name of the card back"));
    return false;
  }
  const QString path = BackFileName();
  // The name is a file name: it must stay in the folder, be listed, and be storable.
  if (!IsValidLinkName(name)) {
    message(QStringLiteral("Can not create file %1").arg(shownPath(path)));
    return false;
  }
  // Compared without regard to case, so "Blue" is refused beside "blue.bmp" even where the file
  // system would allow both.
  const QString wanted = name + QStringLiteral(".bmp");
  for (const QString& f : QDir(folder_).entryList(QDir::Files))
    if (f.compare(wanted, Qt::CaseInsensitive) == 0) {
      message(QStringLiteral("Card back with this name aleady exists. Please enter different name."));
      return false;
    }
  // The result is not checked here; if the folder cannot be created, saving below fails and
  // reports it.
  QDir().mkpath(folder_);
  // Cuts out the part the panel shows. Stretching may leave image_ in another pixel format, hence
  // the conversion.
  const QImage back = image_.copy(ScrollBarHorizontal->value(), ScrollBarVertical->value(), CardWidth, CardHeight)
                          .convertToFormat(QImage::Format_RGB888);
  if (back.isNull() || !back.save(path, "BMP")) {
    message(QStringLiteral("Can not create file %1").arg(shownPath(path)));
    return false;
  }
  return true;
}

void TMakeBackDlg::done(int Result) {
  if (Result == ModalResult::Ok && !Save()) return;
  QDialog::done(Result);
}

bool TMakeBackDlg::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched != Panel) return QDialog::eventFilter(Watched, Event);
  // Only a mouse event is one: the panel gets paint, resize and every other kind too.
  const auto mouse = [Event] { return static_cast<QMouseEvent*>(Event); };
  switch (Event->type()) {
    case QEvent::MouseButtonPress:
      if (mouse()->button() == Qt::LeftButton && !image_.isNull()) {
        dragging_ = true;
        Panel->setCursor(Qt::OpenHandCursor);
        pressPoint_ = mouse()->position().toPoint();
        // The image's top left corner in panel coordinates, which is why the scroll positions are
        // negated.
        pressOrigin_ = QPoint(-ScrollBarHorizontal->value(), -ScrollBarVertical->value());
      }
      return true;
    case QEvent::MouseMove:
      if (dragging_) {
        // Measured from the press, not from the last move, so a drag past the edge has to come
        // back the same way before the image moves again.
        const QPoint d = mouse()->position().toPoint() - pressPoint_;
        // Only along an axis that can move; the image always covers the panel.
        if (ScrollBarHorizontal->isVisible() || !ScrollBarHorizontal->isHidden()) {
          // With a card 100 wide, an image 200 wide and scroll position 30, the corner starts at
          // -30. Dragging 50 to the right gives 20, clamped to 0; 50 to the left gives -80, so
          // position 80. The lower bound cannot exceed 0 because image_ is at least as wide as the
          // card.
          const int left = std::clamp(pressOrigin_.x() + d.x(), CardWidth - image_.width(), 0);
          ScrollBarHorizontal->setValue(-left);
        }
        if (ScrollBarVertical->isVisible() || !ScrollBarVertical->isHidden()) {
          const int top = std::clamp(pressOrigin_.y() + d.y(), CardHeight - image_.height(), 0);
          ScrollBarVertical->setValue(-top);
        }
      }
      return true;
    case QEvent::MouseButtonRelease:
      dragging_ = false;
      Panel->unsetCursor();
      return true;
    default:
      // Other events, painting among them, have to pass on, or the panel would never draw.
      return QDialog::eventFilter(Watched, Event);
  }
}

}  // namespace orv
