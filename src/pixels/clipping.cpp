#include "pixels/clipping.h"

#include <algorithm>
#include <numbers>

namespace kentrikh {

namespace {

// The largest gap between a chord of a drawn arc and the true arc, in pixels.
constexpr double ArcSagitta = 0.25;
// Far more than any arc inside the image needs; a bound against runaway arithmetic.
constexpr int MaxArcSegments = 100000;
constexpr double TwoPi = 2 * std::numbers::pi;

enum Outside : unsigned { LeftOf = 1, RightOf = 2, Above = 4, Below = 8 };

unsigned outcode(PixelPoint p, const Box &box)
{
    unsigned code = 0;
    if (p.x < box.left)
        code |= LeftOf;
    else if (p.x > box.right)
        code |= RightOf;
    if (p.y < box.top)
        code |= Above;
    else if (p.y > box.bottom)
        code |= Below;
    return code;
}

// Where the segment pq meets the vertical line through x, which separates p from q.
// Interpolating from the end nearer the line keeps the magnitude of a far end (1e30)
// from swamping the result; the crossing coordinate is the edge itself, exactly.
PixelPoint meetVertical(PixelPoint p, PixelPoint q, double x)
{
    if (std::abs(q.x - x) < std::abs(p.x - x))
        std::swap(p, q);
    return {x, p.y + (q.y - p.y) * ((x - p.x) / (q.x - p.x))};
}

PixelPoint meetHorizontal(PixelPoint p, PixelPoint q, double y)
{
    if (std::abs(q.y - y) < std::abs(p.y - y))
        std::swap(p, q);
    return {p.x + (q.x - p.x) * ((y - p.y) / (q.y - p.y)), y};
}

} // namespace

bool clipSegment(PixelPoint &a, PixelPoint &b, const Box &box)
{
    // Each pass puts one end on an edge, so two ends need at most eight; more would mean
    // rounding sends an end back and forth.
    for (int pass = 0; pass < 8; ++pass) {
        const unsigned codeA = outcode(a, box);
        const unsigned codeB = outcode(b, box);
        if ((codeA | codeB) == 0)
            return true;
        if (codeA & codeB)
            return false;
        PixelPoint &end = codeA ? a : b;
        const PixelPoint other = codeA ? b : a;
        const unsigned code = codeA ? codeA : codeB;
        if (code & LeftOf)
            end = meetVertical(end, other, box.left);
        else if (code & RightOf)
            end = meetVertical(end, other, box.right);
        else if (code & Above)
            end = meetHorizontal(end, other, box.top);
        else
            end = meetHorizontal(end, other, box.bottom);
    }
    return false;
}

// The part near the image of a line between far points, relative to the image centre,
// no longer than reach from it either way: the foot of the perpendicular from the centre
// comes from the cross product of the two ends, where their huge coordinates cancel
// exactly. False when the line passes further than reach from the centre.
bool nearPart(const CentredMapping &map, float x1, float y1, float x2, float y2, double reach,
    PixelPoint &a, PixelPoint &b)
{
    const Wide ax = map.x(x1);
    const Wide ay = map.y(y1);
    const Wide bx = map.x(x2);
    const Wide by = map.y(y2);
    const PixelPoint d((bx.hi - ax.hi) + (bx.lo - ax.lo), (by.hi - ay.hi) + (by.lo - ay.lo));
    const double length = std::hypot(d.x, d.y);
    if (!(length > 0))
        return false;
    const PixelPoint u = d / length;
    WideSum cross;
    addProduct(cross, ax, by, 1);
    addProduct(cross, bx, ay, -1);
    const double offset = cross.value() / length;
    if (std::abs(offset) > reach)
        return false;
    const PixelPoint foot = offset * PixelPoint(u.y, -u.x);
    const auto along
        = [&](Wide x, Wide y) { return std::clamp(x.hi * u.x + y.hi * u.y, -reach, reach); };
    a = foot + along(ax, ay) * u;
    b = foot + along(bx, by) * u;
    return true;
}

std::vector<PixelPoint> corners(const Box &box)
{
    return {
        {box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
}

std::vector<PixelPoint> convexPolygon(std::vector<PixelPoint> points)
{
    PixelPoint mean;
    for (const PixelPoint &p : points)
        mean += p;
    mean /= double(points.size());
    const auto angle = [&](PixelPoint p) { return std::atan2(p.y - mean.y, p.x - mean.x); };
    std::sort(points.begin(), points.end(),
        [&](PixelPoint a, PixelPoint b) { return angle(a) < angle(b); });
    return points;
}

std::vector<Arc> visibleArcs(PixelPoint centre, double radius, const Box &box)
{
    const auto at = [&](double angle) {
        return centre + radius * PixelPoint(std::cos(angle), std::sin(angle));
    };
    std::vector<double> crossings;
    for (const double x : {box.left, box.right}) {
        const double dx = x - centre.x;
        if (std::abs(dx) > radius)
            continue;
        const double h = std::sqrt(std::max(0.0, radius * radius - dx * dx));
        for (const double y : {centre.y - h, centre.y + h}) {
            if (y >= box.top && y <= box.bottom)
                crossings.push_back(std::atan2(y - centre.y, dx));
        }
    }
    for (const double y : {box.top, box.bottom}) {
        const double dy = y - centre.y;
        if (std::abs(dy) > radius)
            continue;
        const double h = std::sqrt(std::max(0.0, radius * radius - dy * dy));
        for (const double x : {centre.x - h, centre.x + h}) {
            if (x >= box.left && x <= box.right)
                crossings.push_back(std::atan2(dy, x - centre.x));
        }
    }
    std::vector<Arc> arcs;
    if (crossings.empty()) {
        if (box.contains(at(0)))
            arcs.push_back({0, TwoPi});
        return arcs;
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i < crossings.size(); ++i) {
        const double from = crossings[i];
        const double to = i + 1 < crossings.size() ? crossings[i + 1] : crossings.front() + TwoPi;
        if (to - from > 1e-12 && box.contains(at((from + to) / 2)))
            arcs.push_back({from, to});
    }
    return arcs;
}

std::vector<PixelPoint> arcPolyline(PixelPoint centre, double radius, const Arc &arc)
{
    // A chord spanning the angle a leaves the arc by radius * (1 - cos(a/2)) ~ radius a^2/8.
    const double step = 2 * std::sqrt(2 * ArcSagitta / radius);
    const int segments
        = int(std::clamp(std::ceil((arc.to - arc.from) / step), 1.0, double(MaxArcSegments)));
    std::vector<PixelPoint> polyline;
    polyline.reserve(segments + 1);
    for (int i = 0; i <= segments; ++i) {
        const double angle = arc.from + (arc.to - arc.from) * i / segments;
        polyline.push_back(centre + radius * PixelPoint(std::cos(angle), std::sin(angle)));
    }
    return polyline;
}

} // namespace kentrikh
