// The card list screens over a deck of 150,000 cards lying directly in it and one of 150,000 in
// 100 sub-decks, in the program's window (1280 x 800, offscreen unless QT_QPA_PLATFORM says
// otherwise). For each screen of the table below, one iteration:
// - opens what the screen lies on (the deck page, a chip, the tree) and lets it settle; that is
//   not timed, and the memory is measured from there;
// - times the user's action (a tap on the tab, a chip, an expand arrow) until the first cell of
//   the screen's grid has been painted with its card: `first_ms` (the iteration's time);
// - records the longest time the window's thread did not turn its event loop from the tap until
//   the list is read (`read_pause_ms`), and while the grid is scrolled to its end in 20 steps,
//   each waiting for its rows (`scroll_pause_ms`);
// - the peak resident memory above what the process held before the tap (`peak_mb`).
//
// The collection: BRILO_BENCH_HOME names a folder made by
//   brilo_sample_collection --into <folder> --history 30 --sub-decks 100 37500
// (used on a copy; 300,040 cards: 中文词汇 of 150,000 cards, 日本語の単語 of 150,000 in 100
// sub-decks, 每日复习 of 40 with 30 days of reviews). Without it a collection of the same shape is
// generated, with BRILO_BENCH_CARDS cards in all (300,000 by default; the smoke run's few).
//
// More screens: add an entry to `screens()` with its deck, its preparation and its tap. Last,
// `batch_suspend_whole_deck` times a batch action over the whole flat deck (runBatchOverDeck).

#include "App.h"
#include "MainWindow.h"
#include "common/Translations.h"
#include "component/AppLook.h"
#include "component/Navigator.h"
#include "page/deck/CardBatchController.h"
#include "page/deck/CardGridView.h"
#include "page/deck/LxDeckCardWidget.h"
#include "page/deck/LxDeckDetailDckTitleWidget.h"
#include "page/deck/LxDeckDetailMenuWidget.h"
#include "page/deck/LxDeckDetailWidget.h"
#include "service/cards/CardRows.h"
#include "service/collection/CollectionFile.h"
#include "service/collection/DbService.h"
#include "service/collection/ReaderThreads.h"
#include "service/decks/DecksService.h"

#include "BenchSupport.h"
#include "BulkInserter.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

const QString kFlatDeck = QStringLiteral("中文词汇");
const QString kTreeDeck = QStringLiteral("日本語の単語");
constexpr int kSubDecks = 100;
constexpr int kDefaultCards = 300000;

// Fills the open collection with the sample's shape: half the cards directly in the flat deck,
// half in the sub-decks of the other, new, learning, review, suspended and hard cards mixed,
// and a review of every fourth card.
void generate()
{
    const int cards = bench::cardCount(kDefaultCards);
    DbService& db = app().db();
    DecksService decks(db);
    const qint64 flat = decks.createDecks(kFlatDeck, QString()).data.value("id").toLongLong();
    decks.createDecks(kTreeDeck, QString());
    QList<qint64> parts;
    for (int i = 0; i < kSubDecks; ++i)
        parts.append(
            decks.createDecks(QStringLiteral("第%1课").arg(i + 1), kTreeDeck).data.value("id").toLongLong());
    if (flat == 0 || parts.contains(0))
        bench::die(QStringLiteral("cannot create the decks"));
    const qint64 first = 1600000000000;
    db.transaction([&](DbService& inDb) {
        bench::BulkInserter inserter(inDb.handle());
        for (int i = 0; i < cards; ++i) {
            const qint64 id = first + i;
            const QByteArray front = QStringLiteral("学习 %1").arg(i).toUtf8();
            inserter.addNote(id, id / 1000, front + '\x1f' + QByteArray("xué xí"), front);
            const int kind = i % 5;
            const bool inTree = i >= cards / 2;
            inserter.addCard({ .id = id,
                .nid = id,
                .did = inTree ? parts[(i - cards / 2) * kSubDecks / (cards - cards / 2)] : flat,
                .mod = id / 1000,
                .type = kind == 0 ? 0 : (kind == 1 ? 1 : 2),
                .queue = kind == 0 ? 0 : (kind == 1 ? 1 : (kind == 3 ? -1 : 2)),
                .due = kind == 0 ? i : 100,
                .ivl = kind == 0 ? 0 : (kind == 1 ? 1 : 30),
                .factor = 2500,
                .reps = kind == 0 ? 0 : 3,
                .lapses = kind == 4 ? 4 : 0,
                .left = 0,
                .data = {} });
            if (i % 4 == 0)
                inserter.addReview({ .id = first + 100000000 + i,
                    .cid = id,
                    .ease = 3,
                    .ivl = 30,
                    .lastIvl = 10,
                    .type = 1 });
        }
    });
}

qint64 deckIdNamed(const QString& name)
{
    for (const QVariant& deck : DecksService(app().db()).getAllDecks())
        if (deck.toMap().value("name").toString() == name)
            return deck.toMap().value("id").toLongLong();
    bench::die(QStringLiteral("no deck %1").arg(name));
}

struct Window {
    MainWindow window;
    Navigator* navigator = nullptr;

    Window()
    {
        window.resize(1280, 800);
        navigator = new Navigator;
        window.engineView()->layout()->addWidget(navigator);
        navigator->push(new QWidget);
        window.show();
    }
};

Window& window()
{
    static Window* w = new Window;
    return *w;
}

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Turns the event loop as the window does (a 1 ms timer keeps it turning) until `done`, and
// returns the longest time between two turns in ms, counted from `since`; a negative value when
// `done` did not come within a minute.
double longestPauseUntil(const std::function<bool()>& done, QElapsedTimer& since)
{
    QTimer tick;
    tick.start(1);
    double longest = 0;
    const QDeadlineTimer deadline(60000);
    while (!done()) {
        if (deadline.hasExpired())
            return -1;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        longest = std::max(longest, since.nsecsElapsed() / 1e6);
        since.restart();
        QThread::usleep(200);
    }
    return std::max(longest, since.nsecsElapsed() / 1e6);
}

// Notes that the first cell of a grid has been painted.
class FirstCellPainted : public QObject {
public:
    explicit FirstCellPainted(std::function<CardGridView*()> grid)
        : m_grid(std::move(grid))
    {
        qApp->installEventFilter(this);
    }
    ~FirstCellPainted() override { qApp->removeEventFilter(this); }
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_painted && event->type() == QEvent::Paint && qobject_cast<LxDeckCardWidget*>(watched)) {
            CardGridView* grid = m_grid();
            m_painted = grid && grid->cellAt(0) == watched;
        }
        return false;
    }

private:
    std::function<CardGridView*()> m_grid;
    bool m_painted = false;
};

// A screen of the table: the deck its page is opened on, what is done before the tap (not
// timed), the tap, and the grid it shows.
struct Screen {
    const char* name;
    const QString* deck;
    std::function<void(LxDeckDetailWidget*)> prepare;
    std::function<void(LxDeckDetailWidget*)> tap;
    std::function<CardGridView*(LxDeckDetailWidget*)> grid;
};

LxDeckDetailMenuWidget* directory(LxDeckDetailWidget* page)
{
    return page ? page->directoryTab() : nullptr;
}

bool waitSettled(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(60000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::usleep(500);
    }
    return done();
}

// The directory tab shown with its tree read.
void openDirectory(LxDeckDetailWidget* page)
{
    page->setTabIndex(LxDeckDetailWidget::DirectoryTab);
    waitSettled([page] { return directory(page) && !directory(page)->isLoading(); });
}

Screen chipScreen(const char* name, const QString* deck, int chip)
{
    return { name, deck, openDirectory,
        [chip](LxDeckDetailWidget* page) {
            directory(page)->findChild<QPushButton*>(QStringLiteral("menuChip%1").arg(chip))->click();
        },
        [](LxDeckDetailWidget* page) { return directory(page) ? directory(page)->grid() : nullptr; } };
}

std::vector<Screen>& screens()
{
    static std::vector<Screen> all = [] {
        std::vector<Screen> list;
        // The tab itself, on the tree of the deck whose cards lie in it: one section of them all.
        list.push_back({ "directory_tree_flat", &kFlatDeck, [](LxDeckDetailWidget*) {},
            [](LxDeckDetailWidget* page) { page->setTabIndex(LxDeckDetailWidget::DirectoryTab); },
            [](LxDeckDetailWidget* page) {
                return directory(page) ? directory(page)->sectionGrid(0) : nullptr;
            } });
        const char* chips[] = { "directory_all", "directory_history", "directory_new", "directory_learning",
            "directory_mastered", "directory_hard", "directory_suspended" };
        for (int chip = 1; chip <= 7; ++chip)
            list.push_back(chipScreen(chips[chip - 1], &kFlatDeck, chip));
        list.push_back(chipScreen("directory_all_of_100_subdecks", &kTreeDeck, 1));
        // The first sub-deck of the tree expanded: its cards in a section of their own.
        list.push_back({ "directory_expanded_section", &kTreeDeck, openDirectory,
            [](LxDeckDetailWidget* page) {
                const DeckDirectoryTree& tree = directory(page)->tree();
                for (const auto& section : tree.sections()) {
                    if (!section.isDeck)
                        continue;
                    const qint64 id = section.deck.value("id").toLongLong();
                    auto* row = directory(page)->findChild<LxDeckDetailDckTitleWidget*>(
                        QStringLiteral("deckRow_%1").arg(id));
                    row->findChild<QPushButton*>("expandDeck")->click();
                    return;
                }
            },
            [](LxDeckDetailWidget* page) {
                LxDeckDetailMenuWidget* tab = directory(page);
                if (!tab)
                    return static_cast<CardGridView*>(nullptr);
                for (int i = 0; i < tab->tree().sections().size(); ++i)
                    if (CardGridView* grid = tab->sectionGrid(i))
                        return grid;
                return static_cast<CardGridView*>(nullptr);
            } });
        return list;
    }();
    return all;
}

void runScreen(benchmark::State& state, const Screen& screen)
{
    Window& w = window();
    const qint64 deckId = deckIdNamed(*screen.deck);
    double readPause = 0, scrollPause = 0, peakMb = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* page = new LxDeckDetailWidget(deckId);
        app().routerPush(w.navigator->top(), page);
        waitSettled([page] { return page->hasDeckModel(); });
        screen.prepare(page);
        ReaderThreads::waitForAll();
        settle();
        const double before = bench::statusMegabytes("VmRSS");
        bench::resetPeakMemory();
        FirstCellPainted watch([&] { return screen.grid(page); });
        QElapsedTimer sinceTurn;
        state.ResumeTiming();

        sinceTurn.start();
        screen.tap(page);
        const double untilDrawn = longestPauseUntil([&] { return watch.painted(); }, sinceTurn);

        state.PauseTiming();
        CardGridView* grid = screen.grid(page);
        if (untilDrawn < 0 || !grid) {
            state.SkipWithError("the screen never drew its first card");
            break;
        }
        sinceTurn.restart();
        const double untilRead = longestPauseUntil([&] { return !directory(page)->isLoading(); }, sinceTurn);
        readPause = std::max({ readPause, untilDrawn, untilRead });
        rows = grid->count();
        // To the end in 20 steps, each shown with its rows before the next.
        QScrollBar* bar = grid->verticalScrollBar();
        bool reached = true;
        sinceTurn.restart();
        for (int step = 1; step <= 20 && reached; ++step) {
            bar->setValue(int(qint64(bar->maximum()) * step / 20));
            const auto shown = [grid] {
                return grid->cards() && grid->cards()->pendingPages() == 0 && grid->shownRange().first >= 0;
            };
            const double pause = longestPauseUntil(shown, sinceTurn);
            reached = pause >= 0;
            scrollPause = std::max(scrollPause, pause);
        }
        if (!reached || grid->cellAt(int(grid->count() - 1)) == nullptr) {
            state.SkipWithError("the last card was not reached");
            break;
        }
        peakMb = std::max(peakMb, bench::statusMegabytes("VmHWM") - before);
        app().routerPop(page);
        ReaderThreads::waitForAll();
        settle();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    state.counters["read_pause_ms"] = readPause;
    state.counters["scroll_pause_ms"] = scrollPause;
    state.counters["peak_mb"] = peakMb;
}

// 批量暂停 of every card of the flat deck from the directory tab's 全部卡片, all selected: the
// time from the action until its change is written and the list read again (the iteration's
// time), and the longest pause of the window's thread meanwhile (`pause_ms`). Suspending cards
// already suspended rewrites them all the same, so every iteration does the same work.
void runBatchOverDeck(benchmark::State& state)
{
    Window& w = window();
    const qint64 deckId = deckIdNamed(kFlatDeck);
    double pause = 0;
    qint64 cards = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* page = new LxDeckDetailWidget(deckId);
        app().routerPush(w.navigator->top(), page);
        waitSettled([page] { return page->hasDeckModel(); });
        openDirectory(page);
        directory(page)->findChild<QPushButton*>(QStringLiteral("menuChip1"))->click();
        waitSettled([page] { return !directory(page)->isLoading(); });
        CardBatchController* batch = directory(page)->batch();
        batch->setSelectionMode(true);
        batch->selectAll();
        waitSettled([batch] { return !batch->isReadingIds() && !batch->selection().ids().isEmpty(); });
        cards = batch->selection().ids().size();
        ReaderThreads::waitForAll();
        settle();
        QElapsedTimer sinceTurn;
        state.ResumeTiming();

        sinceTurn.start();
        batch->suspendCards();
        const double longest = longestPauseUntil(
            [&] { return !batch->isWorking() && !directory(page)->isLoading(); }, sinceTurn);

        state.PauseTiming();
        if (longest < 0) {
            state.SkipWithError("the batch did not end");
            break;
        }
        pause = std::max(pause, longest);
        app().routerPop(page);
        ReaderThreads::waitForAll();
        settle();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(cards);
    state.counters["pause_ms"] = pause;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + "/brilo-bench-XXXXXX");
    bench::usePrivateHome(home.path());
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName("BriloBench");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    AppLook::apply(application);
    Translations::load(QStringLiteral("en"));

    const QString sample = qEnvironmentVariable("BRILO_BENCH_HOME");
    if (!sample.isEmpty()) {
        std::fprintf(stderr, "copying the sample collection...\n");
        bench::copySampleUserFolder(sample);
    }
    app().init();
    if (!app().hasDb())
        bench::die(QStringLiteral("cannot open the collection"));
    if (sample.isEmpty()) {
        std::fprintf(stderr, "generating the collection...\n");
        generate();
    }
    ReaderThreads::waitForAll();
    window();
    settle();

    for (const Screen& screen : screens())
        benchmark::RegisterBenchmark(
            screen.name, [&screen](benchmark::State& state) { runScreen(state, screen); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
    // Last: it changes the deck the screens above show.
    benchmark::RegisterBenchmark("batch_suspend_whole_deck", runBatchOverDeck)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete &window();
    app().closeDb();
    return 0;
}
