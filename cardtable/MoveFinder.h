#pragma once

#include "cardtable/TBoard.h"

#include <vector>

namespace orv {

// The candidate-move list behind the right-click move, the Ctrl-click cycle, the hint
// and the demonstration. TBoard::NextCandidateMove and TBoard::FirstCandidateMove hand
// its entries out; these are the steps, open for tests.

// Lists the moves of the position: from Card's pile when Card is given, else from every
// visible, enabled pile. The Next search asks the select and acceptance questions of a
// click, the First search the pick-up and drop questions of a drag.
std::vector<TCandidate> BuildCandidates(TBoard& Board, TCard* Card, TBoard::CandidateSearchKind Search);

// Shuffles the list from the program's random generator, then puts a foundation move
// first, or else brings forward, in turn, the groups the search prefers.
void OrderCandidates(std::vector<TCandidate>& List, TBoard& Board, TBoard::CandidateSearchKind Search);

} // namespace orv
