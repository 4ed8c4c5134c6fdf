// The path layer redraws only what changed; the picture must be the very one that drawing
// every segment again gives. Each test draws on two surfaces, one with the layer and one
// without, and compares them pixel for pixel.

#include "pixels/buffer_surface.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kentrikh {
namespace {

std::string firstDifference(const BufferSurface &a, const BufferSurface &b)
{
    if (!(a.deviceSize() == b.deviceSize()))
        return "the sizes differ";
    for (int y = 0; y < a.deviceSize().height; ++y) {
        for (int x = 0; x < a.deviceSize().width; ++x) {
            const std::uint32_t p = a.constPixels()[y * a.stride() + x];
            const std::uint32_t q = b.constPixels()[y * b.stride() + x];
            if (p != q) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + "): "
                    + std::to_string(p) + " with the layer, " + std::to_string(q) + " without";
            }
        }
    }
    return {};
}

// A path so long that the runs it writes overflow the log while it is drawn: a steep
// zigzag from edge to edge of a large picture, one run a row. The next, one point longer,
// must still be drawn as segment by segment, however much of the first the layer forgot.
TEST(PathLayer, APathThatOverflowsTheLogIsDrawnExactly)
{
    const PixelSize size {1080, 1080};
    BufferSurface layered(size, 1);
    BufferSurface plain(size, 1);
    plain.setPathLayerEnabled(false);
    // The point before the path is one that a read past its start would draw from.
    std::vector<UserPoint> points {{1079, 1079}};
    for (int i = 0; i <= 1000; ++i)
        points.push_back({float(i), float(i % 2 ? 1079 : 0)});
    const auto zigzag = std::span(points).subspan(1);
    for (BufferSurface *s : {&layered, &plain}) {
        s->polyline(zigzag.first(1000));
        s->line(0, 540, 1079, 540, White);
        s->polyline(zigzag);
    }
    ASSERT_EQ(firstDifference(layered, plain), "");
}

} // namespace
} // namespace kentrikh
