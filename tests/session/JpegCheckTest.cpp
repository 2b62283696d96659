/*
 * Checks which file names count as JPEG names, and which files pass as valid pictures. The samples
 * are made by damaging one good encoded picture, so each breaks a single condition.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "platform/Jpeg.h"
#include "session/JpegCheck.h"
#include "support/HandBytes.h"

using namespace orv;
using namespace orv::test;

namespace {

QByteArray smallJpeg() {
  QImage img(8, 6, QImage::Format_RGB32);
  img.fill(Qt::darkGreen);
  return encodeJpeg(img);
}

}  // namespace

TEST(JpegCheck, OnlyDotJpgInAnyCaseIsAJpegName) {
  // Only the ending of the last path part decides, with both slashes as separators, so a folder
  // called dir.jpg does not count.
  const struct { const char* name; bool jpeg; } cases[] = {
      {"a.jpg", true},          {"A.JPG", true},          {"pics/back.Jpg", true},
      {"C:\\Pics\\x.JPG", true}, {".jpg", true},           {"a.jpeg", false},
      {"a.bmp", false},         {"x.jpg.bak", false},     {"dir.jpg/file", false},
      {"dir.jpg\\file", false}, {"noext", false},         {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsJpegFileName(QString::fromLatin1(c.name)), c.jpeg) << c.name;
}

TEST(JpegCheck, ValidityOfFilesOnDisk) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray good = smallJpeg();
  // The edits below cut two bytes off the end and overwrite the second byte, so they need a
  // picture long enough.
  ASSERT_GE(good.size(), 4);
  // The cast is needed because a signed char would compare as -1, not 255.
  ASSERT_EQ(quint8(good[0]), 0xFF);
  ASSERT_EQ(quint8(good[good.size() - 1]), 0xD9);

  QByteArray noEndMark = good;
  noEndMark.chop(2);
  // The size stays the same; just the end mark is gone.
  noEndMark.append("\x00\x00", 2);
  QByteArray markersOnly("\xFF\xD8 not a picture at all \xFF\xD9");
  QByteArray noStartMark = good;
  noStartMark[1] = 0x00;

  const struct { const char* name; QByteArray bytes; bool valid; } files[] = {
      {"good.jpg", good, true},
      {"GOOD2.JPG", good, true},
      {"cut.jpg", noEndMark, false},           // starts FF D8, does not end FF D9
      {"cut2.JPG", noEndMark, false},
      {"nostart.jpg", noStartMark, false},
      {"markers.jpg", markersOnly, false},     // right marks, but does not decode
      {"empty.jpg", QByteArray(), false},
      {"tiny.jpg", QByteArray("\xFF\xD9", 2), false},
      {"garbage.bmp", QByteArray("not a bitmap"), true},  // other names are not looked into
      {"garbage.jpeg", noEndMark, true},
  };
  for (const auto& f : files) writeFile(dir.filePath(QString::fromLatin1(f.name)), f.bytes);
  for (const auto& f : files) EXPECT_EQ(IsValidJpegFile(dir.filePath(QString::fromLatin1(f.name))), f.valid) << f.name;

  EXPECT_FALSE(IsValidJpegFile(dir.filePath("missing.jpg")));
  // Contents of other names are not checked, but the file still has to exist.
  EXPECT_FALSE(IsValidJpegFile(dir.filePath("missing.bmp")));
  EXPECT_FALSE(IsValidJpegFile(QString()));
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.jpg"));
  // The folder exists and has the right ending, so the refusal comes from its not being a file.
  EXPECT_FALSE(IsValidJpegFile(dir.filePath("folder.jpg")));
}
