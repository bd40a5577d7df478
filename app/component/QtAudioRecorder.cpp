#include "component/QtAudioRecorder.h"

#include "common/Log.h"
#include "component/ClipPlayer.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QUrl>

QtAudioRecorder::QtAudioRecorder() = default;

QtAudioRecorder::~QtAudioRecorder()
{
    if (m_recorder)
        m_recorder->stop();
}

bool QtAudioRecorder::hasInput() const
{
    return !QMediaDevices::audioInputs().isEmpty();
}

bool QtAudioRecorder::start(const QString& filePath)
{
    if (!m_session) {
        m_session = std::make_unique<QMediaCaptureSession>();
        m_input = std::make_unique<QAudioInput>(QMediaDevices::defaultAudioInput());
        m_recorder = std::make_unique<QMediaRecorder>();
        m_session->setAudioInput(m_input.get());
        m_session->setRecorder(m_recorder.get());
        QObject::connect(m_recorder.get(), &QMediaRecorder::errorOccurred, m_recorder.get(),
            [](QMediaRecorder::Error, const QString& text) { applog::e(QStringLiteral("recorder: ") + text); });
    }
    if (m_recorder->recorderState() != QMediaRecorder::StoppedState)
        m_recorder->stop();
    QMediaFormat format(QMediaFormat::MPEG4);
    format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
    m_recorder->setMediaFormat(format);
    m_recorder->setOutputLocation(QUrl::fromLocalFile(filePath));
    m_filePath = filePath;
    m_recorder->record();
    return m_recorder->error() == QMediaRecorder::NoError;
}

QString QtAudioRecorder::stop()
{
    if (!m_recorder)
        return {};
    m_recorder->stop();
    const QUrl written = m_recorder->actualLocation();
    return written.isLocalFile() ? written.toLocalFile() : m_filePath;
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
    m_listener = std::make_unique<QObject>();
    QObject::connect(m_player.get(), &ClipPlayer::positionChanged, m_listener.get(),
        [onPosition](qint64 position) { onPosition(position); });
    QObject::connect(m_player.get(), &ClipPlayer::mediaStatusChanged, m_listener.get(),
        [onFinished](ClipPlayer::MediaStatus status) {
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
