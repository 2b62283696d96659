#pragma once

#include "cardtable/EngineTypes.h"

#include <array>
#include <initializer_list>

namespace orv {

// Up to 60 piles with a separate count; entries 1..Count are used (index 0 is unused
// so that game code keeps its 1-based slots), and an entry may be nullptr where a
// routine allows it.
struct TDeckArray {
    static constexpr int Capacity = 60;
    std::array<TDeck*, Capacity + 1> Items{};

    TDeckArray() = default;
    // {a, b, c} fills entries 1, 2, 3.
    TDeckArray(std::initializer_list<TDeck*> decks)
    {
        int i = 1;
        for (TDeck* d : decks)
            if (i <= Capacity)
                Items[static_cast<size_t>(i++)] = d;
    }

    TDeck*& operator[](int i) { return Items[static_cast<size_t>(i)]; }
    TDeck* operator[](int i) const { return Items[static_cast<size_t>(i)]; }
};

// At most one card onto an ascending foundation (see the safety rule in AutoPlay.cpp).
void AutoPlayUp(TDeckArray Foundations, int FoundationCount, TDeckArray Sources, int SourceCount, TDeck* Waste,
                TCardRule Rule, int BaseRank, bool SafeOnly, bool WasteFirst);
// At most one card onto a descending foundation.
void AutoPlayDown(TDeckArray Foundations, int FoundationCount, TDeckArray Sources, int SourceCount, TDeck* Waste,
                  TCardRule Rule, int BaseRank, bool SafeOnly, bool WasteFirst);
// AutoPlayUp for the ascending rules, AutoPlayDown for the descending ones, nothing
// for any other rule.
void AutoPlayToFoundations(TDeckArray Foundations, int FoundationCount, TDeckArray Sources, int SourceCount,
                           TDeck* Waste, TCardRule Rule, int BaseRank, bool SafeOnly, bool WasteFirst);
// Starts empty foundations with base-rank cards, repeating until nothing moves.
void AutoPlayBaseDuziz(const TDeckArray& Foundations, int FoundationCount, const TDeckArray& Sources,
                       int SourceCount, TDeck* Waste, int BaseRank, bool AllowSameSuit);
// Some non-empty pile among Decks[1..Count] has a bottom card of Card's suit.
bool SuitHasFoundation(const TDeckArray& Decks, int Count, TCard* Card);

// The first card (pile) among the board's components with that number; nullptr when none.
TCard* FindCardByID(const TBoard* Board, int ID);
TDeck* FindDeckByID(const TBoard* Board, int ID);

// Card can go from its pile to some foundation (a visible, enabled ShowEmpty 1 pile).
bool CardHasMove(TBoard* Board, TCard* Card);

// Relative rank of a card on a foundation with base rank BaseRank: the base card is 1
// ascending (13 descending), the thirteenth card 13 (1).
inline int RelativeRankUp(int rank, int baseRank) { return ((rank - baseRank + 13) % 13) + 1; }
inline int RelativeRankDown(int rank, int baseRank) { return 13 - ((baseRank - rank + 13) % 13); }

} // namespace orv
