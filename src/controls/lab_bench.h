#pragma once

// The lab bench's settings, beside the designed controls: the speed of the animation, the
// quantities the graphs can show, which of them they show, and the sample a run is looked at.
// The command line and the page's link read them through the same functions.
//
// A quantity list is words of Quantities joined by ',' with no blanks, one to three of them;
// a phase plot two of them. A sample is a whole number (settings.h) from 1 to LastSample.

#include "controls/controls.h"
#include "motion/numerical.h"
#include "motion/state.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kentrikh {

// A run takes 1000 intervals of the timer at every speed.
enum class Speed { Full, Quarter, Sixteenth };

struct SpeedDesign
{
    Speed speed;
    std::string_view word; // "1", "1/4", "1/16"
    int interval; // milliseconds
    CatalogueText caption;
};

inline constexpr SpeedDesign Speeds[] = {
    {Speed::Full, "1", 1, inCatalogue("speed", "×1")},
    {Speed::Quarter, "1/4", 4, inCatalogue("speed", "×¼")},
    {Speed::Sixteenth, "1/16", 16, inCatalogue("speed", "×1/16")},
};

constexpr const SpeedDesign &speedDesign(Speed speed)
{
    return Speeds[static_cast<std::size_t>(speed)];
}
std::optional<Speed> speedNamed(std::string_view word);

// What a sample of a run shows, named as the exports' columns name them.
enum class Quantity {
    X,
    Y,
    VX,
    VY,
    R,
    Speed,
    Energy,
    AngularMomentum,
    Rho,
    XLarmor,
    YLarmor,
    Error, // of the integrator chosen; no value without one
};

struct QuantityDesign
{
    Quantity quantity;
    std::string_view word; // "angular_momentum"
    std::string_view symbol; // drawn on the graphs: "L"
    CatalogueText name; // "canonical angular momentum L"
};

inline constexpr QuantityDesign Quantities[] = {
    {Quantity::X, "x", "x", inCatalogue("quantity", "position x")},
    {Quantity::Y, "y", "y", inCatalogue("quantity", "position y")},
    {Quantity::VX, "vx", "vx", inCatalogue("quantity", "velocity vx")},
    {Quantity::VY, "vy", "vy", inCatalogue("quantity", "velocity vy")},
    {Quantity::R, "r", "r", inCatalogue("quantity", "distance r from the centre")},
    {Quantity::Speed, "speed", "|v|", inCatalogue("quantity", "speed |v|")},
    {Quantity::Energy, "energy", "E", inCatalogue("quantity", "energy E")},
    {Quantity::AngularMomentum, "angular_momentum", "L",
        inCatalogue("quantity", "angular momentum L")},
    {Quantity::Rho, "rho", "ρ", inCatalogue("quantity", "radius of curvature ρ")},
    {Quantity::XLarmor, "x_larmor", "xL", inCatalogue("quantity", "Larmor-frame x")},
    {Quantity::YLarmor, "y_larmor", "yL", inCatalogue("quantity", "Larmor-frame y")},
    {Quantity::Error, "error", "err", inCatalogue("quantity", "error of the integrator")},
};
inline constexpr int QuantityCount = static_cast<int>(std::size(Quantities));

constexpr const QuantityDesign &quantityDesign(Quantity quantity)
{
    return Quantities[static_cast<std::size_t>(quantity)];
}
std::optional<Quantity> quantityNamed(std::string_view word);

// Sample k's value of each quantity from the record, indexed by Quantity: nothing for a
// quantity it has no value of (the radius of curvature where the path is straight); an
// overflowing value stays infinite or NaN. With each the size of what it is formed from:
// for E and L the size of their terms (motion/quantities.h), for a component the magnitude
// of its vector (r for x, y and the Larmor frame's, the speed for vx and vy), for the others
// the value's own magnitude. Nothing at all for a sample never recorded.
struct RecordedValues
{
    std::array<std::optional<double>, QuantityCount> value;
    std::array<double, QuantityCount> size {};
};
std::optional<RecordedValues> recordedValues(const TrackRecord &track, int k);

// The integrators that can be set beside the exact motion (motion/numerical.h).
struct IntegratorDesign
{
    Integrator integrator;
    std::string_view word; // "rk4"
    CatalogueText name; // "RK4 (Runge-Kutta)"
};

inline constexpr IntegratorDesign Integrators[] = {
    {Integrator::None, "none", inCatalogue("integrator", "none")},
    {Integrator::Euler, "euler", inCatalogue("integrator", "Euler")},
    {Integrator::RK4, "rk4", inCatalogue("integrator", "RK4 (Runge-Kutta)")},
    {Integrator::Boris, "boris", inCatalogue("integrator", "Boris")},
};

constexpr const IntegratorDesign &integratorDesign(Integrator integrator)
{
    return Integrators[static_cast<std::size_t>(integrator)];
}

// A run kept to be drawn faintly beside the runs after it, read only: its setting, its
// switches and its record, samples 1 to samples.
struct KeptRun
{
    double K = 0;
    double B = 0;
    double VX0 = 0;
    Switches switches;
    TrackRecord track;
    int samples = 0;
};
inline constexpr int MaxKeptRuns = 3;

// "kept run 1, faint: K = -500, B = 10, VX0 = 0" in the current language, numbers with the
// decimal point given; number counts from the oldest kept run, 1.
std::string keptRunLegend(const KeptRun &run, int number, const std::string &decimalPoint);

// What the views draw beside the run: the integrator's run of the same samples and the kept
// runs, the oldest first.
struct Comparison
{
    Integrator integrator = Integrator::None;
    const std::vector<NumericalSample> *numerical = nullptr;
    const std::vector<KeptRun> *kept = nullptr;
};

// Which quantities the graphs show: one to three against t, and a phase plot of one
// against another.
struct GraphChoice
{
    std::vector<Quantity> strips = {Quantity::Energy, Quantity::AngularMomentum, Quantity::R};
    Quantity phaseAcross = Quantity::X;
    Quantity phaseUp = Quantity::VX;
    bool operator==(const GraphChoice &) const = default;
};
inline constexpr int MaxStrips = 3;

// "energy,angular_momentum,r"; "x,vx"; the words as the choice holds them.
std::string stripsWords(const std::vector<Quantity> &strips);
std::string phaseWords(Quantity across, Quantity up);

// Why a lab bench setting was refused, in a line for the command line or the link's notice.
struct LabRefusal
{
    std::string reason;
    bool operator==(const LabRefusal &) const = default;
};

std::variant<std::vector<Quantity>, LabRefusal> parseStrips(std::string_view list);
std::variant<std::pair<Quantity, Quantity>, LabRefusal> parsePhase(std::string_view list);
std::variant<Speed, LabRefusal> parseSpeed(std::string_view word);
std::variant<int, LabRefusal> parseSample(std::string_view number);
std::variant<Integrator, LabRefusal> parseIntegrator(std::string_view word);

} // namespace kentrikh
