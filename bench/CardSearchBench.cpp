// The card search page on a generated collection of 10,000 cards (BRILO_BENCH_CARDS sets another
// count): opening it over the whole collection and a keyword search, each timed until the first
// cells of the grid are shown. Runs offscreen in a window of 480 x 820.

#include "App.h"
#include "common/TimeUtil.h"
#include "page/deck/CardGridView.h"
#include "page/deck/LxDeckSeachWidget.h"
#include "service/DbService.h"

#include "BenchSupport.h"
#include "BulkInserter.h"

#include <QApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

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
}

// Until the grid shows a cell for the first row (or the list is empty).
void waitForFirstCells(LxDeckSeachWidget& page)
{
    while (!page.cards()->isEmpty() && !page.grid()->cellAt(0))
        QCoreApplication::processEvents();
}

void BM_OpenWholeCollection(benchmark::State& state)
{
    for (auto _ : state) {
        LxDeckSeachWidget page;
        page.resize(480, 820);
        page.show();
        waitForFirstCells(page);
        state.counters["rows"] = double(page.cards()->size());
    }
}

void BM_Keyword(benchmark::State& state, const char* keyword)
{
    LxDeckSeachWidget page;
    page.resize(480, 820);
    page.show();
    waitForFirstCells(page);
    for (auto _ : state) {
        page.searchWithKeyWord(QString::fromUtf8(keyword));
        waitForFirstCells(page);
        state.counters["rows"] = double(page.cards()->size());
    }
}

BENCHMARK(BM_OpenWholeCollection)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keyword, common_word, "学习")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keyword, one_card, "第7777题")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keyword, every_card, "题")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + "/brilo-bench-XXXXXX");
    for (const char* name : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR" }) {
        QDir().mkpath(home.path() + "/" + name);
        qputenv(name, (home.path() + "/" + name).toUtf8());
    }
    QFile::setPermissions(home.path() + "/XDG_RUNTIME_DIR", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName("BriloBench");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    app().init();
    if (!app().hasDb())
        bench::die(QStringLiteral("cannot open the collection"));
    const int wanted = qEnvironmentVariableIntValue("BRILO_BENCH_CARDS");
    std::fprintf(stderr, "generating the collection...\n");
    generate(wanted > 0 ? wanted : 10000);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
