/*
 * Round-trips small synthetic pictures through the JPEG encoder and decoder, then checks damaged
 * data, partial and shrunk decoding, and loading from files. Kinds that need special settings,
 * CMYK and progressive, are written with libjpeg directly. Cuts are compared with the same
 * rectangle of a full decode of the same bytes, not with the source picture, because JPEG loses
 * detail. Where failures are tested, a null image is expected, mostly along with a filled error
 * text.
 */
#include <gtest/gtest.h>

#include "platform/Jpeg.h"
#include "platform/PictureFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <jpeglib.h>

using namespace orv;

namespace {

// Red grows with x and green with y, so a shifted or swapped result shows up, while the smooth
// slope keeps JPEG loss small. Values stay below 255: at width 37 the last column has red 36 * 255
// / 37 = 248.
QImage gradient(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, 128));
    return img;
}

// Gives the largest difference found in any colour channel of any pixel; alpha is not compared.
// The loops follow the size of a, so b must be at least as large.
int maxChannelDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// A valid JPEG header claiming a size of w x h (the rest of the file is irrelevant).
QByteArray withClaimedSize(QByteArray jpeg, int w, int h)
{
    // Looks for the frame header, marker FF C0 (baseline) or FF C2 (progressive). The bound i + 8
    // keeps the last byte written below inside the array.
    for (int i = 0; i + 8 < jpeg.size(); ++i)
        if (uchar(jpeg[i]) == 0xFF && (uchar(jpeg[i + 1]) == 0xC0 || uchar(jpeg[i + 1]) == 0xC2)) {
            // After the two marker bytes come two of length and one of precision, then height
            // before width, high byte first. A width of 16385 is written as 0x40, 0x01.
            jpeg[i + 5] = char(h >> 8);
            jpeg[i + 6] = char(h);
            jpeg[i + 7] = char(w >> 8);
            jpeg[i + 8] = char(w);
            return jpeg;
        }
    return QByteArray();
}

} // namespace

TEST(Jpeg, EncodedPictureDecodesToItsSizeAndColours)
{
    // Neither side is a multiple of 8, so the blocks at the right and bottom edges are only partly
    // picture.
    const QImage original = gradient(37, 21);
    const QByteArray bytes = encodeJpeg(original, 95);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8"));
    QString error;
    const QImage decoded = decodeJpeg(bytes, &error);
    ASSERT_FALSE(decoded.isNull()) << error.toStdString();
    EXPECT_EQ(decoded.size(), original.size());
    EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
    EXPECT_LE(maxChannelDifference(decoded, original), 12);
    EXPECT_EQ(qAlpha(decoded.pixel(5, 5)), 255);
}

TEST(Jpeg, GreyscalePictureDecodesAsRgb)
{
    QImage grey(16, 16, QImage::Format_Grayscale8);
    grey.fill(200);
    const QImage decoded = decodeJpeg(encodeJpeg(grey));
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.size(), QSize(16, 16));
    EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
    const QRgb p = decoded.pixel(8, 8);
    // The level may drift a little through lossy coding, but the three channels must stay exactly
    // equal or the grey would take on a tint.
    EXPECT_NEAR(qRed(p), 200, 2);
    EXPECT_EQ(qRed(p), qGreen(p));
    EXPECT_EQ(qRed(p), qBlue(p));
}

namespace {
// A JPEG written by libjpeg itself, for the kinds the program's writer does not make:
// Row(y) gives row y, Components bytes a pixel in Space.
QByteArray libjpegWritten(int w, int h, int Components, J_COLOR_SPACE Space, int Quality, bool Progressive,
                          const std::function<const unsigned char*(int y)>& Row)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The error manager has to be in place before jpeg_create_compress, which can already report
    // errors. The standard one ends the process on a fatal error, so callers must pass valid
    // settings.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0, libjpeg allocates the output itself and leaves it to the
    // caller to free.
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = JDIMENSION(w);
    cinfo.image_height = JDIMENSION(h);
    cinfo.input_components = Components;
    cinfo.in_color_space = Space;
    // The defaults are chosen from in_color_space, so that must be set first. Quality and
    // progression come afterwards, since this call would reset them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, Quality, TRUE);
    if (Progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The cast only satisfies libjpeg's non-const parameter; the rows are read, not changed.
        // jpeg_write_scanlines advances next_scanline, which ends the loop.
        auto r = const_cast<JSAMPROW>(Row(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The pointer and size are final only after jpeg_finish_compress. QByteArray takes its own
    // copy here, so the buffer can be freed next.
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

// A four-component picture as print software writes it (Adobe's inverted CMYK).
QByteArray cmykJpeg(int w, int h, const unsigned char cmyk[4])
{
    // One row serves for every y, as the picture is a single flat colour. libjpeg stores CMYK
    // input without converting it, so the caller's values must already be inverted.
    std::vector<unsigned char> row(size_t(w) * 4);
    for (int x = 0; x < w; ++x)
        std::copy_n(cmyk, 4, row.begin() + x * 4);
    return libjpegWritten(w, h, 4, JCS_CMYK, 100, false, [&row](int) { return row.data(); });
}
} // namespace

TEST(Jpeg, CmykPictureDecodesToRgb)
{
    const unsigned char magenta[4] = {255, 0, 255, 255}; // stored inverted: red and blue full, green none
    const QImage img = decodeJpeg(cmykJpeg(8, 8, magenta));
    ASSERT_FALSE(img.isNull());
    const QRgb p = img.pixel(4, 4);
    EXPECT_NEAR(qRed(p), 255, 3);
    EXPECT_NEAR(qGreen(p), 0, 3);
    EXPECT_NEAR(qBlue(p), 255, 3);
}

TEST(Jpeg, DamagedOrForeignDataFailsAndLaterDecodesStillWork)
{
    const QByteArray good = encodeJpeg(gradient(64, 48));
    // Makes sure that the first 100 bytes, used below, really are a cut piece.
    ASSERT_GT(good.size(), 200);
    const struct { const char* what; QByteArray bytes; } cases[] = {
        {"empty", QByteArray()},
        {"not a JPEG", QByteArray("GIF89a this is something else entirely")},
        {"only the start marker", good.left(2)},
        {"cut in the header", good.left(100)},
        {"cut in the picture data", good.left(good.size() * 2 / 3)},
        {"absurd width", withClaimedSize(good, 16384 + 1, 48)},
        {"absurd height", withClaimedSize(good, 64, 60000)},
        {"zero width", withClaimedSize(good, 0, 48)},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_TRUE(decodeJpeg(c.bytes, &error).isNull()) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
    // A good picture after all the failures shows that none of them left something behind that
    // spoils later decodes.
    EXPECT_EQ(decodeJpeg(good).size(), QSize(64, 48));
}

TEST(Jpeg, LoadsFromFileAndReportsMissingFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("PAPER4.jpg");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(encodeJpeg(gradient(30, 20)));
    // Closing writes out what QFile still buffers, before the file is read again by its path.
    f.close();
    EXPECT_EQ(loadJpegFile(path).size(), QSize(30, 20));
    QString error;
    EXPECT_TRUE(loadJpegFile(dir.filePath("missing.jpg"), &error).isNull());
    EXPECT_FALSE(error.isEmpty());
}

TEST(Jpeg, EncodeRefusesNothingToEncode)
{
    EXPECT_TRUE(encodeJpeg(QImage()).isEmpty());
}

// A cut keeps only part of a picture, or a smaller copy, and what it keeps is what the
// whole picture decodes to there.
TEST(Jpeg, ACutKeepsItsPartPixelForPixelAndShrinksByWholeSteps)
{
    // Noise is the hard case for cutting inside blocks and across colour subsampling.
    QImage noisy(601, 401, QImage::Format_RGB32);
    // A fixed seed gives the same noise on every run. The unsigned arithmetic wraps at 32 bits,
    // and the colours use the upper bits, as the low bits of such a generator repeat quickly.
    quint32 seed = 7;
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            noisy.setPixel(x, y, qRgb(int(seed >> 24), int(seed >> 16) & 255, (x + y) & 255));
        }
    const QByteArray jpeg = encodeJpeg(noisy, 85);
    const QImage whole = decodeJpeg(jpeg);
    ASSERT_EQ(whole.size(), noisy.size());
    // A middle band leaves equal rows above and below, so an odd remainder adds a row to the band.
    // For 200 of 401 rows, 201 / 2 = 100 are skipped at each end and 201 are kept.
    const struct {
        const char* what;
        PictureCut cut;
        QRect part; // of the whole picture
    } parts[] = {
        {"top left", PictureCut::TopLeft(QSize(203, 97)), QRect(0, 0, 203, 97)},
        {"wider than the picture", PictureCut::TopLeft(QSize(900, 50)), QRect(0, 0, 601, 50)},
        {"middle band, odd rows left over", PictureCut::LeftMiddle(QSize(265, 200)), QRect(0, 100, 265, 201)},
        {"middle band, narrower than a block", PictureCut::LeftMiddle(QSize(5, 40)), QRect(0, 180, 5, 41)},
        {"nothing cut", PictureCut{}, QRect(0, 0, 601, 401)},
    };
    for (const auto& p : parts) {
        QSize full;
        const QImage kept = decodeJpeg(jpeg, p.cut, nullptr, &full);
        // The full size is that of the uncut picture, however little is kept.
        EXPECT_EQ(full, noisy.size()) << p.what;
        EXPECT_EQ(kept, whole.copy(p.part)) << p.what;
    }

    // Shrinking: the largest of 1/2, 1/4, 1/8 that still covers the size asked for.
    const struct {
        // Shrunk sizes round up: 601 x 401 at 1/8 is 76 x 51. A width of 77 no longer fits that,
        // so 1/4 gives 151 x 101. Both sides must be covered, so 302 x 10 stays whole although its
        // height is small; an unset size shrinks nothing.
        QSize cover;
        QSize shrunk;
    } steps[] = {{QSize(75, 50), QSize(76, 51)},   {QSize(76, 51), QSize(76, 51)}, {QSize(77, 40), QSize(151, 101)},
                 {QSize(300, 200), QSize(301, 201)}, {QSize(302, 10), QSize(601, 401)}, {QSize(), QSize(601, 401)}};
    for (const auto& s : steps) {
        const QImage shrunk = decodeJpeg(jpeg, PictureCut::ShrunkToCover(s.cover));
        EXPECT_EQ(shrunk.size(), s.shrunk) << s.cover.width() << "x" << s.cover.height();
        // The plan must announce the very size that the decoder then delivers.
        EXPECT_EQ(planPictureCut(noisy.size(), PictureCut::ShrunkToCover(s.cover)).Shrunk, s.shrunk);
    }
    // A shrunk copy is the picture seen from afar: a flat picture keeps its colour.
    QImage flat(640, 480, QImage::Format_RGB32);
    flat.fill(qRgb(200, 120, 40));
    const QImage eighth = decodeJpeg(encodeJpeg(flat, 95), PictureCut::ShrunkToCover(QSize(80, 60)));
    ASSERT_EQ(eighth.size(), QSize(80, 60));
    QImage reference(80, 60, QImage::Format_RGB32);
    reference.fill(qRgb(200, 120, 40));
    EXPECT_LE(maxChannelDifference(eighth, reference), 3);
}

namespace {
// The same picture written in several scans (progressive), as cameras and web tools do.
QByteArray progressiveJpeg(const QImage& picture)
{
    // RGB888 has three bytes a pixel in the order JCS_RGB expects, where RGB32 would have four.
    // Rows are fetched through constScanLine because QImage may pad them.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    return libjpegWritten(rgb.width(), rgb.height(), 3, JCS_RGB, 75, true,
                          [&rgb](int y) { return rgb.constScanLine(y); });
}
} // namespace

TEST(Jpeg, AProgressivePictureIsCutAlike)
{
    const QByteArray jpeg = progressiveJpeg(gradient(300, 260));
    const QImage whole = decodeJpeg(jpeg);
    ASSERT_EQ(whole.size(), QSize(300, 260));
    // (260 - 60) / 2 = 100 rows are skipped at each end, an even split, so exactly 60 remain.
    EXPECT_EQ(decodeJpeg(jpeg, PictureCut::LeftMiddle(QSize(100, 60))), whole.copy(0, 100, 100, 60));
    EXPECT_EQ(decodeJpeg(jpeg, PictureCut::TopLeft(QSize(100, 60))), whole.copy(0, 0, 100, 60));
    // 1/8 would give 38 x 33, too small for 70 x 60, so 1/4 is taken: 75 x 65.
    EXPECT_EQ(decodeJpeg(jpeg, PictureCut::ShrunkToCover(QSize(70, 60))).size(), QSize(75, 65));
    EXPECT_TRUE(decodeJpeg(jpeg.left(jpeg.size() * 2 / 3), PictureCut::TopLeft(QSize(10, 10))).isNull());
}

TEST(Jpeg, ACutStillRefusesAStreamDamagedBelowWhatItKeeps)
{
    const QByteArray good = encodeJpeg(gradient(64, 480), 90);
    // The last quarter of the bytes is gone, while the cuts keep only a small part of the picture.
    // A decoder that stopped once it had its rows could miss the loss.
    const QByteArray cutShort = good.left(good.size() * 3 / 4);
    // The whole stream must pass with the same cut, so that the failures below come from the
    // missing bytes.
    ASSERT_FALSE(decodeJpeg(good, PictureCut::TopLeft(QSize(16, 16))).isNull());
    for (const PictureCut& cut : {PictureCut::TopLeft(QSize(16, 16)), PictureCut::ShrunkToCover(QSize(8, 8)),
                                  PictureCut::LeftMiddle(QSize(8, 8))}) {
        QString error;
        EXPECT_TRUE(decodeJpeg(cutShort, cut, &error).isNull());
        EXPECT_FALSE(error.isEmpty());
    }
}

// Pictures other than JPEG are cut the same way once read.
TEST(PictureFile, OtherPicturesAreCutAlikeAndFilesAreRead)
{
    QImage picture = gradient(120, 90);
    QTemporaryDir dir;
    const QString bmp = dir.filePath("wide.jpg"); // a BMP whatever its name says
    ASSERT_TRUE(picture.save(bmp, "BMP"));
    QSize full;
    // BMP loses nothing, so the cut can be compared with the source picture itself. The band
    // starts at (90 - 40) / 2 = 25.
    EXPECT_EQ(loadPictureFile(bmp, PictureCut::LeftMiddle(QSize(50, 40)), nullptr, &full),
              picture.copy(0, 25, 50, 40));
    EXPECT_EQ(full, QSize(120, 90));
    // 1/8 would be only 15 wide, so 1/4 is used, and 90 / 4 = 22.5 rounds up to 23.
    EXPECT_EQ(loadPictureFile(bmp, PictureCut::ShrunkToCover(QSize(30, 20))).size(), QSize(30, 23));
    QString error;
    EXPECT_TRUE(loadPictureFile(dir.filePath("missing.bmp"), {}, &error).isNull());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(decodePicture(QByteArray("no picture at all"), {}, &error).isNull());
}
