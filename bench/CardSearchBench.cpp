// The card search page on a generated collection of 10,000 cards (BRILO_BENCH_CARDS sets another
// count): opening it over the whole collection, a keyword search (read on a worker) and the sort
// by note change, each timed until the first cells of the grid are shown (the keyword search also
// alone, to the count and first rows it hands the page); a scroll by a screen
// until its cells are shown (their pages read on a worker); "全选" until every id is selected.
// The baseline in the same run: a plain SQL LIKE over the notes. Runs offscreen in a window of
// 480 x 820. The keyword that finds one card names the card at 7/9 of the collection, so every
// size has exactly one.

#include "App.h"
#include "common/TimeUtil.h"
#include "page/deck/CardBatchController.h"
#include "page/deck/CardGridView.h"
#include "page/deck/LxDeckSeachWidget.h"
#include "service/cards/CardListQuery.h"
#include "service/cards/CardRows.h"
#include "service/collection/CollectionFile.h"
#include "service/collection/DbService.h"

#include "BenchSupport.h"
#include "BulkInserter.h"
#include "WidgetBenchmarks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

int generatedCards = 0;

// The question number only the card at 7/9 of the collection has.
QString oneCardKeyword()
{
    return QStringLiteral("第%1题").arg(qint64(generatedCards) * 7 / 9);
}

// Resident memory of the process in MB, from /proc.
double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 / (1024 * 1024) : 0;
}

void generate(int cards)
{
    DbService& db = app().db();
    db.deleteRows("cards");
    const qint64 now = TimeUtil::nowMilliseconds();
    const char* words[] = { "学习", "图书馆", "成语", "历史", "天气", "朋友", "勉強", "電車", "memory", "river" };
    QRandomGenerator random(20251214);
    db.transaction([&](DbService&) {
        bench::BulkInserter inserter(db.handle());
        const qint64 base = now - 400LL * 86400 * 1000;
        for (int i = 0; i < cards; ++i) {
            const qint64 id = base + i * 100LL;
            const QString word = QString::fromUtf8(words[random.bounded(10)]);
            const QByteArray front = QStringLiteral("<p>%1 第%2题</p>").arg(word).arg(i).toUtf8();
            const QByteArray fields = front + '\x1f' + QStringLiteral("<p>解释 %1：%2</p>").arg(i).arg(word).toUtf8();
            inserter.addNote(id, id / 1000, fields, front);
            const bool review = random.bounded(2) == 0;
            inserter.addCard({ .id = id,
                .nid = id,
                .did = 1,
                .mod = id / 1000,
                .type = review ? 2 : 0,
                .queue = review ? 2 : 0,
                .due = review ? 500 : i,
                .ivl = review ? 1 + random.bounded(200) : 0,
                .factor = 2500,
                .reps = review ? 3 : 0,
                .lapses = 0,
                .left = 0,
                .data = {} });
        }
    });
    db.execute("ANALYZE");
    generatedCards = cards;
}

// Until the search is answered and the grid shows a cell for the first row (or the list is empty).
// The thread sleeps until an answer is posted, as the program's would: spinning here would take a
// core from the worker that searches.
void waitForFirstCells(LxDeckSeachWidget& page)
{
    while (page.isSearching() || (!page.cards()->isEmpty() && !page.grid()->cellAt(0)))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void expectRows(benchmark::State& state, LxDeckSeachWidget& page)
{
    state.counters["rows"] = double(page.cards()->size());
    // The rows the page holds: a page or a few, whatever the size of the collection.
    state.counters["held"] = double(page.cards()->heldRows());
}

void BM_OpenWholeCollection(benchmark::State& state)
{
    for (auto _ : state) {
        LxDeckSeachWidget page;
        page.resize(480, 820);
        page.show();
        waitForFirstCells(page);
        expectRows(state, page);
        if (page.cards()->size() != generatedCards)
            state.SkipWithError("the page does not count every card");
    }
    state.counters["rss_mb"] = residentMb();
}

// One screen further down the list each time (back to the top at its end), until every row in
// view has its cell: a page read on a worker every few screens.
void BM_ScrollScreen(benchmark::State& state)
{
    LxDeckSeachWidget page;
    page.resize(480, 820);
    page.show();
    waitForFirstCells(page);
    QScrollBar* bar = page.grid()->verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
        while (page.cards()->pendingPages() > 0)
            QCoreApplication::processEvents();
        const auto [first, last] = page.grid()->shownRange();
        if (first < 0 || !page.grid()->cellAt(last)) {
            state.SkipWithError("a screen without its cells");
            break;
        }
    }
    expectRows(state, page);
}

// "全选" over the whole collection: every id read on a worker and selected.
void BM_SelectAll(benchmark::State& state)
{
    LxDeckSeachWidget page;
    page.resize(480, 820);
    page.show();
    waitForFirstCells(page);
    page.setSelectionMode(true);
    for (auto _ : state) {
        page.batch()->selectAll();
        while (page.batch()->isReadingIds())
            QCoreApplication::processEvents();
        if (page.batch()->selection().ids().size() != page.cards()->size()) {
            state.SkipWithError("not every card was selected");
            break;
        }
        state.PauseTiming();
        page.batch()->selectAll(); // 反选
        state.ResumeTiming();
    }
}

void BM_SortByNoteMod(benchmark::State& state)
{
    LxDeckSeachWidget page;
    page.resize(480, 820);
    page.show();
    waitForFirstCells(page);
    bool descending = false;
    for (auto _ : state) {
        // The sort, then the other direction: both walk the note index from their end.
        if (page.sortIndex() != CardListQuery::ByNoteMod)
            page.setSortIndex(CardListQuery::ByNoteMod);
        else
            page.toggleSortOrder();
        descending = !descending;
        waitForFirstCells(page);
        expectRows(state, page);
    }
}

// The keyword of a case: a fixed word, or the one that finds exactly one card at this size.
QString keywordOf(const char* keyword)
{
    return keyword ? QString::fromUtf8(keyword) : oneCardKeyword();
}

// The baseline of a keyword search: one plain LIKE over the notes.
void BM_PlainLike(benchmark::State& state, const char* keyword)
{
    const QString pattern = QStringLiteral("%") + keywordOf(keyword) + QStringLiteral("%");
    for (auto _ : state) {
        const auto rows = app().db().rawQuery("SELECT id FROM notes WHERE flds LIKE ?", { pattern });
        state.counters["rows"] = double(rows.size());
        if (!keyword && rows.size() != 1) {
            state.SkipWithError("the one-card keyword does not find exactly one note");
            break;
        }
    }
}

// The search alone, to its result: the count and first rows the page is handed, read here on a
// read-only connection of the kind the page's worker uses, without the page or the hand-over.
void BM_KeywordSearch(benchmark::State& state, const char* keyword)
{
    const std::unique_ptr<DbService> reader = CollectionFile::openReader(app().db().path()).data;
    if (!reader) {
        state.SkipWithError("cannot open a reader");
        return;
    }
    const CardListSpec spec = CardListSpec::ofKeyword(keywordOf(keyword), CardListQuery::All, {});
    for (auto _ : state) {
        // As the page asks: a page of rows, or every row when at most 2,000 cards match.
        const auto start = CardListQuery(*reader).start(spec, CardRows::kPageSize, 2000);
        state.counters["rows"] = double(start.data.count);
        if (!start.ok() || (!keyword && start.data.count != 1)) {
            state.SkipWithError("the one-card keyword does not find exactly one card");
            break;
        }
    }
}

void BM_Keyword(benchmark::State& state, const char* keyword)
{
    LxDeckSeachWidget page;
    page.resize(480, 820);
    page.show();
    waitForFirstCells(page);
    const QString text = keywordOf(keyword);
    for (auto _ : state) {
        page.searchWithKeyWord(text);
        waitForFirstCells(page);
        expectRows(state, page);
        if (!keyword && page.cards()->size() != 1) {
            state.SkipWithError("the one-card keyword does not find exactly one card");
            break;
        }
    }
}

BENCHMARK(BM_OpenWholeCollection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAll)->Unit(benchmark::kMillisecond);
// The page waits for a worker: its cases run for a time of the clock, not of this thread's CPU.
BENCHMARK_CAPTURE(BM_Keyword, common_word, "学习")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Keyword, one_card, nullptr)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_KeywordSearch, one_card, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlainLike, one_card, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByNoteMod)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keyword, every_card, "题")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_KeywordSearch, common_word, "学习")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeywordSearch, every_card, "题")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWidgetBenchmarks(argc, argv, [] {
        const int wanted = qEnvironmentVariableIntValue("BRILO_BENCH_CARDS");
        std::fprintf(stderr, "generating the collection...\n");
        generate(wanted > 0 ? wanted : 10000);
    });
}
