/*
 * Streams one HTTP GET into a QSaveFile at a local path that isAllowedTarget has checked. start
 * opens the file, and send issues a request for the first address and again for each redirect hop.
 * onReadyRead writes and counts the body bytes of a 200 reply. DioManager::watchReply enforces the
 * time-outs and routes the finished reply to onFinished, which either follows a redirect or
 * settles the outcome. finish commits or discards the file, frees the manager's download slot,
 * schedules deletion and runs the callbacks. The flags m_done and m_tooLarge keep late signals
 * from writing or reporting twice.
 */
#include "common/net/FileDownload.h"

#include "common/Log.h"
#include "common/Global.h"
#include "common/Translations.h"
#include "common/net/DioManager.h"
#include "common/net/NetLog.h"
#include "common/LoginSession.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// onFinished increments the redirect count before comparing it, so five hops are followed and the
// sixth is refused.
constexpr int kMaxRedirects = 5;

// The slash keeps a sibling out: "/a/bc" is not inside "/a/b", while "/a/b/c" is. An empty root
// contains nothing.
bool isInside(const QString& path, const QString& root)
{
    return !root.isEmpty() && (path == root || path.startsWith(root + QLatin1Char('/')));
}

// Roots are cleaned so that they compare with cleaned target paths; a location Qt cannot give is
// skipped.
QStringList programFolders()
{
    QStringList roots;
    for (auto location : { QStandardPaths::AppDataLocation, QStandardPaths::AppLocalDataLocation,
             QStandardPaths::CacheLocation }) {
        const QString root = QStandardPaths::writableLocation(location);
        if (!root.isEmpty())
            roots << QDir::cleanPath(root);
    }
    return roots;
}

} // namespace

// m_tied records whether a context was given, so a null context (run-long) is not mistaken for a
// destroyed one.
FileDownload::FileDownload(DioManager* manager, const QObject* context, QUrl url, QString localPath,
    qint64 maxBytes, Callbacks callbacks)
    : QObject(manager)
    , m_manager(manager)
    , m_context(context)
    , m_tied(context != nullptr)
    , m_url(std::move(url))
    , m_localPath(QDir::cleanPath(localPath))
    , m_callbacks(std::move(callbacks))
    , m_maxBytes(maxBytes)
{
    if (context) {
        connect(context, &QObject::destroyed, this, [this] {
            // Set first so that the onFinished the abort triggers returns at once and no callback
            // runs.
            m_done = true;
            if (m_reply)
                m_reply->abort();
            deleteLater();
        });
    }
}

// An uncommitted QSaveFile removes its temporary file.
FileDownload::~FileDownload() = default;

// Only the first root containing the path decides the result, and the root itself is never a
// target.
bool FileDownload::isAllowedTarget(const QString& localPath)
{
    if (localPath.isEmpty() || !QFileInfo(localPath).isAbsolute())
        return false;
    const QString cleaned = QDir::cleanPath(localPath);
    const QFileInfo target(cleaned);
    if (target.fileName().isEmpty() || target.isDir())
        return false;
    for (const QString& root : programFolders()) {
        if (!isInside(cleaned, root) || cleaned == root)
            continue;
        // Symbolic links inside the folder must not lead out of it: check the deepest folder
        // that exists before creating anything below it.
        if (!QDir().mkpath(root))
            return false;
        const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
        QString existing = target.absolutePath();
        // Walks up to the deepest folder that exists. Example: with root /d/app and only /d/app
        // existing, /d/app/a/b becomes /d/app/a and then /d/app. canonicalFilePath resolves links
        // in that folder.
        while (!QFileInfo::exists(existing) && existing.size() > root.size())
            existing = QFileInfo(existing).absolutePath();
        if (!isInside(QFileInfo(existing).canonicalFilePath(), canonicalRoot))
            return false;
        if (!QDir().mkpath(target.absolutePath()))
            return false;
        // The parent is checked again after it is created, and a target that is itself a link is
        // refused.
        return isInside(QFileInfo(target.absolutePath()).canonicalFilePath(), canonicalRoot) && !target.isSymLink();
    }
    return false;
}

bool FileDownload::start()
{
    m_file = std::make_unique<QSaveFile>(m_localPath);
    // On failure no request is sent and no reply exists.
    if (!m_file->open(QIODevice::WriteOnly)) {
        applog::e(QStringLiteral("download: cannot write %1").arg(m_localPath));
        return false;
    }
    send(m_url);
    return true;
}

void FileDownload::send(const QUrl& url)
{
    QNetworkRequest request(url);
    // The session token goes only to the server's origin, including on each redirect hop.
    if (m_manager->isServerOrigin(url))
        request.setRawHeader("token", LoginSession::current().token.toUtf8());
    // Manual redirects make every hop pass through onFinished's checks.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The file as sent: the limit counts the bytes written, never an inflated stream.
    request.setRawHeader("Accept-Encoding", "identity");
    // The receive time-out is the longest silence allowed.
    request.setTransferTimeout(m_manager->downloadTimeouts.receiveMs);

    QNetworkReply* reply = m_manager->networkAccessManager()->get(request);
    m_reply = reply;
    // What waits unread stays small: a sender faster than the disk is held back by TCP.
    reply->setReadBufferSize(1024 * 1024);
    connect(reply, &QNetworkReply::readyRead, this, &FileDownload::onReadyRead);
    // A 200 whose announced length is over the limit is stopped before its body arrives. Other
    // statuses' bodies are never written, so they are not measured.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200 && length.isValid()
            && length.toLongLong() > m_maxBytes)
            stopTooLarge();
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A 0-of-0 report carries no progress. Bodies of redirects and errors are not reported.
        if (m_done || m_tooLarge || status != 200 || (total == 0 && received == 0))
            return;
        if (m_callbacks.onBytes)
            m_callbacks.onBytes(received, total > 0 ? total : -1);
        if (m_callbacks.onProgress)
            m_callbacks.onProgress(total > 0 ? double(received) / double(total) : -1.0);
    });
    // watchReply is tied to this object, so the handler never runs after this object is deleted.
    m_manager->watchReply(
        reply, this, m_manager->downloadTimeouts, [this](QNetworkReply* reply) { onFinished(reply); });
}

void FileDownload::onReadyRead()
{
    if (!m_reply || !m_reply->isOpen())
        return;
    // The reply is read even when the bytes are discarded, so the bounded read buffer does not
    // stall the transfer.
    const QByteArray bytes = m_reply->readAll();
    if (m_done || m_tooLarge || m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        return;
    // The check comes before the write. Example: with a limit of 100, 90 bytes written and a chunk
    // of 20, the download stops and none of the chunk is written.
    if (m_written + bytes.size() > m_maxBytes) {
        stopTooLarge();
        return;
    }
    m_written += bytes.size();
    if (m_file->write(bytes) != bytes.size()) {
        applog::e(QStringLiteral("download: write failed for %1").arg(m_localPath));
        // onFinished then sees the abort error and fails.
        m_reply->abort();
    }
}

void FileDownload::stopTooLarge()
{
    // Can be reached from both the length header and counted bytes; only the first call logs.
    if (m_tooLarge)
        return;
    m_tooLarge = true;
    applog::i(QStringLiteral("download stopped: %1 passed its limit of %2")
                  .arg(netlog::urlForLog(m_url), DioManager::limitText(m_maxBytes)));
    if (m_reply)
        QMetaObject::invokeMethod(m_reply, &QNetworkReply::abort, Qt::QueuedConnection);
}

void FileDownload::onFinished(QNetworkReply* reply)
{
    if (m_done)
        return;
    // Drains bytes that arrived since the last readyRead.
    onReadyRead();
    if (m_tooLarge) {
        finish(false);
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (status >= 300 && status < 400 && location.isValid()) {
        // A relative Location is resolved against this hop's address.
        const QUrl next = reply->url().resolved(location);
        const bool downgrade
            = reply->url().scheme() == QLatin1String("https") && next.scheme() != QLatin1String("https");
        if (++m_redirects > kMaxRedirects || downgrade
            || (next.scheme() != QLatin1String("https") && next.scheme() != QLatin1String("http"))) {
            applog::i(
                QStringLiteral("download: refused redirect to %1").arg(netlog::urlForLog(next)));
            finish(false);
            return;
        }
        // The redirect's own body was not written.
        send(next);
        return;
    }
    // This is checked before the general error test so that m_tooSlow selects the slow-download
    // message.
    if (DioManager::stoppedForTime(reply)) {
        m_tooSlow = true;
        applog::i(QStringLiteral("download failed: %1 %2")
                      .arg(netlog::urlForLog(m_url), DioManager::stoppedForTimeText(reply)));
        finish(false);
        return;
    }
    if (reply->error() != QNetworkReply::NoError || status != 200) {
        applog::i(
            QStringLiteral("download failed: %1 status %2 %3")
                .arg(netlog::urlForLog(m_url))
                .arg(status)
                .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
        finish(false);
        return;
    }
    // Qt sometimes reports a connection closed mid-body as a clean end: count the bytes.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    // The lengths are compared only for an unencoded body. Example: if 1000 bytes are announced
    // and 600 written, the download fails.
    if (announced.isValid() && (encoding.isEmpty() || encoding == "identity")
        && announced.toLongLong() != m_written) {
        applog::i(QStringLiteral("download failed: %1 of %2 bytes arrived")
                                  .arg(m_written)
                                  .arg(announced.toLongLong()));
        finish(false);
        return;
    }
    // commit replaces the target with the temporary file.
    if (!m_file->commit()) {
        applog::e(QStringLiteral("download: could not save %1").arg(m_localPath));
        finish(false);
        return;
    }
    applog::i(QStringLiteral("download done: %1").arg(netlog::urlForLog(m_url)));
    finish(true);
}

void FileDownload::finish(bool ok)
{
    m_done = true;
    // cancelWriting discards the temporary file so an older copy stays.
    if (!ok && m_file)
        m_file->cancelWriting();
    m_file.reset();
    // Free the single download slot before the callback so that it may start the next one.
    m_manager->setRunningDownload(nullptr);
    // Deletion is deferred, so the object stays valid while the callbacks below run.
    deleteLater();
    if (contextGone())
        return;
    if (!ok && m_callbacks.onFailure) {
        // An oversized download takes precedence over a slow one; onFailure always runs before
        // error.
        m_callbacks.onFailure(m_tooLarge
                ? changeLangeString(QStringLiteral("文件超过%1，已停止下载")).arg(DioManager::limitText(m_maxBytes))
                : m_tooSlow ? changeLangeString(QStringLiteral("下载过慢，已停止，请检查网络后重试"))
                            : changeLangeString(QStringLiteral("下载失败，请检查网络后重试")));
    }
    const auto& callback = ok ? m_callbacks.success : m_callbacks.error;
    if (callback)
        callback();
}
