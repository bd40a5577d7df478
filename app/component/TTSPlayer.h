#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QAudioOutput;
class QMediaPlayer;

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
    // Stops playback; a synthesis still running is cached but not played.
    void stop();

    bool isStopped() const { return m_isStopped; }
    bool isPlaying() const;
    std::optional<qint64> durationMs() const { return m_durationMs; }
    std::optional<qint64> positionMs() const { return m_positionMs; }
    QMediaPlayer* player();

signals:
    // The clip that was started reached its end.
    void playbackCompleted();

private:
    void ensurePlayer();
    void stopPlayer();
    void startPlayback(const QString& filePath);

    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_output;
    std::optional<qint64> m_durationMs;
    std::optional<qint64> m_positionMs;
    bool m_isStopped = false;
    // Counts play() calls: a synthesis that finishes after a newer play() does not start.
    quint64 m_playRequest = 0;
};
