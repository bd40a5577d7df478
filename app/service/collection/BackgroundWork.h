#pragma once

#include "common/Log.h"
#include "common/Result.h"
#include "service/collection/CollectionFile.h"
#include "service/collection/DbService.h"

#include <QObject>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

// The one way to run work off the window's thread. Each job gets a thread of its own and a stop
// flag that the work reads between its steps. Every job is followed until its thread is gone:
// closing the collection and the program's end stop them and wait for them (stopAll), since a
// connection still open keeps the write-ahead log beside the file. What the work returns reaches
// `done` on the context's thread, and is dropped when the context is gone by then.
namespace background {

struct Options {
    // The thread's name, as debuggers and crash reports show it.
    QString name = QStringLiteral("background work");
    QThread::Priority priority = QThread::InheritPriority;
};

using StopFlag = std::shared_ptr<std::atomic_bool>;

// A started job, to stop or wait for; a default one was never started.
class Job {
public:
    Job() = default;
    Job(QThread* thread, StopFlag stop);

    // Asks the work to stop; it ends at its next look at the flag. The thread's interruption is
    // requested as well.
    void stop() const;
    // Whether it was asked to stop (by stop or stopAll).
    bool stopRequested() const;
    // Waits until the work has ended (at once when it has, or never started).
    void wait() const;
    bool isRunning() const;

private:
    QPointer<QThread> m_thread;
    StopFlag m_stop;
};

// Starts `work` on a thread of its own; `finished` runs on the context's thread once it has
// ended, also when it threw (logged). Call on the thread that owns the context.
Job start(QObject* context, Options options, std::function<void(const std::atomic_bool& stop)> work,
    std::function<void()> finished);

// What a work that threw is shown as: the reason a database gave for the failure, or "数据出错".
QString failureText(const std::exception_ptr& failure);

// `work`'s value handed to `done` as a success; when the work threw, a failure (kind Storage,
// the shown text from failureText) and the reason logged, so that a default value is never
// taken for the work's result.
template <typename T>
Job run(QObject* context, Options options, std::function<T(const std::atomic_bool& stop)> work,
    std::function<void(ResultOf<T>)> done)
{
    struct Outcome {
        std::optional<T> value;
        std::exception_ptr failure;
    };
    auto outcome = std::make_shared<Outcome>();
    return start(
        context, std::move(options),
        [outcome, work = std::move(work)](const std::atomic_bool& stop) {
            try {
                outcome->value = work(stop);
            } catch (...) {
                outcome->failure = std::current_exception();
                throw; // logged by start with the job's name
            }
        },
        [outcome, done = std::move(done)] {
            if (!done)
                return;
            if (outcome->value)
                done(ResultOf<T>::success(std::move(*outcome->value)));
            else
                done(ResultOf<T>::error(failureText(outcome->failure), ErrorKind::Storage));
        });
}

// `work` with a read-only connection of its own to the collection file, opened as every
// collection connection is (the program's SQL functions registered); a stop ends its statement
// at once (a DbError). `done` gets nothing when
// the file could not be opened or the work threw (the reason is logged).
template <typename T>
Job read(const QString& databasePath, QObject* context, Options options,
    std::function<T(DbService& reader, const std::atomic_bool& stop)> work, std::function<void(std::optional<T>)> done)
{
    auto result = std::make_shared<std::optional<T>>();
    return start(
        context, std::move(options),
        [databasePath, result, work = std::move(work)](const std::atomic_bool& stop) {
            // A stop ends the statement running: closing the collection does not wait for a long read.
            const ResultOf<std::unique_ptr<DbService>> db = CollectionFile::openReader(databasePath, &stop);
            if (!db.ok()) {
                applog::e(QStringLiteral("a reader could not open the collection: %1").arg(db.message));
                return;
            }
            *result = work(*db.data, stop);
        },
        [result, done = std::move(done)] {
            if (done)
                done(std::move(*result));
        });
}

// Follows a thread until it is gone (deleted once finished); `stop` is set by stopAll. Call
// before starting it, on the main thread.
void follow(QThread* thread, StopFlag stop);
// Sets every followed job's stop flag and waits until all have ended.
void stopAll();
// Waits until every followed job has ended.
void waitForAll();

} // namespace background
