#pragma once

// Geometry in pixels before it is rasterised: cutting lines and circles down to the part near
// the image, in double precision, and where two numbers near 1e30 cancel, in twice double
// precision (a value as the unevaluated sum hi + lo of two doubles, kept exactly by the
// error-free sum and product: a + b = hi + lo exactly for exactSum, a b = hi + lo for
// exactProduct). A point 1e30 user units away then keeps its last pixel, so the part of a
// huge line or circle that crosses the image lands where it belongs.

#include "pixels/pixel_geometry.h"
#include "pixels/surface.h"

#include <cmath>
#include <vector>

namespace kentrikh {

// An axis-aligned rectangle in double precision whose contains() takes in its edges.
struct Box
{
    double left;
    double top;
    double right;
    double bottom;

    bool contains(PixelPoint p) const
    {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    double diagonal() const { return std::hypot(right - left, bottom - top); }
};

// Cuts the segment ab to the box (Cohen-Sutherland); false when nothing of it lies inside.
bool clipSegment(PixelPoint &a, PixelPoint &b, const Box &box);

// Twice double precision, as the unevaluated sum hi + lo, for the few places where two
// numbers near 1e30 cancel.
struct Wide
{
    double hi = 0;
    double lo = 0;
};

inline Wide exactSum(double a, double b)
{
    const double sum = a + b;
    const double bPart = sum - a;
    return {sum, (a - (sum - bPart)) + (b - bPart)};
}

inline Wide exactProduct(double a, double b)
{
    const double product = a * b;
    return {product, std::fma(a, b, -product)};
}

inline Wide difference(double a, Wide b)
{
    const Wide d = exactSum(a, -b.hi);
    return exactSum(d.hi, d.lo - b.lo);
}

inline Wide times(Wide a, double b)
{
    const Wide p = exactProduct(a.hi, b);
    return exactSum(p.hi, p.lo + a.lo * b);
}

class WideSum
{
public:
    void add(double x)
    {
        const Wide s = exactSum(m_hi, x);
        m_hi = s.hi;
        m_lo += s.lo;
    }
    double value() const { return m_hi + m_lo; }

private:
    double m_hi = 0;
    double m_lo = 0;
};

inline void addProduct(WideSum &sum, Wide a, Wide b, double sign)
{
    const Wide p = exactProduct(a.hi, b.hi);
    sum.add(sign * p.hi);
    sum.add(sign * p.lo);
    sum.add(sign * (a.hi * b.lo + a.lo * b.hi));
}

// User coordinates to pixels relative to the centre of the image, in twice double
// precision: a point 1e30 away keeps its last pixel, so two such points can be
// subtracted from each other.
struct CentredMapping
{
    Wide originX; // the user coordinates of the image centre
    Wide originY;
    double pixelsPerUnitX;
    double pixelsPerUnitY;

    Wide x(double userX) const { return times(difference(userX, originX), pixelsPerUnitX); }
    Wide y(double userY) const { return times(difference(userY, originY), pixelsPerUnitY); }
};

inline CentredMapping centredMapping(
    const UserScale &scale, double pixelsPerUnitX, double pixelsPerUnitY)
{
    return {exactSum(scale.left, double(scale.width) / 2),
        exactSum(scale.top, double(scale.height) / 2), pixelsPerUnitX, pixelsPerUnitY};
}

// The part near the image of a line between far points, relative to the image centre,
// no longer than reach from it either way: the foot of the perpendicular from the centre
// comes from the cross product of the two ends, where their huge coordinates cancel
// exactly. False when the line passes further than reach from the centre.
bool nearPart(const CentredMapping &map, float x1, float y1, float x2, float y2, double reach,
    PixelPoint &a, PixelPoint &b);

// A circle in pixels with its centre relative to the centre of the image. A circle of
// radius 1e30 that passes through the image is the difference of two numbers near 1e30:
// in plain doubles it would be misplaced by 1e14 pixels, so centre and radius are wide.
struct PixelCircle
{
    Wide x;
    Wide y;
    Wide radius;

    PixelPoint centre() const { return {x.hi + x.lo, y.hi + y.lo}; }

    // |p - centre|^2 - radius^2: negative inside the circle, positive outside.
    double power(PixelPoint p) const
    {
        WideSum sum;
        addSquare(sum, p.x, x);
        addSquare(sum, p.y, y);
        const Wide square = exactProduct(radius.hi, radius.hi);
        sum.add(-square.hi);
        sum.add(-square.lo);
        sum.add(-2 * radius.hi * radius.lo);
        return sum.value();
    }

private:
    static void addSquare(WideSum &sum, double p, Wide c)
    {
        const Wide d = exactSum(p, -c.hi);
        const double lo = d.lo - c.lo;
        const Wide square = exactProduct(d.hi, d.hi);
        sum.add(square.hi);
        sum.add(square.lo);
        sum.add(2 * d.hi * lo);
        sum.add(lo * lo);
    }
};

// The corners of the box in order around it.
std::vector<PixelPoint> corners(const Box &box);

// The points of a convex region's outline in order around it.
std::vector<PixelPoint> convexPolygon(std::vector<PixelPoint> points);

struct Arc
{
    double from;
    double to;
};

// The angle intervals of the circle (centre, radius) that lie inside the box.
std::vector<Arc> visibleArcs(PixelPoint centre, double radius, const Box &box);

// Chords along the arc, none further than a quarter pixel from it.
std::vector<PixelPoint> arcPolyline(PixelPoint centre, double radius, const Arc &arc);

} // namespace kentrikh
