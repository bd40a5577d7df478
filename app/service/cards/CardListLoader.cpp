#include "service/cards/CardListLoader.h"

#include "service/collection/CollectionFile.h"
#include "service/collection/DbService.h"
#include "service/collection/ReaderThreads.h"

#include <QFileInfo>
#include <QPointer>
#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QThread>
#include <QThreadPool>
#include <vector>
#include <sqlite3.h>
#include <sys/stat.h>
#include <memory>

namespace {

QThreadPool* workers(bool create = true)
{
    // Parented to the application: its threads are finished before the application goes (and
    // a later application gets a pool of its own).
    static QPointer<QThreadPool> pool;
    if (!pool && create) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(2);
        pool->setExpiryTimeout(30000); // an idle worker ends, closing its connection
        static const bool registered = [] {
            ReaderThreads::addReleaser(&CardListLoader::releaseReaders);
            return true;
        }();
        Q_UNUSED(registered);
    }
    return pool;
}

// The file's identity: a collection replaced under its name (a restored backup, a full
// download) is another file, and a connection to the old one would read the old rows.
std::pair<quint64, quint64> fileIdentity(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return { 0, 0 };
    return { quint64(info.st_dev), quint64(info.st_ino) };
}

// Each worker thread's connection, opened on first use and again when the worker is asked
// about another file. Kept here rather than in the thread: a pool's thread reports itself
// finished before its thread-local objects are gone, and closing the collection must know every
// reader is closed.
struct Reader {
    QString path;
    std::pair<quint64, quint64> identity;
    std::unique_ptr<DbService> db;
};

QMutex& readersLock()
{
    static QMutex lock;
    return lock;
}

// By worker; a worker that ended after idling is gone from the pool, and its connection is
// closed the next time a worker asks.
std::vector<std::pair<QPointer<QThread>, std::shared_ptr<Reader>>>& readers()
{
    static std::vector<std::pair<QPointer<QThread>, std::shared_ptr<Reader>>> byThread;
    return byThread;
}

DbService* workerReader(const QString& path)
{
    std::shared_ptr<Reader> found;
    {
        QMutexLocker locker(&readersLock());
        auto& all = readers();
        std::erase_if(all, [](const auto& entry) { return entry.first.isNull(); });
        QThread* self = QThread::currentThread();
        for (const auto& entry : all) {
            if (entry.first == self)
                found = entry.second;
        }
        if (!found) {
            found = std::make_shared<Reader>();
            all.emplace_back(self, found);
        }
    }
    Reader& reader = *found;
    const auto identity = fileIdentity(path);
    int moved = 0;
    if (reader.db)
        sqlite3_file_control(reader.db->handle(), "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    if (!reader.db || moved || reader.path != path || reader.identity != identity) {
        reader.db.reset();
        // Closing the collection ends a list being read at once rather than wait for it.
        reader.db = std::move(CollectionFile::openReader(path, &ReaderThreads::ending()).data);
        reader.path = path;
        reader.identity = identity;
    }
    return reader.db.get();
}

std::function<void()>& workerHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

void CardListLoader::setWorkerHookForTesting(std::function<void()> hook)
{
    workerHook() = std::move(hook);
}

CardListLoader::CardListLoader(QObject* parent)
    : QObject(parent)
{
}

CardListLoader::~CardListLoader() = default;

void CardListLoader::load(
    const QString& path, DbService* db, const CardListSpec& spec, qint64 pageSize, qint64 wholeUpTo, Done done)
{
    const quint64 generation = ++m_generation;
    ++m_pending;
    if (m_pending == 1)
        emit loadingChanged(true);
    QPointer<CardListLoader> self(this);
    auto answer = [self, generation, done](const ResultOf<CardListStart>& result) {
        if (!self)
            return;
        if (--self->m_pending == 0)
            emit self->loadingChanged(false);
        if (generation == self->m_generation && done)
            done(result);
    };
    read(path, db, [spec, pageSize, wholeUpTo, answer](DbService* reader) -> std::function<void()> {
        const ResultOf<CardListStart> result = reader
            ? CardListQuery(*reader).start(spec, pageSize, wholeUpTo)
            : ResultOf<CardListStart>::error(QStringLiteral("数据出错"), ErrorKind::Storage);
        return [answer, result] { answer(result); };
    });
}

void CardListLoader::read(const QString& path, DbService* db, Work work)
{
    QPointer<CardListLoader> self(this);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        auto then = std::make_shared<std::function<void()>>(work(db));
        QMetaObject::invokeMethod(
            this, [then] { if (*then) (*then)(); }, Qt::QueuedConnection);
        return;
    }
    // A few long-lived workers, each keeping its read-only connection between lists: starting a
    // thread and opening a connection (with a cold page cache) for every keystroke cost more
    // than a small search.
    workers()->start([path, work, self, hook = workerHook()] {
        if (hook)
            hook();
        std::function<void()> then = work(workerReader(path));
        // The application object outlives every worker's task; the loader may not.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [self, then] {
                if (self && then)
                    then();
            },
            Qt::QueuedConnection);
    });
}

void CardListLoader::readPage(const QString& path, DbService* db, const CardListSpec& spec, const CardListPage& page,
    const QVariantList& after, std::function<void(const ResultOf<CardPageRows>&)> done)
{
    read(path, db, [spec, page, after, done](DbService* reader) -> std::function<void()> {
        const ResultOf<CardPageRows> result = reader
            ? CardListQuery(*reader).page(spec, page, after)
            : ResultOf<CardPageRows>::error(QStringLiteral("数据出错"), ErrorKind::Storage);
        return [done, result] { done(result); };
    });
}

void CardListLoader::readIds(const QString& path, DbService* db, const CardListSpec& spec,
    std::function<void(const ResultOf<QList<qint64>>&)> done)
{
    read(path, db, [spec, done](DbService* reader) -> std::function<void()> {
        const ResultOf<QList<qint64>> result = reader
            ? CardListQuery(*reader).ids(spec)
            : ResultOf<QList<qint64>>::error(QStringLiteral("数据出错"), ErrorKind::Storage);
        return [done, result] { done(result); };
    });
}

void CardListLoader::cancel() { ++m_generation; }

void CardListLoader::releaseReaders()
{
    // Ending the pool ends its threads, and with them their connections.
    if (QThreadPool* pool = workers(false)) {
        pool->waitForDone();
        delete pool;
    }
    // No task runs now: the connections are closed here, not by the threads as they go.
    QMutexLocker locker(&readersLock());
    readers().clear();
}
