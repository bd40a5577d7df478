/*
 * Connects two in-process endpoints, host and application, each a BinaryMessenger whose send hands
 * messages to the other side's handlers. Both deliveries and replies are posted as queued calls on
 * the owning Messenger, so a send never runs the handler inside the sender's current step. The
 * Messenger owns both endpoints, and the queued lambdas hold a QPointer to it so they do nothing
 * once it is gone.
 */
#include "engine/BinaryMessenger.h"

#include <QPointer>

namespace engine {

class Messenger::Endpoint : public BinaryMessenger
{
public:
    explicit Endpoint(Messenger* owner)
        : m_owner(owner)
    {
    }

    void setPeer(Endpoint* peer) { m_peer = peer; }

    void send(const QString& channel, const QByteArray& message, BinaryReply reply) override
    {
        QPointer<Messenger> owner(m_owner);
        Endpoint* peer = m_peer;
        QMetaObject::invokeMethod(
            m_owner,
            [owner, peer, channel, message, reply] {
                // peer is a raw pointer; it is only used while the owner that deletes it still
                // exists.
                if (owner)
                    peer->deliver(channel, message, reply);
            },
            Qt::QueuedConnection);
    }

    void setMessageHandler(const QString& channel, BinaryMessageHandler handler) override
    {
        // A null handler removes the channel, so later messages to it get the empty reply.
        if (handler)
            m_handlers.insert(channel, std::move(handler));
        else
            m_handlers.remove(channel);
    }

private:
    void deliver(const QString& channel, const QByteArray& message, const BinaryReply& reply)
    {
        QPointer<Messenger> owner(m_owner);
        // This flag is shared by every copy of queuedReply, so a handler that calls its reply
        // twice sends only the first answer.
        auto answered = std::make_shared<bool>(false);
        BinaryReply queuedReply = [owner, reply, answered](const QByteArray& bytes) {
            if (*answered || !reply)
                return;
            *answered = true;
            QMetaObject::invokeMethod(
                owner,
                [owner, reply, bytes] {
                    if (owner)
                        reply(bytes);
                },
                Qt::QueuedConnection);
        };
        auto it = m_handlers.constFind(channel);
        if (it == m_handlers.constEnd()) {
            // A channel without a handler gets an empty reply, which decodeResult turns into
            // NotImplemented.
            queuedReply({});
            return;
        }
        it.value()(message, queuedReply);
    }

    Messenger* m_owner;
    Endpoint* m_peer = nullptr;
    QHash<QString, BinaryMessageHandler> m_handlers;
};

Messenger::Messenger(QObject* parent)
    : QObject(parent)
    , m_host(new Endpoint(this))
    , m_app(new Endpoint(this))
{
    m_host->setPeer(m_app);
    m_app->setPeer(m_host);
}

Messenger::~Messenger()
{
    delete m_host;
    delete m_app;
}

BinaryMessenger* Messenger::hostSide() { return m_host; }
BinaryMessenger* Messenger::appSide() { return m_app; }

} // namespace engine
