// The pointer's look over the board, driven through the board's own window as the
// window system reports a player's pointer: the down arrow over a pile that takes the
// card picked up for a click move, or under a dragged card that the pile there takes,
// and the plain arrow wherever that no longer holds; the card lit under the pointer,
// dark again once the pointer is off it.
#include "CardTableFixture.h"

#include "OrvResources.h"
#include "cardtable/BoardView.h"
#include "cardtable/DragController.h"
#include "cardtable/TBoardButton.h"
#include "platform/Clock.h"
#include "platform/Resources.h"
#include "support/WindowPointer.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <ostream>

namespace orv::test::boardcursor {
namespace {

enum class Look { Arrow, DownArrow, Other };

void PrintTo(Look l, std::ostream* os)
{
    switch (l) {
    case Look::Arrow: *os << "the arrow"; break;
    case Look::DownArrow: *os << "the down arrow"; break;
    case Look::Other: *os << "another cursor"; break;
    }
}

using Pointer = orv::test::WindowPointer;

// A card on one pile, a pile that takes it, one that refuses it, and a board button, on
// a board shown as a window of its own.
class BoardCursorTest : public CardTableTest {
protected:
    static void SetUpTestSuite() { orvInitResources(); }

    BoardCursorTest() : view(*board)
    {
        ctx->DragToMove = true;
        ctx->ClickToMove = true;
        view.resize(640, 400);
        src = board->AddDeck();
        takes = board->AddDeck();
        takes->SetVLeft(200);
        refuses = board->AddDeck();
        refuses->SetVLeft(320);
        for (TCard* c : {put(src, 8, Clubs), put(takes, 9, Hearts), put(refuses, 5, Spades)})
            board->BringToFront(c);
        takes->OnAddWithRule.Set([](TDeck*, TCard*&, bool& Action, bool) { Action = true; });
        refuses->OnAddWithRule.Set([](TDeck*, TCard*&, bool& Action, bool) { Action = false; });
        button = board->CreateButton();
        button->Board = board.get();
        button->Caption = QStringLiteral("Re&Deal");
        button->SetPos(460, 10);
        dc.attach(view);
    }
    ~BoardCursorTest() override { dc.detach(); }

    void SetUp() override
    {
        view.syncButtons();
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        pointer = std::make_unique<Pointer>(view.windowHandle());
        ASSERT_EQ(board->ItemAt(bare), nullptr);
        ASSERT_EQ(view.childAt(bare), nullptr);
        ASSERT_NE(view.buttonFor(*button), nullptr);
        ASSERT_EQ(view.childAt(onButton()), view.buttonFor(*button));
    }

    // The cursor the board's window shows.
    Look shown() const
    {
        const QCursor c = view.windowHandle()->cursor();
        if (c.shape() == Qt::ArrowCursor)
            return Look::Arrow;
        static const QImage down = ResourceModule::program().cursor(QStringLiteral("DOWNARROW")).pixmap().toImage();
        if (c.shape() == Qt::BitmapCursor && !down.isNull() && c.pixmap().toImage() == down)
            return Look::DownArrow;
        return Look::Other;
    }

    static QPoint on(const TCard* c) { return c->Pos() + QPoint(20, 20); }
    QPoint onButton() const { return button->BoundsRect().center(); }

    FakeClock clock; // slides take no time
    ScopedClock useClock{clock};
    BoardView view;
    DragController dc{*board};
    TDeck* src = nullptr;
    TDeck* takes = nullptr;
    TDeck* refuses = nullptr;
    TBoardButton* button = nullptr;
    const QPoint bare{300, 300};
    std::unique_ptr<Pointer> pointer;
};

// A card picked up by a click shows the down arrow over a pile that takes it; from
// there the pointer goes in one step to a place where the arrow no longer applies,
// bare board and the board's button among them, which the board never hears of.
TEST_F(BoardCursorTest, TheClickMoveArrowShowsOnlyOverAPileThatTakesTheCard)
{
    struct Case {
        const char* where;
        QPoint at;
        bool buttonEnabled;
    };
    const Case cases[] = {
        {"bare board", bare, true},
        {"the board's button", onButton(), true},
        // A disabled button takes no moves: the window shows the board's cursor there.
        {"the board's button, disabled", onButton(), false},
        {"a pile that refuses the card", on(refuses->TopCard), true},
        {"the card's own pile", on(src->TopCard), true},
    };
    pointer->click(on(src->TopCard));
    ASSERT_EQ(board->SelectedDeck, src) << "the click picked the card up";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        button->SetEnabled(c.buttonEnabled);
        view.syncButtons();
        pointer->move(on(takes->TopCard));
        EXPECT_EQ(shown(), Look::DownArrow) << "over the pile that takes the card";
        pointer->move(c.at);
        EXPECT_EQ(shown(), Look::Arrow);
        pointer->move(c.at + QPoint(2, 1));
        EXPECT_EQ(shown(), Look::Arrow) << "after the next move";
    }
    EXPECT_EQ(board->SelectedDeck, src) << "the card is still picked up";
}

// A card lit under the pointer goes dark once the pointer is on the board's button,
// reached from the card in one step, as when the pointer leaves the board.
TEST_F(BoardCursorTest, TheCardLitUnderThePointerGoesDarkOnTheBoardsButton)
{
    ctx->HoverHighlight = true;
    view.windowActiveHook = [] { return true; };
    TCard* eight = src->TopCard;
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "the button enabled" : "the button disabled");
        button->SetEnabled(enabled);
        view.syncButtons();
        pointer->move(on(eight));
        ASSERT_TRUE(eight->HighLighted());
        pointer->move(onButton());
        EXPECT_FALSE(eight->HighLighted());
    }
}

// A dragged card over a pile that takes it shows the down arrow; once the drag is over,
// dropped or given up, the arrow goes at once, with the pointer still, and stays gone
// over bare board.
TEST_F(BoardCursorTest, TheDropArrowGoesWhenTheDragEnds)
{
    enum class End { ReleaseOnThePile, ReleaseBesideThePile, Escape };
    struct Case {
        const char* how;
        End end;
        TDeck* endsOn;
    };
    const Case cases[] = {
        {"dropped on the pile's card", End::ReleaseOnThePile, takes},
        {"dropped on bare board beside the pile", End::ReleaseBesideThePile, takes},
        {"given up with Escape over the pile", End::Escape, src},
    };
    TCard* eight = src->TopCard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const QPoint grip = on(eight);
        pointer->press(grip);
        pointer->move(grip + QPoint(10, 10));
        ASSERT_TRUE(dc.dragging());
        const QPoint over = on(takes->TopCard);
        pointer->move(over);
        ASSERT_TRUE(dc.accepting());
        EXPECT_EQ(shown(), Look::DownArrow) << "under the card over the pile that takes it";
        // Beside the pile's right edge, the dragged card still mostly over it.
        const QPoint beside(takes->TopCard->BoundsRect().right() + 6, over.y());
        switch (c.end) {
        case End::ReleaseOnThePile: pointer->release(over); break;
        case End::ReleaseBesideThePile:
            ASSERT_EQ(board->ItemAt(beside), nullptr);
            pointer->move(beside);
            ASSERT_TRUE(dc.accepting());
            pointer->release(beside);
            break;
        case End::Escape:
            QTest::keyClick(view.windowHandle(), Qt::Key_Escape);
            ASSERT_FALSE(dc.dragging());
            EXPECT_EQ(shown(), Look::Arrow) << "with the button still held";
            pointer->release(over);
            break;
        }
        ASSERT_FALSE(dc.dragging());
        EXPECT_EQ(eight->HostDeck, c.endsOn);
        EXPECT_EQ(shown(), Look::Arrow) << "where the drag ended";
        pointer->move(bare);
        EXPECT_EQ(shown(), Look::Arrow) << "over bare board";
        // The card goes back for the next way.
        if (eight->HostDeck != src) {
            eight->HostDeck->RemoveCard(eight);
            src->AddCard(eight);
            eight->Show();
            board->BringToFront(eight);
        }
    }
}

} // namespace
} // namespace orv::test::boardcursor
