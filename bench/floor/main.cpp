// The floor of the start-up measurement: the least a Qt Widgets program does to put
// cards on the screen. One window of the size the program opens its Klondike game at,
// the board's colour, and seven white card-sized rectangles where the game's tableau
// begins, painted in paintEvent; no project library, nothing else. No program of
// this kind can show a card sooner or with less memory on the same machine.

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

// The main window's size with the saved Klondike game of the start-up benchmark, and
// the default board colour ("BoardColor" 32768, that is RGB 0, 128, 0).
constexpr int WindowWidth = 807;
constexpr int WindowHeight = 506;
const QColor BoardColour(0, 128, 0);
constexpr int CardWidth = 71;
constexpr int CardHeight = 96;

class Board : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), BoardColour);
    for (int i = 0; i < 7; ++i) p.fillRect(19 + i * 113, 238, CardWidth, CardHeight, Qt::white);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Board w;
  w.setAttribute(Qt::WA_OpaquePaintEvent);
  w.resize(WindowWidth, WindowHeight);
  w.setWindowTitle(QStringLiteral("floor"));
  w.show();
  return app.exec();
}
