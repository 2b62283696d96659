#pragma once

// The numbers of the variations the tests name most often, as the game list has them.
namespace orv::test {

inline constexpr int Klondike = 108;
inline constexpr int FreeCell = 32;

}  // namespace orv::test
