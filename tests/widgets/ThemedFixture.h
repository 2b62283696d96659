#pragma once

// The themed widgets' tests run at a fixed font (DejaVu Sans loaded by file, 11 pixels:
// 13 pixels a line) with no theme, so every pixel is the classic look's.

#include "platform/ThemeProvider.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace orv::test {

inline QFont themedTestFont()
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        const QStringList fams = QFontDatabase::applicationFontFamilies(id);
        return fams.isEmpty() ? QStringLiteral("DejaVu Sans") : fams.first();
    }();
    QFont f(family);
    f.setPixelSize(11);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

class ThemedTest : public ::testing::Test {
protected:
    void SetUp() override { ThemeProvider::install(&classic); }
    void TearDown() override { ThemeProvider::install(nullptr); }
    NullThemeProvider classic;
};

// Paints into a fresh image filled with a colour no routine uses.
inline QImage paintedImage(QSize size, const std::function<void(QPainter&)>& paint)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(Qt::magenta));
    QPainter p(&img);
    p.setFont(themedTestFont());
    paint(p);
    p.end();
    return img;
}

// A left-button press, move or release at At, sent straight to W.
inline void sendMouse(QWidget& w, QEvent::Type type, QPoint at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

} // namespace orv::test
