/*
 * Runs a PackageImporter on a QThread of its own and relays its progress and result to the job's
 * thread. The worker overwrites the newest line in a shared ProgressSlot under its mutex and posts
 * a queued delivery only when none is pending; deliverProgress clears that flag and emits the line
 * if it changed. When the thread finishes, onWorkerDone flushes the last line, logs the summary,
 * refreshes the program's collection state on success and emits finished. The slot and summary are
 * shared pointers, so the worker lambda holds them apart from the job object.
 */
#include "service/import/PackageImportJob.h"

#include "common/Log.h"
#include "service/collection/AppCore.h"
#include "service/collection/CollectionChanges.h"
#include "service/collection/DbService.h"
#include "service/files/FileService.h"
#include "service/import/ImportCover.h"

#include <QMutex>
#include <QPointer>
#include <QThread>

// The newest progress line of the worker. The worker only posts a delivery when none is
// waiting, so a fast import never floods the event loop; the job passes on the latest line.
struct PackageImportJob::ProgressSlot {
    QMutex mutex;
    QString text;
    bool posted = false;
};

PackageImportJob::Setup PackageImportJob::Setup::forProgram(AppCore& core, const QString& userFolder)
{
    Setup setup;
    // Without an open collection the default database path is used and db stays null, so
    // refreshAfterCommit announces nothing.
    setup.collectionPath = core.hasDb() ? core.db().path() : DbService::getUserDatabasePath();
    setup.userFolder = userFolder.isEmpty() ? FileService::getUserFilePath() : userFolder;
    setup.db = core.hasDb() ? &core.db() : nullptr;
    setup.preferences = core.isInitialized() ? &core.sp() : nullptr;
    return setup;
}

PackageImportJob::PackageImportJob(QString filePath, Setup setup, QObject* parent)
    : QObject(parent)
    , m_filePath(std::move(filePath))
    , m_setup(std::move(setup))
    , m_progress(std::make_shared<ProgressSlot>())
    , m_result(std::make_shared<PackageImporter::Summary>())
{
}

PackageImportJob::~PackageImportJob()
{
    // Blocks until the import ends, so the worker never outlives the job.
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
    }
}

bool PackageImportJob::isRunning() const
{
    return m_worker && !m_finished;
}

void PackageImportJob::start()
{
    // A second call is ignored, running or finished: a job runs once.
    if (m_worker)
        return;
    PackageImporter::Options options;
    options.filePath = m_filePath;
    options.collectionPath = m_setup.collectionPath;
    options.userFolder = m_setup.userFolder;
    options.workFolder = m_setup.workFolder;
    auto slot = m_progress;
    auto result = m_result;
    // Lets the worker post to the job without owning it; each delivery checks it before touching
    // the job.
    QPointer<PackageImportJob> self(this);
    applog::i(QStringLiteral("package import started"));
    m_worker = QThread::create([options, slot, result, self] {
        *result = PackageImporter(options).run([slot, self](const QString& text) {
            QMutexLocker lock(&slot->mutex);
            slot->text = text;
            // While a delivery is pending only the text changes; that delivery picks up this newer
            // line.
            if (slot->posted)
                return;
            slot->posted = true;
            QMetaObject::invokeMethod(
                self.data(),
                [self] {
                    if (self)
                        self->deliverProgress();
                },
                Qt::QueuedConnection);
        });
    });
    connect(m_worker, &QThread::finished, this, &PackageImportJob::onWorkerDone);
    m_worker->start();
}

void PackageImportJob::deliverProgress()
{
    QString text;
    {
        QMutexLocker lock(&m_progress->mutex);
        // Cleared under the same lock as the read, so a line written after this point posts a new
        // delivery and is never lost.
        m_progress->posted = false;
        text = m_progress->text;
    }
    // Empty and repeated lines are dropped: two deliveries reading the same line emit progress
    // once.
    if (text.isEmpty() || text == m_lastText)
        return;
    m_lastText = text;
    emit progress(text);
}

void PackageImportJob::onWorkerDone()
{
    // Emits a line written after the last delivery ran; a delivery still queued then finds the
    // same text and drops it.
    deliverProgress();
    // Set before finished is emitted, so its handlers already see isRunning() false.
    m_finished = true;
    const PackageImporter::Summary& result = *m_result;
    if (result.ok()) {
        applog::i(QStringLiteral("package imported: %1 notes (%2 new, %3 updated, %4 skipped), %5 cards, %6 media")
                      .arg(result.notes)
                      .arg(result.notesAdded)
                      .arg(result.notesUpdated)
                      .arg(result.notesSkipped)
                      .arg(result.cards)
                      .arg(result.mediaCopied));
        // Only on success; a failed import refreshes nothing.
        refreshAfterCommit();
    }
    emit finished(result);
}

void PackageImportJob::refreshAfterCommit()
{
    // The merge committed on the worker's connection: every screen follows it from here.
    if (m_setup.db)
        CollectionChanges::announceAll(*m_setup.db);
    if (m_setup.preferences)
        ImportCover::apply(*m_setup.preferences, m_setup.coverImage, m_result->coverDeckId);
}
