/*
 * Answers the application's "plugin_apple" calls by method name and reaches the system only
 * through the Platform functions, so desktopPlatform's real ones and a test's fakes go through the
 * same paths. Speech recognition starts on "apple_recognize". The manager then calls back, and
 * every result, error and the ready notice go back as "apple_recognize_back" on the same channel.
 * The review calls answer with replyMap whatever the system did.
 */
#include "ApplePlugin.h"

#include "HostLog.h"
#include "common/Translations.h"
#include "speech/MicrophoneInput.h"
#include "speech/PocketSphinxRecognizer.h"
#include "speech/SpeechRecognitionManager.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace {
const QString kRecognizeBack = QStringLiteral("apple_recognize_back");
// The program's page in the store: short name and product number.
const QString kStoreShortName = QStringLiteral("brilo");
const QString kStoreProductNumber = QStringLiteral("6446146413");
}

ApplePlugin::Platform ApplePlugin::desktopPlatform(QWidget* window)
{
    // A QPointer becomes null if the window is deleted, so a notice shown later gets no parent
    // rather than a dangling one.
    QPointer<QWidget> parent(window);
    Platform platform;
    platform.manager = [] { return speech::SpeechRecognitionManager::shared(); };
    platform.makeRecognizer = [](const QString& locale) { return speech::makeRecognizer(locale); };
    platform.makeAudioEngine = [] { return std::make_shared<speech::MicrophoneInput>(); };
    // There is no store rating prompt here: a notice of our own over the window says so.
    platform.requestReview = [parent] {
        auto* notice = new QMessageBox(QMessageBox::Information, changeLangeString("为 Brilo 评分"),
            changeLangeString("此平台不提供应用内评分。"), QMessageBox::Ok, parent);
        notice->setObjectName("ratingNotice");
        // open() returns at once, so the method call is not held up, and the box deletes itself
        // when it is closed.
        notice->setAttribute(Qt::WA_DeleteOnClose);
        notice->open();
    };
    platform.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return platform;
}

ApplePlugin::ApplePlugin(engine::MethodChannel* channel, Platform platform)
    : m_channel(channel)
    , m_platform(std::move(platform))
{
}

QString ApplePlugin::writeReviewAddress()
{
    return QStringLiteral("https://apps.apple.com/app/%1/id%2?mt=8&action=write-review")
        .arg(kStoreShortName, kStoreProductNumber);
}

// replyMap(200) gives {"result": "success", "code": 200}; the stop calls send code 404 with the
// same "success" result.
QVariantMap ApplePlugin::replyMap(int code)
{
    return { { QStringLiteral("result"), QStringLiteral("success") }, { QStringLiteral("code"), code } };
}

engine::MethodResult ApplePlugin::handle(const engine::MethodCall& call)
{
    const QString& method = call.method;
    if (method == "getNativeMessage") {
        hostlog::line("getNativeMessageMac");
        return engine::MethodResult::success();
    }
    if (method == "apple_one") {
        if (m_platform.requestReview)
            m_platform.requestReview();
        // The reply is 200 even when requestReview is unset and nothing was shown.
        return engine::MethodResult::success(replyMap(200));
    }
    if (method == "apple_two") {
        // StrictMode makes a malformed address invalid; then nothing is opened, but the reply is
        // still 200.
        const QUrl url(writeReviewAddress(), QUrl::StrictMode);
        if (url.isValid() && m_platform.openUrl)
            m_platform.openUrl(url);
        return engine::MethodResult::success(replyMap(200));
    }
    // This call is answered at once; recognition results arrive later through invokeMethod, not as
    // its result.
    if (method == "apple_recognize") {
        hostlog::line("plugin_apple call: " + method);
        startRecognition();
        return engine::MethodResult::success();
    }
    if (method == "stop_recognize") {
        if (speech::SpeechRecognitionManager* manager = m_platform.manager ? m_platform.manager() : nullptr)
            manager->stop();
        return engine::MethodResult::success(replyMap(404));
    }
    if (method == "clean_recognize") {
        hostlog::line("stoprecoginzes55");
        return engine::MethodResult::success(replyMap(404));
    }
    return engine::MethodResult::notImplemented();
}

void ApplePlugin::startRecognition()
{
    speech::SpeechRecognitionManager* manager = m_platform.manager ? m_platform.manager() : nullptr;
    // Without a manager nothing starts, and the application never gets the inited notice.
    if (!manager)
        return;
    // Chinese when a recogniser for it can be made; otherwise the one of the system's locale.
    if (std::unique_ptr<speech::SpeechRecognizer> chinese
        = m_platform.makeRecognizer ? m_platform.makeRecognizer(QStringLiteral("zh-CN")) : nullptr) {
        // When no recogniser is made, setRecognizer and setAudioEngine are not called, and the
        // manager keeps what it was given before.
        manager->setRecognizer(std::move(chinese));
        manager->setAudioEngine(m_platform.makeAudioEngine());
    }
    manager->requestAuthorization(
        [this](const std::optional<QString>& text, const std::optional<speech::RecognitionError>& error, bool endFlag) {
            sendRecognitionResult(text, error, endFlag);
        },
        [this](bool flag) { sendInited(flag); });
}

void ApplePlugin::sendRecognitionResult(
    const std::optional<QString>& text, const std::optional<speech::RecognitionError>& error, bool endFlag)
{
    // Text wins over an error: a final "hello" is sent as "hello&&&&true" and a partial one as
    // "hello&&&&false". With neither text nor an error, nothing is sent.
    const QString flag = endFlag ? QStringLiteral("true") : QStringLiteral("false");
    if (text) {
        hostlog::line("123识别结果: " + *text);
        hostlog::line("isFinal识别结果:" + flag);
        m_channel->invokeMethod(kRecognizeBack, QString(*text + "&&&&" + flag));
    } else if (error) {
        m_channel->invokeMethod(kRecognizeBack, QStringLiteral("iOSReconizedError"));
        hostlog::line("识别错误: " + error->description);
    }
}

void ApplePlugin::sendInited(bool flag)
{
    Q_UNUSED(flag); // the application is told whatever the flag
    hostlog::line("invokinited123");
    m_channel->invokeMethod(kRecognizeBack, QStringLiteral("iOSReconizedInited"));
}
