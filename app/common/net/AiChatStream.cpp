/*
 * Starts streamed chat requests: subscribe2 makes a ChatStreamCall bound to the context and the
 * two callbacks, and starts it on one shared network manager with the body sent as compact JSON.
 */
#include "common/net/AiChatStream.h"

#include "common/Log.h"
#include "common/ServiceConfig.h"
#include "common/net/ChatStreamCall.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QPointer>

namespace {

QNetworkAccessManager* streamNetwork()
{
    static QPointer<QNetworkAccessManager> network;
    // The manager is parented to the application and made again if it has been destroyed, which
    // QPointer detects.
    if (!network)
        network = new QNetworkAccessManager(QCoreApplication::instance());
    return network;
}

} // namespace

void subscribe2(const QObject* context, const QMap<QString, QString>& headers, const QVariantMap& body,
    ChatDataCallback onData, std::function<void()> onError)
{
    applog::i(QStringLiteral("Subscribing.."));
    auto* call = new ChatStreamCall(context, std::move(onData), std::move(onError));
    const QUrl url(ServiceConfig::aiHost() + QStringLiteral("/api/paas/v4/chat/completions"));
    call->start(
        streamNetwork(), url, headers, QJsonDocument::fromVariant(body).toJson(QJsonDocument::Compact));
}
