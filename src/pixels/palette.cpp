/*
 * Keeps the projector and safe colour rows beside the designed row from the header, one profile
 * setting for the whole program, and the lookups from a profile to its palette and between a
 * profile and its word. paletteOf picks a row by profile, and palette() applies it to
 * currentProfile, so every view that draws after setColourProfile sees the new colours.
 * colourProfileNamed searches ColourProfiles through colourProfileWord, so a word names a profile
 * exactly when colourProfileWord returns that word for it.
 */
#include "pixels/palette.h"

namespace kentrikh {

namespace {

// widthGain 2 widens every pen: a designed width of 1 draws 3 pixels wide through Palette::width.
constexpr Palette ProjectorPalette {
    .path = rgb(200, 0, 0),
    .netForce = rgb(0, 0, 200),
    .velocity = rgb(160, 0, 160),
    .reference = rgb(90, 90, 90),
    .probeNetForce = rgb(0, 0, 200),
    .probeVelocity = rgb(0, 130, 0),
    .recordedRadius = rgb(0, 0, 200),
    .predictedRadius = rgb(200, 60, 0),
    .distance = rgb(170, 0, 0),
    .startDistance = rgb(0, 100, 200),
    .radiusFromDistance = rgb(0, 140, 0),
    .turningPoint = rgb(0, 0, 200),
    .maximumRadius = rgb(170, 0, 170),
    .orbit = rgb(200, 0, 0),
    .orbitCircle = rgb(110, 90, 220),
    .probeMark = rgb(0, 0, 200),
    .boundShade = rgb(170, 205, 255),
    .escapingShade = rgb(255, 200, 150),
    .criticalCurve = Black,
    .mapAxes = rgb(110, 110, 110),
    .strips = {rgb(190, 0, 0), rgb(0, 120, 0), rgb(0, 0, 190)},
    .phase = rgb(110, 0, 150),
    .axis = rgb(60, 60, 60),
    .cursor = rgb(220, 110, 0),
    .grid = rgb(210, 210, 210),
    .integrators = {rgb(0, 0, 0), rgb(190, 0, 150), rgb(0, 130, 130), rgb(110, 70, 0)},
    .keptRuns = {rgb(110, 180, 110), rgb(130, 150, 220), rgb(220, 160, 100)},
    .widthGain = 2,
};

// Dichromats see a nearly flat gamut, from dark to light and from blue to yellow: lightness
// carries much of each difference, and the hues keep to blue, orange and their mixtures.
constexpr Rgb SafeOrange = rgb(220, 130, 0);
constexpr Rgb SafeBlue = rgb(0, 0, 230);
constexpr Rgb SafeSky = rgb(80, 150, 255);
constexpr Rgb SafeGreyViolet = rgb(110, 90, 120);

// widthGain is left at its default of 0, so these pens keep the designed widths.
constexpr Palette SafePalette {
    .path = SafeOrange,
    .netForce = SafeBlue,
    .velocity = SafeSky,
    .reference = SafeGreyViolet,
    .probeNetForce = SafeBlue,
    .probeVelocity = SafeSky,
    .recordedRadius = rgb(0, 0, 238),
    .predictedRadius = rgb(238, 170, 0),
    .distance = rgb(170, 102, 136),
    .startDistance = rgb(204, 119, 255),
    .radiusFromDistance = rgb(85, 85, 0),
    .turningPoint = rgb(0, 0, 238),
    .maximumRadius = rgb(17, 17, 102),
    .orbit = SafeOrange,
    .orbitCircle = SafeGreyViolet,
    .probeMark = SafeBlue,
    .boundShade = rgb(170, 200, 255),
    .escapingShade = rgb(255, 200, 90),
    .criticalCurve = Black,
    .mapAxes = rgb(110, 110, 110),
    .strips = {rgb(238, 170, 0), rgb(119, 85, 0), rgb(85, 0, 255)},
    .phase = rgb(170, 85, 204),
    .axis = rgb(96, 96, 96),
    .cursor = rgb(0, 17, 68),
    .grid = rgb(228, 228, 228),
    .integrators = {rgb(0, 0, 0), rgb(34, 0, 238), rgb(17, 17, 0), rgb(0, 0, 85)},
    .keptRuns = {rgb(51, 153, 238), rgb(255, 221, 0), rgb(221, 119, 85)},
};

// One value shared by the whole program and read by palette() on each call; Default until
// setColourProfile changes it.
ColourProfile currentProfile = ColourProfile::Default;

} // namespace

const Palette &paletteOf(ColourProfile profile)
{
    // No default label: Default breaks to the shared return below, which also catches any value
    // outside the three enumerators, so every call yields a palette.
    switch (profile) {
    case ColourProfile::Projector:
        return ProjectorPalette;
    case ColourProfile::Safe:
        return SafePalette;
    case ColourProfile::Default:
        break;
    }
    return DesignedPalette;
}

void setColourProfile(ColourProfile profile)
{
    currentProfile = profile;
}

ColourProfile colourProfile()
{
    return currentProfile;
}

const Palette &palette()
{
    return paletteOf(currentProfile);
}

// Each profile has its own word, so colourProfileNamed can map a word back to exactly one profile.
std::string_view colourProfileWord(ColourProfile profile)
{
    switch (profile) {
    case ColourProfile::Projector:
        return "projector";
    case ColourProfile::Safe:
        return "safe";
    case ColourProfile::Default:
        break;
    }
    return "default";
}

// The comparison is exact and case-sensitive: "Safe" or " safe" gives nullopt.
std::optional<ColourProfile> colourProfileNamed(std::string_view word)
{
    for (const ColourProfile profile : ColourProfiles)
        if (colourProfileWord(profile) == word)
            return profile;
    return std::nullopt;
}

} // namespace kentrikh
