#pragma once

// A board with its view over a small image table made on the fly (cards of 20 x 24
// with cut corners, each face one flat colour), so that pixel checks can name exactly
// what each pixel must show.

#include "cardtable/BackgroundPainter.h"
#include "cardtable/BoardCanvas.h"
#include "cardtable/BoardPainter.h"
#include "cardtable/BoardView.h"
#include "cardtable/CardImages.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace orv::test {

inline constexpr int CW = 20; // card width of the fixture
inline constexpr int CH = 24; // card height
inline constexpr QRgb Green = 0x008000; // the plain background

// Outside the card shape: the three pixels of each corner where x + y < 3 (and their
// mirrors at the other corners).
inline bool outsideShape(int x, int y)
{
    const int cx = x < CW / 2 ? x : CW - 1 - x;
    const int cy = y < CH / 2 ? y : CH - 1 - y;
    return cx + cy < 3;
}

// The flat colour of picture k (faces 1..52, backs 53..65, blank 87).
inline QRgb pictureColour(int k)
{
    return qRgb(40 + (k * 37) % 200, 40 + (k * 91) % 200, 40 + (k * 53) % 200) & 0xFFFFFF;
}

inline QRgb rgb(QRgb p) { return p & 0xFFFFFFu; }

inline QImage shapeImage(bool inverse)
{
    QImage img(CW, CH, QImage::Format_RGB32);
    for (int y = 0; y < CH; ++y)
        for (int x = 0; x < CW; ++x)
            img.setPixel(x, y, (outsideShape(x, y) != inverse) ? 0xFF000000u : 0xFFFFFFFFu);
    return img;
}

inline QImage flatPicture(QRgb colour)
{
    QImage img(CW, CH, QImage::Format_RGB32);
    for (int y = 0; y < CH; ++y)
        for (int x = 0; x < CW; ++x)
            img.setPixel(x, y, outsideShape(x, y) ? 0xFFFFFFFFu : (0xFF000000u | colour));
    return img;
}

// A mark pair: the OR image black with one coloured row, the AND image white with the
// same row, so only that row replaces the background.
inline void markPair(EngineContext& ctx, int orImage, int andImage, int row, QRgb colour)
{
    QImage o(CW, CH, QImage::Format_RGB32);
    o.fill(0xFF000000u);
    QImage a(CW, CH, QImage::Format_RGB32);
    a.fill(0xFFFFFFFFu);
    for (int x = 0; x < CW; ++x) {
        o.setPixel(x, row, 0xFF000000u | colour);
        a.setPixel(x, row, 0xFF000000u | colour);
    }
    ctx.CardImages[static_cast<size_t>(orImage)] = o;
    ctx.CardImages[static_cast<size_t>(andImage)] = a;
}

// Mark rows: outline (ShowEmpty 0) row 1, foundation row 3, no-redeal row 5, redeal
// row 7, arrow row 9.
inline void installFixtureImages(EngineContext& ctx)
{
    ctx.CardWidth = CW;
    ctx.CardHeight = CH;
    for (int k = 1; k <= 65; ++k)
        ctx.CardImages[static_cast<size_t>(k)] = flatPicture(pictureColour(k));
    ctx.CardImages[87] = flatPicture(pictureColour(87));
    ctx.CardImages[69] = shapeImage(false);
    ctx.CardImages[70] = shapeImage(true);
    markPair(ctx, 76, 75, 1, 0x0000FF);
    markPair(ctx, 72, 71, 3, 0xFF00FF);
    markPair(ctx, 74, 67, 5, 0xFF0000);
    markPair(ctx, 73, 68, 7, 0x00FF00);
    markPair(ctx, 78, 77, 9, 0xFFFF00);
    BuildOverlayImages();
}

inline int faceOf(int rank, int suit) { return (suit << 8) | rank; }
inline int pictureOf(int rank, int suit) { return (suit - 1) * 13 + rank; }

class PaintTest : public ::testing::Test {
protected:
    PaintTest()
    {
        installFixtureImages(*ctx);
        board = std::make_unique<TBoard>();
        for (int suit = 1; suit <= 4; ++suit)
            for (int rank = 1; rank <= 13; ++rank) {
                TCard* c = board->CreateCard();
                c->SetCardFace(faceOf(rank, suit));
                c->SetCardID((suit - 1) * 13 + rank);
                c->Hide();
                cards.push_back(c);
            }
        view = std::make_unique<BoardView>(*board);
        view->resize(160, 120);
    }

    TCard* card(int rank, int suit) const { return cards[static_cast<size_t>((suit - 1) * 13 + rank - 1)]; }

    TDeck* pile(int left, int top)
    {
        TDeck* d = board->AddDeck();
        d->SetPos(left, top);
        return d;
    }

    // Puts a card on a pile as a deal does: shown and brought to the front.
    TCard* put(TDeck* d, int rank, int suit, bool faceUp = true)
    {
        TCard* c = card(rank, suit);
        c->SetFace(faceUp);
        d->AddCard(c);
        c->Show();
        board->BringToFront(c);
        return c;
    }

    QRgb px(int x, int y) { return rgb(view->backBuffer().pixel(x, y)); }

    // The whole board painted afresh, to compare with what the view's buffer holds.
    QImage fullRender() const
    {
        QImage img(view->size(), QImage::Format_RGB32);
        BoardCanvas canvas(img);
        PaintBoard(canvas, *board, view->backgroundPainter());
        return img;
    }

    ScopedEngineContext ctx;
    std::unique_ptr<TBoard> board;
    std::vector<TCard*> cards;
    std::unique_ptr<BoardView> view;
};

} // namespace orv::test
