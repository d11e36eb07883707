/*
 * Checks the arithmetic of points, vectors, rectangles, circles and segments against values worked
 * out by hand. A rectangle is an origin with a size, and the tests fix which edges belong to it
 * and what a negative or empty size does to each operation.
 */
#include "foundation/geometry/Geometry.h"

#include <gtest/gtest.h>

using namespace Quarx::Core;

TEST(Geometry, OnlyTheLeftAndTopEdgesAreInside) {
    const C2DRectangle rectangle(10, 20, 5, 5);
    EXPECT_TRUE(C2DPoint(10, 20).IsInside(rectangle));
    EXPECT_TRUE(C2DPoint(14, 24).IsInside(rectangle));
    EXPECT_FALSE(C2DPoint(15, 20).IsInside(rectangle));
    EXPECT_FALSE(C2DPoint(10, 25).IsInside(rectangle));
    // The span from 10 back to 5 would hold x 8, but a negative width has no inside until
    // Normalize turns it round.
    EXPECT_FALSE(C2DPoint(8, 20).IsInside({10, 20, -5, 5}));
}

TEST(Geometry, ShapesAreBuiltAndMoved) {
    const C2DPoint from(3, 4);
    const C2DPoint to(-2, 9);
    EXPECT_EQ(from + C2DVector(from, to), to);
    EXPECT_EQ(to + -C2DVector(from, to), from);
    // Both corner points belong to the rectangle, so two equal points give 1 by 1, not an empty
    // one.
    EXPECT_EQ(C2DRectangle(from, from), C2DRectangle(3, 4, 1, 1));
    EXPECT_EQ(C2DRectangle(10, 10, -4, -6).Normalize(), C2DRectangle(6, 4, 4, 6));
    EXPECT_EQ((C2DCircle(from, 2) += C2DVector(1, 1)).GetBoundingRectangle(), C2DRectangle(2, 3, 4, 4));
    EXPECT_EQ((C2DSegment(from, to) += C2DVector(1, 1)).second, C2DPoint(-1, 10));
}

TEST(Geometry, IntersectionAndUnionTreatEachAxisApart) {
    // The x spans 0..10 and 20..30 do not meet, so the width is 0, while y still keeps 5..10.
    EXPECT_EQ(C2DRectangle(0, 0, 10, 10).Intersect({20, 5, 10, 10}), C2DRectangle(20, 5, 0, 5));
    EXPECT_EQ(C2DRectangle(0, 0, 10, 10).Intersect({2, 3, 4, 5}), C2DRectangle(2, 3, 4, 5));
    EXPECT_EQ(C2DRectangle(0, 0, 10, 10).Union({20, 20, 5, 5}), C2DRectangle(0, 0, 25, 25));
    // An empty rectangle still counts with its origin, so (0, 0) pulls the union out to 25 by 25.
    EXPECT_EQ(C2DRectangle(20, 20, 5, 5).Union({}), C2DRectangle(0, 0, 25, 25));
}

TEST(Geometry, SubtractCutsOnlyBandsAtAnEdge) {
    const C2DRectangle whole(0, 0, 100, 100);
    const struct {
        C2DRectangle cut, rest;
    } cases[] = {{{0, 80, 100, 50}, {0, 0, 100, 80}},
                 {{-10, -10, 200, 30}, {0, 20, 100, 80}},
                 {{70, 0, 30, 100}, {0, 0, 70, 100}},
                 {{-5, 0, 15, 100}, {10, 0, 90, 100}},
                 {{-1, -1, 120, 121}, {0, 120, 100, 0}},
                 {{0, 40, 100, 10}, whole},
                 {{40, 40, 10, 10}, whole},
                 {{0, 150, 100, 10}, whole}};
    for (const auto& [cut, rest] : cases)
        EXPECT_EQ(C2DRectangle(whole).Subtract(cut), rest) << cut.origin.x << ", " << cut.origin.y;
}
