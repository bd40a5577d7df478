/*
 * Checks that a call invoked on the host side of a Messenger reaches the application-side channel
 * of the same name and is answered only once the event loop runs. It also checks that later edits
 * to the sender's map do not reach the handler, that a call with no handler set is answered
 * NotImplemented, and that queued calls are answered in order. The last test routes openUrl
 * through handlePluginAppleCall and expects it on the event bus.
 */
#include "common/EventBusUtils.h"
#include "common/PluginAppleHandler.h"
#include "engine/BinaryMessenger.h"
#include "engine/MethodChannel.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

using engine::MethodCall;
using engine::MethodChannel;
using engine::MethodResult;

TEST(MethodChannel, HostCallReachesTheApplicationAsACopyAndIsAnswered)
{
    engine::Messenger messenger;
    MethodChannel host("plugin_apple", messenger.hostSide());
    MethodChannel application("plugin_apple", messenger.appSide());

    QVariantMap sent { { "text", QString("你好&&&&true") }, { "n", 3 } };
    QVariant received;
    application.setMethodCallHandler([&](const MethodCall& call) {
        received = call.arguments;
        return MethodResult::success(call.method + ":ok");
    });

    std::optional<MethodResult> answer;
    host.invokeMethod("apple_recognize_back", sent, [&](const MethodResult& r) { answer = r; });
    // Editing the map after sending must leave the received text unchanged, so the arguments are
    // fixed when invokeMethod is called.
    sent.insert("text", "changed after sending");
    EXPECT_FALSE(answer.has_value()) << "delivery must wait for the event loop";
    // QTRY_VERIFY spins the event loop until the answer arrives or the wait times out.
    QTRY_VERIFY(answer.has_value());
    EXPECT_EQ(answer->value.toString(), "apple_recognize_back:ok");
    EXPECT_EQ(received.toMap().value("text").toString(), "你好&&&&true");
}

TEST(MethodChannel, CallWithoutHandlerIsNotImplementedAndCallsAreAnsweredInOrder)
{
    engine::Messenger messenger;
    MethodChannel host("plugin_apple", messenger.hostSide());
    MethodChannel application("plugin_apple", messenger.appSide());

    std::optional<MethodResult> early;
    // No handler is set yet, so this call must come back NotImplemented.
    host.invokeMethod("openUrl", QString("file:///a"), [&](const MethodResult& r) { early = r; });
    QTRY_VERIFY(early.has_value());
    EXPECT_EQ(early->kind, MethodResult::Kind::NotImplemented);

    // The handler echoes its argument back, so the callbacks' order shows the order of the
    // answers.
    application.setMethodCallHandler([](const MethodCall& call) { return MethodResult::success(call.arguments); });
    QList<qint64> order;
    for (int i = 0; i < 5; ++i)
        host.invokeMethod("n", i, [&](const MethodResult& r) { order << r.value.toLongLong(); });
    QTRY_COMPARE(order.size(), 5);
    EXPECT_EQ(order, (QList<qint64> { 0, 1, 2, 3, 4 }));
}

TEST(MethodChannel, OpenUrlFromTheHostBecomesABusMessage)
{
    engine::Messenger messenger;
    MethodChannel host("plugin_apple", messenger.hostSide());
    MethodChannel application("plugin_apple", messenger.appSide());
    application.setMethodCallHandler(handlePluginAppleCall);

    QObject context;
    QList<EventFn> events;
    // Passing context ties the listener to a QObject that lives only for this test.
    EventBusUtils::getInstance()->listen(&context, [&](const EventFn& e) { events << e; });
    std::optional<MethodResult> answer;
    host.invokeMethod("openUrl", QString("file:///Users/x/deck.apkg"), [&](const MethodResult& r) { answer = r; });
    QTRY_COMPARE(events.size(), 1);
    QTRY_VERIFY(answer.has_value());
    EXPECT_TRUE(answer->isSuccess());
    // A success with no value: the answer's value is either invalid or null.
    EXPECT_FALSE(answer->value.isValid() && !answer->value.isNull());
    EXPECT_EQ(events[0].name(), "openUrl");
    EXPECT_EQ(events[0].map().value("urlString").toString(), "file:///Users/x/deck.apkg");
}
