#pragma once

#include "SpeechTypes.h"

#include <QObject>
#include <QPointer>

class QAudioSource;
class QIODevice;

namespace speech {

// The system's default microphone through QtMultimedia. Chunks are read on the main thread as
// they arrive and handed to the tap as 16-bit samples.
class MicrophoneInput : public AudioInput
{
public:
    MicrophoneInput();
    ~MicrophoneInput() override;

    void installTap(int framesPerBuffer, Tap tap) override;
    void removeTap() override;
    std::optional<RecognitionError> start() override;
    void stop() override;
    bool isRunning() const override;

private:
    void readAvailable();

    Tap m_tap;
    int m_framesPerBuffer = 2048;
    std::unique_ptr<QAudioSource> m_source;
    QPointer<QIODevice> m_device;
};

} // namespace speech
