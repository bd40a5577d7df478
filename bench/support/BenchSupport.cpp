/*
 * Shared helpers for the benchmark programs. runBenchmarks points the XDG folders into a temporary
 * home, builds the application, runs the generator and then the registered benchmarks. The other
 * helpers are tools that generators and benchmarks call: copying a sample user folder, scaling row
 * counts by BRILO_BENCH_CARDS, checking SQLite codes, opening a collection, reading memory figures
 * from /proc and timing event-loop stalls. Every fatal case goes through die, which prints the
 * message and aborts instead of returning.
 */
#include "BenchSupport.h"

#include "common/TimeUtil.h"
#include "service/collection/DbService.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace bench {

int runBenchmarks(int argc, char** argv, const std::function<void(const QString& home)>& generate,
    const std::function<void()>& finish)
{
    // It is declared before the application, so it is destroyed after it; on return the whole
    // home, with every generated file, is removed.
    QTemporaryDir home(QDir::tempPath() + "/brilo-bench-XXXXXX");
    for (const char* name : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" }) {
        QDir().mkpath(home.path() + "/" + name);
        // These variables are set before anything asks QStandardPaths for a location, so every
        // path used by the generator and the benchmarks falls under the temporary home.
        qputenv(name, (home.path() + "/" + name).toUtf8());
    }
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("BriloBench");
    // The empty handler drops every Qt log message, so none of them lands among the benchmark's
    // output.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});

    std::fprintf(stderr, "generating the collection...\n");
    // Generation runs before benchmark::Initialize, so its cost is never part of a timed run.
    generate(home.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // This runs while the application above is still in scope, so whatever generate opened can be
    // closed with it alive.
    if (finish)
        finish();
    return 0;
}

void usePrivateHome(const QString& home)
{
    for (const char* name : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR" }) {
        QDir().mkpath(home + "/" + name);
        qputenv(name, (home + "/" + name).toUtf8());
    }
    QFile::setPermissions(
        home + "/XDG_RUNTIME_DIR", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void die(const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    // abort rather than exit, so no destructors and no benchmark shutdown run after a fatal setup
    // error.
    std::abort();
}

void copySampleUserFolder(const QString& sampleHome)
{
    // Paths are taken relative to this folder, so subfolders of the sample land at the same
    // relative place under the target.
    const QDir from(sampleHome + "/data/Brilo/Brilo");
    const QString to = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDirIterator it(from.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int copied = 0;
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + "/" + from.relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy refuses to overwrite an existing file, so any earlier copy is removed first.
        QFile::remove(target);
        if (!QFile::copy(source, target))
            die(QStringLiteral("cannot copy %1").arg(source));
        ++copied;
    }
    // A missing or empty source folder yields no files, and that counts as fatal rather than
    // running on an empty user folder.
    if (copied == 0)
        die(QStringLiteral("no user folder at %1").arg(from.path()));
}

double statusMegabytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // A colon is appended when missing, so "VmRSS" cannot match a longer field that only starts
    // with it. For example, "VmHWM:   204800 kB" gives 204800 / 1024 = 200.0.
    const QByteArray wanted = QByteArray(field).endsWith(':') ? QByteArray(field) : QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(wanted))
            return line.mid(wanted.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

bool resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    // True only when both the open and the one-byte write succeed; otherwise the caller learns
    // that the peak was not reset.
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

int cardCount(int fallback)
{
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so those
    // cases fall back, and so do negative values.
    const int wanted = qEnvironmentVariableIntValue("BRILO_BENCH_CARDS");
    return wanted > 0 ? wanted : fallback;
}

int scaled(qint64 count, int fallbackCards)
{
    // It multiplies before dividing, in 64 bits, so small ratios are kept. For example, 1,000,000
    // at fallback 100,000 gives 100,000 at 10,000 cards and 100 at 10 cards; anything below 1 is
    // raised to 1.
    return int(qMax<qint64>(1, count * cardCount(fallbackCards) / fallbackCards));
}

void check(int rc, sqlite3* db)
{
    // DONE and ROW also count as success, so the results of sqlite3_step can be passed through
    // here.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        die(QStringLiteral("sqlite: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
}

std::unique_ptr<DbService> openCollection(const QString& path)
{
    ResultOf<std::unique_ptr<DbService>> opened = DbService::open(path);
    // A failed open aborts with the service's message, so callers never go on with an unopened
    // collection.
    if (!opened.ok())
        die(opened.message);
    return std::move(opened.data);
}

StudyYear studyYear(int fallbackCards)
{
    StudyYear year;
    year.cards = cardCount(fallbackCards);
    year.reviews = scaled(1000000, fallbackCards);
    year.now = TimeUtil::nowMilliseconds();
    // This is 400 days back: 400 × 86,400 × 1000 = 34,560,000,000 ms.
    year.firstReviewId = year.now - 400LL * 86400 * 1000;
    // At 1,000,000 reviews the ids are 34,560 ms apart, so the last one falls just before now. The
    // floor of 1 ms keeps the ids distinct when reviews outnumber milliseconds.
    year.spacingMs = qMax<qint64>(1, 400LL * 86400 * 1000 / year.reviews);
    return year;
}

double longestStallWhile(const std::function<bool()>& keepGoing)
{
    QTimer tick;
    tick.start(1);
    double longestMs = 0;
    QElapsedTimer sinceLast;
    sinceLast.start();
    while (keepGoing()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Each gap covers one processEvents call plus the previous keepGoing check and the 200 µs
        // sleep; the largest gap over all turns is the figure returned.
        longestMs = std::max(longestMs, sinceLast.nsecsElapsed() / 1e6);
        sinceLast.restart();
        // The short sleep keeps the loop from spinning a core while it waits.
        QThread::usleep(200);
    }
    return longestMs;
}

} // namespace bench
