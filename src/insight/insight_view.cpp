/*
 * Draws the Larmor-frame orbit and the regime map, and builds the insight texts. redraw rebuilds
 * everything from the record: the setting, a cleared orbit, the comparison lines underneath, the
 * recorded points, and then the map. addSample and probe only extend the stored state or move the
 * marks, and then call drawOrbit. drawOrbit erases the marks it drew last time, draws the orbit
 * over them again and records where the new marks went. m_first and m_shown hold the samples that
 * the readouts compare and show, so readouts reflect the last redraw, addSample or probe.
 */
#include "insight/insight_view.h"

#include "controls/number_text.h"
#include "motion/reset.h"
#include "text/catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kentrikh {

namespace {

// Radii of the marks in surface pixels; mark converts them to scale units.
constexpr double ParticlePixels = 3;
constexpr double ProbePixels = 6;
constexpr double MarkerPixels = 5;

std::string valueText(double value, NumberPattern pattern, const std::string &decimalPoint)
{
    return std::isfinite(value) ? numberText(value, pattern, decimalPoint) : "—";
}

// A change too small for fixed decimals: one significant digit, "3e-8".
std::string changeText(double change)
{
    if (!std::isfinite(change))
        return "—";
    if (change == 0)
        return "0";
    char text[32];
    std::snprintf(text, sizeof text, "%.0e", change);
    std::string result = text;
    const std::size_t e = result.find('e');
    std::string exponent = result.substr(e + 1);
    const bool negative = exponent[0] == '-';
    // An exponent of all zeros, as in "5e+00", is left empty here and becomes "0" below.
    exponent.erase(0, exponent.find_first_not_of("+-0"));
    return result.substr(0, e + 1) + (negative ? "-" : "") + (exponent.empty() ? "0" : exponent);
}

// "ΔE/E = 3e-8" against a start value, or the plain change where that is zero.
std::string driftText(const std::string &name, double value, double start)
{
    // A relative drift needs a non-zero start, so a start of 0 shows the absolute change instead.
    if (start == 0)
        return "Δ" + name + " = " + changeText(value - start);
    return "Δ" + name + "/" + name + " = " + changeText((value - start) / std::abs(start));
}

std::string regimeCaption(Regime regime)
{
    switch (regime) {
    case Regime::Bound:
        return uiText("insight", "bound");
    case Regime::Critical:
        return uiText("insight", "critical: K = B²/4");
    case Regime::Escaping:
        break;
    }
    // Escaping, and any value the switch does not name, reach this line.
    return uiText("insight", "escaping");
}

Regime regimeOf(int stakentr, int magnhtio)
{
    // Converts the bar's integer setting to its spring constant and takes the regime that
    // settingQuantities finds for it with that field.
    return settingQuantities(springConstant(static_cast<std::int16_t>(stakentr)), magnhtio).regime;
}

Rgb shade(Regime regime)
{
    switch (regime) {
    case Regime::Bound:
        return palette().boundShade;
    case Regime::Escaping:
        return palette().escapingShade;
    case Regime::Critical:
        break;
    }
    // Critical cells are shaded in the colour of the critical curve.
    return palette().criticalCurve;
}

// The centre of a setting's cell, in the map's pixels.
PixelPoint cellCentre(double stakentr, double magnhtio)
{
    // Takes doubles so that the critical curve can pass between cells. FieldRange.max is the top
    // row, so y grows as MAGNHTIO falls; STAKENTR equal to SpringRange.min lands at x = 1.
    constexpr double cell = InsightView::MapCell;
    return {(stakentr - InsightView::SpringRange.min) * cell + cell / 2,
        (InsightView::FieldRange.max - magnhtio) * cell + cell / 2};
}

} // namespace

InsightView::InsightView(std::unique_ptr<BufferSurface> orbit, std::unique_ptr<BufferSurface> map,
    std::string decimalPoint)
    : m_orbit(std::move(orbit))
    , m_map(std::move(map))
    , m_decimalPoint(std::move(decimalPoint))
{
}

void InsightView::redraw(const Simulation &sim, const SliderValues &bars, int samples)
{
    m_setting = settingQuantities(sim.params.K, sim.params.B);
    m_B = sim.params.B;
    m_R0 = sim.params.R0;
    clearOrbit();
    m_first.reset();
    m_shown.reset();
    BufferSurface &orbit = *m_orbit;
    // The orbit's scale is 100 units either way per step of klimaka, treating 0 or less as 1. With
    // klimaka 3 it spans −300..300, with y flipped so that up is positive.
    const float half = 100.0f * float(std::max<int>(bars.klimaka, 1));
    orbit.scale(-half, half, half, -half);
    // The comparison lines go first so that the exact orbit is drawn over them.
    drawBeside(samples);
    for (int k = 1; k <= samples; ++k) {
        const std::optional<SampleQuantities> q = recordedQuantities(sim.track, k);
        // Samples with no record are skipped. m_first becomes the first recorded sample, and
        // m_shown ends on the last recorded one.
        if (!q)
            continue;
        if (!m_first)
            m_first = *q;
        addPoint(*q);
        m_shown = shownSample(sim, k);
    }
    drawOrbit();
    drawMap(bars);
}

void InsightView::addSample(const Simulation &sim, int sample)
{
    // A run that starts again without being reset starts its orbit afresh.
    if (sample == 1 && !m_points.empty())
        clearOrbit();
    m_shown = shownSample(sim, sample);
    if (sample == 1 || !m_first)
        m_first = m_shown->quantities;
    if (m_comparison.integrator != Integrator::None) {
        // For sample 1, numericalPoint(0) is empty, so no segment is drawn. Each later sample adds
        // only its segment from the previous integrator point, straight onto the surface; the path
        // is redrawn whole only in redraw.
        const std::optional<UserPoint> from = numericalPoint(sample - 1);
        const std::optional<UserPoint> to = numericalPoint(sample);
        if (from && to)
            m_orbit->line(from->x, from->y, to->x, to->y,
                palette().integrators[std::size_t(m_comparison.integrator)]);
    }
    addPoint(m_shown->quantities);
    drawOrbit();
}

void InsightView::clearOrbit()
{
    // The markers are forgotten with the picture, so drawOrbit has no old marks to erase on a
    // blank surface.
    m_points.clear();
    m_particle.reset();
    m_drawnParticle.reset();
    m_probed.reset();
    m_drawnProbe.reset();
    m_orbit->cls();
}

void InsightView::probe(const Simulation &sim, int sample)
{
    const std::optional<SampleQuantities> q = recordedQuantities(sim.track, sample);
    // A sample with no record leaves the probe and the readouts as they were.
    if (!q)
        return;
    m_shown = shownSample(sim, sample);
    if (std::isfinite(q->xLarmor) && std::isfinite(q->yLarmor))
        m_probed = UserPoint {float(q->xLarmor), float(q->yLarmor)};
    else
        m_probed.reset();
    drawOrbit();
}

void InsightView::addPoint(const SampleQuantities &q)
{
    const UserPoint at {float(q.xLarmor), float(q.yLarmor)};
    // A non-finite point is not stored, so the particle stays at the last finite point.
    if (!std::isfinite(at.x) || !std::isfinite(at.y))
        return;
    m_points.push_back(at);
    m_particle = at;
}

std::optional<UserPoint> InsightView::numericalPoint(int sample) const
{
    const std::vector<NumericalSample> *run = m_comparison.numerical;
    // Integrator sample k is element k − 1 of the caller's vector; numbers outside 1..size give
    // nothing.
    if (!run || sample < 1 || std::size_t(sample) > run->size())
        return std::nullopt;
    const NumericalSample &n = (*run)[std::size_t(sample - 1)];
    // The integrator's own position, velocity and time are turned into the Larmor frame, so its
    // path rotates with its own times rather than the exact run's.
    const SampleQuantities q = sampleQuantities(n.x, n.y, n.vx, n.vy, n.t, 0, m_B);
    const UserPoint at {float(q.xLarmor), float(q.yLarmor)};
    if (!std::isfinite(at.x) || !std::isfinite(at.y))
        return std::nullopt;
    return at;
}

// The kept orbits, then the integrator's path, each a polyline broken where it has no point.
void InsightView::drawBeside(int samples)
{
    BufferSurface &orbit = *m_orbit;
    const Palette &colours = palette();
    orbit.setDrawWidth(colours.width(1));
    orbit.setDrawStyle(DrawStyle::Solid);
    std::vector<UserPoint> points;
    // Each point extends the current polyline. A missing point ends it: the piece is drawn if it
    // has at least two points and is then discarded, so gaps leave breaks and lone points are not
    // drawn.
    const auto add = [&](std::optional<UserPoint> at, Rgb colour) {
        if (at) {
            points.push_back(*at);
            return;
        }
        if (points.size() >= 2)
            orbit.polyline(points, colour);
        points.clear();
    };
    if (m_comparison.kept)
        for (std::size_t i = 0; i < m_comparison.kept->size(); ++i) {
            const KeptRun &run = (*m_comparison.kept)[i];
            // Kept runs take the palette's kept-run colours in turn, starting over after the last
            // colour.
            const Rgb colour = colours.keptRuns[i % colours.keptRuns.size()];
            for (int k = 1; k <= run.samples; ++k) {
                const std::optional<SampleQuantities> q = recordedQuantities(run.track, k);
                add(q && std::isfinite(q->xLarmor) && std::isfinite(q->yLarmor)
                        ? std::optional(UserPoint {float(q->xLarmor), float(q->yLarmor)})
                        : std::nullopt,
                    colour);
            }
            // Ends the last piece of each run, so one run's line never joins the next.
            add(std::nullopt, colour);
        }
    if (m_comparison.integrator == Integrator::None)
        return;
    const Rgb colour = colours.integrators[std::size_t(m_comparison.integrator)];
    for (int k = 1; k <= samples; ++k)
        add(numericalPoint(k), colour);
    add(std::nullopt, colour);
}

InsightView::Shown InsightView::shownSample(const Simulation &sim, int sample) const
{
    Shown shown;
    shown.sample = sample;
    // Without a record, the quantities keep their defaults; ρ is filled in only where the track
    // set it.
    if (const std::optional<SampleQuantities> q = recordedQuantities(sim.track, sample))
        shown.quantities = *q;
    if (sim.track.TrackRho.isSet(sample))
        shown.rho = sim.track.TrackRho[sample];
    return shown;
}

// In the order of the main picture: the marks erased in white, then the orbit, which the
// path layer repairs where the erasing crossed it, the circle, and the marks again.
void InsightView::drawOrbit()
{
    if (m_drawnParticle)
        mark(*m_drawnParticle, ParticlePixels + 1, White, true);
    if (m_drawnProbe)
        mark(*m_drawnProbe, ProbePixels + 2, White, false);
    BufferSurface &orbit = *m_orbit;
    const Palette &colours = palette();
    orbit.setDrawWidth(colours.width(1));
    orbit.setDrawStyle(DrawStyle::Solid);
    orbit.setFillStyle(FillStyle::Transparent);
    // The orbit is drawn after the erasing so that it repairs what the white crossed, and the
    // marks come last so they stay on top.
    if (m_points.size() >= 2)
        orbit.polyline(m_points, colours.orbit);
    orbit.circle(0, 0, m_R0, colours.orbitCircle);
    if (m_particle)
        mark(*m_particle, ParticlePixels, Black, true);
    if (m_probed)
        mark(*m_probed, ProbePixels, colours.probeMark, false);
    m_drawnParticle = m_particle;
    m_drawnProbe = m_probed;
}

void InsightView::mark(UserPoint at, double pixels, Rgb colour, bool filled)
{
    BufferSurface &orbit = *m_orbit;
    // Converts pixels into scale units: with a scale 200 units wide on 402 pixels, 3 pixels give a
    // radius of about 1.49.
    const float radius = float(pixels * std::abs(orbit.scaleWidth()) / orbit.size().width);
    if (filled) {
        // The fill style is restored to transparent afterwards, because the orbit and the circle
        // in drawOrbit are drawn with that style.
        orbit.setFillStyle(FillStyle::Solid);
        orbit.setFillColor(colour);
        orbit.circle(at.x, at.y, radius, colour);
        orbit.setFillStyle(FillStyle::Transparent);
    } else {
        // A white ring is the eraser for a probe mark, so it is drawn wider than the probe ring it
        // covers.
        orbit.setDrawWidth(palette().width(colour == White ? 4 : 2));
        orbit.circle(at.x, at.y, radius, colour);
        orbit.setDrawWidth(palette().width(1));
    }
}

void InsightView::drawMap(const SliderValues &bars)
{
    BufferSurface &map = *m_map;
    map.cls();
    map.scale(0, 0, float(map.size().width), float(map.size().height));
    // Rows run from the top (the largest MAGNHTIO) downwards. Within a row, consecutive settings
    // with the same regime are merged into one rectangle, so a row that is entirely bound takes a
    // single fillRect.
    for (int magnhtio = FieldRange.max; magnhtio >= FieldRange.min; --magnhtio) {
        int from = SpringRange.min;
        while (from <= SpringRange.max) {
            const Regime regime = regimeOf(from, magnhtio);
            int to = from;
            while (to < SpringRange.max && regimeOf(to + 1, magnhtio) == regime)
                ++to;
            const PixelRect first = cellOf(from, magnhtio);
            const PixelRect last = cellOf(to, magnhtio);
            map.fillRect(
                {first.x, first.y, last.x + last.width - first.x, first.height}, shade(regime));
            from = to + 1;
        }
    }
    // The axes K = 0 and B = 0, and the curve K = B^2/4 where the map shows it.
    const Palette &colours = palette();
    map.setDrawWidth(colours.width(1));
    map.setDrawStyle(DrawStyle::Solid);
    // Both axes pass through the centre of the cell of setting (0, 0).
    const PixelPoint origin = cellCentre(0, 0);
    map.line(float(origin.x), 0, float(origin.x), float(MapSide), colours.mapAxes);
    map.line(0, float(origin.y), float(MapSide), float(origin.y), colours.mapAxes);
    std::vector<UserPoint> curve;
    // K = B^2/4 is the setting whose spring constant is B^2/4, as far as the bar reaches.
    const double perSetting = springConstant(1);
    // Dividing by the spring constant of one setting step turns B²/4 into a position along
    // STAKENTR. The curve is sampled every 0.5 in B, up to the B at which B²/4 reaches the largest
    // spring setting.
    const double reach = std::sqrt(4 * perSetting * SpringRange.max);
    for (double magnhtio = -reach; magnhtio <= reach; magnhtio += 0.5) {
        const PixelPoint p = cellCentre(magnhtio * magnhtio / (4 * perSetting), magnhtio);
        curve.push_back({float(p.x), float(p.y)});
    }
    map.polyline(curve, colours.criticalCurve);
    // The current setting from the bars is marked with a black ring of MarkerPixels radius.
    const PixelPoint here = cellCentre(bars.STAKENTR, bars.MAGNHTIO);
    map.setDrawWidth(colours.width(2));
    map.circle(float(here.x), float(here.y), float(MarkerPixels), Black);
    map.setDrawWidth(colours.width(1));
}

std::string InsightView::mapCaption()
{
    return uiText("insight",
        "Regime map: K = 10·STAKENTR from −1000 to 1000 across, B from −100 to 100 upwards; "
        "blue bound, orange escaping, the curve K = B²/4. A click or the arrow keys choose.");
}

std::string InsightView::frameCaption() const
{
    return uiText("insight", "rotating with ω = B/2 = %1",
        {valueText(m_B / 2, NumberPattern::TwoDecimals, m_decimalPoint)});
}

std::string InsightView::regimeText() const
{
    // The critical caption says it all.
    std::string regime = regimeCaption(m_setting.regime);
    // Only bound and escaping settings show K − B²/4 and its sign.
    if (m_setting.regime != Regime::Critical) {
        regime += ": K − B²/4 = "
            + valueText(m_setting.Keff, NumberPattern::TwoDecimals, m_decimalPoint)
            + (m_setting.regime == Regime::Bound ? " < 0" : " > 0");
    }
    // A period is added only when settingQuantities provides one.
    if (m_setting.period) {
        regime += uiText("insight", ", period %1",
            {valueText(*m_setting.period, NumberPattern::ThreeDecimals, m_decimalPoint)});
    }
    return regime;
}

std::vector<std::string> InsightView::readouts() const
{
    const auto two
        = [&](double v) { return valueText(v, NumberPattern::TwoDecimals, m_decimalPoint); };
    std::vector<std::string> lines;
    if (m_shown) {
        const SampleQuantities &q = m_shown->quantities;
        lines.push_back(uiText("insight", "sample %1   t = %2",
            {std::to_string(m_shown->sample),
                valueText(q.t, NumberPattern::ThreeDecimals, m_decimalPoint)}));
        lines.push_back(uiText("insight", "r = %1   speed = %2   ρ = %3",
            {two(q.r), two(q.speed), m_shown->rho ? two(*m_shown->rho) : "—"}));
        // Without a first sample, the drift is measured against the shown sample itself, so it
        // reads zero.
        const SampleQuantities &first = m_first ? *m_first : q;
        lines.push_back("E = " + two(q.energy) + "   " + driftText("E", q.energy, first.energy));
        lines.push_back("L = " + two(q.angularMomentum) + "   "
            + driftText("L", q.angularMomentum, first.angularMomentum));
    } else {
        lines.push_back(uiText("insight", "no sample yet"));
    }
    lines.push_back(regimeText());
    if (m_comparison.kept)
        for (std::size_t i = 0; i < m_comparison.kept->size(); ++i)
            lines.push_back(keptRunLegend((*m_comparison.kept)[i], int(i) + 1, m_decimalPoint));
    return lines;
}

std::pair<int, int> InsightView::settingAt(double x, double y)
{
    const auto cell = [](double at) {
        // Divides into cells and clamps to 0..MapSettings − 1, so points outside the map choose
        // the nearest edge cell; x = 5 gives cell 2.
        return int(std::clamp(std::floor(at / MapCell), 0.0, MapSettings - 1.0));
    };
    // y counts down from FieldRange.max, matching cellOf and cellCentre.
    return {SpringRange.min + cell(x), FieldRange.max - cell(y)};
}

PixelRect InsightView::cellOf(int stakentr, int magnhtio)
{
    // This is the inverse of settingAt: a cell's top left sits at its offsets from SpringRange.min
    // and FieldRange.max, multiplied by MapCell.
    return {(stakentr - SpringRange.min) * MapCell, (FieldRange.max - magnhtio) * MapCell, MapCell,
        MapCell};
}

} // namespace kentrikh
