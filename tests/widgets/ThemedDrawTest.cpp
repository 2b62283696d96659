/*
 * Checks the drawing helpers of EnhDraw.h pixel by pixel and value by value, without showing a
 * widget. The painting tests draw through paintedImage into a small magenta image and probe chosen
 * pixels, so an unpainted spot is as visible as a wrong colour. The text tests read back the
 * rectangle or the string that the call changed, and compare it with widths added up from
 * QFontMetrics of the same test font. Hit testing, colour sums and metrics are compared as plain
 * values. The tests share no state but the colour constant and may run in any order.
 */
#include "ThemedFixture.h"

#include "widgets/themed/EnhDraw.h"

#include <QFontMetrics>

using namespace orv;
using orv::test::paintedImage;
using orv::test::themedTestFont;

namespace {
// Has to equal the colour paintedImage fills with. If the two drift apart, every check that a
// routine left a pixel alone fails.
const QColor kUntouched(Qt::magenta);
}

// Probes both one-pixel rings of the frame for raised and pressed, 3D and flat looks. Pressing
// swaps the light and dark sides of the outer ring; the inner ring has its own shades only in the
// 3D look.
TEST(ThemedDraw, ButtonFrameRingsByLook)
{
    // TL is the colour of a ring's top and left lines, BR that of its right and bottom lines.
    struct Case {
        bool is3D, down;
        QColor face;
        QColor outerTL, outerBR, innerTL, innerBR;
    };
    const Case cases[] = {
        {true, false, clBtnFace(), clBtnHighlight(), cl3DDkShadow(), clBtnFace(), clBtnShadow()},
        {true, true, clBtnFace(), cl3DDkShadow(), clBtnHighlight(), clBtnShadow(), clBtnFace()},
        {false, false, clBtnFace(), clBtnHighlight(), clBtnShadow(), clBtnFace(), clBtnFace()},
        {false, true, clBtnFace(), clBtnShadow(), clBtnHighlight(), clBtnFace(), clBtnFace()},
        // A black face has no luminance to shade from: the system shades stand in.
        {true, false, QColor(0, 0, 0), clBtnHighlight(), cl3DDkShadow(), QColor(0, 0, 0), clBtnShadow()},
    };
    for (const Case& c : cases) {
        // The rectangle's right and bottom are exclusive, so {0, 0, 6, 6} covers the whole image:
        // the outer ring lies on 0 and 5, the inner one on 1 and 4, and a 2 by 2 middle remains.
        const QImage img = paintedImage({6, 6}, [&](QPainter& p) { DrawButtonFrame(p, {0, 0, 6, 6}, c.is3D, c.down, c.face, false); });
        SCOPED_TRACE(testing::Message() << c.is3D << c.down << c.face.name().toStdString());
        EXPECT_EQ(img.pixelColor(0, 0), c.outerTL);
        // The last pixel of the left line: the row below it, (0, 5), already belongs to the bottom
        // line.
        EXPECT_EQ(img.pixelColor(0, 4), c.outerTL);
        EXPECT_EQ(img.pixelColor(5, 0), c.outerBR); // the right line owns the top-right corner
        EXPECT_EQ(img.pixelColor(0, 5), c.outerBR);
        EXPECT_EQ(img.pixelColor(1, 1), c.innerTL);
        // The inner ring shares out its corners like the outer one, so its top-right and
        // bottom-left pixels also take the BR colour.
        EXPECT_EQ(img.pixelColor(4, 1), c.innerBR);
        EXPECT_EQ(img.pixelColor(1, 4), c.innerBR);
        EXPECT_EQ(img.pixelColor(2, 2), kUntouched);
    }
    // Outer only leaves the inner ring alone; a coloured face shades from its own hue.
    const QImage outer = paintedImage({6, 6}, [](QPainter& p) { DrawButtonFrame(p, {0, 0, 6, 6}, true, false, QColor(0, 0, 160), true); });
    EXPECT_EQ(outer.pixelColor(1, 1), kUntouched);
    // Only the direction of the shading is checked, not the exact shade: the lit side must be
    // bluer than the face's 160 and the dark side less blue.
    EXPECT_GT(outer.pixelColor(0, 0).blue(), 160);
    EXPECT_LT(outer.pixelColor(5, 5).blue(), 160);
}

// Goes through the border types with the same line and background colours. A type that takes its
// shades from the system must ignore the red line colour, which only fbtColorLineBorder shows
// here.
TEST(ThemedDraw, FlatBorderTypesOnTwelveByTwelve)
{
    // Strong colours, so that a ring painted with the caller's colours can't be mistaken for one
    // in system shades.
    const QColor line(255, 0, 0), bk(0, 160, 0);
    const QColor hl = clBtnHighlight(), sh = clBtnShadow(), face = clBtnFace(), win = sysColor(SysColor::Window);
    struct Px {
        int x, y;
        QColor c;
    };
    struct Case {
        TEnhFlatBorderType type;
        std::vector<Px> px;
    };
    // On 12 pixels the outer ring lies on 0 and 11 and the inner ring on 1 and 10. Probes at 5 sit
    // in the middle of a side, away from the corners, where two sides meet and one overwrites the
    // other. The last probe of each row makes sure that nothing is painted further in.
    const std::vector<Case> cases = {
        {fbtFlat, {{0, 5, sh}, {5, 0, sh}, {11, 5, hl}, {5, 11, hl}, {1, 1, bk}, {2, 2, kUntouched}}},
        {fbtSunken, {{0, 0, sh}, {11, 11, hl}, {1, 1, cl3DDkShadow()}, {10, 10, cl3DLight()}, {2, 2, kUntouched}}},
        {fbtSunkenInner, {{0, 0, cl3DDkShadow()}, {1, 1, face}, {10, 10, face}, {11, 5, face}, {5, 11, face}, {2, 2, kUntouched}}},
        {fbtSunkenOuter, {{0, 0, sh}, {1, 1, face}, {11, 5, win}, {5, 11, win}, {10, 10, face}, {2, 2, kUntouched}}},
        {fbtRaised, {{0, 0, sh}, {11, 11, hl}, {1, 1, bk}, {2, 2, kUntouched}}},
        {fbtRaisedInner, {{0, 0, hl}, {11, 11, sh}, {1, 1, face}, {10, 10, face}, {2, 2, kUntouched}}},
        {fbtRaisedOuter, {{0, 0, cl3DLight()}, {11, 5, sh}, {5, 11, sh}, {1, 1, face}, {2, 2, kUntouched}}},
        {fbtEtched, {{0, 0, sh}, {5, 1, face}, {1, 1, face}, {1, 5, hl}, {3, 3, kUntouched}}},
        {fbtFramed, {{0, 1, face}, {1, 5, face}, {11, 5, sh}, {5, 11, sh}, {0, 0, cl3DLight()}, {3, 3, kUntouched}}},
        {fbtLine, {{0, 0, bk}, {1, 1, bk}, {5, 11, clWindowFrame()}, {11, 5, bk}, {2, 2, kUntouched}}},
        {fbtLineBorder, {{0, 0, clWindowFrame()}, {11, 11, clWindowFrame()}, {1, 1, bk}, {2, 2, kUntouched}}},
        {fbtNone, {{0, 0, bk}, {1, 1, bk}, {11, 11, bk}, {2, 2, kUntouched}}},
        {fbtColorLineBorder, {{0, 0, line}, {11, 11, line}, {1, 1, bk}, {10, 10, bk}, {2, 2, kUntouched}}},
    };
    for (const Case& c : cases) {
        const QImage img = paintedImage({12, 12}, [&](QPainter& p) { DrawFlatBorder(p, {0, 0, 12, 12}, line, bk, ebsAll, c.type); });
        for (const Px& px : c.px)
            EXPECT_EQ(img.pixelColor(px.x, px.y), px.c) << "type " << int(c.type) << " at " << px.x << "," << px.y;
    }
    // Only the chosen sides.
    const QImage top = paintedImage({12, 12}, [&](QPainter& p) { DrawFlatBorder(p, {0, 0, 12, 12}, line, bk, ebsTop, fbtColorLineBorder); });
    // With ebsTop alone the other sides get neither the line nor the background colour.
    EXPECT_EQ(top.pixelColor(5, 0), line);
    EXPECT_EQ(top.pixelColor(0, 5), kUntouched);
    EXPECT_EQ(top.pixelColor(5, 11), kUntouched);
}

TEST(ThemedDraw, HitTestBorderBands)
{
    const TRect r{0, 0, 100, 50};
    struct Case {
        int x, y, hit;
    };
    // The pairs 3/4 and 94/95 pin the edges of the bands: at half height the left band covers x 0
    // to 3 and the right one x 95 to 99. The right side of the rectangle is exclusive, so 99 still
    // hits and 100 is already HTNOWHERE.
    const Case cases[] = {
        {3, 25, HTLEFT},   {4, 25, HTCLIENT},   {95, 25, HTRIGHT},       {94, 25, HTCLIENT},
        {50, 0, HTTOP},    {50, 49, HTBOTTOM},  {0, 0, HTTOPLEFT},       {99, 49, HTBOTTOMRIGHT},
        {2, 48, HTBOTTOMLEFT}, {98, 1, HTTOPRIGHT}, {200, 5, HTNOWHERE}, {100, 5, HTNOWHERE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitTestBorder(r, {c.x, c.y}, 5, 4), c.hit) << c.x << "," << c.y;
}

// Expected widths are sums of single character advances, so the layout has to measure character by
// character. Kerning or shaping across letters would break these checks.
TEST(ThemedDraw, WideTextLayout)
{
    const QFont font = themedTestFont();
    const QFontMetrics fm(font);
    // Takes the rectangle by value and returns it as the call left it. The 1 by 1 image only gives
    // the painter a device to measure on.
    auto measure = [&](const QString& text, unsigned format, TRect r = {0, 0, 0, 0}) {
        QImage img(1, 1, QImage::Format_RGB32);
        QPainter p(&img);
        p.setFont(font);
        WideDrawText(p, text, -1, r, format | DT_CALCRECT);
        return r;
    };
    // Doubled ampersands give one; a single one marks the next letter.
    EXPECT_EQ(measure("&&", 0).Width(), fm.horizontalAdvance('&'));
    EXPECT_EQ(measure("&S", 0).Width(), fm.horizontalAdvance('S'));
    EXPECT_EQ(measure("&S", DT_NOPREFIX).Width(), fm.horizontalAdvance('&') + fm.horizontalAdvance('S'));
    EXPECT_EQ(measure("S&", 0).Width(), fm.horizontalAdvance('S') + fm.horizontalAdvance('&')); // last stays

    // A rectangle of width 0 measures against 32767: no word break happens.
    const TRect wide = measure("aaaa bbbb cccc", DT_WORDBREAK);
    EXPECT_EQ(wide.Height(), fm.height());
    EXPECT_EQ(wide.Width(), 4 * (fm.horizontalAdvance('a') + fm.horizontalAdvance('b') + fm.horizontalAdvance('c')) +
                                2 * fm.horizontalAdvance(' '));

    // Word break at the last blank; the blank is dropped.
    const int a = fm.horizontalAdvance('a');
    // After "aaaa " there is room for one more 'a' and two pixels, too little for "bbbb", so the
    // break must fall at the blank.
    const TRect broken = measure("aaaa bbbb", DT_WORDBREAK, {0, 0, 4 * a + fm.horizontalAdvance(' ') + a + 2, 100});
    EXPECT_EQ(broken.Height(), 2 * fm.height());
    EXPECT_EQ(broken.Width(), qMax(4 * a, 4 * fm.horizontalAdvance('b')));
    // Line ends: CR, LF and CR LF each end one line; DT_SINGLELINE keeps them.
    EXPECT_EQ(measure("a\rb\nc\r\nd", 0).Height(), 4 * fm.height());
    EXPECT_EQ(measure("a\rb", DT_SINGLELINE).Height(), fm.height());

    // Tabs expand to the blanks that fit into the tab width less the text since the last tab.
    const int tab8 = 8 * fm.horizontalAdvance('o');
    const int blank = fm.horizontalAdvance(' ');
    EXPECT_EQ(measure("a\tb", DT_EXPANDTABS).Width(), a + ((tab8 - a) / blank) * blank + fm.horizontalAdvance('b'));
    const int tab4 = 4 * fm.horizontalAdvance('o');
    // DT_TABSTOP reads the tab length in characters from bits 8 to 15 of the format, so 4u << 8
    // asks for four.
    EXPECT_EQ(measure("a\tb", DT_EXPANDTABS | DT_TABSTOP | (4u << 8)).Width(),
              a + ((tab4 - a) / blank) * blank + fm.horizontalAdvance('b'));

    // Empty text: empty rectangle, height 0.
    TRect e{5, 5, 50, 50};
    QImage img(1, 1, QImage::Format_RGB32);
    QPainter p(&img);
    p.setFont(font);
    EXPECT_EQ(WideDrawText(p, "", -1, e, 0), 0);
    // The rectangle collapses onto its top-left corner even though DT_CALCRECT was not given.
    EXPECT_EQ(e, (TRect{5, 5, 5, 5}));
}

TEST(ThemedDraw, EllipsesShortenToFit)
{
    const QFont font = themedTestFont();
    const QFontMetrics fm(font);
    // DT_MODIFYSTRING makes the call write the shortened text back into its string argument, hence
    // the local copy. The rectangle's width is the limit the text has to fit.
    auto shorten = [&](const QString& text, unsigned format, int width) {
        QImage img(200, 40, QImage::Format_RGB32);
        QPainter p(&img);
        p.setFont(font);
        QString s = text;
        TRect r{0, 0, width, 40};
        WideDrawTextEx(p, s, -1, r, format | DT_MODIFYSTRING, nullptr);
        return s;
    };
    // Adds up single advances, the same way of measuring that the layout test expects.
    auto width = [&](const QString& s) {
        int w = 0;
        for (QChar c : s)
            w += fm.horizontalAdvance(c);
        return w;
    };
    const QString end = shorten("abcdefghijklmnop", DT_SINGLELINE | DT_END_ELLIPSIS, 50);
    EXPECT_TRUE(end.endsWith("...")) << qPrintable(end);
    // With the three dots chopped off, what remains must be an unchanged front of the text.
    EXPECT_TRUE(QString("abcdefghijklmnop").startsWith(end.chopped(3)));
    EXPECT_LE(width(end), 50);
    EXPECT_GT(width(end.chopped(3) + "p..."), 50); // the longest front that fits

    // The path form shortens in front of the last separator, so the file name survives whole.
    const QString path = shorten("/usr/share/games/file.txt", DT_SINGLELINE | DT_PATH_ELLIPSIS, 90);
    EXPECT_TRUE(path.endsWith("/file.txt")) << qPrintable(path);
    EXPECT_TRUE(path.contains("...")) << qPrintable(path);
    EXPECT_LE(width(path), 90);

    // Neither DT_SINGLELINE nor a blank to break at: a lone word that is too wide must still be
    // cut.
    const QString word = shorten("abcdefghijklmnop", DT_WORD_ELLIPSIS, 50);
    EXPECT_TRUE(word.endsWith("...")) << qPrintable(word);
    EXPECT_LE(width(word), 50);

    // A text that fits is left alone.
    EXPECT_EQ(shorten("abc", DT_SINGLELINE | DT_END_ELLIPSIS, 100), "abc");
}

TEST(ThemedDraw, AcceleratorUnderline)
{
    const QFont font = themedTestFont();
    const QFontMetrics fm(font);
    // Counts the pure black pixels in the row just below the baseline. Neither 'S' nor '&' has a
    // descender, so ink there comes from the underline. Grey pixels of smoothed glyph edges don't
    // count.
    auto underlineRow = [&](const QString& text, unsigned format) {
        const QImage img = paintedImage({40, 20}, [&](QPainter& p) {
            p.fillRect(0, 0, 40, 20, Qt::white);
            p.setPen(Qt::black);
            TRect r{0, 0, 40, 20};
            WideDrawText(p, text, -1, r, format);
        });
        int dark = 0;
        for (int x = 0; x < 40; ++x)
            if (img.pixelColor(x, fm.ascent() + 1) == QColor(Qt::black))
                ++dark;
        return dark;
    };
    // The underline spans exactly the advance of the marked letter. DT_HIDEPREFIX suppresses it,
    // and a doubled ampersand is plain text that marks nothing.
    EXPECT_EQ(underlineRow("&S", 0), fm.horizontalAdvance('S'));
    EXPECT_EQ(underlineRow("&S", DT_HIDEPREFIX), 0);
    EXPECT_EQ(underlineRow("&&", 0), 0);
}

TEST(ThemedDraw, GradientsArrowsAndColours)
{
    const QColor red(255, 0, 0), blue(0, 0, 255);
    // Zero steps between two different colours paint nothing at all, while equal colours, checked
    // below, fill the rectangle even with zero steps.
    const QImage none = paintedImage({10, 4}, [&](QPainter& p) { GradientFill(p, {0, 0, 10, 4}, red, blue, 0, false); });
    EXPECT_EQ(none.pixelColor(5, 2), kUntouched);
    const QImage one = paintedImage({10, 4}, [&](QPainter& p) { GradientFill(p, {0, 0, 10, 4}, red, blue, 1, false); });
    EXPECT_EQ(one.pixelColor(9, 2), red); // a single band is the start colour
    const QImage same = paintedImage({10, 4}, [&](QPainter& p) { GradientFill(p, {0, 0, 10, 4}, red, red, 0, false); });
    EXPECT_EQ(same.pixelColor(5, 2), red);
    // The last argument turns the gradient vertical: four rows in two steps make bands of two, so
    // rows 1 and 2 lie on either side of the change.
    const QImage two = paintedImage({10, 4}, [&](QPainter& p) { GradientFill(p, {0, 0, 10, 4}, red, blue, 2, true); });
    EXPECT_EQ(two.pixelColor(5, 1), red);
    EXPECT_EQ(two.pixelColor(5, 2), blue);
    // A clipped part paints what the whole gradient has there.
    const QImage part = paintedImage({5, 4}, [&](QPainter& p) {
        GradientFillClipped(p, {0, 0, 5, 4}, {0, 0, 10, 4}, {5, 0}, red, blue, 2, false);
    });
    // The offset {5, 0} maps pixel 0 of the part to x 5 of the 10 pixel gradient, where the second
    // band begins. A gradient started afresh for the part would be red here.
    EXPECT_EQ(part.pixelColor(0, 0), blue);

    // Five rows are too few for this arrow, and it must then be left out entirely, not drawn cut
    // off.
    const QImage tooLow = paintedImage({10, 5}, [&](QPainter& p) { DrawArrow(p, 0, {0, 0, 10, 5}, Qt::black, true); });
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(tooLow.pixelColor(x, y), kUntouched);
    const QImage down = paintedImage({9, 6}, [&](QPainter& p) { DrawArrow(p, 3, {0, 0, 9, 6}, Qt::black, true); });
    int ink = 0;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x)
            ink += down.pixelColor(x, y) == QColor(Qt::black);
    // Counting over the whole image also catches stray pixels: the rows of the triangle shrink by
    // two from 7 to 1, 16 pixels in all.
    EXPECT_EQ(ink, 7 + 5 + 3 + 1);
    // Each arrow points its way: the base of 7 pixels opposite the one-pixel tip.
    struct Way {
        // 0 points left, 1 up, 2 right and 3 down. For 3, the base runs from (1, 2) to (7, 2) and
        // the tip is three rows lower at (4, 5).
        int direction;
        QPoint baseEnd, tip, pastTip;
    };
    for (const Way& w : {Way{3, {1, 2}, {4, 5}, {4, 6}}, Way{1, {1, 5}, {4, 2}, {4, 1}},
                         Way{0, {5, 1}, {2, 4}, {1, 4}}, Way{2, {2, 1}, {5, 4}, {6, 4}}}) {
        const QImage a = paintedImage({9, 9}, [&](QPainter& p) { DrawArrow(p, w.direction, {0, 0, 9, 9}, Qt::black, true); });
        EXPECT_EQ(a.pixelColor(w.baseEnd), QColor(Qt::black)) << w.direction;
        EXPECT_EQ(a.pixelColor(w.tip), QColor(Qt::black)) << w.direction;
        EXPECT_EQ(a.pixelColor(w.pastTip), kUntouched) << w.direction;
    }

    const THLS grey = RGBToHLS(QColor(128, 128, 128));
    EXPECT_EQ(grey.S, 0);
    // A grey has no hue of its own, so the conversion reports a fixed one; callers should look at
    // S first.
    EXPECT_EQ(grey.H, 168);
    // Red, green and blue lead in turn, and in the last colour red and green tie, so the hue is
    // worked out from different channels. The trip through HLS loses a little to rounding; the
    // three channel errors together may reach 6.
    for (const QColor& c : {QColor(200, 30, 40), QColor(10, 200, 90), QColor(30, 60, 220), QColor(250, 250, 5)}) {
        const QColor back = HLSToRGB(RGBToHLS(c));
        EXPECT_LE(qAbs(back.red() - c.red()) + qAbs(back.green() - c.green()) + qAbs(back.blue() - c.blue()), 6)
            << c.name().toStdString();
    }
    // Moves each channel half the way to 255, halves rounded up: 0 gives 127.5 and so 128, 100
    // gives 177.5 and so 178, and 255 stays.
    EXPECT_EQ(LightenColor(QColor(0, 100, 255), 50), QColor(128, 178, 255));
    // The same towards 0: 255 gives 127.5, rounded to 128.
    EXPECT_EQ(DarkenColor(QColor(0, 100, 255), 50), QColor(0, 50, 128));
    // Offsets are clamped to 0 and 255 instead of wrapping: 10 - 20 ends at 0 and 250 + 20 at 255.
    EXPECT_EQ(OffsetColor(QColor(10, 250, 100), -20, 20, 5), QColor(0, 255, 105));
    // The short hint is the part before the bar, or the whole text if there is no bar.
    EXPECT_EQ(GetShortHintW("Short|Long text"), "Short");
    EXPECT_EQ(GetShortHintW("Whole"), "Whole");
}

TEST(ThemedDraw, ClassicFrameControlsAndMetrics)
{
    // From the corner inwards the box has an outer ring, a dark inner ring and then the window
    // colour, so the mark's pixels are probed well inside.
    const QImage check = paintedImage({13, 13}, [](QPainter& p) { DrawFrameControl(p, {0, 0, 13, 13}, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED); });
    EXPECT_EQ(check.pixelColor(0, 0), clBtnShadow());
    EXPECT_EQ(check.pixelColor(12, 12), clBtnHighlight());
    EXPECT_EQ(check.pixelColor(1, 1), cl3DDkShadow());
    EXPECT_EQ(check.pixelColor(2, 2), sysColor(SysColor::Window));
    EXPECT_EQ(check.pixelColor(9, 3), sysColor(SysColor::WindowText)); // the mark's tip
    EXPECT_EQ(check.pixelColor(5, 9), sysColor(SysColor::WindowText)); // its foot
    // DFCS_BUTTONCHECK is zero, so leaving it out still draws a check box. The same mark is
    // expected, in the shadow colour on a face-coloured ground.
    const QImage inactive = paintedImage({13, 13}, [](QPainter& p) { DrawFrameControl(p, {0, 0, 13, 13}, DFC_BUTTON, DFCS_CHECKED | DFCS_INACTIVE); });
    EXPECT_EQ(inactive.pixelColor(2, 2), clBtnFace());
    EXPECT_EQ(inactive.pixelColor(9, 3), clBtnShadow());

    const QImage radio = paintedImage({13, 13}, [](QPainter& p) { DrawFrameControl(p, {0, 0, 13, 13}, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED); });
    EXPECT_EQ(radio.pixelColor(1, 4), clBtnShadow());     // outer ring, top-left arc
    EXPECT_EQ(radio.pixelColor(12, 7), clBtnHighlight()); // outer ring, bottom-right arc
    EXPECT_EQ(radio.pixelColor(6, 5), sysColor(SysColor::WindowText));
    EXPECT_EQ(radio.pixelColor(0, 0), kUntouched);        // outside the circle

    // Read along the bottom row from the right, the grip starts with a face pixel, then a light
    // and a dark one.
    const QImage grip = paintedImage({17, 17}, [](QPainter& p) { DrawFrameControl(p, {0, 0, 17, 17}, DFC_SCROLL, DFCS_SCROLLSIZEGRIP); });
    EXPECT_EQ(grip.pixelColor(16, 16), clBtnFace());
    EXPECT_EQ(grip.pixelColor(15, 16), clBtnHighlight());
    EXPECT_EQ(grip.pixelColor(14, 16), clBtnShadow());

    EXPECT_EQ(systemMetric(SysMetric::CxVScroll), 16);
    EXPECT_EQ(GetKeyRepeatTiming(SPI_GETKEYBOARDDELAY), 500);
    EXPECT_EQ(GetKeyRepeatTiming(SPI_GETKEYBOARDSPEED), 31);
    // The wheel value follows Qt's current setting, so it is compared with that and not with a
    // constant like the two above.
    EXPECT_EQ(GetKeyRepeatTiming(SPI_GETWHEELSCROLLLINES), QApplication::wheelScrollLines());
}
