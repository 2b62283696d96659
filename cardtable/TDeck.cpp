#include "cardtable/TDeck.h"

#include "cardtable/BoardPresenter.h"
#include "cardtable/Click.h"
#include "cardtable/EngineContext.h"
#include "cardtable/Layout.h"
#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"

#include <vector>

namespace orv {

namespace {

// The pixel step of a virtual step: scaled to the card size, except thickness steps
// (below 3) and steps whose scaled value would fall below 3.
int pixelStep(int step, int cardSize, int baseSize)
{
    if (step < 3)
        return step;
    const int scaled = RoundHalfEven(static_cast<double>(step) * cardSize / baseSize);
    return scaled < 3 ? step : scaled;
}

// The cards from the bottom up.
std::vector<TCard*> bottomUp(const TDeck& d)
{
    std::vector<TCard*> cards;
    cards.reserve(static_cast<size_t>(d.DuzizCount()));
    for (TCard* c = d.TopCard; c; c = c->CardBelow)
        cards.push_back(c);
    return {cards.rbegin(), cards.rend()};
}

} // namespace

TDeck::TDeck(TBoard* owner) : TBoardItem(Kind::Deck, owner)
{
    const EngineContext& ctx = EngineContext::current();
    SetBounds(0, 0, ctx.CardWidth, ctx.CardHeight);
}

// --- placement and layout ---

void TDeck::SetVLeft(int v)
{
    vLeft_ = v;
    const EngineContext& ctx = EngineContext::current();
    const TBoard* b = hostBoard_;
    SetLeft(VirtualToPixel(v, ctx.CardWidth, EngineContext::BaseCardWidth, b ? b->ScaleX : 1.0, b ? b->OffsetX : 0));
}

void TDeck::SetVTop(int v)
{
    vTop_ = v;
    const EngineContext& ctx = EngineContext::current();
    const TBoard* b = hostBoard_;
    SetTop(VirtualToPixel(v, ctx.CardHeight, EngineContext::BaseCardHeight, b ? b->ScaleY : 1.0, b ? b->OffsetY : 0));
}

void TDeck::computeVPixels()
{
    const EngineContext& ctx = EngineContext::current();
    pixelVShift_ = pixelStep(vShift_, ctx.CardHeight, EngineContext::BaseCardHeight);
    pixelVBShift_ = pixelStep(vbShift_, ctx.CardHeight, EngineContext::BaseCardHeight);
    if (pixelVBShift_ > pixelVShift_)
        pixelVBShift_ = pixelVShift_; // a face-down step never exceeds the face-up step
}

void TDeck::computeGPixels()
{
    const EngineContext& ctx = EngineContext::current();
    pixelGShift_ = pixelStep(gShift_, ctx.CardWidth, EngineContext::BaseCardWidth);
    pixelGBShift_ = pixelStep(gbShift_, ctx.CardWidth, EngineContext::BaseCardWidth);
    if (pixelGBShift_ > pixelGShift_)
        pixelGBShift_ = pixelGShift_;
}

void TDeck::restackVertical(bool faceDownSteps)
{
    const std::vector<TCard*> cards = bottomUp(*this);
    if (cards.empty())
        return;
    cards.front()->SetTop(Top());
    for (size_t i = 1; i < cards.size(); ++i) {
        const TCard* below = cards[i - 1];
        const int step = faceDownSteps && !below->Face() ? pixelVBShift_ : pixelVShift_;
        cards[i]->SetTop(below->Top() + step);
    }
}

void TDeck::restackHorizontal(bool faceDownSteps)
{
    const std::vector<TCard*> cards = bottomUp(*this);
    if (cards.empty())
        return;
    cards.front()->SetLeft(Left());
    for (size_t i = 1; i < cards.size(); ++i) {
        const TCard* below = cards[i - 1];
        const int step = faceDownSteps && !below->Face() ? pixelGBShift_ : pixelGShift_;
        cards[i]->SetLeft(below->Left() + step);
    }
}

void TDeck::SetVShift(int v)
{
    const bool wasStacked = IsStacked();
    vShift_ = v;
    computeVPixels();
    if (TCard* bottom = BottomCard())
        bottom->SetTop(Top());
    const EngineContext& ctx = EngineContext::current();
    if (IsStacked())
        SetHeight(flatPile_ ? 9 * vShift_ + ctx.CardHeight : ctx.CardHeight + 2);
    else if (count_ > 1)
        restackVertical(false);
    if (wasStacked && IsSpread())
        showSpreadCards();
}

void TDeck::SetGShift(int v)
{
    const bool wasStacked = IsStacked();
    gShift_ = v;
    computeGPixels();
    if (TCard* bottom = BottomCard())
        bottom->SetLeft(Left());
    const EngineContext& ctx = EngineContext::current();
    if (IsStacked())
        SetWidth(flatPile_ ? 9 * gShift_ + ctx.CardWidth : ctx.CardWidth + 2);
    else if (count_ > 1)
        restackHorizontal(false);
    if (wasStacked && IsSpread())
        showSpreadCards();
}

// A stacked pile shows only its top card and draws the layers under it itself; spread,
// it draws none, so each card shows on its own. A pile spread after its cards were laid
// on it stacked (a reserve fanned once dealt) shows them as a card laid on it spread
// would be shown.
void TDeck::showSpreadCards()
{
    for (TCard* c = TopCard; c; c = c->CardBelow)
        c->Show();
}

void TDeck::SetVBShift(int v)
{
    vbShift_ = v;
    computeVPixels();
    if (TCard* bottom = BottomCard())
        bottom->SetTop(Top());
    if ((vbShift_ >= 3 || gbShift_ >= 3) && count_ > 1)
        restackVertical(true);
}

void TDeck::SetGBShift(int v)
{
    gbShift_ = v;
    computeGPixels();
    if (TCard* bottom = BottomCard())
        bottom->SetLeft(Left());
    if ((vbShift_ >= 3 || gbShift_ >= 3) && count_ > 1)
        restackHorizontal(true);
}

void TDeck::RestackAll()
{
    SetVShift(vShift_);
    SetGShift(gShift_);
    SetVBShift(vbShift_);
    SetGBShift(gbShift_);
}

void TDeck::SetFlatPile(bool v)
{
    flatPile_ = v;
    if (v)
        return;
    vShift_ = gShift_ = vbShift_ = gbShift_ = 0;
    pixelVShift_ = pixelGShift_ = pixelVBShift_ = pixelGBShift_ = 0;
    const EngineContext& ctx = EngineContext::current();
    SetBounds(Left(), Top(), ctx.CardWidth + 2, ctx.CardHeight + 2);
}

void TDeck::SetCardVal(int v)
{
    if (v == cardVal_)
        return;
    cardVal_ = v;
    Invalidate();
}

void TDeck::SetShowEmpty(int v)
{
    if (v == showEmpty_)
        return;
    // A look is only drawn: the score moves with cards added and removed, never here.
    showEmpty_ = v;
    // Marks 0 and 5 show at the next repaint; the others are worth a repaint now.
    if (v != 0 && v != 5)
        Invalidate();
}

void TDeck::SetHostBoard(TBoard* b)
{
    if (!b)
        return;
    hostBoard_ = b;
    ++b->IDCounter;
    // Undo records keep pile numbers in one byte.
    ORV_DEBUG_ASSERT(b->IDCounter <= 255, "more than 255 piles on one board");
    deckID_ = b->IDCounter;
}

void TDeck::SetDeckToAlign(TDeck* d)
{
    if (!d)
        return;
    deckToAlign_ = d;
    d->AlignedDeck = this;
}

void TDeck::AlignToDeck()
{
    if (!deckToAlign_)
        return;
    const TBoardItem* target = deckToAlign_->TopCard ? static_cast<TBoardItem*>(deckToAlign_->TopCard)
                                                     : static_cast<TBoardItem*>(deckToAlign_);
    if (Left() == target->Left() && Top() == target->Top())
        return;
    SetPos(target->Left(), target->Top());
    RestackAll();
}

// --- cards ---

void TDeck::placeNewCard(TCard* card, TCard* below, int n)
{
    if (!below) {
        card->SetPos(Left(), Top());
        return;
    }
    if (!below->Face() && (vbShift_ >= 3 || gbShift_ >= 3)) {
        card->SetPos(below->Left() + pixelGBShift_, below->Top() + pixelVBShift_);
        return;
    }
    if (vShift_ >= 3 || gShift_ >= 3) {
        card->SetPos(below->Left() + pixelGShift_, below->Top() + pixelVShift_);
        return;
    }
    // Stacked: only the top card shows as a control; the pile draws the layers under it.
    below->Hide();
    if (!flatPile_ && vShift_ == 0 && gShift_ == 0 && n > 0)
        card->SetPos(Left() + 2, Top() + 2);
    else
        card->SetPos(Left() + (n / FlatPileStep) * gShift_, Top() + (n / FlatPileStep) * vShift_);
}

void TDeck::AddCard(TCard* Card)
{
    if (!Card)
        return;
    if (Card->HostDeck)
        Card->HostDeck->RemoveCard(Card);
    const EngineContext& ctx = EngineContext::current();
    DragImageWidth = ctx.RemovedDragImageWidth;
    DragImageHeight = ctx.RemovedDragImageHeight;
    TCard* below = TopCard;
    Card->CardBelow = below;
    Card->SetHostBoard(hostBoard_);
    placeNewCard(Card, below, count_);
    Card->HostDeck = this;
    TopCard = Card;
    ++count_;
    if (hostBoard_ && showEmpty_ == 1 && AutoScore)
        hostBoard_->SetScore(hostBoard_->Score() + hostBoard_->FoundationPoints);
    countChanged();
}

TCard* TDeck::RemoveCard(TCard* Card)
{
    EngineContext& ctx = EngineContext::current();
    ctx.RemovedDragImageWidth = DragImageWidth;
    ctx.RemovedDragImageHeight = DragImageHeight;
    if (!Card || Card->HostDeck != this)
        return nullptr;
    TCard* result = nullptr;
    if (Card == TopCard) {
        Card->HostDeck = nullptr;
        TopCard = Card->CardBelow;
        if (TopCard)
            TopCard->Show();
        Card->CardBelow = nullptr;
    } else {
        TCard* above = Card->CardAbove();
        if (!TopCard || !TopCard->CardBelow || !above)
            return nullptr;
        // Each card above Card moves into the place of the card directly below it.
        std::vector<TCard*> upward; // from the card lying on Card up to the top
        for (TCard* c = TopCard; c != Card; c = c->CardBelow)
            upward.push_back(c);
        QPoint place = Card->Pos();
        for (auto it = upward.rbegin(); it != upward.rend(); ++it) {
            const QPoint own = (*it)->Pos();
            (*it)->SetPos(place.x(), place.y());
            place = own;
        }
        result = above;
        above->CardBelow = Card->CardBelow;
        Card->HostDeck = nullptr;
        Card->CardBelow = nullptr;
        Card->Show();
    }
    --count_;
    if (hostBoard_ && showEmpty_ == 1 && AutoScore)
        hostBoard_->SetScore(hostBoard_->Score() - hostBoard_->FoundationPoints);
    countChanged();
    return result;
}

TLiftedPile::TLiftedPile(TDeck* Pile, TCard* Card)
{
    if (!Pile || !Card || Card->HostDeck != Pile)
        return;
    int lifted = 1;
    TCard* c = Pile->TopCard;
    while (c && c != Card) {
        c = c->CardBelow;
        ++lifted;
    }
    if (!c)
        return;
    pile_ = Pile;
    top_ = Pile->TopCard;
    count_ = Pile->count_;
    Pile->TopCard = Card->CardBelow;
    Pile->count_ = count_ > lifted ? count_ - lifted : 0;
}

TLiftedPile::~TLiftedPile()
{
    if (!pile_)
        return;
    pile_->TopCard = top_;
    pile_->count_ = count_;
}

TCard* TDeck::CardAt(int N) const
{
    if (!TopCard || N > count_)
        return nullptr;
    TCard* c = TopCard;
    for (int i = 1; i < N && c; ++i)
        c = c->CardBelow;
    return c;
}

TCard* TDeck::BottomCard() const
{
    TCard* c = TopCard;
    while (c && c->CardBelow)
        c = c->CardBelow;
    return c;
}

QString TDeck::RuleText() const
{
    return RuleTextOf(Rule);
}

QString TDeck::GroupRuleText() const
{
    return RuleTextOf(GroupRule);
}

// --- pointer ---

void TDeck::DblClick()
{
    if (OnClick)
        OnClick(this);
    EngineContext& ctx = EngineContext::current();
    if (ctx.DuzizBusy)
        return;
    TBoard* b = hostBoard_;
    HoldCheckTimer(b);
    // A pile selected before the double click is deselected by its first click; the
    // double click acts on it all the same.
    const bool selected = b && (b->SelectedDeck == this || b->ClickDeselected == this);
    if (b)
        b->ClickDeselected = nullptr;
    // Where only dragging moves cards, no click picks the card up first: the pile's own
    // rule on which card may be taken is asked here instead, so a double click plays no
    // card the game holds back (a covered card of a fan, a card a pile refuses to give).
    const bool dragOnly = ctx.DragToMove && !ctx.ClickToMove && !AlwaysClickable;
    if (TopCard && b && (selected || (dragOnly && topCardMayBeTaken())) && OnDoubleSelect) {
        b->SetGameStarted(1);
        OnDoubleSelect(this);
    }
    ReleaseCheckTimer(b);
}

bool TDeck::topCardMayBeTaken()
{
    if (!OnSelect)
        return true;
    TCard* top = TopCard;
    bool Action = false;
    bool clickable = false;
    bool ActionOnClick = false;
    OnSelect(this, top, Action, false, clickable, ActionOnClick);
    return Action;
}

int TDeck::ClickTargetCursor()
{
    TBoard* b = hostBoard_;
    if (!b || !b->SelectedDeck || b->SelectedDeck == this || !OnAddWithRule)
        return crDefault;
    if (!(MaxCardCount < 0 || count_ < MaxCardCount))
        return crDefault;
    TCard* card = b->SelectedDeck->TopCard;
    bool action = true;
    OnAddWithRule(this, card, action, false);
    return action ? crDownArrow : crDefault;
}

void TDeck::MouseMove()
{
    ShowDeckInfo();
    const int cursor = ClickTargetCursor();
    if (hostBoard_ && hostBoard_->Presenter()) {
        hostBoard_->Presenter()->setCursor(*this, cursor);
        if (TopCard)
            hostBoard_->Presenter()->setCursor(*TopCard, cursor);
    }
}

void TDeck::MouseUp(bool rightButton)
{
    EngineContext& ctx = EngineContext::current();
    ctx.DragArmed = false;
    ctx.DoubleClickSeen = false;
    if (hostBoard_ && hostBoard_->PeekCard && rightButton)
        hostBoard_->MouseUp();
}

QString TDeck::DeckTipText() const
{
    if (TopCard)
        return count_ == MaxCardCount && showEmpty_ == 1 ? QStringLiteral("No building") : CardsTipText();
    return EmptyTipText();
}

QString TDeck::CardsTipText() const
{
    return FillTipFormat(TipString, RuleText(), GroupRuleText());
}

QString TDeck::EmptyTipText() const
{
    const QString name = RankName(showEmpty_ == 1 ? cardVal_ : FillEmpty);
    QString tip = FillTipFormat(EmptyDeckTipString, name, name);
    if (showEmpty_ == 2
        && (EmptyDeckTipString == QLatin1String("Click on the empty Stock to redeal")
            || EmptyDeckTipString == QLatin1String("Click on the empty Stock to restack cards")
            || EmptyDeckTipString == QLatin1String("Click on the button to redeal")))
        tip = QStringLiteral("No redeal");
    return tip;
}

QString TDeck::DeckCountText() const
{
    const TBoard* b = hostBoard_;
    int count = destroying_ ? 0 : count_;
    if (!b)
        return QString();
    // A waste fan lying on its waste reports the cards of both.
    for (TBoardItem* item : b->Components()) {
        if (item == this || item->ItemKind() != Kind::Deck)
            continue;
        auto* other = static_cast<TDeck*>(item);
        if (other->destroying_)
            continue;
        const bool itsTopOnMe = other->TopCard && other->TopCard->Left() == Left() && other->TopCard->Top() == Top();
        const bool myTopOnIt = TopCard && TopCard->Left() == other->Left() && TopCard->Top() == other->Top();
        if (itsTopOnMe || myTopOnIt) {
            count += other->count_;
            break;
        }
    }
    return QStringLiteral("   Duziz in deck: ") + QStringLiteral("%1").arg(count, 3);
}

void TDeck::ShowDeckInfo()
{
    TBoard* b = hostBoard_;
    if (!b)
        return;
    b->deckInfoPile_ = this;
    b->deckInfoShown_ = DeckCountText();
    if (b->Presenter())
        b->Presenter()->showDeckCount(b->deckInfoShown_);
    if (b->TipsInStatus)
        b->SetStatusTip(DeckTipText().left(255));
}

void TDeck::countChanged()
{
    TBoard* b = hostBoard_;
    if (!b)
        return;
    // Every card that comes or goes, however it travels (a slide, a deal, a pile turned
    // over, a restack), makes the candidate list stale: the next search rebuilds it.
    b->CandidateCount = 0;
    // The pointer resting on a pile does not move while its cards change (a deal from
    // the stock, undo, automatic play): the count is brought up to date here.
    if (!b->deckInfoPile_)
        return;
    const QString text = b->deckInfoPile_->DeckCountText();
    if (text == b->deckInfoShown_)
        return;
    b->deckInfoShown_ = text;
    if (b->Presenter())
        b->Presenter()->showDeckCount(text);
}

} // namespace orv
