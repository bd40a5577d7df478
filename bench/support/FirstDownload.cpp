/*
 * Drives one CollectionSync to its end on the calling thread for the sync benchmarks. Each
 * function builds the sync on the application's database and preferences, wires its signals to a
 * local done flag and to the benchmark's error state, starts it with getSyncKey, and turns the
 * event loop through longestStallWhile until done is set. The failed signal only prints its
 * reason; the done and stopped signals end the wait.
 */
#include "FirstDownload.h"

#include "common/Preferences.h"
#include "service/collection/AppCore.h"
#include "service/sync/CollectionSync.h"
#include "service/sync/SyncCache.h"

#include "BenchSupport.h"

#include <cstdio>

namespace bench {

double runFirstDownload(benchmark::State& state)
{
    // A device that never synced: the server asks, the run downloads everything.
    AppCore::instance().sp().remove(SyncCache::kLastSyncKey);
    CollectionSync sync(nullptr, &AppCore::instance().db(), AppCore::instance().sp());
    bool done = false;
    // The mode question is answered with download at once, so the run never waits for a user.
    QObject::connect(&sync, &CollectionSync::modeChoiceRequested, &sync,
        [&sync] { sync.chooseMode(QStringLiteral("download")); });
    QObject::connect(&sync, &CollectionSync::syncDone, &sync, [&done] { done = true; });
    QObject::connect(&sync, &CollectionSync::syncStopped, &sync, [&done, &state] {
        done = true;
        state.SkipWithError("sync stopped");
    });
    QObject::connect(&sync, &CollectionSync::failed, &sync,
        [](const QString& why) { std::fprintf(stderr, "failed: %s\n", why.toUtf8().constData()); });
    sync.getSyncKey();
    return longestStallWhile([&done] { return !done; });
}

void runNextSync(benchmark::State& state)
{
    CollectionSync sync(nullptr, &AppCore::instance().db(), AppCore::instance().sp());
    bool done = false;
    // A mode question after a download is the unexpected case, so the run is cancelled and marked
    // failed.
    QObject::connect(&sync, &CollectionSync::modeChoiceRequested, &sync, [&done, &state, &sync] {
        done = true;
        sync.cancel();
        state.SkipWithError("the sync after the download asked for a mode");
    });
    QObject::connect(&sync, &CollectionSync::syncDone, &sync, [&done] { done = true; });
    QObject::connect(&sync, &CollectionSync::syncStopped, &sync, [&done, &state] {
        // cancel may lead to syncStopped; because done is already set, that path reports no second
        // error.
        if (!done)
            state.SkipWithError("sync stopped");
        done = true;
    });
    QObject::connect(&sync, &CollectionSync::failed, &sync,
        [](const QString& why) { std::fprintf(stderr, "failed: %s\n", why.toUtf8().constData()); });
    sync.getSyncKey();
    // The stall figure is not needed here; the loop only waits for the sync to finish.
    longestStallWhile([&done] { return !done; });
}

} // namespace bench
