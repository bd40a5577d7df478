#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariantMap>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// The media exchange that follows a verified collection sync: the names of the media files of
// the user folder go to "api/sync/postFileInfo"; the server answers which files it wants and
// which archives to fetch; the wanted files go up in zip batches of about 10 MiB
// ("api/sync/uploadFile"), then the archives come down and are unpacked into the user folder.
//
// Only names this device listed are uploaded, and only media names are unpacked; the program's
// own files and folders are neither sent nor replaced. Archives are streamed to the cache
// folder and unpacked member by member, both stopped at kMaxArchiveBytes. Nothing is ever
// deleted. A refused name, an archive that is not unpacked whole and a reply of the wrong shape
// end the exchange without the success message.
class MediaSync : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kBatchBytes = 10485760;
    // The most an archive from the server may hold, downloaded or unpacked.
    static constexpr qint64 kMaxArchiveBytes = 256LL * 1024 * 1024;

    explicit MediaSync(QObject* parent = nullptr);
    ~MediaSync() override;

    // Starts the exchange; does nothing while one runs.
    void uploadMediaFileList();
    bool isRunning() const { return m_running; }
    // Drops the requests on their way; finished is not sent.
    void cancel();

    // The media files of the folder: regular files directly in it (no links, no folders) whose
    // names are media names.
    static QStringList mediaFileNames(const QString& folder);
    // A plain file name that is not hidden (no leading ".") and not one of the program's own
    // files or folders in the user folder (viewer files, "backup", "databases", the collection
    // file ...), compared without regard to case. Only such names are listed and written.
    static bool isMediaName(const QString& name);
    // Takes the next batch off the front of pending: files are added while the batch is below
    // kBatchBytes, so the file that reaches it is the last one. Names without a file are dropped.
    static QStringList nextBatch(QStringList& pending, const std::function<std::optional<qint64>(const QString&)>& sizeOf);
    // "下载" and the whole share of the archives done, the current one counted by its fraction.
    static QString downloadLabel(int total, int remaining, double fraction);
    // Where an exchange keeps the archives it downloads (emptied when one starts and ends), and
    // the archive of the batch it uploads.
    static QString downloadFolderPath();
    static QString uploadArchivePath();
    // What a killed exchange left, removed at start: the downloads, the upload archive (with
    // the temporary file it is written through), the part files of an archive being unpacked
    // into the user folder.
    static void removeLeftovers(const QString& userFolder);

    // State of the exchange, as the button shows it.
    QStringList pendingUploads;
    QStringList pendingDownloadUrls;
    int totalDownloads = 0;
    int batchCount = 0;
    int uploadedBatches = 0;

signals:
    void progressChanged(const QString& text);
    // A message for the user ("媒体同步完成", a failure); the screen toasts it.
    void notice(const QString& text);
    // The exchange ended; completed is false when something was not exchanged.
    void finished(bool completed);

private:
    void nextStep();
    void uploadNeedUploadFile(const QStringList& batch);
    void beginUpLoadMediaZip(const QString& zipPath);
    void downLoadCloudMedia();
    // Writes the archive's plain files into the user folder; false when any entry was refused.
    // Writes the archive's media files into the user folder on a worker, then goes on with the
    // next step; anything refused or not unpacked marks the exchange as incomplete.
    void unpack(const QString& archivePath);
    void finish(bool completed, const QString& message);
    QString uploadLabel() const;

    bool m_running = false;
    bool m_skipped = false;
    QPointer<QThread> m_unpacking;
    std::shared_ptr<std::atomic_bool> m_unpackStop;
    QPointer<QObject> m_requests;
    QString m_folder;
    QString m_userId;
    qint64 m_uploadBytes = 0;
};
