/*
 * Plays pairs of clicks and right-click moves on a small card table, then checks which pile holds
 * the card, what stays selected, which messages appeared and what the pile handlers were asked. A
 * test installs handlers on the fixture's two piles, clicks, and reads the outcome from the board,
 * the engine context and the recording presenter. One table of cases covers the plain two-click
 * move; the other tests take up cancelling, empty piles, runs, nested clicks, the check timer and
 * moves without a second click. Where expectBoardSound closes a test, startScenario must run after
 * the piles are filled, because its snapshot is what undo is compared with.
 */
#include "DragClickFixture.h"

#include <cctype>
#include <string>

namespace orv::test {
namespace {

// The source holds a face-down king of spades (CardID 52) under the face-up nine of hearts (35),
// and the destination holds the ten of spades (49). The nine is the card the tests try to move. No
// handler is installed here, so a test starts from piles that answer nothing.
class ClickTest : public PointerTest {
protected:
    ClickTest()
    {
        src = board->AddDeck();
        src->SetVShift(20);
        dst = board->AddDeck();
        dst->SetVLeft(200);
        dst->SetVShift(20);
        put(src, 13, Spades, false);
        moving = put(src, 9, Hearts);
        put(dst, 10, Spades);
    }

    TDeck* src = nullptr;
    TDeck* dst = nullptr;
    TCard* moving = nullptr;
};

enum class Sel { None, Source, Dest };
// How the destination reacts to the second click. NilCard clears the offered card instead of
// answering False, and BeforeRefuses lets OnAddWithRule agree but has OnBeforeMove say no.
enum class Answer { Accept, Refuse, NilCard, NoHandler, BeforeRefuses };

struct ClickCase {
    const char* name;
    bool clickToMove, alwaysClickable, warn;
    Answer answer;
    // Goes into the destination's MaxCardCount. That pile already holds one card, so 1 means full,
    // while the rows with -1 can still take a second card.
    int maxCount;
    bool busy;
    // expected
    bool moved;
    // The pile still selected after both clicks, not the one selected between them.
    Sel selected;
    bool message;
    int gameStarted;
    // Whether OnAddWithRule was reached at all. A full pile or a busy table ends the click before
    // the question is put.
    bool asked;
    // Expected ClickActed after the second click. It is true for a refused move as well, so it
    // does not mean that a card moved.
    bool clickActed;
};

// With warnings on, a refusal shows the message and drops the selection; with warnings off it
// stays silent and the source remains selected, ready for another destination. A handler that
// takes the card away differs from both: no message and no selection. Click-to-move off still
// starts the game, but cards in motion keep even that from happening.
const ClickCase clickCases[] = {
    // name                              CTM    AC     warn   answer               max busy   moved  sel          msg    GS asked  acted
    {"accepts",                          true,  false, true,  Answer::Accept,       -1, false, true,  Sel::None,   false, 1, true,  true},
    {"refuses with warnings",            true,  false, true,  Answer::Refuse,       -1, false, false, Sel::None,   true,  1, true,  true},
    {"refuses without warnings",         true,  false, false, Answer::Refuse,       -1, false, false, Sel::Source, false, 1, true,  true},
    {"click-to-move off",                false, false, true,  Answer::Accept,       -1, false, false, Sel::None,   false, 1, false, false},
    {"always clickable source",          false, true,  true,  Answer::Accept,       -1, false, true,  Sel::None,   false, 1, true,  true},
    {"capacity 0 is full for a click",   true,  false, true,  Answer::Accept,        0, false, false, Sel::None,   true,  1, false, true},
    {"full pile without warnings",       true,  false, false, Answer::Accept,        1, false, false, Sel::Source, false, 1, false, true},
    {"handler takes the card away",      true,  false, true,  Answer::NilCard,      -1, false, false, Sel::None,   false, 1, true,  false},
    {"pile without acceptance handler",  true,  false, true,  Answer::NoHandler,    -1, false, true,  Sel::None,   false, 1, false, true},
    {"OnBeforeMove refuses",             true,  false, true,  Answer::BeforeRefuses,-1, false, false, Sel::None,   true,  1, true,  true},
    {"cards in motion",                  true,  false, true,  Answer::Accept,       -1, true,  false, Sel::None,   false, 0, false, false},
};

class ClickScenarioTest : public ClickTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickScenarioTest, FirstClickOnSourceSecondOnDestination)
{
    {
        const ClickCase& k = GetParam();
        EngineContext& c = *ctx;
        c.ClickToMove = k.clickToMove;
        src->AlwaysClickable = k.alwaysClickable;
        board->WarnEnabled = k.warn;
        dst->MaxCardCount = k.maxCount;
        int asked = 0;
        // Starts false so that the later check can succeed only if the handler ran and saw Action
        // arrive as True.
        bool startAction = false;
        switch (k.answer) {
        case Answer::Accept:
            dst->OnAddWithRule.Set([&](TDeck*, TCard*&, bool& Action, bool clicked) {
                ++asked;
                startAction = Action;
                EXPECT_TRUE(clicked);
            });
            break;
        case Answer::Refuse:
            dst->OnAddWithRule.Set([&](TDeck*, TCard*&, bool& Action, bool) { ++asked; Action = false; });
            break;
        case Answer::NilCard:
            dst->OnAddWithRule.Set([&](TDeck*, TCard*& ACard, bool&, bool) { ++asked; ACard = nullptr; });
            break;
        case Answer::NoHandler:
            break;
        case Answer::BeforeRefuses:
            dst->OnBeforeMove.Set([](TCard*, TDeck*, bool& Action) { Action = false; });
            dst->OnAddWithRule.Set([&](TDeck*, TCard*&, bool&, bool) { ++asked; });
            break;
        }
        startScenario();
        // Set after the snapshot and cleared right after the clicks, because expectBoardSound
        // requires the table to be idle.
        c.DuzizBusy = k.busy;
        moving->Click();
        dst->TopCard->Click();
        c.DuzizBusy = false;

        EXPECT_EQ(moving->HostDeck == dst, k.moved);
        const TDeck* expectSel = k.selected == Sel::Source ? src : k.selected == Sel::Dest ? dst : nullptr;
        EXPECT_EQ(board->SelectedDeck, expectSel);
        if (expectSel) {
            EXPECT_TRUE(expectSel->TopCard->Selected());
        }
        // After a successful move the source's top card is the king, so this also catches a mark
        // that passed to the newly exposed card.
        EXPECT_FALSE(src->TopCard->Selected() && !expectSel) << "a mark stayed on the source";
        EXPECT_EQ(!screen.messages.empty(), k.message);
        if (k.message) {
            EXPECT_EQ(screen.messages.front(), QStringLiteral("This move is not allowed"));
            EXPECT_EQ(screen.captions.front(), QStringLiteral("ORV Derazaduv Uzozezuzod"));
        }
        EXPECT_EQ(board->GameStarted(), k.gameStarted);
        EXPECT_EQ(asked > 0, k.asked);
        // Some Accept rows never reach the handler, such as the full pile, and there startAction
        // keeps its initial false.
        if (k.answer == Answer::Accept && asked) {
            EXPECT_TRUE(startAction) << "a click starts its acceptance question with Action True";
        }
        EXPECT_EQ(c.ClickActed, k.clickActed);
        EXPECT_FALSE(board->ClickInProgress);
        EXPECT_EQ(board->ClickedCard, nullptr);
        expectBoardSound();
    }
}

// GoogleTest allows only letters, digits and underscores in a parameter name, so "click-to-move
// off" becomes "click_to_move_off". Names must stay distinct after this replacement too.
INSTANTIATE_TEST_SUITE_P(Table, ClickScenarioTest, ::testing::ValuesIn(clickCases),
                         [](const ::testing::TestParamInfo<ClickCase>& info) {
                             std::string n;
                             for (const char* p = info.param.name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

TEST_F(ClickTest, SecondClickOnTheSelectedPileCancelsAndSelectRefusalSelectsNothing)
{
    startScenario();
    moving->Click();
    EXPECT_EQ(board->SelectedDeck, src);
    EXPECT_TRUE(moving->Selected());
    // The second click goes to the pile itself rather than to its top card, and cancels just the
    // same.
    src->Click();
    EXPECT_EQ(board->SelectedDeck, nullptr);
    EXPECT_FALSE(moving->Selected());

    // A stock that deals on its click answers Action False: it is not selected.
    int dealt = 0;
    src->OnSelect.Set([&](TDeck*, TCard*&, bool& Action, bool clicked, bool& clickable, bool& ActionOnClick) {
        EXPECT_TRUE(clicked);
        ++dealt;
        Action = false;
        clickable = false;
        ActionOnClick = true;
    });
    moving->Click();
    EXPECT_EQ(dealt, 1);
    EXPECT_EQ(board->SelectedDeck, nullptr);
    expectBoardSound();
}

TEST_F(ClickTest, EmptyPileClickStartsTheGameAndRunsOnEmptySelect)
{
    TDeck* empty = board->AddDeck();
    empty->SetVLeft(400);
    int calls = 0;
    empty->OnEmptySelect.Set([&](TDeck* d) {
        ++calls;
        EXPECT_EQ(d, empty);
        // Checked inside the handler, so the game must already count as started when OnEmptySelect
        // runs.
        EXPECT_EQ(board->GameStarted(), 1);
    });
    empty->Click();
    EXPECT_EQ(calls, 1);
    // While a pile is selected the empty pile's click is a second click instead.
    moving->Click();
    empty->Click();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(moving->HostDeck, empty) << "a pile without acceptance handler takes the card";
}

TEST_F(ClickTest, HandlerMayOfferTheLowestCardOfARun)
{
    // Added before startScenario so that the eight belongs to the position undo must restore.
    TCard* eight = put(src, 8, Clubs);
    dst->OnAddWithRule.Set([&](TDeck*, TCard*& ACard, bool& Action, bool) {
        ACard = moving; // the nine carries the eight along
        Action = true;
    });
    startScenario();
    eight->Click();
    dst->Click();
    // Bottom up: ten of spades 39 + 10 = 49, nine of hearts 26 + 9 = 35, eight of clubs 8. The
    // eight was clicked, yet the nine lands first and the run keeps its order.
    EXPECT_EQ(describe(dst), "49 35 8");
    EXPECT_EQ(eight->HostDeck, dst);
    EXPECT_EQ(board->UndoList.size(), 1u) << "one record for the run";
    expectBoardSound();
}

TEST_F(ClickTest, ClickArrivingInsideTheWarningBoxIsIgnored)
{
    TDeck* other = board->AddDeck();
    other->SetVLeft(400);
    put(other, 2, Clubs);
    dst->OnAddWithRule.Set([](TDeck*, TCard*&, bool& Action, bool) { Action = false; });
    struct NestedClicker : PointerPresenter {
        TDeck* target = nullptr;
        void showInformation(const QString& text, const QString& caption) override
        {
            // The base call records the message; without it the count below would stay at zero.
            PointerPresenter::showInformation(text, caption);
            target->Click(); // the player clicks while the box is open
        }
    } nested;
    nested.target = other;
    board->SetPresenter(&nested);
    moving->Click();
    dst->Click();
    // The nested presenter dies with this test body, so the board must let go of it first.
    board->SetPresenter(&screen);
    EXPECT_EQ(nested.messages.size(), 1u);
    EXPECT_EQ(board->SelectedDeck, nullptr) << "the nested click selected nothing";
    EXPECT_FALSE(other->TopCard->Selected());
    EXPECT_FALSE(board->ClickInProgress);
}

TEST_F(ClickTest, CheckTimerIsOffDuringClicksAndBackOnOnlyWithAHandler)
{
    TTimer* timer = board->CheckTimer();
    bool enabledInside = true;
    dst->OnAddWithRule.Set([&](TDeck*, TCard*&, bool&, bool) { enabledInside = timer->Enabled(); });

    // No handler installed: the click leaves the timer off.
    timer->SetEnabled(false);
    moving->Click();
    dst->Click();
    EXPECT_FALSE(timer->Enabled());

    installCheckHandler();
    // Puts the nine back on the source, so the same two clicks can be repeated with the timer now
    // running.
    board->Undo();
    moving->Click();
    dst->Click();
    EXPECT_FALSE(enabledInside);
    EXPECT_TRUE(timer->Enabled());
}

// --- the right-click move ---

class ClickMoveTest : public ClickTest {
protected:
    ClickMoveTest()
    {
        // The destination accepts in the search (clicked False) and says what a click
        // would be asked.
        dst->OnAddWithRule.Set([this](TDeck*, TCard*&, bool& Action, bool clicked) {
            // A question from the search is answered yes whatever value came in, while a click
            // keeps the Action it was given.
            Action = clicked ? Action : true;
            ++addAsked;
        });
        dst->OnBeforeMove.Set([this](TCard* c, TDeck* d, bool& Action) {
            ++beforeAsked;
            EXPECT_EQ(c, moving);
            EXPECT_EQ(d, dst);
            Action = false; // e.g. a foundation fixing its base rank, answering no
        });
    }
    int addAsked = 0;
    int beforeAsked = 0;
};

TEST_F(ClickMoveTest, DirectMoveAsksOnBeforeMoveAndIgnoresItsAnswer)
{
    TTimer* timer = installCheckHandler();
    // Starts true, so the check fails if OnAfterMove is never called.
    bool timerDuringMove = true;
    dst->OnAfterMove.Set([&](TDeck*, TDeck*, TCard*) { timerDuringMove = timer->Enabled(); });
    startScenario();
    EXPECT_TRUE(ClickMoveCard(moving));
    EXPECT_FALSE(timerDuringMove) << "no automatic play inside the player's move";
    EXPECT_TRUE(timer->Enabled());
    EXPECT_EQ(beforeAsked, 1) << "the destination prepares as for a drop";
    EXPECT_EQ(moving->HostDeck, dst);
    EXPECT_TRUE(screen.messages.empty());
    EXPECT_EQ(board->SelectedDeck, nullptr);
    expectBoardSound();
}

TEST_F(ClickMoveTest, AlwaysClickableSourceGoesThroughTheDestinationsClick)
{
    src->AlwaysClickable = true;
    startScenario();
    // True here means the request was carried through, not that the card moved: the nine stays
    // where it was.
    EXPECT_TRUE(ClickMoveCard(moving));
    EXPECT_EQ(beforeAsked, 1);
    EXPECT_EQ(moving->HostDeck, src) << "the click honours OnBeforeMove's refusal";
    ASSERT_EQ(screen.messages.size(), 1u);
    EXPECT_EQ(board->SelectedDeck, nullptr);
    expectBoardSound();
}

TEST_F(ClickMoveTest, PileWhoseClickActsGetsItsClick)
{
    int realClicks = 0;
    src->OnSelect.Set([&](TDeck*, TCard*&, bool& Action, bool clicked, bool& clickable, bool& ActionOnClick) {
        Action = false;
        clickable = true;
        ActionOnClick = true;
        // Inquiries with clicked False are not counted, so the test demands exactly one real click
        // however often the pile is asked beforehand.
        realClicks += clicked ? 1 : 0;
    });
    EXPECT_TRUE(ClickMoveCard(moving));
    EXPECT_EQ(realClicks, 1);
    EXPECT_EQ(moving->HostDeck, src);
    EXPECT_EQ(board->GameStarted(), 1);
}

TEST_F(ClickMoveTest, NoCandidateMovesNothing)
{
    // Takes the place of the fixture's handler and refuses the search as well, which leaves no
    // pile to move to.
    dst->OnAddWithRule.Set([](TDeck*, TCard*&, bool& Action, bool) { Action = false; });
    startScenario();
    EXPECT_FALSE(ClickMoveCard(moving));
    EXPECT_EQ(moving->HostDeck, src);
    EXPECT_EQ(board->SelectedDeck, nullptr);
    EXPECT_TRUE(board->UndoList.empty());
}

// Three calls in turn: the first is turned down because the destination is selected, the second
// clicks but meets OnBeforeMove's refusal, and the third moves the nine once that handler is gone.
TEST_F(ClickMoveTest, NextTargetGoesThroughTheClickAndRefusesTheSelectedPile)
{
    startScenario();
    // The selected pile is the one the candidate would go to: nothing happens.
    dst->TopCard->Click();
    ASSERT_EQ(board->SelectedDeck, dst);
    EXPECT_FALSE(MoveToNextTarget(moving));
    EXPECT_EQ(board->CandidateCount, 0);
    dst->Click(); // cancel
    EXPECT_TRUE(MoveToNextTarget(moving));
    // One question in total, which shows that the turned-down first call never reached
    // OnBeforeMove.
    EXPECT_EQ(beforeAsked, 1);
    EXPECT_EQ(moving->HostDeck, src) << "a click honours OnBeforeMove";
    EXPECT_TRUE(ctx->ClickActed);
    dst->OnBeforeMove.Clear();
    EXPECT_TRUE(MoveToNextTarget(moving));
    EXPECT_EQ(moving->HostDeck, dst);
    expectBoardSound();
}

} // namespace
} // namespace orv::test
