// Lines: thin ones stepped a pixel at a time along their major axis, wide ones as bands of
// rows with round ends, and the dash patterns of both. A stage of the rasteriser (raster.h)
// of its own because a line is the most involved shape it draws; it writes through the span
// writer (span_writer.h).

#include "pixels/pair.h"
#include "pixels/raster.h"
#include "pixels/span_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace kentrikh::raster {

namespace {

// A dash pattern of Canvas::segment(), in units of the width (at least a pixel).
class Pattern
{
public:
    Pattern(Dashes dashes, double width)
        : m_unit(std::max(width, 1.0))
        , m_dashDot(dashes == Dashes::DashDot)
    {
    }

    double period() const { return (m_dashDot ? 9 : 2) * m_unit; }
    // The drawn pieces of one period.
    int pieces() const { return m_dashDot ? 2 : 1; }
    std::pair<double, double> piece(int i) const
    {
        if (i == 0)
            return {0, (m_dashDot ? 4 : 1) * m_unit};
        return {6 * m_unit, 7 * m_unit};
    }
    // Whether the position pos, 0 <= pos < period(), is drawn.
    bool covers(double pos) const
    {
        return pos < piece(0).second
            || (m_dashDot && pos >= piece(1).first && pos < piece(1).second);
    }
    // The position within the period.
    double wrap(double pos) const
    {
        pos = std::fmod(pos, period());
        return pos < 0 ? pos + period() : pos;
    }

private:
    double m_unit;
    bool m_dashDot;
};

// The u with min <= c u + k e <= max for a given e, as low + slope e <= u <= high + slope e;
// when c = 0 either every u or none.
class Slab
{
public:
    Slab(double c, double k, double min, double max)
        : m_flat(c == 0)
        , m_k(k)
        , m_min(min)
        , m_max(max)
    {
        if (m_flat)
            return;
        m_slope = -k / c;
        m_low = min / c;
        m_high = max / c;
        if (m_low > m_high)
            std::swap(m_low, m_high);
    }

    // For two values of e at once; rows where a flat slab holds no u come out with
    // low = infinity, high = -infinity.
    void narrow(Pair e, Pair &low, Pair &high) const
    {
        if (m_flat) {
            const Pair ke = Pair(m_k) * e;
            const auto empty = [&](Pair bound, Pair kept) {
                return ifLess(ke, Pair(m_min), bound, ifLess(Pair(m_max), ke, bound, kept));
            };
            low = empty(Pair(Infinity), low);
            high = empty(Pair(-Infinity), high);
            return;
        }
        low = max(low, Pair(m_low) + Pair(m_slope) * e);
        high = min(high, Pair(m_high) + Pair(m_slope) * e);
    }

private:
    bool m_flat;
    double m_k;
    double m_min;
    double m_max;
    double m_slope = 0;
    double m_low = 0;
    double m_high = 0;
};

// A thin line stepped along its major axis m: the pixel across it at step i is
// nearest(na + (i - ma) slope), and its place in the dash pattern grows by step a step.
struct ThinLine
{
    bool alongX;
    double ma;
    double na;
    double slope;
    double step;
};

// The run of a row a line along x is making.
struct RowRun
{
    int row = 0;
    int start = 0;
    int end = -2;
};

// The steps first to last of a thin line, from place pos in its pattern on. Its own function:
// the place, carried from step to step, stays in a register, and so does the bounding box,
// which the writer gets back at the end.
template<Dashes D>
[[gnu::noinline]] void thinSteps(
    SpanWriter &writer, const ThinLine &line, int first, int last, double pos, RowRun &making)
{
    const Pattern pattern(D, 1);
    RowRun run = making;
    Bounds box = writer.box();
    for (int i = first; i <= last; ++i) {
        const bool on = D == Dashes::Solid || pattern.covers(pos);
        if (D != Dashes::Solid) {
            pos += line.step;
            if (pos >= pattern.period())
                pos -= pattern.period();
            else if (pos < 0)
                pos += pattern.period();
        }
        if (!on)
            continue;
        const int n = nearest(line.na + (i - line.ma) * line.slope);
        if (!line.alongX) {
            writer.span(i, n, n, box);
        } else if (n == run.row && i == run.end + 1) {
            run.end = i;
        } else {
            if (run.end >= run.start)
                writer.span(run.row, run.start, run.end, box);
            run.row = n;
            run.start = run.end = i;
        }
    }
    making = run;
    writer.setBox(box);
}

} // namespace

void Canvas::segment(PixelPoint a, PixelPoint b, const Stroke &stroke, double &phase)
{
    if (!isFinite(a) || !isFinite(b))
        return;
    const double start = phase;
    if (stroke.dashes != Dashes::Solid)
        phase += std::hypot(b.x - a.x, b.y - a.y);
    if (stroke.width <= 1)
        thinSegment(a, b, stroke.dashes, start);
    else if (stroke.dashes == Dashes::Solid)
        wideSegment(a, b, stroke.width / 2, true);
    else
        dashedWideSegment(a, b, stroke.width, stroke.dashes, start);
}

void Canvas::thinSegment(PixelPoint a, PixelPoint b, Dashes dashes, double phase)
{
    // Along the major axis m, across it n.
    const bool alongX = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
    const double ma = alongX ? a.x : a.y;
    const double mb = alongX ? b.x : b.y;
    const double na = alongX ? a.y : a.x;
    const double nb = alongX ? b.y : b.x;
    const int limit = alongX ? m_width : m_height;
    const double extent = mb - ma;
    const int first = std::max(nearest(std::min(ma, mb)), 0);
    const int last = std::min(nearest(std::max(ma, mb)), limit - 1);
    if (first > last)
        return;
    const double slope = extent != 0 ? (nb - na) / extent : 0;

    // A pixel's place in the pattern: the length of line up to its step along the major axis.
    const bool dashed = dashes != Dashes::Solid;
    const Pattern pattern(dashes, 1);
    const double step = extent != 0 ? std::hypot(extent, nb - na) / extent : 0;
    double pos = dashed ? pattern.wrap(phase + (first - ma) * step) : 0;

    const ThinLine line {alongX, ma, na, slope, step};
    SpanWriter writer(*this);
    RowRun run;
    if (dashes == Dashes::Dot)
        thinSteps<Dashes::Dot>(writer, line, first, last, pos, run);
    else if (dashes == Dashes::DashDot)
        thinSteps<Dashes::DashDot>(writer, line, first, last, pos, run);
    else
        thinSteps<Dashes::Solid>(writer, line, first, last, pos, run);
    if (alongX && run.end >= run.start)
        writer.span(run.row, run.start, run.end);
}

void Canvas::wideSegment(PixelPoint a, PixelPoint b, double radius, bool roundEnds)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    if (lengthSquared == 0) {
        if (roundEnds)
            disc(a, radius);
        return;
    }
    int first = 0;
    int last = 0;
    if (!rowsBetween(std::min(a.y, b.y) - radius, std::max(a.y, b.y) + radius, first, last))
        return;
    // The band beside the segment, with u = x - a.x and e = y - a.y: 0 <= (p - a).d <= |d|^2
    // and |(p - a) x d| <= radius |d|, both linear in u. A batch of rows is worked out two at
    // a time, then the few rows near a round end widened one by one, then written.
    const double across = radius * std::sqrt(lengthSquared);
    const Slab along(dx, dy, 0, lengthSquared);
    const Slab beside(-dy, dx, -across, across);
    const double radiusSquared = radius * radius;
    const Pair startX(a.x);
    const Pair startY(a.y);
    const Pair leftEdge(-1.0);
    const Pair rightEdge(m_width);

    constexpr int Batch = 64;
    alignas(16) std::array<double, Batch> left;
    alignas(16) std::array<double, Batch> right;
    alignas(16) std::array<int, Batch> from;
    alignas(16) std::array<int, Batch> to;
    SpanWriter writer(*this);
    for (int batchFirst = first; batchFirst <= last; batchFirst += Batch) {
        const int rows = std::min(last - batchFirst + 1, Batch);
        for (int i = 0; i < rows; i += 2) {
            const Pair e = Pair(batchFirst + i, batchFirst + i + 1) - startY;
            Pair low(-Infinity);
            Pair high(Infinity);
            along.narrow(e, low, high);
            beside.narrow(e, low, high);
            ifLessOrEqual(low, high, startX + low, Pair(Infinity)).store(&left[i]);
            ifLessOrEqual(low, high, startX + high, Pair(-Infinity)).store(&right[i]);
        }
        if (roundEnds) {
            for (const PixelPoint end : {a, b}) {
                // The rows within the radius of the end, with a row to spare either way.
                const double limit = m_height;
                const int nearFirst = std::max(
                    ceilToInt(std::clamp(end.y - radius, -1.0, limit)) - 1 - batchFirst, 0);
                const int nearLast = std::min(
                    floorToInt(std::clamp(end.y + radius, -1.0, limit)) + 1 - batchFirst, rows - 1);
                for (int i = nearFirst; i <= nearLast; ++i) {
                    const double fromEnd = batchFirst + i - end.y;
                    if (fromEnd * fromEnd <= radiusSquared) {
                        const double h = std::sqrt(radiusSquared - fromEnd * fromEnd);
                        left[i] = std::min(left[i], end.x - h);
                        right[i] = std::max(right[i], end.x + h);
                    }
                }
            }
        }
        for (int i = 0; i < rows; i += 2) {
            min(max(Pair(left[i], left[i + 1]), leftEdge), rightEdge).ceilTo(&from[i]);
            min(max(Pair(right[i], right[i + 1]), leftEdge), rightEdge).floorTo(&to[i]);
        }
        writer.rows(batchFirst, rows, from.data(), to.data());
    }
}

void Canvas::dashedWideSegment(
    PixelPoint a, PixelPoint b, double width, Dashes dashes, double phase)
{
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length == 0)
        return;
    const PixelPoint u {(b.x - a.x) / length, (b.y - a.y) / length};

    // Only the part of the segment near the buffer is cut into dashes (Liang-Barsky).
    const double margin = width + 1;
    double from = 0;
    double to = length;
    const auto keep = [&](double direction, double start, double low, double high) {
        if (direction == 0)
            return start >= low && start <= high;
        double t0 = (low - start) / direction;
        double t1 = (high - start) / direction;
        if (t0 > t1)
            std::swap(t0, t1);
        from = std::max(from, t0);
        to = std::min(to, t1);
        return from <= to;
    };
    if (!keep(u.x, a.x, -margin, m_width + margin) || !keep(u.y, a.y, -margin, m_height + margin))
        return;

    // From the period that holds the first visible point on; the count of periods is bound
    // by the buffer, whatever far coordinates did to from and to.
    const Pattern pattern(dashes, width);
    const double periodStart = from - pattern.wrap(phase + from);
    const double periods = std::min(std::ceil((to - periodStart) / pattern.period()),
        std::ceil(std::hypot(m_width + 2 * margin, m_height + 2 * margin) / pattern.period()) + 1);
    for (int k = 0; k < periods; ++k) {
        const double base = periodStart + k * pattern.period();
        for (int i = 0; i < pattern.pieces(); ++i) {
            const auto [on, off] = pattern.piece(i);
            const double t0 = std::max(base + on, from);
            const double t1 = std::min(base + off, to);
            if (t0 < t1) {
                wideSegment({a.x + u.x * t0, a.y + u.y * t0}, {a.x + u.x * t1, a.y + u.y * t1},
                    width / 2, false);
            }
        }
    }
}

} // namespace kentrikh::raster
