#pragma once

// The pointer as the window system reports it to one window: a press there grabs the
// pointer, so the moves that follow with the button held reach that window wherever they
// are, and carry the button as a real pointer's do.

#include <QApplication>
#include <QPoint>
#include <QTest>
#include <QWindow>

namespace orv::test {

class WindowPointer {
 public:
  // Where the points given to move, press and release are counted from.
  enum class Points { InWindow, OnScreen };

  explicit WindowPointer(QWindow* window, Points points = Points::InWindow)
      : window_(window), points_(points) {}

  void move(QPoint at) { send(QEvent::MouseMove, Qt::NoButton, at); }
  void press(QPoint at) {
    held_ |= Qt::LeftButton;
    send(QEvent::MouseButtonPress, Qt::LeftButton, at);
  }
  void release(QPoint at) {
    held_ &= ~Qt::LeftButton;
    send(QEvent::MouseButtonRelease, Qt::LeftButton, at);
  }
  void click(QPoint at) {
    press(at);
    release(at);
  }

 private:
  void send(QEvent::Type type, Qt::MouseButton button, QPoint at) {
    const QPoint local = points_ == Points::InWindow ? at : window_->mapFromGlobal(at);
    const QPoint global = points_ == Points::InWindow ? window_->mapToGlobal(at) : at;
    // Each event far enough from the last that no two presses make a double click.
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    qt_handleMouseEvent(window_, local, global, held_, button, type, Qt::NoModifier,
                        QTest::lastMouseTimestamp);
    QApplication::processEvents();
  }

  QWindow* window_;
  Points points_;
  Qt::MouseButtons held_;
};

}  // namespace orv::test
