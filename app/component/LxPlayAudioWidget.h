#pragma once

#include <QList>
#include <QToolButton>
#include <functional>
#include <memory>

class ClipPlayer;
class QTimer;
class TTSPlayer;

// The read-aloud button of the card pages: reads the host's side with its own player (the
// speech synthesized in pieces and cached as one file), drops the front from the back,
// repeats the reading when repeat reading is on, answers the read shortcut (P) while it is
// shown, and tells the host once when a reading with its repeats has ended. While the play
// bar reads instead (StudyPreferences::showMediaPlayControl), an idle button only asks the host to open it.
class LxPlayAudioWidget : public QToolButton {
    Q_OBJECT
public:
    struct ReadRequest {
        QString text;
        QString voiceId;
        bool operator==(const ReadRequest&) const = default;
    };

    LxPlayAudioWidget(const QString& readText, const QString& voiceId, bool isFront,
        std::function<void()> onFinished, std::function<void()> onOpenPlayBar, QWidget* parent = nullptr);
    ~LxPlayAudioWidget() override;

    // The host's rebuild: the shown side's text and voice.
    void setSide(const QString& readText, const QString& voiceId, bool isFront);
    // A tap, or the read shortcut: read the side, stop it, or play it again; or open the play
    // bar when that reads instead.
    void playAction();
    // The end of a reading with its repeats done, as the player reports it at the last clip's
    // end (tests drive screens with it without audio).
    void finishReading();
    // Prepares the side (cache or synthesis) and starts reading it.
    void getVoiceData();

    const QString& readText() const { return m_readText; }
    const QString& voiceId() const { return m_voiceId; }
    bool isFront() const { return m_isFront; }
    bool isPlaying() const { return m_isPlaying; }
    // The side's speech is being fetched or read from the cache ("加载中" under the icon).
    bool isPreparing() const { return m_preparing; }
    const QString& currentText() const { return m_currentText; }
    const QString& currentPath() const { return m_currentPath; }
    const QString& statusText() const { return m_statusText; }
    // Every reading started, in order: the side's text and voice.
    const QList<ReadRequest>& readRequests() const { return m_readRequests; }
    ClipPlayer* audioPlayer();

signals:
    // One play of the clip started (the first and every repeat).
    void clipStarted();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void startClip(quint64 reading);
    // The speech could not be had: the button goes back to idle and says so.
    void failPreparing(const QString& error);
    void onClipCompleted();
    void stopPlaying();
    void setStatus(const QString& text);
    void refreshIcon();
    void releaseShortcut();

    QString m_readText;
    QString m_voiceId;
    bool m_isFront;
    std::function<void()> m_onFinished;
    std::function<void()> m_onOpenPlayBar;
    QList<ReadRequest> m_readRequests;

    QString m_lastReadText;
    QString m_currentText;
    QString m_shownText;
    QString m_currentPath;
    QString m_statusText;
    int m_playCount = 0;
    bool m_isPlaying = false;
    bool m_preparing = false;
    qint64 m_durationMs = 0;
    qint64 m_positionMs = 0;
    // Counts readings and stops: the pieces or the repeat of an older one are dropped.
    quint64 m_reading = 0;

    TTSPlayer* m_tts = nullptr;
    std::unique_ptr<ClipPlayer> m_player;
    QTimer* m_animation = nullptr;
    int m_animationFrame = 0;
};
