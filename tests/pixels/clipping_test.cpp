#include "pixels/clipping.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <random>

namespace kentrikh {
namespace {

// The sums and products are exact: hi + lo is the true result, which plain doubles round.
TEST(Clipping, WideArithmeticKeepsWhatDoublesRoundAway)
{
    const Wide sum = exactSum(1e30, 3);
    EXPECT_EQ(sum.hi, 1e30);
    EXPECT_EQ(sum.lo, 3);
    const double e = std::ldexp(1.0, -30);
    const Wide product = exactProduct(1 + e, 1 - e); // 1 - 2^-60
    EXPECT_EQ(product.hi, 1);
    EXPECT_EQ(product.lo, -e * e);
    // (1e30 + 3) - (1e30 + 1): the 2 survives only in the low parts.
    const Wide d = difference(1e30, Wide {1e30, 1});
    EXPECT_EQ(d.hi + d.lo, -1);

    // A circle of radius 1e30 whose edge passes 5 pixels below the centre of the image.
    const PixelCircle circle {{0, 0}, exactSum(1e30, 5), {1e30, 0}};
    EXPECT_GT(circle.power({0, 0}), 0);
    EXPECT_LT(circle.power({0, 10}), 0);
}

// Cut to the box, a segment keeps its line and just its part inside.
TEST(Clipping, SegmentsKeepTheirPartInsideTheBox)
{
    const Box box {-10, -5, 30, 25};
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-60, 80);
    for (int i = 0; i < 2000; ++i) {
        const PixelPoint p {coordinate(random), coordinate(random)};
        const PixelPoint q {coordinate(random), coordinate(random)};
        PixelPoint a = p;
        PixelPoint b = q;
        const bool kept = clipSegment(a, b, box);
        const Box slack {box.left - 1e-9, box.top - 1e-9, box.right + 1e-9, box.bottom + 1e-9};
        bool anyInside = false;
        for (int k = 0; k <= 100; ++k) {
            const PixelPoint s = p + (q - p) * (k / 100.0);
            const Box inner {box.left + 1e-6, box.top + 1e-6, box.right - 1e-6, box.bottom - 1e-6};
            if (!inner.contains(s))
                continue;
            anyInside = true;
            ASSERT_TRUE(kept) << i;
            // s lies between a and b on their line.
            const PixelPoint ab = b - a;
            const PixelPoint as = s - a;
            const double length = std::hypot(ab.x, ab.y);
            EXPECT_NEAR((ab.x * as.y - ab.y * as.x) / std::max(length, 1e-12), 0, 1e-9) << i;
            EXPECT_GE(ab.x * as.x + ab.y * as.y, -1e-9) << i;
            EXPECT_LE(as.x * as.x + as.y * as.y, length * length + 1e-9) << i;
        }
        if (kept) {
            EXPECT_TRUE(slack.contains(a) && slack.contains(b)) << i;
        } else {
            EXPECT_FALSE(anyInside) << i;
        }
    }
}

// Lines between ends 1e30 away land where they cross the image.
TEST(Clipping, FarLinesAreFoundNearTheImage)
{
    const CentredMapping map = centredMapping({-50, 50, 100, -100}, 2, -2);
    PixelPoint a;
    PixelPoint b;
    // y = 3 in user units: 6 pixels above the centre.
    ASSERT_TRUE(nearPart(map, -1e30f, 3, 1e30f, 3, 500, a, b));
    EXPECT_EQ(a.y, -6);
    EXPECT_EQ(b.y, -6);
    EXPECT_EQ(a.x, -500);
    EXPECT_EQ(b.x, 500);
    // The diagonal through (1, 1), from one far corner to the other.
    ASSERT_TRUE(nearPart(map, -1e30f, -1e30f, 1e30f, 1e30f, 500, a, b));
    EXPECT_NEAR(a.x + a.y, 0, 1e-9);
    EXPECT_NEAR(b.x + b.y, 0, 1e-9);
    EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), 1000, 1e-6);
    // Further from the centre than the reach.
    EXPECT_FALSE(nearPart(map, -1e30f, 300, 1e30f, 300, 500, a, b));
}

// The visible arcs are exactly the angles whose points lie in the box.
TEST(Clipping, VisibleArcsHoldThePointsInsideTheBox)
{
    const Box box {0, 0, 100, 60};
    const struct
    {
        PixelPoint centre;
        double radius;
    } circles[] = {{{50, 30}, 20}, {{50, 30}, 45}, {{0, 0}, 30}, {{120, 30}, 25}, {{50, 30}, 200}};
    for (const auto &c : circles) {
        const std::vector<Arc> arcs = visibleArcs(c.centre, c.radius, box);
        for (int k = 0; k < 3600; ++k) {
            const double angle = (k + 0.5) * 2 * std::numbers::pi / 3600;
            const PixelPoint p = c.centre + PixelPoint(std::cos(angle), std::sin(angle)) * c.radius;
            bool onArc = false;
            for (const Arc &arc : arcs) {
                for (const double turn : {-2 * std::numbers::pi, 0.0, 2 * std::numbers::pi})
                    onArc = onArc || (angle + turn >= arc.from && angle + turn <= arc.to);
            }
            EXPECT_EQ(onArc, box.contains(p)) << "radius " << c.radius << " at (" << c.centre.x
                                              << ", " << c.centre.y << "), angle " << angle;
        }
    }
}

} // namespace
} // namespace kentrikh
