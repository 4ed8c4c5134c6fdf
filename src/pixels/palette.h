#pragma once

// The colours and pen widths of every picture, one row for each colour profile: the designed
// colours; the projector's, darker and thicker so that the back of a classroom reads them on
// a dim screen; and the safe ones, which eyes without red or without green cones still tell
// apart. Within each picture the safe colours lie at least a CIELAB distance of 40 apart as
// deuteranopes and protanopes see them (tests/pixels/palette_test.cpp simulates both), except
// where a pair is named there. The profile in force is one for the whole program, as the
// language is: every view reads it as it draws.

#include "pixels/surface.h"

#include <array>
#include <optional>
#include <string_view>

namespace kentrikh {

enum class ColourProfile : unsigned char { Default, Projector, Safe };
inline constexpr std::array<ColourProfile, 3> ColourProfiles
    = {ColourProfile::Default, ColourProfile::Projector, ColourProfile::Safe};

struct Palette
{
    // The main picture and the probe's.
    Rgb path; // and the component forces with their parallelogram
    Rgb netForce;
    Rgb velocity;
    Rgb reference;
    Rgb probeNetForce;
    Rgb probeVelocity;

    // The curvature window's graph.
    Rgb recordedRadius;
    Rgb predictedRadius;
    Rgb distance;
    Rgb startDistance;
    Rgb radiusFromDistance;
    Rgb turningPoint;
    Rgb maximumRadius;

    // The insight view.
    Rgb orbit;
    Rgb orbitCircle;
    Rgb probeMark;
    Rgb boundShade;
    Rgb escapingShade;
    Rgb criticalCurve;
    Rgb mapAxes;

    // The graphs window.
    std::array<Rgb, 3> strips;
    Rgb phase;
    Rgb axis;
    Rgb cursor;
    Rgb grid;

    // Beside a run in every view: an integrator's run over the exact one (indexed by
    // Integrator: none, Euler, RK4, Boris), and the kept runs, the oldest first, faint
    // enough to stay behind the current one.
    std::array<Rgb, 4> integrators;
    std::array<Rgb, 3> keptRuns;

    // Pixels added to every designed pen width; erasing pens grow with the pens they erase.
    int widthGain = 0;

    constexpr int width(int designed) const { return designed + widthGain; }
};

inline constexpr Palette DesignedPalette {
    .path = rgb(255, 0, 0),
    .netForce = rgb(0, 5, 255),
    .velocity = rgb(255, 0, 255),
    .reference = rgb(55, 0, 255),
    .probeNetForce = rgb(0, 0, 255),
    .probeVelocity = rgb(0, 255, 0),
    .recordedRadius = rgb(0, 0, 255),
    .predictedRadius = rgb(255, 55, 0),
    .distance = rgb(255, 55, 55),
    .startDistance = rgb(0, 150, 255),
    .radiusFromDistance = rgb(0, 255, 0),
    .turningPoint = rgb(0, 0, 255),
    .maximumRadius = rgb(255, 0, 255),
    .orbit = rgb(255, 0, 0),
    .orbitCircle = rgb(170, 160, 255),
    .probeMark = rgb(0, 0, 255),
    .boundShade = rgb(205, 230, 255),
    .escapingShade = rgb(255, 225, 195),
    .criticalCurve = Black,
    .mapAxes = rgb(150, 150, 150),
    .strips = {rgb(200, 0, 0), rgb(0, 120, 0), rgb(0, 0, 210)},
    .phase = rgb(120, 0, 160),
    .axis = rgb(96, 96, 96),
    .cursor = rgb(255, 140, 0),
    .grid = rgb(228, 228, 228),
    .integrators = {rgb(0, 0, 0), rgb(230, 0, 180), rgb(0, 170, 170), rgb(130, 90, 0)},
    .keptRuns = {rgb(150, 205, 150), rgb(160, 175, 235), rgb(235, 185, 135)},
};

const Palette &paletteOf(ColourProfile profile);

// The profile in force, the default until set.
void setColourProfile(ColourProfile profile);
ColourProfile colourProfile();
const Palette &palette();

// "default", "projector", "safe": the words of the command line and of links.
std::string_view colourProfileWord(ColourProfile profile);
std::optional<ColourProfile> colourProfileNamed(std::string_view word);

} // namespace kentrikh
