/*
 * Checks how picture names are gathered from the program's resources and an add-on bundle, how a
 * picture is loaded by name, and how a small one is repeated to cover a minimum size. The fixture
 * points the sources at an empty temporary folder, so a test sees the program's pictures alone
 * until it writes a bundle there. Names are compared as offered, while loading takes them in
 * another letter case too. A failed load is expected to return false and leave the caller's image
 * as it was.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/Jpeg.h"
#include "platform/Resources.h"
#include "OrvResources.h"
#include "platform/PictureResources.h"
#include "platform/PictureResourceFixture.h"

using namespace orv;
using namespace orv::testing;

namespace {

// Kept in sorted order, because the tests sort the names they get and compare the whole lists. A
// new picture has to go in at its sorted place.
const QStringList kProgramPictures = {"Cloth1",  "Cloth2",  "Cloth3", "Kaleidoscope01", "Kaleidoscope02",
                                      "Kaleidoscope03", "Kaleidoscope04", "Marble1", "Marble2", "Marble3",
                                      "Paper4",  "Wood1",   "Wood2",  "Wood3",   "Wood4"};

// Each test gets a fixture of its own, so a bundle written by one test is gone with its folder
// before the next.
class PictureResourceTest : public ::testing::Test {
protected:
  void SetUp() override {
    orvInitResources();
    // A fatal failure here keeps the test body from running without a folder.
    ASSERT_TRUE(dir.isValid());
    sources.AddOnFolder = dir.path();  // no add-on bundle unless a test writes one
  }
  QTemporaryDir dir;
  PictureResourceSources sources;
};

}  // namespace

// A shown name gets a capital first letter and small letters after it: "KALEIDOSCOPE01" becomes
// "Kaleidoscope01" and "x" becomes "X". "TURN" and "tiles" show that a leading T is left out in
// either case.
TEST(CollectPictureResourceName, ShowsPicturesAndSkipsTheRest) {
  const struct {
    const char* name;
    const char* shown;  // nullptr: left out
  } cases[] = {{"PAPER4", "Paper4"},       {"KALEIDOSCOPE01", "Kaleidoscope01"}, {"x", "X"},
               {"wood2", "Wood2"},         {"PLYSEL", nullptr},  {"PLYWIN", nullptr},
               {"CARDDRAG", nullptr},      {"SHUFFLE", nullptr}, {"PACKAGEINFO", nullptr},
               {"DVCLAL", nullptr},        {"DESCRIPTION", nullptr}, {"_APP_LIBSETTINGS", nullptr},
               {"_APP_EXESETTINGS", nullptr}, {"TURN", nullptr}, {"TMAIN_F", nullptr},
               {"tiles", nullptr},         {"", nullptr}};
  for (const auto& c : cases) {
    // The entry already there proves that names are appended and the list is not started afresh.
    QStringList list{QStringLiteral("Before")};
    // The result is true for a name left out as well; only the list tells whether it was taken.
    EXPECT_TRUE(CollectPictureResourceName(QString::fromLatin1(c.name), list)) << c.name;
    if (c.shown) {
      EXPECT_EQ(list, QStringList({"Before", c.shown})) << c.name;
    } else {
      EXPECT_EQ(list, QStringList{"Before"}) << c.name;
    }
  }
}

TEST_F(PictureResourceTest, TheProgramHoldsExactlyItsFifteenPictures) {
  QStringList names = AllPictureResourceNames(sources);
  // The order in which the names come is not part of what is checked.
  names.sort();
  EXPECT_EQ(names, kProgramPictures);
  for (const QString& name : kProgramPictures) {
    // A new null image for each name, so that the picture loaded before cannot pass for this one.
    QImage bitmap;
    ASSERT_TRUE(LoadPictureResource(bitmap, name, sources)) << name.toStdString();
    EXPECT_FALSE(bitmap.isNull());
    EXPECT_EQ(bitmap.format(), QImage::Format_RGB32);
  }
}

TEST_F(PictureResourceTest, MissingOrUndecodableNamesLeaveTheBitmapAlone) {
  QImage bitmap(3, 4, QImage::Format_RGB32);
  bitmap.fill(Qt::magenta);
  // QImage shares its pixels until one side is written to, so this copy keeps the old ones even if
  // the load changes the bitmap.
  const QImage before = bitmap;
  // Unknown, empty, and a raw-data resource that is a sound, not a picture.
  for (const char* name : {"NOSUCH", "", "PLYSEL"}) {
    EXPECT_FALSE(LoadPictureResource(bitmap, QString::fromLatin1(name), sources)) << name;
    EXPECT_EQ(bitmap, before) << name;
  }
  // The name's letter case does not matter.
  QImage upper, mixed;
  ASSERT_TRUE(LoadPictureResource(upper, "PAPER4", sources));
  ASSERT_TRUE(LoadPictureResource(mixed, "paPer4", sources));
  EXPECT_EQ(upper, mixed);
}

TEST_F(PictureResourceTest, TheAddOnBundleAddsItsPictures) {
  const QImage extra = quadrantPicture(40, 20);
  // The file name's unusual letter case is deliberate: the bundle has to be found all the same.
  ASSERT_TRUE(buildRcDataBundle(dir.filePath("orvplus.RCC"),
                                {{"EXTRA1", encodeJpeg(extra, 95)}, {"BROKEN", "not a jpeg"}, {"TEAK", encodeJpeg(extra)}}));
  const QStringList names = AllPictureResourceNames(sources);
  // 15 + 2 = 17: EXTRA1 and BROKEN are counted, TEAK is not.
  EXPECT_EQ(names.size(), kProgramPictures.size() + 2);
  EXPECT_TRUE(names.contains("Extra1"));
  // Listing goes by name without decoding, so an entry that is no JPEG is offered here and fails
  // only when it is loaded below.
  EXPECT_TRUE(names.contains("Broken"));
  EXPECT_FALSE(names.contains("Teak"));  // names starting with T are never offered

  QImage bitmap;
  ASSERT_TRUE(LoadPictureResource(bitmap, "Extra1", sources));
  EXPECT_EQ(bitmap.size(), QSize(40, 20));
  // JPEG is lossy, so the colours are compared with limits: the top left quarter is red, and the
  // top right one, at x = 37 of 40, is blue.
  EXPECT_EQ(qRed(bitmap.pixel(2, 2)) > 200 && qBlue(bitmap.pixel(2, 2)) < 60, true);
  EXPECT_GT(qBlue(bitmap.pixel(37, 2)), 200);
  EXPECT_FALSE(LoadPictureResource(bitmap, "BROKEN", sources));
  // Still the size of Extra1: the failed load did not touch the bitmap.
  EXPECT_EQ(bitmap.size(), QSize(40, 20));
  // The program's own picture wins over a bundle entry of the same name.
  QImage own;
  ASSERT_TRUE(LoadPictureResource(own, "Paper4", sources));
  EXPECT_NE(own.size(), QSize(40, 20));
}

TEST_F(PictureResourceTest, ADamagedAddOnBundleIsIgnored) {
  ASSERT_TRUE(writeFile(dir.filePath("ORVPlus.rcc"), "this is not a resource bundle"));
  QStringList names = AllPictureResourceNames(sources);
  names.sort();
  EXPECT_EQ(names, kProgramPictures);
  QImage bitmap;
  EXPECT_FALSE(LoadPictureResource(bitmap, "Extra1", sources));
  // With the bundle ignored nothing supplies the name, and the bitmap stays null.
  EXPECT_TRUE(bitmap.isNull());
}

// The minimum is 265 x 200. A picture is repeated only when both sides fall short: 7 x 3 needs 38
// copies across (266) and 67 down (201), while 265 x 10 is kept because its width just reaches the
// minimum. With exact set, a repeated picture is cut to 265 x 200.
TEST(TilePicture, SmallPicturesAreRepeatedLargeOnesKept) {
  const struct {
    QSize picture;
    bool exact;
    QSize result;
  } cases[] = {
      {{100, 100}, false, {300, 200}},  // repeated up to the next whole multiple
      {{300, 150}, false, {300, 150}},  // one side already reaches the minimum
      {{100, 250}, false, {100, 250}},
      {{265, 10}, false, {265, 10}},
      {{264, 199}, false, {528, 398}},
      {{100, 100}, true, {265, 200}},
      {{300, 150}, true, {300, 150}},   // exactness only concerns repeated pictures
      {{7, 3}, false, {266, 201}},
  };
  for (const auto& c : cases) {
    const QImage picture = quadrantPicture(c.picture.width(), c.picture.height());
    QImage bitmap;
    TilePicture(picture, bitmap, 265, 200, c.exact);
    // Fatal on purpose: the pixel loops below rely on this size.
    ASSERT_EQ(bitmap.size(), c.result) << c.picture.width() << "x" << c.picture.height();
    // Every pixel repeats the picture from (0, 0).
    for (int y = 0; y < bitmap.height(); y += 13)
      for (int x = 0; x < bitmap.width(); x += 11)
        ASSERT_EQ(bitmap.pixel(x, y), picture.pixel(x % c.picture.width(), y % c.picture.height()))
            << x << "," << y << " of " << c.picture.width() << "x" << c.picture.height();
    // The steps of 11 and 13 can miss the far corner, where a last copy may be cut, so it is
    // checked by itself. For 100 x 100 made exact, (264, 199) has to show the picture's (64, 99).
    ASSERT_EQ(bitmap.pixel(bitmap.width() - 1, bitmap.height() - 1),
              picture.pixel((bitmap.width() - 1) % c.picture.width(), (bitmap.height() - 1) % c.picture.height()));
  }
}

TEST(TilePicture, AnEmptyPictureGivesAnEmptyBitmap) {
  // Starts with a size, so that a null result proves the old contents were dropped.
  QImage bitmap(5, 5, QImage::Format_RGB32);
  TilePicture(QImage(), bitmap, 265, 200, false);
  EXPECT_TRUE(bitmap.isNull());
  TilePicture(QImage(0, 10, QImage::Format_RGB32), bitmap, 265, 200, true);
  EXPECT_TRUE(bitmap.isNull());
}
