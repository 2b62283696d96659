#include "platform/Jpeg.h"

#include "platform/AtomicFile.h"

#include <QFile>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace orv {

namespace {

// libjpeg reports fatal errors by calling error_exit, which by default ends the
// process. Ours jumps back to the decoding call instead, keeping the message.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
};

void onFatal(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr cinfo, int level)
{
    // A stream that ends early is padded by libjpeg with grey; we refuse it instead.
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        err->truncated = true;
}

void installErrorManager(ErrorManager& err, j_common_ptr cinfo)
{
    cinfo->err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onFatal;
    err.pub.emit_message = onMessage;
    err.message[0] = '\0';
    err.truncated = false;
}

bool setError(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// Adobe writes CMYK inverted; that is what every CMYK JPEG in the wild looks like.
void cmykRowToRgb32(const JSAMPLE* in, QRgb* out, int width)
{
    for (int x = 0; x < width; ++x, in += 4) {
        const int k = in[3];
        out[x] = qRgb(in[0] * k / 255, in[1] * k / 255, in[2] * k / 255);
    }
}

// Holds only plain data between setjmp and longjmp; the image lives in the caller.
// Only the rows and columns Cut keeps are turned into pixels; the rows below them still
// go through the entropy decoder, so a stream that is damaged or cut off anywhere is
// refused as before, at a small part of the cost of decoding it.
bool decodeInto(const unsigned char* data, unsigned long size, const PictureCut& Cut, QImage* image, QSize* full,
                ErrorManager& err)
{
    jpeg_decompress_struct cinfo;
    installErrorManager(err, reinterpret_cast<j_common_ptr>(&cinfo));
    jpeg_create_decompress(&cinfo);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.image_width == 0 || cinfo.image_height == 0
        || cinfo.image_width > JDIMENSION(kMaxJpegSide) || cinfo.image_height > JDIMENSION(kMaxJpegSide)) {
        std::snprintf(err.message, sizeof err.message, "Picture size %ux%u is not allowed.",
                      unsigned(cinfo.image_width), unsigned(cinfo.image_height));
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    *full = QSize(int(cinfo.image_width), int(cinfo.image_height));
    const PictureCutPlan plan = planPictureCut(*full, Cut);
    cinfo.scale_num = 1;
    cinfo.scale_denom = unsigned(plan.Divisor);
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);
    const QRect kept = plan.Kept & QRect(0, 0, int(cinfo.output_width), int(cinfo.output_height));
    *image = kept.isEmpty() ? QImage() : QImage(kept.size(), QImage::Format_RGB32);
    if (image->isNull()) {
        std::snprintf(err.message, sizeof err.message, "Not enough memory for the picture.");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // The columns kept start at the left edge. Colour is smoothed across neighbouring
    // pixels, so a block more than the columns kept is decoded: the last columns kept
    // then come out as in the whole picture.
    const int decodedWidth = std::min(kept.width() + 16, int(cinfo.output_width));
    if (decodedWidth < int(cinfo.output_width)) {
        JDIMENSION left = 0;
        JDIMENSION width = JDIMENSION(decodedWidth);
        jpeg_crop_scanline(&cinfo, &left, &width);
    }
    JSAMPROW row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                              cinfo.output_width * 4, 1)[0];
    if (kept.top() > 0)
        jpeg_skip_scanlines(&cinfo, JDIMENSION(kept.top()));
    while (int(cinfo.output_scanline) <= kept.bottom() && !err.truncated) {
        auto* line = reinterpret_cast<QRgb*>(image->scanLine(int(cinfo.output_scanline) - kept.top()));
        jpeg_read_scanlines(&cinfo, &row, 1);
        if (cmyk)
            cmykRowToRgb32(row, line, kept.width());
        else
            std::memcpy(line, row, std::size_t(kept.width()) * 4);
    }
    // Skipping to the very end would stop reading the stream; the last row is read.
    const JDIMENSION below = cinfo.output_height - cinfo.output_scanline;
    if (below > 1 && !err.truncated)
        jpeg_skip_scanlines(&cinfo, below - 1);
    if (below > 0 && !err.truncated)
        jpeg_read_scanlines(&cinfo, &row, 1);
    if (err.truncated) {
        std::snprintf(err.message, sizeof err.message, "The picture data ends too early.");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return !err.truncated;
}

struct EncodeBuffer {
    unsigned char* data = nullptr;
    unsigned long size = 0;
    ~EncodeBuffer() { std::free(data); }
};

// Rows come from Row (y, the row to fill or to read): grey rows of one byte a pixel,
// otherwise RGB32.
bool encodeInto(QSize size, bool grey, const std::function<JSAMPROW(int y)>& Row, int quality, EncodeBuffer* out,
                ErrorManager& err)
{
    jpeg_compress_struct cinfo;
    installErrorManager(err, reinterpret_cast<j_common_ptr>(&cinfo));
    jpeg_create_compress(&cinfo);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_mem_dest(&cinfo, &out->data, &out->size);
    cinfo.image_width = JDIMENSION(size.width());
    cinfo.image_height = JDIMENSION(size.height());
    cinfo.input_components = grey ? 1 : 4;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGRX;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = Row(int(cinfo.next_scanline));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

// The JPEG bytes of the rows Row gives; empty on failure.
QByteArray encodeToBytes(QSize size, bool grey, const std::function<JSAMPROW(int y)>& Row, int quality)
{
    EncodeBuffer buffer;
    ErrorManager err;
    if (!encodeInto(size, grey, Row, std::clamp(quality, 1, 100), &buffer, err))
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(buffer.data), qsizetype(buffer.size));
}

} // namespace

PictureCutPlan planPictureCut(QSize Size, const PictureCut& Cut)
{
    PictureCutPlan plan;
    if (Size.isEmpty())
        return plan;
    // As libjpeg scales: a side of n pixels becomes n / d rounded up.
    const auto shrunk = [&Size](int d) { return QSize((Size.width() + d - 1) / d, (Size.height() + d - 1) / d); };
    if (!Cut.Cover.isEmpty())
        for (int d : {8, 4, 2}) {
            const QSize s = shrunk(d);
            if (s.width() >= Cut.Cover.width() && s.height() >= Cut.Cover.height()) {
                plan.Divisor = d;
                break;
            }
        }
    plan.Shrunk = shrunk(plan.Divisor);
    const int w = Cut.Most.width() > 0 ? std::min(plan.Shrunk.width(), Cut.Most.width()) : plan.Shrunk.width();
    int top = 0;
    int h = plan.Shrunk.height();
    if (Cut.Most.height() > 0 && h > Cut.Most.height()) {
        // A centred band loses as many rows above as below, so whatever shows its middle
        // (a label centring a taller picture) shows the same rows.
        top = Cut.CentreVertically ? (h - Cut.Most.height()) / 2 : 0;
        h = Cut.CentreVertically ? h - 2 * top : Cut.Most.height();
    }
    plan.Kept = QRect(0, top, w, h);
    return plan;
}

QImage decodeJpeg(const QByteArray& bytes, QString* error)
{
    return decodeJpeg(bytes, PictureCut{}, error);
}

QImage decodeJpeg(const QByteArray& bytes, const PictureCut& Cut, QString* error, QSize* FullSize)
{
    if (bytes.isEmpty()) {
        setError(error, QStringLiteral("The picture is empty."));
        return QImage();
    }
    QImage image;
    QSize full;
    ErrorManager err;
    if (!decodeInto(reinterpret_cast<const unsigned char*>(bytes.constData()),
                    static_cast<unsigned long>(bytes.size()), Cut, &image, &full, err)) {
        setError(error, QString::fromLocal8Bit(err.message));
        return QImage();
    }
    if (FullSize)
        *FullSize = full;
    return image;
}

QImage loadJpegFile(const QString& path, QString* error)
{
    // Far above any picture we accept: the side limit bounds the pixels, not the file.
    constexpr qint64 kMaxFileBytes = 256ll * 1024 * 1024;
    QByteArray bytes;
    if (!readWholeFile(path, bytes, kMaxFileBytes, error))
        return QImage();
    return decodeJpeg(bytes, error);
}

QByteArray encodeJpeg(const QImage& image, int quality)
{
    if (image.isNull() || image.width() > kMaxJpegSide || image.height() > kMaxJpegSide)
        return QByteArray();
    const QImage source = image.format() == QImage::Format_Grayscale8 ? image
                                                                      : image.convertToFormat(QImage::Format_RGB32);
    const auto row = [&source](int y) { return const_cast<JSAMPROW>(source.constScanLine(y)); };
    return encodeToBytes(source.size(), source.format() == QImage::Format_Grayscale8, row, quality);
}

QByteArray encodeJpegRows(QSize Size, const std::function<void(int y, QRgb* row)>& Row, int quality)
{
    if (Size.isEmpty() || Size.width() > kMaxJpegSide || Size.height() > kMaxJpegSide || !Row)
        return QByteArray();
    std::vector<QRgb> line(std::size_t(Size.width()));
    const auto row = [&](int y) {
        Row(y, line.data());
        return reinterpret_cast<JSAMPROW>(line.data());
    };
    return encodeToBytes(Size, false, row, quality);
}

} // namespace orv
