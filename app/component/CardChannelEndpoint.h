#pragma once

#include <QObject>
#include <QString>

// One message channel of the card page ("AlertChannel", ...), published through the web
// channel: the page calls postMessage(text), the card view checks what arrives. Card pages
// come from shared decks, so the published object lets them post messages and nothing else:
// writes of its properties (its objectName) from the page are refused.
class CardChannelEndpoint : public QObject
{
    Q_OBJECT
public:
    static CardChannelEndpoint* create(const QString& name, QObject* parent = nullptr);

    Q_INVOKABLE void postMessage(const QString& message);

signals:
    void messageReceived(const QString& message);

protected:
    explicit CardChannelEndpoint(const QString& name, QObject* parent = nullptr);
};
