#pragma once

#include <cstdint>

namespace orv {

// The program's one random generator. Dealing, the order of hint candidates and the
// other random choices all draw from the same 32-bit seed, so a deal is repeatable
// only when the seed is set immediately before the setup runs.
//
//   seed := seed * 134775813 + 1 (mod 2^32)
//   Random(n) := high 32 bits of the 64-bit product n * seed (the new seed)
//
// Every draw advances the seed, also Random(0), which answers 0.
std::uint32_t RandomSeed();
void SetRandomSeed(std::uint32_t seed);
// Seeds from the clock's high-resolution counter (or its millisecond tick).
void RandomizeSeed();
// 0 .. n-1; 0 for n <= 0.
int Random(int n);

// Installs a separate seed for the lifetime of a scope (tests), restoring the old
// value afterwards.
class ScopedRandomSeed {
public:
    explicit ScopedRandomSeed(std::uint32_t seed) : saved_(RandomSeed()) { SetRandomSeed(seed); }
    ~ScopedRandomSeed() { SetRandomSeed(saved_); }
    ScopedRandomSeed(const ScopedRandomSeed&) = delete;
    ScopedRandomSeed& operator=(const ScopedRandomSeed&) = delete;
private:
    std::uint32_t saved_;
};

} // namespace orv
