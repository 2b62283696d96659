#include <gtest/gtest.h>

#include <set>

#include <QTemporaryDir>

#include "OrvResources.h"
#include "cardtable/EngineContext.h"
#include "cardtable/Random.h"
#include "cardtable/BoardScrollBox.h"
#include "cardtable/BoardView.h"
#include "cardtable/TBoard.h"
#include "cardtable/TDeck.h"

#include <QScrollBar>
#include <QTest>
#include "platform/Clock.h"
#include "platform/Jpeg.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "mainwindow/Background.h"
#include "platform/PictureResourceFixture.h"
#include "session/Settings.h"

using namespace orv;
using namespace orv::testing;

namespace {

const QColor kGreen = BoardColourFromSetting(32768);

QImage blank(QSize size) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(qRgb(1, 2, 3));
  return img;
}

// The painter's output for a board area, as an image of that area.
QImage painted(const BackgroundPainter& painter, const QRect& area) {
  QImage img = blank(area.size());
  painter.paint(img, area.topLeft(), area);
  return img;
}

}  // namespace

TEST(BackgroundPainterChoice, PicturesWhenLoadedElseGradientOrColour) {
  using K = BackgroundPainterKind;
  const struct {
    int type;
    bool loaded, fade;
    K kind;
  } cases[] = {{0, false, false, K::Colour},  {0, false, true, K::Gradient}, {0, true, true, K::Gradient},
               {1, true, true, K::Pattern},   {2, true, false, K::Pattern},  {1, false, true, K::Gradient},
               {2, false, false, K::Colour},  {3, true, false, K::Colour}};
  for (const auto& c : cases)
    EXPECT_EQ(SelectBackgroundPainter(c.type, c.loaded, c.fade), c.kind) << c.type << c.loaded << c.fade;
}

TEST(BackgroundPainterChoice, StoredBoardColourIsBlueGreenRed) {
  EXPECT_EQ(kGreen, QColor(0, 128, 0));
  EXPECT_EQ(BoardColourFromSetting(0x0000FF), QColor(255, 0, 0));
  EXPECT_EQ(BoardColourFromSetting(0x123456), QColor(0x56, 0x34, 0x12));
  EXPECT_EQ(BoardColourToSetting(QColor(0x56, 0x34, 0x12)), 0x123456);
}

TEST(GradientBackground, ShadesFromTheBoardColourToBlackInBothDirections) {
  GradientBackgroundPainter g(kGreen);
  g.setScreenSize(QSize(500, 340));  // a frame of 800 x 640: 5 and 4 pixels a band
  for (int direction : {0, 1}) {
    g.setDirection(direction);
    const QImage img = painted(g, QRect(0, 0, 900, 700));
    const bool down = direction == 0;
    // Bands run across the gradient's direction: every line across is one colour.
    for (int i = 0; i < 600; i += 37) {
      const QRgb first = down ? img.pixel(0, i) : img.pixel(i, 0);
      for (int j = 0; j < 600; j += 41)
        ASSERT_EQ(down ? img.pixel(j, i) : img.pixel(i, j), first) << direction << " " << i << "," << j;
    }
    const auto along = [&](int at) { return QColor(down ? img.pixel(3, at) : img.pixel(at, 3)); };
    EXPECT_EQ(along(0), kGreen) << direction;
    EXPECT_GT(along(200).green(), along(400).green()) << direction;
    EXPECT_EQ(along(down ? 639 : 799), QColor(Qt::black)) << direction;
    EXPECT_EQ(along(down ? 699 : 899), QColor(Qt::black)) << direction;  // past the frame
    // 160 bands: the colour changes every 5 (across) or 4 (down) pixels.
    const int band = down ? 4 : 5;
    EXPECT_EQ(along(band - 1), along(0));
    EXPECT_NE(along(band), along(0));
  }
}

// Scrolling moves the board under the background: what the window shows stays the same,
// and a card's corners take exactly the pixels the board has behind them.
TEST(GradientBackground, StaysOnScreenWhileTheBoardScrollsAndMatchesCardCorners) {
  GradientBackgroundPainter gradient(kGreen);
  gradient.setScreenSize(QSize(400, 300));
  ColourBackgroundPainter colour(kGreen);
  for (int direction : {0, 1}) {
    gradient.setDirection(direction);
    const QImage unscrolled = painted(gradient, QRect(0, 0, 400, 300));
    for (QPoint scroll : {QPoint(130, 70), QPoint(0, 333), QPoint(1500, 2200)}) {
      gradient.setVisibleOrigin(scroll);
      const QImage shown = painted(gradient, QRect(scroll, QSize(400, 300)));
      EXPECT_EQ(shown, unscrolled) << direction << " " << scroll.x() << "," << scroll.y();
      // A card-sized area painted on its own, as a card's corners are.
      const QRect card(scroll + QPoint(123, 190), QSize(71, 96));
      const QImage corner = painted(gradient, card);
      const QImage behind = shown.copy(card.translated(-scroll));
      for (int y = 0; y < corner.height(); ++y)
        for (int x = 0; x < corner.width(); ++x)
          ASSERT_EQ(corner.pixel(x, y), behind.pixel(x, y)) << direction << " at " << x << "," << y;
    }
    gradient.setVisibleOrigin({});
  }
  EXPECT_EQ(painted(colour, QRect(-5, 40, 30, 20)).pixel(10, 10), kGreen.rgb());
}

TEST(GradientBackground, PaintsOnlyTheAreaAndOnlyInsideTheTarget) {
  GradientBackgroundPainter g(kGreen);
  g.setVisibleOrigin(QPoint(100, 100));
  QImage img = blank(QSize(50, 50));
  // Target pixel (0, 0) shows board point (100, 100); the area reaches past the target.
  g.paint(img, QPoint(100, 100), QRect(120, 90, 100, 20));
  EXPECT_EQ(img.pixel(19, 5), qRgb(1, 2, 3));
  EXPECT_EQ(QColor(img.pixel(20, 5)), kGreen);
  EXPECT_EQ(QColor(img.pixel(49, 5)), kGreen);
  EXPECT_EQ(img.pixel(30, 10), qRgb(1, 2, 3));
}

class TiledBackgroundTest : public ::testing::Test {
protected:
  ScopedEngineContext ctx;
};

TEST_F(TiledBackgroundTest, TilesRepeatFromTheVisibleCorner) {
  const QImage tile = quadrantPicture(30, 20);
  ctx->BackgroundPicture = tile.convertToFormat(QImage::Format_RGB888);  // any format will do
  PatternBackgroundPainter p;
  for (QPoint visible : {QPoint(0, 0), QPoint(17, 45), QPoint(-7, -3), QPoint(1000, 999)}) {
    p.setVisibleOrigin(visible);
    const QRect area(visible + QPoint(-40, -25), QSize(130, 90));
    const QImage img = painted(p, area);
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QPoint b = area.topLeft() + QPoint(x, y) - visible;
        const int tx = ((b.x() % 30) + 30) % 30;
        const int ty = ((b.y() % 20) + 20) % 20;
        ASSERT_EQ(img.pixel(x, y), tile.pixel(tx, ty)) << visible.x() << "," << visible.y() << " at " << x << "," << y;
      }
  }
}

TEST_F(TiledBackgroundTest, WithoutAPictureTheBoardColourShows) {
  PatternBackgroundPainter p;
  p.setFallbackColour(QColor(10, 20, 30));
  EXPECT_EQ(painted(p, QRect(5, 5, 8, 8)).pixel(3, 3), qRgb(10, 20, 30));
  // The painter follows the engine's picture as it changes.
  ctx->BackgroundPicture = quadrantPicture(4, 4);
  EXPECT_EQ(painted(p, QRect(0, 0, 8, 8)).pixel(0, 0), qRgb(255, 0, 0));
  ctx->BackgroundPicture = QImage();
  EXPECT_EQ(painted(p, QRect(0, 0, 8, 8)).pixel(0, 0), qRgb(10, 20, 30));
}

class BoardBackgroundTest : public ::testing::Test {
protected:
  void SetUp() override {
    orvInitResources();
    ASSERT_TRUE(dir.isValid());
    sources.AddOnFolder = dir.path();
  }
  QString file(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(writeFile(path, bytes));
    return path;
  }
  QTemporaryDir dir;
  PictureResourceSources sources;
  ScopedEngineContext ctx;
};

TEST_F(BoardBackgroundTest, TexturesLoadAndUnknownOnesFallBack) {
  BoardBackground bg(sources);
  bg.setBoardColour(kGreen);
  bg.setGradient(true, 0);
  EXPECT_EQ(bg.kind(), BackgroundPainterKind::Gradient);

  EXPECT_EQ(bg.load(1, "Paper4", QString()), 1);
  EXPECT_EQ(bg.kind(), BackgroundPainterKind::Pattern);
  QImage paper;
  ASSERT_TRUE(LoadPictureResource(paper, "PAPER4", sources));
  EXPECT_EQ(ctx->BackgroundPicture, paper);  // textures are used at their own size
  EXPECT_EQ(painted(bg.painter(), QRect(0, 0, 10, 10)).pixel(4, 4), paper.pixel(4, 4));

  for (bool fade : {true, false}) {
    bg.setGradient(fade, 1);
    EXPECT_EQ(bg.load(1, "Nosuch", QString()), 0);
    EXPECT_EQ(bg.kind(), fade ? BackgroundPainterKind::Gradient : BackgroundPainterKind::Colour);
  }
  EXPECT_EQ(bg.load(0, "Paper4", QString()), 0);
  EXPECT_EQ(bg.kind(), BackgroundPainterKind::Colour);
  EXPECT_EQ(painted(bg.painter(), QRect(0, 0, 4, 4)).pixel(1, 1), kGreen.rgb());
}

TEST_F(BoardBackgroundTest, PictureFilesAreTiledAndBadOnesFallBack) {
  const QImage small = quadrantPicture(100, 100);
  QByteArray truncated = encodeJpeg(small);
  truncated.chop(2);  // starts with FF D8 but does not end with FF D9
  const struct {
    QString path;
    int kind;
    QSize tile;
  } cases[] = {
      {file("small.bmp", pictureBmpBytes(small)), 2, {300, 200}},
      {file("wide.JPG", encodeJpeg(quadrantPicture(300, 150))), 2, {300, 150}},
      {file("small.jpeg", encodeJpeg(small)), 2, {300, 200}},
      {file("bad.JPG", truncated), 0, {}},
      {file("bad.jpg", "FF D8 nonsense"), 0, {}},
      {file("junk.bmp", "BM but not really"), 0, {}},
      {file("empty.bmp", QByteArray()), 0, {}},
      {dir.filePath("missing.bmp"), 0, {}},
      {QString(), 0, {}},
  };
  for (bool fade : {false, true}) {
    BoardBackground bg(sources);
    bg.setBoardColour(kGreen);
    bg.setGradient(fade, 0);
    for (const auto& c : cases) {
      ctx->BackgroundPicture = QImage();
      EXPECT_EQ(bg.load(2, "Paper4", c.path), c.kind) << c.path.toStdString();
      if (c.kind == 2) {
        EXPECT_EQ(bg.kind(), BackgroundPainterKind::Pattern);
        EXPECT_EQ(ctx->BackgroundPicture.size(), c.tile) << c.path.toStdString();
      } else {
        EXPECT_EQ(bg.kind(), fade ? BackgroundPainterKind::Gradient : BackgroundPainterKind::Colour)
            << c.path.toStdString();
      }
    }
  }
}

// The board tiles a picture from its visible corner and a window never shows more
// than the largest view: a larger picture is kept only that far, and the board looks
// exactly as it does with the whole picture, wherever it is scrolled.
TEST_F(BoardBackgroundTest, APictureLargerThanAWindowShowsIsKeptOnlyThatFarAndLooksTheSame) {
  QImage picture(700, 520, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x & 255, y & 255, (x * y) & 255));
  const QByteArray jpeg = encodeJpeg(picture, 90);
  const QString path = file("large.jpg", jpeg);
  const QImage whole = decodeJpeg(jpeg);
  const QSize view(300, 200);
  const auto shownWith = [&](const BackgroundPainter& painter, QPoint corner) {
    return painted(painter, QRect(corner, view));
  };
  ctx->BackgroundPicture = whole;  // the reference: the whole picture as the tile
  PatternBackgroundPainter reference;
  std::vector<QImage> expected;
  const QPoint corners[] = {QPoint(0, 0), QPoint(37, 12), QPoint(-250, 900)};
  for (QPoint corner : corners) {
    reference.setVisibleOrigin(corner);
    expected.push_back(shownWith(reference, corner));
  }

  ctx->BackgroundPicture = QImage();
  BoardBackground bg(sources);
  EXPECT_FALSE(bg.setLargestView(view));
  ASSERT_EQ(bg.load(2, QString(), path), 2);
  EXPECT_EQ(ctx->BackgroundPicture.size(), view);
  for (std::size_t i = 0; i < std::size(corners); ++i) {
    bg.setVisibleOrigin(corners[i]);
    EXPECT_EQ(shownWith(bg.painter(), corners[i]), expected[i]) << corners[i].x() << "," << corners[i].y();
  }
  // A screen that shows more asks for the picture again; one that shows less does not.
  EXPECT_FALSE(bg.setLargestView(QSize(250, 200)));
  EXPECT_TRUE(bg.setLargestView(QSize(640, 480)));
  ASSERT_EQ(bg.load(2, QString(), path), 2);
  EXPECT_EQ(ctx->BackgroundPicture, whole.copy(0, 0, 640, 480));

  // Decoded meanwhile on a worker thread: the load waits for nothing, settling puts it in.
  ctx->BackgroundPicture = QImage();
  bg.prefetch(2, path);
  ASSERT_EQ(bg.load(2, QString(), path), 2);
  EXPECT_EQ(bg.settle(), 2);
  EXPECT_EQ(ctx->BackgroundPicture, whole.copy(0, 0, 640, 480));
  // A prefetched file that turns out unusable leaves the colour.
  const QString broken = file("broken.JPG", jpeg.left(jpeg.size() / 2));
  bg.prefetch(2, broken);
  ASSERT_EQ(bg.load(2, QString(), broken), 2);
  EXPECT_EQ(bg.settle(), 0);
  EXPECT_EQ(bg.kind(), BackgroundPainterKind::Colour);
}

// The whole way from the stored settings: a stored ".JPG" that is not a valid JPEG is
// dropped at start-up and the board shows the colour or the gradient.
TEST_F(BoardBackgroundTest, AStoredInvalidJpegShowsTheColourOrGradient) {
  QByteArray truncated = encodeJpeg(quadrantPicture(64, 64));
  truncated.chop(2);
  const QString bad = file("board.JPG", truncated);
  for (bool fade : {false, true}) {
    MemorySettingsStore store;
    store.writeString(SettingsSection, "Pattern_Type", "2");
    store.writeString(SettingsSection, "Pattern_File", bad);
    store.writeString(SettingsSection, "Fade", fade ? "1" : "0");
    store.writeString(SettingsSection, "BoardColor", "255");
    TSettingsEnvironment env;
    env.ProgramFolder = dir.path() + '/';
    const TSettings s = LoadSettings(store, env);

    BoardBackground bg(sources);
    bg.setBoardColour(BoardColourFromSetting(s.BoardColor));
    bg.setGradient(s.GradientOn, s.GradientDirection);
    EXPECT_EQ(bg.load(s.Pattern_Type, s.Pattern_Name, s.Pattern_File), 0);
    EXPECT_EQ(bg.kind(), fade ? BackgroundPainterKind::Gradient : BackgroundPainterKind::Colour);
    EXPECT_EQ(QColor(painted(bg.painter(), QRect(0, 0, 4, 4)).pixel(0, 0)), QColor(255, 0, 0));
  }
  // Even when it reaches the loader directly it is refused.
  QString why;
  EXPECT_TRUE(LoadBackgroundPictureFile(bad, &why).isNull());
  EXPECT_EQ(why, QStringLiteral("Invalid JPEG file"));
}

TEST_F(BoardBackgroundTest, RandomTextureIsDrawnFromTheClockSeed) {
  FakeClock clock;
  ScopedClock useClock(clock);
  ScopedRandomSeed keepSeed(1);
  const QStringList names = AllPictureResourceNames(sources);
  ASSERT_EQ(names.size(), 15);
  BoardBackground bg(sources);
  bg.setGradient(true, 0);
  std::set<QString> seen;
  for (int i = 0; i < 400; ++i) {
    clock.advance(1);
    const QString name = bg.PickRandomBackground();
    RandomizeSeed();
    ASSERT_EQ(name, names.at(Random(15))) << i;  // one draw from the list, seeded from the clock
    ASSERT_EQ(bg.kind(), BackgroundPainterKind::Pattern);
    ASSERT_EQ(bg.patternType(), 1);
    seen.insert(name);
  }
  EXPECT_EQ(seen.size(), 15u);
  QImage expected;
  ASSERT_TRUE(LoadPictureResource(expected, *seen.begin(), sources));
  clock.advance(1);
  const QString last = bg.PickRandomBackground();
  ASSERT_TRUE(LoadPictureResource(expected, last, sources));
  EXPECT_EQ(ctx->BackgroundPicture, expected);
}

TEST_F(BoardBackgroundTest, RandomTexturesIncludeTheAddOnAndSurviveBadOnes) {
  FakeClock clock;
  ScopedClock useClock(clock);
  ScopedRandomSeed keepSeed(1);
  ASSERT_TRUE(buildRcDataBundle(dir.filePath("ORVPLUS.rcc"), {{"BROKEN", "garbage"}}));
  BoardBackground bg(sources);
  bg.setGradient(false, 0);
  bool brokenSeen = false;
  for (int i = 0; i < 300 && !brokenSeen; ++i) {
    clock.advance(3);
    bg.load(1, "Paper4", QString());
    const QString name = bg.PickRandomBackground();
    if (name == "Broken") {
      brokenSeen = true;
      EXPECT_EQ(bg.patternType(), 0);
      EXPECT_EQ(bg.kind(), BackgroundPainterKind::Colour);
    } else {
      EXPECT_EQ(bg.kind(), BackgroundPainterKind::Pattern);
    }
  }
  EXPECT_TRUE(brokenSeen);

  // With no picture at all nothing is drawn and the colour stays.
  const QString emptyProgram = dir.filePath("empty.rcc");
  ASSERT_TRUE(buildRcDataBundle(emptyProgram, {}));
  const auto module = ResourceModule::openBundle(emptyProgram);
  ASSERT_TRUE(module);
  QTemporaryDir noAddOn;
  BoardBackground none({module.get(), noAddOn.path()});
  EXPECT_EQ(none.PickRandomBackground(), QString());
  EXPECT_EQ(none.kind(), BackgroundPainterKind::Colour);
}

TEST_F(BoardBackgroundTest, TheWinPictureShowsWhileTheWonBoxIsOpen) {
  BoardBackground bg(sources);
  bg.setGradient(true, 0);
  bg.load(1, "Wood1", QString());
  bg.showWinPicture(true);
  EXPECT_EQ(bg.kind(), BackgroundPainterKind::Pattern);  // no win picture loaded
  ctx->WinPicture = quadrantPicture(8, 8);
  bg.showWinPicture(true);
  EXPECT_EQ(bg.kind(), BackgroundPainterKind::WinPicture);
  EXPECT_EQ(painted(bg.painter(), QRect(0, 0, 16, 16)).pixel(12, 12), qRgb(255, 255, 255));
  bg.showWinPicture(false);
  EXPECT_EQ(bg.kind(), BackgroundPainterKind::Pattern);
}

// On a real scroll area: after a scroll the window re-anchors the painter and the
// board shows the same background at the same place on screen.
TEST(VisibleBoardOrigin, KeepsTheBackgroundInPlaceWhenTheBoardScrolls) {
  ScopedEngineContext ctx;
  TBoard board;
  BoardScrollArea area(board);
  area.resize(200, 150);
  TDeck* far = board.AddDeck();
  far->SetVLeft(900);
  far->SetVTop(700);
  far->SetShowEmpty(4);  // nothing drawn for it: only the background is looked at
  board.UpdateScrollRange();
  area.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
  BoardView& view = area.view();
  GradientBackgroundPainter gradient(kGreen);
  gradient.setScreenSize(QSize(200, 150));
  for (int direction : {0, 1}) {
    gradient.setDirection(direction);
    area.horizontalScrollBar()->setValue(0);
    area.verticalScrollBar()->setValue(0);
    gradient.setVisibleOrigin(VisibleBoardOrigin(board));
    view.setBackgroundPainter(&gradient);
    const QImage before = view.backBuffer().copy(0, 0, 180, 130);

    area.horizontalScrollBar()->setValue(120);
    area.verticalScrollBar()->setValue(75);
    EXPECT_EQ(VisibleBoardOrigin(board), QPoint(120, 75));
    gradient.setVisibleOrigin(VisibleBoardOrigin(board));
    view.invalidateAll();
    EXPECT_EQ(view.backBuffer().copy(120, 75, 180, 130), before) << direction;
  }
}
