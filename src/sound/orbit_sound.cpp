#include "sound/orbit_sound.h"

#include <algorithm>
#include <cmath>

namespace kentrikh {

namespace {

constexpr double TwoPi = 6.283185307179586;
constexpr int RampSamples = int(OrbitSound::RampSeconds * OrbitSound::SampleRate);
constexpr int ClickSamples = int(OrbitSound::ClickSeconds * OrbitSound::SampleRate);

} // namespace

double OrbitSound::pitch(double r, double visibleRadius)
{
    // Also r = 0 (a Foucault run through the centre) and a NaN sound the lowest note.
    if (!(r > 0) || !(visibleRadius > 0))
        return LowHz;
    return std::clamp(HighHz * std::sqrt(r / visibleRadius), LowHz, HighHz);
}

void OrbitSound::follow(
    double t, double r, double visibleRadius, double seconds, std::vector<float> &out)
{
    if (m_heard > 0 && t < m_lastT)
        m_heard = 0;
    const double step = r - m_lastR;
    if (m_heard >= 2 && step * m_lastStep < 0)
        m_clickLeft = ClickSamples;
    // A run that rests (r the same) has not turned yet.
    if (m_heard > 0 && step != 0)
        m_lastStep = step;
    m_heard = std::min(m_heard + 1, 2);
    m_lastT = t;
    m_lastR = r;
    m_sounding = true;

    const double exact = std::max(seconds, 0.0) * SampleRate + m_owed;
    // Sums of a millisecond's 44.1 samples land a rounding below a whole number.
    const double count = std::floor(exact + 1e-6);
    m_owed = exact - count;
    m_hz = pitch(r, visibleRadius);
    render(std::size_t(count), out);
}

void OrbitSound::stop(std::vector<float> &out)
{
    if (!m_sounding)
        return;
    m_sounding = false;
    render(std::size_t(std::ceil(m_level * RampSamples)), out);
    m_level = 0;
    m_clickLeft = 0;
    m_heard = 0;
    m_owed = 0;
}

void OrbitSound::render(std::size_t count, std::vector<float> &out)
{
    const double target = m_sounding ? 1 : 0;
    const double increment = m_hz / SampleRate;
    out.reserve(out.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        m_level += std::clamp(target - m_level, -1.0 / RampSamples, 1.0 / RampSamples);
        double value = ToneAmplitude * m_level * std::sin(TwoPi * m_phase);
        m_phase += increment;
        m_phase -= std::floor(m_phase);
        if (m_clickLeft > 0) {
            // A burst of noise (xorshift: the same clicks on every machine) dying away.
            m_noise ^= m_noise << 13;
            m_noise ^= m_noise >> 17;
            m_noise ^= m_noise << 5;
            const double noise = double(m_noise) / 2147483648.0 - 1;
            value += ClickAmplitude * noise * double(m_clickLeft) / ClickSamples;
            --m_clickLeft;
        }
        out.push_back(float(std::clamp(value, -1.0, 1.0)));
    }
}

} // namespace kentrikh
