#pragma once

// The Card Sets page's look at a set: all 52 faces at the chosen size on green, the
// pictures taken from the set's bundle (the program's own where the bundle lacks one),
// and the thirteen backs the Card Backs page lists for that set.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <map>
#include <optional>

#include "cardtable/CardSetLoader.h"

namespace orv {

// One shown set at one size: its bundle stays open while the set is shown.
class TCardSetPictures {
 public:
  TCardSetPictures() = default;
  // SetNumber 0 is the built-in set ("sdeck.rcc" for the small and large sizes).
  TCardSetPictures(std::optional<CardSetLibrary> Library, int SetNumber, int CardSize);

  bool IsOpen() const { return Library.has_value(); }
  const CardSetLibrary* Bundle() const { return Library ? &*Library : nullptr; }
  int SetNumber() const { return Set; }
  int CardSize() const { return Size; }
  // Picture n of the set at its size: the bundle's rcdata SizeBase + n, else the
  // program's bitmap n. The built-in set at the normal size is the program's own. The
  // result is RGB32 (null when neither has it); decoded once.
  const QImage& Picture(int n) const;
  // A back 1..13: the bundle's SizeBase + 53 + n, else the program's "BST" + (52 + n).
  QImage Back(int n) const;
  // The card size the set shows: its card-shape picture (69); empty without one.
  QSize CardShapeSize() const { return Picture(69).size(); }

 private:
  std::optional<CardSetLibrary> Library;
  int Set = 0;
  int Size = NormalCardSize;
  mutable std::map<int, QImage> cache_;
};

inline constexpr QRgb CardSetPreviewGreen = 0xFF008000;

// The preview's size for a card of Card: (13 w + 56) x (4 h + 20), never smaller than
// Least (the scroll box's client area plus 2 each way).
QSize CardSetPreviewSize(QSize Card, QSize Least);

// Where a card stands: rows Clubs, Diamonds, Spades, Hearts (r 1..4), columns King
// (c 0) to Ace (c 12); the face number of that place.
QPoint CardSetPreviewCorner(int Row, int Column, QSize Card);
int CardSetPreviewFace(int Row, int Column);

// Paints the part Clip of the preview into Target (an RGB32 image of Clip's size): green,
// and every card meeting Clip with its shape ORed and its face ANDed over it.
void PaintCardSetPreview(QImage& Target, const QRect& Clip, const TCardSetPictures& Pictures);

// The paint box of the preview.
class TCardSetPreview : public QWidget {
  Q_OBJECT
 public:
  explicit TCardSetPreview(QWidget* Parent = nullptr) : QWidget(Parent) {}
  const TCardSetPictures* Pictures = nullptr;
  QSize CardSize;  // stored at each paint

 protected:
  void paintEvent(QPaintEvent* Event) override;
};

}  // namespace orv
