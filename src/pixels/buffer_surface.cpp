#include "pixels/buffer_surface.h"

#include "pixels/clipping.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace kentrikh {

namespace {

// Up to this radius in pixels a circle is rasterised from its centre and radius in plain
// doubles (a solid one row by row), which place it to far below a pixel; larger ones are cut
// down to the arcs that cross the image first.
constexpr double RowwiseRadiusLimit = 4096;
// Over the whole image a circle this close to its tangent is drawn as the tangent.
constexpr double StraightSagitta = 0.1;
// A circle of a smaller radius in pixels is drawn as a dot.
constexpr double DotRadius = 0.5;
// Lines with both ends this near the image (in pixels) are clipped in plain doubles, which
// place them to a billionth of a pixel.
constexpr double NearPixels = 1e7;
// Pixel (i, j) covers the square from (i, j) to (i + 1, j + 1) of pixel coordinates, and it
// is painted when its centre, taken this far (in device pixels) up and left of the middle,
// lies in the shape. The offset puts the edges at whole and half pixels, common in user
// units, clearly on one side: a point at (i, j) fills pixel (i, j), a line of width 2 along
// y = 100 covers rows 99 and 100, not one or three.
constexpr double SampleOffset = 1.0 / 1024;

// The image enlarged by more than a pen width, so that cutting a line or an arc at its
// edge changes no visible pixel.
Box viewport(PixelSize size, int penWidth)
{
    const double margin = penWidth + 2.0;
    return {-margin, -margin, size.width + margin, size.height + margin};
}

std::uint32_t toPixelValue(Rgb colour)
{
    return 0xff000000u | colour;
}

PixelRect intersected(PixelRect a, PixelRect b)
{
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

// The smallest rectangle of whole pixels that holds the rectangle (x, y, width, height).
PixelRect alignedRect(double x, double y, double width, double height)
{
    const int left = int(std::floor(x));
    const int top = int(std::floor(y));
    const int right = int(std::ceil(x + width));
    const int bottom = int(std::ceil(y + height));
    return {left, top, right - left, bottom - top};
}

// The buffer's size in device pixels for a size in device-independent ones.
PixelSize deviceSizeOf(PixelSize size, double devicePixelRatio)
{
    if (size.isEmpty())
        return {};
    return {roundedPixels(size.width * devicePixelRatio),
        roundedPixels(size.height * devicePixelRatio)};
}

} // namespace

void VectorPixelStore::resize(int width, int height, Rgb fill)
{
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), toPixelValue(fill));
    const int rows = std::min(height, m_height);
    const int columns = std::min(width, m_width);
    for (int y = 0; y < rows; ++y) {
        std::copy_n(m_pixels.begin() + std::ptrdiff_t(y) * m_width, columns,
            pixels.begin() + std::ptrdiff_t(y) * width);
    }
    m_pixels = std::move(pixels);
    m_width = width;
    m_height = height;
}

void VectorPixelStore::fill(Rgb colour)
{
    std::fill(m_pixels.begin(), m_pixels.end(), toPixelValue(colour));
}

PixelBuffer VectorPixelStore::pixels()
{
    if (m_pixels.empty())
        return {};
    return {m_pixels.data(), m_width, m_height, m_width};
}

BufferSurface::BufferSurface(PixelSize size, double twipsPerPixel, double devicePixelRatio,
    std::unique_ptr<PixelStore> store)
    : m_store(std::move(store))
    , m_size(size)
    , m_twipsPerPixel(twipsPerPixel)
    , m_devicePixelRatio(
          std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1)
{
    m_deviceSize = deviceSizeOf(size, m_devicePixelRatio);
    m_store->resize(m_deviceSize.width, m_deviceSize.height, backColor());
    m_layer.forget(m_deviceSize.width, m_deviceSize.height);
    resetToTwips();
}

BufferSurface::~BufferSurface() = default;

void BufferSurface::resetToTwips()
{
    resetScale(float(m_size.width * m_twipsPerPixel), float(m_size.height * m_twipsPerPixel));
}

void BufferSurface::resize(PixelSize size)
{
    if (size == m_size)
        return;
    const bool inTwips = scaleLeft() == 0 && scaleTop() == 0
        && scaleWidth() == float(m_size.width * m_twipsPerPixel)
        && scaleHeight() == float(m_size.height * m_twipsPerPixel);
    m_deviceSize = deviceSizeOf(size, m_devicePixelRatio);
    m_store->resize(m_deviceSize.width, m_deviceSize.height, backColor());
    m_size = size;
    m_layer.forget(m_deviceSize.width, m_deviceSize.height);
    m_kept.clear();
    if (inTwips)
        resetToTwips();
    else
        scaleChanged();
    if (m_changed && !m_size.isEmpty())
        m_changed({0, 0, m_size.width, m_size.height});
}

void BufferSurface::scaleChanged()
{
    m_layer.forget(m_deviceSize.width, m_deviceSize.height);
    m_pixelsPerUnitX = m_size.width / double(scaleWidth());
    m_pixelsPerUnitY = m_size.height / double(scaleHeight());
}

PixelPoint BufferSurface::pixelOf(double x, double y) const
{
    return {(x - scaleLeft()) * m_pixelsPerUnitX, (y - scaleTop()) * m_pixelsPerUnitY};
}

std::pair<double, double> BufferSurface::userOf(PixelPoint pixel) const
{
    return {scaleLeft() + pixel.x / m_pixelsPerUnitX, scaleTop() + pixel.y / m_pixelsPerUnitY};
}

bool BufferSurface::canDraw() const
{
    // A scale with a zero, infinite or NaN extent has no mapping to pixels.
    const auto usable = [](double factor) { return std::isfinite(factor) && factor != 0; };
    return !m_deviceSize.isEmpty() && usable(m_pixelsPerUnitX) && usable(m_pixelsPerUnitY)
        && std::isfinite(scaleLeft()) && std::isfinite(scaleTop());
}

void BufferSurface::changed(PixelRect area)
{
    area = intersected(area, {0, 0, m_size.width, m_size.height});
    if (area.isEmpty())
        return;
    const double ratio = m_devicePixelRatio;
    PixelRect pixels
        = alignedRect(area.x * ratio, area.y * ratio, area.width * ratio, area.height * ratio);
    pixels = intersected({pixels.x - 1, pixels.y - 1, pixels.width + 2, pixels.height + 2},
        {0, 0, m_deviceSize.width, m_deviceSize.height});
    const raster::Bounds box {
        pixels.x, pixels.y, pixels.x + pixels.width - 1, pixels.y + pixels.height - 1};
    m_layer.wroteArea(box);
    followKept(box);
    if (m_changed)
        m_changed(area);
}

raster::Canvas BufferSurface::startDrawing()
{
    const PixelBuffer buffer = m_store->pixels();
    if (!buffer.data)
        return raster::Canvas(nullptr, 0, 0, 0);
    raster::Canvas canvas(buffer.data, buffer.width, buffer.height, buffer.stride);
    m_layer.startDrawing(canvas);
    return canvas;
}

void BufferSurface::reportChange(const raster::Canvas &canvas)
{
    for (const raster::Bounds &box : canvas.written().boxes())
        changedPixels(box);
}

void BufferSurface::changedPixels(const raster::Bounds &box)
{
    if (box.isEmpty())
        return;
    followKept(box);
    if (!m_changed)
        return;
    const double ratio = m_devicePixelRatio;
    PixelRect area = alignedRect(box.left / ratio, box.top / ratio,
        (box.right - box.left + 1) / ratio, (box.bottom - box.top + 1) / ratio);
    if (ratio != 1)
        area = {area.x - 1, area.y - 1, area.width + 2, area.height + 2};
    area = intersected(area, {0, 0, m_size.width, m_size.height});
    if (!area.isEmpty())
        m_changed(area);
}

void BufferSurface::keepPixels()
{
    const int width = m_deviceSize.width;
    const int height = m_deviceSize.height;
    m_kept.resize(std::size_t(width) * std::size_t(height));
    const std::uint32_t *pixels = m_store->constPixels();
    for (int row = 0; row < height; ++row) {
        std::memcpy(m_kept.data() + std::size_t(row) * std::size_t(width),
            pixels + std::size_t(row) * std::size_t(m_store->stride()),
            std::size_t(width) * sizeof(std::uint32_t));
    }
    m_keptSize = m_deviceSize;
    m_changedSinceKept.clear();
}

void BufferSurface::followKept(const raster::Bounds &box)
{
    if (!m_kept.empty())
        m_changedSinceKept.add(box);
}

bool BufferSurface::restoreKept()
{
    if (m_kept.empty() || m_keptSize != m_deviceSize)
        return false;
    if (m_changedSinceKept.isEmpty())
        return true;
    // Whole rows, the rows of overlapping boxes once: a few long copies cost less than many
    // short ones where each copy has a fixed cost (the page's copies call out of WebAssembly).
    const PixelBuffer buffer = m_store->pixels();
    const std::size_t rowBytes = std::size_t(buffer.width) * sizeof(std::uint32_t);
    std::array<std::pair<int, int>, raster::ChangedBoxes::MaxBoxes> rows;
    std::size_t count = 0;
    for (const raster::Bounds &box : m_changedSinceKept.boxes())
        rows[count++] = {std::max(box.top, 0), std::min(box.bottom, buffer.height - 1)};
    std::sort(rows.begin(), rows.begin() + std::ptrdiff_t(count));
    int next = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int first = std::max(rows[i].first, next);
        const int last = rows[i].second;
        if (first > last)
            continue;
        if (buffer.stride == buffer.width) {
            std::memcpy(buffer.data + std::size_t(first) * rowBytes / sizeof(std::uint32_t),
                m_kept.data() + std::size_t(first) * std::size_t(buffer.width),
                std::size_t(last - first + 1) * rowBytes);
        } else {
            for (int row = first; row <= last; ++row)
                std::memcpy(buffer.data + std::size_t(row) * std::size_t(buffer.stride),
                    m_kept.data() + std::size_t(row) * std::size_t(buffer.width), rowBytes);
        }
        next = last + 1;
    }
    // Painted back where the path layer's log cannot see.
    m_layer.forget(m_deviceSize.width, m_deviceSize.height);
    const raster::ChangedBoxes restored = m_changedSinceKept;
    for (const raster::Bounds &box : restored.boxes())
        changedPixels(box);
    m_changedSinceKept.clear();
    return true;
}

// The canvas centres its pixel i on i, where pixel coordinates put the middle at i + 1/2.
PixelPoint BufferSurface::device(PixelPoint pixel) const
{
    const double shift = SampleOffset - 0.5;
    return {pixel.x * m_devicePixelRatio + shift, pixel.y * m_devicePixelRatio + shift};
}

// Wide pens are always solid.
raster::Stroke BufferSurface::stroke(const Pen &pen) const
{
    raster::Stroke result {pen.width * m_devicePixelRatio, raster::Dashes::Solid};
    if (pen.width == 1 && pen.style == DrawStyle::Dot)
        result.dashes = raster::Dashes::Dot;
    else if (pen.width == 1 && pen.style == DrawStyle::DashDot)
        result.dashes = raster::Dashes::DashDot;
    return result;
}

void BufferSurface::clear(Rgb colour)
{
    if (m_deviceSize.isEmpty())
        return;
    m_store->fill(colour);
    m_layer.forget(m_deviceSize.width, m_deviceSize.height);
    followKept({0, 0, m_deviceSize.width - 1, m_deviceSize.height - 1});
    if (m_changed)
        m_changed({0, 0, m_size.width, m_size.height});
}

void BufferSurface::setPathLayerEnabled(bool enabled)
{
    m_layer.setEnabled(enabled);
}

void BufferSurface::drawLine(float x1, float y1, float x2, float y2, const Pen &pen)
{
    if (!canDraw())
        return;
    raster::Canvas canvas = startDrawing();
    segment(canvas, x1, y1, x2, y2, pen);
    reportChange(canvas);
}

void BufferSurface::segment(
    raster::Canvas &canvas, float x1, float y1, float x2, float y2, const Pen &pen)
{
    // An infinite end point gives no direction to draw in: such a line is left out, like
    // one with a NaN.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    const Box box = viewport(m_size, pen.width);
    PixelPoint a = pixelOf(x1, y1);
    PixelPoint b = pixelOf(x2, y2);
    const auto near
        = [](PixelPoint p) { return std::abs(p.x) < NearPixels && std::abs(p.y) < NearPixels; };
    if (!near(a) || !near(b)) {
        const PixelPoint imageCentre = PixelPoint(m_size.width, m_size.height) / 2;
        if (!nearPart(centredMapping(userScale(), m_pixelsPerUnitX, m_pixelsPerUnitY), x1, y1, x2,
                y2, box.diagonal(), a, b))
            return;
        a += imageCentre;
        b += imageCentre;
    }
    if (!clipSegment(a, b, box))
        return;
    canvas.setColour(toPixelValue(pen.colour));
    double phase = 0;
    canvas.segment(device(a), device(b), stroke(pen), phase);
}

void BufferSurface::drawPolyline(std::span<const UserPoint> points, const Pen &pen)
{
    if (!canDraw())
        return;
    raster::Canvas canvas = startDrawing();
    canvas.setColour(toPixelValue(pen.colour));
    m_layer.polyline(
        canvas, points, pen, [&](raster::Canvas &on, const UserPoint &a, const UserPoint &b) {
            segment(on, a.x, a.y, b.x, b.y, pen);
        });
    reportChange(canvas);
}

void BufferSurface::dot(PixelPoint centre, const Pen &pen)
{
    raster::Canvas canvas = startDrawing();
    canvas.setColour(toPixelValue(pen.colour));
    canvas.point(device(centre), stroke(pen).width);
    reportChange(canvas);
}

void BufferSurface::drawPoint(float x, float y, const Pen &pen)
{
    if (!canDraw() || !std::isfinite(x) || !std::isfinite(y))
        return;
    const PixelPoint at = pixelOf(x, y);
    if (viewport(m_size, pen.width).contains(at))
        dot(at, pen);
}

// A circle of a drawing call, placed relative to the centre of the image, where the box it
// may show in is small and exact.
struct BufferSurface::PlacedCircle
{
    PixelCircle circle;
    PixelPoint imageCentre;
    Box box;
    const Pen &pen;
    const Fill &fill;
};

void BufferSurface::drawCircle(float x, float y, float radius, const Pen &pen, const Fill &fill)
{
    if (!canDraw() || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(radius))
        return;

    const PixelPoint imageCentre = PixelPoint(m_size.width, m_size.height) / 2;
    const Box full = viewport(m_size, pen.width);
    const Box box {full.left - imageCentre.x, full.top - imageCentre.y, full.right - imageCentre.x,
        full.bottom - imageCentre.y};
    const CentredMapping map = centredMapping(userScale(), m_pixelsPerUnitX, m_pixelsPerUnitY);
    // The radius is measured in units of the x axis.
    const PixelCircle circle {
        map.x(x), map.y(y), exactProduct(std::abs(double(radius)), std::abs(m_pixelsPerUnitX))};

    const PlacedCircle placed {circle, imageCentre, box, pen, fill};
    if (circle.radius.hi < DotRadius) {
        circleAsDot(placed);
        return;
    }
    const PixelPoint nearest(
        std::clamp(circle.x.hi, box.left, box.right), std::clamp(circle.y.hi, box.top, box.bottom));
    if (circle.power(nearest) > 0)
        return;
    const std::vector<PixelPoint> boxCorners = corners(box);
    if (std::all_of(boxCorners.begin(), boxCorners.end(),
            [&](PixelPoint corner) { return circle.power(corner) < 0; }))
        circleOverImage(placed);
    else if (circle.radius.hi <= RowwiseRadiusLimit)
        circleByRows(placed);
    else
        circleCutToImage(placed, boxCorners);
}

void BufferSurface::circleAsDot(const PlacedCircle &placed)
{
    if (placed.box.contains(placed.circle.centre()))
        dot(placed.imageCentre + placed.circle.centre(), placed.pen);
}

void BufferSurface::circleOverImage(const PlacedCircle &placed)
{
    raster::Canvas canvas = startDrawing();
    // Only the interior shows.
    if (placed.fill.filled) {
        canvas.setColour(toPixelValue(placed.fill.colour));
        canvas.fill();
        reportChange(canvas);
    }
}

void BufferSurface::circleByRows(const PlacedCircle &placed)
{
    const PixelCircle &circle = placed.circle;
    raster::Canvas canvas = startDrawing();
    const PixelPoint centre = device(placed.imageCentre + circle.centre());
    const double r = circle.radius.hi * m_devicePixelRatio;
    if (placed.fill.filled) {
        canvas.setColour(toPixelValue(placed.fill.colour));
        canvas.disc(centre, r);
    }
    canvas.setColour(toPixelValue(placed.pen.colour));
    const raster::Stroke outlineStroke = stroke(placed.pen);
    if (outlineStroke.dashes == raster::Dashes::Solid) {
        m_layer.circle(canvas, centre, r, outlineStroke.width);
    } else {
        // The pattern runs along the chords of each visible arc, from where it enters.
        for (const Arc &arc : visibleArcs(circle.centre(), circle.radius.hi, placed.box))
            strokePolyline(canvas, placed, arcPolyline(circle.centre(), circle.radius.hi, arc));
    }
    reportChange(canvas);
}

void BufferSurface::circleCutToImage(
    const PlacedCircle &placed, const std::vector<PixelPoint> &boxCorners)
{
    const PixelCircle &circle = placed.circle;
    const Box &box = placed.box;
    raster::Canvas canvas = startDrawing();
    // Outline pieces and, for a filled circle, the outline of the visible part of the
    // disc (convex: the disc cut by the box).
    std::vector<std::vector<PixelPoint>> pieces;
    std::vector<PixelPoint> region;
    for (const PixelPoint &corner : boxCorners) {
        if (circle.power(corner) < 0)
            region.push_back(corner);
    }
    const double diagonal = box.diagonal();
    if (circle.radius.hi * 8 * StraightSagitta > diagonal * diagonal) {
        // Over the image the arc is its tangent at the point nearest the image centre.
        const double distance = std::hypot(circle.x.hi, circle.y.hi);
        const PixelPoint towardsCentre(circle.x.hi / distance, circle.y.hi / distance);
        const double gap = circle.power({0, 0}) / (distance + circle.radius.hi);
        const PixelPoint touch = towardsCentre * gap;
        const PixelPoint along(-towardsCentre.y * diagonal, towardsCentre.x * diagonal);
        PixelPoint a = touch - along;
        PixelPoint b = touch + along;
        if (clipSegment(a, b, box)) {
            pieces.push_back({a, b});
            region.push_back(a);
            region.push_back(b);
        }
    } else {
        const PixelPoint centre = circle.centre();
        for (const Arc &arc : visibleArcs(centre, circle.radius.hi, box)) {
            pieces.push_back(arcPolyline(centre, circle.radius.hi, arc));
            region.insert(region.end(), pieces.back().begin(), pieces.back().end());
        }
    }
    if (placed.fill.filled && region.size() >= 3) {
        std::vector<PixelPoint> interior;
        for (const PixelPoint &p : convexPolygon(std::move(region)))
            interior.push_back(device(placed.imageCentre + p));
        canvas.setColour(toPixelValue(placed.fill.colour));
        canvas.convexPolygon(interior);
    }
    canvas.setColour(toPixelValue(placed.pen.colour));
    for (const std::vector<PixelPoint> &polyline : pieces)
        strokePolyline(canvas, placed, polyline);
    reportChange(canvas);
}

void BufferSurface::strokePolyline(
    raster::Canvas &canvas, const PlacedCircle &placed, const std::vector<PixelPoint> &polyline)
{
    const raster::Stroke outlineStroke = stroke(placed.pen);
    double phase = 0;
    for (std::size_t i = 1; i < polyline.size(); ++i) {
        canvas.segment(device(placed.imageCentre + polyline[i - 1]),
            device(placed.imageCentre + polyline[i]), outlineStroke, phase);
    }
}

void BufferSurface::fillRect(const PixelRect &area, Rgb colour)
{
    const PixelRect inside = intersected(area, {0, 0, m_size.width, m_size.height});
    if (inside.isEmpty() || m_deviceSize.isEmpty())
        return;
    // The device pixels whose centres lie in the area.
    const double left = inside.x;
    const double top = inside.y;
    const double right = inside.x + inside.width;
    const double bottom = inside.y + inside.height;
    raster::Canvas canvas = startDrawing();
    canvas.setColour(toPixelValue(colour));
    canvas.convexPolygon({device({left, top}), device({right, top}), device({right, bottom}),
        device({left, bottom})});
    reportChange(canvas);
}

void BufferSurface::drawText(float x, float y, const std::string &text, Rgb colour)
{
    if (!canDraw() || !std::isfinite(x) || !std::isfinite(y))
        return;
    changed(paintText(pixelOf(x, y), text, colour));
}

PixelRect BufferSurface::paintText(PixelPoint, const std::string &, Rgb)
{
    return {};
}

double BufferSurface::textLineHeightPixels() const
{
    return 0;
}

float BufferSurface::textLineHeight() const
{
    if (!canDraw())
        return 0;
    return float(textLineHeightPixels() / m_pixelsPerUnitY);
}

} // namespace kentrikh
