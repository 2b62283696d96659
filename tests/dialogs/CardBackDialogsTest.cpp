// The quarter turn, the card back editor, the background picture chooser and the card
// back dialog.
#include "dialogs/BitmapRotation.h"
#include "dialogs/DeckDlg.h"
#include "dialogs/MakeBackDlg.h"
#include "dialogs/PictureDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include "widgets/themed/EnhPgCtl.h"
#include <QTemporaryDir>

#include <cmath>

#include "OrvResources.h"
#include "cardtable/CardImages.h"
#include "cardtable/CardSetLoader.h"
#include "cardtable/EngineContext.h"
#include "platform/Jpeg.h"
#include "support/PixelGap.h"

using namespace orv;

namespace {

// Every pixel its own colour: (x, y, 7).
QImage Numbered(int w, int h, QImage::Format f = QImage::Format_RGB32) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x, y, 7));
  return img.convertToFormat(f);
}


TEST(RotateBitmap, AQuarterTurnAboutTheOldHeight) {
  const int w = 9, h = 5;
  const QImage source = Numbered(w, h);
  QImage target(h, w, QImage::Format_RGB32);
  target.fill(qRgb(1, 2, 3));
  RotateBitmap(h, 0, source, M_PI / 2, target);
  for (int ty = 0; ty < w; ++ty) {
    for (int c = 0; c <= h - 2; ++c)
      EXPECT_EQ(target.pixel(c, ty), qRgb(ty, h - 1 - c, 7)) << c << "," << ty;
    EXPECT_EQ(target.pixel(h - 1, ty), qRgb(ty, 1, 7)) << "the last column shows row 1 again";
  }
  // 100 x 50 into 50 x 100 in the three pixel sizes.
  for (QImage::Format f : {QImage::Format_RGB32, QImage::Format_RGB888, QImage::Format_RGB16}) {
    QImage t(50, 100, f);
    t.fill(Qt::white);
    RotateBitmap(50, 0, Numbered(100, 50), M_PI / 2, t);
    EXPECT_EQ(t.size(), QSize(50, 100));
    EXPECT_EQ(t.pixelColor(10, 30).green(), Numbered(100, 50, f).pixelColor(30, 39).green()) << f;
  }
}

TEST(RotateBitmap, NoTurnCopiesAndRefusedFormatsStayUnchanged) {
  const QImage source = Numbered(12, 8);
  QImage copy(12, 8, QImage::Format_RGB32);
  copy.fill(Qt::black);
  RotateBitmap(0, 0, source, 0, copy);
  EXPECT_EQ(copy, source);
  struct Refused {
    QImage::Format Format;
    const char* Text;
  };
  for (const Refused r : {Refused{QImage::Format_Mono, "pf1bit or monochrome is not supported."},
                          Refused{QImage::Format_RGB555, "pf15bit is not supported."}}) {
    QImage t(12, 8, r.Format);
    t.fill(0);
    const QImage before = t;
    QStringList shown;
    RotateBitmap(0, 0, source, 0, t, [&](const QString& m) { shown << m; });
    EXPECT_EQ(shown, QStringList{QString::fromLatin1(r.Text)});
    EXPECT_EQ(t, before);
  }
  // Palette indices travel unchanged and the target keeps its palette.
  QImage indexed(4, 4, QImage::Format_Indexed8);
  indexed.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0)});
  indexed.fill(2);
  indexed.setPixel(1, 1, 1);
  QImage target(4, 4, QImage::Format_Indexed8);
  target.setColorTable({qRgb(9, 9, 9), qRgb(8, 8, 8), qRgb(7, 7, 7)});
  target.fill(0);
  RotateBitmap(0, 0, indexed, 0, target);
  EXPECT_EQ(target.pixelIndex(1, 1), 1);
  EXPECT_EQ(target.pixelIndex(2, 2), 2);
  EXPECT_EQ(target.color(1), qRgb(8, 8, 8));
}


class BackEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    QImage wide(400, 120, QImage::Format_RGB32);
    wide.fill(QColor(30, 90, 160));
    ASSERT_TRUE(wide.save(dir.filePath(QStringLiteral("wide.png"))));
  }
  QTemporaryDir dir;
};


TEST_F(BackEditor, BestFitCoversTheCardAndSaveWritesWhatTheWindowShows) {
  const QString folder = dir.filePath(QStringLiteral("Decks"));
  TMakeBackDlg dlg(folder);
  QStringList shown;
  dlg.ShowMessage = [&](const QString& m) { shown << m; };
  dlg.SourceFile = dir.filePath(QStringLiteral("wide.png"));
  dlg.CardWidth = 71;
  dlg.CardHeight = 96;
  ASSERT_TRUE(dlg.LoadPicture());
  EXPECT_TRUE(dlg.OKBtn->isEnabled());
  // Twice as wide as the card's proportions: the height is filled, the width left to drag.
  EXPECT_EQ(dlg.ImageBitmap().height(), 96);
  EXPECT_GT(dlg.ImageBitmap().width(), 71);
  EXPECT_GT(dlg.ScrollBarHorizontal->maximum(), 0);
  EXPECT_EQ(dlg.ScrollBarVertical->maximum(), 0);
  dlg.Rotate();
  EXPECT_EQ(dlg.Working().size(), QSize(120, 400));
  dlg.BestFit();
  EXPECT_EQ(dlg.ImageBitmap().width(), 71);

  dlg.Edit1->setText(QString());
  EXPECT_FALSE(dlg.Save());
  dlg.Edit1->setText(QStringLiteral("a/b"));
  EXPECT_FALSE(dlg.Save());
  dlg.Edit1->setText(QStringLiteral("Sky"));
  ASSERT_TRUE(dlg.Save());
  const QImage saved(QDir(folder).filePath(QStringLiteral("Sky.bmp")));
  EXPECT_EQ(saved.size(), QSize(71, 96));
  EXPECT_EQ(saved.pixelColor(10, 10), QColor(30, 90, 160));
  // Another back of that name in other letter case is refused and the dialog stays.
  dlg.show();
  dlg.Edit1->setText(QStringLiteral("SKY"));
  dlg.done(1);
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(shown, (QStringList{QStringLiteral("Enter the name of the card back"),
                                QStringLiteral("Can not create file %1").arg(QDir(folder).filePath("a/b.bmp")),
                                QStringLiteral("Card back with this name aleady exists. Please enter different name.")}));
}

// A picture far larger than the screen is decoded scaled down as far as it still covers
// the screen, so the editor never holds it whole; the card it frames looks the same.
TEST_F(BackEditor, APictureFarLargerThanTheScreenIsTakenScaledDown) {
  const QSize screen = QGuiApplication::primaryScreen()->virtualSize();
  const QSize size = screen * 4 + QSize(40, 40);  // a quarter still covers the screen, an eighth not
  const auto smooth = [&size](int x, int y) { return qRgb(x * 255 / size.width(), y * 255 / size.height(), 90); };
  const QByteArray jpeg = encodeJpegRows(size, [&](int y, QRgb* row) {
    for (int x = 0; x < size.width(); ++x) row[x] = smooth(x, y);
  }, 95);
  const QString file = dir.filePath(QStringLiteral("huge.jpg"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(jpeg);
  f.close();

  TMakeBackDlg dlg(dir.filePath(QStringLiteral("Decks")));
  dlg.SourceFile = file;
  dlg.CardWidth = 71;
  dlg.CardHeight = 96;
  ASSERT_TRUE(dlg.LoadPicture());
  EXPECT_EQ(dlg.Working().size(), QSize((size.width() + 3) / 4, (size.height() + 3) / 4));
  // The fitted card, against the whole picture fitted the same way.
  const QImage whole = decodeJpeg(jpeg);
  const double scale = std::max(71.0 / whole.width(), 96.0 / whole.height());
  const QImage reference = whole.scaled(int(whole.width() * scale), int(whole.height() * scale), Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation);
  EXPECT_LE(orv::test::largestChannelGap(dlg.ImageBitmap(), reference, QRect(0, 0, 71, 96)), 6);
}

// The panel's filter sees every event of the panel; it took each for a mouse event
// before it looked at the kind (undefined, and a sanitizer build stopped at the first
// paint). Events of other kinds pass; a drag moves the picture within its bounds.
TEST_F(BackEditor, EveryKindOfEventReachesThePanelAndADragMovesThePicture) {
  TMakeBackDlg dlg(dir.filePath(QStringLiteral("Decks")));
  dlg.SourceFile = dir.filePath(QStringLiteral("wide.png"));
  dlg.CardWidth = 71;
  dlg.CardHeight = 96;
  ASSERT_TRUE(dlg.LoadPicture());
  dlg.show();
  QWidget* panel = dlg.Panel;
  const int range = dlg.ScrollBarHorizontal->maximum();
  ASSERT_GT(range, 30);
  QResizeEvent resize(panel->size(), panel->size());
  QEvent enter(QEvent::Enter);
  QPaintEvent paint(panel->rect());
  QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  for (QEvent* e : std::initializer_list<QEvent*>{&resize, &enter, &paint, &wheel, &key}) QApplication::sendEvent(panel, e);
  EXPECT_EQ(dlg.ScrollBarHorizontal->value(), 0);

  auto mouse = [&](QEvent::Type Type, int X, Qt::MouseButtons Buttons) {
    QMouseEvent e(Type, QPointF(X, 40), panel->mapToGlobal(QPointF(X, 40)), Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  Buttons, Qt::NoModifier);
    QApplication::sendEvent(panel, &e);
  };
  mouse(QEvent::MouseButtonPress, 60, Qt::LeftButton);
  mouse(QEvent::MouseMove, 30, Qt::LeftButton);
  EXPECT_EQ(dlg.ScrollBarHorizontal->value(), 30);
  // Not beyond the picture's edge.
  mouse(QEvent::MouseMove, 60 - range - 50, Qt::LeftButton);
  EXPECT_EQ(dlg.ScrollBarHorizontal->value(), range);
  mouse(QEvent::MouseButtonRelease, 0, Qt::NoButton);
  mouse(QEvent::MouseMove, 60, Qt::NoButton);
  EXPECT_EQ(dlg.ScrollBarHorizontal->value(), range);
}

TEST(PictureChooser, ListsTheProgramsPicturesAndRefusesABrokenJpeg) {
  orvInitResources();
  QTemporaryDir dir;
  TPictureFormContext c;
  c.Sources.AddOnFolder = dir.path();
  c.PatternName = QStringLiteral("Wood2");
  QImage applied;
  QString appliedName;
  c.Apply = [&](const QImage& p, const QString& n, bool) {
    applied = p;
    appliedName = n;
  };
  TPictureForm form(c);
  QStringList names;
  for (int i = 0; i < form.ListBox1->count(); ++i) names << form.ListBox1->item(i)->text();
  EXPECT_EQ(names, (QStringList{"Cloth1", "Cloth2", "Cloth3", "Kaleidoscope01", "Kaleidoscope02", "Kaleidoscope03",
                                "Kaleidoscope04", "Marble1", "Marble2", "Marble3", "Paper4", "Wood1", "Wood2", "Wood3",
                                "Wood4"}));
  EXPECT_EQ(form.SelectedName(), QStringLiteral("Wood2"));
  EXPECT_FALSE(form.Preview.isNull());
  form.Button2Click();
  EXPECT_EQ(appliedName, QStringLiteral("Wood2"));
  EXPECT_EQ(applied.size(), form.Preview.size());

  QFile broken(dir.filePath(QStringLiteral("broken.JPG")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write(QByteArray("\xFF\xD8 not a picture", 17));
  broken.close();
  QStringList shown;
  form.ShowMessage = [&](const QString& m) { shown << m; };
  form.AskFile = [&](const QString&) { return broken.fileName(); };
  EXPECT_FALSE(form.Button1Click());
  EXPECT_EQ(shown, QStringList{QStringLiteral("Invalid JPEG file")});
}


class CardBackDialog : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { orvInitResources(); }
  void SetUp() override {
    CardImagesStartup();
    CardSetHost host;
    LoadCardSet(host, 0, 0, -1, NormalCardSize);
    QImage pic(60, 80, QImage::Format_RGB32);
    pic.fill(QColor(200, 40, 40));
    ASSERT_TRUE(pic.save(dir.filePath(QStringLiteral("red.png"))));
  }
  ScopedEngineContext ctx;
  QTemporaryDir dir;
};


TEST_F(CardBackDialog, OpensOnTheBacksPageAndCellAndGivesTheCellsBack) {
  TDeckForm form({});
  int back = 7;
  form.OpenOn(back);
  EXPECT_EQ(back, 7);
  EXPECT_EQ(form.PageControl1->ActivePage(), form.TabSheet1);
  EXPECT_EQ(form.DrawGrid1->Row, 1);
  EXPECT_EQ(form.DrawGrid1->Col, 2);
  EXPECT_EQ(form.ChosenBack(), 7);
  form.DrawGrid1->SetCurrent(2, 3);
  EXPECT_EQ(form.ChosenBack(), 12);
  for (int bad : {0, -4, 55}) {
    int b = bad;
    form.OpenOn(b);
    EXPECT_EQ(b, 1) << bad;
  }
  int custom = 100;  // no custom picture loaded
  form.OpenOn(custom);
  EXPECT_EQ(custom, 1);
  // A set without a back of its own: "Default" says so and cannot be confirmed.
  for (const bool own : {false, true}) {
    EngineContext::current().ExternalBack13 = own;
    TDeckForm f({});
    int def = 13;
    f.OpenOn(def);
    EXPECT_EQ(f.Button1->isEnabled(), own);
    EXPECT_EQ(f.lbNoDefCardBack->isVisibleTo(&f), !own);
    EXPECT_EQ(f.Image2->isVisibleTo(&f), own);
    EXPECT_EQ(f.ChosenBack(), 13);
  }
}

TEST_F(CardBackDialog, TheDefaultPageDrivesOkAsItShowsAndHides) {
  EngineContext::current().ExternalBack13 = false;
  TDeckForm form({});
  int back = 7;
  form.OpenOn(back);
  form.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(form.PageControl1->ActivePage(), form.TabSheet1);  // still there after the re-activation on show
  form.PageControl1->SelectNextPage(true);
  form.PageControl1->SelectNextPage(true);
  EXPECT_EQ(form.PageControl1->ActivePage(), form.TabSheet3);
  EXPECT_FALSE(form.Button1->isEnabled());
  form.PageControl1->SelectNextPage(true);  // wraps to "Standard"
  EXPECT_EQ(form.PageControl1->ActivePage(), form.TabSheet1);
  EXPECT_TRUE(form.Button1->isEnabled());
  form.hide();

  // Destroyed while it shows "Default": the window hides as its base goes, the page
  // with it, when the form's own part is already gone; nothing of the form may answer
  // then, so "&OK" stays as it was.
  struct EnabledChanges : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* Event) override {
      if (Event->type() == QEvent::EnabledChange) ++count;
      return false;
    }
  } changes;
  auto* shown = new TDeckForm({});
  int def = 13;
  shown->OpenOn(def);
  shown->show();
  QCoreApplication::processEvents();
  ASSERT_EQ(shown->PageControl1->ActivePage(), shown->TabSheet3);
  ASSERT_FALSE(shown->Button1->isEnabled());
  shown->Button1->installEventFilter(&changes);
  delete shown;
  EXPECT_EQ(changes.count, 0);
}

// For a set without its own back, the "Default" page says so in full, and its
// explanation above is not cut either.
TEST_F(CardBackDialog, TheDefaultPageShowsItsWholeMessage) {
  EngineContext::current().ExternalBack13 = false;
  TDeckForm form({});
  int back = 13;
  form.OpenOn(back);
  form.show();
  QCoreApplication::processEvents();
  ASSERT_EQ(form.PageControl1->ActivePage(), form.TabSheet3);
  const QFontMetrics fm(form.lbNoDefCardBack->font());
  EXPECT_GE(form.lbNoDefCardBack->width(), fm.horizontalAdvance(form.lbNoDefCardBack->Caption()));
  EXPECT_GE(form.lbNoDefCardBack->height(), fm.height());
  EXPECT_GE(form.EnhLabel1->height(), form.EnhLabel1->heightForWidth(form.EnhLabel1->width()));
  form.hide();
}

TEST_F(CardBackDialog, APictureStaysChosenAfterCancelAndAFailedPreviewBlanksNothing) {
  TDeckFormContext c;
  c.PicturesFolder = dir.filePath(QStringLiteral("Decks"));
  {
    TDeckForm form(c);
    form.AskFile = [this](const QString&) { return dir.filePath(QStringLiteral("red.png")); };
    ASSERT_TRUE(form.BitBtn1Click());
    EXPECT_EQ(form.CustBackFile(), dir.filePath(QStringLiteral("red.png")));
    form.done(2);
  }
  const QImage kept = EngineContext::current().CustomBack;
  ASSERT_FALSE(kept.isNull());
  // A stored picture that is gone: the preview cannot be made and the back stays.
  c.CustBackFile = dir.filePath(QStringLiteral("gone.png"));
  {
    TDeckForm form(c);
    form.done(2);
  }
  EXPECT_EQ(EngineContext::current().CustomBack, kept);
}

}  // namespace
