#include "common/net/AzureSpeechClient.h"

#include "common/ServiceConfig.h"
#include "common/TimeUtil.h"
#include "common/net/DioManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
struct State
{
    bool initialized = false;
    QString region;
    QString key;
    QByteArray token;
    qint64 tokenFetchedMs = 0;
};

State& state()
{
    static State s;
    return s;
}

// Azure tokens live ten minutes; renew a little earlier.
constexpr qint64 kTokenLifetimeMs = 9 * 60 * 1000;
const DioManager::Timeouts kTimeouts { 15000, 30000 };

QNetworkRequest requestFor(const QString& url)
{
    QNetworkRequest request { QUrl(url) };
    request.setTransferTimeout(kTimeouts.receiveMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

QString failureText(QNetworkReply* reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status ? QStringLiteral("HTTP %1").arg(status) : reply->errorString();
}

void withToken(const QObject* context, std::function<void(const QByteArray&)> next, AzureSpeechClient::ErrorCallback onError)
{
    State& s = state();
    if (!s.token.isEmpty() && TimeUtil::nowMilliseconds() - s.tokenFetchedMs < kTokenLifetimeMs) {
        DioManager::getInstance()->postCallback(context, [next, token = s.token] { next(token); });
        return;
    }
    QNetworkRequest request = requestFor(ServiceConfig::azureTokenUrl());
    request.setRawHeader("Ocp-Apim-Subscription-Key", s.key.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    DioManager* dio = DioManager::getInstance();
    QNetworkReply* reply = dio->networkAccessManager()->post(request, QByteArray());
    dio->watchReply(reply, context, kTimeouts, [next, onError](QNetworkReply* reply) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray token = reply->readAll().trimmed();
        if (reply->error() != QNetworkReply::NoError || status != 200 || token.isEmpty()) {
            onError(QStringLiteral("speech token request failed: %1").arg(failureText(reply)));
            return;
        }
        state().token = token;
        state().tokenFetchedMs = TimeUtil::nowMilliseconds();
        next(token);
    });
}
}

void AzureSpeechClient::init(const QString& region, const QString& subscriptionKey)
{
    State& s = state();
    if (s.region != region || s.key != subscriptionKey) {
        s.token.clear();
        s.tokenFetchedMs = 0;
    }
    s.region = region;
    s.key = subscriptionKey;
    s.initialized = true;
}

bool AzureSpeechClient::isInitialized() { return state().initialized; }

void AzureSpeechClient::getAvailableVoices(const QObject* context, VoicesCallback onVoices, ErrorCallback onError)
{
    if (!state().initialized) {
        DioManager::getInstance()->postCallback(context, [onError] { onError("speech client not initialised"); });
        return;
    }
    withToken(
        context,
        [context, onVoices, onError](const QByteArray& token) {
            QNetworkRequest request = requestFor(ServiceConfig::azureTtsHost() + "/cognitiveservices/voices/list");
            request.setRawHeader("Authorization", "Bearer " + token);
            DioManager* dio = DioManager::getInstance();
            QNetworkReply* reply = dio->networkAccessManager()->get(request);
            dio->watchReply(reply, context, kTimeouts, [onVoices, onError](QNetworkReply* reply) {
                const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
                if (reply->error() != QNetworkReply::NoError || status != 200 || !document.isArray()) {
                    onError(QStringLiteral("voice list request failed: %1").arg(failureText(reply)));
                    return;
                }
                onVoices(document.array().toVariantList());
            });
        },
        onError);
}

void AzureSpeechClient::resetForTesting() { state() = State(); }
