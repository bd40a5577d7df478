// The home tab's review-log figures (cards ever reviewed, days of study) on a generated log of
// 1,000,000 rows over 100,000 cards (BRILO_BENCH_CARDS sets the cards; the log keeps ten rows
// per card), as the worker reads them through its own connection, beside one plain SQL pass
// that reads the same two columns of every row.

#include "common/TimeUtil.h"
#include "service/collection/DbService.h"
#include "service/home/HomeStats.h"

#include "BenchSupport.h"
#include "BulkInserter.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int kDefaultCards = 100000;

struct Fixture {
    QString path;
    int reviews = 0;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void generate(const QString& folder)
{
    Fixture& f = fixture();
    f.path = folder + "/collection.anki2";
    const bench::StudyYear year = bench::studyYear(kDefaultCards);
    f.reviews = year.reviews;
    std::unique_ptr<DbService> db = bench::openCollection(f.path);
    QRandomGenerator random(20251214);
    const qint64 firstCard = year.now - 500LL * 86400 * 1000;
    db->transaction([&](DbService&) {
        bench::BulkInserter inserter(db->handle());
        inserter.addRandomReviews(random, year.reviews, year.firstReviewId, year.spacingMs, firstCard, year.cards);
    });
    db->execute("PRAGMA wal_checkpoint(TRUNCATE)");
}

// A read-only connection of its own, as the worker opens it.
struct Connection {
    sqlite3* handle = nullptr;
    Connection()
    {
        bench::check(sqlite3_open_v2(fixture().path.toUtf8().constData(), &handle,
                         SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr),
            handle);
    }
    ~Connection() { sqlite3_close(handle); }
};

void BM_HomeFigures(benchmark::State& state)
{
    Connection connection;
    for (auto _ : state) {
        const HomeStats::Figures figures = HomeStats::read(connection.handle);
        if (figures.learnedCards == 0 || figures.studyDates.isEmpty()) {
            state.SkipWithError("no figures read from the review log");
            break;
        }
        benchmark::DoNotOptimize(figures);
    }
    state.counters["rows"] = fixture().reviews;
}
BENCHMARK(BM_HomeFigures)->Unit(benchmark::kMillisecond);

// The baseline: one pass over the log reading the card id and id of every row, in card order
// (the order of the card index, which holds both).
void BM_OneSqlPassOverTheLog(benchmark::State& state)
{
    Connection connection;
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        bench::check(sqlite3_prepare_v2(connection.handle, "SELECT cid, id FROM revlog ORDER BY cid", -1, &statement, nullptr),
            connection.handle);
        qint64 rows = 0, sum = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            sum += sqlite3_column_int64(statement, 0) ^ sqlite3_column_int64(statement, 1);
            ++rows;
        }
        sqlite3_finalize(statement);
        if (rows != fixture().reviews) {
            state.SkipWithError("the pass did not read every row");
            break;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = fixture().reviews;
}
BENCHMARK(BM_OneSqlPassOverTheLog)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv, generate);
}
