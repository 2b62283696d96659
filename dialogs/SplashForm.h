#pragma once

// The splash form shown while the main window and the game selection dialog are
// created. Its picture is drawn here; it takes no input and is never modal.

#include <QDialog>

class QLabel;

namespace orv {

class TSplashForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int ClientWidth = 401;
  static constexpr int ClientHeight = 251;
  // How long the form stays on screen once the program is ready.
  static constexpr int LingerMs = 1400;

  explicit TSplashForm(QWidget* Parent = nullptr);

  // The picture the form shows (400 x 250).
  static QImage SplashPicture();

  // Hides the form LingerMs from now and then deletes it, without holding up the
  // program meanwhile.
  void CloseLater();

  QLabel* Image1 = nullptr;
  QLabel* Label3 = nullptr;  // the version
  QLabel* Label6 = nullptr;  // empty

 protected:
  void paintEvent(QPaintEvent* Event) override;
};

}  // namespace orv
