#include "CollectionFixture.h"

#include "service/cards/CardListLoader.h"
#include "service/collection/BackgroundWork.h"
#include "service/collection/ReaderThreads.h"
#include "common/Translations.h"
#include "support/LogCapture.h"
#include "support/QtWait.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <stdexcept>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class BackgroundWorkTest : public CollectionTest { };

// The work runs on a thread of its own; its value reaches `done` on the context's thread.
TEST_F(BackgroundWorkTest, TheValueArrivesOnTheContextsThread)
{
    QObject context;
    QThread* workThread = nullptr;
    QThread* doneThread = nullptr;
    std::optional<int> value;
    background::run<int>(
        &context, {},
        [&workThread](const std::atomic_bool&) {
            workThread = QThread::currentThread();
            return 42;
        },
        [&](const ResultOf<int>& result) {
            doneThread = QThread::currentThread();
            EXPECT_TRUE(result.ok());
            value = result.data;
        });
    ASSERT_TRUE(testsupport::waitUntil([&] { return value.has_value(); }, 20000));
    EXPECT_EQ(*value, 42);
    EXPECT_NE(workThread, QThread::currentThread());
    EXPECT_EQ(doneThread, QThread::currentThread());
}

// A context gone before the work ends drops the result; the job itself still ends.
TEST_F(BackgroundWorkTest, AContextGoneFirstGetsNothing)
{
    auto context = std::make_unique<QObject>();
    std::atomic_bool release { false };
    bool called = false;
    const background::Job job = background::run<int>(
        context.get(), {},
        [&release](const std::atomic_bool&) {
            while (!release.load())
                QThread::yieldCurrentThread();
            return 1;
        },
        [&called](const ResultOf<int>&) { called = true; });
    context.reset();
    release = true;
    job.wait();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(called);
    EXPECT_FALSE(job.isRunning());
}

// A work that throws reaches `done` as a failure with its shown text, never as a value of its
// type (a zero, an empty list, a default "success" summary), and the reason is in the log.
TEST_F(BackgroundWorkTest, AWorkThatThrowsArrivesAsAFailure)
{
    const struct {
        const char* name;
        std::function<int()> work;
        ErrorKind kind;
        const char* shown;
    } cases[] = {
        { "storage error", [] () -> int { throw DbError(QStringLiteral("no such table: revlog")); }, ErrorKind::Storage,
            "数据出错" },
        { "other error", [] () -> int { throw std::runtime_error("bad picture"); }, ErrorKind::Storage, "数据出错" },
        { "a zero", [] { return 0; }, ErrorKind::None, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        QObject context;
        std::optional<ResultOf<int>> outcome;
        background::run<int>(
            &context, { QStringLiteral("figures of a test") },
            [work = c.work](const std::atomic_bool&) { return work(); },
            [&outcome](const ResultOf<int>& result) { outcome = result; });
        ASSERT_TRUE(testsupport::waitUntil([&] { return outcome.has_value(); }, 20000));
        EXPECT_EQ(outcome->ok(), c.kind == ErrorKind::None);
        EXPECT_EQ(outcome->kind, c.kind);
        EXPECT_EQ(outcome->shownMessage(), changeLangeString(QString::fromUtf8(c.shown)));
        EXPECT_EQ(log.text().contains(QStringLiteral("figures of a test failed")), c.kind != ErrorKind::None)
            << log.text().toStdString();
    }
}

// Closing the collection stops every job and waits for it: a job that runs until it is told to
// stop has ended when stopAll returns.
TEST_F(BackgroundWorkTest, StopAllStopsAndWaitsForEveryJob)
{
    QObject context;
    std::atomic_bool started { false };
    std::atomic_bool sawStop { false };
    const background::Job job = background::start(
        &context, {},
        [&](const std::atomic_bool& stop) {
            started = true;
            while (!stop.load())
                QThread::yieldCurrentThread();
            sawStop = true;
        },
        {});
    ASSERT_TRUE(testsupport::waitUntil([&] { return started.load(); }, 20000));
    EXPECT_TRUE(job.isRunning());
    background::stopAll();
    EXPECT_TRUE(sawStop.load());
    EXPECT_FALSE(job.isRunning());
}

// A reader works on a connection of its own, opened like every collection connection: the
// program's SQL functions are there.
TEST_F(BackgroundWorkTest, AReaderHasItsOwnConnectionWithTheProgramsFunctions)
{
    DbService& program = openCollection();
    QObject context;
    std::optional<std::optional<QString>> read;
    background::read<QString>(
        program.path(), &context, {},
        [&program](DbService& reader, const std::atomic_bool&) {
            EXPECT_NE(&reader, &program);
            return reader.rawQuery("SELECT brilo_least_ids(id, 2) AS ids FROM cards").value(0).value("ids").toString();
        },
        [&read](std::optional<QString> ids) { read = std::move(ids); });
    ASSERT_TRUE(testsupport::waitUntil([&] { return read.has_value(); }, 20000));
    ASSERT_TRUE(read->has_value());
    EXPECT_EQ(**read,
        program.rawQuery("SELECT brilo_least_ids(id, 2) AS ids FROM cards").value(0).value("ids").toString());
    EXPECT_FALSE(read->value().isEmpty());
}

// A reader whose file cannot be opened reports nothing, and says why in the log.
TEST_F(BackgroundWorkTest, AReaderOfAMissingFileGetsNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QObject context;
    bool ran = false;
    std::optional<std::optional<int>> read;
    background::read<int>(
        folder.filePath(QStringLiteral("missing/collection.anki2")), &context, {},
        [&ran](DbService&, const std::atomic_bool&) {
            ran = true;
            return 1;
        },
        [&read](std::optional<int> value) { read = value; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return read.has_value(); }, 20000));
    EXPECT_FALSE(read->has_value());
    EXPECT_FALSE(ran);
}

// Closing the collection waits for readers followed the old way, too.
TEST_F(BackgroundWorkTest, ReaderThreadsAreWaitedFor)
{
    std::atomic_bool release { false };
    std::atomic_bool ended { false };
    QThread* thread = QThread::create([&] {
        while (!release.load())
            QThread::yieldCurrentThread();
        ended = true;
    });
    ReaderThreads::add(thread);
    thread->start();
    release = true;
    ReaderThreads::waitForAll();
    EXPECT_TRUE(ended.load());
}

// Closing the collection does not wait for a long read: the statement of a background reader
// and of a card list's worker, which would run on past any bound, is ended and the read fails.
TEST_F(BackgroundWorkTest, ClosingEndsTheStatementsOfReadersInsteadOfWaitingForThem)
{
    DbService& program = openCollection();
    struct Read {
        std::atomic_bool started { false };
        std::atomic_bool interrupted { false };
    };
    // Let go by the test only when closing waited past a minute: the reads did not end.
    std::atomic_bool giveUp { false };
    auto longRead = [&giveUp](DbService& reader, Read& read) {
        read.started = true;
        try {
            while (!giveUp.load())
                reader.rawQuery("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000000)"
                                " SELECT count(*) AS n FROM c");
        } catch (const DbError&) {
            read.interrupted = true;
        }
    };
    QObject context;
    Read jobRead;
    background::read<int>(
        program.path(), &context, {},
        [&](DbService& reader, const std::atomic_bool&) {
            longRead(reader, jobRead);
            return 0;
        },
        {});
    Read listRead;
    CardListLoader loader;
    loader.read(program.path(), &program, [&](DbService* reader) -> std::function<void()> {
        if (reader)
            longRead(*reader, listRead);
        return {};
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return jobRead.started.load() && listRead.started.load(); }, 60000));

    std::mutex mutex;
    std::condition_variable closed;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!closed.wait_for(lock, std::chrono::minutes(1), [&] { return done; }))
            giveUp = true;
    });
    ReaderThreads::endAll();
    {
        std::lock_guard lock(mutex);
        done = true;
        closed.notify_all();
    }
    watchdog.join();
    EXPECT_FALSE(giveUp.load()) << "closing waited for the reads";
    EXPECT_TRUE(jobRead.interrupted.load());
    EXPECT_TRUE(listRead.interrupted.load());

    // Reads started afterwards run as before.
    std::optional<qint64> count;
    loader.read(program.path(), &program, [&](DbService* reader) -> std::function<void()> {
        const qint64 n = reader ? reader->count("cards") : -1;
        return [&count, n] { count = n; };
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return count.has_value(); }, 60000));
    EXPECT_EQ(*count, program.count("cards"));
}
