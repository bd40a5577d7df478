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

    bus->fire(EventFn(QStringLiteral("luancherBack")));
    bus->fire(EventFn(QVariantMap { { "name", "openUrl" }, { "urlString", "file:///a.apkg" } }));
    log << "fired";
    EXPECT_EQ(log, QStringList { "fired" });

    QCoreApplication::processEvents();
    EXPECT_EQ(log, (QStringList { "fired", "1:luancherBack", "2:luancherBack", "1:openUrl", "2:openUrl" }));

    // A listener whose owner is gone hears nothing more.
    first.reset();
    log.clear();
    bus->fire(EventFn(QStringLiteral("loginOut")));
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
        if (e.name() == "a")
            bus->fire(EventFn(QStringLiteral("c")));
    });
    bus->fire(EventFn(QStringLiteral("a")));
    bus->fire(EventFn(QStringLiteral("b")));
    QTRY_COMPARE(log.size(), 3);
    EXPECT_EQ(log, (QStringList { "a", "b", "c" }));
}

TEST(EventFn, NameOfStringAndMapMessages)
{
    EXPECT_EQ(EventFn(QStringLiteral("refreshDecks")).name(), "refreshDecks");
    EventFn map(QVariantMap { { "name", "wxlogin" }, { "urlString", "x" } });
    EXPECT_TRUE(map.isMap());
    EXPECT_EQ(map.name(), "wxlogin");
    EXPECT_EQ(EventFn(QVariantMap { { "urlString", "x" } }).name(), "");
}
