// A sync run that pulls 20,000 notes and their cards from a fake server on 127.0.0.1 (pages of
// 100 notes, as the server sends them), from the first request to the verified end. The pulled
// rows are written on a worker connection; the figures are the whole run and the longest the
// event loop went without turning meanwhile ("longestStallMs"), beside the same event loop
// with no sync running (its noise floor on this machine).

#include "service/collection/AppCore.h"
#include "common/Global.h"
#include "common/OrderedJson.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "service/collection/DbService.h"

#include "BenchSupport.h"
#include "FirstDownload.h"
#include "net/FakeSyncServer.h"
#include "support/FakeServer.h"
#include "common/LoginSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

// BRILO_BENCH_CARDS sets another count.
const int kNotes = bench::cardCount(20000);
std::unique_ptr<testsupport::FakeServer> server;
std::unique_ptr<FakeSyncServer> fake;

void generate(const QString&)
{
    AppCore::instance().init();
    if (!AppCore::instance().hasDb())
        bench::die("no collection: " + AppCore::instance().dbOpenError());
    server = std::make_unique<testsupport::FakeServer>();
    fake = std::make_unique<FakeSyncServer>(*server, "42", "tok-bench");
    AppCore::instance().sp().setString(ServiceConfig::kServerBaseUrlKey, server->baseUrl());
    LoginSession::setCurrent({ "tok-bench", 42 });
    // The other device's decks, options and note types: those of a new collection.
    const QVariantMap col = AppCore::instance().db().queryOne("col", "id = 1").value_or(QVariantMap());
    for (const char* member : { "decks", "models", "dconf" }) {
        const OJson records = OrderedJson::parseObject(col.value(member).toString()).value_or(OJson::object());
        for (const auto& [id, record] : records.items())
            fake->putRecord(member, id, record);
    }
    const qint64 base = 1715300000000LL;
    for (int i = 0; i < kNotes; ++i) {
        const qint64 nid = base + i;
        // Built with QString: GCC 12 at -O3 warns falsely (-Wstringop-overflow) on a literal
        // put in front of a std::string.
        const std::string front = QStringLiteral("Question %1").arg(i).toStdString();
        const std::string back = QStringLiteral("Answer %1").arg(i).toStdString() + std::string(200, 'x');
        fake->putRow("notes",
            OJson::array({ nid, QStringLiteral("g%1").arg(i).toStdString(), 1000000000000LL, 1715300000, 0, "",
                front + '\x1f' + back, front, 0, 0, "" }));
        fake->putRow("cards",
            OJson::array({ nid + 50000000, nid, 1, 0, 1715300000, 0, 2, 2, 100, 10, 2500, 5, 0, 0, 0, 0, 0, "" }));
    }
}

void BM_SyncPull_20000Notes(benchmark::State& state)
{
    double longestStallMs = 0;
    for (auto _ : state) {
        longestStallMs = std::max(longestStallMs, bench::runFirstDownload(state));
        if (AppCore::instance().db().count("notes") != kNotes)
            state.SkipWithError("not every note arrived");
    }
    state.counters["longestStallMs"] = longestStallMs;
}

// The same event loop with no sync: the noise floor of longestStallMs.
void BM_EventLoopAlone(benchmark::State& state)
{
    double longestStallMs = 0;
    for (auto _ : state) {
        QElapsedTimer running;
        running.start();
        longestStallMs = std::max(longestStallMs, bench::longestStallWhile([&running] { return running.elapsed() < 800; }));
    }
    state.counters["longestStallMs"] = longestStallMs;
}

BENCHMARK(BM_SyncPull_20000Notes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EventLoopAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv, generate, [] {
        fake.reset();
        server.reset();
        AppCore::instance().resetForTesting();
    });
}
