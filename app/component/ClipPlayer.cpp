#include "component/ClipPlayer.h"

#include "common/Log.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QFileInfo>
#include <QIODevice>
#include <QMediaDevices>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

constexpr int kTickMs = 40;
// The pipeline's messages are read this often while it loads, then with the clock's tick.
constexpr int kLoadPollMs = 5;
constexpr int kPlayPollMs = 40;
// A sound device whose played time has not moved for this long, with sound still to play, is
// stuck: the clip ends without it.
constexpr qint64 kStuckSinkMs = 2000;
// The decoded buffers the pipeline may hold ready before it waits for the player (a decoder's
// buffer is a few hundredths of a second of sound).
constexpr int kQueuedBuffers = 32;
constexpr gint64 kNsPerMs = 1000000;
// A sink idle this long after its start, with samples still to come, ran dry.
constexpr qint64 kStarvedMs = 500;
// How often the output thread tells what the device has played.
constexpr int kWatchMs = 10;

ClipPlayer* g_playing = nullptr;

bool initGstreamer()
{
    static const bool ready = [] {
        GError* error = nullptr;
        if (gst_init_check(nullptr, nullptr, &error))
            return true;
        applog::e(QStringLiteral("sound: GStreamer cannot start: %1")
                      .arg(error ? QString::fromUtf8(error->message) : QString()));
        if (error)
            g_error_free(error);
        return false;
    }();
    return ready;
}

}

// Hands the sink the player's samples at the playback rate, on the output thread.
class ClipPlayer::Feed : public QIODevice {
public:
    explicit Feed(ClipPlayer* player)
        : m_player(player)
    {
        open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        // There is always more to come: a sink that finds nothing for a moment asks again, and
        // past the clip's end it plays silence until the clip's last sound has been heard.
        return qint64(m_player->m_format.bytesForDuration(1000000)) + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override { return m_player->feedDevice(data, maxSize); }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    ClipPlayer* m_player;
};

// The sound device, fed from a thread of its own: it asks for samples every few milliseconds,
// whatever the window's thread is doing. Its sink is made, run, stopped and deleted on that
// thread; the player reads what it played from the values published here.
class ClipPlayer::Output : public QObject {
public:
    Output(ClipPlayer* player, const QAudioDevice& device, const QAudioFormat& format)
        : m_player(player)
        , m_device(device)
        , m_format(format)
    {
    }

    // On the output thread: false (and nothing left open) when the device refused the clip.
    bool open()
    {
        m_feed = new Feed(m_player);
        m_sink = new QAudioSink(m_device, m_format);
        m_sink->start(m_feed);
        if (m_sink->error() != QAudio::NoError) {
            m_error = int(m_sink->error());
            close();
            return false;
        }
        m_watch = new QTimer;
        m_watch->setInterval(kWatchMs);
        m_watch->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_watch, &QTimer::timeout, m_watch, [this] { publish(); });
        m_watch->start();
        publish();
        return true;
    }

    // On the output thread.
    void close()
    {
        delete m_watch;
        m_watch = nullptr;
        if (m_sink)
            m_sink->stop();
        delete m_sink;
        m_sink = nullptr;
        delete m_feed;
        m_feed = nullptr;
    }

    int error() const { return m_error; }
    qint64 processedUs() const { return m_processedUs.load(); }
    bool idle() const { return m_idle.load(); }

private:
    void publish()
    {
        m_processedUs = m_sink->processedUSecs();
        m_idle = m_sink->state() == QAudio::IdleState;
    }

    ClipPlayer* m_player;
    QAudioDevice m_device;
    QAudioFormat m_format;
    QAudioSink* m_sink = nullptr;
    Feed* m_feed = nullptr;
    QTimer* m_watch = nullptr;
    int m_error = 0;
    std::atomic<qint64> m_processedUs = 0;
    std::atomic<bool> m_idle = false;
};

ClipPlayer::ClipPlayer(QObject* parent)
    : QObject(parent)
{
    m_tick = new QTimer(this);
    m_tick->setInterval(kTickMs);
    m_tick->setTimerType(Qt::PreciseTimer);
    connect(m_tick, &QTimer::timeout, this, &ClipPlayer::onTick);
    m_poll = new QTimer(this);
    connect(m_poll, &QTimer::timeout, this, &ClipPlayer::pollPipeline);
}

ClipPlayer::~ClipPlayer()
{
    if (g_playing == this)
        g_playing = nullptr;
    stopOutput();
    closePipeline();
}

void ClipPlayer::setSource(const QUrl& source)
{
    stopOutput();
    closePipeline();
    m_format = QAudioFormat();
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
    openPipeline();
}

void ClipPlayer::openPipeline()
{
    closePipeline();
    if (!initGstreamer()) {
        onDecodeFailed(QStringLiteral("GStreamer cannot start"));
        return;
    }
    GError* error = nullptr;
    // Any file's sound as 16-bit samples, one or two channels, at the file's own sample rate.
    GstElement* audio = gst_parse_bin_from_description(
        "audioconvert ! audioresample ! appsink name=out "
        "caps=\"audio/x-raw,format=S16LE,layout=interleaved,channels=[1,2]\" sync=false",
        TRUE, &error);
    if (!audio) {
        onDecodeFailed(error ? QString::fromUtf8(error->message) : QStringLiteral("no audio converter"));
        if (error)
            g_error_free(error);
        return;
    }
    GstElement* pipeline = gst_element_factory_make("playbin", nullptr);
    if (!pipeline) {
        gst_object_unref(audio);
        onDecodeFailed(QStringLiteral("GStreamer has no playbin"));
        return;
    }
    m_appSink = gst_bin_get_by_name(GST_BIN(audio), "out");
    gst_app_sink_set_max_buffers(GST_APP_SINK(m_appSink), kQueuedBuffers);
    gst_app_sink_set_drop(GST_APP_SINK(m_appSink), FALSE);
    // Only the sound is decoded (no pictures, no subtitles).
    constexpr guint kPlayFlagAudio = 1U << 1;
    g_object_set(pipeline, "uri", m_source.toEncoded().constData(), "audio-sink", audio, "flags",
        kPlayFlagAudio, nullptr);
    m_pipeline = pipeline;
    m_pipelineReady = false;
    {
        QMutexLocker lock(&m_samples);
        m_streamEnded = false;
        m_streamBroken = false;
        m_pending.clear();
        m_pendingStartMs = 0;
        m_cursor = 0;
    }
    // The app sink runs unsynchronised: playing, the pipeline decodes until its queue is full.
    if (gst_element_set_state(m_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        // The reason is on the bus.
        pollPipeline();
        if (m_pipeline && !m_pipelineReady)
            onDecodeFailed(QStringLiteral("the file cannot be played"));
        return;
    }
    m_poll->start(kLoadPollMs);
}

void ClipPlayer::closePipeline()
{
    // The device is never fed from a pipeline that goes.
    Q_ASSERT(!m_output);
    m_poll->stop();
    {
        QMutexLocker lock(&m_samples);
        m_pending.clear();
        m_pending.squeeze();
        m_cursor = 0;
    }
    if (!m_pipeline)
        return;
    GstElement* pipeline = m_pipeline;
    GstElement* appSink = m_appSink;
    m_pipeline = nullptr;
    m_appSink = nullptr;
    m_pipelineReady = false;
    // Setting it to NULL wakes a decoder waiting for room in the queue and joins its threads.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(appSink);
    gst_object_unref(pipeline);
}

void ClipPlayer::pollPipeline()
{
    if (!m_pipeline)
        return;
    GstBus* bus = gst_element_get_bus(m_pipeline);
    while (m_pipeline) {
        GstMessage* message = gst_bus_pop(bus);
        if (!message)
            break;
        switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_ERROR: {
            GError* error = nullptr;
            gchar* debug = nullptr;
            gst_message_parse_error(message, &error, &debug);
            const QString text = error ? QString::fromUtf8(error->message) : QString();
            if (error)
                g_error_free(error);
            g_free(debug);
            if (!m_pipelineReady) {
                onDecodeFailed(text);
            } else {
                // What was decoded plays; the clip ends there.
                applog::w(QStringLiteral("sound file: decoding stopped (%1): %2")
                              .arg(text, m_source.toLocalFile()));
                QMutexLocker lock(&m_samples);
                m_streamBroken = true;
                m_streamEnded = true;
            }
            break;
        }
        case GST_MESSAGE_ASYNC_DONE:
            if (GST_MESSAGE_SRC(message) == GST_OBJECT(m_pipeline) && !m_pipelineReady)
                onPipelineReady();
            break;
        case GST_MESSAGE_DURATION_CHANGED:
            if (m_pipelineReady) {
                gint64 ns = -1;
                if (gst_element_query_duration(m_pipeline, GST_FORMAT_TIME, &ns) && ns > 0
                    && ns / kNsPerMs != m_durationMs) {
                    m_durationMs = ns / kNsPerMs;
                    emit durationChanged(m_durationMs);
                }
            }
            break;
        default:
            break;
        }
        gst_message_unref(message);
    }
    gst_object_unref(bus);
    if (m_pipeline && m_pipelineReady)
        beginOutputWhenDecoded();
}

void ClipPlayer::onPipelineReady()
{
    m_pipelineReady = true;
    m_poll->setInterval(kPlayPollMs);
    GstPad* pad = gst_element_get_static_pad(m_appSink, "sink");
    GstCaps* caps = pad ? gst_pad_get_current_caps(pad) : nullptr;
    int rate = 0;
    int channels = 0;
    if (caps && gst_caps_get_size(caps) > 0) {
        const GstStructure* structure = gst_caps_get_structure(caps, 0);
        gst_structure_get_int(structure, "rate", &rate);
        gst_structure_get_int(structure, "channels", &channels);
    }
    if (caps)
        gst_caps_unref(caps);
    if (pad)
        gst_object_unref(pad);
    if (rate <= 0 || channels < 1 || channels > 2) {
        onDecodeFailed(QStringLiteral("the file holds no sound"));
        return;
    }
    m_format.setSampleFormat(QAudioFormat::Int16);
    m_format.setChannelCount(channels);
    m_format.setSampleRate(rate);

    if (m_status == LoadingMedia) {
        gint64 ns = -1;
        if (gst_element_query_duration(m_pipeline, GST_FORMAT_TIME, &ns) && ns > 0) {
            m_durationMs = ns / kNsPerMs;
            emit durationChanged(m_durationMs);
        }
        if (m_durationMs > 0)
            m_basePositionMs = std::min(m_basePositionMs, m_durationMs);
        setStatus(LoadedMedia);
        // Signals above may have changed everything.
        if (!m_pipeline || !m_pipelineReady)
            return;
    }
    if (m_state == PlayingState) {
        if (!m_tick->isActive())
            startOutput();
    } else if (m_state == StoppedState) {
        // Loaded to know its length: nothing is decoded until it plays.
        closePipeline();
    }
}

void ClipPlayer::onDecodeFailed(const QString& message)
{
    stopOutput();
    closePipeline();
    m_durationMs = 0;
    const bool missing = m_source.isLocalFile() && !QFileInfo::exists(m_source.toLocalFile());
    m_error = missing ? ResourceError : FormatError;
    m_errorString = message.isEmpty() ? QStringLiteral("the file cannot be played") : message;
    setState(StoppedState);
    setStatus(InvalidMedia);
    emit errorOccurred(m_error, m_errorString);
}

void ClipPlayer::seekPipeline(qint64 positionMs)
{
    // The output thread takes no samples of the old place meanwhile.
    QMutexLocker lock(&m_samples);
    m_pending.clear();
    m_cursor = 0;
    m_pendingStartMs = positionMs;
    m_streamEnded = m_streamBroken;
    if (!m_pipeline || !m_pipelineReady || m_streamBroken)
        return;
    // Flushing empties the queue at once; the decoder starts again from the place asked.
    gst_element_seek_simple(m_pipeline, GST_FORMAT_TIME,
        GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), positionMs * kNsPerMs);
}

bool ClipPlayer::takeSample()
{
    if (!m_appSink || !m_pipelineReady || m_streamEnded)
        return false;
    GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(m_appSink), 0);
    if (!sample) {
        if (gst_app_sink_is_eos(GST_APP_SINK(m_appSink)))
            m_streamEnded = true;
        return false;
    }
    const qint64 previousEndMs = m_pendingStartMs
        + qint64(double(m_pending.size() / m_format.bytesPerFrame()) * 1000.0 / m_format.sampleRate());
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstMapInfo map;
    if (buffer && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        const qsizetype usable = qsizetype(map.size) - qsizetype(map.size) % m_format.bytesPerFrame();
        m_pending = QByteArray(reinterpret_cast<const char*>(map.data), usable);
        gst_buffer_unmap(buffer, &map);
        m_pendingStartMs
            = GST_BUFFER_PTS_IS_VALID(buffer) ? qint64(GST_BUFFER_PTS(buffer) / kNsPerMs) : previousEndMs;
    } else {
        m_pending.clear();
    }
    gst_sample_unref(sample);
    return true;
}

bool ClipPlayer::exhausted() const
{
    QMutexLocker lock(&m_samples);
    return exhaustedLocked();
}

bool ClipPlayer::exhaustedLocked() const
{
    return m_streamEnded && m_cursor >= double(m_pending.size() / std::max(1, m_format.bytesPerFrame()));
}

qint64 ClipPlayer::readFrames(qint16* out, qint64 frames)
{
    const int channels = m_format.channelCount();
    qint64 written = 0;
    while (written < frames) {
        const qint64 pendingFrames = m_pending.size() / m_format.bytesPerFrame();
        if (m_cursor >= double(pendingFrames)) {
            const double over = m_cursor - double(pendingFrames);
            if (!takeSample())
                break;
            m_cursor = over;
            continue;
        }
        const auto* samples = reinterpret_cast<const qint16*>(m_pending.constData());
        if (m_rate == 1.0) {
            const qint64 from = qint64(m_cursor);
            const qint64 count = std::min(frames - written, pendingFrames - from);
            std::memcpy(out + written * channels, samples + from * channels,
                size_t(count * m_format.bytesPerFrame()));
            written += count;
            m_cursor = double(from + count);
            continue;
        }
        // Every rate-th frame, between two frames by their weighted mean.
        while (written < frames && m_cursor < double(pendingFrames)) {
            const qint64 at = qint64(m_cursor);
            const double weight = m_cursor - double(at);
            const qint64 next = std::min(at + 1, pendingFrames - 1);
            for (int c = 0; c < channels; ++c) {
                const double a = samples[at * channels + c];
                const double b = samples[next * channels + c];
                out[written * channels + c] = qint16(std::lround(a + (b - a) * weight));
            }
            ++written;
            m_cursor += m_rate;
        }
    }
    return written;
}

qint64 ClipPlayer::feedDevice(char* data, qint64 maxSize)
{
    QMutexLocker lock(&m_samples);
    const qint64 frameBytes = m_format.bytesPerFrame();
    const qint64 frames = maxSize / frameBytes;
    qint64 bytes = readFrames(reinterpret_cast<qint16*>(data), frames) * frameBytes;
    m_sinkBytes += bytes;
    if (bytes > 0)
        m_soundEndBytes = m_sinkBytes.load();
    if (bytes < frames * frameBytes && exhaustedLocked()) {
        // A device left without sound stops telling truly how much it has played, and one
        // closed drops what it still holds; silence keeps it going until the end is heard.
        std::memset(data + bytes, 0, size_t(frames * frameBytes - bytes));
        m_sinkBytes += frames * frameBytes - bytes;
        bytes = frames * frameBytes;
    }
    return bytes;
}

void ClipPlayer::skipTo(qint64 positionMs)
{
    QMutexLocker lock(&m_samples);
    while (true) {
        const qint64 pendingFrames = m_pending.size() / std::max(1, m_format.bytesPerFrame());
        const double target = double(positionMs - m_pendingStartMs) * m_format.sampleRate() / 1000.0;
        if (target < double(pendingFrames)) {
            m_cursor = std::max(m_cursor, target);
            return;
        }
        m_cursor = double(pendingFrames);
        if (!takeSample())
            return;
        m_cursor = 0;
    }
}

qint64 ClipPlayer::outputPosition() const
{
    QMutexLocker lock(&m_samples);
    if (!m_format.isValid())
        return m_pendingStartMs;
    return m_pendingStartMs + qint64(m_cursor * 1000.0 / m_format.sampleRate());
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
    // One sound at a time: the one playing stops.
    if (g_playing && g_playing != this)
        g_playing->stop();
    g_playing = this;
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
    // A clip still loading finishes that (it learns its length), then stops decoding.
    if (m_status != LoadingMedia)
        closePipeline();
    const bool moved = m_basePositionMs != 0;
    m_basePositionMs = 0;
    // A stopped clip says nothing: owners stop their players as they go away.
    if (m_state == StoppedState)
        return;
    setState(StoppedState);
    if (moved)
        emit positionChanged(0);
}

qint64 ClipPlayer::clockPosition() const
{
    qint64 ms = m_basePositionMs;
    if (m_tick->isActive())
        ms += qint64(double(m_clock.elapsed()) * m_rate);
    return ms;
}

qint64 ClipPlayer::position() const
{
    const qint64 ms = clockPosition();
    return m_durationMs > 0 ? std::min(ms, m_durationMs) : ms;
}

void ClipPlayer::setPosition(qint64 positionMs)
{
    positionMs = std::max<qint64>(0, positionMs);
    if (m_durationMs > 0)
        positionMs = std::min(positionMs, m_durationMs);
    const bool running = m_tick->isActive();
    if (running && m_output) {
        // The sound device keeps what it was given (it is heard) and goes on with the sound from
        // the place asked: a new device would drop what the old one had not yet played.
        seekPipeline(positionMs);
        restartClock(positionMs);
        emit positionChanged(positionMs);
        return;
    }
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
    if (running && m_output) {
        // The samples go on at the new rate into the same device.
        restartClock(position());
        QMutexLocker lock(&m_samples);
        m_rate = std::clamp(rate, 0.25, 4.0);
        return;
    }
    if (running) {
        m_basePositionMs = position();
        stopOutput();
    }
    QMutexLocker lock(&m_samples);
    m_rate = std::clamp(rate, 0.25, 4.0);
    lock.unlock();
    if (running)
        startOutput();
}

void ClipPlayer::restartClock(qint64 positionMs)
{
    m_basePositionMs = positionMs;
    m_shownMs = positionMs;
    m_clock.start();
}

void ClipPlayer::startOutput()
{
    stopOutput();
    if (!m_pipeline) {
        // Decoded again from the place asked; the output starts once it is loaded.
        openPipeline();
        return;
    }
    if (!m_pipelineReady)
        return;
    if (outputPosition() != m_basePositionMs)
        seekPipeline(m_basePositionMs);
    // A sink that finds nothing to play at its start waits for good: it starts with samples at hand.
    m_waitingForSamples = true;
    m_poll->start(kLoadPollMs);
    beginOutputWhenDecoded();
}

void ClipPlayer::beginOutputWhenDecoded()
{
    if (!m_waitingForSamples)
        return;
    {
        QMutexLocker lock(&m_samples);
        const qint64 pendingFrames = m_pending.size() / m_format.bytesPerFrame();
        if (m_cursor >= double(pendingFrames) && !m_streamEnded) {
            if (!takeSample() && !m_streamEnded)
                return;
            m_cursor = 0;
        }
    }
    m_waitingForSamples = false;
    m_poll->setInterval(kPlayPollMs);
    m_shownMs = m_basePositionMs;
    m_clock.start();
    m_tick->start();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(m_format))
        return;
    m_sinkBytes = 0;
    m_soundEndBytes = 0;
    m_sinkPlayedUs = -1;
    m_sinkMoved.invalidate();
    auto* thread = new QThread;
    thread->setObjectName(QStringLiteral("clip sound"));
    auto* output = new Output(this, device, m_format);
    output->moveToThread(thread);
    thread->start();
    bool opened = false;
    // The window waits for the device to open, as it did when it fed it itself; from then on
    // the device is fed without it.
    QMetaObject::invokeMethod(output, [output, &opened] { opened = output->open(); }, Qt::BlockingQueuedConnection);
    if (!opened) {
        applog::w(QStringLiteral("sound output: the device refused the clip (%1); it runs silently")
                      .arg(output->error()));
        thread->quit();
        thread->wait();
        delete output;
        delete thread;
        return;
    }
    m_output = output;
    m_outputThread = thread;
}

void ClipPlayer::stopOutput()
{
    m_waitingForSamples = false;
    m_tick->stop();
    if (!m_output)
        return;
    Output* output = std::exchange(m_output, nullptr);
    QThread* thread = std::exchange(m_outputThread, nullptr);
    QMetaObject::invokeMethod(output, [output] { output->close(); }, Qt::BlockingQueuedConnection);
    thread->quit();
    thread->wait();
    delete output;
    delete thread;
}

void ClipPlayer::onTick()
{
    pollPipeline();
    if (!m_tick->isActive())
        return;
    const qint64 at = clockPosition();
    if (!m_output)
        skipTo(at);
    if (m_output && m_output->idle() && !exhausted() && m_clock.elapsed() > kStarvedMs) {
        // The sink ran dry before the decoder caught up (a machine under load) and waits for
        // good: it starts again from the clock's place.
        m_basePositionMs = position();
        startOutput();
        return;
    }
    qint64 shown = m_durationMs > 0 ? std::min(at, m_durationMs) : at;
    if (m_state == PlayingState && exhausted()) {
        // Every sample went out: the clip ends when its last one is heard.
        const qint64 lastMs = outputPosition();
        shown = std::min(shown, lastMs);
        if (at >= lastMs && soundPlayedOut()) {
            reachEnd();
            return;
        }
    }
    m_shownMs = std::max(m_shownMs, shown);
    emit positionChanged(shown);
}

bool ClipPlayer::soundPlayedOut()
{
    if (!m_output)
        return true;
    // The device plays what it was given some time after taking it: the clip ends when its
    // played time reaches the length of all the sound handed to it.
    const qint64 playedUs = m_output->processedUs();
    const qint64 givenUs = m_soundEndBytes / m_format.bytesPerFrame() * 1000000 / m_format.sampleRate();
    if (playedUs >= givenUs)
        return true;
    if (playedUs != m_sinkPlayedUs) {
        m_sinkPlayedUs = playedUs;
        m_sinkMoved.start();
        return false;
    }
    return m_sinkMoved.isValid() && m_sinkMoved.elapsed() > kStuckSinkMs;
}

void ClipPlayer::reachEnd()
{
    // The length the decoder found, where the file's own said otherwise.
    const qint64 lastMs = std::max(outputPosition(), m_shownMs);
    stopOutput();
    closePipeline();
    if (lastMs > 0 && lastMs != m_durationMs) {
        m_durationMs = lastMs;
        emit durationChanged(m_durationMs);
    }
    m_basePositionMs = m_durationMs;
    emit positionChanged(m_durationMs);
    setState(StoppedState);
    setStatus(EndOfMedia);
}

void ClipPlayer::setState(PlaybackState state)
{
    if (m_state == state)
        return;
    m_state = state;
    if (state != PlayingState && g_playing == this)
        g_playing = nullptr;
    emit playbackStateChanged(state);
}

void ClipPlayer::setStatus(MediaStatus status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit mediaStatusChanged(status);
}
