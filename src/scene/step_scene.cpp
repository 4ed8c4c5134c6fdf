/*
 * Draws one step of a running orbit. It first paints over the previous step's marks in White, then
 * draws the particle, its net-force and velocity arrows, the optional spring and magnetic forces,
 * the path so far, the dash-dot circle of radius R0, the optional circle of curvature and the
 * field symbol. The previous step is known only through sim.memory: DrawStepScene fills the Prev
 * fields after drawing, and erasePrevious reads them at the start of the next call.
 */
#include "scene/step_scene.h"

#include "pixels/palette.h"
#include "scene/arrow.h"

#include <cmath>
#include <vector>

namespace kentrikh {

namespace {

// Arrow lengths in user units per unit of velocity and of force: vx = -200 gives a velocity arrow
// 2 units long, and a force of 35000 gives one 35 units long.
constexpr double VelocityScale = 0.01;
constexpr double ForceScale = 0.001;

void arrow(Surface &surface, double x1, double y1, double dx, double dy, Rgb colour, double &Pi)
{
    DrawArrow(x1, y1, dx, dy, surface, colour, Pi);
}

void line(Surface &surface, double x1, double y1, double x2, double y2, Rgb colour)
{
    surface.line(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
        static_cast<float>(y2), colour);
}

void lineTo(Surface &surface, double x2, double y2, Rgb colour)
{
    surface.lineTo(static_cast<float>(x2), static_cast<float>(y2), colour);
}

// A circle whose centre or radius lies beyond the float range (the radius of curvature of
// a nearly straight path reaches 1e47) cannot be placed and is left out.
void circle(Surface &surface, double x, double y, double radius, Colour colour = {})
{
    // A NaN centre or radius fails isfinite as well, so it is left out too.
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float fr = static_cast<float>(radius);
    if (std::isfinite(fx) && std::isfinite(fy) && std::isfinite(fr))
        surface.circle(fx, fy, fr, colour);
}

// Paints over the marks made from the previous sample, in White and at width 4 where the drawing
// used width 3; k is the index of the sample about to be drawn.
void erasePrevious(Surface &surface, Simulation &sim, int k)
{
    const StepMemory &m = sim.memory;
    const TrackRecord &track = sim.track;
    double &Pi = sim.params.Pi;

    surface.setDrawWidth(palette().width(4));
    arrow(surface, m.PrevX, m.PrevY, m.PrevVX * VelocityScale, m.PrevVY * VelocityScale, White, Pi);
    // For k = 3 the disc of 1.6 covers the particle circle of 1.5 drawn at sample 1. Sample 0 is
    // never covered, since k - 2 is at least 1 here. The fill goes back to transparent so later
    // circles stay outlines.
    if (k > 2) {
        const double x = track.TrackX[k - 2];
        const double y = track.TrackY[k - 2];
        arrow(surface, x, y, track.TrackVX[k - 2] * VelocityScale,
            track.TrackVY[k - 2] * VelocityScale, White, Pi);
        surface.setFillStyle(FillStyle::Solid);
        surface.setFillColor(White);
        circle(surface, x, y, 1.6, White);
        surface.setFillStyle(FillStyle::Transparent);
    }
    arrow(surface, m.PrevX, m.PrevY, m.PrevNetFX * ForceScale, m.PrevNetFY * ForceScale, White, Pi);
    if (sim.switches.ShowForces) {
        arrow(surface, m.PrevX, m.PrevY, m.PrevMagFX * ForceScale, m.PrevMagFY * ForceScale, White,
            Pi);
        arrow(surface, m.PrevX, m.PrevY, m.PrevSpringFX * ForceScale, m.PrevSpringFY * ForceScale,
            White, Pi);
        line(surface, m.PrevX + m.PrevMagFX * ForceScale, m.PrevY + m.PrevMagFY * ForceScale,
            m.PrevX + m.PrevNetFX * ForceScale, m.PrevY + m.PrevNetFY * ForceScale, White);
        lineTo(surface, m.PrevX + m.PrevSpringFX * ForceScale,
            m.PrevY + m.PrevSpringFY * ForceScale, White);
    }
    // The last circle stored, which DrawStepScene updates only when it draws one.
    if (k > 1)
        circle(surface, m.PrevCentreX, m.PrevCentreY, m.PrevRho, White);
}

// Draws the spring and magnetic arrows in the path's red, then the two far sides of their
// parallelogram dotted: from the magnetic tip to the net tip, then on to the spring tip. Take a
// magnetic force of (0, -20000), a spring force of (10000, 0) and the net force as their sum. The
// sides then run from (x, y - 20) to (x + 10, y - 20) to (x + 10, y).
void drawComponentForces(Surface &surface, const StepSample &s, double &Pi)
{
    const Rgb Red = palette().path;
    arrow(surface, s.x, s.y, s.SpringFX * ForceScale, s.SpringFY * ForceScale, Red, Pi);
    arrow(surface, s.x, s.y, s.MagFX * ForceScale, s.MagFY * ForceScale, Red, Pi);
    surface.setDrawStyle(DrawStyle::Dot);
    line(surface, s.x + s.MagFX * ForceScale, s.y + s.MagFY * ForceScale,
        s.x + s.NetFX * ForceScale, s.y + s.NetFY * ForceScale, Red);
    lineTo(surface, s.x + s.SpringFX * ForceScale, s.y + s.SpringFY * ForceScale, Red);
    surface.setDrawStyle(DrawStyle::Solid);
}

// The lines from sample j to j + 1 for j = 1 to k - 2, as one polyline through samples 1 to
// k - 1: a surface can then keep the path from one step to the next.
void drawPath(Surface &surface, const TrackRecord &track, int k)
{
    // For k = 4 the points are samples 1, 2 and 3; for k of 1 or less the list is empty.
    std::vector<UserPoint> points;
    points.reserve(k > 1 ? k - 1 : 0);
    for (int j = 1; j <= k - 1; ++j)
        points.push_back(
            {static_cast<float>(track.TrackX[j]), static_cast<float>(track.TrackY[j])});
    surface.polyline(points, palette().path);
}

} // namespace

void DrawStepScene(
    Surface &surface, Simulation &sim, const StepSample &s, std::int16_t magnhtioValue)
{
    double &Pi = sim.params.Pi;
    StepMemory &m = sim.memory;
    const Palette &colours = palette();

    // Painting over first keeps the white strokes off the marks this step draws.
    erasePrevious(surface, sim, s.k);

    surface.setDrawWidth(colours.width(3));
    circle(surface, s.x, s.y, 1.5);
    arrow(surface, s.x, s.y, s.NetFX * ForceScale, s.NetFY * ForceScale, colours.netForce, Pi);
    arrow(surface, s.x, s.y, s.vx * VelocityScale, s.vy * VelocityScale, colours.velocity, Pi);
    if (sim.switches.ShowForces)
        drawComponentForces(surface, s, Pi);
    // The path comes after the arrows, so its red lies over them.
    drawPath(surface, sim.track, s.k);

    surface.setDrawWidth(colours.width(3));
    surface.setDrawStyle(DrawStyle::DashDot);
    circle(surface, 0, 0, sim.params.R0, colours.reference);
    surface.setDrawStyle(DrawStyle::Solid);

    // The memory keeps the circle only when one is drawn, so a sample without curvature leaves the
    // earlier circle to be painted over next time.
    if (s.hasCurvature && sim.switches.CurvatureCircle) {
        surface.setDrawWidth(colours.width(1));
        surface.setDrawStyle(DrawStyle::Dot);
        circle(surface, s.Cx, s.Cy, s.rho);
        surface.setDrawStyle(DrawStyle::Solid);
        m.PrevCentreX = s.Cx;
        m.PrevCentreY = s.Cy;
        m.PrevRho = s.rho;
    }

    m.PrevX = s.x;
    m.PrevY = s.y;
    m.PrevVX = s.vx;
    m.PrevVY = s.vy;
    m.PrevNetFX = s.NetFX;
    m.PrevNetFY = s.NetFY;

    DrawFieldSymbol(surface, magnhtioValue);

    // The same module values as the sample's forces, so the same numbers.
    m.PrevMagFX = s.MagFX;
    m.PrevMagFY = s.MagFY;
    m.PrevSpringFX = s.SpringFX;
    m.PrevSpringFY = s.SpringFY;
}

// The symbol sits at a fifth of the scale width and height, and its radius is a 25th of the width:
// a width of 200 gives a radius of 8. A positive value puts a cross inside whose arms end on the
// circle, since 0.707 is about cos 45°. Zero or a negative value gives a filled dot of a fifth of
// that radius.
void DrawFieldSymbol(Surface &surface, std::int16_t magnhtioValue)
{
    const double width = surface.scaleWidth();
    const double height = surface.scaleHeight();
    const double cx = width / 5;
    const double cy = height / 5;

    circle(surface, cx, cy, width / 25);
    if (magnhtioValue > 0) {
        const double a = 0.707 * width / 25;
        surface.line(static_cast<float>(cx - a), static_cast<float>(cy - a),
            static_cast<float>(cx + a), static_cast<float>(cy + a));
        surface.line(static_cast<float>(cx + a), static_cast<float>(cy - a),
            static_cast<float>(cx - a), static_cast<float>(cy + a));
    } else {
        surface.setFillStyle(FillStyle::Solid);
        circle(surface, cx, cy, width / 125);
        surface.setFillStyle(FillStyle::Transparent);
    }
}

} // namespace kentrikh
