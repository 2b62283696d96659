// The options' "Graphics" page (look and speed of the cards, the shadow preview) and
// "Background" page (colour, fade, direction, picture).
#include "dialogs/OptionsDlg.h"

#include "cardtable/CardImages.h"
#include "cardtable/EngineContext.h"
#include "cardtable/GBlur2.h"
#include "cardtable/Gradient.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/PictureDlg.h"
#include "platform/Folders.h"
#include "platform/PictureFile.h"
#include "platform/RasterOps.h"
#include "platform/Resources.h"
#include "session/Settings.h"
#include "widgets/themed/EnhCheckItemGrp.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace orv {

namespace {

// Positions set by the two "Default" buttons; they must stay within the range 1 to 7 that speedBar
// allows.
constexpr int kDefaultDragSteps = 5;
constexpr int kDefaultClickSteps = 4;
const QSize kShadowPreviewSize(308, 141);
const QSize kColourPreviewSize(240, 200);

// A bitmap that cannot be loaded comes back null, which the caller has to test. Others become
// RGB32, the format of the images they are combined with and the one that the pixel loop in
// ShadowPreviewImage relies on.
QImage programBitmap(int Id) {
  QImage img = ResourceModule::program().bitmap(ResourceModule::idOf(Id));
  return img.isNull() ? img : img.convertToFormat(QImage::Format_RGB32);
}

TEnhTrackBar* speedBar(QWidget* Parent) {
  auto* bar = new TEnhTrackBar(Parent);
  bar->SetMin(1);
  bar->SetMax(7);
  bar->SetPage(1);
  bar->SetPosition(1);
  bar->SetTickPosition(tpBelow);
  bar->SetThumbType(tstPointerBottom);
  bar->SetTickWidth(4);
  bar->SetFrequency(1);
  bar->SetTrackWidth(7);
  bar->SetFlat(true);
  bar->setMinimumSize(120, 28);
  return bar;
}

}  // namespace

// Draws a card in the middle of the page colour, the shadow first so that the card covers part of
// it. Style is the index in the radio group: 0 blurred, 1 sharp, 2 dotted. For the 308 by 141
// preview the card's corner is at ((308 - 71) / 2, (141 - 98) / 2) = (118, 21). Without the
// outline or the shape only the plain page is returned.
QImage ShadowPreviewImage(QSize Size, const QColor& Page, bool Shadow, int Style, QPoint Offset) {
  const QImage ace = programBitmap(40);
  const QImage outline = programBitmap(70);
  const QImage shape = programBitmap(69);
  QImage out(Size, QImage::Format_RGB32);
  out.fill(Page);
  if (outline.isNull() || shape.isNull()) return out;
  const int x0 = (Size.width() - 71) / 2;
  const int y0 = (Size.height() - 98) / 2;
  if (Shadow) {
    if (Style == 2) {
      // The outline with the dot pattern inside the card.
      QImage dotted(71, 96, QImage::Format_RGB32);
      // Or can only brighten, so the outline's dark pixels survive just where the dot pattern is
      // dark too. The And onto the page then leaves the page colour under white pixels and darkens
      // the rest.
      dotted.fill(Qt::white);
      blit(dotted, {0, 0}, outline, RasterOp::Copy);
      QImage dots(71, 96, QImage::Format_RGB32);
      QPainter(&dots).fillRect(dots.rect(), QBrush(CheckerPattern()));
      blit(dotted, {0, 0}, dots, RasterOp::Or);
      blit(out, {x0 + Offset.x(), y0 + Offset.y()}, dotted, RasterOp::And);
    } else {
      // Two pixels larger than the outline's 71 by 96 on each side, which gives the blur room to
      // spread. The margin has the page colour, so the final Copy shows no edge around the shadow.
      // The outline starts at (2, 2), and the Copy goes 2 pixels further left and up to make up
      // for it: with x0 = 118 and an offset of 3 the image lands at 119 and the outline at 121.
      QImage shadow(75, 100, QImage::Format_RGB32);
      shadow.fill(Page);
      blit(shadow, {2, 2}, outline, RasterOp::And);
      // The And left black where the outline is black; this turns it into the grey of the shadow.
      // It has to come before the blur, which mixes the grey with the page colour and leaves no
      // clear black to look for.
      for (int y = 0; y < shadow.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < shadow.width(); ++x)
          if (qRed(line[x]) == 0) line[x] = qRgb(80, 80, 80);
      }
      if (Style == 0) GaussianBlur(shadow, 1.0);
      blit(out, {x0 + Offset.x() - 2, y0 + Offset.y() - 2}, shadow, RasterOp::Copy);
    }
  }
  // The card is masked in two steps: Or makes the page white where the shape is white and keeps it
  // where the shape is black, then And lays the ace's pixels onto that white. Without the ace the
  // blank shape remains.
  blit(out, {x0, y0}, shape, RasterOp::Or);
  if (!ace.isNull()) blit(out, {x0, y0}, ace, RasterOp::And);
  return out;
}

// Without the fade the image is one plain colour; with it the colour runs towards black. Direction
// is the index in the radio group, where 0 is vertical; a value other than 0 is passed to the
// gradient as 2.
QImage ColorPreviewImage(QSize Size, const QColor& Colour, bool Fade, int Direction) {
  QImage out(Size, QImage::Format_RGB32);
  if (!Fade) {
    out.fill(Colour);
    return out;
  }
  QPainter p(&out);
  GradientFillRect(p, out.rect(), Colour, Qt::black, Direction != 0 ? 2 : 0, 50);
  return out;
}

// --- Graphics ---

TEnhTabSheet* TOptions::makeGraphics() {
  auto* page = new TEnhTabSheet;
  cbShowFinished = ThemedCheckBox(QStringLiteral("Highlight completed foundations"), page);
  cbMouseHighlight = ThemedCheckBox(QStringLiteral("Mouse highlight"), page);
  Empty_Pile_CB = ThemedCheckBox(QStringLiteral("Show empty tableau piles"), page);

  rgCardShadow = new TEnhRadioGroup(page);
  rgCardShadow->SetCaption(QStringLiteral("Show card shadow"));
  rgCardShadow->SetShowCheckBox(true);
  for (const QString& item :
       {QStringLiteral("Blurred shadow"), QStringLiteral("Sharp shadow"), QStringLiteral("Dotted shadow")})
    rgCardShadow->Items().Add(item);
  rgCardShadow->setMinimumSize(150, 24 + 20 * 3);

  auto* speed = new TEnhGroupBox(page);
  speed->SetCaption(QStringLiteral("Animation Speed"));
  tbDragSpeed = speedBar(speed);
  tbClickSpeed = speedBar(speed);
  btnDragSteps = ThemedButton(QStringLiteral("Default"), speed);
  btnClickSteos = ThemedButton(QStringLiteral("Default"), speed);
  auto* gl = new QGridLayout(speed);
  int row = 0;
  // Each pass uses two grid rows, the caption's and the bar's, so the captions land in rows 0 and
  // 2 and the bars with their buttons in rows 1 and 3.
  for (auto [caption, bar, button] : {std::tuple{"Drag-and-Drop", tbDragSpeed, btnDragSteps},
                                      std::tuple{"Point-and-Click && Autoplay", tbClickSpeed, btnClickSteos}}) {
    auto* label = new QLabel(QLatin1String(caption), speed);
    label->setBuddy(bar);  // shows the doubled ampersand as one
    gl->addWidget(label, row++, 0, 1, 4);
    gl->addWidget(new QLabel(QStringLiteral("Slow"), speed), row, 0);
    gl->addWidget(bar, row, 1);
    gl->addWidget(new QLabel(QStringLiteral("Fast"), speed), row, 2);
    gl->addWidget(button, row++, 3);
  }

  auto* preview = new TEnhGroupBox(page);
  preview->SetCaption(QStringLiteral("Shadow style preview"));
  Image3 = new QLabel(preview);
  Image3->setFixedSize(kShadowPreviewSize);
  (new QVBoxLayout(preview))->addWidget(Image3);

  auto* left = new QVBoxLayout;
  left->addWidget(cbShowFinished);
  left->addWidget(cbMouseHighlight);
  left->addWidget(Empty_Pile_CB);
  left->addWidget(rgCardShadow);
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(speed);
  right->addWidget(preview);
  right->addStretch();
  auto* layout = new QHBoxLayout(page);
  layout->addLayout(left);
  layout->addLayout(right, 1);

  connect(btnDragSteps, &QPushButton::clicked, this, [this] { tbDragSpeed->setValue(kDefaultDragSteps); });
  connect(btnClickSteos, &QPushButton::clicked, this, [this] { tbClickSpeed->setValue(kDefaultClickSteps); });
  // Both the caption's check box and the styles come here.
  rgCardShadow->OnClick = [this](QObject*) { MakeShadowPreview(); };
  return page;
}

// makeGraphics only builds the controls; the first preview is drawn here, from whatever state the
// shadow controls have by then.
void TOptions::FillGraphics() {
  graphicsMade_ = true;
  MakeShadowPreview();
}

// Redraws from the controls, not from stored settings, so a click shows before OK. The shadow
// offsets are those of the current engine context, and the page colour is the dialog's own window
// colour.
void TOptions::MakeShadowPreview() {
  const EngineContext& e = EngineContext::current();
  ShadowPreview = ShadowPreviewImage(kShadowPreviewSize, palette().color(QPalette::Window), rgCardShadow->CheckBoxChecked(),
                                     rgCardShadow->ItemIndex(), QPoint(e.ShadowOffsetX, e.ShadowOffsetY));
  Image3->setPixmap(QPixmap::fromImage(ShadowPreview));
}

// --- Background ---

TEnhTabSheet* TOptions::makeBackground() {
  auto* page = new TEnhTabSheet;
  Color_Btn = ThemedButton(QStringLiteral("Set Color..."), page);
  Picture_Btn = ThemedButton(QStringLiteral("Set Picture..."), page);
  FadeCB = ThemedCheckBox(QStringLiteral("Fade background"), page);
  DirectionRG = new TEnhRadioGroup(page);
  DirectionRG->SetCaption(QStringLiteral("Direction"));
  DirectionRG->Items().Add(QStringLiteral("Vertical"));
  DirectionRG->Items().Add(QStringLiteral("Horizontal"));
  DirectionRG->setMinimumSize(150, 24 + 20 * 2);
  // Both stay disabled until FillBackground knows whether the background is a colour or a picture.
  FadeCB->setEnabled(false);
  DirectionRG->setEnabled(false);
  Panel1 = new QFrame(page);
  Panel1->setFrameShape(QFrame::StyledPanel);
  // The panel is 4 pixels larger than the preview each way and the label sits at (2, 2), so a rim
  // of 2 pixels shows the panel's own background. That is why the preview methods also set the
  // panel's palette.
  Panel1->setFixedSize(kColourPreviewSize + QSize(4, 4));
  Panel1->setAutoFillBackground(true);
  Image1 = new QLabel(Panel1);
  Image1->setGeometry(2, 2, kColourPreviewSize.width(), kColourPreviewSize.height());

  auto* left = new QVBoxLayout;
  left->addWidget(Color_Btn);
  left->addWidget(Picture_Btn);
  left->addWidget(FadeCB);
  left->addWidget(DirectionRG);
  left->addStretch();
  auto* layout = new QHBoxLayout(page);
  layout->addLayout(left);
  layout->addWidget(Panel1, 0, Qt::AlignTop);
  layout->addStretch();

  connect(Color_Btn, &QPushButton::clicked, this, &TOptions::Color_BtnClick);
  connect(Picture_Btn, &QPushButton::clicked, this, &TOptions::Picture_BtnClick);
  // The clicked signal comes only from the user's action, not from setChecked, so loading a stored
  // value into the box does not redraw the preview.
  connect(FadeCB, &QCheckBox::clicked, this, &TOptions::FadeCBClick);
  DirectionRG->OnClick = [this](QObject*) { DrawColorPreview(); };
  return page;
}

// The fade applies to a plain colour, not to a picture, and the direction matters only while the
// fade is checked. A caller that changes the kind of background has to call this as well.
void TOptions::setFadeEnabled(bool On) {
  FadeCB->setEnabled(On);
  DirectionRG->setEnabled(On && FadeCB->isChecked());
}

// Expects a picture that is already tiled to the preview. The rim goes back to the button colour,
// since an earlier colour preview may have left the board colour there.
void TOptions::showBackgroundPicture(const QImage& Picture) {
  QPalette pal = Panel1->palette();
  pal.setColor(QPalette::Window, palette().color(QPalette::Button));
  Panel1->setPalette(pal);
  backgroundPreview_ = Picture;
  Image1->setPixmap(QPixmap::fromImage(Picture));
}

// Takes the colour from the working values, so BoardColor must be stored before the call; fade and
// direction come straight from the controls.
void TOptions::DrawColorPreview() {
  const QColor colour = BoardColourFromSetting(Ctx.Values.BoardColor);
  QPalette pal = Panel1->palette();
  pal.setColor(QPalette::Window, colour);
  Panel1->setPalette(pal);
  backgroundPreview_ = ColorPreviewImage(kColourPreviewSize, colour, FadeCB->isChecked(), DirectionRG->ItemIndex());
  Image1->setPixmap(QPixmap::fromImage(backgroundPreview_));
}

// Chooses the preview by Pattern_Type: 1 is a picture of the program, 2 a picture file, and the
// rest means a colour. If picture 1 cannot be loaded, the preview stays as it was and the type is
// kept. If file 2 cannot be loaded, the type becomes 0 and the code runs on into the colour case,
// which enables the fade again.
void TOptions::FillBackground() {
  backgroundFilled_ = true;
  TOptionsValues& v = Ctx.Values;
  QImage picture;
  if (v.Pattern_Type == 1) {
    if (LoadPictureResource(picture, v.Pattern_Name, Ctx.PictureSources)) {
      QImage tiled;
      TilePicture(picture, tiled, BackgroundTileWidth, BackgroundTileHeight, false);
      showBackgroundPicture(tiled);
    }
    setFadeEnabled(false);
    return;
  }
  if (v.Pattern_Type == 2) {
    picture = loadPictureFile(v.Pattern_File, BackgroundPreviewCut);
    if (!picture.isNull()) {
      QImage tiled;
      TilePicture(picture, tiled, BackgroundTileWidth, BackgroundTileHeight, false);
      showBackgroundPicture(tiled);
      setFadeEnabled(false);
      return;
    }
    // The file is gone since it was chosen: back to the colour, with a warning, as any
    // file the program cannot open.
    message(QStringLiteral("Cannot open file ") + shownPath(v.Pattern_File), QMessageBox::Warning);
    v.Pattern_Type = 0;
  }
  setFadeEnabled(true);
  DrawColorPreview();
}

// A cancelled chooser gives an invalid colour and changes nothing. Otherwise type 0 replaces any
// picture in the working values, while its name and file stay stored. boardPatternType_ is not
// touched, so the picture dialog still opens by the kind it holds.
void TOptions::Color_BtnClick() {
  const QColor chosen = AskColor ? AskColor(ColorDialogColor) : QColorDialog::getColor(ColorDialogColor, this);
  if (!chosen.isValid()) return;
  ColorDialogColor = chosen;
  Ctx.Values.BoardColor = BoardColourToSetting(chosen);
  Ctx.Values.Pattern_Type = 0;
  setFadeEnabled(true);
  DrawColorPreview();
}

void TOptions::FadeCBClick() {
  DirectionRG->setEnabled(FadeCB->isChecked());
  DrawColorPreview();
}

void TOptions::Picture_BtnClick() {
  TPictureFormContext c;
  c.Sources = Ctx.PictureSources;
  c.PatternType = boardPatternType_;
  c.PatternFile = Ctx.Values.Pattern_File;
  c.PatternName = Ctx.Values.Pattern_Name;
  c.RandomBackground = Ctx.Live->RandomBackground;
  c.ProgramFolder = Ctx.CardSetFolder;
  // "&Apply" puts the picture on the board before any OK.
  c.Apply = [this](const QImage& Picture, const QString& Name, bool Random) {
    // Writes both the working values and the live settings. Cancelling the picture dialog
    // afterwards takes none of this back, as the return below leaves everything as it is.
    boardPatternType_ = 1;
    Ctx.Values.Pattern_Type = 1;
    Ctx.Values.Pattern_Name = Name;
    Ctx.Live->RandomBackground = Random;
    Ctx.Live->Pattern_Name = Name;
    showBackgroundPicture(Picture);
    setFadeEnabled(false);
    if (Ctx.ApplyBackgroundPicture) Ctx.ApplyBackgroundPicture(Picture, Name);
  };
  TPictureForm form(std::move(c), this);
  if (runChild(form) != ModalResult::Ok) return;
  Ctx.Values.Pattern_File = form.FileName;
  // The form's Preview is tiled already, so it goes to the panel without another TilePicture.
  showBackgroundPicture(form.Preview);
  if (form.Chosen == TPictureForm::ResourcePicture) {
    Ctx.Values.Pattern_Type = 1;
    Ctx.Values.Pattern_Name = form.SelectedName();
  } else {
    Ctx.Values.Pattern_Type = 2;
  }
  setFadeEnabled(false);
  // The random box takes effect at once, not waiting for OK.
  Ctx.Live->RandomBackground = form.RandomChecked();
}

}  // namespace orv
