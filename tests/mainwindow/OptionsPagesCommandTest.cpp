// The Options command with the pages of card sets, card backs and background on a real
// window: what OK loads and gives the cards, and what the picture chooser's "&Apply"
// leaves on the board whatever the dialog's answer.
#include "MainWindowHome.h"
#include "OrvResources.h"
#include "cardtable/CardSetFixture.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/OptionsDlg.h"
#include "dialogs/PictureDlg.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenus.h"
#include "platform/Jpeg.h"
#include "session/PlayCommands.h"
#include "support/ResidentMemory.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QFile>
#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace orv::test {
namespace {

// Runs the Options command against a main window whose modal dialogs are answered by functions
// that each test installs. A test prepares files and stored settings, opens the window with a
// dealt game, sets the handlers and calls Options1Click, which comes back through ExecModal with
// the dialog to operate. The checks then compare three places that must agree: the window's own
// fields, its settings, and the current EngineContext, which holds the card measures and
// background shared with the board. Handlers must be set before the command runs, because an
// unanswered dialog counts as cancelled.
class PagesMain : public TMain_F {
 public:
  // GameSession is initialised here although TMain_F is the direct base: it is a virtual base, so
  // the most derived class has to construct it, and any initialiser TMain_F gives it is ignored.
  explicit PagesMain(TMainEnvironment Env) : GameSession(static_cast<GameUiPort&>(*this)), TMain_F(std::move(Env)) {}
  // The dialog's type picks the handler, and no event loop is run here. Calls may nest: while
  // Options is operating its dialog, the picture chooser opened from it arrives here too and goes
  // to Picture. An empty handler falls through to Cancel, since calling an empty std::function
  // would throw.
  int ExecModal(QDialog& Dialog) override {
    if (auto* o = qobject_cast<TOptions*>(&Dialog); o && Options) return Options(*o);
    if (auto* p = qobject_cast<TPictureForm*>(&Dialog); p && Picture) return Picture(*p);
    return ModalResult::Cancel;
  }
  std::function<int(TOptions&)> Options;
  std::function<int(TPictureForm&)> Picture;
};

class OptionsPagesCommand : public ::testing::Test, protected MainWindowHome {
 protected:
  static void SetUpTestSuite() { orvInitResources(); }
  // The pointer is null when a test has already closed and reset its window, so FormClose is not
  // run a second time on it.
  void TearDown() override {
    if (win) win->FormClose();
  }
  // Settings are stored before the window is built. Assigning to win constructs the new window
  // before the old one is destroyed, so a test that starts several must close and reset the
  // previous one first.
  PagesMain& start(std::map<QString, QString> Extra = {}) {
    // Inserting into a map keeps keys already present, so a caller's value wins over these
    // defaults: passing CardSize as 0 would leave 0, not 1.
    Extra.insert({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")},
                  {QStringLiteral("AutoCardSizing"), QStringLiteral("0")},
                  {QStringLiteral("CardSize"), QStringLiteral("1")}});
    store(Extra);
    win = std::make_unique<PagesMain>(environment());
    win->GameNumber = 108;
    EXPECT_TRUE(win->Menus->Commands().NewGame());
    return *win;
  }

  // Declared before win and therefore destroyed after it, so the engine context still exists while
  // the window is torn down.
  ScopedEngineContext ctx;
  std::unique_ptr<PagesMain> win;
};

TEST_F(OptionsPagesCommand, ASetAndSizeChosenOnThePageAreLoadedAndAPictureBackReachesTheCards) {
  QDir().mkpath(programDir());
  orv::testing::BundleBuilder b;
  // Base 0 carries the 71 by 96 cards and base 12000 the 89 by 120 ones. The width of 89 expected
  // below therefore proves that the large pictures were loaded.
  b.addSize(0, QSize(71, 96));
  b.addSize(12000, QSize(89, 120));
  b.string(6717, QStringLiteral("Two Sizes"));
  ASSERT_TRUE(b.build(QDir(programDir()).filePath(QStringLiteral("cdeck2.rcc"))));
  const QString picture = QDir(dataDir()).filePath(QStringLiteral("Decks/mine.bmp"));
  QDir().mkpath(QFileInfo(picture).path());
  // The size differs from both card sizes on purpose of the check below: a CustomBack of 89 by 120
  // can only come from fitting the 40 by 60 picture to the large card.
  QImage img(40, 60, QImage::Format_RGB32);
  img.fill(Qt::magenta);
  ASSERT_TRUE(img.save(picture, "BMP"));

  PagesMain& w = start();
  // The picture was written before the window existed, so this confirms that the window looks for
  // custom backs in that same folder.
  ASSERT_EQ(w.Paths().CustomDecksFolder, QFileInfo(picture).path());
  w.Options = [](TOptions& d) {
    d.PageControl1->SetActivePageIndex(TOptions::CardSetsPage);
    // On an empty result value(0) gives a null pointer, which clears the selection instead of
    // crashing; the missing set then shows up in the LoadedCardSet check.
    d.lbSetList->setCurrentItem(d.lbSetList->findItems(QStringLiteral("Two Sizes"), Qt::MatchExactly).value(0));
    d.ShowCardSet(true);
    d.rgCardSize->Button(LargeCardSize)->click();
    d.PageControl1->SetActivePageIndex(TOptions::CardBacksPage);
    d.TreeView1->setCurrentItem(d.CustomNode());
    d.done(ModalResult::Ok);
    return ModalResult::Ok;
  };
  w.Options1Click();
  EXPECT_EQ(w.LoadedCardSet, 2);
  EXPECT_EQ(w.LoadedCardSize, LargeCardSize);
  EXPECT_EQ(w.S.CardDeck, 2);
  EXPECT_EQ(w.S.CardSize, LargeCardSize);
  EXPECT_EQ(EngineContext::current().CardWidth, 89);
  EXPECT_EQ(w.Back, 100);
  EXPECT_EQ(w.CustBackFile, picture);
  EXPECT_EQ(EngineContext::current().CustomBack.size(), QSize(89, 120));
  for (TCard* c : w.Board().Cards()) EXPECT_EQ(c->CardBack(), 100);

  // Showing nothing of the pages loads nothing, even with another size stored.
  w.Options = [](TOptions& d) {
    d.rgCardSize->SetItemIndex(NormalCardSize);
    d.done(ModalResult::Ok);
    return ModalResult::Ok;
  };
  w.Options1Click();
  EXPECT_EQ(w.LoadedCardSize, LargeCardSize);
  EXPECT_EQ(w.S.CardSize, NormalCardSize);
}

// With automatic sizing, OK loads the chosen set at a size it has, and shows what the next
// start shows with the settings it stored; it never falls back to the built-in cards
// because the set before lacked the size.
TEST_F(OptionsPagesCommand, AutomaticSizingLoadsTheChosenSetAsTheNextStartDoes) {
  struct Case {
    const char* Name;
    std::vector<int> SizeBases;
  };
  for (const Case& c : {Case{"Large Only", {12000}}, Case{"Two Sizes", {0, 12000}}}) {
    SCOPED_TRACE(c.Name);
    // Removes the bundle of the previous case, so the set list cannot offer it again. The window
    // that used it has already been reset at the end of the loop body.
    QDir(programDir()).removeRecursively();
    QDir().mkpath(programDir());
    orv::testing::BundleBuilder b;
    for (int base : c.SizeBases) b.addSize(base, base == 12000 ? QSize(89, 120) : QSize(71, 96));
    b.string(6717, QString::fromLatin1(c.Name));
    ASSERT_TRUE(b.build(QDir(programDir()).filePath(QStringLiteral("cdeck2.rcc"))));

    QFile::remove(iniPath());  // each case starts from the built-in set
    PagesMain& w = start();
    ASSERT_EQ(w.LoadedCardSet, 0);
    ASSERT_EQ(w.LoadedCardSize, NormalCardSize);
    w.Options = [&c](TOptions& d) {
      d.PageControl1->SetActivePageIndex(TOptions::CardSetsPage);
      d.lbSetList->setCurrentItem(d.lbSetList->findItems(QString::fromLatin1(c.Name), Qt::MatchExactly).value(0));
      d.rgCardSize->Button(LargeCardSize)->click();
      // The click toggles the box: start() stored AutoCardSizing as 0, so a single click turns
      // automatic sizing on.
      d.cbAutoCardSizing->click();
      d.done(ModalResult::Ok);
      return ModalResult::Ok;
    };
    w.Options1Click();
    EXPECT_EQ(w.LoadedCardSet, 2);
    EXPECT_EQ(w.LoadedCardSize, LargeCardSize);
    EXPECT_EQ(EngineContext::current().CardWidth, 89);
    EXPECT_EQ(w.CardDeck, 2);
    EXPECT_EQ(w.S.CardSize, LargeCardSize);
    // Copied out now because w refers to the window destroyed two statements later.
    const std::pair<int, int> shown{w.LoadedCardSet, w.LoadedCardSize};
    w.FormClose();
    win.reset();

    // Built directly and not through start(), which would store AutoCardSizing 0 and CardSize 1
    // again and so overwrite the very settings this second start has to read.
    win = std::make_unique<PagesMain>(environment());
    win->GameNumber = 108;
    ASSERT_TRUE(win->Menus->Commands().NewGame());
    // The outer parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas inside would split the macro's arguments.
    EXPECT_EQ((std::pair<int, int>{win->LoadedCardSet, win->LoadedCardSize}), shown);
    win->FormClose();
    win.reset();
  }
}

TEST_F(OptionsPagesCommand, ThePictureChoosersApplyStaysOnTheBoardAfterCancel) {
  PagesMain& w = start();
  w.Picture = [](TPictureForm& f) {
    f.ListBox1->setCurrentRow(0);  // Cloth1
    f.ListBox1Click();
    f.cbRandomBG->setChecked(true);
    // Applies the texture and the random setting while the chooser is still open; both the chooser
    // and the options then answer Cancel, so whatever the checks find was put there by this call.
    f.Button2Click();
    return ModalResult::Cancel;
  };
  w.Options = [](TOptions& d) {
    d.PageControl1->SetActivePageIndex(TOptions::BackgroundPage);
    d.Picture_BtnClick();
    d.done(ModalResult::Cancel);
    return ModalResult::Cancel;
  };
  w.Options1Click();
  EXPECT_EQ(w.Board().Pattern_Type, 1);
  EXPECT_EQ(w.S.Pattern_Name, QStringLiteral("Cloth1"));
  EXPECT_TRUE(w.S.RandomBackground);
  EXPECT_TRUE(w.Settings.RandomBackground);
  EXPECT_FALSE(EngineContext::current().BackgroundPicture.isNull());
  EXPECT_EQ(w.Background.kind(), BackgroundPainterKind::Pattern);
}

// Declared early because the next test needs it; the definition follows further down in the same
// unnamed namespace.
QString writePicture(const QString& Path, QSize Size);

// The chooser's "&Apply" changed the options' own choice too: after the chooser's Cancel
// the options' OK keeps the applied picture, whatever the board showed before (a colour,
// another texture, a picture file), and an entry clicked after "&Apply" is not taken.
TEST_F(OptionsPagesCommand, ThePictureAppliedInTheChooserStaysThroughTheOptionsOk) {
  const QString file = writePicture(tmp.filePath(QStringLiteral("before.jpg")), QSize(300, 200));
  ASSERT_FALSE(file.isEmpty());
  QImage cloth, paper;
  ASSERT_TRUE(LoadPictureResource(cloth, QStringLiteral("Cloth1")));
  ASSERT_TRUE(LoadPictureResource(paper, QStringLiteral("Paper4")));
  // QImage equality takes the pixel format into account, so each picture is brought to RGB32
  // before its corner is compared.
  cloth = cloth.convertToFormat(QImage::Format_RGB32);
  const QRect corner(0, 0, 40, 40);
  // Guards the meaning of the test: if the two textures had equal corners, the case that begins
  // with Paper4 would pass even with the old picture still on the board.
  ASSERT_NE(cloth.copy(corner), paper.convertToFormat(QImage::Format_RGB32).copy(corner));
  struct Case {
    const char* Before;
    std::map<QString, QString> Stored;
    int Kind;
  };
  const Case cases[] = {
      {"a fading colour", {{QStringLiteral("Pattern_Type"), QStringLiteral("0")}, {QStringLiteral("Fade"), QStringLiteral("1")}}, 0},
      {"another texture", {{QStringLiteral("Pattern_Type"), QStringLiteral("1")}, {QStringLiteral("Pattern_Name"), QStringLiteral("Paper4")}}, 1},
      {"a picture file", {{QStringLiteral("Pattern_Type"), QStringLiteral("2")}, {QStringLiteral("Pattern_File"), file}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Before);
    PagesMain& w = start(c.Stored);
    ASSERT_EQ(w.Board().Pattern_Type, c.Kind);
    w.Picture = [](TPictureForm& f) {
      const QList<QListWidgetItem*> found = f.ListBox1->findItems(QStringLiteral("Cloth1"), Qt::MatchExactly);
      if (found.isEmpty()) return int(ModalResult::Cancel);
      f.ListBox1->setCurrentItem(found.front());
      f.ListBox1Click();
      f.Button2Click();
      // Looked at, not applied.
      const QList<QListWidgetItem*> other = f.ListBox1->findItems(QStringLiteral("Wood2"), Qt::MatchExactly);
      if (!other.isEmpty()) f.ListBox1->setCurrentItem(other.front());
      f.ListBox1Click();
      return int(ModalResult::Cancel);
    };
    // Receives a copy of the preview while the dialog is alive. The handler keeps a reference to
    // this variable, and the window holding the handler is reset before the variable leaves scope.
    QImage shown;
    w.Options = [&shown](TOptions& d) {
      d.PageControl1->SetActivePageIndex(TOptions::BackgroundPage);
      d.Picture_BtnClick();
      shown = d.BackgroundPreview();
      d.done(ModalResult::Ok);
      return ModalResult::Ok;
    };
    w.Options1Click();
    EXPECT_EQ(w.Board().Pattern_Type, 1);
    EXPECT_EQ(w.S.Pattern_Type, 1);
    EXPECT_EQ(w.S.Pattern_Name, QStringLiteral("Cloth1"));
    EXPECT_EQ(w.Background.kind(), BackgroundPainterKind::Pattern);
    const QImage board = EngineContext::current().BackgroundPicture.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(board.copy(corner), cloth.copy(corner)) << "the board shows the applied picture";
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32).copy(corner), cloth.copy(corner)) << "and so did the page";
    w.FormClose();
    win.reset();
  }
}

// A picture of Size whose every pixel can be told from its place: red and green run
// from 0 to 255 every 256 pixels across and down, blue steps every 256 pixels.
QRgb placePixel(int x, int y) { return qRgb(x & 255, y & 255, ((x >> 8) * 40 + (y >> 8) * 90) & 255); }

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with this macro, Clang through __has_feature. The feature
// test sits in a nested #if because a preprocessor without __has_feature could not parse it on the
// same line as the defined() check.
constexpr bool kAddressChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressChecked = true;
#else
constexpr bool kAddressChecked = false;
#endif
#else
constexpr bool kAddressChecked = false;
#endif

// Returns the path, or an empty string if encoding, opening or writing in full fails. Pixels are
// supplied a row at a time, so no complete uncompressed image is built here. As an example of the
// pattern, the pixel at (300, 5) gets red 300 & 255 = 44, green 5 and blue 1 * 40 = 40.
QString writePicture(const QString& Path, QSize Size) {
  const QByteArray jpeg = encodeJpegRows(Size, [&Size](int y, QRgb* row) {
    for (int x = 0; x < Size.width(); ++x) row[x] = placePixel(x, y);
  });
  QFile f(Path);
  if (jpeg.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(jpeg) != jpeg.size()) return QString();
  return Path;
}

// The largest difference in any one channel, not a sum: (44, 5, 40) against (47, 4, 49) differs by
// 3, 1 and 9 and gives 9.
int channelGap(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

TEST_F(OptionsPagesCommand, AHugeBackgroundPictureCostsNoMoreMemoryThanTheScreenItCovers) {
  if (kAddressChecked)  // freed memory kept aside and every block padded
    GTEST_SKIP() << "resident memory is not the program's own under the address checker";
  const QString small = writePicture(tmp.filePath(QStringLiteral("small.jpg")), QSize(300, 200));
  const QString huge = writePicture(tmp.filePath(QStringLiteral("huge.jpg")), QSize(10000, 10000));
  ASSERT_FALSE(small.isEmpty());
  ASSERT_FALSE(huge.isEmpty());
  PagesMain& w = start();
  // Through the picture chooser's "&Select File..." and the options' OK.
  const auto choose = [&w](const QString& File) {
    // The path is captured by value because the handler stays in the window after choose() has
    // returned.
    w.Picture = [File](TPictureForm& f) {
      f.AskFile = [File](const QString&) { return File; };
      return f.Button1Click() ? int(ModalResult::Ok) : int(ModalResult::Cancel);
    };
    w.Options = [](TOptions& d) {
      d.PageControl1->SetActivePageIndex(TOptions::BackgroundPage);
      d.Picture_BtnClick();
      d.done(ModalResult::Ok);
      return ModalResult::Ok;
    };
    w.Options1Click();
  };
  // The small picture goes first through the same dialogs, so what they and the decoding leave
  // resident is already in the baseline and the difference measures mainly the picture's size.
  choose(small);
  ASSERT_EQ(w.Board().Pattern_Type, 2);
  const qint64 withSmall = residentBytes();
  choose(huge);
  ASSERT_EQ(w.Board().Pattern_Type, 2);
  EXPECT_EQ(w.S.Pattern_File, huge);
  const qint64 withHuge = residentBytes();
  // The limit is 40 * 1048576 = 41943040 bytes. The whole picture at four bytes a pixel would take
  // 10000 * 10000 * 4 = 400000000, nearly ten times that, so keeping it decoded in full would fail
  // here.
  EXPECT_LT(withHuge - withSmall, qint64(40) << 20) << "resident with the small picture " << (withSmall >> 20)
                                                     << " MB, with the huge one " << (withHuge >> 20) << " MB";

  // The board shows the picture itself, pixel for pixel from its top-left corner, as
  // far as a screen reaches.
  const QImage& kept = EngineContext::current().BackgroundPicture;
  // The size alone would also fit a picture scaled down to the view. The pixel checks below rule
  // that out by expecting each sampled point to hold the colour of the same coordinates in the
  // file.
  EXPECT_EQ(kept.size(), w.LargestBoardView());
  ASSERT_FALSE(kept.isNull());
  // (Away from the steps of the pattern, where any JPEG blurs.)
  for (const QPoint p : {QPoint(1, 1), QPoint(300, 5), QPoint(700, 500), QPoint(kept.width() - 9, kept.height() - 9)})
    EXPECT_LE(channelGap(kept.pixel(p), placePixel(p.x(), p.y())), 12) << p.x() << "," << p.y();
}

}  // namespace
}  // namespace orv::test
