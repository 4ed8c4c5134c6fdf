#pragma once

// Lines, circles and discs rasterised into a 32-bit pixel buffer, one run of a row at a
// time, without antialiasing. Coordinates are in device pixels, pixel (i, j) centred at
// (i, j); a pixel is painted when its centre lies in the shape:
//
//     wide line (width w > 1)   within w/2 of the segment: round ends
//     thin line (width <= 1)    one pixel a step along the major axis, the one whose centre
//                               lies within half a pixel of the line across that axis
//     wide circle               within w/2 of the circle
//     thin circle               as the thin line, octant by octant
//     disc, convex polygon      inside
//
// So a wider pen covers every pixel a narrower one paints along the same geometry, and the
// scene's erasing (drawing the same thing again in white) leaves no trace. Each row's run
// is computed directly, in constant time. Every routine visits only rows and columns inside
// the buffer whatever its arguments, and drops geometry that is not finite; callers clip
// far geometry first, so that coordinates stay within a few thousand pixels of the buffer
// where doubles place them exactly.
//
// The canvas's own calls are in raster.cpp, its lines in raster_lines.cpp, its circles and
// discs in raster_circles.cpp; every pixel goes through the span writer (span_writer.h).

#include "pixels/pixel_geometry.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

namespace kentrikh::raster {

// A run of pixels: x0 to x1 of row y.
struct Run
{
    int y = 0;
    int x0 = 0;
    int x1 = -1;

    friend bool operator==(const Run &, const Run &) = default;
};

// The bounding box of some pixels, grown run by run; empty until the first.
struct Bounds
{
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int right = -1;
    int bottom = -1;

    bool isEmpty() const { return top > bottom; }
    // Takes in pixels x0 to x1 of row y.
    void add(int y, int x0, int x1)
    {
        left = std::min(left, x0);
        right = std::max(right, x1);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    void add(const Bounds &other)
    {
        left = std::min(left, other.left);
        right = std::max(right, other.right);
        top = std::min(top, other.top);
        bottom = std::max(bottom, other.bottom);
    }
};

// Where a picture changed, as a few boxes: one box around two thin curves far apart would
// take in everything between them. A box joins the one that grows least by taking it in
// when that one grows by no more than the box's own area (so no pixel is gone over twice
// for nothing), or when there are MaxBoxes already.
class ChangedBoxes
{
public:
    static constexpr std::size_t MaxBoxes = 8;

    void add(const Bounds &box)
    {
        if (box.isEmpty())
            return;
        const auto area = [](const Bounds &b) {
            return std::int64_t(b.right - b.left + 1) * std::int64_t(b.bottom - b.top + 1);
        };
        std::size_t best = 0;
        std::int64_t bestGrowth = std::numeric_limits<std::int64_t>::max();
        for (std::size_t i = 0; i < m_count; ++i) {
            Bounds joined = m_boxes[i];
            joined.add(box);
            const std::int64_t growth = area(joined) - area(m_boxes[i]);
            if (growth < bestGrowth) {
                best = i;
                bestGrowth = growth;
            }
        }
        if (m_count > 0 && (bestGrowth <= area(box) || m_count == MaxBoxes))
            m_boxes[best].add(box);
        else
            m_boxes[m_count++] = box;
    }
    void clear() { m_count = 0; }
    bool isEmpty() const { return m_count == 0; }
    std::span<const Bounds> boxes() const { return {m_boxes.data(), m_count}; }
    Bounds bounds() const
    {
        Bounds all;
        for (const Bounds &box : boxes())
            all.add(box);
        return all;
    }

private:
    std::array<Bounds, MaxBoxes> m_boxes;
    std::size_t m_count = 0;
};

// A set of pixels of a buffer, a bit each, by rows of 64-bit words. The words end with one
// to spare, so that eight bytes can be read from any byte of a row (rowMeets).
class PixelSet
{
public:
    // Empty, for a buffer of width x height pixels. Allocates only when the size changes.
    void reset(int width, int height);
    // Pixels x0 to x1 of row y, as far as they lie in the buffer.
    void add(int y, int x0, int x1);

    bool isEmpty() const { return m_box.isEmpty(); }
    // Whether any of pixels x0 to x1 of row y, 0 <= x0 <= x1 < width, is in the set.
    bool meets(int y, int x0, int x1) const { return bits().meets(y, x0, x1); }

    using Word = std::uint64_t;
    // What meets() reads, as plain values: a copy held in locals stays in registers while
    // pixels are written, where the set's members would be read again after every write.
    struct Bits
    {
        const Word *words;
        int wordsPerRow;
        Bounds box;

        bool meets(int y, int x0, int x1) const;
    };
    Bits bits() const { return {m_words.data(), m_wordsPerRow, m_box}; }
    // Whether any of pixels x0 to x1, 0 <= x0 <= x1 < width, is set in a row of the words.
    static bool rowMeets(const Word *row, int x0, int x1);

private:
    static constexpr int WordBits = 64;

    int m_width = 0;
    int m_height = 0;
    int m_wordsPerRow = 0;
    std::vector<Word> m_words;
    Bounds m_box;
};

enum class Dashes { Solid, Dot, DashDot };

struct Stroke
{
    double width = 1; // in device pixels; 1 or less draws the thin line
    Dashes dashes = Dashes::Solid;
};

// Whether the n > 0 pixels from p on all hold the colour; read as fillRun writes them.
inline bool holdsColour(const std::uint32_t *p, int n, std::uint32_t colour)
{
    if (n == 1)
        return *p == colour;
    const std::uint64_t pair = colour * 0x100000001ull;
    const auto differs2 = [&](int at) {
        std::uint64_t pixels;
        std::memcpy(&pixels, p + at, sizeof pixels);
        return pixels ^ pair;
    };
    const auto differs4 = [&](int at) { return differs2(at) | differs2(at + 2); };
    if (n <= 4)
        return (differs2(0) | differs2(n - 2)) == 0;
    std::uint64_t any = differs4(n - 4);
    for (int at = 0; at + 4 <= n; at += 4)
        any |= differs4(at);
    return any == 0;
}

// Draws into pixels[y * stride + x] for 0 <= x < width, 0 <= y < height. It keeps where it
// wrote, as a few boxes, and, when given a log, appends every run it writes. The runs a path
// layer paints again lie scattered over the picture (where the path begins, where the
// particle is): one box around them all would send the picture's whole middle to the screen.
class Canvas
{
public:
    Canvas(std::uint32_t *pixels, int width, int height, std::ptrdiff_t stride);

    void setColour(std::uint32_t pixel) { m_colour = pixel; }
    // With only, the log gets just the runs that meet that set.
    void setLog(std::vector<Run> *log, const PixelSet *only = nullptr)
    {
        m_log = log;
        m_logOnly = only;
    }

    // A canvas on the same pixels in the same colour that has written nothing and logs
    // nothing.
    Canvas sibling() const;
    // Whether every pixel of the run, which lies in the buffer, holds the colour.
    bool holds(const Run &run) const
    {
        return holdsColour(m_pixels + run.y * m_stride + run.x0, run.x1 - run.x0 + 1, m_colour);
    }

    // The runs, as far as they lie in the buffer.
    void paint(std::span<const Run> runs);
    // The same, leaving out runs whose pixels all hold the colour already: painting them would
    // change nothing, and a log kept for a path beneath needs no entry for them either, since a
    // pixel of the path that shows another colour is logged already. A canvas that logs every
    // run paints them all.
    void repaint(std::span<const Run> runs);
    // The pixels of the set within the runs, unlogged; what was written takes in the whole of
    // each run that holds any.
    void paintWithin(const PixelSet &set, std::span<const Run> runs);
    void fill();

    // A pixel (width <= 1) or a disc of the width.
    void point(PixelPoint p, double width);
    // A dashed stroke's pattern starts phase pixels in; phase comes back advanced by the
    // length of the segment, so that a chain of segments keeps one pattern along it. Dashes
    // have flat ends; the pattern is in units of the width, at least a pixel: Dot 1 on,
    // 1 off; DashDot 4 on, 2 off, 1 on, 2 off.
    void segment(PixelPoint a, PixelPoint b, const Stroke &stroke, double &phase);
    // A solid outline.
    void circle(PixelPoint centre, double radius, double width);
    void disc(PixelPoint centre, double radius);
    void convexPolygon(const std::vector<PixelPoint> &corners);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Where it wrote.
    const ChangedBoxes &written() const { return m_written; }

private:
    friend class SpanWriter;

    // The rows between top and bottom that lie in the buffer; false when there are none.
    bool rowsBetween(double top, double bottom, int &first, int &last) const;
    void thinSegment(PixelPoint a, PixelPoint b, Dashes dashes, double phase);
    void wideSegment(PixelPoint a, PixelPoint b, double radius, bool roundEnds);
    void dashedWideSegment(PixelPoint a, PixelPoint b, double width, Dashes dashes, double phase);
    void thinCircle(PixelPoint centre, double radius);
    void annulus(PixelPoint centre, double inner, double outer);

    std::uint32_t *m_pixels;
    int m_width;
    int m_height;
    std::ptrdiff_t m_stride;
    std::uint32_t m_colour = 0xff000000;
    std::vector<Run> *m_log = nullptr;
    const PixelSet *m_logOnly = nullptr;
    ChangedBoxes m_written;
};

inline bool PixelSet::Bits::meets(int y, int x0, int x1) const
{
    if (y < box.top || y > box.bottom || x1 < box.left || x0 > box.right)
        return false;
    return rowMeets(words + std::size_t(y) * wordsPerRow, x0, x1);
}

inline bool PixelSet::rowMeets(const Word *row, int x0, int x1)
{
    const unsigned length = unsigned(x1 - x0) + 1;
    if constexpr (std::endian::native == std::endian::little) {
        // Bit x of a row is bit x % 8 of its byte x / 8, so the eight bytes from the one that
        // holds x0 on hold the bits of the 57 pixels from x0 on: most runs take one load.
        // The words end with one to spare.
        if (length <= 57) {
            Word chunk;
            std::memcpy(&chunk, reinterpret_cast<const unsigned char *>(row) + unsigned(x0) / 8,
                sizeof chunk);
            return (chunk >> (unsigned(x0) % 8)) & (~Word(0) >> (WordBits - length));
        }
    }
    const unsigned first = unsigned(x0) / WordBits;
    const unsigned last = unsigned(x1) / WordBits;
    const Word head = ~Word(0) << (unsigned(x0) % WordBits);
    const Word tail = ~Word(0) >> (WordBits - 1 - unsigned(x1) % WordBits);
    if (first == last)
        return row[first] & head & tail;
    if (row[first] & head || row[last] & tail)
        return true;
    for (unsigned w = first + 1; w < last; ++w) {
        if (row[w])
            return true;
    }
    return false;
}

} // namespace kentrikh::raster
