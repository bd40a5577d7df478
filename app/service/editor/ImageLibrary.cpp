/*
 * Talks to the stock-image search service through the network access manager held by DioManager.
 * searchUrl builds the request from two settings, host and key, each with a default. search runs
 * that request and turns the body into hits with parseHits. download fetches one chosen picture
 * with a byte cap. Both hand their reply to watchReply together with the caller's context, and
 * report through the done callback: nullopt for a failed search, an error result for a failed
 * download.
 */
#include "service/editor/ImageLibrary.h"

#include "common/AppPreferences.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "common/net/DioManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrlQuery>
#include <memory>

namespace {

// The connect limit, then the receive limit, in milliseconds; the receive limit is also each
// request's transfer timeout.
const DioManager::Timeouts kTimeouts { 15000, 30000 };

QString host()
{
    // A stored host is used only when it is not blank and ServiceConfig::isAcceptableAddress
    // accepts it as parsed in strict mode; otherwise the default host is used.
    const QString value = appprefs::store().getString(ImageLibrary::kHostKey).value_or(QString()).trimmed();
    QString url = ImageLibrary::kDefaultHost;
    if (!value.isEmpty() && ServiceConfig::isAcceptableAddress(QUrl(value, QUrl::StrictMode)))
        url = value;
    while (url.endsWith(u'/'))
        url.chop(1);
    return url;
}

QString apiKey()
{
    // A blank or whitespace-only setting falls back to the built-in key.
    const QString value = appprefs::store().getString(ImageLibrary::kApiKeyKey).value_or(QString()).trimmed();
    return value.isEmpty() ? ImageLibrary::kDefaultApiKey : value;
}

}

QString ImageLibrary::serviceLanguage(const QString& code)
{
    // Only "jp" is mapped; every other code is passed on unchanged.
    return code == QLatin1String("jp") ? QStringLiteral("ja") : code;
}

QUrl ImageLibrary::searchUrl(
    const std::optional<QString>& keyword, const QString& language, const std::optional<QString>& category)
{
    QUrl url(host() + QStringLiteral("/api/"));
    QUrlQuery query;
    // Every value is percent-encoded in full, so "&", "+", "#" and spaces of a keyword stay in it.
    auto add = [&query](const char* name, const QString& value) {
        query.addQueryItem(QLatin1String(name), QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    add("key", apiKey());
    // An absent keyword or category leaves its item out entirely rather than sending it empty.
    if (keyword)
        add("q", *keyword);
    add("lang", serviceLanguage(language));
    // Ten results per request and safe search on are fixed here, not taken from the caller.
    add("per_page", QStringLiteral("10"));
    add("safesearch", QStringLiteral("true"));
    if (category)
        add("category", *category);
    url.setQuery(query.toString(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

std::optional<QList<ImageLibrary::Hit>> ImageLibrary::parseHits(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    // A body that is not an object, or one whose "hits" is missing or not an array, gives nullopt.
    // An empty array gives an empty list, so "no results" stays distinct from failure.
    if (!document.isObject() || !document.object().value("hits").isArray())
        return std::nullopt;
    QList<Hit> hits;
    for (const QJsonValue& value : document.object().value("hits").toArray()) {
        // An entry that is not an object becomes an empty object, so it yields a hit with two
        // empty strings instead of being skipped.
        const QJsonObject hit = value.toObject();
        hits.append({ hit.value("webformatURL").toString(), hit.value("largeImageURL").toString() });
    }
    return hits;
}

bool ImageLibrary::isFetchable(const QUrl& url)
{
    // The scheme is compared in lowercase, so "HTTPS" passes; "file:" and "data:" addresses, and
    // addresses with no host, fail.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
        && !url.host().isEmpty();
}

void ImageLibrary::search(const QObject* context, const std::optional<QString>& keyword, const QString& language,
    const std::optional<QString>& category, SearchDone done)
{
    QNetworkRequest request(searchUrl(keyword, language, category));
    request.setTransferTimeout(kTimeouts.receiveMs);
    // Redirects that would go from https to http are not followed, and the reply then fails the
    // status check below.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    DioManager* dio = DioManager::getInstance();
    QNetworkReply* reply = dio->networkAccessManager()->get(request);
    // Besides the two time limits, the reply is capped at DioManager::kMaxApiReplyBytes.
    dio->watchReply(reply, context, { kTimeouts.connectMs, kTimeouts.receiveMs, DioManager::kMaxApiReplyBytes },
        [done](QNetworkReply* reply) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A transport error, or any status other than 200, gives nullopt; a 200 with unexpected
        // JSON also ends in nullopt through parseHits.
        if (reply->error() != QNetworkReply::NoError || status != 200) {
            done(std::nullopt);
            return;
        }
        done(parseHits(reply->readAll()));
    });
}

void ImageLibrary::download(const QObject* context, const QUrl& url, DownloadDone done)
{
    if (!isFetchable(url)) {
        DioManager::getInstance()->postCallback(
            context, [done] { done(ResultOf<QByteArray>::error(QStringLiteral("unsupported address"))); });
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(kTimeouts.receiveMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Redirects are limited to three hops, and like the search they may not drop from https to
    // http.
    request.setMaximumRedirectsAllowed(3);
    DioManager* dio = DioManager::getInstance();
    QNetworkReply* reply = dio->networkAccessManager()->get(request);
    // This flag is shared between the two handlers, so the finish handler can tell an abort for
    // size from other errors.
    auto tooLarge = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, tooLarge](qint64 received, qint64 total) {
        // Both the bytes received and the announced total are tested, so a body that announces 25
        // MiB is aborted at its first progress report instead of being read up to the cap.
        if (received > kMaxImageBytes || total > kMaxImageBytes) {
            *tooLarge = true;
            reply->abort();
        }
    });
    dio->watchReply(reply, context, kTimeouts, [done, tooLarge](QNetworkReply* reply) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Tested before the error, because the abort also leaves an error on the reply whose
        // message would otherwise be reported.
        if (*tooLarge) {
            done(ResultOf<QByteArray>::error(QStringLiteral("too large")));
            return;
        }
        if (reply->error() != QNetworkReply::NoError || status != 200) {
            done(ResultOf<QByteArray>::error(reply->errorString()));
            return;
        }
        done(ResultOf<QByteArray>::success(reply->readAll()));
    });
}
