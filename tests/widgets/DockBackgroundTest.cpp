// A dock's background: tiled from the origin of the dock's parent, so the pattern runs
// on across the docks of a form and into the frames and clients of the docked bars;
// the transparent form shows the dock's colour where the picture has its bottom-left
// colour; bars stay plain when the background is kept off them.

#include "ToolbarFixture.h"

#include "platform/ClassicDraw.h"

#include <QPainter>

using namespace orv;
using orv::test::ToolbarTest;

namespace {

class DockBackgroundTest : public ToolbarTest {
protected:
    // A 7 x 5 picture with a different colour in every pixel; its bottom-left pixel is
    // pure blue.
    static QImage picture()
    {
        QImage img(7, 5, QImage::Format_RGB32);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                img.setPixel(x, y, qRgb(30 * x, 40 * y, 200));
        img.setPixel(0, 4, qRgb(0, 0, 255));
        return img;
    }
    // The colour the pattern has at a point of the form.
    static QRgb patternAt(const QImage& tile, QPoint formPoint)
    {
        return tile.pixel(formPoint.x() % tile.width(), formPoint.y() % tile.height());
    }
    static QRgb grabbedAt(QWidget* w, QPoint local)
    {
        return w->grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(local) | 0xFF000000u;
    }
};

} // namespace

TEST_F(DockBackgroundTest, PatternRunsOnAcrossDocksAndIntoTheBars)
{
    auto bar = makeBar("A", dock1, {22, 22});
    makeBar("B", dock4, {22});
    settle();
    const QImage tile = picture();
    for (TToolDock* d : {dock1, dock2, dock3, dock4})
        d->SetBackground(tile);
    settle();
    // Points of the docks' own areas (inside their bound lines) and of the bar.
    struct Probe {
        QWidget* w;
        QPoint local;
    };
    const Probe probes[] = {
        {dock1, QPoint(dock1->width() - 5, 3)},   {dock4, QPoint(dock4->width() - 3, dock4->height() - 4)},
        {bar, QPoint(1, 1)},                      // the frame inside the outer ring
        {bar, QPoint(bar->width() - 3, 10)},      // the client area
    };
    for (const Probe& pr : probes) {
        ASSERT_TRUE(pr.w->rect().contains(pr.local));
        SCOPED_TRACE(pr.w->objectName().toStdString());
        const QPoint formPoint = pr.w->mapTo(form.get(), pr.local);
        EXPECT_EQ(grabbedAt(pr.w, pr.local), patternAt(tile, formPoint) | 0xFF000000u);
    }

    // Kept off the bars, the bar shows its own colour again.
    dock1->SetBackgroundOnToolbars(false);
    EXPECT_EQ(grabbedAt(bar, QPoint(bar->width() - 3, 10)), clBtnFace().rgb() | 0xFF000000u);
}

TEST_F(DockBackgroundTest, TransparentFormAndExcludedRectangle)
{
    const QImage tile = picture();
    dock1->SetColor(QColor(10, 250, 10));
    dock1->SetBackground(tile);
    dock1->SetBackgroundTransparent(true);
    QImage canvas(14, 10, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter p(&canvas);
        dock1->DrawBackground(p, QRect(0, 0, 14, 10), QPoint(0, 0), QRect(7, 0, 7, 10));
    }
    // The bottom-left colour shows the dock's colour; the rest is the picture.
    EXPECT_EQ(canvas.pixel(0, 4), qRgb(10, 250, 10));
    EXPECT_EQ(canvas.pixel(3, 2), tile.pixel(3, 2));
    EXPECT_EQ(canvas.pixel(0, 9), qRgb(10, 250, 10)) << "the second row of tiles";
    EXPECT_EQ(canvas.pixel(8, 2), qRgb(255, 255, 255)) << "the excluded rectangle is left alone";
    // Switching the transparency off shows the picture's own colour there.
    dock1->SetBackgroundTransparent(false);
    {
        QPainter p(&canvas);
        dock1->DrawBackground(p, QRect(0, 0, 14, 10), QPoint(0, 0));
    }
    EXPECT_EQ(canvas.pixel(0, 4), qRgb(0, 0, 255));
    // A tile origin to the left of and above the area still covers it from its corner.
    canvas.fill(Qt::white);
    {
        QPainter p(&canvas);
        dock1->DrawBackground(p, QRect(2, 2, 10, 6), QPoint(-3, -4));
    }
    EXPECT_EQ(canvas.pixel(2, 2), tile.pixel(5, 1));
    EXPECT_EQ(canvas.pixel(1, 1), qRgb(255, 255, 255));
}
