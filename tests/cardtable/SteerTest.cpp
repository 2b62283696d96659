#include "DragClickFixture.h"

#include "cardtable/Steer.h"
#include "cardtable/TBoardButton.h"

#include <utility>
#include <vector>

namespace orv::test {
namespace {

// Steered play on a bare table: piles that take any card, a foundation, a stock whose
// click deals its top card face up onto the first pile, a waste it redeals from, the
// board's button.
class SteerTest : public PointerTest {
protected:
    class TableSteer : public TSteer {
    public:
        TableSteer(TBoard& Board, TDeck* Stock, TBoardButton* Button = nullptr)
            : board_(Board), stock_(Stock), button_(Button)
        {
        }
        // Whether another pass through the spent stock may be taken.
        bool Redeals = true;
        // The moves the game let come to nothing, as the step passed over them.
        std::vector<std::pair<TCard*, TDeck*>> PassedOver;

    protected:
        TBoard& board() const override { return board_; }
        TDeck* stock() const override { return stock_; }
        TBoardButton* redealButton() const override { return button_; }
        bool inPlay() const override { return true; }
        bool mayRedeal() override { return Redeals; }
        void passOver(TCard* Card, TDeck* To) override { PassedOver.emplace_back(Card, To); }

    private:
        TBoard& board_;
        TDeck* stock_;
        TBoardButton* button_;
    };

    TDeck* pile(int vleft)
    {
        TDeck* d = board->AddDeck();
        d->SetVLeft(vleft);
        d->SetVShift(20);
        d->OnAddWithRule.Set([](TDeck*, TCard*&, bool& Action, bool) { Action = true; });
        return d;
    }
    TDeck* stockDealingTo(TDeck* To)
    {
        TDeck* s = board->AddDeck();
        s->SetVLeft(300);
        s->SetShowEmpty(3);
        s->OnSelect.Set([s, To](TDeck*, TCard*&, bool& Action, bool clicked, bool&, bool&) {
            Action = false;
            if (!clicked || !s->TopCard) return;
            TCard* c = s->TopCard;
            s->RemoveCard(c);
            c->SetFace(true);
            To->AddCard(c);
        });
        return s;
    }
    // Every card of From laid on To face down, the top card first: a redeal.
    static void gather(TDeck* From, TDeck* To)
    {
        while (TCard* c = From->TopCard) {
            From->RemoveCard(c);
            c->SetFace(false);
            To->AddCard(c);
        }
    }
    // A pile nothing is put on.
    TDeck* closedPile(int vleft)
    {
        TDeck* d = board->AddDeck();
        d->SetVLeft(vleft);
        return d;
    }
};

TEST_F(SteerTest, AMoveBackToAPositionStoodOnIsNeverPlayed)
{
    TDeck* left = pile(10);
    TDeck* right = pile(100);
    TCard* king = put(left, 13, Clubs);
    TableSteer steer(*board, nullptr);
    const TSteer::TStep there = steer.Step();
    EXPECT_EQ(there.Kind, TSteer::TKind::Move);
    EXPECT_EQ(king->HostDeck, right);
    EXPECT_TRUE(steer.StandOn());
    // The King's only move takes it back to where the play began.
    const TSteer::TStep back = steer.Step();
    EXPECT_EQ(back.Kind, TSteer::TKind::None);
    EXPECT_EQ(king->HostDeck, right);
}

TEST_F(SteerTest, ACardOnAFoundationStaysAndTheDealingPileIsClickedInstead)
{
    TDeck* open = pile(10);
    TDeck* home = board->AddDeck();
    home->SetVLeft(200);
    home->SetShowEmpty(1);
    TCard* ace = put(home, 1, Spades);
    TDeck* stock = stockDealingTo(open);
    TCard* five = put(stock, 5, Hearts, false);
    TableSteer steer(*board, stock);
    const TSteer::TStep dealt = steer.Step();
    EXPECT_EQ(dealt.Kind, TSteer::TKind::Deal);
    EXPECT_FALSE(dealt.Redeal);
    EXPECT_EQ(ace->HostDeck, home);
    EXPECT_EQ(five->HostDeck, open);
    // The spent stock's click changes nothing: the step finds nothing to do.
    EXPECT_EQ(steer.Step().Kind, TSteer::TKind::None);
    EXPECT_EQ(ace->HostDeck, home);
    expectCardsSound();
}

TEST_F(SteerTest, TheSpentStockIsTurnedAgainOnlyWhileThePlayerWouldRedeal)
{
    // The waste's cards go nowhere; the empty stock, showing the redeal look, takes them
    // back on its click.
    TDeck* waste = closedPile(10);
    TDeck* stock = stockDealingTo(waste);
    stock->OnEmptySelect.Set([stock, waste](TDeck*) { gather(waste, stock); });
    TCard* two = put(waste, 2, Hearts);
    TCard* nine = put(waste, 9, Clubs);
    TableSteer steer(*board, stock);
    steer.Redeals = false;
    EXPECT_EQ(steer.Step().Kind, TSteer::TKind::None) << "a pass declined";
    EXPECT_EQ(nine->HostDeck, waste);
    steer.Redeals = true;
    const TSteer::TStep pass = steer.Step();
    EXPECT_EQ(pass.Kind, TSteer::TKind::Deal);
    EXPECT_TRUE(pass.Redeal);
    EXPECT_TRUE(pass.Changed());
    EXPECT_EQ(stock->TopCard, two);
    EXPECT_EQ(stock->DuzizCount(), 2);
    // The stock holds cards again: its click deals, which is no redeal.
    const TSteer::TStep deal = steer.Step();
    EXPECT_EQ(deal.Kind, TSteer::TKind::Deal);
    EXPECT_FALSE(deal.Redeal);
    EXPECT_EQ(two->HostDeck, waste);
    expectCardsSound();
}

TEST_F(SteerTest, TheBoardsButtonIsPressedWhereNoMoveNorTheStockChangesTheBoard)
{
    // The button gathers the waste onto a stock that shows no redeal look once empty.
    TDeck* waste = closedPile(10);
    TDeck* stock = stockDealingTo(waste);
    stock->SetShowEmpty(2);
    TBoardButton* button = board->CreateButton();
    int presses = 0;
    button->OnClick.Set([&presses, stock, waste](void*) {
        ++presses;
        gather(waste, stock);
    });
    TCard* five = put(waste, 5, Spades);
    TableSteer steer(*board, stock, button);
    for (const bool lit : {false, true}) {
        button->SetEnabled(lit);
        steer.Redeals = !lit;
        EXPECT_EQ(steer.Step().Kind, TSteer::TKind::None) << (lit ? "a pass declined" : "a button not lit");
    }
    EXPECT_EQ(presses, 0);
    steer.Redeals = true;
    const TSteer::TStep pressed = steer.Step();
    EXPECT_EQ(pressed.Kind, TSteer::TKind::Button);
    EXPECT_TRUE(pressed.Redeal);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(five->HostDeck, stock);
    // The stock deals before the button is pressed again; a press that changes nothing
    // is no step.
    EXPECT_EQ(steer.Step().Kind, TSteer::TKind::Deal);
    EXPECT_EQ(presses, 1);
    gather(waste, board->AddDeck());
    EXPECT_EQ(steer.Step().Kind, TSteer::TKind::None);
    EXPECT_EQ(presses, 2);
    expectCardsSound();
}

TEST_F(SteerTest, APileWhoseOwnClickActsIsClickedAsItsMove)
{
    // The pile turns its face-down top card up on a click; nothing takes its cards.
    TDeck* turning = closedPile(10);
    turning->OnSelect.Set([](TDeck* P, TCard*&, bool& Action, bool clicked, bool&, bool& ActionOnClick) {
        Action = false;
        ActionOnClick = P->TopCard && !P->TopCard->Face();
        if (clicked && ActionOnClick) P->TopCard->SetFace(true);
    });
    TCard* low = put(turning, 4, Diamonds);
    TCard* high = put(turning, 11, Diamonds, false);
    TableSteer steer(*board, nullptr);
    const TSteer::TStep turned = steer.Step();
    EXPECT_EQ(turned.Kind, TSteer::TKind::Move);
    EXPECT_EQ(turned.Card, high);
    EXPECT_EQ(turned.From, turning);
    EXPECT_EQ(turned.To, turning);
    EXPECT_TRUE(high->Face());
    EXPECT_EQ(turning->TopCard, high);
    EXPECT_EQ(low->HostDeck, turning);
    // Face up, the card's click does nothing more.
    EXPECT_EQ(steer.Step().Kind, TSteer::TKind::None);
    expectCardsSound();
}

TEST_F(SteerTest, AMoveTheGameRefusesIsPassedOverAndLeavesNothingSelected)
{
    // The pile says yes when asked and no when the card comes: the click move is
    // refused, without a message box, and the player's selection would stay.
    board->WarnEnabled = false;
    TDeck* from = pile(10);
    TDeck* fickle = closedPile(100);
    fickle->OnAddWithRule.Set([](TDeck*, TCard*&, bool& Action, bool clicked) { Action = !clicked; });
    TDeck* open = pile(200);
    TDeck* stock = stockDealingTo(open);
    TCard* queen = put(from, 12, Hearts);
    TCard* three = put(stock, 3, Clubs, false);
    from->OnAddWithRule.Set([](TDeck*, TCard*&, bool& Action, bool) { Action = false; });
    open->OnAddWithRule.Set([](TDeck*, TCard*&, bool& Action, bool) { Action = false; });
    TableSteer steer(*board, stock);
    const TSteer::TStep step = steer.Step();
    ASSERT_EQ(steer.PassedOver.size(), 1u);
    EXPECT_EQ(steer.PassedOver[0], std::make_pair(queen, fickle));
    EXPECT_EQ(queen->HostDeck, from);
    EXPECT_EQ(board->SelectedDeck, nullptr);
    EXPECT_FALSE(queen->Selected());
    EXPECT_TRUE(screen.messages.empty());
    // The stock is the next resort.
    EXPECT_EQ(step.Kind, TSteer::TKind::Deal);
    EXPECT_EQ(three->HostDeck, open);
    expectCardsSound();
}

} // namespace
} // namespace orv::test
