/*
 * Lets the user pick a background from a sorted list of picture resources or from a picture file,
 * and shows it tiled. Whatever is picked passes through showPreview into Preview, while Chosen
 * records which of the two kinds it is; the caller reads both after the dialog ends with Ok. A
 * list entry waits for OK or Apply, whereas a file that loads closes the dialog at once. Apply
 * hands the preview to the caller's callback and leaves the dialog open.
 */
#include "dialogs/PictureDlg.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/DialogCommon.h"
#include "platform/PictureFile.h"
#include "session/JpegCheck.h"

namespace orv {

TPictureForm::TPictureForm(TPictureFormContext Context, QWidget* Parent) : QDialog(Parent), Ctx(std::move(Context)) {
  setWindowTitle(QStringLiteral("Select Background Picture"));
  ListBox1 = new QListWidget(this);
  ListBox1->setSortingEnabled(true);
  Image1 = new QLabel(this);
  Image1->setFixedSize(BackgroundTileWidth, BackgroundTileHeight);
  Image1->setFrameShape(QFrame::StyledPanel);
  Label1 = new QLabel(this);
  Button1 = new QPushButton(QStringLiteral("&Select File..."), this);
  Button2 = new QPushButton(QStringLiteral("&Apply"), this);
  Button2->setEnabled(false);
  cbRandomBG = new QCheckBox(QStringLiteral("Select random background"), this);
  cbRandomBG->setChecked(Ctx.RandomBackground);
  Btn_Ok = new QPushButton(QStringLiteral("&OK"), this);
  Btn_Ok->setDefault(true);
  Btn_Cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  auto* right = new QVBoxLayout;
  right->addWidget(Image1);
  right->addWidget(Label1);
  auto* row = new QHBoxLayout;
  row->addWidget(Button1);
  row->addWidget(Button2);
  row->addStretch();
  right->addLayout(row);
  right->addWidget(cbRandomBG);
  right->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(ListBox1, 1);
  top->addLayout(right);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Btn_Ok);
  buttons->addWidget(Btn_Cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  // Both signals are needed: the arrow keys give only this one, and a click on the row that is
  // already current gives only itemClicked.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Btn_Ok, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
  connect(Btn_Cancel, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });
  AskFile = [this](const QString& Start) {
    return QFileDialog::getOpenFileName(this, QString(), Start,
                                        QStringLiteral("All (*.bmp;*.jpg) (*.jpg *.jpeg *.bmp);;Bitmaps (*.bmp) "
                                                       "(*.bmp);;JPEG (*.jpg *.jpeg)"));
  };
  ShowMessage = [this](const QString& Text) { QMessageBox::information(this, ProgramTitle(), Text); };

  // Holds the list's signals back until the constructor ends, so filling it and setting the row do
  // not run the handler. That is why ListBox1Click is called by hand below.
  const QSignalBlocker block(ListBox1);
  ListBox1->addItems(AllPictureResourceNames(Ctx.Sources));
  if (Ctx.PatternType == PictureFile) {
    QImage picture = loadPictureFile(Ctx.PatternFile, BackgroundPreviewCut);
    if (!picture.isNull()) showPreview(picture);
    // Only the label is shortened, to 150 pixels with the middle left out; FileName keeps the full
    // path.
    Label1->setText(QFontMetrics(Label1->font()).elidedText(Ctx.PatternFile, Qt::ElideMiddle, 150));
    Button1->setFocus();
    FileName = Ctx.PatternFile;
    Chosen = PictureFile;
  } else {
    int row = -1;
    for (int i = 0; i < ListBox1->count(); ++i)
      if (ListBox1->item(i)->text() == Ctx.PatternName) row = i;
    // A name that is not in the list falls back to the fourth entry in sorted order. With three
    // entries or fewer no row is chosen, so there is no preview and Apply stays disabled.
    if (row < 0 && ListBox1->count() > 3) row = 3;
    if (row >= 0) {
      ListBox1->setCurrentRow(row);
      ListBox1Click();
    }
    Chosen = ResourcePicture;
  }
}

QString TPictureForm::SelectedName() const {
  const QListWidgetItem* item = ListBox1->currentItem();
  return item ? item->text() : QString();
}

bool TPictureForm::RandomChecked() const { return cbRandomBG->isChecked(); }

void TPictureForm::showPreview(const QImage& Picture) {
  TilePicture(Picture, Preview, BackgroundTileWidth, BackgroundTileHeight, false);
  Image1->setPixmap(QPixmap::fromImage(Preview));
}

// An entry that cannot be loaded leaves the preview, Chosen and the Apply button as they were.
// Running twice for one click does no harm, as the same picture is just loaded again.
void TPictureForm::ListBox1Click() {
  const QString name = SelectedName();
  if (name.isEmpty()) return;
  QImage picture;
  if (!LoadPictureResource(picture, name, Ctx.Sources)) return;
  showPreview(picture);
  Chosen = ResourcePicture;
  Button2->setEnabled(true);
}

// Starts at the current file, or in the program folder if there is none. An empty answer means
// cancelled and changes nothing, and an invalid JPEG only brings the message. Another file that
// gives no picture sets the choice back to the list without a message. FileName is set only once
// the picture has loaded.
bool TPictureForm::Button1Click() {
  const QString start = !Ctx.PatternFile.isEmpty() ? Ctx.PatternFile : Ctx.ProgramFolder;
  const QString file = AskFile ? AskFile(start) : QString();
  if (file.isEmpty()) return false;
  bool invalid = false;
  const QImage picture = LoadCheckedPictureFile(file, BackgroundPreviewCut, &invalid);
  if (invalid) {
    ShowMessage(QStringLiteral("Invalid JPEG file"));
    return false;
  }
  if (picture.isNull()) {
    Chosen = ResourcePicture;
    return false;
  }
  showPreview(picture);
  FileName = file;
  Chosen = PictureFile;
  done(ModalResult::Ok);
  return true;
}

void TPictureForm::Button2Click() {
  if (Preview.isNull() || SelectedName().isEmpty()) return;
  Chosen = ResourcePicture;
  if (Ctx.Apply) Ctx.Apply(Preview, SelectedName(), cbRandomBG->isChecked());
}

}  // namespace orv
