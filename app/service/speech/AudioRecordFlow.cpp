/*
 * Drives the recording sheet over a recorder and a player it owns: startRecord opens a fresh file,
 * tick checks that sound keeps arriving, stopRecord asks the recorder to finish, onStopped settles
 * the outcome once the file is written, and playAudio plays the kept file. Recorder and player
 * answer through callbacks that may arrive after the flow moved on or was destroyed, so each one
 * checks a weak pointer first. Every deletion goes through removeOwnFile, which only removes
 * plain-named files directly inside the user folder.
 */
#include "service/speech/AudioRecordFlow.h"

#include "common/Log.h"
#include "common/MediaName.h"
#include "common/TimeUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kFileScheme = QStringLiteral("file://");

QString withoutScheme(const QString& path)
{
    return path.startsWith(kFileScheme) ? path.mid(kFileScheme.size()) : path;
}
}

AudioRecordFlow::AudioRecordFlow(QString userFolder, QString recordFileName,
    std::unique_ptr<AudioRecorderDevice> recorder, std::unique_ptr<AudioPlaybackDevice> player)
    : m_userFolder(std::move(userFolder))
    , m_recorder(std::move(recorder))
    , m_player(std::move(player))
{
    if (recordFileName.isEmpty())
        return;
    // Only a plain name inside the user folder is ever shown, played or deleted.
    if (!MediaName::isSafe(recordFileName)) {
        applog::e(QStringLiteral("recorder: recording name refused: %1").arg(recordFileName));
        return;
    }
    m_recordFileName = recordFileName;
    m_recordFilePath = QDir(m_userFolder).filePath(recordFileName);
    m_status = Recorded;
    applog::i(QStringLiteral("recordFilePath:%1").arg(m_recordFilePath));
}

AudioRecordFlow::~AudioRecordFlow()
{
    if (m_isPlaying)
        m_player->stop();
    if (m_isRecording)
        m_recorder->stop({});
}

QString AudioRecordFlow::newRecordingPath() const
{
    const QDir folder(m_userFolder);
    qint64 ms = TimeUtil::nowMilliseconds();
    const QString extension = m_recorder->fileExtension();
    // E.g. at epoch ms 5000 with "m4a", "5000.m4a" is tried first; when it exists on disk or this
    // sheet used it before, "5001.m4a" is tried, and so on.
    QString path = folder.filePath(QStringLiteral("%1.%2").arg(ms).arg(extension));
    while (QFileInfo::exists(path) || m_usedPaths.contains(path))
        path = folder.filePath(QStringLiteral("%1.%2").arg(++ms).arg(extension));
    return path;
}

AudioRecordFlow::StartResult AudioRecordFlow::startRecord()
{
    if (!m_recorder->hasInput())
        return StartResult::NoInput;
    // A start that never reported running leaves no stray file behind.
    if (m_isRecording)
        stopRecord(false);
    else if (m_recorder->isRecording())
        m_recorder->stop({});
    m_problem.clear();
    QDir().mkpath(m_userFolder);
    const QString path = newRecordingPath();
    applog::i(QStringLiteral("recordfilepath:%1").arg(path));
    if (!m_recorder->start(path)) {
        applog::e(QStringLiteral("recorder: recording did not start"));
        return StartResult::Failed;
    }
    // The path is taken even when the recorder does not yet report running; the status only turns
    // to Recording when it does, while m_isRecording is set either way, so tick and stopRecord
    // treat the recording as under way.
    m_recordFilePath = path;
    m_usedPaths.append(path);
    m_isRecording = true;
    m_finishing = false;
    m_lastRecordedMs = 0;
    m_stillTicks = 0;
    const bool running = m_recorder->isRecording();
    if (running)
        m_status = Recording;
    applog::i(QStringLiteral("isRecordingisRecording123:%1").arg(running));
    return StartResult::Started;
}

void AudioRecordFlow::tick()
{
    if (!m_isRecording)
        return;
    ++m_seconds;
    const qint64 recorded = m_recorder->recordedMs();
    if (recorded < 0)
        return;
    if (recorded != m_lastRecordedMs) {
        m_lastRecordedMs = recorded;
        m_stillTicks = 0;
        return;
    }
    // With kStillSeconds 10, the tenth tick in a row with an unchanged recordedMs ends the
    // recording; any growth restarts the count at zero.
    if (++m_stillTicks < kStillSeconds)
        return;
    // The recorder says it runs, but no sound has come in for a while: its input or its backend
    // is stuck, and waiting longer records nothing more.
    applog::e(QStringLiteral("recorder: no sound for %1 s after %2 ms; recording ended")
                  .arg(kStillSeconds)
                  .arg(recorded));
    // Sound came in before the stall, so it is kept; e.g. 4500 ms recorded shows 4 seconds.
    if (recorded > 0) {
        stopRecord(true);
        m_seconds = int(recorded / 1000);
        return;
    }
    stopRecord(false);
    m_problem = QString::fromUtf8(kNotWritten);
}

void AudioRecordFlow::stopRecord(bool keep)
{
    // The state changes at once, but the file is only settled in onStopped once the recorder
    // reports it written; m_finishing blocks play and save until then.
    if (m_isRecording) {
        m_isRecording = false;
        m_finishing = true;
        m_status = keep ? Recorded : Empty;
        if (!keep)
            m_seconds = 0;
        // The path asked for is captured before it may be cleared, so onStopped can tell whether
        // this stop still belongs to the current recording.
        const QString requested = m_recordFilePath;
        if (!keep)
            m_recordFilePath.clear();
        // The callback holds only a weak pointer to m_alive; once the flow is destroyed, the
        // report is dropped rather than reaching this.
        std::weak_ptr<int> alive = m_alive;
        m_recorder->stop([this, alive, keep, requested](const AudioRecorderDevice::Written& written) {
            if (!alive.expired())
                onStopped(keep, requested, written);
        });
        return;
    }
    if (keep)
        return;
    if (m_isPlaying) {
        ++*m_playGeneration;
        m_player->stop();
        m_isPlaying = false;
    }
    m_seconds = 0;
    m_status = Empty;
    m_problem.clear();
    if (!m_recordFilePath.isEmpty()) {
        removeOwnFile(m_recordFilePath);
        m_recordFilePath.clear();
    }
}

void AudioRecordFlow::onStopped(
    bool keep, const QString& requested, const AudioRecorderDevice::Written& written)
{
    // The backend may add its container's extension to the name asked for.
    const QString path = written.path.isEmpty() ? requested : withoutScheme(written.path);
    applog::i(QStringLiteral("recordmediapath:%1").arg(path));
    if (!keep) {
        removeOwnFile(path);
        if (path != requested)
            removeOwnFile(requested);
    } else if (m_recordFilePath == requested && !m_isRecording) {
        m_finishing = false;
        // The recorder reported a stop but left no file: the take is dropped, and the sheet asks
        // for another try.
        if (!QFileInfo(path).isFile()) {
            applog::e(QStringLiteral("recorder: nothing written at %1 (%2)").arg(path, written.problem));
            m_problem = QString::fromUtf8(kNotWritten);
            m_recordFilePath.clear();
            m_status = Empty;
            m_seconds = 0;
        } else {
            m_recordFilePath = path;
            if (!written.problem.isEmpty()) {
                // Kept where it is: the user may still have a use for it.
                applog::e(
                    QStringLiteral("recorder: %1 cannot be played back: %2").arg(path, written.problem));
                m_problem = QString::fromUtf8(written.checkUnanswered ? kUnchecked : kUnplayable);
            }
        }
        if (m_changed)
            m_changed();
        return;
    }
    // A report for an earlier stop: m_finishing is cleared only when no newer take holds a path or
    // runs, so the finishing state of a newer take is not lost.
    if (m_recordFilePath.isEmpty() && !m_isRecording)
        m_finishing = false;
    if (m_changed)
        m_changed();
}

void AudioRecordFlow::playAudio()
{
    if (m_recordFilePath.isEmpty() || m_isRecording || m_finishing)
        return;
    // The generation rises on every call, for play and for stop alike, so callbacks of any earlier
    // play() find another number and do nothing.
    const int generation = ++*m_playGeneration;
    // A call during playback acts as stop; since stop() reports no end, the status is reset here.
    if (m_isPlaying) {
        m_player->stop();
        m_status = Recorded;
        m_isPlaying = false;
        return;
    }
    m_status = Playing;
    m_isPlaying = true;
    std::weak_ptr<int> current = m_playGeneration;
    m_player->play(
        withoutScheme(m_recordFilePath),
        [this, current, generation](qint64 positionMs) {
            const auto live = current.lock();
            if (!live || *live != generation || !m_isPlaying)
                return;
            m_seconds = int(positionMs / 1000);
            if (m_changed)
                m_changed();
        },
        [this, current, generation] {
            const auto live = current.lock();
            if (!live || *live != generation || !m_isPlaying)
                return;
            m_status = Recorded;
            m_isPlaying = false;
            if (m_changed)
                m_changed();
        });
}

QString AudioRecordFlow::savedPath() const
{
    if (m_finishing || !m_problem.isEmpty())
        return {};
    return withoutScheme(m_recordFilePath);
}

bool AudioRecordFlow::clearExisting()
{
    if (m_recordFileName.isEmpty())
        return false;
    if (m_isPlaying) {
        ++*m_playGeneration;
        m_player->stop();
        m_isPlaying = false;
    }
    m_recordFileName.clear();
    removeOwnFile(m_recordFilePath);
    m_recordFilePath.clear();
    m_status = Empty;
    return true;
}

void AudioRecordFlow::removeOwnFile(const QString& path)
{
    const QString local = withoutScheme(path);
    if (local.isEmpty())
        return;
    // Never anything outside the user folder, whatever the recorder reported.
    const QFileInfo file(local);
    // Both folders are compared in canonical form, so symlinks and ".." segments are resolved
    // first; the file must sit directly in the user folder and carry a plain name.
    if (QFileInfo(file.absolutePath()).canonicalFilePath() != QFileInfo(m_userFolder).canonicalFilePath()
        || !MediaName::isSafe(file.fileName())) {
        applog::e(QStringLiteral("recorder: not deleting outside the user folder: %1").arg(local));
        return;
    }
    if (file.exists() && !QFile::remove(local))
        applog::e(QStringLiteral("recorder: could not delete %1").arg(local));
}
