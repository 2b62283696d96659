/*
 * Fetches a card set's pictures, from its bundle or else from the program's resources, and paints
 * them as four rows of thirteen cards. The paint event composes only the exposed part in an
 * off-screen image, for which PaintCardSetPreview works out each card's place and face number.
 * Pictures are decoded on first use and kept in a cache that const calls fill too.
 */
#include "dialogs/CardSetPreview.h"

#include <QPaintEvent>
#include <QPainter>

#include "cardtable/CardImages.h"
#include "platform/RasterOps.h"
#include "platform/Resources.h"

namespace orv {

TCardSetPictures::TCardSetPictures(std::optional<CardSetLibrary> Lib, int SetNumber, int CardSize)
    : Library(std::move(Lib)), Set(SetNumber), Size(CardSize) {}

const QImage& TCardSetPictures::Picture(int n) const {
  const auto it = cache_.find(n);
  if (it != cache_.end()) return it->second;
  QImage picture;
  const bool fromBundle = Set > 0 || Size != NormalCardSize;
  if (fromBundle && Library) LoadResourceBitmap(Library->Module(), ResourceModule::idOf(SizeBase(Size) + n), picture);
  if (picture.isNull()) picture = ResourceModule::program().bitmap(ResourceModule::idOf(n));
  if (!picture.isNull() && picture.format() != QImage::Format_RGB32)
    picture = picture.convertToFormat(QImage::Format_RGB32);
  // A null result is cached as well, so a missing picture is looked up once. References into a
  // std::map survive later insertions, so a caller may hold one picture while asking for others.
  return cache_.emplace(n, std::move(picture)).first->second;
}

QImage TCardSetPictures::Back(int n) const {
  QImage picture;
  // Back 1 is SizeBase + 54 or "BST53", back 13 SizeBase + 66 or "BST65". Unlike Picture, the
  // result is neither cached nor converted.
  if (Library) LoadResourceBitmap(Library->Module(), ResourceModule::idOf(SizeBase(Size) + 53 + n), picture);
  if (picture.isNull()) picture = ResourceModule::program().bitmap(QStringLiteral("BST") + QString::number(52 + n));
  return picture;
}

QSize CardSetPreviewSize(QSize Card, QSize Least) {
  // Gaps of 4 surround each card, 14 across and 5 down: a 71 x 96 card needs 979 x 404.
  return {std::max(13 * Card.width() + 56, Least.width()), std::max(4 * Card.height() + 20, Least.height())};
}

QPoint CardSetPreviewCorner(int Row, int Column, QSize Card) {
  return {4 + Column * (Card.width() + 4), 4 + (Row - 1) * (Card.height() + 4)};
}

int CardSetPreviewFace(int Row, int Column) {
  // The pictures run Clubs, Diamonds, Hearts, Spades; the rows show Spades before Hearts.
  const int suit = Row == 3 ? 4 : Row == 4 ? 3 : Row;
  // Row 3, column 0 gives 4 * 13 - 0 = 52; row 1, column 12 gives 1.
  return suit * 13 - Column;
}

void PaintCardSetPreview(QImage& Target, const QRect& Clip, const TCardSetPictures& Pictures) {
  Target.fill(CardSetPreviewGreen);
  const QImage& shape = Pictures.Picture(69);
  const QSize card = shape.size();
  // Without a card shape there is no size to lay out by, so the area stays green.
  if (card.isEmpty()) return;
  for (int r = 1; r <= 4; ++r)
    for (int c = 0; c <= 12; ++c) {
      const QPoint at = CardSetPreviewCorner(r, c, card);
      if (!QRect(at, card + QSize(2, 2)).intersects(Clip)) continue;
      // Target's origin is Clip's corner; a card that begins left of or above it gets negative
      // coordinates.
      const QPoint local = at - Clip.topLeft();
      // The shape whitens the card, the face then shows only inside its outline.
      blit(Target, local, shape, RasterOp::Or);
      const QImage& face = Pictures.Picture(CardSetPreviewFace(r, c));
      if (!face.isNull()) blit(Target, local, face, RasterOp::And);
    }
}

void TCardSetPreview::paintEvent(QPaintEvent* Event) {
  if (!Pictures) return;
  const QRect clip = Event->rect();
  QImage off(clip.size(), QImage::Format_RGB32);
  PaintCardSetPreview(off, clip, *Pictures);
  CardSize = Pictures->CardShapeSize();
  QPainter(this).drawImage(clip.topLeft(), off);
}

}  // namespace orv
