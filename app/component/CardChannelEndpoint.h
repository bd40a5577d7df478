#pragma once

#include <QObject>
#include <QString>

// One message channel of the card page ("AlertChannel", ...), published through the web
// channel: the page calls postMessage(text), the card view checks what arrives.
class CardChannelEndpoint : public QObject
{
    Q_OBJECT
public:
    explicit CardChannelEndpoint(const QString& name, QObject* parent = nullptr);

    Q_INVOKABLE void postMessage(const QString& message);

signals:
    void messageReceived(const QString& message);
};
