// The board's undo history: writing records, grouping, Undo and Redo.
#include "cardtable/AutoPlay.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

namespace {

// Switches recording (and the slide, for a record made without one) off while a
// record is replayed, and back on afterwards whatever happens.
class ReplayScope {
public:
    // A card move honours the record's Animate byte and leaves the slide switched on;
    // turns and pile transfers leave the switch alone.
    enum Kind { CardMove, Other };
    ReplayScope(TBoard& b, Kind kind, bool animate = true) : b_(b), kind_(kind)
    {
        b_.Recording = false;
        if (kind_ == CardMove && !animate)
            b_.AnimateMoves = false;
    }
    ~ReplayScope()
    {
        if (kind_ == CardMove)
            b_.AnimateMoves = true;
        b_.Recording = true;
    }
    ReplayScope(const ReplayScope&) = delete;
    ReplayScope& operator=(const ReplayScope&) = delete;
private:
    TBoard& b_;
    Kind kind_;
};

// Outside a group, a record joins the step of its neighbour when both are about the same
// card (a card moved and then turned, as automatic play does, or turned up and then
// moved), but never two moves: those are the player's two moves of one card, each
// taken back by an Undo of its own.
bool joinsStep(const TUndoRecord& next, const TUndoRecord& done)
{
    return next.Kind == TUndoRecord::Move && next.CardID == done.CardID && !(next.IsCardMove() && done.IsCardMove());
}

} // namespace

void TBoard::appendRecord(const TUndoRecord& r)
{
    UndoList.push_back(r);
    UndoIndex = static_cast<int>(UndoList.size()) - 1;
}

void TBoard::RecordMove(int SourceID, int DestID, bool Flip, int CardID, int Left, int Top, bool Animate)
{
    (void)Top; // accepted, never stored
    DropRedoTail();
    TUndoRecord r;
    r.Kind = TUndoRecord::Move;
    r.SourceID = static_cast<std::uint8_t>(SourceID);
    r.DestID = static_cast<std::uint8_t>(DestID);
    r.Flip = Flip ? 1 : 0;
    r.CardID = static_cast<std::uint8_t>(CardID);
    r.Left = Left;
    r.Animate = Animate ? 1 : 0;
    appendRecord(r);
    LastActionMove = true;
    // A turn is not a move; a move inside a group counts with its group.
    if (!MoveGroupOpen && !Flip)
        ++MoveCount;
    Fire(OnMadeMove);
}

void TBoard::RecordRotation()
{
    DropRedoTail();
    TUndoRecord r;
    r.Kind = TUndoRecord::Move;
    r.Rotation = 1;
    appendRecord(r);
    LastActionMove = true;
    Fire(OnMadeMove);
}

void TBoard::RecordPileTransfer(int SourceID, int DestID, bool Flip)
{
    // Undo and Redo walk a group by its single-card records only.
    ORV_DEBUG_ASSERT(!MoveGroupOpen, "pile transfer recorded inside a move group");
    DropRedoTail();
    TUndoRecord r;
    r.Kind = TUndoRecord::PileTransfer;
    r.SourceID = static_cast<std::uint8_t>(SourceID);
    r.DestID = static_cast<std::uint8_t>(DestID);
    r.Flip = Flip ? 1 : 0;
    appendRecord(r);
    LastActionMove = true;
    if (!MoveGroupOpen)
        ++MoveCount;
    Fire(OnMadeMove);
}

void TBoard::BeginMoveGroup()
{
    if (MoveGroupOpen)
        return;
    MoveGroupOpen = true;
    ++MoveCount; // the whole group is one move
    DropRedoTail();
    TUndoRecord r;
    r.Kind = TUndoRecord::GroupBegin;
    appendRecord(r);
}

void TBoard::EndMoveGroup()
{
    if (!MoveGroupOpen)
        return;
    MoveGroupOpen = false;
    TUndoRecord r;
    r.Kind = TUndoRecord::GroupEnd;
    appendRecord(r);
}

void TBoard::DropRedoTail()
{
    const size_t keep = static_cast<size_t>(UndoIndex + 1);
    if (UndoList.size() > keep)
        UndoList.resize(keep);
}

void TBoard::ClearUndo()
{
    UndoList.clear();
    UndoList.shrink_to_fit();
    UndoList.reserve(800);
    UndoIndex = -1;
    SnapshotList.clear();
    SnapshotList.shrink_to_fit();
    SnapshotList.reserve(800);
    SnapshotIndex = -1;
}

void TBoard::unselectForHistory()
{
    if (EngineContext::current().HoverHighlight)
        SetHighLightedDeck(nullptr);
}

TBoard::Step TBoard::undoRecord(const TUndoRecord& r)
{
    if (r.Kind != TUndoRecord::Move)
        return Step::Ok;
    if (r.Rotation != 0) {
        if (Rotation_Counter() >= 0)
            SetRotation_Counter(Rotation_Counter() - 1);
        return Step::Ok;
    }
    TCard* card = FindCardByID(this, r.CardID);
    if (!card)
        return Step::Failed;
    if (r.Flip != 0) {
        ReplayScope scope(*this, ReplayScope::Other);
        card->SetFace(!card->Face());
        return Step::Ok;
    }
    TDeck* source = FindDeckByID(this, r.SourceID);
    TDeck* dest = FindDeckByID(this, r.DestID);
    // A history that does not match the table is not replayed into it; a move onto the
    // card's own pile was never made by play.
    if (!source || !dest || source == dest || card->HostDeck != dest)
        return Step::Failed;
    if (OnDuringUndo)
        OnDuringUndo(dest, source, card);
    ReplayScope scope(*this, ReplayScope::CardMove, r.Animate != 0);
    source->MoveCard(card);
    return Step::Ok;
}

TBoard::Step TBoard::redoRecord(const TUndoRecord& r)
{
    if (r.Kind != TUndoRecord::Move)
        return Step::Ok;
    if (r.Rotation != 0) {
        if (Rotation_Counter() >= 0)
            SetRotation_Counter(Rotation_Counter() + 1);
        return Step::Ok;
    }
    if (r.Flip != 0) {
        TCard* card = FindCardByID(this, r.CardID);
        if (!card)
            return Step::Failed;
        ReplayScope scope(*this, ReplayScope::Other);
        card->SetFace(!card->Face());
        return Step::Ok;
    }
    TDeck* source = FindDeckByID(this, r.SourceID);
    TDeck* dest = FindDeckByID(this, r.DestID);
    if (!source || !dest)
        return Step::NoPile;
    TCard* card = FindCardByID(this, r.CardID);
    if (!card || card->HostDeck != source || source == dest)
        return Step::Failed;
    if (OnDuringRedo)
        OnDuringRedo(source, dest, card);
    ReplayScope scope(*this, ReplayScope::CardMove, r.Animate != 0);
    dest->MoveCard(card);
    return Step::Ok;
}

bool TBoard::Undo()
{
    // While cards are in motion the replayed moves would do nothing while the index
    // moved on; while a group is open the step being undone is not finished.
    if (EngineContext::current().DuzizBusy || MoveGroupOpen)
        return UndoIndex >= 0;
    unselectForHistory();
    if (SelectedDeck) {
        if (SelectedDeck->TopCard)
            SelectedDeck->TopCard->SetSelected(false);
        SelectedDeck = nullptr;
    }
    LastActionMove = false;
    LastActionUndo = true;
    auto finish = [this]() {
        Fire(OnAfterUndo);
        Fire(OnMadeMove);
        return UndoIndex >= 0;
    };
    if (UndoIndex >= static_cast<int>(UndoList.size()))
        UndoIndex = static_cast<int>(UndoList.size()) - 1;
    if (UndoIndex < 0) {
        finish();
        return false;
    }
    TUndoRecord r = UndoList[static_cast<size_t>(UndoIndex)];
    if (r.Kind == TUndoRecord::PileTransfer) {
        TDeck* source = FindDeckByID(this, r.SourceID);
        TDeck* dest = FindDeckByID(this, r.DestID);
        if (!source || !dest || source == dest)
            return false;
        {
            ReplayScope scope(*this, ReplayScope::Other);
            if (Rotation_Counter() >= 0)
                SetRotation_Counter(Rotation_Counter() - 1);
            dest->SetShowEmpty(3);
            source->MovePile(dest, r.Flip != 0);
        }
        --UndoIndex;
        return finish();
    }
    bool inGroup = false;
    if (r.Kind == TUndoRecord::GroupEnd) {
        inGroup = true;
        if (--UndoIndex < 0) {
            finish();
            return false;
        }
        r = UndoList[static_cast<size_t>(UndoIndex)];
    }
    for (;;) {
        if (inGroup && r.Kind == TUndoRecord::GroupBegin) {
            // An empty group: nothing to take back but its ends.
            --UndoIndex;
            return finish();
        }
        if (undoRecord(r) != Step::Ok)
            return false;
        const TUndoRecord done = r;
        if (--UndoIndex < 0) {
            finish();
            return false;
        }
        r = UndoList[static_cast<size_t>(UndoIndex)];
        if (r.Kind == TUndoRecord::GroupBegin) {
            --UndoIndex;
            return finish();
        }
        if (!inGroup && !joinsStep(r, done))
            return finish();
    }
}

bool TBoard::Redo()
{
    if (EngineContext::current().DuzizBusy || MoveGroupOpen)
        return true;
    unselectForHistory();
    LastActionUndo = false;
    LastActionMove = true;
    const int last = static_cast<int>(UndoList.size()) - 1;
    auto finish = [this]() {
        Fire(OnAfterRedo);
        Fire(OnMadeMove);
        return true;
    };
    if (UndoIndex > last)
        UndoIndex = last;
    if (++UndoIndex > last) {
        --UndoIndex;
        return finish();
    }
    TUndoRecord r = UndoList[static_cast<size_t>(UndoIndex)];
    if (r.Kind == TUndoRecord::PileTransfer) {
        TDeck* source = FindDeckByID(this, r.SourceID);
        TDeck* dest = FindDeckByID(this, r.DestID);
        if (!source || !dest || source == dest) {
            --UndoIndex;
            return false;
        }
        if (Rotation_Counter() >= 0) {
            SetRotation_Counter(Rotation_Counter() + 1);
            if (Rotation_Counter() == Rotation_Number)
                dest->SetShowEmpty(2);
        }
        {
            ReplayScope scope(*this, ReplayScope::Other);
            dest->MovePile(source, r.Flip != 0);
        }
        return finish();
    }
    bool inGroup = false;
    if (r.Kind == TUndoRecord::GroupBegin) {
        inGroup = true;
        if (++UndoIndex > last) {
            --UndoIndex;
            return finish();
        }
        r = UndoList[static_cast<size_t>(UndoIndex)];
    }
    for (;;) {
        if (inGroup && r.Kind == TUndoRecord::GroupEnd)
            return finish(); // an empty group
        const Step step = redoRecord(r);
        if (step != Step::Ok) {
            // The index stays on the last record that was replayed.
            --UndoIndex;
            if (step == Step::Failed)
                Fire(OnMadeMove);
            return false;
        }
        const TUndoRecord done = r;
        if (++UndoIndex > last) {
            --UndoIndex;
            return finish();
        }
        r = UndoList[static_cast<size_t>(UndoIndex)];
        if (r.Kind == TUndoRecord::GroupEnd)
            return finish();
        if (!inGroup && !joinsStep(r, done)) {
            --UndoIndex;
            return finish();
        }
    }
}

} // namespace orv
