// The card grids of the deck page and the sheets over a large collection: for each screen the time
// until its first screen of cells is drawn, the longest pause of the event loop while its list is
// read and while it is scrolled to its end, and the memory of the process (now and at its peak).
// Each screen is one benchmark; run one per process (--benchmark_filter) for its own peak.
//
// The collection: BRILO_BENCH_SAMPLE names a folder made by `brilo_sample_collection --into
// <folder>` (its collection and preferences are copied into the private home, the folder is
// never written); else one deck of BRILO_BENCH_CARDS cards (10,000 by default) is generated. The
// screens work on the deck with the most cards: its cards are all made favourites and its last
// day holds a review of each card (the study record, and a 忘记 for the recent hard cards).
//
// The measures ask nothing of the screens but their widgets: a screen is drawn once a card cell
// is painted in view, at its end once the scroll bar is at its maximum and a cell is painted in
// the lower half of the view. So the same file measures a screen that builds a cell per card.
// Runs offscreen in a window of 1280 x 800.

#include "App.h"
#include "common/TimeUtil.h"
#include "page/deck/LxDeckAnswerTypeWidget.h"
#include "page/deck/LxDeckCardWidget.h"
#include "page/deck/LxDeckDetailCollectionWidget.h"
#include "page/deck/LxDeckDetailWidget.h"
#include "page/edit/LxTotalSearchCardWidget.h"
#include "service/cards/PracticeFilter.h"
#include "service/collection/DbService.h"
#include "service/collection/SqlStatement.h"

#include "BenchSupport.h"
#include "WidgetBenchmarks.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

qint64 shownDeck = 0;
qint64 deckCards = 0;

double statusMb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

void copyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::remove(target);
        if (!QFile::copy(file, target))
            bench::die(QStringLiteral("cannot copy %1").arg(file));
    }
}

void copySample()
{
    const QString sample = qEnvironmentVariable("BRILO_BENCH_SAMPLE");
    if (sample.isEmpty())
        return;
    copyFolder(sample + "/data", qEnvironmentVariable("XDG_DATA_HOME"));
    copyFolder(sample + "/config", qEnvironmentVariable("XDG_CONFIG_HOME"));
}

void generate(DbService& db, int cards)
{
    const QList<QVariantMap> model = db.rawQuery("SELECT key FROM col, json_each(col.models) LIMIT 1");
    const qint64 mid = model.isEmpty() ? 0 : model.first().value("key").toLongLong();
    const qint64 base = TimeUtil::nowMilliseconds() - 400LL * 86400000;
    SqlStatement series("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ");
    series.addNumber(cards).add(") ");
    db.transaction([&](DbService&) {
        db.execute(SqlStatement(series)
                       .add("INSERT INTO notes (id, guid, mid, mod, usn, tags, flds, sfld, csum, flags, data)"
                            " SELECT ? + i, 'b' || i, ?, 0, 0, '', '词 ' || i || char(31) || '解释 ' || i, "
                            "'词 ' || i, 0, 0, ''"
                            " FROM n")
                       .bind(base)
                       .bind(mid));
        db.execute(SqlStatement(series)
                       .add("INSERT INTO cards (id, nid, did, ord, mod, usn, type, queue, due, ivl, factor, "
                            "reps, lapses,"
                            " left, odue, odid, flags, data) SELECT ? + i, ? + i, 1, 0, 0, 0, 2, 2, 100000, "
                            "30, 2500, 1,"
                            " 0, 0, 0, 0, 0, '' FROM n")
                       .bind(base)
                       .bind(base));
    });
}

// The deck with the most cards; its favourites and its last day's reviews.
void prepare()
{
    DbService& db = app().db();
    if (qEnvironmentVariableIsEmpty("BRILO_BENCH_SAMPLE"))
        generate(db, bench::cardCount(10000));
    const QList<QVariantMap> top
        = db.rawQuery("SELECT did, count(*) AS n FROM cards GROUP BY did ORDER BY n DESC LIMIT 1");
    if (top.isEmpty())
        bench::die(QStringLiteral("no cards"));
    shownDeck = top.first().value("did").toLongLong();
    deckCards = top.first().value("n").toLongLong();
    const qint64 now = TimeUtil::nowMilliseconds();
    db.transaction([&](DbService&) {
        db.execute(SqlStatement(
            "UPDATE notes SET tags = ' marked ' WHERE id IN (SELECT nid FROM cards WHERE did = ?)")
                       .bind(shownDeck));
        // One review a card in the last day (ids spread over its last 20 hours), 忘记.
        db.execute(
            SqlStatement("INSERT OR IGNORE INTO revlog (id, cid, usn, ease, ivl, lastIvl, factor, time, type)"
                         " SELECT ? + (row_number() OVER (ORDER BY id)) * ?, id, 0, 1, 30, 10, 2500, 1000, 1"
                         " FROM cards WHERE did = ?")
                .bind(now - 20LL * 3600000)
                .bind(std::max<qint64>(1, 20LL * 3600000 / std::max<qint64>(1, deckCards)))
                .bind(shownDeck));
    });
}

// The scroll area whose viewport holds the screen's cells (the first found with a cell in it).
QAbstractScrollArea* cellArea(QWidget* page)
{
    for (LxDeckCardWidget* cell : page->findChildren<LxDeckCardWidget*>()) {
        for (QWidget* up = cell->parentWidget(); up && up != page; up = up->parentWidget()) {
            if (auto* area = qobject_cast<QAbstractScrollArea*>(up);
                area && area->viewport()->isAncestorOf(cell))
                return area;
        }
    }
    return nullptr;
}

// A cell is shown in the view's band between `from` and `to` (fractions of its height).
bool cellShown(QWidget* page, double from, double to)
{
    QAbstractScrollArea* area = cellArea(page);
    if (!area)
        return false;
    QWidget* view = area->viewport();
    const QRect band(0, int(view->height() * from), view->width(), int(view->height() * (to - from)) + 1);
    for (LxDeckCardWidget* cell : page->findChildren<LxDeckCardWidget*>()) {
        if (!cell->isVisible() || !view->isAncestorOf(cell))
            continue;
        if (QRect(cell->mapTo(view, QPoint(0, 0)), cell->size()).intersects(band))
            return true;
    }
    return false;
}

struct Screen {
    std::function<QWidget*()> make;
    // Called once the page is shown (a chip tapped, a tab chosen).
    std::function<void(QWidget*)> after;
};

void measure(benchmark::State& state, const Screen& screen)
{
    QWidget window;
    window.resize(1280, 800);
    window.show();
    const double rssBefore = statusMb("VmRSS:");
    for (auto _ : state) {
        QWidget* page = nullptr;
        QElapsedTimer clock;
        // Made from the event loop, so that whatever it does before its first screen counts as a pause.
        QTimer::singleShot(0, &window, [&] {
            clock.start();
            page = screen.make();
            page->setParent(&window);
            page->resize(window.size());
            page->show();
            if (screen.after)
                screen.after(page);
        });
        QElapsedTimer limit;
        limit.start();
        double firstMs = -1;
        const double openStall = bench::longestStallWhile([&] {
            if (!page || !cellShown(page, 0, 1))
                return limit.elapsed() < 600000;
            page->grab();
            firstMs = clock.nsecsElapsed() / 1e6;
            return false;
        });
        if (firstMs < 0) {
            state.SkipWithError("no card shown");
            delete page;
            return;
        }
        QAbstractScrollArea* area = cellArea(page);
        QScrollBar* bar = area ? area->verticalScrollBar() : nullptr;
        double scrollStall = 0;
        if (bar && bar->maximum() > 0) {
            QTimer::singleShot(0, bar, [bar] { bar->setValue(bar->maximum()); });
            limit.restart();
            scrollStall = bench::longestStallWhile([&] {
                return (bar->value() < bar->maximum() || !cellShown(page, 0.5, 1))
                    && limit.elapsed() < 600000;
            });
            page->grab();
        }
        state.counters["first_ms"] = firstMs;
        state.counters["open_pause_ms"] = openStall;
        state.counters["scroll_pause_ms"] = scrollStall;
        state.counters["cells"] = double(page->findChildren<LxDeckCardWidget*>().size());
        state.counters["rss_mb"] = statusMb("VmRSS:");
        state.counters["rss_growth_mb"] = statusMb("VmRSS:") - rssBefore;
        state.counters["peak_mb"] = statusMb("VmHWM:");
        state.counters["deck_cards"] = double(deckCards);
        delete page;
    }
}

Screen deckPageChip(int chip)
{
    return { [] { return new LxDeckDetailWidget(shownDeck); },
        [chip](QWidget* page) { static_cast<LxDeckDetailWidget*>(page)->setCardTypeIndex(chip); } };
}

void BM_DeckPageTodayCards(benchmark::State& state)
{
    measure(state, deckPageChip(LxDeckDetailWidget::TodayCards));
}
void BM_DeckPageHardCards(benchmark::State& state)
{
    measure(state, deckPageChip(LxDeckDetailWidget::HardCards));
}
void BM_DeckPageStudyRecord(benchmark::State& state)
{
    measure(state, deckPageChip(LxDeckDetailWidget::StudyRecord));
}

void BM_Favourites(benchmark::State& state)
{
    measure(state,
        { [] {
             return new LxDeckDetailCollectionWidget(QVariantMap { { "id", shownDeck } });
         },
            {} });
}

void BM_CardLinkSearch(benchmark::State& state)
{
    measure(state, { [] { return new LxTotalSearchCardWidget([](const QVariantMap&) {}); }, {} });
}

void BM_PracticeClasses(benchmark::State& state)
{
    measure(state, { [] { return new LxDeckAnswerTypeWidget(nullptr, PracticeFilter::ByAnswer); }, {} });
}

BENCHMARK(BM_DeckPageTodayCards)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeckPageHardCards)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeckPageStudyRecord)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Favourites)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardLinkSearch)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PracticeClasses)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWidgetBenchmarks(argc, argv, prepare, copySample);
}
