/*
 * Runs each background job on a QThread of its own and keeps a process-wide list of every job's
 * thread and stop flag under a mutex. start registers the thread through follow before starting
 * it. follow's finished handler drops the entry and deletes the thread, and follow ties stopAll to
 * the application's aboutToQuit once. stopAll and waitForAll work on a copy of the list.
 */
#include "service/collection/BackgroundWork.h"

#include "common/Translations.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QList>
#include <utility>

namespace {

// A job's thread may be deleted by its owner as soon as it has ended, before the handler that
// drops it from here runs: held by QPointer.
struct Followed {
    QMutex mutex;
    QList<std::pair<QPointer<QThread>, background::StopFlag>> jobs;
};

Followed& followed()
{
    static Followed f;
    return f;
}

// Drops entries whose thread is already deleted and returns a copy, so callers wait on threads
// without holding the mutex.
QList<std::pair<QPointer<QThread>, background::StopFlag>> followedNow()
{
    QMutexLocker lock(&followed().mutex);
    followed().jobs.removeIf([](const auto& job) { return job.first.isNull(); });
    return followed().jobs;
}

} // namespace

QString background::failureText(const std::exception_ptr& failure)
{
    const QString fallback = changeLangeString(QStringLiteral("数据出错"));
    if (!failure)
        return fallback;
    // Rethrown only to learn the type: a std::exception may carry a database's reason, and
    // anything else gets the fallback.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return DbError::shownText(error, fallback);
    } catch (...) {
        return fallback;
    }
}

background::Job::Job(QThread* thread, StopFlag stop)
    : m_thread(thread)
    , m_stop(std::move(stop))
{
}

void background::Job::stop() const
{
    if (m_stop)
        m_stop->store(true);
    // Also Qt's own request, for code on the thread that has no flag to look at (hooks).
    if (m_thread)
        m_thread->requestInterruption();
}

bool background::Job::stopRequested() const { return m_stop && m_stop->load(); }

void background::Job::wait() const
{
    if (m_thread)
        m_thread->wait();
}

bool background::Job::isRunning() const { return m_thread && !m_thread->isFinished(); }

background::Job background::start(QObject* context, Options options,
    std::function<void(const std::atomic_bool& stop)> work, std::function<void()> finished)
{
    auto stop = std::make_shared<std::atomic_bool>(false);
    QThread* thread = QThread::create([stop, name = options.name, work = std::move(work)] {
        try {
            work(*stop);
        } catch (const std::exception& failure) {
            applog::e(QStringLiteral("%1 failed: %2").arg(name, QString::fromUtf8(failure.what())));
        }
    });
    thread->setObjectName(options.name);
    // Queued to the context's thread, and dropped with the context.
    if (context && finished)
        QObject::connect(thread, &QThread::finished, context, std::move(finished));
    // Followed before start, so a job that ends at once still has its entry removed and its thread
    // deleted.
    follow(thread, stop);
    thread->start(options.priority);
    return Job(thread, stop);
}

void background::follow(QThread* thread, StopFlag stop)
{
    {
        QMutexLocker lock(&followed().mutex);
        followed().jobs.append({ thread, std::move(stop) });
    }
    // With the thread as context, the handler runs on the thread the QThread object belongs to,
    // after the work has ended.
    QObject::connect(thread, &QThread::finished, thread, [thread] {
        {
            QMutexLocker lock(&followed().mutex);
            followed().jobs.removeIf([thread](const auto& job) { return job.first == thread || job.first.isNull(); });
        }
        thread->deleteLater();
    });
    // Set only once. A follow made before the application exists leaves it unset, so a later
    // follow makes the connection.
    static bool stopAtQuit = false;
    if (!stopAtQuit && QCoreApplication::instance()) {
        stopAtQuit = true;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { stopAll(); });
    }
}

void background::stopAll()
{
    // Every flag is set before any wait, so the jobs wind down side by side: three jobs that each
    // take a second to stop cost about one second, not three.
    const auto jobs = followedNow();
    for (const auto& job : jobs) {
        job.second->store(true);
        if (job.first)
            job.first->requestInterruption();
    }
    for (const auto& job : jobs) {
        if (job.first)
            job.first->wait();
    }
}

void background::waitForAll()
{
    for (const auto& job : followedNow()) {
        if (job.first)
            job.first->wait();
    }
}
