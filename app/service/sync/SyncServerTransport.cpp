#include "service/sync/SyncServerTransport.h"

#include "common/Log.h"
#include "common/net/DioManager.h"
#include "common/net/OfflineMark.h"
#include "service/files/DiskRoom.h"
#include "service/sync/SyncUpload.h"

#include <QFile>
#include <QFileInfo>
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
        context(), path, params,
        [answer](const HttpResponse& response) {
            answer({ response.body, {} });
        },
        [answer](const HttpError& failure) {
            answer({ std::nullopt, failure.message, failure.statusCode == 0 && !failure.tooLarge,
                failure.statusCode });
        });
}

QNetworkReply* SyncServerTransport::sendLarge(const QString& path, const QVariantMap& params, qint64 maxBytes,
    qint64 readBuffer, const Done& done, std::function<void(QNetworkReply*)> finished)
{
    // A pull reply may hold tens of thousands of rows: it is neither decoded nor logged whole on
    // the UI thread, so it is sent here rather than through the client's JSON post.
    DioManager* dio = DioManager::getInstance();
    const QUrl url = dio->serverUrl(path);
    if (url.isEmpty()) {
        dio->postCallback(context(), [done] { done({ std::nullopt, QStringLiteral("no server address") }); });
        return nullptr;
    }
    QNetworkRequest request(url);
    DioManager::applyCommonHeaders(request);
    request.setTransferTimeout(dio->apiTimeouts.receiveMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setHeader(
        QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json; charset=utf-8"));
    applog::i(QStringLiteral("POST %1").arg(path));
    QNetworkReply* sent = dio->networkAccessManager()->post(
        request, QJsonDocument::fromVariant(params).toJson(QJsonDocument::Compact));
    if (readBuffer > 0)
        sent->setReadBufferSize(readBuffer);
    DioManager::Timeouts limits = dio->apiTimeouts;
    limits.maxReplyBytes = maxBytes;
    // A page of rows runs far past a JSON reply: like a file, it may take as long as it keeps
    // moving, and stops when it all but stands still.
    limits.wholeReplyWithinReceive = false;
    limits.floorBytes = dio->downloadTimeouts.floorBytes;
    limits.floorWindowMs = dio->downloadTimeouts.floorWindowMs;
    dio->watchReply(sent, context(), limits, std::move(finished));
    return sent;
}

void SyncServerTransport::postLarge(const QString& path, const QVariantMap& params, Done done)
{
    const qint64 limit = DioManager::syncPageLimit();
    sendLarge(path, params, limit, 0, done, [done, limit](QNetworkReply* reply) {
        DioManager::noteReach(reply);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (DioManager::replyTooLarge(reply)) {
            done({ std::nullopt,
                QStringLiteral("reply larger than %1, stopped").arg(DioManager::limitText(limit)), false,
                status });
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

void SyncServerTransport::postToFile(
    const QString& path, const QVariantMap& params, const QString& file, Done done)
{
    done = guarded(std::move(done));
    const auto failLater = [this, done, file](const QString& error, bool noRoom) {
        QFile::remove(file);
        Answer failed { std::nullopt, error };
        failed.noRoom = noRoom;
        DioManager::getInstance()->postCallback(context(), [done, failed] { done(failed); });
    };
    auto output = std::make_shared<QFile>(file);
    if (!output->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        failLater(QStringLiteral("reply file not made: %1").arg(output->errorString()),
            output->error() == QFileDevice::ResourceError);
        return;
    }
    // Bounded by the disk, not by memory: the reply may take what the disk has, and one that
    // announces more than that is refused before its first byte is written.
    const std::optional<qint64> room = DiskRoom::available(file);
    if (room && *room <= 0) {
        output->close();
        failLater(QStringLiteral("no room on disk for the reply"), true);
        return;
    }
    auto writeError = std::make_shared<WriteError>();
    QNetworkReply* sent = sendLarge(path, params, room.value_or(0), kReadChunkBytes, done,
        [done, file, room, output, writeError](QNetworkReply* reply) {
            DioManager::noteReach(reply);
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const bool failed = DioManager::replyTooLarge(reply) || !writeError->text.isEmpty()
                || reply->error() != QNetworkReply::NoError || status < 200 || status > 299;
            if (!failed)
                drainTo(reply, output.get(), writeError.get());
            if (!output->flush() && writeError->text.isEmpty())
                writeError->take(*output);
            output->close();
            if (DioManager::replyTooLarge(reply)) {
                QFile::remove(file);
                Answer tooLarge { std::nullopt,
                    QStringLiteral("reply larger than the disk's room (%1), stopped")
                        .arg(DioManager::limitText(room.value_or(0))),
                    false, status };
                tooLarge.noRoom = true;
                done(tooLarge);
                return;
            }
            // Only the floor on the pace stops a page for time: the reply had begun.
            if (DioManager::stoppedForTime(reply)) {
                QFile::remove(file);
                Answer slow { std::nullopt, DioManager::stoppedForTimeText(reply), false, status };
                slow.tooSlow = true;
                done(slow);
                return;
            }
            if (!writeError->text.isEmpty()) {
                QFile::remove(file);
                Answer notWritten { std::nullopt,
                    QStringLiteral("reply not written: %1").arg(writeError->text), false, status };
                notWritten.noRoom = writeError->noRoom;
                done(notWritten);
                return;
            }
            if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
                QFile::remove(file);
                done({ std::nullopt, QStringLiteral("status %1, %2").arg(status).arg(reply->errorString()),
                    status == 0, status });
                return;
            }
            done({ QByteArray(), {}, false, status, file });
        });
    if (!sent) {
        output->close();
        QFile::remove(file);
        return;
    }
    // Each block goes to the file as it arrives; the network buffer holds at most one.
    QObject::connect(sent, &QNetworkReply::readyRead, sent, [sent, output, writeError] {
        if (writeError->text.isEmpty() && !drainTo(sent, output.get(), writeError.get()))
            sent->abort();
    });
}

void SyncServerTransport::WriteError::take(const QFile& output)
{
    text = output.errorString();
    // Qt files a write refused for want of room (ENOSPC) as a resource error.
    noRoom = output.error() == QFileDevice::ResourceError;
}

bool SyncServerTransport::drainTo(QNetworkReply* reply, QFile* output, WriteError* error)
{
    while (reply->bytesAvailable() > 0) {
        const QByteArray block = reply->read(kReadChunkBytes);
        if (block.isEmpty())
            break;
        if (output->write(block) != block.size()) {
            error->take(*output);
            return false;
        }
    }
    return true;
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
                answer({ std::nullopt, QStringLiteral("no usable reply"),
                    OfflineMark::instance()->isOffline() });
        });
}
