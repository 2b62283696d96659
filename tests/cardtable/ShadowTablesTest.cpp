#include "cardtable/CardImages.h"
#include "cardtable/ShadowTables.h"
#include "cardtable/BoardView.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"

#include "CardSetFixture.h"

#include <gtest/gtest.h>

using namespace orv;
using orv::testing::inverseShape;

namespace {

const QSize kSizes[] = {{55, 74}, {71, 96}, {89, 120}, {300, 400}};

} // namespace

TEST(ShadowTables, SizedFromTheCardWithAColumnStrideTheSpriteShares)
{
    for (QSize s : kSizes) {
        const auto t = ComputeShadowTable(inverseShape(s), s.width(), s.height(), ShadowShape::Single, false);
        EXPECT_EQ(t.width, s.width() + 4);
        EXPECT_EQ(t.height, s.height() + 4);
        EXPECT_EQ(t.stride, t.height);
        ASSERT_EQ(t.bytes.size(), static_cast<std::size_t>(t.width * t.height));
        // Column-major: the byte of (x, y) sits at x * stride + y.
        EXPECT_EQ(t.bytes[static_cast<std::size_t>(10 * t.stride + 1)], t.at(10, 1));
        // The card's far corner area is inside the table (a fixed 250 x 250 would not hold 304 x 404).
        EXPECT_EQ(t.at(s.width() + 1 - 5, s.height() + 1 - 5), 165) << s.width();
        EXPECT_EQ(t.at(t.width, 0), 0);
        EXPECT_EQ(t.at(-1, 5), 0);
    }
    EXPECT_TRUE(ComputeShadowTable(QImage(), 0, 96, ShadowShape::Single, true).isNull());
}

TEST(ShadowTables, CentreDarkensBy165MarginOnlyWhenBlurred)
{
    for (QSize s : kSizes) {
        const int cx = s.width() / 2 + 2;
        const int cy = s.height() / 2 + 2;
        const auto sharp = ComputeShadowTable(inverseShape(s), s.width(), s.height(), ShadowShape::Single, false);
        const auto soft = ComputeShadowTable(inverseShape(s), s.width(), s.height(), ShadowShape::Single, true);
        EXPECT_EQ(sharp.at(cx, cy), 165);
        EXPECT_EQ(soft.at(cx, cy), 165);
        for (int y = 0; y < sharp.height; ++y) {
            EXPECT_EQ(sharp.at(0, y), 0);
            EXPECT_EQ(sharp.at(1, y), 0);
            EXPECT_EQ(sharp.at(sharp.width - 1, y), 0);
        }
        // Sharp edge: the first card column is fully dark; the cut corner is not.
        EXPECT_EQ(sharp.at(2, cy), 165);
        EXPECT_EQ(sharp.at(2, 2), 0);
        // Blurred edge: the shadow reaches into the margin and softens the card's border.
        EXPECT_GT(soft.at(1, cy), 0);
        EXPECT_LT(soft.at(1, cy), soft.at(2, cy));
        EXPECT_LT(soft.at(2, cy), 165);
        EXPECT_EQ(soft.at(0, cy) > 0, true);
    }
}

TEST(ShadowTables, SpreadGroupsShadeTheCoveredHalfFully)
{
    const QSize s(71, 96);
    const auto v = ComputeShadowTable(inverseShape(s), 71, 96, ShadowShape::VStack, false);
    const auto h = ComputeShadowTable(inverseShape(s), 71, 96, ShadowShape::HStack, false);
    const int halfH = (96 + 4) / 2;
    const int halfW = (71 + 4) / 2;
    // Vertical group: the card's columns are dark from the top of the sprite to its
    // middle, margin rows included; the side margins stay clear.
    EXPECT_EQ(v.at(2, 0), 165);
    EXPECT_EQ(v.at(72, halfH - 1), 165);
    EXPECT_EQ(v.at(1, 10), 0);
    EXPECT_EQ(v.at(73, 10), 0);
    EXPECT_EQ(v.at(35, 99), 0);  // lower margin
    EXPECT_EQ(v.at(2, 97), 0);   // lower cut corner keeps its shape
    // Horizontal group: likewise the rows of the card from the left edge to the middle.
    EXPECT_EQ(h.at(0, 2), 165);
    EXPECT_EQ(h.at(halfW - 1, 97), 165);
    EXPECT_EQ(h.at(10, 1), 0);
    EXPECT_EQ(h.at(74, 50), 0);
    EXPECT_EQ(h.at(72, 2), 0);
}

TEST(ShadowTables, BuildersUseTheEngineShapeSizeAndStyle)
{
    ScopedEngineContext ctx;
    ctx->CardWidth = 89;
    ctx->CardHeight = 120;
    ctx->CardImages[70] = inverseShape(QSize(89, 120));
    ctx->ActiveShadowStyle = 1;
    BuildShadowTable();
    BuildVStackShadowTable();
    BuildHStackShadowTable();
    EXPECT_EQ(ctx->ShadowTable.width, 93);
    EXPECT_EQ(ctx->ShadowTable.at(1, 60), 0);
    EXPECT_EQ(ctx->VStackShadowTable.at(40, 0), 165);
    EXPECT_EQ(ctx->HStackShadowTable.at(0, 40), 165);
    ctx->ActiveShadowStyle = 0;
    BuildShadowTable();
    EXPECT_GT(ctx->ShadowTable.at(1, 60), 0);
    EXPECT_EQ(ctx->ShadowTable.at(46, 62), 165);
}

// A style change asks for the tables; they are made at the first drag that shows a
// shadow, from the shape, size and style then in force, and only once.
TEST(ShadowTables, MadeOnFirstUseAfterAStyleChange)
{
    ScopedEngineContext ctx;
    ctx->CardWidth = 71;
    ctx->CardHeight = 96;
    ctx->CardImages[70] = inverseShape(QSize(71, 96));
    ctx->ActiveShadowStyle = 0;
    TBoard board;
    BoardView view(board);
    ctx->ShadowTable = ComputeShadowTable(inverseShape(QSize(71, 96)), 71, 96, ShadowShape::Single, false);
    view.shadowStyleChanged(0);
    EXPECT_TRUE(ctx->ShadowTablesPending);
    EXPECT_TRUE(ctx->ShadowTable.isNull()) << "no table of the former style stays";
    EXPECT_EQ(ctx->ShadowBuffer1.size(), QSize(75, 100));

    EnsureShadowTables();
    EXPECT_FALSE(ctx->ShadowTablesPending);
    const ShadowShape shapes[] = {ShadowShape::Single, ShadowShape::VStack, ShadowShape::HStack};
    const ShadowTableData* tables[] = {&ctx->ShadowTable, &ctx->VStackShadowTable, &ctx->HStackShadowTable};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tables[i]->bytes, ComputeShadowTable(ctx->CardImages[70], 71, 96, shapes[i], true).bytes) << i;
    ctx->ShadowTable.bytes[0] = 7;
    EnsureShadowTables();
    EXPECT_EQ(ctx->ShadowTable.bytes[0], 7) << "made once";
}
