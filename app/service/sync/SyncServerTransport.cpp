#include "service/sync/SyncServerTransport.h"

#include "common/Log.h"
#include "common/net/DioManager.h"
#include "common/net/OfflineMark.h"
#include "service/sync/SyncUpload.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

SyncServerTransport::SyncServerTransport() = default;

// The contexts are children: requests still on their way are aborted with them.
SyncServerTransport::~SyncServerTransport() = default;

QObject* SyncServerTransport::context()
{
    if (!m_context)
        m_context = new QObject(this);
    return m_context;
}

void SyncServerTransport::cancel()
{
    ++m_epoch;
    // Later, not now: the caller may be inside a callback of one of these requests.
    if (m_context)
        m_context->deleteLater();
    m_context = nullptr;
}

SyncTransport::Done SyncServerTransport::guarded(Done done)
{
    return [this, epoch = m_epoch, done = std::move(done)](const Answer& answer) {
        // Callbacks run only while their context, a child of this object, is alive.
        if (epoch == m_epoch)
            done(answer);
    };
}

void SyncServerTransport::post(const QString& path, const QVariantMap& params, bool largeReply, Done done)
{
    if (largeReply) {
        postLarge(path, params, guarded(std::move(done)));
        return;
    }
    const Done answer = guarded(std::move(done));
    DioManager::getInstance()->post(
        context(), path, params, [answer](const HttpResponse& response) { answer({ response.body, {} }); },
        [answer](const HttpError& failure) {
            answer({ std::nullopt, failure.message, failure.statusCode == 0 && !failure.tooLarge, failure.statusCode });
        });
}

void SyncServerTransport::postLarge(const QString& path, const QVariantMap& params, Done done)
{
    // A pull reply may hold tens of thousands of rows: it is neither decoded nor logged whole on
    // the UI thread, so it is sent here rather than through the client's JSON post.
    DioManager* dio = DioManager::getInstance();
    const QUrl url = dio->serverUrl(path);
    if (url.isEmpty()) {
        dio->postCallback(context(), [done] { done({ std::nullopt, QStringLiteral("no server address") }); });
        return;
    }
    QNetworkRequest request(url);
    DioManager::applyCommonHeaders(request);
    request.setTransferTimeout(dio->apiTimeouts.receiveMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json; charset=utf-8"));
    applog::i(QStringLiteral("POST %1").arg(path));
    QNetworkReply* sent = dio->networkAccessManager()->post(
        request, QJsonDocument::fromVariant(params).toJson(QJsonDocument::Compact));
    DioManager::Timeouts limits = dio->apiTimeouts;
    limits.maxReplyBytes = DioManager::kMaxSyncPageBytes;
    // A page of rows runs far past a JSON reply: like a file, it may take as long as it keeps
    // moving, and stops when it all but stands still.
    limits.wholeReplyWithinReceive = false;
    limits.floorBytes = dio->downloadTimeouts.floorBytes;
    limits.floorWindowMs = dio->downloadTimeouts.floorWindowMs;
    dio->watchReply(sent, context(), limits, [done](QNetworkReply* reply) {
        DioManager::noteReach(reply);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (DioManager::replyTooLarge(reply)) {
            done({ std::nullopt,
                QStringLiteral("reply larger than %1, stopped").arg(DioManager::limitText(DioManager::kMaxSyncPageBytes)),
                false, status });
            return;
        }
        // Only the floor on the pace stops a page for time: the reply had begun.
        if (DioManager::stoppedForTime(reply)) {
            Answer slow { std::nullopt, DioManager::stoppedForTimeText(reply), false, status };
            slow.tooSlow = true;
            done(slow);
            return;
        }
        if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
            done({ std::nullopt, QStringLiteral("status %1, %2").arg(status).arg(reply->errorString()),
                status == 0, status });
            return;
        }
        done({ reply->readAll(), {} });
    });
}

void SyncServerTransport::upload(
    const QString& path, const QString& zipPath, const QVariantMap& fields, Progress progress, Done done)
{
    const int epoch = m_epoch;
    auto reportProgress = [this, epoch, progress = std::move(progress)](qint64 sent, qint64 total) {
        if (epoch == m_epoch && progress)
            progress(sent, total);
    };
    const Done answer = guarded(std::move(done));
    postSyncZip(context(), path, zipPath, fields, std::move(reportProgress),
        [answer](const std::optional<OJson>& envelope) {
            if (envelope)
                answer({ QByteArray::fromStdString(envelope->dump()), {} });
            else
                answer({ std::nullopt, QStringLiteral("no usable reply"), OfflineMark::instance()->isOffline() });
        });
}
