/*
 * Lists and loads JPEG pictures from the program's resources and an optional add-on bundle, and
 * tiles small ones. Listing and loading find their modules through the same
 * PictureResourceSources, program first, then bundle. The bundle is searched for and opened anew
 * on each call that needs it, so no handle is kept between calls.
 */
#include "platform/PictureResources.h"

#include "platform/Jpeg.h"
#include "platform/Resources.h"

#include <QPainter>

#include <algorithm>
#include <memory>

namespace orv {

const ResourceModule& PictureResourceSources::program() const {
  return Program ? *Program : ResourceModule::program();
}

QString PictureResourceSources::addOnFolder() const {
  return AddOnFolder.isEmpty() ? programFolder() : AddOnFolder;
}

bool CollectPictureResourceName(const QString& Name, QStringList& List) {
  // Raw data of the program that is not a picture (sounds, build information).
  static const QStringList notPictures = {
      QStringLiteral("PACKAGEINFO"), QStringLiteral("DVCLAL"),   QStringLiteral("DESCRIPTION"),
      QStringLiteral("PLYSEL"),      QStringLiteral("PLYWIN"),   QStringLiteral("CARDDRAG"),
      QStringLiteral("SHUFFLE"),     QStringLiteral("_APP_LIBSETTINGS"), QStringLiteral("_APP_EXESETTINGS")};
  // The list is compared in its upper-case spelling, before the name is lower-cased. The empty
  // test also protects shown[0] below.
  if (Name.isEmpty() || notPictures.contains(Name))
    return true;
  QString shown = Name.toLower();
  shown[0] = shown[0].toUpper();
  if (!shown.startsWith(QLatin1Char('T')))
    List << shown;
  return true;
}

QStringList PictureResourceNames(const ResourceModule& Module) {
  QStringList names;
  for (const QString& name : Module.rcDataNames())
    if (!CollectPictureResourceName(name, names))
      break;
  return names;
}

QString FindAddOnPictureBundle(const QString& Folder) {
  const QStringList found = findFilesNoCase(Folder, AddOnPictureBundle);
  return found.isEmpty() ? QString() : found.first();
}

QStringList AllPictureResourceNames(const PictureResourceSources& Sources) {
  QStringList names = PictureResourceNames(Sources.program());
  const QString addOn = FindAddOnPictureBundle(Sources.addOnFolder());
  // Names are appended without removing duplicates, so one held by both modules is listed twice;
  // LoadPictureResource then takes the program's picture for both.
  if (!addOn.isEmpty())
    if (const auto bundle = ResourceModule::openBundle(addOn))
      names += PictureResourceNames(*bundle);
  return names;
}

namespace {

// A picture resource of one module, decoded; null when missing or not a JPEG picture.
QImage decodedResource(const ResourceModule& module, const QString& name) {
  if (!module.hasRcData(name))
    return {};
  const QByteArray bytes = module.rcData(name);
  if (bytes.isEmpty())
    return {};
  return decodeJpeg(bytes);
}

}  // namespace

bool LoadPictureResource(QImage& Bitmap, const QString& Name, const PictureResourceSources& Sources) {
  if (Name.isEmpty())
    return false;
  QImage picture;
  // The program's entry wins by name alone: if its data does not decode, the load fails and the
  // bundle is not tried.
  if (Sources.program().hasRcData(Name)) {
    picture = decodedResource(Sources.program(), Name);
  } else {
    const QString addOn = FindAddOnPictureBundle(Sources.addOnFolder());
    if (!addOn.isEmpty())
      if (const auto bundle = ResourceModule::openBundle(addOn))
        picture = decodedResource(*bundle, Name);  // copied out before the bundle closes
  }
  if (picture.isNull())
    return false;
  Bitmap = picture.convertToFormat(QImage::Format_RGB32);
  return true;
}

void TilePicture(const QImage& Picture, QImage& Bitmap, int Width, int Height, bool Exact) {
  const int pw = Picture.width();
  const int ph = Picture.height();
  if (pw <= 0 || ph <= 0) {
    // Nothing to repeat: the bitmap keeps the picture's (empty) size.
    Bitmap = QImage();
    return;
  }
  // One side is enough: for 265x200, a 300x50 picture stays 300x50.
  if (pw >= Width || ph >= Height) {
    Bitmap = Picture.convertToFormat(QImage::Format_RGB32);
    return;
  }
  // Rounds up to whole tiles: a 100x80 picture for 265x200 gives 300x240. With Exact the image is
  // 265x200 and the painter clips the last column and row of tiles.
  const int tw = (Width + pw - 1) / pw * pw;
  const int th = (Height + ph - 1) / ph * ph;
  QImage out(Exact ? Width : tw, Exact ? Height : th, QImage::Format_RGB32);
  out.fill(Qt::black);
  {
    // The inner block ends the painter before the image is handed over. Source mode writes the
    // picture's pixels without blending them into the black fill.
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (int y = 0; y < out.height(); y += ph)
      for (int x = 0; x < out.width(); x += pw)
        p.drawImage(QPoint(x, y), Picture);
  }
  Bitmap = out;
}

}  // namespace orv
