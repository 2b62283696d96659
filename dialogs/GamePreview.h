#pragma once

// Preview pictures of the game selection dialog.
//
// Picture n (685 + game) belongs to built-in game n - 685. Several games share a
// picture with a close relative; custom games show their base game's picture and
// anything that names no variation shows picture 686. The pictures themselves come
// through GamePreviewSource, so the dialog does not care whether they were dealt at
// build time or drawn on the spot.

#include <QColor>
#include <QImage>
#include <QSize>

#include "session/GameTables.h"

namespace orv {

inline constexpr int PreviewPictureBase = 685;          // picture of game g = 685 + g
inline constexpr int FallbackPreviewPicture = 686;      // for numbers that name no game
inline QColor PreviewBackgroundColor() { return QColor(0, 128, 0); }

// The built-in game whose picture Game shows: its own, or the relative it shares a
// picture with. -1 for numbers outside 0..389.
int PreviewPictureGameOf(int BuiltInGame);

// The picture number Game shows: custom games look through their base game, numbers
// that name no game (and custom games whose base names none) give 686.
int PreviewPictureNumber(int Game, const TCustomGameSource* Custom = nullptr);

// The game a picture number belongs to (picture - 685); -1 outside the pictures.
int GameOfPreviewPicture(int Picture);

class GamePreviewSource {
 public:
  virtual ~GamePreviewSource() = default;
  // The picture of that number; a null image when there is none.
  virtual QImage Preview(int Picture) const = 0;
};

// A miniature green table with card outlines and the game's name, for games whose
// dealt picture does not exist yet.
QImage DrawPlaceholderPreview(int PictureGame, QSize Size);

// The pictures of the program's resources (bitmap 685 + g) where there are some,
// otherwise the drawn placeholder.
class DefaultGamePreviewSource final : public GamePreviewSource {
 public:
  explicit DefaultGamePreviewSource(QSize PlaceholderSize = QSize(200, 150));
  QImage Preview(int Picture) const override;

 private:
  QSize PlaceholderSize;
};

}  // namespace orv
