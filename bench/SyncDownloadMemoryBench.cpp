// The memory a download of a large collection takes: a device that never synced downloads a
// collection of 300,000 notes with a card each and 1,000,000 reviews from the tests' fake sync
// server, from the first request to the verified end. The server runs as a second process (this
// program started again with "--serve"), so that only the device's memory is measured: the
// figure is the device's peak resident memory during the run (VmHWM, reset before it), beside
// its resident memory before the run and the size of the collection it wrote; then the same for
// the ordinary sync the device runs right after.

#include "common/LoginSession.h"
#include "common/net/DioManager.h"
#include "common/OrderedJson.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "service/collection/AppCore.h"
#include "service/collection/DbService.h"

#include "BenchSupport.h"
#include "FirstDownload.h"
#include "net/FakeSyncServer.h"
#include "support/FakeServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/prctl.h>

namespace {

constexpr int kDefaultCards = 300000;
const char* const kServeArgument = "--serve";
std::unique_ptr<QProcess> serverProcess;

// The server's side: the other device's collection, then serving until this process is killed
// (or the benchmark that started it ends).
int serve(int argc, char** argv)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    QCoreApplication application(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    testsupport::FakeServer server;
    FakeSyncServer fake(server, "42", "tok-bench");
    // Large pages keep the number of requests reasonable; the client takes up to 100,000.
    fake.setPageSize(5000);
    const bench::StudyYear year = bench::studyYear(kDefaultCards);
    // The other device's decks, options and note types: those of a new collection.
    QTemporaryDir folder;
    const QVariantMap col = bench::openCollection(folder.path() + "/collection.anki2")
                                ->queryOne("col", "id = 1")
                                .value_or(QVariantMap());
    for (const char* member : { "decks", "models", "dconf" }) {
        const OJson records
            = OrderedJson::parseObject(col.value(member).toString()).value_or(OJson::object());
        for (const auto& [id, record] : records.items())
            fake.putRecord(member, id, record);
    }
    const qint64 base = 1715300000000LL;
    for (int i = 0; i < year.cards; ++i) {
        const qint64 nid = base + i;
        const std::string front = QStringLiteral("Question %1").arg(i).toStdString();
        const std::string back = QStringLiteral("Answer %1 ").arg(i).toStdString() + std::string(100, 'x');
        fake.putRow("notes",
            OJson::array({ nid, QStringLiteral("g%1").arg(i).toStdString(), 1000000000000LL, 1715300000, 0,
                "", front + '\x1f' + back, front, 0, 0, "" }));
        fake.putRow("cards",
            OJson::array(
                { nid + 50000000, nid, 1, 0, 1715300000, 0, 2, 2, 100, 10, 2500, 5, 0, 0, 0, 0, 0, "" }));
    }
    for (int i = 0; i < year.reviews; ++i) {
        const qint64 card = base + 50000000 + i % year.cards;
        fake.putRow("revlog",
            OJson::array({ year.firstReviewId + i * year.spacingMs, card, 0, 3, 10, 5, 2500, 6000, 1 }));
    }
    std::printf("%s %d %d\n", server.baseUrl().toUtf8().constData(), year.cards, year.reviews);
    std::fflush(stdout);
    return application.exec();
}

int serverNotes = 0;
int serverReviews = 0;

void generate(const QString&)
{
    AppCore::instance().init();
    if (!AppCore::instance().hasDb())
        bench::die("no collection: " + AppCore::instance().dbOpenError());
    serverProcess = std::make_unique<QProcess>();
    serverProcess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    serverProcess->start(QCoreApplication::applicationFilePath(), { QString::fromLatin1(kServeArgument) });
    if (!serverProcess->waitForStarted())
        bench::die("the fake sync server did not start");
    while (!serverProcess->canReadLine()) {
        if (!serverProcess->waitForReadyRead(600000))
            bench::die("the fake sync server did not say its address");
    }
    const QStringList said = QString::fromUtf8(serverProcess->readLine()).trimmed().split(' ');
    serverNotes = said.value(1).toInt();
    serverReviews = said.value(2).toInt();
    AppCore::instance().sp().setString(ServiceConfig::kServerBaseUrlKey, said.value(0));
    // The fake server makes its whole first reply before it sends a byte of it (a million notes'
    // cards and reviews took it over ten minutes on a loaded machine); the device's bound on a
    // silent server would end the run before it is measured.
    DioManager::getInstance()->apiTimeouts.receiveMs = 3 * 3600 * 1000;
    LoginSession::setCurrent({ "tok-bench", 42 });
}

void BM_SyncDownload_Memory(benchmark::State& state)
{
    DbService& db = AppCore::instance().db();
    double peak = 0;
    double before = 0;
    double nextPeak = 0;
    double beforeNext = 0;
    for (auto _ : state) {
        before = bench::statusMegabytes("VmRSS");
        if (!bench::resetPeakMemory())
            state.SkipWithError("the peak memory cannot be reset here");
        bench::runFirstDownload(state);
        peak = bench::statusMegabytes("VmHWM");
        if (db.count("notes") != serverNotes || db.count("revlog") != serverReviews)
            state.SkipWithError("not every row arrived");
        // The ordinary sync right after: it reads the caches the download wrote and compares
        // them with the collection, and must not take more than the download did.
        beforeNext = bench::statusMegabytes("VmRSS");
        if (!bench::resetPeakMemory())
            state.SkipWithError("the peak memory cannot be reset here");
        bench::runNextSync(state);
        nextPeak = bench::statusMegabytes("VmHWM");
    }
    const qint64 pages = db.rawQuery("PRAGMA page_count").value(0).value("page_count").toLongLong();
    const qint64 pageSize = db.rawQuery("PRAGMA page_size").value(0).value("page_size").toLongLong();
    state.counters["peakRssMB"] = peak;
    state.counters["rssBeforeMB"] = before;
    state.counters["nextSyncPeakRssMB"] = nextPeak;
    state.counters["rssBeforeNextMB"] = beforeNext;
    state.counters["collectionMB"] = double(pages * pageSize) / (1024.0 * 1024.0);
    state.counters["notes"] = serverNotes;
    state.counters["reviews"] = serverReviews;
}

BENCHMARK(BM_SyncDownload_Memory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], kServeArgument) == 0)
        return serve(argc, argv);
    return bench::runBenchmarks(argc, argv, generate, [] {
        if (serverProcess) {
            serverProcess->kill();
            serverProcess->waitForFinished();
        }
        serverProcess.reset();
        AppCore::instance().resetForTesting();
    });
}
