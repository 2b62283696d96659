#pragma once

// A position laid by hand: the benchmarks of a mid-game position lay its cards pile by
// pile rather than reach it by play, so the position they time stays the same whatever
// the demonstration, the check handlers or the moves do meanwhile (a change there would
// otherwise move the position, and the time, of a search or check that did not change).
//
// The text of a position: a first line "board" with the score, the redeal counter and
// number, the foundations' base rank and the stock's cards a click that the play left
// (and Octave's turned stock, the redeal button's look where they apply); then every pile of the game in the order the game makes
// them, one a line: its name (its slot, below), a colon and its cards bottom up, each
// rank (A 2-9 T J Q K) and suit (C D H S), "~" before a card lying face down and "'"
// after a card of the second pack; then, after "|", what play changed of the pile
// against the game as dealt (base rank, empty-pile rule, look, tags, building lock,
// capacity, safe-only play, shown and enabled):
//
//   board score 12 pass 1/3 base 1 deals 1
//   stock: ~9H ~2C ~KD
//   t1: ~5S QH' JC | fill 13
//
// A pile's name is its slot: stock, waste, wastefan, single3 .. single15, t1 .. t60
// (tableau), r1 .. r60 (reserves), f1 .. f60 (foundations), slot1 .. slot240; a pile
// in no slot goes by its place among the piles, pile1 and on. The game is dealt first
// (any deal: every card is taken off and laid again), which makes its piles; the text
// must name every one of them in their order, so a game whose piles changed is told,
// not laid wrong.
//
// To make a new one: reach the position once by play in a scratch run and print
// DescribePosition(game, dealt), dealt being PileProperties of the same game freshly
// dealt from deal 1.

#include "BenchGames.h"

#include <string>
#include <vector>

namespace orv::bench {

// What play may change of a pile, besides its cards.
struct TPileProperties {
  int Base = 0, Fill = 0, Look = 0, Tag = 0, DeckTag = 0, Lock = 0, Max = 0;
  bool Wait = false, Avoid = false, Shown = false, Enabled = false;
  bool operator==(const TPileProperties&) const = default;
};

// Every pile's name and properties, in the order of the board's piles.
std::vector<std::pair<std::string, TPileProperties>> PileProperties(const GameSet& Game);

// The position on the board as text, each pile's properties said where they differ from
// Dealt's (the same game as dealt).
std::string DescribePosition(const GameSet& Game,
                             const std::vector<std::pair<std::string, TPileProperties>>& Dealt);

// Deals game Number (deal 1) and lays Text on it, nothing recorded.
// Empty when laid; otherwise what did not fit (the benchmark then stops with it).
std::string LayPosition(BenchGameSet& Game, int Number, const std::string& Text);

// LayPosition for a benchmark: false, and the benchmark stopped with the reason, when the
// position does not fit the game.
inline bool LaidPosition(benchmark::State& state, BenchGameSet& Game, int Number, const std::string& Text) {
  const std::string error = LayPosition(Game, Number, Text);
  if (error.empty()) return true;
  state.SkipWithError(("the position of game " + std::to_string(Number) + ": " + error).c_str());
  return false;
}

// How many times one stuck check asks a pile whether it takes a card (a dry run of its
// add rule): none when the check answers before it walks the piles (a stock that still
// deals, a redeal left), all pairs of piles when no move is left.
int StuckCheckAsks(BenchGameSet& Game);

// For a benchmark of the stuck check's walk: false, and the benchmark stopped, when the
// check on Game's position answers without asking any pile, so it would time that answer
// rather than the walk. Its counter "asked" is the number of piles asked.
bool StuckCheckWalks(benchmark::State& state, BenchGameSet& Game);

}  // namespace orv::bench
