#pragma once

#include "service/speech/AudioRecordFlow.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QTimer;
class QToolButton;
class QVariantAnimation;

// The bottom sheet that records the user's voice into the user folder, plays it back and hands
// the kept file to its opener. Opened on an existing recording (a file name in the user folder)
// it starts stopped on that recording, which its clear button deletes after asking.
class LxStudyRecordWidget : public QWidget
{
    Q_OBJECT
public:
    // The sheet's height over the editor: room for the line that says why a recording cannot be
    // kept, above the buttons.
    static constexpr int kSheetHeight = 230 + 22;
    struct Devices
    {
        // Default: the system microphone and audio output.
        std::unique_ptr<AudioRecorderDevice> recorder;
        std::unique_ptr<AudioPlaybackDevice> player;
    };

    LxStudyRecordWidget(QString recordFileName, std::function<void(const QString& path)> onSaved,
        std::function<void()> onCleared, QWidget* parent = nullptr);
    LxStudyRecordWidget(QString recordFileName, std::function<void(const QString& path)> onSaved,
        std::function<void()> onCleared, Devices devices, QWidget* parent = nullptr);
    ~LxStudyRecordWidget() override;

    // The buttons' actions.
    void startRecord();
    void stopRecord(bool keep);
    void playAudio();
    void onCentre();
    void onRight();
    void onLeft();

    const AudioRecordFlow& flow() const { return *m_flow; }
    // Ticks once a second while recording; tests tick it by hand.
    QTimer* recordTimer() const { return m_timer; }
    void tick();

private:
    void redraw();
    void closeSheet();

    std::function<void(const QString&)> m_onSaved;
    std::function<void()> m_onCleared;
    std::unique_ptr<AudioRecordFlow> m_flow;
    QTimer* m_timer = nullptr;
    QVariantAnimation* m_animatcontroller = nullptr;
    QLabel* m_counter = nullptr;
    // Why the recording cannot be kept, when it cannot.
    QLabel* m_problem = nullptr;
    QToolButton* m_left = nullptr;
    QToolButton* m_centre = nullptr;
    QToolButton* m_right = nullptr;
    QWidget* m_leftSpacer = nullptr;
    QWidget* m_rightSpacer = nullptr;
};
