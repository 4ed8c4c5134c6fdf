// The canvas itself: its pixel sets, the runs a path layer paints again, fills, points and
// convex polygons. The stages that draw lines (raster_lines.cpp) and circles and discs
// (raster_circles.cpp) sit beside it, and all of them write through the span writer
// (span_writer.h).

#include "pixels/raster.h"

#include "pixels/span_writer.h"

#include <algorithm>

namespace kentrikh::raster {

// Resizing reallocates the bits; keeping the size clears only the rows that m_box says hold bits.
void PixelSet::reset(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == m_width && height == m_height) {
        if (!isEmpty()) {
            std::fill(m_words.begin() + std::ptrdiff_t(m_box.top) * m_wordsPerRow,
                m_words.begin() + std::ptrdiff_t(m_box.bottom + 1) * m_wordsPerRow, 0);
        }
    } else {
        m_width = width;
        m_height = height;
        m_wordsPerRow = (m_width + WordBits - 1) / WordBits;
        m_words.assign(std::size_t(m_wordsPerRow) * m_height + 1, 0);
    }
    // The box is emptied in both cases, so isEmpty() reports true until the next add.
    m_box = {};
}

// The run is clipped to the set first, so a run wholly outside it or with x0 > x1 adds nothing.
void PixelSet::add(int y, int x0, int x1)
{
    x0 = std::max(x0, 0);
    x1 = std::min(x1, m_width - 1);
    if (y < 0 || y >= m_height || x0 > x1)
        return;
    const int first = x0 / WordBits;
    const int last = x1 / WordBits;
    Word *row = m_words.data() + std::size_t(y) * m_wordsPerRow;
    for (int w = first; w <= last; ++w) {
        const int from = w == first ? x0 % WordBits : 0;
        const int to = w == last ? x1 % WordBits : WordBits - 1;
        // Each word gets a mask from 'from' to 'to'. With WordBits 64 and a run from 3 to 70, word
        // 0 takes bits 3..63 and word 1 takes bits 0..6.
        row[w] |= (~Word(0) >> (WordBits - 1 - to)) & (~Word(0) << from);
    }
    m_box.add(y, x0, x1);
}

// A null buffer gives a canvas of no size, so rowsBetween and fill find no rows to draw.
Canvas::Canvas(std::uint32_t *pixels, int width, int height, std::ptrdiff_t stride)
    : m_pixels(pixels)
    , m_width(pixels ? std::max(width, 0) : 0)
    , m_height(pixels ? std::max(height, 0) : 0)
    , m_stride(stride)
{
}

// Only the buffer, size, stride and colour are carried over; PathLayer gives the copy its own log
// to record a circle.
Canvas Canvas::sibling() const
{
    Canvas canvas(m_pixels, m_width, m_height, m_stride);
    canvas.setColour(m_colour);
    return canvas;
}

namespace {

// Runs given in any order, taken into the written boxes a cluster at a time: a run more than
// Gap pixels away from the cluster so far starts a new one.
class Clusters
{
public:
    explicit Clusters(ChangedBoxes &written)
        : m_written(written)
    {
    }
    Clusters(const Clusters &) = delete;
    Clusters &operator=(const Clusters &) = delete;
    ~Clusters() { m_written.add(m_cluster); }

    // The cluster the run at y from x0 to x1 joins.
    Bounds &clusterFor(int y, int x0, int x1)
    {
        // Example: with a cluster over rows 10..12, a run on row 30 lies past 12 + 16 = 28, so the
        // cluster so far goes into the written boxes and a new one begins.
        if (y < m_cluster.top - Gap || y > m_cluster.bottom + Gap || x1 < m_cluster.left - Gap
            || x0 > m_cluster.right + Gap) {
            m_written.add(m_cluster);
            m_cluster = {};
        }
        return m_cluster;
    }

private:
    static constexpr int Gap = 16;

    ChangedBoxes &m_written;
    Bounds m_cluster;
};

} // namespace

void Canvas::paint(std::span<const Run> runs)
{
    SpanWriter writer(*this);
    Clusters clusters(m_written);
    for (const Run &run : runs)
        writer.span(run.y, run.x0, run.x1, clusters.clusterFor(run.y, run.x0, run.x1));
}

// With a log in force that is not log-only, every run is painted. Otherwise a run the canvas
// already holds is skipped and leaves no written box.
void Canvas::repaint(std::span<const Run> runs)
{
    if (m_log && !m_logOnly) {
        paint(runs);
        return;
    }
    SpanWriter writer(*this);
    Clusters clusters(m_written);
    for (const Run &run : runs) {
        if (!holds(run))
            writer.span(run.y, run.x0, run.x1, clusters.clusterFor(run.y, run.x0, run.x1));
    }
}

// The set's pixels within each run, found a word of the set at a time.
void Canvas::paintWithin(const PixelSet &set, std::span<const Run> runs)
{
    // No SpanWriter is used here, so nothing painted by this method is logged.
    const PixelSet::Bits bits = set.bits();
    std::uint32_t *const pixels = m_pixels;
    const std::ptrdiff_t stride = m_stride;
    const std::uint32_t colour = m_colour;
    const int width = m_width;
    const int height = m_height;
    Clusters clusters(m_written);
    for (const Run &run : runs) {
        const int y = run.y;
        const int x0 = std::max({run.x0, bits.box.left, 0});
        const int x1 = std::min({run.x1, bits.box.right, width - 1});
        // Each run is clipped to the set's box and to the canvas before any word is read.
        if (y < bits.box.top || y > bits.box.bottom || y < 0 || y >= height || x0 > x1)
            continue;
        const PixelSet::Word *row = bits.words + std::size_t(y) * bits.wordsPerRow;
        std::uint32_t *line = pixels + y * stride;
        const int firstWord = x0 / 64;
        const int lastWord = x1 / 64;
        PixelSet::Word any = 0;
        for (int w = firstWord; w <= lastWord; ++w) {
            PixelSet::Word in = row[w];
            if (w == firstWord)
                in &= ~PixelSet::Word(0) << (x0 % 64);
            if (w == lastWord)
                in &= ~PixelSet::Word(0) >> (63 - x1 % 64);
            any |= in;
            // in &= in - 1 clears the lowest set bit each turn. For in = 0b1010, pixels 1 and 3 of
            // the word are written.
            for (std::uint32_t *word = line + w * 64; in; in &= in - 1)
                word[std::countr_zero(in)] = colour;
        }
        // Only a run that painted a pixel is added, but the box covers the whole clipped run.
        if (any)
            clusters.clusterFor(y, x0, x1).add(y, x0, x1);
    }
}

void Canvas::fill()
{
    SpanWriter writer(*this);
    for (int y = 0; y < m_height; ++y)
        writer.span(y, 0, m_width - 1);
}

// Clamping to [-1, height] keeps the values well inside int for ceilToInt and floorToInt. A NaN
// bound fails the first test. Example: top 2.3 and bottom 5.0 give rows 3..5.
bool Canvas::rowsBetween(double top, double bottom, int &first, int &last) const
{
    if (!(top <= bottom))
        return false;
    const double limit = m_height;
    first = ceilToInt(std::clamp(top, -1.0, limit));
    last = floorToInt(std::clamp(bottom, -1.0, limit));
    first = std::max(first, 0);
    last = std::min(last, m_height - 1);
    return first <= last;
}

void Canvas::point(PixelPoint p, double width)
{
    if (!isFinite(p))
        return;
    // A pen wider than one pixel draws a disc of half its width; a thinner one sets a single
    // pixel.
    if (width > 1) {
        disc(p, width / 2);
        return;
    }
    const int x = nearest(p.x);
    SpanWriter(*this).span(nearest(p.y), x, x);
}

void Canvas::convexPolygon(const std::vector<PixelPoint> &corners)
{
    // A polygon with fewer than three corners, or with a corner that is not finite, draws nothing.
    if (corners.size() < 3
        || !std::all_of(corners.begin(), corners.end(), [](PixelPoint p) { return isFinite(p); }))
        return;
    const auto [low, high] = std::minmax_element(
        corners.begin(), corners.end(), [](PixelPoint p, PixelPoint q) { return p.y < q.y; });
    int first = 0;
    int last = 0;
    if (!rowsBetween(low->y, high->y, first, last))
        return;
    SpanWriter writer(*this);
    for (int y = first; y <= last; ++y) {
        double left = Infinity;
        double right = -Infinity;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const PixelPoint p = corners[i];
            const PixelPoint q = corners[(i + 1) % corners.size()];
            // Edges lying wholly above or below the row are skipped. A level edge adds both of its
            // ends.
            if ((y < p.y && y < q.y) || (y > p.y && y > q.y))
                continue;
            if (p.y == q.y) {
                left = std::min({left, p.x, q.x});
                right = std::max({right, p.x, q.x});
                continue;
            }
            // Example: on the edge from (0, 0) to (4, 8), row 2 crosses at x = 0 + 2 * 4 / 8 = 1.
            const double x = p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        writer.between(y, left, right);
    }
}

} // namespace kentrikh::raster
