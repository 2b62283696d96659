/*
 * Checks the picture of a dragged card group pixel by pixel, and the frames shown while a group
 * slides or a card is peeked at. The tests put cards on one pile, lift them or start a slide or a
 * peek, and then read colours from the composed image or from the frames the screen collected.
 * Because each card picture has a colour of its own, a single pixel tells whether card, shadow or
 * board lies there. A fake clock replaces real time, so frame pacing can be measured in exact
 * milliseconds.
 */
#include "DragClickFixture.h"

#include "cardtable/DragSprite.h"
#include "platform/Clock.h"

namespace orv::test {
namespace {

// Card pictures of plain colours and a rectangular card shape, so every pixel of a
// composed frame says where it came from.
class DragSpriteTest : public PointerTest {
protected:
    DragSpriteTest()
    {
        const int w = ctx->CardWidth, h = ctx->CardHeight;
        QImage shape(w, h, QImage::Format_RGB32);
        shape.fill(Qt::white);
        ctx->CardImages[69] = shape;
        for (int i = 1; i <= 52; ++i) {
            QImage pic(w, h, QImage::Format_RGB32);
            // Index 1 gives (4, 200, 251) and index 52 gives (208, 200, 47), so no channel leaves
            // 0 to 255 and no two cards share a colour. pictureColour must keep the same formula.
            pic.fill(qRgb(i * 4, 200, 255 - i * 4));
            ctx->CardImages[static_cast<size_t>(i)] = pic;
        }
        src = board->AddDeck();
    }
    static QRgb pictureColour(const TCard* c)
    {
        const int i = c->PictureIndex();
        return qRgb(i * 4, 200, 255 - i * 4);
    }
    // Builds a shadow table four pixels larger than a card each way. Its entries are equal, so the
    // order in which they are read cannot affect a test. The value is narrowed to a byte and must
    // lie between 0 and 255.
    static ShadowTableData constantTable(int w, int h, int value)
    {
        ShadowTableData t;
        t.width = w + 4;
        t.height = h + 4;
        t.stride = t.height;
        t.bytes.assign(static_cast<size_t>(t.width * t.height), static_cast<std::uint8_t>(value));
        return t;
    }
    void lift(TCard* c)
    {
        c->DragSource = c->HostDeck;
        c->DragLeft = c->Left();
        c->DragTop = c->Top();
        DragSprite::Lift(*c);
    }

    FakeClock clock;
    // Declared after the clock it refers to: members are destroyed in reverse order, so the clock
    // outlives its user.
    ScopedClock useClock{clock};
    TDeck* src = nullptr;
};

TEST_F(DragSpriteTest, WithoutShadowsTheSpriteIsTheGroupsExtent)
{
    src->SetVShift(20);
    TCard* nine = put(src, 9, Hearts);
    TCard* eight = put(src, 8, Clubs);
    ctx->ShadowsOn = false;
    lift(nine);
    // The group is one card wide, and as high as a card plus the 20 pixels by which the eight is
    // shifted: 96 + 20 = 116, the height grabbed below.
    EXPECT_EQ(src->DragImageWidth, ctx->CardWidth);
    EXPECT_EQ(src->DragImageHeight, ctx->CardHeight + 20);
    EXPECT_FALSE(nine->Visible() || eight->Visible());
    const QImage frame = DragSprite::ComposeFrame(screen.grabBoard(QRect(0, 0, 71, 116)), *nine);
    EXPECT_EQ(frame.pixel(10, 5), pictureColour(nine));
    EXPECT_EQ(frame.pixel(10, 30), pictureColour(eight)) << "the upper card covers the lower";
}

TEST_F(DragSpriteTest, ComputedShadowsDarkenOnceWhereCardsOverlap)
{
    board->SetShadowStyle(0);
    ctx->ShadowsOn = true;
    const int w = ctx->CardWidth, h = ctx->CardHeight;
    ctx->ShadowTable = constantTable(w, h, 60);
    ctx->VStackShadowTable = constantTable(w, h, 60);
    src->SetVShift(20);
    TCard* nine = put(src, 9, Hearts);
    TCard* eight = put(src, 8, Clubs);
    lift(nine);
    EXPECT_EQ(ctx->ShadowMargin, 2);
    // The extent grows by the table's 4 extra pixels and the margin of 2: 71 + 4 + 2 = 77 wide and
    // 96 + 20 + 4 + 2 = 122 high.
    EXPECT_EQ(src->DragImageWidth, w + 4 + 2);
    EXPECT_EQ(src->DragImageHeight, h + 20 + 4 + 2);
    const QImage frame = DragSprite::ComposeFrame(
        screen.grabBoard(QRect(0, 0, src->DragImageWidth, src->DragImageHeight)), *nine);
    // The table value is subtracted from the channels: 128 - 60 = 68 for green, while red and blue
    // stay at 0. Darkening twice would leave 8, which the sample at row 60 would reveal.
    const QRgb board = qRgb(0, 128, 0), shaded = qRgb(0, 68, 0);
    EXPECT_EQ(frame.pixel(73, 1), board) << "above the shadow";
    EXPECT_EQ(frame.pixel(73, 10), shaded) << "the lower card's strip";
    EXPECT_EQ(frame.pixel(73, 60), shaded) << "overlapping shadows do not darken twice";
    EXPECT_EQ(frame.pixel(30, h + 20 + 2), shaded) << "below the top card";
    EXPECT_EQ(frame.pixel(30, 50), pictureColour(eight));
    // Darkening stops at 0 instead of wrapping.
    ctx->ShadowTable = constantTable(w, h, 200);
    // The group stays lifted and the tables alone change, so composing has to read them afresh.
    // 128 - 200 is -72, which must end as 0; a wrapped byte would be 184.
    ctx->VStackShadowTable = constantTable(w, h, 200);
    const QImage dark = DragSprite::ComposeFrame(
        screen.grabBoard(QRect(0, 0, src->DragImageWidth, src->DragImageHeight)), *nine);
    EXPECT_EQ(dark.pixel(73, 60), qRgb(0, 0, 0));
}

TEST_F(DragSpriteTest, ReadyShadowImagesAlternateWithAnOddStep)
{
    board->SetShadowStyle(2);
    ctx->ShadowsOn = true;
    const int w = ctx->CardWidth, h = ctx->CardHeight;
    auto solid = [&](QRgb c) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(c);
        return img;
    };
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);
    ctx->CardImages[82] = solid(red);
    ctx->CardImages[83] = solid(green);
    ctx->CardImages[84] = solid(blue);
    screen.boardColour = qRgb(255, 255, 255);
    struct Case {
        int step;
        QRgb second; // the shadow strip of the middle card
    };
    for (const Case k : {Case{21, blue}, Case{22, green}}) {
        SCOPED_TRACE(k.step);
        src->SetVShift(k.step);
        ASSERT_EQ(src->PixelVShift(), k.step);
        TCard* a = put(src, 3, Spades);
        put(src, 2, Spades);
        put(src, 1, Spades);
        lift(a);
        EXPECT_EQ(ctx->ShadowMargin, 0);
        const QImage frame = DragSprite::ComposeFrame(
            screen.grabBoard(QRect(0, 0, src->DragImageWidth, src->DragImageHeight)), *a);
        const int x = w + 2; // right of the cards, inside every shadow's strip
        // The first two samples lie half a step plus 5 pixels below their card's top, the third 45
        // pixels below. Step 21 gives rows 15, 36 and 87; step 22 gives 16, 38 and 89.
        EXPECT_EQ(frame.pixel(x, 5 + k.step / 2), red);
        EXPECT_EQ(frame.pixel(x, 5 + k.step + k.step / 2), k.second);
        EXPECT_EQ(frame.pixel(x, 5 + 2 * k.step + 40), green);
        EXPECT_EQ(frame.pixel(x, 2), qRgb(255, 255, 255));
        // Empties the pile for the next step. The card below is read before the removal, so the
        // walk does not depend on the links of a removed card.
        for (TCard* c = src->TopCard; c;) {
            TCard* below = c->CardBelow;
            src->RemoveCard(c);
            c = below;
        }
    }
}

TEST_F(DragSpriteTest, SlideDrawsEveryStepForAtLeastTenMilliseconds)
{
    src->SetVShift(20);
    TCard* nine = put(src, 9, Hearts);
    TCard* eight = put(src, 8, Clubs);
    nine->SlideDuziz(0, 0, 100, 50, 0);
    EXPECT_TRUE(screen.frames.empty()) << "no steps, no frame";

    const std::uint32_t t0 = clock.nowMs();
    nine->SlideDuziz(0, 0, 100, 50, 5);
    ASSERT_EQ(screen.frames.size(), 5u);
    // Frame r stands at the end of step r + 1, so the start point is not drawn and the fifth frame
    // lies on the target (100, 50).
    for (size_t r = 0; r < 5; ++r)
        EXPECT_EQ(screen.frames[r].at, QPoint(20 * static_cast<int>(r + 1), 10 * static_cast<int>(r + 1)));
    EXPECT_EQ(clock.nowMs() - t0, 50u);
    const QImage& last = screen.frames.back().image;
    EXPECT_EQ(last.pixel(10, 5), pictureColour(nine));
    EXPECT_EQ(last.pixel(10, 30), pictureColour(eight));
    // Integer steps truncate towards zero.
    screen.frames.clear();
    // -10 / 3 truncates to -3 and gives 7; rounding down would give -4 and put the first frame at
    // 6.
    nine->SlideDuziz(10, 10, 0, 0, 3);
    ASSERT_EQ(screen.frames.size(), 3u);
    EXPECT_EQ(screen.frames[0].at, QPoint(7, 7)); // 10 + (-10 * 1) / 3 = 10 - 3
}

TEST_F(DragSpriteTest, PeekDrawsTheWholeCardOverWhatCoversIt)
{
    src->SetVShift(20);
    src->CanShowCard = true;
    TCard* nine = put(src, 9, Hearts);
    put(src, 8, Clubs);
    DragController dc(*board);
    dc.press(Qt::RightButton, Qt::RightButton, Qt::NoModifier, nine->Pos() + QPoint(5, 5));
    ASSERT_EQ(board->PeekCard, nine);
    ASSERT_FALSE(screen.frames.empty());
    EXPECT_EQ(screen.frames.back().at, nine->Pos());
    EXPECT_EQ(screen.frames.back().image.pixel(10, 60), pictureColour(nine)) << "where the eight lies on it";
    EXPECT_EQ(ctx->UnderCardBitmap.size(), QSize(ctx->CardWidth, ctx->CardHeight));
    dc.release(Qt::RightButton, Qt::NoButton, Qt::NoModifier, nine->Pos() + QPoint(5, 5));
    EXPECT_EQ(board->PeekCard, nullptr);
    EXPECT_FALSE(screen.spriteShown);
    // A face-down card or a pile that does not show cards: no peek.
    src->CanShowCard = false;
    dc.press(Qt::RightButton, Qt::RightButton, Qt::NoModifier, nine->Pos() + QPoint(5, 5));
    EXPECT_EQ(board->PeekCard, nullptr);
    dc.release(Qt::RightButton, Qt::NoButton, Qt::NoModifier, QPoint(900, 900));
}

} // namespace
} // namespace orv::test
