/*
 * Drives the plugin_apple handler through a real host and application channel pair. The plugin's
 * platform hooks are replaced by recording fakes, and the speech manager is built over a fake
 * recogniser and a fake audio input. Each test calls a method from the application side and waits
 * for the reply. It then checks both the reply and what the plugin sent back as
 * apple_recognize_back calls. Fields such as authorizationStatus, chineseAvailable and manager are
 * read only when the plugin needs them, so a test can change them after the Channel is built. The
 * last test uses the program's own shared manager and desktop platform.
 */
#include "ApplePlugin.h"
#include "SpeechFakes.h"
#include "common/Translations.h"
#include "speech/SpeechRecognitionManager.h"
#include "support/QtWait.h"

#include <QApplication>
#include <QLocale>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QMessageBox>
#include <QRegularExpression>
#include <QWidget>
#include <gtest/gtest.h>

using engine::MethodResult;
using speech::SpeechRecognitionManager;

namespace {

// The host's channel with the plugin behind it and the application's side recording what the
// host sends back.
struct Channel
{
    engine::Messenger messenger;
    engine::MethodChannel host { "plugin_apple", messenger.hostSide() };
    engine::MethodChannel application { "plugin_apple", messenger.appSide() };
    // Kept as a raw pointer so tests can push results and errors into it; the manager below takes
    // ownership of it.
    speechtest::FakeRecognizer* recognizer = new speechtest::FakeRecognizer;
    std::shared_ptr<speechtest::FakeAudioInput> input = std::make_shared<speechtest::FakeAudioInput>();
    // The authorisation callback reads this each time it is asked, so a test may set it after
    // construction (see the failure cases).
    int authorizationStatus = SpeechRecognitionManager::Authorized;
    // Built before plugin, so platform().manager already has something to return; resetting it
    // makes that hook return null, which is how the tests model having no manager.
    std::unique_ptr<SpeechRecognitionManager> manager = std::make_unique<SpeechRecognitionManager>(
        std::unique_ptr<speech::SpeechRecognizer>(recognizer), input,
        [this](std::function<void(int)> answer) { answer(authorizationStatus); });
    bool chineseAvailable = false;
    QStringList recognizersAsked;
    int reviews = 0;
    QList<QUrl> opened;
    // Declared after host and the fakes it reads, so &host points to a constructed channel when
    // the plugin takes it.
    ApplePlugin plugin { &host, platform() };
    // Records, in order, every text argument the plugin sends back to the application.
    QStringList sentBack;

    Channel()
    {
        // Every call arriving on the host side is answered by the plugin.
        host.setMethodCallHandler([this](const engine::MethodCall& call) { return plugin.handle(call); });
        // The only call the plugin may make toward the application is apple_recognize_back with a
        // string; anything else fails the test here.
        application.setMethodCallHandler([this](const engine::MethodCall& call) {
            EXPECT_EQ(call.method, "apple_recognize_back");
            EXPECT_EQ(call.arguments.typeId(), QMetaType::QString);
            sentBack << call.arguments.toString();
            return MethodResult::success();
        });
    }

    ApplePlugin::Platform platform()
    {
        ApplePlugin::Platform p;
        p.manager = [this] { return manager.get(); };
        // Logs each locale requested and returns null unless chineseAvailable is set, which lets a
        // test choose whether the Chinese switch happens.
        p.makeRecognizer = [this](const QString& locale) -> std::unique_ptr<speech::SpeechRecognizer> {
            recognizersAsked << locale;
            if (!chineseAvailable)
                return nullptr;
            return std::make_unique<speechtest::FakeRecognizer>(locale);
        };
        // Each call returns a new input, so a test can tell whether the manager's engine was
        // replaced.
        p.makeAudioEngine = [] { return std::make_shared<speechtest::FakeAudioInput>(); };
        p.requestReview = [this] { ++reviews; };
        p.openUrl = [this](const QUrl& url) { opened << url; };
        return p;
    }

    // Sends one call and blocks until its reply callback fires; if none arrives, an error result
    // is returned so the caller's checks fail rather than crash.
    MethodResult call(const QString& method, const QVariant& arguments = {})
    {
        std::optional<MethodResult> reply;
        application.invokeMethod(method, arguments, [&](const MethodResult& r) { reply = r; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); })) << method.toStdString();
        return reply.value_or(MethodResult::error("no reply"));
    }
    // Lets every message on the way arrive.
    void settle() { testsupport::waitForQueued(); testsupport::waitForQueued(); }
};

} // namespace

TEST(ApplePlugin, AnswersEachHostMethodAndRefusesEveryOtherName)
{
    // 200 is the success map; 404 is what the stop and clean methods return.
    const QVariantMap ok = ApplePlugin::replyMap(200);
    const QVariantMap gone = ApplePlugin::replyMap(404);
    EXPECT_EQ(ok, (QVariantMap { { "result", "success" }, { "code", 200 } }));
    // For each name: the reply kind and value expected, whatever argument is sent.
    const struct {
        const char* method;
        MethodResult::Kind kind;
        QVariant reply;
    } cases[] = {
        { "apple_one", MethodResult::Kind::Success, ok },
        { "apple_two", MethodResult::Kind::Success, ok },
        { "stop_recognize", MethodResult::Kind::Success, gone },
        { "clean_recognize", MethodResult::Kind::Success, gone },
        { "getNativeMessage", MethodResult::Kind::Success, QVariant() },
        // Names are compared exactly.
        { "Apple_one", MethodResult::Kind::NotImplemented, QVariant() },
        { "APPLE_TWO", MethodResult::Kind::NotImplemented, QVariant() },
        { "stop_recognize ", MethodResult::Kind::NotImplemented, QVariant() },
        { "getnativemessage", MethodResult::Kind::NotImplemented, QVariant() },
        { "openUrl", MethodResult::Kind::NotImplemented, QVariant() },
        { "", MethodResult::Kind::NotImplemented, QVariant() },
    };
    Channel channel;
    for (const auto& c : cases) {
        // The argument is never read: a map, a text or nothing get the same answer.
        for (const QVariant& argument : { QVariant(), QVariant(QString("x")), QVariant(QVariantMap { { "a", 1 } }) }) {
            const MethodResult reply = channel.call(c.method, argument);
            EXPECT_EQ(reply.kind, c.kind) << c.method;
            EXPECT_EQ(reply.value, c.reply) << c.method;
        }
    }
    // Let queued messages arrive so the check below would catch any late send-back from these
    // methods.
    channel.settle();
    EXPECT_TRUE(channel.sentBack.isEmpty());
}

// Each apple_one call asks the system for a review again, with no limit; apple_two opens a store
// page whose path ends in an id and whose query asks for a review.
TEST(ApplePlugin, RatingPromptAndStorePageGoToTheSystemOnEveryCall)
{
    Channel channel;
    channel.call("apple_one");
    channel.call("apple_one");
    EXPECT_EQ(channel.reviews, 2);

    channel.call("apple_two");
    ASSERT_EQ(channel.opened.size(), 1);
    const QUrl page = channel.opened.first();
    EXPECT_EQ(page.scheme(), "https");
    EXPECT_TRUE(page.path().startsWith("/app/")) << page.toString().toStdString();
    EXPECT_TRUE(page.path().contains(QRegularExpression("/id[0-9]+$"))) << page.toString().toStdString();
    EXPECT_EQ(page.query(), "mt=8&action=write-review");
}

// The desktop platform shows a notice named ratingNotice under the given window; the text follows
// the loaded translation, checked here in Chinese and English.
TEST(ApplePlugin, TheDesktopRatingPromptSaysItIsUnavailable)
{
    QWidget window;
    window.resize(600, 400);
    window.show();
    const struct {
        const char* language;
        const char* says;
    } cases[] = { { "zh", "此平台不提供应用内评分。" }, { "en", "In-app rating is not available on this platform." } };
    for (const auto& c : cases) {
        Translations::load(c.language);
        ApplePlugin::desktopPlatform(&window).requestReview();
        QMessageBox* notice = nullptr;
        ASSERT_TRUE(testsupport::waitUntil([&] {
            notice = window.findChild<QMessageBox*>("ratingNotice");
            return notice && notice->isVisible();
        })) << c.language;
        EXPECT_EQ(notice->text(), QString::fromUtf8(c.says));
        EXPECT_NE(notice->windowModality(), Qt::ApplicationModal); // over the window, not the program
        notice->accept();
        // The notice must go away after it is accepted, or the next case would find the old box.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !window.findChild<QMessageBox*>("ratingNotice"); }));
    }
    // Puts the language back to English for the tests that follow.
    Translations::load("en");
}

TEST(ApplePlugin, StopWithoutARecognitionOnlyAnswers404)
{
    Channel channel;
    // With no recognition running, stop answers 404 and leaves the audio input untouched.
    EXPECT_EQ(channel.call("stop_recognize").value, ApplePlugin::replyMap(404));
    EXPECT_EQ(channel.input->stops, 0);
    EXPECT_EQ(channel.input->tapsRemoved, 0);
    channel.manager.reset(); // no recogniser for the locale: no manager at all
    EXPECT_EQ(channel.call("stop_recognize").value, ApplePlugin::replyMap(404));
}

TEST(ApplePlugin, RecognitionResultsReachTheApplicationAsText)
{
    Channel channel;
    // The application first hears iOSReconizedInited; the plugin also asks for a zh-CN recogniser.
    channel.call("apple_recognize");
    ASSERT_TRUE(testsupport::waitUntil([&] { return !channel.sentBack.isEmpty(); }));
    EXPECT_EQ(channel.sentBack, QStringList { "iOSReconizedInited" });
    EXPECT_EQ(channel.recognizersAsked, QStringList { "zh-CN" });
    // No Chinese recogniser here: the manager goes on with its own.
    EXPECT_EQ(channel.manager->recognizer(), channel.recognizer);
    EXPECT_EQ(channel.manager->audioEngine(), channel.input.get());

    // Each result is sent as its text, "&&&&", then a flag; in these cases the flag is true only
    // when the text ends in "。" or "?", and isFinal does not change it.
    const struct {
        const char* text;
        bool isFinal;
        const char* sent;
    } results[] = {
        { "你好", false, "你好&&&&false" },
        { "你好。", false, "你好。&&&&true" },
        { "what?", false, "what?&&&&true" },
        { "ok. ", false, "ok. &&&&false" },
        { "", false, "&&&&false" },
        { "再见", true, "再见&&&&false" }, // a final result is sent like a partial one
    };
    QStringList expected { "iOSReconizedInited" };
    for (const auto& r : results) {
        channel.recognizer->result(QString::fromUtf8(r.text), r.isFinal);
        expected << QString::fromUtf8(r.sent);
    }
    channel.settle();
    // The closing call after the final result carries neither text nor error: nothing is sent.
    EXPECT_EQ(channel.sentBack, expected);
    // After the final result the manager no longer counts as having begun recognising.
    EXPECT_FALSE(channel.manager->beginRecognized());

    // Stop after a finished recognition removes the manager's task.
    channel.call("stop_recognize");
    EXPECT_FALSE(channel.manager->hasTask());
}

// A refused or undetermined authorisation gives only the error; a microphone or recogniser failure
// comes after set-up, so Inited precedes the error.
TEST(ApplePlugin, FailuresReachTheApplicationOnlyAsAnError)
{
    const struct {
        const char* name;
        int status;
        bool microphoneFails;
        bool recognitionFails;
        QStringList sent;
    } cases[] = {
        { "refused", SpeechRecognitionManager::Denied, false, false, { "iOSReconizedError" } },
        { "not determined", SpeechRecognitionManager::NotDetermined, false, false, { "iOSReconizedError" } },
        { "no microphone", SpeechRecognitionManager::Authorized, true, false,
            { "iOSReconizedInited", "iOSReconizedError" } },
        { "recogniser failed", SpeechRecognitionManager::Authorized, false, true,
            { "iOSReconizedInited", "iOSReconizedError" } },
    };
    for (const auto& c : cases) {
        Channel channel;
        channel.authorizationStatus = c.status;
        if (c.microphoneFails)
            channel.input->startFailure = speech::RecognitionError { "AudioInput", 1, "No microphone is available." };
        channel.call("apple_recognize");
        if (c.recognitionFails) {
            // Waits for Inited before failing the recogniser, so the error arrives after set-up.
            ASSERT_TRUE(testsupport::waitUntil([&] { return !channel.sentBack.isEmpty(); })) << c.name;
            channel.recognizer->error("the recogniser gave up");
        }
        // Waits for at least the expected count, then settles so that any extra message would also
        // show up.
        ASSERT_TRUE(testsupport::waitUntil([&] { return channel.sentBack.size() >= c.sent.size(); })) << c.name;
        channel.settle();
        EXPECT_EQ(channel.sentBack, c.sent) << c.name;
    }
}

// When a zh-CN recogniser can be made, the manager gets it together with a fresh running audio
// engine; the original fake input is never started.
TEST(ApplePlugin, RecognitionSwitchesToChineseWhenARecogniserForItCanBeMade)
{
    Channel channel;
    channel.chineseAvailable = true;
    channel.call("apple_recognize");
    ASSERT_TRUE(testsupport::waitUntil([&] { return !channel.sentBack.isEmpty(); }));
    ASSERT_NE(channel.manager->recognizer(), channel.recognizer);
    EXPECT_EQ(channel.manager->recognizer()->localeName(), "zh-CN");
    EXPECT_NE(channel.manager->audioEngine(), channel.input.get());
    EXPECT_EQ(channel.input->starts, 0); // the engine it had stays untouched
    EXPECT_TRUE(channel.manager->audioEngine()->isRunning());
}

// Without a manager the call still succeeds, but nothing is sent and no recogniser is requested,
// so the manager is checked first.
TEST(ApplePlugin, RecognitionWithoutAManagerDoesNothing)
{
    Channel channel;
    channel.manager.reset();
    const MethodResult reply = channel.call("apple_recognize");
    EXPECT_TRUE(reply.isSuccess());
    channel.settle();
    EXPECT_TRUE(channel.sentBack.isEmpty());
    EXPECT_TRUE(channel.recognizersAsked.isEmpty());
}

// The program's own manager and microphone: on a machine without a microphone the application
// hears that recognition was set up, then the error.
TEST(ApplePlugin, WithoutAMicrophoneTheDesktopRecognitionReportsAnError)
{
    // Runs only where no microphone exists and the locale has a recogniser; otherwise it is
    // skipped.
    if (!QMediaDevices::audioInputs().isEmpty())
        GTEST_SKIP() << "this machine has a microphone";
    SpeechRecognitionManager* manager = SpeechRecognitionManager::shared();
    if (!manager)
        GTEST_SKIP() << "no recogniser for the locale " << QLocale::system().name().toStdString();
    QWidget window;
    engine::Messenger messenger;
    engine::MethodChannel host("plugin_apple", messenger.hostSide());
    engine::MethodChannel application("plugin_apple", messenger.appSide());
    ApplePlugin plugin(&host, ApplePlugin::desktopPlatform(&window));
    host.setMethodCallHandler([&](const engine::MethodCall& call) { return plugin.handle(call); });
    QStringList sentBack;
    application.setMethodCallHandler([&](const engine::MethodCall& call) {
        sentBack << call.arguments.toString();
        return MethodResult::success();
    });
    application.invokeMethod("apple_recognize");
    ASSERT_TRUE(testsupport::waitUntil([&] { return sentBack.size() >= 2; }));
    EXPECT_EQ(sentBack, (QStringList { "iOSReconizedInited", "iOSReconizedError" }));
    // After the error the shared manager is not recognising, and stop then answers 404 and leaves
    // no task.
    EXPECT_FALSE(manager->beginRecognized());

    std::optional<MethodResult> reply;
    application.invokeMethod("stop_recognize", {}, [&](const MethodResult& r) { reply = r; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }));
    EXPECT_EQ(reply->value, ApplePlugin::replyMap(404));
    EXPECT_FALSE(manager->hasTask());
}
