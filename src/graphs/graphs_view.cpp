/*
 * Draws strips of chosen quantities against time, and a phase plot of one quantity against
 * another, into fixed pixel areas of a buffer surface. redraw reads each sample's row from the
 * simulation's track record, plus the chosen integrator's numerical run. It then fits every axis
 * to those rows and to the kept runs, and draws everything. addSample reads one more row. If no
 * axis had to grow and the sample directly follows the last one, it adds only the new segment;
 * otherwise it redraws all. Rows are indexed from 1, and slot 0 stays empty. moveCursor can
 * repaint the cursor over pixels kept before it was drawn, but only after a full draw.
 */
#include "graphs/graphs_view.h"

#include "controls/number_text.h"
#include "graphs/pixel_font.h"
#include "text/catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kentrikh {

namespace {

constexpr int PlotLeft = 48;
constexpr int PlotRight = 396;
constexpr int StripsTop = 6;
constexpr int StripsBottom = 298;
constexpr int StripGap = 8;
constexpr int PhaseTop = 330;
constexpr int PhaseBottom = 538;
constexpr int TickLength = 3;
constexpr float CursorDot = 2.5F;
// More ticks than an axis ever asks for: where the doubles could not count its steps (an
// axis far from 0 for its span), the count still ends.
constexpr int MaxTicks = 12;

// A step of 1, 2 or 5 times a power of ten that cuts the span into at most ticks parts.
double tickStep(double span, int ticks)
{
    // Example: a span of 0.9 in 6 ticks gives raw 0.15, magnitude 0.1 and norm 1.5, which rounds
    // up to a step of 2 × 0.1 = 0.2.
    const double raw = span / ticks;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double norm = raw / magnitude;
    return (norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 5 ? 5 : 10) * magnitude;
}

// A tick's number: fixed decimals enough for the step, or a short exponent form for the very
// large and small.
std::string tickText(double value, double step, double largest, const std::string &point)
{
    char text[40];
    // Digits are the decades between the largest value and the step, clamped to 0..3: with largest
    // 2.5e7 and step 5e6, 7 - 6 = 1, so 1.5e7 prints as "1.5e+07" before shortening.
    if (largest >= 1e6 || step < 1e-4) {
        const int digits
            = std::clamp(int(std::floor(std::log10(largest)) - std::floor(std::log10(step))), 0, 3);
        std::snprintf(text, sizeof text, "%.*e", digits, value);
        std::string s = text;
        // "1.25e+07" as "1.25e7"
        const std::size_t e = s.find('e');
        std::string exponent = s.substr(e + 1);
        const bool negative = exponent[0] == '-';
        // Strips the sign and leading zeros, so "+07" becomes "7", "-05" becomes "5" with the
        // minus restored, and "+00" becomes empty and is then written as "0".
        exponent.erase(0, exponent.find_first_not_of("+-0"));
        s = s.substr(0, e + 1) + (negative ? "-" : "") + (exponent.empty() ? "0" : exponent);
        if (const std::size_t dot = s.find('.'); dot != std::string::npos)
            s.replace(dot, 1, point);
        return s;
    }
    // One decimal for each decade the step lies below 1: step 0.2 gives floor(-0.699) = -1, so 1
    // decimal. The 1e-9 keeps a step of 0.01 whose log comes out a hair under -2 from flooring to
    // -3. Steps of 1 or more get 0 decimals.
    const int decimals = std::max(0, int(-std::floor(std::log10(step) + 1e-9)));
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string s = text;
    // A value that prints as only signs, zeros and points, such as "-0.0" from a tiny negative
    // value, is written as an unsigned zero with the same decimals.
    if (s.find_first_not_of("-0.") == std::string::npos)
        s = decimals ? "0." + std::string(std::size_t(decimals), '0') : "0";
    if (const std::size_t dot = s.find('.'); dot != std::string::npos)
        s.replace(dot, 1, point);
    return s;
}

// Where a value lies along an axis from pixel a (at range.lo) to pixel b (at range.hi).
float along(double value, const AxisRange &range, int a, int b)
{
    // Linear between the two pixels; b may lie below a. For example, 5 on {0, 10} from pixel 297
    // up to pixel 6 lands at 297 + 0.5 × (6 - 297) = 151.5.
    return static_cast<float>(a + (value - range.lo) / (range.hi - range.lo) * (b - a));
}

bool within(double value, const AxisRange &range)
{
    return value >= range.lo && value <= range.hi;
}

// The axis after a value left it: past the value by the axis's span or by the value's size,
// whichever is more, so that a run redraws its graphs only a few times.
AxisRange grown(const std::optional<AxisRange> &range, double value, double size)
{
    // With no axis yet, the axis is fitted around the single value as if it were the whole span.
    if (!range)
        return fittedRange(value, value, size);
    AxisRange r = *range;
    // Example: axis {0, 10}, value 12 and size 3 give reach 10, so hi becomes 22.
    const double reach = std::max(r.hi - r.lo, size);
    if (value > r.hi)
        r.hi = value + reach;
    if (value < r.lo)
        r.lo = value - reach;
    return r;
}

} // namespace

AxisRange fittedRange(double lo, double hi, double size)
{
    // Size takes part in the largest magnitude, so a flat curve on a large orbit keeps a wide
    // axis. All zero gives {-1, 1}.
    const double largest = std::max({std::abs(lo), std::abs(hi), size});
    if (largest == 0)
        return {-1, 1};
    // Each side is padded by at least a twentieth of the span, and a span narrower than Flatness
    // times the largest magnitude is widened to that width. For example, 0 to 10 becomes at least
    // -0.5 to 10.5.
    const double pad = std::max((hi - lo) / 20, (Flatness * largest - (hi - lo)) / 2);
    AxisRange range {lo - pad, hi + pad};
    // A span beyond the doubles' range: halved about its middle until it fits.
    if (!std::isfinite(range.hi - range.lo))
        range = {lo / 2 - pad / 2, hi / 2 + pad / 2};
    return range;
}

GraphsView::GraphsView(std::unique_ptr<BufferSurface> surface, std::string decimalPoint)
    : m_surface(std::move(surface))
    , m_decimalPoint(decimalPoint == "," ? "," : ".")
{
    m_surface->setBackColor(White);
    m_surface->setPathLayerEnabled(false);
    m_surface->scale(0, 0, Width, Height);
    choose(m_choice);
}

void GraphsView::choose(const GraphChoice &choice)
{
    m_choice = choice;
    // One range per strip, all unset, so the next fitAxes or addSample builds them afresh.
    m_strips.assign(choice.strips.size(), std::nullopt);
    m_across.reset();
    m_up.reset();
}

void GraphsView::compare(const Comparison &comparison)
{
    m_comparison = comparison;
    // Kept runs are read from their tracks once here, not on every redraw.
    readKeptRuns();
}

void GraphsView::readKeptRuns()
{
    // Slot 0 of each kept run's rows stays empty, as in m_rows.
    m_keptRows.clear();
    if (!m_comparison.kept)
        return;
    for (const KeptRun &run : *m_comparison.kept) {
        std::vector<Row> rows(std::size_t(run.samples) + 1);
        for (int k = 1; k <= run.samples; ++k)
            rows[std::size_t(k)] = recordedRow(run.track, k);
        m_keptRows.push_back(std::move(rows));
    }
}

PixelRect GraphsView::stripArea(int strip, int strips)
{
    // Strips share the band from 6 to 298 with 8-pixel gaps between them. Three strips get a
    // height of (292 - 16) / 3 = 92, with tops at 6, 106 and 206.
    const int height = (StripsBottom - StripsTop - (strips - 1) * StripGap) / std::max(strips, 1);
    return {PlotLeft, StripsTop + strip * (height + StripGap), PlotRight - PlotLeft, height};
}

PixelRect GraphsView::phaseArea()
{
    return {PlotLeft, PhaseTop, PlotRight - PlotLeft, PhaseBottom - PhaseTop};
}

std::optional<AxisRange> GraphsView::stripRange(int strip) const
{
    if (strip < 0 || std::size_t(strip) >= m_strips.size())
        return std::nullopt;
    return m_strips[std::size_t(strip)];
}

void GraphsView::fitAxes(const Simulation &sim, int samples)
{
    // The time axis starts by covering a whole run from 0, then widens to any recorded time beyond
    // it, including negative ones.
    double tHi = LastSample * sim.params.DT;
    double tLo = 0;
    for (int k = 1; k <= samples; ++k)
        if (const std::optional<double> t = time(k)) {
            tHi = std::max(tHi, *t);
            tLo = std::min(tLo, *t);
        }
    for (const std::vector<Row> &rows : m_keptRows)
        for (const Row &row : rows)
            if (row.t) {
                tHi = std::max(tHi, *row.t);
                tLo = std::min(tLo, *row.t);
            }
    // With no usable span, for example DT of 0 and no samples, the axis falls back to {0, 1}.
    m_t = tHi > tLo && std::isfinite(tHi - tLo) ? AxisRange {tLo, tHi} : AxisRange {0, 1};
    const auto fitted = [&](Quantity q) -> std::optional<AxisRange> {
        const std::optional<ValueSpan> span = valueSpan(samples, q);
        // A quantity with no value in any row gets no range, and its strip then has no grid,
        // numbers or curve.
        if (!span)
            return std::nullopt;
        return fittedRange(span->values.lo, span->values.hi, span->size);
    };
    for (std::size_t i = 0; i < m_strips.size(); ++i)
        m_strips[i] = fitted(m_choice.strips[i]);
    m_across = fitted(m_choice.phaseAcross);
    m_up = fitted(m_choice.phaseUp);
}

GraphsView::Row GraphsView::recordedRow(const TrackRecord &track, int k)
{
    Row row;
    // A time that is unset or not finite leaves the row without a time, so its point is skipped
    // and the curve breaks there.
    if (track.TrackT.isSet(k) && std::isfinite(track.TrackT[k]))
        row.t = track.TrackT[k];
    const std::optional<RecordedValues> values = recordedValues(track, k);
    if (!values)
        return row;
    for (std::size_t q = 0; q < row.value.size(); ++q) {
        if (values->value[q] && std::isfinite(*values->value[q]))
            row.value[q] = values->value[q];
        if (std::isfinite(values->size[q]))
            row.size[q] = values->size[q];
    }
    return row;
}

void GraphsView::readRow(const Simulation &sim, int k)
{
    Row &row = m_rows[std::size_t(k)];
    row = recordedRow(sim.track, k);
    const std::vector<NumericalSample> *run = m_comparison.numerical;
    // The numerical run is 0-based, so sample k reads element k - 1. Samples past the run's end
    // keep only their recorded values.
    if (m_comparison.integrator == Integrator::None || !run || std::size_t(k) > run->size())
        return;
    const NumericalSample &n = (*run)[std::size_t(k - 1)];
    const auto finite = [](double v) { return std::isfinite(v) ? std::optional(v) : std::nullopt; };
    const auto index = [](Quantity q) { return std::size_t(q); };
    row.numerical[index(Quantity::Energy)] = finite(n.energy);
    row.numerical[index(Quantity::AngularMomentum)] = finite(n.angularMomentum);
    // The error is stored as the row's ordinary value, so it plots as an exact curve would; its
    // numerical slot stays empty.
    row.value[index(Quantity::Error)] = finite(n.error);
    // An error is as large as the orbit it strays from.
    row.size[index(Quantity::Error)] = row.size[index(Quantity::R)];
}

std::optional<double> GraphsView::time(int k) const
{
    // Samples outside 1..LastSample have no time.
    return k >= 1 && k <= LastSample ? m_rows[std::size_t(k)].t : std::nullopt;
}

std::optional<double> GraphsView::value(int k, Quantity quantity) const
{
    if (k < 1 || k > LastSample)
        return std::nullopt;
    return m_rows[std::size_t(k)].value[std::size_t(quantity)];
}

double GraphsView::size(int k, Quantity quantity) const
{
    return m_rows[std::size_t(k)].size[std::size_t(quantity)];
}

// The span covers the first samples rows, both exact and numerical, plus every kept run. Its size
// is the largest size among the values taken in. It is empty when no value exists.
std::optional<GraphsView::ValueSpan> GraphsView::valueSpan(int samples, Quantity quantity) const
{
    std::optional<ValueSpan> span;
    const auto include = [&](const std::optional<double> &v, double size) {
        if (!v)
            return;
        if (!span)
            span = ValueSpan {{*v, *v}, 0};
        span->values = {std::min(span->values.lo, *v), std::max(span->values.hi, *v)};
        span->size = std::max(span->size, size);
    };
    const std::size_t q = std::size_t(quantity);
    for (int k = 1; k <= samples; ++k) {
        const Row &row = m_rows[std::size_t(k)];
        include(row.value[q], row.size[q]);
        include(row.numerical[q], row.size[q]);
    }
    for (const std::vector<Row> &rows : m_keptRows)
        for (const Row &row : rows)
            include(row.value[q], row.size[q]);
    return span;
}

void GraphsView::redraw(const Simulation &sim, int samples, int cursor)
{
    // Only rows 1..samples are read again here.
    samples = std::clamp(samples, 0, LastSample);
    for (int k = 1; k <= samples; ++k)
        readRow(sim, k);
    fitAxes(sim, samples);
    m_samples = samples;
    m_cursor = cursor;
    drawAll();
}

void GraphsView::drawAll()
{
    // Grid first, then kept runs, the current run's curves, symbols on blank patches over the
    // curves, and the cursor last. Kept runs cycle through the palette's colours.
    m_surface->cls();
    drawFrame();
    for (std::size_t i = 0; i < m_keptRows.size(); ++i)
        drawLines(m_keptRows[i], 1, int(m_keptRows[i].size()) - 1, false,
            palette().keptRuns[i % palette().keptRuns.size()]);
    drawCurves(1, m_samples);
    drawSymbols();
    // Records whether pixels were kept without a cursor on them, which is what moveCursor needs
    // before it can restore them.
    m_cursorBaseKept = m_cursor > 0;
    if (m_cursor > 0) {
        // What the cursor's next move paints back (a run draws no cursor).
        m_surface->keepPixels();
        drawCursor(m_cursor);
    }
}

void GraphsView::moveCursor(int sample)
{
    m_cursor = std::clamp(sample, 0, m_samples);
    // A cursor of 0, or a failed restore, means a full redraw, and a full redraw with cursor 0
    // draws no cursor.
    if (m_cursorBaseKept && m_cursor > 0 && m_surface->restoreKept())
        drawCursor(m_cursor);
    else
        drawAll();
}

void GraphsView::addSample(const Simulation &sim, int sample)
{
    if (sample < 1 || sample > LastSample)
        return;
    readRow(sim, sample);
    // A running graph shows no cursor.
    m_cursor = 0;
    bool grew = false;
    // A value outside its axis, exact or numerical, or the first value for an axis with no range
    // yet, grows the axis.
    const auto keep = [&](std::optional<AxisRange> &range, Quantity q) {
        const Row &row = m_rows[std::size_t(sample)];
        for (const std::optional<double> &v :
            {row.value[std::size_t(q)], row.numerical[std::size_t(q)]})
            if (v && !(range && within(*v, *range))) {
                range = grown(range, *v, size(sample, q));
                grew = true;
            }
    };
    for (std::size_t i = 0; i < m_strips.size(); ++i)
        keep(m_strips[i], m_choice.strips[i]);
    keep(m_across, m_choice.phaseAcross);
    keep(m_up, m_choice.phaseUp);
    if (const std::optional<double> t = time(sample); t && !within(*t, m_t)) {
        m_t = grown(m_t, *t, 0);
        grew = true;
    }
    const int from = m_samples;
    m_samples = sample;
    // Only the very next sample is drawn as a segment. Drawing from the previous count joins it to
    // the last point: going from 40 to 41 draws points 40 and 41 as one line.
    if (grew || sample != from + 1) {
        drawAll();
    } else {
        drawCurves(from, sample);
        // The new segment is not in the kept pixels, so the next moveCursor redraws everything.
        m_cursorBaseKept = false;
    }
}

void GraphsView::drawFrame()
{
    m_surface->setDrawWidth(1);
    const Rgb gridColour = palette().grid;
    const Rgb axisColour = palette().axis;
    const auto vertical = [&](const PixelRect &area, const std::optional<AxisRange> &range,
                              int ticks) {
        if (!range)
            return;
        const double step = tickStep(range->hi - range->lo, ticks);
        const double largest = std::max(std::abs(range->lo), std::abs(range->hi));
        double i = std::ceil(range->lo / step);
        // Ticks run from the first multiple of the step at or above lo up to hi, at most MaxTicks
        // + 1 of them. For example, {-0.5, 10.5} with step 5 gives 0, 5 and 10.
        for (int n = 0; i * step <= range->hi && n <= MaxTicks; ++i, ++n) {
            // i is a whole number, so this catches i of 0 and -0 and writes an exact zero rather
            // than -0 times the step.
            const double value = std::abs(i) < 0.5 ? 0.0 : i * step;
            // Lo sits on the area's bottom row and hi on its top, so larger values plot higher.
            const int y = int(std::lround(along(value, *range, area.y + area.height - 1, area.y)));
            m_surface->line(
                float(area.x), float(y), float(area.x + area.width), float(y), gridColour);
            m_surface->line(
                float(area.x - TickLength), float(y), float(area.x), float(y), axisColour);
            const std::string text = tickText(value, step, largest, m_decimalPoint);
            // Numbers are right-aligned just left of the tick, kept inside the picture's left edge
            // and its height.
            drawPixelText(*m_surface, std::max(0, area.x - TickLength - 2 - pixelTextWidth(text)),
                std::clamp(y - GlyphHeight / 2, 0, Height - GlyphHeight), text, axisColour);
        }
    };
    const auto horizontal = [&](const PixelRect &area, const std::optional<AxisRange> &range,
                                int ticks, bool numbers) {
        if (!range)
            return;
        const double step = tickStep(range->hi - range->lo, ticks);
        const double largest = std::max(std::abs(range->lo), std::abs(range->hi));
        const int bottom = area.y + area.height;
        double i = std::ceil(range->lo / step);
        for (int n = 0; i * step <= range->hi && n <= MaxTicks; ++i, ++n) {
            const double value = std::abs(i) < 0.5 ? 0.0 : i * step;
            const int x = int(std::lround(along(value, *range, area.x, area.x + area.width - 1)));
            m_surface->line(float(x), float(area.y), float(x), float(bottom), gridColour);
            m_surface->line(
                float(x), float(bottom), float(x), float(bottom + TickLength), axisColour);
            if (!numbers)
                continue;
            const std::string text = tickText(value, step, largest, m_decimalPoint);
            const int width = pixelTextWidth(text);
            // Centred under the tick, kept inside the picture's width.
            drawPixelText(*m_surface, std::clamp(x - width / 2, 0, Width - width),
                bottom + TickLength + 2, text, axisColour);
        }
    };
    const auto outline = [&](const PixelRect &a) {
        const float l = float(a.x), t = float(a.y);
        const float r = float(a.x + a.width), b = float(a.y + a.height);
        m_surface->line(l, t, r, t, axisColour);
        m_surface->line(r, t, r, b, axisColour);
        m_surface->line(r, b, l, b, axisColour);
        m_surface->line(l, b, l, t, axisColour);
    };

    const int strips = int(m_strips.size());
    for (int i = 0; i < strips; ++i) {
        const PixelRect area = stripArea(i, strips);
        // All strips share the time axis; only the bottom strip prints its numbers.
        horizontal(area, m_t, 6, i == strips - 1);
        vertical(area, m_strips[std::size_t(i)], 3);
        outline(area);
    }
    const PixelRect phase = phaseArea();
    horizontal(phase, m_across, 5, true);
    vertical(phase, m_up, 4);
    outline(phase);
}

void GraphsView::drawSymbols()
{
    const Palette &colours = palette();
    // On a blank patch, over the curves.
    const auto symbol = [&](int left, int top, std::string_view text, Rgb colour) {
        m_surface->fillRect({left - 1, top - 1, pixelTextWidth(text) + 2, GlyphHeight + 2}, White);
        drawPixelText(*m_surface, left, top, text, colour);
    };
    const int strips = int(m_strips.size());
    for (int i = 0; i < strips; ++i) {
        const PixelRect area = stripArea(i, strips);
        symbol(area.x + 4, area.y + 3, quantityDesign(m_choice.strips[std::size_t(i)]).symbol,
            colours.strips[std::size_t(i)]);
    }
    if (strips > 0) {
        const PixelRect last = stripArea(strips - 1, strips);
        // The "t" sits at the right below the bottom strip's time numbers.
        drawPixelText(*m_surface, last.x + last.width - 6,
            last.y + last.height + TickLength + 2 + GlyphHeight + 2, "t", colours.axis);
    }
    const PixelRect phase = phaseArea();
    symbol(phase.x + 4, phase.y + 3, quantityDesign(m_choice.phaseUp).symbol, colours.phase);
    const std::string_view across = quantityDesign(m_choice.phaseAcross).symbol;
    symbol(phase.x + phase.width - 4 - pixelTextWidth(across),
        phase.y + phase.height - 3 - GlyphHeight, across, colours.phase);
}

void GraphsView::drawCurves(int from, int to)
{
    // The integrator's line is drawn first, so the exact curve lies over it.
    if (m_comparison.integrator != Integrator::None)
        drawLines(
            m_rows, from, to, true, palette().integrators[std::size_t(m_comparison.integrator)]);
    drawLines(m_rows, from, to, false, std::nullopt);
}

void GraphsView::drawLines(
    const std::vector<Row> &rows, int from, int to, bool numerical, std::optional<Rgb> colour)
{
    // Clamped to the rows that exist, skipping slot 0, so a call from sample 0 starts at 1.
    from = std::max(from, 1);
    to = std::min(to, int(rows.size()) - 1);
    const Palette &colours = palette();
    m_surface->setDrawWidth(colours.width(1));
    const auto at = [&](int k, Quantity q) -> std::optional<double> {
        const Row &row = rows[std::size_t(k)];
        return (numerical ? row.numerical : row.value)[std::size_t(q)];
    };
    std::vector<UserPoint> points;
    const auto flush = [&](Rgb lineColour) {
        // A lone point has no segment to draw, so it is set as a single pixel.
        if (points.size() == 1)
            m_surface->pset(points[0].x, points[0].y, lineColour);
        else
            m_surface->polyline(points, lineColour);
        points.clear();
    };
    // Consecutive samples with points form one polyline; a sample without a point ends the line,
    // so gaps are never bridged.
    const auto curve = [&](auto pointOf, Rgb lineColour) {
        for (int k = from; k <= to; ++k) {
            if (const std::optional<UserPoint> p = pointOf(k))
                points.push_back(*p);
            else if (!points.empty())
                flush(lineColour);
        }
        if (!points.empty())
            flush(lineColour);
    };
    const int strips = int(m_strips.size());
    for (int i = 0; i < strips; ++i) {
        const std::optional<AxisRange> &range = m_strips[std::size_t(i)];
        if (!range)
            continue;
        const PixelRect area = stripArea(i, strips);
        const Quantity q = m_choice.strips[std::size_t(i)];
        curve(
            [&](int k) -> std::optional<UserPoint> {
                const std::optional<double> t = rows[std::size_t(k)].t;
                const std::optional<double> v = at(k, q);
                if (!t || !v)
                    return std::nullopt;
                return UserPoint {along(*t, m_t, area.x, area.x + area.width - 1),
                    along(*v, *range, area.y + area.height - 1, area.y)};
            },
            colour.value_or(colours.strips[std::size_t(i)]));
    }
    // The phase plot shows exact values only.
    if (!m_across || !m_up || numerical)
        return;
    const PixelRect phase = phaseArea();
    curve(
        [&](int k) -> std::optional<UserPoint> {
            const std::optional<double> a = at(k, m_choice.phaseAcross);
            const std::optional<double> u = at(k, m_choice.phaseUp);
            if (!a || !u)
                return std::nullopt;
            return UserPoint {along(*a, *m_across, phase.x, phase.x + phase.width - 1),
                along(*u, *m_up, phase.y + phase.height - 1, phase.y)};
        },
        colour.value_or(colours.phase));
}

void GraphsView::drawCursor(int sample)
{
    const std::optional<double> t = time(sample);
    const Rgb cursorColour = palette().cursor;
    m_surface->setDrawWidth(1);
    m_surface->setFillStyle(FillStyle::Solid);
    m_surface->setFillColor(cursorColour);
    const int strips = int(m_strips.size());
    // Without a time for the sample, no strip gets a cursor line.
    for (int i = 0; i < strips && t; ++i) {
        const PixelRect area = stripArea(i, strips);
        const float x = along(*t, m_t, area.x, area.x + area.width - 1);
        m_surface->line(x, float(area.y + 1), x, float(area.y + area.height - 1), cursorColour);
        const std::optional<AxisRange> &range = m_strips[std::size_t(i)];
        if (const std::optional<double> v = value(sample, m_choice.strips[std::size_t(i)]);
            v && range)
            m_surface->circle(
                x, along(*v, *range, area.y + area.height - 1, area.y), CursorDot, cursorColour);
    }
    const PixelRect phase = phaseArea();
    const std::optional<double> a = value(sample, m_choice.phaseAcross);
    const std::optional<double> u = value(sample, m_choice.phaseUp);
    // The phase dot is drawn one pixel larger in radius than the strips' dots.
    if (a && u && m_across && m_up)
        m_surface->circle(along(*a, *m_across, phase.x, phase.x + phase.width - 1),
            along(*u, *m_up, phase.y + phase.height - 1, phase.y), CursorDot + 1, cursorColour);
    m_surface->setFillStyle(FillStyle::Transparent);
}

std::vector<std::string> GraphsView::legend() const
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < m_choice.strips.size(); ++i)
        lines.push_back(uiText("graphs", "strip %1: %2 against time t",
            {std::to_string(i + 1), quantityDesign(m_choice.strips[i]).name.text()}));
    lines.push_back(uiText("graphs", "phase plot: %1 up, %2 across",
        {quantityDesign(m_choice.phaseUp).name.text(),
            quantityDesign(m_choice.phaseAcross).name.text()}));
    if (m_comparison.integrator != Integrator::None) {
        lines.push_back(uiText("graphs", "%1: its E and L beside the exact ones, its error as %2",
            {integratorDesign(m_comparison.integrator).name.text(),
                std::string(quantityDesign(Quantity::Error).word)}));
        if (m_comparison.integrator == Integrator::Boris)
            lines.push_back(uiText(
                "graphs", "Boris: velocities of the half steps, the first taken as the start's"));
    }
    if (m_comparison.kept)
        for (std::size_t i = 0; i < m_comparison.kept->size(); ++i)
            lines.push_back(keptRunLegend((*m_comparison.kept)[i], int(i) + 1, m_decimalPoint));
    return lines;
}

std::string GraphsView::description() const
{
    const auto number = [&](double v) {
        // A value that is not finite shows as a dash.
        return std::isfinite(v) ? numberText(v, NumberPattern::ThreeDecimals, m_decimalPoint)
                                : std::string("—");
    };
    std::string text;
    const auto quantity = [&](Quantity q) {
        const std::string name = quantityDesign(q).name.text();
        const std::optional<ValueSpan> span = valueSpan(m_samples, q);
        if (!span)
            return uiText("graphs", "%1: no value yet.", {name});
        std::string line = uiText("graphs", "%1: from %2 to %3.",
            {name, number(span->values.lo), number(span->values.hi)});
        if (m_cursor > 0)
            if (const std::optional<double> v = value(m_cursor, q))
                line += " "
                    + uiText("graphs", "At sample %1: %2.", {std::to_string(m_cursor), number(*v)});
        return line;
    };
    // The integrator's line beside the exact one, where a strip has one.
    const auto numerical = [&](Quantity q) {
        // Only the current run's numerical values are spanned, without the kept runs.
        std::optional<AxisRange> span;
        for (int k = 1; k <= m_samples; ++k)
            if (const std::optional<double> v = m_rows[std::size_t(k)].numerical[std::size_t(q)])
                span = span ? AxisRange {std::min(span->lo, *v), std::max(span->hi, *v)}
                            : AxisRange {*v, *v};
        if (!span)
            return std::string();
        return uiText("graphs", "%1 beside it: from %2 to %3.",
                   {integratorDesign(m_comparison.integrator).name.text(), number(span->lo),
                       number(span->hi)})
            + "\n";
    };
    for (const Quantity q : m_choice.strips)
        text += quantity(q) + "\n" + numerical(q);
    text += quantity(m_choice.phaseAcross) + "\n" + quantity(m_choice.phaseUp);
    return text;
}

} // namespace kentrikh
