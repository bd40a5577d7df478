/*
 * Wraps one named channel of a BinaryMessenger with the method codec. invokeMethod encodes the
 * call and decodes the reply for the caller. setMethodCallHandler decodes incoming calls, runs the
 * handler and encodes its result as the reply.
 */
#include "engine/MethodChannel.h"

namespace engine {

MethodChannel::MethodChannel(QString name, BinaryMessenger* messenger)
    : m_name(std::move(name))
    , m_messenger(messenger)
{
}

void MethodChannel::invokeMethod(const QString& method, const QVariant& arguments, ResultCallback onResult)
{
    const QByteArray message = StandardMethodCodec::encodeMethodCall({ method, arguments });
    BinaryReply reply;
    // Without a callback no reply function is passed on, so the other side's answer is dropped.
    if (onResult)
        reply = [onResult](const QByteArray& bytes) { onResult(StandardMethodCodec::decodeResult(bytes)); };
    m_messenger->send(m_name, message, reply);
}

void MethodChannel::setMethodCallHandler(Handler handler)
{
    if (!handler) {
        m_messenger->setMessageHandler(m_name, {});
        return;
    }
    m_messenger->setMessageHandler(m_name, [handler](const QByteArray& message, BinaryReply reply) {
        auto call = StandardMethodCodec::decodeMethodCall(message);
        // A call that cannot be decoded never reaches the handler; the sender gets a codec error
        // instead.
        const MethodResult result
            = call ? handler(*call) : MethodResult::error("codec", "malformed method call");
        reply(StandardMethodCodec::encodeResult(result));
    });
}

} // namespace engine
