#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

namespace engine {

using BinaryReply = std::function<void(const QByteArray& reply)>;
using BinaryMessageHandler = std::function<void(const QByteArray& message, BinaryReply reply)>;

// One side's view of the messenger: it sends to the other side's handlers and
// receives through its own.
class BinaryMessenger
{
public:
    virtual ~BinaryMessenger() = default;
    virtual void send(const QString& channel, const QByteArray& message, BinaryReply reply = {}) = 0;
    virtual void setMessageHandler(const QString& channel, BinaryMessageHandler handler) = 0;
};

// The in-process messenger between the host and the application library. Messages and
// replies are delivered on the event loop after the sender's current step, like a real
// engine's platform channel, and a message to a channel without handler gets an empty reply.
class Messenger : public QObject
{
    Q_OBJECT
public:
    explicit Messenger(QObject* parent = nullptr);
    ~Messenger() override;

    BinaryMessenger* hostSide();
    BinaryMessenger* appSide();

private:
    class Endpoint;
    Endpoint* m_host;
    Endpoint* m_app;
};

} // namespace engine
