/*
 * Places a button from its virtual corner, converted with the current card size and Board's scale
 * and offset; the 75 by 25 pixel size is not rescaled.
 */
#include "cardtable/TBoardButton.h"

#include "cardtable/EngineContext.h"
#include "cardtable/Layout.h"
#include "cardtable/TBoard.h"

namespace orv {

TBoardButton::TBoardButton(TBoard* owner) : TBoardItem(Kind::Button, owner)
{
    SetBounds(0, 0, 75, 25);
}

void TBoardButton::SetVLeft(int v)
{
    vLeft_ = v;
    const EngineContext& ctx = EngineContext::current();
    // Board, not the owner, supplies the scale and offset; while it is null they are 1.0 and 0.
    SetLeft(VirtualToPixel(v, ctx.CardWidth, EngineContext::BaseCardWidth, Board ? Board->ScaleX : 1.0,
                           Board ? Board->OffsetX : 0));
}

void TBoardButton::SetVTop(int v)
{
    vTop_ = v;
    const EngineContext& ctx = EngineContext::current();
    SetTop(VirtualToPixel(v, ctx.CardHeight, EngineContext::BaseCardHeight, Board ? Board->ScaleY : 1.0,
                          Board ? Board->OffsetY : 0));
}

void TBoardButton::Click()
{
    if (Enabled() && OnClick)
        OnClick(this);
}

} // namespace orv
