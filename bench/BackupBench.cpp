// The start-of-shell backup of a generated collection of 100,000 notes and cards with
// 1,000,000 review-log rows: the old one-step copy on the UI thread beside the copy on a
// worker with its own connection. For the worker the figures are the time the UI thread spends
// starting it, the whole copy, and the longest the event loop went without turning while the
// copy ran ("longestStallMs").
// The restore of a backup of that collection the same way: all of it on the UI thread (the
// safety copy, the copy beside the collection, its integrity check and the swap), beside its
// copies and check on a worker with only the swap on the UI thread.

#include "service/collection/AppCore.h"
#include "common/TimeUtil.h"
#include "service/collection/BackupService.h"
#include "service/collection/CollectionBackups.h"
#include "service/collection/CollectionFile.h"
#include "service/collection/DbService.h"

#include "BenchSupport.h"
#include "BulkInserter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

// BRILO_BENCH_CARDS scales the collection.
const int kCards = bench::cardCount(100000);
const int kReviewLog = bench::scaled(1000000, 100000);

void generate(const QString&)
{
    AppCore::instance().init();
    if (!AppCore::instance().hasDb())
        bench::die("no collection: " + AppCore::instance().dbOpenError());
    DbService& db = AppCore::instance().db();
    const qint64 now = TimeUtil::nowMilliseconds();
    QRandomGenerator random(20250329);
    db.transaction([&](DbService&) {
        bench::BulkInserter inserter(db.handle());
        const qint64 base = now - 400LL * 86400 * 1000;
        for (int i = 0; i < kCards; ++i) {
            const qint64 id = base + i;
            const QByteArray front = QStringLiteral("<p>Question %1</p>").arg(i).toUtf8();
            // About the size of a real collection of this many cards: 125 MB in all.
            const QByteArray fields
                = front + '\x1f' + QStringLiteral("<p>Answer %1</p>").arg(i).toUtf8() + QByteArray(400, 'x');
            inserter.addNote(id, id / 1000, fields, front);
            inserter.addCard({ .id = id + 34,
                .nid = id,
                .did = 1,
                .mod = id / 1000,
                .type = 2,
                .queue = 2,
                .due = random.bounded(400),
                .ivl = 1 + random.bounded(200),
                .factor = 2500,
                .reps = 5,
                .lapses = 0,
                .left = 0,
                .data = {} });
        }
        inserter.addRandomReviews(random, kReviewLog, base, 30000, base + 34, kCards);
    });
    db.execute("PRAGMA wal_checkpoint(TRUNCATE)");
    std::fprintf(stderr, "collection: %.1f MB\n", QFileInfo(db.path()).size() / 1048576.0);
}

void clearBackups()
{
    QDir(CollectionFile::backupFolder()).removeRecursively();
}

// The backup every restore puts back, kept in its own folder between the runs.
QString restoredBackup()
{
    static QString kept;
    if (kept.isEmpty()) {
        const QString made = BackupService::backUpData(AppCore::instance().db());
        if (made.isEmpty())
            bench::die("no backup to restore");
        kept = QFileInfo(made).absolutePath() + "/../restore-source.anki2";
        QFile::remove(kept);
        QFile::rename(made, kept);
    }
    return kept;
}

// The backups folder holding only the backup to restore; its name.
QString prepareRestore()
{
    clearBackups();
    QDir().mkpath(CollectionFile::backupFolder());
    const QString name = QStringLiteral("1714521600000.anki2");
    QFile::copy(restoredBackup(), CollectionFile::backupFolder() + "/" + name);
    return name;
}

void BM_Restore_AllOnTheUiThread(benchmark::State& state)
{
    double longestStallMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString name = prepareRestore();
        state.ResumeTiming();
        QElapsedTimer stalled;
        stalled.start();
        const ResultOf<QString> restored = CollectionBackups::restore(AppCore::instance().db(), name);
        longestStallMs = std::max(longestStallMs, stalled.nsecsElapsed() / 1e6);
        if (!restored.ok())
            state.SkipWithError("restore failed");
    }
    state.counters["longestStallMs"] = longestStallMs;
}

void BM_Restore_OnAWorker(benchmark::State& state)
{
    double longestStallMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString name = prepareRestore();
        state.ResumeTiming();
        QObject context;
        bool done = false;
        int progressed = 0;
        CollectionBackups::startRestore(
            AppCore::instance().db(), name, &context, [&](int) { ++progressed; },
            [&](const ResultOf<QString>& restored) {
                done = true;
                if (!restored.ok())
                    state.SkipWithError("restore failed");
            });
        longestStallMs = std::max(longestStallMs, bench::longestStallWhile([&done] { return !done; }));
        if (progressed == 0)
            state.SkipWithError("no progress shown");
    }
    state.counters["longestStallMs"] = longestStallMs;
}

void BM_Backup_OneStepOnTheUiThread(benchmark::State& state)
{
    DbService& db = AppCore::instance().db();
    for (auto _ : state) {
        if (BackupService::backUpData(db).isEmpty())
            state.SkipWithError("backup failed");
        state.PauseTiming();
        clearBackups();
        state.ResumeTiming();
    }
}

void BM_Backup_OnAWorker(benchmark::State& state)
{
    DbService& db = AppCore::instance().db();
    double uiThreadNs = 0;
    double longestStallMs = 0;
    for (auto _ : state) {
        QObject context;
        bool done = false;
        QElapsedTimer start;
        start.start();
        if (!BackupService::startBackup(db, &context, [&](const ResultOf<QString>& made) {
                done = true;
                if (!made.ok())
                    state.SkipWithError("backup failed");
            }))
            state.SkipWithError("not started");
        uiThreadNs += start.nsecsElapsed();
        longestStallMs = std::max(longestStallMs, bench::longestStallWhile([&done] { return !done; }));
        state.PauseTiming();
        clearBackups();
        state.ResumeTiming();
    }
    state.counters["uiThreadUs"] = benchmark::Counter(uiThreadNs / 1e3, benchmark::Counter::kAvgIterations);
    state.counters["longestStallMs"] = longestStallMs;
}

// The same event loop without a copy: the noise floor of longestStallMs on this machine.
void BM_EventLoopAlone(benchmark::State& state)
{
    double longestStallMs = 0;
    for (auto _ : state) {
        QElapsedTimer running;
        running.start();
        longestStallMs = std::max(longestStallMs, bench::longestStallWhile([&running] { return running.elapsed() < 800; }));
    }
    state.counters["longestStallMs"] = longestStallMs;
}

BENCHMARK(BM_Backup_OneStepOnTheUiThread)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Backup_OnAWorker)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Restore_AllOnTheUiThread)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Restore_OnAWorker)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EventLoopAlone)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv, generate, [] {
        BackupService::stopRunning();
        AppCore::instance().resetForTesting();
    });
}
