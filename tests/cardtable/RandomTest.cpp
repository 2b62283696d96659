#include "cardtable/Random.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(RandomGenerator, SequenceFromASeed)
{
    ScopedRandomSeed scoped(1);
    EXPECT_EQ(Random(52), 1);
    EXPECT_EQ(Random(52), 44);
    EXPECT_EQ(Random(0), 0); // still advances the seed
    EXPECT_EQ(Random(1000000), 272921);
    EXPECT_EQ(RandomSeed(), 1172187917u);
    EXPECT_EQ(Random(-3), 0);

    // The same seed gives the same draws; every draw stays below n.
    SetRandomSeed(0xDEADBEEF);
    int first[20];
    for (int& v : first)
        v = Random(7);
    SetRandomSeed(0xDEADBEEF);
    for (int v : first) {
        EXPECT_EQ(Random(7), v);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 7);
    }
}

TEST(RandomGenerator, SeedsFromTheClock)
{
    FakeClock clock;
    ScopedClock scopedClock(clock);
    ScopedRandomSeed scoped(5);
    RandomizeSeed();
    EXPECT_EQ(RandomSeed(), clock.highResolutionTicks());
}

} // namespace
} // namespace orv
