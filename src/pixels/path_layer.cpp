#include "pixels/path_layer.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <tuple>

namespace kentrikh {

using raster::Bounds;
using raster::Canvas;
using raster::Run;

namespace {

// Whether the points begin with the path, bit for bit: the same bits draw the same pixels,
// whatever they are (a point that is not a number draws nothing either time); -0 and 0
// differ, and such a path is drawn in full, which is only slower. The path is compared in
// full every step, and a comparison of bytes runs on vectors where one of numbers does not.
bool startsWith(std::span<const UserPoint> points, std::span<const UserPoint> path)
{
    return std::memcmp(points.data(), path.data(), path.size_bytes()) == 0;
}

} // namespace

PathLayer::PathLayer(std::size_t logLimit)
    : m_logLimit(logLimit)
{
}

void PathLayer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    forget(m_width, m_height);
}

void PathLayer::forget(int width, int height)
{
    m_width = width;
    m_height = height;
    m_pathValid = false;
    m_path.clear();
    m_pathPixels.reset(width, height);
    m_log.clear();
    m_earlier.clear();
    m_watched.reset(width, height);
    for (Outline &outline : m_outlines)
        outline.painted = NotPainted;
}

void PathLayer::boundLog()
{
    if (m_log.size() > m_logLimit)
        forget(m_width, m_height);
}

void PathLayer::startDrawing(Canvas &canvas)
{
    boundLog();
    // Writes that miss the path and the kept outlines need no repair.
    canvas.setLog(isWatching() ? &m_log : nullptr, &m_watched);
}

void PathLayer::wroteArea(const Bounds &area)
{
    boundLog();
    if (!isWatching())
        return;
    for (int y = area.top; y <= area.bottom; ++y)
        m_log.push_back({y, area.left, area.right});
}

void PathLayer::polyline(Canvas &canvas, std::span<const UserPoint> points, const Surface::Pen &pen,
    const SegmentDrawer &drawSegment)
{
    if (!m_enabled) {
        for (std::size_t i = 1; i < points.size(); ++i)
            drawSegment(canvas, points[i - 1], points[i]);
        return;
    }
    const bool extends = m_pathValid && pen == m_pathPen && points.size() >= m_path.size()
        && startsWith(points, m_path);
    std::size_t first = 1; // the end of the first segment to draw
    if (extends) {
        // What it paints lies within runs the log holds already.
        canvas.setLog(nullptr);
        canvas.paintWithin(m_pathPixels, m_log);
        first = m_path.size();
        m_path.insert(m_path.end(), points.begin() + std::ptrdiff_t(first), points.end());
    } else {
        // The old path's pixels are watched no longer: the kept outlines start again.
        forget(m_width, m_height);
        m_path.assign(points.begin(), points.end());
        m_pathPen = pen;
    }
    const std::size_t segmentRuns = m_log.size();
    canvas.setLog(&m_log);
    for (std::size_t i = first; i < points.size(); ++i)
        drawSegment(canvas, points[i - 1], points[i]);
    for (std::size_t i = segmentRuns; i < m_log.size(); ++i) {
        const Run &run = m_log[i];
        m_pathPixels.add(run.y, run.x0, run.x1);
        m_watched.add(run.y, run.x0, run.x1);
    }
    canvas.setLog(nullptr);
    turn();
    m_pathValid = true;
}

bool PathLayer::since(
    std::uint64_t piece, std::span<const Run> &earlier, std::span<const Run> &later) const
{
    if (piece == NotPainted || (piece != m_piece && piece + 1 != m_piece))
        return false;
    earlier = piece == m_piece ? std::span<const Run>() : m_earlier;
    later = m_log;
    return true;
}

void PathLayer::watch(std::span<const Run> runs)
{
    for (const Run &run : runs)
        m_watched.add(run.y, run.x0, run.x1);
}

void PathLayer::turn()
{
    m_earlier.swap(m_log);
    m_log.clear();
    ++m_piece;
}

void PathLayer::circle(Canvas &canvas, PixelPoint centre, double radius, double width)
{
    const auto same = [&](const Outline &o) {
        return o.canvasWidth == canvas.width() && o.canvasHeight == canvas.height()
            && o.centre.x == centre.x && o.centre.y == centre.y && o.radius == radius
            && o.width == width;
    };
    const auto found = std::find_if(m_outlines.begin(), m_outlines.end(), same);
    if (found == m_outlines.end()) {
        Outline &oldest = *std::min_element(m_outlines.begin(), m_outlines.end(),
            [](const Outline &a, const Outline &b) { return a.lastUse < b.lastUse; });
        oldest.canvasWidth = canvas.width();
        oldest.canvasHeight = canvas.height();
        oldest.centre = centre;
        oldest.radius = radius;
        oldest.width = width;
        oldest.recorded = false;
        oldest.runs.clear();
        oldest.painted = NotPainted;
        oldest.lastUse = ++m_uses;
        canvas.circle(centre, radius, width);
        return;
    }
    found->lastUse = ++m_uses;
    const bool recording = !found->recorded;
    if (recording) {
        Canvas recorder = canvas.sibling();
        recorder.setLog(&found->runs);
        recorder.circle(centre, radius, width);
        found->box = recorder.written().bounds();
        found->recorded = true;
        sortByRows(*found);
    }
    // Looking through what was written since costs about as much a run as checking one of
    // the outline's own: a small outline checks its own.
    std::span<const Run> earlier;
    std::span<const Run> later;
    const bool known = !recording && m_enabled && since(found->painted, earlier, later);
    if (known && earlier.size() + later.size() < found->runs.size()) {
        // Found first, painted after: the runs written since may be the very log the canvas
        // adds to.
        m_stale.clear();
        findStale(canvas, *found, earlier);
        findStale(canvas, *found, later);
        // A run met by several written ones is found as often: painted and logged once.
        const auto order = [](const Run &a, const Run &b) {
            return std::tie(a.y, a.x0, a.x1) < std::tie(b.y, b.x0, b.x1);
        };
        std::sort(m_stale.begin(), m_stale.end(), order);
        m_stale.erase(std::unique(m_stale.begin(), m_stale.end()), m_stale.end());
        canvas.paint(m_stale);
    } else {
        // Right after the recording every run is painted: the recording painted them unlogged.
        if (recording)
            canvas.paint(found->runs);
        else
            canvas.repaint(found->runs);
        if (m_enabled && !known)
            watch(found->runs);
    }
    found->painted = m_enabled ? m_piece : NotPainted;
}

void PathLayer::sortByRows(Outline &outline)
{
    outline.byRow = outline.runs;
    outline.rowStarts.clear();
    if (outline.box.isEmpty())
        return;
    std::stable_sort(outline.byRow.begin(), outline.byRow.end(),
        [](const Run &a, const Run &b) { return a.y < b.y; });
    const int rows = outline.box.bottom - outline.box.top + 1;
    outline.rowStarts.assign(std::size_t(rows) + 1, 0);
    for (const Run &run : outline.runs)
        ++outline.rowStarts[std::size_t(run.y - outline.box.top) + 1];
    std::partial_sum(outline.rowStarts.begin(), outline.rowStarts.end(), outline.rowStarts.begin());
}

void PathLayer::findStale(
    const Canvas &canvas, const Outline &outline, std::span<const Run> written)
{
    const Bounds box = outline.box;
    if (box.isEmpty())
        return;
    const Run *const runs = outline.byRow.data();
    const std::uint32_t *const rowStarts = outline.rowStarts.data();
    for (const Run &w : written) {
        if (w.y < box.top || w.y > box.bottom || w.x1 < box.left || w.x0 > box.right)
            continue;
        const std::size_t row = std::size_t(w.y - box.top);
        for (std::uint32_t k = rowStarts[row]; k < rowStarts[row + 1]; ++k) {
            const Run &run = runs[k];
            if (run.x1 >= w.x0 && run.x0 <= w.x1 && !canvas.holds(run))
                m_stale.push_back(run);
        }
    }
}

} // namespace kentrikh
