/*
 * Sets up a full widget application around the program's collection and runs the registered
 * benchmarks inside it. The order of the hooks matters: beforeApplication runs before the
 * QApplication exists, and beforeCollection runs before app().init() opens the collection.
 */
#include "WidgetBenchmarks.h"

#include "App.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace bench {

int runWidgetBenchmarks(int argc, char** argv, const std::function<void()>& prepare,
    const std::function<void()>& beforeApplication, const std::function<void()>& beforeCollection)
{
    // Declared before the application, so the private home outlives it and is removed on return.
    QTemporaryDir home(QDir::tempPath() + "/brilo-bench-XXXXXX");
    usePrivateHome(home.path());
    if (beforeApplication)
        beforeApplication();
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName("BriloBench");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    if (beforeCollection)
        beforeCollection();
    app().init();
    if (!app().hasDb())
        die(QStringLiteral("cannot open the collection"));
    if (prepare)
        prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
