/*
 * Tests the colour palettes by simulating how viewers with deuteranopia or protanopia see each
 * colour and measuring how far apart the results lie in CIELAB. seenBy turns an Rgb into linear
 * channels, applies a dichromacy matrix, clamps, and converts through XYZ to Lab. distance
 * compares two such results, and leastDistance takes the smallest distance over every pair of
 * distinct colours in one picture built by pictures. The tests pin the simulation to known
 * distances and require each safe-profile picture to keep its colours at least 40 apart. They also
 * check the default profile and the round trip of profile words.
 */
#include "pixels/palette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

namespace kentrikh {
namespace {

// Dichromacy as Machado, Oliveira and Fernandes (2009) simulate it at severity 1, on linear
// RGB; distances are CIE76 in CIELAB under D65.
using Matrix = std::array<std::array<double, 3>, 3>;
constexpr Matrix Deuteranopia = {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413},
    {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix Protanopia = {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216},
    {-0.003882, -0.048116, 1.051998}}};

struct Lab
{
    double l, a, b;
};

double linear(int channel)
{
    const double c = channel / 255.0;
    // Standard sRGB decoding: channel 128 gives c ≈ 0.502, which is above 0.04045, so the result
    // is ((0.502 + 0.055) / 1.055)^2.4 ≈ 0.216.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Lab seenBy(const Matrix &vision, Rgb colour)
{
    const double rgbIn[3] = {
        linear(int(colour >> 16)), linear(int((colour >> 8) & 0xff)), linear(int(colour & 0xff))};
    double seen[3];
    // The matrices have negative entries, so a simulated channel can leave [0, 1]; the clamp keeps
    // it in gamut before the XYZ conversion.
    for (int i = 0; i < 3; ++i)
        seen[i] = std::clamp(
            vision[i][0] * rgbIn[0] + vision[i][1] * rgbIn[1] + vision[i][2] * rgbIn[2], 0.0, 1.0);
    // X and Z are divided by the D65 white point's X and Z so that white maps to 1 on every axis;
    // Y needs no division because white's Y is already 1.
    const double x = (0.4124564 * seen[0] + 0.3575761 * seen[1] + 0.1804375 * seen[2]) / 0.95047;
    const double y = 0.2126729 * seen[0] + 0.7151522 * seen[1] + 0.0721750 * seen[2];
    const double z = (0.0193339 * seen[0] + 0.1191920 * seen[1] + 0.9503041 * seen[2]) / 1.08883;
    // CIELAB's cube root, with a linear piece below (6/29)^3 = 216/24389 that keeps the slope
    // finite near black.
    const auto f
        = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double distance(const Matrix &vision, Rgb first, Rgb second)
{
    const Lab p = seenBy(vision, first);
    const Lab q = seenBy(vision, second);
    return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
}

// The colours that share a picture.
struct Picture
{
    const char *name;
    std::vector<Rgb> colours;
};

std::vector<Picture> pictures(const Palette &p)
{
    return {
        {"main",
            {White, Black, p.path, p.netForce, p.velocity, p.reference, p.probeNetForce,
                p.probeVelocity}},
        {"curvature",
            {White, Black, p.recordedRadius, p.predictedRadius, p.distance, p.startDistance,
                p.radiusFromDistance, p.turningPoint, p.maximumRadius}},
        {"orbit", {White, Black, p.orbit, p.orbitCircle, p.probeMark}},
        {"map", {Black, p.boundShade, p.escapingShade, p.criticalCurve, p.mapAxes}},
        {"graphs", {White, p.axis, p.strips[0], p.strips[1], p.strips[2], p.phase, p.cursor}},
        {"beside",
            {White, p.integrators[1], p.integrators[2], p.integrators[3], p.keptRuns[0],
                p.keptRuns[1], p.keptRuns[2]}},
    };
}

// The least distance between two different colours of the picture.
double leastDistance(const Matrix &vision, const Picture &picture)
{
    // With fewer than two distinct colours the loop never runs, so the result stays infinite and
    // passes any lower bound.
    double least = INFINITY;
    for (std::size_t i = 0; i < picture.colours.size(); ++i)
        for (std::size_t j = i + 1; j < picture.colours.size(); ++j)
            if (picture.colours[i] != picture.colours[j])
                least = std::min(least, distance(vision, picture.colours[i], picture.colours[j]));
    return least;
}

TEST(Palette, TheSimulationFindsTheDesignedVioletAndBlueOneColour)
{
    // Designed reference and netForce are only 4.1 apart for a deuteranope and 1.0 for a
    // protanope, while pure red and green stay 27.8 apart.
    EXPECT_NEAR(
        distance(Deuteranopia, DesignedPalette.reference, DesignedPalette.netForce), 4.1, 0.05);
    EXPECT_NEAR(
        distance(Protanopia, DesignedPalette.reference, DesignedPalette.netForce), 1.0, 0.05);
    EXPECT_NEAR(distance(Deuteranopia, rgb(255, 0, 0), rgb(0, 255, 0)), 27.8, 0.05);
}

TEST(Palette, DichromatsTellEverySafeColourOfAPictureApart)
{
    const std::vector<Picture> safe = pictures(paletteOf(ColourProfile::Safe));
    const std::vector<Picture> designed = pictures(DesignedPalette);
    // Both lists come from pictures in the same order, so index i names the same picture in each.
    for (std::size_t i = 0; i < safe.size(); ++i) {
        const double deuteranope = leastDistance(Deuteranopia, safe[i]);
        const double protanope = leastDistance(Protanopia, safe[i]);
        EXPECT_GE(deuteranope, 40) << safe[i].name;
        EXPECT_GE(protanope, 40) << safe[i].name;
        // The designed palette's distances are printed for comparison only and are never asserted.
        std::printf("%-9s safe: deuteranopia %5.1f protanopia %5.1f; designed: %5.1f %5.1f\n",
            safe[i].name, deuteranope, protanope, leastDistance(Deuteranopia, designed[i]),
            leastDistance(Protanopia, designed[i]));
    }
}

TEST(Palette, TheDefaultIsTheDesignedAndEveryWordNamesItsProfile)
{
    EXPECT_EQ(colourProfile(), ColourProfile::Default);
    EXPECT_EQ(&palette(), &paletteOf(ColourProfile::Default));
    EXPECT_EQ(palette().width(3), 3);
    for (const ColourProfile profile : ColourProfiles)
        EXPECT_EQ(colourProfileNamed(colourProfileWord(profile)), profile);
    // Only the exact words that colourProfileWord returns name a profile; "Safe" and the empty
    // string give nullopt.
    EXPECT_EQ(colourProfileNamed("Safe"), std::nullopt);
    EXPECT_EQ(colourProfileNamed(""), std::nullopt);
}

} // namespace
} // namespace kentrikh
