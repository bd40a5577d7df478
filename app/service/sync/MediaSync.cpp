/*
 * Runs one media exchange with the server. It sends the names of the media files in the user
 * folder, uploads the files the server asks for in zip batches, then downloads each archive
 * address it returns and unpacks it into the user folder on a worker thread. Control returns to
 * nextStep after each reply: first every upload batch, then downloads one at a time, then finish.
 * m_requests is the context of every pending request and handler, so deleting it drops them all.
 * m_running blocks a second start and a second finish, and m_skipped makes the run end as failed
 * without stopping it early.
 */
#include "service/sync/MediaSync.h"
#include "service/sync/SyncActivity.h"
#include "service/sync/StreamedDownload.h"

#include "common/Log.h"
#include "common/MediaName.h"
#include "common/OrderedJson.h"
#include "common/Translations.h"
#include "common/ZipArchive.h"
#include "common/net/Request.h"
#include "common/LoginSession.h"
#include "service/collection/BackgroundWork.h"
#include "service/files/FileService.h"
#include "service/files/MediaFolder.h"
#include "service/sync/SyncUpload.h"
#include "service/files/FileZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QThread>
#include <QStandardPaths>
#include <QUrl>
#include <atomic>
#include <cmath>
#include <memory>

namespace {

// The result code for a full cloud space; the file-list reply and each upload batch check it and
// end the run with the storage notice.
constexpr int kStorageFull = 10001;
const QString kDone = QStringLiteral("媒体同步完成");
const QString kFailed = QStringLiteral("媒体同步失败");
const QString kTooLarge = QStringLiteral("媒体同步失败：云端媒体包过大");
const QString kTooSlow = QStringLiteral("下载过慢，已停止，请检查网络后重试");

// mkpath makes sure the cache location exists before the download folder or the upload archive is
// placed under it.
QString cacheFolder()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(path);
    return path;
}

// Downloads wait here; the folder is emptied when an exchange starts and ends.
QString downloadFolder()
{
    const QString path = MediaSync::downloadFolderPath();
    QDir().mkpath(path);
    return path;
}

// removeRecursively deletes the folder itself as well; downloadFolder makes it again before the
// next download.
void emptyDownloadFolder()
{
    QDir(MediaSync::downloadFolderPath()).removeRecursively();
}

// A list of texts, or nothing when the value is not a list or holds anything but texts.
std::optional<QStringList> textList(const QVariant& value)
{
    // A single string or a map is refused here; an empty list gives an empty QStringList, which is
    // accepted.
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList texts;
    for (const QVariant& item : value.toList()) {
        if (item.typeId() != QMetaType::QString)
            return std::nullopt;
        texts << item.toString();
    }
    return texts;
}

} // namespace

MediaSync::MediaSync(QObject* parent)
    : QObject(parent)
{
    // SyncActivity sees this object as busy for as long as m_running is true.
    SyncActivity::follow(this, [this] { return m_running; });
}

MediaSync::~MediaSync()
{
    // An archive being unpacked stops after the member it writes.
    if (m_unpacking) {
        // The stop flag is read by the worker's accept callback for each member; waiting keeps the
        // thread from outliving this object.
        m_unpackStop->store(true);
        m_unpacking->wait();
    }
    // Deleting the request context drops pending callbacks, so none of them runs on a destroyed
    // object.
    delete m_requests.data();
}

QStringList MediaSync::mediaFileNames(const QString& folder) { return MediaFolder::fileNames(folder); }

QString MediaSync::downloadFolderPath() { return cacheFolder() + "/media-sync"; }

QString MediaSync::uploadArchivePath() { return cacheFolder() + "/tempMedia.zip"; }

void MediaSync::removeLeftovers(const QString& userFolder)
{
    emptyDownloadFolder();
    // The archive, and the temporary file beside it that the zip writer renames into it.
    const QFileInfo archive(uploadArchivePath());
    const QDir cache(archive.path());
    // The pattern is the archive name followed by anything, so a partly written file with a suffix
    // goes too; Hidden and System list such files whatever their attributes.
    for (const QString& name : cache.entryList({ archive.fileName() + u'*' }, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(cache.filePath(name));
    removeZipPartFiles(userFolder);
}

bool MediaSync::isMediaName(const QString& name) { return MediaFolder::isMediaName(name); }

// Takes names from the front until the running size reaches kBatchBytes, so the last file may push
// a batch over it. With a limit of 10 and sizes 6, 6 and 3, the batch holds the two 6-byte files
// (12) and the 3 waits. A file larger than the limit forms a batch alone. Names whose size is
// unknown are removed from pending and only logged.
QStringList MediaSync::nextBatch(
    QStringList& pending, const std::function<std::optional<qint64>(const QString&)>& sizeOf)
{
    QStringList batch;
    qint64 size = 0;
    while (size < kBatchBytes && !pending.isEmpty()) {
        const QString name = pending.takeFirst();
        const auto bytes = sizeOf(name);
        if (!bytes) {
            applog::i(QStringLiteral("media sync: %1 is gone, not uploaded").arg(name));
            continue;
        }
        size += *bytes;
        batch << name;
    }
    return batch;
}

// Counts finished archives plus the share of the current one. The current archive still counts as
// remaining until it is unpacked. With total 4, remaining 4 and fraction 0.5: (0/4 + 0.5/4) * 100
// = 12.5, which rounds to 13%.
QString MediaSync::downloadLabel(int total, int remaining, double fraction)
{
    if (total <= 0)
        return changeLangeString("下载") + "0%";
    const double share = (double(total - remaining) / total + qBound(0.0, fraction, 1.0) / total) * 100;
    return changeLangeString("下载") + QString::number(qRound(share)) + "%";
}

// No notice or finished signal is emitted here. Deleting m_requests drops every pending reply and
// the unpack handler, so nextStep does not run again.
void MediaSync::cancel()
{
    delete m_requests.data();
    m_requests = nullptr;
    m_running = false;
    if (m_unpackStop)
        m_unpackStop->store(true);
    emptyDownloadFolder();
}

void MediaSync::uploadMediaFileList()
{
    if (m_running)
        return;
    m_running = true;
    // Each run starts from empty lists and counters, since they only describe this exchange.
    m_skipped = false;
    m_requests = new QObject(this);
    m_folder = FileService::getUserFilePath();
    m_userId = LoginSession::current().userIdText();
    pendingUploads.clear();
    pendingDownloadUrls.clear();
    totalDownloads = batchCount = uploadedBatches = 0;
    // What a run that was stopped half-way may have left.
    emptyDownloadFolder();
    removeZipPartFiles(m_folder);

    // The listed names are both sent and kept, so the server's upload requests can be checked
    // against them.
    const QStringList listed = mediaFileNames(m_folder);
    const QString fileList = QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(listed)).toJson(QJsonDocument::Compact));
    postRequestResponse(
        m_requests, QStringLiteral("api/sync/postFileInfo"), { { "user_id", m_userId }, { "file_list", fileList } },
        [this, listed](const QVariantMap& reply) {
            const int code = reply.value("result_code").toInt();
            if (code == kStorageFull) {
                finish(false, QStringLiteral("云空间不足～"));
                return;
            }
            if (code != 1) {
                // The network layer has shown the server's text.
                finish(false, {});
                return;
            }
            // {"upload": [names], "download_url": [addresses], "delete": [...]}: a reply of
            // another shape says nothing that can be trusted.
            const QVariant dataValue = reply.value("data");
            const QVariantMap data = dataValue.toMap();
            const auto upload = textList(data.value("upload"));
            const auto urls = textList(data.value("download_url"));
            const QVariant deleted = data.value("delete");
            // A missing delete entry is allowed. When present it must be null or a list; its
            // content is not used here.
            if (dataValue.typeId() != QMetaType::QVariantMap || !upload || !urls
                || (deleted.isValid() && !deleted.isNull() && deleted.typeId() != QMetaType::QVariantList)) {
                applog::e(QStringLiteral("media sync: the file list reply has not the expected shape"));
                finish(false, kFailed);
                return;
            }
            // Only files this device named may be read for the server: anything else it asks
            // for (a path, a program file, a name never listed) is refused.
            for (const QString& name : *upload) {
                if (listed.contains(name))
                    pendingUploads << name;
                else
                    applog::i(QStringLiteral("media sync: the server asked for an unlisted file, refused"));
            }
            for (const QString& address : *urls) {
                const QUrl url(address);
                // Only http or https addresses with a host are fetched. A refused one sets
                // m_skipped, so the run ends as failed once everything else is done.
                if (url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http") && !url.host().isEmpty())
                    pendingDownloadUrls << address;
                else {
                    applog::i(QStringLiteral("media sync: archive address refused: %1").arg(address));
                    m_skipped = true;
                }
            }
            totalDownloads = int(pendingDownloadUrls.size());
            m_uploadBytes = 0;
            // Batching a copy the same way nextStep will gives batchCount, the number of uploads
            // that will be made, provided no file changes size meanwhile.
            QStringList counting = pendingUploads;
            const auto sizeOf = [this](const QString& name) -> std::optional<qint64> {
                const QFileInfo info(m_folder + "/" + name);
                if (info.isSymLink() || !info.isFile())
                    return std::nullopt;
                return info.size();
            };
            while (!counting.isEmpty()) {
                for (const QString& name : nextBatch(counting, sizeOf))
                    m_uploadBytes += sizeOf(name).value_or(0);
                ++batchCount;
            }
            nextStep();
        },
        [this] { finish(false, {}); });
}

QString MediaSync::uploadLabel() const
{
    // Progress is whole percent of batches sent, e.g. 3 of 4 gives 75%. While the total is below
    // one batch size, it shows a plain 0.
    if (m_uploadBytes < kBatchBytes || batchCount == 0)
        return changeLangeString("上传") + "0";
    return changeLangeString("上传") + QString::number(uploadedBatches * 100 / batchCount) + "%";
}

void MediaSync::nextStep()
{
    if (!pendingUploads.isEmpty()) {
        const QStringList batch = nextBatch(pendingUploads, [this](const QString& name) -> std::optional<qint64> {
            const QFileInfo info(m_folder + "/" + name);
            if (info.isSymLink() || !info.isFile())
                return std::nullopt;
            return info.size();
        });
        // Every name in this batch was gone; the recursion goes on with the names left or moves to
        // downloads.
        if (batch.isEmpty()) {
            nextStep();
            return;
        }
        uploadNeedUploadFile(batch);
    } else if (!pendingDownloadUrls.isEmpty()) {
        downLoadCloudMedia();
    } else {
        // All downloads done: success only when nothing was refused along the way.
        finish(!m_skipped, m_skipped ? kFailed : kDone);
    }
}

void MediaSync::uploadNeedUploadFile(const QStringList& batch)
{
    emit progressChanged(uploadLabel());
    const QString zipPath = uploadArchivePath();
    // A batch that cannot be zipped ends the run rather than skipping those files.
    if (const ResultOf<bool> zipped = writeFolderFilesZip(zipPath, m_folder, batch); !zipped.ok()) {
        applog::e(QStringLiteral("media sync: batch zip not made: %1").arg(zipped.message));
        finish(false, kFailed);
        return;
    }
    beginUpLoadMediaZip(zipPath);
}

void MediaSync::beginUpLoadMediaZip(const QString& zipPath)
{
    postSyncZip(m_requests, QStringLiteral("api/sync/uploadFile"), zipPath, { { "user_id", m_userId } }, {},
        [this, zipPath](const std::optional<OJson>& envelope) {
            // The archive is removed whatever the reply, since the next batch writes to the same
            // path.
            QFile::remove(zipPath);
            // A missing envelope or a missing or non-integer result code counts as 0, which is
            // handled as a batch not taken.
            const int code = envelope ? int(OrderedJson::toInt((*envelope)["result_code"]).value_or(0)) : 0;
            if (code == kStorageFull) {
                finish(false, QStringLiteral("云空间不足～"));
                return;
            }
            // A batch the server did not take is asked for again at the next sync; this one
            // ends here, so that no success is claimed.
            if (code != 1) {
                applog::i(QStringLiteral("media sync: batch not taken (code %1)").arg(code));
                finish(false, kFailed);
                return;
            }
            ++uploadedBatches;
            emit progressChanged(uploadLabel());
            nextStep();
        });
}

void MediaSync::downLoadCloudMedia()
{
    const QString address = pendingDownloadUrls.first();
    // An unsafe or dot-leading name from the address is replaced by a fixed one, so the file
    // always lands as a plain name in the download folder.
    QString fileName = QUrl(address).fileName();
    if (!MediaName::isSafe(fileName) || fileName.startsWith(u'.'))
        fileName = QStringLiteral("media.zip");
    const QString path = downloadFolder() + "/" + fileName;
    // An earlier file of the same name is removed so the download starts from empty.
    QFile::remove(path);
    const int total = totalDownloads;
    emit progressChanged(downloadLabel(total, int(pendingDownloadUrls.size()), 0));
    // kMaxArchiveBytes caps the download; going over it is reported through outcome.tooLarge.
    StreamedDownload::start(
        m_requests, QUrl(address), path, kMaxArchiveBytes,
        [this, total](double fraction) {
            // A negative fraction produces no progress update.
            if (fraction >= 0)
                emit progressChanged(downloadLabel(total, int(pendingDownloadUrls.size()), fraction));
        },
        [this, path](const StreamedDownload::Outcome& outcome) {
            if (!outcome.ok) {
                QFile::remove(path);
                applog::i(QStringLiteral("media sync: archive download failed: %1").arg(outcome.error));
                // The notice is picked in order: too large, then too slow, otherwise the general
                // failure.
                finish(false, outcome.tooLarge ? kTooLarge : outcome.tooSlow ? kTooSlow : kFailed);
                return;
            }
            unpack(path);
        });
}

void MediaSync::unpack(const QString& archivePath)
{
    // Media live directly in the user folder under media names; the program's own files and
    // folders there are never replaced by the server's, nor is anything that is not a plain file.
    // The archive is unpacked on a worker so that the window stays responsive meanwhile.
    auto stop = std::make_shared<std::atomic_bool>(false);
    // The worker writes the extraction result into done; the finished handler reads it only after
    // the thread has ended.
    auto done = std::make_shared<ZipExtraction>();
    const QString folder = m_folder;
    QThread* worker = QThread::create([archivePath, folder, stop, done] {
        const auto accept = [&folder, &stop](const QString& name) {
            const QFileInfo target(folder + "/" + name);
            // Once stop is set, every member left is refused, which ends the extraction early.
            return !stop->load() && isMediaName(name) && !target.isSymLink() && (!target.exists() || target.isFile());
        };
        *done = extractZipFiles(archivePath, folder, accept, kMaxArchiveBytes);
    });
    m_unpacking = worker;
    m_unpackStop = stop;
    // Followed like every background job: closing the collection or the program stops it after
    // the member it writes and waits for it (and deletes it once it has ended).
    background::follow(worker, stop);
    // m_requests is the context, so after cancel or finish has deleted it, this handler does not
    // run and the run does not continue.
    connect(worker, &QThread::finished, m_requests, [this, archivePath, done] {
        m_unpacking = nullptr;
        bool refusedMedia = false;
        for (const QString& name : done->refused) {
            // The lock files an earlier version uploaded: the server offers them again at every
            // sync, and they are never media, so leaving them out is no failure.
            if (MediaFolder::isRunningLockName(name)) {
                applog::i(QStringLiteral("media sync: the program's own file %1 is not taken").arg(name));
                continue;
            }
            applog::i(QStringLiteral("media sync: archive entry refused: %1").arg(name));
            refusedMedia = true;
        }
        if (!done->error.isEmpty())
            applog::e(QStringLiteral("media sync: archive not unpacked: %1").arg(done->error));
        // A failed extraction or a refused media entry marks the run as failed, but the remaining
        // archives are still fetched.
        if (!done->error.isEmpty() || refusedMedia)
            m_skipped = true;
        QFile::remove(archivePath);
        // The address is dropped only now, so the download labels counted it as remaining during
        // both download and unpacking.
        pendingDownloadUrls.removeFirst();
        nextStep();
    });
    worker->start();
}

void MediaSync::finish(bool completed, const QString& message)
{
    // A second finish, for example after cancel, does nothing.
    if (!m_running)
        return;
    m_running = false;
    emptyDownloadFolder();
    // finish is called from callbacks whose context is m_requests, so that object is deleted later
    // rather than at once.
    if (m_requests)
        m_requests->deleteLater();
    m_requests = nullptr;
    // A receiver of notice may delete this object; finished is then not emitted.
    const QPointer<MediaSync> self(this);
    if (!message.isEmpty())
        emit notice(message);
    if (self)
        emit finished(completed);
}
