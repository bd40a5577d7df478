/*
 * Test doubles for the speech layer. A recogniser records the request and handler it is given and
 * lets a test push results, errors or empty callbacks into that handler. A microphone fake counts
 * tap and start/stop calls and forwards chunks only while a tap is installed. A WAV-file input
 * decodes 16-bit PCM into memory and streams it into the tap from its own thread. Counters and
 * captured objects are public fields so tests can assert on them directly, and FakeRecognizer's
 * helpers call the last stored handler, so startTask must have run before any of them.
 */
#pragma once

#include "speech/SpeechTypes.h"

#include <QFile>
#include <QtEndian>
#include <atomic>
#include <thread>

namespace speechtest {

// Each finish() increments the int it was given, so the recogniser owning that counter sees how
// many of its tasks were finished; the pointer must outlive the task.
class FakeTask : public speech::RecognitionTask
{
public:
    explicit FakeTask(int* finishes)
        : m_finishes(finishes)
    {
    }
    void finish() override { ++*m_finishes; }

private:
    int* m_finishes;
};

// A recogniser whose results the test hands in.
class FakeRecognizer : public speech::SpeechRecognizer
{
public:
    explicit FakeRecognizer(QString locale = "en-US")
        : m_locale(std::move(locale))
    {
    }
    QString localeName() const override { return m_locale; }
    // Keeps only the latest request and handler, so after a second start the helpers below talk to
    // the newest task; every returned task shares the one finishes counter.
    std::shared_ptr<speech::RecognitionTask> startTask(
        std::shared_ptr<speech::RecognitionRequest> request, speech::ResultHandler handler) override
    {
        lastRequest = std::move(request);
        handler_ = std::move(handler);
        ++tasksStarted;
        return std::make_shared<FakeTask>(&finishes);
    }
    // Each helper invokes the handler from the most recent startTask directly, on the calling
    // thread.
    void result(const QString& text, bool isFinal) { handler_(speech::RecognitionResult { text, isFinal }, std::nullopt); }
    // Errors from this fake always carry domain "Fake" and code 7; only the description varies.
    void error(const QString& description) { handler_(std::nullopt, speech::RecognitionError { "Fake", 7, description }); }
    // Both halves empty, the case a recogniser may report with neither a result nor an error.
    void nothing() { handler_(std::nullopt, std::nullopt); }

    std::shared_ptr<speech::RecognitionRequest> lastRequest;
    speech::ResultHandler handler_;
    int tasksStarted = 0;
    int finishes = 0;

private:
    QString m_locale;
};

// A microphone that starts or fails as told and passes on what the test feeds it.
class FakeAudioInput : public speech::AudioInput
{
public:
    void installTap(int frames, Tap tap) override
    {
        tapFrames = frames;
        tap_ = std::move(tap);
        ++tapsInstalled;
    }
    void removeTap() override
    {
        tap_ = nullptr;
        ++tapsRemoved;
    }
    // Counts every attempt, failing ones included; a set startFailure is returned as is and leaves
    // running false.
    std::optional<speech::RecognitionError> start() override
    {
        ++starts;
        if (startFailure)
            return startFailure;
        running = true;
        return std::nullopt;
    }
    void stop() override
    {
        running = false;
        ++stops;
    }
    bool isRunning() const override { return running; }
    // Chunks fed with no tap installed, before installTap or after removeTap, are dropped.
    void feed(const speech::AudioChunk& chunk)
    {
        if (tap_)
            tap_(chunk);
    }

    std::optional<speech::RecognitionError> startFailure;
    Tap tap_;
    int tapFrames = 0;
    int tapsInstalled = 0;
    int tapsRemoved = 0;
    int starts = 0;
    int stops = 0;
    bool running = false;
};

// Plays a 16-bit PCM WAV file into the tap on a thread of its own, the way a microphone
// delivers, followed by silence until stopped (a quiet room after the speaker is done).
class WavFileInput : public speech::AudioInput
{
public:
    explicit WavFileInput(const QString& path) { load(path); }
    ~WavFileInput() override { stop(); }

    bool isValid() const { return m_rate > 0 && !m_samples.isEmpty(); }

    // The tap is guarded by m_mutex because the playback thread calls it in deliver while the test
    // thread may swap or clear it; set frames before start, as play reads m_frames once when it
    // begins.
    void installTap(int frames, Tap tap) override
    {
        std::lock_guard lock(m_mutex);
        m_frames = frames;
        m_tap = std::move(tap);
    }
    void removeTap() override
    {
        std::lock_guard lock(m_mutex);
        m_tap = nullptr;
    }
    // A start while the thread exists does nothing; clearing m_stopping before launching lets a
    // fresh thread play after a stop, since stop joins and leaves m_thread unjoinable.
    std::optional<speech::RecognitionError> start() override
    {
        if (m_thread.joinable())
            return std::nullopt;
        m_stopping = false;
        m_thread = std::thread([this] { play(); });
        return std::nullopt;
    }
    // Sets the flag both playback loops poll between chunks, then joins, so once stop returns no
    // further tap call is made; the destructor relies on this before the members go away.
    void stop() override
    {
        m_stopping = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    // Stays true after playback has run through its silence, until stop joins the thread.
    bool isRunning() const override { return m_thread.joinable() && !m_stopping; }

private:
    // Walks the RIFF chunk list from offset 12, each chunk being a 4-byte id, a little-endian
    // 32-bit size and a body padded to even length; a failed open or header leaves m_rate 0 and no
    // samples, which isValid reports, and samples are read only if a 16-bit "fmt " chunk came
    // before "data".
    void load(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = file.readAll();
        if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
            return;
        qsizetype at = 12;
        int bits = 0;
        while (at + 8 <= bytes.size()) {
            const QByteArray id = bytes.mid(at, 4);
            quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
            // Streamed WAV files (espeak-ng writing to a pipe) leave the data size open.
            if (id == "data" && (size == 0 || size == 0xffffffffu || quint64(at) + 8 + size > quint64(bytes.size())))
                size = quint32(bytes.size() - at - 8);
            const char* body = bytes.constData() + at + 8;
            if (id == "fmt ") {
                // Offsets within the fmt body: channel count at 2, sample rate at 4, bits per
                // sample at 14.
                m_channels = qFromLittleEndian<quint16>(body + 2);
                m_rate = int(qFromLittleEndian<quint32>(body + 4));
                bits = qFromLittleEndian<quint16>(body + 14);
            } else if (id == "data" && bits == 16) {
                // Two bytes per sample, so an odd byte count drops its last byte: a size of 1001
                // gives 500 samples.
                m_samples.resize(size / 2);
                for (qsizetype i = 0; i < m_samples.size(); ++i)
                    m_samples[i] = qFromLittleEndian<qint16>(body + 2 * i);
            }
            // Skips the 8-byte header, the body and a pad byte when the size is odd: size 5
            // advances 14 bytes.
            at += 8 + size + (size & 1);
        }
    }
    // The tap is called while the lock is held, so removeTap waits for a delivery in progress to
    // finish.
    void deliver(speech::AudioChunk chunk)
    {
        std::lock_guard lock(m_mutex);
        if (m_tap)
            m_tap(chunk);
    }
    void play()
    {
        // One chunk is m_frames frames of interleaved samples: 2048 stereo frames give 4096
        // samples, and the last chunk may be shorter.
        const qsizetype step = qsizetype(std::max(1, m_frames)) * m_channels;
        for (qsizetype at = 0; at < m_samples.size() && !m_stopping; at += step)
            deliver({ m_samples.mid(at, step), m_rate, m_channels });
        // Silence for as long as a listener could wait, then the microphone has nothing more.
        const qsizetype silentChunks = 20 * m_rate / std::max(1, m_frames);
        for (qsizetype i = 0; i < silentChunks && !m_stopping; ++i)
            deliver({ QVector<qint16>(step, 0), m_rate, m_channels });
    }

    QVector<qint16> m_samples;
    int m_rate = 0;
    int m_channels = 1;
    // Chunk size in frames until installTap sets another.
    int m_frames = 2048;
    std::mutex m_mutex;
    Tap m_tap;
    std::thread m_thread;
    // Written by the test thread and polled by the playback thread, hence atomic.
    std::atomic<bool> m_stopping { false };
};

} // namespace speechtest
