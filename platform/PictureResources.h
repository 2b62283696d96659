#pragma once

// The JPEG pictures kept as raw-data resources (the program's textures and those of the
// optional add-on bundle), and the tiling that makes a small picture cover a minimum size.

#include <QImage>
#include <QString>
#include <QStringList>

namespace orv {

class ResourceModule;

// The add-on bundle of extra background pictures, looked for beside the program.
inline const QString AddOnPictureBundle = QStringLiteral("ORVPlus.rcc");

// Where picture resources come from: a module of resources (the program's own unless
// set) and the folder that may hold the add-on bundle (the program's folder unless set).
struct PictureResourceSources {
  const ResourceModule* Program = nullptr;
  QString AddOnFolder;
  const ResourceModule& program() const;
  QString addOnFolder() const;
};

// Enumeration callback for one raw-data resource name: adds it to List lower-cased with
// its first letter upper-cased ("PAPER4" -> "Paper4"), leaving out the program's own
// non-picture entries and every name that then starts with "T" (the sound "TURN", form
// layouts). Always answers true: the enumeration goes on.
bool CollectPictureResourceName(const QString& Name, QStringList& List);

// The picture names of one module, in the module's order.
QStringList PictureResourceNames(const ResourceModule& Module);

// The names of the program's pictures followed by those of the add-on bundle when it
// exists (found ignoring the case of its file name).
QStringList AllPictureResourceNames(const PictureResourceSources& Sources = {});

// The path of the add-on bundle in Folder, or empty when there is none.
QString FindAddOnPictureBundle(const QString& Folder);

// Loads the JPEG raw-data resource Name (letter case ignored) from the program, else
// from the add-on bundle, into Bitmap at the picture's own size. False, with Bitmap
// untouched, when neither holds the name or the data is not a picture.
bool LoadPictureResource(QImage& Bitmap, const QString& Name, const PictureResourceSources& Sources = {});

// Copies Picture into Bitmap. A picture that reaches Width or Height already is taken
// as it is; a smaller one is repeated from (0, 0) over the smallest multiple of its size
// that reaches Width x Height (over exactly Width x Height when Exact). An empty picture
// gives an empty bitmap.
void TilePicture(const QImage& Picture, QImage& Bitmap, int Width, int Height, bool Exact);

// The size every background picture file is tiled to before it is used.
inline constexpr int BackgroundTileWidth = 265;
inline constexpr int BackgroundTileHeight = 200;

}  // namespace orv
