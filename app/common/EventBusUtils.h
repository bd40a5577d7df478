#pragma once

#include <QObject>
#include <QVariant>
#include <functional>

// The name of a bus message. Only the constants of `Events` exist, so a misspelt name does not
// compile; the texts are those the messages have always carried.
class EventName
{
public:
    QString text() const { return QString::fromLatin1(m_text); }

private:
    friend struct Events;
    constexpr explicit EventName(const char* text)
        : m_text(text)
    {
    }
    const char* m_text;
};

struct Events
{
    static constexpr EventName luancherBack { "luancherBack" };
    static constexpr EventName loginBack { "loginBack" };
    static constexpr EventName loginOut { "loginOut" };
    static constexpr EventName collectionNotice { "collectionNotice" };
    static constexpr EventName showImport { "showImport" };
    static constexpr EventName notShowImport { "not_showImport" };
    // Map messages from the host: a file to open, a WeChat callback (member "urlString").
    static constexpr EventName openUrl { "openUrl" };
    static constexpr EventName wxlogin { "wxlogin" };
};

// An event-bus message: a name, or a map whose "name" member is the name.
struct EventFn
{
    QVariant payload;

    EventFn() = default;
    explicit EventFn(EventName name)
        : payload(name.text())
    {
    }
    // A map message: the members with the name added as "name".
    EventFn(EventName name, QVariantMap members)
    {
        members.insert(QStringLiteral("name"), name.text());
        payload = members;
    }

    QString name() const;
    bool is(EventName name) const { return this->name() == name.text(); }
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
