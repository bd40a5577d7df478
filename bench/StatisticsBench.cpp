// The statistics of a review log of 1,000,000 rows over 100,000 cards (BRILO_BENCH_CARDS sets
// the cards; the log keeps ten rows per card), read as the statistics page's worker reads it:
// one pass over the rows in id order through its own read-only connection, summed per day, then
// bucketed per week with the overview's figures. The deck case reads the half of the cards that
// sit in one deck.

#include "common/TimeUtil.h"
#include "service/collection/DbService.h"
#include "service/stats/ReviewScopeReader.h"
#include "service/stats/StatsOverview.h"
#include "service/stats/StatsPeriods.h"

#include "BenchSupport.h"
#include "BulkInserter.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int kDefaultCards = 100000;
constexpr qint64 kFirstCard = 1600000000000;
constexpr qint64 kOtherDeck = 1700000000001;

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
    const int cards = year.cards;
    f.reviews = year.reviews;
    std::unique_ptr<DbService> db = bench::openCollection(f.path);
    QRandomGenerator random(20261214);
    db->transaction([&](DbService&) {
        bench::BulkInserter inserter(db->handle());
        for (int i = 0; i < cards; ++i) {
            bench::BulkInserter::Card card;
            card.id = kFirstCard + i;
            card.nid = kFirstCard + i;
            card.did = i % 2 ? kOtherDeck : 1;
            card.type = 2;
            card.queue = 2;
            card.ivl = int(random.bounded(40));
            inserter.addCard(card);
        }
        inserter.addRandomReviews(random, year.reviews, year.firstReviewId, year.spacingMs, kFirstCard, cards);
    });
    db->execute("PRAGMA wal_checkpoint(TRUNCATE)");
}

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

void readAndShow(benchmark::State& state, const std::optional<QList<qint64>>& decks, qint64 expectedRows)
{
    Connection connection;
    for (auto _ : state) {
        const std::optional<ReviewScope> scope = ReviewScopeReader::read(connection.handle, decks);
        if (!scope || (expectedRows > 0 && scope->log.rows != expectedRows) || scope->log.rows == 0) {
            state.SkipWithError("the review log was not read whole");
            break;
        }
        const auto weeks = StatsPeriods::buckets(scope->log, StatsPeriods::Tab::Behaviour, StatsPeriods::Week);
        const StatsOverview overview = StatsOverview::from(scope->log, scope->mastered, scope->collectionCards);
        benchmark::DoNotOptimize(weeks);
        benchmark::DoNotOptimize(overview);
    }
    state.counters["rows"] = double(expectedRows > 0 ? expectedRows : fixture().reviews / 2);
}

void BM_StatisticsAllDecks(benchmark::State& state) { readAndShow(state, std::nullopt, fixture().reviews); }
BENCHMARK(BM_StatisticsAllDecks)->Unit(benchmark::kMillisecond);

void BM_StatisticsOneDeck(benchmark::State& state) { readAndShow(state, QList<qint64> { kOtherDeck }, 0); }
BENCHMARK(BM_StatisticsOneDeck)->Unit(benchmark::kMillisecond);

// The baseline: one plain pass reading the same three columns of every row in id order.
void BM_OneSqlPassOverTheLog(benchmark::State& state)
{
    Connection connection;
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        bench::check(sqlite3_prepare_v2(connection.handle, "SELECT id, cid, ease FROM revlog ORDER BY id", -1,
                         &statement, nullptr),
            connection.handle);
        qint64 rows = 0, sum = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            sum += sqlite3_column_int64(statement, 0) ^ sqlite3_column_int64(statement, 1)
                ^ sqlite3_column_int(statement, 2);
            ++rows;
        }
        sqlite3_finalize(statement);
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
