#pragma once

#include "common/Result.h"

#include <QPointer>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <optional>

class LxAudioHandler;
class LxPlaySpeedWidget;
class QLabel;
class QSlider;
class QToolButton;
class TTSPlayer;

// The play bar under the top bar of the card pages: reads the shown side through the shared
// media-controls handler (so the reading shows in the system's media controls), with the speed
// chooser, the auto-read and repeat switches, the play times, a seek slider and play/pause.
// While the program is in the background it reads on through the host's card list, one card
// per finished clip. It owns the handler's callbacks from its start until it goes away (or a
// newer bar takes them over).
class LxPlayAudioSectionWidget : public QWidget
{
    Q_OBJECT
public:
    // The notes row of a note id, for the card read next in the background.
    using NoteReader = std::function<ResultOf<QVariantMap>(qint64 noteId)>;

    // `readNote` is asked only while reading on through `cardList`; a host without a list
    // passes none.
    LxPlayAudioSectionWidget(const QString& readText, const QString& voiceId, bool isFront,
        QVariantList cardList, std::optional<int> cardIndex, NoteReader readNote, std::function<void()> onFinished,
        QWidget* parent = nullptr);
    ~LxPlayAudioSectionWidget() override;

    // The host's rebuild: the shown side's text and voice.
    void setSide(const QString& readText, const QString& voiceId, bool isFront);
    // The host's list after it changed (a card removed) and the place of the shown card in it,
    // from where reading in the background goes on.
    void setCardList(QVariantList cardList, std::optional<int> cardIndex);
    // Prepares the side (cache or synthesis) and starts reading it through the handler.
    void getVoiceData();
    // The play/pause button.
    void playPause();
    // The end of a clip (from the handler, or the system's "next" control).
    void onComplete();
    void setSpeed(double speed);
    void toggleAutoRead();
    void toggleRepeat();
    void seekTo(int seconds);

    const QString& titleText() const { return m_titleText; }
    const QString& currentText() const { return m_currentText; }
    const QString& currentPath() const { return m_currentPath; }
    bool isPlaying() const { return m_isPlaying; }
    bool autoRead() const { return m_autoRead; }
    double speed() const { return m_speed; }
    std::optional<int> cardIndex() const { return m_cardIndex; }
    LxPlaySpeedWidget* speedChooser() const { return m_speedChooser; }
    QSlider* slider() const { return m_slider; }
    QLabel* timeLabel() const { return m_timeLabel; }

signals:
    // One play of a clip was handed to the handler.
    void clipStarted();

private:
    LxAudioHandler* handler() const;
    void startClip(quint64 reading);
    void stopHandler();
    void redraw();

    QString m_readText;
    QString m_voiceId;
    bool m_isFront;
    QVariantList m_cardList;
    std::optional<int> m_cardIndex;
    NoteReader m_readNote;
    std::function<void()> m_onFinished;

    QString m_lastReadText;
    QString m_currentText;
    QString m_shownText;
    QString m_currentPath;
    QString m_titleText = QStringLiteral("Audio");
    int m_playCount = 0;
    bool m_isPlaying = false;
    bool m_autoRead = false;
    double m_speed = 1.0;
    qint64 m_durationMs = 0;
    qint64 m_positionMs = 0;
    quint64 m_reading = 0;

    TTSPlayer* m_tts = nullptr;
    QLabel* m_title = nullptr;
    LxPlaySpeedWidget* m_speedChooser = nullptr;
    QToolButton* m_autoReadButton = nullptr;
    QToolButton* m_repeatButton = nullptr;
    QLabel* m_timeLabel = nullptr;
    QSlider* m_slider = nullptr;
    QToolButton* m_playButton = nullptr;
};
