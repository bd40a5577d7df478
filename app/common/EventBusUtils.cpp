/*
 * Provides a process-wide event bus. fire only queues delivery, so listeners run later from the
 * bus's event loop and never inside the code that called fire.
 */
#include "common/EventBusUtils.h"

#include <QCoreApplication>

QString EventFn::name() const
{
    // A map event takes its name from the "name" key; any other event's payload is the name.
    if (isMap())
        return payload.toMap().value("name").toString();
    return payload.toString();
}

void EventBus::fire(const EventFn& event)
{
    // The lambda copies the event, so the caller's object may go away before delivery.
    QMetaObject::invokeMethod(this, [this, event] { emit delivered(event); }, Qt::QueuedConnection);
}

QMetaObject::Connection EventBus::listen(const QObject* context, Listener listener)
{
    // Tying the connection to the context removes the listener when the context is destroyed.
    return connect(this, &EventBus::delivered, context, std::move(listener));
}

EventBus* EventBusUtils::getInstance()
{
    // Created on first use and never deleted, so it lasts for the whole run.
    static EventBus* bus = new EventBus;
    return bus;
}
