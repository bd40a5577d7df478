#pragma once

#include "engine/BinaryMessenger.h"
#include "engine/StandardCodec.h"

namespace engine {

// A named channel on one side of the messenger, speaking the standard method codec.
class MethodChannel
{
public:
    using Handler = std::function<MethodResult(const MethodCall& call)>;
    using ResultCallback = std::function<void(const MethodResult& result)>;

    MethodChannel(QString name, BinaryMessenger* messenger);

    const QString& name() const { return m_name; }
    void invokeMethod(const QString& method, const QVariant& arguments = {}, ResultCallback onResult = {});
    // A null handler removes the current one; calls then get the NotImplemented reply.
    void setMethodCallHandler(Handler handler);

private:
    QString m_name;
    BinaryMessenger* m_messenger;
};

} // namespace engine
