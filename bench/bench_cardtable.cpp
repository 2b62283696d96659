#include "cardtable/AutoPlay.h"
#include "cardtable/EngineContext.h"
#include "cardtable/Random.h"
#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace orv;

// A headless table: 104 numbered cards, a stock, 8 foundations and 10 spread columns.
struct BenchTable {
    ScopedEngineContext ctx;
    TBoard board;
    std::vector<TCard*> cards;
    TDeck* stock = nullptr;
    TDeckArray foundations, tableau;

    BenchTable()
    {
        for (int pack = 1; pack <= 2; ++pack)
            for (int suit = 1; suit <= 4; ++suit)
                for (int rank = 1; rank <= 13; ++rank) {
                    TCard* c = board.CreateCard();
                    c->SetCardFace((suit << 8) | rank);
                    c->SetCardID((pack - 1) * 52 + (suit - 1) * 13 + rank);
                    cards.push_back(c);
                }
        stock = board.AddDeck();
        stock->SetVShift(1);
        for (int i = 1; i <= 8; ++i) {
            foundations[i] = board.AddDeck();
            foundations[i]->SetShowEmpty(1);
            foundations[i]->SetVLeft(80 * i);
            foundations[i]->Rule = RuleUpInSuit;
        }
        for (int i = 1; i <= 10; ++i) {
            tableau[i] = board.AddDeck();
            tableau[i]->SetVLeft(80 * i);
            tableau[i]->SetVTop(120);
            tableau[i]->SetVShift(18);
            tableau[i]->SetVBShift(6);
        }
    }

    void gatherToStock()
    {
        board.Recording = false;
        for (TCard* c : cards) {
            if (c->HostDeck)
                c->HostDeck->RemoveCard(c);
            c->SetFace(false);
            stock->AddCard(c);
        }
        board.Recording = true;
        board.ClearUndo();
    }

    // Columns whose top cards come in order: each column holds one suit of one pack
    // from King down to Ace (two extra columns take what is left), so automatic play
    // can clear the table card by card.
    void dealForAutoPlay()
    {
        board.Recording = false;
        for (TCard* c : cards)
            if (c->HostDeck)
                c->HostDeck->RemoveCard(c);
        for (int pile = 0; pile < 8; ++pile)
            for (int rank = 13; rank >= 1; --rank) {
                TCard* c = cards[static_cast<size_t>(pile * 13 + rank - 1)];
                c->SetFace(true);
                tableau[1 + pile % 10]->AddCard(c);
            }
        board.Recording = true;
        board.ClearUndo();
    }
};

// A full 104-card deal made of recorded moves, then every move taken back.
void BM_DealWithMoveCardAndUndoAll(benchmark::State& state)
{
    BenchTable t;
    t.gatherToStock();
    for (auto _ : state) {
        for (int i = 0; t.stock->TopCard; ++i)
            t.tableau[1 + i % 10]->MoveCard(t.stock->TopCard);
        int undos = 0;
        while (t.board.UndoIndex >= 0) {
            t.board.Undo();
            ++undos;
        }
        benchmark::DoNotOptimize(undos);
        t.board.ClearUndo();
    }
    state.SetItemsProcessed(state.iterations() * 104);
}
BENCHMARK(BM_DealWithMoveCardAndUndoAll)->Unit(benchmark::kMicrosecond);

// One automatic-play question on a table where nothing can go: the full scan of
// 8 foundations against 10 columns and a waste.
void BM_AutoPlayToFoundationsNoMove(benchmark::State& state)
{
    BenchTable t;
    t.board.Recording = false;
    // Foundations at Five; columns from King down to Seven; the Sixes face down in the
    // last two columns, so every rule question is asked and none is answered yes.
    for (int pile = 0; pile < 8; ++pile)
        for (int rank = 1; rank <= 13; ++rank) {
            TCard* c = t.cards[static_cast<size_t>(pile * 13 + rank - 1)];
            c->SetFace(rank != 6);
            if (rank <= 5)
                t.foundations[1 + pile]->AddCard(c);
        }
    for (int pile = 0; pile < 8; ++pile)
        for (int rank = 13; rank >= 7; --rank)
            t.tableau[1 + pile]->AddCard(t.cards[static_cast<size_t>(pile * 13 + rank - 1)]);
    for (int pile = 0; pile < 8; ++pile)
        t.tableau[9 + pile % 2]->AddCard(t.cards[static_cast<size_t>(pile * 13 + 5)]);
    t.board.Recording = true;
    for (auto _ : state)
        AutoPlayToFoundations(t.foundations, 8, t.tableau, 10, nullptr, RuleUpInSuit, 1, false, false);
    if (t.board.UndoIndex != -1)
        state.SkipWithError("a card moved");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AutoPlayToFoundationsNoMove);

// Clearing the whole table by automatic play: base cards first, then one card per call
// until all 104 cards lie on the 8 foundations.
void BM_AutoPlayToFoundationsClearTable(benchmark::State& state)
{
    BenchTable t;
    for (auto _ : state) {
        state.PauseTiming();
        t.dealForAutoPlay();
        state.ResumeTiming();
        AutoPlayBaseDuziz(t.foundations, 8, t.tableau, 10, nullptr, 1, true);
        int calls = 0;
        for (int before = -1; before != t.board.UndoIndex; ++calls) {
            before = t.board.UndoIndex;
            AutoPlayToFoundations(t.foundations, 8, t.tableau, 10, nullptr, RuleUpInSuit, 1, true, false);
        }
        benchmark::DoNotOptimize(calls);
    }
    int onFoundations = 0;
    for (int i = 1; i <= 8; ++i)
        onFoundations += t.foundations[i]->DuzizCount();
    state.counters["cards_played"] = onFoundations;
}
BENCHMARK(BM_AutoPlayToFoundationsClearTable)->Unit(benchmark::kMicrosecond);

} // namespace
