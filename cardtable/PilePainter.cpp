#include "cardtable/PilePainter.h"

#include "cardtable/BoardCanvas.h"
#include "cardtable/CardPainter.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include <QFontDatabase>
#include <QPainter>
#include <QStringList>

namespace orv {

namespace {

// The bold face beside the program's other fonts; a missing file leaves the
// application's default family (in bold), so painting never fails for a font.
QString letterFamily()
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
        if (id < 0)
            return QString();
        // The file may register under more than one family name; its own is the longest.
        QString best;
        for (const QString& f : QFontDatabase::applicationFontFamilies(id))
            if (f.size() > best.size())
                best = f;
        return best;
    }();
    return family;
}

} // namespace

EmptyPileMark EmptyMarkFor(const TDeck& pile)
{
    switch (pile.ShowEmpty()) {
    case 0: {
        const TBoard* b = pile.HostBoard() ? pile.HostBoard() : pile.Owner();
        if (b && b->ShowEmptyOutlines)
            return {76, 75};
        return {};
    }
    case 1: return {72, 71};
    case 2: return {74, 67};
    case 3: return {73, 68};
    case 5: return {78, 77};
    default: return {};
    }
}

bool PileShowsEmpty(const TDeck& pile)
{
    const TCard* top = pile.TopCard;
    if (!top)
        return true;
    if (pile.DuzizCount() == 1 && !top->Visible())
        return true;
    if (pile.IsSpread()) {
        for (const TCard* c = top; c; c = c->CardBelow)
            if (c->Visible())
                return false;
        return true;
    }
    return false;
}

QFont FoundationLetterFont()
{
    QFont f;
    const QString family = letterFamily();
    if (!family.isEmpty())
        f.setFamilies(QStringList{family});
    f.setPixelSize(24);
    f.setBold(true);
    return f;
}

void PaintEmptyPile(BoardCanvas& canvas, const TDeck& pile, QPoint at)
{
    const EngineContext& ctx = EngineContext::current();
    const EmptyPileMark mark = EmptyMarkFor(pile);
    if (mark.any()) {
        canvas.blit(at, ctx.CardImages[static_cast<std::size_t>(mark.orImage)], RasterOp::Or);
        canvas.blit(at, ctx.CardImages[static_cast<std::size_t>(mark.andImage)], RasterOp::And);
    }
    if (!WearsFoundationLook(pile) || pile.CardVal() == -1)
        return;
    // A base rank outside 1..13 has no letter to show.
    const QString letter = RankLetter(pile.CardVal());
    if (letter.isEmpty() || canvas.clip().isEmpty())
        return;
    QPainter p(&canvas.image());
    p.setClipRegion(canvas.clip().translated(-canvas.origin()));
    p.setFont(FoundationLetterFont());
    p.setPen(Qt::white);
    const QPoint corner = at - canvas.origin() + QPoint(5, 2);
    p.drawText(QRect(corner, QSize(ctx.CardWidth, ctx.CardHeight)), Qt::AlignLeft | Qt::AlignTop, letter);
}

void PaintPile(BoardCanvas& canvas, const TDeck& pile)
{
    const QRect r = BoardRect(pile);
    BoardCanvas own = canvas.narrowed(r);
    if (own.clip().isEmpty())
        return;
    if (PileShowsEmpty(pile)) {
        PaintEmptyPile(own, pile, r.topLeft());
        return;
    }
    if (pile.IsSpread())
        return;

    const EngineContext& ctx = EngineContext::current();
    const int w = ctx.CardWidth;
    const int h = ctx.CardHeight;
    const TCard* top = pile.TopCard;
    const TCard* under = top->CardBelow ? top->CardBelow : top;
    const QImage& picture = CardPicture(*under);
    const QRect whole(0, 0, w, h);
    const QPoint at = r.topLeft();
    const int count = pile.DuzizCount();

    if (!pile.FlatPile() && count > 1) {
        own.blitCardShape(at, picture, whole);
        if (!(count == 2 && !top->Visible()))
            own.blitCardShape(at + QPoint(2, 2), picture, whole);
        return;
    }
    // One layer per FlatPileStep cards under the top card. While the top card is away
    // in a drag, the last layer is the card that will become the top.
    const int hidden = top->Visible() ? 0 : 1;
    const int layers = (count - 1 - hidden) / FlatPileStep + hidden;
    const int gs = pile.PixelGShift();
    const int vs = pile.PixelVShift();
    for (int i = 1; i <= layers; ++i) {
        const QPoint p = at + QPoint((i - 1) * gs, (i - 1) * vs);
        if (i == layers) {
            own.blitCardShape(p, picture, whole);
        } else {
            // Only the edges the next layer leaves showing.
            own.blitCardShape(p, picture, QRect(0, 0, gs + 4, h));
            own.blitCardShape(p, picture, QRect(gs + 4, 0, w - (gs + 4), vs + 4));
        }
    }
}

} // namespace orv
