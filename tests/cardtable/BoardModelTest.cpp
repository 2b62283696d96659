#include "CardTableFixture.h"

#include "cardtable/Layout.h"
#include "cardtable/Rules.h"
#include "cardtable/TBoardButton.h"
#include "platform/Timer.h"

namespace orv::test {
namespace {

using BoardModelTest = CardTableTest;

TEST(LayoutArithmetic, RoundsHalvesToEven)
{
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(12.5), 12);
    EXPECT_EQ(RoundHalfEven(77.7), 78);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.49), 2);
}

TEST_F(BoardModelTest, PilePlacementAtTheThreeCardSizes)
{
    struct Case {
        int cw, ch, vTop, top, vLeft, left;
    } cases[] = {
        {89, 120, 2, 2, 0, 0},     // 2.5 -> 2
        {89, 120, 10, 12, 2, 3},   // 12.5 -> 12; 2 * 89 / 71 = 2.507 -> 3
        {55, 74, 96, 78, 71, 58},  // 96 * 1.05 * 74 / 96 = 77.7; 71 * 1.05 * 55 / 71 = 57.75
        {71, 96, 150, 150, 300, 300},
    };
    for (const Case& c : cases) {
        ctx->CardWidth = c.cw;
        ctx->CardHeight = c.ch;
        TDeck* d = board->AddDeck();
        d->SetVTop(c.vTop);
        d->SetVLeft(c.vLeft);
        EXPECT_EQ(d->Top(), c.top) << c.ch << " " << c.vTop;
        EXPECT_EQ(d->Left(), c.left) << c.cw << " " << c.vLeft;
    }
    // Scale and offset of the board apply after the card-size step.
    ctx->CardWidth = 71;
    ctx->CardHeight = 96;
    board->ScaleY = 1.5;
    board->OffsetY = 7;
    TDeck* d = board->AddDeck();
    d->SetVTop(101);
    EXPECT_EQ(d->Top(), 158); // 101 * 1.5 + 7 = 158.5, to the even neighbour
}

TEST_F(BoardModelTest, PixelStepsFollowTheCardSize)
{
    struct Case {
        int ch, vShift, vbShift, pixelV, pixelVB;
    } cases[] = {
        {74, 3, 0, 3, 0},    // 2.3 would be below 3: the step itself
        {74, 20, 0, 15, 0},  // 15.4 -> 15
        {74, 2, 0, 2, 0},    // thickness steps are never scaled
        {120, 2, 0, 2, 0},
        {120, 20, 10, 25, 12}, // 12.5 -> 12
        {96, 5, 10, 5, 5},     // the face-down step is lowered to the face-up step
    };
    for (const Case& c : cases) {
        ctx->CardHeight = c.ch;
        TDeck* d = board->AddDeck();
        d->SetVShift(c.vShift);
        d->SetVBShift(c.vbShift);
        EXPECT_EQ(d->PixelVShift(), c.pixelV) << c.ch << " " << c.vShift;
        EXPECT_EQ(d->PixelVBShift(), c.pixelVB) << c.ch << " " << c.vbShift;
    }
    ctx->CardWidth = 55;
    TDeck* d = board->AddDeck();
    d->SetGShift(20);
    EXPECT_EQ(d->PixelGShift(), 15); // 20 * 55 / 71 = 15.49
}

TEST_F(BoardModelTest, StackedFlatPileGrowsOneStepPerNineCards)
{
    TDeck* d = board->AddDeck();
    d->SetVTop(10);
    d->SetVShift(1);
    EXPECT_EQ(d->Height(), ctx->CardHeight + 9);
    const std::pair<int, int> expected[] = {{1, 0}, {9, 0}, {10, 1}, {19, 2}};
    int added = 0;
    for (auto [count, offset] : expected) {
        for (; added < count; ++added)
            put(d, added % 13 + 1, added / 13 + 1);
        EXPECT_EQ(d->TopCard->Top() - d->Top(), offset) << count;
        EXPECT_TRUE(d->TopCard->Visible());
        if (d->TopCard->CardBelow) {
            EXPECT_FALSE(d->TopCard->CardBelow->Visible()) << "only the top card of a stacked pile shows";
        }
    }
}

TEST_F(BoardModelTest, NonFlatPileShowsItsTopCardTwoPixelsIn)
{
    TDeck* d = board->AddDeck();
    d->SetVLeft(100);
    d->SetVTop(100);
    d->SetVShift(1);
    d->SetFlatPile(false);
    EXPECT_EQ(d->VShift(), 0);
    EXPECT_EQ(d->Width(), ctx->CardWidth + 2);
    EXPECT_EQ(d->Height(), ctx->CardHeight + 2);
    TCard* first = put(d, 1, Clubs);
    EXPECT_EQ(first->Pos(), d->Pos());
    TCard* second = put(d, 2, Clubs);
    EXPECT_EQ(second->Pos(), d->Pos() + QPoint(2, 2));
}

TEST_F(BoardModelTest, SpreadPileUsesFaceDownStepsAfterFaceDownCards)
{
    TDeck* d = board->AddDeck();
    d->SetVTop(0);
    d->SetVShift(20);
    d->SetVBShift(5);
    put(d, 1, Clubs, false);
    TCard* b = put(d, 2, Clubs, false);
    TCard* c = put(d, 3, Clubs, true);
    TCard* e = put(d, 4, Clubs, true);
    EXPECT_EQ(b->Top(), 5);
    EXPECT_EQ(c->Top(), 10);
    EXPECT_EQ(e->Top(), 30);
    // Turning the cards up and restacking lays them out by the face-up step.
    for (TCard* x = d->TopCard; x; x = x->CardBelow)
        x->SetFace(true);
    d->RestackAll();
    EXPECT_EQ(b->Top(), 20);
    EXPECT_EQ(e->Top(), 60);
}

TEST_F(BoardModelTest, PileSpreadAfterItsCardsWereStackedShowsEveryCard)
{
    // Stacked, a pile shows its top card alone and draws the layers under it; spread, it
    // draws none. Spread once its cards lie on it (a reserve fanned after the deal), it
    // shows each card where a card laid on it spread would lie.
    for (const bool down : {true, false}) {
        SCOPED_TRACE(down ? "down" : "across");
        TDeck* d = board->AddDeck();
        std::vector<TCard*> cards;
        for (int r = 1; r <= 3; ++r)
            cards.push_back(put(d, r, down ? Hearts : Spades, r == 3));
        ASSERT_FALSE(cards[0]->Visible()) << "under the top card of a stacked pile";
        if (down)
            d->SetVShift(15);
        else
            d->SetGShift(15);
        const QPoint step = down ? QPoint(0, d->PixelVShift()) : QPoint(d->PixelGShift(), 0);
        for (size_t i = 0; i < cards.size(); ++i) {
            EXPECT_TRUE(cards[i]->Visible()) << i;
            EXPECT_EQ(cards[i]->Pos(), d->Pos() + static_cast<int>(i) * step) << i;
        }
    }
}

TEST_F(BoardModelTest, RemoveCardClosesTheGapAndKeepsCountAndScore)
{
    TDeck* d = board->AddDeck();
    d->SetVShift(20);
    TCard* a = put(d, 1, Clubs);
    TCard* b = put(d, 2, Clubs);
    TCard* c = put(d, 3, Clubs);
    TCard* e = put(d, 4, Clubs);
    const int bTop = b->Top(), cTop = c->Top();
    EXPECT_EQ(d->RemoveCard(b), c);
    EXPECT_EQ(c->Top(), bTop);
    EXPECT_EQ(e->Top(), cTop);
    EXPECT_EQ(c->CardBelow, a);
    EXPECT_EQ(b->HostDeck, nullptr);
    EXPECT_EQ(b->CardBelow, nullptr);
    EXPECT_EQ(d->DuzizCount(), 3);
    EXPECT_EQ(d->RemoveCard(e), nullptr); // the top card
    EXPECT_EQ(d->TopCard, c);
    EXPECT_EQ(d->RemoveCard(card(5, Hearts)), nullptr); // not in the pile
    EXPECT_EQ(d->DuzizCount(), 2);
    EXPECT_EQ(d->CardAt(0), c);
    EXPECT_EQ(d->CardAt(2), a);
    EXPECT_EQ(d->CardAt(3), nullptr);

    // A card still lying in a pile leaves it when added elsewhere.
    TDeck* other = board->AddDeck();
    other->AddCard(a);
    EXPECT_EQ(a->HostDeck, other);
    EXPECT_EQ(d->DuzizCount(), 1);
    EXPECT_EQ(c->CardBelow, nullptr);

    // Removing the top card of a stacked pile shows the card under it.
    TDeck* stock = board->AddDeck();
    put(stock, 6, Hearts);
    put(stock, 7, Hearts);
    EXPECT_FALSE(card(6, Hearts)->Visible());
    stock->RemoveCard(stock->TopCard);
    EXPECT_TRUE(card(6, Hearts)->Visible());
}

TEST_F(BoardModelTest, FoundationCardsScoreInBothDirections)
{
    TDeck* f = board->AddDeck();
    f->SetShowEmpty(1);
    int fired = 0;
    board->OnScoreChange.Set([&](TDeck*) { ++fired; });
    ASSERT_EQ(board->Score(), -1000);
    put(f, 1, Spades);
    EXPECT_EQ(board->Score(), -995); // also while the score is "none"
    f->RemoveCard(f->TopCard);
    EXPECT_EQ(board->Score(), -1000);
    EXPECT_EQ(fired, 2);
    // A look is only drawn: a pile holding cards that stops or starts being drawn as a
    // foundation keeps the score as it is (a game that wants otherwise scores itself).
    put(f, 2, Spades);
    for (int look : {4, 0, 1}) {
        f->SetShowEmpty(look);
        EXPECT_EQ(board->Score(), -995) << "look " << look;
    }
    EXPECT_EQ(fired, 3);
    f->RemoveCard(f->TopCard);
    f->AutoScore = false;
    put(f, 1, Spades);
    EXPECT_EQ(board->Score(), -1000);
}

TEST_F(BoardModelTest, DeckIdsNumberPilesInBindingOrder)
{
    TDeck* a = board->AddDeck();
    TDeck* loose = board->CreateDeck();
    TDeck* b = board->AddDeck();
    EXPECT_EQ(a->DeckID(), 1);
    EXPECT_EQ(b->DeckID(), 2);
    EXPECT_EQ(loose->DeckID(), 0);
    loose->SetHostBoard(nullptr); // ignored
    EXPECT_EQ(loose->DeckID(), 0);
    board->FreeDeck(a); // a freed pile keeps its number used
    EXPECT_EQ(board->AddDeck()->DeckID(), 3);
}

TEST_F(BoardModelTest, AlignedPileFollowsTheTopCardOfItsTarget)
{
    TDeck* waste = board->AddDeck();
    waste->SetVLeft(100);
    waste->SetVTop(10);
    waste->SetGShift(1);
    TDeck* fan = board->AddDeck();
    fan->SetGShift(15);
    fan->SetDeckToAlign(waste);
    EXPECT_EQ(waste->AlignedDeck, fan);
    fan->SetDeckToAlign(nullptr); // ignored
    EXPECT_EQ(fan->DeckToAlign(), waste);
    fan->AlignToDeck();
    EXPECT_EQ(fan->Pos(), waste->Pos()); // empty target: the pile itself
    for (int i = 0; i < 10; ++i)
        put(waste, i + 1, Diamonds);
    fan->AlignToDeck();
    EXPECT_EQ(fan->Pos(), waste->TopCard->Pos());
    EXPECT_EQ(fan->Left(), waste->Left() + 1);
}

TEST_F(BoardModelTest, FitLayoutStretchesAndCentres)
{
    TDeck* d = board->AddDeck();
    d->SetVTop(274); // virtual height 274 + 96 = 370
    board->ScrollBox.ClientHeight = 600;
    board->ScrollBox.ClientWidth = 500;
    EXPECT_FALSE(board->FitLayout()); // fitting off
    board->SpreadDuziz = true;
    board->SpreadVertically = true;
    EXPECT_TRUE(board->FitLayout());
    EXPECT_DOUBLE_EQ(board->ScaleY, 1.5); // ph = 400
    EXPECT_EQ(d->Top(), 411);

    board->ScaleY = 1.0;
    board->ScrollBox.ClientHeight = 300;
    EXPECT_TRUE(board->FitLayout());
    EXPECT_DOUBLE_EQ(board->ScaleY, 1.0);

    // Method 1 with only a spread flag stretches instead.
    board->FittingMethod = 1;
    board->ScrollBox.ClientHeight = 800;
    EXPECT_TRUE(board->FitLayout());
    EXPECT_DOUBLE_EQ(board->ScaleY, 2.0);

    // Method 0 with only a centre flag centres instead.
    board->ScaleY = 1.0;
    board->FittingMethod = 0;
    board->SpreadVertically = false;
    board->CenterHorizontally = true;
    d->SetVLeft(0);
    d->SetVTop(0);
    const int layoutWidth = board->LayoutWidth(); // 71 + 15
    ASSERT_EQ(layoutWidth, 86);
    EXPECT_TRUE(board->FitLayout());
    EXPECT_EQ(board->OffsetX, 207); // (500 - 86) / 2
    EXPECT_EQ(d->Left(), 207);

    // Small cards stretch the virtual unit by 1.05 in the spread test too.
    board->CenterHorizontally = false;
    board->SpreadVertically = true;
    board->OffsetX = 0;
    ctx->CardWidth = 55;
    ctx->CardHeight = 74;
    d->SetVTop(274);
    board->ScrollBox.ClientHeight = 600;
    EXPECT_TRUE(board->FitLayout());
    EXPECT_DOUBLE_EQ(board->ScaleY, 600.0 / 324); // ph = round(400 * 1.05 * 74 / 96) = round(323.75)
}

// A game fits its layout before it deals: its spread piles are empty and a pile holds
// the pack. Fitting again after play measures what that fit did, though the piles hold
// cards now and the pack's pile is gone; once the board holds no piles, the next game
// measures its own.
TEST_F(BoardModelTest, FitKeepsTheExtentsOfTheGamesFirstFitUntilTheBoardIsEmptied)
{
    board->SpreadDuziz = true;
    board->SpreadVertically = board->SpreadHorizontally = true;
    board->ScrollBox.ClientWidth = 1000;
    board->ScrollBox.ClientHeight = 800;
    TDeck* column = board->AddDeck();
    column->SetVShift(20); // height 96 + 6 x 20 while empty
    TDeck* row = board->AddDeck();
    row->SetVLeft(100);
    row->SetGShift(10); // width 100 + 71 + 5 x 10 while empty
    TDeck* pack = board->AddDeck();
    pack->SetVTop(250); // height 250 + 96
    ASSERT_EQ(board->VirtualWidth(), 221);
    ASSERT_EQ(board->VirtualHeight(), 346);
    EXPECT_TRUE(board->FitLayout());
    const double scaleX = 1000.0 / (221 + 60), scaleY = 800.0 / (346 + 30);
    EXPECT_DOUBLE_EQ(board->ScaleX, scaleX);
    EXPECT_DOUBLE_EQ(board->ScaleY, scaleY);
    const QPoint rowAt(row->Left(), row->Top());

    for (int rank = 1; rank <= 3; ++rank) {
        put(column, rank, Clubs);
        put(row, rank, Hearts);
    }
    board->FreeDeck(pack);
    ASSERT_EQ(board->VirtualWidth(), 171);
    ASSERT_EQ(board->VirtualHeight(), 96);
    // Laid out again from scratch, as the window does after its size changed.
    board->ScaleX = board->ScaleY = 1.0;
    board->Relayout();
    EXPECT_TRUE(board->FitLayout());
    EXPECT_DOUBLE_EQ(board->ScaleX, scaleX);
    EXPECT_DOUBLE_EQ(board->ScaleY, scaleY);
    EXPECT_EQ(QPoint(row->Left(), row->Top()), rowAt);

    board->FreeDecksAndButtons();
    board->ScaleX = board->ScaleY = 1.0;
    TDeck* single = board->AddDeck();
    EXPECT_TRUE(board->FitLayout());
    EXPECT_DOUBLE_EQ(board->ScaleX, 1000.0 / (71 + 60));
    EXPECT_DOUBLE_EQ(board->ScaleY, 800.0 / (96 + 30));
    EXPECT_EQ(single->Left(), 0);
}

// Centring measures the layout without its offset, as the game's first fit at that card
// size did: centring again leaves the board where it is, and cards spread since then
// move nothing.
TEST_F(BoardModelTest, CentringAgainLeavesTheBoardWhereItIs)
{
    board->SpreadDuziz = true;
    board->CenterVertically = board->CenterHorizontally = true;
    board->ScrollBox.ClientWidth = 500;
    board->ScrollBox.ClientHeight = 400;
    TDeck* row = board->AddDeck();
    row->SetGShift(15);
    EXPECT_TRUE(board->FitLayout());
    EXPECT_EQ(board->OffsetX, 207); // (500 - (71 + 15)) / 2
    EXPECT_EQ(board->OffsetY, 134); // (400 - (96 + 36)) / 2
    EXPECT_TRUE(board->FitLayout());
    EXPECT_EQ(board->OffsetX, 207);
    EXPECT_EQ(board->OffsetY, 134);

    for (int rank = 1; rank <= 5; ++rank)
        put(row, rank, Spades);
    board->Relayout();
    EXPECT_TRUE(board->FitLayout());
    EXPECT_EQ(board->OffsetX, 207);
    EXPECT_EQ(row->Left(), 207);
    EXPECT_EQ(row->TopCard->Left(), 207 + 4 * row->PixelGShift());
}

TEST_F(BoardModelTest, ExtentsOfTheLayout)
{
    EXPECT_EQ(board->LayoutHeight(), 36);
    EXPECT_EQ(board->LayoutWidth(), 0);
    EXPECT_EQ(board->VirtualHeight(), 0);
    TDeck* column = board->AddDeck();
    column->SetVTop(200);
    column->SetVShift(20);
    EXPECT_EQ(board->VirtualHeight(), 416);
    put(column, 1, Clubs);
    EXPECT_EQ(board->VirtualHeight(), 296);
    put(column, 2, Clubs);
    put(column, 3, Clubs);
    // The spread column reaches two steps below its top edge.
    EXPECT_EQ(board->LayoutHeight(), column->Top() + 2 * column->PixelVShift() + ctx->CardHeight + 36);
    TDeck* row = board->AddDeck();
    row->SetVLeft(300);
    row->SetGShift(10);
    EXPECT_EQ(board->VirtualWidth(), 300 + 71 + 50);
}

TEST_F(BoardModelTest, RelayoutPlacesPilesCardsAndButtons)
{
    TDeck* d = board->AddDeck();
    d->SetVLeft(10);
    d->SetVTop(20);
    d->SetVShift(15);
    for (int i = 1; i <= 3; ++i)
        put(d, i, Hearts);
    TBoardButton* fixed = board->CreateButton();
    fixed->Board = board.get();
    fixed->SetVLeft(50);
    TBoardButton* placed = board->CreateButton();
    placed->Board = board.get();
    placed->SetTag(TBoardButton::RelayoutTag);
    placed->SetVLeft(50);
    board->ScaleX = 2.0;
    board->ScaleY = 2.0;
    board->Relayout();
    EXPECT_EQ(d->Left(), 20);
    EXPECT_EQ(d->Top(), 40);
    EXPECT_EQ(d->TopCard->Top(), 40 + 2 * 15);
    EXPECT_EQ(fixed->Left(), 50);
    EXPECT_EQ(placed->Left(), 100);
    EXPECT_EQ(board->ScrollBox.VertRange, board->LayoutHeight());
}

TEST_F(BoardModelTest, BoardSettersAndTheirEvents)
{
    int tips = 0, scores = 0, starts = 0, rotations = 0;
    board->OnDeckTipChange.Set([&](TDeck* s) { EXPECT_EQ(s, nullptr); ++tips; });
    board->OnScoreChange.Set([&](TDeck*) { ++scores; });
    board->OnGameStarted.Set([&](TDeck*) { ++starts; });
    board->OnRotationChange.Set([&](TDeck*) { ++rotations; });
    board->SetStatusTip("Build down");
    board->SetStatusTip("Build down");
    EXPECT_EQ(tips, 1);
    board->SetStatusTip(QString(300, QLatin1Char('x')));
    EXPECT_EQ(board->StatusTip().size(), 250);
    board->SetScore(0);
    board->SetScore(0);
    EXPECT_EQ(scores, 2);
    board->SetGameStarted(1);
    board->SetGameStarted(1);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(board->StartTime.isValid());
    board->SetGameStarted(0);
    EXPECT_TRUE(board->EndTime.isValid());
    board->SetGameStarted(1);
    EXPECT_EQ(starts, 2);
    board->SetRotation_Counter(board->Rotation_Counter());
    EXPECT_EQ(rotations, 1);

    board->SetShadowStyle(2);
    EXPECT_EQ(ctx->ShadowOffsetX, 5);
    EXPECT_EQ(ctx->ShadowMargin, 0);
    board->SetShadowStyle(0);
    EXPECT_EQ(ctx->ShadowOffsetY, 4);
    EXPECT_EQ(ctx->ShadowMargin, 2);
    EXPECT_EQ(board->CheckTimer()->Interval(), 80);
    EXPECT_FALSE(board->CheckTimer()->Enabled());
}

TEST_F(BoardModelTest, RefuseHandlersAreRecognisedByIdentity)
{
    TDeck* d = board->AddDeck();
    d->OnSelect = board->RefuseSelectHandler();
    EXPECT_TRUE(board->IsRefuseSelect(d->OnSelect));
    TCard* c = nullptr;
    bool action = true, clickable = true, onClick = true;
    d->OnSelect(d, c, action, true, clickable, onClick);
    EXPECT_FALSE(action || clickable || onClick);
    d->OnSelect = [](TDeck*, TCard*&, bool& a, bool, bool&, bool&) { a = false; };
    EXPECT_FALSE(board->IsRefuseSelect(d->OnSelect));
    EXPECT_TRUE(d->OnSelect.Assigned());

    // Game code binds its own methods the same way and tells them apart.
    struct Game {
        int afters = 0;
        void AfterMove(TDeck*, TDeck*, TCard*) { ++afters; }
        void OtherAfterMove(TDeck*, TDeck*, TCard*) {}
    } game;
    d->OnAfterMove = Handler<&Game::AfterMove>(&game);
    EXPECT_TRUE(d->OnAfterMove.Is(HandlerId<&Game::AfterMove>()));
    EXPECT_FALSE(d->OnAfterMove.Is(HandlerId<&Game::OtherAfterMove>()));
    d->OnAfterMove(d, d, nullptr);
    EXPECT_EQ(game.afters, 1);
    d->OnAddWithRule = board->RefuseCardHandler();
    EXPECT_TRUE(board->IsRefuseCard(d->OnAddWithRule));
    EXPECT_FALSE(board->IsRefuseSelect(TDeckSelectEvent()));
}

TEST_F(BoardModelTest, TipsAndCardCount)
{
    RecordingPresenter screen;
    board->SetPresenter(&screen);
    board->TipsInStatus = true;
    TDeck* tableau = board->AddDeck();
    tableau->Rule = RuleDownAlternateColor;
    tableau->GroupRule = RuleDown;
    tableau->TipString = "Build %s; move groups %s (100%s)";
    tableau->EmptyDeckTipString = "Fill with %s, %d%%";
    tableau->FillEmpty = 13;
    tableau->ShowDeckInfo();
    EXPECT_EQ(board->StatusTip(), "Fill with a King, %d%%");
    for (int i = 0; i < 7; ++i)
        put(tableau, i + 1, Clubs);
    tableau->ShowDeckInfo();
    EXPECT_EQ(board->StatusTip(), "Build down by alternate color; move groups down regardless of suit (100)");
    EXPECT_EQ(screen.deckCount, "   Duziz in deck:   7");

    TDeck* foundation = board->AddDeck();
    foundation->SetShowEmpty(1);
    foundation->SetCardVal(1);
    foundation->MaxCardCount = 1;
    foundation->EmptyDeckTipString = "Start with %s";
    foundation->ShowDeckInfo();
    EXPECT_EQ(board->StatusTip(), "Start with an Ace");
    put(foundation, 1, Hearts);
    foundation->ShowDeckInfo();
    EXPECT_EQ(board->StatusTip(), "No building");

    TDeck* stock = board->AddDeck();
    stock->SetShowEmpty(2);
    stock->EmptyDeckTipString = "Click on the empty Stock to redeal";
    stock->ShowDeckInfo();
    EXPECT_EQ(board->StatusTip(), "No redeal");
    stock->SetShowEmpty(3);
    stock->ShowDeckInfo();
    EXPECT_EQ(board->StatusTip(), "Click on the empty Stock to redeal");

    // A waste fan lying on its waste's top card counts the waste's cards too.
    TDeck* waste = board->AddDeck();
    waste->SetVLeft(300);
    for (int i = 0; i < 12; ++i)
        put(waste, i + 1, Spades);
    TDeck* fan = board->AddDeck();
    fan->SetGShift(15);
    fan->SetDeckToAlign(waste);
    fan->AlignToDeck();
    put(fan, 1, Diamonds);
    put(fan, 2, Diamonds);
    fan->ShowDeckInfo();
    EXPECT_EQ(screen.deckCount, "   Duziz in deck:  14");
    board->SetPresenter(nullptr);
}

TEST_F(BoardModelTest, ClickTargetCursorAndDoubleClick)
{
    RecordingPresenter screen;
    board->SetPresenter(&screen);
    TDeck* from = board->AddDeck();
    TDeck* to = board->AddDeck();
    put(from, 5, Hearts);
    put(to, 6, Spades);
    to->OnAddWithRule.Set([](TDeck* d, TCard*& c, bool& a, bool clicked) {
        EXPECT_FALSE(clicked);
        EXPECT_TRUE(a); // the engine starts the question with True
        a = RuleDownAlternateColor(d->TopCard, c);
    });
    EXPECT_EQ(to->ClickTargetCursor(), crDefault); // nothing selected
    board->SelectedDeck = from;
    EXPECT_EQ(to->ClickTargetCursor(), crDownArrow);
    to->MaxCardCount = 1;
    EXPECT_EQ(to->ClickTargetCursor(), crDefault); // full
    to->MaxCardCount = -1;
    to->MouseMove();
    ASSERT_EQ(screen.cursors.size(), 2u); // the pile and its top card
    EXPECT_EQ(screen.cursors[0], crDownArrow);

    int doubles = 0;
    to->OnDoubleSelect.Set([&](TDeck* d) { EXPECT_EQ(d, to); ++doubles; });
    ctx->ClickToMove = true;
    // Where clicks pick cards up, with dragging or without, a double click acts only on
    // the pile its first click selected: not while another pile, or none, is selected.
    for (const bool drag : {false, true}) {
        SCOPED_TRACE(drag ? "click and drag" : "click only");
        ctx->DragToMove = drag;
        board->SelectedDeck = from;
        to->TopCard->DblClick();
        board->SelectedDeck = nullptr;
        to->TopCard->DblClick();
        EXPECT_EQ(doubles, 0);
        EXPECT_TRUE(ctx->DoubleClickSeen);
    }
    ctx->DragToMove = false;
    board->SelectedDeck = to;
    to->DblClick();
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(board->GameStarted(), 1);
    board->SelectedDeck = nullptr;
    ctx->ClickToMove = false;
    ctx->DragToMove = true;
    to->DblClick(); // drag-only play: any pile that is not always clickable
    EXPECT_EQ(doubles, 2);
    // ... whose own rule lets its top card be taken: no click picks it up first, and a
    // card the pile holds back (a covered card of a fan, a foundation's) stays.
    bool mayTake = false;
    to->OnSelect.Set([&](TDeck*, TCard*&, bool& Action, bool clicked, bool& clickable, bool& ActionOnClick) {
        EXPECT_FALSE(clicked);
        Action = mayTake;
        clickable = true;
        ActionOnClick = false;
    });
    to->DblClick();
    EXPECT_EQ(doubles, 2);
    mayTake = true;
    to->DblClick();
    EXPECT_EQ(doubles, 3);
    to->OnSelect = board->RefuseSelectHandler();
    to->DblClick();
    EXPECT_EQ(doubles, 3);
    to->OnSelect.Clear();
    to->AlwaysClickable = true;
    to->DblClick();
    EXPECT_EQ(doubles, 3);
    ctx->DuzizBusy = true;
    board->SelectedDeck = to;
    to->DblClick();
    EXPECT_EQ(doubles, 3);
    ctx->DuzizBusy = false;
    board->SetPresenter(nullptr);
}

TEST_F(BoardModelTest, CardLookAndMarks)
{
    RecordingPresenter screen;
    board->SetPresenter(&screen);
    TCard* c = card(1, Clubs);
    EXPECT_EQ(c->PictureIndex(), 53);
    c->SetCardBack(20);
    EXPECT_EQ(c->PictureIndex(), 65);
    c->SetCardBack(0);
    EXPECT_EQ(c->PictureIndex(), 53);
    c->SetCardBack(100); // no custom back loaded
    EXPECT_EQ(c->PictureIndex(), 53);
    ctx->CustomBack = QImage(2, 2, QImage::Format_RGB32);
    EXPECT_EQ(c->PictureIndex(), CustomBackPicture);
    c->SetFace(true);
    EXPECT_EQ(c->PictureIndex(), 1);
    c->SetCardFace(face(12, Spades));
    EXPECT_EQ(c->PictureIndex(), 51);
    c->SetCardFace(0);
    EXPECT_EQ(c->PictureIndex(), BlankFacePicture);

    // Marks on a card outside any pile: Selected is only stored, HighLighted not at all.
    c->SetSelected(true);
    EXPECT_TRUE(c->Selected());
    EXPECT_EQ(screen.selectedDraws, 0);
    c->SetHighLighted(true);
    EXPECT_FALSE(c->HighLighted());

    TDeck* d = board->AddDeck();
    d->SetVShift(20);
    TCard* a = put(d, 2, Hearts);
    TCard* b = put(d, 3, Hearts);
    TCard* top = put(d, 4, Hearts);
    a->SetSelected(true);
    EXPECT_EQ(screen.selectedDraws, 1);
    a->SetSelected(true);
    EXPECT_EQ(screen.selectedDraws, 1);
    top->SetHighLighted(true);
    EXPECT_EQ(screen.highlightDraws, 1);
    board->SetHighLightedDeck(d);
    board->SetHighLightedDeck(nullptr);
    EXPECT_FALSE(top->HighLighted());
    EXPECT_EQ(b->CardAbove(), top);
    EXPECT_EQ(top->CardAbove(), nullptr);
    b->SelectGroup(true);
    EXPECT_TRUE(top->Selected() && b->Selected());
    top->SelectGroup(false);
    EXPECT_FALSE(top->Selected());
    EXPECT_TRUE(b->Selected());
    board->SetPresenter(nullptr);
}

} // namespace
} // namespace orv::test
