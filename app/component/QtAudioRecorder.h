#pragma once

#include "service/speech/AudioRecordFlow.h"

#include <QObject>
#include <memory>

class QAudioInput;
class QMediaCaptureSession;
class ClipPlayer;
class QMediaRecorder;

// The system microphone through a capture session and a media recorder, writing MPEG-4 audio.
class QtAudioRecorder : public AudioRecorderDevice
{
public:
    QtAudioRecorder();
    ~QtAudioRecorder() override;

    bool hasInput() const override;
    bool start(const QString& filePath) override;
    QString stop() override;
    bool isRecording() const override;

private:
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QAudioInput> m_input;
    std::unique_ptr<QMediaRecorder> m_recorder;
    QString m_filePath;
};

// Local files played through the default audio output.
class QtAudioPlayback : public AudioPlaybackDevice
{
public:
    QtAudioPlayback();
    ~QtAudioPlayback() override;

    void play(const QString& filePath, std::function<void(qint64 positionMs)> onPosition,
        std::function<void()> onFinished) override;
    void stop() override;

private:
    std::unique_ptr<ClipPlayer> m_player;
    // Holds the connections of the playback running now.
    std::unique_ptr<QObject> m_listener;
};
