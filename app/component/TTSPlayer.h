#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class ClipPlayer;

// Reads a text aloud with a cloud voice: the speech comes from the speech cache when the same
// text was read with the same voice before, otherwise it is synthesized and cached first
// (see SpeechSynthesizer). Each screen that reads aloud owns one player; one clip plays at a time.
class TTSPlayer : public QObject
{
    Q_OBJECT
public:
    // Called once per call with "" when it ended well (playing, or nothing to play) or the
    // failure text; callers do not show it.
    using Done = std::function<void(const QString& error)>;
    using BytesDone = std::function<void(const QByteArray& audio, const QString& error)>;

    explicit TTSPlayer(QObject* parent = nullptr);
    ~TTSPlayer() override;

    // The text play() reads; set by the owner before each play().
    QString content;
    // Playback progress from 0 to 1; 1.0 at the end of the clip.
    std::function<void(double)> onProgress;

    void play(int engine, const QString& voiceId, Done done = {});
    // The MP3 bytes of a text, without playing it and without writing the cache; empty with no
    // error for an Azure voice missing from the voice list.
    void getVoiceBytes(const QString& text, int engine, const QString& voiceId, BytesDone done);
    // Synthesizes a text in pieces of at most 300 characters (cut between whole characters)
    // and writes the joined speech to cacheFile. done gets the file, or an empty path and the
    // reason when a piece brought no speech or the file could not be written: nothing is cached
    // then, since a clip with a gap would be kept as the speech of the whole text. `wanted` is
    // asked before each piece; once it says no, the work stops without calling done.
    using CachedDone = std::function<void(const QString& path, const QString& error)>;
    void synthesizeToCache(const QString& text, const QString& voiceId, const QString& cacheFile,
        std::function<bool()> wanted, CachedDone done);
    // The speech of a text in a voice as a file, for a player of the caller's own: the cached
    // file at once, or else the one synthesizeToCache writes, settleMs after it is written.
    // `wanted` as there: once it says no, neither ready nor failed runs. failed gets the reason
    // (a voice id unusable in a file name fails at once); for a text refused as too long it is
    // the refusal itself, whose notice was already shown (SpeechSynthesizer::refusalNotice).
    using FileReady = std::function<void(const QString& path)>;
    void speechFile(const QString& text, const QString& voiceId, int settleMs, std::function<bool()> wanted,
        FileReady ready, Done failed);
    // Stops playback; a synthesis still running is cached but not played.
    void stop();

    bool isStopped() const { return m_isStopped; }
    bool isPlaying() const;
    std::optional<qint64> durationMs() const { return m_durationMs; }
    std::optional<qint64> positionMs() const { return m_positionMs; }
    ClipPlayer* player();

signals:
    // The clip that was started reached its end.
    void playbackCompleted();

private:
    void ensurePlayer();
    void stopPlayer();
    void startPlayback(const QString& filePath);
    void synthesizeRest(QStringList pieces, QByteArray joined, QString voiceId, QString cacheFile,
        std::function<bool()> wanted, CachedDone done);

    std::unique_ptr<ClipPlayer> m_player;
    std::optional<qint64> m_durationMs;
    std::optional<qint64> m_positionMs;
    bool m_isStopped = false;
    // Counts play() calls: a synthesis that finishes after a newer play() does not start.
    quint64 m_playRequest = 0;
};
