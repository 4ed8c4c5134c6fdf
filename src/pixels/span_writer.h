#pragma once

// The one place the rasteriser's stages (raster.cpp, raster_lines.cpp, raster_circles.cpp)
// write pixels: a drawing call works out its runs row by row and hands them to a SpanWriter,
// which clips them to the buffer, fills them, logs them and grows the bounding box. Kept apart
// from the stages so that each shape's arithmetic reads on its own, and in a header of its
// own because the writer is inlined into each stage's inner loop. Not for use outside
// src/pixels: raster.h is the interface.

#include "pixels/pair.h"
#include "pixels/raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace kentrikh::raster {

inline constexpr double Infinity = std::numeric_limits<double>::infinity();

inline bool isFinite(PixelPoint p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The nearest whole pixel, halves upward; far values are held where int still counts, NaN
// among them.
inline int nearest(double v)
{
    const double held = v < 1e9 ? (v > -1e9 ? v : -1e9) : 1e9;
    return floorToInt(held + 0.5);
}

// n > 0 pixels from p on. Most runs of an outline are a few pixels long: blocks of two or
// four pixels written over each other cover them without a loop, whose exit the processor
// would mispredict at every run.
inline void fillRun(std::uint32_t *p, int n, std::uint32_t colour)
{
    if (n == 1) {
        *p = colour;
        return;
    }
    const std::uint32_t four[4] = {colour, colour, colour, colour};
    const auto put2 = [&](int at) { std::memcpy(p + at, four, 2 * sizeof colour); };
    const auto put4 = [&](int at) { std::memcpy(p + at, four, 4 * sizeof colour); };
    if (n <= 4) {
        put2(0);
        put2(n - 2);
    } else if (n <= 8) {
        put4(0);
        put4(n - 4);
    } else {
        for (int at = 0; at + 4 <= n; at += 4)
            put4(at);
        put4(n - 4);
    }
}

// Writes the runs of one drawing call on a canvas. It holds what the canvas's members say in
// locals, and gives the canvas the bounding box of its runs when it goes: the pixels are
// unsigned ints, so writing one through a pointer could change any member as far as the
// compiler knows, and each run would read them all again. For the same reason the runs it
// logs wait in the writer, PendingRuns at most, and go to the log together.
class SpanWriter
{
public:
    explicit SpanWriter(Canvas &canvas)
        : m_canvas(canvas)
        , m_pixels(canvas.m_pixels)
        , m_stride(canvas.m_stride)
        , m_width(canvas.m_width)
        , m_height(canvas.m_height)
        , m_colour(canvas.m_colour)
        , m_log(canvas.m_log)
        , m_filtered(canvas.m_logOnly != nullptr)
        , m_only(m_filtered ? canvas.m_logOnly->bits() : PixelSet::Bits {})
    {
    }
    SpanWriter(const SpanWriter &) = delete;
    SpanWriter &operator=(const SpanWriter &) = delete;
    ~SpanWriter()
    {
        if (m_pendingCount > 0)
            flush();
        m_canvas.m_written.add(m_box);
    }

    // Pixels x0 to x1 of row y, as far as they lie in the buffer, taken into box: the
    // writer's own, or a copy a loop keeps in its locals (then given back with setBox()).
    [[gnu::always_inline]] void span(int y, int x0, int x1, Bounds &box)
    {
        x0 = std::max(x0, 0);
        x1 = std::min(x1, m_width - 1);
        if (y < 0 || y >= m_height || x0 > x1)
            return;
        fillRun(m_pixels + y * m_stride + x0, x1 - x0 + 1, m_colour);
        if (m_log && (!m_filtered || m_only.meets(y, x0, x1))) {
            m_pending[m_pendingCount++] = {y, x0, x1};
            if (m_pendingCount == PendingRuns) [[unlikely]]
                flush();
        }
        box.add(y, x0, x1);
    }
    [[gnu::always_inline]] void span(int y, int x0, int x1) { span(y, x0, x1, m_box); }

    // Whole pixels i with left <= i <= right in row y.
    [[gnu::always_inline]] void between(int y, double left, double right)
    {
        if (!(left <= right))
            return;
        const double limit = m_width;
        span(y, ceilToInt(std::clamp(left, -1.0, limit)),
            floorToInt(std::clamp(right, -1.0, limit)));
    }

    // Rows first to first + count - 1, all in the buffer, from[i] to to[i] in row first + i as
    // far as they lie in the buffer: the runs of a shape worked out a batch at a time.
    void rows(int first, int count, const int *from, const int *to)
    {
        if (!m_log) {
            rowsLogged<LogNone>(first, count, from, to);
            return;
        }
        // The log keeps the order the runs were written in.
        if (m_pendingCount > 0)
            flush();
        if (!m_filtered) {
            rowsLogged<LogAll>(first, count, from, to);
            return;
        }
        // Only the rows within the set's box can meet it.
        const int last = first + count - 1;
        const int top = std::clamp(m_only.box.top, first, last + 1);
        const int bottom = std::clamp(m_only.box.bottom, top - 1, last);
        if (top > first)
            rowsLogged<LogNone>(first, top - first, from, to);
        if (bottom >= top) {
            rowsLogged<LogMeeting>(top, bottom - top + 1, from + (top - first), to + (top - first));
        }
        if (last > bottom) {
            rowsLogged<LogNone>(
                bottom + 1, last - bottom, from + (bottom + 1 - first), to + (bottom + 1 - first));
        }
    }

    const Bounds &box() const { return m_box; }
    void setBox(const Bounds &box) { m_box = box; }

private:
    static constexpr int PendingRuns = 64;
    enum LogMode { LogNone, LogAll, LogMeeting };

    // Its own function, so that the shape's arithmetic and the writing each keep their
    // values in registers.
    template<LogMode Mode>
    [[gnu::noinline]] void rowsLogged(int first, int count, const int *from, const int *to);
    [[gnu::noinline]] void flush();

    Canvas &m_canvas;
    std::uint32_t *const m_pixels;
    const std::ptrdiff_t m_stride;
    const int m_width;
    const int m_height;
    const std::uint32_t m_colour;
    std::vector<Run> *const m_log;
    const bool m_filtered;
    const PixelSet::Bits m_only;
    Bounds m_box;
    // Plain ints, left uninitialised: filling them would cost every drawing call.
    struct PendingRun
    {
        int y;
        int x0;
        int x1;
    };
    std::array<PendingRun, PendingRuns> m_pending;
    int m_pendingCount = 0;
};

} // namespace kentrikh::raster
