/*
 * Checks a themed label in two ways: by the size it gives itself for a caption, style or effect,
 * and by the pixels it paints. Labels are built on a form made afresh for each test, and their
 * sizes are compared with a plain label's. For painting, Compose returns an image and inkOf finds
 * where a colour lies in it, so text, shadow and extrusion need different colours to be told
 * apart.
 */
#include "ThemedFixture.h"

#include "widgets/themed/EnhLabel.h"

using namespace orv;
using orv::test::themedTestFont;

namespace {

class LabelTest : public orv::test::ThemedTest {
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        form = std::make_unique<QWidget>();
        form->setFont(themedTestFont());
        form->resize(300, 200);
    }
    TEnhLabel* label(const QString& caption)
    {
        // The form is the parent and deletes the label, so callers must not.
        auto* l = new TEnhLabel(form.get());
        l->setFont(themedTestFont());
        l->move(50, 40);
        l->SetCaption(caption);
        l->AdjustBounds();
        return l;
    }
    // The bounding box of the pixels painted in a colour.
    static QRect inkOf(const QImage& img, const QColor& c)
    {
        // Starts empty and grows by each matching pixel; it stays empty if the colour is absent.
        // The match is exact, so blended edge pixels do not count.
        QRect box;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == c)
                    box |= QRect(x, y, 1, 1);
        return box;
    }
    std::unique_ptr<QWidget> form;
};

} // namespace

TEST_F(LabelTest, AutoSizeMeasuresBlanksEffectsAndKeepsItsEdge)
{
    const QSize blank = label(" ")->size();
    EXPECT_GT(blank.height(), 0);
    EXPECT_EQ(label("")->size(), blank);  // an empty caption is one line high
    EXPECT_EQ(label("&")->size(), blank); // a lone accelerator mark is one blank
    auto* plain = label("&Card back");
    const QSize base = plain->size();

    auto* shadow = label("&Card back");
    shadow->SetEffect(lesShadow);
    // The default shadow offset is 2 both ways; setting X to 5 below widens the label by 5 and
    // leaves the extra height at 2.
    EXPECT_EQ(shadow->size(), base + QSize(2, 2));
    shadow->SetXOffset(5);
    shadow->AdjustBounds();
    EXPECT_EQ(shadow->size(), base + QSize(5, 2));

    auto* extrude = label("&Card back");
    extrude->SetEffect(lesExtrude);
    EXPECT_EQ(extrude->size(), base + QSize(10, 10));
    extrude->SetDepth(-1);
    // A negative depth is refused and the old value stays, while 0 is accepted below and takes the
    // extra size away.
    EXPECT_EQ(extrude->Depth(), 10);
    extrude->SetExtrudePosition(lepLeftTop);
    // The direction does not matter for the size: extruding to the left and top needs as much
    // room.
    EXPECT_EQ(extrude->size(), base + QSize(10, 10));
    extrude->SetDepth(0);
    EXPECT_EQ(extrude->size(), base);

    auto* outlined = label("&Card back");
    outlined->SetStyle(ltsOutlined);
    EXPECT_EQ(outlined->size(), base + QSize(2, 2));

    // Right-justified labels keep their right edge.
    auto* right = label("Wide caption here");
    right->SetAlignment(taRightJustify);
    // Taken before the caption shrinks. The new caption resizes the label by itself, so x has to
    // move right by the width lost.
    const int edge = right->x() + right->width();
    right->SetCaption("Short");
    EXPECT_EQ(right->x() + right->width(), edge);
    EXPECT_EQ(right->y(), 40);
}

TEST_F(LabelTest, ExtrusionLayersRunFromNearToFarWithHalvesToEven)
{
    struct Case {
        int nearV, farV, k, depth, expected;
    };
    // The result is near + (far - near) * k / depth, with halves going to the even number: 127.5
    // gives 128, 0.5 gives 0, 1.5 gives 2, but 2.5 also gives 2. At k equal to depth it is the far
    // colour itself.
    const Case cases[] = {
        {0, 255, 1, 2, 128}, {0, 1, 1, 2, 0}, {0, 3, 1, 2, 2}, {0, 5, 1, 2, 2}, {100, 0, 3, 4, 25},
        {10, 200, 10, 10, 200}, {0, 7, 1, 2, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtrudeLayerColor(QColor(c.nearV, 0, 0), QColor(c.farV, 0, 0), c.k, c.depth).red(), c.expected)
            << c.nearV << " " << c.farV << " " << c.k << "/" << c.depth;
    EXPECT_EQ(ExtrudeOffset(lepRightBottom), QPoint(1, 1));
    EXPECT_EQ(ExtrudeOffset(lepLeft), QPoint(-1, 0));

    // The deepest layer is drawn in the far colour, down and right of the text.
    auto* l = label("Mark");
    l->SetEffect(lesExtrude);
    l->SetDepth(4);
    l->SetNearColor(QColor(0, 0, 200));
    l->SetFarColor(QColor(200, 0, 0));
    l->SetFontColor(QColor(0, 0, 0));
    const QImage img = l->Compose();
    const QRect text = inkOf(img, QColor(0, 0, 0));
    const QRect far = inkOf(img, QColor(200, 0, 0));
    ASSERT_FALSE(text.isEmpty());
    ASSERT_FALSE(far.isEmpty());
    // Each layer moves one pixel right and down, so the fourth ends at (4, 4) from the text.
    EXPECT_EQ(far.bottomRight(), text.bottomRight() + QPoint(4, 4));
}

TEST_F(LabelTest, StylesAndEffectsPaintTheirColours)
{
    auto* l = label("Wg");
    l->SetTransparent(false);
    l->SetColor(QColor(250, 250, 250));
    // The cases share one label and build on each other, so their order counts: the second has to
    // switch the shadow off before it sets a style.
    const struct {
        std::function<void()> set;
        QColor colour;
        QPoint shift; // where that colour's ink lies against the text
    } cases[] = {
        {[&] { l->SetEffect(lesShadow); l->SetShadowColor(QColor(0, 150, 0)); }, QColor(0, 150, 0), {2, 2}},
        {[&] { l->SetEffect(lesNone); l->SetStyle(ltsEmbossed); l->SetLightColor(QColor(0, 0, 160)); },
         QColor(0, 0, 160), {-1, -1}},
        {[&] { l->SetStyle(ltsRecessed); l->SetLightColor(QColor(0, 0, 161)); }, QColor(0, 0, 161), {1, 1}},
    };
    for (const auto& c : cases) {
        c.set();
        l->AdjustBounds();
        const QImage img = l->Compose();
        const QRect text = inkOf(img, clBtnText());
        const QRect ink = inkOf(img, c.colour);
        ASSERT_FALSE(ink.isEmpty());
        // Comparing the bottom-right corners gives the shift directly: embossing puts the light
        // colour up and left of the text, recessing puts it down and right.
        EXPECT_EQ(ink.bottomRight(), text.bottomRight() + c.shift);
    }
    // No glyph reaches the corner pixel, so it shows the label's own background, painted because
    // Transparent is off.
    EXPECT_EQ(l->Compose().pixelColor(0, 0), QColor(250, 250, 250));
    // Disabled: the disabled colours, whatever the style.
    l->setEnabled(false);
    l->SetStyle(ltsNormal);
    const QImage dis = l->Compose();
    EXPECT_TRUE(inkOf(dis, clBtnText()).isEmpty());
    EXPECT_FALSE(inkOf(dis, clBtnShadow()).isEmpty());
}

TEST_F(LabelTest, CentredLayoutCentresTheLinesBothWays)
{
    auto* l = label("No default card back is available here");
    // With automatic sizing on, the label would fit itself to the caption and there would be no
    // spare room to centre in.
    l->SetAutoSize(false);
    l->SetAlignment(taCenter);
    l->SetLayout(tlCenter);
    l->SetWordWrap(true);
    l->resize(120, 80);
    const QImage img = l->Compose();
    const QRect ink = inkOf(img, clBtnText());
    ASSERT_FALSE(ink.isEmpty());
    // The last column is 119, so 119 - right is the right margin: ink from 10 to 109 leaves 10 on
    // both sides and a difference of 0. The row check works the same way with 79.
    EXPECT_LE(std::abs(ink.left() - (119 - ink.right())), 2);
    EXPECT_LE(std::abs(ink.top() - (79 - ink.bottom())), 4);
    EXPECT_GT(ink.height(), 20); // wrapped onto several lines
}
