#include "PaintFixture.h"

#include "cardtable/BoardScrollBox.h"
#include "cardtable/CardSetLoader.h"
#include "cardtable/TBoardButton.h"
#include "OrvResources.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace orv;
using namespace orv::test;

TEST_F(PaintTest, BoardButtonsArePushButtonsOnTheView)
{
    TBoardButton* b = board->CreateButton();
    b->Board = board.get();
    b->Caption = QStringLiteral("Re&Deal");
    b->SetPos(30, 40);
    int clicks = 0;
    b->OnClick = [&](void*) { ++clicks; };
    view->syncButtons();
    QPushButton* w = view->buttonFor(*b);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->text(), QStringLiteral("Re&Deal"));
    EXPECT_EQ(w->geometry(), QRect(30, 40, 75, 25));
    w->click();
    EXPECT_EQ(clicks, 1);

    // A disabled button is a disabled widget; a click on it reaches nothing.
    b->SetEnabled(false);
    view->syncButtons();
    EXPECT_FALSE(w->isEnabled());
    w->click();
    EXPECT_EQ(clicks, 1);

    // The board frees its buttons between games; their widgets go.
    QPointer<QPushButton> gone(w);
    board->FreeButton(b);
    view->syncButtons();
    EXPECT_EQ(view->buttonFor(*b), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

TEST_F(PaintTest, SpriteLiesOverTheBoardAndGrabbingTheBoardLeavesItOut)
{
    TDeck* d = pile(10, 10);
    put(d, 1, 1);
    const QImage board0 = view->backBuffer().copy();
    QImage sprite(30, 30, QImage::Format_RGB32);
    sprite.fill(Qt::red);
    const int before = view->framesShown();
    view->showSprite(QPoint(5, 5), sprite);
    EXPECT_EQ(view->framesShown(), before + 1);
    EXPECT_EQ(view->grabBoard(QRect(0, 0, 60, 60)), board0.copy(0, 0, 60, 60));
    // On screen the sprite covers the board.
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(rgb(shown.pixel(20, 20)), 0xFF0000u);
    view->hideSprite();
    shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, view->backBuffer());
}

TEST(BoardScrollArea, ScrollingMovesTheItemsNotTheBoardPicture)
{
    ScopedEngineContext ctx;
    installFixtureImages(*ctx);
    TBoard board;
    BoardScrollArea area(board);
    area.resize(120, 100);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    BoardView& view = area.view();

    TDeck* d = board.AddDeck();
    d->SetVLeft(1000); // well right of the visible area
    d->SetVTop(20);
    TCard* c = board.CreateCard();
    c->SetFace(true);
    d->AddCard(c);
    c->Show();
    board.BringToFront(c);
    board.UpdateScrollRange();
    const QPoint placed = d->Pos();
    ASSERT_EQ(board.ScrollBox.HorzRange, board.LayoutWidth());
    EXPECT_EQ(view.width(), board.ScrollBox.HorzRange);
    EXPECT_GT(area.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(board.ScrollBox.ClientWidth, area.viewport()->width());
    const QImage before = view.backBuffer().copy();

    area.horizontalScrollBar()->setValue(40);
    EXPECT_EQ(board.ScrollBox.HorzPosition, 40);
    EXPECT_EQ(d->Pos(), placed - QPoint(40, 0));
    EXPECT_EQ(c->Pos(), placed - QPoint(40, 0));
    EXPECT_EQ(board.Left, -40);
    EXPECT_EQ(view.backBuffer(), before) << "the board's picture does not change";
    // What the pointer hits follows: item coordinates are the box's client coordinates.
    EXPECT_EQ(board.ItemAt(placed - QPoint(40, 0) + QPoint(5, 5)), c);

    // A relayout scrolls back to the start and places the items from their layout.
    board.Relayout();
    EXPECT_EQ(area.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(board.Left, 0);
    EXPECT_EQ(d->Pos(), placed);
    EXPECT_EQ(c->Pos(), placed);
    EXPECT_EQ(view.backBuffer(), before);
}

// The layout's margins beyond the last card (LayoutWidth's 15 pixels to the right,
// LayoutHeight's 36 below) never make the board scroll by themselves: a bar comes only
// when a card reaches beyond the visible area.
TEST(BoardScrollArea, OnlyACardBeyondTheVisibleAreaBringsAScrollBar)
{
    ScopedEngineContext ctx;
    installFixtureImages(*ctx);
    struct Case {
        bool horizontal;
        int beyond; // pixels of the card beyond the visible area (negative: room left)
        bool scrolls;
    };
    const Case cases[] = {{true, -5, false}, {true, -14, false}, {true, 0, false}, {true, 3, true},
                          {false, -5, false}, {false, -35, false}, {false, 0, false}, {false, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.horizontal ? "across " : "down ") << c.beyond);
        TBoard board;
        BoardScrollArea area(board);
        area.resize(400, 300);
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
        const QSize frame = area.size() - area.viewport()->size();
        TDeck* d = board.AddDeck();
        d->SetVLeft(40);
        d->SetVTop(30);
        TCard* card = board.CreateCard();
        card->SetFace(true);
        d->AddCard(card);
        card->Show();
        board.BringToFront(card);
        // The card's far edge lies c.beyond pixels past the visible area along the axis
        // tested; the other axis has room to spare.
        const QPoint farEdge = card->BoundsRect().bottomRight() + QPoint(1, 1);
        const QSize visible = c.horizontal ? QSize(farEdge.x() - c.beyond, farEdge.y() + 100)
                                           : QSize(farEdge.x() + 100, farEdge.y() - c.beyond);
        area.resize(visible + frame);
        board.UpdateScrollRange();
        QCoreApplication::processEvents();
        ASSERT_EQ(board.ScrollBox.HorzRange, farEdge.x() + 15);
        ASSERT_EQ(board.ScrollBox.VertRange, farEdge.y() + 36);
        EXPECT_EQ(area.horizontalScrollBar()->maximum() > 0, c.horizontal && c.scrolls);
        EXPECT_EQ(area.verticalScrollBar()->maximum() > 0, !c.horizontal && c.scrolls);
        // Scrolled or not, the whole card can be brought into view.
        const QScrollBar* bar = c.horizontal ? area.horizontalScrollBar() : area.verticalScrollBar();
        EXPECT_GE(bar->maximum(), std::max(0, c.beyond));
    }
}

// Screenshots of a dealt board at the three card sizes, from the program's own card
// set. Set ORV_SCREENSHOTS to a folder to keep them as PNG files.
TEST(BoardViewScreenshots, DealtBoardAtEveryCardSize)
{
    orvInitResources();
    const QString folder = qEnvironmentVariable("ORV_SCREENSHOTS");
    for (int size : {SmallCardSize, NormalCardSize, LargeCardSize}) {
        SCOPED_TRACE(size);
        ScopedEngineContext ctx;
        CardImagesStartup();
        CardSetHost host;
        LoadCardSet(host, 0, 0, -1, size);
        ASSERT_EQ(host.LoadedCardSize, size) << "the built-in set has every size";

        TBoard board;
        board.ShowFinished = true;
        board.ShowEmptyOutlines = true;
        BoardScrollArea area(board);
        area.resize(820, 600);
        std::vector<TCard*> cards;
        for (int pack = 0; pack < 2; ++pack)
            for (int suit = 1; suit <= 4; ++suit)
                for (int rank = 1; rank <= 13; ++rank) {
                    TCard* c = board.CreateCard();
                    c->SetCardFace(faceOf(rank, suit));
                    c->SetCardBack(pack == 0 ? 3 : 8);
                    c->Hide();
                    cards.push_back(c);
                }
        size_t next = 0;
        const auto deal = [&](TDeck* d, int n, bool faceUp) {
            for (int i = 0; i < n; ++i) {
                TCard* c = cards[next++];
                c->SetFace(faceUp);
                d->AddCard(c);
                c->Show();
                board.BringToFront(c);
            }
        };
        const auto pileAt = [&](int vl, int vt) {
            TDeck* d = board.AddDeck();
            d->SetVLeft(vl);
            d->SetVTop(vt);
            return d;
        };
        // A stock (stacked, thick), a waste with a fan, four foundations (one full,
        // one with a base rank and no card), seven spread columns, a reserve spread
        // sideways and the empty marks.
        TDeck* stock = pileAt(10, 10);
        stock->SetVShift(1);
        stock->SetShowEmpty(3);
        deal(stock, 30, false);
        TDeck* waste = pileAt(90, 10);
        waste->SetFlatPile(false);
        deal(waste, 3, true);
        TDeck* fan = pileAt(0, 0);
        fan->SetGShift(15);
        fan->SetDeckToAlign(waste);
        deal(fan, 3, true);
        for (int f = 0; f < 4; ++f) {
            TDeck* d = pileAt(240 + 80 * f, 10);
            d->SetShowEmpty(1);
            d->MaxCardCount = 4;
            d->SetCardVal(f == 1 ? 1 : f == 2 ? 10 : -1);
            if (f == 0)
                deal(d, 4, true);
            if (f == 3)
                deal(d, 2, true);
        }
        std::vector<TDeck*> columns;
        for (int col = 0; col < 7; ++col) {
            TDeck* d = pileAt(10 + 80 * col, 130);
            d->SetVShift(20);
            d->SetVBShift(6);
            deal(d, col, false);
            deal(d, 3, true);
            columns.push_back(d);
        }
        TDeck* reserve = pileAt(580, 130);
        reserve->SetGShift(18);
        deal(reserve, 4, true);
        const int marks[] = {0, 2, 5};
        for (int m = 0; m < 3; ++m)
            pileAt(580 + 80 * m, 260)->SetShowEmpty(marks[m]);
        TBoardButton* redeal = board.CreateButton();
        redeal->Board = &board;
        redeal->Caption = QStringLiteral("Re&Deal");
        redeal->SetTag(TBoardButton::RelayoutTag);
        redeal->SetVLeft(10);
        redeal->SetVTop(105);
        board.Relayout();
        for (TDeck* d : board.Decks())
            if (d->DeckToAlign())
                d->AlignToDeck();

        // A selected pile (click-to-move source) and a highlighted group.
        columns[2]->TopCard->SetSelected(true);
        for (TCard* c = columns[4]->TopCard; c && c->Face(); c = c->CardBelow)
            c->SetHighLighted(true);

        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
        QCoreApplication::processEvents();
        area.view().syncButtons();
        const QImage shot = area.view().grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The screen is the buffer, except where the redeal button lies.
        QImage expected = area.view().backBuffer().copy();
        const QRect button = area.view().buttonFor(*redeal)->geometry();
        ASSERT_FALSE(button.isEmpty());
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (!button.contains(x, y) && shot.pixel(x, y) != expected.pixel(x, y))
                    FAIL() << "screen differs from the buffer at " << x << "," << y;
        if (!folder.isEmpty())
            shot.save(QStringLiteral("%1/orv_board_%2.png").arg(folder).arg(size));
    }
}

namespace {

// A background whose colour tells the board point it was painted for.
class CoordinateBackground final : public BackgroundPainter {
public:
    static QRgb at(int x, int y) { return qRgb(x & 0xFF, y & 0xFF, (x >> 8) * 16 + (y >> 8)) & 0xFFFFFF; }
    void paint(QImage& target, QPoint origin, const QRect& area) const override
    {
        const QRect r = area.translated(-origin) & target.rect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                target.setPixel(x, y, 0xFF000000u | at(x + origin.x(), y + origin.y()));
    }
};

} // namespace

TEST(BoardScrollArea, CardCornersShowTheBoardBackgroundOfTheirPlaceWhenScrolled)
{
    ScopedEngineContext ctx;
    installFixtureImages(*ctx);
    TBoard board;
    BoardScrollArea area(board);
    CoordinateBackground background;
    area.view().setBackgroundPainter(&background);
    area.resize(120, 100);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    TDeck* d = board.AddDeck();
    d->SetVLeft(1200);
    d->SetVTop(250);
    board.UpdateScrollRange();
    area.horizontalScrollBar()->setValue(area.horizontalScrollBar()->maximum());
    area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
    ASSERT_GT(board.ScrollBox.HorzPosition, 0);
    ASSERT_GT(board.ScrollBox.VertPosition, 0);

    // A card placed after scrolling, in the box's client coordinates.
    TCard* c = board.CreateCard();
    c->SetFace(true);
    d->AddCard(c);
    c->Show();
    board.BringToFront(c);
    const QPoint corner(c->Left() - board.Left, c->Top() - board.Top); // board coordinates
    const QImage& img = area.view().backBuffer();
    for (int y = 0; y < CH; ++y)
        for (int x = 0; x < CW; ++x)
            if (outsideShape(x, y)) {
                ASSERT_EQ(rgb(img.pixel(corner.x() + x, corner.y() + y)),
                          CoordinateBackground::at(corner.x() + x, corner.y() + y))
                    << x << "," << y;
            }
    area.view().setBackgroundPainter(nullptr);
}
