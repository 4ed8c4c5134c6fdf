/*
 * Opens the default audio output for 16-bit mono at the given rate, with a half-second buffer, and
 * pushes samples into it without blocking. play() converts floats to int16 and writes only as many
 * as fit at that moment.
 */
#include "platform/sound_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kentrikh {

namespace {

// Room for bursts: the ticks of a late display frame come together.
constexpr double BufferSeconds = 0.5;

} // namespace

std::unique_ptr<SoundPlayer> SoundPlayer::open(int sampleRate)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return nullptr;
    auto sink = std::make_unique<QAudioSink>(device, format);
    // The duration is in microseconds: at 44100 Hz, 0.5 s is 22050 samples, 44100 bytes.
    sink->setBufferSize(format.bytesForDuration(qint64(BufferSeconds * 1e6)));
    std::unique_ptr<SoundPlayer> player(new SoundPlayer(std::move(sink)));
    // A sink that cannot start gives no device, and then no player.
    if (!player->m_device)
        return nullptr;
    return player;
}

SoundPlayer::SoundPlayer(std::unique_ptr<QAudioSink> sink)
    : m_sink(std::move(sink))
    , m_device(m_sink->start())
{
}

SoundPlayer::~SoundPlayer()
{
    m_sink->stop();
}

void SoundPlayer::play(const std::vector<float> &samples)
{
    // Two bytes per sample: with 1000 bytes free and 800 samples, 500 are written and 300 dropped.
    const qsizetype fits = std::min(qsizetype(samples.size()), m_sink->bytesFree() / 2);
    m_bytes.resize(fits * 2);
    auto *to = reinterpret_cast<std::int16_t *>(m_bytes.data());
    for (qsizetype i = 0; i < fits; ++i)
        to[i] = std::int16_t(std::lround(std::clamp(samples[std::size_t(i)], -1.0f, 1.0f) * 32767));
    m_device->write(m_bytes);
}

} // namespace kentrikh
