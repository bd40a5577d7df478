#pragma once

#include <QString>
#include <QVector>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace speech {

// A piece of captured audio: signed 16-bit samples, channels interleaved.
struct AudioChunk
{
    QVector<qint16> samples;
    int sampleRate = 16000;
    int channels = 1;
};

struct RecognitionResult
{
    QString text; // the best transcription so far
    bool isFinal = false;
};

struct RecognitionError
{
    QString domain;
    int code = 0;
    QString description;
};

// The audio of one recognition, appended to by the capture thread and read by the recogniser.
// Safe to use from both at once.
class RecognitionRequest
{
public:
    bool reportsPartialResults = true;
    bool addsPunctuation = true;

    void append(AudioChunk chunk);
    // No more audio will come; what is queued is still read.
    void endAudio();
    // Waits for the next chunk. Empty when the audio has ended and everything was read, or when
    // the wait is given up by stopWaiting().
    std::optional<AudioChunk> next();
    // Ends every wait in next() for good (the reader is going away).
    void stopWaiting();
    bool audioEnded() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<AudioChunk> m_chunks;
    bool m_ended = false;
    bool m_abandoned = false;
};

// Called on the main thread with a result, an error, or (a final result) both absent.
using ResultHandler = std::function<void(const std::optional<RecognitionResult>&, const std::optional<RecognitionError>&)>;

// One running recognition. Dropping the last reference ends it without further results.
class RecognitionTask
{
public:
    virtual ~RecognitionTask() = default;
    // Stops taking audio: the request is read to its end and the final result delivered.
    virtual void finish() = 0;
};

// Turns the audio of a request into text for one language.
class SpeechRecognizer
{
public:
    virtual ~SpeechRecognizer() = default;
    virtual QString localeName() const = 0;
    virtual std::shared_ptr<RecognitionTask> startTask(std::shared_ptr<RecognitionRequest> request, ResultHandler handler) = 0;
};

// The microphone, or whatever stands in for it. The tap is called on the capture thread.
class AudioInput
{
public:
    using Tap = std::function<void(const AudioChunk&)>;
    virtual ~AudioInput() = default;
    // The format chunks are delivered in is the input's own; framesPerBuffer is a wish.
    virtual void installTap(int framesPerBuffer, Tap tap) = 0;
    // After this returns the tap is not called again.
    virtual void removeTap() = 0;
    virtual std::optional<RecognitionError> start() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
};

} // namespace speech
