// The home screen's deck-list load and one deck's queues on a large generated collection:
// 100,000 notes and cards in 200 decks three levels deep, 1,000,000 review-log rows. Each
// figure is set beside the same counts taken by one hand-written SQL pass over `cards`; the
// deck-list load also beside one such pass counting just the figures the list shows (its floor)
// and beside the least it needs, each deck's new, learning and review-due count.

#include "service/collection/AppCore.h"
#include "common/Global.h"
#include "common/OrderedJson.h"
#include "common/TimeUtil.h"
#include "service/collection/DbService.h"
#include "service/decks/DecksService.h"
#include "service/home/DeckSetStore.h"
#include "service/home/HomeStats.h"

#include "BenchSupport.h"
#include "BulkInserter.h"

#include <QHash>
#include <QRandomGenerator>
#include <array>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

using bench::check;

// BRILO_BENCH_CARDS scales the collection.
const int kCards = bench::cardCount(100000);
const int kBigTreeCards = bench::scaled(30000, 100000);
const int kReviewLog = bench::scaled(1000000, 100000);

struct Fixture {
    QString path;
    std::unique_ptr<DbService> db;
    QVariantMap bigTree; // the top-level deck whose tree holds 30,000 cards
    QList<qint64> bigTreeIds;
    QHash<qint64, qint64> topOf; // deck id -> id of its top-level deck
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
    f.db = bench::openCollection(f.path);
    DbService& db = *f.db;
    const qint64 now = TimeUtil::nowMilliseconds();
    db.update("col", { { "crt", now / 1000 - 400 * 86400 } }, "id = 1");
    DecksService service(db);
    service.getAllTopDecks();
    const int today = db.studyDay().index;

    // 8 top-level decks, 4 chapters each, 5 parts per chapter: 200 decks (fewer parts on a smaller
    // collection: each new deck rewrites the deck list, so the tree costs its square).
    const int parts = bench::scaled(5, 100000);
    QList<QList<qint64>> trees;
    const char* chapters[] = { "第一章", "第二章", "第三章", "第十章" };
    for (int t = 1; t <= 8; ++t) {
        QList<qint64> tree;
        const QString top = QStringLiteral("Subject %1").arg(t);
        const qint64 topId = service.createDecks(top, "").data["id"].toLongLong();
        tree.append(topId);
        for (const char* chapter : chapters) {
            const QString chapterName = top + "::" + QString::fromUtf8(chapter);
            tree.append(service.createDecks(QString::fromUtf8(chapter), top).data["id"].toLongLong());
            for (int p = 1; p <= parts; ++p)
                tree.append(service.createDecks(QStringLiteral("Part %1").arg(p), chapterName)
                                .data["id"]
                                .toLongLong());
        }
        for (qint64 id : tree)
            f.topOf.insert(id, topId);
        trees.append(tree);
    }
    f.topOf.insert(1, 1);
    f.bigTreeIds = trees[0];

    QRandomGenerator random(20250329);
    db.transaction([&](DbService&) {
        bench::BulkInserter inserter(db.handle());
        const qint64 base = now - 400LL * 86400 * 1000;
        for (int i = 0; i < kCards; ++i) {
            const qint64 id = base + i;
            const QList<qint64>& tree = i < kBigTreeCards ? trees[0] : trees[1 + i % 7];
            const qint64 did = tree[random.bounded(int(tree.size()))];
            const QByteArray front
                = QStringLiteral("<p>Question %1 about something worth remembering</p>").arg(i).toUtf8();
            const QByteArray fields
                = front + '\x1f' + QStringLiteral("<p>Answer %1 with a few more words</p>").arg(i).toUtf8();
            inserter.addNote(id, id / 1000, fields, front);

            // Mixed queues: new, learning, review, day learning, suspended.
            const int roll = random.bounded(100);
            int queue, type, ivl = 0, reps = 0, lapses = 0;
            qint64 due = 0;
            QByteArray data;
            if (roll < 35) {
                queue = 0, type = 0, due = i;
                if (random.bounded(10) == 0)
                    data = QByteArray("{\"sort_id\":") + QByteArray::number(random.bounded(1000)) + "}";
            } else if (roll < 37) {
                // In learning: due within a day either way, about half of them by now.
                queue = 1, type = 1, due = now / 1000 + random.bounded(-86400, 86400), reps = 1;
            } else if (roll < 93) {
                queue = 2, type = 2, ivl = 1 + random.bounded(200), due = today + random.bounded(-30, 200);
                reps = 3 + random.bounded(10), lapses = random.bounded(3);
            } else if (roll < 95) {
                queue = 3, type = 1, due = today, reps = 2;
            } else {
                queue = -1, type = 2, ivl = random.bounded(30), due = today, reps = 4;
            }
            inserter.addCard({ .id = id + 34,
                .nid = id,
                .did = did,
                .mod = id / 1000,
                .type = type,
                .queue = queue,
                .due = due,
                .ivl = ivl,
                .factor = 2500,
                .reps = reps,
                .lapses = lapses,
                .data = data });
        }
        inserter.addRandomReviews(random, kReviewLog, base, 40000, base + 34, kCards);
    });
    db.execute("ANALYZE");

    for (const QVariant& top : service.getAllTopDecks())
        if (top.toMap()["id"].toLongLong() == trees[0].first())
            f.bigTree = top.toMap();
}

// The same counts as today's queues take, by one pass over `cards` (the yardstick).
const char* kOnePassColumns
    = "count(*), count(*) FILTER (WHERE queue = 0), count(*) FILTER (WHERE queue > 0), "
      "count(*) FILTER (WHERE queue != 0 AND ivl < 10), "
      "count(*) FILTER (WHERE type = 2 AND ivl >= 10), "
      "count(*) FILTER (WHERE queue = 1 AND due < ?1), "
      "count(*) FILTER (WHERE queue = 2 AND due <= ?2)";

// Runs a statement that counts per deck (the deck id, then N figures, with the learning cut-off
// and the study day bound as ?1 and ?2) and sums each top-level deck's tree.
template <int N>
void sumPerTopDeck(benchmark::State& state, const char* sql)
{
    sqlite3* h = fixture().db->handle();
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(h, sql, -1, &statement, nullptr), h);
    for (auto _ : state) {
        QHash<qint64, std::array<qint64, N>> perTop;
        sqlite3_bind_int64(statement, 1, TimeUtil::nowSecond() + 1200);
        sqlite3_bind_int64(statement, 2, fixture().db->studyDay().index);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            auto& sums = perTop[fixture().topOf.value(sqlite3_column_int64(statement, 0))];
            for (int c = 0; c < N; ++c)
                sums[c] += sqlite3_column_int64(statement, c + 1);
        }
        sqlite3_reset(statement);
        benchmark::DoNotOptimize(perTop.size());
    }
    sqlite3_finalize(statement);
}

void BM_OpenCollection(benchmark::State& state)
{
    for (auto _ : state) {
        auto db = DbService::open(fixture().path).data;
        benchmark::DoNotOptimize(db.get());
    }
}

void BM_DeckListLoad(benchmark::State& state)
{
    DecksService service(*fixture().db);
    for (auto _ : state) {
        const QList<DecksModel> list = service.loadDeckList();
        benchmark::DoNotOptimize(list.size());
    }
}

void BM_DeckListLoad_OnePassSql(benchmark::State& state)
{
    sumPerTopDeck<7>(
        state, (QByteArray("SELECT did, ") + kOnePassColumns + " FROM cards GROUP BY did").constData());
}

// The figures the list shows, by one plain pass over `cards` (the deck list's floor): per deck
// all cards, new, ever learned, learning, mastered, learning due by the cut-off and review due;
// each top-level deck sums its tree.
void BM_DeckListLoad_ShownFiguresSql(benchmark::State& state)
{
    sumPerTopDeck<7>(state,
        "SELECT did, count(*), count(*) FILTER (WHERE queue = 0), count(*) FILTER (WHERE queue > 0), "
        "count(*) FILTER (WHERE queue != 0 AND ivl < 10), count(*) FILTER (WHERE type = 2 AND ivl >= 10), "
        "count(*) FILTER (WHERE queue = 1 AND due <= ?1), count(*) FILTER (WHERE queue = 2 AND due <= ?2) "
        "FROM cards GROUP BY did");
}

// The least a deck list needs: per deck, the new, learning and review-due cards.
void BM_DeckListLoad_MinimalCounts(benchmark::State& state)
{
    sumPerTopDeck<3>(state,
        "SELECT did, count(*) FILTER (WHERE queue = 0), count(*) FILTER (WHERE queue = 1 AND due < ?1), "
        "count(*) FILTER (WHERE queue = 2 AND due <= ?2) FROM cards GROUP BY did");
}

void BM_DeckQueues30k(benchmark::State& state)
{
    DecksService service(*fixture().db);
    for (auto _ : state) {
        QVariantMap deck = fixture().bigTree;
        const DecksModel model = service.todayDeckInfoMap(deck);
        benchmark::DoNotOptimize(model.totalCount);
    }
    QVariantMap deck = fixture().bigTree;
    state.counters["cards"] = double(service.todayDeckInfoMap(deck).totalCount);
}

void BM_DeckQueues30k_OnePassSql(benchmark::State& state)
{
    sqlite3* h = fixture().db->handle();
    QStringList ids;
    for (qint64 id : fixture().bigTreeIds)
        ids.append(QString::number(id));
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(h,
              (QByteArray("SELECT ") + kOnePassColumns + " FROM cards WHERE did IN (" + ids.join(',').toUtf8()
                  + ")")
                  .constData(),
              -1, &statement, nullptr),
        h);
    for (auto _ : state) {
        sqlite3_bind_int64(statement, 1, TimeUtil::nowSecond() + 1200);
        sqlite3_bind_int64(statement, 2, fixture().db->studyDay().index);
        sqlite3_step(statement);
        benchmark::DoNotOptimize(sqlite3_column_int64(statement, 0));
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
}

// What the home tab reads from the review log on its worker: cards ever reviewed and the days
// of study.
void BM_HomeReviewLogFigures(benchmark::State& state)
{
    DbService& db = *fixture().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(HomeStats::read(db.handle()));
}

// What the home tab's load does on the UI thread, without its widgets: the deck list and the
// colour filter (the review-log figures follow from the worker).
void BM_HomeTabLoad(benchmark::State& state)
{
    DbService& db = *fixture().db;
    DecksService service(db);
    for (auto _ : state) {
        const DecksService::DeckList list = service.loadDeckListWithNotice();
        const DeckSetStore::Listed listed = DeckSetStore::filterDecks(list.decks, {}, 0);
        benchmark::DoNotOptimize(listed.todayNewTotal);
    }
}

BENCHMARK(BM_OpenCollection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeckListLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeckListLoad_OnePassSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeckListLoad_ShownFiguresSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeckListLoad_MinimalCounts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeckQueues30k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeckQueues30k_OnePassSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeReviewLogFigures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeTabLoad)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv, generate, [] { fixture().db.reset(); });
}
