#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QAudioDecoder;
class QAudioSink;
class QTimer;

// Plays one sound file at a time, with the calls and states of Qt's media player: the file is
// decoded whole into memory (QAudioDecoder), then played from there through an audio sink.
// Qt 6.4's media player can deadlock inside setSource while GStreamer links the new file's
// decoder; decoding apart from playing never runs that code. Without a sound device the clip runs
// its time silently, with its position and its end as when it is heard.
class ClipPlayer : public QObject {
    Q_OBJECT
public:
    enum PlaybackState { StoppedState, PlayingState, PausedState };
    Q_ENUM(PlaybackState)
    enum MediaStatus { NoMedia, LoadingMedia, LoadedMedia, EndOfMedia, InvalidMedia };
    Q_ENUM(MediaStatus)
    enum Error { NoError, ResourceError, FormatError };
    Q_ENUM(Error)

    // More than this much sound of one file is not kept (the rest is cut and logged).
    static constexpr qint64 kMaxClipMs = 30LL * 60 * 1000;

    explicit ClipPlayer(QObject* parent = nullptr);
    ~ClipPlayer() override;

    QUrl source() const { return m_source; }
    // Stops, and loads the file (an empty URL: no clip). Playing may be asked at once: it starts
    // when the file is loaded.
    void setSource(const QUrl& source);
    void play();
    void pause();
    // Back to the clip's start.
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
    bool isAudible() const { return m_sink != nullptr; }

signals:
    void sourceChanged(const QUrl& source);
    void durationChanged(qint64 durationMs);
    void positionChanged(qint64 positionMs);
    void playbackStateChanged(ClipPlayer::PlaybackState state);
    void mediaStatusChanged(ClipPlayer::MediaStatus status);
    void errorOccurred(ClipPlayer::Error error, const QString& message);

private:
    class Feed;

    void takeDecodedBuffers();
    void onDecoded();
    void onDecodeFailed(const QString& message);
    void dropDecoder();
    void startOutput();
    void stopOutput();
    void onTick();
    void reachEnd();
    qint64 totalFrames() const;
    qint64 framesAt(qint64 positionMs) const;
    void setState(PlaybackState state);
    void setStatus(MediaStatus status);

    QUrl m_source;
    PlaybackState m_state = StoppedState;
    MediaStatus m_status = NoMedia;
    Error m_error = NoError;
    QString m_errorString;
    qreal m_rate = 1.0;
    qint64 m_durationMs = 0;

    QPointer<QAudioDecoder> m_decoder;
    bool m_clipCut = false;
    // The decoded sound: signed 16-bit samples, one or two channels interleaved.
    QByteArray m_pcm;
    QAudioFormat m_format;

    // The position: where the clock last started, plus its time at the rate.
    qint64 m_basePositionMs = 0;
    QElapsedTimer m_clock;
    QTimer* m_tick = nullptr;
    Feed* m_feed = nullptr;
    QAudioSink* m_sink = nullptr;
};
