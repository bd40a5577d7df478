#include "component/CardChannelEndpoint.h"

CardChannelEndpoint::CardChannelEndpoint(const QString& name, QObject* parent)
    : QObject(parent)
{
    setObjectName(name);
}

void CardChannelEndpoint::postMessage(const QString& message) { emit messageReceived(message); }
