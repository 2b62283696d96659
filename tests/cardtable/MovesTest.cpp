/*
 * Moves cards between piles of one board and checks what each way of moving leaves behind: the
 * order and side of the cards, the undo records, the move count, the selection, and the slides and
 * sounds noted by a recording presenter. MoveCard takes a card with everything on it and honours
 * recording, capacity and the busy flag. DealFrom and MovePile differ from it in what they record,
 * and in whether a deal calls the receiving pile's handler.
 */
#include "CardTableFixture.h"

namespace orv::test {
namespace {

class MovesTest : public CardTableTest {
protected:
    MovesTest()
    {
        board->SetPresenter(&screen);
        from = board->AddDeck();
        from->SetVShift(20);
        to = board->AddDeck();
        to->SetVLeft(200);
        to->SetVShift(20);
    }
    // The presenter is a member of this class and dies before anything the base fixture holds, so
    // the board must let go of it here first.
    ~MovesTest() override { board->SetPresenter(nullptr); }

    RecordingPresenter screen;
    TDeck* from = nullptr;
    TDeck* to = nullptr;
};

TEST_F(MovesTest, MoveCardCarriesTheCardsOnItAsOneGroupedStep)
{
    // Turns card-move sounds on, so one wave per moved card is expected below. SlideSpeeds leaves
    // this alone and expects no waves.
    board->MyPlayCardMove = true;
    TCard* bottom = put(from, 13, Spades, false);
    TCard* k = put(from, 9, Hearts);
    put(from, 8, Clubs);
    TCard* j = put(from, 7, Hearts);
    put(to, 10, Spades);
    int after = 0;
    to->OnAfterMove.Set([&](TDeck* s, TDeck* d, TCard* last) {
        ++after;
        EXPECT_EQ(s, from);
        EXPECT_EQ(d, to);
        // The handler gets the topmost card of the moved group, not the card that was passed to
        // MoveCard.
        EXPECT_EQ(last, j);
        EXPECT_FALSE(ctx->DuzizBusy) << "the handler may move cards itself";
        EXPECT_TRUE(board->MoveGroupOpen);
        bottom->SetFace(true); // turning the uncovered card lies in the same group
    });
    EXPECT_TRUE(to->MoveCard(k));
    // Piles are described from the bottom up as (suit - 1) * 13 + rank, so the Nine of Hearts is 2
    // * 13 + 9 = 35. Face-down cards stand in brackets; the King below is a plain 52 because the
    // handler turned it.
    EXPECT_EQ(describe(to), "49 35 8 33");
    EXPECT_EQ(describe(from), "52");
    EXPECT_EQ(after, 1);
    EXPECT_EQ(screen.waves.size(), 3u);
    EXPECT_EQ(screen.slides.size(), 3u);
    EXPECT_EQ(screen.nudges, 1);
    EXPECT_FALSE(board->MoveGroupOpen);
    EXPECT_FALSE(board->MoveInProgress);
    // The three cards share one move record, which names only the lowest of them, k. The handler's
    // turn falls before the end record because the group is still open while the handler runs.
    ASSERT_EQ(board->UndoList.size(), 4u); // begin, move, turn, end
    EXPECT_EQ(board->UndoList[0].Kind, TUndoRecord::GroupBegin);
    EXPECT_EQ(board->UndoList[1].CardID, k->CardID());
    EXPECT_EQ(board->UndoList[1].SourceID, from->DeckID());
    EXPECT_EQ(board->UndoList[1].DestID, to->DeckID());
    EXPECT_EQ(board->UndoList[1].Left, from->Left());
    EXPECT_EQ(board->UndoList[1].Animate, 1);
    EXPECT_TRUE(board->UndoList[2].IsTurn());
    EXPECT_EQ(board->UndoList[3].Kind, TUndoRecord::GroupEnd);
    EXPECT_EQ(board->MoveCount, 1);
    // The group keeps its order and lands on the step of the receiving pile.
    EXPECT_EQ(k->Top(), to->Top() + to->PixelVShift());
    // The pile now holds four cards, so the top one lies three steps below the pile's own top.
    EXPECT_EQ(j->Top(), to->Top() + 3 * to->PixelVShift());
}

TEST_F(MovesTest, WithoutRecordingNothingIsWrittenAndNoHandlerRuns)
{
    put(from, 1, Clubs);
    to->OnAfterMove.Set([](TDeck*, TDeck*, TCard*) { ADD_FAILURE() << "OnAfterMove while not recording"; });
    board->Recording = false;
    EXPECT_TRUE(to->MoveCard(from->TopCard));
    EXPECT_EQ(to->DuzizCount(), 1);
    EXPECT_TRUE(board->UndoList.empty());
    EXPECT_FALSE(board->MoveGroupOpen);

    // A plain move without a handler writes one ungrouped record and counts one move.
    board->Recording = true;
    to->OnAfterMove.Clear();
    EXPECT_TRUE(from->MoveCard(to->TopCard));
    // The move made without recording left no trace, so this record belongs to the second move
    // alone.
    ASSERT_EQ(board->UndoList.size(), 1u);
    EXPECT_TRUE(board->UndoList[0].IsCardMove());
    EXPECT_EQ(board->MoveCount, 1);
}

TEST_F(MovesTest, MoveCardClosesOnlyTheGroupItOpened)
{
    put(from, 1, Clubs);
    put(from, 2, Clubs);
    // Even an empty handler makes MoveCard want a group; here it must join the one already open
    // instead of closing it after the first card.
    to->OnAfterMove.Set([](TDeck*, TDeck*, TCard*) {});
    board->BeginMoveGroup();
    to->MoveCard(from->TopCard);
    EXPECT_TRUE(board->MoveGroupOpen);
    to->MoveCard(from->TopCard);
    board->EndMoveGroup();
    // Begin, two moves, end. The whole group counts as one move, however many cards were moved in
    // it.
    ASSERT_EQ(board->UndoList.size(), 4u);
    EXPECT_EQ(board->MoveCount, 1);
}

TEST_F(MovesTest, FullPileRefusesAndLeavesTheSourceSelected)
{
    put(from, 1, Clubs);
    TCard* c = put(from, 2, Clubs);
    put(to, 3, Clubs);
    to->MaxCardCount = 1;
    EXPECT_FALSE(to->MoveCard(c));
    EXPECT_EQ(c->HostDeck, from);
    // A refusal leaves the card selected on its old pile, so a caller cannot take a clear
    // selection for granted after MoveCard returns false.
    EXPECT_TRUE(c->Selected());
    EXPECT_EQ(board->SelectedDeck, from);
    EXPECT_TRUE(board->UndoList.empty());

    // A capacity of 0 does not make the pile full here; the move clears the selection.
    to->MaxCardCount = 0;
    EXPECT_TRUE(to->MoveCard(c));
    EXPECT_EQ(c->HostDeck, to);
    EXPECT_FALSE(c->Selected());
    EXPECT_EQ(board->SelectedDeck, nullptr);
}

TEST_F(MovesTest, BusyOrLooseCards)
{
    TCard* c = put(from, 4, Diamonds);
    ctx->DuzizBusy = true;
    // While the engine is busy the call returns true and yet moves nothing, so true alone does not
    // prove that the card changed piles.
    EXPECT_TRUE(to->MoveCard(c));
    EXPECT_EQ(c->HostDeck, from);
    to->DealFrom(from, 1, true);
    EXPECT_EQ(c->HostDeck, from);
    ctx->DuzizBusy = false;

    TCard* loose = card(5, Diamonds);
    EXPECT_TRUE(to->MoveCard(loose)); // simply added: no record, no slide
    EXPECT_EQ(loose->HostDeck, to);
    EXPECT_TRUE(board->UndoList.empty());
    EXPECT_TRUE(screen.slides.empty());
    EXPECT_TRUE(to->MoveCard(nullptr));
}

TEST_F(MovesTest, SlideSpeeds)
{
    // Speeds outside 1 to 7 fall back to a middle value: 0 and 9 give 11 steps, the same as speed
    // 4.
    const std::pair<int, int> moveSpeeds[] = {{1, 40}, {2, 30}, {3, 20}, {4, 11}, {5, 7}, {6, 4}, {7, 1}, {0, 11}, {9, 11}};
    for (auto [speed, steps] : moveSpeeds)
        EXPECT_EQ(MoveSpeedSteps(speed), steps) << speed;
    // The fallback differs here: speed 0 gives 6 steps, the same as speed 5.
    const std::pair<int, int> dropSpeeds[] = {{1, 35}, {2, 25}, {3, 19}, {4, 13}, {5, 6}, {6, 3}, {7, 1}, {0, 6}};
    for (auto [speed, steps] : dropSpeeds)
        EXPECT_EQ(SlideSteps(speed), steps) << speed;

    put(from, 1, Hearts);
    ctx->MoveSpeed = 9;
    to->MoveCard(from->TopCard);
    ASSERT_EQ(screen.slides.size(), 1u);
    EXPECT_EQ(screen.slides[0].steps, 11);
    // The card is alone on its pile before and after the move, so its slide runs exactly between
    // the two pile positions.
    EXPECT_EQ(screen.slides[0].from, from->Pos());
    EXPECT_EQ(screen.slides[0].to, to->Pos());
    board->AnimateMoves = false;
    from->MoveCard(to->TopCard);
    // Without animation the presenter is still called, but with a single step, and the undo record
    // remembers that the move was not animated.
    EXPECT_EQ(screen.slides[1].steps, 1);
    EXPECT_EQ(board->UndoList.back().Animate, 0);
    board->AnimateMoves = true;
    // Suppression wins over AnimateMoves, which has just been switched on again.
    board->SuppressAnimation = true;
    to->MoveCard(from->TopCard);
    EXPECT_EQ(screen.slides[2].steps, 1);
    EXPECT_TRUE(screen.waves.empty()) << "card-move sounds are off";
}

TEST_F(MovesTest, DealFromRecordsNothingAndAlwaysTellsTheReceivingPile)
{
    for (int r = 1; r <= 5; ++r)
        put(from, r, Clubs, false);
    int after = 0;
    TCard* dealt = nullptr;
    to->OnAfterMove.Set([&](TDeck* s, TDeck*, TCard* c) {
        EXPECT_EQ(s, from);
        dealt = c;
        ++after;
    });
    board->Recording = false;
    // Asking for the sixth of five cards deals nothing and leaves the handler uncalled.
    to->DealFrom(from, 6, true); // more than the source holds
    EXPECT_EQ(after, 0);
    // A depth of 0 deals the top card, here the Five. Unlike MoveCard, a deal calls the handler
    // even with recording off.
    to->DealFrom(from, 0, true);
    EXPECT_EQ(dealt, card(5, Clubs));
    EXPECT_TRUE(dealt->Face());
    EXPECT_TRUE(dealt->Visible());
    EXPECT_EQ(board->ZOrder().back(), dealt);
    board->Recording = true;
    to->DealFrom(from, 3, false);
    // With the Five gone the pile is 1 2 3 4, and the third from the top is the Two.
    EXPECT_EQ(dealt, card(2, Clubs));
    EXPECT_EQ(after, 2);
    EXPECT_TRUE(board->UndoList.empty());
    EXPECT_EQ(describe(from), "(1) (3) (4)");

    // The source may be the receiving pile: the N-th card is lifted to the top.
    from->DealFrom(from, from->DuzizCount(), true);
    // Depth 3 of three cards is the bottom one, the Ace; it ends on top, face up and so without
    // brackets.
    EXPECT_EQ(describe(from), "(3) (4) 1");
    EXPECT_TRUE(board->UndoList.empty());
}

TEST_F(MovesTest, MovePileReversesTurnsAndRecordsATransfer)
{
    board->MyPlayDeckOver = true;
    TDeck* stock = board->AddDeck();
    put(from, 1, Hearts); // A
    put(from, 2, Hearts); // B
    put(from, 3, Hearts); // C
    stock->MovePile(from, true);
    // The last card, 29, goes over first and ends at the bottom, as when a waste pile is turned
    // over into the stock.
    EXPECT_EQ(describe(stock), "(29) (28) (27)");
    EXPECT_EQ(from->DuzizCount(), 0);
    // One record stands for the whole pile, unlike the per-move records of MoveCard; its Flip
    // tells that the cards were turned.
    ASSERT_EQ(board->UndoList.size(), 1u);
    const TUndoRecord& r = board->UndoList[0];
    EXPECT_EQ(r.Kind, TUndoRecord::PileTransfer);
    EXPECT_EQ(r.SourceID, from->DeckID());
    EXPECT_EQ(r.DestID, stock->DeckID());
    EXPECT_EQ(r.Flip, 1);
    EXPECT_EQ(board->MoveCount, 1);
    ASSERT_EQ(screen.waves.size(), 1u);
    EXPECT_EQ(screen.waves[0], WaveId::Turn);
    EXPECT_EQ(screen.pausedMs, 60);

    stock->MovePile(stock, false); // onto itself: nothing, and no endless loop
    EXPECT_EQ(stock->DuzizCount(), 3);
    EXPECT_EQ(board->UndoList.size(), 1u);
}

TEST_F(MovesTest, NothingMovesOntoTheCardsOwnPile)
{
    // A card in the middle of its pile "moved" onto that pile kept lifting the cards
    // above it onto the top for ever; the top card and the routines built on the move
    // must simply refuse, whatever calls them.
    put(from, 1, Hearts);
    TCard* middle = put(from, 2, Hearts);
    put(from, 3, Hearts);
    TCard* top = put(from, 4, Hearts);
    const std::string before = describe(from);
    EXPECT_FALSE(from->MoveCard(middle));
    EXPECT_FALSE(from->MoveCard(top));
    EXPECT_EQ(from->SlideOneCard(from, middle), nullptr);
    EXPECT_EQ(describe(from), before);
    EXPECT_TRUE(board->UndoList.empty());
    EXPECT_EQ(board->MoveCount, 0);
    // A refused move must also release both flags, or later moves would find the engine busy and
    // do nothing.
    EXPECT_FALSE(ctx->DuzizBusy);
    EXPECT_FALSE(board->MoveInProgress);
}

} // namespace
} // namespace orv::test
