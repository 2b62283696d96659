#include "platform/Jpeg.h"

#include "platform/AtomicFile.h"

#include <QFile>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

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
bool decodeInto(const unsigned char* data, unsigned long size, QImage* image, ErrorManager& err)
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
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);
    *image = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB32);
    if (image->isNull()) {
        std::snprintf(err.message, sizeof err.message, "Not enough memory for the picture.");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    JSAMPLE* cmykRow = cmyk ? static_cast<JSAMPLE*>((*cinfo.mem->alloc_sarray)(
                                  reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, cinfo.output_width * 4, 1)[0])
                            : nullptr;
    while (cinfo.output_scanline < cinfo.output_height && !err.truncated) {
        const int y = int(cinfo.output_scanline);
        auto* line = reinterpret_cast<QRgb*>(image->scanLine(y));
        JSAMPROW row = cmyk ? cmykRow : reinterpret_cast<JSAMPROW>(line);
        jpeg_read_scanlines(&cinfo, &row, 1);
        if (cmyk)
            cmykRowToRgb32(cmykRow, line, image->width());
    }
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

// image is RGB32 or Grayscale8.
bool encodeInto(const QImage& image, int quality, EncodeBuffer* out, ErrorManager& err)
{
    jpeg_compress_struct cinfo;
    installErrorManager(err, reinterpret_cast<j_common_ptr>(&cinfo));
    jpeg_create_compress(&cinfo);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_mem_dest(&cinfo, &out->data, &out->size);
    const bool grey = image.format() == QImage::Format_Grayscale8;
    cinfo.image_width = JDIMENSION(image.width());
    cinfo.image_height = JDIMENSION(image.height());
    cinfo.input_components = grey ? 1 : 4;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGRX;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        auto row = const_cast<JSAMPROW>(image.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

QImage decodeJpeg(const QByteArray& bytes, QString* error)
{
    if (bytes.isEmpty()) {
        setError(error, QStringLiteral("The picture is empty."));
        return QImage();
    }
    QImage image;
    ErrorManager err;
    if (!decodeInto(reinterpret_cast<const unsigned char*>(bytes.constData()),
                    static_cast<unsigned long>(bytes.size()), &image, err)) {
        setError(error, QString::fromLocal8Bit(err.message));
        return QImage();
    }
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
    EncodeBuffer buffer;
    ErrorManager err;
    if (!encodeInto(source, std::clamp(quality, 1, 100), &buffer, err))
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(buffer.data), qsizetype(buffer.size));
}

} // namespace orv
