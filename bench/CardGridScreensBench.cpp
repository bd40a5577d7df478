// The card grids of the deck page and the sheets over a large collection: for each screen the time
// until its first screen of cells is drawn, the longest pause of the event loop while its list is
// read and while it is scrolled to its end, and the memory of the process (now and at its peak).
// Each screen is one benchmark; run one per process (--benchmark_filter) for its own peak.
//
// The collection: BRILO_BENCH_HOME names a folder made by `brilo_sample_collection --into
// <folder>` (its user folder is copied into the private home, the folder is never written);
// else one deck of BRILO_BENCH_CARDS cards (10,000 by default) is generated. The screens work on the deck
// with the most cards: its cards are all made favourites and its last day holds a review of each card (the
// study record, and a 忘记 for the recent hard cards).
//
// The measures ask nothing of the screens but their widgets: a screen is drawn once a card cell
// is painted in view, at its end once the scroll bar is at its maximum and a cell is painted in
// view (the cells of the rows before are gone once the view jumps, and the last rows' cells come
// once those rows are read; a grid of wide slots, as the back-links', may show its last row at
// the top of the view with room below). So the same file measures a screen that builds a cell per card.
// make_ms is the time the screen's constructor took (part of open_pause_ms). Runs offscreen in a
// window of 1280 x 800.

#include "App.h"
#include "common/TimeUtil.h"
#include "page/card/CardAtWidget.h"
#include "page/deck/LxDeckAnswerTypeWidget.h"
#include "page/deck/LxDeckCardWidget.h"
#include "page/deck/LxDeckDetailCollectionWidget.h"
#include "page/deck/LxDeckDetailWidget.h"
#include "page/edit/LxTotalSearchCardWidget.h"
#include "service/cards/BackLinkCards.h"
#include "service/cards/CardLinkIndex.h"
#include "service/cards/PracticeFilter.h"
#include "service/collection/DbService.h"
#include "service/collection/SqlStatement.h"

#include "BenchSupport.h"
#include "WidgetBenchmarks.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

qint64 shownDeck = 0;
qint64 deckCards = 0;

void copySample()
{
    const QString sample = qEnvironmentVariable("BRILO_BENCH_HOME");
    if (!sample.isEmpty())
        bench::copySampleUserFolder(sample);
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
    if (qEnvironmentVariableIsEmpty("BRILO_BENCH_HOME"))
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

// The scroll area whose viewport holds the screen's shown cells (the first found with a visible
// cell in it: a sheet of tabs keeps the cells of the tab not shown).
QAbstractScrollArea* cellArea(QWidget* page)
{
    for (LxDeckCardWidget* cell : page->findChildren<LxDeckCardWidget*>()) {
        if (!cell->isVisible())
            continue;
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
    // The window is exposed and painted before the clock starts: in the program the window stands
    // long before a screen is made in it, and its own first paint is no part of the screen's.
    QElapsedTimer exposing;
    exposing.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && exposing.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
    const double rssBefore = bench::statusMegabytes("VmRSS");
    for (auto _ : state) {
        QWidget* page = nullptr;
        QElapsedTimer clock;
        double makeMs = 0;
        // Made from the event loop, so that whatever it does before its first screen counts as a pause.
        QTimer::singleShot(0, &window, [&] {
            clock.start();
            page = screen.make();
            makeMs = clock.nsecsElapsed() / 1e6;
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
                return (bar->value() < bar->maximum() || !cellShown(page, 0, 1)) && limit.elapsed() < 600000;
            });
            page->grab();
        }
        state.counters["make_ms"] = makeMs;
        state.counters["first_ms"] = firstMs;
        state.counters["open_pause_ms"] = openStall;
        state.counters["scroll_pause_ms"] = scrollStall;
        state.counters["cells"] = double(page->findChildren<LxDeckCardWidget*>().size());
        state.counters["rss_mb"] = bench::statusMegabytes("VmRSS");
        state.counters["rss_growth_mb"] = bench::statusMegabytes("VmRSS") - rssBefore;
        state.counters["peak_mb"] = bench::statusMegabytes("VmHWM");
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

// A card of the deck linked from 12,000 of its notes, whose sheet lists the first 10,000 cards.
// The card view has gathered the collection's links when it showed the card, so that is done
// before the clock starts.
qint64 linkedCard()
{
    DbService& db = app().db();
    const QList<QVariantMap> first = db.rawQuery(
        SqlStatement("SELECT id, nid FROM cards WHERE did = ? ORDER BY id LIMIT 1").bind(shownDeck));
    if (first.isEmpty())
        bench::die(QStringLiteral("no cards"));
    const qint64 card = first.first().value("id").toLongLong();
    db.execute(
        SqlStatement("UPDATE notes SET flds = flds || ? WHERE id IN (SELECT nid FROM cards WHERE did = ?"
                     " AND nid != ? ORDER BY nid LIMIT 12000)")
            .bind(QStringLiteral("<span class=\"qv-card\" data-card-id=\"%1\">@link</span>").arg(card))
            .bind(shownDeck)
            .bind(first.first().value("nid").toLongLong()));
    CardLinkIndex::notesLinkingTo(db, card);
    return card;
}

// The back-links as the card view hands them to the sheet when a link in the card is tapped: the
// notes found through the link index, their cards read a page at a time.
void BM_BackLinks(benchmark::State& state)
{
    const qint64 card = linkedCard();
    measure(state,
        { [card] { return new CardAtWidget({}, BackLinkCards::of(app().db(), card), 0); },
            [](QWidget* sheet) { static_cast<CardAtWidget*>(sheet)->selectTab(1); } });
}

// The back-links as the link counter hands them to the sheet: the view card's 10,000 rows at hand.
void BM_BackLinksAtHand(benchmark::State& state)
{
    auto rows = std::make_shared<QVariantList>();
    for (const QVariantMap& row : app().db().rawQuery(
             SqlStatement("SELECT * FROM cards WHERE did = ? ORDER BY id LIMIT 10000").bind(shownDeck)))
        rows->append(row);
    measure(state,
        { [rows] { return new CardAtWidget({}, *rows, 0); },
            [](QWidget* sheet) { static_cast<CardAtWidget*>(sheet)->selectTab(1); } });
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
BENCHMARK(BM_BackLinks)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackLinksAtHand)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PracticeClasses)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWidgetBenchmarks(argc, argv, prepare, {}, copySample);
}
