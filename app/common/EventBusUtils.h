#pragma once

#include <QObject>
#include <QVariant>
#include <functional>

// An event-bus message: a name, or a map whose "name" member is the name.
struct EventFn
{
    QVariant payload;

    EventFn() = default;
    explicit EventFn(const QString& name)
        : payload(name)
    {
    }
    explicit EventFn(const QVariantMap& map)
        : payload(map)
    {
    }

    QString name() const;
    bool isMap() const { return payload.typeId() == QMetaType::QVariantMap; }
    QVariantMap map() const { return payload.toMap(); }
};
Q_DECLARE_METATYPE(EventFn)

// The application-wide broadcast bus. Delivery is asynchronous: listeners run on the event
// loop after the firing code's current step, in the order the messages were fired.
class EventBus : public QObject
{
    Q_OBJECT
public:
    using Listener = std::function<void(const EventFn&)>;

    void fire(const EventFn& event);
    // The listener lives as long as the context object.
    QMetaObject::Connection listen(const QObject* context, Listener listener);

signals:
    void delivered(const EventFn& event);
};

class EventBusUtils
{
public:
    static EventBus* getInstance();
};
