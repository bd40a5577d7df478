#pragma once

#include <QList>
#include <QToolButton>
#include <functional>

class TTSPlayer;

// The read-aloud button of the card pages: reads the host's side with its own speech player
// (synthesized in pieces and cached as one file), answers the read shortcut (P) while it is
// shown, and tells the host when a reading with its repeats has ended.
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
    // A tap, or the read shortcut: read the side, or open the play bar when that reads instead.
    void playAction();
    // The end of a reading, with its repeats.
    void finishReading();
    // Every reading asked for, in order.

    const QString& readText() const { return m_readText; }
    const QString& voiceId() const { return m_voiceId; }
    bool isFront() const { return m_isFront; }
    const QList<ReadRequest>& readRequests() const { return m_readRequests; }
    TTSPlayer* ttsPlayer() const { return m_tts; }
    // The longest piece of text sent to the service at once (UTF-16 code units).
    static constexpr int kPieceLength = 300;
    static QStringList splitTextByLength(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void read();
    void synthesizePieces(quint64 reading, QStringList pieces, QByteArray joined, QString cacheFile);
    void startClip(quint64 reading);
    void onClipCompleted();
    void releaseShortcut();

    QString m_readText;
    QString m_voiceId;
    bool m_isFront;
    QString m_shownText;
    std::function<void()> m_onFinished;
    std::function<void()> m_onOpenPlayBar;
    QList<ReadRequest> m_readRequests;
    TTSPlayer* m_tts = nullptr;
    // Counts readings: the pieces of an older reading are dropped when they come back.
    quint64 m_reading = 0;
    QString m_currentText;
    QString m_currentVoice;
    int m_playCount = 0;
};
