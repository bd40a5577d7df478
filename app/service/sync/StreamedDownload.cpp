/*
 * Streams one HTTP GET into a file at a path, stopping once the body passes a byte limit. start
 * checks the address and opens the file, and send issues the request. readBody moves each chunk
 * from the reply straight into the file and aborts when the total passes the limit or a write
 * fails. onFinished then either resends to a redirect target or checks status, timeout and
 * announced length before ending. fail and end share m_stopped, m_stop and m_ended, so an abort
 * keeps its recorded reason and done runs at most once.
 */
#include "service/sync/StreamedDownload.h"

#include "common/Log.h"
#include "common/net/DioManager.h"
#include "common/net/NetLog.h"
#include "common/LoginSession.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

// Counted over the whole job, since m_redirects is never reset between hops: the sixth redirect is
// refused.
constexpr int kMaxRedirects = 5;
// What Qt may hold of a reply before the body is written to disk.
constexpr qint64 kReadBuffer = 1 << 20;

// Zero while the reply has no HTTP status, so such replies are treated like any non-200 one.
int statusOf(QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace

void StreamedDownload::start(
    QObject* context, const QUrl& url, const QString& path, qint64 maxBytes, Progress progress, Done done)
{
    auto* job = new StreamedDownload(context, path, maxBytes, std::move(progress), std::move(done));
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        // Reported on the next turn, like every other outcome.
        QTimer::singleShot(0, job, [job] { job->fail(QStringLiteral("not a web address")); });
        return;
    }
    // Truncated so that nothing left at the path mixes with the new body; a file that cannot be
    // opened fails before any request goes out.
    if (!job->m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTimer::singleShot(0, job, [job] { job->fail(QStringLiteral("cannot write %1").arg(job->m_path)); });
        return;
    }
    job->send(url);
}

StreamedDownload::StreamedDownload(QObject* context, QString path, qint64 maxBytes, Progress progress, Done done)
    : QObject(context)
    , m_path(std::move(path))
    , m_file(m_path)
    , m_maxBytes(maxBytes)
    , m_progress(std::move(progress))
    , m_done(std::move(done))
{
}

void StreamedDownload::send(const QUrl& url)
{
    DioManager* dio = DioManager::getInstance();
    QNetworkRequest request(url);
    if (dio->isServerOrigin(url))
        request.setRawHeader("token", LoginSession::current().token.toUtf8());
    // Manual, so that each hop passes the count and scheme checks in onFinished and the token
    // check in send.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(dio->downloadTimeouts.receiveMs);
    QNetworkReply* reply = dio->networkAccessManager()->get(request);
    reply->setReadBufferSize(kReadBuffer);
    m_reply = reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        // Only a 200 reply's length describes the file; a redirect's headers are ignored.
        if (m_stopped || statusOf(reply) != 200)
            return;
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        // With a 256 MiB limit, a reply announcing 300 MiB is aborted before any body is read, and
        // the stop is marked as too large.
        if (announced.isValid() && announced.toLongLong() > m_maxBytes) {
            m_stopped = true;
            m_stop = { false, true, QStringLiteral("announced %1 bytes").arg(announced.toLongLong()) };
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, &StreamedDownload::readBody);
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
        // A total of -1 (unknown length) is reported as -1; the 0-of-0 report of an empty or
        // unstarted body is skipped.
        if (m_stopped || statusOf(reply) != 200 || !m_progress || (total == 0 && received == 0))
            return;
        m_progress(total > 0 ? double(received) / double(total) : -1.0);
    });
    dio->watchReply(reply, this, dio->downloadTimeouts, [this](QNetworkReply* reply) { onFinished(reply); });
}

void StreamedDownload::readBody()
{
    QNetworkReply* reply = m_reply;
    if (!reply || m_stopped || !reply->isOpen())
        return;
    // The body of a redirect or an error page is not the file.
    if (statusOf(reply) != 200) {
        reply->skip(reply->bytesAvailable());
        return;
    }
    while (reply->bytesAvailable() > 0) {
        const QByteArray chunk = reply->read(kReadBuffer);
        if (chunk.isEmpty())
            break;
        m_written += chunk.size();
        // The check comes before the write, so the file never exceeds the limit: with a limit of
        // 10, 8 written and a 5-byte chunk, 13 passes 10 and the chunk is dropped.
        if (m_written > m_maxBytes) {
            m_stopped = true;
            m_stop = { false, true, QStringLiteral("more than %1 bytes").arg(m_maxBytes) };
            reply->abort();
            return;
        }
        if (m_file.write(chunk) != chunk.size()) {
            m_stopped = true;
            m_stop = { false, false, QStringLiteral("cannot write %1").arg(m_path) };
            reply->abort();
            return;
        }
    }
}

void StreamedDownload::onFinished(QNetworkReply* reply)
{
    // Drains what is left before judging, so a limit reached in the last chunk still ends as too
    // large.
    readBody();
    if (m_stopped) {
        end(m_stop);
        return;
    }
    const int status = statusOf(reply);
    const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (status >= 300 && status < 400 && location.isValid()) {
        const QUrl next = reply->url().resolved(location);
        const bool downgrade
            = reply->url().scheme() == QLatin1String("https") && next.scheme() != QLatin1String("https");
        if (++m_redirects > kMaxRedirects || downgrade
            || (next.scheme() != QLatin1String("https") && next.scheme() != QLatin1String("http"))) {
            fail(QStringLiteral("refused redirect to %1").arg(netlog::urlForLog(next)));
            return;
        }
        // Redirect bodies were skipped, so the file and m_written are still empty when the next
        // hop starts.
        send(next);
        return;
    }
    if (DioManager::stoppedForTime(reply)) {
        end({ false, false, DioManager::stoppedForTimeText(reply), true });
        return;
    }
    if (reply->error() != QNetworkReply::NoError || status != 200) {
        fail(QStringLiteral("status %1 %2").arg(status).arg(reply->errorString()));
        return;
    }
    // Qt sometimes reports a connection closed mid-body as a clean end: count the bytes.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    // A compressed body's length differs from the decoded bytes written, so only an identity body
    // is counted.
    if (announced.isValid() && (encoding.isEmpty() || encoding == "identity") && announced.toLongLong() != m_written) {
        fail(QStringLiteral("%1 of %2 bytes arrived").arg(m_written).arg(announced.toLongLong()));
        return;
    }
    if (!m_file.flush()) {
        fail(QStringLiteral("cannot write %1").arg(m_path));
        return;
    }
    m_file.close();
    end({ true, false, {} });
}

void StreamedDownload::fail(const QString& error, bool tooLarge)
{
    // Aborts the reply once; a reply already stopped keeps its first recorded reason.
    if (m_reply && !m_stopped) {
        m_stopped = true;
        m_stop = { false, tooLarge, error };
        m_reply->abort();
    }
    end({ false, tooLarge, error });
}

void StreamedDownload::end(Outcome outcome)
{
    // Later calls, such as the finish that follows an abort, do nothing, so done runs once.
    if (m_ended)
        return;
    m_ended = true;
    if (!outcome.ok) {
        m_file.close();
        QFile::remove(m_path);
    }
    // Deferred, so the job is still alive while done runs.
    deleteLater();
    if (m_done)
        m_done(outcome);
}
