#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QDBusConnection;
class ClipPlayer;
class MprisService;

// The program's handler of the system media controls: it owns the player through which the
// play bar reads, publishes the playback state and the current clip to the desktop's
// now-playing display (MPRIS on Linux) and answers its play, pause, stop, seek, next and
// previous commands. One instance lives for the whole run (globals::audioHandler).
class LxAudioHandler : public QObject
{
    Q_OBJECT
public:
    // What the system controls show.
    struct PlaybackState
    {
        QStringList controls;
        QString processingState = QStringLiteral("idle");
        bool playing = false;
        qint64 positionMs = 0;
        qint64 bufferedPositionMs = 0;
        double speed = 1.0;
    };
    struct MediaItem
    {
        QString id;
        QString title;
        QString album;
        QString artist;
        qint64 durationMs = 0;
        QString artUri;
        bool playable = true;
    };

    static inline const QString kArtworkPath = QStringLiteral("/images/2025032515455367e25f318afdf.png");
    // The oldest played paths are dropped beyond this many.
    static constexpr int kMaxPlayedPaths = 200;

    explicit LxAudioHandler(QObject* parent = nullptr);
    ~LxAudioHandler() override;

    // Creates the handler and offers it to the system media controls on the session bus; the
    // handler works without them when there is no bus.
    static LxAudioHandler* startService(QObject* parent);
    bool startSystemControls(QDBusConnection bus);
    // The MPRIS side; nullptr until started.
    MprisService* systemControls() const { return m_mpris; }

    void play();
    void pause();
    void stop();
    void seek(qint64 positionMs);
    void skipToNext();
    void skipToPrevious();
    // Hands a file to the player without starting it; the caller calls play().
    void setUrl(const QString& filePath);
    void _updatePlaybackState(qint64 positionMs);

    ClipPlayer* player();
    const QStringList& playedPaths() const { return m_playedPaths; }
    int currentIndex() const { return m_currentIndex; }
    const PlaybackState& playbackState() const { return m_playbackState; }
    const MediaItem& mediaItem() const { return m_mediaItem; }

    std::function<void(qint64 durationMs)> onDuration;
    std::function<void(qint64 positionMs)> onPosition;
    std::function<void()> onComplete;
    QString mediaTitle;
    int listIndex = 0;

signals:
    void playbackStateChanged();
    void mediaItemChanged();

private:
    void ensurePlayer();
    void publishPlayerState();
    void publishMediaItem(qint64 durationMs);

    std::unique_ptr<ClipPlayer> m_player;
    QString m_playerId;
    QStringList m_playedPaths;
    int m_currentIndex = 0;
    PlaybackState m_playbackState;
    MediaItem m_mediaItem;
    MprisService* m_mpris = nullptr;
};
