/*
 * Checks that EventBusUtils hands out one shared bus and that a fired message reaches listeners
 * only once the event loop runs. Delivery follows firing order and, within each message, the order
 * the listeners registered. A listener is tied to a QObject and stops hearing once that object is
 * destroyed. A message fired from inside a listener waits behind the messages already pending.
 * EventFn's name, payload and map form are checked for plain messages and for messages with keys.
 */
#include "common/EventBusUtils.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

TEST(EventBus, DeliversAfterTheFiringStepInOrderToEveryListener)
{
    EventBus* bus = EventBusUtils::getInstance();
    EXPECT_EQ(bus, EventBusUtils::getInstance());

    QStringList log;
    auto first = std::make_unique<QObject>();
    QObject second;
    bus->listen(first.get(), [&](const EventFn& e) { log << "1:" + e.name(); });
    bus->listen(&second, [&](const EventFn& e) { log << "2:" + e.name(); });

    bus->fire(EventFn(Events::luancherBack));
    bus->fire(EventFn(Events::openUrl, { { "urlString", "file:///a.apkg" } }));
    log << "fired";
    // fire only queues the message, so the test's own "fired" entry is the first thing logged.
    EXPECT_EQ(log, QStringList { "fired" });

    QCoreApplication::processEvents();
    // Each message reaches listener 1 and then listener 2 before the next message is delivered to
    // anyone.
    EXPECT_EQ(log, (QStringList { "fired", "1:luancherBack", "2:luancherBack", "1:openUrl", "2:openUrl" }));

    // A listener whose owner is gone hears nothing more.
    first.reset();
    log.clear();
    bus->fire(EventFn(Events::loginOut));
    // Only the listener whose context object still lives is called; the destroyed one was dropped
    // without being unregistered.
    QCoreApplication::processEvents();
    EXPECT_EQ(log, QStringList { "2:loginOut" });
}

TEST(EventBus, MessageFiredFromAListenerComesAfterTheCurrentOne)
{
    EventBus* bus = EventBusUtils::getInstance();
    QObject context;
    QStringList log;
    bus->listen(&context, [&](const EventFn& e) {
        log << e.name();
        if (e.is(Events::loginBack))
            bus->fire(EventFn(Events::showImport));
    });
    bus->fire(EventFn(Events::loginBack));
    bus->fire(EventFn(Events::loginOut));
    // QTRY_COMPARE keeps spinning the event loop until the third entry arrives, which gives the
    // showImport fired inside the listener time to be delivered.
    QTRY_COMPARE(log.size(), 3);
    EXPECT_EQ(log, (QStringList { "loginBack", "loginOut", "showImport" }));
}

TEST(EventFn, NameOfStringAndMapMessages)
{
    // The texts are what listeners elsewhere (and stored logs) have always seen.
    const EventFn plain(Events::showImport);
    // A plain message's payload is just its name as a string; a message with keys becomes a map
    // holding the name under "name".
    EXPECT_EQ(plain.payload, QVariant(QStringLiteral("showImport")));
    EXPECT_FALSE(plain.isMap());
    EXPECT_TRUE(plain.is(Events::showImport));
    EXPECT_FALSE(plain.is(Events::loginOut));
    EXPECT_EQ(EventFn(Events::notShowImport).name(), "not_showImport");

    const EventFn map(Events::wxlogin, { { "urlString", "x" } });
    EXPECT_TRUE(map.isMap());
    EXPECT_EQ(map.map(), (QVariantMap { { "name", "wxlogin" }, { "urlString", "x" } }));
    EXPECT_TRUE(map.is(Events::wxlogin));
    EXPECT_FALSE(map.is(Events::openUrl));
    EXPECT_EQ(EventFn().name(), "");
}
