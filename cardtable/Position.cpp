#include "cardtable/Position.h"

#include "cardtable/EngineTypes.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include <vector>

namespace orv {

namespace {

// 0 separates piles, so a card is never 0: its rank and suit, one up, then which way
// up it lies in the lowest bit.
char32_t Entry(const TCard* c)
{
    const auto face = static_cast<char32_t>((FaceSuit(c->CardFace()) << 8) | FaceRank(c->CardFace()));
    return ((face + 1) << 1) | (c->Face() ? 1u : 0u);
}

// The cards from From down to (not including) Until, appended bottom up.
void AppendRun(std::u32string& out, std::vector<const TCard*>& run, const TCard* From, const TCard* Until)
{
    run.clear();
    for (const TCard* c = From; c && c != Until; c = c->CardBelow)
        run.push_back(c);
    for (auto it = run.rbegin(); it != run.rend(); ++it)
        out.push_back(Entry(*it));
}

} // namespace

TPosition PositionOf(const TBoard& Board, const TCard* Moving, const TDeck* To)
{
    TPosition p;
    std::u32string& out = p.cards_;
    std::vector<const TCard*> run;
    const TDeck* from = Moving && To && Moving->HostDeck != To ? Moving->HostDeck : nullptr;
    for (const TDeck* d : Board.Decks()) {
        out.push_back(0);
        AppendRun(out, run, d == from ? Moving->CardBelow : d->TopCard, nullptr);
        if (d == To && from)
            AppendRun(out, run, from->TopCard, Moving->CardBelow);
    }
    return p;
}

} // namespace orv
