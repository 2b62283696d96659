#include "PaintFixture.h"

#include "platform/Clock.h"
#include "platform/SoundPlayer.h"

using namespace orv;
using namespace orv::test;

namespace {

class SlideTest : public PaintTest {
protected:
    SlideTest() : clockScope(clock), soundScope(sounds)
    {
        source = pile(10, 10);
        dest = pile(100, 70);
        moving = put(source, 7, 3);
        (void)view->backBuffer();
        // Every frame: where the card is drawn and whether its old place is clear.
        view->frameObserver = [this](const QRect& area) {
            Frame f;
            f.area = area;
            f.time = clock.nowMs();
            const QImage& img = view->backBuffer();
            f.cardCentre = QPoint(-1, -1);
            for (int y = 0; y + CH <= img.height() && f.cardCentre.x() < 0; ++y)
                for (int x = 0; x + CW <= img.width(); ++x)
                    if (rgb(img.pixel(x + CW / 2, y + CH / 2)) == face && rgb(img.pixel(x + 3, y)) == face
                        && rgb(img.pixel(x, y + 3)) == face) {
                        f.cardCentre = QPoint(x, y);
                        break;
                    }
            frames.push_back(f);
        };
    }

    struct Frame {
        QRect area;
        std::uint32_t time;
        QPoint cardCentre; // the card's corner as found in the buffer
    };

    FakeClock clock;
    ScopedClock clockScope;
    RecordingSoundPlayer sounds;
    ScopedSoundPlayer soundScope;
    TDeck* source = nullptr;
    TDeck* dest = nullptr;
    TCard* moving = nullptr;
    QRgb face = pictureColour(pictureOf(7, 3));
    std::vector<Frame> frames;
};

} // namespace

TEST_F(SlideTest, SlideOfNStepsShowsNFramesAlongThePath)
{
    ctx->MoveSpeed = 5; // 7 steps
    const std::uint32_t start = clock.nowMs();
    ASSERT_TRUE(dest->MoveCard(moving));
    ASSERT_EQ(frames.size(), 7u);
    const QPoint from(10, 10), to(100, 70);
    for (int i = 1; i <= 7; ++i) {
        const Frame& f = frames[static_cast<size_t>(i - 1)];
        const QPoint expect(from.x() + (to.x() - from.x()) * i / 7, from.y() + (to.y() - from.y()) * i / 7);
        EXPECT_EQ(f.cardCentre, expect) << "frame " << i;
        // Each frame repaints the card's previous and current places only.
        const QPoint prev(from.x() + (to.x() - from.x()) * (i - 1) / 7, from.y() + (to.y() - from.y()) * (i - 1) / 7);
        EXPECT_EQ(f.area, QRect(prev, QSize(CW, CH)) | QRect(expect, QSize(CW, CH)));
        // Every frame stays at least 14 ms (the fake clock moves only when slept).
        EXPECT_EQ(f.time, start + static_cast<std::uint32_t>(14 * (i - 1)));
    }
    EXPECT_EQ(clock.nowMs(), start + 7u * 14u) << "no settling pause after a slide of several frames";
    // The card's old place shows the empty pile again, and once the card is shown the
    // board is what a full repaint gives.
    EXPECT_EQ(px(15, 15), Green);
    EXPECT_EQ(view->backBuffer(), fullRender());
}

TEST_F(SlideTest, WithoutAnimationOneFrameThenTheShortPause)
{
    const struct {
        const char* name;
        bool animate;
        bool suppress;
        int speed;
    } cases[] = {{"animation off", false, false, 1}, {"animation suppressed", true, true, 1}, {"fastest speed", true, false, 7}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        frames.clear();
        board->AnimateMoves = tc.animate;
        board->SuppressAnimation = tc.suppress;
        ctx->MoveSpeed = tc.speed;
        TDeck* from = moving->HostDeck;
        TDeck* to = from == dest ? source : dest;
        const std::uint32_t start = clock.nowMs();
        ASSERT_TRUE(to->MoveCard(moving));
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].cardCentre, to->Pos());
        EXPECT_EQ(clock.nowMs(), start + 14u + 10u);
        EXPECT_EQ(view->backBuffer(), fullRender());
    }
}

TEST_F(SlideTest, GroupMovesCardByCardWithASoundEach)
{
    ctx->CardMoveSound = QByteArray("RIFF-move");
    board->MyPlayCardMove = true;
    ctx->MoveSpeed = 6; // 4 steps
    source->SetVShift(20);
    put(source, 8, 3);
    put(source, 9, 3);
    (void)view->backBuffer();
    ASSERT_TRUE(dest->MoveCard(moving));
    EXPECT_EQ(frames.size(), 12u);
    EXPECT_EQ(sounds.played, QList<QByteArray>(3, QByteArray("RIFF-move")));
    EXPECT_EQ(dest->DuzizCount(), 3);
    EXPECT_EQ(view->backBuffer(), fullRender());

    // A sound the program lacks plays nothing.
    sounds.played.clear();
    ctx->CardMoveSound.clear();
    ASSERT_TRUE(source->MoveCard(dest->TopCard));
    EXPECT_TRUE(sounds.played.isEmpty());
}

TEST_F(SlideTest, MoveOntoAFullFoundationShowsTheFinishedOverlayAtOnce)
{
    board->ShowFinished = true;
    board->AnimateMoves = false;
    dest->SetShowEmpty(1);
    dest->MaxCardCount = 1;
    // The last frame shown is the top card repainted with the overlay, before any
    // event could repaint the board.
    QRect lastArea;
    QRgb dot = 1, plain = 1;
    view->frameObserver = [&](const QRect& area) {
        lastArea = area;
        const QImage& img = view->backBuffer();
        dot = rgb(img.pixel(100 + 6, 70 + 6));
        plain = rgb(img.pixel(100 + 7, 70 + 6));
    };
    ASSERT_TRUE(dest->MoveCard(moving));
    EXPECT_EQ(lastArea, QRect(100, 70, CW, CH));
    EXPECT_EQ(dot, 0u);
    EXPECT_EQ(plain, face);
}
