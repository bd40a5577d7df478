#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

class QDBusConnection;

// The Linux system media controls: an MPRIS player ("org.mpris.MediaPlayer2.<app>") on the
// session bus. It shows what it is told (status, metadata) and turns the desktop's commands
// into signals. Changes are announced with PropertiesChanged, which Qt's adaptors do not send.
class MprisService : public QObject
{
    Q_OBJECT
public:
    static inline const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
    static inline const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

    struct Track
    {
        QString id; // unique per clip
        QString title;
        QString album;
        QString artist;
        qint64 lengthMs = 0;
        QString artUrl;
    };

    explicit MprisService(const QString& appName, QObject* parent = nullptr);
    ~MprisService() override;

    // Claims the bus name (with ".instance<pid>" when another process holds the plain name)
    // and exports the player. False, with a log line, when the bus is not there.
    bool start(QDBusConnection bus);
    bool isRegistered() const { return !m_serviceName.isEmpty(); }
    const QString& serviceName() const { return m_serviceName; }

    // "Playing", "Paused" or "Stopped".
    void setPlaybackStatus(const QString& status);
    void setTrack(const Track& track);
    // Tells the desktop that playback jumped (its position is not announced otherwise).
    void announceSeeked(qint64 positionMs);
    // Read on every request for the position (milliseconds).
    std::function<qint64()> positionMs;

    // What the adaptors read.
    const QString& playbackStatus() const { return m_status; }
    QVariantMap metadata() const;
    QString trackPath() const;

signals:
    void playRequested();
    void pauseRequested();
    void playPauseRequested();
    void stopRequested();
    void nextRequested();
    void previousRequested();
    // Both in milliseconds.
    void seekByRequested(qint64 offsetMs);
    void seekToRequested(qint64 positionMs);

private:
    void announce(const QVariantMap& changed);

    QString m_appName;
    QString m_serviceName;
    QString m_connectionName;
    QString m_status = QStringLiteral("Stopped");
    Track m_track;
};
