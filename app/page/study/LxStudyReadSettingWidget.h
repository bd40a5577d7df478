#pragma once

#include "service/speech/ReadAloudRules.h"

#include <QWidget>

struct DecksModel;
class QLabel;
class QLineEdit;
class QSlider;
class SwitchButton;

// The read-aloud settings sheet of the card pages: automatic reading, the front read with the
// back, the flip after reading, repeated reading and its count, the voice of the front and of
// the back of one deck's cards, and the reading speed. Every change is stored at once.
// Opened as a bottom sheet 460 high.
class LxStudyReadSettingWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSheetHeight = 460;

    // The voices set are those of the deck with this id (a top-level deck's for the card pages).
    explicit LxStudyReadSettingWidget(qint64 deckId, QWidget* parent = nullptr);
    // The deck of the model's deck record.
    explicit LxStudyReadSettingWidget(const DecksModel& deckModel, QWidget* parent = nullptr);

    qint64 deckId() const { return m_deckId; }
    const ReadAloudRules::Settings& settings() const { return m_settings; }

    // The controls, as they act.
    void setAutoRead(bool on);
    void setFrontWithBack(bool on);
    void setFlipAfterReading(bool on);
    void setRepeat(bool on);
    // Opens the count dialog; its 确定 stores what applyRepeatCount accepts.
    void openRepeatCount();
    // A whole number above 0 becomes the count; anything else changes nothing.
    void applyRepeatCount(const QString& text);
    // Opens the voice chooser for a side; its choice is stored for this deck.
    void openVoiceChooser(bool back);
    void setVoice(bool back, const QString& voiceId);
    void setSpeed(double speed);

private:
    void loadSettingData();
    void redraw();

    qint64 m_deckId;
    ReadAloudRules::Settings m_settings;
    SwitchButton* m_autoRead = nullptr;
    SwitchButton* m_frontWithBack = nullptr;
    SwitchButton* m_flipAfterReading = nullptr;
    SwitchButton* m_repeat = nullptr;
    QLabel* m_repeatCount = nullptr;
    QLabel* m_frontVoice = nullptr;
    QLabel* m_backVoice = nullptr;
    QLabel* m_speedLabel = nullptr;
    QSlider* m_speedSlider = nullptr;
};
