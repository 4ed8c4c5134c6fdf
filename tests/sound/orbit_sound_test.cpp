#include "sound/orbit_sound.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace kentrikh {
namespace {

constexpr double Radius = 100; // the picture's radius at scale 1
constexpr double TwoPi = 6.283185307179586;

// The samples of a run whose sample k (from 0) is at distance r(k), each sounding for the
// given milliseconds.
template<typename Distance>
std::vector<float> runOf(int samples, Distance r, double milliseconds = 1)
{
    OrbitSound sound;
    std::vector<float> out;
    for (int k = 0; k < samples; ++k)
        sound.follow(0.01 * k, r(k), Radius, milliseconds / 1000, out);
    return out;
}

// The frequency of what was generated, from its rising zero crossings (placed between
// samples by linear interpolation), past the fade-in.
double measuredHz(const std::vector<float> &samples)
{
    std::vector<double> crossings;
    for (std::size_t i = 1000; i < samples.size(); ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0)
            crossings.push_back(double(i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]));
    if (crossings.size() < 2)
        return 0;
    return double(crossings.size() - 1) * OrbitSound::SampleRate
        / (crossings.back() - crossings.front());
}

TEST(OrbitSound, PitchFollowsTheDistanceOverTwoOctavesAtEverySpeed)
{
    struct Case
    {
        double r;
        double hz;
    };
    for (const Case c : {Case {Radius / 16, 220}, Case {Radius / 4, 440}, Case {Radius, 880},
             Case {0, 220}, Case {Radius / 100, 220}, Case {5 * Radius, 880}}) {
        const std::vector<float> heard = runOf(1000, [&](int) { return c.r; });
        EXPECT_EQ(heard.size(), std::size_t(OrbitSound::SampleRate)) << "1000 samples of 1 ms";
        EXPECT_NEAR(measuredHz(heard), c.hz, 0.1) << "r = " << c.r;
    }
    // Slower, the same notes last longer.
    for (const double milliseconds : {4.0, 16.0}) {
        const std::vector<float> heard = runOf(
            250, [](int) { return Radius / 4; }, milliseconds);
        EXPECT_EQ(heard.size(), std::size_t(250 * milliseconds * 44.1));
        EXPECT_NEAR(measuredHz(heard), 440, 0.1) << milliseconds << " ms a sample";
    }
}

// Where the tone alone never reaches: only a click does.
std::vector<int> loudMilliseconds(const std::vector<float> &samples)
{
    std::vector<int> loud;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The sample of the run that sounds there: sample k starts at whole k · 44.1.
        const int ms = int(double(i + 1) * 1000 / OrbitSound::SampleRate - 1e-9);
        if (std::abs(samples[i]) > 1.05 * OrbitSound::ToneAmplitude
            && (loud.empty() || loud.back() != ms))
            loud.push_back(ms);
    }
    return loud;
}

TEST(OrbitSound, ClicksOnlyWhereTheDistanceTurns)
{
    // Out for 50 samples, in for 50, out again: turning at samples 50 and 100, heard from the
    // sample after each, over ClickSeconds.
    const auto zigzag = [](int k) { return 20.0 + (k <= 50 ? k : k <= 100 ? 100 - k : k - 100); };
    const std::vector<int> loud = loudMilliseconds(runOf(150, zigzag));
    ASSERT_FALSE(loud.empty());
    EXPECT_EQ(loud.front(), 51);
    for (const int ms : loud)
        EXPECT_TRUE((ms >= 51 && ms < 56) || (ms >= 101 && ms < 106)) << "a click at " << ms;
    EXPECT_NE(std::find(loud.begin(), loud.end(), 101), loud.end());

    // Outwards only, resting on the way, and a new run starting nearer: no turn.
    OrbitSound sound;
    std::vector<float> out;
    for (const double r : {10.0, 20.0, 20.0, 30.0})
        sound.follow(out.size(), r, Radius, 0.001, out);
    sound.follow(0, 5, Radius, 0.001, out);
    sound.follow(0.01, 6, Radius, 0.001, out);
    EXPECT_TRUE(loudMilliseconds(out).empty());
}

TEST(OrbitSound, ThePhaseRunsOnAcrossPitchChanges)
{
    // r doubled every 3 ms, half an octave up each time: a restarted phase would jump by up to
    // twice the amplitude.
    const std::vector<float> heard
        = runOf(18, [](int k) { return Radius / 16 * std::pow(2, k / 3); });
    const double steepest
        = OrbitSound::ToneAmplitude * TwoPi * OrbitSound::HighHz / OrbitSound::SampleRate;
    for (std::size_t i = 1; i < heard.size(); ++i)
        ASSERT_LE(std::abs(heard[i] - heard[i - 1]), 1.01 * steepest) << "at sample " << i;
}

TEST(OrbitSound, FadesOutWhenStoppedAndIsSilentThen)
{
    OrbitSound sound;
    std::vector<float> out;
    sound.stop(out);
    EXPECT_TRUE(out.empty()) << "nothing was sounding";
    for (int k = 0; k < 20; ++k)
        sound.follow(k, Radius, Radius, 0.001, out);
    const std::size_t before = out.size();
    sound.stop(out);
    EXPECT_FALSE(sound.sounding());
    const std::size_t fade = out.size() - before;
    EXPECT_LE(fade, std::size_t(OrbitSound::RampSeconds * OrbitSound::SampleRate) + 1);
    for (std::size_t i = before; i < out.size(); ++i) {
        const double left = double(out.size() - i) / double(fade);
        ASSERT_LE(std::abs(out[i]), OrbitSound::ToneAmplitude * left + 1e-6) << i;
    }
    sound.stop(out);
    EXPECT_EQ(out.size(), before + fade);
}

} // namespace
} // namespace kentrikh
