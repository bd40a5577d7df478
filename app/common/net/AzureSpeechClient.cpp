/*
 * Talks to the Azure Speech service through DioManager. init stores region and key in one
 * process-wide State, and every request first passes through withToken, which reuses a cached
 * token younger than nine minutes or fetches a new one with the subscription key.
 * getAvailableVoices and synthesize then send their request with that bearer token and report
 * through the caller's callbacks, which DioManager skips once the context is gone. Until init has
 * run, both report an error on a later event-loop turn instead of sending anything.
 */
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
// Shared by every call; token and tokenFetchedMs form the cache that withToken reads and writes
// and that init and resetForTesting clear.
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
// Connect 15 s, receive 30 s, replies capped at the API limit; synthesize swaps the cap for
// kMaxAudioBytes.
const DioManager::Timeouts kTimeouts { 15000, 30000, DioManager::kMaxApiReplyBytes };
// Synthesised speech of the longest text a card holds stays far below this.
constexpr qint64 kMaxAudioBytes = 64LL * 1024 * 1024;

// The transfer time-out is the longest silence Qt allows. With manual redirects a 3xx comes back
// as the reply itself, and every caller here then fails it for not being status 200.
QNetworkRequest requestFor(const QString& url, int receiveMs = kTimeouts.receiveMs)
{
    QNetworkRequest request { QUrl(url) };
    request.setTransferTimeout(receiveMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

QString failureText(QNetworkReply* reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Status 0 means no HTTP reply arrived, so Qt's error text is used; otherwise, for example,
    // status 503 gives "HTTP 503".
    return status ? QStringLiteral("HTTP %1").arg(status) : reply->errorString();
}

void withToken(const QObject* context, std::function<void(const QByteArray&)> next, AzureSpeechClient::ErrorCallback onError,
    DioManager::Timeouts timeouts = kTimeouts)
{
    State& s = state();
    // Cache hit. The token still goes through postCallback, so next always runs on a later turn,
    // never inside the caller, and not at all once the context is gone.
    if (!s.token.isEmpty() && TimeUtil::nowMilliseconds() - s.tokenFetchedMs < kTokenLifetimeMs) {
        DioManager::getInstance()->postCallback(context, [next, token = s.token] { next(token); });
        return;
    }
    QNetworkRequest request = requestFor(ServiceConfig::azureTokenUrl(), timeouts.receiveMs);
    // The only request that carries the subscription key; the token endpoint gets an empty form
    // POST.
    request.setRawHeader("Ocp-Apim-Subscription-Key", s.key.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    DioManager* dio = DioManager::getInstance();
    QNetworkReply* reply = dio->networkAccessManager()->post(request, QByteArray());
    dio->watchReply(reply, context, timeouts, [next, onError](QNetworkReply* reply) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray token = reply->readAll().trimmed();
        // An empty body counts as failure, so an empty token is never cached.
        if (reply->error() != QNetworkReply::NoError || status != 200 || token.isEmpty()) {
            onError(QStringLiteral("speech token request failed: %1").arg(failureText(reply)));
            return;
        }
        // The cache is written only on success; a failed fetch leaves the older token and its time
        // unchanged.
        state().token = token;
        state().tokenFetchedMs = TimeUtil::nowMilliseconds();
        next(token);
    });
}
}

void AzureSpeechClient::init(const QString& region, const QString& subscriptionKey)
{
    State& s = state();
    // Only a change of region or key drops the cached token; calling init again with the same
    // values keeps it.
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
            // Runs once a token is at hand, with the default receive time-out.
            QNetworkRequest request = requestFor(ServiceConfig::azureTtsHost() + "/cognitiveservices/voices/list");
            request.setRawHeader("Authorization", "Bearer " + token);
            DioManager* dio = DioManager::getInstance();
            QNetworkReply* reply = dio->networkAccessManager()->get(request);
            dio->watchReply(reply, context, kTimeouts, [onVoices, onError](QNetworkReply* reply) {
                const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
                // Anything but a JSON array with status 200 is an error, so an error object from
                // the service never reaches onVoices.
                if (reply->error() != QNetworkReply::NoError || status != 200 || !document.isArray()) {
                    onError(QStringLiteral("voice list request failed: %1").arg(failureText(reply)));
                    return;
                }
                onVoices(document.array().toVariantList());
            });
        },
        onError);
}

QByteArray AzureSpeechClient::ssmlFor(const SynthesisParams& params)
{
    const QString locale = params.voice.value(QStringLiteral("Locale")).toString();
    const QString name = params.voice.value(QStringLiteral("ShortName")).toString();
    // Every inserted string is HTML-escaped, so text holding '<' or '&' stays character data and
    // cannot break the markup. The rate prints as a plain number: 1.0 gives "1" and 0.8 gives
    // "0.8".
    const QString ssml = QStringLiteral("<speak version=\"1.0\" xmlns=\"http://www.w3.org/2001/10/synthesis\" "
                                        "xml:lang=\"%1\"><voice name=\"%2\"><prosody rate=\"%3\">%4</prosody></voice></speak>")
                             .arg(locale.toHtmlEscaped(), name.toHtmlEscaped(), QString::number(params.rate),
                                 params.text.toHtmlEscaped());
    return ssml.toUtf8();
}

void AzureSpeechClient::synthesize(const QObject* context, const SynthesisParams& params, AudioCallback onAudio,
    ErrorCallback onError, int connectTimeoutMs, int receiveTimeoutMs)
{
    if (!state().initialized) {
        DioManager::getInstance()->postCallback(context, [onError] { onError("speech client not initialised"); });
        return;
    }
    // These time-outs bound the token fetch in withToken as well as the audio request, and the
    // audio cap replaces the API reply limit.
    const DioManager::Timeouts timeouts { connectTimeoutMs, receiveTimeoutMs, kMaxAudioBytes };
    const QByteArray body = ssmlFor(params);
    const QByteArray format = params.outputFormat.toUtf8();
    withToken(
        context,
        [context, body, format, timeouts, onAudio, onError](const QByteArray& token) {
            QNetworkRequest request = requestFor(ServiceConfig::azureTtsHost() + "/cognitiveservices/v1", timeouts.receiveMs);
            request.setRawHeader("Authorization", "Bearer " + token);
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/ssml+xml");
            request.setRawHeader("X-Microsoft-OutputFormat", format);
            request.setRawHeader("User-Agent", "Brilo");
            DioManager* dio = DioManager::getInstance();
            QNetworkReply* reply = dio->networkAccessManager()->post(request, body);
            dio->watchReply(reply, context, timeouts, [onAudio, onError](QNetworkReply* reply) {
                const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                const QByteArray audio = reply->readAll();
                // Status 200 with no bytes is still an error, so onAudio never receives an empty
                // buffer.
                if (reply->error() != QNetworkReply::NoError || status != 200 || audio.isEmpty()) {
                    onError(QStringLiteral("speech synthesis failed: %1").arg(failureText(reply)));
                    return;
                }
                onAudio(audio);
            });
        },
        onError, timeouts);
}

// Replaces the whole State, so initialized is false again and requests fail until init runs.
void AzureSpeechClient::resetForTesting() { state() = State(); }
