/*
 * Drives a DragController with presses, moves and releases as a window would, and checks the board
 * after each gesture. The shared fixture builds two spread piles whose handlers count the
 * questions they are asked. A typical gesture presses on a card, pulls it past the threshold so
 * that the group is lifted, moves it over a target that accepts or refuses, and releases it; the
 * group then joins the target or slides back home. The tests compare piles, the undo list, the
 * collected frames and the counters. Counters and settings carry over within a test, so the order
 * of the gestures matters.
 */
#include "DragClickFixture.h"

#include "cardtable/DragSprite.h"
#include "platform/Clock.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace orv::test {
namespace {

constexpr Qt::MouseButtons LeftHeld = Qt::LeftButton;
constexpr Qt::MouseButtons NoneHeld = Qt::NoButton;
constexpr Qt::KeyboardModifiers NoMods = Qt::NoModifier;

// src: K(down) 9 8 spread at x 0; dst: 10 spread at x 200.
class DragTest : public PointerTest {
protected:
    DragTest()
    {
        ctx->DragToMove = true;
        src = board->AddDeck();
        src->SetVShift(20);
        dst = board->AddDeck();
        dst->SetVLeft(200);
        dst->SetVShift(20);
        king = put(src, 13, Spades, false);
        nine = put(src, 9, Hearts);
        eight = put(src, 8, Clubs);
        ten = put(dst, 10, Spades);
        // The answer is read from dstAccepts when the question comes, so a test can change the
        // pile's mind between two moves.
        dst->OnAddWithRule.Set([this](TDeck*, TCard*&, bool& Action, bool) {
            ++dstAsked;
            Action = dstAccepts;
        });
        // The own pile would accept if it were asked. A refused drop on it therefore shows that
        // the controller refuses by itself, and srcAsked shows that no question was put.
        src->OnAddWithRule.Set([this](TDeck*, TCard*&, bool& Action, bool) {
            ++srcAsked;
            Action = true;
        });
        src->OnAfterDragCancelled.Set([this](TDeck* d) {
            EXPECT_EQ(d, src);
            ++cancelled;
        });
    }

    // The default point lies 10 pixels below the card's top, inside the 20 pixel strip that stays
    // visible when another card covers it.
    QPoint at(const TBoardItem* item, int x = 20, int y = 10) const { return item->Pos() + QPoint(x, y); }
    // Press on the card and pull it past the threshold.
    void pickUp(TCard* c, Qt::KeyboardModifiers mods = NoMods)
    {
        dc.press(Qt::LeftButton, LeftHeld, mods, at(c));
        // 6 pixels is one more than the larger threshold of 5, so the pull starts a drag under
        // either setting. The grip is then 26 pixels from the card's left edge.
        dc.move(LeftHeld, mods, at(c, 20 + 6, 10));
    }
    void dragTo(QPoint p) { dc.move(LeftHeld, NoMods, p); }
    void dropAt(QPoint p)
    {
        dc.move(LeftHeld, NoMods, p);
        dc.release(Qt::LeftButton, NoneHeld, NoMods, p);
    }

    // Slide frames are paced by the clock: a fake one keeps the tests fast and lets them
    // measure the pacing.
    FakeClock clock;
    ScopedClock useClock{clock};
    DragController dc{*board};
    TDeck* src = nullptr;
    TDeck* dst = nullptr;
    TCard *king = nullptr, *nine = nullptr, *eight = nullptr, *ten = nullptr;
    int dstAsked = 0, srcAsked = 0, cancelled = 0;
    bool dstAccepts = true;
};

// The threshold the player's way of moving cards gives: 5 pixels where clicks move cards
// too, 1 where dragging is the only way.
TEST_F(DragTest, APullOfTheThresholdStartsNoDragOnePixelMoreDoes)
{
    const std::pair<int, QPoint> cases[] = {{5, QPoint(1, 0)}, {5, QPoint(0, 1)}, {5, QPoint(-1, 0)}, {5, QPoint(0, -1)},
                                            {1, QPoint(1, 0)}, {1, QPoint(0, 1)}, {1, QPoint(-1, 0)}, {1, QPoint(0, -1)}};
    for (const auto& [threshold, step] : cases) {
        SCOPED_TRACE(threshold);
        ctx->DragThreshold = threshold;
        startScenario();
        // The point (30, 30) lies far enough inside the eight that a pull of 6 pixels in any of
        // the four directions stays within its outline, so the release falls on the group's own
        // pile.
        dc.press(Qt::LeftButton, LeftHeld, NoMods, at(eight, 30, 30));
        dc.move(LeftHeld, NoMods, at(eight, 30, 30) + step * threshold);
        EXPECT_FALSE(dc.dragging());
        EXPECT_FALSE(ctx->DuzizBusy);
        dc.move(LeftHeld, NoMods, at(eight, 30, 30) + step * (threshold + 1));
        ASSERT_TRUE(dc.dragging());
        EXPECT_EQ(dc.dragCard(), eight);
        EXPECT_TRUE(ctx->DuzizBusy);
        EXPECT_FALSE(ctx->DragArmed);
        EXPECT_EQ(eight->DragSource, src);
        EXPECT_FALSE(eight->Visible()) << "the group is lifted";
        dc.release(Qt::LeftButton, NoneHeld, NoMods, at(eight, 30, 30) + step * (threshold + 1));
        EXPECT_FALSE(dc.dragging());
        EXPECT_TRUE(eight->Visible());
        EXPECT_EQ(eight->HostDeck, src);
        expectBoardSound();
    }
    EXPECT_EQ(cancelled, 8);
}

TEST_F(DragTest, OnlyTheLeftButtonAloneStartsADragOfAFaceUpGroup)
{
    struct Case {
        const char* name;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers mods;
    };
    const Case blocked[] = {
        {"shift", LeftHeld, Qt::ShiftModifier},
        {"ctrl", LeftHeld, Qt::ControlModifier},
        {"alt", LeftHeld, Qt::AltModifier},
        {"both buttons", Qt::LeftButton | Qt::RightButton, NoMods},
    };
    const QPoint away(700, 500); // no click on release
    for (const Case& k : blocked) {
        SCOPED_TRACE(k.name);
        dc.press(Qt::LeftButton, LeftHeld, k.mods, at(eight));
        // The pull of 20 by 30 pixels is well past the threshold, so what stops the drag is the
        // modifier or the second button.
        dc.move(k.buttons, k.mods, at(eight, 40, 40));
        EXPECT_FALSE(dc.dragging());
        dc.release(Qt::LeftButton, NoneHeld, k.mods, away);
        // (Ctrl + left moves the card to its next target on release: take it back.)
        while (board->UndoIndex >= 0)
            board->Undo();
        ASSERT_EQ(eight->HostDeck, src);
    }
    // The other conditions, each alone.
    auto tryDrag = [&](TCard* c) {
        dc.press(Qt::LeftButton, LeftHeld, NoMods, at(c));
        dc.move(LeftHeld, NoMods, at(c, 40, 40));
        const bool started = dc.dragging();
        dc.release(Qt::LeftButton, NoneHeld, NoMods, away);
        return started;
    };
    eight->SetFace(false);
    EXPECT_FALSE(tryDrag(nine)) << "a face-down card in the group";
    eight->SetFace(true);
    src->Draggable = false;
    EXPECT_FALSE(tryDrag(eight)) << "pile not draggable";
    src->Draggable = true;
    ctx->DragToMove = false;
    EXPECT_FALSE(tryDrag(eight)) << "dragging switched off";
    // The way of moving cards changed while the button is held (the options opened
    // from the keyboard): a press made without dragging arms nothing, and dragging
    // switched off stops a press made with it.
    for (const bool dragAtPress : {false, true}) {
        ctx->DragToMove = dragAtPress;
        dc.press(Qt::LeftButton, LeftHeld, NoMods, at(eight));
        ctx->DragToMove = !dragAtPress;
        dc.move(LeftHeld, NoMods, at(eight, 40, 40));
        EXPECT_FALSE(dc.dragging()) << (dragAtPress ? "dragging switched off after the press"
                                                    : "dragging switched on after the press");
        dc.release(Qt::LeftButton, NoneHeld, NoMods, away);
    }
    ctx->DragToMove = true;
    board->SelectedDeck = dst;
    EXPECT_FALSE(tryDrag(eight)) << "another pile is selected for a click move";
    board->SelectedDeck = nullptr;
    src->OnDragSelect.Set([](TCard*, bool& Action) { Action = false; });
    EXPECT_FALSE(tryDrag(nine)) << "the pick-up question refuses";
    src->OnDragSelect.Clear();
    EXPECT_FALSE(tryDrag(nine)) << "without OnDragSelect only the top card";
    // The eight can be dragged again, which shows that the settings changed above were put back
    // and that tryDrag does report a drag when there is one.
    EXPECT_TRUE(tryDrag(eight));
}

TEST_F(DragTest, DoubleClickBlocksTheDragUntilRelease)
{
    int doubles = 0;
    src->OnDoubleSelect.Set([&](TDeck*) { ++doubles; });
    dc.press(Qt::LeftButton, LeftHeld, NoMods, at(eight));
    dc.release(Qt::LeftButton, NoneHeld, NoMods, at(eight));
    EXPECT_EQ(board->SelectedDeck, src) << "the first click selects";
    // Qt sends the second press of a double click as a double-click event, so the sequence is
    // press, release, double click, release.
    dc.doubleClick(Qt::LeftButton, LeftHeld, NoMods, at(eight));
    EXPECT_EQ(doubles, 1);
    dc.move(LeftHeld, NoMods, at(eight, 40, 40));
    EXPECT_FALSE(dc.dragging());
    dc.release(Qt::LeftButton, NoneHeld, NoMods, at(eight, 40, 40));
    EXPECT_FALSE(ctx->DoubleClickSeen);
}

// Every way a player moves a card holds the check timer of the board it is played on
// while the move runs and lets it go afterwards, also when another board was opened
// since (a game reopened in a session of its own), whether that one is still open or
// closed again. The other board's timer stays as it was.
TEST_F(DragTest, EveryMoveHoldsAndReleasesTheCheckTimerOfItsOwnBoard)
{
    struct Way {
        const char* name;
        std::function<void()> move;
    };
    const Way ways[] = {
        {"click and click", [&] { eight->Click(); dst->Click(); }},
        {"right-click move", [&] { ClickMoveCard(eight); }},
        {"double click",
         [&] {
             dc.press(Qt::LeftButton, LeftHeld, NoMods, at(eight));
             dc.release(Qt::LeftButton, NoneHeld, NoMods, at(eight));
             dc.doubleClick(Qt::LeftButton, LeftHeld, NoMods, at(eight));
             dc.release(Qt::LeftButton, NoneHeld, NoMods, at(eight));
         }},
        {"drag",
         [&] {
             ctx->DragToMove = true;
             pickUp(eight);
             dropAt(at(ten));
         }},
    };
    src->OnDoubleSelect.Set([&](TDeck*) { dst->MoveCard(eight); });
    TTimer* own = installCheckHandler();
    // Stays empty if OnAfterMove never ran, and otherwise holds the timer's state as seen from
    // inside the move. A plain bool could not tell a missed event from a timer that was held.
    std::optional<bool> onDuringMove;
    dst->OnAfterMove.Set([&](TDeck*, TDeck*, TCard*) { onDuringMove = own->Enabled(); });
    for (const bool otherKept : {true, false})
        for (const bool ownOn : {true, false})
            for (const Way& way : ways) {
                SCOPED_TRACE(std::string(way.name) + (otherKept ? ", another board open" : ", another board closed")
                             + (ownOn ? ", timer running" : ", timer off as Undo leaves it"));
                // Created on each pass, after the tested board, so that it is the newer of the
                // two. A move that reached for the latest board would touch the wrong timer, or
                // that of a closed board.
                auto other = std::make_unique<TBoard>();
                other->CheckTimer()->SetOnTimer([] {}); // its game's handler, the timer off
                if (!otherKept)
                    other.reset();
                own->SetEnabled(ownOn);
                onDuringMove.reset();
                way.move();
                ASSERT_EQ(eight->HostDeck, dst);
                EXPECT_EQ(onDuringMove, std::optional<bool>(false)) << "held while the move runs";
                // Expected on in both cases: letting go switches the timer on even where it was
                // off before the move, so this is not a return to the earlier state.
                EXPECT_TRUE(own->Enabled()) << "let go after the move";
                if (other) {
                    EXPECT_FALSE(other->CheckTimer()->Enabled()) << "the other board's timer is left alone";
                }
                // Puts the eight back so that the next of the 16 passes starts from the same
                // piles: two states of the other board, two of the timer and four ways to move.
                board->SelectedDeck = nullptr;
                board->Undo();
                ASSERT_EQ(eight->HostDeck, src);
            }
}

TEST_F(DragTest, OwnPileAndFullPilesAreRefusedWithoutAsking)
{
    startScenario();
    pickUp(eight);
    ASSERT_TRUE(dc.dragging());
    dragTo(at(nine, 30, 5)); // over a card of its own pile
    EXPECT_FALSE(dc.accepting());
    EXPECT_EQ(srcAsked, 0);

    dst->MaxCardCount = 1; // holds one card: full
    dragTo(at(ten, 30, 50));
    EXPECT_FALSE(dc.accepting());
    TDeck* zero = board->AddDeck(); // capacity 0 counts as full for a drop
    zero->SetVLeft(400);
    zero->MaxCardCount = 0;
    int zeroAsked = 0;
    zero->OnAddWithRule.Set([&](TDeck*, TCard*&, bool& Action, bool) { ++zeroAsked; Action = true; });
    dragTo(at(zero, 30, 50));
    EXPECT_FALSE(dc.accepting());
    EXPECT_EQ(dstAsked, 0);
    EXPECT_EQ(zeroAsked, 0);
    // Hovering over piles that refuse does not start the game; in the cancel test below an
    // accepted hover does.
    EXPECT_EQ(board->GameStarted(), 0);
    dc.release(Qt::LeftButton, NoneHeld, NoMods, at(zero, 30, 50));
    EXPECT_EQ(eight->HostDeck, src);
    EXPECT_EQ(cancelled, 1);
    expectBoardSound();
}

TEST_F(DragTest, BareBoardReleaseNeverDropsOnTheOwnPile)
{
    startScenario();
    pickUp(eight);
    ASSERT_TRUE(dc.dragging());
    // The pointer is over the bare board, but the sprite's first probe lies on the nine
    // of the dragged card's own pile.
    const QPoint p(nine->Left() + 80, nine->Top() + 30);
    ASSERT_EQ(board->ItemAt(p), nullptr);
    dragTo(p);
    const QPoint corner(eight->DragLeft, eight->DragTop);
    ASSERT_EQ(board->DropTargetAt(src, corner)->ItemKind(), TBoardItem::Kind::Card);
    EXPECT_FALSE(dc.accepting());
    dc.release(Qt::LeftButton, NoneHeld, NoMods, p);
    EXPECT_EQ(srcAsked, 0);
    EXPECT_EQ(eight->HostDeck, src);
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(board->UndoList.empty()) << "no move of a pile onto itself";
    expectBoardSound();
}

TEST_F(DragTest, BareBoardReleaseDropsOnThePileTheProbesFind)
{
    startScenario();
    pickUp(eight);
    // With the grip at (26, 10) the sprite's corner is 46 pixels left of the ten and 30 below its
    // top. A sprite 71 pixels wide then covers the ten's first 25 columns, so the pile can be
    // found though the pointer touches no card.
    const QPoint p(ten->Left() - 20, ten->Top() + 40); // left of the ten, sprite over it
    ASSERT_EQ(board->ItemAt(p), nullptr);
    dropAt(p);
    EXPECT_EQ(dstAsked, 1);
    EXPECT_EQ(eight->HostDeck, dst);
    expectBoardSound();
}

TEST_F(DragTest, DropAsksOnBeforeMoveIgnoresItAndKeepsTheHandlersTurnInOneStep)
{
    int before = 0;
    // Answers no, yet the drop below still goes through: for a drag the event is raised but its
    // answer has no effect.
    dst->OnBeforeMove.Set([&](TCard* c, TDeck* d, bool& Action) {
        ++before;
        EXPECT_EQ(c, nine);
        EXPECT_EQ(d, dst);
        Action = false;
    });
    int after = 0;
    dst->OnAfterMove.Set([&](TDeck* s, TDeck* d, TCard* last) {
        ++after;
        EXPECT_EQ(s, src);
        EXPECT_EQ(d, dst);
        EXPECT_EQ(last, eight) << "the group's top card";
        // The drag is already over for the board when this handler runs, yet the card it turns
        // still joins the same undo step.
        EXPECT_FALSE(ctx->DuzizBusy);
        if (s->TopCard && !s->TopCard->Face())
            s->TopCard->SetFace(true);
    });
    // Without a pick-up rule only the top card can be dragged. The nine has the eight on it, so
    // the test needs this one.
    src->OnDragSelect.Set([](TCard* c, bool& Action) { Action = c->Face(); });
    TTimer* timer = installCheckHandler();
    board->MyPlayCardDrag = board->MyPlayCardMove = true;
    startScenario();
    pickUp(nine);
    ASSERT_TRUE(dc.dragging());
    EXPECT_EQ(screen.waves, std::vector<WaveId>{WaveId::CardDrag});
    EXPECT_FALSE(timer->Enabled()) << "no automatic play during a drag";
    dropAt(at(ten, 30, 50));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(screen.waves, (std::vector<WaveId>{WaveId::CardDrag, WaveId::CardMove})) << "one sound per drop";
    // Picture indices from the bottom up. Clubs count from 0, hearts from 26 and spades from 39,
    // so the ten of spades is 39 + 10 = 49, the nine of hearts 26 + 9 = 35 and the eight of clubs
    // 8.
    EXPECT_EQ(describe(dst), "49 35 8");
    EXPECT_TRUE(king->Face());
    EXPECT_TRUE(nine->Visible() && eight->Visible());
    EXPECT_EQ(board->GameStarted(), 1);
    EXPECT_TRUE(timer->Enabled());
    const Position end = position();
    board->Undo();
    EXPECT_EQ(position(), start) << "the drop and the turn are one step";
    board->Redo();
    EXPECT_EQ(position(), end);
    expectBoardSound();
}

TEST_F(DragTest, DropWhileNotRecordingWritesNothing)
{
    int after = 0;
    dst->OnAfterMove.Set([&](TDeck*, TDeck*, TCard*) { ++after; });
    // With recording off the card still changes piles, but the undo list stays empty and
    // OnAfterMove is not raised, so a game's follow-up in that handler does not run.
    board->Recording = false;
    pickUp(eight);
    dropAt(at(ten, 30, 50));
    EXPECT_EQ(eight->HostDeck, dst);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(board->UndoList.empty());
    expectCardsSound();
}

TEST_F(DragTest, GroupsNeedAcceptCardGroupTopCardsAreAsked)
{
    dst->AcceptCardGroup = false;
    pickUp(nine);
    dragTo(at(ten, 30, 50));
    EXPECT_FALSE(dc.accepting());
    EXPECT_EQ(dstAsked, 0);
    dc.escape();
    pickUp(eight);
    dragTo(at(ten, 30, 50));
    EXPECT_TRUE(dc.accepting());
    EXPECT_EQ(dstAsked, 1);
    EXPECT_TRUE(dc.escape());
    EXPECT_FALSE(dc.escape()) << "no drag: Esc is the window's";

    // OnDragRule takes precedence over OnAddWithRule and starts with Action False.
    bool ruleStart = true;
    dst->OnDragRule.Set([&](TCard*, TDeck*, bool& Action) {
        ruleStart = Action;
        Action = false;
    });
    pickUp(eight);
    dragTo(at(ten, 30, 50));
    EXPECT_FALSE(dc.accepting());
    EXPECT_FALSE(ruleStart);
    EXPECT_EQ(dstAsked, 1);
    dc.escape();
}

TEST_F(DragTest, CancelSlidesHomeAndFiresOnAfterDragCancelled)
{
    ctx->DropSlideSpeed = 0; // 6 steps
    startScenario();
    pickUp(eight);
    dragTo(at(ten, 30, 50)); // accepted on the way: the game has started
    EXPECT_TRUE(dc.accepting());
    EXPECT_TRUE(screen.lastAccepting);
    const QPoint away(700, 500);
    dragTo(away);
    EXPECT_FALSE(dc.accepting());
    const size_t framesBefore = screen.frames.size();
    const std::uint32_t t0 = clock.nowMs();
    dc.release(Qt::LeftButton, NoneHeld, NoMods, away);
    // Six slide steps, then four settling frames. The sixth frame, at index framesBefore + 5,
    // stands 6 pixels above the eight's place, and the last four bring it down.
    EXPECT_EQ(screen.frames.size() - framesBefore, 6u + 4u);
    EXPECT_GE(clock.nowMs() - t0, 10u * 10u) << "frames of at least 10 ms";
    EXPECT_EQ(screen.frames.back().at, eight->Pos()) << "the last frame lies in place";
    EXPECT_EQ(screen.frames[framesBefore + 5].at, eight->Pos() - QPoint(0, 6));
    EXPECT_FALSE(screen.spriteShown);
    EXPECT_EQ(cancelled, 1);
    // Cancelling does not take back the start of the game that the accepted hover caused, although
    // no undo step is written.
    EXPECT_EQ(board->GameStarted(), 1);
    EXPECT_TRUE(board->UndoList.empty());
    expectBoardSound();

    // Esc aborts the same way.
    pickUp(eight);
    dragTo(away);
    EXPECT_TRUE(dc.escape());
    EXPECT_FALSE(dc.dragging());
    EXPECT_EQ(cancelled, 2);
    EXPECT_EQ(eight->HostDeck, src);
    EXPECT_FALSE(ctx->DuzizBusy);
}

TEST_F(DragTest, DropNearItsPlaceSettlesInTwoSteps)
{
    ctx->DropSlideSpeed = 7;
    pickUp(eight);
    // The sprite corner ends within 8 pixels of the eight's place on the ten.
    const QPoint place = ten->Pos() + QPoint(0, dst->PixelVShift());
    // The hot spot is the negative offset from the pointer to the sprite's corner, so its negation
    // added to a corner gives the pointer position. It is set when the drag starts and must be
    // read after pickUp. Here the corner ends at place + (3, -4), within the limit of 8.
    const QPoint grip(-eight->HotSpotX, -eight->HotSpotY);
    dragTo(place + grip + QPoint(3, -4));
    ASSERT_TRUE(dc.accepting());
    const size_t before = screen.frames.size();
    dc.release(Qt::LeftButton, NoneHeld, NoMods, place + grip + QPoint(3, -4));
    EXPECT_EQ(screen.frames.size() - before, 2u + 4u);
    EXPECT_EQ(eight->Pos(), place);
}

TEST_F(DragTest, HotSpotKeepsTheGripOrCentresAGripOutsideTheCard)
{
    dc.press(Qt::LeftButton, LeftHeld, NoMods, at(eight, 20, 10));
    dc.move(LeftHeld, NoMods, at(eight, 27, 10));
    ASSERT_TRUE(dc.dragging());
    // The grip is taken where the drag began, 27 pixels from the left edge, and not where the
    // button went down at 20, so the sprite starts exactly over the card's place.
    EXPECT_EQ(eight->HotSpotX, -27);
    EXPECT_EQ(eight->HotSpotY, -10);
    dc.escape();
    // Pulled fast past the card's left edge: the grip is re-centred.
    dc.press(Qt::LeftButton, LeftHeld, NoMods, at(eight, 3, 10));
    dc.move(LeftHeld, NoMods, at(eight, -5, 10));
    ASSERT_TRUE(dc.dragging());
    // At -5 the pointer is off the card, so the grip moves to the middle: 71 / 2 is 35 in
    // integers, and -35 - 1 gives -36.
    EXPECT_EQ(eight->HotSpotX, -(ctx->CardWidth / 2) - 1);
    dragTo(QPoint(600, 600));
    EXPECT_EQ(eight->HotSpotX, -(ctx->CardWidth / 2) - 1) << "still inside the card: kept";
    EXPECT_EQ(QPoint(eight->DragLeft, eight->DragTop), QPoint(600, 600) + QPoint(eight->HotSpotX, eight->HotSpotY));
    dc.escape();
}

TEST_F(DragTest, GlideMovesLikeADragWithFortyTwoFrames)
{
    int dstCancelled = 0;
    dst->OnAfterDragCancelled.Set([&](TDeck*) { ++dstCancelled; });
    startScenario();
    const size_t before = screen.frames.size();
    eight->GlideCardTo(dst);
    EXPECT_EQ(eight->HostDeck, dst);
    // The event goes to the pile that holds the card once the glide is over, so dst hears it and
    // src does not, even though the move succeeded.
    EXPECT_EQ(dstCancelled, 1) << "the pile now holding the card";
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(board->GameStarted(), 1);
    EXPECT_FALSE(ctx->SimulatedDrag);
    EXPECT_EQ(eight->HotSpotX, -10);
    // 42 glide frames, the lift's and the drop's slides.
    EXPECT_GE(screen.frames.size() - before, 42u + 4u);
    EXPECT_GE(screen.pausedMs, 42 * 10);
    expectBoardSound();
}

TEST_F(DragTest, RightButtonPeeksOrMovesByTheSetting)
{
    src->CanShowCard = true;
    startScenario();
    dc.press(Qt::RightButton, Qt::RightButton, NoMods, at(nine, 30, 5));
    EXPECT_EQ(board->PeekCard, nine);
    EXPECT_TRUE(screen.spriteShown);
    EXPECT_EQ(screen.frames.back().at, nine->Pos());
    dc.release(Qt::RightButton, NoneHeld, NoMods, at(nine, 30, 5));
    EXPECT_EQ(board->PeekCard, nullptr);
    EXPECT_FALSE(screen.spriteShown);
    EXPECT_EQ(nine->HostDeck, src);
    EXPECT_EQ(board->GameStarted(), 0);

    // Ctrl swaps: the release moves the card to its first candidate.
    dc.press(Qt::RightButton, Qt::RightButton, Qt::ControlModifier, at(eight, 30, 50));
    EXPECT_EQ(board->PeekCard, nullptr);
    dc.release(Qt::RightButton, NoneHeld, Qt::ControlModifier, at(eight, 30, 50));
    EXPECT_EQ(eight->HostDeck, dst);
    EXPECT_EQ(board->GameStarted(), 1);
    expectBoardSound();

    // With RightClickMoves the plain right click moves; a move that finds nothing still
    // starts the game.
    board->SetGameStarted(0);
    ctx->RightClickMoves = true;
    dstAccepts = false;
    dc.press(Qt::RightButton, Qt::RightButton, NoMods, at(nine, 30, 50));
    EXPECT_EQ(board->PeekCard, nullptr);
    dc.release(Qt::RightButton, NoneHeld, NoMods, at(nine, 30, 50));
    EXPECT_EQ(nine->HostDeck, src);
    EXPECT_EQ(board->GameStarted(), 1);
}

TEST_F(DragTest, CtrlClickMovesToTheNextTargetUnlessTheClickActed)
{
    startScenario();
    dc.press(Qt::LeftButton, LeftHeld, Qt::ControlModifier, at(eight, 30, 50));
    dc.release(Qt::LeftButton, NoneHeld, Qt::ControlModifier, at(eight, 30, 50));
    EXPECT_EQ(eight->HostDeck, dst) << "first click selects, the release moves";
    expectBoardSound();

    // The Ctrl-click is itself the second click of a click move: no further move.
    board->ClearUndo();
    startScenario();
    dc.press(Qt::LeftButton, LeftHeld, NoMods, at(nine, 30, 50));
    dc.release(Qt::LeftButton, NoneHeld, NoMods, at(nine, 30, 50));
    ASSERT_EQ(board->SelectedDeck, src);
    // The eight now lies on dst while src is selected, so this press is the second click and moves
    // the nine there. A further move on the release would show as a second undo step.
    dc.press(Qt::LeftButton, LeftHeld, Qt::ControlModifier, at(eight, 30, 50));
    dc.release(Qt::LeftButton, NoneHeld, Qt::ControlModifier, at(eight, 30, 50));
    EXPECT_EQ(nine->HostDeck, dst);
    EXPECT_EQ(board->UndoList.size(), 1u);
    expectBoardSound();
}

TEST_F(DragTest, HoverHighlightsWhatCouldBePickedUp)
{
    ctx->HoverHighlight = true;
    src->OnDragSelect.Set([](TCard* c, bool& Action) { Action = c->Face(); });
    dc.move(NoneHeld, NoMods, at(nine, 30, 5));
    EXPECT_TRUE(nine->HighLighted());
    EXPECT_TRUE(eight->HighLighted());
    EXPECT_EQ(board->HighLightedDeck(), src);
    dc.move(NoneHeld, NoMods, at(eight, 30, 50));
    EXPECT_FALSE(nine->HighLighted()) << "the group shrinks to the card under the pointer";
    EXPECT_TRUE(eight->HighLighted());
    dc.move(NoneHeld, NoMods, at(ten, 30, 50));
    // dst has no pick-up rule, but the ten is its top card and can be dragged without one.
    EXPECT_EQ(board->HighLightedDeck(), dst) << "the ten could be picked up";
    EXPECT_FALSE(eight->HighLighted());
    EXPECT_TRUE(ten->HighLighted());
    // A card that could not be picked up shows no highlight.
    dc.move(NoneHeld, NoMods, at(nine, 30, 5));
    src->OnDragSelect.Set([](TCard*, bool& Action) { Action = false; });
    // Clears the highlight left by the nine, so that one found afterwards could come only from the
    // next move, made under the refusing rule.
    board->SetHighLightedDeck(nullptr);
    dc.move(NoneHeld, NoMods, at(eight, 30, 50));
    EXPECT_FALSE(eight->HighLighted());
    EXPECT_EQ(board->HighLightedDeck(), nullptr);
}

// The status bar follows the pointer: a pile's words and count over its cards, an
// empty pile's own words over the empty pile, nothing off every pile.
TEST_F(DragTest, ThePointerOverAPileShowsItsWordsEmptyOrNot)
{
    board->TipsInStatus = true;
    dst->TipString = "Take a nine";
    TDeck* empty = board->AddDeck();
    empty->SetVLeft(400);
    empty->EmptyDeckTipString = "Fill with %s";
    // 13 is the rank of the king; the expected text shows that %s is replaced by the rank's name
    // together with its article.
    empty->FillEmpty = 13;
    dc.move(NoneHeld, NoMods, at(ten, 30, 50));
    EXPECT_EQ(board->StatusTip().toStdString(), "Take a nine");
    EXPECT_EQ(screen.deckCount.toStdString(), "   Duziz in deck:   1");
    dc.move(NoneHeld, NoMods, at(empty, 30, 50));
    EXPECT_EQ(board->StatusTip().toStdString(), "Fill with a King");
    EXPECT_EQ(screen.deckCount.toStdString(), "   Duziz in deck:   0");
    dc.move(NoneHeld, NoMods, at(empty, 300, 50));
    EXPECT_EQ(board->StatusTip().toStdString(), "");
    EXPECT_EQ(screen.deckCount.toStdString(), "");
}

TEST_F(DragTest, NudgeRepeatsTheLastPointerMove)
{
    ctx->HoverHighlight = true;
    dc.move(NoneHeld, NoMods, at(eight, 30, 50));
    EXPECT_TRUE(eight->HighLighted());
    // Takes the highlight away without a pointer move, so the controller hears nothing of it. The
    // nudge has to work from the position it remembers to bring it back.
    board->SetHighLightedDeck(nullptr);
    EXPECT_FALSE(eight->HighLighted());
    dc.nudge();
    EXPECT_TRUE(eight->HighLighted());
}

} // namespace
} // namespace orv::test
