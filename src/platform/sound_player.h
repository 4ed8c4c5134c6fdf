#pragma once

// Sound on the machine's default output: mono samples in [-1, 1] played one after another as
// they come, never waiting for the device. What does not fit in its buffer (a burst of
// samples made faster than real time, say) is dropped.

#include <QByteArray>
#include <memory>
#include <vector>

class QAudioSink;
class QIODevice;

namespace kentrikh {

class SoundPlayer
{
public:
    // A player at sampleRate samples a second; null when the machine has no sound output or
    // the output takes no 16-bit mono sound at that rate.
    static std::unique_ptr<SoundPlayer> open(int sampleRate);
    ~SoundPlayer();

    void play(const std::vector<float> &samples);

private:
    explicit SoundPlayer(std::unique_ptr<QAudioSink> sink);

    std::unique_ptr<QAudioSink> m_sink;
    QIODevice *m_device = nullptr;
    QByteArray m_bytes;
};

} // namespace kentrikh
