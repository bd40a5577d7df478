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
    // What a stopped recording left: the file really written (a path or a "file://" address;
    // empty when unknown) and, when it cannot be played back, why.
    struct Written {
        QString path;
        QString problem;
        // The playback check gave no answer in time (problem says so too).
        bool checkUnanswered = false;
    };

    // The extension (without the point) of the files it writes.
    virtual QString fileExtension() const { return QStringLiteral("m4a"); }
    // Starts writing a new recording to the file; false when recording could not start.
    virtual bool start(const QString& filePath) = 0;
    // Ends the recording; `done` (may be empty) hears once the file is complete.
    virtual void stop(std::function<void(const Written&)> done) = 0;
    // How much sound the recording under way holds so far; -1 when the recorder cannot tell.
    virtual qint64 recordedMs() const { return -1; }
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

// What the recording sheet does: record into a new "<epoch ms>.<the recorder's extension>" in
// the user folder, stop, play back, discard or delete, and hand the kept file over: the file the
// recorder really wrote, which may be named otherwise than asked. A recording that cannot be
// played back stays in the user folder and the sheet says so. The sheet shows `status()` and
// `seconds()`; its one-second timer calls tick() while recording() is true. A recorder that
// runs but takes no sound in for kStillSeconds ticks is stopped: what it recorded before is
// kept; when it recorded nothing, the file goes and the sheet asks for another try.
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
    // The recorder is completing the file of a stopped recording: nothing plays or is saved yet.
    bool finishing() const { return m_finishing; }
    // Why the last recording cannot be kept (shown on the sheet); empty when it can.
    const QString& problem() const { return m_problem; }
    bool playing() const { return m_isPlaying; }
    const QString& recordFilePath() const { return m_recordFilePath; }
    const QString& recordFileName() const { return m_recordFileName; }
    // The opener's recording is shown: clearing it deletes it and asks first.
    bool clearNeedsConfirmation() const { return !m_recordFileName.isEmpty(); }

    StartResult startRecord();
    // One second more of recording; ends a recording whose recorder stopped taking sound in.
    void tick();
    // Ends the recording and keeps it, or discards it (deleting the file) when keep is false;
    // without a running recording, keep false discards what was recorded in this sheet.
    void stopRecord(bool keep);
    // Plays the recording, or stops its playback.
    void playAudio();
    // The file to hand over on saving (no "file://" prefix); empty when there is none, while it
    // is being completed, or when it cannot be played back.
    QString savedPath() const;
    // Deletes the opener's recording (after the user confirmed) and forgets it. True when the
    // sheet had one.
    bool clearExisting();

    // The file name for a recording started now: the epoch milliseconds, later ones when a file
    // of that name exists already or this sheet used it before.
    QString newRecordingPath() const;
    // Ticks without any more sound after which a running recorder counts as stuck.
    static constexpr int kStillSeconds = 10;

    // The texts the sheet shows for a recording that cannot be kept.
    static constexpr const char* kNotWritten = "录音没有写成文件，请再录一次";
    static constexpr const char* kUnplayable = "这段录音无法播放，文件已保留在用户文件夹";
    static constexpr const char* kUnchecked = "无法确认这段录音能否播放，文件已保留在用户文件夹";

private:
    void removeOwnFile(const QString& path);
    void onStopped(bool keep, const QString& requested, const AudioRecorderDevice::Written& written);

    QString m_userFolder;
    QString m_recordFileName;
    std::unique_ptr<AudioRecorderDevice> m_recorder;
    std::unique_ptr<AudioPlaybackDevice> m_player;
    QString m_recordFilePath;
    QStringList m_usedPaths;
    std::function<void()> m_changed;
    Status m_status = Empty;
    // What the recorder held at the last tick, and for how many ticks it has not grown.
    qint64 m_lastRecordedMs = 0;
    int m_stillTicks = 0;
    int m_seconds = 0;
    bool m_isRecording = false;
    bool m_isPlaying = false;
    bool m_finishing = false;
    QString m_problem;
    // Dropped with the flow: a recorder's late report finds it gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    // Playback callbacks of an earlier play() are ignored.
    std::shared_ptr<int> m_playGeneration = std::make_shared<int>(0);
};
