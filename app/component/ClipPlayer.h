#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QUrl>

#include <atomic>

class QThread;
class QTimer;
struct _GstElement;

// Plays one sound file at a time, with the calls and states of Qt's media player. The file is
// decoded as it plays, by a GStreamer pipeline of its own that hands its samples to the player
// through a short queue (a fraction of a second); the player gives them to an audio sink from a
// thread of its own, so that a window busy for a moment never leaves the device without sound. A clip
// of any length starts as soon as its first samples are decoded, and holds a few MB however long
// it is; a seek asks the pipeline for that place. Qt 6.4's media player can deadlock inside
// setSource while GStreamer links the new file's decoder; this pipeline is only watched from the
// player's own thread (its messages are polled, nothing waits on the window's thread), and a stop
// or a new file tears it down at once.
// Without a sound device the clip runs its time silently, with its position and its end as when
// it is heard.
// One sound at a time: a player that starts playing stops the one that was playing.
class ClipPlayer : public QObject {
    Q_OBJECT
public:
    enum PlaybackState { StoppedState, PlayingState, PausedState };
    Q_ENUM(PlaybackState)
    enum MediaStatus { NoMedia, LoadingMedia, LoadedMedia, EndOfMedia, InvalidMedia };
    Q_ENUM(MediaStatus)
    enum Error { NoError, ResourceError, FormatError };
    Q_ENUM(Error)

    explicit ClipPlayer(QObject* parent = nullptr);
    ~ClipPlayer() override;

    QUrl source() const { return m_source; }
    // Stops, and loads the file (an empty URL: no clip). Playing may be asked at once: it starts
    // when the file is loaded.
    void setSource(const QUrl& source);
    void play();
    void pause();
    // Back to the clip's start; the decoding ends.
    void stop();
    qint64 position() const;
    void setPosition(qint64 positionMs);
    qint64 duration() const { return m_durationMs; }
    // Faster or slower, the pitch following as with a record played at another speed.
    qreal playbackRate() const { return m_rate; }
    void setPlaybackRate(qreal rate);
    PlaybackState playbackState() const { return m_state; }
    MediaStatus mediaStatus() const { return m_status; }
    Error error() const { return m_error; }
    QString errorString() const { return m_errorString; }
    // Whether the clip is heard (false: no sound device, the clip runs its time silently).
    bool isAudible() const { return m_output != nullptr; }
    // Whether a decoder is open for the clip (while it loads, plays or is paused).
    bool isDecoding() const { return m_pipeline != nullptr; }
    // The place in the clip up to which decoded samples went to the sound output (or, silently,
    // were passed by the clock).
    qint64 outputPosition() const;

signals:
    void sourceChanged(const QUrl& source);
    void durationChanged(qint64 durationMs);
    void positionChanged(qint64 positionMs);
    void playbackStateChanged(ClipPlayer::PlaybackState state);
    void mediaStatusChanged(ClipPlayer::MediaStatus status);
    void errorOccurred(ClipPlayer::Error error, const QString& message);

private:
    class Feed;
    class Output;

    void openPipeline();
    void closePipeline();
    void pollPipeline();
    void onPipelineReady();
    void onDecodeFailed(const QString& message);
    void seekPipeline(qint64 positionMs);
    // The next decoded samples at hand (false: none yet, or the clip's end). With m_samples held.
    bool takeSample();
    bool exhausted() const;
    bool exhaustedLocked() const;
    // Hands up to `frames` frames at the playback rate to `out`; how many. With m_samples held.
    qint64 readFrames(qint16* out, qint64 frames);
    // The sound device's request for `maxSize` bytes, on the output thread: the clip's samples,
    // then silence once they are all out; how many bytes.
    qint64 feedDevice(char* data, qint64 maxSize);
    // Passes over the samples up to the clip's place `positionMs` (the clip heard by no one).
    void skipTo(qint64 positionMs);
    void startOutput();
    // The clock runs on from `positionMs`, from now.
    void restartClock(qint64 positionMs);
    // Starts the clock and the sink once decoded samples are at hand.
    void beginOutputWhenDecoded();
    void stopOutput();
    void onTick();
    // Whether the sound device has played all it was given (or is stuck).
    bool soundPlayedOut();
    void reachEnd();
    qint64 clockPosition() const;
    void setState(PlaybackState state);
    void setStatus(MediaStatus status);

    QUrl m_source;
    PlaybackState m_state = StoppedState;
    MediaStatus m_status = NoMedia;
    Error m_error = NoError;
    QString m_errorString;
    qreal m_rate = 1.0;
    qint64 m_durationMs = 0;
    // Signed 16-bit samples, one or two channels interleaved, at the file's sample rate.
    QAudioFormat m_format;

    // The decoded samples, the stream's end, the rate and the bytes given to the device are
    // shared with the output thread: taken with this held.
    mutable QMutex m_samples;
    // The decoding: a playbin whose audio ends in an app sink.
    _GstElement* m_pipeline = nullptr;
    _GstElement* m_appSink = nullptr;
    bool m_pipelineReady = false;
    bool m_streamEnded = false;
    bool m_streamBroken = false;
    bool m_waitingForSamples = false;
    QTimer* m_poll = nullptr;
    // The decoded samples being handed out: where they start in the clip, and how far into them.
    QByteArray m_pending;
    qint64 m_pendingStartMs = 0;
    double m_cursor = 0;

    // The position: where the clock last started, plus its time at the rate.
    qint64 m_basePositionMs = 0;
    QElapsedTimer m_clock;
    // The furthest position told since the clock last started.
    qint64 m_shownMs = 0;
    QTimer* m_tick = nullptr;
    // The sound device and the thread that feeds it (none: the clip runs silently).
    QThread* m_outputThread = nullptr;
    Output* m_output = nullptr;
    // The bytes handed to the sink since it started, and up to the end of the last sound among
    // them (silence follows the clip's end); its played time when last seen, and since when it
    // has stood still.
    std::atomic<qint64> m_sinkBytes = 0;
    std::atomic<qint64> m_soundEndBytes = 0;
    qint64 m_sinkPlayedUs = -1;
    QElapsedTimer m_sinkMoved;
};
