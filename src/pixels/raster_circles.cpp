// Circles and discs: a thin outline octant by octant, a wide outline or a disc as the rows of
// an annulus. A stage of the rasteriser (raster.h) of its own, beside the lines; it writes
// through the span writer (span_writer.h).

#include "pixels/pair.h"
#include "pixels/raster.h"
#include "pixels/span_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kentrikh::raster {

void Canvas::circle(PixelPoint centre, double radius, double width)
{
    if (!isFinite(centre) || !std::isfinite(radius) || !std::isfinite(width))
        return;
    radius = std::abs(radius);
    if (width > 1)
        annulus(centre, radius - width / 2, radius + width / 2);
    else
        thinCircle(centre, radius);
}

void Canvas::disc(PixelPoint centre, double radius)
{
    if (!isFinite(centre) || !std::isfinite(radius))
        return;
    annulus(centre, 0, std::abs(radius));
}

void Canvas::thinCircle(PixelPoint c, double r)
{
    int first = 0;
    int last = 0;
    if (!rowsBetween(c.y - r - 0.5, c.y + r + 0.5, first, last))
        return;
    // Where the steep octants meet the flat ones; both reach half a pixel past it, so that
    // the outline stays connected where they meet.
    const double diagonal = r / std::numbers::sqrt2 + 0.5;
    const double rSquared = r * r;
    SpanWriter writer(*this);
    for (int y = first; y <= last; ++y) {
        const double e = std::abs(y - c.y);
        // Steep octants: one pixel a row on either side.
        if (e <= diagonal) {
            const double h = std::sqrt(std::max(rSquared - e * e, 0.0));
            const int left = nearest(c.x - h);
            const int right = nearest(c.x + h);
            writer.span(y, left, left);
            writer.span(y, right, right);
        }
        // Flat octants: the columns at distance t from the centre where the circle lies
        // within half a pixel of this row, r^2 - (e + 1/2)^2 <= t^2 <= r^2 - (e - 1/2)^2.
        const double nearer = std::max(e - 0.5, 0.0);
        const double outer = rSquared - nearer * nearer;
        if (outer < 0)
            continue;
        const double inner = rSquared - (e + 0.5) * (e + 0.5);
        const double tLow = inner > 0 ? std::sqrt(inner) : 0;
        const double tHigh = std::min(std::sqrt(outer), diagonal);
        if (tLow > tHigh)
            continue;
        writer.between(y, c.x - tHigh, c.x - tLow);
        writer.between(y, c.x + tLow, c.x + tHigh);
    }
}

void Canvas::annulus(PixelPoint c, double inner, double outer)
{
    int first = 0;
    int last = 0;
    if (!rowsBetween(c.y - outer, c.y + outer, first, last))
        return;

    // Each row: the sides [c.x - ho, c.x - hi] and [c.x + hi, c.x + ho]. A batch of rows is
    // worked out two at a time into whole columns, then written. A circle centred left of the
    // buffer has its left sides wholly left of it, one centred right of it its right sides
    // wholly right: a large circle that crosses the buffer shows one side only.
    const bool leftShows = c.x >= 0;
    const bool rightShows = c.x <= m_width - 1;
    const bool hasHole = inner > 0;
    const Pair centreX(c.x);
    const Pair centreY(c.y);
    const Pair outerSquared(outer * outer);
    const Pair innerSquared(hasHole ? inner * inner : 0.0);
    const Pair zero(0.0);
    const Pair noHole(-1.0);
    const Pair leftEdge(-1.0);
    const Pair rightEdge(m_width);

    constexpr int Batch = 64;
    struct Columns
    {
        alignas(16) std::array<int, Batch> from;
        alignas(16) std::array<int, Batch> to;
    };
    Columns leftSide;
    Columns rightSide;
    SpanWriter writer(*this);
    for (int batchFirst = first; batchFirst <= last; batchFirst += Batch) {
        const int rows = std::min(last - batchFirst + 1, Batch);
        for (int i = 0; i < rows; i += 2) {
            const Pair dy = Pair(batchFirst + i, batchFirst + i + 1) - centreY;
            const Pair dySquared = dy * dy;
            const Pair outerSide = outerSquared - dySquared;
            const Pair innerSide = hasHole ? innerSquared - dySquared : noHole;
            // Beyond the outer circle ho is -1, which leaves both sides empty; above and
            // below the hole hi is 0, and the sides meet at c.x as the row's one run.
            const Pair ho = ifLess(outerSide, zero, Pair(-1.0), sqrt(max(outerSide, zero)));
            const Pair hi = sqrt(max(innerSide, zero));
            if (leftShows) {
                min(max(centreX - ho, leftEdge), rightEdge).ceilTo(&leftSide.from[i]);
                min(max(centreX - hi, leftEdge), rightEdge).floorTo(&leftSide.to[i]);
            }
            if (rightShows) {
                min(max(centreX + hi, leftEdge), rightEdge).ceilTo(&rightSide.from[i]);
                min(max(centreX + ho, leftEdge), rightEdge).floorTo(&rightSide.to[i]);
            }
        }
        if (leftShows)
            writer.rows(batchFirst, rows, leftSide.from.data(), leftSide.to.data());
        if (rightShows)
            writer.rows(batchFirst, rows, rightSide.from.data(), rightSide.to.data());
    }
}

} // namespace kentrikh::raster
