/*
 * Redraws the clipped part of the board from back to front. The background goes down first,
 * because piles and cards are drawn over it, and items then follow in ZOrder so that later ones
 * cover earlier ones. Hidden items and those outside the clip are skipped.
 */
#include "cardtable/BoardPainter.h"

#include "cardtable/BackgroundPainter.h"
#include "cardtable/BoardCanvas.h"
#include "cardtable/CardPainter.h"
#include "cardtable/PilePainter.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

void PaintBoard(BoardCanvas& canvas, const TBoard& board, const BackgroundPainter& background)
{
    if (canvas.clip().isEmpty())
        return;
    for (const QRect& r : canvas.clip())
        background.paint(canvas.image(), canvas.origin(), r);
    for (const TBoardItem* item : board.ZOrder()) {
        if (!item->Visible())
            continue;
        if (item->ItemKind() == TBoardItem::Kind::Deck) {
            const auto* pile = static_cast<const TDeck*>(item);
            if (canvas.touches(BoardRect(*pile)))
                PaintPile(canvas, *pile);
        } else if (item->ItemKind() == TBoardItem::Kind::Card) {
            const auto* card = static_cast<const TCard*>(item);
            // Tested by the extent the card paints, which CardPaintExtent supplies, not by its
            // bounds.
            const QRect painted(BoardRect(*card).topLeft(), CardPaintExtent(*card));
            if (canvas.touches(painted))
                PaintCard(canvas, *card, background);
        }
    }
}

} // namespace orv
