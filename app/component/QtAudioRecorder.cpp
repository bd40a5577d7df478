/*
 * Records the default microphone into a file, and plays local files back with position and end
 * callbacks. start() builds the capture session, input and recorder on first use and then reuses
 * them. stop() waits for the backend to report the stopped state, or for a time limit, and then
 * runs the playable check under a short-lived holder object. Each stop's timer, connections and
 * check hang under m_stopping, so replacing or resetting it drops whatever that stop still had
 * pending.
 */
#include "component/QtAudioRecorder.h"

#include "common/Log.h"
#include "component/ClipPlayer.h"

#include <QAudioDecoder>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioInput>
#include <QFileInfo>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace {

// How long the backend may take to complete a stopped recording's file.
constexpr int kCompleteMs = 10000;

struct RecordingFormat {
    QMediaFormat::FileFormat file;
    QMediaFormat::AudioCodec codec;
    const char* extension;
};

// The first of the formats this machine encodes: MPEG-4 audio as the program always wrote, then
// MP3 and WAV, which every player here decodes.
RecordingFormat recordingFormat()
{
    // Probed once per process; the static keeps every later recording on the same format and
    // extension.
    static const RecordingFormat chosen = [] {
        const RecordingFormat formats[] = {
            { QMediaFormat::Mpeg4Audio, QMediaFormat::AudioCodec::AAC, "m4a" },
            { QMediaFormat::MP3, QMediaFormat::AudioCodec::MP3, "mp3" },
        };
        for (const RecordingFormat& format : formats) {
            QMediaFormat asked(format.file);
            // A format counts only when the backend can encode its codec, not merely decode it.
            if (asked.supportedAudioCodecs(QMediaFormat::Encode).contains(format.codec))
                return format;
        }
        return RecordingFormat { QMediaFormat::Wave, QMediaFormat::AudioCodec::Wave, "wav" };
    }();
    return chosen;
}

}

// An empty check falls back to decodeStart, so m_check is never empty.
QtAudioRecorder::QtAudioRecorder(PlayableCheck check, int checkLimitMs)
    : m_check(check ? std::move(check) : PlayableCheck(&QtAudioRecorder::decodeStart))
    , m_checkLimitMs(checkLimitMs)
{
}

QtAudioRecorder::~QtAudioRecorder()
{
    // Dropped first so that the recorder's stop below no longer reaches the pending stop's
    // handlers.
    m_stopping.reset();
    if (m_recorder)
        m_recorder->stop();
}

bool QtAudioRecorder::hasInput() const
{
    return !QMediaDevices::audioInputs().isEmpty();
}

QString QtAudioRecorder::fileExtension() const
{
    return QString::fromLatin1(recordingFormat().extension);
}

bool QtAudioRecorder::start(const QString& filePath)
{
    // After a recording that took no sound in, the whole pipeline is rebuilt; m_stopping goes
    // first because its connections refer to the recorder.
    if (m_renew) {
        m_renew = false;
        m_stopping.reset();
        m_recorder.reset();
        m_input.reset();
        m_session.reset();
    }
    // The first start, or the first after a rebuild, creates the pipeline; later starts reuse it.
    if (!m_session) {
        m_session = std::make_unique<QMediaCaptureSession>();
        m_input = std::make_unique<QAudioInput>(QMediaDevices::defaultAudioInput());
        m_recorder = std::make_unique<QMediaRecorder>();
        m_session->setAudioInput(m_input.get());
        m_session->setRecorder(m_recorder.get());
        QObject::connect(m_recorder.get(), &QMediaRecorder::errorOccurred, m_recorder.get(),
            [](QMediaRecorder::Error, const QString& text) { applog::e(QStringLiteral("recorder: ") + text); });
    }
    // A new start abandons any stop that is still waiting for its file.
    m_stopping.reset();
    if (m_recorder->recorderState() != QMediaRecorder::StoppedState)
        m_recorder->stop();
    const RecordingFormat chosen = recordingFormat();
    QMediaFormat format(chosen.file);
    format.setAudioCodec(chosen.codec);
    m_recorder->setMediaFormat(format);
    m_recorder->setOutputLocation(QUrl::fromLocalFile(filePath));
    m_filePath = filePath;
    m_recorder->record();
    // True when record() raised no error at once; the running state may follow only later.
    return m_recorder->error() == QMediaRecorder::NoError;
}

void QtAudioRecorder::stop(std::function<void(const Written&)> done)
{
    // Before any start there is nothing to finish, so done hears an empty Written at once.
    if (!m_recorder) {
        if (done)
            done({});
        return;
    }
    m_stopping = std::make_unique<QObject>();
    QObject* stopping = m_stopping.get();
    // A duration of zero or less at stop time means no sound arrived, which marks the pipeline for
    // renewal at the next start.
    if (m_recorder->duration() <= 0)
        m_renew = true;
    auto* late = new QTimer(stopping);
    auto ended = std::make_shared<bool>(false);
    // The file is complete only once the backend reports the stop; then it is checked.
    auto finish = [this, stopping, late, ended, done](const QString& problem) {
        // The state signal, the timer and the zero-delay call can each reach here; the shared flag
        // lets only the first of them act.
        if (*ended)
            return;
        *ended = true;
        late->stop();
        QObject::disconnect(m_recorder.get(), nullptr, stopping, nullptr);
        // The backend may have added its own extension, so the actual location wins over the
        // requested path when it is a local file.
        const QUrl written = m_recorder->actualLocation();
        const QString path = written.isLocalFile() ? written.toLocalFile() : m_filePath;
        if (!problem.isEmpty() || !QFileInfo(path).isFile()) {
            if (done)
                done({ path, problem.isEmpty() ? QStringLiteral("no file written") : problem });
            return;
        }
        checkPlayable(stopping, path, done);
    };
    QObject::connect(m_recorder.get(), &QMediaRecorder::recorderStateChanged, stopping,
        [finish](QMediaRecorder::RecorderState state) {
            if (state == QMediaRecorder::StoppedState)
                finish({});
        });
    late->setSingleShot(true);
    QObject::connect(
        late, &QTimer::timeout, stopping, [finish] { finish(QStringLiteral("the recording did not end")); });
    late->start(kCompleteMs);
    // Read before stop(): a recorder that was already stopped sends no state change, so finish is
    // queued for the next event-loop turn instead.
    const bool running = m_recorder->recorderState() != QMediaRecorder::StoppedState;
    m_recorder->stop();
    if (!running)
        QTimer::singleShot(0, stopping, [finish] { finish({}); });
}

void QtAudioRecorder::checkPlayable(
    QObject* holder, const QString& path, std::function<void(const Written&)> done)
{
    // The check and its limit live under one object, which goes once either has answered.
    auto* check = new QObject(holder);
    // The check object dies with its holder, so the QPointer lets a late answer see that the check
    // is gone and do nothing.
    QPointer<QObject> alive(check);
    auto answered = std::make_shared<bool>(false);
    auto finish = [alive, answered, done](const Written& written) {
        if (*answered || !alive)
            return;
        *answered = true;
        alive->deleteLater();
        if (done)
            done(written);
    };
    // The timer lives under the check object, so once an answer deletes that object the limit
    // never fires.
    QTimer::singleShot(m_checkLimitMs, check, [finish, path, limitMs = m_checkLimitMs] {
        applog::e(
            QStringLiteral("recorder: the playback check of %1 gave no answer in %2 ms").arg(path).arg(limitMs));
        finish({ path, QStringLiteral("the playback check did not answer"), true });
    });
    m_check(check, path, [finish, path](const QString& problem) { finish({ path, problem }); });
}

void QtAudioRecorder::decodeStart(
    QObject* holder, const QString& path, std::function<void(const QString& problem)> answer)
{
    auto* decoder = new QAudioDecoder(holder);
    auto report = [decoder, answer](const QString& problem) {
        // Disconnecting everything makes the first of the three outcomes the only answer.
        QObject::disconnect(decoder, nullptr, nullptr, nullptr);
        decoder->stop();
        decoder->deleteLater();
        answer(problem);
    };
    // The first decoded buffer proves the file plays; a finish before any buffer means it decoded
    // to nothing; an error passes on the decoder's own text.
    QObject::connect(decoder, &QAudioDecoder::bufferReady, decoder, [report] { report({}); });
    QObject::connect(decoder, &QAudioDecoder::finished, decoder,
        [report] { report(QStringLiteral("the recording holds no sound")); });
    QObject::connect(decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), decoder,
        [report, decoder](QAudioDecoder::Error) { report(decoder->errorString()); });
    // As the clip player asks for it: some files are handed over only in a format asked for.
    QAudioFormat format;
    format.setSampleFormat(QAudioFormat::Int16);
    format.setChannelCount(2);
    format.setSampleRate(44100);
    decoder->setAudioFormat(format);
    decoder->setSource(QUrl::fromLocalFile(path));
    decoder->start();
}

qint64 QtAudioRecorder::recordedMs() const
{
    return m_recorder ? m_recorder->duration() : 0;
}

bool QtAudioRecorder::isRecording() const
{
    // The backend may report the running state a moment later; a start without an error counts.
    return m_recorder && m_recorder->error() == QMediaRecorder::NoError
        && m_recorder->recorderState() != QMediaRecorder::PausedState;
}

QtAudioPlayback::QtAudioPlayback() = default;

QtAudioPlayback::~QtAudioPlayback()
{
    // Dropping the listener first keeps the stop from reaching the caller's callbacks.
    m_listener.reset();
    if (m_player)
        m_player->stop();
}

void QtAudioPlayback::play(
    const QString& filePath, std::function<void(qint64 positionMs)> onPosition, std::function<void()> onFinished)
{
    if (!m_player) {
        m_player = std::make_unique<ClipPlayer>();
    }
    // A new listener replaces the last one, so the callbacks of a previous play are no longer
    // called.
    m_listener = std::make_unique<QObject>();
    QObject::connect(m_player.get(), &ClipPlayer::positionChanged, m_listener.get(),
        [onPosition](qint64 position) { onPosition(position); });
    QObject::connect(m_player.get(), &ClipPlayer::mediaStatusChanged, m_listener.get(),
        [onFinished](ClipPlayer::MediaStatus status) {
            // An unplayable file ends the playback as well, so it is reported through onFinished
            // too.
            if (status == ClipPlayer::EndOfMedia || status == ClipPlayer::InvalidMedia)
                onFinished();
        });
    m_player->setSource(QUrl::fromLocalFile(filePath));
    m_player->play();
}

void QtAudioPlayback::stop()
{
    m_listener.reset();
    if (m_player)
        m_player->stop();
}
