/*
 * Paints the start-up splash in code, with no image file, and shows it as a frameless window with
 * text labels over the picture. The constructor renders the picture once into a pixmap; later
 * repaints by the form itself draw only the bevel. CloseLater ends the window's life by deleting
 * it, so the form must be created with new and not used afterwards.
 */
#include "dialogs/SplashForm.h"

#include "cardtable/CardImages.h"
#include "platform/StartupTrace.h"
#include "platform/Version.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace orv {

QImage TSplashForm::SplashPicture() {
  QImage img(400, 250, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, 0, 250);
  g.setColorAt(0, QColor(0, 112, 40));
  g.setColorAt(1, QColor(0, 40, 16));
  // A new QImage starts with uninitialised pixels, so this fill has to cover all of it first.
  p.fillRect(img.rect(), g);
  p.setRenderHint(QPainter::Antialiasing);
  // Three fanned cards.
  for (int i = 0; i < 3; ++i) {
    p.save();
    // The origin becomes the middle of the card's bottom edge, at x 62, 84 and 106, and the tilts
    // are -18, 0 and 18 degrees. Rotating before translating would swing the positions too.
    p.translate(62 + i * 22, 150);
    p.rotate(-18 + i * 18);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(-28, -76, 56, 76), 6, 6);
    p.setPen(i == 1 ? QColor(190, 0, 0) : Qt::black);
    QFont f = p.font();
    f.setPixelSize(22);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(-24, -72, 30, 26), Qt::AlignLeft | Qt::AlignTop,
               QString(QChar(i == 1 ? 0x2665 : (i == 0 ? 0x2660 : 0x2663))));
    p.restore();
  }
  p.setPen(Qt::white);
  QFont title = p.font();
  title.setPixelSize(24);
  title.setBold(true);
  p.setFont(title);
  p.drawText(QRect(172, 70, 220, 80), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
             QStringLiteral("ORV Derazaduv Uzozezuzod"));
  QFont small = p.font();
  small.setPixelSize(13);
  small.setBold(false);
  p.setFont(small);
  p.drawText(QRect(172, 150, 220, 40), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Patience games"));
  return img;
}

TSplashForm::TSplashForm(QWidget* Parent) : QDialog(Parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  // The display's colour depth is measured once, before the main window exists.
  EnsureDisplayColorBits();
  setFixedSize(ClientWidth, ClientHeight);
  Image1 = new QLabel(this);
  // The offset of 1 keeps the picture off the form's top and left bevel lines, which a child would
  // cover.
  Image1->setGeometry(1, 1, 400, 250);
  Image1->setPixmap(QPixmap::fromImage(SplashPicture()));
  // Created after Image1, so it stacks above the picture.
  Label3 = new QLabel(QStringLiteral("Version " ORV_VERSION_SHORT), this);
  QPalette white = Label3->palette();
  white.setColor(QPalette::WindowText, Qt::white);
  Label3->setPalette(white);
  Label3->setAlignment(Qt::AlignRight);
  Label3->setGeometry(ClientWidth - 130, 8, 120, 18);
  Label6 = new QLabel(this);
  Label6->setWordWrap(true);
  Label6->setPalette(white);
  Label6->setGeometry(150, 200, 240, 40);
  Label6->setText(QString());
  if (const QScreen* s = QGuiApplication::primaryScreen())
    move(s->geometry().center() - QPoint(ClientWidth / 2, ClientHeight / 2));
}

void TSplashForm::paintEvent(QPaintEvent*) {
  // A raised bevel around the picture.
  QPainter p(this);
  p.setPen(QColor(240, 240, 240));
  p.drawLine(0, 0, width() - 1, 0);
  p.drawLine(0, 0, 0, height() - 1);
  p.setPen(QColor(96, 96, 96));
  p.drawLine(width() - 1, 0, width() - 1, height() - 1);
  p.drawLine(0, height() - 1, width() - 1, height() - 1);
}

void TSplashForm::CloseLater() {
  // Passing this as context cancels the timer if the form is destroyed first.
  QTimer::singleShot(LingerMs, this, [this] {
    StartupTrace("splash-hidden");
    hide();
    deleteLater();
  });
}

}  // namespace orv
