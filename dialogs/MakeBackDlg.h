#pragma once

// "Make custom card back": a picture file behind a card-sized window, zoomed, fitted,
// stretched, turned and dragged until the window shows the back the player wants, then
// saved as a bitmap under a name in the custom backs folder.

#include <functional>

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QTimer>

class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace orv {

class TMakeBackDlg : public QDialog {
  Q_OBJECT
 public:
  // Folder is where the backs go (the data folder's "Decks").
  TMakeBackDlg(const QString& Folder, QWidget* Parent = nullptr);

  // Set before showing.
  QString SourceFile;
  int CardWidth = 89, CardHeight = 120;

  // The messages of "&Save" (a message box unless set).
  std::function<void(const QString& Text)> ShowMessage;

  // The picture is loaded on the first tick after showing; tests call this directly.
  bool LoadPicture();
  void ShowUnscaled();
  void Zoom(double Factor);  // 0.91 zoom out, 1.1 zoom in, 1 redraw
  void BestFit();
  void SetStretch(bool Down);
  void Rotate();
  // "&Save": false (the dialog stays) for an empty, existing or unusable name, or a
  // file that cannot be written.
  bool Save();
  QString BackFileName() const;

  // State, as the editor shows it.
  const QImage& Working() const { return working_; }
  const QImage& ImageBitmap() const { return image_; }
  double Scale() const { return scale_; }
  QSize PanelSize() const { return {CardWidth, CardHeight}; }

  QWidget* Panel = nullptr;
  QScrollBar *ScrollBarHorizontal = nullptr, *ScrollBarVertical = nullptr;
  QToolButton *sbDecrease = nullptr, *sbIncrease = nullptr, *sbAutoScale = nullptr, *SpeedButton1 = nullptr,
              *sbStretch = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton *OKBtn = nullptr, *CancelBtn = nullptr;
  QTimer Timer1;

 public slots:
  void done(int Result) override;

 protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void placePanel();
  void setScrollRanges();
  void enableTools(bool On);
  void message(const QString& Text);

  QString folder_;
  QImage working_;   // the picture at full size, 24 bits
  QImage image_;     // what the image control holds
  double scale_ = 1.0;
  bool dragging_ = false;
  QPoint pressPoint_, pressOrigin_;
};

}  // namespace orv
