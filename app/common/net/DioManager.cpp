#include "common/net/DioManager.h"

#include "common/Log.h"
#include "common/Global.h"
#include "common/ServiceConfig.h"
#include "common/net/FileDownload.h"
#include "common/net/NetLog.h"
#include "common/net/OfflineMark.h"
#include "common/LoginSession.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <exception>
#include <memory>

namespace {

constexpr const char* kDroppedProperty = "brilo_dropped";
constexpr const char* kConnectTimedOutProperty = "brilo_connectTimedOut";
// Why a reply was stopped for time, as the log says it.
constexpr const char* kStoppedForTimeProperty = "brilo_stoppedForTime";
constexpr const char* kTooLargeProperty = "brilo_tooLarge";

constexpr const char* kHandledProperty = "brilo_handled";

qint64 g_apiReplyLimit = 0;
qint64 g_syncPageLimit = 0;

// Stops the reply. An abort from inside the reply's own signals sometimes never brings the
// finished signal: it is sent on the next turn then, and the handler runs once either way.
void stopTooLarge(QNetworkReply* reply)
{
    if (reply->property(kTooLargeProperty).toBool())
        return;
    reply->setProperty(kTooLargeProperty, true);
    reply->abort();
    const auto finishOnce = [reply] {
        if (!reply->property(kHandledProperty).toBool())
            emit reply->finished();
    };
    QMetaObject::invokeMethod(reply, finishOnce, Qt::QueuedConnection);
    // A reply still flooding the window's queue with data it already read can keep the queued
    // call behind it; the failure is then reported a moment later all the same.
    QTimer::singleShot(500, reply, finishOnce);
}

QString queryValueText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
        return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return value.toString();
    }
}

// Every key and value is percent-encoded on its own, so "&", "=", "+" and spaces inside a
// value cannot change how the server splits the query.
QString encodeQuery(const QVariantMap& params)
{
    QStringList pieces;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        const QByteArray key = QUrl::toPercentEncoding(it.key());
        pieces << QString::fromLatin1(key + '=' + QUrl::toPercentEncoding(queryValueText(it.value())));
    }
    return pieces.join(QLatin1Char('&'));
}

HttpError failureOf(QNetworkReply* reply)
{
    HttpError failure;
    failure.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->isOpen())
        failure.body = reply->readAll();
    if (DioManager::replyTooLarge(reply)) {
        failure.tooLarge = true;
        failure.message = QStringLiteral("reply larger than %1, stopped").arg(DioManager::limitText(DioManager::apiReplyLimit()));
    } else if (reply->property(kConnectTimedOutProperty).toBool()) {
        failure.message = QStringLiteral("connect time-out");
    } else if (DioManager::stoppedForTime(reply)) {
        failure.message = DioManager::stoppedForTimeText(reply);
    } else if (reply->error() != QNetworkReply::NoError && failure.statusCode == 0) {
        // The error's name only: Qt's error text repeats the URL with its query.
        failure.message = QString::fromLatin1(
            QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error()));
    } else {
        failure.message = QStringLiteral("HTTP status %1").arg(failure.statusCode);
        if (reply->error() != QNetworkReply::NoError)
            failure.message += QStringLiteral(", ")
                + QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error()));
    }
    return failure;
}

// The whole reply within ms of the request's last byte. The time a body takes to go up is the
// sender's own (only silence ends it there); what the server then takes is bounded, so a reply
// that trickles a byte at a time still ends.
void boundWholeReply(QNetworkReply* reply, int ms)
{
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply] {
        if (reply->isFinished())
            return;
        reply->setProperty(kStoppedForTimeProperty, QStringLiteral("no whole reply in time, stopped"));
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, deadline, &QTimer::stop);
    const auto bodySent = [deadline, ms] {
        if (deadline->property("brilo_started").toBool())
            return;
        deadline->setProperty("brilo_started", true);
        deadline->start(ms);
    };
    const QNetworkAccessManager::Operation operation = reply->operation();
    const bool carriesBody = operation == QNetworkAccessManager::PostOperation
        || operation == QNetworkAccessManager::PutOperation || operation == QNetworkAccessManager::CustomOperation;
    if (!carriesBody) {
        bodySent();
        return;
    }
    QObject::connect(reply, &QNetworkReply::uploadProgress, deadline, [bodySent](qint64 sent, qint64 total) {
        if (sent == total)
            bodySent();
    });
    // A server may answer before it has read the whole body (a refusal, say): the wait then
    // counts from the reply's start.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, deadline, bodySent);
}

// Once the reply has begun, fewer than floorBytes over any window of windowMs stops it. The
// window slides in quarter steps: each step notes what had arrived, and the check compares
// with the note a whole window old.
void keepAbovePaceFloor(QNetworkReply* reply, qint64 floorBytes, int windowMs)
{
    constexpr int kSteps = 4;
    auto* pace = new QTimer(reply);
    pace->setInterval(std::max(1, windowMs / kSteps));
    auto received = std::make_shared<qint64>(0);
    auto notes = std::make_shared<std::deque<qint64>>();
    QObject::connect(reply, &QNetworkReply::downloadProgress, pace,
        [received](qint64 bytes, qint64) { *received = std::max(*received, bytes); });
    QObject::connect(pace, &QTimer::timeout, reply, [reply, pace, received, notes, floorBytes, windowMs] {
        notes->push_back(*received);
        if (notes->size() <= kSteps)
            return;
        const qint64 moved = *received - notes->front();
        notes->pop_front();
        if (moved >= floorBytes || reply->isFinished())
            return;
        pace->stop();
        const QString window = windowMs % 1000 == 0 ? QStringLiteral("%1 s").arg(windowMs / 1000)
                                                    : QStringLiteral("%1 ms").arg(windowMs);
        reply->setProperty(kStoppedForTimeProperty,
            QStringLiteral("fewer than %1 in %2, stopped").arg(DioManager::limitText(floorBytes), window));
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, pace, [pace, received, notes] {
        if (pace->isActive() || !notes->empty())
            return;
        notes->push_back(*received);
        pace->start();
    });
    QObject::connect(reply, &QNetworkReply::finished, pace, &QTimer::stop);
}

} // namespace

void DioManager::noteReach(QNetworkReply* reply)
{
    // A server that began a reply but never finished it in time is as good as out of reach.
    const bool answered
        = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 0 && !stoppedForTime(reply);
    // Replies dropped with their caller never get here: an abort seen here is a time-out.
    if (answered)
        OfflineMark::instance()->noteReached();
    else if (reply->error() != QNetworkReply::NoError)
        OfflineMark::instance()->noteUnreachable();
}

bool DioManager::stoppedForTime(const QNetworkReply* reply) { return !stoppedForTimeText(reply).isEmpty(); }

QString DioManager::stoppedForTimeText(const QNetworkReply* reply)
{
    return reply->property(kStoppedForTimeProperty).toString();
}

bool DioManager::replyTooLarge(const QNetworkReply* reply)
{
    return reply->property(kTooLargeProperty).toBool();
}

QString DioManager::limitText(qint64 bytes)
{
    constexpr qint64 mb = 1024 * 1024;
    if (bytes >= mb && bytes % mb == 0)
        return QStringLiteral("%1 MB").arg(bytes / mb);
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QStringLiteral("%1 KB").arg(bytes / 1024);
    return QStringLiteral("%1 bytes").arg(bytes);
}

QString methodText(Method method)
{
    return method == Method::get ? QStringLiteral("Method.get") : QStringLiteral("Method.post");
}

DioManager::DioManager(QObject* parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
}

DioManager* DioManager::getInstance()
{
    static QPointer<DioManager> instance;
    if (!instance)
        instance = new DioManager(QCoreApplication::instance());
    return instance;
}

QUrl DioManager::serverUrl(const QString& path) const
{
    QString relative = path;
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    const QUrl url(ServiceConfig::serverBaseUrl() + relative, QUrl::StrictMode);
    // A query written into the path is kept: some endpoints take one part of their
    // parameters that way ("api/home/homePage?study_days=3").
    if (!url.isValid() || !isServerOrigin(url) || url.hasFragment())
        return {};
    return url;
}

bool DioManager::isServerOrigin(const QUrl& url) const
{
    const QUrl base(ServiceConfig::serverBaseUrl());
    return url.isValid() && url.scheme().compare(base.scheme(), Qt::CaseInsensitive) == 0
        && url.host().compare(base.host(), Qt::CaseInsensitive) == 0
        && url.port(base.scheme() == QLatin1String("https") ? 443 : 80)
        == base.port(base.scheme() == QLatin1String("https") ? 443 : 80);
}

void DioManager::applyCommonHeaders(QNetworkRequest& request)
{
    request.setRawHeader("token", LoginSession::current().token.toUtf8());
    request.setRawHeader("device", "3");
    request.setRawHeader("appVersion", globals::clientAppVersion.toUtf8());
    request.setRawHeader("deviceModel", globals::clientDeviceModel.toUtf8());
    request.setRawHeader("deviceVersion", globals::clientDeviceVersion.toUtf8());
}

qint64 DioManager::apiReplyLimit() { return g_apiReplyLimit > 0 ? g_apiReplyLimit : kMaxApiReplyBytes; }

void DioManager::setApiReplyLimitForTesting(qint64 bytes) { g_apiReplyLimit = bytes; }

qint64 DioManager::syncPageLimit()
{
    return g_syncPageLimit > 0 ? g_syncPageLimit : kMaxSyncPageBytes;
}

void DioManager::setSyncPageLimitForTesting(qint64 bytes)
{
    g_syncPageLimit = bytes;
}

void DioManager::watchReply(
    QNetworkReply* reply, const QObject* context, Timeouts timeouts, FinishedHandler onFinished)
{
    const bool tied = context != nullptr;
    const QPointer<const QObject> owner(context);

    // Qt has no connect time-out of its own: the timer stops at the first sign of a live
    // connection, after which the request's transfer time-out watches for silence.
    auto* connectTimer = new QTimer(reply);
    connectTimer->setSingleShot(true);
    connect(connectTimer, &QTimer::timeout, reply, [reply] {
        reply->setProperty(kConnectTimedOutProperty, true);
        reply->abort();
    });
    const auto connected = [connectTimer] { connectTimer->stop(); };
    connect(reply, &QNetworkReply::requestSent, connectTimer, connected);
    connect(reply, &QNetworkReply::encrypted, connectTimer, connected);
    connect(reply, &QNetworkReply::metaDataChanged, connectTimer, connected);
    connect(reply, &QNetworkReply::uploadProgress, connectTimer, [connectTimer](qint64 sent, qint64) {
        if (sent > 0)
            connectTimer->stop();
    });
    connectTimer->start(timeouts.connectMs);

    if (timeouts.wholeReplyWithinReceive)
        boundWholeReply(reply, timeouts.receiveMs);
    if (timeouts.floorBytes > 0 && timeouts.floorWindowMs > 0)
        keepAbovePaceFloor(reply, timeouts.floorBytes, timeouts.floorWindowMs);

    if (const qint64 limit = timeouts.maxReplyBytes; limit > 0) {
        // Qt's network thread reads on while the window's thread is busy elsewhere, queueing all
        // it read for later: a bounded buffer makes it wait, so the limit holds in memory too.
        // The thread hands over whole blocks and may stop up to one block short of a full
        // buffer; twice the limit keeps that stop past the limit, where the checks below end it.
        const qint64 buffer = 2 * limit + 1;
        if (reply->readBufferSize() == 0 || reply->readBufferSize() > buffer)
            reply->setReadBufferSize(buffer);
        // An announced length says it before the first byte; an endless or unannounced body
        // is counted as it arrives.
        connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, limit] {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > limit)
                stopTooLarge(reply);
        });
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply, limit](qint64 received, qint64) {
            if (received > limit)
                stopTooLarge(reply);
        });
        // Qt spaces its progress signals out and may leave out the last one before the full
        // buffer holds the transfer: a reader that leaves the body in the reply is counted here.
        connect(reply, &QNetworkReply::readyRead, reply, [reply, limit] {
            if (reply->bytesAvailable() > limit)
                stopTooLarge(reply);
        });
    }

    if (tied) {
        connect(context, &QObject::destroyed, reply, [reply] {
            reply->setProperty(kDroppedProperty, true);
            reply->abort();
        });
    }

    connect(reply, &QNetworkReply::finished, this, [reply, tied, owner, connectTimer, onFinished] {
        if (reply->property(kHandledProperty).toBool())
            return;
        reply->setProperty(kHandledProperty, true);
        connectTimer->stop();
        reply->deleteLater();
        if (reply->property(kDroppedProperty).toBool() || (tied && owner.isNull()))
            return;
        try {
            onFinished(reply);
        } catch (const std::exception& error) {
            applog::e(QStringLiteral("network callback failed: %1").arg(error.what()));
        } catch (...) {
            applog::e(QStringLiteral("network callback failed"));
        }
    });
}

void DioManager::postCallback(const QObject* context, std::function<void()> callback)
{
    const bool tied = context != nullptr;
    const QPointer<const QObject> owner(context);
    QMetaObject::invokeMethod(
        this,
        [tied, owner, callback] {
            if (tied && owner.isNull())
                return;
            try {
                callback();
            } catch (const std::exception& error) {
                applog::e(QStringLiteral("network callback failed: %1").arg(error.what()));
            } catch (...) {
                applog::e(QStringLiteral("network callback failed"));
            }
        },
        Qt::QueuedConnection);
}

void DioManager::setProgressOverlay(std::function<void(const QString&)> show)
{
    m_progressOverlay = std::move(show);
}

void DioManager::showProgressOverlay(const QString& message)
{
    if (m_progressOverlay)
        m_progressOverlay(message);
    else
        applog::i(QStringLiteral("progress overlay: %1").arg(message));
}

void DioManager::setRunningDownload(FileDownload* download) { m_download = download; }

void DioManager::get(const QObject* context, const QString& path, const QVariantMap& params,
    SuccessHook success, ErrorHook error)
{
    request(Method::get, context, path, params, std::move(success), std::move(error));
}

void DioManager::post(const QObject* context, const QString& path, const QVariantMap& params,
    SuccessHook success, ErrorHook error)
{
    request(Method::post, context, path, params, std::move(success), std::move(error));
}

void DioManager::request(Method method, const QObject* context, const QString& path,
    const QVariantMap& params, SuccessHook success, ErrorHook error)
{
    QUrl url = serverUrl(path);
    if (url.isEmpty()) {
        applog::e(QStringLiteral("refused request outside the server: %1").arg(path));
        postCallback(context, [error] { error(HttpError { QStringLiteral("invalid path"), 0, {} }); });
        return;
    }
    if (method == Method::get && !params.isEmpty()) {
        const QString own = url.query(QUrl::FullyEncoded);
        url.setQuery((own.isEmpty() ? QString() : own + QLatin1Char('&')) + encodeQuery(params), QUrl::StrictMode);
    }
    const QString logUrl = netlog::urlForLog(url);
    applog::i(QStringLiteral("%1 %2").arg(methodText(method), logUrl));

    QNetworkRequest request(url);
    applyCommonHeaders(request);
    request.setTransferTimeout(apiTimeouts.receiveMs);
    // Bodies come as sent, so the limit counts what arrives: Qt would otherwise inflate a
    // compressed body on its own (and a reply stopped while it inflates never finishes).
    request.setRawHeader("Accept-Encoding", "identity");
    // A redirect to another site would carry the session token there.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);

    QNetworkReply* reply = nullptr;
    if (method == Method::get) {
        reply = m_network->get(request);
    } else {
        QByteArray body;
        if (!params.isEmpty()) {
            body = QJsonDocument::fromVariant(params).toJson(QJsonDocument::Compact);
            request.setHeader(
                QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json; charset=utf-8"));
        }
        reply = m_network->post(request, body);
    }

    // The body is taken out as it arrives and counted against the limit, so an endless reply
    // stops there instead of growing in the reply's buffer.
    auto body = std::make_shared<QByteArray>();
    connect(reply, &QNetworkReply::readyRead, reply, [reply, body] {
        if (replyTooLarge(reply)) {
            reply->readAll(); // dropped until the abort comes
            return;
        }
        // What has come, never more: read(n) sets aside n bytes first.
        body->append(reply->read(qMin(reply->bytesAvailable(), apiReplyLimit() + 1 - body->size())));
        if (body->size() > apiReplyLimit()) {
            body->clear();
            stopTooLarge(reply);
        }
    });
    Timeouts limits = apiTimeouts;
    limits.maxReplyBytes = apiReplyLimit();

    watchReply(reply, context, limits, [logUrl, path, params, success, error, body](QNetworkReply* reply) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        noteReach(reply);
        if (replyTooLarge(reply) || reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
            HttpError failure = failureOf(reply);
            if (!failure.tooLarge)
                failure.body = *body + failure.body;
            applog::i(QStringLiteral("%1 网络00错误：%2").arg(logUrl, failure.message));
            error(failure);
            return;
        }
        HttpResponse response;
        response.statusCode = status;
        response.body = std::move(*body);
        response.body += reply->readAll();
        const QJsonDocument document = QJsonDocument::fromJson(response.body);
        if (!document.isObject()) {
            applog::i(QStringLiteral("%1 网络00错误：reply is not a JSON object").arg(logUrl));
            error(HttpError { QStringLiteral("reply is not a JSON object"), status, response.body });
            return;
        }
        response.data = document.object().toVariantMap();
        applog::i(QStringLiteral("🌐 api: %1 %2 %3")
                                  .arg(logUrl, netlog::toLogText(path, params), netlog::toLogText(path, response.data)));
        try {
            success(response);
        } catch (const std::exception& thrown) {
            applog::i(QStringLiteral("%1 网络00错误：%2").arg(logUrl, thrown.what()));
            error(HttpError { QString::fromUtf8(thrown.what()), status, response.body });
        }
    });
}

void DioManager::fetchBytes(const QObject* context, const QUrl& url, qint64 maxBytes,
    std::function<void(const std::optional<QByteArray>&)> done)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        postCallback(context, [done] { done(std::nullopt); });
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(apiTimeouts.receiveMs);
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = m_network->get(request);
    Timeouts limits = apiTimeouts;
    limits.maxReplyBytes = maxBytes;
    const QString logUrl = netlog::urlForLog(url);
    watchReply(reply, context, limits, [done, logUrl, maxBytes](QNetworkReply* reply) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (replyTooLarge(reply)) {
            applog::i(QStringLiteral("%1: reply larger than %2, stopped").arg(logUrl, limitText(maxBytes)));
            done(std::nullopt);
            return;
        }
        if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
            applog::i(QStringLiteral("%1: failed, HTTP status %2").arg(logUrl).arg(status));
            done(std::nullopt);
            return;
        }
        done(reply->readAll());
    });
}
