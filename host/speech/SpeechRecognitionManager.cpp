/*
 * Runs live speech recognition from the microphone. requestAuthorization passes the authorizer a
 * callback, and that callback posts the answer to the main thread. There, startRecognition creates
 * a RecognitionRequest, starts the recognizer's task on it, and installs a tap that feeds captured
 * chunks into it. The tap runs on the capture thread and reaches the request only through a
 * mutex-guarded RequestSlot. recognitionResultHandler forwards each text and tears the audio down
 * on an error or a final result, while stop ends everything from the caller's side.
 */
#include "SpeechRecognitionManager.h"

#include "HostLog.h"
#include "MicrophoneInput.h"
#include "PocketSphinxRecognizer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <mutex>

namespace speech {

// The main thread sets or clears the request here, and the capture thread appends through it; the
// mutex guards only the pointer, never the append.
struct SpeechRecognitionManager::RequestSlot
{
    std::mutex mutex;
    std::shared_ptr<RecognitionRequest> request;

    void set(std::shared_ptr<RecognitionRequest> value)
    {
        std::lock_guard lock(mutex);
        request = std::move(value);
    }
    // Copies the pointer under the lock and appends outside it, so a slow append never blocks
    // set(), and the copy keeps the request alive even if set(nullptr) runs meanwhile; with no
    // request the chunk is dropped.
    void append(const AudioChunk& chunk)
    {
        std::shared_ptr<RecognitionRequest> target;
        {
            std::lock_guard lock(mutex);
            target = request;
        }
        if (target)
            target->append(chunk);
    }
};

namespace {
constexpr int kTapFrames = 2048;

// This platform asks nobody: recognition runs on this machine and the microphone is the
// system's to grant. The answer comes later, like a real request's.
void authorizeLocally(std::function<void(int)> answer)
{
    // A zero-delay single shot on qApp answers from the event loop after this call returns, so
    // callers see the same asynchronous order as with a real authorizer.
    QTimer::singleShot(0, qApp, [answer] { answer(SpeechRecognitionManager::Authorized); });
}
}

SpeechRecognitionManager::SpeechRecognitionManager(
    std::unique_ptr<SpeechRecognizer> recognizer, std::shared_ptr<AudioInput> audioEngine, Authorizer authorizer)
    : m_recognizer(std::move(recognizer))
    , m_audioEngine(std::move(audioEngine))
    , m_authorizer(authorizer ? std::move(authorizer) : Authorizer(&authorizeLocally))
    , m_tapTarget(std::make_shared<RequestSlot>())
{
}

SpeechRecognitionManager::~SpeechRecognitionManager()
{
    // The tap goes before the engine stops, and endAudio lets a reader waiting in the request's
    // next() drain what is queued.
    if (m_audioEngine) {
        m_audioEngine->removeTap();
        m_audioEngine->stop();
    }
    if (m_recognitionRequest)
        m_recognitionRequest->endAudio();
}

SpeechRecognitionManager* SpeechRecognitionManager::shared()
{
    // Made once, on first use; a locale without a recogniser leaves it absent for the run.
    static SpeechRecognitionManager* const instance = []() -> SpeechRecognitionManager* {
        auto recognizer = makeRecognizer(QLocale::system().name());
        if (!recognizer)
            return nullptr;
        auto* manager = new SpeechRecognitionManager(std::move(recognizer), std::make_shared<MicrophoneInput>(), {});
        // Kept for the whole run; the microphone is let go when the program quits.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [manager] { manager->stop(); });
        return manager;
    }();
    return instance;
}

bool SpeechRecognitionManager::endsSentence(const QString& text)
{
    static const QString marks = QStringLiteral(".?!。？！");
    // The emptiness check guards back(); for example "Done." ends a sentence and "Done" does not.
    return !text.isEmpty() && marks.contains(text.back());
}

void SpeechRecognitionManager::requestAuthorization(OnResult onResult, OnInited onInited)
{
    hostlog::line("Requesting authorization...");
    // m_context dies with the manager, so a late answer is ignored, and the queued invoke runs the
    // continuation on m_context's thread rather than the answering one.
    QPointer<QObject> context(&m_context);
    m_authorizer([this, context, onResult, onInited](int status) {
        // The answer may come on any thread; the fields are the main thread's.
        if (!context)
            return;
        QMetaObject::invokeMethod(context, [this, status, onResult, onInited] {
            startRecognition(status, onResult, onInited);
        }, Qt::QueuedConnection);
    });
}

void SpeechRecognitionManager::startRecognition(int status, OnResult onResult, OnInited onInited)
{
    // Any status but Authorized, NotDetermined included, ends with an error and the end flag set,
    // and nothing is started.
    if (status != Authorized) {
        onResult(std::nullopt,
            RecognitionError { "SpeechRecognitionManager", 0, "User did not authorize speech recognition." }, true);
        return;
    }
    hostlog::line("Authorization granted.");
    hostlog::line("Initializing Mac recognition at: "
        + QString::number(double(QDateTime::currentMSecsSinceEpoch()) / 1000.0, 'f', 3));
    // Kept in a local so the handler removes the tap from this same input even if setAudioEngine
    // swaps the engine first.
    const std::shared_ptr<AudioInput> input = m_audioEngine;

    auto request = std::make_shared<RecognitionRequest>();
    request->reportsPartialResults = true;
    request->addsPunctuation = true;
    m_recognitionRequest = request;
    // The slot is filled before the tap is installed, so the first captured chunk already has a
    // request.
    m_tapTarget->set(request);

    QPointer<QObject> context(&m_context);
    m_recognitionTask = m_recognizer->startTask(request,
        [this, context, onResult, input](
            const std::optional<RecognitionResult>& result, const std::optional<RecognitionError>& error) {
            if (context)
                recognitionResultHandler(result, error, onResult, input);
        });

    // Reported before the input starts, so a failing start produces an error after onInited(true);
    // request and task then stay until stop().
    onInited(true);

    const std::shared_ptr<RequestSlot> target = m_tapTarget;
    input->installTap(kTapFrames, [target](const AudioChunk& chunk) { target->append(chunk); });
    if (const std::optional<RecognitionError> failure = input->start()) {
        hostlog::line("Mac recognition initialization failed.");
        onResult(std::nullopt, failure, true);
        return;
    }
    m_beginRecognized = true;
}

void SpeechRecognitionManager::recognitionResultHandler(const std::optional<RecognitionResult>& result,
    const std::optional<RecognitionError>& error, const OnResult& onResult, const std::shared_ptr<AudioInput>& input)
{
    const bool final = result && result->isFinal;
    if (result) {
        hostlog::line("Recognized Text: " + result->text);
        hostlog::line(QStringLiteral("Is Final: ") + (final ? "true" : "false"));
        // Every result, partial or not, carries the end flag from endsSentence, so a partial "How
        // are you?" reports true.
        onResult(result->text, std::nullopt, endsSentence(result->text));
    }
    // Tear-down needs m_recognitionTask, so after stop() a late result sends no closing call; that
    // call has no text, and its end flag stays false for an error on a partial result.
    if ((error || final) && m_recognitionTask) {
        if (m_audioEngine)
            m_audioEngine->stop();
        input->removeTap();
        m_beginRecognized = false;
        onResult(std::nullopt, error, final);
    }
}

void SpeechRecognitionManager::stop()
{
    m_beginRecognized = false;
    if (!m_recognitionRequest)
        return;
    // endAudio comes before finish so the task can read what is queued; emptying the slot
    // afterwards makes chunks still arriving fall away before the tap is removed.
    m_recognitionRequest->endAudio();
    if (m_recognitionTask)
        m_recognitionTask->finish();
    m_recognitionRequest.reset();
    m_recognitionTask.reset();
    m_tapTarget->set(nullptr);
    if (m_audioEngine) {
        m_audioEngine->removeTap();
        m_audioEngine->stop();
    }
}

} // namespace speech
