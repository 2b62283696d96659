#include "cardtable/CardBack.h"
#include "platform/AtomicFile.h"

#include "cardtable/CardImages.h"
#include "platform/Jpeg.h"
#include "platform/RasterOps.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace orv {

namespace {

// Larger files are not card-back pictures; refusing them keeps memory in bounds.
constexpr qint64 kMaxPictureFileBytes = 64 * 1024 * 1024;

QImage decodePicture(const QString& fileName, QString* error)
{
    QFile f(fileName);
    if (!openRegularFile(f, QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return QImage();
    }
    if (f.size() > kMaxPictureFileBytes) {
        if (error)
            *error = QStringLiteral("The picture file is too large.");
        return QImage();
    }
    const QByteArray bytes = f.readAll();
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xD8)
        return decodeJpeg(bytes, error);

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    QImage img = reader.read();
    if (img.isNull() && error)
        *error = reader.errorString();
    return img;
}

} // namespace

bool LoadCardBackFile(const QString& FileName, int Style, QImage& Bitmap, QString* error)
{
    if (FileName.isEmpty() || !QFileInfo(FileName).isFile()) {
        if (error)
            *error = QStringLiteral("The file does not exist.");
        return false;
    }
    const QImage picture = decodePicture(FileName, error);
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) {
        if (error && error->isEmpty())
            *error = QStringLiteral("The file is not a picture.");
        return false;
    }
    EngineContext& ctx = EngineContext::current();
    if (ctx.CardWidth <= 0 || ctx.CardHeight <= 0)
        return false;

    // Transparent parts of the picture show white, as on a fresh 24-bit bitmap. Opaque
    // pictures (every JPEG) are used as they are: no second full-size copy.
    QImage flat;
    if (picture.hasAlphaChannel()) {
        flat = QImage(picture.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter p(&flat);
        p.drawImage(0, 0, picture);
    } else {
        flat = picture;
    }
    QImage back = stretchSmooth(flat, QSize(ctx.CardWidth, ctx.CardHeight));
    if (back.isNull())
        return false;
    AndImage(back, FitToCardSize(ctx.CardImages[80], ctx.CardWidth, ctx.CardHeight));
    OrImage(back, FitToCardSize(ctx.CardImages[Style != 0 ? 70 : 79], ctx.CardWidth, ctx.CardHeight));
    Bitmap = std::move(back);
    return true;
}

bool LoadCustomBack(const QString& FileName, int Style, QString* error)
{
    return LoadCardBackFile(FileName, Style, EngineContext::current().CustomBack, error);
}

} // namespace orv
