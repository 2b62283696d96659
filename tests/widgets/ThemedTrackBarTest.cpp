// The track bar: its state rules, geometry, keyboard, wheel, paging and dragging.

#include "widgets/themed/EnhTrackBar.h"

#include "ThemedFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>

using namespace orv;
using orv::test::ThemedTest;
using orv::test::sendMouse;

namespace {

void wheel(QWidget& w, int delta)
{
    QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &e);
}

// The options dialog's speed bars.
struct SpeedBar {
    TEnhTrackBar tb;
    QStringList log;
    SpeedBar()
    {
        tb.SetMin(1);
        tb.SetMax(7);
        tb.SetPage(1);
        tb.SetPosition(1);
        tb.SetTickPosition(tpBelow);
        tb.SetThumbType(tstPointerBottom);
        tb.SetTickWidth(4);
        tb.SetFrequency(1);
        tb.SetTrackWidth(7);
        tb.SetFlat(true);
        tb.resize(149, 30);
        tb.OnChanging = [this](QObject*, int& v, bool&) { log << QStringLiteral("changing %1").arg(v); };
        tb.OnChange = [this](QObject*, int v) { log << QStringLiteral("change %1").arg(v); };
        tb.OnTrack = [this](QObject*, int v) { log << QStringLiteral("track %1").arg(v); };
    }
    void key(int k)
    {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&tb, &e);
    }
};

} // namespace

class TrackBarTest : public ThemedTest {};

TEST_F(TrackBarTest, RangeRulesAndTheMirroredSlider)
{
    TEnhTrackBar tb;
    EXPECT_EQ(tb.TrackWidth(), 11); // an even width becomes odd
    tb.SetMax(10);
    tb.SetPosition(8);
    tb.SetMax(-3); // below Min: Min + 1, Position and Page clamped
    EXPECT_EQ(tb.Max(), 1);
    EXPECT_EQ(tb.Position(), 1);
    EXPECT_EQ(tb.Page(), 2);
    EXPECT_EQ(tb.value(), 1);
    EXPECT_EQ(tb.maximum(), 1);
    tb.SetPage(-1);
    EXPECT_EQ(tb.Page(), 2);
    tb.SetPosition(50);
    EXPECT_EQ(tb.Position(), 1);
}

TEST_F(TrackBarTest, ThumbPlaceAndHitTest)
{
    SpeedBar s;
    s.tb.SetPosition(4);
    const TRect t = s.tb.GetThumbRect();
    EXPECT_EQ(t.Left + 9 / 2, 75); // 5 + MulDiv(3, 139, 6), 69.5 rounded up
    EXPECT_EQ(t.Width(), 9);
    EXPECT_EQ(t.Top, 15 - 9);
    EXPECT_EQ(t.Height(), 18);
    EXPECT_EQ(s.tb.HitTestPart(75, 15), tbpThumb);
    EXPECT_EQ(s.tb.HitTestPart(20, 15), tbpTrack);
    EXPECT_EQ(s.tb.HitTestPart(20, 28), tbpTicksBelow);
    EXPECT_EQ(s.tb.HitTestPart(20, 1), tbpNowhere);
    s.tb.OnHitTest = [](QObject*, int, int, TEnhTrackBarPart& part, bool& def) {
        part = tbpTicksAbove;
        def = false;
    };
    EXPECT_EQ(s.tb.HitTestPart(75, 15), tbpTicksAbove);
}

TEST_F(TrackBarTest, KeysAskThenChangeAndTheWheelDoesNotAsk)
{
    SpeedBar s;
    s.tb.SetPosition(6);
    s.key(Qt::Key_PageDown);
    EXPECT_EQ(s.tb.Position(), 7);
    s.key(Qt::Key_Home);
    EXPECT_EQ(s.tb.Position(), 1);
    s.key(Qt::Key_Left); // already at Min: asked anyway, no move
    EXPECT_EQ(s.log, (QStringList{"changing 7", "change 7", "changing 1", "change 1", "changing 1", "change 1"}));

    struct Row {
        int lines, delta, from, to;
    };
    // Three lines a notch: 120 div 3 = 40 per value; more lines than a notch can be
    // divided into, or page scrolling, move one Page a notch.
    for (const Row& r : {Row{3, 120, 7, 4}, Row{3, -80, 1, 3}, Row{1, 240, 7, 5}, Row{200, 120, 7, 6},
                         Row{-1, -240, 1, 3}, Row{0, 120, 7, 6}}) {
        s.tb.WheelLines = [&] { return r.lines; };
        s.tb.SetPosition(r.from);
        s.log.clear();
        wheel(s.tb, r.delta);
        EXPECT_EQ(s.tb.Position(), r.to) << r.lines << " " << r.delta;
        EXPECT_EQ(s.log, QStringList{QStringLiteral("change %1").arg(r.to)});
    }
}

TEST_F(TrackBarTest, DraggingRoundsHalvesToEvenAndAZeroTrackGivesMin)
{
    TEnhTrackBar tb;
    tb.resize(14, 20); // track length 4 for values 0..2... with Max 2
    tb.SetMax(2);
    QStringList log;
    tb.OnTrack = [&](QObject*, int v) { log << QString::number(v); };
    tb.OnChange = [&](QObject*, int v) { log << "change " + QString::number(v); };
    sendMouse(tb, QEvent::MouseButtonPress, tb.GetThumbRect().q().center());
    ASSERT_TRUE(tb.DraggingThumb());
    sendMouse(tb, QEvent::MouseMove, QPoint(5 + 3, 10)); // 1.5 -> 2
    EXPECT_EQ(tb.Position(), 2);
    sendMouse(tb, QEvent::MouseMove, QPoint(5 + 1, 10)); // 0.5 -> 0
    EXPECT_EQ(tb.Position(), 0);
    sendMouse(tb, QEvent::MouseButtonRelease, QPoint(6, 10));
    EXPECT_EQ(log, (QStringList{"2", "0", "change 0"}));

    // No track at all: a drag reads Min instead of dividing by zero.
    tb.resize(10, 20);
    tb.SetPosition(2);
    sendMouse(tb, QEvent::MouseButtonPress, tb.GetThumbRect().q().center());
    ASSERT_TRUE(tb.DraggingThumb());
    sendMouse(tb, QEvent::MouseMove, QPoint(3, 10));
    EXPECT_EQ(tb.Position(), 0);
    sendMouse(tb, QEvent::MouseButtonRelease, QPoint(3, 10));
}

TEST_F(TrackBarTest, PagingStepsTowardThePressAndLeavingRestores)
{
    SpeedBar s;
    s.tb.SetPosition(6);
    s.tb.show();
    sendMouse(s.tb, QEvent::MouseButtonPress, QPoint(20, 15)); // left of the thumb
    ASSERT_TRUE(s.tb.Paging());
    EXPECT_EQ(s.tb.Position(), 5); // the first tick at once
    EXPECT_EQ(s.tb.RepeatInterval(), 500);
    s.tb.RepeatTick();
    EXPECT_EQ(s.tb.RepeatInterval(), 31);
    for (int i = 0; i < 6; ++i)
        s.tb.RepeatTick();
    EXPECT_EQ(s.tb.Position(), 1); // the thumb reached the cursor (value 1 at 5..)
    EXPECT_EQ(s.log.first(), "changing 5");
    EXPECT_EQ(s.log.at(1), "change 5");
    // The cursor now past the thumb on the other side: no step back.
    sendMouse(s.tb, QEvent::MouseMove, QPoint(140, 15));
    s.tb.RepeatTick();
    EXPECT_EQ(s.tb.Position(), 1);
    sendMouse(s.tb, QEvent::MouseMove, QPoint(300, 15)); // out of the control
    EXPECT_FALSE(s.tb.Paging());
    EXPECT_EQ(s.tb.Position(), 6);
}

TEST_F(TrackBarTest, ClassicPaintShowsTicksTrackAndThumb)
{
    SpeedBar s;
    s.tb.SetPosition(4);
    s.tb.SetShowSelection(true);
    s.tb.SetSelStart(1);
    s.tb.SetSelEnd(3);
    QStringList parts;
    s.tb.OnDrawPart = [&](QObject*, QPainter&, const TRect&, TEnhTrackBarPart part, bool, bool, bool, bool&) {
        parts << QString::number(int(part));
    };
    const QImage img = s.tb.grab().toImage();
    EXPECT_EQ(parts, (QStringList{"4", "1", "2", "5", "6"}));
    // Ticks below at every value, in the tick colour.
    EXPECT_EQ(img.pixelColor(s.tb.ValueToPixel(2), 30 - 4), clBtnText());
    EXPECT_NE(img.pixelColor(s.tb.ValueToPixel(2) + 3, 30 - 4), clBtnText());
    // The selection band from 1 to 3, the plain track after it.
    const int trackMid = (0 + 30 - 5 - 7) / 2 + 3;
    EXPECT_EQ(img.pixelColor(s.tb.ValueToPixel(2), trackMid), sysColor(SysColor::Highlight));
    EXPECT_EQ(img.pixelColor(s.tb.ValueToPixel(6), trackMid), sysColor(SysColor::Window));
    // The thumb's face.
    EXPECT_EQ(img.pixelColor(75, 12), clBtnFace());
}
