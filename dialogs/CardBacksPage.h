#pragma once

// The pieces of the Card Backs page: one back as the grid shows it, the previews made
// from picture files and from a card set's backs, the folder listing, the grid itself
// and the "Properties" form.

#include <QColor>
#include <QDateTime>
#include <QDialog>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;

namespace orv {

class TCardSetPictures;

// The frame and mask pictures of the previews, each at the normal card size.
struct TCardBackFrames {
  QImage Shape;       // 69: white inside the card
  QImage HideBorder;  // 70: the frame when "Hide border" is checked
  QImage Border;      // 79: the frame with its white border
  QImage Mask;        // 80: the card outline
};

// Program bitmap Id drawn unscaled into a new 71 x 96 picture (white where it does
// not reach).
QImage LoadScaledCardBitmap(int Id);
TCardBackFrames LoadCardBackFrames();

// A picture file as the grid shows it: stretched to 71 x 96, cut by the mask, framed,
// and shaped on the window colour. Null when the file does not load; PictureSize is the
// file's own size then left untouched.
QImage LoadCardBackPicture(const QString& FileName, bool HideBorder, const TCardBackFrames& Frames,
                           const QColor& Window, QSize* PictureSize = nullptr);

// One back shown in the grid.
struct TNamedBitmap {
  QImage Bitmap;  // 71 x 96 preview; null until first drawn
  QString Name;
  QString FileName;  // full path, or "1".."13" for a back of the card set
  QDateTime FileDate;
  QString SizeText;  // "<w> x <h> pixels" of the picture file
  qint64 FileSize = 0;
  bool Made = false;  // the preview was tried (a missing file stays empty)
  bool IsSetBack() const;
};

// The picture files of Folder in the file system's order: ".JPG", ".JPEG" and ".BMP" in
// any letter case, but not a ".JPG" that fails the JPEG check.
std::vector<TNamedBitmap> ListBackFolder(const QString& Folder);
// The 13 backs of a set, back 13 ("Card set back") first, each shaped by the set's card
// shape on the window colour and stretched to 71 x 96.
std::vector<TNamedBitmap> ListSetBacks(const TCardSetPictures& Set, const QColor& Window);

// The grid of 4 columns of backs with their names.
class TBackCellGrid : public QWidget {
  Q_OBJECT
 public:
  explicit TBackCellGrid(QWidget* Parent = nullptr);
  static constexpr int Columns = 4, CellHeight = 127;
  int CellWidth = 94;  // 92 above 96 dots per inch
  std::vector<TNamedBitmap>* Entries = nullptr;
  int Selected = -1;  // the chosen back
  int Current = -1;   // the cell the keys stand on (the chosen one once keys or a click chose)
  // Makes a preview when it is first drawn.
  std::function<void(TNamedBitmap&)> MakePreview;
  // A cell was chosen by a click or by the keys (arrows, Home, End, the page keys, Space).
  std::function<void(int Index)> OnChoose;
  // A right click, or the menu key on the current cell.
  std::function<void(int Index, QPoint Global)> OnRightClick;
  // Del on the current cell.
  std::function<void(int Index)> OnDeleteKey;
  void Reset();  // rows for the entries, first cell
  int IndexAt(QPoint At) const;
  QRect CellRect(int Index) const;
  int Count() const;
  // Selects an entry, makes it the current cell and scrolls it into view.
  void Select(int Index);
  // Scrolls the scroll area the grid lies in so that the cell shows.
  void ShowCell(int Index);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;

 private:
  int VisibleRows() const;
};

// "Properties" of a custom back.
class TCardBackProp : public QDialog {
  Q_OBJECT
 public:
  explicit TCardBackProp(const TNamedBitmap& Entry, QWidget* Parent = nullptr);
  QLabel *lbName = nullptr, *lbFile = nullptr, *lbSize = nullptr, *lbDimensions = nullptr, *lbCreated = nullptr;
};

}  // namespace orv
