/*
 * Keeps one lazily made clip player and mirrors its state to the desktop media controls.
 * startSystemControls wires each MPRIS command to play, pause, stop, seek or skip, so desktop
 * buttons and the play bar drive the same player. ensurePlayer forwards the player's state,
 * position, duration and end-of-clip signals in two directions: into PlaybackState and MediaItem,
 * which it also pushes to MPRIS, and into the onDuration, onPosition and onComplete callbacks of
 * whichever bar set them. setUrl records each handed file in a capped history, which
 * skipToPrevious walks backwards.
 */
#include "component/LxAudioHandler.h"

#include "common/Log.h"
#include "common/Global.h"
#include "common/Log.h"
#include "common/ServiceConfig.h"
#include "common/TimeUtil.h"
#include "component/ClipPlayer.h"
#include "component/MprisService.h"

#include <QDBusConnection>
#include <QUrl>

namespace {
const QStringList kControls { QStringLiteral("Previous"), QStringLiteral("Play"), QStringLiteral("Pause"),
    QStringLiteral("Stop"), QStringLiteral("Next") };
}

LxAudioHandler::LxAudioHandler(QObject* parent)
    : QObject(parent)
    , mediaTitle(globals::uiLanguageCode == QLatin1String("zh") ? QStringLiteral("Nerava朗读") : QStringLiteral("Tolvane"))
    , m_playerId(QString::number(TimeUtil::nowMilliseconds()))
{
}

LxAudioHandler::~LxAudioHandler()
{
    // The player exists only if something asked for it; stopping it here ends any clip before the
    // handler goes.
    if (m_player)
        m_player->stop();
}

LxAudioHandler* LxAudioHandler::startService(QObject* parent)
{
    auto* handler = new LxAudioHandler(parent);
    handler->startSystemControls(QDBusConnection::sessionBus());
    return handler;
}

bool LxAudioHandler::startSystemControls(QDBusConnection bus)
{
    // A second call makes no new service and answers whether the first one registered.
    if (m_mpris)
        return m_mpris->isRegistered();
    m_mpris = new MprisService(QStringLiteral("brilo"), this);
    // MPRIS reads the position on demand; with no player yet it reports 0 rather than creating
    // one.
    m_mpris->positionMs = [this] { return m_player ? m_player->position() : 0; };
    connect(m_mpris, &MprisService::playRequested, this, &LxAudioHandler::play);
    connect(m_mpris, &MprisService::pauseRequested, this, &LxAudioHandler::pause);
    // Toggle: pauses only when the player is actually playing; paused, stopped or not yet made all
    // lead to play().
    connect(m_mpris, &MprisService::playPauseRequested, this, [this] {
        if (m_player && m_player->playbackState() == ClipPlayer::PlayingState)
            pause();
        else
            play();
    });
    connect(m_mpris, &MprisService::stopRequested, this, &LxAudioHandler::stop);
    connect(m_mpris, &MprisService::nextRequested, this, &LxAudioHandler::skipToNext);
    connect(m_mpris, &MprisService::previousRequested, this, &LxAudioHandler::skipToPrevious);
    connect(m_mpris, &MprisService::seekByRequested, this,
        [this](qint64 offsetMs) { seek(std::max<qint64>(0, player()->position() + offsetMs)); });
    connect(m_mpris, &MprisService::seekToRequested, this, &LxAudioHandler::seek);
    // Returns whether the service started on the given bus; the handler's own methods work either
    // way.
    return m_mpris->start(bus);
}

ClipPlayer* LxAudioHandler::player()
{
    ensurePlayer();
    return m_player.get();
}

void LxAudioHandler::ensurePlayer()
{
    if (m_player)
        return;
    // Made on first use: the media backend is slow to start and most runs never read aloud.
    m_player = std::make_unique<ClipPlayer>();
    m_player->setObjectName(m_playerId);
    // Each state change rebuilds the published state from defaults (position back to 0) until the
    // next position tick fills it in.
    connect(m_player.get(), &ClipPlayer::playbackStateChanged, this, &LxAudioHandler::publishPlayerState);
    connect(m_player.get(), &ClipPlayer::positionChanged, this, [this](qint64 ms) {
        _updatePlaybackState(ms);
        if (onPosition)
            onPosition(ms);
    });
    connect(m_player.get(), &ClipPlayer::durationChanged, this, [this](qint64 ms) {
        // The player reports 0 while it has no clip: that is no new clip to show.
        if (ms > 0)
            publishMediaItem(ms);
        if (onDuration)
            onDuration(ms);
    });
    connect(m_player.get(), &ClipPlayer::mediaStatusChanged, this, [this](ClipPlayer::MediaStatus status) {
        if (status == ClipPlayer::EndOfMedia && onComplete)
            onComplete();
    });
    connect(m_player.get(), &ClipPlayer::errorOccurred, this, [](ClipPlayer::Error, const QString& message) {
        applog::e(QStringLiteral("read-aloud playback: %1").arg(message));
    });
}

void LxAudioHandler::publishPlayerState()
{
    // A fresh PlaybackState, so only the controls, processing state and playing flag carry meaning
    // here.
    PlaybackState state;
    state.controls = kControls;
    state.processingState = QStringLiteral("ready");
    state.playing = m_player->playbackState() == ClipPlayer::PlayingState;
    m_playbackState = state;
    emit playbackStateChanged();
    if (m_mpris) {
        // The player's three states map one to one onto the MPRIS status words.
        switch (m_player->playbackState()) {
        case ClipPlayer::PlayingState:
            m_mpris->setPlaybackStatus(QStringLiteral("Playing"));
            break;
        case ClipPlayer::PausedState:
            m_mpris->setPlaybackStatus(QStringLiteral("Paused"));
            break;
        case ClipPlayer::StoppedState:
            m_mpris->setPlaybackStatus(QStringLiteral("Stopped"));
            break;
        }
    }
}

void LxAudioHandler::publishMediaItem(qint64 durationMs)
{
    MediaItem item;
    item.id = QString::number(TimeUtil::nowMilliseconds());
    // Two clips within one millisecond still get their own ids.
    if (m_mediaItem.id.toLongLong() >= item.id.toLongLong())
        item.id = QString::number(m_mediaItem.id.toLongLong() + 1);
    item.title = mediaTitle;
    item.album = QStringLiteral("Nerava");
    item.artist = QStringLiteral("Nerava");
    item.durationMs = durationMs;
    // The artwork address is the configured file host joined with a fixed path.
    item.artUri = ServiceConfig::fileHost() + kArtworkPath;
    item.playable = true;
    m_mediaItem = item;
    emit mediaItemChanged();
    if (m_mpris)
        m_mpris->setTrack({ item.id, item.title, item.album, item.artist, item.durationMs, item.artUri });
}

void LxAudioHandler::play()
{
    applog::i("AudioHanderPlay123");
    player()->play();
}

void LxAudioHandler::pause() { player()->pause(); }

void LxAudioHandler::stop() { player()->stop(); }

void LxAudioHandler::seek(qint64 positionMs)
{
    player()->setPosition(positionMs);
    // Published right away so the controls show the new position without waiting for the player's
    // next tick.
    _updatePlaybackState(positionMs);
    if (m_mpris)
        m_mpris->announceSeeked(positionMs);
}

void LxAudioHandler::skipToNext()
{
    // There is no next clip in the handler itself; "next" is whatever the current bar does on
    // completion.
    if (onComplete)
        onComplete();
}

void LxAudioHandler::skipToPrevious()
{
    // Steps one back in the history: after three setUrl calls the index is 2, so one press plays
    // the second file; an index outside the list plays nothing.
    --m_currentIndex;
    if (m_currentIndex < 0 || m_currentIndex >= m_playedPaths.size())
        return;
    player()->setSource(QUrl::fromLocalFile(m_playedPaths.at(m_currentIndex)));
    player()->play();
}

void LxAudioHandler::setUrl(const QString& filePath)
{
    m_playedPaths.append(filePath);
    // The 201st file drops the oldest, keeping 200 and an index of 199.
    while (m_playedPaths.size() > kMaxPlayedPaths)
        m_playedPaths.removeFirst();
    m_currentIndex = int(m_playedPaths.size()) - 1;
    player()->setSource(QUrl::fromLocalFile(filePath));
}

void LxAudioHandler::_updatePlaybackState(qint64 positionMs)
{
    // Starts from the last published state so the controls list and other fields carry over; only
    // position, playing, processing state and speed change.
    PlaybackState state = m_playbackState;
    state.positionMs = positionMs;
    state.bufferedPositionMs = positionMs;
    state.playing = m_player && m_player->playbackState() == ClipPlayer::PlayingState;
    state.processingState = QStringLiteral("ready");
    state.speed = 1.0;
    m_playbackState = state;
    emit playbackStateChanged();
}
