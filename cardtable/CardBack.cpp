#include "cardtable/CardBack.h"

#include "cardtable/CardImages.h"
#include "platform/PictureFile.h"
#include "platform/RasterOps.h"

#include <QFileInfo>
#include <QPainter>

namespace orv {

bool LoadCardBackFile(const QString& FileName, int Style, QImage& Bitmap, QString* error)
{
    if (FileName.isEmpty() || !QFileInfo(FileName).isFile()) {
        if (error)
            *error = QStringLiteral("The file does not exist.");
        return false;
    }
    EngineContext& ctx = EngineContext::current();
    if (ctx.CardWidth <= 0 || ctx.CardHeight <= 0)
        return false;
    // Stretched to the card: a far larger picture is decoded at a fraction of its size.
    const QImage picture = loadPictureFile(FileName, PictureCut::ShrunkToCover(QSize(ctx.CardWidth, ctx.CardHeight)), error);
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) {
        if (error && error->isEmpty())
            *error = QStringLiteral("The file is not a picture.");
        return false;
    }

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
