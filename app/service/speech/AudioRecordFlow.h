#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The microphone as the recording sheet uses it. The program's is QMediaRecorder behind a
// capture session; tests give a fake.
class AudioRecorderDevice
{
public:
    virtual ~AudioRecorderDevice() = default;
    // Whether the system has an audio input to record from.
    virtual bool hasInput() const = 0;
    // Starts writing a new recording to the file; false when recording could not start.
    virtual bool start(const QString& filePath) = 0;
    // Ends the recording; returns where it was written (a path or a "file://" address).
    virtual QString stop() = 0;
    virtual bool isRecording() const = 0;
};

// Plays a recording back. Position reports and the end arrive through the callbacks given to
// play(); stop() ends the playback without reporting its end.
class AudioPlaybackDevice
{
public:
    virtual ~AudioPlaybackDevice() = default;
    virtual void play(const QString& filePath, std::function<void(qint64 positionMs)> onPosition,
        std::function<void()> onFinished)
        = 0;
    virtual void stop() = 0;
};

// What the recording sheet does: record into a new "<epoch ms>.m4a" in the user folder, stop,
// play back, discard or delete, and hand the kept file over. The sheet shows `status()` and
// `seconds()`; its one-second timer calls tick() while recording() is true.
class AudioRecordFlow
{
public:
    enum Status
    {
        Empty = 0,     // nothing recorded
        Recording = 1, // the microphone runs
        Recorded = 2,  // a recording is there, stopped
        Playing = 3,   // the recording plays
    };
    enum class StartResult
    {
        Started,
        NoInput, // no microphone: the sheet says so
        Failed,  // the recorder did not start; nothing changed
    };

    // `recordFileName`: a recording the opener already holds, a bare file name inside the user
    // folder; anything else (a path, "..") is not taken over.
    AudioRecordFlow(QString userFolder, QString recordFileName, std::unique_ptr<AudioRecorderDevice> recorder,
        std::unique_ptr<AudioPlaybackDevice> player);
    ~AudioRecordFlow();

    // Called when playback moved the counter or ended (the sheet redraws).
    void setChangedCallBack(std::function<void()> changed) { m_changed = std::move(changed); }

    Status status() const { return m_status; }
    int seconds() const { return m_seconds; }
    bool recording() const { return m_isRecording; }
    bool playing() const { return m_isPlaying; }
    const QString& recordFilePath() const { return m_recordFilePath; }
    const QString& recordFileName() const { return m_recordFileName; }
    // The opener's recording is shown: clearing it deletes it and asks first.
    bool clearNeedsConfirmation() const { return !m_recordFileName.isEmpty(); }

    StartResult startRecord();
    // One second more of recording.
    void tick();
    // Ends the recording and keeps it, or discards it (deleting the file) when keep is false;
    // without a running recording, keep false discards what was recorded in this sheet.
    void stopRecord(bool keep);
    // Plays the recording, or stops its playback.
    void playAudio();
    // The file to hand over on saving (no "file://" prefix); empty when there is none.
    QString savedPath() const;
    // Deletes the opener's recording (after the user confirmed) and forgets it. True when the
    // sheet had one.
    bool clearExisting();

    // The file name for a recording started now: the epoch milliseconds, later ones when a file
    // of that name exists already or this sheet used it before.
    QString newRecordingPath() const;

private:
    void removeOwnFile(const QString& path);

    QString m_userFolder;
    QString m_recordFileName;
    std::unique_ptr<AudioRecorderDevice> m_recorder;
    std::unique_ptr<AudioPlaybackDevice> m_player;
    QString m_recordFilePath;
    QStringList m_usedPaths;
    std::function<void()> m_changed;
    Status m_status = Empty;
    int m_seconds = 0;
    bool m_isRecording = false;
    bool m_isPlaying = false;
    // Playback callbacks of an earlier play() are ignored.
    std::shared_ptr<int> m_playGeneration = std::make_shared<int>(0);
};
