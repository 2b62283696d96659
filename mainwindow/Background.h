#pragma once

// The board's background: a plain colour, a gradient from the board colour to black,
// a tiled picture (a texture resource or a picture file) and, while the won-game box is
// open, the win picture. Every painter here is a BackgroundPainter, so the board, the
// corners of the cards, the empty-pile marks and the slides all show the same thing.
//
// Gradients and pictures are anchored to the visible top-left corner of the board (the
// board point the window shows at its top-left corner), so they stay where they are on
// screen while a large layout scrolls under them. The window moves the anchor when the
// board scrolls and repaints the board then.

#include "cardtable/BackgroundPainter.h"
#include "platform/PictureResources.h"
#include "session/Settings.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <memory>

namespace orv {

class TBoard;

// The board point the window shows at its top-left corner: the board's corner moves
// left and up as the layout scrolls.
QPoint VisibleBoardOrigin(const TBoard& board);

// A painter whose output is anchored to the board's visible top-left corner.
class AnchoredBackgroundPainter : public BackgroundPainter {
public:
  void setVisibleOrigin(QPoint origin) { visibleOrigin_ = origin; }
  QPoint visibleOrigin() const { return visibleOrigin_; }

protected:
  QPoint visibleOrigin_;
};

// The board colour everywhere.
class ColourBackgroundPainter final : public BackgroundPainter {
public:
  explicit ColourBackgroundPainter(QColor colour = QColor::fromRgb(PlainBackgroundPainter::DefaultColour))
      : colour_(colour) {}
  void setColour(QColor colour) { colour_ = colour; }
  QColor colour() const { return colour_; }
  void paint(QImage& target, QPoint origin, const QRect& area) const override;

private:
  QColor colour_;
};

// The board colour shading to black in 160 bands, top to bottom (direction 0) or left
// to right (any other direction), over the screen's size plus 300 pixels each way from
// the visible corner; beyond that it stays black.
class GradientBackgroundPainter final : public AnchoredBackgroundPainter {
public:
  static constexpr int Bands = 160;
  static constexpr int Overshoot = 300;

  explicit GradientBackgroundPainter(QColor colour = QColor::fromRgb(PlainBackgroundPainter::DefaultColour))
      : colour_(colour) {}
  void setColour(QColor colour) { colour_ = colour; }
  QColor colour() const { return colour_; }
  // The stored "Direction": 0 top to bottom, otherwise left to right.
  void setDirection(int GradientDirection) { direction_ = GradientDirection; }
  int direction() const { return direction_; }
  void setScreenSize(QSize size) { screen_ = size; }
  QSize screenSize() const { return screen_; }
  // The rectangle (board coordinates) the gradient spans.
  QRect frame() const;
  void paint(QImage& target, QPoint origin, const QRect& area) const override;

private:
  QColor colour_;
  int direction_ = 0;
  QSize screen_{1024, 768};
};

// A picture repeated from the visible corner in both directions. Without a picture it
// paints the fallback colour, so no stale pixels are ever shown.
class TiledBackgroundPainter : public AnchoredBackgroundPainter {
public:
  void setFallbackColour(QColor colour) { fallback_ = colour; }
  void paint(QImage& target, QPoint origin, const QRect& area) const override;

protected:
  // The tile in force (may be null).
  virtual const QImage& picture() const = 0;

private:
  QColor fallback_ = QColor::fromRgb(PlainBackgroundPainter::DefaultColour);
  mutable QImage tile_;        // the picture as RGB32
  mutable qint64 tileKey_ = 0; // cacheKey() of the picture it was made from
};

// The texture or picture file in the engine's BackgroundPicture.
class PatternBackgroundPainter final : public TiledBackgroundPainter {
protected:
  const QImage& picture() const override;
};

// The engine's WinPicture, while the won-game box is open.
class WinPictureBackgroundPainter final : public TiledBackgroundPainter {
protected:
  const QImage& picture() const override;
};

enum class BackgroundPainterKind { Colour, Gradient, Pattern, WinPicture };

// Which painter a background kind gets: kinds 1 (texture) and 2 (picture file) with
// their picture loaded tile it; everything else is the gradient when "Fade" is on,
// else the plain colour.
BackgroundPainterKind SelectBackgroundPainter(int Pattern_Type, bool PictureLoaded, bool GradientOn);

// Reads a background picture file (a ".JPG" name must pass the JPEG file check), as
// RGB32. The board tiles it from the visible corner, so nothing of it beyond the
// largest area a window shows is ever seen: with Shown set, only that much of it from
// its top-left corner is decoded and kept. Null on any failure, with the reason in
// *error when asked.
QImage LoadBackgroundPictureFile(const QString& FileName, QString* error = nullptr, QSize Shown = {});

// The board background of the main window: the four painters, the one in force, the
// loading of the chosen picture with its fall-backs and the random texture per deal.
// The picture goes into the engine's BackgroundPicture.
class BoardBackground {
public:
  explicit BoardBackground(PictureResourceSources sources = {});

  // The look: board colour, "Fade" and "Direction". Any painter in force follows.
  void setBoardColour(QColor colour);
  QColor boardColour() const { return colour_.colour(); }
  void setGradient(bool GradientOn, int GradientDirection);
  bool gradientOn() const { return gradientOn_; }

  // The board point the window shows at its top-left corner, and the screen's size.
  void setVisibleOrigin(QPoint origin);
  void setScreenSize(QSize size);
  // The largest area of the board a window can show (all screens together): a picture
  // file is kept only that far from its top-left corner. Answers true when the picture
  // in force was cut smaller than that and must be loaded again.
  bool setLargestView(QSize size);

  // Start-up: the picture file of kind 2 is read and decoded on a worker thread while
  // the window is built. The load that follows for the same file installs the picture
  // painter at once and leaves the picture to settle(), which waits for the decode.
  void prefetch(int Pattern_Type, const QString& Pattern_File);
  // Puts the prefetched picture in place (kind 0 when it could not be loaded) and
  // answers the kind in force. Every other change of the background settles first.
  int settle();

  // Start-up and the options: loads the picture of kind 1 (texture Pattern_Name) or 2
  // (file Pattern_File, tiled to 265 x 200) into BackgroundPicture and installs the
  // painter. A picture that cannot be loaded makes the kind 0. Answers the kind in force.
  int load(int Pattern_Type, const QString& Pattern_Name, const QString& Pattern_File);
  // A picture already in BackgroundPicture (the picture chooser's Apply): kind 1 and the
  // tiling painter, or kind 0 when the picture is null.
  int usePicture(int Pattern_Type);
  int patternType() const { return patternType_; }

  // A random texture for a new deal: one of the program's and the add-on bundle's
  // pictures, drawn with the program's generator seeded from the clock. Answers the
  // name drawn (for "Pattern_Name"), empty when there is no picture to draw from; when
  // it cannot be loaded the kind becomes 0.
  QString PickRandomBackground();

  // While the won-game box is open the win picture is shown (when there is one).
  void showWinPicture(bool on);
  bool showingWinPicture() const { return winShown_; }

  // The painter in force and its kind.
  const BackgroundPainter& painter() const;
  BackgroundPainterKind kind() const;

private:
  void choosePainter();
  // The picture file, cut to the largest view, tiled into BackgroundPicture.
  void usePictureFile(const QImage& Picture);

  PictureResourceSources sources_;
  QSize largestView_;
  QSize fileCutTo_;  // the size the picture file in force was cut to (empty: not cut)
  struct Prefetch;
  std::shared_ptr<Prefetch> prefetch_;
  bool pending_ = false;  // load() left the prefetched picture to settle()
  ColourBackgroundPainter colour_;
  GradientBackgroundPainter gradient_;
  PatternBackgroundPainter pattern_;
  WinPictureBackgroundPainter win_;
  bool gradientOn_ = false;
  int patternType_ = 0;
  bool pictureLoaded_ = false;
  bool winShown_ = false;
  BackgroundPainterKind kind_ = BackgroundPainterKind::Colour;
};

}  // namespace orv
