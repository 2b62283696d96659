#include "PaintFixture.h"

#include "cardtable/CardPainter.h"
#include "cardtable/PilePainter.h"

#include <QFontInfo>

using namespace orv;
using namespace orv::test;

namespace {

// Expects the card's rectangle at board point `at` to show `inside` within the card
// shape and, outside it, what `outside` says for that board point.
template <class Outside>
void expectCardLook(const QImage& img, QPoint at, QRgb inside, Outside outside, const char* what)
{
    for (int y = 0; y < CH; ++y)
        for (int x = 0; x < CW; ++x) {
            const QRgb want = outsideShape(x, y) ? outside(at.x() + x, at.y() + y) : inside;
            ASSERT_EQ(rgb(img.pixel(at.x() + x, at.y() + y)), want) << what << " at card pixel " << x << "," << y;
        }
}

} // namespace

TEST_F(PaintTest, CornersShowTheBackgroundAndTheCardsBeneath)
{
    // A lies on the board; B, of another pile, overlaps A's lower right; C lies on B in
    // a pile spread downwards.
    TDeck* first = pile(10, 10);
    TDeck* second = pile(20, 15);
    second->SetVShift(20); // 5 pixels at this card height
    TCard* a = put(first, 1, 1);
    TCard* b = put(second, 2, 1);
    TCard* c = put(second, 3, 1);
    ASSERT_EQ(c->Pos(), QPoint(20, 20));
    (void)a;
    (void)b;

    const QImage img = view->backBuffer();
    const QRect aRect(10, 10, CW, CH);
    const QRect bRect(20, 15, CW, CH);
    // A's corners show the board (its lower right lies under B).
    for (int y = 0; y < CH; ++y)
        for (int x = 0; x < CW; ++x)
            if (10 + x < 20 || 10 + y < 15) {
                ASSERT_EQ(px(10 + x, 10 + y), outsideShape(x, y) ? Green : pictureColour(1)) << x << "," << y;
            }
    // C's corners show B where B lies, A where only A lies, the board elsewhere. (B
    // itself paints only the strip C leaves showing, plus 4 pixels.)
    expectCardLook(
        img, QPoint(20, 20), pictureColour(3),
        [&](int x, int y) {
            if (bRect.contains(x, y) && !outsideShape(x - 20, y - 15))
                return pictureColour(2);
            if (aRect.contains(x, y) && !outsideShape(x - 10, y - 10))
                return pictureColour(1);
            return Green;
        },
        "C");
    // B's top-left corner lies inside A.
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1)})
        EXPECT_EQ(px(20 + p.x(), 15 + p.y()), pictureColour(1));
    // B's top-right corner lies beyond A.
    EXPECT_EQ(px(20 + CW - 1, 15), Green);

    // What the buffer holds is what a repaint of the whole board gives.
    EXPECT_EQ(img, fullRender());
}

TEST_F(PaintTest, CornerOfAStackedCardIsFilledFromTheLayerItStandsFor)
{
    struct Case {
        const char* name;
        bool flat;
        int cards;
        QPoint topAt;     // the top card's place in the pile
        QRgb cornerWant;  // the top card's pixel (0, 0)
    };
    // A thick pile (not flat) shows its top card 2 pixels in: the corner comes from the
    // top card's own picture at (2, 2). A flat pile of two keeps its top card at the
    // pile's corner, which then shows what lies under the pile.
    const Case cases[] = {
        {"thick pile", false, 2, QPoint(2, 2), pictureColour(pictureOf(2, 2))},
        {"flat pile", true, 2, QPoint(0, 0), Green},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        ScopedEngineContext fresh;
        installFixtureImages(*fresh);
        TBoard b;
        BoardView v(b);
        v.resize(80, 60);
        TDeck* d = b.AddDeck();
        d->SetPos(10, 10);
        d->SetFlatPile(tc.flat);
        std::vector<TCard*> pileCards;
        for (int rank = 1; rank <= tc.cards; ++rank) {
            TCard* c = b.CreateCard();
            c->SetCardFace(faceOf(rank, 2));
            c->SetFace(true);
            d->AddCard(c);
            c->Show();
            b.BringToFront(c);
            pileCards.push_back(c);
        }
        // Only the top card stays shown; the pile draws what lies under it.
        for (size_t i = 0; i + 1 < pileCards.size(); ++i)
            pileCards[i]->Hide();
        TCard* top = pileCards.back();
        ASSERT_EQ(top->Pos(), QPoint(10, 10) + tc.topAt);
        const QImage& img = v.backBuffer();
        EXPECT_EQ(rgb(img.pixel(top->Left(), top->Top())), tc.cornerWant);
        if (!tc.flat) {
            // The layer at the pile's corner is the card below, in its shape.
            EXPECT_EQ(rgb(img.pixel(10, 10)), Green);
            EXPECT_EQ(rgb(img.pixel(15, 10)), pictureColour(pictureOf(1, 2)));
        }
    }
}

TEST_F(PaintTest, CardLyingSquarelyOnAnotherPilesThickTopCardTakesItsCornerFromItself)
{
    // A waste fan's first card over a thick waste whose top card sits 2 pixels in.
    TDeck* waste = pile(30, 30);
    waste->SetFlatPile(false);
    TCard* w1 = put(waste, 1, 3);
    TCard* w2 = put(waste, 2, 3);
    w1->Hide();
    TDeck* fan = pile(w2->Left(), w2->Top());
    TCard* f = put(fan, 5, 4);
    ASSERT_EQ(f->Pos(), w2->Pos());
    EXPECT_EQ(px(f->Left(), f->Top()), pictureColour(pictureOf(5, 4)));
    EXPECT_EQ(view->backBuffer(), fullRender());
}

TEST_F(PaintTest, SelectionInvertsInsideTheShapeOnlyAndNotUnderCardsAbove)
{
    TDeck* d = pile(10, 10);
    TCard* c = put(d, 4, 2);
    // A card of another pile covers the selected card's right part.
    TDeck* other = pile(22, 10);
    put(other, 9, 1);
    const QImage before = view->backBuffer().copy();

    c->SetSelected(true); // drawn at once
    const QImage& img = view->backBuffer();
    const QRgb face = pictureColour(pictureOf(4, 2));
    for (int y = 0; y < CH; ++y)
        for (int x = 0; x < CW; ++x) {
            const int bx = 10 + x, by = 10 + y;
            QRgb want = rgb(before.pixel(bx, by));
            if (!outsideShape(x, y) && bx < 22)
                want = face ^ 0xFFFFFFu;
            ASSERT_EQ(rgb(img.pixel(bx, by)), want) << x << "," << y;
        }
    // The immediate drawing is what a repaint of the selected card shows.
    EXPECT_EQ(img, fullRender());

    c->SetSelected(false);
    EXPECT_EQ(view->backBuffer(), before);
}

// A group lifted in one go (the hint's and the demonstration's flash of the cards to
// move) shows at once, before the pause that holds it on screen, and goes at once.
TEST_F(PaintTest, AGroupSelectedInOneGoShowsAtOnceAndGoesAtOnce)
{
    TDeck* d = pile(10, 10);
    d->SetVShift(15);
    put(d, 7, 1);
    TCard* middle = put(d, 6, 2);
    TCard* top = put(d, 5, 1);
    const QImage before = view->backBuffer().copy();

    middle->SelectGroup(true);
    ASSERT_TRUE(middle->Selected() && top->Selected());
    const QImage& img = view->backBuffer();
    EXPECT_NE(img, before);
    EXPECT_EQ(img, fullRender()) << "the lifted cards are drawn as a repaint would draw them";
    EXPECT_EQ(px(top->Left() + CW / 2, top->Top() + CH / 2), pictureColour(pictureOf(5, 1)) ^ 0xFFFFFFu);

    middle->SelectGroup(false);
    EXPECT_EQ(view->backBuffer(), before);
}

TEST_F(PaintTest, HighlightLowersComponentsAboveEighty)
{
    // Blue above 80 loses 65, green and red above 80 lose 25; 80 and below stay.
    const struct {
        QRgb picture;
        QRgb darkened;
    } cases[] = {
        {qRgb(200, 60, 150), qRgb(175, 60, 85)},
        {qRgb(81, 81, 81), qRgb(56, 56, 16)},
        {qRgb(80, 80, 80), qRgb(80, 80, 80)},
        {qRgb(255, 255, 255), qRgb(230, 230, 190)},
    };
    TDeck* d = pile(10, 10);
    TCard* c = put(d, 1, 1);
    for (const auto& tc : cases) {
        ctx->CardImages[1] = flatPicture(tc.picture & 0xFFFFFF);
        c->Invalidate();
        const QImage before = view->backBuffer().copy();
        c->SetHighLighted(true);
        expectCardLook(view->backBuffer(), QPoint(10, 10), tc.darkened & 0xFFFFFF,
                       [](int, int) { return Green; }, "highlighted");
        EXPECT_EQ(view->backBuffer(), fullRender()) << "a repaint shows the same";
        c->SetHighLighted(false);
        EXPECT_EQ(view->backBuffer(), before);
    }
}

TEST_F(PaintTest, HighlightReplacesSelectionAndFinishedOverlayOnRepaint)
{
    board->ShowFinished = true;
    TDeck* foundation = pile(10, 10);
    foundation->SetShowEmpty(1);
    foundation->MaxCardCount = 2;
    put(foundation, 1, 1);
    TCard* top = put(foundation, 2, 1);
    const QRgb face = pictureColour(2);

    // The full foundation's top card carries the checkerboard inside its shape; so does
    // a pile that only borrows the foundation look, which is what the overlay follows.
    for (const TDeck::TRole role : {TDeck::TRole::AsItLooks, TDeck::TRole::Tableau}) {
        foundation->Role = role;
        top->Invalidate();
        const QImage& img = view->backBuffer();
        for (int y = 3; y < CH - 3; ++y)
            for (int x = 3; x < CW - 3; ++x)
                ASSERT_EQ(rgb(img.pixel(10 + x, 10 + y)), (x + y) % 2 == 0 ? 0u : face) << x << "," << y;
    }

    top->StoreSelected(true);
    top->SetHighLighted(true);
    top->Invalidate();
    QImage one(1, 1, QImage::Format_RGB32);
    one.setPixel(0, 0, 0xFF000000u | face);
    DarkenHighlight(one);
    expectCardLook(view->backBuffer(), QPoint(10, 10), rgb(one.pixel(0, 0)), [](int, int) { return Green; },
                   "highlighted foundation");
}

TEST_F(PaintTest, EmptyPileMarks)
{
    struct Case {
        int showEmpty;
        bool outlines;
        int markRow; // -1: nothing but the background
        QRgb colour;
    };
    const Case cases[] = {
        {0, false, -1, 0}, {0, true, 1, 0x0000FF}, {1, false, 3, 0xFF00FF}, {2, false, 5, 0xFF0000},
        {3, false, 7, 0x00FF00}, {4, false, -1, 0}, {5, false, 9, 0xFFFF00},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(testing::Message() << "ShowEmpty " << tc.showEmpty << (tc.outlines ? " with outlines" : ""));
        board->ShowEmptyOutlines = tc.outlines;
        TDeck* d = pile(50, 40);
        d->SetShowEmpty(tc.showEmpty);
        d->Invalidate();
        const QImage& img = view->backBuffer();
        for (int y = 0; y < CH; ++y)
            for (int x = 0; x < CW; ++x)
                ASSERT_EQ(rgb(img.pixel(50 + x, 40 + y)), y == tc.markRow ? tc.colour : Green) << x << "," << y;
        board->FreeDeck(d);
        view->invalidateAll();
    }
}

TEST_F(PaintTest, EmptyFoundationShowsItsRankLetterInTheBundledFont)
{
    EXPECT_TRUE(QFontInfo(FoundationLetterFont()).family().startsWith(QStringLiteral("DejaVu Sans")));

    const auto whitePixels = [&](TDeck* d) {
        d->Invalidate();
        const QImage& img = view->backBuffer();
        int n = 0;
        QRect box;
        for (int y = 0; y < CH; ++y)
            for (int x = 0; x < CW; ++x)
                if (rgb(img.pixel(d->Left() + x, d->Top() + y)) == 0xFFFFFFu) {
                    ++n;
                    box |= QRect(x, y, 1, 1);
                }
        return std::make_pair(n, box);
    };
    TDeck* d = pile(10, 10);
    d->SetShowEmpty(1);
    EXPECT_EQ(whitePixels(d).first, 0) << "no base rank: the outline alone";
    d->SetCardVal(1);
    const auto [n, box] = whitePixels(d);
    EXPECT_GT(n, 20);
    EXPECT_GE(box.left(), 5);
    EXPECT_GE(box.top(), 2);
    // The look draws the letter, not the pile's role: a tableau pile that borrows the
    // look shows its base rank too (the King that fills it).
    d->Role = TDeck::TRole::Tableau;
    EXPECT_EQ(whitePixels(d), std::make_pair(n, box));
    d->Role = TDeck::TRole::AsItLooks;
    // A base rank outside 1..13 has no letter.
    d->SetCardVal(14);
    EXPECT_EQ(whitePixels(d).first, 0);
}

TEST_F(PaintTest, StackedPileDrawsOneLayerPerNineCardsUnderItsTopCard)
{
    TDeck* d = pile(10, 10);
    d->SetVShift(1);
    // 19 cards: the top card stands 2 pixels down, over two layers of the card below it.
    for (int rank = 1; rank <= 13; ++rank)
        put(d, rank, 1);
    for (int rank = 1; rank <= 6; ++rank)
        put(d, rank, 2);
    for (TCard* c = d->TopCard->CardBelow; c; c = c->CardBelow)
        c->Hide();
    ASSERT_EQ(d->TopCard->Top(), 12);
    ASSERT_EQ(d->Height(), CH + 9);
    const QRgb under = pictureColour(pictureOf(5, 2));
    const QRgb topFace = pictureColour(pictureOf(6, 2));
    EXPECT_EQ(px(15, 10), under) << "first layer's top edge";
    EXPECT_EQ(px(15, 11), under) << "second layer's top edge";
    EXPECT_EQ(px(15, 12), topFace);
    EXPECT_EQ(px(10, 10), Green) << "layer corners keep the background";
    EXPECT_EQ(px(15, 12 + CH), Green) << "below the top card";
    EXPECT_EQ(view->backBuffer(), fullRender());

    // While the top card is away (dragged), the card that will become the top is drawn
    // in its place.
    d->TopCard->Hide();
    EXPECT_EQ(px(15, 12), under);
}

TEST_F(PaintTest, RepaintRequestsKeepTheBufferEqualToAFullRepaint)
{
    TDeck* column = pile(10, 10);
    column->SetVShift(20);
    TDeck* stock = pile(60, 10);
    stock->SetVShift(1);
    for (int rank = 1; rank <= 5; ++rank)
        put(column, rank, 3, rank > 2);
    for (int rank = 1; rank <= 12; ++rank)
        put(stock, rank, 4, false);
    (void)view->backBuffer();

    // Cards move, turn and leave without a full repaint; each change only asks for its
    // own areas.
    stock->DealFrom(column, 1, true);
    column->TopCard->SetFace(true);
    TCard* moved = stock->TopCard;
    stock->RemoveCard(moved);
    column->AddCard(moved);
    board->BringToFront(moved);
    column->SetShowEmpty(3);
    EXPECT_EQ(view->backBuffer(), fullRender());
}
