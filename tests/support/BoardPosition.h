#pragma once

#include "cardtable/TBoard.h"
#include "cardtable/TBoardItem.h"

#include <string>

namespace orv::test {

// Where an item lies on the table, as "@left,top".
std::string At(const TBoardItem& Item);

// A whole board as text, for comparing positions: the score and the redeal counters,
// then every pile in creation order, one a line: its number, its cards bottom up (face
// down marked ~), every property of the pile that a rule or handler reads (base rank,
// empty-pile rule, look, tags, building lock, capacity, safe-only play, a pile a click
// move passes over), and what a player sees of it: where each card shows, whether the
// pile is shown and takes the mouse, where its empty mark lies, and its tips; then the
// board's buttons as they show. A difference shows pile by pile. Without Whole, the piles' cards only.
std::string BoardPosition(const TBoard& b, bool Whole = false);

// How each pile is wired, one a line in creation order: its place on the virtual table,
// its card steps, and which routine answers each of its events (by identity, so two
// boards of one process compare). What the player cannot see of a pile, but a click, a
// drop or the next card laid on it finds: a position reached again must have it as it was.
std::string PileWiring(const TBoard& b);

// What lies where, pile by pile bottom up, every card by its rank and suit (face down
// marked ~) and not by which pack it came from: the two packs' identical cards alike.
// Short, as sweeps take it after every step.
std::string BoardLook(const TBoard& b);

}  // namespace orv::test
