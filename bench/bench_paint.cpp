// Costs of drawing the board: a full repaint of a two-pack layout at the large card
// size, and the repaint of one drag-frame-sized area over a spread column.

#include "cardtable/BoardView.h"
#include "cardtable/CardImages.h"
#include "cardtable/CardSetLoader.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "OrvResources.h"
#include "BenchFiles.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace orv;

namespace {

// 104 cards at 89 x 120: ten spread columns of ten cards (four face down, six face
// up), a thick stock of the four left, eight empty foundations with their outlines.
struct TwoPackBoard {
    ScopedEngineContext ctx;
    bench::BenchCardSetHost host;
    std::unique_ptr<TBoard> board;
    std::unique_ptr<BoardView> view;
    std::vector<TDeck*> columns;

    TwoPackBoard()
    {
        orvInitResources();
        CardImagesStartup();
        LoadCardSet(host, 0, 0, -1, LargeCardSize);
        board = std::make_unique<TBoard>();
        board->ShowFinished = true;
        view = std::make_unique<BoardView>(*board);
        view->resize(1280, 900);
        std::vector<TCard*> cards;
        for (int pack = 0; pack < 2; ++pack)
            for (int suit = 1; suit <= 4; ++suit)
                for (int rank = 1; rank <= 13; ++rank) {
                    TCard* c = board->CreateCard();
                    c->SetCardFace((suit << 8) | rank);
                    c->Hide();
                    cards.push_back(c);
                }
        size_t next = 0;
        const auto deal = [&](TDeck* d, bool faceUp) {
            TCard* c = cards[next++];
            c->SetFace(faceUp);
            d->AddCard(c);
            c->Show();
            board->BringToFront(c);
        };
        TDeck* stock = board->AddDeck();
        stock->SetVLeft(10);
        stock->SetVTop(10);
        stock->SetVShift(1);
        for (int f = 0; f < 8; ++f) {
            TDeck* d = board->AddDeck();
            d->SetVLeft(170 + 80 * f);
            d->SetVTop(10);
            d->SetShowEmpty(1);
            d->SetCardVal(1);
        }
        for (int col = 0; col < 10; ++col) {
            TDeck* d = board->AddDeck();
            d->SetVLeft(10 + 80 * col);
            d->SetVTop(130);
            d->SetVShift(20);
            d->SetVBShift(8);
            for (int i = 0; i < 10; ++i)
                deal(d, i >= 4);
            columns.push_back(d);
        }
        for (int i = 0; i < 4; ++i)
            deal(stock, false);
        board->Relayout();
        view->flush();
    }
};

void BM_FullRepaintTwoPacksLarge(benchmark::State& state)
{
    TwoPackBoard t;
    if (const std::string missed = bench::MissedCardSize(t.host, LargeCardSize); !missed.empty()) {
        state.SkipWithError(missed.c_str());
        return;
    }
    for (auto _ : state) {
        t.view->invalidateAll();
        t.view->flush();
        benchmark::DoNotOptimize(t.view->backBuffer().constBits());
    }
}
BENCHMARK(BM_FullRepaintTwoPacksLarge)->Unit(benchmark::kMillisecond);

// The union of a three-card group's sprite at two pointer positions 12 pixels apart,
// over the middle of the columns.
void BM_DragFrameRepaintLarge(benchmark::State& state)
{
    TwoPackBoard t;
    if (const std::string missed = bench::MissedCardSize(t.host, LargeCardSize); !missed.empty()) {
        state.SkipWithError(missed.c_str());
        return;
    }
    const TDeck* column = t.columns[4];
    const QPoint corner = column->Pos() + QPoint(30, 120);
    const QSize group(89 + 4 + 4, 120 + 2 * column->PixelVShift() + 4 + 4);
    const QRect area = QRect(corner, group) | QRect(corner + QPoint(12, 12), group);
    for (auto _ : state) {
        t.view->invalidateArea(area);
        t.view->flush();
        benchmark::DoNotOptimize(t.view->backBuffer().constBits());
    }
}
BENCHMARK(BM_DragFrameRepaintLarge)->Unit(benchmark::kMicrosecond);

} // namespace
