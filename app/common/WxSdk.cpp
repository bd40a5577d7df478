#include "common/WxSdk.h"

#include "common/Log.h"
#include "common/Global.h"

#include <QTimer>

void WxSdkInstance::addSubscriber(const QObject* context, Handler handler)
{
    m_connections << connect(this, &WxSdkInstance::responded, context, std::move(handler));
}

void WxSdkInstance::removeAllSubscribers()
{
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
}

int WxSdkInstance::subscriberCount() const
{
    int live = 0;
    for (const QMetaObject::Connection& connection : m_connections)
        live += connection ? 1 : 0;
    return live;
}

void WxSdkInstance::deliver(const WxResponse& response)
{
    emit responded(response);
}

WxSdkInstance* WxSdk::fluWx()
{
    static WxSdkInstance* instance = new WxSdkInstance; // kept for the whole run
    return instance;
}

void WxSdk::initWxSdk()
{
    // Registration with kAppId and kUniversalLink needs the SDK's native side, which this
    // platform lacks: the registration fails, as the SDK's failures do, without a message.
    applog::i(QStringLiteral("WeChat SDK is not available on this platform"));
    globals::wechatRegistered = false;
}

void WxSdk::wxIsInstalled(const QObject* context, std::function<void(std::optional<bool>)> answer)
{
    QTimer::singleShot(0, context, [answer = std::move(answer)] { answer(std::nullopt); });
}
