#pragma once

#include "service/speech/AudioRecordFlow.h"

#include <QObject>
#include <functional>
#include <memory>

class QAudioInput;
class QMediaCaptureSession;
class ClipPlayer;
class QMediaRecorder;

// The system microphone through a capture session and a media recorder. It writes MPEG-4 audio
// (AAC) where this machine's media backend encodes it, else MP3, else WAV; once stopped, the file
// the backend really wrote (it may add its container's extension) is decoded a little to show it
// plays back here.
class QtAudioRecorder : public AudioRecorderDevice
{
public:
    // Tells whether the finished file at `path` plays: `answer` hears "" or why not. A check
    // that has not answered within its limit is given up (its holder goes away with it).
    using PlayableCheck = std::function<void(
        QObject* holder, const QString& path, std::function<void(const QString& problem)> answer)>;
    // A decoder takes well under a second to open a recording; this long means it hangs.
    static constexpr int kPlayableCheckLimitMs = 15000;

    // By default the file's start is decoded, as the clip player will play it.
    explicit QtAudioRecorder(PlayableCheck check = {}, int checkLimitMs = kPlayableCheckLimitMs);
    ~QtAudioRecorder() override;

    bool hasInput() const override;
    QString fileExtension() const override;
    bool start(const QString& filePath) override;
    void stop(std::function<void(const Written&)> done) override;
    bool isRecording() const override;
    // How much sound the recording under way holds so far (it starts a moment after start()).
    qint64 recordedMs() const override;

private:
    // Checks the written file under `holder`; `done` hears whether it plays, or that the check
    // did not answer in time.
    void checkPlayable(QObject* holder, const QString& path, std::function<void(const Written&)> done);
    static void decodeStart(
        QObject* holder, const QString& path, std::function<void(const QString& problem)> answer);

    PlayableCheck m_check;
    int m_checkLimitMs;

    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QAudioInput> m_input;
    std::unique_ptr<QMediaRecorder> m_recorder;
    // The last recording never took sound in: its pipeline may be stuck, so the next recording
    // gets a new one.
    bool m_renew = false;
    QString m_filePath;
    // Holds the connections of the stop under way.
    std::unique_ptr<QObject> m_stopping;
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
