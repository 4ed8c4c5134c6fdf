/*
 * Draws the probe view of a recorded track: the recorded path as joined lines, then an overlay for
 * one sample. The overlay has the curvature circle and arrows for the spring, magnetic and net
 * forces and the velocity. nearestSample picks the sample closest to a pointer within ProbeRadius.
 * ShowRecordedSample redraws everything on each call. RecordedSamplePainter keeps the drawn path
 * in the buffer surface and redraws it only when the path, scale, colours or pen differ from the
 * last call.
 */
#include "scene/probe.h"

#include "pixels/palette.h"
#include "scene/arrow.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kentrikh {

namespace {

// The path joins samples 0 to LastPathSample: drawRecordedPath draws 991 segments, and baseOf
// keeps 992 points.
constexpr int LastPathSample = 991;
// Forces are drawn at a thousandth of their value in user units, so a force of 2000 gives an arrow
// of length 2; velocity is drawn at a hundredth.
constexpr double ForceScale = 0.001;
constexpr double VelocityScale = 0.01;

} // namespace

int nearestSample(const TrackRecord &track, float mx, float my)
{
    // The running nearest makes the same choice as comparing a table of every candidate
    // in order, however many samples crowd near the pointer in a slow run.
    int best = 0;
    // Read only once found is set, so its starting value never decides anything.
    float bestDistance = 0;
    bool found = false;
    for (int i = 0; i <= LastSample; ++i) {
        const double dx = mx - track.TrackX[i];
        const double dy = my - track.TrackY[i];
        const double d = std::sqrt(dx * dx + dy * dy);
        // The negated test also skips NaN distances, such as a NaN sample.
        if (!(d < ProbeRadius))
            continue;
        const float distance = static_cast<float>(d);
        // Strict less-than keeps the earliest of equal distances, which are compared after
        // narrowing to float.
        if (!found || distance < bestDistance) {
            best = i;
            bestDistance = distance;
            found = true;
        }
    }
    // With no sample in reach this is 0, the same as a hit on the first sample.
    return best;
}

void ProbeTrack(Surface &surface, Simulation &sim, float mx, float my)
{
    if (sim.state.HasTrack)
        ShowRecordedSample(surface, sim, nearestSample(sim.track, mx, my));
}

namespace {

void drawRecordedPath(Surface &surface, const TrackRecord &track)
{
    // cls() also sends the current position to the upper-left corner before the lines move it.
    surface.cls();
    const Rgb Red = palette().path;
    for (int i = 0; i < LastPathSample; ++i) {
        surface.line(static_cast<float>(track.TrackX[i]), static_cast<float>(track.TrackY[i]),
            static_cast<float>(track.TrackX[i + 1]), static_cast<float>(track.TrackY[i + 1]), Red);
    }
}

void drawSampleOverlay(Surface &surface, Simulation &sim, int b)
{
    const TrackRecord &track = sim.track;

    if (sim.switches.CurvatureCircle) {
        // The radius of a nearly straight stretch can lie beyond the float range.
        const float cx = static_cast<float>(track.TrackCentreX[b]);
        const float cy = static_cast<float>(track.TrackCentreY[b]);
        const float rho = static_cast<float>(track.TrackRho[b]);
        // Narrowing turns a double beyond float range into infinity, and then the circle is
        // skipped.
        if (std::isfinite(cx) && std::isfinite(cy) && std::isfinite(rho))
            surface.circle(cx, cy, rho);
    }
    if (!sim.switches.ShowForces)
        return;

    const double x = track.TrackX[b];
    const double y = track.TrackY[b];
    const double springX = track.TrackSpringFX[b] * ForceScale;
    const double springY = track.TrackSpringFY[b] * ForceScale;
    const double magX = track.TrackMagFX[b] * ForceScale;
    const double magY = track.TrackMagFY[b] * ForceScale;
    const double netX = track.TrackNetFX[b] * ForceScale;
    const double netY = track.TrackNetFY[b] * ForceScale;
    double &Pi = sim.params.Pi;
    const Palette &colours = palette();
    const Rgb Red = colours.path;
    // The spring and magnetic arrows share the path colour; the net force and velocity have their
    // own.
    DrawArrow(x, y, springX, springY, surface, Red, Pi);
    DrawArrow(x, y, magX, magY, surface, Red, Pi);
    DrawArrow(x, y, netX, netY, surface, colours.probeNetForce, Pi);
    DrawArrow(x, y, track.TrackVX[b] * VelocityScale, track.TrackVY[b] * VelocityScale, surface,
        colours.probeVelocity, Pi);

    // Dotted lines join the magnetic tip to the net tip, and lineTo carries on from there to the
    // spring tip. The style goes back to Solid afterwards, whatever was in force before.
    surface.setDrawStyle(DrawStyle::Dot);
    surface.line(static_cast<float>(x + magX), static_cast<float>(y + magY),
        static_cast<float>(x + netX), static_cast<float>(y + netY), Red);
    surface.lineTo(static_cast<float>(x + springX), static_cast<float>(y + springY), Red);
    surface.setDrawStyle(DrawStyle::Solid);
}

} // namespace

void ShowRecordedSample(Surface &surface, Simulation &sim, int b)
{
    drawRecordedPath(surface, sim.track);
    drawSampleOverlay(surface, sim, b);
}

bool RecordedSamplePainter::Base::operator==(const Base &other) const
{
    // Drawn from the same floats, NaN included.
    const auto sameFloat = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    const auto samePoint = [&](const UserPoint &a, const UserPoint &b) {
        return sameFloat(a.x, b.x) && sameFloat(a.y, b.y);
    };
    // Passing both ends makes paths of different lengths unequal.
    return std::equal(path.begin(), path.end(), other.path.begin(), other.path.end(), samePoint)
        && sameFloat(scale.left, other.scale.left) && sameFloat(scale.top, other.scale.top)
        && sameFloat(scale.width, other.scale.width) && sameFloat(scale.height, other.scale.height)
        && back == other.back && colour == other.colour && width == other.width
        && style == other.style;
}

RecordedSamplePainter::Base RecordedSamplePainter::baseOf(
    const Surface &surface, const TrackRecord &track)
{
    // The pen width and style in force, the back colour and the palette's path colour all take
    // part, so changing any of them redraws the path.
    Base base {{}, surface.userScale(), surface.backColor(), palette().path, surface.drawWidth(),
        surface.drawStyle()};
    base.path.reserve(LastPathSample + 1);
    for (int i = 0; i <= LastPathSample; ++i)
        base.path.push_back(
            {static_cast<float>(track.TrackX[i]), static_cast<float>(track.TrackY[i])});
    return base;
}

void RecordedSamplePainter::paint(BufferSurface &surface, Simulation &sim, int b)
{
    Base base = baseOf(surface, sim.track);
    // The kept pixels are used only when nothing changed and restoreKept() returns true.
    if (base == m_base && surface.restoreKept()) {
        // Where the path's last line left it.
        surface.setCurrentX(m_base.path.back().x);
        surface.setCurrentY(m_base.path.back().y);
    } else {
        drawRecordedPath(surface, sim.track);
        // Kept after the path and before the overlay, so the kept picture holds the path alone.
        surface.keepPixels();
        m_base = std::move(base);
    }
    drawSampleOverlay(surface, sim, b);
}

} // namespace kentrikh
