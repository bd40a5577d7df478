/*
 * Publishes the player as an MPRIS service on a D-Bus session bus, through two adaptors that Qt
 * exports from the MprisService object. The adaptors read the status, metadata and position from
 * the service, and turn each call from the desktop into one of the service's signals, converting
 * microseconds to milliseconds. start() must succeed before anything is sent: until it does,
 * m_serviceName stays empty and announce() and announceSeeked() return at once. The destructor
 * uses the stored connection name and service name to undo what start() registered.
 */
#include "component/MprisService.h"

#include "common/Log.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QRegularExpression>

namespace {

// Characters outside [A-Za-z0-9_] become underscores after the "t" prefix, so an id "a-1.b" gives
// "/org/brilo/track/ta_1_b".
QString trackPathFor(const QString& id)
{
    // Object paths allow [A-Za-z0-9_] only in their elements.
    QString element = id;
    element.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    // An empty id means no clip, and maps to the MPRIS NoTrack path instead of a bare prefix.
    return element.isEmpty() ? QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack")
                             : QStringLiteral("/org/brilo/track/t") + element;
}

}

// org.mpris.MediaPlayer2: the application itself. It cannot be raised or quit from outside.
class MprisRootAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supported)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supported)
public:
    // Parented to the service, so ExportAdaptors in start() publishes it and it is deleted with
    // the service.
    explicit MprisRootAdaptor(MprisService* service)
        : QDBusAbstractAdaptor(service)
    {
    }
    bool canQuit() const { return false; }
    bool canRaise() const { return false; }
    bool hasTrackList() const { return false; }
    QString identity() const { return QStringLiteral("Brilo"); }
    QStringList supported() const { return {}; }

public slots:
    // Both do nothing, which matches CanQuit and CanRaise reporting false.
    void Raise() { }
    void Quit() { }
};

// org.mpris.MediaPlayer2.Player: status, metadata and the transport commands.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ one)
    Q_PROPERTY(double MinimumRate READ one)
    Q_PROPERTY(double MaximumRate READ one)
    Q_PROPERTY(double Volume READ one)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ yes)
    Q_PROPERTY(bool CanGoPrevious READ yes)
    Q_PROPERTY(bool CanPlay READ yes)
    Q_PROPERTY(bool CanPause READ yes)
    Q_PROPERTY(bool CanSeek READ yes)
    Q_PROPERTY(bool CanControl READ yes)
public:
    explicit MprisPlayerAdaptor(MprisService* service)
        : QDBusAbstractAdaptor(service)
        , m_service(service)
    {
    }
    QString playbackStatus() const { return m_service->playbackStatus(); }
    double one() const { return 1.0; }
    bool yes() const { return true; }
    QVariantMap metadata() const { return m_service->metadata(); }
    // positionMs may be an empty function, in which case the position reads 0; otherwise
    // milliseconds become microseconds, e.g. 2500 ms reads as 2500000.
    qlonglong position() const { return m_service->positionMs ? m_service->positionMs() * 1000 : 0; }

public slots:
    // Each command slot only emits; the host connected to the service does the actual playback
    // work.
    void Next() { emit m_service->nextRequested(); }
    void Previous() { emit m_service->previousRequested(); }
    void Pause() { emit m_service->pauseRequested(); }
    void PlayPause() { emit m_service->playPauseRequested(); }
    void Stop() { emit m_service->stopRequested(); }
    void Play() { emit m_service->playRequested(); }
    // Integer division truncates toward zero: an offset of -1500 µs becomes a seek of -1 ms.
    void Seek(qlonglong offsetUs) { emit m_service->seekByRequested(offsetUs / 1000); }
    void SetPosition(const QDBusObjectPath& track, qlonglong positionUs)
    {
        // A position for a clip that is no longer current is ignored.
        if (track.path() == m_service->trackPath() && positionUs >= 0)
            emit m_service->seekToRequested(positionUs / 1000);
    }
    // Accepted but ignored, in line with the empty SupportedUriSchemes.
    void OpenUri(const QString&) { }

signals:
    // Declared for the introspection data; the service sends the signal itself in
    // announceSeeked().
    void Seeked(qlonglong positionUs);

private:
    MprisService* m_service;
};

MprisService::MprisService(const QString& appName, QObject* parent)
    : QObject(parent)
    , m_appName(appName)
{
    new MprisRootAdaptor(this);
    new MprisPlayerAdaptor(this);
}

MprisService::~MprisService()
{
    // An empty service name means start() never succeeded, so there is nothing to unregister.
    if (m_serviceName.isEmpty())
        return;
    QDBusConnection bus(m_connectionName);
    bus.unregisterObject(kObjectPath);
    bus.unregisterService(m_serviceName);
}

bool MprisService::start(QDBusConnection bus)
{
    if (!bus.isConnected()) {
        applog::e(QStringLiteral("system media controls unavailable: no session bus"));
        return false;
    }
    // With appName "brilo" the plain name is "org.mpris.MediaPlayer2.brilo", and the fallback
    // would be "org.mpris.MediaPlayer2.brilo.instance4242" for process 4242.
    const QString base = QStringLiteral("org.mpris.MediaPlayer2.") + m_appName;
    QString name = base;
    if (!bus.registerService(name)) {
        name = base + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid());
        if (!bus.registerService(name)) {
            applog::e(QStringLiteral("system media controls unavailable: the bus name is taken"));
            return false;
        }
    }
    if (!bus.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors)) {
        // The name is released again so a failed start leaves nothing claimed on the bus.
        bus.unregisterService(name);
        applog::e(QStringLiteral("system media controls unavailable: the player could not be exported"));
        return false;
    }
    // Both names are stored only after every step has succeeded, so isRegistered() stays false
    // after any failure.
    m_connectionName = bus.name();
    m_serviceName = name;
    return true;
}

void MprisService::setPlaybackStatus(const QString& status)
{
    // An unchanged status sends no signal, so repeated calls with the same value are cheap.
    if (status == m_status)
        return;
    m_status = status;
    announce({ { QStringLiteral("PlaybackStatus"), status } });
}

void MprisService::setTrack(const Track& track)
{
    // Unlike the status, a track is announced on every call, even when it is the same one.
    m_track = track;
    announce({ { QStringLiteral("Metadata"), metadata() } });
}

QString MprisService::trackPath() const { return trackPathFor(m_track.id); }

QVariantMap MprisService::metadata() const
{
    QVariantMap map;
    // The track id is always present; for an empty id the map holds only the NoTrack path.
    map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackPath())));
    if (m_track.id.isEmpty())
        return map;
    map.insert(QStringLiteral("xesam:title"), m_track.title);
    map.insert(QStringLiteral("xesam:album"), m_track.album);
    map.insert(QStringLiteral("xesam:artist"), QStringList { m_track.artist });
    // MPRIS lengths are microseconds: a 3000 ms clip reports 3000000.
    map.insert(QStringLiteral("mpris:length"), qlonglong(m_track.lengthMs) * 1000);
    if (!m_track.artUrl.isEmpty())
        map.insert(QStringLiteral("mpris:artUrl"), m_track.artUrl);
    return map;
}

void MprisService::announceSeeked(qint64 positionMs)
{
    if (m_serviceName.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(kObjectPath, kPlayerInterface, QStringLiteral("Seeked"));
    // The argument is the new position in microseconds, built by hand because the adaptor's Seeked
    // signal is never emitted.
    signal << qlonglong(positionMs) * 1000;
    QDBusConnection(m_connectionName).send(signal);
}

void MprisService::announce(const QVariantMap& changed)
{
    if (m_serviceName.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
    // PropertiesChanged carries the interface name, the changed properties and an empty list of
    // invalidated ones.
    signal << kPlayerInterface << changed << QStringList();
    QDBusConnection(m_connectionName).send(signal);
}

#include "MprisService.moc"
