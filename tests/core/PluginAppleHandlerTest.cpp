/*
 * Checks handlePluginAppleCall, which answers a method call with a MethodResult and may also post
 * events on the shared event bus. The call helper listens on the bus while one call runs, collects
 * every event it delivers and returns them together with the result, so each test sees both the
 * answer and the messages it caused. An openUrl with an address must fire exactly one event,
 * openUrl or wxlogin, carrying the address unchanged under urlString. Every other input must be
 * answered with no event at all.
 */
#include "common/EventBusUtils.h"
#include "common/PluginAppleHandler.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace plugin_apple_handler_test {

using engine::MethodResult;

namespace {
struct Outcome
{
    MethodResult result;
    QList<EventFn> events;
};

Outcome call(const QString& method, const QVariant& argument)
{
    // The listener is registered against this local object, which goes out of scope when the
    // helper returns.
    QObject context;
    Outcome out;
    EventBusUtils::getInstance()->listen(&context, [&](const EventFn& e) { out.events << e; });
    out.result = handlePluginAppleCall({ method, argument });
    // Runs pending events so that any event posted through the event loop during the call reaches
    // the listener before the outcome is returned.
    QCoreApplication::processEvents();
    return out;
}
}

TEST(PluginAppleHandler, OpenUrlOfAPackageFiresOpenUrlWithTheUrlUnchanged)
{
    const QString url = "file:///Users/li/Downloads/英语%20单词.apkg";
    Outcome out = call("openUrl", url);
    EXPECT_TRUE(out.result.isSuccess());
    ASSERT_EQ(out.events.size(), 1);
    EXPECT_EQ(out.events[0].name(), "openUrl");
    EXPECT_EQ(out.events[0].map().value("urlString").toString(), url);
}

TEST(PluginAppleHandler, WechatUrlsFireWxlogin)
{
    // Both addresses must be routed to wxlogin, one by its own scheme and one as an https callback
    // path.
    for (const QString& url : { QString("wx3f81b0c2d94e5a17://oauth?code=abc&state=wechat_sdk"),
             QString("https://brilo.example/app/wechat_sdk/callback") }) {
        Outcome out = call("openUrl", url);
        ASSERT_EQ(out.events.size(), 1);
        EXPECT_EQ(out.events[0].name(), "wxlogin");
        EXPECT_EQ(out.events[0].map().value("urlString").toString(), url);
    }
}

TEST(PluginAppleHandler, OtherCallsAreAnsweredWithoutMessages)
{
    struct Case
    {
        const char* method;
        QVariant argument;
        MethodResult::Kind kind;
    };
    // A null openUrl argument succeeds quietly while a number is an error, and
    // apple_recognize_back accepts text but not a map. An unknown method is still answered with
    // success.
    const Case cases[] = {
        { "openUrl", QVariant(), MethodResult::Kind::Success },
        { "openUrl", QVariant(12), MethodResult::Kind::Error },
        { "apple_recognize_back", QString("你好&&&&true"), MethodResult::Kind::Success },
        { "apple_recognize_back", QString("iOSReconizedError"), MethodResult::Kind::Success },
        { "apple_recognize_back", QVariantMap {}, MethodResult::Kind::Error },
        { "somethingElse", QVariant(1), MethodResult::Kind::Success },
    };
    for (const Case& c : cases) {
        Outcome out = call(c.method, c.argument);
        EXPECT_EQ(out.result.kind, c.kind) << c.method;
        EXPECT_TRUE(out.events.isEmpty()) << c.method;
        if (c.kind == MethodResult::Kind::Success) {
            // A successful answer in these cases carries no value.
            EXPECT_TRUE(out.result.value.isNull());
        }
    }
}

} // namespace plugin_apple_handler_test
