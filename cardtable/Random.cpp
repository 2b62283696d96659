/*
 * Steps one file-wide seed on each draw and scales it into the wanted range, so draws anywhere
 * affect later ones.
 */
#include "cardtable/Random.h"

#include "platform/Clock.h"

namespace orv {

namespace {
std::uint32_t g_seed = 0;
}

std::uint32_t RandomSeed()
{
    return g_seed;
}

void SetRandomSeed(std::uint32_t seed)
{
    g_seed = seed;
}

void RandomizeSeed()
{
    Clock& clock = Clock::current();
    std::uint32_t ticks = clock.highResolutionTicks();
    g_seed = ticks != 0 ? ticks : clock.nowMs();
}

int Random(int n)
{
    g_seed = g_seed * 134775813u + 1u; // unsigned arithmetic wraps mod 2^32
    if (n <= 0)
        return 0;
    // With n = 52 and seed 2^31 the product is 26 * 2^32, giving 26.
    const std::uint64_t product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(n)) * g_seed;
    return static_cast<int>(product >> 32);
}

} // namespace orv
