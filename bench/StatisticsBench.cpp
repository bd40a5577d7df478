// The statistics page over a review log of 1,000,000 rows on 100,000 cards (BRILO_BENCH_CARDS sets
// the cards; the log keeps ten rows per card), computed as the page computes it: the scope read on
// the worker through its own read-only connection and shown at each period, for every deck and
// for the deck that holds half of the cards; another period chosen; the mastery and memory-curve
// tabs; the study record page's read (heat values and a day's cards) and a day tapped on it.
// The baseline is one plain SQL pass over the log.

#include "common/TimeUtil.h"
#include "service/collection/CollectionFile.h"
#include "service/collection/DbService.h"
#include "service/stats/ReviewScopeReader.h"
#include "service/stats/StatsOverview.h"
#include "service/stats/StatsPeriods.h"
#include "service/stats/StudyRecord.h"

#include "BenchSupport.h"
#include "BulkInserter.h"

#include <QDateTime>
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

// What the page computes from a read scope at a period: the bars and both summary lines of the
// behaviour, count and time tabs, and the overview's figures.
void showAtPeriod(const ReviewScope& scope, int period)
{
    for (const StatsPeriods::Tab tab : { StatsPeriods::Tab::Behaviour, StatsPeriods::Tab::Count, StatsPeriods::Tab::Time }) {
        const auto buckets = StatsPeriods::buckets(scope.log, tab, period);
        const auto summary = StatsPeriods::summary(scope.log, tab, int(buckets.size()));
        benchmark::DoNotOptimize(buckets);
        benchmark::DoNotOptimize(summary);
    }
    const StatsOverview overview = StatsOverview::from(scope.log, scope.mastered, scope.collectionCards);
    benchmark::DoNotOptimize(overview);
}

std::optional<QList<qint64>> scopeDecks(int64_t scope)
{
    return scope == 0 ? std::nullopt : std::optional<QList<qint64>>(QList<qint64> { kOtherDeck });
}

// The page opened (or its deck chosen): the scope read on the worker, then shown at the period.
// Arguments: the scope (0 every deck, 1 one deck) and the period (0 day to 3 year).
void BM_StatisticsOpened(benchmark::State& state)
{
    Connection connection;
    const auto decks = scopeDecks(state.range(0));
    const int period = int(state.range(1));
    qint64 rows = 0;
    for (auto _ : state) {
        const std::optional<ReviewScope> scope = ReviewScopeReader::read(connection.handle, decks);
        if (!scope || scope->log.rows == 0 || (!decks && scope->log.rows != fixture().reviews)) {
            state.SkipWithError("the review log was not read whole");
            break;
        }
        showAtPeriod(*scope, period);
        rows = scope->log.rows;
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_StatisticsOpened)
    ->ArgNames({ "deck", "period" })
    ->ArgsProduct({ { 0, 1 }, { 0, 1, 2, 3 } })
    ->Unit(benchmark::kMillisecond);

// Another period chosen: the scope already read is shown again at the new period.
void BM_StatisticsPeriodChosen(benchmark::State& state)
{
    Connection connection;
    const std::optional<ReviewScope> scope = ReviewScopeReader::read(connection.handle, std::nullopt);
    if (!scope || scope->log.rows != fixture().reviews) {
        state.SkipWithError("the review log was not read whole");
        return;
    }
    for (auto _ : state)
        showAtPeriod(*scope, int(state.range(0)));
}
BENCHMARK(BM_StatisticsPeriodChosen)->ArgName("period")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The mastery tab: the split of every card of the collection.
void BM_MasteryTab(benchmark::State& state)
{
    Connection connection;
    for (auto _ : state) {
        const std::optional<MasterySplit> split = ReviewScopeReader::readMastery(connection.handle);
        if (!split || split->total == 0) {
            state.SkipWithError("the mastery split was not read");
            break;
        }
        benchmark::DoNotOptimize(split);
    }
}
BENCHMARK(BM_MasteryTab)->Unit(benchmark::kMillisecond);

// The memory-curve tab's worker: the distinct cards of the review log.
void BM_MemoryCurveTab(benchmark::State& state)
{
    Connection connection;
    for (auto _ : state) {
        const std::optional<qint64> reviewed = ReviewScopeReader::reviewedCards(connection.handle);
        if (!reviewed || *reviewed == 0) {
            state.SkipWithError("the reviewed cards were not counted");
            break;
        }
        benchmark::DoNotOptimize(reviewed);
    }
}
BENCHMARK(BM_MemoryCurveTab)->Unit(benchmark::kMillisecond);

// The study record page's worker: its own read-only connection, the heat values of every day
// and the cards of the day shown (yesterday, a whole day of the generated log).
std::unique_ptr<DbService> studyRecordReader()
{
    ResultOf<std::unique_ptr<DbService>> db = CollectionFile::openReader(fixture().path);
    if (!db.ok())
        bench::die(db.message);
    return std::move(db.data);
}

QDate yesterday() { return QDateTime::fromMSecsSinceEpoch(TimeUtil::nowMilliseconds()).date().addDays(-1); }

void BM_StudyRecordOpened(benchmark::State& state)
{
    std::unique_ptr<DbService> db = studyRecordReader();
    const QDate day = yesterday();
    qint64 days = 0, cards = 0;
    for (auto _ : state) {
        const StudyRecord::Figures figures = StudyRecord::read(*db, day);
        if (figures.heatValues.isEmpty()) {
            state.SkipWithError("no day of the review log was read");
            break;
        }
        days = figures.heatValues.size();
        cards = figures.dayCards ? figures.dayCards->size() : 0;
        benchmark::DoNotOptimize(figures);
    }
    state.counters["days"] = double(days);
    state.counters["dayCards"] = double(cards);
}
BENCHMARK(BM_StudyRecordOpened)->Unit(benchmark::kMillisecond);

// A day tapped on the study record page: the cards of that day's reviews.
void BM_StudyRecordDayTapped(benchmark::State& state)
{
    std::unique_ptr<DbService> db = studyRecordReader();
    const QDate day = yesterday();
    qint64 cards = 0;
    for (auto _ : state) {
        const QList<QVariantMap> dayCards = StudyRecord::dayCards(*db, day);
        cards = dayCards.size();
        benchmark::DoNotOptimize(dayCards);
    }
    if (cards == 0)
        state.SkipWithError("the day had no cards");
    state.counters["dayCards"] = double(cards);
}
BENCHMARK(BM_StudyRecordDayTapped)->Unit(benchmark::kMillisecond);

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
