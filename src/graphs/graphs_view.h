#pragma once

// The graphs of a run: up to three quantities against the run time t, each in a strip of its
// own with its own vertical axis, above a phase plot of one quantity against another; a
// cursor marks the sample the timeline shows. One picture, Width x Height pixels, drawn
// through the surface alone (numbers in the pixel font), so that every shell shows the same
// pixels; the names of the quantities are texts for the shell to show beside it.
//
// The axes. The t axis runs from 0 to the larger of the last sample's t and LastSample time
// steps of the bar's setting, so that a run fills it as it goes. A vertical axis spans the
// values drawn, padded by a twentieth of their span on each side, and at least Flatness of
// the largest size of what they are formed from (recordedValues; 1 when every size is 0): a
// quantity the motion keeps constant, E or L, shows as a flat line in the middle of its
// strip, however its 32-bit rounding wobbles, even where it is 0. While a run goes, an axis
// that a new value leaves reaches past it by the axis's span or the value's size, whichever
// is more, and the graphs are drawn again; when the run ends they are drawn again from the
// record. A value that is not finite, or that a sample lacks, leaves a gap in its line.
//
// Beside the run: an integrator's energy and angular momentum as a second line in the strips
// of E and L, in the integrator's colour, its error as the quantity `error`; and each kept run
// faintly, its own colour, against its own times. The axes fit what is beside the run too.

#include "controls/lab_bench.h"
#include "motion/state.h"
#include "pixels/buffer_surface.h"
#include "pixels/palette.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kentrikh {

// The designed colours; the view draws in the profile in force (pixels/palette.h).
inline constexpr std::array<Rgb, MaxStrips> StripColours = DesignedPalette.strips;
inline constexpr Rgb PhaseColour = DesignedPalette.phase;

// The smallest span of a vertical axis, a fraction of the size of what its values are formed
// from.
inline constexpr double Flatness = 0.02;

// An axis's span.
struct AxisRange
{
    double lo = 0;
    double hi = 1;
    bool operator==(const AxisRange &) const = default;
};
// The axis for values from lo to hi (finite, lo <= hi) formed from terms up to size.
AxisRange fittedRange(double lo, double hi, double size);

class GraphsView
{
public:
    static constexpr int Width = 402;
    static constexpr int Height = 560;

    // The surface is Width x Height pixels; decimalPoint is the user's separator, UTF-8 (the
    // pixel font draws ',' and, for any other, '.').
    GraphsView(std::unique_ptr<BufferSurface> surface, std::string decimalPoint);

    void choose(const GraphChoice &choice);
    // What is drawn beside the run from the next redraw on; the vectors stay the caller's and
    // are read again at each redraw and sample.
    void compare(const Comparison &comparison);
    const GraphChoice &choice() const { return m_choice; }

    // Everything again from the record: samples 1 to samples, the cursor on sample cursor
    // (0: none). DT is the time step the bars set now.
    void redraw(const Simulation &sim, int samples, int cursor = 0);
    // The sample the step just took and recorded, drawn onto what is there.
    void addSample(const Simulation &sim, int sample);
    // The cursor on another of the samples drawn (0: none), the record unchanged since.
    void moveCursor(int sample);

    // Where the picture puts a value: the strip's or the phase plot's axes, for tests and
    // for the shells' descriptions. Nothing before anything is drawn.
    std::optional<AxisRange> stripRange(int strip) const;
    AxisRange timeRange() const { return m_t; }

    // Pixel geometry, in the surface's pixels: strip i's plot area and the phase plot's.
    static PixelRect stripArea(int strip, int strips);
    static PixelRect phaseArea();

    // "energy E (red)", one a strip, and "phase: velocity vx up, position x across", in the
    // current language.
    std::vector<std::string> legend() const;
    // The graphs in words: each line's quantity, its least and greatest value, and the
    // cursor's values.
    std::string description() const;

    BufferSurface &surface() { return *m_surface; }
    const BufferSurface &surface() const { return *m_surface; }

private:
    // What the record holds of a sample, read once: its time and every quantity with its
    // size, each finite or nothing.
    struct Row
    {
        std::optional<double> t;
        std::array<std::optional<double>, QuantityCount> value;
        std::array<double, QuantityCount> size {};
        // The integrator's value where it has one beside the exact value (E and L).
        std::array<std::optional<double>, QuantityCount> numerical;
    };
    struct ValueSpan
    {
        AxisRange values;
        double size = 0;
    };

    void readRow(const Simulation &sim, int k);
    static Row recordedRow(const TrackRecord &track, int k);
    void readKeptRuns();
    std::optional<double> time(int k) const;
    std::optional<double> value(int k, Quantity quantity) const;
    double size(int k, Quantity quantity) const;
    // The least and greatest value of samples 1 to samples, and the largest size.
    std::optional<ValueSpan> valueSpan(int samples, Quantity quantity) const;
    void fitAxes(const Simulation &sim, int samples);
    void drawAll();
    void drawFrame();
    // The quantities' symbols in their strips and plot, and t under the time axis.
    void drawSymbols();
    // Samples from to to, each joined to the one before where both have values.
    void drawCurves(int from, int to);
    // Rows from to to of a run: its values or the integrator's beside them, in one colour or
    // where none is given in each strip's own; the phase plot too unless numerical.
    void drawLines(
        const std::vector<Row> &rows, int from, int to, bool numerical, std::optional<Rgb> colour);
    void drawCursor(int sample);

    std::unique_ptr<BufferSurface> m_surface;
    std::string m_decimalPoint;
    GraphChoice m_choice;
    AxisRange m_t;
    std::vector<std::optional<AxisRange>> m_strips;
    std::optional<AxisRange> m_across;
    std::optional<AxisRange> m_up;
    std::vector<Row> m_rows = std::vector<Row>(TrackSize);
    int m_samples = 0;
    int m_cursor = 0;
    // The surface keeps the picture without the cursor (drawn whole with one, nothing since).
    bool m_cursorBaseKept = false;
    Comparison m_comparison;
    std::vector<std::vector<Row>> m_keptRows; // each kept run's, from sample 1 at index 1
};

} // namespace kentrikh
