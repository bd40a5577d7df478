/*
 * Opens the default microphone and hands what it records to the tap as chunks of 16-bit samples.
 * start() asks for 16 kHz mono 16-bit audio, takes the device's preferred format when that is
 * refused, and connects the source's readyRead to readAvailable(). That reads everything buffered,
 * converts it whatever the format, and passes it on with the real rate and channel count. stop()
 * disconnects, stops and drops the source, and isRunning() is true exactly while a source exists.
 */
#include "MicrophoneInput.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QMediaDevices>
#include <algorithm>
#include <cstring>

namespace speech {

namespace {
RecognitionError inputError(int code, const QString& description)
{
    return { QStringLiteral("AudioInput"), code, description };
}

// Converts each whole sample and ignores a trailing partial one. An unlisted sample format stops
// at the first sample and appends nothing. For example, UInt8 200 gives (200 - 128) << 8 = 18432,
// Int32 keeps its top 16 bits, and Float 0.5 gives 16383 after clamping and truncation.
void appendAsInt16(const QByteArray& bytes, const QAudioFormat& format, QVector<qint16>& out)
{
    const int width = format.bytesPerSample();
    // A format with no sample width appends nothing.
    if (width <= 0)
        return;
    const qsizetype count = bytes.size() / width;
    const char* data = bytes.constData();
    out.reserve(out.size() + count);
    for (qsizetype i = 0; i < count; ++i) {
        const char* at = data + i * width;
        switch (format.sampleFormat()) {
        case QAudioFormat::UInt8:
            out.append(qint16((int(quint8(*at)) - 128) << 8));
            break;
        case QAudioFormat::Int16: {
            qint16 v;
            std::memcpy(&v, at, sizeof v);
            out.append(v);
            break;
        }
        case QAudioFormat::Int32: {
            qint32 v;
            std::memcpy(&v, at, sizeof v);
            out.append(qint16(v >> 16));
            break;
        }
        case QAudioFormat::Float: {
            float v;
            std::memcpy(&v, at, sizeof v);
            out.append(qint16(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
            break;
        }
        default:
            return;
        }
    }
}
}

MicrophoneInput::MicrophoneInput() = default;

MicrophoneInput::~MicrophoneInput() { stop(); }

void MicrophoneInput::installTap(int framesPerBuffer, Tap tap)
{
    // At least one frame, so the buffer size set in start() is never zero; a new value takes
    // effect at the next start.
    m_framesPerBuffer = std::max(1, framesPerBuffer);
    m_tap = std::move(tap);
}

void MicrophoneInput::removeTap() { m_tap = nullptr; }

std::optional<RecognitionError> MicrophoneInput::start()
{
    // Starting twice is not an error: the running source is kept.
    if (m_source)
        return std::nullopt;
    if (QMediaDevices::audioInputs().isEmpty())
        return inputError(1, QStringLiteral("No microphone is available."));
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    QAudioFormat format;
    format.setSampleRate(16000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    // The preferred format may have another rate, channel count or sample type; chunks carry the
    // real rate and channels, and appendAsInt16 converts the samples.
    if (!device.isFormatSupported(format))
        format = device.preferredFormat();
    m_source = std::make_unique<QAudioSource>(device, format);
    // The buffer is sized in bytes: 2048 frames of mono Int16 make 4096.
    m_source->setBufferSize(m_framesPerBuffer * format.bytesPerFrame());
    m_device = m_source->start();
    if (!m_device || m_source->error() != QAudio::NoError) {
        // Dropping the source keeps isRunning() false, so a later start() tries again.
        m_source.reset();
        return inputError(2, QStringLiteral("The microphone could not be started."));
    }
    // The device is the context, so the connection ends with it.
    QObject::connect(m_device, &QIODevice::readyRead, m_device, [this] { readAvailable(); });
    return std::nullopt;
}

void MicrophoneInput::readAvailable()
{
    if (!m_device || !m_source)
        return;
    const QByteArray bytes = m_device->readAll();
    // The bytes are read before the tap is checked, so audio arriving with no tap is drained and
    // dropped.
    if (bytes.isEmpty() || !m_tap)
        return;
    const QAudioFormat format = m_source->format();
    AudioChunk chunk;
    chunk.sampleRate = format.sampleRate();
    chunk.channels = format.channelCount();
    appendAsInt16(bytes, format, chunk.samples);
    m_tap(chunk);
}

void MicrophoneInput::stop()
{
    if (!m_source)
        return;
    // Disconnecting first means no readAvailable() runs while the source stops.
    if (m_device)
        QObject::disconnect(m_device, nullptr, nullptr, nullptr);
    m_source->stop();
    m_source.reset();
    m_device = nullptr;
}

bool MicrophoneInput::isRunning() const { return m_source != nullptr; }

} // namespace speech
