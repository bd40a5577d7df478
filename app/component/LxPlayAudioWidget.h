#pragma once

#include <QList>
#include <QToolButton>
#include <functional>

// The read-aloud button of the card pages. Until the speech player comes it plays nothing: it
// keeps the host's side, answers the read shortcut (P) while it is shown, and records what it
// was asked to read.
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
    // The end of a reading (the player reports it; the placeholder never ends one by itself).
    void finishReading();

    const QString& readText() const { return m_readText; }
    const QString& voiceId() const { return m_voiceId; }
    bool isFront() const { return m_isFront; }
    const QList<ReadRequest>& readRequests() const { return m_readRequests; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void read();
    void releaseShortcut();

    QString m_readText;
    QString m_voiceId;
    bool m_isFront;
    QString m_shownText;
    std::function<void()> m_onFinished;
    std::function<void()> m_onOpenPlayBar;
    QList<ReadRequest> m_readRequests;
};
