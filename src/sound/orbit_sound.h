#pragma once

// The orbit as sound: while a run goes, a tone whose pitch follows the particle's distance r
// from the centre, and a click wherever r turns (nearest to or farthest from the centre).
// The samples are mono 32-bit floats in [-1, 1], SampleRate of them a second:
//
//     f(r) = HighHz · sqrt(r / R),  held between LowHz = HighHz / 4 and HighHz
//
// where R is the radius the picture shows, 100 user units times the drawing scale. A particle
// at the picture's rim (or beyond it, escaping) sounds HighHz, one at R / 16 or nearer LowHz:
// two octaves, an octave for each factor of 4 in r. The run's range is not known while it
// goes, and what is heard matches what is seen: zooming out lowers every note with the
// picture. The distance, not the speed: the magnetic force does no work, so the energy fixes
// the speed by r alone (v² = 2E + K r²) and the speed would tell nothing r does not, while r
// is what the eye reads on the picture; with K = 0 the speed never changes at all though the
// particle circles off the centre, towards it and away.
//
// Each sample of the run sounds for the real time it covers (the timer's interval: 1, 4 or
// 16 ms at ×1, ×¼, ×1/16), so a slower run is the same melody stretched. The tone's phase
// runs on across pitch changes, and it fades in and out over RampSeconds, so neither a new
// pitch nor a start or a stop clicks. A turning point of r between samples k - 1 and k + 1
// (r's steps before and after sample k of opposite signs) is heard as a decaying burst of
// ClickSeconds added where sample k + 1 starts to sound.

#include <cstdint>
#include <vector>

namespace kentrikh {

class OrbitSound
{
public:
    static constexpr int SampleRate = 44100;
    static constexpr double LowHz = 220;
    static constexpr double HighHz = 880;
    static constexpr double ToneAmplitude = 0.25;
    static constexpr double ClickAmplitude = 0.5;
    static constexpr double ClickSeconds = 0.005;
    static constexpr double RampSeconds = 0.005;

    static double pitch(double r, double visibleRadius);

    // Sample of run time t at distance r sounding for the given real time, its samples added
    // at the end of out. A time before the last one heard starts a new run: no turning point
    // is looked for across the two.
    void follow(double t, double r, double visibleRadius, double seconds, std::vector<float> &out);
    // The run stopped: the tone fades out (its samples added to out) and the next sample
    // heard starts afresh. Nothing when it is silent already.
    void stop(std::vector<float> &out);
    bool sounding() const { return m_sounding; }

private:
    // count samples of the tone at m_hz, fading towards m_sounding, with what is left of a
    // click.
    void render(std::size_t count, std::vector<float> &out);

    bool m_sounding = false;
    double m_hz = LowHz;
    double m_phase = 0; // of the tone, in turns
    double m_level = 0; // of the fade in and out, 0 to 1
    double m_owed = 0; // the fraction of a sample the real time so far has not filled
    int m_clickLeft = 0; // samples of the click still to add
    std::uint32_t m_noise = 1;
    // The run's last two samples as heard: time and distances.
    int m_heard = 0;
    double m_lastT = 0;
    double m_lastR = 0;
    double m_lastStep = 0;
};

} // namespace kentrikh
