/*
 * Builds, stacks, measures and places the cards, piles and buttons of one playing surface. Each
 * item is owned once and also listed by creation and by stacking order, with piles in a list of
 * their own, so creating and freeing go through adopt and forget to keep the lists in step. Layout
 * runs from virtual coordinates to pixels: FitLayout picks scales or offsets from the scroll box's
 * client size, Relayout applies them to the piles, and UpdateScrollRange measures the result. The
 * card size comes from the current EngineContext, so it must be set before a fit. Property setters
 * store a value, then notify handlers or the presenter.
 */
#include "cardtable/TBoard.h"

#include "cardtable/BoardPresenter.h"
#include "cardtable/EngineContext.h"
#include "cardtable/Layout.h"
#include "cardtable/TBoardButton.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Clock.h"
#include "platform/Timer.h"

#include <algorithm>
#include <cmath>

namespace orv {

// The way of moving cards and the shadow settings are the engine's, set from the
// options and kept in its context: a board opened beside another (a game reopened on a
// session of its own) leaves them as they are.
TBoard::TBoard(BoardPresenter* presenter) : presenter_(presenter)
{
    UndoList.reserve(800);
    SnapshotList.reserve(800);
    checkTimer_ = std::make_unique<TTimer>(nullptr, 80);
    // The timer stays off until something enables it through CheckTimer().
    checkTimer_->SetEnabled(false);
}

TBoard::~TBoard()
{
    // Runs while the cards and piles still exist; the members that own them are destroyed only
    // after this body.
    ClearUndo();
}

// --- ownership ---

template <class T>
T* TBoard::adopt(std::unique_ptr<T> item)
{
    // Taken before the move below, which leaves item null.
    T* raw = item.get();
    creation_.push_back(raw);
    // The cast goes by way of TBoardItem because this template is also compiled for cards and
    // buttons, which have no direct cast to TDeck.
    if (raw->ItemKind() == TBoardItem::Kind::Deck)
        decks_.push_back(static_cast<TDeck*>(static_cast<TBoardItem*>(raw)));
    // The end of the list is the top of the stack, so a new item lies over the earlier ones.
    zorder_.push_back(raw);
    owned_.push_back(std::move(item));
    return raw;
}

TCard* TBoard::CreateCard()
{
    return adopt(std::unique_ptr<TCard>(new TCard(this)));
}

TDeck* TBoard::CreateDeck()
{
    return adopt(std::unique_ptr<TDeck>(new TDeck(this)));
}

TDeck* TBoard::AddDeck()
{
    TDeck* d = CreateDeck();
    d->SetHostBoard(this);
    return d;
}

TBoardButton* TBoard::CreateButton()
{
    return adopt(std::unique_ptr<TBoardButton>(new TBoardButton(this)));
}

// Invalidates the item while it is still alive and listed, then takes it out of the lists. Erasing
// it from owned_ comes last because that destroys it; the caller's pointer is dangling afterwards.
void TBoard::forget(TBoardItem* item)
{
    item->Invalidate();
    std::erase(creation_, item);
    if (item->ItemKind() == TBoardItem::Kind::Deck)
        std::erase(decks_, static_cast<TDeck*>(item));
    std::erase(zorder_, item);
    auto it = std::find_if(owned_.begin(), owned_.end(), [item](const auto& p) { return p.get() == item; });
    if (it != owned_.end())
        owned_.erase(it);
}

// Clears the board's and the other piles' pointers to this pile before forget destroys it; a
// pointer missed here would dangle. A new field that holds a pile needs its own check here. Null,
// or a pile of another board, is ignored.
void TBoard::FreeDeck(TDeck* deck)
{
    if (!deck || deck->Owner() != this)
        return;
    deck->destroying_ = true;
    // The cards outlive the pile: detach whatever it still holds.
    for (TCard* c = deck->TopCard; c;) {
        // Read before the link is cleared, or the walk would stop at the first card.
        TCard* below = c->CardBelow;
        c->HostDeck = nullptr;
        c->CardBelow = nullptr;
        c = below;
    }
    deck->TopCard = nullptr;
    for (TDeck* other : Decks()) {
        if (other->deckToAlign_ == deck)
            other->deckToAlign_ = nullptr;
        if (other->AlignedDeck == deck)
            other->AlignedDeck = nullptr;
    }
    if (SelectedDeck == deck)
        SelectedDeck = nullptr;
    if (ClickDeselected == deck)
        ClickDeselected = nullptr;
    if (highLightedDeck_ == deck)
        highLightedDeck_ = nullptr;
    if (deckInfoPile_ == deck)
        deckInfoPile_ = nullptr;
    // One entry naming the pile drops the whole list. Setting the count to 0 also ends this loop,
    // since its condition reads it.
    for (int i = 0; i < CandidateCount && i < static_cast<int>(Candidates.size()); ++i)
        if (Candidates[static_cast<size_t>(i)].Pile == deck)
            CandidateCount = 0;
    forget(deck);
    // With the last pile gone the next layout is measured afresh; otherwise a smaller game would
    // be fitted to the extents of a larger one before it.
    if (decks_.empty()) {
        keptVirtualWidth_ = keptVirtualHeight_ = 0;
        keptExtents_.clear();
    }
}

void TBoard::FreeButton(TBoardButton* button)
{
    if (button && button->Owner() == this)
        forget(button);
}

void TBoard::FreeDecksAndButtons()
{
    // Walks a copy, because FreeDeck and FreeButton erase from creation_ as they go.
    for (TBoardItem* item : std::vector<TBoardItem*>(creation_)) {
        if (item->ItemKind() == TBoardItem::Kind::Deck)
            FreeDeck(static_cast<TDeck*>(item));
        else if (item->ItemKind() == TBoardItem::Kind::Button)
            FreeButton(static_cast<TBoardButton*>(item));
    }
}

// Returns a copy, so a caller may create or free piles while looping over it. The copy does not
// follow such changes, and a freed pile's pointer in it dangles.
std::vector<TDeck*> TBoard::Decks() const
{
    return decks_;
}

std::vector<TCard*> TBoard::Cards() const
{
    std::vector<TCard*> out;
    for (TBoardItem* item : creation_)
        if (item->ItemKind() == TBoardItem::Kind::Card)
            out.push_back(static_cast<TCard*>(item));
    return out;
}

void TBoard::BringToFront(TBoardItem* item)
{
    // The end test must come first, since it + 1 is not valid for an item that was not found. An
    // item already on top returns without telling the presenter.
    auto it = std::find(zorder_.begin(), zorder_.end(), item);
    if (it == zorder_.end() || it + 1 == zorder_.end())
        return;
    zorder_.erase(it);
    zorder_.push_back(item);
    if (presenter_)
        presenter_->zOrderChanged();
}

TBoardItem* TBoard::ItemAt(QPoint p) const
{
    // Walks backwards from the top of the stack. Buttons are passed over, so one lying on a pile
    // does not hide the pile.
    for (auto it = zorder_.rbegin(); it != zorder_.rend(); ++it) {
        TBoardItem* item = *it;
        if (item->ItemKind() == TBoardItem::Kind::Button || !item->Visible() || !item->Enabled())
            continue;
        if (item->BoundsRect().contains(p))
            return item;
    }
    return nullptr;
}

TBoardItem* TBoard::ControlAtPoint(TDeck* deck, int X, int Y) const
{
    TBoardItem* item = ItemAt(QPoint(X, Y));
    // When the pile itself is topmost the answer is null; nothing beneath it is looked for.
    return item == deck ? nullptr : item;
}

// --- properties ---

void TBoard::SetShadowStyle(int v)
{
    shadowStyle_ = v;
    EngineContext& ctx = EngineContext::current();
    // Kept in the engine's context, so it reaches whatever else uses the same context, not just
    // this board.
    ctx.ActiveShadowStyle = v;
    if (v >= 2 || v < 0) {
        ctx.ShadowOffsetX = ctx.ShadowOffsetY = 5;
    } else {
        ctx.ShadowOffsetX = ctx.ShadowOffsetY = 4;
        ctx.ShadowMargin = 2;
    }
    if (presenter_)
        presenter_->shadowStyleChanged(v);
}

// Clears the highlight from the cards of the pile that had it. The new pile's cards are not lit
// here, and naming the same pile again leaves its cards as they are.
void TBoard::SetHighLightedDeck(TDeck* d)
{
    if (highLightedDeck_ && highLightedDeck_ != d)
        for (TCard* c = highLightedDeck_->TopCard; c; c = c->CardBelow)
            if (c->HighLighted())
                c->SetHighLighted(false);
    highLightedDeck_ = d;
}

// Fires on each assignment, even when the score stays the same.
void TBoard::SetScore(int v)
{
    score_ = v;
    Fire(OnScoreChange);
}

// Only 0 to 1 stamps the start and fires OnGameStarted; only 1 to 0 stamps the end. Other changes
// are just stored.
void TBoard::SetGameStarted(int v)
{
    if (gameStarted_ == 0 && v == 1) {
        StartTime = WallNow();
        // Stored before firing, so the handler already sees the game as started.
        gameStarted_ = v;
        Fire(OnGameStarted);
        return;
    }
    if (gameStarted_ == 1 && v == 0)
        EndTime = WallNow();
    gameStarted_ = v;
}

void TBoard::SetRotation_Counter(int v)
{
    rotationCounter_ = v;
    Fire(OnRotationChange);
}

void TBoard::SetStatusTip(const QString& v)
{
    if (v == statusTip_)
        return;
    statusTip_ = v.left(TipStringMax);
    Fire(OnDeckTipChange);
}

void TBoard::EraseDeckInfo()
{
    deckInfoPile_ = nullptr;
    // The presenter is told only when a count was on show, so repeated calls cost nothing there.
    if (!deckInfoShown_.isEmpty()) {
        deckInfoShown_.clear();
        if (presenter_)
            presenter_->showDeckCount(QString());
    }
    if (TipsInStatus)
        SetStatusTip(QString());
}

// --- shared handlers ---

void TBoard::RefuseCard(TDeck*, TCard*&, bool& Action, bool)
{
    Action = false;
}

// Clears all three answers. ClickDealsOrRedeals recognises this handler by its identity and rules
// the pile out without calling it.
void TBoard::RefuseSelect(TDeck*, TCard*&, bool& Action, bool, bool& clickable, bool& ActionOnClick)
{
    Action = false;
    clickable = false;
    ActionOnClick = false;
}

void TBoard::RefuseDragSelect(TCard*, bool& Action)
{
    Action = false;
}

// Binds the member itself so that IsRefuseCard can recognise it by HandlerId; a lambda doing the
// same work would not match.
TDeckEvent TBoard::RefuseCardHandler()
{
    return Handler<&TBoard::RefuseCard>(this);
}

TDeckSelectEvent TBoard::RefuseSelectHandler()
{
    return Handler<&TBoard::RefuseSelect>(this);
}

TDragSelectEvent TBoard::RefuseDragSelectHandler()
{
    return Handler<&TBoard::RefuseDragSelect>(this);
}

void TBoard::MouseUp()
{
    EngineContext& ctx = EngineContext::current();
    ctx.DragArmed = false;
    ctx.DoubleClickSeen = false;
    if (PeekCard) {
        if (presenter_)
            presenter_->peekEnded(*PeekCard);
        // Cleared after the presenter call, which still needs the card.
        PeekCard = nullptr;
    }
}

// --- layout ---

int TBoard::PixelX(int vx) const
{
    const EngineContext& ctx = EngineContext::current();
    return VirtualToPixel(vx, ctx.CardWidth, EngineContext::BaseCardWidth, ScaleX, OffsetX);
}

int TBoard::PixelY(int vy) const
{
    const EngineContext& ctx = EngineContext::current();
    return VirtualToPixel(vy, ctx.CardHeight, EngineContext::BaseCardHeight, ScaleY, OffsetY);
}

int TBoard::VirtualWidth() const
{
    int best = 0;
    for (TDeck* d : Decks()) {
        // An empty pile with a shift above 4 reserves room for five more shifted cards: at VLeft
        // 100 with GShift 20 it reaches 100 + 71 + 100 = 271. A pile holding cards counts as one
        // card wide.
        const int w = d->IsEmpty() && d->GShift() > 4 ? 71 + 5 * d->GShift() : 71;
        best = std::max(best, d->VLeft() + w);
    }
    return best;
}

int TBoard::VirtualHeight() const
{
    int best = 0;
    for (TDeck* d : Decks()) {
        // The same reservation downwards, with six steps: VShift 20 gives 96 + 120 = 216.
        const int h = d->IsEmpty() && d->VShift() > 4 ? 96 + 6 * d->VShift() : 96;
        best = std::max(best, d->VTop() + h);
    }
    return best;
}

TBoard::Extent TBoard::extentShifted(const std::function<QPoint(const TDeck*)>& ShiftOf) const
{
    const EngineContext& ctx = EngineContext::current();
    int right = 0, bottom = 0;
    for (TDeck* d : Decks()) {
        const QPoint s = ShiftOf(d);
        // From the bottom card's edge to the top card's, plus one card. With cards at 10 and 70
        // and a card width of 71 that is 131, so an unshifted pile at 10 reaches 10 + 131 + 15 =
        // 156.
        const int across = d->TopCard ? d->TopCard->Left() - d->BottomCard()->Left() + ctx.CardWidth : ctx.CardWidth;
        const int down = d->TopCard ? d->TopCard->Top() - d->BottomCard()->Top() + ctx.CardHeight : ctx.CardHeight;
        right = std::max(right, d->Left() + s.x() + across + LayoutRightMargin);
        bottom = std::max(bottom, d->Top() + s.y() + down);
    }
    // The right margin was added per pile, the bottom one here, so a board without piles measures
    // 0 wide and LayoutBottomMargin high.
    return {right, bottom + LayoutBottomMargin};
}

TBoard::Extent TBoard::LayoutExtent() const
{
    // Item positions move as the box scrolls; adding the scroll position back gives the same
    // extent wherever it stands.
    const QPoint scrolled = ScrollBox.Present ? QPoint(ScrollBox.HorzPosition, ScrollBox.VertPosition) : QPoint();
    return extentShifted([scrolled](const TDeck*) { return scrolled; });
}

int TBoard::LayoutWidth() const { return LayoutExtent().Width; }

int TBoard::LayoutHeight() const { return LayoutExtent().Height; }

TBoard::Extent TBoard::UnfitLayoutExtent() const
{
    const EngineContext& ctx = EngineContext::current();
    // How far a pile moves from where it lies to where the unscaled layout puts it (the
    // scroll position left out: the unscaled place is the layout's own).
    const auto shift = [&ctx](const TDeck* d, const auto& self, int depth) -> QPoint {
        // An aligned pile goes where its target's top card, or the empty target, will be: the gap
        // between them now plus the target's own shift. The depth limit ends the recursion if
        // piles are aligned in a ring; the pile's own virtual place is then used.
        if (const TDeck* target = d->DeckToAlign(); target && depth < 8) {
            const QPoint t = self(target, self, depth + 1);
            const TBoardItem* on = target->TopCard ? static_cast<const TBoardItem*>(target->TopCard)
                                                   : static_cast<const TBoardItem*>(target);
            return QPoint(on->Left() - d->Left(), on->Top() - d->Top()) + t;
        }
        return {VirtualToPixel(d->VLeft(), ctx.CardWidth, EngineContext::BaseCardWidth, 1.0, 0) - d->Left(),
                VirtualToPixel(d->VTop(), ctx.CardHeight, EngineContext::BaseCardHeight, 1.0, 0) - d->Top()};
    };
    return extentShifted([&shift](const TDeck* d) { return shift(d, shift, 0); });
}

const TBoard::KeptExtent* TBoard::keptExtent() const
{
    const EngineContext& ctx = EngineContext::current();
    // The scales are compared exactly, which works because the entries are copies of these same
    // fields. The pointer returned is into the vector, so it must not be held across keepExtent.
    for (const KeptExtent& k : keptExtents_)
        if (k.CardWidth == ctx.CardWidth && k.CardHeight == ctx.CardHeight && k.ScaleX == ScaleX && k.ScaleY == ScaleY)
            return &k;
    return nullptr;
}

// Measures the board as it lies now and adds an entry without looking for one with the same key;
// FitLayout asks keptExtent first.
void TBoard::keepExtent()
{
    const EngineContext& ctx = EngineContext::current();
    const Extent e = LayoutExtent();
    keptExtents_.push_back({ctx.CardWidth, ctx.CardHeight, ScaleX, ScaleY, e.Width, e.Height});
}

// Returns true when it went through to a final Relayout call, false when fitting is off or the
// chosen method has no direction switched on.
bool TBoard::FitLayout()
{
    // A game fits its layout before it deals. Later the spread piles hold cards, and
    // piles that lived only for the deal are gone: measured again, the layout would come
    // out smaller and be spread wider than it was dealt. So every fit measures what the
    // game's first one did (a pile placed farther out later still counts), and the board
    // looks the same whether it was just dealt or laid out again. The measure is taken
    // with fitting off too: switched on later, it fits the board as a deal would.
    keptVirtualWidth_ = std::max(keptVirtualWidth_, VirtualWidth());
    keptVirtualHeight_ = std::max(keptVirtualHeight_, VirtualHeight());
    // Measured only while both offsets are 0, since an offset would be counted as part of the
    // layout.
    if (OffsetX == 0 && OffsetY == 0 && !decks_.empty() && !keptExtent())
        keepExtent();
    if (!SpreadDuziz)
        return false;
    const EngineContext& ctx = EngineContext::current();
    // The padding is in virtual units, so it grows with the cards.
    const int vh = keptVirtualHeight_ + 30;
    const int vw = keptVirtualWidth_ + 60;
    // A method with none of its own directions on gives way to the other if that has one. Only
    // this local copy changes, not FittingMethod.
    int m = FittingMethod;
    const bool spread = SpreadVertically || SpreadHorizontally;
    const bool centre = CenterVertically || CenterHorizontally;
    if (m == 0 && !spread && centre)
        m = 1;
    else if (m == 1 && !centre && spread)
        m = 0;
    if (m == 0) {
        if (SpreadVertically) {
            const double kH = SmallCardStretch(ctx.CardHeight, EngineContext::BaseCardHeight);
            const int ph = RoundHalfEven(vh * kH * ctx.CardHeight / EngineContext::BaseCardHeight);
            const int c = ScrollBox.ClientHeight;
            // ph leaves out the current scale, so repeated fits do not multiply up. With ph 400, a
            // client height of 600 gives 1.5; shrunk to 300 it gives 0.75, which is raised to 1.
            if ((ScaleY == 1.0 && c > ph) || (ScaleY > 1.0 && c != ph))
                ScaleY = std::max(1.0, static_cast<double>(c) / ph);
        }
        if (SpreadHorizontally) {
            const double kW = SmallCardStretch(ctx.CardWidth, EngineContext::BaseCardWidth);
            const int pw = RoundHalfEven(vw * kW * ctx.CardWidth / EngineContext::BaseCardWidth);
            // The test measures the board itself, the scale the scroll box's client.
            if ((ScaleX == 1.0 && Width > pw) || (ScaleX > 1.0 && Width != pw))
                ScaleX = std::max(1.0, static_cast<double>(ScrollBox.ClientWidth) / pw);
        }
        if (!spread)
            return false;
        Relayout();
        return true;
    }
    // Centred on the layout's extent without an offset, as this card size and scale
    // first measured it: centring again leaves a centred board where it is.
    if (!keptExtent() && !decks_.empty()) {
        if (CenterVertically)
            OffsetY = 0;
        if (CenterHorizontally)
            OffsetX = 0;
        Relayout();
        // Must follow Relayout, because it measures where the piles really are.
        keepExtent();
    }
    // Asked again because the block above may have added the entry. It is still null for a board
    // without piles, which is then measured directly.
    const KeptExtent* kept = keptExtent();
    const Extent layout = kept ? Extent{kept->Width, kept->Height} : LayoutExtent();
    const int layoutWidth = layout.Width;
    const int layoutHeight = layout.Height;
    // Half of the room left over: client 800 and layout 500 give 150. A layout larger than the
    // client gets 0 and starts at the edge instead of at a negative offset.
    if (CenterVertically)
        OffsetY = RoundHalfEven(std::max(0.0, (ScrollBox.ClientHeight - layoutHeight) / 2.0));
    if (CenterHorizontally)
        OffsetX = RoundHalfEven(std::max(0.0, (ScrollBox.ClientWidth - layoutWidth) / 2.0));
    if (!centre)
        return false;
    Relayout();
    return true;
}

void TBoard::Relayout()
{
    if (!RelayoutEnabled)
        return;
    const EngineContext& ctx = EngineContext::current();
    if (ScrollBox.Present) {
        // Scrolled back to the origin before anything is placed, so the pixel positions set below
        // need no scroll correction.
        ScrollBox.HorzPosition = ScrollBox.VertPosition = 0;
        ScrollBox.HorzRange = ScrollBox.VertRange = 0;
        if (presenter_)
            presenter_->scrollChanged();
    }
    for (TBoardItem* item : std::vector<TBoardItem*>(creation_)) {
        if (item->ItemKind() == TBoardItem::Kind::Button) {
            auto* button = static_cast<TBoardButton*>(item);
            // Buttons without this tag keep the place they have.
            if (button->Tag() == TBoardButton::RelayoutTag) {
                button->SetVLeft(button->VLeft());
                button->SetVTop(button->VTop());
            }
            continue;
        }
        if (item->ItemKind() != TBoardItem::Kind::Deck)
            continue;
        auto* d = static_cast<TDeck*>(item);
        // The virtual place does not change; assigning it again makes the pile take its pixel
        // place for the current scale and offset.
        d->SetVLeft(d->VLeft());
        d->SetVTop(d->VTop());
        if (d->IsEmpty() || d->IsSpread())
            d->SetBounds(d->Left(), d->Top(), ctx.CardWidth, ctx.CardHeight);
        d->RestackAll();
        if (d->IsStacked()) {
            std::vector<TCard*> cards;
            for (TCard* c = d->TopCard; c; c = c->CardBelow)
                cards.push_back(c);
            // Collected from the top down, so reversed to make index 0 the bottom card. The loop
            // starts at 1 and leaves that card where it is.
            std::reverse(cards.begin(), cards.end());
            for (size_t p = 1; p < cards.size(); ++p) {
                // Integer division: the first FlatPileStep cards share step 0 and lie on the
                // pile's corner, the next FlatPileStep lie one shift further, and so on.
                const int step = static_cast<int>(p) / FlatPileStep;
                // With no shift to show its depth, a pile that is not flat has each card above the
                // bottom one set 2 pixels right and down, all at the same spot.
                if (!d->FlatPile() && d->VShift() == 0 && d->GShift() == 0)
                    cards[p]->SetPos(d->Left() + 2, d->Top() + 2);
                else
                    cards[p]->SetPos(d->Left() + step * d->GShift(), d->Top() + step * d->VShift());
            }
            if (!cards.empty())
                d->Invalidate();
        }
    }
    // A second pass, since a pile may be aligned to one created after it, which the first pass had
    // not yet placed.
    for (TDeck* d : Decks())
        if (d->DeckToAlign())
            d->AlignToDeck();
    UpdateScrollRange();
}

void TBoard::UpdateScrollRange()
{
    // With AdjustScrollBars off the ranges are left alone, so after a Relayout they stay at the 0
    // it set.
    if (!ScrollBox.Present || !AdjustScrollBars)
        return;
    const Extent e = LayoutExtent();
    ScrollBox.HorzRange = e.Width;
    ScrollBox.VertRange = e.Height;
    if (presenter_)
        presenter_->scrollChanged();
}

} // namespace orv
