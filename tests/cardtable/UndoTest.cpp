/*
 * Checks how a card board records its history and steps through it: the byte layout of one record,
 * which records make up one step, and the events, counters and empty-pile looks that go with a
 * step. UndoList holds the records in order, and UndoIndex names the last one still in effect, or
 * -1 at the start; Undo walks it down and Redo walks it up. The hand-written cases use two piles
 * and count the board's events. The last test plays seeded random histories on a table of 52
 * cards, undoes them to the deal, redoes them, and replays their serialised form on a second table
 * dealt alike.
 */
#include "CardTableFixture.h"

#include "cardtable/AutoPlay.h"
#include "cardtable/Random.h"

#include <cstring>

namespace orv::test {
namespace {

class UndoTest : public CardTableTest {
protected:
    // Gives each test two piles, b lying 100 to the right of a, and counts three board events, so
    // a test can tell whether a call reported itself even when no card moved.
    UndoTest()
    {
        a = board->AddDeck();
        a->SetVShift(20);
        b = board->AddDeck();
        b->SetVLeft(100);
        b->SetVShift(20);
        board->OnAfterUndo.Set([this](TDeck*) { ++afterUndo; });
        board->OnAfterRedo.Set([this](TDeck*) { ++afterRedo; });
        board->OnMadeMove.Set([this](TDeck*) { ++madeMove; });
    }

    TDeck* a = nullptr;
    TDeck* b = nullptr;
    int afterUndo = 0, afterRedo = 0, madeMove = 0;
};

TEST(UndoRecordBytes, MoveRecordLayout)
{
    TUndoRecord r;
    r.SourceID = 3;
    r.DestID = 7;
    r.CardID = 42;
    r.Left = 120;
    r.Animate = 1;
    // The expected bytes fix the layout: Animate at 0, Left as a little-endian 32-bit value from
    // 4, Kind at 12, SourceID at 13, DestID at 14, Flip at 16 and CardID at 17. So 120 is 0x78 at
    // byte 4 and card 42 is 0x2A at byte 17.
    const auto bytes = r.ToBytes();
    const std::uint8_t expected[28] = {0x01, 0, 0, 0, 0x78, 0, 0, 0, 0, 0, 0, 0, 0, 0x03, 0x07, 0, 0, 0x2A};
    EXPECT_EQ(std::memcmp(bytes.data(), expected, 28), 0);
    EXPECT_EQ(TUndoRecord::FromBytes(bytes.data()), r);

    TUndoRecord negative;
    // A negative Left must keep its sign through all four bytes: -5 is 0xFFFFFFFB, stored as FB FF
    // FF FF, so the lowest byte is at 4 and the highest at 7.
    negative.Left = -5;
    negative.Kind = TUndoRecord::PileTransfer;
    negative.Flip = 1;
    const auto nb = negative.ToBytes();
    EXPECT_EQ(nb[4], 0xFB);
    EXPECT_EQ(nb[7], 0xFF);
    EXPECT_EQ(nb[12], 3);
    EXPECT_EQ(nb[16], 1);

    // Reserved bytes are ignored when read.
    auto noisy = bytes;
    for (int i : {1, 2, 3, 18, 19, 20, 23, 24, 27})
        noisy[static_cast<size_t>(i)] = 0xA5;
    EXPECT_EQ(TUndoRecord::FromBytes(noisy.data()), r);

    const QByteArray two = SerializeUndoRecords({r, negative});
    ASSERT_EQ(two.size(), 56);
    EXPECT_EQ(ParseUndoRecords(two), (TUndoList{r, negative}));
    // A record takes 28 bytes, so 30 bytes are one record and two bytes over. The parser rejects
    // the whole input rather than return the first record.
    EXPECT_FALSE(ParseUndoRecords(two.left(30)).has_value());
}

TEST_F(UndoTest, RecordsWrittenByTheBoard)
{
    // The 999 is the top position, which has no place in the record: the bytes match those of the
    // layout test exactly.
    board->RecordMove(3, 7, false, 42, 120, 999, true);
    const auto bytes = board->UndoList[0].ToBytes();
    const std::uint8_t expected[28] = {0x01, 0, 0, 0, 0x78, 0, 0, 0, 0, 0, 0, 0, 0, 0x03, 0x07, 0, 0, 0x2A};
    EXPECT_EQ(std::memcmp(bytes.data(), expected, 28), 0) << "Top is accepted and not stored";
    board->RecordRotation();
    EXPECT_TRUE(board->UndoList[1].IsRotation());
    EXPECT_EQ(board->MoveCount, 1); // a rotation is not a move
    // Both records raise the made-move event, although only the first raised MoveCount. A listener
    // to that event can't take it as a count of moves.
    EXPECT_EQ(madeMove, 2);
}

// The move is record 0 and the turn record 1. As both name the same card, one Undo takes both back
// and the index goes from 1 to -1.
TEST_F(UndoTest, MoveThenTurnOfTheSameCardIsOneStep)
{
    put(a, 1, Spades);
    TCard* c = put(a, 5, Hearts, false);
    b->MoveCard(c);
    c->SetFace(true); // as automatic play turns the card it moved
    ASSERT_EQ(board->UndoList.size(), 2u);
    EXPECT_EQ(board->MoveCount, 1); // a turn is not a move
    EXPECT_FALSE(board->Undo()); // nothing left to undo
    EXPECT_EQ(board->UndoIndex, -1);
    EXPECT_EQ(c->HostDeck, a);
    EXPECT_FALSE(c->Face());
    EXPECT_EQ(afterUndo, 1);
    // The two results mean different things. Undo tells whether more can be undone, so false above
    // still came with a completed step; Redo gives true for success, even when it reaches the end
    // of the list.
    EXPECT_TRUE(board->Redo());
    EXPECT_EQ(c->HostDeck, b);
    EXPECT_TRUE(c->Face());
    EXPECT_EQ(board->UndoIndex, 1);
    EXPECT_EQ(board->MoveCount, 1); // not changed by Undo or Redo
}

TEST_F(UndoTest, TwoMovesOfTheSameCardAreTwoSteps)
{
    // The player moves a card and later moves the same card on: each Undo takes back
    // one of the moves, and Redo brings them back one at a time. Only a turn joins a
    // card's records into one step, whichever comes first.
    TDeck* d = board->AddDeck();
    d->SetVLeft(200);
    TCard* c = put(a, 5, Hearts, false);
    c->SetFace(true); // turned up, then moved: one step
    b->MoveCard(c);
    d->MoveCard(c);
    // Record 0 is the turn, 1 the move to b and 2 the move to d. The first Undo takes back record
    // 2 alone; the second takes 1 and 0 together, since a turn joins the move next to it.
    ASSERT_EQ(board->UndoList.size(), 3u);
    EXPECT_TRUE(board->Undo());
    EXPECT_EQ(c->HostDeck, b);
    EXPECT_EQ(board->UndoIndex, 1);
    EXPECT_FALSE(board->Undo());
    EXPECT_EQ(c->HostDeck, a);
    EXPECT_FALSE(c->Face());
    EXPECT_TRUE(board->Redo());
    EXPECT_EQ(c->HostDeck, b);
    EXPECT_TRUE(c->Face());
    EXPECT_EQ(board->UndoIndex, 1);
    EXPECT_TRUE(board->Redo());
    EXPECT_EQ(c->HostDeck, d);
    EXPECT_EQ(board->UndoIndex, 2);
}

// The turn names another card than the move, so the two stay separate steps unless they lie
// between a group's begin and end records.
TEST_F(UndoTest, TurnOfTheUncoveredCardIsASecondStepUnlessGrouped)
{
    TCard* under = put(a, 1, Spades, false);
    TCard* c = put(a, 5, Hearts);
    b->MoveCard(c);
    under->SetFace(true);
    EXPECT_TRUE(board->Undo()); // the turn alone
    EXPECT_FALSE(under->Face());
    EXPECT_EQ(c->HostDeck, b);
    board->Undo();
    EXPECT_EQ(c->HostDeck, a);

    // The same with the turn made by the receiving pile's handler: one group.
    board->ClearUndo();
    b->OnAfterMove.Set([&](TDeck* s, TDeck*, TCard*) {
        if (s->TopCard && !s->TopCard->Face())
            s->TopCard->SetFace(true);
    });
    // The handler runs as part of this move, and the board wraps both in a group: begin, move,
    // turn, end, which gives the four records expected below.
    b->MoveCard(c);
    EXPECT_TRUE(under->Face());
    EXPECT_EQ(board->UndoList.size(), 4u);
    EXPECT_FALSE(board->Undo());
    EXPECT_FALSE(under->Face());
    EXPECT_EQ(c->HostDeck, a);
    board->Redo();
    EXPECT_TRUE(under->Face());
    EXPECT_EQ(c->HostDeck, b);
    EXPECT_EQ(board->UndoIndex, 3) << "Redo of a group rests on its end record";
}

TEST_F(UndoTest, GroupWithMoveTurnAndRotationIsOneStep)
{
    board->SetRotation_Counter(1);
    TCard* under = put(a, 2, Clubs, false);
    TCard* c = put(a, 3, Clubs);
    int during = 0;
    // The piles come in the direction of travel: when a move from a to b is undone, the source is
    // b and the destination a. Redo gives them the other way round.
    board->OnDuringUndo.Set([&](TDeck* s, TDeck* d, TCard* x) {
        EXPECT_EQ(s, b);
        EXPECT_EQ(d, a);
        EXPECT_EQ(x, c);
        EXPECT_EQ(x->HostDeck, b) << "fired before the card moves";
        ++during;
    });
    board->OnDuringRedo.Set([&](TDeck* s, TDeck* d, TCard* x) {
        EXPECT_EQ(s, a);
        EXPECT_EQ(d, b);
        EXPECT_EQ(x, c);
        ++during;
    });
    board->BeginMoveGroup();
    b->MoveCard(c);
    under->SetFace(true);
    board->SetRotation_Counter(2);
    // The counter is raised before the rotation is recorded. Undoing the record lowers it by one,
    // from 2 to 1, and redoing it raises it to 2 again.
    board->RecordRotation();
    board->EndMoveGroup();
    EXPECT_EQ(board->MoveCount, 1);
    EXPECT_FALSE(board->Undo());
    EXPECT_EQ(c->HostDeck, a);
    EXPECT_FALSE(under->Face());
    EXPECT_EQ(board->Rotation_Counter(), 1);
    EXPECT_TRUE(board->Redo());
    EXPECT_EQ(c->HostDeck, b);
    EXPECT_TRUE(under->Face());
    EXPECT_EQ(board->Rotation_Counter(), 2);
    // One call for Undo and one for Redo: in this group only the card's move raises these events,
    // not the turn or the rotation.
    EXPECT_EQ(during, 2);
    // Recording must be on again after a step, or later moves would leave no record; the animation
    // setting has to come back as well.
    EXPECT_TRUE(board->Recording);
    EXPECT_TRUE(board->AnimateMoves);
    EXPECT_EQ(afterUndo, 1);
    EXPECT_EQ(afterRedo, 1);
}

TEST_F(UndoTest, PileTransferLooksAndCounters)
{
    TDeck* stock = board->AddDeck();
    stock->SetShowEmpty(2);
    board->Rotation_Number = 3;
    for (int r = 1; r <= 3; ++r)
        put(a, r, Diamonds);
    // The counter is set to its new value before the pile is transferred. The transfer record
    // carries the count with it, so Undo lowers 2 to 1 without a rotation record.
    board->SetRotation_Counter(2);
    stock->MovePile(a, true);
    EXPECT_EQ(board->MoveCount, 1);
    board->Undo();
    // The text lists a pile from the bottom card up, with face-down cards in brackets. Turning 14
    // 15 16 over onto the stock therefore reads (16) (15) (14), and Undo has to reverse both order
    // and faces.
    EXPECT_EQ(describe(a), "14 15 16");
    EXPECT_EQ(stock->ShowEmpty(), 3);
    EXPECT_EQ(board->Rotation_Counter(), 1);
    board->Redo();
    EXPECT_EQ(describe(stock), "(16) (15) (14)");
    EXPECT_EQ(board->Rotation_Counter(), 2);
    EXPECT_EQ(stock->ShowEmpty(), 3) << "2 only when the counter reaches the number";
    board->Undo();
    board->SetRotation_Counter(2);
    board->Rotation_Number = 2;
    board->SetRotation_Counter(1);
    // Redo raises the counter from 1 to 2, which now equals Rotation_Number, so the emptied-stock
    // look becomes 2 instead of 3.
    board->Redo();
    EXPECT_EQ(board->Rotation_Counter(), 2);
    EXPECT_EQ(stock->ShowEmpty(), 2);

    // A counter of -1 is not counted either way and leaves the look alone.
    board->Undo();
    board->SetRotation_Counter(-1);
    stock->SetShowEmpty(5);
    board->Redo();
    EXPECT_EQ(board->Rotation_Counter(), -1);
    EXPECT_EQ(stock->ShowEmpty(), 5);
    // Undo sets the look to 3 even with a counter of -1; only Redo left the 5 in place.
    board->Undo();
    EXPECT_EQ(board->Rotation_Counter(), -1);
    EXPECT_EQ(stock->ShowEmpty(), 3);
}

TEST_F(UndoTest, NewRecordDropsTheRedoTailAndEndsAreReported)
{
    // With no history both calls still raise their events, and their results differ: false from
    // Undo, true from Redo.
    EXPECT_FALSE(board->Undo());
    EXPECT_EQ(afterUndo, 1);
    EXPECT_TRUE(board->Redo());
    EXPECT_EQ(afterRedo, 1);
    for (int r = 1; r <= 3; ++r)
        put(a, r, Hearts);
    b->MoveCard(a->TopCard);
    b->MoveCard(a->TopCard);
    b->MoveCard(a->TopCard);
    board->Undo();
    board->Undo();
    EXPECT_EQ(board->UndoIndex, 0);
    // After two Undos record 0 is in effect and records 1 and 2 wait for Redo. The new move
    // replaces those two, leaving a list of two with the index at 1.
    a->MoveCard(b->TopCard);
    ASSERT_EQ(board->UndoList.size(), 2u);
    EXPECT_EQ(board->UndoList[1].SourceID, b->DeckID());
    EXPECT_TRUE(board->Redo()); // nothing to redo
    EXPECT_EQ(board->UndoIndex, 1);

    board->SnapshotList = board->UndoList;
    board->SnapshotIndex = board->UndoIndex;
    // Clearing the history also empties the snapshot and puts its index to -1, as a snapshot kept
    // from before would describe moves the board no longer knows.
    board->ClearUndo();
    EXPECT_TRUE(board->UndoList.empty());
    EXPECT_TRUE(board->SnapshotList.empty());
    EXPECT_EQ(board->SnapshotIndex, -1);
    EXPECT_EQ(board->UndoIndex, -1);
}

TEST_F(UndoTest, NothingChangesWhileCardsMoveOrAGroupIsOpen)
{
    put(a, 1, Hearts);
    b->MoveCard(a->TopCard);
    // While the context is marked busy, Undo and Redo leave index and cards as they are, so the
    // same call works once the mark is cleared.
    ctx->DuzizBusy = true;
    board->Undo();
    EXPECT_EQ(board->UndoIndex, 0);
    EXPECT_EQ(b->DuzizCount(), 1);
    ctx->DuzizBusy = false;
    board->Undo();
    ctx->DuzizBusy = true;
    board->Redo();
    EXPECT_EQ(board->UndoIndex, -1);
    EXPECT_EQ(a->DuzizCount(), 1);
    ctx->DuzizBusy = false;

    board->BeginMoveGroup();
    board->Redo();
    EXPECT_EQ(a->DuzizCount(), 1);
    board->Undo();
    EXPECT_EQ(board->UndoIndex, 0) << "the open group's begin record stays";
    board->EndMoveGroup();
}

TEST_F(UndoTest, RecordsThatDoNotMatchTheTableStopSafely)
{
    TCard* c = put(a, 1, Hearts);
    // A move that names a card lying elsewhere, a missing pile and a missing card.
    board->RecordMove(b->DeckID(), a->DeckID(), false, card(2, Hearts)->CardID(), 0, 0, false);
    // Undo looks for the card on the record's destination pile, and this card isn't on a. The step
    // fails with the index still at 0, so a failed Undo doesn't move through the history.
    EXPECT_FALSE(board->Undo());
    EXPECT_EQ(board->UndoIndex, 0);
    EXPECT_EQ(c->HostDeck, a);
    board->ClearUndo();
    board->RecordMove(b->DeckID(), 77, false, c->CardID(), 0, 0, false);
    EXPECT_FALSE(board->Undo());
    board->ClearUndo();
    board->RecordMove(0, 0, true, 200, 0, 0, false); // a turn of a card that does not exist
    EXPECT_FALSE(board->Undo());
    board->ClearUndo();
    board->RecordPileTransfer(b->DeckID(), 99, false);
    EXPECT_FALSE(board->Undo());
    EXPECT_TRUE(board->Recording);

    // Redo: a missing pile fails without an event, a missing card fails with one.
    board->UndoList = {TUndoRecord{}};
    board->UndoList[0].SourceID = a->DeckID();
    board->UndoList[0].DestID = 99;
    board->UndoList[0].CardID = static_cast<std::uint8_t>(c->CardID());
    // With the index at -1, record 0 is the next one for Redo. The list is filled directly here
    // because the record has to name piles and cards that a real move could not.
    board->UndoIndex = -1;
    const int made = madeMove;
    EXPECT_FALSE(board->Redo());
    EXPECT_EQ(madeMove, made);
    EXPECT_EQ(board->UndoIndex, -1);
    board->UndoList[0].DestID = static_cast<std::uint8_t>(b->DeckID());
    board->UndoList[0].CardID = 150;
    EXPECT_FALSE(board->Redo());
    EXPECT_EQ(madeMove, made + 1);
    EXPECT_EQ(c->HostDeck, a);
    EXPECT_TRUE(board->Recording);

    // Records onto the card's own pile (a crafted saved game) fail both ways at once,
    // a card in the middle of the pile included, and a pile transfer onto itself too.
    TCard* middle = put(a, 2, Spades);
    put(a, 3, Spades);
    const std::string before = describe(a);
    // One card lies in the middle of the pile and one at its bottom. Source and destination are
    // the same pile, so taking the card out and adding it again would change the order; the
    // unchanged text below shows that nothing was moved.
    for (int cardID : {middle->CardID(), c->CardID()}) {
        board->UndoList = {TUndoRecord{}};
        board->UndoList[0].SourceID = static_cast<std::uint8_t>(a->DeckID());
        board->UndoList[0].DestID = static_cast<std::uint8_t>(a->DeckID());
        board->UndoList[0].CardID = static_cast<std::uint8_t>(cardID);
        board->UndoIndex = -1;
        EXPECT_FALSE(board->Redo());
        EXPECT_EQ(board->UndoIndex, -1);
        board->UndoIndex = 0;
        EXPECT_FALSE(board->Undo());
        EXPECT_EQ(board->UndoIndex, 0);
    }
    board->UndoList[0] = TUndoRecord{};
    board->UndoList[0].Kind = TUndoRecord::PileTransfer;
    board->UndoList[0].SourceID = static_cast<std::uint8_t>(a->DeckID());
    board->UndoList[0].DestID = static_cast<std::uint8_t>(a->DeckID());
    board->UndoIndex = -1;
    EXPECT_FALSE(board->Redo());
    EXPECT_EQ(board->UndoIndex, -1);
    board->UndoIndex = 0;
    EXPECT_FALSE(board->Undo());
    EXPECT_EQ(describe(a), before);
    EXPECT_TRUE(board->Recording);
}

TEST_F(UndoTest, AnEmptyGroupIsAStepOfItsOwn)
{
    TCard* c = put(a, 1, Hearts);
    b->MoveCard(c);
    board->BeginMoveGroup();
    board->EndMoveGroup();
    // The history is a move at 0, then begin at 1 and end at 2. This Undo steps over the pair only
    // and stops at 0 with the card still on b.
    board->Undo(); // only the empty group
    EXPECT_EQ(board->UndoIndex, 0);
    EXPECT_EQ(c->HostDeck, b);
    board->Undo();
    EXPECT_EQ(c->HostDeck, a);
    board->Redo();
    EXPECT_EQ(c->HostDeck, b);
    board->Redo(); // only the empty group
    EXPECT_EQ(board->UndoIndex, 2);
    EXPECT_EQ(c->HostDeck, b);
}

#ifndef NDEBUG
TEST_F(UndoTest, HistoryLimitsAssertInDebugBuilds)
{
    // The statement of a death test runs in a child process, so the piles added there don't reach
    // this board. The text is matched against the error output of the failed assertion.
    EXPECT_DEATH(
        {
            for (int i = 0; i < 300; ++i)
                board->AddDeck();
        },
        "255");
    // Transferring onto a pile that already holds a card is refused, because the record names only
    // the two piles and can't tell which cards had been there before.
    EXPECT_DEATH(
        {
            put(a, 1, Clubs);
            put(b, 2, Clubs);
            b->MovePile(a, false);
        },
        "cannot be undone");
}
#endif

// --- the seeded random round trip ---

// A table of its own: 52 cards dealt from one seed onto eight piles.
class Table {
public:
    static constexpr int Piles = 8;

    // Builds the same table for the same seed, which is what lets a history from one table be
    // replayed on another. Piles are added in a fixed order, as records refer to them by number.
    explicit Table(std::uint32_t seed)
    {
        for (int suit = 1; suit <= 4; ++suit)
            for (int rank = 1; rank <= 13; ++rank) {
                TCard* c = board.CreateCard();
                c->SetCardFace(face(rank, suit));
                // Numbers the cards 1 to 52 without gaps: suit 2, rank 1 gives 13 + 1 = 14. The
                // invariant check uses these numbers as indexes.
                c->SetCardID((suit - 1) * 13 + rank);
                cards.push_back(c);
            }
        for (int i = 0; i < Piles; ++i) {
            TDeck* d = board.AddDeck();
            d->SetVLeft(80 * i);
            d->SetVShift(i < 5 ? 18 : 1); // five spread columns, three stacked piles
            d->SetVBShift(6);
            piles.push_back(d);
        }
        // Two piles whose handler turns the card uncovered by a move onto them.
        for (TDeck* d : {piles[0], piles[5]})
            d->OnAfterMove.Set([](TDeck* s, TDeck*, TCard*) {
                if (s->TopCard && !s->TopCard->Face())
                    s->TopCard->SetFace(true);
            });
        ScopedRandomSeed scoped(seed);
        TDeck* pack = board.AddDeck();
        for (TCard* c : cards)
            pack->AddCard(c);
        // The deal is kept out of the history, so that undoing everything ends at the dealt table
        // and not at a full pack.
        board.Recording = false;
        // The remainder by 7 deals to piles 0 to 6 and leaves pile 7 empty, so a whole pile can be
        // turned over from the first step on.
        for (int i = 0; pack->TopCard; ++i)
            piles[static_cast<size_t>(i % (Piles - 1))]->DealFrom(pack, 1 + Random(pack->DuzizCount()), Random(3) == 0);
        board.Recording = true;
        board.SetRotation_Counter(0);
        // Far above what 250 steps can reach at one count each, so the counter never equals the
        // number during play.
        board.Rotation_Number = 1000;
        board.ClearUndo();
    }

    // Cards, piles and faces, and the redeal counter.
    std::vector<std::string> position() const
    {
        std::vector<std::string> out;
        for (const TDeck* d : piles) {
            std::string s;
            // The walk goes from the top card down, but each card is put in front of the text, so
            // it reads from the bottom up: card 14 face up under card 15 face down gives 14+ 15-.
            for (TCard* c = d->TopCard; c; c = c->CardBelow)
                s = std::to_string(c->CardID()) + (c->Face() ? "+" : "-") + " " + s;
            out.push_back(s);
        }
        out.push_back("rot " + std::to_string(board.Rotation_Counter()));
        return out;
    }

    // Every card lies in exactly one pile, and each pile's chain, count and cards agree.
    void checkInvariants() const
    {
        // One slot for each card number, with slot 0 unused. A lost card leaves a 0 and a doubled
        // one a 2, which a total of 52 alone could miss.
        std::vector<int> seen(cards.size() + 1, 0);
        int total = 0;
        for (const TDeck* d : piles) {
            int n = 0;
            for (TCard* c = d->TopCard; c; c = c->CardBelow) {
                // A failed ASSERT leaves only this function, which must return void for it; the
                // calling test goes on with the failure noted.
                ASSERT_EQ(c->HostDeck, d);
                ++seen[static_cast<size_t>(c->CardID())];
                ++n;
            }
            ASSERT_EQ(n, d->DuzizCount());
            total += n;
        }
        ASSERT_EQ(total, 52);
        for (size_t id = 1; id < seen.size(); ++id)
            ASSERT_EQ(seen[id], 1) << "card " << id;
    }

    TDeck* pile(int i) { return piles[static_cast<size_t>(i)]; }
    // Draws until a pile fits. Asking for a pile with cards ends because the 52 cards always lie
    // on some of these piles.
    TDeck* randomPile(bool nonEmpty)
    {
        for (;;) {
            TDeck* d = pile(Random(Piles));
            if (!nonEmpty || d->TopCard)
                return d;
        }
    }

    // A random move of a random card (with the cards on it) or a random turn of a top card.
    void randomMoveOrTurn()
    {
        if (Random(4) == 0) {
            TCard* top = randomPile(true)->TopCard;
            top->SetFace(!top->Face());
            return;
        }
        TDeck* s = randomPile(true);
        // Card positions start at 1 while Random starts at 0, hence the added one. The destination
        // is drawn again until it differs from the source, since a move onto the card's own pile
        // is not a step that can be replayed.
        TCard* c = s->CardAt(1 + Random(s->DuzizCount()));
        TDeck* d = s;
        while (d == s)
            d = randomPile(false);
        d->MoveCard(c);
    }

    TBoard board;
    std::vector<TCard*> cards;
    std::vector<TDeck*> piles;
};

TEST(UndoRoundTrip, RandomHistoryUndoesToTheDealAndReplaysOnAFreshTable)
{
    ScopedEngineContext ctx;
    for (std::uint32_t seed : {1u, 77u, 20240601u}) {
        Table t(seed);
        const auto deal = t.position();
        // Play gets a seed of its own, so its choices don't repeat the deal's numbers: seed 1
        // plays with 1 * 31 + 5 = 36.
        ScopedRandomSeed play(seed * 31u + 5u);
        // Holds the deal first and then the table after each step, so every place where Undo or
        // Redo may stop can be looked up.
        std::vector<std::vector<std::string>> positions{deal};
        for (int step = 0; step < 250; ++step) {
            switch (Random(6)) {
            case 0: { // a group of a few moves, turns and a counted redeal
                t.board.BeginMoveGroup();
                const int n = 1 + Random(3);
                for (int i = 0; i < n; ++i)
                    t.randomMoveOrTurn();
                if (Random(2) == 0) {
                    t.board.SetRotation_Counter(t.board.Rotation_Counter() + 1);
                    t.board.RecordRotation();
                }
                t.board.EndMoveGroup();
                break;
            }
            case 1: { // a pile turned over onto an empty pile, outside groups
                TDeck* s = t.randomPile(true);
                TDeck* d = nullptr;
                for (int i = 0; i < Table::Piles && !d; ++i)
                    if (!t.pile(i)->TopCard)
                        d = t.pile(i);
                // A transfer needs an empty destination to be undoable. When every pile has cards,
                // the step becomes an ordinary move or turn.
                if (!d) {
                    t.randomMoveOrTurn();
                    break;
                }
                // The counter goes up before the transfer, because undoing the transfer takes one
                // off; without this the undone counter would end below the deal's zero.
                t.board.SetRotation_Counter(t.board.Rotation_Counter() + 1);
                d->MovePile(s, Random(2) == 0);
                break;
            }
            default:
                t.randomMoveOrTurn();
            }
            t.checkInvariants();
            positions.push_back(t.position());
        }
        const auto final = t.position();
        const TUndoList history = t.board.UndoList;
        int kinds[4] = {}, turns = 0, rotations = 0;
        for (const TUndoRecord& r : history) {
            ++kinds[r.Kind];
            turns += r.IsTurn();
            rotations += r.IsRotation();
        }
        // Guards against an empty proof: the random play has to contain enough groups, transfers,
        // turns and rotations for the round trip to exercise them.
        ASSERT_GT(kinds[TUndoRecord::GroupBegin], 10);
        ASSERT_GT(kinds[TUndoRecord::PileTransfer], 3);
        ASSERT_GT(turns, 10);
        ASSERT_GT(rotations, 3);

        // Undo back to the deal; each step lands on an earlier position.
        size_t k = positions.size() - 1;
        int undos = 0;
        // The limit of 1000 ends the loop if the index should stop moving, so such a failure is
        // reported and the test doesn't hang.
        while (t.board.UndoIndex >= 0 && undos < 1000) {
            t.board.Undo();
            ++undos;
            t.checkInvariants();
            const auto now = t.position();
            bool found = false;
            // One Undo can cover several steps of play, such as a move and a later turn of the
            // same card. The search therefore skips positions, but it only goes backwards.
            while (k > 0 && !found) {
                --k;
                found = positions[k] == now;
            }
            ASSERT_TRUE(found) << "seed " << seed << " undo " << undos;
        }
        EXPECT_EQ(t.position(), deal) << "seed " << seed;
        EXPECT_EQ(k, 0u);

        // Redo to the end; each step lands on a later position.
        int redos = 0;
        while (t.board.UndoIndex < static_cast<int>(history.size()) - 1 && redos < 1000) {
            ASSERT_TRUE(t.board.Redo());
            ++redos;
            t.checkInvariants();
            const auto now = t.position();
            bool found = false;
            while (k + 1 < positions.size() && !found) {
                ++k;
                found = positions[k] == now;
            }
            ASSERT_TRUE(found) << "seed " << seed << " redo " << redos;
        }
        // Equal counts show that Redo splits the history into as many steps as Undo did.
        EXPECT_EQ(redos, undos);
        EXPECT_EQ(t.position(), final) << "seed " << seed;

        // The serialised history, with noise in its reserved bytes, replays on a fresh
        // table dealt from the same seed.
        QByteArray bytes = SerializeUndoRecords(history);
        // Goes from record to record and overwrites bytes that carry no field, so a reader that
        // took any of them into account would fail the replay.
        for (qsizetype i = 0; i < bytes.size(); i += TUndoRecord::Size)
            for (int r : {1, 2, 3, 18, 21, 26})
                bytes[i + r] = static_cast<char>(0x5A + r);
        const auto parsed = ParseUndoRecords(bytes);
        ASSERT_TRUE(parsed.has_value());
        // The table seeds its own deal, so the random play before it has no influence; the next
        // check makes sure of the same starting position.
        Table fresh(seed);
        ASSERT_EQ(fresh.position(), deal);
        fresh.board.UndoList = *parsed;
        // Places the loaded history before its first record, so that Redo applies all of it from
        // the deal.
        fresh.board.UndoIndex = -1;
        int replays = 0;
        while (fresh.board.UndoIndex < static_cast<int>(parsed->size()) - 1 && replays < 1000) {
            ASSERT_TRUE(fresh.board.Redo());
            ++replays;
        }
        fresh.checkInvariants();
        EXPECT_EQ(fresh.position(), final) << "seed " << seed;
    }
}

} // namespace
} // namespace orv::test
