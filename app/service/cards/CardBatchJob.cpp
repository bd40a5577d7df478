/*
 * Hands a card change to whichever connection can carry it. When the collection has a file, a
 * background job opens its own write connection from the path and runs the change there. When the
 * collection has no file, the change is queued on the application's event loop against the
 * caller's connection itself. In both paths the test hook runs first, then the work, then the
 * finish callback.
 */
#include "service/cards/CardBatchJob.h"

#include "common/Log.h"
#include "common/Translations.h"
#include "service/collection/CollectionFile.h"
#include "service/collection/DbService.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutex>
#include <QPointer>

namespace {

// These are function-local statics, created on first use, so the hook and its lock exist before
// any job reads them.
QMutex& hookLock()
{
    static QMutex lock;
    return lock;
}

std::function<void()>& workHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

void CardBatchJob::setWorkHookForTesting(std::function<void()> hook)
{
    QMutexLocker lock(&hookLock());
    workHook() = std::move(hook);
}

QString CardBatchJob::detail::failedText() { return changeLangeString(QStringLiteral("数据出错")); }

background::Job CardBatchJob::detail::run(
    QObject* context, DbService& db, std::function<void(DbService& writer)> work, std::function<void()> finished)
{
    // The hook is copied under the lock once, at start, so a later setWorkHookForTesting does not
    // reach a job already queued.
    std::function<void()> hook;
    {
        QMutexLocker lock(&hookLock());
        hook = workHook();
    }
    const QString path = db.path();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        // No file another connection could open: changed on this one, answered like a job.
        QPointer<QObject> guard(context);
        DbService* connection = &db;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, connection, hook, work, finished] {
                if (hook)
                    hook();
                work(*connection);
                // The QPointer tracks the context object: once it is destroyed, the finish
                // callback is skipped while the work itself still runs.
                if (guard && finished)
                    finished();
            },
            Qt::QueuedConnection);
        return {};
    }
    return background::start(
        context, { QStringLiteral("card batch") },
        [path, hook, work](const std::atomic_bool& stop) {
            // A stop (the collection closing) ends the running statement; the change rolls back.
            ResultOf<std::unique_ptr<DbService>> opened = CollectionFile::openWriter(path, &stop);
            // If the open fails, the failure is logged and the work never runs, so nothing is
            // written.
            if (!opened.ok()) {
                applog::e(QStringLiteral("card batch: the collection could not be opened: %1").arg(opened.message));
                return;
            }
            if (hook)
                hook();
            work(*opened.data);
        },
        std::move(finished));
}
