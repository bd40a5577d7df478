#pragma once

#include "engine/MethodChannel.h"

#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <memory>

class QWidget;

namespace speech {
class AudioInput;
class SpeechRecognitionManager;
class SpeechRecognizer;
struct RecognitionError;
}

// The host's side of "plugin_apple": rating prompt, store review page and the speech
// recognition bridge, whose results go back to the application as "apple_recognize_back".
class ApplePlugin
{
public:
    // What the plugin asks of the system; tests put fakes in.
    struct Platform
    {
        std::function<speech::SpeechRecognitionManager*()> manager;
        std::function<std::unique_ptr<speech::SpeechRecognizer>(const QString& locale)> makeRecognizer;
        std::function<std::shared_ptr<speech::AudioInput>()> makeAudioEngine;
        std::function<void()> requestReview;
        std::function<void(const QUrl&)> openUrl;
    };
    // This desktop's: the shared recognition manager and the microphone, our own rating notice
    // over the window, the system browser.
    static Platform desktopPlatform(QWidget* window);

    ApplePlugin(engine::MethodChannel* channel, Platform platform);

    engine::MethodResult handle(const engine::MethodCall& call);

    // The store's write-review page of the program.
    static QString writeReviewAddress();
    static QVariantMap replyMap(int code);

private:
    void startRecognition();
    void sendRecognitionResult(const std::optional<QString>& text, const std::optional<speech::RecognitionError>& error,
        bool endFlag);
    void sendInited(bool flag);

    engine::MethodChannel* m_channel;
    Platform m_platform;
};
