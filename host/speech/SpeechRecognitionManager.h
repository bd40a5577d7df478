#pragma once

#include "SpeechTypes.h"

#include <QObject>
#include <QString>

namespace speech {

// Live speech recognition from the microphone: partial and final transcriptions, the moment
// recognition is set up, and failures, each reported through the callbacks given to a start.
// Lives on the main thread; every callback runs there.
class SpeechRecognitionManager
{
public:
    enum AuthorizationStatus { NotDetermined = 0, Denied = 1, Restricted = 2, Authorized = 3 };
    // text or none, error or none, end flag
    using OnResult = std::function<void(const std::optional<QString>&, const std::optional<RecognitionError>&, bool)>;
    using OnInited = std::function<void(bool)>;
    // Asks whether speech may be recognised; the answer may come on any thread.
    using Authorizer = std::function<void(std::function<void(int status)>)>;

    SpeechRecognitionManager(std::unique_ptr<SpeechRecognizer> recognizer, std::shared_ptr<AudioInput> audioEngine,
        Authorizer authorizer);
    ~SpeechRecognitionManager();

    // The program's instance, made on first use for the system's locale; none when no
    // recogniser fits that locale (and then none for the whole run).
    static SpeechRecognitionManager* shared();

    void requestAuthorization(OnResult onResult, OnInited onInited);
    void startRecognition(int status, OnResult onResult, OnInited onInited);
    void stop();

    // Whether a text ends a sentence: its last character is one of . ? ! and their full-width forms.
    static bool endsSentence(const QString& text);

    // Swapped in by the host when a recogniser for another language can be made.
    void setRecognizer(std::unique_ptr<SpeechRecognizer> recognizer) { m_recognizer = std::move(recognizer); }
    void setAudioEngine(std::shared_ptr<AudioInput> engine) { m_audioEngine = std::move(engine); }
    SpeechRecognizer* recognizer() const { return m_recognizer.get(); }
    AudioInput* audioEngine() const { return m_audioEngine.get(); }
    bool beginRecognized() const { return m_beginRecognized; }
    bool hasRequest() const { return m_recognitionRequest != nullptr; }
    bool hasTask() const { return m_recognitionTask != nullptr; }

private:
    struct RequestSlot;
    void recognitionResultHandler(const std::optional<RecognitionResult>& result,
        const std::optional<RecognitionError>& error, const OnResult& onResult, const std::shared_ptr<AudioInput>& input);

    std::unique_ptr<SpeechRecognizer> m_recognizer;
    std::shared_ptr<AudioInput> m_audioEngine;
    std::shared_ptr<RecognitionRequest> m_recognitionRequest;
    std::shared_ptr<RecognitionTask> m_recognitionTask;
    bool m_beginRecognized = false;
    Authorizer m_authorizer;
    // What the tap appends to; read on the capture thread.
    std::shared_ptr<RequestSlot> m_tapTarget;
    // Continuations posted to the main thread die with the manager.
    QObject m_context;
};

} // namespace speech
