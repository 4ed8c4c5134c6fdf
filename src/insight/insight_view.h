#pragma once

// The insight view: the run seen from the frame that turns at the Larmor rate B/2, the
// quantities it keeps constant, and where its setting lies among the bound and escaping
// ones (the formulas are in motion/quantities.h). Two pictures, drawn on surfaces the shell
// shows, and lines of text for the shell's labels:
//
// - the orbit: the Larmor-frame positions of the samples the main picture shows, at the main
//   window's drawing scale (200 scale units across, centred), with the reference circle and
//   the particle; drawn as the run goes and drawn again from the record when the view opens
//   or the main picture starts afresh;
// - the regime map: every setting of STAKENTR across and of MAGNHTIO upwards, over their bars'
//   whole ranges, MapCell x MapCell pixels each, shaded by the closed form's own case test,
//   with the curve K = B^2/4 and the current setting marked.
//
// Beside the run on the orbit: the integrator's path, turned into the Larmor frame with its own
// times, and the kept runs' orbits faintly, each in its colour (pixels/palette.h);
// the exact orbit is drawn over them.

#include "controls/controls.h"
#include "controls/lab_bench.h"
#include "motion/quantities.h"
#include "motion/state.h"
#include "pixels/buffer_surface.h"
#include "pixels/palette.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kentrikh {

// The designed colours; the view draws in the profile in force (pixels/palette.h).
inline constexpr Rgb OrbitColour = DesignedPalette.orbit;
inline constexpr Rgb BoundShade = DesignedPalette.boundShade;
inline constexpr Rgb EscapingShade = DesignedPalette.escapingShade;
inline constexpr Rgb CriticalColour = DesignedPalette.criticalCurve;

class InsightView
{
public:
    static constexpr int OrbitSide = 402;
    static constexpr int MapCell = 2;
    static constexpr BarRange SpringRange = control(Bar::STAKENTR).range;
    static constexpr BarRange FieldRange = control(Bar::MAGNHTIO).range;
    static constexpr int MapSettings = SpringRange.max - SpringRange.min + 1;
    static_assert(FieldRange.max - FieldRange.min + 1 == MapSettings, "the map is square");
    static constexpr int MapSide = MapSettings * MapCell;

    // The orbit's surface is OrbitSide, the map's MapSide pixels square; decimalPoint is the
    // user's decimal separator, UTF-8.
    InsightView(std::unique_ptr<BufferSurface> orbit, std::unique_ptr<BufferSurface> map,
        std::string decimalPoint);

    // What the orbit shows beside the run from the next redraw or sample on; the vectors stay
    // the caller's.
    void compare(const Comparison &comparison) { m_comparison = comparison; }

    // Everything again: recorded samples 1 to samples of the run, the setting of the bars.
    void redraw(const Simulation &sim, const SliderValues &bars, int samples);
    // The sample the step just took and recorded.
    void addSample(const Simulation &sim, int sample);
    // A probe after a run chose the sample: marked on the orbit, its readouts shown.
    void probe(const Simulation &sim, int sample);

    // What the regime map shows and how to choose on it, in the current language.
    static std::string mapCaption();
    // "rotating with ω = B/2 = 2.50"
    std::string frameCaption() const;
    // The shown sample's quantities and their change since sample 1, and the regime.
    std::vector<std::string> readouts() const;
    // The setting's regime: "bound: K − B²/4 = -506.25 < 0, period 0.279".
    std::string regimeText() const;

    // The setting (STAKENTR, MAGNHTIO) of the map's cell at a point in device-independent
    // pixels, the nearest one for a point outside.
    static std::pair<int, int> settingAt(double x, double y);
    // Where the cell of a setting lies on the map, in device-independent pixels.
    static PixelRect cellOf(int stakentr, int magnhtio);

    BufferSurface &orbit() { return *m_orbit; }
    BufferSurface &map() { return *m_map; }

private:
    struct Shown
    {
        int sample = 0;
        SampleQuantities quantities;
        std::optional<double> rho;
    };

    void clearOrbit();
    void drawMap(const SliderValues &bars);
    void drawOrbit();
    void addPoint(const SampleQuantities &q);
    // The integrator's sample in the Larmor frame; nothing where it is not finite.
    std::optional<UserPoint> numericalPoint(int sample) const;
    void drawBeside(int samples);
    Shown shownSample(const Simulation &sim, int sample) const;
    // A marker of radius pixels at a Larmor-frame point.
    void mark(UserPoint at, double pixels, Rgb colour, bool filled);

    std::unique_ptr<BufferSurface> m_orbit;
    std::unique_ptr<BufferSurface> m_map;
    std::string m_decimalPoint;

    SettingQuantities m_setting;
    double m_B = 0;
    float m_R0 = 0;
    std::vector<UserPoint> m_points;
    std::optional<UserPoint> m_particle;
    std::optional<UserPoint> m_drawnParticle;
    std::optional<UserPoint> m_probed;
    std::optional<UserPoint> m_drawnProbe;
    std::optional<SampleQuantities> m_first;
    std::optional<Shown> m_shown;
    Comparison m_comparison;
};

} // namespace kentrikh
