/*
 * Recognises text in an image with two form POSTs to the OCR host. The first is a
 * client-credentials token request, whose token the client keeps in m_accessToken; the second is
 * the recognition request that carries it. ScanWithBaidu asks for a token only while none is kept,
 * then chains into scanImageText. Both requests go through DioManager's shared network manager and
 * watchReply, and the context decides whether a reply is still wanted. textFromReply rebuilds
 * paragraphs from the reply's line list, and failures are logged by HTTP status or error number,
 * never by address.
 */
#include "common/net/OcrClient.h"

#include "common/Log.h"
#include "common/ServiceConfig.h"
#include "common/net/DioManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {

// The receive limit becomes each request's transfer time-out, and the whole set, with the usual
// API reply cap, goes to watchReply.
const DioManager::Timeouts kOcrTimeouts { 15000, 30000, DioManager::kMaxApiReplyBytes };

QNetworkRequest ocrRequestFor(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(kOcrTimeouts.receiveMs);
    // The addresses carry the secret or the token: never follow a redirect elsewhere.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(
        QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    return request;
}

// What went wrong, without the address.
QString ocrFailureText(QNetworkReply* reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply that got an HTTP status is named by it, for example "HTTP 500". A request that never
    // got one (refused, timed out) is named by the QNetworkReply error number instead.
    return status ? QStringLiteral("HTTP %1").arg(status)
                  : QStringLiteral("network error %1").arg(int(reply->error()));
}

void post(
    const QObject* context, const QUrl& url, const QByteArray& body, DioManager::FinishedHandler onFinished)
{
    DioManager* dio = DioManager::getInstance();
    QNetworkReply* reply = dio->networkAccessManager()->post(ocrRequestFor(url), body);
    dio->watchReply(reply, context, kOcrTimeouts, std::move(onFinished));
}

} // namespace

QUrl OcrClient::tokenUrl()
{
    QUrl url(ServiceConfig::ocrHost() + QStringLiteral("/oauth/2.0/token"));
    // Both credentials are percent-encoded before they enter the query, so a "&" or "=" inside a
    // secret cannot split it into extra parameters.
    url.setQuery(QStringLiteral("grant_type=client_credentials&client_id=%1&client_secret=%2")
                     .arg(QString::fromLatin1(QUrl::toPercentEncoding(ServiceConfig::ocrClientId())),
                         QString::fromLatin1(QUrl::toPercentEncoding(ServiceConfig::ocrClientSecret()))),
        QUrl::StrictMode);
    return url;
}

QUrl OcrClient::recognitionUrl(const QString& accessToken)
{
    QUrl url(ServiceConfig::ocrHost() + QStringLiteral("/rest/2.0/ocr/v1/general_basic"));
    url.setQuery(QStringLiteral("access_token=") + QString::fromLatin1(QUrl::toPercentEncoding(accessToken)),
        QUrl::StrictMode);
    return url;
}

QByteArray OcrClient::recognitionForm(const QByteArray& image)
{
    return QByteArrayLiteral("image=") + QUrl::toPercentEncoding(QString::fromLatin1(image.toBase64()))
        + QByteArrayLiteral("&detect_direction=true&detect_language=true&paragraph=true");
}

std::optional<QString> OcrClient::textFromReply(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject reply = document.object();
    if (!reply.contains(QLatin1String("words_result")))
        return std::nullopt;
    QStringList lines;
    for (const QJsonValue& entry : reply.value(QLatin1String("words_result")).toArray())
        lines << entry.toObject().value(QLatin1String("words")).toString();
    QString text;
    if (!reply.contains(QLatin1String("paragraphs_result")))
        return text;
    for (const QJsonValue& paragraph : reply.value(QLatin1String("paragraphs_result")).toArray()) {
        for (const QJsonValue& index :
            paragraph.toObject().value(QLatin1String("words_result_idx")).toArray()) {
            const double at = index.toDouble(-1);
            if (index.isDouble() && at >= 0 && at < lines.size() && at == std::floor(at))
                text += lines.at(int(at));
        }
        // Every paragraph ends with a line break, even one whose indexes were all skipped. Two
        // paragraphs therefore give "first\nsecond\n".
        text += QLatin1Char('\n');
    }
    return text;
}

void OcrClient::ScanWithBaidu(const QObject* context, const QByteArray& image, Done done)
{
    // A kept token is reused without a new token request.
    if (!m_accessToken.isEmpty()) {
        scanImageText(context, image, std::move(done));
        return;
    }
    // The client lives with its screen; the context guards the screen, so the reply never
    // outlives either.
    post(context, tokenUrl(), QByteArray(), [this, context, image, done](QNetworkReply* reply) {
        // The body is parsed even after a network error. The token counts only when the reply has
        // no error and access_token is a non-empty string.
        const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
        const QString token = document.object().value(QLatin1String("access_token")).toString();
        if (reply->error() != QNetworkReply::NoError || token.isEmpty()) {
            applog::e(QStringLiteral("ocr: token request failed: %1").arg(ocrFailureText(reply)));
            done(std::nullopt);
            return;
        }
        // Stored before recognition starts, so later scans with this client skip the token
        // request.
        m_accessToken = token;
        scanImageText(context, image, done);
    });
}

void OcrClient::scanImageText(const QObject* context, const QByteArray& image, Done done)
{
    // The token is read when the request is built, which is after ScanWithBaidu has stored it.
    post(context, recognitionUrl(m_accessToken), recognitionForm(image), [done](QNetworkReply* reply) {
        if (reply->error() != QNetworkReply::NoError) {
            applog::e(QStringLiteral("ocr: recognition failed: %1").arg(ocrFailureText(reply)));
            done(std::nullopt);
            return;
        }
        // A reply without a transport error that is not a JSON object, or lacks words_result,
        // reaches done as nothing, with an error logged.
        const std::optional<QString> text = textFromReply(reply->readAll());
        if (!text)
            applog::e(QStringLiteral("ocr: the reply holds no recognised text"));
        done(text);
    });
}
