// The position of the board as the player sees it: what tells two boards apart and what
// does not, and the position a move would leave against the one it does leave.
#include "CardTableFixture.h"

#include "cardtable/Position.h"

#include <functional>
#include <vector>

namespace orv::test {
namespace {

class PositionTest : public CardTableTest {
protected:
    PositionTest()
    {
        board->SetPresenter(&screen);
        for (int i = 0; i < 3; ++i) {
            piles.push_back(board->AddDeck());
            piles.back()->SetVLeft(100 * i);
            piles.back()->SetVShift(20);
        }
    }
    ~PositionTest() override { board->SetPresenter(nullptr); }

    RecordingPresenter screen;
    std::vector<TDeck*> piles;
};

TEST_F(PositionTest, TwinsAreAlikeWhateverElseIsSeenOrLiesBeneath)
{
    // Pile 0: a face-down Five of Hearts under the first pack's King of Clubs;
    // pile 1: a face-down Two of Spades under the second pack's King of Clubs.
    const auto deal = [&] {
        for (TDeck* d : piles)
            while (d->TopCard)
                d->RemoveCard(d->TopCard);
        put(piles[0], 5, Hearts, false);
        put(piles[0], 13, Clubs, true, 1);
        put(piles[1], 2, Spades, false);
        put(piles[1], 13, Clubs, true, 2);
    };
    struct Change {
        const char* What;
        std::function<void()> Make;
        bool Alike;
    };
    const Change changes[] = {
        {"the two Kings of Clubs traded", [&] {
             piles[0]->AddCard(card(13, Clubs, 2));
             piles[1]->AddCard(card(13, Clubs, 1));
         },
         true},
        {"a face-down card traded for its twin", [&] {
             piles[1]->RemoveCard(card(13, Clubs, 2));
             piles[1]->RemoveCard(card(2, Spades));
             put(piles[1], 2, Spades, false, 2);
             put(piles[1], 13, Clubs, true, 2);
         },
         true},
        {"a King turned face down", [&] { card(13, Clubs, 1)->SetFace(false); }, false},
        {"the face-down cards traded", [&] {
             // The player sees two backs either way, but the game plays on differently.
             piles[0]->RemoveCard(card(13, Clubs, 1));
             piles[1]->RemoveCard(card(13, Clubs, 2));
             piles[1]->AddCard(card(5, Hearts));
             piles[0]->AddCard(card(2, Spades));
             piles[0]->AddCard(card(13, Clubs, 1));
             piles[1]->AddCard(card(13, Clubs, 2));
         },
         false},
        {"a King moved to the empty pile", [&] { piles[2]->AddCard(card(13, Clubs, 2)); }, false},
        {"a King moved onto the other", [&] { piles[0]->AddCard(card(13, Clubs, 2)); }, false},
    };
    for (const Change& c : changes) {
        deal();
        const TPosition before = PositionOf(*board);
        c.Make();
        EXPECT_EQ(PositionOf(*board) == before, c.Alike) << c.What;
        EXPECT_EQ(PositionOf(*board).Hash() == before.Hash(), c.Alike) << c.What;
    }
}

TEST_F(PositionTest, AMoveAskedAboutLeavesThePositionItWouldLeaveWhenMade)
{
    put(piles[0], 9, Diamonds, false);
    put(piles[0], 8, Spades);
    put(piles[0], 7, Hearts);
    put(piles[0], 6, Clubs);
    put(piles[1], 10, Hearts);
    struct Move {
        int FromPile, Depth, ToPile; // the card Depth from the top of FromPile (1: top)
    };
    // Top cards and runs, onto a pile with cards, an empty one, and back; the pile's
    // bottom card with everything on it.
    const Move moves[] = {{0, 1, 1}, {0, 2, 2}, {2, 2, 1}, {1, 1, 0}, {1, 3, 2}, {2, 3, 0}};
    for (const Move& m : moves) {
        TCard* moving = piles[static_cast<size_t>(m.FromPile)]->CardAt(m.Depth);
        ASSERT_NE(moving, nullptr);
        TDeck* to = piles[static_cast<size_t>(m.ToPile)];
        const TPosition before = PositionOf(*board);
        const TPosition asked = PositionOf(*board, moving, to);
        EXPECT_FALSE(asked == before) << "pile " << m.FromPile << " depth " << m.Depth;
        EXPECT_TRUE(PositionOf(*board) == before) << "asking moves nothing";
        ASSERT_TRUE(to->MoveCard(moving));
        EXPECT_TRUE(PositionOf(*board) == asked) << "pile " << m.FromPile << " depth " << m.Depth << " to " << m.ToPile;
    }
    // A card asked about on its own pile is the position as it stands.
    EXPECT_TRUE(PositionOf(*board, piles[0]->TopCard, piles[0]) == PositionOf(*board));
}

} // namespace
} // namespace orv::test
