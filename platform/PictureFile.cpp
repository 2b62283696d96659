/*
 * Turns picture bytes or a picture file into an image cut to the size asked for, with the first
 * bytes choosing between decodeJpeg and Qt's readers.
 */
#include "platform/PictureFile.h"

#include "platform/AtomicFile.h"

#include <QBuffer>
#include <QImageReader>

namespace orv {

QImage decodePicture(const QByteArray& Bytes, const PictureCut& Cut, QString* error, QSize* FullSize)
{
    // Every JPEG stream starts with these two bytes.
    if (Bytes.startsWith("\xFF\xD8"))
        return decodeJpeg(Bytes, Cut, error, FullSize);
    QBuffer buffer;
    buffer.setData(Bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    QImage picture = reader.read();
    if (picture.isNull()) {
        if (error)
            *error = QStringLiteral("The file is not a picture.");
        return QImage();
    }
    if (FullSize)
        *FullSize = picture.size();
    // The plan is the one the JPEG path uses, so both kinds keep the same area. A 1000x600 picture
    // with Cover 200x150 gets divisor 4 and becomes 250x150; scaling comes first because Kept
    // counts shrunk pixels.
    const PictureCutPlan plan = planPictureCut(picture.size(), Cut);
    if (plan.Shrunk != picture.size())
        picture = picture.scaled(plan.Shrunk, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (plan.Kept != picture.rect())
        picture = picture.copy(plan.Kept);
    return picture;
}

QImage loadPictureFile(const QString& FileName, const PictureCut& Cut, QString* error, QSize* FullSize)
{
    QByteArray bytes;
    if (!readWholeFile(FileName, bytes, kMaxPictureFileBytes, error))
        return QImage();
    return decodePicture(bytes, Cut, error, FullSize);
}

} // namespace orv
