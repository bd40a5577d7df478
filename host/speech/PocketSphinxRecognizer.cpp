/*
 * Recognises speech with PocketSphinx, one detached thread per task. startTask() makes a task
 * whose thread loads the model, pulls chunks from the shared request, resamples them to 16 kHz
 * mono and feeds the decoder. Partial and final results, or an error, are queued onto the main
 * thread through a Delivery. Dropping the task marks the delivery dead, sets the cancel flag and
 * wakes the request, so the thread ends without anyone waiting and no handler runs after that.
 * makeRecognizer() gives a recogniser only for English, and only when the installed model files
 * are all present.
 */
#include "PocketSphinxRecognizer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <atomic>
#include <cmath>
#include <thread>

#include <pocketsphinx.h>

namespace speech {

// Averages the channels to mono, then interpolates linearly, stepping the position by m_rate units
// of 1/16000 of an input sample. At 48000 Hz the step is three input samples: with 10 frames,
// lastFrame is 144000 and p takes 0, 48000, 96000 and 144000, giving four outputs. The leftover
// position is 192000 - 160000 = 32000, so the next chunk starts at its third sample.
void Resampler::push(const AudioChunk& chunk, QVector<qint16>& out)
{
    const int channels = std::max(1, chunk.channels);
    const qsizetype frames = chunk.samples.size() / channels;
    if (frames == 0 || chunk.sampleRate <= 0)
        return;
    // A new rate starts afresh, since positions measured in the old step no longer fit.
    if (chunk.sampleRate != m_rate) {
        m_rate = chunk.sampleRate;
        m_position = 0;
        m_haveLast = false;
    }
    QVector<double> mono(frames);
    for (qsizetype f = 0; f < frames; ++f) {
        int sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += chunk.samples[f * channels + c];
        mono[f] = double(sum) / channels;
    }
    // Positions count in 1/16000 of an input sample, so pieces add up exactly to the whole.
    constexpr qint64 kUnit = 16000;
    qint64 p = m_position;
    // With no earlier sample to lean on, output starts at the chunk's first sample.
    if (p < 0 && !m_haveLast)
        p = 0;
    // Index -1 is the previous chunk's last sample. A leftover position of -10000 lies between it
    // and mono[0], with frac = (−10000 + 16000) / 16000 = 0.375.
    const auto at = [&](qsizetype i) { return i < 0 ? double(m_last) : mono[i]; };
    const qint64 lastFrame = qint64(frames - 1) * kUnit;
    while (p <= lastFrame) {
        const qint64 index = p >= 0 ? p / kUnit : -1;
        const double frac = double(p - index * kUnit) / kUnit;
        // When frac is zero the sample is read exactly, and mono[index + 1] is never touched; at
        // the last frame it would lie past the end.
        const double value = frac > 0 ? at(index) * (1 - frac) + mono[index + 1] * frac : at(index);
        out.append(qint16(std::clamp(std::lround(value), -32768L, 32767L)));
        p += m_rate;
    }
    // The leftover is negative when the next output lies between this chunk's last sample and the
    // next chunk's first.
    m_position = p - qint64(frames) * kUnit;
    m_last = qint16(std::lround(mono[frames - 1]));
    m_haveLast = true;
}

bool PocketSphinxRecognizer::Model::isComplete() const
{
    // The acoustic model must be a folder; the language model and dictionary must be files.
    return QFileInfo(acoustic).isDir() && QFileInfo(languageModel).isFile() && QFileInfo(dictionary).isFile();
}

PocketSphinxRecognizer::Model PocketSphinxRecognizer::installedEnglishModel()
{
    // The folder is fixed at build time by BRILO_SPEECH_MODEL_DIR.
    const QString folder = QStringLiteral(BRILO_SPEECH_MODEL_DIR "/en-us");
    return { folder + "/en-us", folder + "/en-us.lm.bin", folder + "/cmudict-en-us.dict" };
}

PocketSphinxRecognizer::PocketSphinxRecognizer(Model model)
    : m_model(std::move(model))
{
}

namespace {

// What the decoding thread hands to the main thread; the handler is only called while the task
// that made it lives, and only on the main thread, which alone touches `alive`.
struct Delivery
{
    ResultHandler handler;
    bool alive = true;
};

// The lambda holds its own reference to the Delivery, so it stays valid until the queued call
// runs. alive is checked then, so results queued before the task was dropped are discarded. With
// no application object, nothing is delivered.
void post(const std::shared_ptr<Delivery>& delivery, std::optional<RecognitionResult> result,
    std::optional<RecognitionError> error)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    QMetaObject::invokeMethod(application, [delivery, result, error] {
        if (delivery->alive)
            delivery->handler(result, error);
    }, Qt::QueuedConnection);
}

RecognitionError decoderError(int code, const QString& description)
{
    return { QStringLiteral("PocketSphinx"), code, description };
}

class Decoder
{
public:
    explicit Decoder(const PocketSphinxRecognizer::Model& model)
    {
        const QByteArray hmm = QFile::encodeName(model.acoustic);
        const QByteArray lm = QFile::encodeName(model.languageModel);
        const QByteArray dict = QFile::encodeName(model.dictionary);
        // The 16000 rate matches what the Resampler produces; PocketSphinx's log output goes to
        // /dev/null.
        m_config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-lm", lm.constData(), "-dict",
            dict.constData(), "-samprate", "16000", "-logfn", "/dev/null", nullptr);
        // A configuration that fails leaves the decoder null, and decode() reports this as a model
        // that could not be loaded.
        if (m_config)
            m_decoder = ps_init(m_config);
    }
    ~Decoder()
    {
        if (m_decoder)
            ps_free(m_decoder);
        if (m_config)
            cmd_ln_free_r(m_config);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    ps_decoder_t* get() const { return m_decoder; }
    QString hypothesis() const
    {
        // ps_get_hyp gives null when there is no hypothesis. simplified() trims and collapses
        // spaces, so whitespace alone comes out empty.
        const char* text = ps_get_hyp(m_decoder, nullptr);
        return text ? QString::fromUtf8(text).simplified() : QString();
    }

private:
    cmd_ln_t* m_config = nullptr;
    ps_decoder_t* m_decoder = nullptr;
};

class PocketSphinxTask : public RecognitionTask
{
public:
    PocketSphinxTask(PocketSphinxRecognizer::Model model, std::shared_ptr<RecognitionRequest> request, ResultHandler handler)
        : m_request(std::move(request))
        , m_delivery(std::make_shared<Delivery>(Delivery { std::move(handler) }))
        , m_cancelled(std::make_shared<std::atomic<bool>>(false))
    {
        // The thread keeps what it uses; a dropped task leaves it to end on its own, so the
        // main thread never waits for a model to load.
        std::thread(&PocketSphinxTask::decode, std::move(model), m_request, m_delivery, m_cancelled).detach();
    }
    ~PocketSphinxTask() override
    {
        // Set first, on the main thread, so any result already queued is dropped when it runs.
        m_delivery->alive = false;
        *m_cancelled = true;
        // Wakes a thread blocked in next(); it returns nothing, and the loop ends on the cancel
        // flag.
        m_request->stopWaiting();
    }
    // The thread still decodes the queued chunks; next() then returns nothing and the final result
    // follows.
    void finish() override { m_request->endAudio(); }

private:
    static void decode(PocketSphinxRecognizer::Model model, std::shared_ptr<RecognitionRequest> request,
        std::shared_ptr<Delivery> delivery, std::shared_ptr<std::atomic<bool>> cancelled)
    {
        // The model loads on this thread, not the caller's.
        Decoder decoder(model);
        if (!decoder.get()) {
            post(delivery, std::nullopt, decoderError(1, QStringLiteral("The speech model could not be loaded.")));
            return;
        }
        if (ps_start_utt(decoder.get()) < 0) {
            post(delivery, std::nullopt, decoderError(2, QStringLiteral("The recognizer could not start.")));
            return;
        }
        Resampler resampler;
        QVector<qint16> samples;
        QString reported;
        bool heardSpeech = false;
        while (!*cancelled) {
            const std::optional<AudioChunk> chunk = request->next();
            if (!chunk)
                break; // the audio ended (or the task was dropped)
            samples.clear();
            resampler.push(*chunk, samples);
            // A short chunk can yield nothing: at 48000 Hz, with a leftover of 32000, a two-frame
            // chunk ends at 16000.
            if (samples.isEmpty())
                continue;
            if (ps_process_raw(decoder.get(), samples.constData(), size_t(samples.size()), FALSE, FALSE) < 0) {
                post(delivery, std::nullopt, decoderError(3, QStringLiteral("The audio could not be decoded.")));
                return;
            }
            // Once speech has been heard, the first chunk judged silent ends the utterance early.
            if (ps_get_in_speech(decoder.get()))
                heardSpeech = true;
            else if (heardSpeech)
                break; // silence after speech: the sentence is over
            const QString partial = decoder.hypothesis();
            // A partial result is posted only when it differs from the last one posted.
            if (request->reportsPartialResults && !partial.isEmpty() && partial != reported) {
                reported = partial;
                post(delivery, RecognitionResult { partial, false }, std::nullopt);
            }
        }
        // A dropped task posts nothing: its handler would not run.
        if (*cancelled)
            return;
        ps_end_utt(decoder.get());
        QString text = decoder.hypothesis();
        if (text.isEmpty()) {
            post(delivery, std::nullopt, decoderError(4, QStringLiteral("No speech detected")));
            return;
        }
        if (request->addsPunctuation)
            text = text.front().toUpper() + text.mid(1) + QLatin1Char('.');
        post(delivery, RecognitionResult { text, true }, std::nullopt);
    }

    std::shared_ptr<RecognitionRequest> m_request;
    std::shared_ptr<Delivery> m_delivery;
    std::shared_ptr<std::atomic<bool>> m_cancelled;
};

} // namespace

std::shared_ptr<RecognitionTask> PocketSphinxRecognizer::startTask(
    std::shared_ptr<RecognitionRequest> request, ResultHandler handler)
{
    // Each task gets its own copy of the model paths.
    return std::make_shared<PocketSphinxTask>(m_model, std::move(request), std::move(handler));
}

std::unique_ptr<SpeechRecognizer> makeRecognizer(const QString& localeName)
{
    const QLocale locale(localeName);
    // The "C" locale is the system's plain English.
    const bool english = locale.language() == QLocale::English || locale.language() == QLocale::C;
    if (!english)
        return nullptr;
    PocketSphinxRecognizer::Model model = PocketSphinxRecognizer::installedEnglishModel();
    // Missing model files mean no recogniser at all, as for other languages.
    if (!model.isComplete())
        return nullptr;
    return std::make_unique<PocketSphinxRecognizer>(std::move(model));
}

} // namespace speech
