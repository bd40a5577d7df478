/*
 * Plays synthesized speech for `content` and produces speech files for other players. play() asks
 * SpeechSynthesizer to prepare a clip, then starts a lazily made ClipPlayer unless stop() or a
 * newer play() came meanwhile, tracked by m_isStopped and m_playRequest. The player's signals feed
 * m_durationMs, m_positionMs, onProgress and playbackCompleted. speechFile() hands back a cached
 * file or calls synthesizeToCache(), whose synthesizeRest() fetches the pieces one at a time
 * through getVoiceBytes() and writes the cache only after every piece brought audio.
 */
#include "component/TTSPlayer.h"

#include "common/AppPreferences.h"
#include "common/Global.h"
#include "common/LogValues.h"
#include "common/Preferences.h"
#include "common/UserToast.h"
#include "component/ClipPlayer.h"
#include "service/speech/ReadAloudRules.h"
#include "service/speech/SpeechSynthesizer.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QUrl>

TTSPlayer::TTSPlayer(QObject* parent)
    : QObject(parent)
{
}

TTSPlayer::~TTSPlayer()
{
    // Stops the clip before the unique_ptr deletes the player.
    if (m_player)
        m_player->stop();
}

ClipPlayer* TTSPlayer::player()
{
    ensurePlayer();
    return m_player.get();
}

void TTSPlayer::ensurePlayer()
{
    if (m_player)
        return;
    // Made on first use: the media backend is slow to start and most screens never read.
    m_player = std::make_unique<ClipPlayer>();
    connect(m_player.get(), &ClipPlayer::durationChanged, this, [this](qint64 ms) { m_durationMs = ms; });
    connect(m_player.get(), &ClipPlayer::positionChanged, this, [this](qint64 ms) {
        m_positionMs = ms;
        // Progress needs a known positive duration, so no division by zero: 1500 of 3000 ms
        // reports 0.5.
        if (onProgress && m_durationMs && *m_durationMs > 0)
            onProgress(double(ms) / double(*m_durationMs));
    });
    connect(m_player.get(), &ClipPlayer::mediaStatusChanged, this, [this](ClipPlayer::MediaStatus status) {
        // Only the end of the clip matters here; 1.0 is sent before the signal so progress ends
        // full even if the last position tick was short of the duration.
        if (status != ClipPlayer::EndOfMedia)
            return;
        if (onProgress)
            onProgress(1.0);
        emit playbackCompleted();
    });
    // Playback errors are only logged; no Done callback hears of them.
    connect(m_player.get(), &ClipPlayer::errorOccurred, this,
        [](ClipPlayer::Error, const QString& message) { applog::e(QStringLiteral("speech playback: %1").arg(message)); });
}

bool TTSPlayer::isPlaying() const
{
    return m_player && m_player->playbackState() == ClipPlayer::PlayingState;
}

void TTSPlayer::stopPlayer()
{
    if (isPlaying())
        m_player->stop();
}

void TTSPlayer::play(int engine, const QString& voiceId, Done done)
{
    // An empty callback is swapped for a no-op so every path below can call done.
    if (!done)
        done = [](const QString&) {};
    // Nothing to read: done("") at once, and any clip already playing keeps playing.
    if (content.isEmpty()) {
        done({});
        return;
    }
    stopPlayer();
    m_isStopped = false;
    // Each call gets a new number: calls 1 then 2; when the synthesis of call 1 returns,
    // m_playRequest is 2 and it does not start.
    const quint64 request = ++m_playRequest;
    SpeechSynthesizer::prepare(this, content, engine, voiceId, globals::micSoftVoice,
        [this, request, done](const SpeechSynthesizer::Prepared& prepared) {
            // The refusal's notice is shown here, which is why callers do not show the error
            // themselves.
            if (const QString notice = SpeechSynthesizer::refusalNotice(prepared.error); !notice.isEmpty())
                usertoast::show(notice);
            // A silent result with no error ends with done(""), without playing.
            if (!prepared.error.isEmpty() || prepared.silent()) {
                done(prepared.error);
                return;
            }
            // A stop, or a newer reading, arrived while synthesizing: the clip stays cached.
            if (m_isStopped || request != m_playRequest) {
                done({});
                return;
            }
            startPlayback(prepared.filePath);
            done({});
        });
}

void TTSPlayer::startPlayback(const QString& filePath)
{
    ensurePlayer();
    applog::i(filePath);
    // Cleared so onProgress is not computed from the previous clip's duration.
    m_durationMs.reset();
    m_positionMs.reset();
    m_player->setSource(QUrl::fromLocalFile(filePath));
    // The speed comes from the "ttsSpeed" preference, 1.0 when it is not set.
    m_player->setPlaybackRate(appprefs::store().getDouble(QStringLiteral("ttsSpeed")).value_or(1.0));
    m_player->play();
}

void TTSPlayer::getVoiceBytes(const QString& text, int engine, const QString& voiceId, BytesDone done)
{
    // Fetching bytes also ends any reading in progress and clears the stopped flag.
    stopPlayer();
    m_isStopped = false;
    SpeechSynthesizer::voiceBytes(
        this, text, engine, voiceId, globals::micSoftVoice, [done](const SpeechSynthesizer::Bytes& result) {
            if (const QString notice = SpeechSynthesizer::refusalNotice(result.error); !notice.isEmpty())
                usertoast::show(notice);
            done(result.audio, result.error);
        });
}

void TTSPlayer::synthesizeToCache(const QString& text, const QString& voiceId, const QString& cacheFile,
    std::function<bool()> wanted, CachedDone done)
{
    // The pieces start with no audio joined yet.
    synthesizeRest(ReadAloudRules::splitTextByLength(text), {}, voiceId, cacheFile, std::move(wanted), std::move(done));
}

void TTSPlayer::speechFile(const QString& text, const QString& voiceId, int settleMs, std::function<bool()> wanted,
    FileReady ready, Done failed)
{
    // An empty path means the voice id cannot name a cache file.
    const QString cacheFile = SpeechSynthesizer::cacheFilePath(text, voiceId);
    if (cacheFile.isEmpty()) {
        failed(QStringLiteral("read-aloud voice not usable: %1").arg(voiceId));
        return;
    }
    // A cached file calls ready synchronously, before speechFile returns.
    if (QFileInfo::exists(cacheFile)) {
        applog::i("audioFileExist:", cacheFile);
        ready(cacheFile);
        return;
    }
    applog::i("audioFileNotExist:", cacheFile);
    // Long sides go to the service in pieces; the joined speech is cached under the whole text.
    synthesizeToCache(text, voiceId, cacheFile, wanted,
        [this, settleMs, wanted, ready = std::move(ready), failed = std::move(failed)](
            const QString& path, const QString& error) {
            // Asked again once synthesis ends: a caller that no longer wants the file hears
            // nothing.
            if (wanted && !wanted())
                return;
            if (path.isEmpty()) {
                failed(error);
                return;
            }
            // The delay timer belongs to this object, so it is dropped if the player is destroyed
            // first; `wanted` is asked once more when it fires.
            QTimer::singleShot(settleMs, this, [wanted, ready, path] {
                if (!wanted || wanted())
                    ready(path);
            });
        });
}

void TTSPlayer::synthesizeRest(QStringList pieces, QByteArray joined, QString voiceId, QString cacheFile,
    std::function<bool()> wanted, CachedDone done)
{
    // Asked before each piece; saying no ends the chain without calling done.
    if (wanted && !wanted())
        return;
    if (pieces.isEmpty()) {
        // After the last piece the audio bytes of all pieces, in order, are written as one file.
        if (!SpeechSynthesizer::writeCacheFile(cacheFile, joined))
            done({}, QStringLiteral("speech cache write failed: %1").arg(cacheFile));
        else
            done(cacheFile, {});
        return;
    }
    const QString piece = pieces.takeFirst();
    applog::i("vcCtnLength:", piece.size());
    // The answers come through this object: they never outlive it.
    getVoiceBytes(piece, SpeechSynthesizer::engineForVoice(voiceId), voiceId,
        [this, pieces, joined, voiceId, cacheFile, wanted, done](const QByteArray& audio, const QString& error) {
            // An empty piece fails the whole text: with three pieces and an empty second one,
            // nothing is written.
            if (!error.isEmpty() || audio.isEmpty()) {
                // A refusal stays as it is: the caller knows its notice was shown.
                if (!wanted || wanted())
                    done({}, SpeechSynthesizer::refusalNotice(error).isEmpty()
                            ? QStringLiteral("read-aloud piece without speech: %1").arg(error)
                            : error);
                return;
            }
            // The next step runs from this callback with the remaining pieces and the audio so
            // far.
            synthesizeRest(pieces, joined + audio, voiceId, cacheFile, wanted, done);
        });
}

void TTSPlayer::stop()
{
    // Setting the flag keeps a synthesis still running in play() from starting playback when it
    // returns.
    m_isStopped = true;
    if (m_player)
        m_player->stop();
}
