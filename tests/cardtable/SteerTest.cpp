#include "DragClickFixture.h"

#include "cardtable/Steer.h"

namespace orv::test {
namespace {

// Steered play on a bare table: piles that take any card, a foundation, a stock whose
// click deals its top card face up onto the first pile.
class SteerTest : public PointerTest {
protected:
    class TableSteer : public TSteer {
    public:
        TableSteer(TBoard& Board, TDeck* Stock) : board_(Board), stock_(Stock) {}

    protected:
        TBoard& board() const override { return board_; }
        TDeck* stock() const override { return stock_; }
        TBoardButton* redealButton() const override { return nullptr; }
        bool inPlay() const override { return true; }

    private:
        TBoard& board_;
        TDeck* stock_;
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

} // namespace
} // namespace orv::test
