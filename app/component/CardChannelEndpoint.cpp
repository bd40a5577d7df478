#include "component/CardChannelEndpoint.h"

namespace {

// The web channel writes properties through the meta-object system, which ends in qt_metacall:
// refusing the property calls there leaves the object readable and its message slot callable.
class SealedCardChannelEndpoint final : public CardChannelEndpoint
{
public:
    using CardChannelEndpoint::CardChannelEndpoint;

    int qt_metacall(QMetaObject::Call call, int id, void** arguments) override
    {
        if (call == QMetaObject::WriteProperty || call == QMetaObject::ResetProperty
            || call == QMetaObject::BindableProperty)
            return -1;
        return CardChannelEndpoint::qt_metacall(call, id, arguments);
    }
};

}

CardChannelEndpoint* CardChannelEndpoint::create(const QString& name, QObject* parent)
{
    return new SealedCardChannelEndpoint(name, parent);
}

CardChannelEndpoint::CardChannelEndpoint(const QString& name, QObject* parent)
    : QObject(parent)
{
    setObjectName(name);
}

void CardChannelEndpoint::postMessage(const QString& message) { emit messageReceived(message); }
