// Two screens opened by a click, timed until they are drawn with their data, over a generated
// collection of 300,000 cards and 1,000,000 reviews (BRILO_BENCH_CARDS sets the cards; the review
// log keeps its proportion). The collection is made as a user's is: filled, never analysed by
// hand, then opened by the program's own start, so whatever the program does to a collection it
// opens is part of the picture. Runs offscreen in a window of 1280 x 800 with the program's look.
//
// - The card search page: a click on a button that pushes it as the home screen's search does,
//   until the first cell of the grid has been painted with its card; its first open in the
//   process on its own.
// - The statistics tab: a click on a tab button that puts the page in place as the tab shell does,
//   until the overview's first headline has been painted with the figures of the whole log.
// Baselines in the same run: the search page's list query alone, the statistics read alone
// (the review log read on a reader connection and summed, as the page's worker does), and that
// read as the page runs it (a reader job: a worker thread and a connection of its own).
//
// The window is the program's own (the host's MainWindow), so it draws as the program's does:
// under an X server (QT_QPA_PLATFORM=xcb) it is composed with GL where the GL is a GPU and stays
// raster on a software rasteriser; BRILO_GL_COMPOSITION=1 composes it with GL there too.

#include "App.h"
#include "MainWindow.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "component/AppLook.h"
#include "component/Navigator.h"
#include "page/data/LxDataRelogWidget.h"
#include "page/data/LxDataStudyInfoWidget.h"
#include "page/deck/CardGridView.h"
#include "page/deck/LxDeckSeachWidget.h"
#include "service/cards/CardListQuery.h"
#include "service/cards/CardRows.h"
#include "service/collection/CollectionFile.h"
#include "service/collection/DbService.h"
#include "service/collection/PlannerStats.h"
#include "service/collection/ReaderThreads.h"
#include "service/stats/ReviewScopeReader.h"

#include "BenchSupport.h"
#include "BulkInserter.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kDefaultCards = 300000;
constexpr qint64 kOtherDeck = 1700000000001;

int generatedReviews = 0;

// Fills the collection file the program is about to open: notes with Chinese and Latin text, their
// cards in two decks, half of them in review, and about a year of reviews.
void generate(const QString& path)
{
    const bench::StudyYear year = bench::studyYear(kDefaultCards);
    generatedReviews = year.reviews;
    std::unique_ptr<DbService> db = bench::openCollection(path);
    const char* words[] = { "学习", "图书馆", "成语", "历史", "天气", "朋友", "勉強", "電車", "memory", "river" };
    QRandomGenerator random(20261215);
    const qint64 firstCard = year.now - 500LL * 86400 * 1000;
    db->transaction([&](DbService&) {
        bench::BulkInserter inserter(db->handle());
        for (int i = 0; i < year.cards; ++i) {
            const qint64 id = firstCard + i;
            const QString word = QString::fromUtf8(words[random.bounded(10)]);
            const QByteArray front = QStringLiteral("<p>%1 第%2题</p>").arg(word).arg(i).toUtf8();
            const QByteArray fields = front + '\x1f' + QStringLiteral("<p>解释 %1：%2</p>").arg(i).arg(word).toUtf8();
            inserter.addNote(id, id / 1000, fields, front);
            const bool review = random.bounded(2) == 0;
            inserter.addCard({ .id = id,
                .nid = id,
                .did = i % 3 == 0 ? kOtherDeck : 1,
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
        inserter.addRandomReviews(random, year.reviews, year.firstReviewId, year.spacingMs, firstCard, year.cards);
    });
    db->execute("PRAGMA wal_checkpoint(TRUNCATE)");
    db->close();
}

// The window the screens are shown in, as the program's: 1280 x 800, a navigator over a first page
// that holds the two buttons and the tab page's place.
struct Window {
    MainWindow window;
    Navigator* navigator = nullptr;
    QWidget* home = nullptr;
    QPushButton* search = nullptr;
    QPushButton* statsTab = nullptr;
    QStackedWidget* tabPage = nullptr;
    LxDataRelogWidget* stats = nullptr;

    Window()
    {
        window.resize(1280, 800);
        navigator = new Navigator;
        window.engineView()->layout()->addWidget(navigator);
        home = new QWidget;
        auto* column = new QVBoxLayout(home);
        column->setContentsMargins(0, 0, 0, 0);
        search = new QPushButton(QStringLiteral("搜索"));
        statsTab = new QPushButton(QStringLiteral("统计"));
        tabPage = new QStackedWidget;
        tabPage->addWidget(new QWidget);
        // A heading in the semi-bold type of the home screen's, whose fonts the program has
        // loaded before any click.
        auto* heading = new QLabel(QStringLiteral("记忆库列表 Decks"));
        heading->setStyleSheet("font-size: 18px; font-weight: 600;");
        column->addWidget(heading);
        column->addWidget(search);
        column->addWidget(statsTab);
        column->addWidget(tabPage, 1);
        navigator->push(home);
        // What the home screen's search button does.
        QObject::connect(search, &QPushButton::clicked, home,
            [this] { app().routerPush(home, new LxDeckSeachWidget(std::nullopt)); });
        // What the tab shell does when the statistics tab is chosen: a fresh page in place of the
        // one shown.
        QObject::connect(statsTab, &QPushButton::clicked, home, [this] {
            QWidget* shown = tabPage->currentWidget();
            tabPage->removeWidget(shown);
            shown->deleteLater();
            stats = new LxDataRelogWidget;
            tabPage->addWidget(stats);
            tabPage->setCurrentWidget(stats);
        });
        window.show();
    }
};

Window& window()
{
    static Window* w = new Window;
    return *w;
}

// Notes that `objectName` was painted while `ready` held: the screen showed its data.
class PaintWatch : public QObject
{
public:
    PaintWatch(QString objectName, std::function<bool()> ready)
        : m_name(std::move(objectName))
        , m_ready(std::move(ready))
    {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    bool drawn() const { return m_drawn; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_drawn && event->type() == QEvent::Paint && watched->objectName() == m_name && m_ready())
            m_drawn = true;
        return false;
    }

private:
    QString m_name;
    std::function<bool()> m_ready;
    bool m_drawn = false;
};

// Turns the event loop as the window does until the watch saw the screen drawn; false after a
// minute without it. The thread sleeps until an event comes, as the program's does: spinning
// here would take a core from the worker that reads.
bool waitUntilDrawn(const PaintWatch& watch)
{
    const QDeadlineTimer deadline(60000);
    QTimer wake; // so that the deadline is looked at while nothing else happens
    wake.start(500);
    while (!watch.drawn()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// What the last case left (a page closed, its cells) is gone before the next click.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

LxDeckSeachWidget* searchPageOnTop()
{
    return qobject_cast<LxDeckSeachWidget*>(window().navigator->top());
}

// The first open of the search page in the process: what the first click costs beyond the
// others (plugins and resources loaded on first use). One click per process: run it alone, once
// per fresh process (--benchmark_filter=FirstOpen), as docs/benchmarks.md shows.
// Clicks the home's search button and waits until the page has drawn its first card.
bool clickSearchAndWaitForItsFirstCard(Window& w, benchmark::State& state)
{
    PaintWatch watch(QStringLiteral("cardCell_0"), [] {
        LxDeckSeachWidget* page = searchPageOnTop();
        return page && page->grid()->cellAt(0) != nullptr;
    });
    w.search->click();
    if (waitUntilDrawn(watch))
        return true;
    state.SkipWithError("the search page never drew its first card");
    return false;
}

void BM_SearchPageFirstOpen(benchmark::State& state)
{
    static bool opened = false;
    Window& w = window();
    for (auto _ : state) {
        if (opened) {
            state.SkipWithError("not the first open in this process");
            break;
        }
        opened = true;
        if (!clickSearchAndWaitForItsFirstCard(w, state))
            break;
        state.PauseTiming();
        app().routerPop(searchPageOnTop());
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SearchPageFirstOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_SearchPageClickToDrawn(benchmark::State& state)
{
    Window& w = window();
    qint64 rows = 0;
    for (auto _ : state) {
        if (!clickSearchAndWaitForItsFirstCard(w, state))
            break;
        state.PauseTiming();
        LxDeckSeachWidget* page = searchPageOnTop();
        rows = page->cards()->size();
        app().routerPop(page);
        settle();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_SearchPageClickToDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StatisticsTabClickToDrawn(benchmark::State& state)
{
    Window& w = window();
    qint64 reviews = 0;
    for (auto _ : state) {
        PaintWatch watch(QStringLiteral("headline0"), [&w] {
            return w.stats && !w.stats->isLoading() && w.stats->infoPage()->overview().scopeRows == generatedReviews;
        });
        w.statsTab->click();
        if (!waitUntilDrawn(watch)) {
            state.SkipWithError("the statistics tab never drew its figures");
            break;
        }
        state.PauseTiming();
        reviews = w.stats->infoPage()->overview().scopeRows;
        // The workers of the tabs that cover the whole collection end before the next click.
        ReaderThreads::waitForAll();
        settle();
        state.ResumeTiming();
    }
    state.counters["reviews"] = double(reviews);
}
BENCHMARK(BM_StatisticsTabClickToDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

// The search page's first list alone: its count and first page, on the program's connection.
void BM_SearchQuery(benchmark::State& state)
{
    const CardListSpec spec = CardListSpec::listing(CardListQuery::All, 0, false, CardListScope::whole());
    for (auto _ : state) {
        const auto start = CardListQuery(app().db()).start(spec, CardRows::kPageSize);
        if (!start.ok()) {
            state.SkipWithError("the list could not be read");
            break;
        }
        benchmark::DoNotOptimize(start);
    }
}
BENCHMARK(BM_SearchQuery)->Unit(benchmark::kMillisecond);

// The statistics tab's read alone: the whole review log on a reader connection, summed.
void BM_StatisticsRead(benchmark::State& state)
{
    const std::unique_ptr<DbService> reader = CollectionFile::openReader(app().db().path()).data;
    if (!reader) {
        state.SkipWithError("cannot open a reader");
        return;
    }
    for (auto _ : state) {
        const std::optional<ReviewScope> scope = ReviewScopeReader::read(reader->handle(), std::nullopt);
        if (!scope || scope->log.rows != generatedReviews) {
            state.SkipWithError("the review log was not read whole");
            break;
        }
        benchmark::DoNotOptimize(scope);
    }
}
BENCHMARK(BM_StatisticsRead)->Unit(benchmark::kMillisecond);

// The statistics tab's read as the page starts it: a reader job on a worker thread with a
// connection of its own, its result handed back to the window's thread. What the click adds
// beyond this is the page itself.
void BM_StatisticsReaderJob(benchmark::State& state)
{
    QObject context;
    for (auto _ : state) {
        bool done = false;
        bool whole = false;
        ReviewScopeReader::inBackground<ReviewScope>(
            app().db().path(), &context,
            [](sqlite3* handle) { return ReviewScopeReader::read(handle, std::nullopt); },
            [&](std::optional<ReviewScope> scope) {
                done = true;
                whole = scope && scope->log.rows == generatedReviews;
            });
        const QDeadlineTimer deadline(60000);
        QTimer wake;
        wake.start(500);
        while (!done && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!whole) {
            state.SkipWithError("the review log was not read whole");
            break;
        }
    }
    ReaderThreads::waitForAll();
}
BENCHMARK(BM_StatisticsReaderJob)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + "/brilo-bench-XXXXXX");
    bench::usePrivateHome(home.path());
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName("BriloBench");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    AppLook::apply(application);

    // The program loads its texts at its start, before the first page.
    Translations::load(QStringLiteral("en"));

    std::fprintf(stderr, "generating the collection...\n");
    const QString path = CollectionFile::getUserDatabasePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    generate(path);
    // The program's start over the collection the user has; what it starts in the background
    // ends before the clock runs.
    app().init();
    if (!app().hasDb())
        bench::die(QStringLiteral("cannot open the collection"));
    // As the tab shell does at the start.
    PlannerStats::refreshInBackground(app().db().path(), qApp, [] { PlannerStats::reload(app().db().handle()); });
    ReaderThreads::waitForAll();
    settle();
    window();
    settle();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete &window();
    app().closeDb();
    return 0;
}
