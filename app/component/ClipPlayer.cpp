#include "component/ClipPlayer.h"

#include "common/Log.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioDevice>
#include <QAudioSink>
#include <QFileInfo>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kTickMs = 40;
// How long a sound device may take past the clip's end to say it has played everything.
constexpr qint64 kDrainGraceMs = 1500;

qint16 toSample(float value)
{
    return qint16(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

// One frame of `buffer` (any sample format) as signed 16-bit samples, at most two channels.
void appendFrames(QByteArray& pcm, const QAudioBuffer& buffer, int channels)
{
    const QAudioFormat format = buffer.format();
    const int inChannels = format.channelCount();
    const qsizetype frames = buffer.frameCount();
    const qsizetype start = pcm.size();
    pcm.resize(start + frames * channels * qsizetype(sizeof(qint16)));
    auto* out = reinterpret_cast<qint16*>(pcm.data() + start);
    for (qsizetype f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            // A mono file played in stereo, or a file of more channels folded to its first two.
            const qsizetype at = f * inChannels + std::min(c, inChannels - 1);
            qint16 sample = 0;
            switch (format.sampleFormat()) {
            case QAudioFormat::UInt8:
                sample = qint16((int(buffer.constData<quint8>()[at]) - 128) << 8);
                break;
            case QAudioFormat::Int16:
                sample = buffer.constData<qint16>()[at];
                break;
            case QAudioFormat::Int32:
                sample = qint16(buffer.constData<qint32>()[at] >> 16);
                break;
            case QAudioFormat::Float:
                sample = toSample(buffer.constData<float>()[at]);
                break;
            default:
                break;
            }
            *out++ = sample;
        }
    }
}

}

// Hands the sink the decoded samples from a frame on, at the playback rate (a rate other than 1
// takes every rate-th frame, between two frames by their weighted mean).
class ClipPlayer::Feed : public QIODevice {
public:
    Feed(const QByteArray& pcm, int channels, double startFrame, double rate)
        : m_samples(reinterpret_cast<const qint16*>(pcm.constData()))
        , m_frames(pcm.size() / qsizetype(sizeof(qint16) * channels))
        , m_channels(channels)
        , m_cursor(startFrame)
        , m_rate(rate)
    {
        open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return true; }
    bool exhausted() const { return m_cursor >= double(m_frames); }
    qint64 bytesAvailable() const override
    {
        const double left = std::max(0.0, double(m_frames) - m_cursor) / m_rate;
        return qint64(std::ceil(left)) * m_channels * qint64(sizeof(qint16)) + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 frameBytes = m_channels * qint64(sizeof(qint16));
        const qint64 wanted = maxSize / frameBytes;
        auto* out = reinterpret_cast<qint16*>(data);
        qint64 written = 0;
        if (m_rate == 1.0) {
            const qint64 from = qint64(m_cursor);
            written = std::clamp<qint64>(m_frames - from, 0, wanted);
            if (written > 0)
                std::memcpy(out, m_samples + from * m_channels, size_t(written * frameBytes));
            m_cursor = double(from + written);
            return written * frameBytes;
        }
        while (written < wanted && m_cursor < double(m_frames)) {
            const qint64 at = qint64(m_cursor);
            const double weight = m_cursor - double(at);
            const qint64 next = std::min(at + 1, m_frames - 1);
            for (int c = 0; c < m_channels; ++c) {
                const double a = m_samples[at * m_channels + c];
                const double b = m_samples[next * m_channels + c];
                *out++ = qint16(std::lround(a + (b - a) * weight));
            }
            ++written;
            m_cursor += m_rate;
        }
        return written * frameBytes;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const qint16* m_samples;
    qint64 m_frames;
    int m_channels;
    double m_cursor;
    double m_rate;
};

ClipPlayer::ClipPlayer(QObject* parent)
    : QObject(parent)
{
    m_tick = new QTimer(this);
    m_tick->setInterval(kTickMs);
    m_tick->setTimerType(Qt::PreciseTimer);
    connect(m_tick, &QTimer::timeout, this, &ClipPlayer::onTick);
}

ClipPlayer::~ClipPlayer()
{
    stopOutput();
    dropDecoder();
}

void ClipPlayer::setSource(const QUrl& source)
{
    stopOutput();
    dropDecoder();
    m_pcm.clear();
    m_pcm.squeeze();
    m_clipCut = false;
    m_basePositionMs = 0;
    m_error = NoError;
    m_errorString.clear();
    const bool changed = source != m_source;
    m_source = source;
    setState(StoppedState);
    if (m_durationMs != 0) {
        m_durationMs = 0;
        emit durationChanged(0);
    }
    if (changed)
        emit sourceChanged(m_source);
    if (source.isEmpty()) {
        setStatus(NoMedia);
        return;
    }
    setStatus(LoadingMedia);
    auto* decoder = new QAudioDecoder(this);
    m_decoder = decoder;
    connect(decoder, &QAudioDecoder::bufferReady, this, [this, decoder] {
        if (decoder == m_decoder)
            takeDecodedBuffers();
    });
    connect(decoder, &QAudioDecoder::finished, this, [this, decoder] {
        if (decoder == m_decoder)
            onDecoded();
    });
    connect(decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this, [this, decoder](QAudioDecoder::Error) {
        if (decoder == m_decoder)
            onDecodeFailed(decoder->errorString());
    });
    // GStreamer hands some files (MP3) over only in a format asked for: one the sound devices take.
    QAudioFormat format;
    format.setSampleFormat(QAudioFormat::Int16);
    format.setChannelCount(2);
    format.setSampleRate(44100);
    decoder->setAudioFormat(format);
    decoder->setSource(source);
    decoder->start();
}

void ClipPlayer::takeDecodedBuffers()
{
    while (m_decoder && m_decoder->bufferAvailable()) {
        const QAudioBuffer buffer = m_decoder->read();
        if (!buffer.isValid() || m_clipCut)
            continue;
        if (!m_format.isValid() || m_pcm.isEmpty()) {
            m_format.setSampleFormat(QAudioFormat::Int16);
            m_format.setChannelCount(std::clamp(buffer.format().channelCount(), 1, 2));
            m_format.setSampleRate(buffer.format().sampleRate());
        }
        appendFrames(m_pcm, buffer, m_format.channelCount());
        if (totalFrames() * 1000 / std::max(1, m_format.sampleRate()) >= kMaxClipMs) {
            m_clipCut = true;
            applog::w(QStringLiteral("sound file: only the first %1 minutes are played: %2")
                          .arg(kMaxClipMs / 60000)
                          .arg(m_source.toLocalFile()));
        }
    }
}

void ClipPlayer::onDecoded()
{
    takeDecodedBuffers();
    dropDecoder();
    if (m_pcm.isEmpty() || !m_format.isValid()) {
        onDecodeFailed(QStringLiteral("the file holds no sound"));
        return;
    }
    m_durationMs = totalFrames() * 1000 / m_format.sampleRate();
    emit durationChanged(m_durationMs);
    m_basePositionMs = std::min(m_basePositionMs, m_durationMs);
    setStatus(LoadedMedia);
    // Asked to play while loading (or in the signal above).
    if (m_state == PlayingState && m_status == LoadedMedia && !m_tick->isActive())
        startOutput();
}

void ClipPlayer::onDecodeFailed(const QString& message)
{
    dropDecoder();
    m_pcm.clear();
    m_durationMs = 0;
    const bool missing = m_source.isLocalFile() && !QFileInfo::exists(m_source.toLocalFile());
    m_error = missing ? ResourceError : FormatError;
    m_errorString = message.isEmpty() ? QStringLiteral("the file cannot be played") : message;
    setState(StoppedState);
    setStatus(InvalidMedia);
    emit errorOccurred(m_error, m_errorString);
}

void ClipPlayer::dropDecoder()
{
    if (!m_decoder)
        return;
    QAudioDecoder* decoder = m_decoder;
    m_decoder = nullptr;
    decoder->disconnect(this);
    decoder->stop();
    // It may be the sender of the signal being handled.
    decoder->deleteLater();
}

void ClipPlayer::play()
{
    if (m_status == NoMedia || m_status == InvalidMedia)
        return;
    if (m_status == EndOfMedia) {
        m_basePositionMs = 0;
        setStatus(LoadedMedia);
    }
    if (m_state == PlayingState)
        return;
    setState(PlayingState);
    if (m_status == LoadedMedia && m_state == PlayingState)
        startOutput();
}

void ClipPlayer::pause()
{
    if (m_status == NoMedia || m_status == InvalidMedia || m_state == PausedState)
        return;
    if (m_state == PlayingState)
        m_basePositionMs = position();
    stopOutput();
    if (m_status == EndOfMedia) {
        m_basePositionMs = 0;
        setStatus(LoadedMedia);
    }
    setState(PausedState);
}

void ClipPlayer::stop()
{
    stopOutput();
    const bool moved = m_basePositionMs != 0;
    m_basePositionMs = 0;
    // A stopped clip says nothing: owners stop their players as they go away.
    if (m_state == StoppedState)
        return;
    setState(StoppedState);
    if (moved)
        emit positionChanged(0);
}

qint64 ClipPlayer::position() const
{
    qint64 ms = m_basePositionMs;
    if (m_tick->isActive())
        ms += qint64(double(m_clock.elapsed()) * m_rate);
    return m_durationMs > 0 ? std::min(ms, m_durationMs) : ms;
}

void ClipPlayer::setPosition(qint64 positionMs)
{
    positionMs = std::max<qint64>(0, positionMs);
    if (m_durationMs > 0)
        positionMs = std::min(positionMs, m_durationMs);
    const bool running = m_tick->isActive();
    stopOutput();
    m_basePositionMs = positionMs;
    if (m_status == EndOfMedia)
        setStatus(LoadedMedia);
    if (running)
        startOutput();
    emit positionChanged(positionMs);
}

void ClipPlayer::setPlaybackRate(qreal rate)
{
    if (!(rate > 0.0) || rate == m_rate)
        return;
    const bool running = m_tick->isActive();
    if (running) {
        m_basePositionMs = position();
        stopOutput();
    }
    m_rate = std::clamp(rate, 0.25, 4.0);
    if (running)
        startOutput();
}

qint64 ClipPlayer::totalFrames() const
{
    const int channels = m_format.isValid() ? m_format.channelCount() : 1;
    return m_pcm.size() / qsizetype(sizeof(qint16) * channels);
}

qint64 ClipPlayer::framesAt(qint64 positionMs) const
{
    return std::min(totalFrames(), positionMs * m_format.sampleRate() / 1000);
}

void ClipPlayer::startOutput()
{
    stopOutput();
    m_clock.start();
    m_tick->start();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(m_format))
        return;
    m_feed = new Feed(m_pcm, m_format.channelCount(), double(framesAt(m_basePositionMs)), m_rate);
    m_sink = new QAudioSink(device, m_format, this);
    m_sink->start(m_feed);
    if (m_sink->error() != QAudio::NoError) {
        applog::w(QStringLiteral("sound output: the device refused the clip (%1); it runs silently").arg(int(m_sink->error())));
        delete m_sink;
        m_sink = nullptr;
        delete m_feed;
        m_feed = nullptr;
    }
}

void ClipPlayer::stopOutput()
{
    m_tick->stop();
    if (m_sink) {
        m_sink->stop();
        delete m_sink;
        m_sink = nullptr;
    }
    delete m_feed;
    m_feed = nullptr;
}

void ClipPlayer::onTick()
{
    const qint64 elapsed = qint64(double(m_clock.elapsed()) * m_rate);
    const qint64 at = m_basePositionMs + elapsed;
    emit positionChanged(std::min(at, m_durationMs));
    if (at < m_durationMs || m_state != PlayingState)
        return;
    // The sound device has the last samples: the clip ends when it has played them.
    if (m_sink && m_feed && !(m_feed->exhausted() && m_sink->state() != QAudio::ActiveState)
        && at < m_durationMs + qint64(double(kDrainGraceMs) * m_rate))
        return;
    reachEnd();
}

void ClipPlayer::reachEnd()
{
    stopOutput();
    m_basePositionMs = m_durationMs;
    setState(StoppedState);
    setStatus(EndOfMedia);
}

void ClipPlayer::setState(PlaybackState state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit playbackStateChanged(state);
}

void ClipPlayer::setStatus(MediaStatus status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit mediaStatusChanged(status);
}
