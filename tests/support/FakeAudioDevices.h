#pragma once

#include "service/speech/AudioRecordFlow.h"

#include <QFile>
#include <QStringList>
#include <functional>
#include <memory>

// Stand-ins for the microphone and the audio output of the recording sheet; the test keeps the
// shared state and looks at it or changes it while the sheet runs.
namespace testsupport {

// A recorder that writes a small file where it is told and reports it with "file://".
struct FakeRecorderState
{
    bool hasInput = true;
    bool startFails = false;
    // False: the recorder starts without ever reporting that it runs.
    bool reportsRunning = true;
    // The sound held so far, as the recorder reports it; -1: it does not tell.
    qint64 recordedMs = -1;
    bool recording = false;
    QStringList started;
};

class FakeRecorder : public AudioRecorderDevice
{
public:
    explicit FakeRecorder(std::shared_ptr<FakeRecorderState> state)
        : m_state(std::move(state))
    {
    }
    bool hasInput() const override { return m_state->hasInput; }
    bool start(const QString& filePath) override
    {
        if (m_state->startFails)
            return false;
        QFile file(filePath);
        file.open(QIODevice::WriteOnly);
        file.write("m4a");
        m_path = filePath;
        m_state->started << filePath;
        m_state->recording = m_state->reportsRunning;
        return true;
    }
    void stop(std::function<void(const Written&)> done) override
    {
        m_state->recording = false;
        if (done)
            done({ QStringLiteral("file://") + m_path, {} });
    }
    bool isRecording() const override { return m_state->recording; }
    qint64 recordedMs() const override { return m_state->recordedMs; }

private:
    std::shared_ptr<FakeRecorderState> m_state;
    QString m_path;
};

struct FakePlayerState
{
    QString playing;
    std::function<void(qint64)> onPosition;
    std::function<void()> onFinished;
    int stops = 0;
};

class FakePlayer : public AudioPlaybackDevice
{
public:
    explicit FakePlayer(std::shared_ptr<FakePlayerState> state)
        : m_state(std::move(state))
    {
    }
    void play(const QString& filePath, std::function<void(qint64)> onPosition, std::function<void()> onFinished) override
    {
        m_state->playing = filePath;
        m_state->onPosition = std::move(onPosition);
        m_state->onFinished = std::move(onFinished);
    }
    void stop() override
    {
        ++m_state->stops;
        m_state->playing.clear();
    }

private:
    std::shared_ptr<FakePlayerState> m_state;
};

}
