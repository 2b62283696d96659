#pragma once

// How a game names some of its piles to the player, where neither the pile's status
// bar text nor its slot tells which piles are meant: a reserve whose text speaks of
// the waste, foundations that carry another game's text, the parts of a windmill, the
// display cards that fix the foundations' bases. The rules pages read it; the piles
// are found by their place among the game's slots.

namespace orv {

// What a pile is to the player. Display: a pile that nothing is played to or from,
// which only shows cards (a base card, an indicator, a count). OutOfPlay: cards the
// deal sets aside that take no part in the game.
enum class PileRole { Stock, Waste, Foundation, Tableau, Reserve, Cell, Discard, Other, Display, OutOfPlay };

// Where a game keeps a pile: the single piles by their role, the numbered groups by
// the place in the group (1 the first), other single slots by their number, and piles
// in no slot by their order on the board.
enum class PileGroup { Stock, Waste, WasteFan, Tableau, Reserve, Foundation, Single, Unslotted };

// The piles First..Last of Group in Game are Role, called One (Many for several),
// for what For says where the game shows no text of its own; Later: they are shown
// only during the game.
struct PileNaming {
  int Game;
  PileGroup Group;
  int First, Last;
  PileRole Role;
  const char* One = nullptr;
  const char* Many = nullptr;
  const char* For = nullptr;
  bool Later = false;
};

// The naming of the pile at place Index of Group in Game, or nullptr.
const PileNaming* PileNamingAt(int Game, PileGroup Group, int Index);

}  // namespace orv
