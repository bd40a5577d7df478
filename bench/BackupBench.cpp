// The start-of-shell backup of a generated collection of 100,000 notes and cards with
// 1,000,000 review-log rows: the old one-step copy on the UI thread beside the copy on a
// worker with its own connection. For the worker the figures are the time the UI thread spends
// starting it, the whole copy, and the longest the event loop went without turning while the
// copy ran ("longestStallMs").

#include "service/collection/AppCore.h"
#include "common/TimeUtil.h"
#include "service/collection/BackupService.h"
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
        if (!BackupService::startBackup(db, &context, [&](const QString& path) {
                done = true;
                if (path.isEmpty())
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
BENCHMARK(BM_EventLoopAlone)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv, generate, [] {
        BackupService::stopRunning();
        AppCore::instance().resetForTesting();
    });
}
