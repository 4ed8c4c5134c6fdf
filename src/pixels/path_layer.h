#pragma once

// The path layer of a pixel buffer. The scene draws its whole trajectory again every step, one
// polyline a little longer each time, and the reference circle where it was. Painting a set of
// pixels in one opaque colour gives the same image whatever was there, so the layer paints only
// what changed and the image comes out exactly as if everything had been drawn again.
//
// What it keeps:
// - the path: the points and pen of the last polyline drawn through it, and its pixels, every
//   pixel that drawing it in full paints;
// - the log of the runs written on the buffer, in two pieces: the current one since the last
//   polyline, the earlier one between the two polylines before;
// - the watched pixels: the path's, and those of each kept outline from its second drawing on;
// - the kept outlines: the runs of the last few solid circles drawn, and for each the piece it
//   was last painted in.
//
// What holds between any two calls:
// - each piece holds every run written in its time that meets a watched pixel, and maybe others;
// - while the path is valid, each of its pixels shows the path's colour unless a run of the
//   current piece covers it;
// - a kept outline painted in the current or the earlier piece shows its colour at each of its
//   pixels that no run logged since the start of that piece covers: since the start of the
//   piece, not of the painting, because repairing the path paints, unlogged, within runs logged
//   earlier in the piece.
//
// So a polyline that extends the path (the same pen, the same first points) repairs it by
// painting the path's pixels within the current piece's runs and then draws only its new
// segments; a kept outline drawn again repaints only its runs that the log shows were written
// over. Whatever changes the buffer out of the log's sight (clearing, resizing, rescaling)
// calls forget(). The log is bounded: a drawing call that starts with more than the limit of
// runs in the current piece forgets everything first, and no call forgets in its middle.

#include "pixels/raster.h"
#include "pixels/surface.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace kentrikh {

class PathLayer
{
public:
    static constexpr std::size_t DefaultLogLimit = std::size_t(1) << 20;

    explicit PathLayer(std::size_t logLimit = DefaultLogLimit);

    // On by default; off, a polyline is drawn segment by segment and a kept outline drawn again
    // checks every one of its runs.
    void setEnabled(bool enabled);

    // The buffer, now width x height pixels, changed where the log cannot see.
    void forget(int width, int height);

    // A drawing call begins on the canvas: it logs from now on what the layer needs.
    void startDrawing(raster::Canvas &canvas);
    // A drawing call wrote the rows top to bottom from column left to right, not through a
    // canvas (text).
    void wroteArea(const raster::Bounds &area);

    // A polyline of at least two points on a canvas of startDrawing() in the pen's colour;
    // drawSegment(canvas, a, b) draws the segment from a to b.
    using SegmentDrawer
        = std::function<void(raster::Canvas &canvas, const UserPoint &a, const UserPoint &b)>;
    void polyline(raster::Canvas &canvas, std::span<const UserPoint> points,
        const Surface::Pen &pen, const SegmentDrawer &drawSegment);
    // canvas.circle(centre, radius, width), painted from the kept runs when the same circle
    // was drawn before.
    void circle(raster::Canvas &canvas, PixelPoint centre, double radius, double width);

private:
    struct Outline
    {
        int canvasWidth = 0;
        int canvasHeight = 0;
        PixelPoint centre;
        double radius = 0;
        double width = 0;
        bool recorded = false;
        std::vector<raster::Run> runs;
        raster::Bounds box;
        // The runs in order of rows, those of row box.top + i from rowStarts[i] on.
        std::vector<raster::Run> byRow;
        std::vector<std::uint32_t> rowStarts;
        std::uint64_t lastUse = 0;
        // The piece it was last painted in, NotPainted when that is not known.
        std::uint64_t painted = 0;
    };
    static constexpr std::uint64_t NotPainted = 0;

    bool isWatching() const { return !m_watched.isEmpty(); }
    // At the start of a drawing call: forgets everything when the log holds too much.
    void boundLog();
    // The runs logged since the start of the piece, in two parts; false when the log no longer
    // reaches back to it.
    bool since(std::uint64_t piece, std::span<const raster::Run> &earlier,
        std::span<const raster::Run> &later) const;
    void watch(std::span<const raster::Run> runs);
    // A polyline was drawn: the runs from now on make a new piece.
    void turn();
    static void sortByRows(Outline &outline);
    // Into m_stale, its runs that meet the written ones and no longer hold the canvas's colour.
    void findStale(
        const raster::Canvas &canvas, const Outline &outline, std::span<const raster::Run> written);

    std::size_t m_logLimit;
    bool m_enabled = true;
    int m_width = 0;
    int m_height = 0;

    bool m_pathValid = false;
    std::vector<UserPoint> m_path;
    Surface::Pen m_pathPen;
    raster::PixelSet m_pathPixels;

    std::vector<raster::Run> m_log;
    std::vector<raster::Run> m_earlier;
    std::uint64_t m_piece = NotPainted + 1;
    raster::PixelSet m_watched;

    // More than a picture draws outlines a step, so that those that stay put are not pushed
    // out by those that move.
    std::array<Outline, 8> m_outlines;
    std::uint64_t m_uses = 0;
    std::vector<raster::Run> m_stale;
};

} // namespace kentrikh
