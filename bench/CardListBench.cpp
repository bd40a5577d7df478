// The card lists of the card pages on a large generated collection: 100,000 notes and cards
// (BRILO_BENCH_CARDS sets another count) in 40 decks, three review-log rows per card on
// average. Each list is timed for its first page (60 cards, what a grid shows first) and, for
// the plain orders, for the whole list; a list's start (its count and first page, what the pages
// open with) and a page deep in the list read after the key of the row before it. Baselines in
// the same run: one plain SQL LIKE over the notes, and the first rows of `cards` by id.

#include "common/TimeUtil.h"
#include "service/cards/CardListQuery.h"
#include "service/collection/DbService.h"

#include "BenchSupport.h"
#include "BulkInserter.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Sixty rows are what a grid shows first.
constexpr qint64 kFirstPage = 60;

// The collection stays open for every benchmark; main's teardown resets it.
struct Fixture {
    std::unique_ptr<DbService> db;
    int cards = 100000;
    QList<qint64> deckTree; // one deck and its sub-decks: a tenth of the cards
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void generate(const QString& folder)
{
    Fixture& f = fixture();
    // A positive BRILO_BENCH_CARDS replaces the 100,000. Zero, unset or unreadable keeps the
    // default.
    if (const int wanted = qEnvironmentVariableIntValue("BRILO_BENCH_CARDS"); wanted > 0)
        f.cards = wanted;
    f.db = bench::openCollection(folder + "/collection.anki2");
    DbService& db = *f.db;
    const qint64 now = TimeUtil::nowMilliseconds();
    const char* words[] = { "学习", "图书馆", "成语", "历史", "天气", "朋友", "勉強", "電車", "memory", "river" };
    // A fixed seed, so every run builds the same collection and results can be compared across
    // runs.
    QRandomGenerator random(20251214);
    // Deck ids 1000 to 1003: four of the forty decks that cards are spread over below.
    for (qint64 d = 0; d < 4; ++d)
        f.deckTree.append(1000 + d);
    db.transaction([&](DbService&) {
        bench::BulkInserter inserter(db.handle());
        const qint64 base = now - 400LL * 86400 * 1000;
        for (int i = 0; i < f.cards; ++i) {
            // Ids start 400 days back and go up by 100 ms, so card i and its note share id base +
            // 100·i.
            const qint64 id = base + i * 100LL;
            const QString word = QString::fromUtf8(words[random.bounded(10)]);
            const QByteArray front = QStringLiteral("<p>%1 第%2题</p>").arg(word).arg(i).toUtf8();
            const QByteArray fields = front + '\x1f'
                + QStringLiteral("<p>解释 %1：一段较长的答案文字，%2</p>").arg(i).arg(word).toUtf8();
            inserter.addNote(id, id / 1000 + random.bounded(1000), fields, front);
            // The roll splits the cards by queue: 0–34 give queue 0 (35%), 35–39 queue 1 (5%),
            // 40–92 queue 2 (53%), 93–94 queue 3 (2%), 95–99 queue -1 (5%).
            const int roll = random.bounded(100);
            int queue, type, ivl = 0, reps = 0, lapses = 0;
            qint64 due;
            if (roll < 35) {
                queue = 0, type = 0, due = i;
            } else if (roll < 40) {
                // Due within a day on either side of now, in seconds.
                queue = 1, type = 1, due = now / 1000 + random.bounded(-86400, 86400), reps = 1;
            } else if (roll < 93) {
                queue = 2, type = 2, ivl = 1 + random.bounded(200), due = 500 + random.bounded(-30, 200);
                reps = 3 + random.bounded(10), lapses = random.bounded(6);
            } else if (roll < 95) {
                queue = 3, type = 1, due = 500, reps = 2;
            } else {
                queue = -1, type = 2, ivl = random.bounded(30), due = 500, reps = 4;
            }
            inserter.addCard({ .id = id,
                .nid = id,
                .did = 1000 + random.bounded(40),
                .mod = id / 1000 + random.bounded(86400 * 300),
                .type = type,
                .queue = queue,
                .due = due,
                .ivl = ivl,
                .factor = 2500,
                .reps = reps,
                .lapses = lapses,
                .left = 0,
                .data = {} });
        }
        // Three reviews per card on average. cid = base + 100·k always names an existing card; k =
        // 5 gives base + 500, the id of card 5.
        for (int r = 0; r < f.cards * 3; ++r) {
            bench::BulkInserter::Review review;
            review.id = base + 1000LL * r;
            review.cid = base + 100LL * random.bounded(f.cards);
            review.ease = 1 + random.bounded(4);
            review.ivl = random.bounded(100);
            inserter.addReview(review);
        }
    });
    // Tags, flags: set in bulk afterwards (the inserter writes none).
    db.execute("UPDATE notes SET tags = CASE abs(id) % 9 WHEN 3 THEN 'HSK1' WHEN 4 THEN 'HSK2::口语' WHEN 5 THEN "
               "'marked' WHEN 6 THEN 'marked::HSK3' WHEN 7 THEN 'bookmarked' WHEN 8 THEN '日本語' ELSE '' END");
    // abs(id / 100) goes up by one from card to card, so flags cycle through 0 to 4.
    db.execute("UPDATE cards SET flags = abs(id / 100) % 5");
    // Gives SQLite's planner statistics on the generated tables before anything is timed.
    db.execute("ANALYZE");
}

// On failure the benchmark is marked skipped, and the row count is still recorded.
void expectRows(benchmark::State& state, const ResultOf<QList<QVariantMap>>& result)
{
    if (!result.ok())
        state.SkipWithError(qPrintable(result.message));
    benchmark::DoNotOptimize(result.data.size());
    state.counters["rows"] = double(result.data.size());
}

void BM_List(benchmark::State& state)
{
    CardListQuery query(*fixture().db);
    const int type = int(state.range(0)), sort = int(state.range(1));
    // With page = 0 the limit is nullopt, so the whole list is read.
    const bool firstPage = state.range(2) != 0;
    for (auto _ : state)
        expectRows(state, query.list(type, sort, false, {}, { 0, firstPage ? std::optional(kFirstPage) : std::nullopt }));
}

void BM_ListInDeck(benchmark::State& state)
{
    CardListQuery query(*fixture().db);
    for (auto _ : state)
        expectRows(state,
            query.list(int(state.range(0)), int(state.range(1)), true, CardListQuery::Scope::decks(fixture().deckTree),
                { 0, kFirstPage }));
}

void BM_Keyword(benchmark::State& state, const char* keyword)
{
    CardListQuery query(*fixture().db);
    for (auto _ : state)
        expectRows(state, query.keyword(QString::fromUtf8(keyword), CardListQuery::All, {}, { 0, kFirstPage }));
}

void BM_Funnel(benchmark::State& state, FunnelChoice choice)
{
    CardListQuery query(*fixture().db);
    for (auto _ : state)
        expectRows(state, query.funnel(choice, TimeUtil::nowMilliseconds(), {}, { 0, kFirstPage }));
}

// The count and the first page, as a page opens the list.
void BM_Start(benchmark::State& state)
{
    CardListQuery query(*fixture().db);
    const auto spec = CardListSpec::listing(int(state.range(0)), int(state.range(1)), state.range(2) != 0, {});
    for (auto _ : state) {
        const auto start = query.start(spec, kFirstPage);
        if (!start.ok())
            state.SkipWithError(qPrintable(start.message));
        state.counters["rows"] = double(start.data.count);
    }
}

// A page at 90% of the list, read after the key of the row before it.
void BM_DeepPage(benchmark::State& state)
{
    CardListQuery query(*fixture().db);
    const auto spec = CardListSpec::listing(int(state.range(0)), int(state.range(1)), false, {});
    // For 100,000 cards, at = 90,000. The row at offset 89,999 is read untimed, and its key starts
    // the timed page, which then needs no offset.
    const qint64 at = qint64(fixture().cards * 0.9);
    const auto before = query.page(spec, { at - 1, 1 });
    if (!before.ok() || before.data.keys.isEmpty()) {
        state.SkipWithError("no row before the page");
        return;
    }
    for (auto _ : state)
        expectRows(state, ResultOf<QList<QVariantMap>>::success(query.page(spec, { 0, kFirstPage }, before.data.keys.first()).data.rows));
}

void BM_KeywordStart(benchmark::State& state, const char* keyword)
{
    CardListQuery query(*fixture().db);
    const auto spec = CardListSpec::ofKeyword(QString::fromUtf8(keyword), CardListQuery::All, {});
    for (auto _ : state) {
        const auto start = query.start(spec, kFirstPage, 2000);
        if (!start.ok())
            state.SkipWithError(qPrintable(start.message));
        state.counters["rows"] = double(start.data.count);
    }
}

void BM_PlainLike(benchmark::State& state, const char* keyword)
{
    // A plain substring match over the raw fields, the baseline beside the keyword searches.
    const QString pattern = QStringLiteral("%") + QString::fromUtf8(keyword) + QStringLiteral("%");
    for (auto _ : state) {
        const auto rows = fixture().db->rawQuery("SELECT id FROM notes WHERE flds LIKE ?", { pattern });
        state.counters["rows"] = double(rows.size());
    }
}

void BM_PlainFirstRows(benchmark::State& state)
{
    for (auto _ : state)
        expectRows(state, ResultOf<QList<QVariantMap>>::success(fixture().db->rawQuery("SELECT * FROM cards ORDER BY id LIMIT 60")));
}

// type, sort, first page only
BENCHMARK(BM_List)
    ->ArgNames({ "type", "sort", "page" })
    ->Args({ 0, 0, 1 })
    ->Args({ 0, 4, 1 })
    ->Args({ 0, 1, 1 })
    ->Args({ 0, 3, 1 })
    ->Args({ 0, 5, 1 })
    ->Args({ 4, 6, 1 })
    ->Args({ 1, 0, 1 })
    ->Args({ 1, 4, 1 })
    ->Args({ 0, 0, 0 })
    ->Args({ 0, 4, 0 })
    ->Unit(benchmark::kMillisecond);
// In the deck tree, the first page only.
BENCHMARK(BM_ListInDeck)->ArgNames({ "type", "sort" })->Args({ 0, 4 })->Args({ 0, 1 })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keyword, common_word, "学习")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keyword, no_match, "没有这个词")->Unit(benchmark::kMillisecond);
// This card exists only when more than 77,777 cards are generated.
BENCHMARK_CAPTURE(BM_Keyword, one_card, "第77777题")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keyword, tag, "#HSK2")->Unit(benchmark::kMillisecond);
// type, sort, descending
BENCHMARK(BM_Start)
    ->ArgNames({ "type", "sort", "desc" })
    ->Args({ 0, 0, 0 })
    ->Args({ 0, 3, 0 })
    ->Args({ 0, 3, 1 })
    ->Args({ 0, 4, 0 })
    ->Args({ 1, 4, 0 })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeepPage)->ArgNames({ "type", "sort" })->Args({ 0, 0 })->Args({ 0, 3 })->Args({ 0, 1 })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeywordStart, one_card, "第77777题")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeywordStart, common_word, "学习")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlainLike, one_card, "第77777题")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFirstRows)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Funnel, favourites, FunnelChoice { .collectIndex = 2 })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Funnel, lapses_flag_mastered, FunnelChoice { .lapsesIndex = 2, .graspIndex = 3, .flagIndex = 2 })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Funnel, forgot_once_not_collected, FunnelChoice { .answerIndex = 1, .collectIndex = 1 })
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The teardown closes the collection before the process ends.
    return bench::runBenchmarks(argc, argv, generate, [] { fixture().db.reset(); });
}
