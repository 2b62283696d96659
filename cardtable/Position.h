#pragma once

// A position of the board as the player sees it: every pile in creation order with its
// cards bottom up, each card by its rank and suit and which way up it lies. The two
// packs' identical cards are not told apart, so trading one for its twin leaves the
// position as it was. A face-down card is kept by its rank and suit as well: boards that
// differ only in where their face-down cards lie look alike but play on differently
// (a redeal that gathers and lays the cards again), and whoever avoids positions met
// before must not take one such board for the other.
//
// The position is kept whole rather than as a hash of it: positions are compared
// exactly, so no two different boards are ever taken for one, and a move is never
// refused because its board hashed like one met before.

#include <cstddef>
#include <string>
#include <unordered_set>

namespace orv {

class TBoard;
class TCard;
class TDeck;

class TPosition {
public:
    TPosition() = default;
    bool operator==(const TPosition&) const = default;
    std::size_t Hash() const { return std::hash<std::u32string>{}(cards_); }
    struct Hasher {
        std::size_t operator()(const TPosition& p) const { return p.Hash(); }
    };

private:
    friend TPosition PositionOf(const TBoard&, const TCard*, const TDeck*);
    std::u32string cards_; // per pile a separator, then one entry per card
};

using TPositionSet = std::unordered_set<TPosition, TPosition::Hasher>;

// The board's position; with Moving and To, the position a move of Moving (and the
// cards on it) onto To would leave, before anything the move sets off (a card turned
// up, automatic play).
TPosition PositionOf(const TBoard& Board, const TCard* Moving = nullptr, const TDeck* To = nullptr);

} // namespace orv
